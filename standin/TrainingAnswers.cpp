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
    std::mutex lock;
    std::map<int, int> taken;
};

}  // namespace

void installTrainingAnswers(StandInServer& server, const ScriptedAccount& account) {
    const ScriptedAccount a = account;
    auto places = std::make_shared<Places>();
    answerChecked(server, account, "train/getPlaces", kTrainPlaces);
    // The player takes the first free open place, for the type's time.
    server.respond("train/baseTrain", [a, places](const RecordedRequest& r) {
        const int key = std::atoi(r.param("key").c_str());
        Json::Value data(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(places->lock);
            int place = 0;
            while (place < 6 && places->taken.count(place)) ++place;
            if (place >= 6) return a.refuse("place_full");
            places->taken[place] = key;
            data["key"] = key;
            data["pos"] = place;
            data["time"] = static_cast<Json::Int64>(std::time(nullptr)) + 600;
        }
        return a.answer(r, data, Json::Value());
    });
    answerChecked(server, account, "train/fastTrain", R"({"code":0,"data":{"time":0}})");
    // The experience of a player in training, claimed once: the place is free again.
    server.respond("train/getExp", [a, places](const RecordedRequest& r) {
        const int key = std::atoi(r.param("key").c_str());
        {
            std::lock_guard<std::mutex> g(places->lock);
            bool found = false;
            for (auto it = places->taken.begin(); it != places->taken.end(); ++it)
                if (it->second == key) {
                    places->taken.erase(it);
                    found = true;
                    break;
                }
            if (!found) return a.refuse("train_notExist");
        }
        Json::Value data(Json::objectValue);
        data["key"] = key;
        data["exp"] = 50;
        return a.answer(r, data, Json::Value());
    });
    answerChecked(server, account, "train/getQHInfo", kStrengthenInfo);
    answerChecked(server, account, "train/strongTrain", kStrengthenRoll);
    answerChecked(server, account, "train/saveResult", R"({"code":0,"data":{"key":9003,"P11":[48,0,0],"lv":30}})");
    answerChecked(server, account, "train/cancelResult", R"({"code":0,"data":{}})");
    answerChecked(server, account, "train/resetAttr", R"({"code":0,"upsert":{"M":"M:qdxld:260"}})");
    answerChecked(server, account, "train/goJixun", kAssemblePlan);
    answerChecked(server, account, "train/editProject", kAssemblePlan);
    answerChecked(server, account, "train/saveProject", R"({"code":0,"data":{"aimID":2,"flag":0,"jxNum":0,"getqdxld":0}})");
    answerChecked(server, account, "train/showReset", R"({"code":0,"data":{"cost":"M:euro:20","qdxld":30}})");
}

}  // namespace testsupport
