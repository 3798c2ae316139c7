// A hegemony score replay against the stand-in game server with the
// scripted account (its report a synthetic log): the tournament answer
// opens the window, a played score asks for its report, the report's
// answer leaves for the match, and the results' continue brings the city
// back, which asks for the tournament again and reopens the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "matchroad/MatchWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "worldclub/BetRule.h"
#include "worldclub/HegemonyMatch.h"

namespace {

class HegemonyRoad : public matchworld::Fixture {
protected:
    void SetUp() override {
        matchworld::Fixture::SetUp();
        screens::fill<screens::Op::gotoHegemonyMatch>(&HegemonyMatch::create);
        screens::fill<screens::Op::gotoBetRule>(&BetRule::create);
    }
    std::vector<std::string> roadCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c.rfind("hedge/", 0) == 0 || c.rfind("battle/", 0) == 0) out.push_back(c);
        return out;
    }
};

const char* const kTournament =
    R"({"code":0,"data":{"slvl":"A","step":1,"time":120,"user":[)"
    R"({"uid":11,"name":"Alpha","AP":5000},{"uid":12,"name":"Beta","AP":4000},)"
    R"({"uid":13,"name":"Gamma","AP":3000},{"uid":14,"name":"Delta","AP":2000}],)"
    R"("S1":[{"u":[11,12],"s":[2,1],"k":"rep-a"},{"u":[13,14],"s":[0,0],"k":""}]}})";

}  // namespace

TEST_F(HegemonyRoad, AScoreReplayComesBackToTheHegemony) {
    server.answer("hedge/getInfo", kTournament);
    // The tournament's report keys come from the server's own matches.
    testsupport::CannedAnswer report;
    report.body = matchworld::logWhere(true);
    report.contentType = "application/octet-stream";
    server.answerWhen("battle/getReport", "key", "rep-a", report);
    ASSERT_TRUE(settle());
    server.clearRequests();

    db->RHegemonyMatchGetInfoPacket("");
    ASSERT_TRUE(settle());
    HegemonyMatch* w = screen<HegemonyMatch>(1049);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->levelName(), "A");
    frames(70);  // past its slide-in
    ASSERT_EQ(w->preFourPanels()[0]->score->getString(), "2 : 1");
    ASSERT_TRUE(touchinjector::tapNode(w->preFourPanels()[0]->score));
    ASSERT_TRUE(settle());
    EXPECT_EQ(Results::getComeFrom(), 9);
    EXPECT_EQ(screen<HegemonyMatch>(1049), nullptr);
    ASSERT_NE(ml->getChildByTag(1029), nullptr);  // the intro
    EXPECT_EQ(last("battle/getReport")->param("key"), "rep-a");

    ml->goOutMatchReady();
    ml->gotoMatchResults();
    Results* r = screen<Results>(1030);
    ASSERT_NE(r, nullptr);
    touchinjector::tapNode(r->continueButton());
    ASSERT_TRUE(stepUntil([this] { return netIdle() && !screen<Results>(1030); }));
    ASSERT_TRUE(stepUntil([this] { return !ml->isLoading() && netIdle(); }));
    ASSERT_TRUE(settle());
    int open = 0;
    for (eng::Node* c : ml->getChildren()) open += c->getTag() == 1049;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"hedge/getInfo", "battle/getReport", "hedge/getInfo"}));
    EXPECT_EQ(last("hedge/getInfo")->param("slvl"), "");
}
