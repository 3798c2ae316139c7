// The welfare events' claim calls and the parsers of every info and claim
// answer. A claim answer carries the whole tier list again, so each kind's
// info and claim answers share one reader.
#include <map>
#include <string>

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "events/WelfareState.h"
#include "net/AnswerBounds.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

constexpr const char* kTag = "MyDatabase";

using jsonscalar::member;

int intOf(const Json::Value& v, const char* key) { return MyDatabase::JsonValueToInt(member(v, key)); }
std::string textOf(const Json::Value& v, const char* key) { return MyDatabase::JsonValueToString(member(v, key)); }

WelfareState& welfare() { return MNetData::share()->block<WelfareState>(); }

// What one kind's answers do to the state: `clear` empties the members they
// replace, `read` fills them from the answer's root.
struct Reader {
    void (*clear)();
    void (*read)(const Json::Value& root);
};

// The frame of every parser here: the members the kind's answers replace
// are emptied before anything is read, so an answer that is not JSON leaves
// them empty (it is logged and read no further); otherwise the reader gets
// the root, then the upsert is applied where the kind's answers carry one.
void parse(const char* name, const NetAnswer& answer, bool withUpsert, const Reader& reader) {
    reader.clear();
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON", name);
        return;
    }
    ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", name, answer.logBody());
    const Json::Value& root = answer.root();
    reader.read(root);
    if (withUpsert) upsert::mailAndMoney(member(root, "upsert"));
}

// "start" and "end" of data.info; the old period stays when there is none.
void readPeriod(const Json::Value& data, ActivityPeriod& period) {
    const Json::Value& info = member(data, "info");
    if (info.isNull()) return;
    period.startime = intOf(info, "start");
    period.endtime = intOf(info, "end");
}

// The tiers of data.list, each stored under the key `keyOf` gives it, into
// the emptied map (so a tier the answer no longer lists is gone).
template <class Rec, class ReadTier, class KeyOf>
void readTiers(const Json::Value& root, ActivityPeriod& period, std::map<int, Rec>& tiers, ReadTier readTier,
               KeyOf keyOf) {
    const Json::Value& data = member(root, "data");
    readPeriod(data, period);
    const Json::Value& list = member(data, "list");
    if (!list.isArray()) return;
    int index = 0;
    for (const Json::Value& e : answerbounds::first(list, answerbounds::kActivityTiers, "activity tiers")) {
        Rec r;
        readTier(e, r);
        tiers[keyOf(r, index++)] = std::move(r);
    }
}

// The common tier shape: "key", "award", "ok".
template <class Rec>
void readKeyTier(const Json::Value& e, Rec& r) {
    r.key = intOf(e, "key");
    r.award = textOf(e, "award");
    r.ok = intOf(e, "ok");
}
template <class Rec>
int byKey(const Rec& r, int) {
    return r.key;
}

void readUpLv(const Json::Value& root) {
    WelfareState& w = welfare();
    readTiers(
        root, w.UpLvtime, w.ActivitiesUpLvMap,
        [](const Json::Value& e, ActivitiesUpLvReward& r) {
            r.lv = intOf(e, "lv");
            r.award = textOf(e, "award");
            r.ok = intOf(e, "ok");
        },
        [&w](const ActivitiesUpLvReward& r, int) {
            w.ActivitiesUpLvLevels.push_back(r.lv);
            return r.lv;
        });
}

// The four plans, in the order the page has always read them; a plan the
// answer lacks is stored as an empty one (under plan id 0).
void readMoney(const Json::Value& root) {
    std::map<int, ActivitiesManagerMoney>& plans = welfare().ActivitiesMoneyMap;
    const Json::Value& list = member(member(root, "data"), "list");
    if (list.isNull()) return;
    for (const char* plan : {"3003", "3002", "3001", "3004"}) {
        const Json::Value& e = member(list, plan);
        ActivitiesManagerMoney m;
        m.id = intOf(e, "id");
        m.price = intOf(e, "price");
        m.ok = intOf(e, "ok");
        m.buy = intOf(e, "buy");
        m.dnum = intOf(e, "dnum");
        m.PC = textOf(e, "PC");
        m.day = textOf(e, "day");
        m.full = textOf(e, "full");
        m.heroname = textOf(e, "heroname");
        plans[m.id] = std::move(m);
    }
}

