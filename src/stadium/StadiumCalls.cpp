/*
 * Sends two parameterless requests and takes in the arena's answer. ParseInitHedge stores the data
 * member in StadiumBlock and hands the upsert member on to upsertMailAndMoney.
 */
#include "stadium/StadiumCalls.h"

#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {
constexpr const char* kTag = "MyDatabase";
}  // namespace

void MyDatabase::RInitHedgePacket() { sendCall(PT_InitHedge, {}); }

void MyDatabase::RTorobPacket() { sendCall(PT_Torob, {}); }

void MyDatabase::ParseInitHedge(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseInitHedge ------ start");
    // Leaving before root() is read means the last count stays and no upsert is applied.
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseInitHedge ------ answer is not JSON, nothing kept");
        ENG_LOGD(kTag, "MyDatabase::ParseInitHedge ------ end");
        return;
    }
    ENG_LOGD(kTag, "MyDatabase::ParseInitHedge ------ data : %s", answer.logBody());
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    // Text is accepted as well as a number, so 15 and "15" both store 15. A null changes nothing
    // and logs nothing.
    if (data.isIntegral() || data.isString() || data.isDouble()) {
        MNetData::share()->block<StadiumBlock>().mInitHedge = jsonscalar::toInt(data);
    } else if (!data.isNull()) {
        // A list or an object is no count of minutes: keep the last one.
        ENG_LOGW(kTag, "MyDatabase::ParseInitHedge ------ data is not a number, kept");
    }
    // Runs whether or not data was usable.
    upsertMailAndMoney(jsonscalar::member(root, "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseInitHedge ------ end");
}
