/*
 * Shows the goods of one shop type in a paged grid and passes a chosen item to the buy panel.
 * CreateLayer builds the cells once; changing the tab or page only refills them through
 * refreshellItemWindowInfo. That refill reads mGoods, mPage and mType, so after a change of type
 * or of the lists in the game state resetCurPageInfo has to run first. A goods list that is still
 * empty when its tab is touched is requested from the server, and the cells are redrawn when the
 * answer is reported.
 */
#include "shops/ShopCenter.h"

#include <string>

#include "app/MainLayer.h"
#include "commerce/ShopCenterCalls.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/TextFit.h"
#include "items/ItemArt.h"
#include "net/MyDatabase.h"
#include "shops/ShopArt.h"
#include "shops/ShopRules.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/DialogOps.h"
#include "widgets/ScreenParts.h"

namespace {

using screenart::lang;

const eng::Color3B kYellow(255, 228, 0);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kBrown(96, 52, 10);

// The tabs left to right: the shop type and its two pictures.
struct Tab {
    int type;
    const char* up;
    const char* down;
};
// The type is also the key in mTabs and the number each toggle carries to btn_Tab_Callback, so it
// must be unique within the table.
constexpr Tab kTabs[] = {
    {0, "shop_btn_prop_shop_up.png", "shop_btn_prop_shop_down.png"},
    {2, "shop_btn_glory_score_shop_up.png", "shop_btn_glory_score_shop_down.png"},
    {3, "shop_btn_prop_purchase_up.png", "shop_btn_prop_purchase_down.png"},
};

constexpr int kScoreShop = 2;
constexpr int kLimitedShop = 3;

// The cells' grid: three to a row, two rows, from the panel's top left.
constexpr float kCellX0 = 30;
constexpr float kCellY0 = 95;
constexpr float kCellDx = 240;
constexpr float kCellDy = 140;

// Used both when the cells are built and when they are refilled, so the two agree on which picture
// belongs to a type.
const char* priceWord(int type) { return type == kScoreShop ? "shop_word_glory_score.png" : "shop_word_buyprice.png"; }

}  // namespace

constexpr int ShopCenter::kTabTypes[];

ShopCenter* ShopCenter::create(int type) { return finishCreate(new ShopCenter(type)); }

// Undoes the showMask and addSheet calls of CreateLayer, whichever way the screen is closed.
ShopCenter::~ShopCenter() {
    DialogOps::hideMask();
    screenart::removeSheet(kSheet);
}