void readAllCost(const Json::Value& root) {
    WelfareState& w = welfare();
    readTiers(root, w.AllCosttime, w.ActivitiesAllCostMap, readKeyTier<Activities_allcost>, byKey<Activities_allcost>);
}
void readEuroCost(const Json::Value& root) {
    WelfareState& w = welfare();
    readTiers(root, w.EuroCosttime, w.ActivitiesEuroCostMap, readKeyTier<Activities_allcost>,
              byKey<Activities_allcost>);
}
void readTeamAp(const Json::Value& root) {
    WelfareState& w = welfare();
    readTiers(root, w.TeamAptime, w.ActivitiesTeamApMap, readKeyTier<ActivitiesTeamAp_Info>,
              byKey<ActivitiesTeamAp_Info>);
}
void readStage(const Json::Value& root) {
    WelfareState& w = welfare();
    readTiers(
        root, w.Stagetime, w.ActivitiesStageMap,
        [](const Json::Value& e, ActivitiesStage_info& r) {
            readKeyTier(e, r);
            r.name = textOf(e, "name");
        },
        byKey<ActivitiesStage_info>);
}
// Ranking tiers are stored by their position in the answer.
void readSortlv(const Json::Value& root) {
    WelfareState& w = welfare();
    readTiers(
        root, w.Sortlvtime, w.ActivitiesSortlvMap,
        [](const Json::Value& e, ActivitiesSortlvInfo& r) {
            r.start = intOf(e, "start");
            r.end = intOf(e, "end");
            r.award = textOf(e, "award");
            r.ok = intOf(e, "ok");
        },
        [](const ActivitiesSortlvInfo&, int index) { return index; });
}
void readSingle(const Json::Value& root) {
    WelfareState& w = welfare();
    readTiers(
        root, w.Singletime, w.ActivitiesSingleMap,
        [](const Json::Value& e, ActivitiesSingleInfo& r) {
            readKeyTier(e, r);
            r.A = intOf(e, "A");
            r.B = intOf(e, "B");
        },
        byKey<ActivitiesSingleInfo>);
}

void readCollectWord(const Json::Value& root) {
    WelfareState& w = welfare();
    const Json::Value& data = member(root, "data");
    const Json::Value& info = member(data, "info");
    if (!info.isNull()) {
        w.CollectWordInfo.id = intOf(info, "id");
        w.CollectWordInfo.startime = intOf(info, "start");
        w.CollectWordInfo.endtime = intOf(info, "end");
        w.CollectWordInfo.html = textOf(info, "html");
    }
    const Json::Value& list = member(data, "list");
    if (!list.isArray()) return;
    for (const Json::Value& e : list)
        w.ActivitiesCollectWordList.push_back({intOf(e, "pos"), textOf(e, "con"), textOf(e, "award")});
}

// The one-reward event keeps everything until an answer names it.
void readReward(const Json::Value& root) {
    RewardInfoRec& r = welfare().RewardInfo;
    const Json::Value& data = member(root, "data");
    const Json::Value& info = member(data, "info");
    if (!info.isNull()) {
        r.award = textOf(info, "award");
        r.html = textOf(info, "html");
        r.startime = intOf(info, "start");
        r.endtime = intOf(info, "end");
    }
    r.ok = intOf(data, "ok");
}

void clearNothing() {}
// Answers that store nothing: what they grant arrives with a later upsert.
void readNothing(const Json::Value&) {}

const Reader kUpLv{[] {
                       welfare().ActivitiesUpLvLevels.clear();
                       welfare().ActivitiesUpLvMap.clear();
                   },
                   readUpLv};
const Reader kMoney{[] { welfare().ActivitiesMoneyMap.clear(); }, readMoney};
const Reader kCollectWord{[] { welfare().ActivitiesCollectWordList.clear(); }, readCollectWord};
const Reader kReward{clearNothing, readReward};
const Reader kAllCost{[] { welfare().ActivitiesAllCostMap.clear(); }, readAllCost};
const Reader kEuroCost{[] { welfare().ActivitiesEuroCostMap.clear(); }, readEuroCost};
const Reader kTeamAp{[] { welfare().ActivitiesTeamApMap.clear(); }, readTeamAp};
const Reader kStage{[] { welfare().ActivitiesStageMap.clear(); }, readStage};
const Reader kSortlv{[] { welfare().ActivitiesSortlvMap.clear(); }, readSortlv};
const Reader kSingle{[] { welfare().ActivitiesSingleMap.clear(); }, readSingle};
const Reader kNothing{clearNothing, readNothing};

void sendIdKey(MProtocolType call, int id, const char* keyName, int key) {
    MyDatabase::share()->sendCall(call, {{"id", std::to_string(id)}, {keyName, std::to_string(key)}});
}
void sendId(MProtocolType call, int id) { MyDatabase::share()->sendCall(call, {{"id", std::to_string(id)}}); }

}  // namespace

// ---------------------------------------------------------------- claims

