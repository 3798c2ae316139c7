/*
 * Runs the cup sweep screen: the player types a number of runs, and once the start is answered a
 * one-second tick counts time and asks for one result after another. The controls for typing and
 * for running share the same places, and setCupFastState shows one set or the other. Requests go
 * out through MyDatabase; NetCmdReceived picks the matching NetCmd_ method, which updates counters
 * and log. Prices, run time, limits and the last reward are read from the CupFastState shared
 * through MNetData.
 */
#include "competitions/CCupFast.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/CupMatchData.h"
#include "competitions/CupScreens.h"
#include "competitions/ScreenBits.h"
#include "data/CupState.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Numbers.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {
constexpr const char* kTag = "CCupFast";
// Green is the status line, white a finished run, yellow an item won, red the hint below the
// buttons.
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kYellow(255, 255, 0);
const eng::Color3B kRed(255, 0, 0);
using screenart::lang;
using screenbits::addFrame;
using screenbits::addText;

CupFastState& fast() { return MNetData::share()->block<CupBlock>().fast; }

}  // namespace

namespace cupfast {

// Prices the next n runs of a cup after those already used. With 2 used and n = 3 the runs 3, 4
// and 5 are priced. A run number missing from the table adds nothing, and so does a price whose
// second part is not "euro".
int priceOfRuns(int cupId, int n) {
    const CupFastState& f = fast();
    auto used = f.runsUsed.find(cupId);
    const int u = used == f.runsUsed.end() ? 0 : used->second;
    if (n < 1) return 0;
    // The priced run numbers u + 1 .. u + n, walked over the price table (a
    // count of runs can be far larger than the table).
    const int last = eng::satAdd(u, n);
    // Summed in a long long and cut to the int maximum at the end, so a large total cannot wrap to
    // a negative price.
    long long total = 0;
    for (auto it = f.costs.upper_bound(u); it != f.costs.end() && it->first <= last; ++it) {
        std::vector<std::string> p = datatext::split(it->second.sub, ':');
        if (p.size() >= 3 && p[1] == "euro") total += datatext::toIntTrunc(p[2]);
    }
    return static_cast<int>(std::min<long long>(total, 2147483647LL));
}

std::string restTime(int seconds) { return Utils::clockText(seconds); }

}  // namespace cupfast

// An id outside 1 to 3 becomes 1, since the id also picks the cup picture by file name: 7 would
// ask for a cupFast_cupType7.png.
CCupFast::CCupFast(int cupId) : mCupId(cupId >= 1 && cupId <= 3 ? cupId : 1) {}

CCupFast* CCupFast::create(int cupId) { return finishCreate(new CCupFast(cupId)); }

// Counterpart of the addSheet at the head of CreateLayer.
CCupFast::~CCupFast() { screenart::removeSheet(kSheet); }

