// The online reward, the energy feast and the seven-day calls: their URLs,
// what their answers leave in the game state, and the kind table.
#include <gtest/gtest.h>

#include <climits>

#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "events/GiftCalls.h"
#include "events/WelfareKinds.h"
#include "net/NetAnswer.h"
#include "support/CallsFixture.h"

namespace {

using testsupport::UrlCase;

class GiftCallsTest : public testsupport::CallsFixture {};

}  // namespace

TEST_F(GiftCallsTest, BuildersQueueTheirCalls) {
    testsupport::expectQueuedUrls({
        {[this] { db->RGetOnlineReward(); }, PT_GetOnlineReward, "c=award/onlineAward&sid=s1&dbc=7"},
        {[this] { db->RActiveFeast(); }, PT_ActiveFeast, "c=active/feast&sid=s1&dbc=7"},
        {[this] { db->RDayInfo_getDayPacket(3); }, PT_DayInfoGetDayReward, "c=award/getDay&sid=s1&dbc=7&day=3"},
        {[this] { db->RDayInfo_getAll(); }, PT_DayInfoGetAllReward, "c=award/getAll&sid=s1&dbc=7"},
    });
}

// The online reward's next time and award, then the pack asked for again.
TEST_F(GiftCallsTest, OnlineRewardAnswerStoresTheNextRewardAndReloadsThePack) {
    db->ParseGetOnlineReward((R"({"code":0,"data":{"time":5000,"award":"P:1001:2"},"upsert":{"M":"M:euro:70"}})"));
    const OnlineRewardBlock& b = MNetData::share()->block<OnlineRewardBlock>();
    EXPECT_EQ(b.time, 5000);
    EXPECT_EQ(b.award, "P:1001:2");
    EXPECT_EQ(MNetData::share()->money.euro, 70);
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    EXPECT_EQ(NetQueue::share()->getCommandBegin()->getCmd(), PT_InitPackData);

    // Not JSON: the reward stays, the pack is still read again.
    NetQueue::share()->clear();
    db->ParseGetOnlineReward(("<html>"));
    EXPECT_EQ(b.time, 5000);
    EXPECT_EQ(NetQueue::share()->size(), 1u);
}

TEST_F(GiftCallsTest, FeastAddsTheEnergyByItsAbsoluteValue) {
    struct Case {
        const char* body;
        int energy;  // after, from 10
        int named;
    };
    const Case cases[] = {
        {R"({"code":0,"data":{"jingli":30}})", 40, 30},
        {R"({"code":0,"data":{"jingli":-25}})", 35, 25},
        {R"({"code":0,"data":{"jingli":"12"}})", 22, 12},
        {R"({"code":0,"data":{"jingli":-2147483648}})", INT_MAX, INT_MAX},
        {R"({"code":0,"data":null})", 10, 0},
        {"not json", 10, 0},
    };
    for (const Case& c : cases) {
        MNetData::share()->mUserInfo.curJingli = 10;
        MNetData::share()->block<FeastBlock>().jingli = 0;
        db->ParseFeast((c.body));
        EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, c.energy) << c.body;
        EXPECT_EQ(MNetData::share()->block<FeastBlock>().jingli, c.named) << c.body;
    }
}

// The day list by position, the all-days state and the log; parts the
// answer lacks keep what was stored.
TEST_F(GiftCallsTest, DayInfoAnswerFillsTheDaysSumAndLog) {
    db->ParseDayInfo((R"({"code":0,"data":{"day":[{"state":3,"get":1,"day":1,"jindu":{"a":1,"b":1}},)"
                          R"({"state":2,"get":0,"day":2,"jindu":{"a":"3","b":5}}],)"
                          R"("sum":{"state":3,"get":0},"log":1767225600}})"));
    const DayInfoBlock& b = MNetData::share()->block<DayInfoBlock>();
    ASSERT_EQ(b.days.size(), 2u);
    EXPECT_EQ(b.days.at(0).state, 3);
    EXPECT_EQ(b.days.at(0).get, 1);
    EXPECT_EQ(b.days.at(1).jinduA, 3);
    EXPECT_EQ(b.days.at(1).jinduB, 5);
    EXPECT_EQ(b.sumState, 3);
    EXPECT_EQ(b.sumGet, 0);
    EXPECT_EQ(b.log, 1767225600);

    db->ParseDayInfo((R"({"code":0,"data":{"sum":{"state":1,"get":1}}})"));
    EXPECT_EQ(b.days.size(), 2u);
    EXPECT_EQ(b.log, 1767225600);
    EXPECT_EQ(b.sumGet, 1);
    // A "day" that is no list empties the days.
    db->ParseDayInfo((R"({"code":0,"data":{"day":{"0":1}}})"));
    EXPECT_TRUE(b.days.empty());
}

// One row per kind: info call, claim call, page, tab key; unknown kinds
// have none of them.
TEST_F(GiftCallsTest, TheKindTable) {
    struct Case {
        const char* kind;
        MProtocolType info;
        MProtocolType claim;
        int page;
    };
    const Case cases[] = {
        {"uplv", PT_ActivitiesUpLv, PT_ActivitiesUpLvGetReward, 0},
        {"money", PT_ActivitiesMoney, PT_ActivitiesMoneyGetReward, 1},
        {"code", PT_BeatData, PT_ExchangeReward, 2},
        {"order", PT_Activitiesallcost, PT_ActivitiesallcostGetReward, 3},
        {"change", PT_Activitiescollect, PT_ActivitiesCollectGetReward, 4},
        {"reward", PT_ActivitiesReward, PT_ActivitiesRewardGetReward, 5},
        {"apup", PT_ActivitiesTeamAp, PT_ActivitiesTeamApGetAward, 6},
        {"stage", PT_ActivitiesStageInfo, PT_ActivitiesStageGetaward, 7},
        {"text", PT_BeatData, PT_BeatData, 8},
        {"sortlv", PT_ActivitiesSortlv, PT_ActivitiesSortlvGetreward, 9},
        {"euro", PT_ActivitiesallEuroCost, PT_ActivitiesallEuroCostReward, 10},
        {"single", PT_ActivitiesSingleExchange, PT_ActivitiesSingleExchangeAward, 11},
    };
    for (const Case& c : cases) {
        const WelfareKind* k = welfarekinds::find(c.kind);
        ASSERT_NE(k, nullptr) << c.kind;
        EXPECT_EQ(k->info, c.info) << c.kind;
        EXPECT_EQ(k->claim, c.claim) << c.kind;
        EXPECT_EQ(k->page, c.page) << c.kind;
        EXPECT_EQ(welfarekinds::pageOf(c.kind), c.page);
    }
    EXPECT_EQ(welfarekinds::find("lottery"), nullptr);
    EXPECT_EQ(welfarekinds::pageOf(""), -1);
}
