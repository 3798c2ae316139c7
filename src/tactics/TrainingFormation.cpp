/*
 * Runs the formation training screen: a turntable draws an opponent or a flight, a panel plays out
 * the result, and a map shows the current race area. The outcome is already in the shared levelUp
 * record when the animation starts; the screen only reveals it. A training answer leads to
 * startDraw, then pointerStopped, then either showMatch and showResult or changeLand, and both
 * ways end in afterGameButtons. That last step gives the buttons back or, in auto mode, sends the
 * next training. Separately, update() watches the renewal time and asks for new opponents.
 */
#include "tactics/TrainingFormation.h"
#include "eng/Numbers.h"

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "tactics/TacticsArt.h"
#include "tactics/TacticsBlock.h"
#include "tactics/TacticsTables.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

// Looked up afresh at each use, so every step of a running animation reads what the block holds at
// that moment, including changes from an answer that came in between.
TacticsFormationLevelUpSC& state() { return MNetData::share()->block<TacticsBlock>().levelUp; }

// Shown for effect only: showResult picks one at random, and the gain does not depend on it.
const char* const kScores[10] = {"1-0", "2-0", "2-1", "5-3", "3-0", "3-1", "3-2", "4-3", "4-0", "5-1"};

// Where slot i's button stands, from the turntable's top-left.
const float kSlotDx[TrainingFormation::kSlots] = {193, 275, 342, 350, 315, 232, 146, 87, 70, 112};
// Both arrays run clockwise from the top around the pointer's pivot at (205, 200): slot 0 is at
// (193, 67) and slot 5 at (232, 340). The order must match both the team rows and the 36-degree
// steps of the pointer.
const float kSlotDy[TrainingFormation::kSlots] = {67, 85, 140, 225, 310, 340, 333, 266, 182, 110};

struct AreaArt {
    const char* out;
    const char* in;
    float dx, dy;  // from (mx, my), y down
};
// Indexed by area - 1, areas counting from 1.
const AreaArt kAreasArt[TrainingFormation::kAreas] = {
    {"trainingformation_racearea_asia_out.png", "trainingformation_racearea_asia_in.png", 47, 243},
    {"trainingformation_racearea_africa_out.png", "trainingformation_racearea_africa_in.png", 150, 235},
    {"trainingformation_racearea_america_out.png", "trainingformation_racearea_america_in.png", 225, 180},
    {"trainingformation_racearea_europe_out.png", "trainingformation_racearea_europe_in.png", 63, 138},
    {"trainingformation_racearea_glory_out.png", "trainingformation_racearea_glory_in.png", 196, 80},
};

// The flight slot picture by the area it leads from.
const char* flightSlotPicture(int dlid) {
    // Keyed by the area being left, while flightPanelPicture is keyed by the area reached. The
    // flight to America is therefore 2 here and 3 there.
    switch (dlid) {
    case 2: return "trainingformation_plane_to_america.png";
    case 3: return "trainingformation_plane_to_europe.png";
    case 4: return "trainingformation_plane_to_glory.png";
    default: return "trainingformation_plane_to_africa.png";
    }
}

// The flight panel's picture by the area just reached.
const char* flightPanelPicture(int mid) {
    switch (mid) {
    case 3: return "trainingformation_plane_to_america.png";
    case 4: return "trainingformation_plane_to_europe.png";
    case 5: return "trainingformation_plane_to_glory.png";
    default: return "trainingformation_plane_to_africa.png";
    }
}

// The plane's rotation for a flight to mid. The starting area matters only for area 5, the one
// drawn with a different angle for different origins: from 2 it is -60, from 4 it is 0.
float planeAngle(int mid, int from) {
    switch (mid) {
    case 2: return 10;
    case 3: return -20;
    case 4: return -135;
    case 5: return from == 1 ? -30.f : from == 2 ? -60.f : from == 3 ? -90.f : 0.f;
    default: return 0;
    }
}

void enable(MButton* b, bool on) {
    if (b) b->setEnabled(on);
}

}  // namespace

TrainingFormation* TrainingFormation::create() {
    // The sheets go in before the screen is made, because building it looks up frames by name. The
    // destructor takes the same two out again, so a screen made without create() would upset that
    // balance.
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return eng::createAutoreleased<TrainingFormation>();
}

