/*
 * Sells one item of one shop type: it shows the item, lets the player pick a quantity and sends
 * the purchase. CreateLayer finds the goods entry in the shared game state and copies its id,
 * price, money key and limit into members, which the later steps use. A quantity button changes
 * mQuantity, and the button states and labels are then worked out again from it. The server's
 * answer comes in through NetCmdReceived and ends with the panel closed and an open shop center
 * brought up to date.
 */
#include "shops/ShopBuyPanel.h"

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "items/ItemArt.h"
#include "net/MyDatabase.h"
#include "shops/ShopArt.h"
#include "shops/ShopCenter.h"
#include "shops/ShopRules.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {

using screenart::lang;

const eng::Color3B kBrown(96, 52, 10);
const eng::Color3B kWhite(255, 255, 255);

// The quantity row left to right (the quantity base sits between minus-one
// and plus-one): its tag, its step and its pictures.
struct Step {
    int tag;
    int delta;
    float dx;
    const char* up;
    const char* down;
};
// The tag lets updateNumBtnEnabled find a button again, while the delta travels in the button's
// mUserNumber to the one shared callback. dx counts from the panel's centre, so the row lies
// evenly around the quantity.
constexpr Step kSteps[] = {
    {ShopBuyPanel::kTagMinusTen, -10, -140, "bii_shop_btn_decreaseMore_up.png", "bii_shop_btn_decreaseMore_down.png"},
    {ShopBuyPanel::kTagMinusOne, -1, -80, "bii_shop_btn_decrease_up.png", "bii_shop_btn_decrease_down.png"},
    {ShopBuyPanel::kTagPlusOne, 1, 80, "bii_shop_btn_add_up.png", "bii_shop_btn_add_down.png"},
    {ShopBuyPanel::kTagPlusTen, 10, 140, "bii_shop_btn_addMore_up.png", "bii_shop_btn_addMore_down.png"},
};

}  // namespace

ShopBuyPanel* ShopBuyPanel::create(int itemId, int type) { return finishCreate(new ShopBuyPanel(itemId, type)); }

ShopBuyPanel::~ShopBuyPanel() { screenart::removeSheet(kSheet); }

void ShopBuyPanel::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "bii_shop_buy_panel.png", &size);
    // The missing count comes from the shared purchase state, not from a parameter, so it must be
    // set before the panel is created.
    mQuantity = shoprules::startQuantity(MNetData::share()->purchase.missingItemCount);

    // The first entry for the item wins. Without a match mFound stays false and the goods id and
    // price stay 0.
    for (const ShopCenterSellItemInfo& g : MNetData::share()->getShopTypeItemInfo(mType)) {
        if (g.item != mItemId) continue;
        mFound = true;
        mGoodsId = g.id;
        mLargest = shoprules::largestQuantity(g.maxBuy);
        mPrice = g.MVal;
        mMoneyKey = g.MKey;
        break;
    }
    const Item* row = ItemData::share()->getItem(mItemId);
    if (!mFound || !row) {
        // Nothing to sell: a panel without its buttons would hold the screen
        // with no way out, so it closes on the next frame.
        ENG_LOGW("ShopBuyPanel", "no goods of shop type %d for item %d (%s): the panel closes", mType, mItemId,
                 row ? "no entry" : "unknown item");
        // Closes only if the node under the opener's tag is still this panel, so that another
        // panel in that place is left alone.
        runAction(eng::CallFunc::create([this] {
            MainLayer* ml = MainLayer::share();
            if (ml->getChildByTag(screens::Opener<screens::Op::gotoShopBuyPanel>::kTag) == this)
                ml->goOutShopBuyPanel();
        }));
        return;
    }

    // o is the panel's top left corner with y growing upward, so places inside the panel add to x
    // and subtract from y.
    const float cx = o.x + size.width / 2;
    itemart::label(this, row->name, 18, cx, o.y - 30, eng::Vec2(0.5f, 0.5f), kWhite);
    eng::Sprite* base = screenart::frame("icon_team_base.png");
    base->setScale(0.6f);
    base->setPosition(o.x + 70, o.y - 95);
    addChild(base, 2);
    shopart::itemIcon(this, row, o.x + 70, o.y - 95, this, menu_selector(ShopBuyPanel::btn_Icon_Callback));
    MLabel* desc = MLabel::create(row->desc, "Arial", 18, eng::Size(240, 0), eng::TextHAlignment::LEFT);
    if (desc) {
        desc->setAnchorPoint(eng::Vec2(0, 1));
        desc->setPosition(o.x + 120, o.y - 65);
        desc->setColor(kBrown);
        addChild(desc, 3);
    }

    const float rowY = o.y - 175;
    eng::Sprite* word = screenart::frame("bii_shop_word_buynum.png");
    word->setPosition(cx, rowY + 38);
    addChild(word, 2);
    eng::Sprite* numBase = screenart::frame("bii_shop_item_page_base.png");
    numBase->setPosition(cx, rowY);
    addChild(numBase, 2);
    // The quantity and total labels start empty. They are found by tag in refreshLabels, which
    // fills them once the layout is done.
    MLabel* q = itemart::label(this, "", 20, cx, rowY, eng::Vec2(0.5f, 0.5f), kWhite);
    q->setTag(kTagQuantity);
    for (const Step& s : kSteps) {
        MButton* b = itemart::centredButton(this, cx + s.dx, rowY, s.up, s.down, this,
                                            menu_selector(ShopBuyPanel::btn_Quantity_Callback));
        if (!b) continue;
        b->setTag(s.tag);
        b->mUserNumber = s.delta;
    }
    // The word ends 10 left of the centre and the total starts at the centre, so neither runs into
    // the other as the total grows.
    eng::Sprite* priceWord = screenart::frame(mType == 2 ? "shop_word_glory_score.png" : "bii_shop_word_buyprice.png");
    priceWord->setAnchorPoint(eng::Vec2(1, 0.5f));
    priceWord->setPosition(cx - 10, rowY - 45);
    addChild(priceWord, 2);
    MLabel* total = itemart::label(this, "", 20, cx, rowY - 45, eng::Vec2(0, 0.5f), kWhite);
    total->setTag(kTagTotal);

    const float buttonsY = o.y - size.height + 40;
    mCancel = itemart::centredButton(this, o.x + size.width * 0.28f, buttonsY, "bii_shop_btn_cancel_up.png",
                                     "bii_shop_btn_cancel_down.png", this,
                                     menu_selector(ShopBuyPanel::btn_Cancel_Callback));
    mOk = itemart::centredButton(this, o.x + size.width * 0.72f, buttonsY, "bii_shop_btn_ok_up.png",
                                 "bii_shop_btn_ok_down.png", this, menu_selector(ShopBuyPanel::btn_Ok_Callback));
    if (mOk) mOk->mUserNumber = mGoodsId;
    // Both calls look their nodes up by tag, so they must come after the buttons and labels are
    // added; earlier they would find nothing and change nothing.
    updateNumBtnEnabled();
    refreshLabels();
}