void MyDatabase::RUpLvActivities_getReward(int id, int lv) { sendIdKey(PT_ActivitiesUpLvGetReward, id, "lv", lv); }
void MyDatabase::RActivitiesMoneyGetReward(int id, int key) { sendIdKey(PT_ActivitiesMoneyGetReward, id, "key", key); }
void MyDatabase::RActivitiesMoneyBuyPlan(int id, int key) { sendIdKey(PT_ActivitiesMoneyBuyPlan, id, "key", key); }
void MyDatabase::RActivitiesCollectReward(int id, int pos) { sendIdKey(PT_ActivitiesCollectGetReward, id, "pos", pos); }
void MyDatabase::RActivitiesRewardGetReward(int id) { sendId(PT_ActivitiesRewardGetReward, id); }
void MyDatabase::RActivitiesAllCostReward(int id, int key) {
    sendIdKey(PT_ActivitiesallcostGetReward, id, "key", key);
}
void MyDatabase::RActivitiesAllEuroCostReward(int id, int key) {
    sendIdKey(PT_ActivitiesallEuroCostReward, id, "key", key);
}
// The code goes out as typed, percent-encoded; an empty code too.
void MyDatabase::RExchangeReward(const std::string& code) { sendCall(PT_ExchangeReward, {{"code", code}}); }
void MyDatabase::RActivitiesTeamApGetReward(int id, int key) {
    sendIdKey(PT_ActivitiesTeamApGetAward, id, "key", key);
}
void MyDatabase::RActivitiesStageGetaward(int id, int key) { sendIdKey(PT_ActivitiesStageGetaward, id, "key", key); }
// The server picks the tier of the player's rank.
void MyDatabase::RActivitiesSortlvGetaward(int id) { sendId(PT_ActivitiesSortlvGetreward, id); }
void MyDatabase::RSinglexchangeGetAward(int id, int key) {
    sendIdKey(PT_ActivitiesSingleExchangeAward, id, "key", key);
}

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseUPLVActivities(const NetAnswer& a) { parse("ParseUPLVActivities", a, true, kUpLv); }
void MyDatabase::ParseUPLVActivitiesGetReward(const NetAnswer& a) {
    parse("ParseUPLVActivitiesGetReward", a, true, kUpLv);
}
void MyDatabase::ParseActivitiesMoney(const NetAnswer& a) { parse("ParseActivitiesMoney", a, true, kMoney); }
void MyDatabase::ParseActivitiesMoneyGetReward(const NetAnswer& a) {
    parse("ParseActivitiesMoneyGetReward", a, true, kMoney);
}
// The euro a purchase leaves comes only from the upsert's own "euro" entry.
void MyDatabase::ParseActivitiesMoneyBuyPlan(const NetAnswer& a) {
    parse("ParseActivitiesMoneyBuyPlan", a, true, kMoney);
}

void MyDatabase::ParseActivitiesCollectWord(const NetAnswer& a) {
    parse("ParseActivitiesCollectWord", a, true, kCollectWord);
}
void MyDatabase::ParseActivitiesCollectWordreward(const NetAnswer& a) {
    parse("ParseActivitiesCollectWordreward", a, false, kNothing);
}

void MyDatabase::ParseActivitiesReward(const NetAnswer& a) { parse("ParseActivitiesReward", a, true, kReward); }
void MyDatabase::ParseActivitiesReward_getReward(const NetAnswer& a) {
    parse("ParseActivitiesReward_getReward", a, false, kNothing);
}

void MyDatabase::ParseActivitiesAllCost(const NetAnswer& a) { parse("ParseActivitiesAllCost", a, true, kAllCost); }
void MyDatabase::ParseActivitiesAllCostGetReward(const NetAnswer& a) {
    parse("ParseActivitiesAllCostGetReward", a, true, kAllCost);
}
void MyDatabase::ParseActivitiesEuroCost(const NetAnswer& a) { parse("ParseActivitiesEuroCost", a, true, kEuroCost); }
void MyDatabase::ParseActivitiesEuroCostReward(const NetAnswer& a) {
    parse("ParseActivitiesEuroCostReward", a, true, kEuroCost);
}
void MyDatabase::ParesExchangeReward(const NetAnswer& a) { parse("ParesExchangeReward", a, false, kNothing); }
void MyDatabase::ParseActivitiesTeamAp(const NetAnswer& a) { parse("ParseActivitiesTeamAp", a, true, kTeamAp); }
void MyDatabase::ParseActivitiesTeamApGetAward(const NetAnswer& a) {
    parse("ParseActivitiesTeamApGetAward", a, true, kTeamAp);
}
void MyDatabase::ParseActivitiesStageInfo(const NetAnswer& a) { parse("ParseActivitiesStageInfo", a, true, kStage); }
void MyDatabase::ParseActivitiesStageGetAward(const NetAnswer& a) {
    parse("ParseActivitiesStageGetAward", a, true, kStage);
}
void MyDatabase::ParseActivitiesSortlv(const NetAnswer& a) { parse("ParseActivitiesSortlv", a, true, kSortlv); }
void MyDatabase::ParseActivitiesSortlvGetreward(const NetAnswer& a) {
    parse("ParseActivitiesSortlvGetreward", a, true, kSortlv);
}
// The single-recharge answers apply no upsert.
void MyDatabase::ParseActivitiesSinglexchange(const NetAnswer& a) {
    parse("ParseActivitiesSinglexchange", a, false, kSingle);
}
void MyDatabase::ParseActivitiesSingleExchangeAward(const NetAnswer& a) {
    parse("ParseActivitiesSingleExchangeAward", a, false, kSingle);
}