void ShopCenter::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "shop_main_panel.png", &size);

    MButton* close = screenart::button(0, 0, "btn_close_up.png", nullptr, this,
                                       menu_selector(ShopCenter::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);

    // The money lines, top right: the title in yellow, the amount after it.
    const float moneyX = o.x + size.width - 260;
    itemart::label(this, lang("c_shopCenter_euroTitle"), 20, moneyX, o.y - 30, eng::Vec2(0, 0.5f), kYellow);
    mEuro = itemart::label(this, "", 20, moneyX + 120, o.y - 30, eng::Vec2(0, 0.5f), kWhite);
    itemart::label(this, lang("c_shopCenter_fshipTitle"), 20, moneyX, o.y - 55, eng::Vec2(0, 0.5f), kYellow);
    mFship = itemart::label(this, "", 20, moneyX + 120, o.y - 55, eng::Vec2(0, 0.5f), kWhite);
    mScore = itemart::label(this, lang("c_shopCenter_getScore"), 16, moneyX, o.y - 78, eng::Vec2(0, 0.5f), kBlack);
    // moneyX lies 260 left of the right edge, so the line may be 260 - 10 = 250 wide.
    textfit::toWidth(mScore, o.x + size.width - 10 - moneyX);  // inside the panel's right edge
    mScore->setVisible(false);
    refreshMoneyInfo();

    // The page row at the bottom centre, the recharge button at the bottom left.
    const float pageY = o.y - size.height + 32;
    const float midX = o.x + size.width / 2;
    eng::Sprite* base = screenart::frame("shop_page_base.png");
    base->setPosition(midX, pageY);
    addChild(base, 1000);
    // The text is a placeholder until the first refill writes the real page numbers. The label
    // goes one z step above its base, which would otherwise share its layer.
    mPageLabel = itemart::label(this, "1/1", 22, midX, pageY, eng::Vec2(0.5f, 0.5f), kWhite);
    mPageLabel->setLocalZOrder(1001);
    mPrev = screenart::button(midX - 95, pageY, "shop_btn_pre_page_up.png", "shop_btn_pre_page_down.png", this,
                              menu_selector(ShopCenter::btn_PrePage_Callback));
    mNext = screenart::button(midX + 95, pageY, "shop_btn_next_page_up.png", "shop_btn_next_page_down.png", this,
                              menu_selector(ShopCenter::btn_NextPage_Callback));
    mRecharge = screenart::button(o.x + 100, pageY, "shop_btn_recharge_atonece_up.png",
                                  "shop_btn_recharge_atonece_down.png", this,
                                  menu_selector(ShopCenter::btn_Recharge_Callback));
    for (MButton* b : {mPrev, mNext, mRecharge}) {
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(b, 1000);
    }

    // The tabs along the top; touching the open one again keeps it selected
    // and runs the tab's step once more (page 1, the limit list asked again).
    for (size_t i = 0; i < sizeof kTabs / sizeof kTabs[0]; ++i) {
        // The index sets the place: the tabs stand 100, 250 and 400 from the panel's left edge.
        MToggleButton* t = screenart::toggle(o.x + 100 + 150.f * static_cast<float>(i), o.y - 32, kTabs[i].up,
                                             kTabs[i].down, this, menu_selector(ShopCenter::btn_Tab_Callback));
        if (!t) continue;
        t->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        t->mUserNumber = kTabs[i].type;
        t->mLockOffMode = true;
        t->setLockOffSelector(this, menu_selector(ShopCenter::btn_Tab_Callback));
        addChild(t, 5);
        mTabs[kTabs[i].type] = t;
    }
    // Needs the toggles and the recharge button to exist, since it marks the former and shows or
    // hides the latter. A type without a tab leaves all of them unselected.
    selectTab(mType);

    for (int k = 0; k < shoprules::kCellsPerPage; ++k) {
        SSellItemWindowInfo& c = mCells[static_cast<size_t>(k)];
        // Column is k % 3 and row is k / 3. Cell 4 is column 1, row 1: 30 + 240 = 270 from the
        // left edge and 95 + 140 = 235 below the top.
        const float x = o.x + kCellX0 + kCellDx * static_cast<float>(k % 3);
        const float y = o.y - kCellY0 - kCellDy * static_cast<float>(k / 3);
        eng::Sprite* panel = screenart::frame("shop_prop_panel.png");
        panel->setAnchorPoint(eng::Vec2(0, 1));
        panel->setPosition(x, y);
        addChild(panel, 2);
        c.panel = panel;
        const eng::Size ps = panel->getContentSize();
        c.name = itemart::label(panel, "", 20, 95, ps.height - 22, eng::Vec2(0, 0.5f), kBrown);
        eng::Sprite* iconBase = screenart::frame("icon_team_base.png");
        iconBase->setScale(0.6f);
        iconBase->setPosition(50, ps.height / 2 + 5);
        panel->addChild(iconBase, 1);
        c.iconBase = iconBase;
        // No item is known yet, so the icon takes the default picture and the id 0; the refill
        // puts in the real ones.
        c.icon = shopart::itemIcon(panel, nullptr, 50, ps.height / 2 + 5, this,
                                   menu_selector(ShopCenter::btn_Icon_Callback));
        c.priceWord = screenart::frame(priceWord(mType));
        c.priceWord->setAnchorPoint(eng::Vec2(0, 0.5f));
        c.priceWord->setPosition(95, ps.height / 2);
        panel->addChild(c.priceWord, 2);
        // The word starts at 95, so the price begins 5 past the word's right end.
        c.price = itemart::label(panel, "", 20, 100 + c.priceWord->getContentSize().width, ps.height / 2,
                                 eng::Vec2(0, 0.5f), kBrown);
        c.buy = screenart::button(ps.width - 60, 28, "shop_btn_buy_up.png", "shop_btn_buy_down.png", this,
                                  menu_selector(ShopCenter::btn_Buy_Callback));
        if (c.buy) {
            c.buy->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            panel->addChild(c.buy, 3);
        }
        // Hidden until the refill has goods for the cell.
        panel->setVisible(false);
    }

    // The order matters: the refill reads the list and page set by the reset, and the opening move
    // comes last, when the cells are filled.
    resetCurPageInfo();
    refreshellItemWindowInfo();
    openWithMoveToRight();
}

