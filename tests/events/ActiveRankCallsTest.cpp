// The daily-activity and ranking calls: their URLs, the activity table read
// by position (a short row skipped, rows in key order), the day's activity,
// a box claim and a sign-in as their answers leave them, the milestone
// rules, and a ranking page with the player's own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "events/ActiveCalls.h"
#include "events/RankCalls.h"
#include "net/NetQueue.h"
#include "support/CallsFixture.h"

namespace {

using testsupport::UrlCase;

// Every test starts from a freshly loaded activity table. The table is a shared object, so it is
// destroyed before loading and again in TearDown, which lets a test replace its contents without
// touching the next one. Warnings logged under the table's own tag are collected, so a test can
// count the rows that were refused.
class ActiveCallsTest : public testsupport::CallsFixture {
protected:
    void SetUp() override {
        CallsFixture::SetUp();
        CDailyRegisterConfig::destroy();
        // The sink has to be in place before the table loads below, because the warning about a
        // short row is logged during that load.
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& text) {
            if (level == eng::LogLevel::Warn && tag == "CDailyRegisterConfig") warnings.push_back(text);
        });
        ASSERT_TRUE(table()->loadFromFile(std::string(GAME_FIXTURES) + "/activity/dailyregister_config.xml"));
    }
    void TearDown() override {
        CDailyRegisterConfig::destroy();
        CallsFixture::TearDown();
    }
    static CDailyRegisterConfig* table() { return CDailyRegisterConfig::share(); }
    static ActiveState& active() { return MNetData::share()->block<ActiveState>(); }
    // Reading empties the queue: each front request is cut down to the text between "c=" and the
    // next '&', then removed. "c=init/data&sid=s1" gives "init/data". A second call therefore
    // reports only what was queued since the first.
    static std::vector<std::string> queuedCalls() {
        std::vector<std::string> out;
        while (NetPacketReqBase* r = NetQueue::share()->getCommandBegin()) {
            const std::string& url = r->getUrl();
            const size_t c = url.find("c=");
            out.push_back(url.substr(c + 2, url.find('&', c) - c - 2));
            NetQueue::share()->removeCommandBegin();
        }
        return out;
    }
    std::vector<std::string> warnings;
};

}  // namespace

TEST_F(ActiveCallsTest, BuildersQueueTheirUrls) {
    // The packet type is checked beside the URL because both ranking builders ask for c=sort/rank;
    // apart from their arguments, only the type tells their answers apart.
    testsupport::expectQueuedUrls({
        {[this] { db->RActiveInfo(); }, PT_ActiveInfo, "c=active/acInfo&sid=s1&dbc=7"},
        {[this] { db->RActiveGetReward(3); }, PT_ActiveGetReward, "c=active/getAward&sid=s1&dbc=7&id=3"},
        {[this] { db->RActiveSignin(); }, PT_ActiveSignin, "c=active/signin&sid=s1&dbc=7"},
        {[this] { db->RGetRankSortInfo(1, "userlv"); }, PT_GetRankSortInfo, "c=sort/rank&sid=s1&dbc=7&page=1&type=userlv"},
        {[this] { db->RGetSelectRankSortInfo(4, "wealth"); }, PT_GetSelectRankSortInfo,
         "c=sort/rank&sid=s1&dbc=7&page=4&type=wealth"},
    });
}

TEST_F(ActiveCallsTest, TheTableHoldsItsRowsInKeyOrderAndSkipsAShortRow) {
    // The key list is unsorted and still names "short", although its row was skipped. Five keys
    // thus go with four rows, and an index into one list does not fit the other.
    EXPECT_EQ(table()->keyList(), (std::vector<std::string>{"b", "a", "c", "short", "sign"}));
    ASSERT_EQ(table()->rowCount(), 4u);
    const std::vector<std::string> order = {table()->getSActiveConfigKey(0), table()->getSActiveConfigKey(1),
                                            table()->getSActiveConfigKey(2), table()->getSActiveConfigKey(3)};
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "sign"}));
    // One past the last row gives an empty key instead of failing.
    EXPECT_EQ(table()->getSActiveConfigKey(4), "");
    EXPECT_EQ(table()->getSActiveConfigInfo("short"), nullptr);
    // One warning in total, from the single load in SetUp: the other rows load silently, even "c"
    // with its empty open condition.
    ASSERT_EQ(warnings.size(), 1u);
    const SActiveConfigInfo* b = table()->getSActiveConfigInfo("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "Bee");
    EXPECT_EQ(b->jump, "Arena");
    EXPECT_EQ(b->image, "2");
    EXPECT_EQ(b->milestones, "5:1|10:3");
    EXPECT_EQ(b->open, "lv:20");
    EXPECT_EQ(table()->getSActiveConfigInfo("c")->open, "");
}

