/*
 * Shows the shop's item cards page by page from the list in league::state() and sends a purchase
 * when a buy button is pressed. CreateLayer builds the fixed parts once (background, balances,
 * arrows), counts the pages and calls updateData; the arrow callbacks move `page` and call
 * updateData again. The answer to a purchase comes in through NetCmdReceived and ends in onBought,
 * which takes the chips. The list has to be filled before the screen is created, because the page
 * count is worked out only in CreateLayer.
 */
#include "worldclub/ItemExchange.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"
#include "worldclub/LeagueArt.h"
#include "worldclub/LeagueState.h"

GAME_SCREEN(gotoItemExchange, &ItemExchange::create);

namespace {
using screenart::lang;
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kNameColour(189, 138, 47);
}  // namespace

ItemExchange* ItemExchange::create() { return finishCreate(new ItemExchange()); }

void ItemExchange::CreateLayer() {
    eng::Size size;
    // `o` is the background's top-left corner, so offsets below add to x and subtract from y. The
    // tag lets updateData find the background again once this local is gone.
    const eng::Vec2 o = screenart::centredBackground(this, "public_background.png", &size, kTagBackground);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(ItemExchange::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 0, 0);
    if (close) addChild(close, 10);
    screenbits::addFrame(this, "worldClubLeague_change_title.png", o.x + size.width / 2, o.y - 22,
                         eng::Vec2(0.5f, 0.5f), 3);
    const float rx = o.x + size.width - 170;
    screenbits::addFrame(this, "worldClubLeague_icon_chip.png", rx, o.y - 60, eng::Vec2(0, 0.5f), 3);
    // Tagged because onBought looks the label up to rewrite the balance after a purchase.
    if (MLabel* l = leagueart::text(this, std::to_string(MNetData::share()->money.chouma), 18, rx + 40, o.y - 60))
        l->setTag(kTagChips);
    screenbits::addFrame(this, "worldClubLeague_icon_honor.png", rx, o.y - 90, eng::Vec2(0, 0.5f), 3);
    leagueart::text(this, std::to_string(MNetData::share()->money.honor), 18, rx + 40, o.y - 90);
    if (MButton* b = leagueart::button(this, o.x + 10, o.y - size.height / 2, "public_left_bigBtn_up.png",
                                       "public_left_bigBtn_down.png", this,
                                       menu_selector(ItemExchange::btn_Left_Callback), eng::Vec2(0, 0.5f)))
        b->setTag(kTagLeft);
    if (MButton* b = leagueart::button(this, o.x + size.width - 10, o.y - size.height / 2, "public_right_bigBtn_up.png",
                                       "public_right_bigBtn_up.png", this,
                                       menu_selector(ItemExchange::btn_Right_Callback), eng::Vec2(1, 0.5f)))
        b->setTag(kTagRight);
    const size_t n = league::state().mClubItemExchanges.size();
    // Rounds up, so a partly filled last page counts: 6 items give 11 / 6 = 1 page, 7 give 12 / 6
    // = 2, and an empty list gives 0.
    pageCount = static_cast<int>((n + kPageSize - 1) / kPageSize);
    updateData();
}

// Null when no child carries the tag or the child is not an MButton, so callers test the result.
MButton* ItemExchange::arrow(int tag) const { return dynamic_cast<MButton*>(getChildByTag(tag)); }

