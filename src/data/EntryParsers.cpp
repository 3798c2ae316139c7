// The parsers of the counts and texts the root layer's after-entering chain
// reads: the online reward, the task and mail counts, the seven-day state.
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {
constexpr const char* kTag = "MyDatabase";

// The answer's "data" object, null when the answer is not JSON or has none.
const Json::Value* answerData(const NetAnswer& answer) {
    if (!answer.isJson()) return nullptr;
    // The returned pointer refers into the answer's own JSON, so it must not outlive the answer. A
    // "data" that is present but null counts as missing.
    const Json::Value& data = jsonscalar::member(answer.root(), "data");
    return data.isNull() ? nullptr : &data;
}

void applyUpsert(MyDatabase* db, const NetAnswer& answer) {
    // "upsert" sits beside "data", so the parsers below call this outside their data check and an
    // answer without "data" still applies it.
    if (answer.isJson()) db->upsertMailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}
}  // namespace

void MyDatabase::ParseGetOnlineRewardInfo(const NetAnswer& answer) {
    // Without "data" the block keeps the time and award of the previous answer; with it both are
    // overwritten together.
    if (const Json::Value* data = answerData(answer)) {
        OnlineRewardBlock& b = MNetData::share()->block<OnlineRewardBlock>();
        b.time = JsonValueToInt(jsonscalar::member(*data, "time"));
        b.award = JsonValueToString(jsonscalar::member(*data, "award"));
    }
    applyUpsert(this, answer);
}

void MyDatabase::ParseGetCurTaskNumber(const NetAnswer& answer) {
    // "data" is the count itself; a negative one would read as "not known".
    if (const Json::Value* data = answerData(answer)) {
        const int n = JsonValueToInt(*data);
        // Zero is a real count and is stored; a negative one leaves the last stored count in
        // place.
        if (n >= 0) MNetData::share()->counts.taskCount = n;
        else ENG_LOGW(kTag, "MyDatabase::ParseGetCurTaskNumber --- negative count %d ignored", n);
    }
    applyUpsert(this, answer);
}

void MyDatabase::ParseGetMailMessageNumber(const NetAnswer& answer) {
    if (const Json::Value* data = answerData(answer)) {
        // The key is read with the spelling "totol"; a respelled key would look up a different
        // member.
        const int n = JsonValueToInt(jsonscalar::member(*data, "totol"));
        if (n >= 0) MNetData::share()->counts.mailTotal = n;
        else ENG_LOGW(kTag, "MyDatabase::ParseGetMailMessageNumber --- negative count %d ignored", n);
    }
    applyUpsert(this, answer);
}

void MyDatabase::ParseDayInfo(const NetAnswer& answer) {
    if (const Json::Value* data = answerData(answer)) {
        DayInfoBlock& b = MNetData::share()->block<DayInfoBlock>();
        const Json::Value& days = jsonscalar::member(*data, "day");
        // "day", "sum" and "log" are handled independently: a part that is absent or null keeps
        // what an earlier answer stored, so an answer may carry just some of them.
        if (!days.isNull()) {
            // Clearing first keeps a shorter list from leaving days of the previous answer behind.
            // It also means a "day" of the wrong kind ends with no days.
            b.days.clear();
            if (days.isArray()) {
                int i = 0;
                for (const Json::Value& e : days) {
                    const Json::Value& jindu = jsonscalar::member(e, "jindu");
                    // The map key is the position in the list, from 0, not the entry's own "day"
                    // value. The braces fill infoMap by member order, so reordering that struct
                    // would silently mix up these values.
                    b.days[i++] = {JsonValueToInt(jsonscalar::member(e, "state")),
                                   JsonValueToInt(jsonscalar::member(e, "get")),
                                   JsonValueToInt(jsonscalar::member(e, "day")),
                                   JsonValueToInt(jsonscalar::member(jindu, "a")),
                                   JsonValueToInt(jsonscalar::member(jindu, "b"))};
                }
            } else {
                ENG_LOGW(kTag, "MyDatabase::ParseDayInfo ------ \"day\" is no list: no days");
            }
        }
        const Json::Value& sum = jsonscalar::member(*data, "sum");
        if (!sum.isNull()) {
            b.sumState = JsonValueToInt(jsonscalar::member(sum, "state"));
            b.sumGet = JsonValueToInt(jsonscalar::member(sum, "get"));
        }
        const Json::Value& log = jsonscalar::member(*data, "log");
        if (!log.isNull()) b.log = JsonValueToInt(log);
    }
    applyUpsert(this, answer);
}
