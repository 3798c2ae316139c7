#pragma once
// The way into the equipment reform screen that the chapter tasks, the daily
// activity, the club league board and the logistics menu share: at once
// when the workshop's level table is held, otherwise through the three
// configuration calls (level table, strengthening costs, cool-down), each
// sent on the answer of the one before; the last answer opens the screen.
#include <functional>

#include "net/MProtocolType.h"

namespace equipmentroad {

// `leave` closes the asking screen first (empty: it stays). True when the
// screen opened at once; otherwise the first call is queued.
bool open(const std::function<void()>& leave);
// Whether `answer` is one of the chain's three answers.
bool inChain(MProtocolType answer);
// The step after one of the chain's answers: the next call is queued and
// its number returned; after the last, `leave` runs, the screen opens and
// 0 is returned (as for an answer outside the chain, which does nothing).
int next(MProtocolType answer, const std::function<void()>& leave);

}  // namespace equipmentroad