TEST_F(ActiveCallsTest, BrokenTablesHoldNoRows) {
    // The inputs go from no bytes at all, through an unclosed root, to well-formed XML whose only
    // row, x, matches neither of the keys a and b.
    for (const char* bytes : {"", "<r>", "<r/>", "<r><k/></r>", "<r><k>a|b</k><rows><x><n/></x></rows></r>"}) {
        SCOPED_TRACE(bytes);
        CDailyRegisterConfig::destroy();
        table()->loadFromBytes(bytes);
        EXPECT_EQ(table()->rowCount(), 0u);
        EXPECT_EQ(table()->getSActiveConfigKey(0), "");
        // The sign-in points come from the table too: 0 without rows, 10 with the fixture table
        // (see MilestoneRules).
        EXPECT_EQ(active::signPoints(), 0);
    }
}

// Every key of the table is looked up, however few members "acInfo" has;
// keys the table lacks are not kept.
TEST_F(ActiveCallsTest, TheDaysActivityReadsEveryTableKey) {
    // Values from an earlier answer. Box 4 and the type "old" must both be gone afterwards, which
    // shows that the answer replaces these lists and does not add to them.
    active().mActiveBoxesGot = {4};
    active().mActiveTypeValues["old"] = 9;
    db->ParseActiveInfo(std::string(
        R"({"code":0,"data":{"num":3,"need":7,"acNum":45,"flag":1,"show":0,"award":"P:1001:2",)"
        R"("acGet":[1,"2"],"acInfo":{"c":2,"zz":5}},"upsert":{"mail":4}})"));
    const ActiveState& a = active();
    EXPECT_EQ(a.mActiveSignNum, 3);
    EXPECT_EQ(a.mActiveSignNeed, 7);
    EXPECT_EQ(a.mActivePoints, 45);
    EXPECT_TRUE(a.mActiveSigned);
    EXPECT_FALSE(a.mActiveShowSign);
    EXPECT_EQ(a.mActiveSignAward, "P:1001:2");
    EXPECT_EQ(a.mActiveBoxesGot, (std::vector<int>{1, 2}));
    // Only "c" is stored. "a" is in the table but not in the answer, so it gets no entry and reads
    // as 0; "zz" is in the answer but not in the table, so it is dropped and reads as 0 as well.
    EXPECT_EQ(a.mActiveTypeValues, (std::map<std::string, int>{{"c", 2}}));
    EXPECT_EQ(a.getActiveTypeValue("c"), 2);
    EXPECT_EQ(a.getActiveTypeValue("a"), 0);
    EXPECT_EQ(a.getActiveTypeValue("zz"), 0);
    // The mail count arrives in "upsert", beside "data" and not inside it, and ends up in the
    // shared counts.
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 4);

    // An answer without data changes nothing; one that is not JSON neither.
    db->ParseActiveInfo(std::string(R"({"code":0,"data":null})"));
    db->ParseActiveInfo(std::string("not json"));
    EXPECT_EQ(active().mActivePoints, 45);
}

TEST_F(ActiveCallsTest, ABoxClaimAndASignInReloadTheBag) {
    db->ParseActiveGetReward(std::string(R"({"code":0,"data":"P:1001:1,M:qiubi:40"})"));
    // The award text is stored as it came, unparsed; the claim itself queues one init/data call to
    // fetch the bag.
    EXPECT_EQ(active().mActiveBoxAward, "P:1001:1,M:qiubi:40");
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"init/data"}));

    // Set to differ from the 99 in the answer, so that an overwrite would show.
    active().mActivePoints = 45;
    db->ParseActiveSignin(std::string(
        R"({"code":0,"data":{"num":4,"need":7,"flag":1,"show":1,"award":"P:1101:1","acNum":99}})"));
    EXPECT_EQ(active().mActiveSignNum, 4);
    EXPECT_TRUE(active().mActiveSigned);
    EXPECT_TRUE(active().mActiveShowSign);
    EXPECT_EQ(active().mActiveSignAward, "P:1101:1");
    EXPECT_EQ(active().mActivePoints, 45);  // the sign-in answer leaves the points alone
    EXPECT_TRUE(queuedCalls().empty());     // no reward: no reload
    // "get" is the one member the previous answer did not have. An "award" text alone queues
    // nothing; "get":1 is what brings the reload.
    db->ParseActiveSignin(std::string(R"({"code":0,"data":{"flag":1,"get":1}})"));
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"init/data"}));
}