void ItemExchange::updateData() {
    // The cards of a page hang under one node, so removing it drops the whole old page. mBuy is
    // reset with it, since its pointers belong to the removed buttons.
    if (mCards) mCards->removeFromParentAndCleanup(true);
    mCards = eng::Node::create();
    addChild(mCards, 4);
    mBuy.assign(kPageSize, nullptr);
    const eng::Node* bg = getChildByTag(kTagBackground);
    const eng::Vec2 o = bg ? bg->getPosition() : eng::Vec2(0, 0);
    const std::vector<ClubItemExchange>& list = league::state().mClubItemExchanges;
    for (int a = 0; a < pageSize; ++a) {
        // Slot 2 of page 1 shows entry 2 + 6 * 1 = 8. On a short last page the slots past the end
        // are skipped and stay null in mBuy.
        const size_t index = static_cast<size_t>(a) + static_cast<size_t>(pageSize) * static_cast<size_t>(page);
        if (index >= list.size()) continue;
        const ClubItemExchange& e = list[index];
        const Item* item = ItemData::share()->getItem(e.key);
        if (!item) continue;  // the slot stays empty, the others keep their places
        // Slots 0 to 2 form the upper row and 3 to 5 the lower, 190 further down: slot 4 is in
        // column 1, at x = o.x + 396 and y = o.y - 455.
        const float x = o.x + 190 + 206.f * (a % 3), y = o.y - 265 - (a >= 3 ? 190.f : 0.f);
        screenbits::addFrame(mCards, "worldClubLeague_third_circle.png", x, y, eng::Vec2(0.5f, 0), 1);
        screenbits::addFrame(mCards, "worldClubLeague_change_item_base.png", x, y + 42, eng::Vec2(0.5f, 0), 2);
        leagueart::itemIcon(mCards, e.key, x, y + 156, this, menu_selector(ItemExchange::btn_Item_Callback));
        leagueart::text(mCards, item->name, 14, x, y + 120, eng::Vec2(0.5f, 0.5f), kNameColour);
        screenbits::addFrame(mCards, "worldClubLeague_word_cost_chip.png", x - 10, y + 100, eng::Vec2(1, 0.5f), 3);
        leagueart::text(mCards, std::to_string(e.money), 12, x, y + 100, eng::Vec2(0, 0.5f), kWhite);
        screenbits::addFrame(mCards, "worldClubLeague_word_cost_honor.png", x - 10, y + 84, eng::Vec2(1, 0.5f), 3);
        leagueart::text(mCards, std::to_string(e.honor), 12, x, y + 84, eng::Vec2(0, 0.5f), kWhite);
        MButton* buy = leagueart::button(mCards, x, y + 45, "worldClubLeague_btn_chip_exchange_up.png",
                                         "worldClubLeague_btn_chip_exchange_down.png", this,
                                         menu_selector(ItemExchange::btn_Buy_Callback));
        if (buy) {
            buy->setScale(0.8f);
            // The button carries the entry's own id, which is what the purchase call sends; e.key
            // is a different number and serves only to look up the item.
            buy->mUserNumber = e.id;
            mBuy[static_cast<size_t>(a)] = buy;
        }
    }
    updateArrows();
    // Runs with each redraw, so on a page turn as well as on the first opening.
    openWithMoveToRight();
}

void ItemExchange::updateArrows() {
    // With no pages or a single one both arrows are off: page is 0, and 0 < pageCount - 1 fails
    // for a pageCount of 0 or 1. The counts are signed, so 0 - 1 does not wrap round.
    if (MButton* l = arrow(kTagLeft)) l->setEnabled(page > 0);
    if (MButton* r = arrow(kTagRight)) r->setEnabled(page < pageCount - 1);
}

void ItemExchange::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutItemExchange();
}

void ItemExchange::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    page = page > 0 ? page - 1 : 0;
    updateData();
}

void ItemExchange::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Checked here as well as through the disabled arrow, so `page` cannot pass the last page and
    // stays 0 for an empty list.
    if (page < pageCount - 1) ++page;
    updateData();
}

void ItemExchange::btn_Buy_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Nothing is deducted yet; the chips change only when the answer reaches onBought. The cast
    // relies on this callback being wired to MButtons alone.
    MyDatabase::share()->RLeagueShopBuyPacket(static_cast<MButton*>(sender)->mUserNumber);
}

void ItemExchange::btn_Item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The icon's tag is the item id, put there by leagueart::itemIcon.
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->getTag(), false);
}

void ItemExchange::NetCmdReceived(MProtocolType type, void*) {
    // An answer with the player list closes this screen. The close goes through an action instead
    // of a direct call, because this object is still handling the answer.
    if (type == PT_LeagueShopListPlayer)
        runAction(eng::CallFunc::create([] { MainLayer::share()->goOutItemExchange(); }));
    else if (type == PT_LeagueShopBuy)
        screenbits::later(this, &ItemExchange::onBought);
}

// Only the chips this answer named are taken; an answer without them
// changes nothing and confirms nothing.
void ItemExchange::onBought() {
    const LeagueBlock& b = league::state();
    if (!b.mLeagueShopBuySent) return;
    // The amount is the one ParseLeagueShopBuy stored, not the price on the card. The balance is
    // reduced before the label is rewritten, as the label shows that same balance.
    MNetData::share()->reduceChip(b.mLeagueShopBuy);
    if (MLabel* l = dynamic_cast<MLabel*>(getChildByTag(kTagChips)))
        l->setString(std::to_string(MNetData::share()->money.chouma));
    MainLayer::share()->showDialogWithString(lang("c_cl_exchange_success").c_str());
}
