// The cup and friendly roads end to end against the stand-in game server
// with the scripted account (its report a synthetic log): from the info
// call through the competition's screens, the pre-match screen, the start,
// the report and the results back into the city, where the after-entering
// action asks for the competition again and its screen reopens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "competitions/CCupFast.h"
#include "competitions/CupMatchData.h"
#include "competitions/CupScreens.h"
#include "competitions/FriendlyScreens.h"
#include "matchroad/MatchWorld.h"
#include "standin/TouchInjector.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

const char* kCups = R"(<root>
  <row><a>1</a><t/><t/><t>Asia</t><t/><t/><t/><t/><f>3</f><r>P:1001:2</r></row>
</root>)";
const char* kTeams = R"(<root><row><a>101</a><n>Lions</n><i>none</i></row><row><a>102</a><n>Bears</n><i>none</i></row></root>)";

const char* kNoCup = R"({"code":0,"data":{"type":0,"step":0,"cup":[{"id":1,"num":0,"sub":"M:euro:20"}]}})";
const char* kInGroup = R"({"code":0,"data":{"type":1,"step":1,"id":1,"H1":[{"val":0,"id":101},{"val":0,"id":102}]}})";
const char* kReady = R"({"code":0,"data":{"P1":{"name":"Coach","team":1,"hero":[]},"P2":{"name":"Lions","team":101,"hero":[]}}})";

class CupRoad : public matchworld::Fixture {
protected:
    void SetUp() override {
        matchworld::Fixture::SetUp();
        CupMatchData::destroy();
        CupMatchData::share()->loadFromBytes(kCups, kTeams);
        using screens::Op;
        screens::fill<Op::gotoCupMatch>(&CupMatch::create);
        screens::fill<Op::gotoCupGroupMatch>(&GroupMatch::create);
        screens::fill<Op::gotoCupEliminationMatch>(&EliminationMatch::create);
        screens::fill<Op::gotoFriendlyMatch>(&FriendlyMatch::create);
        MNetData::share()->mUserInfo.lv = 30;
    }
    void TearDown() override {
        CupMatchData::destroy();
        matchworld::Fixture::TearDown();
    }
    std::vector<std::string> roadCalls() const { return callsOf({"cup/", "pvpfship/", "battle/getReport"}); }
};

}  // namespace

TEST_F(CupRoad, AGroupMatchAndBackToTheCup) {
    server.answer("cup/getInfo", kNoCup);
    server.answer("cup/select", kInGroup);
    server.answer("cup/ready", kReady);
    ASSERT_TRUE(settle());
    server.clearRequests();

    db->RCupGetInfoPacket();
    ASSERT_TRUE(settle());
    CupMatch* selection = screen<CupMatch>(1033);
    ASSERT_NE(selection, nullptr);
    touchinjector::tapNode(selection->challengeButton(1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<CupMatch>(1033), nullptr);
    GroupMatch* group = screen<GroupMatch>(1035);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->challengeButtons().size(), 2u);
    touchinjector::tapNode(group->challengeButtons()[0]);
    ASSERT_TRUE(settle());
    PreMatchReady* pre = screen<PreMatchReady>(1028);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->mMode, 2);
    EXPECT_EQ(pre->mTeamId, 101);
    EXPECT_EQ(screen<GroupMatch>(1035), nullptr);

    server.answer("cup/getInfo", kInGroup);  // the cup runs on when the city asks again
    touchinjector::tapNode(pre->battleButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(Results::getComeFrom(), 4);
    ASSERT_NO_FATAL_FAILURE(playToTheCity());
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"cup/getInfo", "cup/select", "cup/ready", "cup/start",
                                                     "battle/getReport", "cup/getInfo"}));
    EXPECT_EQ(last("cup/select")->param("cup"), "1");
    EXPECT_EQ(last("cup/ready")->param("id"), "101");
    EXPECT_EQ(last("cup/start")->param("id"), "101");
    EXPECT_NE(screen<GroupMatch>(1035), nullptr);  // action 3 reopened the running cup
}

