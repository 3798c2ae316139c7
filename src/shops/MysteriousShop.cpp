/*
 * Builds the window that sells the server's current offers and keeps it in step with the answers
 * that arrive. CreateLayer lays out the fixed parts, starts a one-second countdown and fills the
 * grid from the shared MysticState. Refresh and buy taps only send requests; the screen changes
 * when NetCmdReceived passes the answer on. A refresh answer rebuilds the whole grid, while a buy
 * answer marks one cell sold, found by the id stored at the tap. mCells holds plain pointers to
 * nodes under mContainer, so the two are emptied together.
 */
#include "shops/MysteriousShop.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "commerce/MysticCalls.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "data/TextUtil.h"
#include "items/ItemArt.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "shops/ShopArt.h"
#include "shops/ShopRules.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {

using screenart::lang;

const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kCount(0, 229, 252);

constexpr const char* kBlueBase = "mysterious_buleItembase.png";
constexpr const char* kYellowBase = "mysterious_yellowItembase.png";

// The offers' grid: four to the upper row, the rest below, 130 apart.
constexpr float kCellsX = 225;
constexpr float kUpperY = 250;
constexpr float kLowerY = 430;
constexpr float kCellDx = 130;
constexpr int kPerRow = 4;

// Hands out a reference, so each caller reads the shared block as it stands at that moment, not a
// copy taken when the screen opened.
MysticState& mystic() { return MNetData::share()->block<MysticState>(); }

// The new sprite is returned so that the caller can measure it: several positions in CreateLayer
// and the cells follow from picture sizes.
eng::Sprite* placed(eng::Node* parent, const char* frame, float x, float y, const eng::Vec2& anchor, int z) {
    eng::Sprite* s = screenart::frame(frame);
    s->setAnchorPoint(anchor);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

// The money name under a price: ball coins and euro are named, others not.
std::string moneyName(const std::string& kind) {
    if (kind == "qiubi") return lang("c_moneyType_qiubi");
    if (kind == "euro") return lang("c_moneyType_euro");
    return "";
}

}  // namespace

MysteriousShop* MysteriousShop::create() { return finishCreate(new MysteriousShop()); }

MysteriousShop::~MysteriousShop() { screenart::removeSheet(kSheet); }

// The order matters: the sheet comes before the pictures cut from it, each label before the call
// that fills it, and mContainer before refreshInfo, which puts the cells into it.
void MysteriousShop::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_newbackground.png", &size);
    mOrigin = o;
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(MysteriousShop::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 12, 12);
    if (close) addChild(close, 10);
    placed(this, "Manilable_mysterious_shop.png", o.x + size.width / 2, o.y - 12, eng::Vec2(0.5f, 1), 2);
    eng::Sprite* side = placed(this, "mysteriousLeftbuttom.png", o.x + 20, o.y - 60, eng::Vec2(0, 1), 1);
    // The side picture hangs from its top edge, so its bottom is the top minus its height. With a
    // height of 200 that is o.y - 260, and the box below starts at o.y - 268.
    const float sideBottom = o.y - 60 - side->getContentSize().height;
    eng::Sprite* box = placed(this, "mysterious_buttombasebox.png", o.x + 20, sideBottom - 8, eng::Vec2(0, 1), 1);
    const float boxX = o.x + 20 + box->getContentSize().width / 2;
    const float boxTop = sideBottom - 8;
    mRefresh = itemart::centredButton(this, boxX, boxTop - 35, "btn_mysteriousRefresh_up.png",
                                      "btn_mysteriousRefresh_down.png", this,
                                      menu_selector(MysteriousShop::btn_Refresh_Callback));
    mRefreshLabel = itemart::label(this, "", 16, boxX, boxTop - 75, eng::Vec2(0.5f, 0.5f), kBlack);
    setRefreshLabel();
    // Centred 225 + 2 * 130 = 485 right of the background's left edge, which is where the third
    // column starts.
    mRenewal = itemart::label(this, "", 20, o.x + kCellsX + 2 * kCellDx, o.y - size.height + 22,
                              eng::Vec2(0.5f, 0.5f), kBlack);

    // All nodes of the offers go under this one node, so refreshInfo can drop them in a single
    // call without touching the fixed parts.
    mContainer = eng::Node::create();
    addChild(mContainer, 3);
    placed(this, "mysterious_MM.png", o.x + size.width - 4, o.y - size.height + 4, eng::Vec2(1, 0), 1);
    // Each amount stands beside its own icon: ball coins above, euro below.
    const float iconX = o.x + size.width - 150;
    eng::Sprite* qiubiIcon = placed(this, "mysteriousqiubi.png", iconX, o.y - 30, eng::Vec2(0.5f, 0.5f), 2);
    mQiubi = itemart::label(this, "", 14, iconX + qiubiIcon->getContentSize().width / 2 + 6, o.y - 30,
                            eng::Vec2(0, 0.5f), kWhite);
    mEuroIcon = placed(this, "mysteriousyanjiu.png", iconX, o.y - 58, eng::Vec2(0.5f, 0.5f), 2);
    mEuro = itemart::label(this, "", 14, iconX + mEuroIcon->getContentSize().width / 2 + 6, o.y - 58,
                           eng::Vec2(0, 0.5f), kWhite);
    refreshMoney();
    if (mRenewal) mRenewal->setString(shoprules::renewalLabel(mystic().next, MNetData::share()->currentServerTime()));

    // In 64 bits: both times come from the server.
    const long long left = static_cast<long long>(mystic().next) - MNetData::share()->currentServerTime();
    // Clamped before narrowing: 3000000000 seconds left becomes INT_MAX, where a bare cast could
    // turn it negative and keep the timer from starting.
    mCountdown = static_cast<int>(std::max<long long>(std::min<long long>(left, INT_MAX), INT_MIN));
    // A renewal time that is now or already past starts no timer, so no automatic request follows.
    if (mCountdown > 0) {
        schedule(schedule_selector(MysteriousShop::TimeRefresh), 1.0f);
        mTimerOn = true;
    }
    refreshInfo();
}

