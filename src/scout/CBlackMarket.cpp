/*
 * Builds a two-page screen and redraws it from the black-market block. Button handlers send a
 * MyDatabase request and keep what the answer will need, such as mSlot; NetCmdReceived then picks
 * the handler for the answer, which reads the results from blackmarket::block(). The first
 * turntable visit starts a chain of requests: the cells, then the rank rewards, then rank page 1.
 * Draws and spins run as timed action sequences ending in drawDone and viewTurnTableRewewrd. The
 * visibility of mMarketTab doubles as the record of the page showing, so frames built by a late
 * answer check it.
 */
#include "scout/CBlackMarket.h"

#include <map>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "scout/BlackMarketState.h"
#include "scout/ScoutArt.h"
#include "scout/SeekPlayerInfo.h"
#include "squad/PlayerArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoBlackMarket, &CBlackMarket::create);

namespace {
// The player card's source 1 reads the market's slots.
[[maybe_unused]] const bool kCardReader = (seekcard::setBlackMarketReader([](int slot) {
                                               // The comma expression runs the registration while
                                               // the program's static objects are initialised; the
                                               // bool merely gives it something to initialise. The
                                               // lambda looks the block up on each call, so it
                                               // holds no reference to a block that has since been
                                               // dropped.
                                               return blackmarket::block().getBlackMaarketPlayerBaseInfo(slot);
                                           }),
                                           true);
}  // namespace

namespace blackmarket {

// With 12 cells, going from 1 to 5 takes 4 + 36 = 40 steps, and from 10 to 2 it wraps: 12 + 2 - 10
// = 4, again 40. When the lit cell is the won one, n is 0 and the light makes exactly three
// rounds. A result of 0 can therefore only mean bad input, which NetCmd_TurnTableOP_Callback
// relies on.
int lightSteps(int lit, int won, int cells) {
    if (cells < 1 || won < 1 || won > cells || lit < 1 || lit > cells) return 0;
    const int n = won >= lit ? won - lit : cells + won - lit;
    return n + 3 * cells;
}

long long shownHsjy(double hsjy) {
    // Converting a double outside the range of long long is undefined, so the limits sit just
    // inside 2^63 (about 9.223e18). The negated form also catches NaN, for which both comparisons
    // are false; NaN and huge negative values show as 0, huge positive ones as the cap.
    if (!(hsjy > -9.2e18 && hsjy < 9.2e18)) return hsjy > 0 ? 9200000000000000000LL : 0;
    return static_cast<long long>(hsjy);
}

}  // namespace blackmarket

namespace {

constexpr const char* kTag = "CBlackMarket";
const eng::Vec2 kCentre(0.5f, 0.5f);
// These are anchor points: kLeft pins a text by its left edge, so a growing number such as the
// balance extends to the right from a fixed start, while kRight keeps the rank counts flush right.
const eng::Vec2 kLeft(0, 0.5f);
const eng::Vec2 kRight(1, 0.5f);
const eng::Vec2 kBottom(0.5f, 0);
const eng::Color3B kBlack = eng::Color3B::BLACK;
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kGreen(0, 255, 0);
constexpr int kTopZ = 500;  // title, balance and money picture

// The twelve places of the ring, in the turntable frame's coordinates.
eng::Vec2 ringPlace(int i) {
    // Places run along the top row from x 102 to 303, down the right side, back along the bottom
    // and up the left side, 67 apart. Place 3 is (303, 322), 6 is (303, 121), 9 is (102, 121) and
    // 11 is (102, 255). Index 12 would land on place 0 again, so callers must stay below
    // kRingPlaces.
    if (i < 4) return eng::Vec2(102 + 67.f * static_cast<float>(i), 322);
    if (i < 7) return eng::Vec2(303, 255 - 67.f * static_cast<float>(i - 4));
    if (i < 10) return eng::Vec2(236 - 67.f * static_cast<float>(i - 7), 121);
    return eng::Vec2(102, 188 + 67.f * static_cast<float>(i - 10));
}

// The prize item of a turntable cell: the gold ball for a gold-ball cell,
// else the key of a "P" award.
std::string cellItem(const STurnTableInfo& cell) {
    // The gold-ball flag wins over the award, which is not read for such a cell. An award of
    // another kind or with fewer than three parts gives an empty key, and addTurnTable then leaves
    // the place bare.
    if (cell.type) return "979";
    const std::vector<std::string> parts = datatext::split(cell.award, ':');
    return parts.size() >= 3 && parts[0] == "P" ? parts[1] : std::string();
}

MButton* itemButton(eng::Node* parent, const Item* item, int id, CBlackMarket* target, float x, float y,
                    float scale) {
    MButton* b = screenart::placeFileButton(parent, ItemData::iconFile(item), target,
                                            menu_selector(CBlackMarket::btn_viewItemInfo_Callback), x, y, 3);
    if (b) {
        // The tag carries the item id to btn_viewItemInfo_Callback, which has no other way to tell
        // which item was pressed.
        b->setTag(id);
        b->setScale(scale);
    }
    return b;
}

}  // namespace

