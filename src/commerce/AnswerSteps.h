#pragma once
// The shape the logistics and business parsers share: log the start, stop
// on a body that is not JSON, hand a non-null "data" to the reader, apply
// the answer's "upsert", log the end. Header only.
#include <json/value.h>

#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/NetAnswer.h"

namespace answersteps {

// A list of the answer, or null (which iterates nothing) when the value is
// not a list: an object here must not be read as its members.
inline const Json::Value& list(const Json::Value& v) {
    static const Json::Value kNone;
    return v.isArray() ? v : kNone;
}

// Runs `readData(data)` when "data" is not null, then the upsert. The money
// list "M" goes through upsert::myMoney first when `myMoneyToo` is set.
template <class ReadData>
void run(const NetAnswer& answer, const char* who, ReadData readData, bool myMoneyToo = false) {
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ start", who);
    if (!answer.isJson()) {
        ENG_LOGW("MyDatabase", "MyDatabase::%s ------ answer is not JSON, nothing stored", who);
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    if (!data.isNull()) readData(data);
    const Json::Value& up = jsonscalar::member(root, "upsert");
    if (myMoneyToo && !up.isNull()) upsert::myMoney(jsonscalar::member(up, "M"));
    upsert::mailAndMoney(up);
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ end", who);
}

}  // namespace answersteps