// Uses find because operator[] would insert a null toggle for an unknown type, which selectTab
// would then call into.
MToggleButton* ShopCenter::tab(int type) const {
    auto it = mTabs.find(type);
    return it == mTabs.end() ? nullptr : it->second;
}

// The labels do not follow the game state by themselves, so this has to be called after the
// amounts change, as the buy panel does after a purchase.
void ShopCenter::refreshMoneyInfo() {
    const MoneyBlock& m = MNetData::share()->money;
    if (mEuro) mEuro->setString(std::to_string(m.euro));
    if (mFship) mFship->setString(std::to_string(m.fship));
}

// Recharging is offered on the tab of type 0 alone.
void ShopCenter::selectTab(int type) {
    for (auto& kv : mTabs) {
        if (kv.first == type) kv.second->selected();
        else kv.second->unSelected();
    }
    if (mRecharge) mRecharge->setVisible(type == 0);
}

// Takes the list of the current mType, so mType must be set before the call. mGoods is the
// screen's own copy, so positions in it hold until the next reset. The page returns to 1 because
// the former page may not exist in a shorter list.
void ShopCenter::resetCurPageInfo() {
    mGoods = MNetData::share()->getShopTypeItemInfo(mType);
    mPage = 1;
    mPageCount = shoprules::pageCount(mGoods);
}

LimitMap ShopCenter::getLimitMapByKey(int index) { return shopcenter::limitAt(index); }

// An entry of the limit list with the same key marks the goods as bought out. Key 0 counts as no
// entry, so goods with key 0 never match, and outside the limited shop the list is not consulted.
bool ShopCenter::boughtOut(const ShopCenterSellItemInfo& g) const {
    if (mType != kLimitedShop) return false;
    for (const auto& kv : MNetData::share()->block<ShopCenterState>().shopLimits)
        if (kv.second.key != 0 && kv.second.key == g.key) return true;
    return false;
}

void ShopCenter::refreshellItemWindowInfo() {
    if (mScore) mScore->setVisible(mType == kScoreShop);
    // One position in mGoods for each cell, negative where the page has no goods for it.
    const std::array<int, shoprules::kCellsPerPage> shown = shoprules::pagePositions(mGoods, mPage);
    for (int k = 0; k < shoprules::kCellsPerPage; ++k) {
        SSellItemWindowInfo& c = mCells[static_cast<size_t>(k)];
        // Hidden first and shown again only at the end, so a cell skipped by one of the checks
        // below does not keep showing the former page. With two goods on a page, the other four
        // cells stay hidden.
        c.panel->setVisible(false);
        if (shown[static_cast<size_t>(k)] < 0) continue;
        const ShopCenterSellItemInfo& g = mGoods[static_cast<size_t>(shown[static_cast<size_t>(k)])];
        const Item* row = ItemData::share()->getItem(g.item);
        if (!row) continue;
        c.name->setString(row->name);
        if (c.icon) {
            c.icon->setNormalImg(itemart::picture(row, eng::Size(60, 60)));
            c.icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            c.icon->mUserNumber = g.item;
        }
        if (c.buy) {
            // The button carries the item id, not the goods id; the buy panel finds the goods
            // entry again from the item and the shop type.
            c.buy->mUserNumber = g.item;
            c.buy->setEnabled(!boughtOut(g));
        }
        // The word of the open type: the score shop names its price in glory score.
        if (shopart::pictureName(c.priceWord) != priceWord(mType)) shopart::swapPicture(c.priceWord, priceWord(mType));
        c.price->setString(std::to_string(g.MVal) + lang("c_moneyType_" + g.MKey));
        // Name and price stay inside the cell, whatever their length.
        const float cellW = c.panel->getContentSize().width;
        // Done after the texts are set, since the fit depends on them. In a cell 220 wide, a name
        // starting at 95 may take 220 - 95 - 8 = 117.
        textfit::toWidth(c.name, cellW - c.name->getPositionX() - 8);
        textfit::toWidth(c.price, cellW - c.price->getPositionX() - 8);
        c.panel->setVisible(true);
    }
    // On page 1 of 3 only next is enabled, on page 3 only previous, and with a single page
    // neither.
    if (mPrev) mPrev->setEnabled(mPage > 1);
    if (mNext) mNext->setEnabled(mPage < mPageCount);
    if (mPageLabel) mPageLabel->setString(std::to_string(mPage) + "/" + std::to_string(mPageCount));
}

