// The ladder's calls: the URLs their builders queue, what their parsers
// leave in the ladder block (and what an answer without a part leaves
// alone), the money lists they credit, and the ladder's rules: the report
// key of the heartbeat's ladder text, the win rate, the reward row of a
// rank and the ranking's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossserver/LadderBlock.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "support/CallsFixture.h"

namespace {

// Feeds literal JSON bodies straight to the ladder parsers and runs the request builders against a
// queue, so no screen or server takes part. The parsers write into the one ladder block and into
// the player's data in MNetData, and the tests read both back. State carries over from one parse
// to the next within a test, so the order of the calls matters. The last two tests call plain
// functions of the ladder namespace and need no fixture.
class LadderCalls : public testsupport::CallsFixture {
protected:
    static LadderBlock& block() { return ladder::state(); }
};

// sort2 is quoted here while sort1 is a bare number, so the same body also checks that a number
// sent as a string is read as 6.
const char* kInfo = R"({"code":0,"data":{"lryu":1200,"score":1530,"sort1":41,"sort2":"6","step":2,"title":3,
  "maybe":300,"mnum":4,"time":[7,1798761600,1801353600],"lwin":[12,5,3]}})";

}  // namespace

TEST_F(LadderCalls, BuildersQueueTheirUrls) {
    // Each row gives the call, its packet id and the URL expected. The sort call passes four
    // different values, so 1, 0, 3, 9 must land as type, n, page, size and a swapped pair would
    // show.
    testsupport::expectQueuedUrls({
        {[this] { db->RTiantisaiAddPacket(); }, PT_TiantisaiAdd, "c=ladder/add&sid=s1&dbc=7"},
        {[this] { db->RTiantisaiLeavePacket(); }, PT_TiantisaiLeave, "c=ladder/leave&sid=s1&dbc=7"},
        {[this] { db->RTiantisaiInfoPacket(); }, PT_TiantisaiInfo, "c=ladder/info&sid=s1&dbc=7"},
        {[this] { db->RTiantisaiSortPacket(1, 0, 3, 9); }, PT_TiantisaiSort,
         "c=ladder/sort&sid=s1&dbc=7&type=1&n=0&page=3&size=9"},
        {[this] { db->RTiantisaiShopRowsPacket(1); }, PT_TiantisaiShopRows, "c=ladder/shop_rows&sid=s1&dbc=7&type=1"},
        {[this] { db->RTiantisaiShopBuyPacket(44); }, PT_TiantisaiShopBuy, "c=ladder/shop_buy&sid=s1&dbc=7&id=44"},
        {[this] { db->RTiantisaiJLPacket(5); }, PT_TiantisaiJL, "c=ladder/lryulogs&sid=s1&dbc=7&n=5"},
        {[this] { db->RTiantisaiJLGetPacket(); }, PT_TiantisaiJLGet, "c=ladder/lryuget&sid=s1&dbc=7"},
        {[this] { db->RTiantisaiJLAwardPacket(2); }, PT_TiantisaiJLAward, "c=ladder/award&sid=s1&dbc=7&n=2"},
    });
}

TEST_F(LadderCalls, TheInfoAnswerFillsTheCardAndKeepsArraysItLacks) {
    db->ParseTiantisaiInfoPacket(std::string(kInfo));
    // A reference to the live block, so the later parses in this test are seen through it without
    // fetching it again.
    const LadderBlock& b = block();
    EXPECT_EQ(MNetData::share()->lryu, 1200);
    EXPECT_EQ(b.mLadderScore, 1530);
    EXPECT_EQ(b.mLadderSort1, 41);
    EXPECT_EQ(b.mLadderSort2, 6);
    EXPECT_EQ(b.mLadderTitle, 3);
    EXPECT_EQ(b.mLadderMaybe, 300);
    EXPECT_EQ(b.mLadderMnum, 4);
    EXPECT_EQ(b.mLadderTime, (std::array<int, 3>{7, 1798761600, 1801353600}));
    EXPECT_EQ(b.mLadderLwin, (std::array<int, 3>{12, 5, 3}));

    // The score moving from 1530 to 10 proves this answer was applied, so the two arrays below
    // survived because it lacks them.
    db->ParseTiantisaiInfoPacket(std::string(R"({"code":0,"data":{"score":10}})"));
    EXPECT_EQ(b.mLadderScore, 10);
    EXPECT_EQ(b.mLadderTime, (std::array<int, 3>{7, 1798761600, 1801353600}));
    EXPECT_EQ(b.mLadderLwin, (std::array<int, 3>{12, 5, 3}));

    // No JSON, or no data: nothing changes.
    for (const char* body : {"<html>", R"({"code":0})", R"({"code":0,"data":null})"}) {
        db->ParseTiantisaiInfoPacket(std::string(body));
        EXPECT_EQ(b.mLadderScore, 10) << body;
    }
}