TEST_F(ActiveCallsTest, MilestoneRules) {
    struct Case {
        const char* milestones;
        int value;
        float percent;
    };
    // The number after the colon is the value to reach, and the percentage is the position of the
    // last milestone reached over their count. "5:1|10:3" at 2 has passed 1 but not 3, so 1 of 2
    // gives 50. "5:3|10:1" at 1 reaches only the second, yet its position 2 of 2 gives 100. "10"
    // has no value to reach and counts as reached at 0.
    const Case cases[] = {
        {"5:1|10:3", 2, 50},  {"5:1|10:3", 0, 0},       {"5:1|10:3", 3, 100},  {"5:1|5:2|10:3", 1, 100.f / 3},
        {"5:1|5:2|10:3", 2, 200.f / 3}, {"10:2", 1, 0},  {"10:2", 7, 100},      {"10", 0, 100},
        {"5:3|10:1", 1, 100},  // a later milestone reached stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.milestones) + " at " + std::to_string(c.value));
        // Compared with a tolerance because thirds have no exact float value.
        EXPECT_NEAR(active::stripPercent(active::milestones(c.milestones), c.value), c.percent, 1e-3);
    }
    // Only "lv:" followed by a number yields a level; an empty text, another kind or a missing
    // number gives -1.
    EXPECT_EQ(active::openLevel("lv:20"), 20);
    EXPECT_EQ(active::openLevel(""), -1);
    EXPECT_EQ(active::openLevel("vip:3"), -1);
    EXPECT_EQ(active::openLevel("lv"), -1);
    EXPECT_EQ(active::signPoints(), 10);
}

TEST_F(ActiveCallsTest, ARankingPageWithTheOwnLine) {
    MNetData* s = MNetData::share();
    // The own line has two sources. The "self" object below carries only sort, wage and hero, so
    // name, level, AP and qiubi must come from the player's stored data, which is why it is filled
    // before the answer is parsed.
    s->mUserInfo.name = "Me";
    s->mUserInfo.lv = 33;
    s->mUserInfo.AP = 4100;
    s->money.qiubi = 777;
    db->ParseGetRankSort(std::string(
        R"({"code":0,"data":{"page":2,"total":5,"list":[)"
        R"({"uid":9,"sort":0,"name":"Top","lv":60,"AP":9000,"qiubi":1234567.8,"wage":"500","hero":{"AP":800,"fname":"Ace"}},)"
        R"({"uid":"10","sort":11,"name":"Next"}],"self":{"sort":-1,"wage":120,"hero":{"AP":300,"fname":"Mine"}}}})"));
    const RankState& r = s->block<RankState>();
    EXPECT_EQ(r.mRankPage, 2);
    EXPECT_EQ(r.mRankPageTotal, 5);
    ASSERT_EQ(r.mRankList.size(), 2u);
    // The server counts places from 0 and the list shows them from 1: sort 0 becomes 1 and 11
    // becomes 12. The page number plays no part in this. The same step turns the -1 of "self" into
    // 0.
    EXPECT_EQ(r.mRankList[0].sort, 1);
    EXPECT_EQ(r.mRankList[0].uid, 9);
    EXPECT_DOUBLE_EQ(r.mRankList[0].qiubi, 1234567.8);
    // Numbers may come as strings: wage "500" here and uid "10" in the next line are both read as
    // integers.
    EXPECT_EQ(r.mRankList[0].wage, 500);
    EXPECT_EQ(r.mRankList[0].heroAP, 800);
    EXPECT_EQ(r.mRankList[0].fname, "Ace");
    EXPECT_EQ(r.mRankList[1].uid, 10);
    EXPECT_EQ(r.mRankList[1].sort, 12);
    EXPECT_EQ(r.mRankSelf.sort, 0);  // unranked
    EXPECT_EQ(r.mRankSelf.name, "Me");
    EXPECT_EQ(r.mRankSelf.lv, 33);
    EXPECT_EQ(r.mRankSelf.AP, 4100);
    EXPECT_DOUBLE_EQ(r.mRankSelf.qiubi, 777);
    EXPECT_EQ(r.mRankSelf.wage, 120);
    EXPECT_EQ(r.mRankSelf.fname, "Mine");

    // A page without a list empties the lines.
    db->ParseGetRankSort(std::string(R"({"code":0,"data":{"page":1,"total":1}})"));
    EXPECT_TRUE(s->block<RankState>().mRankList.empty());
    EXPECT_EQ(s->block<RankState>().mRankPage, 1);
}