void ShopCenter::NetCmd_getShopTypeItemIndo_Callback() {
    resetCurPageInfo();
    refreshellItemWindowInfo();
}

// The refill checks every shown goods entry against the new limit list, which disables the buy
// buttons of what is bought out. The reset also takes the player back to page 1.
void ShopCenter::NetCmd_Limit_Callback() {
    resetCurPageInfo();
    refreshellItemWindowInfo();
}

// Only the limit list is taken from the network here; the arrival of a goods list is reported by a
// direct call to NetCmd_getShopTypeItemIndo_Callback.
void ShopCenter::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_ShopLimit) return;
    runAction(eng::CallFunc::create([this] { NetCmd_Limit_Callback(); }));
}

void ShopCenter::btn_Close_Callback(eng::Ref*) { MainLayer::share()->goOutShopCenter(); }

// The main layer is fetched first and no member is used after goOutShopCenter, because this screen
// may be gone by then.
void ShopCenter::btn_Recharge_Callback(eng::Ref*) {
    MainLayer* ml = MainLayer::share();
    ml->goOutShopCenter();
    ml->gotoRecharge();
}

void ShopCenter::btn_Tab_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int type = static_cast<MToggleButton*>(sender)->mUserNumber;
    // Set before the reset, which picks the goods list by mType.
    mType = type;
    selectTab(type);
    resetCurPageInfo();
    // Asked for on each touch of this tab, even when the goods are already there, because
    // purchases change the limits. The answer redraws the cells a second time.
    if (type == kLimitedShop) MyDatabase::share()->RShopLimitPacker();
    if (mGoods.empty()) {
        // The former tab's cells stay until the answer redraws.
        MNetData::share()->purchase.shopType = type;
        // The type is noted in the shared purchase state before the request goes out.
        MyDatabase::share()->RShopCenterGetGoodsListPacket(type);
        return;
    }
    refreshellItemWindowInfo();
}

void ShopCenter::btn_PrePage_Callback(eng::Ref*) {
    // Keeps the page at 1 or above whatever the button's state; at the first page the call only
    // redraws. btn_NextPage_Callback holds the upper end in the same way.
    if (mPage > 1) --mPage;
    refreshellItemWindowInfo();
}

void ShopCenter::btn_NextPage_Callback(eng::Ref*) {
    if (mPage < mPageCount) ++mPage;
    refreshellItemWindowInfo();
}

void ShopCenter::btn_Icon_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(static_cast<MButton*>(sender)->mUserNumber, false);
}

void ShopCenter::btn_Buy_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int itemId = static_cast<MButton*>(sender)->mUserNumber;
    // An id below 1 names no item and opens nothing. The open tab's type goes along so that the
    // buy panel searches the same goods list.
    if (itemId >= 1) MainLayer::share()->gotoShopBuyPanel(itemId, mType);
}
