#include "standin/TrainingAnswers.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "standin/CheckedAnswers.h"

namespace testsupport {
namespace {

// The training ground as the stand-in account answers it: seven base
// training types (three pages), eight places (the last two locked), three
// open strengthen types, a made assemble plan with two matches, and what
// retiring a player gives.
constexpr const char* kTrainPlaces =
    R"({"code":0,"data":{"configType":[)"
    R"({"id":1,"cd":600,"exp":50,"sub":{"M":[{"key":"qiubi","val":"10"}]}},)"
    R"({"id":2,"cd":1800,"exp":120,"sub":{"M":[{"key":"qiubi","val":"30"}]}},)"
    R"({"id":3,"cd":3600,"exp":260,"sub":{"M":[{"key":"meijin","val":"5"}]}},)"
    R"({"id":4,"cd":7200,"exp":560,"sub":{"M":[{"key":"meijin","val":"10"}]},"limit":{"B":[{"key":"101","val":"5"}]}},)"
    R"({"id":5,"cd":14400,"exp":1200,"sub":{"M":[{"key":"meijin","val":"20"}]},"limit":{"B":[{"key":"101","val":"8"}]}},)"
    R"({"id":6,"cd":28800,"exp":2600,"sub":{"M":[{"key":"meijin","val":"40"}]},"limit":{"I":[{"key":"vip","val":"3"}]}},)"
    R"({"id":7,"cd":43200,"exp":4000,"sub":{"M":[{"key":"meijin","val":"60"}]},"limit":{"I":[{"key":"vip","val":"5"}]}}],)"
    R"("configPlace":[{"id":6,"limit":{"B":[{"key":"101","val":"10"}]}},{"id":7,"limit":{"I":[{"key":"maxvip","val":"4"}]}}],)"
    R"("trainPlace":[{"hero":0,"id":0},{"hero":0,"id":1},{"hero":0,"id":2},{"hero":0,"id":3},)"
    R"({"hero":0,"id":4},{"hero":0,"id":5},{"hero":0,"id":6,"lock":1},{"hero":0,"id":7,"lock":1}]}})";
constexpr const char* kStrengthenInfo =
    R"({"code":0,"data":{"qdxld":240,"cost":"M:qiubi:1","traintype":[1,2,3]}})";
constexpr const char* kStrengthenRoll =
    R"({"code":0,"data":{"qdxld":230,"sum":6,"attr":{"P11":3,"P12":-1,"P13":2,"P21":0,"P22":1,"P23":1}}})";
constexpr const char* kAssemblePlan =
    R"({"code":0,"data":{"aimID":2,"aimName":"","freeTimes":1,"getqdxld":40,"flag":1,"jxNum":3,)"
    R"("cost":"P:3001:1","zjProject":[2,1,2,3,4]}})";
// The base training places a player was put into: place → player key.
struct Places {
    struct Training {
        int key, type;
        long long end;
    };
    std::mutex lock;
    std::map<int, Training> taken;
    // The ground's answer with the trainings under way in their places.
    Json::Value ground(const Json::Value& canned) {
        Json::Value data = canned;
        std::lock_guard<std::mutex> g(lock);
        for (Json::Value& place : data["trainPlace"]) {
            auto it = taken.find(place["id"].asInt());
            if (it == taken.end()) continue;
            place["hero"] = it->second.key;
            place["type"] = it->second.type;
            place["time"] = static_cast<Json::Int64>(it->second.end);
        }
        return data;
    }
};

}  // namespace

void installTrainingAnswers(StandInServer& server, const ScriptedAccount& account) {
    const ScriptedAccount a = account;
    auto places = std::make_shared<Places>();
    const Json::Value canned = readJson(kTrainPlaces)["data"];
    server.respond("train/getPlaces",
                   [a, places, canned](const RecordedRequest& r) { return a.answer(r, places->ground(canned), Json::Value()); });
    // The player takes the first free open place, for the type's time.
    server.respond("train/baseTrain", [a, places](const RecordedRequest& r) {
        const int key = std::atoi(r.param("key").c_str());
        Json::Value data(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(places->lock);
            int place = 0;
            for (const auto& t : places->taken)
                if (t.second.key == key) return a.refuse("hero_inTrain");
            while (place < 6 && places->taken.count(place)) ++place;
            if (place >= 6) return a.refuse("place_full");
            const long long end = static_cast<long long>(std::time(nullptr)) + 600;
            places->taken[place] = Places::Training{key, std::atoi(r.param("type").c_str()), end};
            data["key"] = key;
            data["pos"] = place;
            data["time"] = static_cast<Json::Int64>(end);
        }
        return a.answer(r, data, Json::Value());
    });
    // The experience of a player in training, claimed once (its time over,
    // or cut short for 5 euro): the place is free again.
    auto finish = [a, places, club = account.club()](const char* price) {
        return [a, places, club, price](const RecordedRequest& r) {
            const int key = std::atoi(r.param("key").c_str());
            Json::Value upsert;
            {
                std::lock_guard<std::mutex> g(places->lock);
                auto it = places->taken.begin();
                while (it != places->taken.end() && it->second.key != key) ++it;
                if (it == places->taken.end()) return a.refuse("train_notExist");
                if (*price) {
                    std::lock_guard<std::mutex> c(club->lock);
                    if (!payPrice(*club, price)) return a.refuse("euro_notEnough");
                    upsert = Json::Value(Json::objectValue);
                    upsert["M"] = club->moneyUpsert({"euro"});
                }
                places->taken.erase(it);
            }
            Json::Value data(Json::objectValue);
            data["key"] = key;
            data["exp"] = 50;
            return a.answer(r, data, upsert);
        };
    };
    server.respond("train/getExp", finish(""));
    server.respond("train/fastTrain", finish("M:euro:5"));
    answerChecked(server, account, "train/getQHInfo", kStrengthenInfo);
    answerChecked(server, account, "train/strongTrain", kStrengthenRoll);
    answerChecked(server, account, "train/saveResult", R"({"code":0,"data":{"key":9003,"P11":[507,0,0],"lv":30}})");
    answerChecked(server, account, "train/cancelResult", R"({"code":0,"data":{}})");
    answerChecked(server, account, "train/resetAttr", R"({"code":0,"upsert":{"M":"M:qdxld:260"}})");
    answerChecked(server, account, "train/goJixun", kAssemblePlan);
    answerChecked(server, account, "train/editProject", kAssemblePlan);
    answerChecked(server, account, "train/saveProject", R"({"code":0,"data":{"aimID":2,"flag":0,"jxNum":0,"getqdxld":0}})");
    // The reset offers: the free one gives back part of the points, the paid
    // one all of them.
    answerChecked(server, account, "train/showReset",
                  R"({"code":0,"data":{"free":{"ilv":30,"qdxld":"120","sub":""},"adv":{"ilv":30,"qdxld":"240","sub":"M:euro:20"}}})");
}

}  // namespace testsupport
