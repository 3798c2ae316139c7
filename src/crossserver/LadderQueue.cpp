/*
 * Keeps the queue's state and decides when a wait ends. A search leaves idle, the join's answer
 * starts the countdown, and a leave or the closing tick returns to idle.
 */
#include "crossserver/LadderQueue.h"

#include "crossserver/LadderBlock.h"

bool LadderQueue::search() {
    if (!mIdle) return false;
    mIdle = false;
    return true;
}

bool LadderQueue::leave() {
    if (mIdle) return false;
    mIdle = true;
    mWaiting = false;
    mCountdown = 0;
    return true;
}

void LadderQueue::joinAnswered(const std::string& ladderText) {
    mIdle = false;
    mWaiting = true;
    mCountdown = kWaitSeconds;
    mKeysAtJoin = ladder::reportKeys(ladderText);
}

LadderQueue::TickResult LadderQueue::tick(const std::string& ladderText) {
    TickResult r;
    if (!mWaiting) return r;  // left, or a new join not answered yet
    // Thirty ticks bring the count from 30 to 0; the lookup runs on the tick after them.
    if (mCountdown >= 1) {
        mIdle = false;
        --mCountdown;
        r.what = Tick::Counted;
        return r;
    }
    r.key = ladder::newReportKey(ladderText, mKeysAtJoin);
    r.what = r.key.empty() ? Tick::NoOpponent : Tick::Replay;
    mIdle = true;
    mWaiting = false;
    return r;
}
