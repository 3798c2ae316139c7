#pragma once
// The frame the mail and daily-activity parsers share: the answer's "data"
// handed on when it is not null, then the common upsert; an answer that is
// not JSON is logged and changes nothing.
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/NetAnswer.h"

namespace eventparse {

template <class F>
void parse(const char* name, const NetAnswer& answer, F read) {
    if (!answer.isJson()) {
        ENG_LOGW("MyDatabase", "MyDatabase::%s ------ answer is not JSON", name);
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    if (!data.isNull()) read(data);
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
}

}  // namespace eventparse