TEST_F(LadderCalls, SortRowsAreReplacedOnlyByAnAnswerThatCarriesThem) {
    // The rows mix quoted and bare numbers: dbc is kept as text, so a bare 4 is read back as "4",
    // while the quoted uid "8" becomes a number.
    db->ParseTiantisaiSortPacket(std::string(
        R"({"code":0,"data":{"n":0,"tot":20,"page":2,"size":9,"rows":[{"uid":7,"name":"A","dbc":"3","sort":9,"score":"880"},)"
        R"({"uid":"8","name":"B","dbc":4,"sort":10,"score":870}]}})"));
    LadderBlock& b = block();
    EXPECT_EQ(b.mLadderSortTot, 20);
    EXPECT_EQ(b.mLadderSortPage, 2);
    EXPECT_EQ(b.mLadderSortSize, 9);
    ASSERT_EQ(b.mLadderSortRows.size(), 2u);
    // Rows are keyed by their place in the array, from 0, not by rank or page: key 1 holds the row
    // whose sort is 10, though the answer is for page 2.
    const TTsortRowMap second = ladder::sortRow(1);
    EXPECT_EQ(second.uid, 8);
    EXPECT_EQ(second.name, "B");
    EXPECT_EQ(second.dbc, "4");
    EXPECT_EQ(second.score, 870);
    // A key not there is an empty row.
    const TTsortRowMap none = ladder::sortRow(5);
    EXPECT_EQ(none.uid, 0);
    EXPECT_TRUE(none.name.empty());

    db->ParseTiantisaiSortPacket(std::string(R"({"code":0,"data":{"page":3}})"));
    EXPECT_EQ(b.mLadderSortRows.size(), 2u);
    EXPECT_EQ(b.mLadderSortPage, 3);
    // An empty rows array is different from a missing one: it clears the ranking, where the answer
    // before it kept both rows.
    db->ParseTiantisaiSortPacket(std::string(R"({"code":0,"data":{"page":1,"rows":[]}})"));
    EXPECT_TRUE(b.mLadderSortRows.empty());
}

TEST_F(LadderCalls, TheShopAnswerFillsTheGoodsAndCreditsOnlyItsMoneyList) {
    // Set to a value other than the 5 in the answer's upsert, so a credit from the plain euro
    // field would be noticed.
    MNetData::share()->money.euro = 70;
    db->ParseTiantisaiShopRowsPacket(std::string(
        R"({"code":0,"data":{"sub":"x","ttl":3725,"rows":[{"id":41,"item":"P:1001:5","price":"M:lryu:200","pro":1,"type":2,"buy":0},)"
        R"({"id":42,"item":"P:1101:1","price":"M:euro:40","buy":1}]},"upsert":{"M":"M:lryu:950","mail":3,"euro":5}})"));
    const LadderBlock& b = block();
    EXPECT_EQ(b.mLadderShopSub, "x");
    EXPECT_EQ(b.mLadderShopTtl, 3725);
    ASSERT_EQ(b.mLadderShopRows.size(), 2u);
    EXPECT_EQ(b.mLadderShopRows.at(0).id, 41);
    EXPECT_EQ(b.mLadderShopRows.at(0).price, "M:lryu:200");
    EXPECT_EQ(b.mLadderShopRows.at(0).type, 2);
    EXPECT_EQ(b.mLadderShopRows.at(1).buy, 1);
    // The balance comes from the M text inside upsert, which sits beside data and not in it.
    EXPECT_EQ(MNetData::share()->lryu, 950);
    // The common upsert is not applied.
    EXPECT_EQ(MNetData::share()->money.euro, 70);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 0);
}

