// The hegemony calls: the URLs their builders queue, what their parsers
// leave in the hegemony block (and what they leave alone), the winner rule
// and the bracket drawn from the three stages' results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "support/CallsFixture.h"
#include "worldclub/HegemonyState.h"

namespace {

// Tests that parse answers or queue calls run on this fixture for its db. The winner and bracket
// tests below use plain TEST, since those functions take their data as arguments and never touch
// the shared block.
class HegemonyCalls : public testsupport::CallsFixture {
protected:
    static HegemonyBlock& h() { return hegemony::state(); }
};

// The two lists are taken as given, with no check that they match in length: the winner cases rely
// on building results with too few ids or goals.
HegemonyMatchResultsSC result(std::vector<int> u, std::vector<int> s, std::string k = "") {
    HegemonyMatchResultsSC r;
    r.u = std::move(u);
    r.s = std::move(s);
    r.k = std::move(k);
    return r;
}

// Eight clubs with user ids 11 .. 18.
HegemonyMatchSC eightClubs() {
    HegemonyMatchSC m;
    // Order matters as much as the ids. The first stage pairs neighbours in this list, so pairing
    // i holds users 2i and 2i + 1: pairing 3 is ids 17 and 18.
    for (int i = 0; i < 8; ++i) {
        User u;
        u.uid = 11 + i;
        u.name = "club" + std::to_string(i);
        m.user.push_back(u);
    }
    return m;
}

// An empty slot reads as 0, which cannot be mistaken for a club because the ids here start at 11.
int uidOf(const User* u) { return u ? u->uid : 0; }

}  // namespace

TEST_F(HegemonyCalls, BuildersQueueTheirUrls) {
    // Each row holds the call, the packet type it is queued under and the URL text expected. An
    // empty group still writes its slvl parameter, with nothing after the equals sign.
    testsupport::expectQueuedUrls({
        {[this] { db->RHegemonyMatchGetInfoPacket(""); }, PT_HegemonyMatchGetInfo,
         "c=hedge/getInfo&sid=s1&dbc=7&slvl="},
        {[this] { db->RHegemonyMatchGetInfoPacket("A"); }, PT_HegemonyMatchGetInfo,
         "c=hedge/getInfo&sid=s1&dbc=7&slvl=A"},
        // A group text that is not a group cannot add a parameter.
        {[this] { db->RHegemonyMatchGetInfoPacket("S&sid=x"); }, PT_HegemonyMatchGetInfo,
         "&slvl=S%26sid%3Dx"},
        {[this] { db->RHegemonyMatchqQuizGetInfoPacket(); }, PT_HegemonyMatchqQuizGetInfo,
         "c=hebet/getInfo&sid=s1&dbc=7"},
        {[this] { db->RHegemonyMatchQuizDoBetPacket(1000042, 2); }, PT_HegemonyMatchQuizDoBet,
         "c=hebet/doBet&sid=s1&dbc=7&id=1000042&bet=2"},
        {[this] { db->RHegemonyMatchAllPreChimpionPacket(3); }, PT_HegemonyMatchAllPreChimpion,
         "c=hedge/getHecha&sid=s1&dbc=7&page=3"},
    });
}

TEST_F(HegemonyCalls, TournamentAnswerReplacesTheBracket) {
    db->ParseHegemonyMatchGetInfo(std::string(
        R"({"code":0,"data":{"slvl":"B","step":"1","time":95,)"
        R"("user":[{"name":"Alpha","lv":30,"AP":"5100","ico":"t1","uid":11,"vip":9},{"name":"Beta","uid":12}],)"
        R"("S1":[{"u":[11,12],"s":[2,2],"k":"rep1"},{"u":[13],"s":[1]}]}})"));
    // A reference, not a copy: the checks after the later answers must see what those answers did
    // to the block.
    const HegemonyMatchSC& m = h().mHegemonyMatch;
    EXPECT_EQ(m.slvl, "B");
    // The answer sends step and AP as quoted text and time as a number; all of them must end up as
    // ints.
    EXPECT_EQ(m.step, 1);
    EXPECT_EQ(m.time, 95);
    ASSERT_EQ(m.user.size(), 2u);
    EXPECT_EQ(m.user[0].name, "Alpha");
    EXPECT_EQ(m.user[0].AP, 5100);
    EXPECT_EQ(m.user[0].ico, "t1");
    EXPECT_EQ(m.user[0].vip, 0);  // only the bracket's fields are read
    ASSERT_EQ(m.S1.size(), 2u);
    EXPECT_EQ(m.S1[0].k, "rep1");
    // The second result has one id, one goal and no "k". It is kept as sent, neither dropped nor
    // padded to a pair.
    EXPECT_EQ(m.S1[1].u, std::vector<int>{13});
    EXPECT_TRUE(m.S2.empty());

    // The next answer names another group: nothing of the old one stays.
    db->ParseHegemonyMatchGetInfo(std::string(R"({"code":0,"data":{"slvl":"S","step":0,"user":[]}})"));
    EXPECT_EQ(m.slvl, "S");
    EXPECT_TRUE(m.user.empty());
    // The second answer has no "S1" at all, and the list still empties. Here a missing list means
    // none, unlike the quiz answer, where a missing list keeps the old one.
    EXPECT_TRUE(m.S1.empty());

    // No JSON, or no data: everything kept.
    db->ParseHegemonyMatchGetInfo(std::string("<html>busy</html>"));
    db->ParseHegemonyMatchGetInfo(std::string(R"({"code":0,"data":null})"));
    // "S" came from the second answer, so this fails if either of the two bodies above resets the
    // block.
    EXPECT_EQ(m.slvl, "S");
}

