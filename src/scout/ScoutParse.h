#pragma once
// The frame the black-market and middleman parsers share: start and end
// lines, nothing read from an answer that is not JSON, and `data` handed on
// only when present and not null.
#include <json/value.h>

#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"

namespace scoutparse {

// `body(root, data)` runs for a JSON answer; `data` is null when the answer
// has none. The upsert is the body's.
template <class F>
void parse(const char* name, const NetAnswer& answer, F body) {
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ start", name);
    if (answer.isJson()) {
        const Json::Value& root = answer.root();
        const Json::Value& d = jsonscalar::member(root, "data");
        body(root, d.isNull() ? nullptr : &d);
    } else {
        ENG_LOGW("MyDatabase", "MyDatabase::%s ------ answer is not JSON, nothing kept", name);
    }
    ENG_LOGD("MyDatabase", "MyDatabase::%s ------ end", name);
}

// A copy of a map's record, or the default record when the key is absent.
template <class M>
typename M::mapped_type lookup(const M& m, int key) {
    auto it = m.find(key);
    return it == m.end() ? typename M::mapped_type() : it->second;
}

inline int intOf(const Json::Value& o, const char* key) { return jsonscalar::toInt(jsonscalar::member(o, key)); }

inline void wholeUpsert(const Json::Value& root) {
    MyDatabase::share()->upsertMailAndMoney(jsonscalar::member(root, "upsert"));
}

// The `M` money list of the upsert first, then the whole upsert.
inline void moneyThenWholeUpsert(const Json::Value& root) {
    const Json::Value& up = jsonscalar::member(root, "upsert");
    if (!up.isNull()) MyDatabase::share()->upsertMyMoney(jsonscalar::member(up, "M"));
    wholeUpsert(root);
}

}  // namespace scoutparse
