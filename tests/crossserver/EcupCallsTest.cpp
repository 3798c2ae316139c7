// The e-cup calls: the URLs their builders queue, what their parsers leave
// in the e-cup block (and what an answer without a part leaves alone), and
// the bracket's winner rule.
#include <gtest/gtest.h>

#include <string>

#include "crossserver/EcupBlock.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "support/CallsFixture.h"

namespace {

// Hands literal JSON answers to the parsers of `db` and reads the result back through e(), a
// reference to the one shared e-cup block. Tests about kept or replaced content put values into
// that block first, since an untouched block could not tell "left alone" from "never written".
// Money goes another way: it travels in an answer's "upsert" part and is read from MNetData. The
// last two tests parse nothing and call the ecup functions directly with plain values.
class EcupCalls : public testsupport::CallsFixture {
protected:
    static EcupBlock& e() { return ecup::state(); }
};

// Sets the uid alone, which is enough where a test looks only at uids or at the size of the map.
EcupMap club(int uid) {
    EcupMap m;
    m.uid = uid;
    return m;
}

}  // namespace

TEST_F(EcupCalls, BuildersQueueTheirUrls) {
    // Each row holds a builder, the packet type it must queue under and the expected URL text. The
    // row with the escaped group gives only the tail of its URL, so the texts are matched as
    // parts. That is why the bet rows can pass without showing where 5 and 6 end up.
    testsupport::expectQueuedUrls({
        {[this] { db->REcupPacket(); }, PT_Ecup, "c=ecup/show&sid=s1&dbc=7"},
        {[this] { db->REcupSignShowPacket(); }, PT_EcupSignShow, "c=ecup/signShow&sid=s1&dbc=7"},
        {[this] { db->REcupSignPacket("C"); }, PT_EcupSign, "c=ecup/sign&sid=s1&dbc=7&G=C"},
        {[this] { db->REcupBetShowPacket(5); }, PT_EcupBetShow, "c=ecup/betShow&sid=s1&dbc=7"},
        {[this] { db->REcupBetPacket(5, 6); }, PT_EcupBet, "c=ecup/betw&sid=s1&dbc=7"},
        {[this] { db->REcupGroupPacket("H"); }, PT_EcupGroup, "c=ecup/group&sid=s1&dbc=7&G=H"},
        // A group text can add no parameter of its own.
        {[this] { db->REcupGroupPacket("A&sid=x"); }, PT_EcupGroup, "&G=A%26sid%3Dx"},
        {[this] { db->REcupChamPacket(2); }, PT_EcupCham, "c=ecup/cham&sid=s1&dbc=7&page=2"},
        {[this] { db->REcupMinePacket(); }, PT_EcupMine, "c=ecup/mine&sid=s1&dbc=7"},
        {[this] { db->REcupNextPacket(); }, PT_EcupNext, "c=ecup/next&sid=s1&dbc=7"},
    });
}

TEST_F(EcupCalls, ShowAnswerBuildsTheOverviewAndTheBracket) {
    // Numbers arrive both bare and quoted: "next", "pos" and the last "uid" are strings here,
    // while "time", "ok" and "bet" are not, and each must end up as a number. The nested "signed"
    // object is flattened into the group and ok members.
    db->ParseEcup(std::string(
        R"({"code":0,"data":{"award_sign":"P:1001:1","award_out":"P:1001:2","award_16":"P:1001:3",)"
        R"("award_8":"P:1001:4","award_4":"P:1001:5","award_2":"P:1001:6","award_1":"P:1101:1",)"
        R"("next":"3","time":2000000,"signed":{"group":"E","ok":1},)"
        R"("map":[{"uid":11,"name":"Alpha","ico":"t1","pos":"1","score":"2:1","report":"r1","bet":4},)"
        R"({"uid":0,"name":"ghost"},{"uid":"13","name":"Gamma"}]}})"));
    const EcupShowInfo& s = e().mEcupShowInfo;
    EXPECT_EQ(s.award_sign, "P:1001:1");
    EXPECT_EQ(s.award_out, "P:1001:2");
    EXPECT_EQ(s.award_16, "P:1001:3");
    EXPECT_EQ(s.award_8, "P:1001:4");
    EXPECT_EQ(s.award_4, "P:1001:5");
    EXPECT_EQ(s.award_2, "P:1001:6");
    EXPECT_EQ(s.award_1, "P:1101:1");
    EXPECT_EQ(s.next, 3);
    EXPECT_EQ(s.time, 2000000);
    EXPECT_EQ(s.group, "E");
    EXPECT_EQ(s.ok, 1);
    // A club's key is its position in the array. The ghost with uid 0 therefore keeps key 1 and
    // Gamma stays under key 2; dropping the ghost would move every later club into a wrong bracket
    // slot.
    ASSERT_EQ(s.map.size(), 3u);
    EXPECT_EQ(s.map.at(0).name, "Alpha");
    EXPECT_EQ(s.map.at(0).ico, "t1");
    EXPECT_EQ(s.map.at(0).pos, 1);
    EXPECT_EQ(s.map.at(0).score, "2:1");
    EXPECT_EQ(s.map.at(0).report, "r1");
    EXPECT_EQ(s.map.at(0).bet, 4);
    EXPECT_EQ(s.map.at(1).uid, 0);
    EXPECT_EQ(s.map.at(2).uid, 13);

    // A later overview without a bracket leaves none (the old one is not kept).
    db->ParseEcup(std::string(R"({"code":0,"data":{"next":4}})"));
    EXPECT_TRUE(e().mEcupShowInfo.map.empty());
    EXPECT_EQ(e().mEcupShowInfo.next, 4);
    // The group was "E" after the first answer. It is empty now because an overview with data is
    // taken as a whole and not merged into the old one.
    EXPECT_EQ(e().mEcupShowInfo.group, "");
}

