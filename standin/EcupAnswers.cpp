/*
 * Answers the e-cup calls from fixed JSON, except for the main screen, which is put together on
 * each request because its stage end follows the clock. That screen also embeds the bracket, built
 * as text from a table of sixteen clubs. No state is kept between calls, so they can come in any
 * order, and a sign-up does not change what the other screens show.
 */
#include "standin/EcupAnswers.h"

#include <ctime>
#include <string>

namespace testsupport {
namespace {

// The e-cup: an overview whose stage ends on the server clock, a bracket
// through the last eight, the seeds, a group, two pages of champions and
// the club's own matches.
// Sixteen clubs, the last eight decided and one quarter-final played.
std::string bracket() {
    static const char* const kNames[16] = {"Harbour", "Red Hill", "Lakeside", "Old Town", "Bay City", "North End",
                                           "Rivermouth", "Hillcrest", "Old Mill", "Riverside", "Westgate",
                                           "Stonebridge", "Eastport", "Greenfield", "Kingsway", "Marsh Lane"};
    std::string out;
    // Writes the comma before every entry but the first. Names go into the JSON unescaped, so a
    // quote or backslash in the table would break the reply.
    auto add = [&out](int uid, const char* name) {
        out += std::string(out.empty() ? "" : ",") + "{\"uid\":" + std::to_string(uid) + ",\"name\":\"" + name +
               "\",\"ico\":\"t" + std::to_string(1 + uid % 3) + "\"}";
    };
    // The list is flat and no entry names its round, so position alone tells it: 0 to 15 are the
    // starting clubs, 16 to 23 the last eight and 24 the one quarter-final winner.
    for (int k = 0; k < 16; ++k) add(100 + k, kNames[k]);
    // Takes the first club of even pairs and the second of odd ones: uids 100, 103, 104, 107, 108,
    // 111, 112 and 115.
    for (int j = 0; j < 8; ++j) add(100 + 2 * j + (j % 2), kNames[2 * j + (j % 2)]);  // winners of the sixteen
    add(100, kNames[0]);  // the first quarter-final
    return "[" + out + "]";
}

// The last club has an empty icon and a strength of 0, which gives the screen a row with missing
// values to show.
constexpr const char* kSignShow =
    R"({"code":0,"data":{"group":"","list":[{"uid":201,"name":"Harbour","ico":"t1","AP":5400},)"
    R"({"uid":202,"name":"Red Hill","ico":"t2","AP":5300},{"uid":203,"name":"Lakeside","ico":"t3","AP":5200},)"
    R"({"uid":204,"name":"Old Town","ico":"t1","AP":5100},{"uid":205,"name":"Bay City","ico":"","AP":0}]}})";
// The keys "1", "0" and "-1" count wins, draws and defeats, and the score is three points a win
// plus one a draw: Harbour has 2 * 3 + 1 = 7.
constexpr const char* kGroup =
    R"({"code":0,"data":{"team":[{"uid":301,"name":"Harbour","1":2,"-1":0,"0":1,"score":7},)"
    R"({"uid":302,"name":"Red Hill","1":1,"-1":1,"0":1,"score":4},)"
    R"({"uid":303,"name":"Lakeside","1":1,"-1":2,"0":0,"score":3},)"
    R"({"uid":304,"name":"Old Town","1":0,"-1":1,"0":2,"score":2}],"record":{)"
    R"("1":[{"P1":{"uid":301,"name":"Harbour"},"P2":{"uid":302,"name":"Red Hill"},"score":"2:1"},)"
    R"({"P1":{"uid":303,"name":"Lakeside"},"P2":{"uid":304,"name":"Old Town"},"score":"0:0"}],)"
    R"("2":[{"P1":{"uid":301,"name":"Harbour"},"P2":{"uid":303,"name":"Lakeside"},"score":"3:0"}],)"
    R"("3":[{"P1":{"uid":302,"name":"Red Hill"},"P2":{"uid":304,"name":"Old Town"},"score":"1:1"}]}}})";
// Places run on across the pages, 1 to 3 and then 4, and both pages state the same total of two.
constexpr const char* kChampionPages[2] = {
    R"({"code":0,"data":{"page":1,"total":2,"list":[{"uid":401,"name":"Harbour","sort":1,"AP":9100},)"
    R"({"uid":402,"name":"Stonebridge","sort":2,"AP":8900},{"uid":403,"name":"Kingsway","sort":3,"AP":8700}]}})",
    R"({"code":0,"data":{"page":2,"total":2,"list":[{"uid":404,"name":"Eastport","sort":4,"AP":8500}]}})",
};
constexpr const char* kMine =
    R"({"code":0,"data":{"group":"C","list":[{"uid":501,"name":"Westgate","score":"2:1","v":1,"report":"ecup-1"},)"
    R"({"uid":502,"name":"Greenfield","score":"0:1","v":0,"report":"ecup-2"}]}})";

void installEcupScreens(StandInServer& server) {
    // The stage's end is a moment on the server clock: two hours from now.
    server.respond("ecup/show", [](const RecordedRequest&) {
        // Worked out for each request, so the stage always ends 7200 seconds after the screen was
        // asked for and does not run out during a long session.
        const long long end = static_cast<long long>(std::time(nullptr)) + 7200;
        // The end time is inserted as a bare number and the bracket as a ready array; the closing
        // braces after it end "data" and then the whole reply.
        return CannedAnswer::json(
            R"({"code":0,"data":{"award_sign":"P:1001:1","award_out":"P:1001:2","award_16":"P:1001:3",)"
            R"("award_8":"P:1001:5","award_4":"P:1101:1","award_2":"P:1101:2","award_1":"P:1101:5","next":5,)"
            R"("time":)" + std::to_string(end) + R"(,"signed":{"group":"","ok":0},"map":)" + bracket() + "}}");
    });
    server.answer("ecup/signShow", kSignShow);
    server.answer("ecup/sign", R"({"code":0,"data":{"add":"P:1001:1"}})");
    server.answer("ecup/group", kGroup);
    // The page parameter is compared as text and selects which of the two fixed pages is sent.
    server.answerWhen("ecup/cham", "page", "1", kChampionPages[0]);
    server.answerWhen("ecup/cham", "page", "2", kChampionPages[1]);
    server.answer("ecup/mine", kMine);
}

}  // namespace

void installEcupAnswers(StandInServer& server) { installEcupScreens(server); }

}  // namespace testsupport
