/*
 * Lets the player spend experience items, in two screens that share one set of row logic.
 * PlayerItemRows keeps the item amounts and the widgets in two lists with the same index: readRows
 * fills the amounts, buildRow makes the widgets, and the row buttons change the chosen amount or
 * send the use call. The answer leads to afterUse, which reads the stored player and item again
 * and updates the row last used. The page defers that step through an action, while the table-view
 * form does it at once when an answer is forwarded to it.
 */
#include "squad/PlayerItem.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/CLevel.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "squad/PlayerPageArt.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyPlayerItem, [](SPlayerBaseInfo p) { return playerItem::create(p); });

namespace {

// The page is found again by this tag, so it must be added to the main layer under the same
// number.
constexpr int kPageTag = 1106;
const eng::Color3B kCaption(12, 182, 207);

MButton* rowButton(eng::Node* frame, float x, float y, const char* up, const char* down, eng::Ref* target,
                   eng::SEL_MenuHandler selector, int row) {
    MButton* b = screenart::button(x, y, up, down, target, selector);
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // All rows share the same callbacks, and this number is how a callback learns which row was
    // pressed.
    b->mUserNumber = row;
    frame->addChild(b, 3);
    return b;
}

}  // namespace

namespace playeritem {

// Gives the filled share of the bar, kept within 0 and 1: 30 of 120 gives 0.25 and 150 of 120
// gives 1. A need of zero or less gives an empty bar and avoids the division.
float expFraction(int have, int need) {
    if (need <= 0) return 0.f;
    const float f = static_cast<float>(have) / static_cast<float>(need);
    return f < 0.f ? 0.f : f > 1.f ? 1.f : f;
}

}  // namespace playeritem

// ---------------------------------------------------------------- the rows

void PlayerItemRows::readRows() {
    // Both lists are rebuilt at full length, which also forgets the widgets of earlier rows. This
    // has to run before buildRow, which indexes both lists without a range test.
    mData.assign(playeritem::kItems, SUseItemDataInfo());
    mRows.assign(playeritem::kItems, SPlayerUseItemInfo());
    for (int i = 0; i < playeritem::kItems; ++i) {
        const SItemInfo item = MNetData::share()->getItemInfoByID(playeritem::kFirstItem + i);
        // The same count fills both the owned and the chosen amount, so a row starts with
        // everything selected and the plus button off.
        mData[static_cast<size_t>(i)] = {item.key, item.num, item.num};
    }
}

void PlayerItemRows::buildRow(int i, eng::Sprite* frame, eng::Ref* target, eng::SEL_MenuHandler minus,
                              eng::SEL_MenuHandler plus, eng::SEL_MenuHandler use) {
    // A reference into the list, so each widget made below is remembered for later updates.
    // Building the same row again replaces the remembered pointers.
    SPlayerUseItemInfo& w = mRows[static_cast<size_t>(i)];
    w.frame = frame;
    w.iconFrame = screenart::frame("public_iconFrame.png");
    w.iconFrame->setPosition(40, 40);
    frame->addChild(w.iconFrame, 1);
    const Item* row = ItemData::share()->getItem(playeritem::kFirstItem + i);
    // An item without a configuration row shows just its empty frames. Its count and buttons are
    // not made here, which is why the later code tests those pointers before use.
    if (!row) return;
    w.icon = playerpage::fileSprite("public/item/" + row->icon + ".bin");
    // The icon falls back in two steps, first to the default picture and then to a 56 by 56
    // placeholder, so there is a sprite to position below.
    if (!w.icon) w.icon = playerpage::fileSprite("public/item/item_default.bin");
    if (!w.icon) w.icon = eng::Sprite::createPlaceholder("public/item/item_default.bin", eng::Size(56, 56));
    w.icon->setPosition(40, 40);
    frame->addChild(w.icon, 2);
    w.name = screenart::label(row->name, 20);
    w.name->setColor(eng::Color3B(0, 0, 255));
    w.name->setAnchorPoint(eng::Vec2(0, 0.5f));
    w.name->setPosition(80, 63);
    frame->addChild(w.name, 2);
    w.desc = MLabel::create(row->desc, "Arial", 18, eng::Size(218, 0), eng::TextHAlignment::LEFT,
                            eng::TextVAlignment::TOP);
    w.desc->setColor(eng::Color3B::BLACK);
    w.desc->setAnchorPoint(eng::Vec2(0, 1));
    w.desc->setPosition(80, 50);
    frame->addChild(w.desc, 2);
    w.countFrame = screenart::frame("playerInfo_itemNumberFrame.png");
    w.countFrame->setPosition(360, 65);
    frame->addChild(w.countFrame, 2);
    w.count = screenart::label(std::to_string(mData[static_cast<size_t>(i)].chosen), 20);
    w.count->setPosition(360, 65);
    frame->addChild(w.count, 3);
    w.minus = rowButton(frame, 305, 65, "playerInfo_reduceItemBtn.png", "playerInfo_reduceItemBtn2.png", target, minus, i);
    w.plus = rowButton(frame, 420, 65, "playerInfo_addItemBtn.png", "playerInfo_addItemBtn2.png", target, plus, i);
    w.use = rowButton(frame, 360, 25, "playerInfo_useItemBtn.png", "playerInfo_useItemBtn2.png", target, use, i);
    // Comes last because it works on the buttons stored just above.
    setUseItemAllBtnState(i);
}