TEST_F(EcupCalls, AnswersWithoutDataLeaveEveryMemberAlone) {
    // A parser that cleared its members before finding "data" would lose these values.
    e().mEcupShowInfo.next = 2;
    e().mEcupShowInfo.map[0] = club(5);
    e().mEcupSignGroup = "B";
    e().mEcupChamPage = 3;
    e().mEcupMineList[0].name = "kept";
    e().mEcupGroupTeams[0].name = "kept";
    // The three bodies fail at different depths: no JSON at all, no "data" member, and a "data"
    // that is null. Nothing is put back between the passes, so a value lost in any of them still
    // shows in the checks after the loop.
    for (const char* body : {"not json", R"({"code":0})", R"({"code":0,"data":null})"}) {
        db->ParseEcup(std::string(body));
        db->ParseEcupSignShow(std::string(body));
        db->ParseEcupCham(std::string(body));
        db->ParseEcupMine(std::string(body));
        db->ParseEcupGroup(std::string(body));
        db->ParseEcupSign(std::string(body));
    }
    EXPECT_EQ(e().mEcupShowInfo.next, 2);
    EXPECT_EQ(e().mEcupShowInfo.map.size(), 1u);
    EXPECT_EQ(e().mEcupSignGroup, "B");
    EXPECT_EQ(e().mEcupChamPage, 3);
    EXPECT_EQ(e().mEcupMineList.at(0).name, "kept");
    EXPECT_EQ(e().mEcupGroupTeams.at(0).name, "kept");
}

TEST_F(EcupCalls, SignShowReplacesTheSeedsAndSignTakesItsMoney) {
    // Key 7 lies beyond the two seeds of the answer. A parser that only overwrote keys 0 and 1
    // would leave three entries and fail the size check.
    e().mEcupSignList[7].name = "old";
    db->ParseEcupSignShow(std::string(
        R"({"code":0,"data":{"group":"","list":[{"uid":21,"name":"Seed A","ico":"t1","group":"A","AP":"5300"},)"
        R"({"uid":22,"name":"Seed B","ico":"","AP":0}]}})"));
    EXPECT_EQ(e().mEcupSignGroup, "");
    ASSERT_EQ(e().mEcupSignList.size(), 2u);
    EXPECT_EQ(e().mEcupSignList.at(0).AP, 5300);
    EXPECT_EQ(e().mEcupSignList.at(0).group, "A");
    EXPECT_EQ(e().mEcupSignList.at(1).ico, "");
    // An answer without a list empties the seeds.
    db->ParseEcupSignShow(std::string(R"({"code":0,"data":{"group":"C"}})"));
    EXPECT_EQ(e().mEcupSignGroup, "C");
    EXPECT_TRUE(e().mEcupSignList.empty());

    // The upsert stands beside "data", not inside it. Its "M" text is a comma-separated list of
    // kind:name:amount entries, so this one sets qiubi to 321 and lryu to 7.
    db->ParseEcupSign(std::string(R"({"code":0,"data":{"add":"P:1001:1"},"upsert":{"M":"M:qiubi:321,M:lryu:7"}})"));
    EXPECT_EQ(e().mEcupSignAdd, "P:1001:1");
    EXPECT_EQ(MNetData::share()->money.qiubi, 321);
    EXPECT_EQ(MNetData::share()->lryu, 7);  // a balance only the sign's own money applier knows
}

