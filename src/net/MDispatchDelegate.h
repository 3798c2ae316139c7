#pragma once
// A receiver of server answers: registered from construction to destruction.
#include "net/MProtocolType.h"

class MDispatchDelegate {
public:
    MDispatchDelegate();
    virtual ~MDispatchDelegate();
    MDispatchDelegate(const MDispatchDelegate&) = delete;
    MDispatchDelegate& operator=(const MDispatchDelegate&) = delete;

    // The answer's number; `data` points to an int 0 for a good answer and to
    // the zero-terminated error text for a failed one. Valid during the call only.
    virtual void NetCmdReceived(MProtocolType type, void* data) = 0;
};
