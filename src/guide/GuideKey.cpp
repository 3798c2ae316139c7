/*
 * Runs one tutorial step at a time: a start method copies the event pointers of a matching script
 * step, nextEvent() walks through them, and endGuide() closes the step and looks for the one that
 * follows. The script owns the events, so the copies are dropped before a step is popped. Progress
 * reports travel apart from this: queueReport() appends, sendNextReport() puts one in flight, and
 * reportEnded() frees the place and schedules the next. Clearing the step's data leaves that queue
 * alone.
 */
#include "guide/GuideKey.h"
#include "eng/Numbers.h"

#include <iterator>

#include "app/MainLayer.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "eng/Scheduler.h"
#include "eng/UserDefault.h"
#include "framework/LoadManager.h"
#include "guide/GuideConfig.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "update/MVersionManager.h"

namespace {
constexpr const char* kTag = "GuideKey";
constexpr const char* kSendKey = "guide.report";
GuideKey* gInstance = nullptr;

// Returns a reference, so assigning to it changes the player's own data.
int& guideStep() { return MNetData::share()->mUserInfo.guideStep; }
}  // namespace

GuideKey* GuideKey::share() {
    if (!gInstance) gInstance = new GuideKey();
    return gInstance;
}

bool GuideKey::exists() { return gInstance != nullptr; }

void GuideKey::destroy() {
    if (!gInstance) return;
    GuideKey* k = gInstance;
    gInstance = nullptr;
    // Must run before the delete, since mTouchOff, the record that touch was switched off here,
    // goes with the object.
    k->restoreTouch();
    delete k;
}

GuideKey::~GuideKey() {
    // The scheduled callback captures this object and would otherwise run on freed memory.
    if (mSendScheduled) eng::Scheduler::getInstance()->unschedule(kSendKey, this);
}

void GuideKey::setTouch(bool on) {
    mTouchOff = !on;
    MainLayer::share()->setTouchDispatch(on);
}

void GuideKey::restoreTouch() {
    if (mTouchOff) setTouch(true);
}

// Forgets the event pointers without deleting them, as the script owns them. The index goes to -1
// because nextEvent() increments before it reads, so the first event is number 0.
void GuideKey::clearGuideData() {
    events.clear();
    eventIndex = -1;
    guiding = false;
    paused = false;
    ended = false;
    skipRequested = false;
    mSkipAnswered = false;
}

void GuideKey::openOverlay() {
    guiding = true;
    LoadManager::share()->loadGuide();
    MainLayer::share()->gotoGuide();
}

void GuideKey::closeOverlay() { MainLayer::share()->goOutGuide(); }

void GuideKey::startGuideIntoMainUIJustNow() {
    if (firstEntry) {
        firstEntry = false;
        startGuide();
    } else {
        startGuideWithLinkFront();
    }
}

void GuideKey::startGuide() {
    setTouch(false);
    initGuideData();
    if (!events.empty()) openOverlay();
    setTouch(true);
}

void GuideKey::initGuideData() {
    // A step is already loaded, so its place is kept and only the pause is lifted.
    if (!events.empty()) {
        paused = false;
        return;
    }
    clearGuideData();
    const GuideStep* step =
        GuideConfig::share()->getGuideStepFromSLAndNotLinkFront(guideStep(), MNetData::share()->mUserInfo.lv);
    if (step) events = step->events;
}

void GuideKey::startGuideWithLinkFront() {
    if (!events.empty()) {
        // A paused step comes back with the event after the one on show.
        const bool wasPaused = paused;
        paused = false;
        if (wasPaused && !MainLayer::share()->getGuide()) openOverlay();
        return;
    }
    clearGuideData();
    GuideConfig* script = GuideConfig::share();
    // A step that starts on its own comes first; the linkFront row is tried only after
    // endGuideWithToMatch() has set toMatch.
    const GuideStep* step = script->getGuideStepFromNewStep(guideStep());
    if (!step && toMatch) step = script->getGuideStepFromLinkFront(guideStep());
    if (step) events = step->events;
    if (!events.empty()) openOverlay();
}

void GuideKey::startGuideAfterPrompt() {
    if (guiding) return;
    if (MainLayer::share()->showFuncPromptDialog())
        LoadManager::share()->loadGuide();
    else
        startGuide();
}