TrainingFormation::~TrainingFormation() {
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

// Builds the screen from left to right and then fills it through the same refresh methods that
// later answers use. The order matters: mTurntable must be set before the pointer and slots, the
// panel nodes before their pictures, and mMap before buildMap.
void TrainingFormation::CreateLayer() {
    const tacticsart::Page p = tacticsart::page(this, "trainingformation_title.png", this,
                                                menu_selector(TrainingFormation::btn_Close_Callback),
                                                menu_selector(TrainingFormation::btn_Back_Callback));
    // Kept because refreshFormationPanel places its parts from it, here and on later calls.
    mTopLeft = p.topLeft;
    const float x0 = p.topLeft.x, y0 = p.topLeft.y;
    const eng::Vec2 left(0, 0.5f), centre(0.5f, 0.5f);

    tacticsart::picture(this, "trainingformation_word_invitation.png", left, x0 + 345, y0 - 85, 1);
    mInvitations = tacticsart::text(this, "", "Arial", 16, eng::Color3B(0, 255, 0), centre, x0 + 437, y0 - 86);
    mAdd = tacticsart::button(this, "public_addBtn_up.png", "public_addBtn_down.png", this,
                              menu_selector(TrainingFormation::btn_AddInvitation_Callback), x0 + 455, y0 - 85, left);

    mTurntable = eng::Vec2(x0 + 16, y0 - 57);
    tacticsart::picture(this, "trainingformation_turntable.png", eng::Vec2(0, 1), mTurntable.x, mTurntable.y, 1);
    mPointer = screenart::frame("trainingformation_turntable_pointer.png");
    const float pw = mPointer->getContentSize().width;
    // The pivot lies 87 units from the picture's left edge, and the anchor is that distance as a
    // share of the width. Rotation turns about the anchor, so this holds the pivot still on the
    // turntable. A width of 0 falls back to the middle instead of dividing by it.
    mPointer->setAnchorPoint(eng::Vec2(pw > 0 ? 87.f / pw : 0.5f, 0.5f));
    mPointer->setPosition(mTurntable.x + 205, mTurntable.y - 200);
    addChild(mPointer, 4);
    resetPointer();

    // The result container with its four panels.
    eng::Sprite* box = eng::Sprite::create();
    box->setAnchorPoint(eng::Vec2(0, 1));
    box->setPosition(mTurntable.x + 155, mTurntable.y - 143);
    addChild(box, 5);
    eng::Sprite* resultBase = tacticsart::picture(box, "trainingformation_result_panel.png", eng::Vec2(0, 1), 0, 0);
    mPanelWidth = resultBase->getContentSize().width;
    const float hw = mPanelWidth / 2;
    tacticsart::picture(box, "trainingformation_word_time_refresh.png", centre, hw, -88, 1);
    mCountdownLabel = tacticsart::text(box, "", "Arial", 12, eng::Color3B(255, 0, 0), centre, hw, -101);
    // The nodes share one place and showPanel makes one of them visible at a time. They have to
    // exist before anything below is added to them.
    for (eng::Node*& panelNode : mPanels) {
        panelNode = eng::Node::create();
        box->addChild(panelNode, 2);
    }
    tacticsart::picture(mPanels[kIdle], "trainingformation_glory_icon.png", centre, hw, -45);
    tacticsart::picture(mPanels[kMatch], "trainingformation_icon_vs.png", centre, hw, -35);
    mManagerName = tacticsart::text(mPanels[kMatch], MNetData::share()->mUserInfo.name, "Arial", 15,
                                    eng::Color3B::BLACK, left, 10, -14);
    mTeamName = tacticsart::text(mPanels[kMatch], "", "Arial", 15, eng::Color3B::BLACK, eng::Vec2(1, 0.5f),
                                 mPanelWidth - 10, -54);
    tacticsart::picture(mPanels[kMatch], "trainingformation_word_gaming.png", centre, hw, -70);
    tacticsart::picture(mPanels[kResult], "trainingformation_word_match_result.png", centre, hw, -20);
    mScore = tacticsart::text(mPanels[kResult], "", "Arial", 15, eng::Color3B::BLACK, centre, hw, -40);
    tacticsart::picture(mPanels[kResult], "trainingformation_word_get_skilled_degree.png", centre, hw, -56);
    mGain = tacticsart::text(mPanels[kResult], "", "Arial", 15, eng::Color3B::BLACK, centre, hw, -70);

    mTraining = tacticsart::button(this, "trainingformation_btn_training_up.png",
                                   "trainingformation_btn_training_down.png", this,
                                   menu_selector(TrainingFormation::btn_Training_Callback), x0 + 445, y0 - 410,
                                   eng::Vec2(0.5f, 0));
    mAutoBtn = tacticsart::button(this, "trainingformation_btn_auto_training_up.png",
                                  "trainingformation_btn_auto_training_down.png", this,
                                  menu_selector(TrainingFormation::btn_AutoTraining_Callback), x0 + 445, y0 - 452,
                                  eng::Vec2(0.5f, 0));
    if (mAutoBtn) mAutoBtn->setDisabledImg(screenart::frame("trainingformation_btn_auto_training_over.png"));
    mLevelLimit = tacticsart::text(this, screenart::lang("c_td_train_level_limit"), "Arial", 12, eng::Color3B::WHITE,
                                   eng::Vec2(0.5f, 1), x0 + 445, y0 - 455);
    // Same limit as in afterGameButtons: the text shows up to level 3, and auto training opens at
    // level 4.
    if (mLevelLimit)
        mLevelLimit->setVisible(MNetData::share()->getBuildingLevelByID(tactics::kBuildingId) < 4);

    mGlory = tacticsart::button(this, "trainingformation_btn_glory_area_up.png",
                                "trainingformation_btn_glory_area_down.png", this,
                                menu_selector(TrainingFormation::btn_GloryArea_Callback), x0 + 60, y0 - 450);
    if (mGlory) mGlory->setDisabledImg(screenart::frame("trainingformation_btn_glory_area_over.png"));
    std::string vipText = screenart::lang("c_td_vip_limit");
    const size_t hole = vipText.find("{0}");
    // The three characters of "{0}" give way to the VIP level needed; a text without the mark is
    // shown as it is.
    if (hole != std::string::npos) vipText.replace(hole, 3, std::to_string(state().flyLimit));
    mVipLimit = tacticsart::text(this, vipText, "Arial", 12, eng::Color3B::WHITE, centre, x0 + 60, y0 - 415);
    applyGloryRule();

    tacticsart::button(this, "trainingformation_btn_rule_des_up.png", "trainingformation_btn_rule_des_down.png", this,
                       menu_selector(TrainingFormation::btn_Rule_Callback), x0 + 445, y0 - 130);
    tacticsart::picture(this, "trainingformation_current_racearea.png", eng::Vec2(0, 1), x0 + 495, y0 - 65, 1);
    mMap = eng::Vec2(x0 + 495 + 5, y0 - 65 - 100);

    refreshFormationPanel();
    buildSlots();
    // The area the map shows now. It is kept apart from state().mid because changeLand needs the
    // old area as the plane's starting point after an answer has already changed mid.
    mCurrentArea = state().mid;
    buildMap();
    // Sets which buttons are on at the start. It also stops the layer's actions, so it comes
    // before openWithMoveToRight.
    afterGameButtons();
    showPanel(kIdle);
    mOpenTime = Utils::getCurrentTime();
    // The renewal time must be seen before update() first runs, since due() reports only an armed
    // time. The direct update(0) then fills the countdown at once.
    mCountdown.seen(state().time, MNetData::share()->currentServerTime());
    scheduleUpdate();
    update(0);
    openWithMoveToRight();
}

void TrainingFormation::refreshInvitations() {
    if (mInvitations) mInvitations->setString(std::to_string(state().yqh));
}

void TrainingFormation::refreshFormationPanel() {
    const TacticsFormationLevelUpSC& s = state();
    const float bx = mTopLeft.x, by = mTopLeft.y;
    const eng::Vec2 left(0, 0.5f);
    // The name, level label and captions are made on the first call only; later calls change the
    // level, bar and degree. The formation's name is thus fixed from then on.
    if (!mName) {
        const FormationDevelopItem* item = FormationDevelopConfig::share()->getFormationDevelopItem(s.id);
        mName = tacticsart::text(this, item ? item->name : "", "Arial", 22, eng::Color3B::WHITE,
                                 eng::Vec2(0.5f, 0.5f), bx + 705, by - 83);
        tacticsart::picture(this, "trainingformation_word_formation_level.png", left, bx + 506, by - 115, 1);
        mLevel = tacticsart::text(this, "", "Arial", 16, eng::Color3B::BLACK, left, bx + 584, by - 115);
        tacticsart::picture(this, "trainingformation_word_skilled_degree.png", left, bx + 506, by - 137, 1);
    }
    if (mLevel) mLevel->setString(std::to_string(s.lv));
    // The bar is built for one pair of values, so a change means a new bar; the old one has to
    // leave the layer first or they would pile up.
    if (mBar) mBar->removeFromParentAndCleanup(true);
    mBar = tacticsart::bar(this, "trainingformation_progressbar_lower.png", "trainingformation_progressbar_upper.png",
                           eng::Rect(bx + 563, by - 146, 191, 18), s.exp, s.maxexp);
    if (mBar) mBar->setPosition(bx + 563, by - 146);
    if (!mDegree)
        mDegree = tacticsart::text(this, "", "Arial", 15, eng::Color3B::WHITE, eng::Vec2(0.5f, 0.5f), bx + 661,
                                   by - 137, 3);
    if (mDegree) mDegree->setString(tacticsart::degreeText(s.exp, s.maxexp));
    refreshInvitations();
}

// Puts row i of the team list on slot i. It may run again at any time: existing buttons are reused
// and given a new picture and tag.
void TrainingFormation::buildSlots() {
    const std::vector<TacticsFormationLevelUpTeamSC>& team = state().team;
    for (int i = 0; i < kSlots; ++i) {
        MButton*& b = mSlots[i];
        // Hidden first, so that each continue below leaves the slot empty instead of showing the
        // previous opponent.
        if (b) b->setVisible(false);
        if (static_cast<size_t>(i) >= team.size()) continue;
        const TacticsFormationLevelUpTeamSC& row = team[static_cast<size_t>(i)];
        eng::Sprite* image = nullptr;
        // A row with exp 0 is a flight, drawn from the sheet by its dlid; other rows are teams
        // with an icon file of their own.
        if (row.exp != 0) {
            const std::string file = "public/teamicon/" + row.icon + ".bin";
            if (!ResManager::share()->fileIsExsit(file)) continue;  // no picture: no button
            image = eng::Sprite::create(ResManager::share()->getResPath(file));
        } else {
            image = screenart::frame(flightSlotPicture(row.dlid));
        }
        if (!image) continue;
        const float x = mTurntable.x + kSlotDx[i], y = mTurntable.y - kSlotDy[i];
        if (!b) {
            b = tacticsart::button(this, nullptr, nullptr, this, menu_selector(TrainingFormation::btn_Slot_Callback), x,
                                   y, eng::Vec2(0.5f, 0.5f), 3);
            if (!b) continue;
        }
        b->setNormalImg(image);
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        b->setPosition(x, y);
        // The tag carries the row's id to btn_Slot_Callback and must follow the row whenever the
        // slot is refilled.
        b->setTag(row.id);
        b->setVisible(true);
    }
}

// Offsets in the table run downwards and the layer's y upwards, hence the minus: area 3 lies at
// mMap.x + 225, mMap.y - 180. An area outside 1 to kAreas gives the map's own origin.
eng::Vec2 TrainingFormation::areaCentre(int area) const {
    if (area < 1 || area > kAreas) return mMap;
    const AreaArt& a = kAreasArt[area - 1];
    return eng::Vec2(mMap.x + a.dx, mMap.y - a.dy);
}

// Makes the area buttons and arrows once, and on each call marks only the area equal to mid as
// selected.
void TrainingFormation::buildMap() {
    const int mid = state().mid;
    for (int area = 1; area <= kAreas; ++area) {
        MToggleButton*& t = mAreaButtons[area - 1];
        if (!t) {
            const AreaArt& a = kAreasArt[area - 1];
            const eng::Vec2 c = areaCentre(area);
            t = screenart::toggle(c.x, c.y, a.out, a.in, this, menu_selector(TrainingFormation::btn_Area_Callback));
            if (!t) continue;
            t->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            t->mPassive = true;  // pressing does not change the selection
            // Tells btn_Area_Callback which area was pressed.
            t->mUserNumber = area;
            addChild(t, 2);
        }
        if (area == mid)
            t->selected();
        else
            t->unSelected();
    }
    if (mArrowsMade) return;
    mArrowsMade = true;
    const eng::Vec2 c(0.5f, 0.5f);
    tacticsart::picture(this, "trainingformation_arrow_rightup.png", c, mMap.x + 109, mMap.y - 252, 1);
    tacticsart::picture(this, "trainingformation_arrow_rightup.png", c, mMap.x + 196, mMap.y - 240, 1)->setRotation(-20);
    tacticsart::picture(this, "trainingformation_arrow_leftup.png", c, mMap.x + 146, mMap.y - 158, 1);
    tacticsart::picture(this, "trainingformation_arrow_rightup.png", c, mMap.x + 120, mMap.y - 99, 1);
}

void TrainingFormation::showPanel(Panel p) {
    for (int i = 0; i < kPanels; ++i)
        if (mPanels[i]) mPanels[i]->setVisible(i == p);
}

// The rotation and the remembered slot and offset describe the same position and must be reset
// together; otherwise the next draw would be reckoned from a place where the pointer is not, and
// stop beside its slot.
void TrainingFormation::resetPointer() {
    if (mPointer) mPointer->setRotation(tactics::kPointerRest);
    mPrevSlot = 0;
    mPrevOffset = 0;
}

// Depends on mid as well as on the VIP level, so it is applied again after each round and after a
// glory-area answer.
void TrainingFormation::applyGloryRule() {
    const tactics::GloryButton g = tactics::gloryButton(MNetData::share()->mUserInfo.vip, state().flyLimit, state().mid);
    enable(mGlory, g.enabled);
    if (mVipLimit) mVipLimit->setVisible(g.limitTextShown);
}

// Starts the animation for a training answer. The buttons go off here and stay off until
// afterGameButtons, so no second training can be started from them in between.
void TrainingFormation::startDraw() {
    enable(mAdd, false);
    enable(mTraining, false);
    enable(mAutoBtn, false);
    if (mGlory && mGlory->isEnabled()) mGlory->setEnabled(false);
    const TacticsFormationLevelUpSC& s = state();
    // The drawn team's index in the list is also its slot. If randTeam is not in the list, t stays
    // 0 and the pointer goes to slot 0.
    int t = 0;
    for (size_t i = 0; i < s.team.size(); ++i)
        if (s.team[i].id == s.randTeam) {
            t = static_cast<int>(i);
            break;
        }
    const int turns = static_cast<int>(Utils::random(2, 5));
    // At most 15 degrees to either side, less than half a slot of 36, so the pointer varies its
    // stop without leaving the slot.
    const float offset = static_cast<float>(Utils::random(-15, 15));
    // Uses the previous slot and offset, so these may be overwritten only afterwards. With slots 0
    // to 9 the turn stays positive: 2 turns from slot 9 with offset 15 to slot 0 with offset -15
    // still leave 306 degrees.
    const float longTurn = tactics::pointerLongAngle(turns, t, mPrevSlot, mPrevOffset, offset);
    mPrevSlot = t;
    mPrevOffset = offset;
    std::vector<eng::FiniteTimeAction*> steps;
    // Ten steps of 0.2 seconds from 30 to 120 degrees add up to 750, and the slowing ramp below
    // adds 750 more. These are the 1500 that pointerLongAngle allows for; changing a step here
    // without changing it there makes the pointer miss its slot.
    for (int d = 30; d <= 120; d += 10) steps.push_back(eng::RotateBy::create(0.2f, static_cast<float>(d)));
    // Runs at 720 degrees a second, a little above the 600 of the fastest ramp step: a turn of 773
    // takes about 1.07 seconds.
    steps.push_back(eng::RotateBy::create(longTurn / 720.f, longTurn));
    for (int d = 120; d >= 30; d -= 10) steps.push_back(eng::RotateBy::create(0.2f, static_cast<float>(d)));
    steps.push_back(eng::CallFunc::create([this] { pointerStopped(); }));
    if (mPointer) {
        mPointer->stopAllActions();
        mPointer->runAction(eng::Sequence::create(steps));
    }
    // Hides the last round's result while the pointer turns.
    showPanel(kIdle);
    MainLayer::share()->guiding();
}

void TrainingFormation::pointerStopped() {
    // A draw that changes the area has no match to show, so the flight takes the place of both the
    // match and result panels.
    if (state().landChange)
        changeLand();
    else
        showMatch();
}

// Shows the drawn opponent for three seconds, then goes on to showResult. The delay runs on the
// layer, so stopAllActions in afterGameButtons would cancel it.
void TrainingFormation::showMatch() {
    const TacticsFormationLevelUpTeamSC* team = state().getTeam(state().randTeam);
    if (team && mTeamName) mTeamName->setString(team->name);
    showPanel(kMatch);
    runAction(eng::Sequence::create(eng::DelayTime::create(3.f), eng::CallFunc::create([this] { showResult(); })));
}

void TrainingFormation::showResult() {
    // The remainder keeps the index within the ten scores whatever the random call returns at its
    // upper end.
    if (mScore) mScore->setString(kScores[static_cast<int>(Utils::random(0, 9)) % 10]);
    if (const TacticsFormationLevelUpTeamSC* team = state().getTeam(state().randTeam))
        if (mGain) mGain->setString(std::to_string(tactics::shownGain(team->exp, state().extra)));
    showPanel(kResult);
    // The level and experience are brought up to date only now, though the answer came before the
    // draw, so the bar does not give the result away early.
    refreshFormationPanel();
    runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::CallFunc::create([this] { afterGameButtons(); })));
}

