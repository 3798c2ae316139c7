/*
 * Registers fixed replies for the item shop, the mysterious shop, a book club's players and the
 * e-cup. The replies are constant JSON texts, except ecup/show, which is put together for each
 * request because it holds a time and a generated bracket. Nothing is remembered between calls, so
 * signing up or asking twice changes no later answer. installShopEcupBookAnswers is the way in and
 * leaves the e-cup calls to installEcup.
 */
#include "standin/ShopEcupBookAnswers.h"

#include <ctime>
#include <string>

namespace testsupport {
namespace {

// The shops: the item shop's goods (one hidden), and the mysterious shop's
// offers (one sold), as the stand-in account sells them.
constexpr const char* kShopGoods =
    R"({"code":0,"data":[{"id":1,"key":11,"item":1001,"MVal":20,"maxBuy":0,"MKey":"euro"},)"
    R"({"id":2,"key":12,"item":1101,"MVal":300,"maxBuy":1,"MKey":"euro","hot":1},)"
    R"({"id":3,"key":13,"item":2101,"MVal":45,"maxBuy":10,"MKey":"euro"},)"
    R"({"id":4,"key":14,"item":3001,"MVal":5,"maxBuy":0,"MKey":"euro","hidden":1},)"
    R"({"id":5,"key":15,"item":3001,"MVal":8,"maxBuy":50,"MKey":"fship"},)"
    R"({"id":6,"key":16,"item":1001,"MVal":30,"maxBuy":5,"MKey":"fship"},)"
    R"({"id":7,"key":17,"item":2101,"MVal":60,"maxBuy":0,"MKey":"euro"},)"
    R"({"id":8,"key":18,"item":1101,"MVal":280,"maxBuy":1,"MKey":"fship"}]})";
// Equals what Shops::mystic in ShopAnswers.cpp gives before any refresh or purchase, just as the
// goods above equal its type 0 rows. A change to one copy needs the same change in the other.
constexpr const char* kMysticShow =
    R"({"code":0,"data":{"free":1,"adv":0,"next":2000000000,"refresh":"M:euro:20","list":[)"
    R"({"id":1,"item":"P:1001:5","price":"M:qiubi:120","pro":1,"buy":1},)"
    R"({"id":2,"item":"P:1101:1","price":"M:euro:90","pro":1,"buy":1},)"
    R"({"id":3,"item":"P:2101:2","price":"M:qiubi:300","pro":1,"buy":0},)"
    R"({"id":4,"item":"P:3001:20","price":"M:euro:15","pro":1,"buy":1},)"
    R"({"id":5,"item":"P:1001:10","price":"M:euro:40","pro":1,"buy":1},)"
    R"({"id":6,"item":"P:3001:50","price":"M:qiubi:200","pro":1,"buy":1}]}})";

// The players of a player-book club as c=init/config with key "hero" sends them.
constexpr const char* kBookPlayers =
    R"({"code":0,"data":[{"id":1001,"key":0,"qlv":3,"pt":4,"AP":1520,"ico":"1","fname":"Marco Vela"},)"
    R"({"id":1002,"key":0,"qlv":5,"pt":2,"AP":1710,"ico":"2","fname":"Tomas Brandt"},)"
    R"({"id":1003,"key":0,"qlv":1,"pt":3,"AP":1340,"ico":"3","fname":"Ilya Sorin"}]})";

// The e-cup: an overview whose stage ends on the server clock, a bracket
// through the last eight, the seeds, a group, two pages of champions and
// the club's own matches.
// Sixteen clubs, the last eight decided and one quarter-final played.
std::string bracket() {
    // The index sets the uid: name k belongs to uid 100 + k, so Harbour is 100 and Marsh Lane 115.
    // Neighbours 0 and 1, 2 and 3 and so on are the pairs of the first round.
    static const char* const kNames[16] = {"Harbour", "Red Hill", "Lakeside", "Old Town", "Bay City", "North End",
                                           "Rivermouth", "Hillcrest", "Old Mill", "Riverside", "Westgate",
                                           "Stonebridge", "Eastport", "Greenfield", "Kingsway", "Marsh Lane"};
    std::string out;
    // Appends one club, with a comma before all but the first. The icon cycles through t1 to t3 by
    // uid: 100 % 3 is 1, which gives "t2". Names go in unescaped, so they must hold no quotes or
    // backslashes.
    auto add = [&out](int uid, const char* name) {
        out += std::string(out.empty() ? "" : ",") + "{\"uid\":" + std::to_string(uid) + ",\"name\":\"" + name +
               "\",\"ico\":\"t" + std::to_string(1 + uid % 3) + "\"}";
    };
    for (int k = 0; k < 16; ++k) add(100 + k, kNames[k]);
    // Takes the first club of even pairs and the second of odd ones: j = 0 gives uid 100, j = 1
    // gives 103, j = 2 gives 104, and the last is 115.
    for (int j = 0; j < 8; ++j) add(100 + 2 * j + (j % 2), kNames[2 * j + (j % 2)]);  // winners of the sixteen
    // Uid 100 comes through against 103. The flat list now has 16 + 8 + 1 = 25 entries, and only
    // their position tells the round.
    add(100, kNames[0]);  // the first quarter-final
    return "[" + out + "]";
}

// The clubs stand in falling order of AP, and the last one has an empty icon and AP 0.
constexpr const char* kSignShow =
    R"({"code":0,"data":{"group":"","list":[{"uid":201,"name":"Harbour","ico":"t1","AP":5400},)"
    R"({"uid":202,"name":"Red Hill","ico":"t2","AP":5300},{"uid":203,"name":"Lakeside","ico":"t3","AP":5200},)"
    R"({"uid":204,"name":"Old Town","ico":"t1","AP":5100},{"uid":205,"name":"Bay City","ico":"","AP":0}]}})";
// The scores fit three points for each "1" and one for each "0": Harbour has 2 * 3 + 1 = 7 and Red
// Hill 3 + 1 = 4. Keep that sum when editing a row. The matches in "record" are grouped under the
// keys "1" to "3".
constexpr const char* kGroup =
    R"({"code":0,"data":{"team":[{"uid":301,"name":"Harbour","1":2,"-1":0,"0":1,"score":7},)"
    R"({"uid":302,"name":"Red Hill","1":1,"-1":1,"0":1,"score":4},)"
    R"({"uid":303,"name":"Lakeside","1":1,"-1":2,"0":0,"score":3},)"
    R"({"uid":304,"name":"Old Town","1":0,"-1":1,"0":2,"score":2}],"record":{)"
    R"("1":[{"P1":{"uid":301,"name":"Harbour"},"P2":{"uid":302,"name":"Red Hill"},"score":"2:1"},)"
    R"({"P1":{"uid":303,"name":"Lakeside"},"P2":{"uid":304,"name":"Old Town"},"score":"0:0"}],)"
    R"("2":[{"P1":{"uid":301,"name":"Harbour"},"P2":{"uid":303,"name":"Lakeside"},"score":"3:0"}],)"
    R"("3":[{"P1":{"uid":302,"name":"Red Hill"},"P2":{"uid":304,"name":"Old Town"},"score":"1:1"}]}}})";
// Index 0 holds page 1. "sort" runs on across the pages, 1 to 3 and then 4, and both pages state
// the same total of 2.
constexpr const char* kChampionPages[2] = {
    R"({"code":0,"data":{"page":1,"total":2,"list":[{"uid":401,"name":"Harbour","sort":1,"AP":9100},)"
    R"({"uid":402,"name":"Stonebridge","sort":2,"AP":8900},{"uid":403,"name":"Kingsway","sort":3,"AP":8700}]}})",
    R"({"code":0,"data":{"page":2,"total":2,"list":[{"uid":404,"name":"Eastport","sort":4,"AP":8500}]}})",
};
// "v" goes with the score: 1 beside 2:1 and 0 beside 0:1.
constexpr const char* kMine =
    R"({"code":0,"data":{"group":"C","list":[{"uid":501,"name":"Westgate","score":"2:1","v":1,"report":"ecup-1"},)"
    R"({"uid":502,"name":"Greenfield","score":"0:1","v":0,"report":"ecup-2"}]}})";

// Sets up the e-cup calls. The bracket is the same on each call; only the end of the stage moves.
void installEcup(StandInServer& server) {
    // The stage's end is a moment on the server clock: two hours from now.
    server.respond("ecup/show", [](const RecordedRequest&) {
        // Read inside the handler and not at install time, so the end lies 7200 seconds ahead of
        // each request, however long the server has been running.
        const long long end = static_cast<long long>(std::time(nullptr)) + 7200;
        // The time goes in as a bare number and the bracket as a ready array. The final "}}"
        // closes "data" and the whole answer, so new fields must go in before it.
        return CannedAnswer::json(
            R"({"code":0,"data":{"award_sign":"P:1001:1","award_out":"P:1001:2","award_16":"P:1001:3",)"
            R"("award_8":"P:1001:5","award_4":"P:1101:1","award_2":"P:1101:2","award_1":"P:1101:5","next":5,)"
            R"("time":)" + std::to_string(end) + R"(,"signed":{"group":"","ok":0},"map":)" + bracket() + "}}");
    });
    server.answer("ecup/signShow", kSignShow);
    server.answer("ecup/sign", R"({"code":0,"data":{"add":"P:1001:1"}})");
    server.answer("ecup/group", kGroup);
    // The page is matched as request text; only "1" and "2" are set up here.
    server.answerWhen("ecup/cham", "page", "1", kChampionPages[0]);
    server.answerWhen("ecup/cham", "page", "2", kChampionPages[1]);
    server.answer("ecup/mine", kMine);
}


}  // namespace

void installShopEcupBookAnswers(StandInServer& server) {
    server.answer("shop/getShop", kShopGoods);
    server.answer("mystic/show", kMysticShow);
    // Tied to the key "hero" because init/config serves other tables too, such as "hero@slv" and
    // "hero@star" in SquadAnswers.cpp.
    server.answerWhen("init/config", "key", "hero", kBookPlayers);
    installEcup(server);
}

}  // namespace testsupport
