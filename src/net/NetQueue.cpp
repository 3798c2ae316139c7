/*
 * Sends queued requests one after another, advancing the front one by its state on each execute()
 * call. The first call encodes it into the MyDatabase send buffer and marks it sent, later calls
 * wait, and once the state has been changed elsewhere to answered, a call removes it. The list
 * holds plain pointers and never deletes a request.
 */
#include "net/NetQueue.h"

#include "eng/Log.h"
#include "net/MyDatabase.h"

namespace {
NetQueue* gQueue = nullptr;
}

NetQueue* NetQueue::share() {
    if (!gQueue) gQueue = new NetQueue();
    return gQueue;
}

void NetQueue::destroy() {
    delete gQueue;
    gQueue = nullptr;
}

void NetQueue::addCommand(NetPacketReqBase* req) {
    if (!req) return;
    if (req->getCmd() == PT_InitTimer && isHaveInitTimerCommand()) return;
    if (req->getState() == NetPacketReqBase::kSent) {
        ENG_LOGW("NetQueue", "request %d refused: it is in flight", static_cast<int>(req->getCmd()));
        return;
    }
    // The state is not reset here. A request still marked answered from its last use would be
    // removed by execute() without being sent.
    mList.push_back(req);
}

bool NetQueue::contains(const NetPacketReqBase* req) const {
    for (const NetPacketReqBase* r : mList)
        if (r == req) return true;
    return false;
}

NetPacketReqBase* NetQueue::getCommandBegin() const {
    return mList.empty() ? nullptr : mList.front();
}

void NetQueue::removeCommandBegin() {
    if (!mList.empty()) mList.pop_front();
}

bool NetQueue::isLastOne() const { return mList.size() == 1; }

bool NetQueue::isHaveInitTimerCommand() const {
    return !mList.empty() && mList.front()->getCmd() == PT_InitTimer;
}

void NetQueue::execute() {
    NetPacketReqBase* req = getCommandBegin();
    if (!req) return;
    MyDatabase* db = MyDatabase::share();
    switch (req->getState()) {
    case NetPacketReqBase::kQueued:
        if (req->getCmd() != PT_InitTimer) db->NetRequestBegin();
        db->setURLServer(req->getUrl());
        req->encode(db->sendBytes());
        req->setState(NetPacketReqBase::kSent);
        db->markSendPending(req);
        break;
    case NetPacketReqBase::kSent:
        break;
    default:
        // Tested before the removal, while the finished request still counts. With two requests
        // queued, only the second one calls NetRequestEnd().
        if (isLastOne()) db->NetRequestEnd();
        removeCommandBegin();
        break;
    }
}