// Keeps the chosen amount between 1 and the owned amount by switching buttons off at the ends.
// With 5 owned and 5 chosen, minus and use are on and plus is off; at 4 chosen all three are on.
// With none owned all three are off.
void PlayerItemRows::setUseItemAllBtnState(int row) {
    if (row < 0 || row >= static_cast<int>(mRows.size())) return;
    const SPlayerUseItemInfo& w = mRows[static_cast<size_t>(row)];
    const SUseItemDataInfo& d = mData[static_cast<size_t>(row)];
    if (w.minus) w.minus->setEnabled(d.chosen > 1);
    if (w.plus) w.plus->setEnabled(d.chosen < d.owned);
    if (w.use) w.use->setEnabled(d.owned > 0);
}

void PlayerItemRows::setPlayerBaseInfoByKey(int key) { mPlayer = MNetData::share()->getPlayerBaseInfoByKey(key); }

void PlayerItemRows::addToRow(eng::Ref* sender, int delta) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MButton*>(sender);
    // A sender that is not a button becomes row -1 and is dropped by the range test.
    const int row = b ? b->mUserNumber : -1;
    if (row < 0 || row >= static_cast<int>(mData.size())) return;
    SUseItemDataInfo& d = mData[static_cast<size_t>(row)];
    // No limit is checked here: the range holds because the button states are refreshed after each
    // step, so a new caller must keep to the same limits.
    d.chosen += delta;
    if (MLabel* count = mRows[static_cast<size_t>(row)].count) count->setString(std::to_string(d.chosen));
    setUseItemAllBtnState(row);
}

void PlayerItemRows::useRow(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MButton*>(sender);
    // Remembered for afterUse, since the answer's handling there has no row number to go by. It is
    // set before the range test, so an unusable sender leaves -1 and the next answer re-reads no
    // row.
    mLastUsed = b ? b->mUserNumber : -1;
    if (mLastUsed < 0 || mLastUsed >= static_cast<int>(mData.size())) return;
    const SUseItemDataInfo& d = mData[static_cast<size_t>(mLastUsed)];
    MyDatabase::share()->RUsePackItem(d.key, d.chosen, mPlayer.key);
    MainLayer::share()->guiding();
}

// Any widget may be null and is then skipped. The bar is clamped but the text is not, so 150 of
// 120 shows a full bar beside "150/120".
void PlayerItemRows::showExp(const SPlayerBaseInfo& p, MLabel* level, MDoubleProgressBar* bar, MLabel* expText) {
    const CLevel* levels = CLevel::share();
    const int need = levels->getPlayerExpByLevel(p.lv);
    const int have = levels->getPlayerRemainExp(p.exp);
    if (need <= 0) ENG_LOGW("playerItem", "no experience for player level %d: the bar stays empty", p.lv);
    if (level) level->setString(std::to_string(p.lv) + screenart::lang("c_level"));
    if (bar) bar->setProgress(playeritem::expFraction(have, need));
    if (expText) expText->setString(std::to_string(have) + "/" + std::to_string(need));
}

