#pragma once
// The frame the cup and friendly parsers share: their log lines, the
// answer's data, lenient member reads and the common upsert.
#include <json/value.h>

#include <string>

#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"

namespace competitionparse {

inline int intOf(const Json::Value& o, const char* key) { return jsonscalar::toInt(jsonscalar::member(o, key)); }
inline std::string textOf(const Json::Value& o, const char* key) {
    return jsonscalar::toString(jsonscalar::member(o, key));
}

// "start", the body and "end" lines of one parser.
struct ParserLog {
    const char* name;
    ParserLog(const char* n, const NetAnswer& answer) : name(n) {
        ENG_LOGD("MyDatabase", "MyDatabase::%s ------ start", name);
        ENG_LOGD("MyDatabase", "MyDatabase::%s ------ data : %s", name, answer.logBody());
    }
    ~ParserLog() { ENG_LOGD("MyDatabase", "MyDatabase::%s ------ end", name); }
    ParserLog(const ParserLog&) = delete;
    ParserLog& operator=(const ParserLog&) = delete;
};

// The answer's data, or null when the body is no JSON or has none.
inline const Json::Value* dataOf(const NetAnswer& answer) {
    if (!answer.isJson()) return nullptr;
    const Json::Value& d = jsonscalar::member(answer.root(), "data");
    return d.isNull() ? nullptr : &d;
}

inline void applyUpsert(const NetAnswer& answer) {
    if (answer.isJson()) MyDatabase::share()->upsertMailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}

}  // namespace competitionparse