// Ends every round and also settles the buttons on opening, after a purchase and after a refused
// training.
void TrainingFormation::afterGameButtons() {
    const int yqh = state().yqh;
    // In auto mode the next training follows after a second as long as invitations remain. The
    // return leaves the buttons as they are, which is off after a draw. With no invitations left
    // auto mode ends below.
    if (mAuto && yqh > 0) {
        runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::CallFunc::create([this] { sendTraining(); })));
        return;
    }
    mAuto = false;
    // Cancels what is still waiting on this layer, such as a delayed training. The pointer and the
    // plane run their actions on their own nodes and are not touched.
    stopAllActions();
    applyGloryRule();
    enable(mAdd, true);
    enable(mTraining, yqh > 0);
    const bool levelOk = MNetData::share()->getBuildingLevelByID(tactics::kBuildingId) > 3;
    if (mLevelLimit) mLevelLimit->setVisible(!levelOk);
    // Auto training needs both the department level and an invitation; plain training needs only
    // the invitation.
    enable(mAutoBtn, levelOk && yqh > 0);
}

// Handles the answer to the glory-area button. Without a change of area only the button's rule is
// applied; with one the flight is shown without a draw, and the pointer returns to rest for the
// new turntable.
void TrainingFormation::gloryAreaStep() {
    applyGloryRule();
    if (!state().landChange) return;
    changeLand();
    resetPointer();
}