TEST_F(EcupCalls, GroupAnswerKeepsEveryRoundAndEveryMatch) {
    // Merging the answer into the old rounds would leave four entries instead of three.
    e().mEcupGroupRecords[9][0].score = "stale";
    // A team's results sit under the keys "1", "-1" and "0", for won, lost and drawn: 3, 1 and 2
    // for the first team. The points have a key of their own, "score". "record" is an object with
    // the round numbers as member names.
    db->ParseEcupGroup(std::string(
        R"({"code":0,"data":{"team":[{"uid":31,"name":"One","1":3,"-1":"1","0":2,"score":11,"ico":"t2"},)"
        R"({"uid":32,"name":"Two"}],"record":{)"
        R"("1":[{"P1":{"uid":31,"name":"One"},"P2":{"uid":32,"name":"Two"},"score":"1:0","report":"g1"},)"
        R"({"P1":{"uid":33,"name":"Three"},"P2":{"uid":34,"name":"Four"},"score":"2:2"}],)"
        R"("2":[{"P1":{"uid":31,"name":"One"},"P2":{"uid":33,"name":"Three"},"score":"0:1"}],)"
        R"("3":[]}}})"));
    // This and `rounds` below are references into the live block, not copies. The checks after the
    // later answers read through them and see the new content without fetching it again.
    const auto& teams = e().mEcupGroupTeams;
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams.at(0).wins, 3);
    EXPECT_EQ(teams.at(0).losses, 1);
    EXPECT_EQ(teams.at(0).draws, 2);
    EXPECT_EQ(teams.at(0).score, 11);
    EXPECT_EQ(teams.at(0).ico, "t2");
    const auto& rounds = e().mEcupGroupRecords;
    ASSERT_EQ(rounds.size(), 3u);  // the old round 9 is gone
    ASSERT_EQ(rounds.at(1).size(), 2u);
    EXPECT_EQ(rounds.at(1).at(0).p1Uid, 31);
    EXPECT_EQ(rounds.at(1).at(0).p2Name, "Two");
    EXPECT_EQ(rounds.at(1).at(0).report, "g1");
    EXPECT_EQ(rounds.at(1).at(1).score, "2:2");
    EXPECT_EQ(rounds.at(2).size(), 1u);
    // A round sent as an empty list still gets its key; at() would throw if it were missing.
    EXPECT_TRUE(rounds.at(3).empty());

    // A round missing from "record" is absent; an answer without "team"
    // keeps the table; an empty table and an empty record empty both.
    db->ParseEcupGroup(std::string(R"({"code":0,"data":{"record":{"1":[],"3":[{"score":"5:0"}]}}})"));
    EXPECT_EQ(teams.size(), 2u);
    // Rounds are looked up from 1 to the number of members in "record", not by the names found
    // there. The members "1" and "3" make a count of 2, so "1" is found, "2" is not, and "3" is
    // never reached.
    EXPECT_EQ(rounds.count(1), 1u);
    EXPECT_EQ(rounds.count(2), 0u);
    EXPECT_EQ(rounds.count(3), 0u);  // two members name rounds 1 and 2 only
    db->ParseEcupGroup(std::string(R"({"code":0,"data":{"team":[],"record":{}}})"));
    EXPECT_TRUE(teams.empty());
    EXPECT_TRUE(rounds.empty());
}

TEST_F(EcupCalls, ChampionsAndOwnMatches) {
    db->ParseEcupCham(std::string(
        R"({"code":0,"data":{"page":2,"total":"3","list":[{"uid":41,"name":"Champ","sort":7,"AP":9000}]}})"));
    EXPECT_EQ(e().mEcupChamPage, 2);
    EXPECT_EQ(e().mEcupChamTotal, 3);
    ASSERT_EQ(e().mEcupChamList.size(), 1u);
    EXPECT_EQ(e().mEcupChamList.at(0).sort, 7);
    EXPECT_EQ(e().mEcupChamList.at(0).AP, 9000);

    std::string five;
    // Builds records with uids 50 to 54 and reports m0 to m4. The comma goes before every record
    // but the first, which keeps the array valid JSON.
    for (int i = 0; i < 5; ++i)
        five += std::string(i ? "," : "") + R"({"uid":)" + std::to_string(50 + i) + R"(,"name":"Opp)" +
                std::to_string(i) + R"(","score":"1:0","v":1,"report":"m)" + std::to_string(i) + "\"}";
    db->ParseEcupMine(R"({"code":0,"data":{"group":"D","list":[)" + five + "]}}");
    EXPECT_EQ(e().mEcupMineGroup, "D");
    ASSERT_EQ(e().mEcupMineList.size(), 5u);
    EXPECT_EQ(e().mEcupMineList.at(4).report, "m4");
    EXPECT_EQ(e().mEcupMineList.at(4).v, 1);
    // Without a list the records stay; an empty list empties them.
    db->ParseEcupMine(std::string(R"({"code":0,"data":{"group":"D"}})"));
    // The own records differ here from the sign-up's seeds, which an answer without a list
    // empties.
    EXPECT_EQ(e().mEcupMineList.size(), 5u);
    db->ParseEcupMine(std::string(R"({"code":0,"data":{"list":[]}})"));
    EXPECT_TRUE(e().mEcupMineList.empty());
}