void CCupFast::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "cupFast_mainUI.png", &size);
    MButton* close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                                       menu_selector(CCupFast::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 10, 10);
    if (close) addChild(close, 10);
    addFrame(this, "cupFast_logImg.png", o.x + size.width - 140, o.y - 60);
    addFrame(this, "cupFast_cupType" + std::to_string(mCupId) + ".png", o.x + 150, o.y - 120);

    const float cx = o.x + 150;
    mTimesPicture = addFrame(this, "cupFast_timesImg.png", cx - 70, o.y - 240);
    mCount = MEditText::create(this, "00", eng::Size(100, 30), eng::TextHAlignment::CENTER, "Arial", 20);
    if (mCount) {
        mCount->setBackground(screenart::frame("cupFast_frameImg.png"));
        mCount->setInputText("0");
        // Centred where the running state's frame and progress are (the
        // field is placed by its lower-left corner), clear of the max button.
        const eng::Size fs = mCount->getContentSize();
        mCount->setPosition(cx + 20 - fs.width / 2, o.y - 240 - fs.height / 2);
        addChild(mCount, 4);
    }
    mMax = screenart::button(cx + 110, o.y - 240, "cupFast_maxBtnUp.png", "cupFast_maxBtnDown.png", this,
                             menu_selector(CCupFast::btn_maxTimes_callBack));
    if (mMax) addChild(mMax, 5);
    mStepPicture = addFrame(this, "cupFast_stepImg.png", cx - 70, o.y - 240);
    mStepFrame = addFrame(this, "cupFast_frameImg.png", cx + 20, o.y - 240);
    mProgress = addText(this, "0/1", 20, cx + 20, o.y - 240, eng::Vec2(0.5f, 0.5f));

    addFrame(this, "cupFast_needImg.png", cx - 70, o.y - 290);
    mPriceLabel = addText(this, "0", 20, cx + 20, o.y - 290, eng::Vec2(0.5f, 0.5f));
    mRest = addText(this, "00:00:00", 20, cx + 20, o.y - 330, eng::Vec2(0.5f, 0.5f));
    addText(this, lang("c_cup_fast_costTime") + getTimeStringByTime(fast().time), 18, cx - 100, o.y - 370,
            eng::Vec2(0, 0.5f));

    mBegin = screenart::button(cx, o.y - 430, "cupFast_beginBtnUp.png", "cupFast_beginBtnDown.png", this,
                               menu_selector(CCupFast::btn_begin_callBack));
    if (mBegin) {
        // Disabled until a tick has read a count of at least 1 from the field.
        mBegin->setEnabled(false);
        addChild(mBegin, 5);
    }
    mStop = screenart::button(cx, o.y - 430, "cupFast_stopBtnUp.png", "cupFast_stopBtnDown.png", this,
                              menu_selector(CCupFast::btn_stop_callBack));
    if (mStop) {
        mStop->setVisible(false);
        addChild(mStop, 5);
    }
    mFast = screenart::button(cx + 400, o.y - 430, "cupFast_fastBtnUp.png", "cupFast_fastBtnDown.png", this,
                              menu_selector(CCupFast::btn_fast_callBack));
    if (mFast) {
        mFast->setVisible(false);
        addChild(mFast, 5);
    }
    mHint = addText(this, lang("c_cup_fast_inputNum"), 14, cx, o.y - 460, eng::Vec2(0.5f, 0.5f));
    if (mHint) mHint->setColor(kRed);
    addCupFastLog(o.x + size.width - 250, o.y - size.height + 40);
    // Must come after every control is made, because it sets their visibility through the members
    // and skips those still null.
    setCupFastState(false);
    scheduleUpdate();
}

void CCupFast::addCupFastLog(float x, float y) {
    mLogContainer = eng::Layer::create();
    mLogContainer->setContentSize(eng::Size(kLogWidth, kLogHeight));
    mLogView = eng::ScrollView::create(eng::Size(kLogWidth, kLogHeight), mLogContainer);
    if (!mLogView) return;
    mLogView->setDirection(eng::ScrollViewDirection::VERTICAL);
    mLogView->setContentSize(eng::Size(kLogWidth, kLogHeight));
    mLogView->setDelegate(this);
    mLogView->setPosition(x, y);
    addChild(mLogView, 4);
}

std::string CCupFast::getTimeStringByTime(int seconds) const { return Utils::durationText(seconds); }

// Going idle also clears the elapsed seconds, the clock and the hint. mCompleted and mRuns are not
// touched, so a caller that ends a sweep resets them itself.
void CCupFast::setCupFastState(bool running) {
    for (eng::Node* n : {static_cast<eng::Node*>(mTimesPicture), static_cast<eng::Node*>(mCount),
                         static_cast<eng::Node*>(mMax), static_cast<eng::Node*>(mBegin)})
        if (n) n->setVisible(!running);
    for (eng::Node* n : {mStepPicture, mStepFrame, static_cast<eng::Node*>(mProgress), static_cast<eng::Node*>(mStop)})
        if (n) n->setVisible(running);
    if (!running) {
        mElapsed = 0;
        if (mRest) mRest->setString("00:00:00");
        if (mHint) mHint->setString(lang("c_cup_fast_inputNum"));
    } else if (mHint) {
        mHint->setString(lang("c_cup_fast_stopDes"));
    }
    mRunning = running;
}