// Shows the move to a new area: the plane's flight, the new slots and map, and the flight panel.
// Area 1 is no flight's destination, so the plane is left out for it.
void TrainingFormation::changeLand() {
    const int mid = state().mid;
    if (mid >= 2 && mid <= kAreas) {
        if (!mPlane) {
            mPlane = screenart::frame("trainingformation_plane.png");
            addChild(mPlane, 6);
        }
        mPlane->stopAllActions();
        // Starts from the area shown until now, which is why mCurrentArea changes only after the
        // plane is set up.
        mPlane->setPosition(areaCentre(mCurrentArea));
        mPlane->setRotation(planeAngle(mid, mCurrentArea));
        // The plane is reused and its last flight ended faded out, so the opacity has to be
        // restored before it can be seen again.
        mPlane->setOpacity(255);
        mPlane->setVisible(true);
        mPlane->runAction(eng::Sequence::create(eng::MoveTo::create(2.f, areaCentre(mid)), eng::FadeOut::create(0.2f)));
    }
    mCurrentArea = mid;
    buildSlots();
    buildMap();
    if (mid != 1) {
        // The old picture is removed first, as pictures of earlier flights would otherwise stay
        // beneath the new one.
        if (mFlightPicture) mFlightPicture->removeFromParentAndCleanup(true);
        mFlightPicture = tacticsart::picture(mPanels[kFlight], flightPanelPicture(mid), eng::Vec2(0.5f, 0.5f),
                                             mPanelWidth / 2, -45);
    }
    showPanel(kFlight);
    // This path skips showResult, so the panel and invitations are refreshed here instead.
    refreshFormationPanel();
    runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::CallFunc::create([this] { afterGameButtons(); })));
}

