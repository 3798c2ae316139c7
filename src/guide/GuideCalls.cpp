// The tutorial's progress call. Apart from the overlay, so the network layer
// takes in only the call.
#include <string>

#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

bool MyDatabase::RGuideStepPacket(int step) { return sendCall(PT_GuideStep, {{"step", std::to_string(step)}}); }

// Answer 9: only its upsert is read.
void MyDatabase::ParseGuideStep(const NetAnswer& answer) {
    if (!answer.isJson()) {
        ENG_LOGW("MyDatabase", "MyDatabase::ParseGuideStep ------ answer is not JSON");
        return;
    }
    upsert::mailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}

