// A whole climb against the stand-in game server with the scripted
// account (its report a synthetic log): the entry, the reward-buff choice,
// the opponent choice, the start, the report and the replay's results back
// into the city, where the battle reward opens and its continue asks for
// the climb again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "competitions/GloryRoadConfig.h"
#include "competitions/GloryScreens.h"
#include "matchroad/MatchWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace {

class GloryRoadClimb : public matchworld::Fixture {
protected:
    void SetUp() override {
        matchworld::Fixture::SetUp();
        GloryRoadConfig::destroy();
        GloryRoadConfig::share()->loadFromBytes(
            "<root><rewards/><teams><t><i>11</i><n>Road A</n><c>a</c><b>b</b></t></teams></root>");
        using screens::Op;
        screens::fill<Op::gotoGloryRoad>(&GloryRoad::create);
        screens::fill<Op::gotoGloryRoadRewardOption>(&RewardOption::create);
        screens::fill<Op::gotoGloryRoadBuyOption>(&BuyOption::create);
        screens::fill<Op::gotoGloryRoadTeamOption>(&TeamOption::create);
        screens::fill<Op::gotoGloryRoadBattleReward>(&BattleReward::create);
    }
    void TearDown() override {
        GloryRoadConfig::destroy();
        matchworld::Fixture::TearDown();
    }
    std::vector<std::string> roadCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c.rfind("climb/", 0) == 0 || c.rfind("battle/", 0) == 0) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(GloryRoadClimb, FromTheEntryToTheBattleRewardAndOn) {
    server.answer("climb/getInfo",
                  R"({"code":0,"data":{"freeTime":1,"flag":0,"star":3,"ciriBuff":[{"type":4,"buff":5}],"buy":[]}})");
    server.answer("climb/getCRbuff", R"({"code":0,"data":true})");
    server.answer("climb/challenge",
                  R"({"code":0,"data":{"nowStorey":5,"blEndStar":3,"teamArr":[{"star":2,"tid":11,"award":""}]}})");
    server.answer("battle/result", R"({"code":0,"data":{"jl":"","cj":"0","fw":"P:1001:2,M:qiubi:30","buy":[]}})");
    ASSERT_TRUE(settle());
    server.clearRequests();

    db->RGloryRoadGetInfoPacket();
    ASSERT_TRUE(settle());
    GloryRoad* entry = screen<GloryRoad>(1051);
    ASSERT_NE(entry, nullptr);
    frames(70);
    tapButton(entry->battleButton());
    ASSERT_TRUE(settle());
    RewardOption* choice = screen<RewardOption>(1052);
    ASSERT_NE(choice, nullptr);
    frames(70);  // past its slide-in
    tapButton(choice->lineButton(4));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<RewardOption>(1052), nullptr);
    TeamOption* teams = screen<TeamOption>(1054);
    ASSERT_NE(teams, nullptr);
    ASSERT_EQ(teams->slots().size(), 1u);
    frames(70);
    tapButton(teams->slots()[0]->button);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Results::getComeFrom(), 3);
    EXPECT_EQ(screen<TeamOption>(1054), nullptr);
    ASSERT_NE(ml->getChildByTag(1029), nullptr);  // the intro, with no pre-match screen

    ml->goOutMatchReady();
    ml->gotoMatchResults();
    Results* r = screen<Results>(1030);
    ASSERT_NE(r, nullptr);
    server.answer("climb/getInfo", R"({"code":0,"data":{"freeTime":0,"flag":1,"buy":[]}})");
    touchinjector::tapNode(r->continueButton());
    ASSERT_TRUE(stepUntil([this] { return netIdle() && !screen<Results>(1030); }));
    ASSERT_TRUE(stepUntil([this] { return !ml->isLoading() && netIdle(); }));
    ASSERT_TRUE(settle());
    BattleReward* reward = screen<BattleReward>(1056);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"climb/getInfo", "climb/getCRbuff", "climb/challenge",
                                                      "climb/start", "battle/getReport", "battle/result"}));
    EXPECT_EQ(last("climb/getCRbuff")->param("type"), "4");
    EXPECT_EQ(last("climb/start")->param("tid"), "11");

    // Continue: the climb goes on (75, then 85 from the root), and the
    // reward screen makes way for the opponent choice.
    server.clearRequests();
    frames(70);
    tapButton(reward->continueButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"climb/getInfo", "climb/challenge"}));
    EXPECT_EQ(screen<BattleReward>(1056), nullptr);
    EXPECT_NE(screen<TeamOption>(1054), nullptr);
}