// Called every frame. The label is rewritten only when the remaining seconds change, and satSub
// keeps the subtraction from overflowing.
void TrainingFormation::update(float) {
    const int now = MNetData::share()->currentServerTime();
    const int remaining = eng::satSub(state().time, now);
    if (remaining != mShownSeconds && mCountdownLabel) {
        mShownSeconds = remaining;
        mCountdownLabel->setString(Utils::getCountDownForSeconds(Utils::getCurrentTime(), remaining));
    }
    const bool busy = NetQueue::share()->contains(&TacticsFormationLevelUpReq::mInstance);
    // due() marks the time as used when it returns true, so this check on every frame sends one
    // request per renewal time. While such a request is pending, the time waits.
    if (mCountdown.due(now, busy)) MyDatabase::share()->RTacticsFormationLevelUpPacket(state().id);
}

// Picks the reaction to an answer and runs it as an action of the layer instead of inside this
// call. An unlisted type returns early, so no empty function is ever queued.
void TrainingFormation::NetCmdReceived(MProtocolType type, void*) {
    std::function<void()> work;
    switch (type) {
    case PT_TacticsGetFormationInfo: work = [] { MainLayer::share()->goOutTacticsTrainingFormation(); }; break;
    case PT_TacticsFormationLevelUp:
        work = [this] {
            // New opponents come with a new renewal time, which is armed here for the next round
            // of waiting. The pointer and panels are left alone.
            mCountdown.seen(state().time, MNetData::share()->currentServerTime());
            buildSlots();
        };
        break;
    case PT_TacticsTrainingFormation:
        work = [this] {
            // A training answer may also carry a new time. The invitation count is refreshed at
            // once, while the rest waits for the end of the draw.
            mCountdown.seen(state().time, MNetData::share()->currentServerTime());
            refreshInvitations();
            startDraw();
        };
        break;
    case PT_TacticsBuyInvitation:
        work = [this] {
            refreshInvitations();
            // A first invitation bought may turn the training buttons on again.
            afterGameButtons();
        };
        break;
    case PT_TacticsFlyToGloryLand: work = [this] { gloryAreaStep(); }; break;
    default: return;
    }
    runAction(eng::CallFunc::create(work));
}