// Can be negative when more runs are used than allowed; the tick raises it to 0 and the begin
// button refuses anything below 1.
int CCupFast::runsLeft() const { return eng::satSub(fast().maxNum, fast().totalRunsUsed); }

int CCupFast::typedRuns() const { return mCount ? datatext::toIntTrunc(mCount->getInputText()) : 0; }

void CCupFast::showProgress() {
    if (mProgress) mProgress->setString(std::to_string(mCompleted) + "/" + std::to_string(mRuns));
}

// Gathers frame times until a second is full. The surplus is dropped and one call makes one tick
// at most, so a frame of 3.5 seconds counts as a single second.
void CCupFast::update(float dt) {
    mAccumulator += dt;
    if (mAccumulator < 1.f) return;
    mAccumulator = 0;
    tick();
}

// One second of the screen. While running it advances the sweep and asks for a result that is due;
// while idle it takes the count from the field. Both then refresh the price, the rest time and the
// begin button from mRuns.
void CCupFast::tick() {
    const int time = fast().time;
    if (mRunning) {
        ++mElapsed;
        if (time <= 0) {
            // No run length: no run can finish, and no division by it.
            if (!mWarnedTime) ENG_LOGW(kTag, "sweep run time %d: no result is asked for", time);
            mWarnedTime = true;
        } else {
            // One result in the queue or on the wire at a time: a run whose
            // time came while the last result is still owed is asked for on
            // a later tick, so every run gets its result.
            const int due = std::min(mRuns, mElapsed / time);
            // With a run time of 30 and 3 runs, 59 elapsed seconds make 1 run due, 60 make 2, and
            // 100 are held at 3.
            if (mCompleted < due && !NetQueue::share()->contains(&ResultCupFastReq::mInstance)) {
                // Counts results asked for, not received. It is raised before the request, so the
                // result callback finds the number of the run being answered.
                ++mCompleted;
                showProgress();
                MyDatabase::share()->RResultCupFast();
            }
            // The last run asked for: idle once its result arrives.
            if (mCompleted >= mRuns && mElapsed >= eng::satMul(mRuns, time)) {
                // Only the flag changes here, not the controls: the running set stays visible
                // until the last result arrives and NetCmd_Result_CupFast_Callback calls
                // setCupFastState.
                mRunning = false;
                mRuns = 0;
            }
        }
    } else {
        // Read anew on each idle tick, so a change in the field reaches price and button without a
        // callback of its own.
        mRuns = typedRuns();
    }
    if (mRuns < 1) {
        if (mBegin) mBegin->setEnabled(false);
        mPrice = 0;
        if (mPriceLabel) mPriceLabel->setString("0");
        if (mRest) mRest->setString("00:00:00");
        return;
    }
    // A typed 50 with 8 runs left becomes 8; with none left it becomes 0 and the button below is
    // disabled.
    mRuns = std::min(mRuns, std::max(runsLeft(), 0));
    if (mBegin) mBegin->setEnabled(mRuns > 0);
    mPrice = getCurCostJingli();
    if (mPriceLabel) mPriceLabel->setString(std::to_string(mPrice));
    // Total length less the time gone: 3 runs of 30 seconds after 40 seconds leave 50. A negative
    // run time counts as 0.
    if (mRest) mRest->setString(getRestTimeStringByTime(eng::satSub(eng::satMul(mRuns, std::max(time, 0)), mElapsed)));
}

void CCupFast::clearLog() {
    // The labels leave the container before the vector is emptied, since the vector is the only
    // way this class finds them again.
    for (MLabel* l : mLog) l->removeFromParentAndCleanup(true);
    mLog.clear();
    mLogHeight = 0;
}