TEST_F(HegemonyCalls, QuizAnswerKeepsWhatItDoesNotCarry) {
    db->ParseHegemonyMatchqQuizGetInfo(std::string(
        R"({"code":0,"data":{"bet":0,"slvl":"A","odds":3,"rs":[100,300,500],)"
        R"("user":[{"name":"Alpha","ico":"t1","lv":"9","AP":4000,"fans":70,"first":2,"uid":11}]}})"));
    // Three prices were sent and only the first two are kept, so 500 is dropped.
    EXPECT_EQ(h().mHegemonyQuizRs, (std::vector<int>{100, 300}));
    ASSERT_EQ(h().mHegemonyQuizUsers.size(), 1u);
    EXPECT_EQ(h().mHegemonyQuizUsers[0].lv, 9);
    EXPECT_EQ(h().mHegemonyQuizUsers[0].fans, 70);
    EXPECT_EQ(h().mHegemonyQuizUsers[0].uid, 11);
    EXPECT_EQ(h().mHegemonyQuizOdds, 3);

    // Without "rs" and "user": the prices and the gallery stay.
    db->ParseHegemonyMatchqQuizGetInfo(std::string(R"({"code":0,"data":{"bet":1,"slvl":"A","odds":4}})"));
    EXPECT_EQ(h().mHegemonyQuizRs, (std::vector<int>{100, 300}));
    EXPECT_EQ(h().mHegemonyQuizUsers.size(), 1u);
    EXPECT_EQ(h().mHegemonyQuizBet, 1);

    // One price is no pair of prices: the list empties.
    db->ParseHegemonyMatchqQuizGetInfo(std::string(R"({"code":0,"data":{"rs":[100],"user":[]}})"));
    EXPECT_TRUE(h().mHegemonyQuizRs.empty());
    // A "user" list that is present but empty clears the gallery; only a missing one leaves it
    // alone.
    EXPECT_TRUE(h().mHegemonyQuizUsers.empty());
}

TEST_F(HegemonyCalls, BetCostComesOnlyFromTheAnswerJustParsed) {
    db->ParseHegemonyMatchQuizDoBet(std::string(R"({"code":0,"data":{"fans":5,"bet":300}})"));
    EXPECT_EQ(h().mHegemonyBetCost, 300);
    EXPECT_EQ(h().mHegemonyBetFans, 5);
    for (const char* body : {R"({"code":0,"data":{"fans":6}})", R"({"code":0})", "not json"}) {
        // Set again before each body. Otherwise the 0 left by the body before would let a parser
        // that does nothing pass.
        h().mHegemonyBetCost = 300;
        db->ParseHegemonyMatchQuizDoBet(std::string(body));
        EXPECT_EQ(h().mHegemonyBetCost, 0) << body;
    }
}

TEST_F(HegemonyCalls, ChampionPagesReplaceOnlyWithAnObject) {
    db->ParseHegemonyMatchAllPreChimpion(std::string(
        R"({"code":0,"data":{"curPage":2,"totPage":5,"user":[{"i":7,"uid":11,"name":"Alpha","lv":3,"AP":900,"ico":"x"}]}})"));
    ASSERT_EQ(h().mHegemonyChampions.size(), 1u);
    EXPECT_EQ(h().mHegemonyChampions[0].i, 7);
    EXPECT_EQ(h().mHegemonyChampions[0].AP, 900);
    EXPECT_EQ(h().mHegemonyChampionPage, 2);
    EXPECT_EQ(h().mHegemonyChampionTotPage, 5);

    // An empty array, and an object without pages or list: all kept.
    db->ParseHegemonyMatchAllPreChimpion(std::string(R"({"code":0,"data":[]})"));
    db->ParseHegemonyMatchAllPreChimpion(std::string(R"({"code":0,"data":{"curPage":null}})"));
    EXPECT_EQ(h().mHegemonyChampions.size(), 1u);
    // A null curPage counts as missing: the page stays 2 instead of falling to 0.
    EXPECT_EQ(h().mHegemonyChampionPage, 2);
    EXPECT_EQ(h().mHegemonyChampionTotPage, 5);
}

