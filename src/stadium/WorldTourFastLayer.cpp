/*
 * Builds the sweep panel for one stage and drives a sweep from the typed count to the last reward.
 * A begin press sends the count. The start answer switches the panel to its running look, the
 * one-second tick then asks for each run's result, and each result answer writes to the log. Two
 * flags share this work: mRunning drops when the last result is asked for, while mShowsRunning
 * holds until that result has arrived. The figures from the server are read from the shared
 * StageSweepBlock, not from the answers' arguments.
 */
#include "stadium/WorldTourFastLayer.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "data/WorldTourData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "stadium/RewardSweepState.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kTag = "WorldTourFastLayer";
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kYellow(255, 255, 0);

// Rows on the background, from its bottom-left corner.
constexpr float kRowX = 250;
constexpr float kValueX = 455;
constexpr float kCountY = 255;
constexpr float kFreeY = 212;
constexpr float kCostY = 172;
constexpr float kTimeLeftY = 128;
constexpr float kRunTimeY = 96;
constexpr float kButtonY = 58;
constexpr float kHintY = 20;

StageSweepBlock& sweep() { return MNetData::share()->block<StageSweepBlock>(); }
std::string lang(const char* key) { return screenart::lang(key); }

}  // namespace

// The stage id has to be stored before CreateLayer runs, since that looks up the team by it.
WorldTourFastLayer* WorldTourFastLayer::create(int stageId) {
    auto* s = new WorldTourFastLayer();
    s->mStageId = stageId;
    return finishCreate(s);
}

// Pairs with the addSheet at the top of CreateLayer.
WorldTourFastLayer::~WorldTourFastLayer() { screenart::removeSheet(kSheet); }