// Appends a line below the last one. Positions count from the container's bottom, so once the text
// is taller than the view each line has to move up. For instance, in a view of 100 with lines of
// 20, the first five stand at 80 down to 0; a sixth makes the height 120 and the first line moves
// to 100, the new one to 0.
void CCupFast::addOneLog(const std::string& text, const eng::Color3B& color) {
    if (!mLogContainer) return;
    MLabel* l = MLabel::create(text, "Arial", 18);
    if (!l) return;
    l->setColor(color);
    l->setAnchorPoint(eng::Vec2(0, 0));
    mLogHeight += kLineHeight;
    l->setPosition(5, kLogHeight - mLogHeight);
    mLogContainer->addChild(l);
    mLog.push_back(l);
    if (mLogHeight > kLogHeight) {
        for (size_t k = 0; k < mLog.size(); ++k) mLog[k]->setPosition(5, mLogHeight - kLineHeight * (k + 1));
        mLogContainer->setContentSize(eng::Size(kLogWidth, mLogHeight));
        if (mLogView) mLogView->setContentSize(eng::Size(kLogWidth, mLogHeight));
    } else {
        mLogContainer->setContentSize(eng::Size(kLogWidth, kLogHeight));
        if (mLogView) mLogView->setContentSize(eng::Size(kLogWidth, kLogHeight));
    }
}

// The first log line doubles as the status line: the start callback puts it there right after
// clearing the log. With an empty log nothing is written.
void CCupFast::setStatusLine(const std::string& text) {
    if (!mLog.empty()) mLog.front()->setString(text);
}

// Maps the answer type to a method and ignores other types. The answer to the info request counts
// as the stop, because RStopFastInfo sends just that request.
void CCupFast::NetCmdReceived(MProtocolType type, void*) {
    void (CCupFast::*cb)() = nullptr;
    switch (type) {
    case PT_GetCupFastInfo: cb = &CCupFast::NetCmd_Stop_CupFast_Callback; break;
    case PT_StartCupFast: cb = &CCupFast::NetCmd_Start_CupFast_Callback; break;
    case PT_ResultCupFast: cb = &CCupFast::NetCmd_Result_CupFast_Callback; break;
    case PT_FinishCupFast: cb = &CCupFast::NetCmd_Fast_CupFast_Callback; break;
    default: return;
    }
    // Handed over as an action of this node instead of being called in place; cb is captured by
    // value because the local is gone by then.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CCupFast::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    if (mRunning) {
        // Remembered for the stop callback, which leaves the screen when this is set. It is set
        // before the player confirms, so the stop button puts it back to false.
        mClosing = true;
        ml->showDialogWithStringAndTwoBtn(lang("c_cup_fast_sureStepState").c_str(), this,
                                          callfunc_selector(CCupFast::RStopFastInfo), nullptr, nullptr, "");
        return;
    }
    // An idle sweep has nothing to stop, so the screen leaves at once, takes the cup match screen
    // with it and asks for the cup info again.
    ml->goOutCupFast();
    ml->goOutCupMatch();
    MyDatabase::share()->RCupGetInfoPacket();
}

void CCupFast::btn_maxTimes_callBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Takes the cup's free challenges, which is another limit than runsLeft(); the tick and the
    // begin button still apply that one.
    mRuns = cupscreens::freeChallengesLeft(mCupId);
    if (mCount) {
        // The field has to be written too: the next idle tick reads mRuns back from it and would
        // undo a change made to the member alone.
        if (mRuns > 0)
            mCount->setInputText(std::to_string(mRuns));
        else
            mCount->setInputText("0");
    }
    if (mBegin) mBegin->setEnabled(mRuns > 0);
}

