#include "standin/ItemAnswers.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "standin/CheckedAnswers.h"

namespace testsupport {
namespace {

// The equipment workshop's tables as the stand-in account answers them.
constexpr const char* kEquipLevels =
    R"({"code":0,"data":[{"id":2,"maxLv":40,"A2":1.5,"sub":1.5},{"id":3,"maxLv":50,"A2":2,"sub":1.2}]})";
constexpr const char* kEquipCosts = R"({"code":0,"data":[{"id":6,"val":1200},{"id":16,"val":1500}]})";
constexpr const char* kCombineStars =
    R"({"code":0,"data":[{"star":3,"num":2,"honor":0},{"star":4,"num":0,"honor":0},{"star":5,"num":0,"honor":900}]})";
constexpr const char* kCombineNeeds =
    R"({"code":0,"data":[{"key":1001,"num":5,"own":3,"ratio":60,"need":"P:1001:1","cost":"M:qiubi:1000",)"
    R"("costX":"M:qiubi:3000,P:1001:2","get":"P:1101:1,P:3001:1"}]})";

// A piece of the account's equipment (the boots of init/main) at `lv`
// with `lines` attribute rows.
std::string equipment(int key, int lv, int lines) {
    std::string equ;
    for (int i = 0; i < lines; ++i)
        equ += std::string(i ? "," : "") + "[\"P" + std::to_string(11 + 10 * i) + "\"," + std::to_string(12 + 3 * i) + ",\"\",0]";
    return "{\"id\":1101,\"key\":" + std::to_string(key) + ",\"num\":1,\"lv\":" + std::to_string(lv) +
           ",\"bag\":1,\"pos\":102,\"sgr\":1.5,\"equ\":[" + equ + "]}";
}

// The levels strengthening has raised, by equipment key (from init/main's).
struct Forge {
    std::mutex lock;
    std::map<int, int> levels = {{20, 5}, {24, 15}, {25, 25}, {26, 35}};
};

}  // namespace

void installItemAnswers(StandInServer& server, const ScriptedAccount& account) {
    const ScriptedAccount a = account;
    std::shared_ptr<ClubState> club = account.club();
    answerChecked(server, account, "bag/sort", R"({"code":0,"data":[]})");
    answerChecked(server, account, "bag/onuse", R"({"code":0,"data":{"item":"M:qiubi:50"}})");
    answerChecked(server, account, "bag/del", R"({"code":0,"data":{}})");

    server.answerWhen("init/config", "key", "EquipSlv", kEquipLevels);
    server.answerWhen("init/config", "key", "EquipStr", kEquipCosts);
    answerChecked(server, account, "houqin/getcd", R"({"code":0,"data":{"stime":0,"slock":0}})");
    answerChecked(server, account, "houqin/ASequip", R"({"code":0,"data":{"equip":26,"info":"M:meijin:2"}})");
    auto forge = std::make_shared<Forge>();
    server.respond("houqin/Sequip", [a, club, forge](const RecordedRequest& r) {
        const int key = std::atoi(r.param("key").c_str());
        Json::Value upsert(Json::objectValue);
        int lv = 0;
        {
            std::lock_guard<std::mutex> g(forge->lock);
            auto it = forge->levels.find(key);
            if (it == forge->levels.end()) return a.refuse("equip_notExist");
            std::lock_guard<std::mutex> c(club->lock);
            if (!payPrice(*club, "M:qiubi:100")) return a.refuse("qiubi_notEnough");
            upsert["M"] = club->moneyUpsert({"qiubi"});
            lv = ++it->second;
        }
        Json::Value data(Json::objectValue);
        data["equip"] = readJson(equipment(key, lv, 2));
        data["time"] = 60;
        return a.answer(r, data, upsert);
    });
    server.respond("houqin/Hequip", [a, club](const RecordedRequest& r) {
        Json::Value upsert(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(club->lock);
            if (!payPrice(*club, "M:qiubi:90")) return a.refuse("qiubi_notEnough");
            upsert["M"] = club->moneyUpsert({"qiubi"});
        }
        return a.answer(r, Json::Value(Json::objectValue), upsert);
    });
    answerChecked(server, account, "houqin/getEquip", "{\"code\":0,\"data\":[" + equipment(20, 5, 1) + "]}");
    answerChecked(server, account, "houqin/rfree", R"({"code":0,"data":{"free":2}})");
    answerChecked(server, account, "houqin/openRefine", "{\"code\":0,\"data\":{\"equip\":" + equipment(26, 35, 3) + "}}");
    answerChecked(server, account, "houqin/refine", "{\"code\":0,\"data\":{\"equip\":" + equipment(26, 35, 4) + "}}");
    answerChecked(server, account, "houqin/frefine",
                  R"({"code":0,"data":{"equ":{"1":[["P11",14,"",0]],"2":[["P21",16,"",0]]},"sub":"M:meijin:10"}})");
    answerChecked(server, account, "houqin/saverefine", "{\"code\":0,\"data\":{\"equip\":" + equipment(26, 35, 4) + "}}");
    answerChecked(server, account, "equip/savegr", "{\"code\":0,\"data\":" + equipment(26, 35, 4) + "}");
    answerChecked(server, account, "equip/recast", "{\"code\":0,\"data\":" + equipment(26, 35, 4) + "}");
    answerChecked(server, account, "equip/rise", "{\"code\":0,\"data\":" + equipment(26, 40, 4) + "}");
    answerChecked(server, account, "equip/getCom", R"({"code":0,"data":{"num":1,"config":{}}})");
    answerChecked(server, account, "equip/compose", R"({"code":0,"data":1})");
    answerChecked(server, account, "props/getNum", kCombineStars);
    answerChecked(server, account, "props/getInfo", kCombineNeeds);
    answerChecked(server, account, "props/combProp", R"({"code":0,"data":1})");
    answerChecked(server, account, "props/selectCombProp", R"({"code":0,"data":"0"})");
}

}  // namespace testsupport
