/*
 * Runs two linked screens: the stadium overview with its four stands, and the panel where the rows
 * of one stand are built and upgraded. Pressing an open stand stores its id and opens the panel,
 * at once if the rows are already held, otherwise when the server's reply arrives. The panel takes
 * the stand id from the overview, and selecting a row redraws the level ladder, the buttons and
 * the price. Both screens read the shared LogisticsState and ignore the data pointer of a reply,
 * so each reply handler simply redraws from that state or opens the next screen.
 */
#include "centers/StadiumBuild.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "centers/CentersRules.h"
#include "city/CBuildingConfigData.h"
#include "commerce/LogisticsCalls.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenArt.h"

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kYellow(255, 255, 0);
const eng::Color3B kCurrencyGreen(11, 87, 12);

LogisticsState& logistics() { return MNetData::share()->block<LogisticsState>(); }

struct StandButton {
    int id;
    const char* up;
    const char* down;
};
// The ids are the stand numbers used for the lookups in LogisticsState. The order must match the
// position array in CreateLayer, which is read with the same index.
const StandButton kStandButtons[CStadiumBuild::kStands] = {
    {1, "eastBtn.png", "eastBtn2.png"},
    {2, "southBtn.png", "southBtn2.png"},
    {3, "westBtn.png", "westBtn2.png"},
    {4, "northBtn.png", "northBtn2.png"},
};

// A row's record; a row the stand's map lacks reads unbuilt, price 0.
SStandSeatInfo rowRecord(int stand, int row) {
    // Returns a copy, so the caller's record does not change or dangle if the stored one is
    // replaced later.
    const SStandSeatInfo* r = logistics().getStandSeatInfo(stand, row);
    return r ? *r : SStandSeatInfo();
}

// The level is part of the frame name, so each level passed in needs its own picture, including
// the level of an unbuilt row.
std::string rowPicture(const char* prefix, int lv) { return prefix + datatext::key(lv) + ".png"; }

}  // namespace

// ---- CStadiumBuild ----

CStadiumBuild* CStadiumBuild::create() { return eng::createAutoreleased<CStadiumBuild>(); }

// Balances the two addSheet calls in CreateLayer.
CStadiumBuild::~CStadiumBuild() {
    screenart::removeSheet(kSheet4);
    screenart::removeSheet(kSheet8);
}

void CStadiumBuild::CreateLayer() {
    screenart::addSheet(kSheet4);
    screenart::addSheet(kSheet8);
    const tacticsart::Page page = tacticsart::page(this, "LableStadiumBuildUp.png", this,
                                                   menu_selector(CStadiumBuild::btn_Close_Callback),
                                                   menu_selector(CStadiumBuild::btn_Back_Callback));
    const float x0 = page.topLeft.x, y0 = page.topLeft.y, w = page.size.width;
    screenart::placePicture(this, "StadiumBuildUp_buildbaseImg.png", kCentre, x0 + 190, y0 - 250, 1);
    screenart::placePicture(this, "StadiumBuildmainstadium.png", kCentre, x0 + 190, y0 - 250, 2);
    screenart::placePicture(this, "StadiumScoreBaseImg.png", kCentre, x0 + w * 0.8f, y0 - 130, 1);
    screenart::placePicture(this, "StadiumScore.png", kCentre, x0 + w * 0.8f, y0 - 100, 2);
    screenart::placePicture(this, "Maxseatnums.png", kCentre, x0 + w * 0.8f, y0 - 200, 2);

    LogisticsState& s = logistics();
    // Creation may give null. The refresh methods test for that too, so a missing number is
    // skipped and the rest of the screen still works.
    mScore = MNumber::create(s.mStadiumScore, "scoreNumber.png", 31, 42, true);
    if (mScore) {
        mScore->showLocation(eng::Vec2(x0 + w * 0.8f, y0 - 145));
        addChild(mScore, 3);
    }
    mSeats = MNumber::create(s.mStadiumSeats, "seatNumber.png", 39, 52, true);
    if (mSeats) {
        mSeats->showLocation(eng::Vec2(x0 + w * 0.8f, y0 - 245));
        addChild(mSeats, 3);
    }

    // The four stands around the pitch: east right, south below, west left,
    // north above. A closed stand carries the lock, decided once here.
    const float cx = x0 + 190, cy = y0 - 250;
    // Offsets from the centre of the stadium picture, in the order of kStandButtons: index 0 is
    // the east stand at cx + 135, index 3 the north stand at cy + 130.
    const eng::Vec2 at[kStands] = {{cx + 135, cy}, {cx, cy - 130}, {cx - 135, cy}, {cx, cy + 130}};
    for (int i = 0; i < kStands; ++i) {
        const StandButton& b = kStandButtons[i];
        MButton* btn = screenart::placeButton(this, b.up, b.down, this,
                                              menu_selector(CStadiumBuild::btn_standBtn_Callback), at[i].x, at[i].y,
                                              kCentre, 4);
        // The id travels on the button, which lets one callback serve all four stands.
        btn->mUserNumber = b.id;
        mStandBtn[i] = btn;
        // A stand without a record is treated like a closed one and gets the lock as well.
        const SStandInfo* info = s.getStandInfoByID(b.id);
        if (!info || !info->state) screenart::placePicture(btn, "lockStand.png", kCentre, 0, 0, 5)->setTag(kTagLock);
    }

    // The text wraps at a width of 406. Placed at x0 + w - 426 with its top left corner as anchor,
    // it keeps a margin of 20 on the right and grows downwards.
    MLabel* rule = MLabel::create(screenart::lang("c_groundbuild_rule"), "Arial", 16, eng::Size(406, 0),
                                  eng::TextHAlignment::LEFT);
    if (rule) {
        rule->setAnchorPoint(eng::Vec2(0, 1));
        rule->setPosition(x0 + w - 426, y0 - 290);
        addChild(rule, 3);
    }
    openWithMoveToRight();
}

