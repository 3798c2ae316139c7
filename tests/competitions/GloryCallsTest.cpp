// The glory road's calls: the URLs their builders queue and what their
// parsers leave in the glory-road block; and the glory-road table.
#include <gtest/gtest.h>

#include <string>

#include "competitions/GloryRoadConfig.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "support/CallsFixture.h"

namespace {

// Runs the packet builders and answer parsers directly, with no screen involved: a builder is
// judged by the URL it queues, a parser by what a literal body leaves in the shared data. That
// data sits behind the MNetData singleton, so within a test each parse starts from what the one
// before it left, and the order of the calls is part of what is expected. The table test needs
// neither the database nor the queue and stands outside the fixture.
class GloryCalls : public testsupport::CallsFixture {
protected:
    // Hands out a reference, not a copy, so each expectation reads the block as the latest parse
    // left it.
    static GloryRoadBlock& glory() { return MNetData::share()->block<GloryRoadBlock>(); }
};

}  // namespace

TEST_F(GloryCalls, BuildersQueueTheirUrls) {
    // The ranking row uses two different numbers, 3 and 2, so swapped arguments would show as
    // gid=2&page=3. The start row's 1000000 must go out with all its digits, without grouping or
    // an exponent.
    testsupport::expectQueuedUrls({
        {[this] { db->RGloryRoadGetInfoPacket(); }, PT_GloryRoadGetInfo, "c=climb/getInfo&sid=s1&dbc=7"},
        {[this] { db->RGloryRankingPacket(3, 2); }, PT_GloryRanking, "c=climb/showSort&sid=s1&dbc=7&gid=3&page=2"},
        {[this] { db->RGloryRoadGetCRbuffPacket(4); }, PT_GloryRoadGetCRbuff, "c=climb/getCRbuff&sid=s1&dbc=7&type=4"},
        {[this] { db->RGloryRoadChallengePacket(); }, PT_GloryRoadChallenge, "c=climb/challenge&sid=s1&dbc=7"},
        {[this] { db->RGloryRoadRefreshPacket(); }, PT_GloryRoadRefresh, "c=climb/refresh&sid=s1&dbc=7"},
        {[this] { db->RGloryRoadReadyPacket(12); }, PT_GloryRoadReady, "c=climb/ready&sid=s1&dbc=7&tid=12"},
        {[this] { db->RGloryRoadStartPacket(1000000); }, PT_GloryRoadStart, "c=climb/start&sid=s1&dbc=7&tid=1000000"},
        {[this] { db->RGloryRoadBuyBuffPacket(7); }, PT_GloryRoadBuyBuff, "c=climb/buyBuff&sid=s1&dbc=7&id=7"},
    });
}

TEST_F(GloryCalls, InfoAndChallengeAnswers) {
    db->ParseGloryRoadGetInfo(std::string(
        R"({"code":0,"data":{"freeTime":2,"flag":0,"star":3,"ciriBuff":[{"type":3,"buff":5}],)"
        R"("buy":[{"id":1,"type":4,"cost":6,"buff":10}]}})"));
    EXPECT_EQ(glory().freeTime, 2);
    EXPECT_EQ(glory().star, 3);
    ASSERT_EQ(glory().ciriBuff.size(), 1u);
    EXPECT_EQ(glory().ciriBuff[0].buff, 5);
    ASSERT_EQ(glory().buy.size(), 1u);
    EXPECT_EQ(glory().buy[0].cost, 6);

    // Absent lists are kept; an empty one empties.
    db->ParseGloryRoadGetInfo(std::string(R"({"code":0,"data":{"freeTime":1,"flag":1}})"));
    EXPECT_EQ(glory().ciriBuff.size(), 1u);
    EXPECT_EQ(glory().buy.size(), 1u);
    db->ParseGloryRoadGetInfo(std::string(R"({"code":0,"data":{"flag":1,"ciriBuff":[],"buy":[]}})"));
    EXPECT_TRUE(glory().ciriBuff.empty());
    EXPECT_TRUE(glory().buy.empty());

    db->ParseGloryRoadChallenge(std::string(
        R"({"code":0,"data":{"maxStar":30,"maxStorey":12,"nowStorey":4,"blMaxStar":9,"blEndStar":6,"cost":50,)"
        R"("teamArr":[{"star":1,"tid":11,"award":"P:1001:1"},{"star":3,"tid":13,"award":""}],)"
        R"("buff":[{"type":4,"buff":10}]}})"));
    EXPECT_EQ(glory().nowStorey, 4);
    EXPECT_EQ(glory().blEndStar, 6);
    ASSERT_EQ(glory().teamArr.size(), 2u);
    EXPECT_EQ(glory().teamArr[1].tid, 13);
    ASSERT_EQ(glory().buff.size(), 1u);

    // Here data is the team list itself, not an object holding teamArr. It replaces the two teams
    // from the challenge, so one remains.
    db->ParseGloryRoadRefresh(std::string(R"({"code":0,"data":[{"star":2,"tid":21,"award":"P:1002:1"}]})"));
    ASSERT_EQ(glory().teamArr.size(), 1u);
    EXPECT_EQ(glory().teamArr[0].tid, 21);
    db->ParseGloryRoadRefresh(std::string(R"({"code":0,"data":{"tid":1}})"));  // not a list: kept
    EXPECT_EQ(glory().teamArr.size(), 1u);

    // An empty body, one that is not JSON, a null data and one cut off inside its object. None may
    // disturb earlier values: nowStorey is still 4 from the challenge and flag still 1 from the
    // last info answer.
    for (const char* body : {"", "oops", R"({"code":0,"data":null})", R"({"code":0,"data":{"flag":)"}) {
        db->ParseGloryRoadGetInfo(std::string(body));
        db->ParseGloryRoadChallenge(std::string(body));
        EXPECT_EQ(glory().nowStorey, 4) << body;
        EXPECT_EQ(glory().flag, 1) << body;
    }
}