TEST_F(LadderCalls, TheHonourLogReadsTheAwardFlagLeniently) {
    struct Case {
        const char* award;
        bool claimable;
    };
    // Each award is raw JSON text pasted into the body, so "\"0\"" arrives as a quoted string and
    // "0" as a number.
    const Case cases[] = {{"1", true}, {"true", true}, {"\"1\"", true}, {"0", false},
                          {"\"0\"", false}, {"\"false\"", false}, {"\"\"", false}, {"false", false}};
    for (const Case& c : cases) {
        // Starts the flag at the opposite of the expected result, so a parser that left it alone
        // would fail every case.
        block().mLadderLogAward = !c.claimable;
        db->ParseTiantisaiJLPacket(
            std::string(R"({"code":0,"data":{"lryu":240,"order":7,"award":)") + c.award + "}}");
        EXPECT_EQ(block().mLadderLogAward, c.claimable) << c.award;
        EXPECT_EQ(block().mLadderLogLryu, 240);
        EXPECT_EQ(block().mLadderLogOrder, 7);
    }
    // A purchase reports the same three and credits its money list.
    db->ParseTiantisaiShopBuyPacket(
        std::string(R"({"code":0,"data":{"lryu":30,"order":2,"award":1},"upsert":{"M":"M:lryu:700"}})"));
    // The lryu inside data goes to the log figure, 30, while the balance takes 700 from the money
    // list.
    EXPECT_EQ(block().mLadderLogLryu, 30);
    EXPECT_EQ(block().mLadderLogOrder, 2);
    EXPECT_EQ(MNetData::share()->lryu, 700);
}

TEST_F(LadderCalls, AnAnsweredClaimIsOfferedNoMore) {
    block().mLadderLogAward = true;
    MNetData::share()->money.euro = 10;
    // The data is empty, so the flag drops because the claim was answered, not because of a field.
    // The amount replaces the balance: 10 becomes 1550, not 1560.
    db->ParseTiantisaiJLAwardPacket(std::string(R"({"code":0,"data":{},"upsert":{"M":"M:euro:1550"}})"));
    EXPECT_FALSE(block().mLadderLogAward);
    EXPECT_EQ(MNetData::share()->money.euro, 1550);
}

TEST(LadderRules, TheReportKeyOfTheLadderText) {
    struct Case {
        const char* text;
        std::vector<std::string> atJoin;
        const char* key;
    };
    // Entries are split by commas and fields by bars, and an entry counts only with exactly three
    // fields. In the last case k1 comes last but was known at the join, so the result is k2.
    const Case cases[] = {
        {"", {}, ""},
        {"k1|a|b", {}, "k1"},
        {"k1|a|b,k2|c|d", {}, "k2"},                // the last one wins
        {"k1|a|b,k2|c", {}, "k1"},                  // a two-field entry is ignored
        {"k1|a|b,k2|c|d|e", {}, "k1"},              // and so is a four-field one
        {"k1|a|b", {"k1"}, ""},                     // the key was there at the join: an old match
        {"k1|a|b,k2|c|d", {"k1"}, "k2"},
        {"k2|c|d,k1|a|b", {"k1"}, "k2"},            // a new key before an old one
    };
    for (const Case& c : cases)
        EXPECT_EQ(ladder::newReportKey(c.text, c.atJoin), c.key) << c.text;
    // Lists the keys in text order and drops the one-field entry x.
    EXPECT_EQ(ladder::reportKeys("k1|a|b,x,k2|c|d"), (std::vector<std::string>{"k1", "k2"}));
}

TEST(LadderRules, WinRateRankRowAndPages) {
    struct Rate {
        std::array<int, 3> record;
        int rate;
    };
    // The rate is cut down, not rounded: 2 of 3 is 66.67 and gives 66. In the last case the sum is
    // 4000000000, past a 32-bit int, so the arithmetic has to be wider.
    for (const Rate& r : {Rate{{3, 1, 0}, 75}, Rate{{2, 1, 0}, 66}, Rate{{0, 5, 5}, 0}, Rate{{1, 0, 0}, 100},
                          Rate{{2000000000, 2000000000, 0}, 50}})
        EXPECT_EQ(ladder::winRate(r.record), r.rate) << r.record[0] << "/" << r.record[1] << "/" << r.record[2];

    // Pairs of rank and row index, mostly taken from both sides of an edge, such as 10 and 11 or
    // 500 and 501. A rank of 0 or below has no row and gives -1.
    const std::pair<int, int> rows[] = {{1, 0},    {5, 4},     {6, 5},     {7, 5},     {10, 5},   {11, 6},
                                        {20, 6},   {21, 7},    {100, 8},   {101, 9},   {500, 12}, {501, 13},
                                        {2000, 14}, {2001, 15}, {0, -1},   {-3, -1}};
    for (const auto& r : rows) EXPECT_EQ(ladder::rankRow(r.first), r.second) << r.first;

    // Total, page size and expected pages. A part page counts as a whole one, so 20 at 9 is 3, and
    // a size of 0 or less gives one page instead of a division by zero.
    const std::array<int, 3> pages[] = {{20, 9, 3}, {18, 9, 2}, {0, 9, 0}, {5, 9, 1}, {20, 0, 1}, {20, -4, 1}};
    for (const auto& p : pages) EXPECT_EQ(ladder::pageCount(p[0], p[1]), p[2]) << p[0] << " at " << p[1];
}
