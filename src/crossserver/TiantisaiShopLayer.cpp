/*
 * Draws the shop from the goods and countdown held in the shared ladder state and from the amounts
 * in MNetData, then keeps it current as answers arrive. CreateLayer builds the fixed parts once,
 * while refreshLayer rebuilds everything under mGoods on each change. A buy or refresh tap changes
 * no goods by itself: it leads to a request, and NetCmdReceived redraws when the matching answer
 * comes. The tag of the last tapped buy button links a buy answer to the position it marks as
 * sold.
 */
#include "crossserver/TiantisaiShopLayer.h"

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "crossserver/LadderBlock.h"
#include "crossserver/TiantisaiArt.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "shops/ShopArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoTiantisaiShopLayer, &TiantisaiShopLayer::create);

namespace {
using screenart::lang;
using tiantisaiart::kBlack;
using tiantisaiart::kWhite;
// The same list goes to tiantisaiart::open and to release, each time with a count of 1 written by
// hand. Adding a sheet means changing both counts as well.
const char* const kSheets[] = {TiantisaiShopLayer::kSheet};
constexpr float kCellDx = 164;
constexpr float kCellDy = 173;
constexpr int kPerRow = 3;

// The word under a price: the ladder's honour and euro are named, others not.
std::string currencyWord(const std::string& kind) {
    if (kind == "lryu") return lang("c_tiantisai_shop_ttryType");
    if (kind == "euro") return lang("c_moneyType_euro");
    return std::string();
}
}  // namespace

TiantisaiShopLayer* TiantisaiShopLayer::create() { return finishCreate(new TiantisaiShopLayer()); }

TiantisaiShopLayer::~TiantisaiShopLayer() { tiantisaiart::release(kSheets, 1); }

// mGoods has to exist and bought has to be filled before refreshLayer is called near the end,
// since refreshLayer returns at once without mGoods. The goods are read from the ladder state, so
// they must have been stored there before the screen opens.
void TiantisaiShopLayer::CreateLayer() {
    const tiantisaiart::Frame f = tiantisaiart::open(this, kSheets, 1, "tiantishop_title.png",
                                                     menu_selector(TiantisaiShopLayer::btn_Close_Callback));
    const eng::Vec2 o = f.origin;
    mGoodsTop = eng::Vec2(o.x + 26, o.y - 60);
    screenart::placePicture(this, "tiantishop_pic_bg.png", eng::Vec2(0, 1), mGoodsTop.x, mGoodsTop.y, 1);
    mGoods = eng::Node::create();
    addChild(mGoods, 3);

    const float sideX = o.x + f.size.width - 200;
    eng::Sprite* side = screenart::placePicture(this, "MM.png", eng::Vec2(0, 1), sideX, o.y - 60, 1);
    const float sideW = side->getContentSize().width;
    const MNetData* d = MNetData::share();
    screenart::placePicture(this, "tiantishop_pic_rongyu.png", eng::Vec2(0.5f, 0.5f), sideX + 34, o.y - 96, 2);
    mHonour = tiantisaiart::text(this, std::to_string(d->lryu), 18, sideX + 64, o.y - 96, kWhite, eng::Vec2(0, 0.5f));
    screenart::placePicture(this, "tiantishop_pic_coin.png", eng::Vec2(0.5f, 0.5f), sideX + 34, o.y - 136, 2);
    mEuro = tiantisaiart::text(this, std::to_string(d->money.euro), 18, sideX + 64, o.y - 136, kWhite,
                               eng::Vec2(0, 0.5f));

    const float boxY = o.y - f.size.height + 120;
    eng::Sprite* box =
        screenart::placePicture(this, "Secretshop_pic_frame.png", eng::Vec2(0.5f, 0.5f), sideX + sideW / 2, boxY, 2);
    const float boxW = box->getContentSize().width;
    MLabel* caption = tiantisaiart::text(this, lang("c_tiantisai_refresh_Time"), 18, sideX + sideW / 2 - boxW / 2 + 8,
                                         boxY, kBlack, eng::Vec2(0, 0.5f));
    // The clock starts 4 units after the caption's right edge, so a longer translation pushes it
    // along. Without a caption it falls back to the side picture's left edge.
    const float clockX = caption ? caption->getPosition().x + caption->getContentSize().width + 4 : sideX;
    mClock = tiantisaiart::text(this, "00:00:00", 18, clockX, boxY, kBlack, eng::Vec2(0, 0.5f));
    // The clock reads 00:00:00 until the first tick a second later, which then shows one second
    // less than the stored time.
    refreshLeft = ladder::state().mLadderShopTtl;
    schedule(schedule_selector(TiantisaiShopLayer::updateTime), 1.0f);
    mRefresh = screenart::placeButton(this, "Secretshop_btn_refresh_normal.png", "Secretshop_btn_refresh_down.png",
                                      this, menu_selector(TiantisaiShopLayer::btn_Refresh_Callback),
                                      sideX + sideW / 2, boxY - 56);
    // Any value other than 1 means not bought, so the 3 here and the 0 that the map creates for a
    // missing key act alike.
    for (int i = 0; i < 6; ++i) bought[i] = 3;
    refreshLayer();
    openWithMoveToRight();
}

