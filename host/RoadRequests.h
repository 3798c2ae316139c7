#pragma once
// What the host's roads print of the requests: one line per request sent,
// the call and its parameters with the secrets masked, without the root; the
// same request sent again and again (the match's timer) is printed once,
// then summed.
#include <ostream>
#include <string>
#include <vector>

#include "net/NetPacketReqBase.h"
#include "net/NetQueue.h"
#include "net/NetUrl.h"

inline std::string roadRequestLine(const std::string& url) {
    std::string masked = neturl::redact(url);
    size_t c = masked.find("c=");
    return c == std::string::npos ? masked : masked.substr(c);
}

// Looked at once a frame: the front request, once it has been sent.
class RoadRequestWatcher {
public:
    void watch(std::vector<std::string>& lines, std::ostream& out) {
        NetPacketReqBase* front = NetQueue::share()->getCommandBegin();
        // Sent, or already answered within the frame that sent it.
        if (!front || front->getState() == NetPacketReqBase::kQueued) return;
        if (front == mLastReq && front->getUrl() == mLastUrl) return;
        mLastReq = front;
        mLastUrl = front->getUrl();
        lines.push_back(roadRequestLine(mLastUrl));
        if (lines.back() == mPrinted) {
            ++mRepeats;
            return;
        }
        flush(out);
        mPrinted = lines.back();
        out << "road:   request " << mPrinted << "\n";
    }
    // Says how many more times the last printed request went out, if it did.
    void flush(std::ostream& out) {
        if (mRepeats > 0) out << "road:   the same request " << mRepeats << (mRepeats == 1 ? " more time\n" : " more times\n");
        mRepeats = 0;
        mPrinted.clear();
    }

private:
    NetPacketReqBase* mLastReq = nullptr;
    std::string mLastUrl;
    std::string mPrinted;
    int mRepeats = 0;
};