void MysteriousShop::setRefreshLabel() {
    const MysticState& m = mystic();
    // The price is taken over only when no free refresh is left; until then mRefreshPrice keeps
    // its earlier value, empty at first.
    if (m.free < 1) mRefreshPrice = m.refresh;
    if (mRefreshLabel)
        mRefreshLabel->setString(shoprules::refreshLabel(m.free, mRefreshPrice, mRefreshLabel->getString()));
}

void MysteriousShop::refreshMoney() {
    const MoneyBlock& money = MNetData::share()->money;
    if (mQiubi) mQiubi->setString(std::to_string(money.qiubi));
    if (mEuro) mEuro->setString(std::to_string(money.euro));
}

void MysteriousShop::refreshInfo() {
    mCells.clear();
    if (mContainer) mContainer->removeAllChildrenWithCleanup(true);
    const size_t n = mystic().list.size();
    for (size_t i = 0; i < n; ++i) addOneShopItemInfo(static_cast<int>(i));
}

// Used both for offers that arrive sold and for the one just bought, so both end up looking the
// same.
void MysteriousShop::markSold(mysterousStr& c) {
    shopart::swapPicture(c.cellBase, kYellowBase);
    if (c.buy) c.buy->setEnabled(false);
    if (c.soldMark) c.soldMark->setVisible(true);
}

