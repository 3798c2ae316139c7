/*
 * Answers the line-up, player, skill and snatch calls of the scripted account. Many replies are
 * constant JSON passed to answerChecked; the handlers that depend on the request or on state build
 * theirs and finish through the account's answer. Two pieces of state are shared: a Team made here
 * for the wage cap and bench slots, and the account's ClubState, which pays for a star-up. Each
 * has its own lock, no handler holds both, and the lock is released before the account's answer is
 * called.
 */
#include "standin/SquadAnswers.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "standin/CheckedAnswers.h"

namespace testsupport {
namespace {

// The star table and its costs as the server sends them.
const char* const kStarTable = R"({"code":0,"data":[{"id":1,"att":0,"ilv":20,"lv":20,"skn":0},
    {"id":2,"att":3,"ilv":30,"lv":30,"skn":0},{"id":3,"att":6,"ilv":40,"lv":40,"skn":0},
    {"id":4,"att":9,"ilv":50,"lv":50,"skn":0},{"id":5,"att":12,"ilv":60,"lv":60,"skn":0}]})";
// "sub2" is half the qiubi of "sub": 150 of 300, and 100 of 200. The row with id 4 names the price
// that hero/RStar reports, so the two must change together.
const char* const kStarCostTable = R"({"code":0,"data":[{"qlv":4,"id":4,"sub":"M:qiubi:300,M:yanjiu:40,P:1001:2",
    "sub2":"M:qiubi:150"},{"qlv":4,"id":3,"sub":"M:qiubi:200,M:yanjiu:20,P:1001:1","sub2":"M:qiubi:100"}]})";

// The line-up's purchases: the wage cap and the open bench slots.
struct Team {
    // Guards wage and bench, which several handlers read and change.
    std::mutex lock;
    int wage = kWageCap;
    // The starting 2 is also the 2 that slots() subtracts to get the slots bought; change both
    // together.
    int bench = 2;
    // Limits all bench slots, not the purchases: from 2 slots, three purchases succeed.
    static constexpr int kBenchMax = 5;
    // Needs the lock held by the caller and does not take it. With three slots it gives num 3, buy
    // 1 and the next price "P:3001:3", so the price grows by one item with each slot.
    Json::Value slots() const {
        Json::Value data(Json::objectValue);
        data["num"] = bench;
        data["buy"] = bench - 2;
        data["buyMax"] = kBenchMax;
        data["cost"] = "P:3001:" + std::to_string(bench);
        return data;
    }
    Json::Value info() {
        // Takes the lock itself, so it must not be called by code that already holds it; such code
        // uses slots().
        std::lock_guard<std::mutex> g(lock);
        Json::Value data = slots();
        data["key"] = 77;
        data["tid"] = 3;
        data["wage"] = wage;
        data["buywageitem"] = "P:3001:2";
        Json::Value hero(Json::arrayValue);
        // Keeps the order of lineupKeys().
        for (int key : lineupKeys()) hero.append(key);
        data["hero"] = hero;
        // Lists two layouts, of which 77 is also the current "key" above.
        Json::Value zx(Json::arrayValue);
        zx.append(77);
        zx.append(78);
        data["zx"] = zx;
        return data;
    }
};

// What the skill and snatch calls answer: the skill page's slots and
// understanding, the sandglasses, and two clubs to snatch from.
constexpr const char* kSkillInfo =
    R"({"code":0,"data":{"num":2,"maxLv":5,"meijin":"0","ttl":0,"sub":[],"refresh":{"free":2,"sub":"P:3001:1"}}})";
// An understanding offers three skills ("rs"); the grasped one is kept
// in the cache until it is saved or the understanding restarts.
constexpr const char* kSkillRefresh =
    R"({"code":0,"data":{"ttl":0,"sknum":1,"sub":"P:3001:1","cache":{"rs":[302,303,304],"id":0,"pos":0,"num":1}}})";
// The same cache as in kSkillRefresh, with id now 303, one of the three offered. skill/save writes
// that same 303, so all of these must agree.
constexpr const char* kSkillStudy =
    R"({"code":0,"data":{"skill":303,"num":1,"sub":"P:3001:1","add":"","cache":{"rs":[302,303,304],"id":303,"pos":0,"num":1}}})";