void CStadiumBuild::refreshScoreNumberImg(int score) {
    if (mScore) mScore->setNumber(score);
}

void CStadiumBuild::refreshSeatNumberImg(int seats) {
    if (mSeats) mSeats->setNumber(seats);
}

void CStadiumBuild::btn_standBtn_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* btn = dynamic_cast<MButton*>(sender);
    if (!btn) return;
    // Must be stored before the panel opens, because CStandSeat::CreateLayer reads it through
    // standId().
    mStandId = btn->mUserNumber;
    LogisticsState& s = logistics();
    const SStandInfo* info = s.getStandInfoByID(mStandId);
    if (info && info->state) {
        // Each stand's rows are asked for once a run.
        if (s.mStandSeatInfoMap.count(mStandId))
            MainLayer::share()->gotoStandSeat();
        else
            MyDatabase::share()->RGetStadiumSeatInfo(mStandId);
        // After a request nothing opens yet; NetCmd_GetStadiumSeatInfo_Callback opens the panel
        // when the rows arrive.
        return;
    }
    // For a closed stand, the building and level that unlock it are shown. Without a stand record
    // or a building entry there is nothing to name, so the press ends silently.
    const SBuildingConfig* b =
        info ? CBuildingConfigData::share()->getBuildingConfig(info->limitBuildId) : nullptr;
    if (!b) return;
    const std::string text = screenart::lang("c_stadiumBuild_openStandDes") + b->name +
                             datatext::key(info->limitLevel) + screenart::lang("c_level");
    MainLayer::share()->showDialogWithString(text.c_str());
}

void CStadiumBuild::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutStadiumBuild();
}

void CStadiumBuild::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutStadiumBuild();
    // Unlike the close button, back leads on to the logistics centre once this screen has been
    // left.
    ml->gotoLogisticsCenter();
}

void CStadiumBuild::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_GetStadiumSeatInfo) return;
    // The reply is handled through an action on this layer instead of directly inside the dispatch
    // call.
    runAction(eng::CallFunc::create([this] { NetCmd_GetStadiumSeatInfo_Callback(); }));
}

void CStadiumBuild::NetCmd_GetStadiumSeatInfo_Callback() { MainLayer::share()->gotoStandSeat(); }

// ---- CStandSeat ----

CStandSeat* CStandSeat::create() { return eng::createAutoreleased<CStandSeat>(); }