TEST_F(GloryCalls, RankingKeepsTwelveAndTheFlagsFollowTheAnswers) {
    std::string rows;
    // The comma goes before every row but the first, which keeps the joined list valid JSON.
    for (int i = 0; i < 15; ++i) rows += std::string(i ? "," : "") + R"({"sort":)" + std::to_string(i) + R"(,"name":"m)" +
                                         std::to_string(i) + R"(","max":)" + std::to_string(100 - i) + "}";
    db->ParseGloryRanking(std::string(R"({"code":0,"data":[)") + rows + "]}");
    // Fifteen rows come in and the first twelve stay in their order, so index 11 holds "m11" and
    // rows 12 to 14 are dropped.
    ASSERT_EQ(glory().ranking.size(), 12u);
    EXPECT_EQ(glory().ranking[11].name, "m11");
    db->ParseGloryRanking(std::string(R"({"code":0,"data":[]})"));
    EXPECT_TRUE(glory().ranking.empty());

    // The rows share one pair of flags and run in order, so a null or absent data expects the
    // result of the row before it. Moving a row can change what its neighbours should expect.
    struct Case {
        const char* body;
        bool done;
    } cases[] = {{R"({"code":0,"data":true})", true}, {R"({"code":0,"data":false})", false},
                 {R"({"code":0,"data":1})", true}, {R"({"code":0,"data":"0"})", false},
                 // No data, or a null one, leaves the last flag as it was
                 // (true after the first, false after the second).
                 {R"({"code":0,"data":true})", true}, {R"({"code":0,"data":null})", true},
                 {R"({"code":0})", true}, {R"({"code":0,"data":false})", false},
                 {R"({"code":0,"data":null})", false}, {"oops", false}};
    for (const Case& c : cases) {
        db->ParseGloryRoadGetCRbuff(std::string(c.body));
        db->ParseGloryRoadBuyBuff(std::string(c.body));
        EXPECT_EQ(glory().crBuffDone, c.done) << c.body;
        EXPECT_EQ(glory().buyBuffDone, c.done) << c.body;
    }

    db->ParseGloryRoadReady(std::string(
        R"({"code":0,"data":{"P2":{"name":"Road","team":9,"hero":[{"id":1,"key":2,"qlv":3,"AP":40,"fname":"F"}]}}})"));
    // This answer lands in the pre-match data, not in the glory-road block.
    const Pmr_Team& p2 = MNetData::share()->prematch.P2;
    EXPECT_EQ(p2.name, "Road");
    ASSERT_EQ(p2.hero.size(), 1u);
    EXPECT_EQ(p2.hero[0].AP, 40);
    // The body gives the hero only an fname, which must not spill over into name.
    EXPECT_TRUE(p2.hero[0].name.empty());
}

TEST(GloryTable, SectionsByPositionShortRowsSkipped) {
    // The table is a singleton: dropping it first clears rows an earlier test may have loaded, and
    // dropping it at the end keeps these rows from later tests.
    GloryRoadConfig::destroy();
    GloryRoadConfig* t = GloryRoadConfig::share();
    ASSERT_TRUE(t->loadFromBytes(R"(<root>
      <rewards><r><g>1</g><k>1</k><t>first</t></r><r><g>1</g><k>1</k><t>again</t></r><r><g>2</g></r></rewards>
      <teams><t><i>5</i><n>Road A</n><c>a</c><b>ba</b></t><t><i>5</i><n>Road B</n><c>b</c><b>bb</b></t><t><i>6</i></t></teams>
    </root>)"));
    // Three rows are given per section. The repeated key still counts and the row missing its
    // other fields does not, which makes two.
    EXPECT_EQ(t->itemCount(), 2u);
    EXPECT_EQ(t->teamCount(), 2u);
    ASSERT_NE(t->getGloryRoadItem(1, 1), nullptr);
    // With two rows for the same key, the lookup returns the earlier one.
    EXPECT_EQ(t->getGloryRoadItem(1, 1)->reward, "first");
    // Group 2 appears only in the short row, so nothing is stored for it; team 6 below is the same
    // case.
    EXPECT_EQ(t->getGloryRoadItem(2, 1), nullptr);
    ASSERT_NE(t->getGloryTeam(5), nullptr);
    EXPECT_EQ(t->getGloryTeam(5)->name, "Road A");
    EXPECT_EQ(t->getGloryTeam(6), nullptr);
    GloryRoadConfig::destroy();
}