// Puts the cache id back to 0 and offers the same three skills again.
constexpr const char* kSkillReset =
    R"({"code":0,"data":{"sub":"P:3001:1","add":"","cache":{"rs":[302,303,304],"id":0,"pos":0,"num":1}}})";
constexpr const char* kSkillGoUp =
    R"({"code":0,"data":{"safe":0,"flag":1,"end":0,"cost":"M:yanjiu:100","skill":{"id":301,"lv":2},)"
    R"("sub":[{"own":1,"sub":"P:3001:3"},{"own":0,"sub":"P:1001:1"}]}})";
// The first entry's 600 is also what skill/useSafe answers, whichever entry was asked for.
constexpr const char* kSafeInfo =
    R"({"code":0,"data":[{"key":1,"safe":600,"cost":"M:20"},{"key":2,"safe":3600,"cost":"M:80"}]})";
constexpr const char* kSnatchGo =
    R"({"code":0,"data":{"num":0,"max":5,"eid":1001,"flag":1,"cost":"M:qiubi:20","team":[)"
    R"({"name":"Harbour Town","AP":900,"uid":70,"ico":"t1","robot":1,"type":1},)"
    R"({"name":"Riverside","AP":800,"uid":71,"ico":"t2","robot":0,"type":2}]}})";
// Names uid 70, the first club of kSnatchGo, whichever club the request chose.
constexpr const char* kSnatchRun =
    R"({"code":0,"data":{"key":1,"user":70,"award":"M:qiubi:100,M:yanjiu:20,P:1001:1","name":"Harbour Town","ico":"t1","res":[2,1]}})";
constexpr const char* kSnatchTeams =
    R"({"code":0,"data":{"team":[{"name":"Old Mill","AP":700,"uid":72,"ico":"t3","robot":1,"type":3}]}})";
// The "item" text is repeated in the hero/del answer, so the preview and the retirement show the
// same return.
constexpr const char* kRetireInfo = R"({"code":0,"data":{"item":"M:qdxld:20,M:yanjiu:300,P:1001:2","sub":""}})";

}  // namespace