CStandSeat::~CStandSeat() = default;

// Takes away the mask put up in CreateLayer. Doing it on exit covers each way of leaving the
// panel, not just the close button.
void CStandSeat::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

// Stands outside 1 to 4 give an empty name, and CreateLayer then places no title picture.
std::string CStandSeat::getfourstand(int stand) {
    switch (stand) {
    case 1: return "StandSeatEastStandLable.png";
    case 2: return "StandSeatSouthStandLable.png";
    case 3: return "StandSeatWestStandLable.png";
    case 4: return "StandSeatNorthStandLable.png";
    default: return "";
    }
}

std::string CStandSeat::titleText(int row) const {
    return screenart::lang("c_stadiumBuild_direction" + datatext::key(mStand)) + datatext::key(row) +
           screenart::lang("c_stadiumBuild_numberSeat");
}

void CStandSeat::CreateLayer() {
    MainLayer* ml = MainLayer::share();
    ml->showMask();
    // Opened without the overview beneath (the host's --open), stand 0.
    if (CStadiumBuild* overview = ml->getStadiumBuild()) mStand = overview->standId();
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "StadiumBuildUpStandBase.png", &size);
    const float w = size.width, h = size.height;
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(CStandSeat::btn_Close_Callback), o.x + w - 25, o.y - 27, kCentre, 10);
    const std::string standTitle = getfourstand(mStand);
    if (!standTitle.empty()) screenart::placePicture(this, standTitle, kCentre, o.x + w / 2, o.y - 25, 1);
    screenart::placePicture(this, "StadiumBuild_SeatbaseImg.png", kCentre, o.x + w / 2, o.y - h / 2 - 20, 1);
    mTitle = screenart::placeText(this, titleText(1), "Arial", 16, kYellow, kCentre, o.x + w / 2, o.y - 60, 2);

    // The level ladder, left to right.
    const std::vector<int>& scores = logistics().mSeatScoreList;
    const size_t n = scores.size();
    // Centres the ladder with steps of 75. Five levels span 300, so the first picture sits 150
    // left of the middle and the last 150 right of it. The test for n > 0 keeps the unsigned n - 1
    // from wrapping on an empty list.
    const float ladderX = o.x + w / 2 - 75.f * static_cast<float>(n > 0 ? n - 1 : 0) / 2, ladderY = o.y - 110;
    for (size_t k = 1; k <= n; ++k) {
        SSeatUpInfo up;
        const float x = ladderX + 75.f * static_cast<float>(k - 1);
        up.picture = screenart::placePicture(this, rowPicture("seat_", static_cast<int>(k)), kCentre, x, ladderY, 2);
        // An arrow stands halfway between two neighbours, 37.5 being half a step, so the last
        // level has none.
        if (k < n) up.arrow = screenart::placePicture(this, "arrowImg.png", kCentre, x + 37.5f, ladderY, 2);
        // Levels count from 1 but the scores from 0, hence k - 1.
        up.score = screenart::placeText(this, screenart::lang("c_stadiumBuild_seatScore") + datatext::key(scores[k - 1]),
                                        "Arial", 14, kYellow, kCentre, x, ladderY - 35, 2);
        mLadder.push_back(up);
    }

    // Rows 1, 3, 5, 7 on the left, 2, 4, 6, 8 on the right.
    for (int row = 1; row <= kRows; ++row) {
        const int lv = rowRecord(mStand, row).lv;
        const float x = o.x + w / 2 + (row % 2 ? -115.f : 115.f);
        // The integer division puts two rows on one line: rows 5 and 6 both give 2, so both lie at
        // o.y - 295, row 5 on the left and row 6 on the right.
        const float y = o.y - 175 - 60.f * static_cast<float>((row - 1) / 2);
        MToggleButton* t = screenart::toggle(x, y, rowPicture("rowSeat_", lv).c_str(),
                                             rowPicture("rowSeatLight_", lv).c_str(), this,
                                             menu_selector(CStandSeat::btn_selectSeatBtn_Callback));
        if (!t) continue;
        // btn_selectSeatBtn_Callback reads the row back from this tag.
        t->setTag(row);
        addChild(t, 3);
        mSeatBtn[row] = t;
    }

    const float by = o.y - h + 45;
    mBuild = screenart::placeButton(this, "buildSeatBtn.png", "buildSeatBtn2.png", this,
                                    menu_selector(CStandSeat::btn_buildSeatBtn_Callback), o.x + w - 110, by);
    // Shares its place with the build button; refreshStandSeatInfo shows one of the two and hides
    // the other.
    mUp = screenart::placeButton(this, "upSeatBtn.png", "upSeatBtn2.png", this,
                                 menu_selector(CStandSeat::btn_upSeatBtn_Callback), o.x + w - 110, by);
    // The three texts start with a filler that refreshStandSeatInfo or the price reply replaces.
    mCaption = screenart::placeText(this, "seatCostLable", "Arial", 18, kWhite, eng::Vec2(0, 0.5f), o.x + 40, by, 3);
    // Anchored on its right edge at 260 while the currency starts at 265, so the gap stays 5
    // however long the amount is.
    mAmount = screenart::placeText(this, "seatCostLable", "Arial", 18, kRed, eng::Vec2(1, 0.5f), o.x + 260, by, 3);
    mCurrency =
        screenart::placeText(this, "seatCostLable", "Arial", 18, kCurrencyGreen, eng::Vec2(0, 0.5f), o.x + 265, by, 3);

    // Has to follow the creation of the ladder, buttons and labels, since the refresh uses most of
    // them without a null check.
    setToggleButtonState(1);
    refreshStandSeatInfo(1);
    openWithMoveToRight();
}