// The sheets are loaded first because the pictures of the screen come from them, and mMarketFirst
// is set before finishCreate because CreateLayer reads it to choose the opening page.
CBlackMarket* CBlackMarket::create(bool marketPage) {
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    auto* s = new CBlackMarket();
    s->mMarketFirst = marketPage;
    return finishCreate(s);
}

// Pairs the two addSheet calls in create, so a sheet added there must be removed here as well.
CBlackMarket::~CBlackMarket() {
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

void CBlackMarket::CreateLayer() {
    eng::Size size;
    // Everything below is placed from this origin at the top left of the background: x grows to
    // the right, and y is reduced to go down. It is kept in mOriginX and mOriginY for the frames
    // that are built later.
    const eng::Vec2 o = addCentredBackground(this, "blackMarket_backGround.png", &size);
    mOriginX = o.x;
    mOriginY = o.y;
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CBlackMarket::btn_Close_Callback))) {
        screenart::placeAtTopRight(close, o, size, 8, 8);
        addChild(close, 10);
    }
    screenart::placePicture(this, "blackMarket_title.png", kCentre, o.x + size.width / 2, o.y - 30, kTopZ);
    screenart::placePicture(this, "blackMarket_myMoney.png", kCentre, o.x + 80, o.y - 30, kTopZ);
    mHsjy = screenart::placeText(this, "", "Arial", 20, kBlack, kLeft, o.x + 120, o.y - 30, kTopZ);
    refreshHsjy();
    mTurnTableTab = screenart::placeButton(this, "blackMarket_trunTableBtn.png", "blackMarket_trunTableBtn2.png", this,
                                           menu_selector(CBlackMarket::btn_turnTableBtn_Callback),
                                           o.x + size.width - 130, o.y - 30, kCentre, 10);
    mMarketTab = screenart::placeButton(this, "blackMarket_blackMarketeBtn.png", "blackMarket_blackMarketeBtn2.png",
                                        this, menu_selector(CBlackMarket::btn_blackMarketBtn_Callback),
                                        o.x + size.width - 130, o.y - 30, kCentre, 10);
    // Both tabs sit on the same spot, so just one of them may be visible. Hiding this one marks
    // the market page as current.
    if (mMarketTab) mMarketTab->setVisible(false);

    // The number of slots is fixed here from the block. The map keys are taken to run from 0 to n
    // - 1, since addSlot looks players up by position. mSlots gets its full size first because
    // addSlot writes into it by index.
    const size_t n = blackmarket::block().mBlackMarketPlayers.size();
    mSlots.resize(n);
    for (size_t i = 0; i < n; ++i) addSlot(static_cast<int>(i));

    mRule = screenart::placeButton(this, "blackMarket_desBtn.png", "blackMarket_desBtn2.png", this,
                                   menu_selector(CBlackMarket::btn_desBtn_Callback), o.x + 40, o.y - size.height + 30,
                                   kCentre, 10);
    if (mRule) mRule->setScale(1.5f);
    // Runs after the slots and tabs exist, because showMarketPage hides or shows them.
    if (!mMarketFirst) enterTurnTable();
    openWithMoveToRight();
}