void installSquadAnswers(StandInServer& server, const ScriptedAccount& account) {
    // The handlers run long after this function returns, so they capture this copy and not the
    // caller's reference.
    const ScriptedAccount a = account;
    // Held by shared pointer, so the club state lives as long as the hero/RStar handler.
    std::shared_ptr<ClubState> club = account.club();
    auto team = std::make_shared<Team>();
    server.respond("team/getInfo", [a, team](const RecordedRequest& r) { return a.answer(r, team->info(), Json::Value()); });
    answerChecked(server, account, "team/setInfo", R"({"code":0,"data":1,"upsert":{"I":{"AP":12400}}})");
    answerChecked(server, account, "team/enable", R"({"code":0,"data":1,"upsert":{"I":{"AP":12100}}})");
    answerChecked(server, account, "team/effectGroup", R"({"code":0,"data":[1,2]})");
    // Each call adds 200 with no upper limit: 1200 becomes 1400, then 1600. The price of the next
    // step stays the same.
    server.respond("team/buywage", [a, team](const RecordedRequest& r) {
        Json::Value data(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(team->lock);
            team->wage += 200;
            data["wage"] = team->wage;
            data["next"] = "P:3001:2";
        }
        return a.answer(r, data, Json::Value());
    });
    server.respond("team/buyPos", [a, team](const RecordedRequest& r) {
        Json::Value data;
        {
            std::lock_guard<std::mutex> g(team->lock);
            // Refuses before anything changes. From 2 slots, three calls bring 3, 4 and 5, and the
            // fourth gets pos_max.
            if (team->bench >= Team::kBenchMax) return a.refuse("pos_max");
            ++team->bench;
            // Read under the same lock as the increase, so the answer shows this purchase and not
            // a later one.
            data = team->slots();
        }
        return a.answer(r, data, Json::Value());
    });

    // The players' pages: the star tables, star-up, break-up, equipment,
    // retirement and inheritance.
    server.answerWhen("init/config", "key", "hero@slv", kStarTable);
    server.answerWhen("init/config", "key", "hero@star", kStarCostTable);
    server.respond("hero/RStar", [a, club](const RecordedRequest& r) {
        Json::Value upsert(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(club->lock);
            // Payment and balances share one lock, so the amounts sent are those right after this
            // payment. A refusal returns before any player record is made.
            if (!payPrice(*club, "M:qiubi:300,M:yanjiu:40")) return a.refuse("money_notEnough");
            upsert["M"] = club->moneyUpsert({"qiubi", "yanjiu"});
        }
        Json::Value hero(Json::objectValue);
        // A missing or non-numeric key becomes 0. The player is not looked up, and qlv is 5 for
        // any key.
        hero["key"] = std::atoi(r.param("key").c_str());
        hero["qlv"] = 5;
        upsert["H"].append(hero);
        Json::Value data(Json::objectValue);
        data["sub"] = "M:qiubi:300,M:yanjiu:40,P:1001:2";
        return a.answer(r, data, upsert);
    });
    answerChecked(server, account, "hero/sover", R"({"code":0,"data":{"sub":"P:1001:1,M:qiubi:50"}})");
    answerChecked(server, account, "hero/over", R"({"code":0,"data":{"sub":"M:qiubi:200"}})");
    // Sends back a record holding only the key asked for; the equipment in the request is not
    // looked at.
    server.respond("hero/Equip", [a](const RecordedRequest& r) {
        Json::Value hero(Json::objectValue);
        hero["key"] = std::atoi(r.param("key").c_str());
        Json::Value upsert(Json::objectValue);
        upsert["H"].append(hero);
        return a.answer(r, Json::Value(Json::objectValue), upsert);
    });
    answerChecked(server, account, "hero/delcb", kRetireInfo);
    answerChecked(server, account, "hero/del", R"({"code":0,"data":{"item":"M:qdxld:20,M:yanjiu:300,P:1001:2"}})");
    // Names player 9006 whatever the request says.
    answerChecked(server, account, "hero/inherit", R"({"code":0,"upsert":{"H":[{"key":9006,"slv":2,"lv":14}]}})");

    // The skill page and its pop-ups.
    answerChecked(server, account, "skill/getInfo", kSkillInfo);
    answerChecked(server, account, "skill/refresh", kSkillRefresh);
    answerChecked(server, account, "skill/study", kSkillStudy);
    // The grasped skill (303) takes the understanding's slot (0). The
    // client replaces the whole player by the upsert's record, so it is the
    // squad's player with the new skill.
    server.respond("skill/save", [a](const RecordedRequest& r) {
        const int key = std::atoi(r.param("key").c_str());
        Json::Value hero(Json::objectValue);
        // Starts from the full squad record. A key outside the squad finds nothing, and the answer
        // then holds only the key and the skill set below.
        for (const Json::Value& p : squadPlayers())
            if (p["key"].asInt() == key) hero = p;
        hero["key"] = key;
        // A player without skills gets one empty slot first, so that index 0 below always exists.
        // One who has skills keeps the other slots and loses only the first.
        if (!hero["skill"].isArray() || hero["skill"].empty()) hero["skill"] = readJson(R"([{"id":0,"lv":0}])");
        hero["skill"][0]["id"] = 303;
        hero["skill"][0]["lv"] = 1;
        Json::Value upsert(Json::objectValue);
        upsert["I"]["AP"] = 12300;
        upsert["H"].append(hero);
        return a.answer(r, Json::Value(Json::objectValue), upsert);
    });
    answerChecked(server, account, "skill/reset", kSkillReset);
    answerChecked(server, account, "skill/clear", R"({"code":0,"data":{}})");
    answerChecked(server, account, "skill/goUp", kSkillGoUp);
    answerChecked(server, account, "skill/lvup", R"({"code":0,"data":{"cd":3600}})");
    answerChecked(server, account, "skill/getup", R"({"code":0,"data":{}})");
    answerChecked(server, account, "skill/safeInfo", kSafeInfo);
    answerChecked(server, account, "skill/useSafe", R"({"code":0,"data":{"safe":600}})");
    answerChecked(server, account, "wrest/goQd", kSnatchGo);
    answerChecked(server, account, "wrest/qd", kSnatchRun);
    answerChecked(server, account, "wrest/refresTeam", kSnatchTeams);
    // The maximum of 6 is one above the 5 that wrest/goQd states.
    answerChecked(server, account, "wrest/buyNum", R"({"code":0,"data":{"num":0,"max":6,"cost":"M:qiubi:40"}})");
}

}  // namespace testsupport
