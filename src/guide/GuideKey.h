#pragma once
// The process-wide tutorial controller: decides when a step of the script
// starts, hands its events one by one to the overlay, ends it, reports
// progress to the server and advances the player's guide step.
//
// Progress reports go out one at a time in the order they were made: each
// is sent once the one before has its answer (or has failed), so two
// reports made in the same frame both reach the server. Each answer is
// matched to its report, so only the skip's own answer advances the step.
#include <cstddef>
#include <deque>
#include <list>
#include <string>

#include "net/MDispatchDelegate.h"

class GuideEvent;

class GuideKey : public MDispatchDelegate {
public:
    static GuideKey* share();
    // Drops the controller (account switch); touch dispatch is left on.
    static void destroy();
    static bool exists();

    bool firstEntry = true;
    bool guiding = false;
    bool paused = false;
    bool ended = false;
    bool skipRequested = false;
    bool toMatch = false;
    int eventIndex = -1;
    std::string nameText;  // the chosen avatar's name, set when the manager is registered
    std::list<GuideEvent*> events;  // a copy of the running step's; owned by the script

    void clearGuideData();
    void startGuideIntoMainUIJustNow();
    void startGuide();
    void initGuideData();
    void startGuideWithLinkFront();
    GuideEvent* nextEvent();
    void endGuide();
    void pauseGuide();
    void endGuideWithToMatch();
    void skipGuide();
    void nextStep();
    // The start points that wait for a queued prompt (the task reward, the
    // bag's close, the after-match lottery): only while no step runs; a
    // prompt opened takes precedence and only the sheets are loaded.
    void startGuideAfterPrompt();

    // The skip button: asks the server, the step advances on its answer.
    void requestSkip();
    // task/leadStep with `step`, queued behind the reports not yet answered.
    void reportStep(int step);
    // The skip's own answer has arrived and is not yet taken (answer row 9).
    bool isSkipAnswered() const { return skipRequested && mSkipAnswered; }
    // Takes that answer: clears the skip and takes the overlay down.
    void takeSkipAnswer();
    // Touch dispatch is switched on if this controller switched it off and
    // no step end follows (the overlay taken down another way).
    void restoreTouch();
    size_t pendingReports() const { return mReports.size() + (mInFlight ? 1 : 0); }

    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;

private:
    GuideKey() = default;
    ~GuideKey() override;
    struct Report {
        int step;
        bool skip;
    };
    void queueReport(Report r);
    void sendNextReport();
    void reportEnded(bool answered);
    void setTouch(bool on);
    void openOverlay();
    void closeOverlay();

    std::deque<Report> mReports;  // not yet sent
    bool mInFlight = false;
    Report mSent{0, false};
    bool mSkipAnswered = false;
    bool mTouchOff = false;
    bool mSendScheduled = false;
};
