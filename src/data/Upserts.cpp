/*
 * Applies the balances, mail count, experience and energy found in server answers to the shared
 * MNetData. The network layer reaches it through one sink object, whose upsert methods forward to
 * the functions in namespace upsert. Both money paths end in applyMoneyList(), which looks keys up
 * in a single table of setters. Null input leaves the state as it was.
 */
#include "data/Upserts.h"
#include "eng/Numbers.h"

#include <climits>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/NetStateSink.h"

namespace {

constexpr const char* kTag = "MyDatabase";

using eng::clampToInt;

// One balance an upsert may name: its key and how it is written.
struct Balance {
    const char* key;
    void (*apply)(MNetData&, long long value);
    bool viaMailAndMoney;  // applied by upsertMailAndMoney
    bool viaMyMoney;       // applied by upsertMyMoney
};

// The two flags decide which answer may change a balance: "point" is taken only from the
// mail-and-money list, "meijin" only from the my-money list. Values arrive as 64-bit numbers and
// are clamped before they reach an int; hsjy is held as a double and needs no clamp.
const Balance kBalances[] = {
    {"qiubi", [](MNetData& d, long long v) { d.setQiuBi(clampToInt(v)); }, true, true},
    {"euro", [](MNetData& d, long long v) { d.setEuro(clampToInt(v)); }, true, true},
    {"yanjiu", [](MNetData& d, long long v) { d.setYanJiu(clampToInt(v)); }, true, true},
    {"meijin", [](MNetData& d, long long v) { d.setDollar(clampToInt(v)); }, false, true},
    {"fship", [](MNetData& d, long long v) { d.money.fship = clampToInt(v); }, true, true},
    {"point", [](MNetData& d, long long v) { d.money.point = clampToInt(v); }, true, false},
    {"lryu", [](MNetData& d, long long v) { d.lryu = clampToInt(v); }, false, true},
    {"hsjy", [](MNetData& d, long long v) { d.money.hsjy = static_cast<double>(v); }, false, true},
};

// Applies every entry "kind:key:value" of the list whose key the applier
// lists; shorter entries and other keys are skipped.
void applyMoneyList(const std::string& list, bool Balance::*which) {
    if (list.empty()) return;
    MNetData* d = MNetData::share();
    for (const std::string& entry : datatext::split(list, ',')) {
        std::vector<std::string> p = datatext::split(entry, ':');
        // Only the second and third parts are used, so the kind is not checked and anything after
        // the value is ignored. "M:fship:30" assigns 30 to money.fship, replacing the old amount
        // instead of adding to it.
        if (p.size() < 3) continue;
        // The member pointer selects the flag column to test, which lets one loop serve both
        // callers.
        for (const Balance& b : kBalances)
            if (b.*which && p[1] == b.key) b.apply(*d, datatext::toInt64(p[2]));
    }
}

class GameStateSink : public NetStateSink {
public:
    bool itemName(const std::string& itemId, std::string* name) override {
        const Item* item = ItemData::share()->getItem(itemId);
        if (!item) return false;
        // A null name turns the call into a pure existence test; for an unknown item the caller's
        // string is left untouched.
        if (name) *name = item->name;
        return true;
    }
    void setMissingItemCount(int count) override { MNetData::share()->purchase.missingItemCount = count; }
    void setHeartbeatState(int feast, const std::string& ladder) override {
        MNetData* d = MNetData::share();
        d->heartbeat.feast = feast;
        d->heartbeat.ladder = ladder;
    }
    void upsertMailAndMoney(const Json::Value& u) override { upsert::mailAndMoney(u); }
    void upsertMyMoney(const Json::Value& m) override { upsert::myMoney(m); }
    void upsertMyselfInfo(const Json::Value& i) override { upsert::myselfInfo(i); }
};

// Static storage keeps the object alive for the whole run, as the network layer is given only its
// address.
GameStateSink gSink;

}  // namespace

void installGameStateSink() { setNetStateSink(&gSink); }

namespace upsert {

void mailAndMoney(const Json::Value& u) {
    if (u.isNull()) return;
    const Json::Value& mail = jsonscalar::member(u, "mail");
    if (!mail.isNull()) {
        // The count is stored before updateMessageFlag() runs, so the flag update comes after the
        // new number is in place.
        MNetData::share()->counts.unreadMail = jsonscalar::toInt(mail);
        MNetData::share()->updateMessageFlag();
    }
    const std::string money = jsonscalar::toString(jsonscalar::member(u, "M"));
    ENG_LOGD(kTag, "money  %s", money.c_str());
    applyMoneyList(money, &Balance::viaMailAndMoney);
}

// Here the value is itself the list text, whereas mailAndMoney() finds its list under "M".
void myMoney(const Json::Value& m) {
    if (m.isNull()) return;
    applyMoneyList(jsonscalar::toString(m), &Balance::viaMyMoney);
}

void myselfInfo(const Json::Value& i) {
    if (i.isNull()) return;
    MNetData* d = MNetData::share();
    const Json::Value& exp = jsonscalar::member(i, "exp");
    // Level travels only with experience: an answer that has "lv" but no "exp" changes neither.
    if (!exp.isNull()) d->setExp(jsonscalar::toInt(exp), jsonscalar::intIn(i, "lv", jsonscalar::kLevel));
    const Json::Value& cur = jsonscalar::member(i, "curJingli");
    // Current and maximum energy are tested separately, so an answer may carry one and leave the
    // other as it stands.
    if (!cur.isNull()) d->setCurEnergy(jsonscalar::toIntIn(cur, jsonscalar::kCount));
    const Json::Value& max = jsonscalar::member(i, "maxJingli");
    if (!max.isNull()) d->setMaxEnergy(jsonscalar::toIntIn(max, jsonscalar::kCount));
}

}  // namespace upsert