// Builds the widgets of both states, drawn and undrawn, once, and leaves it to
// refreshBlackMarketPlayetInfo to show the right set. Slot centres are 240 apart, at x 160, 400,
// 640 from the origin, and the frame picture is numbered from 4.
void CBlackMarket::addSlot(int i) {
    SBlackMarketPlayerInfo& s = mSlots[static_cast<size_t>(i)];
    const float x = mOriginX + 160 + 240.f * static_cast<float>(i);
    const float y = mOriginY - 245;
    s.frame = screenart::placePicture(this, "public_playerBaseFrame" + std::to_string(i + 4) + ".png", kCentre, x, y, 2);
    const eng::Size fs = s.frame->getContentSize();
    const float top = fs.height, cx = fs.width / 2;
    s.name = screenart::placeText(s.frame, "", "Arial", 20, kBlack, kCentre, cx, top - 18, 4);
    // i + 4 stars, only the first lit.
    s.starX = cx;
    s.starY = fs.height / 2 + 120;
    const int stars = i + 4;
    // Neighbouring stars overlap by 5. The offsets below are centred on the frame: slot 0 has four
    // stars at -1.5, -0.5, 0.5 and 1.5 steps, slot 1 has five from -2 to 2.
    const float step = screenart::frame("public_star_gray.png")->getContentSize().width - 5;
    for (int k = 0; k < stars; ++k) {
        const float sx = cx + (static_cast<float>(k) - static_cast<float>(stars - 1) / 2) * step;
        s.stars.push_back(screenart::placePicture(s.frame, k == 0 ? "public_star_yellow.png" : "public_star_gray.png",
                                                  kCentre, sx, s.starY, 4));
    }
    s.portrait = screenart::placePicture(s.frame, "blackMarket_mark.png", kBottom, cx, 100, 1);
    s.moneyBase = screenart::placePicture(s.frame, "blackMarketmoneyBaseimg.png", kCentre, cx, 50, 3);
    s.moneyBase->setScale(1.2f);
    s.money = screenart::placePicture(s.frame, "blackMarket_marketMoney.png", kCentre, cx - 60, 50, 4);
    s.price = screenart::placeText(s.frame, "", "Arial", 18, kBlack, kCentre, cx + 10, 50, 4);
    // A stand-by picture: it is hidden while the slot is undrawn and replaced by the player's own
    // position picture once there is one.
    s.position = screenart::placePicture(s.frame, "posImage1.png", kCentre, 30, 50, 4);
    s.ap = MNumber::create(0, "public_numberImage.png", 20, 22, true);
    if (s.ap) {
        s.ap->setPosition(cx - 20, 40);
        s.frame->addChild(s.ap, 4);
    }
    s.info = screenart::placeButton(s.frame, "blackMarket__magnifier.png", "blackMarket__magnifier2.png", this,
                                    menu_selector(CBlackMarket::btn_checkPlayerInfo_Callback), fs.width - 30, 50);
    // The draw and sign buttons share one place; the refresh shows the first for an undrawn slot
    // and the second for a drawn one.
    s.draw = screenart::placeButton(s.frame, "blackMarket_seekBtn.png", "blackMarket_seekBtn2.png", this,
                                    menu_selector(CBlackMarket::btn_playerSeekBtn_Callback), cx, -30);
    s.sign = screenart::placeButton(s.frame, "blackMarket_signBtn.png", "blackMarket_signBtn2.png", this,
                                    menu_selector(CBlackMarket::btn_playerSignBtn_Callback), cx, -30);
    // The slot index travels in the tag; the three button callbacks read it back through tagOf.
    for (MButton* b : {s.info, s.draw, s.sign})
        if (b) b->setTag(i);
    refreshBlackMarketPlayetInfo(i, blackmarket::block().getBlackMaarketPlayerBaseInfo(i));
}