GuideEvent* GuideKey::nextEvent() {
    if (events.empty()) return nullptr;
    ++eventIndex;
    // With three events the indexes run 0 to 2, and the fourth call reaches 3 and ends the step.
    if (eventIndex >= static_cast<int>(events.size())) {
        // Off until endGuide() swaps the step on the next frame.
        setTouch(false);
        clearGuideData();
        return nullptr;
    }
    setTouch(true);
    // Index 1 means the second event is being handed out, so the first one is over.
    if (guideStep() == 1 && MNetData::share()->mUserInfo.lv == 1 && eventIndex == 1)
        CallJava::CallJava::mobEventOnce("finishConversation", MVersionManager::share()->getLocalClientVersion());
    auto it = events.begin();
    std::advance(it, eventIndex);
    return *it;
}

// The order matters. The copied events go before the pop that deletes them, and the step is popped
// and reported under its old number before the counter moves. With the counter at 4, step 4 is
// popped and reported, then a newStep row for 5 is looked for. toMatch is reset first, so a
// linkFront row is not picked up here.
void GuideKey::endGuide() {
    if (!ended) return;
    setTouch(false);
    clearGuideData();
    closeOverlay();
    const int finished = guideStep();
    GuideConfig::share()->popGuideStep(finished, 1);
    reportStep(finished);
    nextStep();
    toMatch = false;
    if (!MainLayer::share()->showFuncPromptDialog()) startGuideWithLinkFront();
    setTouch(true);
}

// The caller sets `paused` beforehand. Events and index are kept, so the step can resume where it
// stopped.
void GuideKey::pauseGuide() {
    if (!paused) return;
    closeOverlay();
    restoreTouch();
}

// Unlike endGuide(), this leaves the counter where it is, because the linkFront continuation is
// looked up under the same id.
void GuideKey::endGuideWithToMatch() {
    if (!guiding) return;
    clearGuideData();
    closeOverlay();
    restoreTouch();
    const int step = guideStep();
    GuideConfig::share()->popGuideStep(step, 1);
    reportStep(step);
    toMatch = true;
}

void GuideKey::skipGuide() {
    clearGuideData();
    closeOverlay();
    restoreTouch();
}

void GuideKey::nextStep() { guideStep() = eng::satAdd(guideStep(), 1); }

void GuideKey::requestSkip() {
    if (skipRequested) return;  // one skip question at a time
    skipRequested = true;
    mSkipAnswered = false;
    queueReport({guideStep(), true});
}

void GuideKey::takeSkipAnswer() {
    mSkipAnswered = false;
    // skipGuide() also resets skipRequested through clearGuideData(), which makes a new skip
    // possible; the counter is not changed here.
    skipGuide();
}

void GuideKey::reportStep(int step) { queueReport({step, false}); }

void GuideKey::queueReport(Report r) {
    mReports.push_back(r);
    if (!mInFlight) sendNextReport();
}

void GuideKey::sendNextReport() {
    // Ends once a send succeeds. A report that cannot be sent is dropped and the next one tried,
    // so one failure does not hold up the queue.
    while (!mInFlight && !mReports.empty()) {
        Report r = mReports.front();
        mReports.pop_front();
        if (MyDatabase::share()->RGuideStepPacket(r.step)) {
            mInFlight = true;
            mSent = r;
        } else {
            ENG_LOGW(kTag, "progress report of step %d not sent", r.step);
            if (r.skip) skipRequested = false;
        }
    }
}

void GuideKey::reportEnded(bool answered) {
    // With nothing in flight there is no report this answer could belong to.
    if (!mInFlight) return;
    mInFlight = false;
    // If report 4 is in flight when the skip is queued, the first answer only ends report 4; the
    // skip counts as answered when its own reply comes.
    if (mSent.skip) {
        if (answered)
            mSkipAnswered = true;
        else
            skipRequested = false;  // the player may skip again
    }
    if (mReports.empty() || mSendScheduled) return;
    // The answered request leaves the queue at the next network step: the
    // next report is built after it.
    mSendScheduled = true;
    eng::Scheduler::getInstance()->schedule(
        [this](float) {
            mSendScheduled = false;
            sendNextReport();
        },
        this, 0.f, 0, 0.f, false, kSendKey);
}

void GuideKey::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_GuideStep) reportEnded(true);
}

void GuideKey::NetCmdFailed(MProtocolType type) {
    if (type == PT_GuideStep) reportEnded(false);
}
