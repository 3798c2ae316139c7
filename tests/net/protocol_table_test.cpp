// The protocol table against the list of calls the server knows.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {

// Compares the compiled protocol table with a text list that has one row per protocol number, then
// pins single numbers, request encoding and the calls whose bodies stay out of the log. The list
// is walked by row while a second index walks the table, because number 33 has a row but no table
// entry. No server or queue is involved; the tests read the table and the static request instances
// directly.
struct Expected {
    int number;
    std::string cls, key, parser;  // "-" for none
};

// Columns are split on blanks, so an empty one has to be written as "-" or the later ones would
// shift. A file that cannot be opened yields no rows, which the row count in the test then
// catches.
std::vector<Expected> readFixture() {
    std::ifstream in(std::string(GAME_FIXTURES) + "/net/protocol_table.txt");
    std::vector<Expected> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Expected e;
        s >> e.number >> e.cls >> e.key >> e.parser;
        rows.push_back(e);
    }
    return rows;
}

TEST(ProtocolTable, MatchesTheListOfCallsLineByLine) {
    std::vector<Expected> rows = readFixture();
    // Numbers 0 to 306 make 307 rows; 33 has no class, which leaves 306 table entries.
    ASSERT_EQ(rows.size(), 307u);
    int count = 0;
    const NetProtocolEntry* table = netProtocolTable(&count);
    ASSERT_EQ(count, 306);
    // Index into the table, which falls one behind the number after the gap: 32 is at table[32],
    // but 34 is at table[33].
    int i = 0;
    for (const Expected& e : rows) {
        SCOPED_TRACE("protocol " + std::to_string(e.number));
        // The pointer difference is the row's index, so the list must be in number order without
        // gaps or repeats.
        EXPECT_EQ(e.number, &e - rows.data());
        if (e.cls == "-") {  // 33: no class, never queued
            EXPECT_EQ(netProtocolEntry(e.number), nullptr);
            continue;
        }
        ASSERT_LT(i, count);
        const NetProtocolEntry& t = table[i++];
        EXPECT_EQ(t.number, e.number);
        EXPECT_EQ(t.className, e.cls);
        // A missing key is an empty string in the table, not null, since a std::string is built
        // from it here.
        EXPECT_EQ(std::string(t.callKey), e.key == "-" ? "" : e.key);
        // A parser, written or still pending, carries the name the list gives it.
        EXPECT_EQ(std::string(t.parser), e.parser == "-" ? "" : e.parser);
        if (e.parser == "-") {
            EXPECT_FALSE(t.parserWritten);
        }
        // PT_ name: the class name without "Req".
        std::string name = t.name;
        // Both forms are needed because some classes carry no suffix, such as DayInfoGetAllReward.
        EXPECT_TRUE(e.cls == name || e.cls == name + "Req") << name;
        ASSERT_NE(t.instance, nullptr);
        EXPECT_EQ(static_cast<int>(t.instance->getCmd()), e.number);
    }
    // Shows that the table has no entries left over beyond the list.
    EXPECT_EQ(i, count);
}

TEST(ProtocolTable, NamesAndInstancesAreFixedInTheSource) {
    // Checked while compiling, so a shifted number stops the build. 60, 240 and 306 lie beyond the
    // gap at 33.
    static_assert(PT_BeatData == 0 && PT_GameService == 1 && PT_InitTimer == 12 && PT_GetReport == 37);
    static_assert(PT_LeagueGetPageInfo == 60 && PT_ActiveInfo == 240 && PT_BallbetGetfship == 306);
    static_assert(PT_ErrPropsNotEnough == -1 && PT_ErrRequestFailed == -2 && PT_ErrEuroNotEnough == -4 &&
                  PT_ErrServerClose == -5);
    EXPECT_EQ(TacticsTrainingFormationReq::mInstace.getCmd(), PT_TacticsTrainingFormation);
    EXPECT_EQ(GameServiceReq::mInstance.getCmd(), PT_GameService);
    // Every instance is distinct.
    int count = 0;
    const NetProtocolEntry* table = netProtocolTable(&count);
    std::set<NetPacketReqBase*> seen;
    // insert reports false for a pointer already seen. Two calls sharing an instance would also
    // share its message and state.
    for (int i = 0; i < count; ++i) EXPECT_TRUE(seen.insert(table[i].instance).second) << table[i].className;
}

TEST(ProtocolTable, TheHeartbeatParserIsWritten) {
    EXPECT_TRUE(netProtocolEntry(PT_InitTimer)->parserWritten);
    EXPECT_FALSE(netProtocolEntry(PT_DayInfoGetAllReward)->parserWritten);
    EXPECT_STREQ(netProtocolEntry(PT_RefreshClubInfo)->parser, netProtocolEntry(PT_LeadRefreshClubInfo)->parser);
}

TEST(Requests, EncodeAppendsTheBodyUpToItsFirstZeroByte) {
    std::vector<char> out;
    GameServiceReq& r = GameServiceReq::mInstance;
    // The explicit length keeps the zero byte, so the message holds five characters and encode
    // must stop after two.
    r.setMsg(std::string("ab\0cd", 5));
    r.encode(out);
    EXPECT_EQ(std::string(out.begin(), out.end()), "ab");
    // The instance is static, so a message left in it would carry over into later use.
    r.reset();
    EXPECT_EQ(r.getMsg(), "");
    // The keep-alive packet sends nothing.
    out.clear();
    // A message that is not empty shows that the packet itself sends nothing, rather than having
    // nothing to send.
    BeatDataReq::mInstance.setMsg(" ");
    BeatDataReq::mInstance.encode(out);
    EXPECT_TRUE(out.empty());
    BeatDataReq::mInstance.reset();
}

}  // namespace

// The calls whose answers carry credentials, named by what they call: every
// passport call, the server list, the game login and token, the pay orders.
TEST(ProtocolTable, TheBodiesOfCredentialCallsAreNeverLogged) {
    int n = 0;
    const NetProtocolEntry* table = netProtocolTable(&n);
    const std::set<std::string> credentialCalls = {"game/service", "game/login", "game/token", "game/zelk",
                                                   "game/mpomraOrder"};
    int secret = 0;
    for (int i = 0; i < n; ++i) {
        const std::string key = table[i].callKey;
        // rfind with position 0 can match only at the start, which makes it a prefix test; the
        // other calls must match in full.
        const bool expected = key.rfind("passport/", 0) == 0 || credentialCalls.count(key) > 0;
        EXPECT_EQ(netBodyIsSecret(table[i].number), expected) << table[i].name;
        secret += expected;
    }
    // The fixed total catches a renamed key: it would drop out of the expected set as well, and
    // the comparison in the loop could miss it.
    EXPECT_EQ(secret, 9);
    // Numbers without a table entry, an error number and the gap at 33, must answer false.
    EXPECT_FALSE(netBodyIsSecret(PT_ErrRequestFailed));
    EXPECT_FALSE(netBodyIsSecret(33));

    const std::string body = R"({"code":0,"data":{"sid":"SessXyZ123"}})";
    Json::Value root;
    ASSERT_TRUE(MyDatabase::ParseJson(body, &root));
    NetAnswer login(body, &root, netBodyIsSecret(PT_GameLogin));
    EXPECT_EQ(login.body(), body);  // the parser still reads it whole
    EXPECT_EQ(std::string(login.logBody()).find("SessXyZ123"), std::string::npos);
    // The same body with the flag off is logged whole, so the hiding depends on the call and not
    // on what the body contains.
    NetAnswer plain(body, &root, netBodyIsSecret(PT_InitMain));
    EXPECT_EQ(std::string(plain.logBody()), body);
}