// Both lookups give null when the child is missing or of another class, for instance when
// CreateLayer returned early, so callers check the result.
MButton* ShopBuyPanel::button(int tag) const { return dynamic_cast<MButton*>(getChildByTag(tag)); }
MLabel* ShopBuyPanel::label(int tag) const { return dynamic_cast<MLabel*>(getChildByTag(tag)); }

void ShopBuyPanel::updateNumBtnEnabled() {
    const shoprules::QuantityButtons on = shoprules::quantityButtons(mQuantity, mLargest, mType);
    const struct {
        int tag;
        bool on;
    } states[] = {{kTagMinusOne, on.minusOne}, {kTagPlusOne, on.plusOne}, {kTagMinusTen, on.minusTen},
                  {kTagPlusTen, on.plusTen}};
    for (const auto& s : states)
        if (MButton* b = button(s.tag)) b->setEnabled(s.on);
}

void ShopBuyPanel::refreshLabels() {
    if (MLabel* q = label(kTagQuantity)) q->setString(std::to_string(mQuantity));
    // Widened before multiplying, because the product can exceed an int: 99 pieces at 30,000,000
    // make 2,970,000,000, above the 32-bit limit of 2,147,483,647.
    const long long total = static_cast<long long>(mQuantity) * mPrice;
    if (MLabel* t = label(kTagTotal)) t->setString(std::to_string(total) + lang("c_moneyType_" + mMoneyKey));
}

void ShopBuyPanel::btn_Quantity_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The signed step comes from the pressed button, -10 for minus ten, so one callback serves the
    // whole row.
    mQuantity = shoprules::stepQuantity(mQuantity, static_cast<MButton*>(sender)->mUserNumber, mLargest);
    updateNumBtnEnabled();
    refreshLabels();
}

void ShopBuyPanel::btn_Cancel_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutShopBuyPanel();
}

void ShopBuyPanel::btn_Ok_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Sends the goods entry's id, not the item id. The panel stays open until the answer arrives.
    MyDatabase::share()->RShopCenterGoodsBuyPacket(mGoodsId, mQuantity);
}

void ShopBuyPanel::btn_Icon_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->mUserNumber, false);
}

// The shop center may not be open, as the panel has other openers; then there is nothing to
// refresh and the panel just closes. Otherwise the limit list is asked for again, and its answer
// makes the shop center redraw its buy buttons.
void ShopBuyPanel::NetCmd_ShopCenter_GoodsBuy_Callback() {
    MainLayer* ml = MainLayer::share();
    if (ShopCenter* shop = ml->getShopCenter()) {
        shop->refreshMoneyInfo();
        MyDatabase::share()->RShopLimitPacker();
    }
    ml->goOutShopBuyPanel();
}

void ShopBuyPanel::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_ShopCenterGoodsBuy) return;
    // Run as an action of the panel, so that it is not closed while the message is still being
    // handed to it.
    runAction(eng::CallFunc::create([this] { NetCmd_ShopCenter_GoodsBuy_Callback(); }));
}