// A refused training would leave every button off: auto mode ends and the
// buttons follow their rules again.
void TrainingFormation::NetCmdFailed(MProtocolType type) {
    if (type != PT_TacticsTrainingFormation) return;
    // Cleared before the call, because with invitations left afterGameButtons would otherwise take
    // the auto branch and send the refused training again every second.
    mAuto = false;
    afterGameButtons();
}

void TrainingFormation::sendTraining() { MyDatabase::share()->RTacticsTrainingFormationPacket(state().id); }

void TrainingFormation::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTacticsTrainingFormation();
}

void TrainingFormation::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Only asks for the formation data; the screen closes when that answer reaches NetCmdReceived.
    // Close leaves at once without asking.
    MyDatabase::share()->RTacticsGetFormationInfoPacket();
}

void TrainingFormation::btn_AddInvitation_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsBuyInvitationPacket();
}

void TrainingFormation::btn_Training_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Makes this a single round: afterGameButtons will then give the buttons back instead of
    // sending again.
    mAuto = false;
    sendTraining();
}

void TrainingFormation::btn_AutoTraining_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Set before sending, and read when the round ends; from there each round starts the next.
    mAuto = true;
    sendTraining();
}

void TrainingFormation::btn_GloryArea_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RTacticsFlyToGloryLandPacket();
}

void TrainingFormation::btn_Rule_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoTacticsRuleDeclaration();
}

void TrainingFormation::btn_Area_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    if (auto* t = dynamic_cast<MToggleButton*>(sender)) MainLayer::share()->gotoTacticsMainLandDescription(t->mUserNumber);
}

void TrainingFormation::btn_Slot_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    // The tag is the id buildSlots stored for the row now shown in this slot.
    if (auto* b = dynamic_cast<MButton*>(sender)) MainLayer::share()->gotoTacticsTeamDescription(b->getTag());
}

GAME_SCREEN(gotoTacticsTrainingFormation, &TrainingFormation::create);