// Shows the given record, not the block's, so that drawStep can pass faces that are not in the
// slot. An id above 0 selects the drawn look. A slot outside mSlots is ignored.
void CBlackMarket::refreshBlackMarketPlayetInfo(int slot, const SPlayerBaseInfo& p) {
    if (slot < 0 || static_cast<size_t>(slot) >= mSlots.size()) return;
    SBlackMarketPlayerInfo& s = mSlots[static_cast<size_t>(slot)];
    const eng::Size fs = s.frame->getContentSize();
    // The old portrait leaves the frame first, and both branches below set a new one, so
    // s.portrait does not keep pointing at the removed sprite.
    if (s.portrait) s.portrait->removeFromParent();
    const bool drawn = p.id > 0;
    if (drawn) {
        s.name->setString(p.name);
        s.portrait = scoutart::bust(p.res);
        s.portrait->setAnchorPoint(kBottom);
        s.portrait->setPosition(fs.width / 2, 35);
        s.frame->addChild(s.portrait, 1);
        if (s.position) s.position->removeFromParent();
        s.position = screenart::placePicture(s.frame, "posImage" + std::to_string(p.pt) + ".png", kCentre, 30, 50, 4);
        if (s.ap) s.ap->setNumber(p.AP);
    } else {
        // The text keys count from 1, so slot 0 uses the key ending in 1.
        s.name->setString(screenart::lang("c_blackMarket_randomPlayer" + std::to_string(slot + 1)));
        s.portrait = screenart::placePicture(s.frame, "blackMarket_mark.png", kBottom, fs.width / 2, 100, 1);
        const std::vector<SBlackMarketePlayerOtherInfo>& prices = blackmarket::block().mBlackMarketPrices;
        // The price list can be shorter than the slots; a slot beyond its end shows 0.
        const int price = static_cast<size_t>(slot) < prices.size() ? prices[static_cast<size_t>(slot)].price : 0;
        s.price->setString(screenart::lang("c_playerSeek_marketMoney") + std::to_string(price));
    }
    // The element type is spelled out because the pointers are of different classes and the list
    // could not deduce a common one.
    for (eng::Node* shown : std::initializer_list<eng::Node*>{s.ap, s.info, s.sign, s.position})
        if (shown) shown->setVisible(drawn);
    for (eng::Node* shown : std::initializer_list<eng::Node*>{s.moneyBase, s.money, s.price, s.draw})
        if (shown) shown->setVisible(!drawn);
}

void CBlackMarket::refreshHsjy() {
    if (mHsjy) mHsjy->setString(std::to_string(blackmarket::shownHsjy(MNetData::share()->money.hsjy)));
}

// Covers the buttons of every slot, not just the one being drawn: mSlot is shared, and a press on
// another slot would redirect the running draw. The magnifier stays usable.
void CBlackMarket::setSlotButtonsEnabled(bool on) {
    for (SBlackMarketPlayerInfo& s : mSlots)
        for (MButton* b : {s.draw, s.sign})
            if (b) b->setEnabled(on);
}

// ---------------------------------------------------------------- pages

void CBlackMarket::enterTurnTable() {
    // The turntable frame exists once its data has been answered. Later visits then need just the
    // rank page last shown; before that the whole chain is asked for.
    if (mTurnTableFrame) {
        requestRankPage(mRankPage);
    } else {
        MyDatabase::share()->RGetBlackMarketTurnTableInfo();
        // Checked separately because the page can be entered again before the turntable answer
        // arrives, and addGoldBallRank does not remove an earlier frame.
        if (!mRankFrame) addGoldBallRank();
    }
    showMarketPage(false);
}

void CBlackMarket::showMarketPage(bool market) {
    for (SBlackMarketPlayerInfo& s : mSlots) s.frame->setVisible(market);
    if (mTurnTableTab) mTurnTableTab->setVisible(market);
    if (mRule) mRule->setVisible(market);
    if (mMarketTab) mMarketTab->setVisible(!market);
    // The turntable and reward frames are null until their answers arrive; they then take their
    // visibility from mMarketTab when they are built.
    for (eng::Node* n : std::initializer_list<eng::Node*>{mTurnTableFrame, mRewardFrame, mRankFrame})
        if (n) n->setVisible(!market);
}

void CBlackMarket::requestRankPage(int page) { MyDatabase::share()->RGetBlackMarketTurnTableRankInfo(page); }