// Rebuilds all goods from scratch. The old buttons go with mGoods' children, so mBuy is cleared
// along with them to keep no pointer to a removed button. The labels for honour, euro and clock
// hang on the layer itself and survive.
void TiantisaiShopLayer::refreshLayer() {
    if (!mGoods) return;
    mGoods->removeAllChildrenWithCleanup(true);
    mBuy.clear();
    mSold.clear();
    const std::map<int, TTshopRowsMap>& rows = ladder::state().mLadderShopRows;
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        // Rows are looked up by position, so the keys are expected to run from 0 to n - 1. A gap
        // in them draws a cell from an empty row instead of failing.
        auto it = rows.find(i);
        const TTshopRowsMap row = it == rows.end() ? TTshopRowsMap() : it->second;
        // Past the sixth, goods go on along the lower row.
        const int column = i < kPerRow ? i : i - kPerRow;
        // Position 4, for example, gets column 1 of the lower row: its centre is 90 + 164 = 254
        // right of the panel's corner, and its top 14 + 173 = 187 below it.
        const float cx = mGoodsTop.x + 90 + kCellDx * column;
        const float top = mGoodsTop.y - 14 - (i < kPerRow ? 0.f : kCellDy);
        eng::Sprite* cell = screenart::placePicture(mGoods, "tiantishop_pic_iconframe2.png", eng::Vec2(0.5f, 1), cx,
                                                    top, 1);
        const float ch = cell->getContentSize().height;
        // Either source is enough: the row's own buy flag, or the mark set during this visit,
        // which holds even if the stored row has not changed.
        const bool sold = row.buy == 1 || bought[i] == 1;
        if (sold) screenart::placePicture(mGoods, "Secretshop_pic_shouqing.png", eng::Vec2(0.5f, 0.5f), cx, top - ch / 2, 6);
        mSold[i] = sold;
        const float iconY = top - 44;
        screenart::placePicture(mGoods, "Secretshop_pic_wupindi.png", eng::Vec2(0.5f, 0.5f), cx, iconY, 2);
        // In each triple, field 1 is the item's id and field 2 its count. An id that ItemData does
        // not know is skipped, and a count of 0 draws the icon without a number.
        for (const std::vector<std::string>& goods : Utils::rewardTriples(row.item)) {
            const Item* item = ItemData::share()->getItem(datatext::toIntTrunc(goods[1]));
            if (!item) continue;
            shopart::itemIcon(mGoods, item, cx, iconY, this, menu_selector(TiantisaiShopLayer::btn_Item_Callback), 3);
            const int count = datatext::toIntTrunc(goods[2]);
            if (count != 0)
                tiantisaiart::text(mGoods, std::to_string(count), 18, cx + 30, iconY - 30, kWhite, eng::Vec2(1, 0), 4);
        }
        float priceY = top - 96;
        // Only triples of kind "M" are drawn as prices, with field 1 naming the currency and field
        // 2 the amount. The word sits 20 under its amount, and each further price starts 40 lower.
        for (const std::vector<std::string>& price : Utils::rewardTriples(row.price)) {
            if (price[0] != "M") continue;
            tiantisaiart::text(mGoods, std::to_string(datatext::toIntTrunc(price[2])), 18, cx, priceY, kWhite);
            tiantisaiart::text(mGoods, currencyWord(price[1]), 18, cx, priceY - 20, kWhite);
            priceY -= 40;
        }
        MButton* buy = screenart::placeButton(mGoods, "Secretshop_btn_buy_normal.png", "Secretshop_btn_buy_down.png",
                                              this, menu_selector(TiantisaiShopLayer::btn_buyItem_Callback), cx,
                                              top - ch - 4, eng::Vec2(0.5f, 1), 5);
        if (buy) {
            buy->mUserNumber = row.id;
            // The row id says what to buy, the tag where it stands. Tags count from 1, so position
            // 0 carries tag 1 and can be told from the starting value of lastBuyTag, -100.
            buy->setTag(i + 1);
            buy->setEnabled(!sold);
        }
        mBuy[i] = buy;
    }
}

