#include "events/GiftCalls.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

constexpr const char* kTag = "MyDatabase";

// The answer's "data" object; null (and logged) when the answer is not JSON
// or has none.
const Json::Value* dataOf(const char* name, const NetAnswer& answer) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON", name);
        return nullptr;
    }
    ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", name, answer.logBody());
    const Json::Value& data = jsonscalar::member(answer.root(), "data");
    return data.isNull() ? nullptr : &data;
}

void upsertOf(const NetAnswer& answer) {
    if (answer.isJson()) MyDatabase::share()->upsertMailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}

}  // namespace

void MyDatabase::RGetOnlineReward() { sendCall(PT_GetOnlineReward); }
void MyDatabase::RActiveFeast() { sendCall(PT_ActiveFeast); }
void MyDatabase::RDayInfo_getDayPacket(int day) { sendCall(PT_DayInfoGetDayReward, {{"day", std::to_string(day)}}); }
void MyDatabase::RDayInfo_getAll() { sendCall(PT_DayInfoGetAllReward); }

// Answer 237: the next reward's time and award, as the info answer gives
// them; then the pack is read again, since the reward went into it.
void MyDatabase::ParseGetOnlineReward(const NetAnswer& answer) {
    if (const Json::Value* data = dataOf("ParseGetOnlineReward", answer)) {
        OnlineRewardBlock& b = MNetData::share()->block<OnlineRewardBlock>();
        b.time = JsonValueToInt(jsonscalar::member(*data, "time"));
        b.award = JsonValueToString(jsonscalar::member(*data, "award"));
    }
    upsertOf(answer);
    RInitPackData("", "", "");
}

// Answer 268 stores nothing: the day's rewards arrive with later answers.
void MyDatabase::ParseDayInfoGetDay(const NetAnswer& answer) { (void)dataOf("ParseDayInfoGetDay", answer); }

// Answer 273: the feast's energy, by its absolute value.
void MyDatabase::ParseFeast(const NetAnswer& answer) {
    if (const Json::Value* data = dataOf("ParseFeast", answer)) {
        const int named = JsonValueToInt(jsonscalar::member(*data, "jingli"));
        const long long jingli = std::llabs(static_cast<long long>(named));
        MNetData::share()->block<FeastBlock>().jingli = static_cast<int>(std::min<long long>(jingli, INT_MAX));
        MNetData::share()->addEnergy(named);
    }
    upsertOf(answer);
}