// A row whose toggle could not be created is missing from the map and gives null, so callers must
// test the result.
MToggleButton* CStandSeat::getSeatBtnByIndex(int row) const {
    auto it = mSeatBtn.find(row);
    return it == mSeatBtn.end() ? nullptr : it->second;
}

// Makes the toggles act as a radio group: the given row is lit and the others are released.
void CStandSeat::setToggleButtonState(int row) {
    for (auto& [r, btn] : mSeatBtn) {
        if (r == row)
            btn->selected();
        else
            btn->unSelected();
    }
}

void CStandSeat::showPrice(bool shown) {
    for (MLabel* l : {mCaption, mAmount, mCurrency})
        if (l) l->setVisible(shown);
}

// Redraws the panel for one row from its stored record. The level picks one of three states: below
// 1 offers building, below the ladder's length offers an upgrade, and anything higher shows a
// disabled upgrade button without a price. With five ladder steps, level 4 can still be upgraded
// and level 5 cannot.
void CStandSeat::refreshStandSeatInfo(int row) {
    if (mTitle) mTitle->setString(titleText(row));
    const SStandSeatInfo r = rowRecord(mStand, row);
    const int n = static_cast<int>(mLadder.size());
    for (int k = 1; k <= n; ++k) {
        SSeatUpInfo& up = mLadder[static_cast<size_t>(k - 1)];
        // The position is read before the old picture is removed, because the replacement has to
        // take the same place.
        const eng::Vec2 at = up.picture->getPosition();
        up.picture->removeFromParentAndCleanup(true);
        // Only the step equal to the row's level is lit; an unbuilt row lights none.
        up.picture = screenart::placePicture(this, rowPicture(k == r.lv ? "seatLight_" : "seat_", k), kCentre, at.x,
                                             at.y, 2);
    }
    if (r.lv < 1) {
        mBuild->setVisible(true);
        mUp->setVisible(false);
        mCaption->setString(screenart::lang("c_stadiumBuild_seatBuildCost"));
        // The building price is part of the row's own record, so no request is needed here.
        mAmount->setString(datatext::key(r.cost));
        mCurrency->setString(r.costKind.empty() ? std::string() : screenart::lang("c_moneyType_" + r.costKind));
        showPrice(true);
    } else if (r.lv < n) {
        mBuild->setVisible(false);
        mUp->setVisible(true);
        // Undoes the disabling left behind when a row at the top level was shown before.
        mUp->setEnabled(true);
        showPrice(true);
        // The upgrade price has to be asked for. NetCmd_GetUpSeatInfo_Callback writes it into the
        // labels when the answer comes.
        MyDatabase::share()->RGetUpSeatInfo(r.key);
    } else {
        mBuild->setVisible(false);
        mUp->setVisible(true);
        mUp->setEnabled(false);
        showPrice(false);
    }
    // The toggle's art depends on the level too, so a row just built or upgraded changes its
    // picture here.
    if (MToggleButton* t = getSeatBtnByIndex(row)) {
        t->setNormalImg(screenart::frame(rowPicture("rowSeat_", r.lv)));
        t->setSelectedImg(screenart::frame(rowPicture("rowSeatLight_", r.lv)));
    }
}

