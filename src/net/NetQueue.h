#pragma once
// First-in-first-out queue of request instances. Only the front request is
// ever on the wire, so every answer belongs to the front.
#include <list>

#include "net/NetPacketReqBase.h"

class NetQueue {
public:
    static NetQueue* share();
    static void destroy();

    // Appends at the back. Ignores null, a heartbeat while a heartbeat stands
    // at the front, and an instance that is in flight (its answer is still owed).
    void addCommand(NetPacketReqBase* req);
    NetPacketReqBase* getCommandBegin() const;
    void removeCommandBegin();
    bool isLastOne() const;
    bool isHaveInitTimerCommand() const;
    // Whether the instance waits in the queue or is in flight.
    bool contains(const NetPacketReqBase* req) const;
    size_t size() const { return mList.size(); }
    void clear() { mList.clear(); }

    // One step per frame: sends a new front request, or removes an answered one.
    void execute();

private:
    NetQueue() = default;
    std::list<NetPacketReqBase*> mList;
};