TEST(HegemonyWinner, TheSecondClubTakesADraw) {
    struct Case {
        HegemonyMatchResultsSC r;
        int winner;  // 0: no winner
    } cases[] = {
        {result({11, 12}, {3, 1}), 11},
        {result({11, 12}, {1, 3}), 12},
        {result({11, 12}, {2, 2}), 12},
        {result({11, 12}, {0, 0}), 12},
        {result({11, 12}, {3}), 0},
        {result({11}, {3, 1}), 0},
        {result({}, {}), 0},
    };
    for (const Case& c : cases) {
        // winnerOf gives an optional. The id and the presence of a value are checked apart, so a
        // winner reported as id 0 would not pass for no winner.
        const auto w = hegemony::winnerOf(c.r);
        EXPECT_EQ(w.value_or(0), c.winner) << c.r.u.size() << " ids, " << c.r.s.size() << " goals";
        EXPECT_EQ(w.has_value(), c.winner != 0);
    }
}

TEST(HegemonyBracket, StagesFollowTheWinnersBefore) {
    // Results of pre-four (S1) and semifinals (S2), and which clubs each
    // semifinal, the final and the champion then show.
    struct Case {
        const char* what;
        std::vector<HegemonyMatchResultsSC> S1, S2, S3;
        // semi[j] holds the winners of S1[2j] and S1[2j + 1], in that order. When all is played,
        // 11 wins 1:0 and 14 goes through on a 2:2 draw, so semifinal 0 is 11 against 14.
        int semi[2][2];
        int fin[2];
        // Taken from S3 by the same draw rule: 14 against 16 ends 1:1, so 16 is champion.
        int champion;
    } cases[] = {
        {"all played",
         {result({11, 12}, {1, 0}), result({13, 14}, {2, 2}), result({15, 16}, {0, 4}), result({17, 18}, {5, 1})},
         {result({11, 14}, {0, 1}), result({16, 17}, {2, 1})},
         {result({14, 16}, {1, 1})},
         {{11, 14}, {16, 17}},
         {14, 16},
         16},
        {"no S1: every later slot empty", {}, {}, {}, {{0, 0}, {0, 0}}, {0, 0}, 0},
        {"S1 half played",
         {result({11, 12}, {1, 0}), result({13, 14}, {0, 1})},
         {},
         {},
         {{11, 14}, {0, 0}},
         {0, 0},
         0},
        {"S2 missing after S1", {result({11, 12}, {1, 0}), result({13, 14}, {0, 1}), result({15, 16}, {1, 0}),
                                 result({17, 18}, {0, 1})},
         {}, {}, {{11, 14}, {15, 18}}, {0, 0}, 0},
        {"a winner who is not among the clubs",
         {result({11, 99}, {0, 1}), result({13, 14}, {0, 1})},
         {},
         {},
         {{0, 14}, {0, 0}},
         {0, 0},
         0},
        {"a result without goals has no winner", {result({11, 12}, {})}, {}, {}, {{0, 0}, {0, 0}}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        HegemonyMatchSC m = eightClubs();
        m.S1 = c.S1;
        m.S2 = c.S2;
        m.S3 = c.S3;
        for (int i = 0; i < 4; ++i) {
            const hegemony::Pairing p = hegemony::pairing(m, 0, i);
            // First-stage clubs come from the user list, not from the result's ids. In the case
            // where S1[0] names 99, the pairing must still show 12.
            EXPECT_EQ(uidOf(p.a), 11 + 2 * i) << c.what;
            EXPECT_EQ(uidOf(p.b), 12 + 2 * i) << c.what;
            // A pairing not yet played shows its clubs with a null result. With S1 half played,
            // pairings 0 and 1 have one and 2 and 3 do not.
            EXPECT_EQ(p.result != nullptr, static_cast<size_t>(i) < c.S1.size()) << c.what;
        }
        for (int j = 0; j < 2; ++j) {
            const hegemony::Pairing p = hegemony::pairing(m, 1, j);
            EXPECT_EQ(uidOf(p.a), c.semi[j][0]) << c.what << " semifinal " << j;
            EXPECT_EQ(uidOf(p.b), c.semi[j][1]) << c.what << " semifinal " << j;
        }
        const hegemony::Pairing f = hegemony::pairing(m, 2, 0);
        EXPECT_EQ(uidOf(f.a), c.fin[0]) << c.what;
        EXPECT_EQ(uidOf(f.b), c.fin[1]) << c.what;
        EXPECT_EQ(uidOf(hegemony::champion(m)), c.champion) << c.what;
    }
}

TEST(HegemonyBracket, NoClubsNoPairings) {
    HegemonyMatchSC m;
    // Id 11 wins this result, but with no clubs in the list there is nobody to show, so the
    // semifinal slot stays null as well.
    m.S1 = {result({11, 12}, {1, 0})};
    const hegemony::Pairing p = hegemony::pairing(m, 0, 0);
    EXPECT_EQ(p.a, nullptr);
    EXPECT_EQ(p.b, nullptr);
    EXPECT_EQ(hegemony::pairing(m, 1, 0).a, nullptr);
    // Out of range: an empty pairing, never a read past the lists.
    EXPECT_EQ(hegemony::pairing(eightClubs(), 0, 4).a, nullptr);
    // Stages run 0 to 2 and the first has pairings 0 to 3, so 3 and 4 are the first values
    // outside. A Pairing holds pointers, so one taken from a temporary like this must be read
    // within the same statement.
    EXPECT_EQ(hegemony::pairing(eightClubs(), 3, 0).a, nullptr);
}
