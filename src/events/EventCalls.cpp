/*
 * Sends the info calls of the welfare events and the calls of the ball-bet games, and stores what
 * their list answers bring. Requests turn their numbers into text parameters and go out through
 * MyDatabase::sendCall; answers come back to the Parse methods, which fill ActivitiesState and
 * BallbetState inside MNetData. The lookups read those same blocks, so they give useful results
 * only after a list answer has been parsed. Where an answer is JSON, its upsert is applied last,
 * once the block is filled.
 */
#include "events/EventCalls.h"

#include "events/WelfareKinds.h"

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

constexpr const char* kTag = "MyDatabase";

// PT_BeatData doubles as the "no info call" marker: a kind missing from the table gives it, and so
// does a table entry whose info is that value. sendKindInfo tests for it, so a real info call must
// not use it.
MProtocolType callOfKind(const std::string& kind) {
    const WelfareKind* k = welfarekinds::find(kind);
    return k ? k->info : PT_BeatData;
}

void sendInfo(MProtocolType call, int id) { MyDatabase::share()->sendCall(call, {{"id", std::to_string(id)}}); }

int intOf(const Json::Value& v, const char* key) { return MyDatabase::JsonValueToInt(jsonscalar::member(v, key)); }
std::string textOf(const Json::Value& v, const char* key) {
    return MyDatabase::JsonValueToString(jsonscalar::member(v, key));
}

}  // namespace

// Looks up with find, so asking for an unknown kind adds no entry to the map. A stored id of 0
// cannot be told apart from a missing kind.
int ActivitiesState::GetIdforReq(const std::string& kind) const {
    auto it = ShowActivitiesIds.find(kind);
    return it == ShowActivitiesIds.end() ? 0 : it->second;
}

bool BallbetState::hasAwardWaiting() const {
    // Stops at the first game whose re is exactly 1; other non-zero values do not count, and an
    // empty map gives false.
    for (const auto& g : mBallbetGames)
        if (g.second.re == 1) return true;
    return false;
}

namespace eventcalls {
// True means the call was handed to sendCall, not that an answer came. The id is not checked: 0
// from GetIdforReq would be sent as "0".
bool sendKindInfo(const std::string& kind, int id) {
    MProtocolType call = callOfKind(kind);
    if (call == PT_BeatData) return false;
    sendInfo(call, id);
    return true;
}
}  // namespace eventcalls

// These ten name their call directly and do not consult the kind table, so a change to that table
// affects sendKindInfo but not them.
void MyDatabase::RUpLvActivities(int id) { sendInfo(PT_ActivitiesUpLv, id); }
void MyDatabase::RActivitiesMoney(int id) { sendInfo(PT_ActivitiesMoney, id); }
void MyDatabase::RActivitiesAllCost(int id) { sendInfo(PT_Activitiesallcost, id); }
void MyDatabase::RActivitiesCollect(int id) { sendInfo(PT_Activitiescollect, id); }
void MyDatabase::RActivitiesReward(int id) { sendInfo(PT_ActivitiesReward, id); }
void MyDatabase::RActivitiesTeamAp(int id) { sendInfo(PT_ActivitiesTeamAp, id); }
void MyDatabase::RActivitiesStage(int id) { sendInfo(PT_ActivitiesStageInfo, id); }
void MyDatabase::RActivitiesSortlv(int id) { sendInfo(PT_ActivitiesSortlv, id); }
void MyDatabase::RActivitiesEuroCost(int id) { sendInfo(PT_ActivitiesallEuroCost, id); }
void MyDatabase::RSinglexchange(int id) { sendInfo(PT_ActivitiesSingleExchange, id); }

void MyDatabase::RballbetGetGameInfo(int gameid, int n) {
    sendCall(PT_BallbetGetGameInfo, {{"gameid", std::to_string(gameid)}, {"N", std::to_string(n)}});
}

// One call carries the stakes on both sides, and a zero stake is still sent: (7, 100, 0) gives
// gameid=7, Abet=100, Bbet=0.
void MyDatabase::RballbetbettingInfo(int gameid, int Abet, int Bbet) {
    sendCall(PT_BallbetBettingInfo,
             {{"gameid", std::to_string(gameid)}, {"Abet", std::to_string(Abet)}, {"Bbet", std::to_string(Bbet)}});
}

void MyDatabase::RBallbetGetAward(int gameid) { sendCall(PT_BallbetGetAward, {{"gameid", std::to_string(gameid)}}); }

