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
    // Row i is named P(11 + 10i) with the value 12 + 3i: two lines give P11 with 12 and P21 with
    // 15, and a fourth would be P41 with 21.
    std::string equ;
    for (int i = 0; i < lines; ++i)
        equ += std::string(i ? "," : "") + "[\"P" + std::to_string(11 + 10 * i) + "\"," + std::to_string(12 + 3 * i) + ",\"\",0]";
    return "{\"id\":1101,\"key\":" + std::to_string(key) + ",\"num\":1,\"lv\":" + std::to_string(lv) +
           ",\"bag\":1,\"pos\":102,\"sgr\":1.5,\"equ\":[" + equ + "]}";
}

// The one pack key that bag/onuse accepts; other items can only be discarded.
constexpr int kBallsKey = 10;
constexpr int kBlueprintKey = 11;

// The levels strengthening has raised, by equipment key (from init/main's).
struct Forge {
    std::mutex lock;
    // These keys are also the only pieces that can be strengthened; another key is refused.
    std::map<int, int> levels = {{20, 5}, {24, 15}, {25, 25}, {26, 35}};
};

}  // namespace

void installItemAnswers(StandInServer& server, const ScriptedAccount& account) {
    // The handlers capture this copy, so they do not depend on how long the caller's object lives.
    const ScriptedAccount a = account;
    std::shared_ptr<ClubState> club = account.club();
    // The pack: the sort sends it whole; a use or a discard takes the
    // items out of it (a training ball gives 20 ball coins).
    server.respond("bag/sort", [a, club](const RecordedRequest& r) {
        Json::Value pack;
        {
            std::lock_guard<std::mutex> g(club->lock);
            // The pack is copied out under the lock; the answer is then built from the copy
            // without holding it.
            pack = packItems(*club);
        }
        for (Json::Value& item : pack) item["sell"] = 0;
        return a.answer(r, pack, Json::Value());
    });
    // Makes the handler for both routes: `use` adds the ball check and the coins, while without it
    // the items are simply taken out and the answer has no upsert.
    auto takeOut = [a, club](bool use) {
        return [a, club, use](const RecordedRequest& r) {
            // atoi gives 0 for a missing or non-numeric parameter, so a request without a count is
            // refused below.
            const int key = std::atoi(r.param("key").c_str());
            const int num = std::atoi(r.param("num").c_str());
            Json::Value data(Json::objectValue);
            Json::Value upsert;
            {
                std::lock_guard<std::mutex> g(club->lock);
                auto it = club->pack.find(key);
                // A count below 1 has to be refused, since subtracting a negative one would add
                // items. This test comes before the one for use, so an item that is absent is
                // reported as not enough, not as unusable.
                if (num < 1 || it == club->pack.end() || it->second < num) return a.refuse("props_notEnough");
                if (use && key != kBallsKey) return a.refuse("props_cannotUse");
                // An item used up stays in the map with a count of 0; the test above then refuses
                // it by its count.
                it->second -= num;
                if (use) {
                    // Three balls add 60 coins, and the answer carries num 3 and "M:qiubi:60".
                    club->money["qiubi"] += 20LL * num;
                    data["num"] = num;
                    data["add"] = "M:qiubi:" + std::to_string(20 * num);
                    upsert = Json::Value(Json::objectValue);
                    // Read after the coins are added and still under the lock, so the client gets
                    // the new balance.
                    upsert["M"] = club->moneyUpsert({"qiubi"});
                }
            }
            return a.answer(r, data, upsert);
        };
    };
    server.respond("bag/onuse", takeOut(true));
    server.respond("bag/del", takeOut(false));

    // The init/config answers share one route and are told apart by the value of "key".
    server.answerWhen("init/config", "key", "EquipSlv", kEquipLevels);
    server.answerWhen("init/config", "key", "EquipStr", kEquipCosts);
    answerChecked(server, account, "houqin/getcd", R"({"code":0,"data":{"stime":0,"slock":0}})");
    answerChecked(server, account, "houqin/ASequip", R"({"code":0,"data":{"equip":26,"info":"M:meijin:2"}})");
    // Created once per installation and owned by the handler, so raised levels last from one
    // request to the next.
    auto forge = std::make_shared<Forge>();
    server.respond("houqin/Sequip", [a, club, forge](const RecordedRequest& r) {
        const int key = std::atoi(r.param("key").c_str());
        Json::Value upsert(Json::objectValue);
        int lv = 0;
        {
            std::lock_guard<std::mutex> g(forge->lock);
            auto it = forge->levels.find(key);
            if (it == forge->levels.end()) return a.refuse("equip_notExist");
            // The forge's lock is taken first and the club's second. Code that needs both must
            // keep this order, or two requests could block each other.
            std::lock_guard<std::mutex> c(club->lock);
            // Payment comes before the raise, so a club that cannot pay keeps its piece at the old
            // level.
            if (!payPrice(*club, "M:qiubi:100")) return a.refuse("qiubi_notEnough");
            upsert["M"] = club->moneyUpsert({"qiubi"});
            // The answer shows the level after the raise: the piece with key 20 starts at 5 and
            // first comes back at 6.
            lv = ++it->second;
        }
        Json::Value data(Json::objectValue);
        data["equip"] = readJson(equipment(key, lv, 2));
        data["time"] = 60;
        return a.answer(r, data, upsert);
    });
    // Making the boots takes the blueprint and three leather for 90 ball
    // coins; the made pair joins the pack (the client reloads it).
    server.respond("houqin/Hequip", [a, club](const RecordedRequest& r) {
        Json::Value upsert(Json::objectValue);
        {
            std::lock_guard<std::mutex> g(club->lock);
            // The lookups with [] count an item the pack lacks as 0. Items are checked before the
            // price, so a request short of leather costs no coins.
            if (std::atoi(r.param("Bkey").c_str()) != kBlueprintKey || club->pack[kBlueprintKey] < 1 || club->pack[12] < 3)
                return a.refuse("props_notEnough");
            if (!payPrice(*club, "M:qiubi:90")) return a.refuse("qiubi_notEnough");
            // The items go only once the payment has succeeded; with the blueprint gone, a
            // repeated request is refused unless the pack holds another.
            club->pack[kBlueprintKey] -= 1;
            club->pack[12] -= 3;
            club->madeBoots = true;
            upsert["M"] = club->moneyUpsert({"qiubi"});
        }
        return a.answer(r, Json::Value(Json::objectValue), upsert);
    });
    // A player's worn pieces by slot (the keeper's boots in slot 1).
    answerChecked(server, account, "houqin/getEquip", R"({"code":0,"data":{"1":{"key":20,"sgr":1.5}}})");
    // The degree-up of the boots: into the boots' next degree for leather and coins.
    server.answerWhen("init/config", "key", "EquipUp",
                      R"({"code":0,"data":[{"id":1101,"tar":1101,"sub1":"P:3001:2","sub2":"M:qiubi:200"}]})");
    answerChecked(server, account, "houqin/rfree", R"({"code":0,"data":{"free":2}})");
    // These texts are built once, here, so they show piece 26 at level 35 whatever houqin/Sequip
    // has done to it. Opening the refinery shows three rows, and refining brings a fourth.
    answerChecked(server, account, "houqin/openRefine", "{\"code\":0,\"data\":{\"equip\":" + equipment(26, 35, 3) + "}}");
    answerChecked(server, account, "houqin/refine", "{\"code\":0,\"data\":{\"equip\":" + equipment(26, 35, 4) + "}}");
    answerChecked(server, account, "houqin/frefine",
                  R"({"code":0,"data":{"equ":{"1":[["P11",14,"",0]],"2":[["P21",16,"",0]]},"sub":"M:meijin:10"}})");
    answerChecked(server, account, "houqin/saverefine", "{\"code\":0,\"data\":{\"equip\":" + equipment(26, 35, 4) + "}}");
    answerChecked(server, account, "equip/savegr", "{\"code\":0,\"data\":" + equipment(26, 35, 4) + "}");
    answerChecked(server, account, "equip/recast", "{\"code\":0,\"data\":" + equipment(26, 35, 4) + "}");
    answerChecked(server, account, "equip/rise", "{\"code\":0,\"data\":" + equipment(26, 40, 4) + "}");
    // Compose: the boots from leather (recipe 607).
    answerChecked(server, account, "equip/getCom",
                  R"({"code":0,"data":{"num":1,"config":{"607":{"type":1,"id":1101,"sub":"P:3001:3,M:qiubi:100"}}}})");
    answerChecked(server, account, "equip/compose", R"({"code":0,"data":1})");
    answerChecked(server, account, "props/getNum", kCombineStars);
    answerChecked(server, account, "props/getInfo", kCombineNeeds);
    answerChecked(server, account, "props/combProp", R"({"code":0,"data":1})");
    answerChecked(server, account, "props/selectCombProp", R"({"code":0,"data":"0"})");
}

}  // namespace testsupport
