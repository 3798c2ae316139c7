// The manager card's answer (c=user/info) and the three VIP calls.
#include "city/ManagerCalls.h"

#include <string>

#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/Records.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {

constexpr const char* kTag = "MyDatabase";

using jsonscalar::member;

// The shared null value lets this return a reference in every case. Otherwise the reference points
// into the answer and must not outlive it.
const Json::Value& dataOf(const NetAnswer& answer) {
    static const Json::Value null;
    return answer.isJson() ? member(answer.root(), "data") : null;
}

// The upsert part stands beside "data" in the answer, so the parsers apply it even when data is
// missing or refused.
void applyUpsert(MyDatabase* db, const NetAnswer& answer) {
    if (answer.isJson()) db->upsertMailAndMoney(member(answer.root(), "upsert"));
}

int intOf(const Json::Value& obj, const char* key) { return MyDatabase::JsonValueToInt(member(obj, key)); }

// The claimed list: texts of numbers joined by ",", appended in order.
void refillClaimed(const Json::Value& data, std::vector<int>& claimed) {
    // Anything but an array adds nothing; emptying the old list is left to the caller.
    if (!data.isArray()) return;
    for (Json::ArrayIndex i = 0; i < data.size(); ++i) {
        const std::string text = MyDatabase::JsonValueToString(data[i]);
        if (text.empty()) continue;
        // One text may hold several numbers: ["1,2", "5"] appends 1, 2, 5. Empty parts are
        // skipped, so "3,,4" gives 3 and 4; repeated numbers are kept.
        for (const std::string& part : Utils::split(text, ","))
            if (!part.empty()) claimed.push_back(static_cast<int>(Utils::strtolong(part)));
    }
}

}  // namespace

// Only sends the request, with the level as text; the claimed list changes when ParseUserVipAward
// gets the answer.
void MyDatabase::ReqUserVipAward(int level) {
    sendCall(PT_UserVipInfoAward, {{"id", std::to_string(level)}});
}

// An object replaces the whole card, missing data leaves it as it was, and any other kind is
// logged and also leaves it.
void MyDatabase::ParseUserInfo(const NetAnswer& answer) {
    const Json::Value& data = dataOf(answer);
    if (data.isObject()) {
        // One manager per card: what this answer leaves out stays empty
        // rather than showing the previous manager's.
        ManagerInfoSC& card = MNetData::share()->block<ManagerInfoSC>();
        card = ManagerInfoSC();
        card.wage = intOf(data, "wage");
        card.price = intOf(data, "price");
        card.rank = jsonscalar::intIn(data, "rank", jsonscalar::kPlace);
        const Json::Value& info = member(data, "info");
        // A part that is absent keeps the empty value from the reset above.
        if (!info.isNull()) fill::FillUserInfo(info, card.info);
        const Json::Value& money = member(data, "money");
        if (!money.isNull()) fill::FillMoney(money, card.money);
        const Json::Value& heroes = member(data, "hero");
        if (heroes.isArray()) {
            for (Json::ArrayIndex i = 0; i < heroes.size(); ++i) {
                // A fresh record each round, so fields missing from one hero are not filled from
                // the one before.
                SPlayerBaseInfo p;
                FillPlayerBaseInfoByData(heroes[i], &p);
                // Two heroes with the same key end as one, the later.
                card.hero[p.key] = p;
            }
        }
        const Json::Value& builds = member(data, "build");
        if (builds.isArray()) {
            // The loop runs over what answerbounds::first lets through for kBuildings, not over
            // the raw array. Entries keep the answer's order.
            for (const Json::Value& b : answerbounds::first(builds, answerbounds::kBuildings, "user/info build"))
                card.buildings.emplace_back(intOf(b, "id"), intOf(b, "val"));
        }
    } else if (!data.isNull()) {
        ENG_LOGW(kTag, "MyDatabase::ParseUserInfo ------ data is not an object, card kept");
    }
    applyUpsert(this, answer);
    ENG_LOGD(kTag, "MyDatabase::ParseUserInfo ------ end");
}

// Writes the level and its progress only; the claimed list in the same VipState is left to the two
// parsers below.
void MyDatabase::ParseUserVipInfo(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseUserVipInfo ------ start");
    const Json::Value& data = dataOf(answer);
    if (!data.isNull()) {
        VipState& v = MNetData::share()->block<VipState>();
        v.vip = jsonscalar::intIn(data, "vip", jsonscalar::kLevel);
        v.now = intOf(data, "now");
        v.max = intOf(data, "max");
    }
    applyUpsert(this, answer);
    ENG_LOGD(kTag, "MyDatabase::ParseUserVipInfo ------ end");
}

void MyDatabase::ParseUserVipInfoInitData(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseUserVipInfoInitData ------ start");
    const Json::Value& data = dataOf(answer);
    // Without data the old list stays. Data that is present but not an array empties it, since the
    // clearing comes before refillClaimed looks at the kind.
    if (!data.isNull()) {
        std::vector<int>& claimed = MNetData::share()->block<VipState>().claimed;
        claimed.clear();
        refillClaimed(data, claimed);
    }
    applyUpsert(this, answer);
    ENG_LOGD(kTag, "MyDatabase::ParseUserVipInfoInitData ------ end");
}

// The answer is taken as the complete list, not as an addition: the old one is cleared
// unconditionally, so an answer without data leaves it empty.
void MyDatabase::ParseUserVipAward(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseUserVipAward ------ start");
    std::vector<int>& claimed = MNetData::share()->block<VipState>().claimed;
    claimed.clear();
    refillClaimed(dataOf(answer), claimed);
    applyUpsert(this, answer);
    ENG_LOGD(kTag, "MyDatabase::ParseUserVipAward ------ end");
}
