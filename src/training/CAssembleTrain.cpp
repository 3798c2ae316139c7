/*
 * Builds the plan screen once and then redraws it from the shared record in
 * training::state().assemble, which the layer reads afresh and does not copy. Button presses
 * change nothing on screen themselves: they send a request through MyDatabase, and the reply comes
 * back through NetCmdReceived, which ends in RefreshLayer. RefreshLayer is the single place where
 * icons, highlights, match count, buttons and marker are brought into line with the record. It
 * relies on the origin, labels and table position set by CreateLayer, so it must not run before
 * that.
 */
#include "training/CAssembleTrain.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Sprite.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "training/CStrengthenTrain.h"
#include "training/TrainingBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {
const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Color3B kValue(248, 100, 20);
constexpr float kIconStep = 95;
constexpr float kRowStep = 23;
// Parallel arrays: entry r of both makes one table row, so they must keep equal length and order.
// Row 2, for example, pairs 4 matches with "6". The table loop in CreateLayer has its own bound of
// 4, which must change along with them.
const int kCounts[] = {2, 3, 4, 5};
const char* const kMultipliers[] = {"1.5", "3", "6", "12"};

std::string iconName(int id) { return "trainGround_assembleTrainIcon" + std::to_string(id) + ".png"; }
// Accepts null, so callers can pass widget members without checking that they were created.
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}
}  // namespace

CAssembleTrain* CAssembleTrain::create() { return eng::createAutoreleased<CAssembleTrain>(); }

// Pairs with the showMask call in CreateLayer; without it the mask would stay up after this layer
// has gone.
void CAssembleTrain::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CAssembleTrain::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "trainGround_assembleTrainUI.png", &size);
    mX = o.x;
    mY = o.y;
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(CAssembleTrain::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 20, 20);
    if (close) addChild(close, 10);
    const SAssembleTrainInfo& a = training::state().assemble;

    screenart::placePicture(this, "trainGround_assembleTrainTypeFrame.png", kCentre, mX + 80, mY - 110, 2);
    mTarget = screenart::placePicture(this, iconName(a.aimID), kCentre, mX + 80, mY - 110, 3);
    // Each value right after its text.
    float x = mX + 150;
    // Each entry holds the address of a label member, so the loop can fill mPoints and mTimes
    // through it. x carries on from one entry to the next: a text 100 wide at mX + 150 puts its
    // value at mX + 254 and the next text at mX + 314. The values are still empty here, so a fixed
    // 60 is reserved for them instead of a measured width.
    const struct {
        const char* key;
        eng::Color3B color;
        MLabel** value;
    } line[] = {{"c_train_teamTrainData", eng::Color3B(62, 204, 182), &mPoints},
                {"c_train_remainAssembleTimes", eng::Color3B(32, 170, 205), &mTimes}};
    for (const auto& l : line) {
        MLabel* t = screenart::placeText(this, screenart::lang(l.key), "Arial", 20, l.color, kLeft, x, mY - 50);
        x += (t ? t->getContentSize().width : 0) + 4;
        *l.value = screenart::placeText(this, "", "Arial", 20, kValue, kLeft, x, mY - 50);
        x += 60;
    }
    for (size_t i = 0; i < a.zjProject.size(); ++i) {
        screenart::placePicture(this, "trainGround_assembleTrainTypeFrame.png", kCentre,
                                mX + 190 + kIconStep * static_cast<float>(i), mY - 110, 2);
        // The empty entry has to come first, because drawIcon ignores an index beyond the end of
        // mIcons.
        mIcons.push_back(nullptr);
        drawIcon(i, a.zjProject[i]);
    }
    mGain = screenart::placeText(this, "", "Arial", 20, eng::Color3B(255, 0, 0), kLeft, mX + 150, mY - 175);
    mFree = screenart::placeText(this, "", "Arial", 20, eng::Color3B(255, 255, 255), kLeft, mX + 400, mY - 175);
    // The buttons sit low enough for the two-line description box between
    // them and the multiplier table.
    const float by = mY - size.height + 27;
    mMake = screenart::placeButton(this, "trainGround_makePlanBtn.png", "trainGround_makePlanBtn2.png", this,
                                   menu_selector(CAssembleTrain::btn_makePlanBtn_Callback), mX + size.width / 2, by);
    mSave = screenart::placeButton(this, "trainGround_savePlanBtn.png", "trainGround_savePlanBtn2.png", this,
                                   menu_selector(CAssembleTrain::btn_savePlanBtn_Callback), mX + size.width / 2 + 100, by);
    mChange = screenart::placeButton(this, "trainGround_changePlanBtn.png", "trainGround_changePlanBtn2.png", this,
                                     menu_selector(CAssembleTrain::btn_changePlanBtn_Callback),
                                     mX + size.width / 2 - 100, by);
    mDescription = MLabel::create("        " + screenart::lang("c_train_assembleTrainDec"), "Arial", 18,
                                  eng::Size(500, 45), eng::TextHAlignment::LEFT);
    if (mDescription) {
        mDescription->setColor(eng::Color3B(255, 255, 255));
        mDescription->setAnchorPoint(kCentre);
        mDescription->setPosition(mX + size.width / 2, by + 52);
        addChild(mDescription, 1);
    }
    // The multiplier table.
    mTableX = mX + 40;
    mTableY = mY - 215;
    for (int r = 0; r < 4; ++r) {
        const eng::Color3B c = MainLayer::getStarLevelColor(kCounts[r]);
        const float y = mTableY - kRowStep * static_cast<float>(r);
        screenart::placeText(this, std::to_string(kCounts[r]), "Arial", 18, c, kLeft, mTableX + 20, y);
        screenart::placeText(this, std::string(kMultipliers[r]) + screenart::lang("c_train_multiple"), "Arial", 18, c,
                             kLeft, mTableX + 50, y);
    }
    mMarker = screenart::placePicture(this, "public_breakStarImg.png", kCentre, mTableX, mTableY, 4);
    // The value labels were created empty and the buttons all visible; this call fills in the text
    // and picks the right buttons before the opening move starts.
    RefreshLayer();
    openWithMoveToRight();
}