void CBlackMarket::addTurnTable() {
    // Removing the frame takes its children with it, so mGo and mLights must be set again below
    // before anything uses them.
    if (mTurnTableFrame) mTurnTableFrame->removeFromParent();
    mTurnTableFrame = screenart::placePicture(this, "blackMarket_turnTableFrame.png", kCentre, mOriginX + 400,
                                              mOriginY - 240, 3);
    eng::Sprite* f = mTurnTableFrame;
    const eng::Size fs = f->getContentSize();
    screenart::placeText(f, screenart::lang("c_blackMarket_turnTableCost"), "Arial", 20, kBlack, kBottom,
                         fs.width / 2, 8, 2);
    mGo = screenart::placeButton(f, "blackMarket_goBtn.png", "blackMarket_goBtn2.png", this,
                                 menu_selector(CBlackMarket::btn_goBtn_Callback), fs.width / 2, fs.height / 2, kCentre,
                                 4);
    const BlackMarketBlock& b = blackmarket::block();
    // Cell ids are taken to run from 1 to this count. An id missing from the map yields a default
    // record with an empty award, so it is left bare like an unknown prize.
    mCells = static_cast<int>(b.mTurnTable.size());
    // One light per cell id, empty where the prize is unknown, so that ids,
    // places and lights stay aligned.
    mLights.assign(static_cast<size_t>(mCells), nullptr);
    for (int i = 0; i < mCells; ++i) {
        const std::string key = cellItem(b.getTurnTableInfo(i + 1));
        const Item* item = key.empty() ? nullptr : ItemData::share()->getItem(key);
        if (!item) continue;
        // Cells past the twelfth still count in mCells, so a spin steps through them, but they
        // have no light to show.
        if (i >= kRingPlaces) {
            ENG_LOGW(kTag, "turntable cell %d has no place on the ring", i + 1);
            continue;
        }
        const eng::Vec2 at = ringPlace(i);
        screenart::placePicture(f, "blackMarket_turnTableItemFrame.png", kCentre, at.x, at.y, 1);
        eng::Sprite* light = screenart::placePicture(f, "blackMarket_turnTableLightFrame.png", kCentre, at.x, at.y, 2);
        // Cell 1 starts lit, which has to agree with mLitCell being set to 1 below.
        light->setVisible(i == 0);
        mLights[static_cast<size_t>(i)] = light;
        itemButton(f, item, datatext::toIntTrunc(key), this, at.x, at.y, 1);
    }
    mLitCell = 1;
    // The answer may come after the player has gone back to the market page; the frame then stays
    // hidden until showMarketPage shows it.
    mTurnTableFrame->setVisible(mMarketTab && mMarketTab->isVisible());
}

// Lays out one row per reward record, reading ids 1 to n in order, with y going 225, 190, 155 and
// so on. A missing id gives an empty award and hence a row without prizes.
void CBlackMarket::addGoldBallReward() {
    if (mRewardFrame) mRewardFrame->removeFromParent();
    mRewardFrame = screenart::placePicture(this, "blackMarket_goldBallRewardFrame.png", kCentre, mOriginX + 113,
                                           mOriginY - 240, 3);
    eng::Sprite* f = mRewardFrame;
    const BlackMarketBlock& b = blackmarket::block();
    const int rows = static_cast<int>(b.mGoldBallRewards.size());
    for (int r = 1; r <= rows; ++r) {
        const float y = 225 - 35.f * static_cast<float>(r - 1);
        const std::string sortImage = "blackMarket_goldBallRewardSort" + std::to_string(r) + ".png";
        if (screenart::hasFrame(sortImage)) screenart::placePicture(f, sortImage, kCentre, 15, y, 1);
        const std::vector<std::string> triples = datatext::split(b.getGoldBallReward(r).award, ',');
        for (size_t k = 0; k < triples.size(); ++k) {
            const std::vector<std::string> t = datatext::split(triples[k], ':');
            // Skipped triples keep their column, since x comes from k: if the second of three is
            // malformed, the others still stand at 95 and 155.
            if (t.size() < 3) continue;
            const Item* item = ItemData::share()->getItem(t[1]);
            if (!item) continue;  // still takes its place
            const float x = 95 + 30.f * static_cast<float>(k);
            // Rows 1 to 3 have a frame picture each; row 4 and those after it share the fourth.
            const int frameNo = r <= 3 ? r : 4;
            eng::Sprite* pf = screenart::placePicture(
                f, "blackMarket_rewardFrame" + std::to_string(frameNo) + ".png", kCentre, x, y, 1);
            const eng::Size ps = pf->getContentSize();
            itemButton(pf, item, datatext::toIntTrunc(t[1]), this, ps.width / 2, ps.height / 2, 0.5f);
            screenart::placeText(pf, t[2], "Arial", 15, kGreen, eng::Vec2(0, 0), 0, 0, 4);
        }
    }
    screenart::placePicture(f, "blackMarket_rewardDecImg.png", kBottom, f->getContentSize().width / 2, 0, 1);
    mRewardFrame->setVisible(mMarketTab && mMarketTab->isVisible());
}