void WorldTourFastLayer::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "worldTourFast_saodang_pic_di.png", &size);
    // y grows upwards and o is the top-left corner, so the height is subtracted. The rows below
    // are laid out from b through at().
    const eng::Vec2 b(o.x, o.y - size.height);  // the background's bottom-left corner
    auto at = [&b](float x, float y) { return eng::Vec2(b.x + x, b.y + y); };
    MButton* close = screenart::button(o.x + size.width, o.y, "public_newcloseBtn.png", "public_newcloseBtn2.png",
                                       this, menu_selector(WorldTourFastLayer::btn_close_callBack));
    if (close) {
        close->setAnchorPoint(eng::Vec2(1, 1));
        addChild(close, 10);
    }
    eng::Sprite* title = screenart::frame("worldTourFast_saodang_pic_title.png");
    title->setAnchorPoint(eng::Vec2(0, 0));
    title->setPosition(at(40, 300));
    addChild(title, 5);

    const Team* team = WorldTourData::share()->getTeam(mStageId);
    if (!team) {
        // Nothing to sweep for a stage the table lacks: the panel stays empty.
        ENG_LOGW(kTag, "stage team %d is not in the world-tour table", mStageId);
        // Leaving here keeps mEdit null. The tick, the count buttons, the begin button and both
        // answer handlers stop at a null mEdit, so none of them works on a half-built panel. The
        // close button is already in place.
        return;
    }
    if (MLabel* name = screenart::label(team->str1, 24)) {
        name->setColor(eng::Color3B(255, 196, 23));
        name->setAnchorPoint(eng::Vec2(0.5f, 0));
        name->setPosition(at(456, 300));
        addChild(name, 5);
    }
    auto sprite = [this](const char* frame, const eng::Vec2& p, const eng::Vec2& anchor) {
        eng::Sprite* s = screenart::frame(frame);
        s->setAnchorPoint(anchor);
        s->setPosition(p);
        addChild(s, 5);
        return s;
    };
    auto label = [this](const std::string& shown, float fontSize, const eng::Vec2& p, const eng::Vec2& anchor,
                        const eng::Color3B& colour) {
        MLabel* l = screenart::label(shown, fontSize);
        if (!l) return l;
        l->setColor(colour);
        l->setAnchorPoint(anchor);
        l->setPosition(p);
        addChild(l, 10);
        return l;
    };
    const eng::Vec2 left(0, 0.5f), centre(0.5f, 0.5f);
    const StageSweepBlock& s = sweep();

    // The run count: caption, minus, the edit box, plus.
    mRunCaption = sprite("worldTourFast_saodang_pic_word.png", at(kRowX, kCountY), left);
    mMinus = screenart::button(b.x + 385, b.y + kCountY, "worldTourFast_costBtn.png", "worldTourFast_costBtn2.png",
                               this, menu_selector(WorldTourFastLayer::btn_maxTimes_callBack));
    mPlus = screenart::button(b.x + 565, b.y + kCountY, "worldTourFast_addBtn.png", "worldTourFast_addBtn2.png", this,
                              menu_selector(WorldTourFastLayer::btn_maxTimes_callBack));
    for (MButton* pm : {mMinus, mPlus}) {
        if (!pm) continue;
        // Both buttons share one callback, which tells them apart by this number.
        pm->mUserNumber = pm == mMinus ? kMinusValue : kPlusValue;
        pm->setAnchorPoint(centre);
        addChild(pm, 10);
    }
    if (mMinus) mMinus->setEnabled(false);
    mEdit = MEditText::create(this, "00", eng::Size(100, 30), eng::TextHAlignment::CENTER, "Arial", 20);
    if (mEdit) {
        mEdit->setColor(eng::Color3B(255, 170, 0));
        mEdit->setBackground(screenart::frame("worldTourFast_saodang_pic_time.png"));
        mEdit->setInputText("0");
        mEdit->setPosition(at(430, kCountY - 15));
        addChild(mEdit, 10);
    }
    // The progress row in its place while a sweep runs.
    mProgressCaption = sprite("worldTourFast_saodang_pic_word3.png", at(kRowX, kCountY), left);
    mProgressBack = sprite("worldTourFast_saodang_pic_time.png", at(480, kCountY), centre);
    mProgress = label("0/1", 20, at(480, kCountY), centre, kWhite);
    // The element type is spelled out because the pointers are of different classes, from which a
    // bare braced list could not be deduced.
    for (eng::Node* n : std::initializer_list<eng::Node*>{mProgressCaption, mProgressBack, mProgress})
        if (n) n->setVisible(false);

    sprite("worldTourFast_saodang_pic_word3.png", at(kRowX, kFreeY), left);
    label(std::to_string(s.freeNum), 20, at(400, kFreeY), left, kBlack);
    sprite("worldTourFast_saodang_pic_word2.png", at(kRowX, kCostY), left);
    mCost = label("0", 20, at(370, kCostY), left, kBlack);
    sprite("worldTourFast_saodang_pic_timedi.png", at(kValueX, kTimeLeftY), centre);
    mTimeLeft = label("00:00:00", 20, at(kValueX, kTimeLeftY), centre, kGreen);
    mRunTime = label(lang("c_cup_fast_costTime") + rewardsweep::runTimeText(s.time), 18, at(kValueX, kRunTimeY),
                     centre, eng::Color3B(25, 120, 160));

    // Start and stop lie on the same spot, and setCupFastState shows one of them at a time. Start
    // stays disabled until a count of at least 1 is known.
    mStart = screenart::button(b.x + kValueX, b.y + kButtonY, "worldTourFast_saodang_btn_choice_normal.png",
                               "worldTourFast_saodang_btn_choice_down.png", this,
                               menu_selector(WorldTourFastLayer::btn_begin_callBack));
    if (mStart) {
        mStart->setAnchorPoint(centre);
        mStart->setEnabled(false);
        addChild(mStart, 10);
    }
    mStop = screenart::button(b.x + kValueX, b.y + kButtonY, "worldTourFast_saodang_btn_choicetop_normal.png",
                              "worldTourFast_saodang_btn_choicetop_down.png", this,
                              menu_selector(WorldTourFastLayer::btn_stop_callBack));
    if (mStop) {
        mStop->setAnchorPoint(centre);
        mStop->setVisible(false);
        addChild(mStop, 10);
    }
    mHint = label(lang("c_cup_fast_inputNum"), 14, at(kValueX, kHintY), centre, eng::Color3B(255, 0, 0));

    // The log: a container in a vertical scroll view that the screen feeds
    // its touches to.
    mLogLayer = eng::Node::create();
    mLogLayer->setContentSize(eng::Size(kLogWidth, kLogViewHeight));
    mLogView = eng::ScrollView::create(eng::Size(kLogWidth, kLogViewHeight), mLogLayer);
    if (mLogView) {
        mLogView->setDirection(eng::ScrollViewDirection::VERTICAL);
        mLogView->setContentSize(eng::Size(kLogWidth, kLogViewHeight));
        mLogView->setDelegate(this);
        // The view takes no touches by itself; the onTouch methods at the end pass them on.
        mLogView->setTouchEnabled(false);
        mLogView->setPosition(at(24, 30));
        addChild(mLogView, 10);
    }
    // Comes last, so the tick finds the controls already built.
    scheduleUpdate();
}