void CCupFast::btn_begin_callBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Read from the field again, so text typed since the last tick counts: 10 typed with 4 left
    // sends 4. The screen turns to its running state only when the answer arrives.
    mRuns = std::min(typedRuns(), runsLeft());
    if (mRuns <= 0) {
        mRuns = 0;
        MainLayer::share()->showDialogWithString(lang("c_cup_fast_noTimes").c_str());
        return;
    }
    // The count sent is the one the player may run: never more than are left.
    MyDatabase::share()->RStartCupFast(mCupId, mRuns);
}

void CCupFast::btn_stop_callBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Clears a close press that was never confirmed, so this stop keeps the screen open.
    mClosing = false;
    MainLayer::share()->showDialogWithStringAndTwoBtn(lang("c_cup_fast_sureStepState").c_str(), this,
                                                      callfunc_selector(CCupFast::RStopFastInfo), nullptr, nullptr,
                                                      "");
}

void CCupFast::btn_fast_callBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RFinishCupFast();
}

// Called by the dialogs of both the close and the stop button; mClosing tells the two apart when
// the answer comes.
void CCupFast::RStopFastInfo() { MyDatabase::share()->RGetCupFastInfo(); }

void CCupFast::NetCmd_Start_CupFast_Callback() {
    setCupFastState(true);
    showProgress();
    // The log must be empty before the line below is added, or setStatusLine would later overwrite
    // an old line instead of this one.
    clearLog();
    addOneLog(lang("c_cup_fast_curState1") + std::to_string(mCompleted + 1) + lang("c_cup_fast_curState2"), kGreen);
}

// mCompleted is already the number of the run answered here. On the second result of 5 the status
// line names run 3 as current, while the new white line reports run 2.
void CCupFast::NetCmd_Result_CupFast_Callback() {
    if (mCompleted < mRuns)
        setStatusLine(lang("c_cup_fast_curState1") + std::to_string(mCompleted + 1) + lang("c_cup_fast_curState2"));
    else
        setStatusLine(lang("c_cup_fast_overState"));
    addOneLog(lang("c_cup_fast_getRewardState1") + std::to_string(mCompleted) + lang("c_cup_fast_getRewardState2"),
              kWhite);
    // A reward such as "P:101:2,M:euro:5" logs one line, the name of item 101 with "x2"; the
    // second piece is no "P" and is passed over, as is an item the table does not hold.
    for (const std::string& piece : datatext::split(fast().add, ',')) {
        std::vector<std::string> f = datatext::split(piece, ':');
        if (f.size() < 3 || f[0] != "P") continue;
        if (const Item* item = ItemData::share()->getItem(datatext::toIntTrunc(f[1])))
            addOneLog(item->name + "x" + f[2], kYellow);
    }
    if (CupMatchData::share()->getCupMatch(mCupId)) {
        // The cup's count is raised locally, once for each result, and the match screen redraws
        // its label from it if that screen is there.
        for (Cup& c : MNetData::share()->block<CupBlock>().main.cup)
            if (c.id == mCupId) ++c.num;
        if (CupMatch* selection = MainLayer::share()->getCupMatch()) selection->refreshFreeTimesLable(mCupId);
    }
    // After the last result the screen goes back to typing. The field is set to "0" as well,
    // otherwise the next tick would take up the old count again.
    if (mCompleted >= mRuns) {
        setCupFastState(false);
        mCompleted = 0;
        if (mCount) mCount->setInputText("0");
        mPrice = 0;
        if (mPriceLabel) mPriceLabel->setString("0");
    }
}

void CCupFast::NetCmd_Stop_CupFast_Callback() {
    if (mClosing) {
        MainLayer::share()->goOutCupFast();
        // Returns at once, so no member is touched after the screen has been told to go.
        return;
    }
    setCupFastState(false);
    // A stopped sweep starts its count afresh.
    mCompleted = 0;
    mRuns = 0;
    // Only the first line changes; the rewards already logged stay readable until the next start
    // clears them.
    setStatusLine(lang("c_cup_fast_stepState"));
}

void CCupFast::NetCmd_Fast_CupFast_Callback() { setCupFastState(false); }

GAME_SCREEN(gotoCupFast, &CCupFast::create);
