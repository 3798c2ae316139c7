/*
 * Answers building upgrades, energy purchases, VIP gifts and chapter tasks for the scripted club.
 * The two purchases lock the shared ClubState, take the price through payPrice() and note the new
 * balance, then release the lock and pass the data to the account's answer(). Chapter tasks keep
 * their own small state, shared by task/mainTask and task/tjTask, so a claimed reward shows in the
 * next list. The remaining calls get fixed answers.
 */
#include "standin/CityAnswers.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "standin/CheckedAnswers.h"

namespace testsupport {
namespace {

constexpr int kMaxBuildingLevel = 10;
constexpr long long kEnergyPrice = 20;

// Chapter 2's tasks: the first under way, the second done and waiting for
// its reward (state 3), a branch task under way.
struct Tasks {
    std::mutex lock;
    int secondState = 3;
    Json::Value answer() {
        std::lock_guard<std::mutex> g(lock);
        return readJson(std::string(R"({"step":2,"main":[{"id":2001,"state":2,"jindu":[{"a":1,"b":3}]},)") +
                        R"({"id":2002,"state":)" + std::to_string(secondState) +
                        R"(,"jindu":[{"a":5,"b":5}]}],"branch":[{"id":2101,"state":2,"jindu":[{"a":"","b":1}]}]})");
    }
    // True when the task's reward was there to claim.
    bool claim(int id) {
        // Test and change happen under one lock, so of two claims at the same time only one gets
        // true. State 3 turns to 1 and nothing sets it back, so the reward is given once.
        std::lock_guard<std::mutex> g(lock);
        if (id != 2002 || secondState != 3) return false;
        secondState = 1;
        return true;
    }
};

}  // namespace

void installCityAnswers(StandInServer& server, const ScriptedAccount& account) {
    const ScriptedAccount a = account;
    std::shared_ptr<ClubState> club = account.club();

    server.respond("build/lvup", [a, club](const RecordedRequest& r) {
        const int id = std::atoi(r.param("id").c_str());
        Json::Value data(Json::objectValue);
        Json::Value upsert(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(club->lock);
            auto it = club->buildings.find(id);
            if (it == club->buildings.end()) return a.refuse("build_notExist");
            if (it->second >= kMaxBuildingLevel) return a.refuse("build_maxLv");
            // Priced for the level being bought: from level 4 it asks buildingPrice(5). The level
            // tests stand before it so that an upgrade they refuse costs nothing.
            if (!payPrice(*club, "M:euro:" + std::to_string(buildingPrice(it->second + 1)))) return a.refuse("euro_notEnough");
            data["lv"] = ++it->second;
            upsert["M"] = club->moneyUpsert({"euro"});
        }
        return a.answer(r, data, upsert);
    });

    server.respond("info/buyjingli", [a, club](const RecordedRequest& r) {
        Json::Value data(Json::objectValue);
        Json::Value upsert(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(club->lock);
            if (!payPrice(*club, "M:euro:" + std::to_string(kEnergyPrice))) return a.refuse("euro_notEnough");
            data["max"] = 120;
            data["cost"] = "M:euro:" + std::to_string(kEnergyPrice);
            upsert["M"] = club->moneyUpsert({"euro"});
        }
        return a.answer(r, data, upsert);
    });

    answerChecked(server, account, "user/vipInfo", R"({"code":0,"data":{"vip":3,"now":420,"max":500}})");
    server.respond("award/gpvip", [a, club](const RecordedRequest& r) {
        const int level = std::atoi(r.param("id").c_str());
        Json::Value data(Json::arrayValue);
        {
            std::lock_guard<std::mutex> g(club->lock);
            // Looked at before the range, so a repeated claim gets award_got. An absent id reads
            // as 0 and is refused by the range test.
            for (int c : club->vipClaimed)
                if (c == level) return a.refuse("award_got");
            if (level < 1 || level > 3) return a.refuse("vip_notEnough");
            club->vipClaimed.push_back(level);
            // The answer is an array holding one string, the claimed levels in the order of their
            // claims: 2 and then 1, with none before, give ["2,1"].
            std::string list;
            for (int c : club->vipClaimed) list += (list.empty() ? "" : ",") + std::to_string(c);
            data.append(list);
        }
        return a.answer(r, data, Json::Value());
    });

    // The tutorial's progress reports and the chapter tasks.
    answerChecked(server, account, "task/leadStep", R"({"code":0,"data":{}})");
    answerChecked(server, account, "state/getNum", R"({"code":0,"data":"1"})");
    auto tasks = std::make_shared<Tasks>();
    server.respond("task/mainTask", [a, tasks](const RecordedRequest& r) { return a.answer(r, tasks->answer(), Json::Value()); });
    server.respond("task/tjTask", [a, club, tasks](const RecordedRequest& r) {
        // claim() comes first, since it decides whether the 300 qiubi are due. It has released its
        // own lock by the time the club's is taken, so the two are never held together here.
        if (!tasks->claim(std::atoi(r.param("id").c_str()))) return a.refuse("award_got");
        Json::Value upsert(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(club->lock);
            club->money["qiubi"] += 300;
            upsert["M"] = club->moneyUpsert({"qiubi"});
        }
        return a.answer(r, Json::Value(Json::objectValue), upsert);
    });
}

}  // namespace testsupport