// Uses the energy and the cost as they stand at the call, so the limit can change between two
// ticks. The idle tick may ask every second, hence the flag that lets the warning out once.
int WorldTourFastLayer::affordable() {
    const int cost = sweep().subJingli;
    if (cost < 1 && !mWarnedCost) {
        mWarnedCost = true;
        ENG_LOGW(kTag, "a run costs %d energy: no run is offered", cost);
    }
    return rewardsweep::affordableRuns(MNetData::share()->mUserInfo.curJingli, cost);
}

// oneSecond divides by this value, so the lower bound of 1 also prevents a division by zero.
int WorldTourFastLayer::runSeconds() {
    const int t = sweep().time;
    if (t >= 1) return t;
    if (!mWarnedTime) {
        mWarnedTime = true;
        ENG_LOGW(kTag, "a run takes %d seconds: counted as one", t);
    }
    return 1;
}

// Reads the box afresh. The result may be above what the energy pays for or below 1, so the
// callers limit it themselves.
int WorldTourFastLayer::typedCount() const { return mEdit ? datatext::toIntTrunc(mEdit->getInputText()) : 0; }

void WorldTourFastLayer::update(float dt) {
    if (!mEdit) return;
    mTick += dt;
    // At most one tick comes from a frame: a dt of 2.5 counts as one second, and 0.9 plus 0.3
    // loses 0.2. The countdown can thus lag behind real time but does not run ahead of it, so no
    // result is asked for early.
    if (mTick < 1.0f) return;
    mTick = 0;  // the excess is dropped
    oneSecond();
}

// While a sweep runs, this advances the clock and asks for due results. While the panel is idle it
// takes the count from the edit box. Both cases end in the refresh of cost, time left and start
// button. perRun is a long long so that the products with the run count do not overflow an int.
void WorldTourFastLayer::oneSecond() {
    const long long perRun = runSeconds();
    if (mRunning) {
        ++mElapsed;
        // The number of runs whose time is up, capped at the count. With 3 runs of 10 seconds, 25
        // elapsed seconds give 2, and from 30 on it stays 3.
        const long long due = std::min<long long>(mRunCount, mElapsed / perRun);
        // One result in the queue or on the wire at a time: a run whose time
        // came while the last one is still owed is asked for on a later tick.
        if (mRunsDone < due && !NetQueue::share()->contains(&SweepResultReq::mInstance)) {
            // Counted when the result is asked for, not when it arrives, so the progress row reads
            // 1/3 while the first result is still on its way.
            ++mRunsDone;
            showProgress();
            MyDatabase::share()->RSweepResultPacker(mStageId);
            if (mRunsDone >= mRunCount && mElapsed >= mRunCount * perRun) {
                // The clock stops with the last request, but mShowsRunning stays set until the
                // answer. That keeps the branch below from reading the edit box again in between.
                mRunning = false;
                mRunCount = 0;
            }
        }
        // The lower bound of 0 matters when a late answer holds back the next request and mElapsed
        // passes the total time.
        if (mTimeLeft) mTimeLeft->setString(rewardsweep::clockText(static_cast<int>(
                           std::max<long long>(0, mRunCount * perRun - mElapsed))));
    } else if (!mShowsRunning) {
        mRunCount = typedCount();
    }
    // The energy limits the count only before a start. If 50 is typed and the energy pays for 8,
    // the cost and time below are those of 8 runs; if it pays for none, the count drops to 0 and
    // start is disabled.
    if (!mRunning && mRunCount > 0) mRunCount = std::min(mRunCount, affordable());  // the edit box keeps its text
    // Also reached between the last request and its answer, when the count is already 0.
    if (mRunCount < 1) {
        if (mStart) mStart->setEnabled(false);
        if (mCost) mCost->setString("0");
        if (mTimeLeft) mTimeLeft->setString(rewardsweep::clockText(0));
        return;
    }
    if (!mRunning && mStart) mStart->setEnabled(true);
    if (mCost) mCost->setString(rewardsweep::costText(mRunCount, sweep()));
    // While idle mElapsed is 0, so this shows the full length: 3 runs of 10 seconds give 30
    // seconds.
    if (mTimeLeft)
        mTimeLeft->setString(rewardsweep::clockText(
            static_cast<int>(std::max<long long>(0, mRunCount * perRun - mElapsed))));
}