void MyDatabase::RBallbetGetfship(int euro) { sendCall(PT_BallbetGetfship, {{"euro", std::to_string(euro)}}); }

// Answer 243: the running events, in list order. Both lists are emptied
// first (also for an answer that is not JSON), so element i of the kinds and
// of the events is always one event; the kind -> id map is only written over,
// so a kind that no longer runs keeps its last id.
void MyDatabase::ParseShowActivities(const NetAnswer& answer) {
    ActivitiesState& a = MNetData::share()->block<ActivitiesState>();
    a.ShowActivitiesKinds.clear();
    a.ShowActivitiesList.clear();
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseShowActivities ------ answer is not JSON");
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& list = jsonscalar::member(jsonscalar::member(root, "data"), "list");
    if (list.isArray()) {
        for (const Json::Value& e : list) {
            ShowActivitiesTypeId t;
            t.type = textOf(e, "type");
            t.id = intOf(e, "id");
            t.name = textOf(e, "name");
            t.html = textOf(e, "html");
            t.start = intOf(e, "start");
            t.end = intOf(e, "end");
            a.ShowActivitiesKinds.push_back(t.type);
            // With "money" listed first as id 5 and then as id 8, the list keeps both events while
            // this map ends at 8.
            a.ShowActivitiesIds[t.type] = t.id;
            // The move comes last because the two lines above still read t.type and t.id.
            a.ShowActivitiesList.push_back(std::move(t));
        }
    } else {
        ENG_LOGW(kTag, "MyDatabase::ParseShowActivities ------ no event list");
    }
    // Outside the list check, so balances are updated even when the answer has no event list.
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
}

// Answer 303: the listed games replace the stored ones.
void MyDatabase::ParseBallBetGetGamePacker(const NetAnswer& answer) {
    BallbetState& b = MNetData::share()->block<BallbetState>();
    // Emptied before the JSON check, so an unreadable answer leaves no games and hasAwardWaiting
    // turns false; mBallbetFship keeps its old value in that case.
    b.mBallbetGames.clear();
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseBallBetGetGamePacker ------ answer is not JSON");
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    if (!data.isNull()) {
        const Json::Value& list = jsonscalar::member(data, "list");
        if (list.isArray()) {
            for (const Json::Value& e : list) {
                BallbetGameInfo g;
                g.id = intOf(e, "id");
                g.Apid = intOf(e, "Apid");
                g.Bpid = intOf(e, "Bpid");
                g.end = intOf(e, "end");
                g.Aaward = intOf(e, "Aaward");
                g.Abetcost = intOf(e, "Abetcost");
                g.Baward = intOf(e, "Baward");
                g.Bbetcost = intOf(e, "Bbetcost");
                g.state = intOf(e, "state");
                g.re = intOf(e, "re");
                g.history = intOf(e, "history");
                g.time = textOf(e, "time");
                g.Aconcedepoints = textOf(e, "Aconcedepoints");
                g.Bconcedepoints = textOf(e, "Bconcedepoints");
                g.APodds = textOf(e, "APodds");
                g.BPodds = textOf(e, "BPodds");
                g.Agoal = textOf(e, "Agoal");
                g.Bgoal = textOf(e, "Bgoal");
                g.betendtime = textOf(e, "betendtime");
                // A repeated id overwrites the earlier game, and walking the map gives ascending
                // ids, not the answer's order.
                b.mBallbetGames[g.id] = std::move(g);
            }
        }
        // Read whenever "data" is present, even if its "list" is not an array.
        b.mBallbetFship = intOf(data, "fship");
    }
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
}

namespace {
// Answers 304, 305 and 306 bring nothing of their own: the stake taken, the
// winnings paid and the fship bought all arrive as balances in the upsert.
void upsertOnly(const char* name, const NetAnswer& answer) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON", name);
        return;
    }
    upsert::mailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}
}  // namespace

void MyDatabase::ParseBallBetBettingPacker(const NetAnswer& answer) { upsertOnly("ParseBallBetBettingPacker", answer); }
void MyDatabase::ParseBallBetGetAwardPacker(const NetAnswer& answer) { upsertOnly("ParseBallBetGetAwardPacker", answer); }
void MyDatabase::ParseBallBetGetFshipPacker(const NetAnswer& answer) { upsertOnly("ParseBallBetGetFshipPacker", answer); }