// Builds an empty rank list for refreshGoldBallRank to fill. The nine rows run from y 285 down to
// 109 and start hidden, and until the first answer the panel shows the not-ranked picture.
void CBlackMarket::addGoldBallRank() {
    mRankPage = 1;
    mRankFrame = screenart::placePicture(this, "blackMarket_goldBallInfoFrame.png", kCentre, mOriginX + 690,
                                         mOriginY - 240, 3);
    eng::Sprite* f = mRankFrame;
    const float w = f->getContentSize().width;
    mRankRows.clear();
    for (int i = 0; i < kRankRows; ++i) {
        const float y = 285 - 22.f * static_cast<float>(i);
        SGoldBallPlayerInfo row;
        row.place = screenart::placeText(f, "", "Arial", 18, kBlack, kCentre, 20, y, 2);
        row.name = screenart::placeText(f, "", "Arial", 15, kWhite, kLeft, 40, y, 2);
        row.count = screenart::placeText(f, "", "Arial", 18, kBlack, kRight, w - 10, y, 2);
        for (MLabel* l : {row.place, row.name, row.count})
            if (l) l->setVisible(false);
        mRankRows.push_back(row);
    }
    screenart::placePicture(f, "blackMarket_myGoldBallNumImg.png", kLeft, 10, 330, 1);
    mOwnCount = screenart::placeText(f, "0", "Arial", 18, kBlack, kLeft, w / 2 + 20, 330, 2);
    mNotInRank = screenart::placePicture(f, "blackMarket_notInRankImg.png", kCentre, w / 2, 80, 1);
    mOwnRankImage = screenart::placePicture(f, "blackMarket_myCurRank.png", kCentre, w / 2 - 20, 80, 1);
    mOwnRankImage->setVisible(false);
    mOwnRank = screenart::placeText(f, "", "Arial", 18, kBlack, kLeft, w / 2 + 30, 80, 2);
    if (mOwnRank) mOwnRank->setVisible(false);
    mPageLabel = screenart::placeText(f, "1/1", "Arial", 18, kBlack, kCentre, w / 2, 40, 2);
    mLastPage = screenart::placeButton(f, "blackMarket_rankLastBtn.png", "blackMarket_rankLastBtn2.png", this,
                                       menu_selector(CBlackMarket::btn_rankLastPageBtn_Callback), w / 2 - 68, 40);
    mNextPage = screenart::placeButton(f, "blackMarket_rankNextBtn.png", "blackMarket_rankNextBtn2.png", this,
                                       menu_selector(CBlackMarket::btn_rankNextPageBtn_Callback), w / 2 + 68, 40);
    // The page count is not known yet, so paging stays off until an answer sets both buttons.
    for (MButton* b : {mLastPage, mNextPage})
        if (b) b->setEnabled(false);
}

void CBlackMarket::refreshGoldBallRank() {
    if (!mRankFrame) return;
    const BlackMarketBlock& b = blackmarket::block();
    if (mOwnCount) mOwnCount->setString(std::to_string(b.mGoldBallSelfNum));
    // Place 0 is the first rank, so zero counts as ranked and just negative values do not. The two
    // pictures overlap and must be switched together.
    const bool ranked = b.mGoldBallSelfSort >= 0;
    mNotInRank->setVisible(!ranked);
    mOwnRankImage->setVisible(ranked);
    if (mOwnRank) {
        mOwnRank->setVisible(ranked);
        // Widened before adding 1, so the largest int does not overflow; a stored 0 shows as 1.
        if (ranked) mOwnRank->setString(std::to_string(static_cast<long long>(b.mGoldBallSelfSort) + 1));
    }
    // The page is taken from the answer, not from the button press, so the label, the buttons and
    // the next request agree with the rows shown.
    mRankPage = b.mGoldBallPage;
    if (mPageLabel) mPageLabel->setString(std::to_string(mRankPage) + "/" + std::to_string(b.mGoldBallPageCount));
    if (mLastPage) mLastPage->setEnabled(mRankPage > 1);
    if (mNextPage) mNextPage->setEnabled(mRankPage < b.mGoldBallPageCount);
    // Hidden first because a short page fills fewer rows, and the rest would keep names from the
    // page before.
    for (SGoldBallPlayerInfo& row : mRankRows)
        for (MLabel* l : {row.place, row.name, row.count})
            if (l) l->setVisible(false);
    size_t i = 0;
    // The map is ordered by sort, so rows come out in rank order without sorting. Entries beyond
    // the nine rows are dropped.
    for (const auto& entry : b.mGoldBallRanks) {
        if (i >= mRankRows.size()) break;
        const SPlayerGoldBallInfo& p = entry.second;
        SGoldBallPlayerInfo& row = mRankRows[i++];
        if (row.place) row.place->setString(std::to_string(static_cast<long long>(p.sort) + 1));
        if (row.name) row.name->setString(p.name);
        if (row.count) row.count->setString(std::to_string(p.num));
        for (MLabel* l : {row.place, row.name, row.count})
            if (l) l->setVisible(true);
    }
}