TEST_F(CupRoad, AFriendlyChallengeAndBackToTheFriendlies) {
    server.answer("pvpfship/getInfo", R"({"code":0,"data":{"num":2,"lj":0,"sort":0,"slvl":""}})");
    server.answer("pvpfship/search", R"({"code":0,"data":{"rows":[{"uid":44,"lv":9,"name":"Rival","AP":500}]}})");
    server.answer("pvpfship/getLog", R"({"code":0,"data":[{"uid":45,"name":"Old rival","sc":[0,1],"key":"old-1"}]})");
    server.answer("pvpfship/ready", kReady);
    ASSERT_TRUE(settle());
    server.clearRequests();

    db->RFriendlyGetInfoPacket();
    ASSERT_TRUE(settle());
    FriendlyMatch* f = ml->getFriendlyMatch();
    ASSERT_NE(f, nullptr);
    touchinjector::tapNode(f->searchPanel()->cards()[0]->challengeButton());
    ASSERT_TRUE(settle());
    PreMatchReady* pre = screen<PreMatchReady>(1028);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->mMode, 3);
    EXPECT_EQ(pre->mUserId, 44);
    EXPECT_EQ(ml->getFriendlyMatch(), nullptr);
    touchinjector::tapNode(pre->battleButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(Results::getComeFrom(), 5);
    ASSERT_NO_FATAL_FAILURE(playToTheCity());
    EXPECT_EQ(last("pvpfship/start")->param("user"), "44");
    ASSERT_NE(ml->getFriendlyMatch(), nullptr);  // action 4 ran the chain again

    // The log's revenge on the lost match goes to the pre-match screen for
    // that manager; a replay of the row asks for its report.
    server.clearRequests();
    f = ml->getFriendlyMatch();
    FriendReport* log = f->reportPanel();
    ASSERT_EQ(log->revengeButtons().size(), 1u);
    tapButton(log->revengeButtons()[0]);
    ASSERT_TRUE(settle());
    pre = screen<PreMatchReady>(1028);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->mUserId, 45);
    EXPECT_EQ(last("pvpfship/ready")->param("user"), "45");
    int preMatch = 0;
    for (eng::Node* n : ml->getChildren()) preMatch += n->getTag() == 1028;
    EXPECT_EQ(preMatch, 1);
}

// The sweep's counts at the ends of int beside ones of the other sign, as a
// hostile server sends them in cupFast/getInfo: the runs allowed and used are
// read into a count's range before they are summed, subtracted and priced,
// so the sweep shows a price and a time that add up, or no run at all.
TEST_F(CupRoad, HostileSweepCountsShowTheirRanges) {
    testsupport::PictureSizes sizes{taps::kDemoPictures};  // the screens laid out as on a phone
    screens::fill<screens::Op::gotoCupFast>(&CCupFast::create);
    const struct {
        const char* name;
        const char* data;  // the answer's data, less its price table
        bool begins;
        const char* price;
        const char* rest;
    } cases[] = {
        {"two cups at the top: nothing left", R"("maxNum":2147483647,"time":60,"cup":[{"id":1,"num":2147483647},{"id":2,"num":2147483647}])",
         false, "0", "00:00:00"},
        {"none allowed, one used", R"("maxNum":-2147483648,"time":60,"cup":[{"id":1,"num":1},{"id":2,"num":-1}])", false,
         "0", "00:00:00"},
        {"this cup used to the top", R"("maxNum":2147483647,"time":60,"cup":[{"id":1,"num":2147483647},{"id":2,"num":-1}])",
         false, "0", "00:00:00"},
        {"all allowed, runs of the longest time",
         R"("maxNum":2147483647,"time":2147483647,"cup":[{"id":1,"num":-2147483648},{"id":2,"num":1}])", true, "30",
         "596523:14:07"},
    };
    server.answer("cup/getInfo", R"({"code":0,"data":{"type":0,"step":1,"cup":[{"id":1,"num":0,"sub":"M:euro:20"}]}})");
    db->RCupGetInfoPacket();
    ASSERT_TRUE(settle());
    CupMatch* selection = screen<CupMatch>(1033);
    ASSERT_NE(selection, nullptr);
    frames(70);  // slid in
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("cupFast/getInfo", std::string(R"({"code":0,"data":{"step":1,)") + c.data +
                                             R"(,"config":[{"id":1,"sub":"M:euro:10"},{"id":2,"sub":"M:euro:20"},)"
                                             R"({"id":100000000,"sub":"M:euro:5"}]}})");
        ASSERT_NE(selection->sweepButton(1), nullptr);
        ASSERT_TRUE(taps::tap(selection->sweepButton(1)));
        ASSERT_TRUE(settle());
        CCupFast* sweep = screen<CCupFast>(1034);
        ASSERT_NE(sweep, nullptr);
        sweep->countField()->setInputText("2147483647");
        frames(70);  // the idle tick reads the field
        EXPECT_EQ(sweep->beginButton()->isEnabled(), c.begins);
        EXPECT_EQ(sweep->priceLabel()->getString(), c.price);
        EXPECT_EQ(sweep->restLabel()->getString(), c.rest);
        ml->goOutCupFast();
        ASSERT_TRUE(settle());
    }
}
