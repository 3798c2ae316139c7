#pragma once
// The frame the items subsystem's parsers share: start and end lines, the
// answer text when asked (logBody: never a secret), nothing read from an
// answer that is not JSON.
#include "eng/Log.h"
#include "net/NetAnswer.h"

namespace itemsparse {

template <class F>
void parse(const char* name, const NetAnswer& answer, bool logData, F body) {
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ start", name);
    if (logData) ENG_LOGD("MyDatabase", "MyDatabase::%s ------ data : %s", name, answer.logBody());
    if (answer.isJson()) body(answer.root());
    else ENG_LOGW("MyDatabase", "MyDatabase::%s ------ answer is not JSON", name);
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ end", name);
}

}  // namespace itemsparse