// ---------------------------------------------------------------- answers

void CBlackMarket::NetCmdReceived(MProtocolType type, void*) {
    void (CBlackMarket::*cb)() = nullptr;
    switch (type) {
        case PT_BuyBlackMarketPlayer: cb = &CBlackMarket::NetCmd_BuyBlackMarketPlayer_Callback; break;
        case PT_SignBlackMarketPlayer: cb = &CBlackMarket::NetCmd_SignBlackMarketPlayer_Callback; break;
        case PT_GetBlackMarketTurnTableInfo: cb = &CBlackMarket::NetCmd_GetTurnTableInfo_Callback; break;
        case PT_DoBlackMarketTurnTable: cb = &CBlackMarket::NetCmd_TurnTableOP_Callback; break;
        case PT_GetBlackMarketTurnTableRankInfo: cb = &CBlackMarket::NetCmd_GetGoldBallRank_Callback; break;
        case PT_GetBlackMarketTurnTableRankConfig: cb = &CBlackMarket::NetCmd_GetTurnTableRewardConfig_Callback; break;
        default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// Plays ten steps of 0.2 s, two seconds in all, and only then shows the player held in the block.
// Buttons are disabled for the run and come back in drawDone.
void CBlackMarket::NetCmd_BuyBlackMarketPlayer_Callback() {
    setSlotButtonsEnabled(false);
    refreshHsjy();
    mDrawing = true;
    mDrawStepsDone = 0;
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < kDrawSteps; ++i) {
        steps.push_back(eng::DelayTime::create(kDrawStep));
        steps.push_back(eng::CallFunc::create([this] { drawStep(); }));
    }
    steps.push_back(eng::CallFunc::create([this] { drawDone(); }));
    runAction(eng::Sequence::create(steps));
}

void CBlackMarket::drawStep() {
    ++mDrawStepsDone;
    const std::vector<SPlayerBaseInfo>& faces = blackmarket::block().mBlackMarketDrawPlayers;
    if (faces.empty()) return;
    // mDrawIndex is not reset between draws: with four faces, ten steps show 0 to 3 twice, then 0
    // and 1, and the next draw goes on at 2. The check restarts at 0 at the end of the list or
    // when a new list is shorter.
    if (mDrawIndex < 0 || static_cast<size_t>(mDrawIndex) >= faces.size()) mDrawIndex = 0;
    refreshBlackMarketPlayetInfo(mSlot, faces[static_cast<size_t>(mDrawIndex)]);
    ++mDrawIndex;
}

void CBlackMarket::drawDone() {
    // Replaces the last cycled face by the slot's real content from the block.
    refreshBlackMarketPlayetInfo(mSlot, blackmarket::block().getBlackMaarketPlayerBaseInfo(mSlot));
    setSlotButtonsEnabled(true);
    mDrawing = false;
}

void CBlackMarket::NetCmd_SignBlackMarketPlayer_Callback() {
    // Uses the copy taken when the button was pressed, because the answer empties the slot in the
    // block.
    MainLayer::share()->gotoFuncPromptDialog(9, std::to_string(mSigned.type) + "_" + std::to_string(mSigned.qlv), "",
                                             "");
    refreshBlackMarketPlayetInfo(mSlot, blackmarket::block().getBlackMaarketPlayerBaseInfo(mSlot));
    refreshHsjy();
}

void CBlackMarket::NetCmd_GetTurnTableInfo_Callback() {
    addTurnTable();
    // Second link of the chain: the reward answer is what asks for the first rank page.
    MyDatabase::share()->RGetBlackMarketTurnTableRankConfig();
}

void CBlackMarket::NetCmd_GetTurnTableRewardConfig_Callback() {
    addGoldBallReward();
    requestRankPage(1);
}

void CBlackMarket::NetCmd_GetGoldBallRank_Callback() { refreshGoldBallRank(); }

// Turns the won id into a light run. On a full ring of twelve that is 36 to 47 steps, or 3.6 to
// 4.7 seconds at 0.1 s each. The spin button stays disabled until viewTurnTableRewewrd enables it.
void CBlackMarket::NetCmd_TurnTableOP_Callback() {
    if (mGo) mGo->setEnabled(false);
    refreshHsjy();
    const int won = blackmarket::block().mTurnTableWonId;
    mLightSteps = blackmarket::lightSteps(mLitCell, won, mCells);
    mLightDone = 0;
    // Without a valid run the prize is still shown at once, which also enables the spin button
    // again.
    if (mLightSteps == 0) {
        ENG_LOGW(kTag, "won cell %d is not on a turntable of %d cells: no light run", won, mCells);
        viewTurnTableRewewrd();
        return;
    }
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < mLightSteps; ++i) {
        steps.push_back(eng::DelayTime::create(kLightStep));
        steps.push_back(eng::CallFunc::create([this] { lightStep(); }));
    }
    steps.push_back(eng::CallFunc::create([this] { viewTurnTableRewewrd(); }));
    runAction(eng::Sequence::create(steps));
}