TEST_F(EcupCalls, TheUnsentCallsTakeOnlyTheUpsert) {
    MNetData::share();  // the game state the upserts land in, as in a running game
    // The amounts 41, 42 and 43 differ, so each check passes only if its own parser applied the
    // upsert and not on what the call before it left.
    db->ParseEcupBetShow(std::string(R"({"code":0,"data":{"x":1},"upsert":{"M":"M:euro:41"}})"));
    EXPECT_EQ(MNetData::share()->money.euro, 41);
    db->ParseEcupBet(std::string(R"({"code":0,"upsert":{"M":"M:euro:42"}})"));
    EXPECT_EQ(MNetData::share()->money.euro, 42);
    db->ParseEcupNext(std::string(R"({"code":0,"upsert":{"M":"M:euro:43"}})"));
    EXPECT_EQ(MNetData::share()->money.euro, 43);
}

// Winner key 16 + j against keys 2j and 2j + 1, and the champion under 30
// against the finalists 28 and 29.
TEST_F(EcupCalls, WinnerLines) {
    // One bracket, a pair j, and whether the line of each of its two clubs must be lit. With 11
    // and 12 under keys 0 and 1 and 12 under key 16, pair 0 lights only the second line. Pair 14
    // is the final, since 16 + 14 = 30. Pair 15 would need a winner under 31, past the last key of
    // the bracket.
    struct Case {
        std::map<int, int> uids;  // key -> uid
        int pair;
        bool first, second;
    } cases[] = {
        {{{0, 11}, {1, 12}, {16, 12}}, 0, false, true},
        {{{0, 11}, {1, 12}, {16, 11}}, 0, true, false},
        {{{0, 11}, {1, 12}}, 0, false, false},              // not played yet
        {{{0, 11}, {1, 12}, {16, 0}}, 0, false, false},     // an empty winner slot
        {{{1, 12}, {16, 99}}, 0, false, false},             // a winner of neither
        {{{28, 71}, {29, 72}, {30, 71}}, 14, true, false},  // the champion
        {{{28, 71}, {29, 72}, {30, 72}}, 14, false, true},
        {{{0, 11}, {16, 11}}, 15, false, false},            // no such pair
    };
    for (const Case& c : cases) {
        std::map<int, EcupMap> bracket;
        // Only the listed keys get an entry, so lineLit meets missing keys as well as a stored uid
        // of 0, and neither may light a line.
        for (const auto& kv : c.uids) bracket[kv.first] = club(kv.second);
        EXPECT_EQ(ecup::lineLit(bracket, c.pair, false), c.first) << c.pair;
        EXPECT_EQ(ecup::lineLit(bracket, c.pair, true), c.second) << c.pair;
    }
}

TEST_F(EcupCalls, GroupLettersAndTheStageClock) {
    // Groups count from 1, which leaves 0 free to mean "no group". Numbers outside 1 to 8 give an
    // empty letter, and any text other than a single capital from A to H gives index 0.
    EXPECT_EQ(ecup::groupLetter(1), "A");
    EXPECT_EQ(ecup::groupLetter(8), "H");
    EXPECT_EQ(ecup::groupLetter(0), "");
    EXPECT_EQ(ecup::groupLetter(9), "");
    EXPECT_EQ(ecup::groupIndex("A"), 1);
    EXPECT_EQ(ecup::groupIndex("H"), 8);
    for (const char* bad : {"", "I", "a", "AB"}) EXPECT_EQ(ecup::groupIndex(bad), 0) << bad;
    // The first argument is the end, the second is the present moment. An end that has passed
    // gives 0, not a negative rest.
    EXPECT_EQ(ecup::restSeconds(1000100, 1000000), 100);
    EXPECT_EQ(ecup::restSeconds(1000000, 1000000), 0);
    EXPECT_EQ(ecup::restSeconds(999000, 1000000), 0);
    // The true difference is 4294967294, which does not fit in a 32-bit int. The result must stop
    // at the largest int instead of wrapping to a negative number.
    EXPECT_EQ(ecup::restSeconds(0x7fffffff, -0x7fffffff), 0x7fffffff);
}
