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
    // Request `type` ended without its answer: a transport failure, an
    // unusable answer, a non-zero code or a parser that failed. Delivered
    // from the per-frame network step like an answer (after the error
    // number's own dispatch, if any), so a receiver clears what ties it to
    // that request. Valid during the call only.
    virtual void NetCmdFailed(MProtocolType type) {}
};
