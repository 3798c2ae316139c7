#pragma once
// The frame every squad parser shares, and the player upsert that the
// player-changing answers carry.
#include <json/value.h>

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/NetAnswer.h"
#include "squad/SquadBlock.h"

namespace squadparse {

// Start and end lines, the answer text when asked, nothing for an answer
// that is not JSON, the common upsert last.
template <class F>
void parse(const char* name, const NetAnswer& answer, bool logData, F body, bool logEnd = true,
           bool commonUpsert = true) {
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ start", name);
    if (logData) ENG_LOGD("MyDatabase", "MyDatabase::%s ------ data : %s", name, answer.logBody());
    if (answer.isJson()) {
        body(answer.root(), MNetData::share()->block<SquadBlock>());
        if (commonUpsert) upsert::mailAndMoney(jsonscalar::member(answer.root(), "upsert"));
    } else {
        ENG_LOGW("MyDatabase", "MyDatabase::%s ------ answer is not JSON", name);
    }
    if (logEnd) ENG_LOGD("MyDatabase", "MyDatabase::%s ------ end", name);
}

// A player object read as a record, replacing the squad entry of its key.
void replacePlayer(const Json::Value& hero);
// "upsert"."I"."AP" into the team strength and "upsert"."H"[0] into the squad.
void playerUpsert(const Json::Value& root);

}  // namespace squadparse