void CBlackMarket::lightStep() {
    ++mLightDone;
    // Ids are 1-based and wrap after mCells: four steps from 10 on a ring of 12 go 11, 12, 1, 2.
    mLitCell = mLitCell >= mCells ? 1 : mLitCell + 1;
    // Index i belongs to cell i + 1. On a cell without a light every other light goes out, so the
    // light vanishes for that step.
    for (size_t i = 0; i < mLights.size(); ++i)
        if (mLights[i]) mLights[i]->setVisible(static_cast<int>(i) + 1 == mLitCell);
}

void CBlackMarket::viewTurnTableRewewrd() {
    if (mGo) mGo->setEnabled(true);
    const BlackMarketBlock& b = blackmarket::block();
    const int won = b.mTurnTableWonId;
    // After a full run the light is already there. The range check keeps an id outside the ring
    // from becoming the start of the next spin, where lightSteps would return 0.
    if (won >= 1 && won <= mCells) mLitCell = won;
    // A gold ball shows no prize box; asking for the current rank page again brings the new count
    // and rank instead.
    if (b.mTurnTableWonGoldBall) {
        requestRankPage(mRankPage);
        return;
    }
    MainLayer::share()->showItemPromptBox(screenart::lang("c_ItemPromptBox_string"), b.getTurnTableInfo(won).award);
}

// ---------------------------------------------------------------- buttons

void CBlackMarket::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutBlackMarket();
}

void CBlackMarket::btn_desBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->showDialog(screenart::lang("c_blackMarket_rule"));
}

void CBlackMarket::btn_turnTableBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    enterTurnTable();
}

void CBlackMarket::btn_blackMarketBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    showMarketPage(true);
}

void CBlackMarket::btn_playerSeekBtn_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // Kept because the answer handlers take the slot from mSlot when they redraw.
    mSlot = scoutart::tagOf(sender);
    MyDatabase::share()->RBuyBlackMarketPlayerPacket(mSlot);
}

void CBlackMarket::btn_playerSignBtn_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    mSlot = scoutart::tagOf(sender);
    // Copied before the request is sent, while the block still holds the player; the sign answer's
    // dialog needs his type and qlv.
    mSigned = blackmarket::block().getBlackMaarketPlayerBaseInfo(mSlot);
    MyDatabase::share()->RSignBlackMarketPlayerPacket(mSlot);
}

void CBlackMarket::btn_checkPlayerInfo_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The 1 selects the card source registered at the top of the file, which reads the player by
    // slot index.
    MainLayer::share()->gotoSeekPlayerInfo(scoutart::tagOf(sender), 1);
}

void CBlackMarket::btn_goBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RDoBlackMarketTurnTable();
}

void CBlackMarket::btn_viewItemInfo_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(scoutart::tagOf(sender), false);
}

void CBlackMarket::btn_rankLastPageBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mRankPage > 1) requestRankPage(mRankPage - 1);
}

void CBlackMarket::btn_rankNextPageBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // The upper limit is kept by refreshGoldBallRank, which enables this button just while the
    // page is below the page count.
    requestRankPage(mRankPage + 1);
}