// Replaces the sprite instead of changing its picture. The old one must leave the layer before its
// pointer is overwritten, or it would stay on screen under the new one with nothing left to remove
// it by. A new sprite also brings back an icon hidden by an earlier, shorter plan.
void CAssembleTrain::drawIcon(size_t i, int id) {
    if (i >= mIcons.size()) return;
    if (mIcons[i]) mIcons[i]->removeFromParent();
    mIcons[i] = screenart::placePicture(this, iconName(id), kCentre, mX + 190 + kIconStep * static_cast<float>(i),
                                        mY - 110, 3);
}

// Takes its position from the icon, so drawIcon must have run for this index first. Depth 4 puts
// the highlight above the icon at 3 and the frame at 2.
void CAssembleTrain::addEffect(size_t i) {
    if (i >= mIcons.size() || !mIcons[i]) return;  // only on icons that exist
    eng::Sprite* s = screenart::frame("trainGround_trainPlan1.png");
    s->setPosition(mIcons[i]->getPosition());
    addChild(s, 4);
    // Without an animation the first frame simply stays as a still picture; it is recorded in
    // mHighlights either way, so the next refresh can remove it.
    if (eng::Animate* a = MainLayer::createAnimateForFrameAni(23, 0.1f, "trainGround_trainPlan"))
        s->runAction(eng::RepeatForever::create(a));
    mHighlights.push_back(s);
}

void CAssembleTrain::writeLabels() {
    const SAssembleTrainInfo& a = training::state().assemble;
    if (mPoints) mPoints->setString(std::to_string(MNetData::share()->money.qdxld));
    if (mTimes) mTimes->setString(std::to_string(a.jxNum));
    if (mGain)
        mGain->setString(screenart::lang("c_train_curGet") + std::to_string(a.getqdxld) +
                         screenart::lang("c_train_trainData"));
    if (mFree) mFree->setString(screenart::lang("c_train_freeChangeTimes") + std::to_string(a.freeTimes));
    // The free changes follow the gain on its line, clear of it however
    // many points the plan yields.
    if (mGain && mFree)
        mFree->setPositionX(std::max(mX + 400, mGain->getPositionX() + mGain->getContentSize().width + 20));
}