void WorldTourFastLayer::showProgress() {
    if (mProgress) mProgress->setString(std::to_string(mRunsDone) + "/" + std::to_string(mRunCount));
}

// Steps from mRunCount, which the idle tick copies from the edit box and caps by the energy.
void WorldTourFastLayer::btn_maxTimes_callBack(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MButton* b = dynamic_cast<MButton*>(sender);
    // The count of a sweep under way is the one the server was asked for.
    if (!b || !mEdit || mShowsRunning) return;
    if (b->mUserNumber == kMinusValue) {
        if (mRunCount > 0) --mRunCount;
    } else {
        // Plus stops at the limit: with energy for 3 runs, 2 becomes 3 and 3 stays 3.
        const int a = affordable();
        if (a > 0 && mRunCount < a) ++mRunCount;
    }
    // The box must follow the count, or the next idle tick would read the old text and undo the
    // step. It is written even if the count did not move, so a typed 50 that was capped to 8 now
    // shows as 8.
    mEdit->setInputText(std::to_string(mRunCount));
    if (mRunCount > 0) {
        if (mMinus) mMinus->setEnabled(true);
        if (mStart) mStart->setEnabled(true);
    } else if (mStart) {
        mStart->setEnabled(false);
    }
}

// Only sends the request; the panel changes to its running look when the start answer comes.
void WorldTourFastLayer::btn_begin_callBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (!mEdit || mShowsRunning) return;
    // The count sent is the count the energy pays for, whatever was typed.
    const int n = std::min(typedCount(), affordable());
    mRunCount = std::max(0, n);
    if (mRunCount < 1) return;
    // Kept apart from mRunCount, which the idle tick goes on overwriting from the box until the
    // answer arrives.
    mSentCount = mRunCount;
    MyDatabase::share()->RSweepStartPacker(mRunCount);
}

// Stops nothing by itself: RStopFastInfo is handed to the dialog as the callback that leaves the
// sweep.
void WorldTourFastLayer::btn_stop_callBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->showDialogWithStringAndTwoBtn(lang("c_cup_fast_sureStepState").c_str(), this,
                                                      callfunc_selector(WorldTourFastLayer::RStopFastInfo), nullptr,
                                                      nullptr, "");
}

void WorldTourFastLayer::btn_close_callBack(eng::Ref* sender) {
    if (mShowsRunning) {
        // The running case takes the same confirmation as the stop button, which also plays the
        // click sound, so it is not played here as well.
        btn_stop_callBack(sender);
        return;
    }
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutWorldTourFast();
}

void WorldTourFastLayer::RStopFastInfo() {
    // Copied first, because no member may be read once the screen has been taken out.
    const int stage = mStageId;
    MainLayer::share()->goOutWorldTourFast();  // this screen is gone after
    MyDatabase::share()->RSweepReadyPacker(stage);
}

// mRunCount must be up to date before the call, as the minus button's state depends on it. Going
// back to idle also resets mElapsed, which the idle time left relies on.
void WorldTourFastLayer::setCupFastState(bool running) {
    mShowsRunning = running;
    for (eng::Node* n : std::initializer_list<eng::Node*>{mRunCaption, mEdit, mStart})
        if (n) n->setVisible(!running);
    for (eng::Node* n : std::initializer_list<eng::Node*>{mProgressCaption, mProgressBack, mProgress, mStop})
        if (n) n->setVisible(running);
    if (mHint) mHint->setString(lang(running ? "c_cup_fast_stopDes" : "c_cup_fast_inputNum"));
    if (mPlus) mPlus->setEnabled(!running);
    if (mMinus) mMinus->setEnabled(!running && mRunCount > 0);
    if (running) return;
    mElapsed = 0;
    if (mTimeLeft) mTimeLeft->setString(rewardsweep::clockText(0));
}

