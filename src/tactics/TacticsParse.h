#pragma once
// The frame the department's parsers share: start and end lines, the answer
// text when asked, nothing read from an answer that is not JSON, the common
// upsert last. The body gets the root and the feature's state block.
#include <json/value.h>

#include <string>

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/NetAnswer.h"
#include "tactics/TacticsBlock.h"

namespace tacticsparse {

inline int intOf(const Json::Value& obj, const char* key) {
    return jsonscalar::toInt(jsonscalar::member(obj, key));
}
inline std::string textOf(const Json::Value& obj, const char* key) {
    return jsonscalar::toString(jsonscalar::member(obj, key));
}

template <class Block = TacticsBlock, class F>
void parse(const char* name, const NetAnswer& answer, bool logData, F body) {
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ start", name);
    if (logData) ENG_LOGD("MyDatabase", "MyDatabase::%s ------ data : %s", name, answer.logBody());
    if (answer.isJson()) {
        body(answer.root(), MNetData::share()->block<Block>());
        upsert::mailAndMoney(jsonscalar::member(answer.root(), "upsert"));
    } else {
        ENG_LOGW("MyDatabase", "MyDatabase::%s ------ answer is not JSON, nothing kept", name);
    }
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ end", name);
}

}  // namespace tacticsparse