// Builds the cell of one offer. Index 5 falls in the lower row at column 5 - 4 = 1, so its base
// stands 225 + 130 = 355 right of the origin and 430 below it. The base is anchored at its
// bottom-left corner, so y is the cell's lower edge.
void MysteriousShop::addOneShopItemInfo(int index) {
    const mysteriousShow offer = mystic().list[static_cast<size_t>(index)];
    const float x = mOrigin.x + kCellsX + kCellDx * static_cast<float>(index < kPerRow ? index : index - kPerRow);
    const float y = mOrigin.y - (index < kPerRow ? kUpperY : kLowerY);
    mysterousStr c;
    c.cellBase = placed(mContainer, kBlueBase, x, y, eng::Vec2(0, 0), 1);
    const eng::Size cs = c.cellBase->getContentSize();
    const float cx = x + cs.width / 2;
    c.itemBase = placed(mContainer, "mysteriousItembase.png", cx, y + cs.height - 50, eng::Vec2(0.5f, 0.5f), 2);

    // The item text is split at colons: "P:1001:5" gives item id 1001 and the count "5", which is
    // shown as it came. Text of another form leaves the item base empty, but the price and the buy
    // button still follow.
    const std::vector<std::string> item = Utils::split(offer.item, ":");
    if (item.size() >= 3 && item[0] == "P") {
        const Item* row = ItemData::share()->getItem(datatext::toIntTrunc(item[1]));
        if (!row) return;  // an unknown item: the two bases only, nothing to buy
        // Without an icon file both the icon and the count are left out; the offer can still be
        // bought.
        if (ResManager::share()->fileIsExsit("public/item/" + row->icon + ".bin")) {
            c.icon = shopart::itemIcon(mContainer, row, cx, y + cs.height - 50, this,
                                       menu_selector(MysteriousShop::btn_Icon_Callback), 3);
            itemart::label(mContainer, item[2], 14, cx + 28, y + cs.height - 75, eng::Vec2(1, 0), kCount);
        }
    }
    // "M:euro:20" shows 20 with the euro name beneath it. Fewer than three parts, or another first
    // part, shows no price.
    const std::vector<std::string> price = Utils::split(offer.price, ":");
    if (price.size() >= 3 && price[0] == "M") {
        c.price = itemart::label(mContainer, price[2], 14, cx, y + 58, eng::Vec2(0.5f, 0.5f), kWhite);
        itemart::label(mContainer, moneyName(price[1]), 14, cx, y + 42, eng::Vec2(0.5f, 0.5f), kWhite);
    }
    c.buy = itemart::centredButton(mContainer, cx, y + 18, "btn_mysteriousbuy_up.png", "btn_mysteriousbuy_down.png",
                                   this, menu_selector(MysteriousShop::btn_Buy_Callback));
    if (c.buy) {
        c.buy->setScale(0.8f);
        // The button carries the offer's id, not the item's; btn_Buy_Callback sends it and the buy
        // answer finds the cell by it.
        c.buy->mUserNumber = offer.id;
    }
    // Created for unsold offers too and then hidden, so that markSold only has to show it.
    c.soldMark = placed(mContainer, "mysterious_selloversprite.png", cx, y + cs.height / 2, eng::Vec2(0.5f, 0.5f), 6);
    // A buy value of 0 means the offer is already sold; any other value leaves it open.
    if (offer.buy == 0) {
        markSold(c);
    } else {
        if (c.buy) c.buy->setEnabled(true);
        c.soldMark->setVisible(false);
    }
    // Stored last, once the cell is complete. An offer with an unknown item returned earlier and
    // has no entry, and a repeated id would replace the earlier entry.
    mCells[offer.id] = c;
    if (mRenewal) mRenewal->setString(shoprules::renewalLabel(mystic().next, MNetData::share()->currentServerTime()));
    refreshMoney();
}

// Counts down before testing: from 3, the ticks leave 2, 1 and 0, and the fourth reaches -1 and
// goes on. The timer stops before anything is sent, so it asks at most once.
void MysteriousShop::TimeRefresh(float) {
    if (--mCountdown >= 0) return;
    unschedule(schedule_selector(MysteriousShop::TimeRefresh));
    mTimerOn = false;
    // A refresh the player asked for is on its way: its answer renews the
    // offers, and a second would spend another refresh.
    if (NetQueue::share()->contains(&MySteriousRefreshinfo::mInstance)) return;
    MyDatabase::share()->RMySteriousRefreshInfoPacker(0);
}

void MysteriousShop::btn_Close_Callback(eng::Ref*) { MainLayer::share()->goOutMysteriousShop(); }

void MysteriousShop::btn_Refresh_Callback(eng::Ref*) {
    // Sends 1 when no free refresh is left and 0 otherwise; the timer's own request passes 0.
    MyDatabase::share()->RMySteriousRefreshInfoPacker(mystic().free < 1 ? 1 : 0);
}

void MysteriousShop::btn_Buy_Callback(eng::Ref* sender) {
    // Kept because the answer is handled without reading its data, so this id alone tells which
    // cell to mark.
    mBoughtId = static_cast<MButton*>(sender)->mUserNumber;
    MyDatabase::share()->RMySteriousBuyInfoPacker(mBoughtId);
}

void MysteriousShop::btn_Icon_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int itemId = static_cast<MButton*>(sender)->mUserNumber;
    if (itemId > 0) MainLayer::share()->gotoPublicItemDes(itemId, false);
}

void MysteriousShop::NETCMD_Mysterious_Refresh_Callback() {
    // Both calls read the shared state and not the message, so that state must already hold the
    // new offers when this runs.
    setRefreshLabel();
    refreshInfo();
}

void MysteriousShop::NETCMD_Mysterious_buy_Callback() {
    // If the grid was rebuilt in the meantime and the id is gone, nothing is marked and only the
    // amounts are updated.
    auto it = mCells.find(mBoughtId);
    if (it != mCells.end()) markSold(it->second);
    refreshMoney();
}

// The handlers run as actions of this node instead of directly inside the delivery; other message
// types are ignored.
void MysteriousShop::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_MySteriousRefreshinfo)
        runAction(eng::CallFunc::create([this] { NETCMD_Mysterious_Refresh_Callback(); }));
    else if (type == PT_MySteriousBuyinfo)
        runAction(eng::CallFunc::create([this] { NETCMD_Mysterious_buy_Callback(); }));
}