// Only a row that was used is re-read; an answer before any use (another
// screen's use of an item) changes no row.
void PlayerItemRows::afterUse(MLabel* level, MDoubleProgressBar* bar, MLabel* expText) {
    // Works from the stored data, so the player and the pack must already be updated when this
    // runs. The player is read again first because the level and the bar are drawn from this copy.
    setPlayerBaseInfoByKey(mPlayer.key);
    showExp(mPlayer, level, bar, expText);
    if (mLastUsed >= 0 && mLastUsed < static_cast<int>(mData.size())) {
        SUseItemDataInfo& d = mData[static_cast<size_t>(mLastUsed)];
        const SItemInfo now = MNetData::share()->getItemInfoByKey(d.key);
        // The item counts as gone when its key is 0 or the lookup returns another key. If 2 of 5
        // were used and the pack now holds 3, the row shows 3, all chosen again; if it is gone,
        // the row drops to 0 and its buttons go off.
        d.owned = d.key != 0 && now.key == d.key ? now.num : 0;
        d.chosen = d.owned;
        if (MLabel* count = mRows[static_cast<size_t>(mLastUsed)].count) count->setString(std::to_string(d.chosen));
        setUseItemAllBtnState(mLastUsed);
    }
    // Done for every answer, also when no row was re-read.
    playerpage::refreshHub(mPlayer.key, true);
}

// ---------------------------------------------------------------- the page

playerItem* playerItem::create(SPlayerBaseInfo player) {
    auto* page = new playerItem();
    page->mPlayer = std::move(player);
    return finishCreate(page);
}

// Looks the page up afresh on each call instead of keeping a pointer, so it gives null once the
// page is closed or if the tagged node is of another type.
playerItem* playerItem::share() { return dynamic_cast<playerItem*>(MainLayer::share()->getChildByTag(kPageTag)); }

// Undoes the first two steps of CreateLayer, the sheet and the mask.
playerItem::~playerItem() {
    MainLayer::share()->hideMask();
    playerpage::dropSheet(kSheet);
}

void playerItem::CreateLayer() {
    screenart::addSheet(kSheet);
    MainLayer::share()->showMask();
    const eng::Vec2 o = playerpage::addSmallPanel(this, menu_selector(playerItem::btn_Close_Callback));
    addPlayerUseItemInfo(o.x, o.y);
    openWithMoveToRight();
}

void playerItem::addPlayerUseItemInfo(float x, float y) {
    eng::Sprite* base = screenart::frame("playerIntorduceBaseImg.png");
    base->setAnchorPoint(eng::Vec2(0, 0));
    base->setPosition(x + 15, 15);
    addChild(base, 1);
    eng::Sprite* title = screenart::frame("playerInfo_item.png");
    title->setPosition(x + 245, y - 22);
    addChild(title, 2);
    MLabel* name = screenart::label(mPlayer.name, 20);
    name->setColor(eng::Color3B::BLACK);
    name->setPosition(x + 245, y - 70);
    addChild(name, 2);

    const float line = y - 105;
    MLabel* levelCaption = screenart::text("c_playerInfo_level", 20);
    levelCaption->setColor(kCaption);
    levelCaption->setPosition(x + 55, line);
    addChild(levelCaption, 2);
    // Made empty, like the experience text below; showExp fills both, so it can only be called
    // once they and the bar exist.
    mLevel = screenart::label("", 20);
    mLevel->setColor(eng::Color3B(0, 255, 0));
    mLevel->setPosition(x + 140, line);
    addChild(mLevel, 2);
    MLabel* expCaption = screenart::text("c_playerInfo_exp", 20);
    expCaption->setColor(kCaption);
    expCaption->setAnchorPoint(eng::Vec2(0, 0.5f));
    expCaption->setPosition(x + 248, line);
    addChild(expCaption, 2);
    mBar = MDoubleProgressBar::create("playerInfo_expFrame.png", "playerInfo_expImg.png",
                                      eng::Rect(x + 300, y - 112, 149, 12), true);
    if (mBar) addChild(mBar, 2);
    mExpText = screenart::label("", 16);
    mExpText->setColor(eng::Color3B::BLACK);
    mExpText->setPosition(x + 360, y - 118);
    addChild(mExpText, 3, playeritem::kExpTextTag);
    showExp(mPlayer, mLevel, mBar, mExpText);

    readRows();
    // A frame is made here just to measure the height of a row.
    const float h = screenart::frame("playerInfo_itemFrame.png")->getContentSize().height;
    eng::Node* content = eng::Node::create();
    // Room for five rows. The 5 is written out here and in the content size and offset below, so a
    // change of kItems has to be carried to all three.
    content->setContentSize(eng::Size(452, 5 * h));
    for (int i = 0; i < playeritem::kItems; ++i) {
        eng::Sprite* frame = screenart::frame("playerInfo_itemFrame.png");
        frame->setAnchorPoint(eng::Vec2(0.5f, 1));
        // Frames hang from their top edge, so row 0 is the highest and the last row, with its top
        // at h, stands on the content's floor.
        frame->setPosition(230, static_cast<float>(playeritem::kItems - i) * h);
        content->addChild(frame);
        buildRow(i, frame, this, menu_selector(playerItem::btn_reduceItemBtn_Callback),
                 menu_selector(playerItem::btn_addItemBtn_Callback), menu_selector(playerItem::btn_useItemBtn_Callback));
    }
    mScroll = eng::ScrollView::create(eng::Size(452, 320), content);
    mScroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    mScroll->setContentSize(eng::Size(452, 5 * h));
    // Opens the list at its top. With rows 100 high the offset is 320 - 500 = -180, which brings
    // the content's upper edge at 500 to 320, the top of the view.
    mScroll->setContentOffset(eng::Vec2(0, 320 - 5 * h));
    mScroll->setDelegate(this);
    mScroll->setPosition(x + 15, 15);
    addChild(mScroll, 3);
}

