#pragma once
// What the host's roads print of the requests: one line per request sent,
// the call and its parameters with the secrets masked, without the root.
// The same request sent again and again (the match's timer) is printed
// once, with the count of its further sendings on the line after it; the
// lines the road printed meanwhile follow. Every frame is looked at,
// whoever steps it (a helper that taps and waits as well as the road's own
// loop): the watcher is one of the director's per-frame updates.
#include <climits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Scheduler.h"
#include "net/NetPacketReqBase.h"
#include "net/NetQueue.h"
#include "net/NetUrl.h"

inline std::string roadRequestLine(const std::string& url) {
    std::string masked = neturl::redact(url);
    size_t c = masked.find("c=");
    return c == std::string::npos ? masked : masked.substr(c);
}

class RoadRequestWatcher {
public:
    // Request lines go to `lines` in the order sent; the story to `out`.
    RoadRequestWatcher(std::vector<std::string>& lines, std::ostream& out) : mLines(lines), mOut(out) {
        // Last among the frame's updates, after the network's step.
        eng::Scheduler::getInstance()->scheduleUpdate(this, INT_MAX, false, [this](float) { watch(); });
    }
    ~RoadRequestWatcher() {
        eng::Scheduler::getInstance()->unscheduleUpdate(this);
        flush();
    }
    RoadRequestWatcher(const RoadRequestWatcher&) = delete;
    RoadRequestWatcher& operator=(const RoadRequestWatcher&) = delete;

    // Where the road prints its own lines, so they keep their place among
    // the requests.
    std::ostream& story() { return mHeld; }

    // Ends the run of the same request: its line, its count and the lines
    // printed since go out; the next sending is printed anew.
    void flush() {
        if (!mRun.empty()) {
            mOut << "road:   request " << mRun << "\n";
            if (mRepeats > 0)
                mOut << "road:   the same request " << mRepeats << (mRepeats == 1 ? " more time\n" : " more times\n");
        }
        mRun.clear();
        mRepeats = 0;
        release();
    }

private:
    // Looked at once a frame: the front request, once it has been sent (the
    // queue sends or removes one request a frame, so none goes unseen).
    void watch() {
        NetPacketReqBase* front = NetQueue::share()->getCommandBegin();
        if (!front || front->getState() == NetPacketReqBase::kQueued) {
            if (mRun.empty()) release();
            return;
        }
        if (front == mLastReq && front->getUrl() == mLastUrl) return;
        mLastReq = front;
        mLastUrl = front->getUrl();
        mLines.push_back(roadRequestLine(mLastUrl));
        if (mLines.back() == mRun) {
            ++mRepeats;
            return;
        }
        flush();
        mRun = mLines.back();
    }

    // Called every idle frame: nothing copied or flushed while nothing is held.
    void release() {
        if (mHeld.tellp() <= 0) return;
        mOut << mHeld.str();
        mOut.flush();
        mHeld.str("");
    }

    std::vector<std::string>& mLines;
    std::ostream& mOut;
    std::ostringstream mHeld;  // the road's lines since the run's first sending
    NetPacketReqBase* mLastReq = nullptr;
    std::string mLastUrl;
    std::string mRun;  // the request of the run, "" for none
    int mRepeats = 0;
};