// A new plan may be longer than the row built at opening: its icons are
// added, and the target follows the plan's target.
void CAssembleTrain::RefreshLayer() {
    const SAssembleTrainInfo& a = training::state().assemble;
    writeLabels();
    // Highlights belong to the previous plan, so they leave the layer before the list is cleared
    // and the count restarts; otherwise each refresh would stack new ones on top.
    for (eng::Sprite* h : mHighlights) h->removeFromParent();
    mHighlights.clear();
    mMatches = 0;
    if (mTarget) mTarget->removeFromParent();
    mTarget = screenart::placePicture(this, iconName(a.aimID), kCentre, mX + 80, mY - 110, 3);
    // The row only grows. With three icons and a plan of five, frames are added at mX + 475 and mX
    // + 570, and the loop below draws their icons. If a later plan is shorter, the surplus icons
    // are hidden but keep their entries for reuse.
    while (mIcons.size() < a.zjProject.size()) {
        screenart::placePicture(this, "trainGround_assembleTrainTypeFrame.png", kCentre,
                                mX + 190 + kIconStep * static_cast<float>(mIcons.size()), mY - 110, 2);
        mIcons.push_back(nullptr);
    }
    for (size_t i = 0; i < mIcons.size(); ++i) {
        if (i >= a.zjProject.size()) {
            show(mIcons[i], false);
            continue;
        }
        drawIcon(i, a.zjProject[i]);
        // With target 3, a plan of 3, 7, 3, 1 gets two highlights and a match count of 2, which
        // puts the marker on the first table row.
        if (a.zjProject[i] == a.aimID) {
            addEffect(i);
            ++mMatches;
        }
    }
    setAssembleTrainInfoState();
    setTrainLogo(mMatches);
}

// The flag splits the buttons into two exclusive sets: save and change together with the gain and
// free-change texts, or make alone. Make is also disabled when no times remain.
void CAssembleTrain::setAssembleTrainInfoState() {
    const SAssembleTrainInfo& a = training::state().assemble;
    show(mGain, a.flag);
    show(mFree, a.flag);
    show(mSave, a.flag);
    show(mChange, a.flag);
    show(mMake, !a.flag);
    if (mMake) mMake->setEnabled(a.jxNum > 0);
}

// The table starts at two matches, so a smaller count has no row and hides the marker; the offset
// is therefore counted from n - 2.
void CAssembleTrain::setTrainLogo(int n) {
    if (!mMarker) return;
    mMarker->setVisible(n >= 2);
    if (n >= 2) mMarker->setPosition(mTableX, mTableY - 22.f * static_cast<float>(n - 2));
}

// Shared by make, change and the confirm dialog, which needs a member function without arguments.
// It only sends the request; the screen keeps the old plan until the reply arrives.
void CAssembleTrain::EditAssembleTrainPlan() { MyDatabase::share()->REditAssembleTrainPlan(); }

void CAssembleTrain::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutAssembleTrain();
}

void CAssembleTrain::btn_makePlanBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    EditAssembleTrainPlan();
}

void CAssembleTrain::btn_savePlanBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RSaveAssembleTrainPlan();
}

// The day stored under kDayKey and today's day go to changeAsks along with the free changes left.
// If it says no question is needed, the request goes out at once; otherwise it is sent only from
// the dialog's confirm callback. The dialog gets the same kDayKey that is read here, so the two
// must stay the same.
void CAssembleTrain::btn_changePlanBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    const SAssembleTrainInfo& a = training::state().assemble;
    const long long today = training::dayOf(MNetData::share()->currentServerTime());
    const long long stored = datatext::toInt(MyDatabase::share()->getViewFrameDday(kDayKey));
    if (!training::changeAsks(a.freeTimes, today, stored)) {
        EditAssembleTrainPlan();
        return;
    }
    const std::string text = training::changePlanText(a.cost);
    MainLayer::share()->showDialogWithStringAndTwoBtn(
        text.c_str(), this, callfunc_selector(CAssembleTrain::EditAssembleTrainPlan), nullptr, nullptr, kDayKey);
}

// Both replies are handled without their data argument, as the handlers read the shared record
// instead. The handler runs as an action on this layer, and calling through the member pointer
// still reaches an override in a derived class. Other message types are ignored.
void CAssembleTrain::NetCmdReceived(MProtocolType type, void*) {
    void (CAssembleTrain::*cb)() = nullptr;
    switch (type) {
    case PT_EditAssembleTrain: cb = &CAssembleTrain::NetCmd_makePlanBtn_Callback; break;
    case PT_SaveAssembleTrain: cb = &CAssembleTrain::NetCmd_savePlanBtn_Callback; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CAssembleTrain::NetCmd_makePlanBtn_Callback() {
    RefreshLayer();
    MainLayer::share()->guiding();
}

void CAssembleTrain::NetCmd_savePlanBtn_Callback() {
    RefreshLayer();
    // The strengthen screen may not exist at this moment, hence the test; if it does, its team
    // data label is refreshed as well.
    if (CStrengthenTrain* s = MainLayer::share()->getStrengthenTrain()) s->RefreshTeamTrainDataLabel();
    // Must follow RefreshLayer, which recounts the matches and would put the marker back on a row.
    mMatches = 0;
    setTrainLogo(0);
}

GAME_SCREEN(gotoAssembleTrain, &CAssembleTrain::create);