void playerItem::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_UsePackItem) return;
    // The work is handed to an action on this page instead of being done inside the dispatch of
    // the answer.
    runAction(eng::CallFunc::create([this] { NetCmd_useItem_Callback(); }));
}

void playerItem::NetCmd_useItem_Callback() { afterUse(mLevel, mBar, mExpText); }

void playerItem::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMyPlayerItem();
}

// ---------------------------------------------------------------- the table-view form

PlayerItemConfig* PlayerItemConfig::create() { return finishCreate(new PlayerItemConfig()); }

void PlayerItemConfig::CreateLayer() {
    // The rows must be read before reloadData, as the table's cells are built from them.
    readRows();
    mTable = MTableView::create(this, eng::Size(460, 320));
    mTable->setDirection(eng::ScrollViewDirection::VERTICAL);
    mTable->setVerticalFillOrder(eng::TableViewVerticalFillOrder::TOP_DOWN);
    mTable->setDelegate(this);
    mTable->setPosition(14, 16);
    addChild(mTable);
    mTable->reloadData();
}

// Stores the given player, despite its name. As create takes none, this must be called before an
// item is used, because the use call sends this player's key.
void PlayerItemConfig::getPlayerBaseInfo(SPlayerBaseInfo player) { mPlayer = std::move(player); }

eng::TableViewCell* PlayerItemConfig::tableCellAtIndex(eng::TableView*, unsigned idx) {
    MTableViewCell* cell = MTableViewCell::create();
    // An index past the last item gets an empty cell, since buildRow would reach outside the
    // lists.
    if (idx >= static_cast<unsigned>(playeritem::kItems)) return cell;
    eng::Sprite* frame = screenart::frame("playerInfo_itemFrame.png");
    frame->setAnchorPoint(eng::Vec2(0, 0));
    cell->addChild(frame);
    buildRow(static_cast<int>(idx), frame, this, menu_selector(PlayerItemConfig::btn_reduceItemBtn_Callback),
             menu_selector(PlayerItemConfig::btn_addItemBtn_Callback),
             menu_selector(PlayerItemConfig::btn_useItemBtn_Callback));
    return cell;
}

// Not a receiver of answers: nothing calls this unless a screen forwards 23.
void PlayerItemConfig::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_UsePackItem) NetCmd_useItem_Callback();
}

// The level and the bar go to the open experience page; the text is looked
// up among this list's own children, as the page's tag names it.
void PlayerItemConfig::NetCmd_useItem_Callback() {
    // With no page open the level and the bar are passed as null and skipped, while the used row
    // and the stored player are still refreshed.
    playerItem* page = playerItem::share();
    afterUse(page ? page->levelLabel() : nullptr, page ? page->expBar() : nullptr,
             dynamic_cast<MLabel*>(getChildByTag(playeritem::kExpTextTag)));
}