// The tag is noted before the request goes out, because NetCmd_buyItem_Callback reads it when the
// answer comes. Ids below 1 are not sent.
void TiantisaiShopLayer::btn_buyItem_Callback(eng::Ref* sender) {
    const auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    lastBuyTag = b->getTag();
    if (b->mUserNumber >= 1) MyDatabase::share()->RTiantisaiShopBuyPacket(b->mUserNumber);
}

void TiantisaiShopLayer::btn_Item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const auto* b = dynamic_cast<MButton*>(sender);
    if (b && b->mUserNumber > 0) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

// Sends nothing yet; the dialog is given ChilckRefresh to call, and that sends the request.
void TiantisaiShopLayer::btn_Refresh_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->showDialogWithStringAndTwoBtn(lang("c_tiantisai_shop_refreshQZ").c_str(), this,
                                                      callfunc_selector(TiantisaiShopLayer::ChilckRefresh), nullptr,
                                                      nullptr, "");
}

void TiantisaiShopLayer::ChilckRefresh() { MyDatabase::share()->RTiantisaiShopRowsPacket(1); }

void TiantisaiShopLayer::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTiantisaiShopLayer();
    ladder::reopenMain();
}

// Stops at zero: from 1 the clock is set once more, for 0, and later ticks return early. Reaching
// zero does not ask for new goods.
void TiantisaiShopLayer::updateTime(float) {
    if (refreshLeft <= 0) return;
    --refreshLeft;
    if (mClock) mClock->setString(Utils::clockText(refreshLeft));
}

// The marks belong to positions, not to goods, so they are dropped before the redraw. Otherwise a
// mark on position 2 would stamp whatever new item now stands there.
void TiantisaiShopLayer::NetCmd_refresh_Callback() {
    bought.clear();
    refreshLayer();
    if (mHonour) mHonour->setString(std::to_string(MNetData::share()->lryu));
}

// Tag 3 sets bought[2] to 1, so the redraw stamps the third cell and turns its button off. The
// honour is read again because a purchase may have spent it.
void TiantisaiShopLayer::NetCmd_buyItem_Callback() {
    // Only a buy tapped on this screen marks a position.
    if (lastBuyTag >= 1) bought[lastBuyTag - 1] = 1;
    refreshLayer();
    if (mHonour) mHonour->setString(std::to_string(MNetData::share()->lryu));
}

// The work is queued as an action on this layer instead of being done inside the network callback.
// Other message types are ignored.
void TiantisaiShopLayer::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_TiantisaiShopRows)
        runAction(eng::CallFunc::create([this] { NetCmd_refresh_Callback(); }));
    else if (type == PT_TiantisaiShopBuy)
        runAction(eng::CallFunc::create([this] { NetCmd_buyItem_Callback(); }));
}