// Appends one row at the bottom. mLogHeight is kept at the number of rows times kLogLineHeight, so
// a label that could not be made returns before either changes.
void WorldTourFastLayer::addOneLog(const std::string& text, const eng::Color3B& colour) {
    if (!mLogLayer) return;
    MLabel* l = MLabel::create(text, "Arial", 16);
    if (!l) return;
    l->setAnchorPoint(eng::Vec2(0, 0));
    l->setColor(colour);
    mLogLayer->addChild(l);
    mLogLines.push_back(l);
    mLogHeight += kLogLineHeight;
    // Rows hang from the top while they fit: the first sits at 220 - 22 = 198 and the tenth at 0.
    if (mLogHeight <= kLogViewHeight) {
        l->setPosition(5, kLogViewHeight - mLogHeight);
    } else {
        // Positions count from the container's bottom, so once it grows every row has to move up.
        // With 11 rows the height is 242, the first row goes to 220 and the new one to 0.
        for (size_t i = 0; i < mLogLines.size(); ++i)
            mLogLines[i]->setPosition(5, mLogHeight - kLogLineHeight * static_cast<float>(i + 1));
    }
    const eng::Size content(kLogWidth, std::max(mLogHeight, kLogViewHeight));
    mLogLayer->setContentSize(content);
    if (mLogView) mLogView->setContentSize(content);
}

void WorldTourFastLayer::NetCmdReceived(MProtocolType type, void*) {
    void (WorldTourFastLayer::*cb)() = nullptr;
    if (type == PT_SweepStart) cb = &WorldTourFastLayer::NetCmd_SweepStart_Callback;
    else if (type == PT_SweepResult) cb = &WorldTourFastLayer::NetCmd_SweepResult_Callback;
    else return;
    // The handler is run as an action of this layer instead of being called here. The answer's
    // data pointer is not used.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void WorldTourFastLayer::NetCmd_SweepStart_Callback() {
    // Only the start this screen asked for: a screen opened meanwhile has no count to run.
    if (!mEdit || mSentCount < 1 || mShowsRunning) return;
    // Restored from the sent count, since ticks since the request may have put another number
    // here. It has to precede showProgress, which prints it.
    mRunCount = mSentCount;
    mRunsDone = 0;
    mElapsed = 0;
    mTick = 0;
    mRunning = true;
    setCupFastState(true);
    showProgress();
    // The labels leave the container before the vector is cleared, because the vector is the list
    // they are found by.
    for (MLabel* l : mLogLines) l->removeFromParentAndCleanup(true);
    mLogLines.clear();
    mLogHeight = 0;
    // This first row is the status line; NetCmd_SweepResult_Callback rewrites it through front().
    addOneLog(lang("c_cup_fast_curState1") + std::to_string(mRunsDone + 1) + lang("c_cup_fast_curState2"), kGreen);
}

void WorldTourFastLayer::NetCmd_SweepResult_Callback() {
    // A result owed to the screen this one replaced belongs to no sweep here.
    if (!mEdit || !mShowsRunning) return;
    if (!mLogLines.empty())
        mLogLines.front()->setString(mRunsDone < mSentCount ? lang("c_cup_fast_curState1") +
                                                                 std::to_string(mRunsDone + 1) +
                                                                 lang("c_cup_fast_curState2")
                                                           : lang("c_cup_fast_overState"));
    addOneLog(lang("c_cup_fast_getRewardState1") + std::to_string(mRunsDone) + lang("c_cup_fast_getRewardState2"),
              kWhite);
    const StageSweepBlock& s = sweep();
    // Without a fresh result the run still gets its white row, but no reward rows.
    if (s.resultFresh)
        for (const std::string& line : rewardsweep::rewardLines(s)) addOneLog(line, kYellow);
    // Against the count asked for: the tick has set n to 0 after the last request.
    if (mRunsDone >= mSentCount) {
        mRunsDone = 0;
        mRunning = false;
        // Cleared before setCupFastState so that minus ends up disabled. The box is set to 0 as
        // well, or the next tick would take up the old number again.
        mRunCount = 0;
        setCupFastState(false);
        mEdit->setInputText("0");
        if (mCost) mCost->setString("0");
    }
}

bool WorldTourFastLayer::onTouchBegan(eng::Touch* touch) {
    if (mLogView) mLogView->onTouchBegan(touch);
    // Claimed even without a log view, so the panel stays modal when its stage was not found.
    return true;
}

void WorldTourFastLayer::onTouchMoved(eng::Touch* touch) {
    if (mLogView) mLogView->onTouchMoved(touch);
}

void WorldTourFastLayer::onTouchEnded(eng::Touch* touch) {
    if (mLogView) mLogView->onTouchEnded(touch);
}

// Passed on like an end, so the log view also hears of a touch that began there and was broken
// off.
void WorldTourFastLayer::onTouchCancelled(eng::Touch* touch) {
    if (mLogView) mLogView->onTouchCancelled(touch);
}

GAME_SCREEN(gotoWorldTourFast, &WorldTourFastLayer::create);