void CStandSeat::btn_selectSeatBtn_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* t = dynamic_cast<MToggleButton*>(sender);
    if (!t) return;
    // Remembered because the build and upgrade buttons, and the replies to them, all work on the
    // row selected last.
    mRow = t->getTag();
    setToggleButtonState(mRow);
    refreshStandSeatInfo(mRow);
}

void CStandSeat::btn_buildSeatBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // No local check: a row the server did not send asks with an empty key,
    // and the server decides.
    MyDatabase::share()->RBuildSeat(rowRecord(mStand, mRow).key);
}

void CStandSeat::btn_upSeatBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RUpSeat(rowRecord(mStand, mRow).key);
}

void CStandSeat::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutStandSeat();
}

void CStandSeat::NetCmdReceived(MProtocolType type, void*) {
    // Replies of other types leave through the default case, so the pointer is set whenever the
    // action below is created.
    void (CStandSeat::*cb)() = nullptr;
    switch (type) {
    case PT_BuildSeat: cb = &CStandSeat::NetCmd_BuildSeat_Callback; break;
    case PT_GetUpSeatInfo: cb = &CStandSeat::NetCmd_GetUpSeatInfo_Callback; break;
    case PT_UpSeat: cb = &CStandSeat::NetCmd_UpSeat_Callback; break;
    default: return;
    }
    // The pointer is captured by value because the local variable is gone by the time the action
    // calls it.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// Redraws the selected row, which also asks for its upgrade price if it now stands between level 1
// and the top. Both overview totals are passed on, whereas an upgrade passes on only the score.
void CStandSeat::NetCmd_BuildSeat_Callback() {
    refreshStandSeatInfo(mRow);
    // The panel can be open without the overview, so the pointer needs this test.
    if (CStadiumBuild* overview = MainLayer::share()->getStadiumBuild()) {
        overview->refreshScoreNumberImg(logistics().mStadiumScore);
        overview->refreshSeatNumberImg(logistics().mStadiumSeats);
    }
}

void CStandSeat::NetCmd_GetUpSeatInfo_Callback() {
    const centers::SeatPrice p = centers::upSeatPrice(logistics().mSeatUpCost);
    // With no price to show, the three labels keep what they held.
    if (!p.shown) return;
    mCaption->setString(screenart::lang("c_stadiumBuild_seatUpCost"));
    mAmount->setString(p.amount);
    mCurrency->setString(p.currency);
}

void CStandSeat::NetCmd_UpSeat_Callback() {
    LogisticsState& s = logistics();
    // The price just paid: the new 193 has not been answered yet.
    const std::string paid = s.mSeatUpCost;
    refreshStandSeatInfo(mRow);
    if (CStadiumBuild* overview = MainLayer::share()->getStadiumBuild())
        overview->refreshScoreNumberImg(s.mStadiumScore);
    // The amount to take off is worked out from the price text saved above and the value held in
    // mUpSeatUpsertSetYanjiu; zero or less leaves the local balance alone.
    const int yanjiu = centers::upgradeYanjiuToDeduct(paid, s.mUpSeatUpsertSetYanjiu);
    if (yanjiu > 0) MNetData::share()->reduceYanJiu(yanjiu);
    MainLayer::share()->guiding();
}

// Pairs each goto name with the function that creates its screen; gotoStandSeat is the one called
// on MainLayer above.
GAME_SCREEN(gotoStadiumBuild, &CStadiumBuild::create);
GAME_SCREEN(gotoStandSeat, &CStandSeat::create);
