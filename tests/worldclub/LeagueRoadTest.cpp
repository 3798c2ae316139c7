// The club league's roads end to end against the stand-in game server with
// the scripted account (its report a synthetic log): from the stadium hub's
// arena row through the arena, the board, a challenge on the pre-match
// screen, the match and the results back into the city, where the board is
// asked for and built again; and a replay from the past log back to the
// board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "matchroad/MatchWorld.h"
#include "stadium/MainStadium.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MTableView.h"
#include "worldclub/LeagueWorld.h"

namespace {

const char* kBoard = R"({"code":0,"data":{"slvl":"C","time":0,"money":0,"maxNum":10,"buyNum":0,"lastNum":5,
  "log":[{"uid":45,"name":"Old rival","key":"old-1","init":0,"flag":1,"sc":[1,0]}],
  "player":[{"name":"Rival","lv":20,"AP":800,"ico":"none","uid":"44","order":3}],
  "totPage":1,"sort":4,"TMoney":5,"NMoney":["C",3,6],"NTM":0,"hedgeTime":-1}})";
const char* kReady = R"({"code":0,"data":{"P1":{"name":"Coach","team":1,"hero":[]},"P2":{"name":"Rival","team":9,"hero":[]}}})";

class LeagueRoad : public matchworld::Fixture {
protected:
    void SetUp() override {
        matchworld::Fixture::SetUp();
        leagueworld::fillLeagueRows();
        screens::fill<screens::Op::gotoMainStadium>(&MainStadium::create);
        server.answer("league/getInfo", kBoard);
        server.answer("league/ready", kReady);
    }
    std::vector<std::string> roadCalls() const { return callsOf({"league/", "init/hedge", "battle/getReport"}); }
    // The screen once its opening move has ended, its controls where they are drawn.
    template <class T>
    T* arrived(int tag) {
        return taps::arrived<T>(ml, tag, [this] { frameStep(); });
    }
    testsupport::PictureSizes pictures{GAME_FIXTURES "/worldclub/res"};
    int boards() const {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += c->getTag() == 1039 && dynamic_cast<WorldClubLeague*>(c);
        return n;
    }
};

}  // namespace

TEST_F(LeagueRoad, AChallengeFromTheHubAndBackToTheBoard) {
    ASSERT_TRUE(settle());
    server.clearRequests();
    ml->gotoMainStadium();
    MainStadium* hub = arrived<MainStadium>(1019);
    ASSERT_NE(hub, nullptr);
    MatchOption* list = hub->getOption();
    MTableView* table = list->getTable();
    table->setContentOffset(table->minContainerOffset());
    ASSERT_TRUE(taps::tapCell(table, 2, list->tableCellSizeForIndex(table, 2)));  // the arena row
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<MainStadium>(1019), nullptr);
    WorldClubArena* a = arrived<WorldClubArena>(1038);
    ASSERT_NE(a, nullptr);

    tapButton(a->leagueDoor());
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<WorldClubArena>(1038), nullptr);
    WorldClubLeague* b = arrived<WorldClubLeague>(1039);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->opponents().size(), 1u);
    tapButton(b->opponents()[0]);
    ASSERT_TRUE(settle());
    EXPECT_EQ(boards(), 0);
    PreMatchReady* pre = screen<PreMatchReady>(1028);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->mMode, 4);
    EXPECT_EQ(pre->mUserId, 44);

    touchinjector::tapNode(pre->battleButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(Results::getComeFrom(), 8);
    ASSERT_NO_FATAL_FAILURE(playToTheCity());
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"init/hedge", "league/getInfo", "league/ready", "league/start",
                                                     "battle/getReport", "league/getInfo"}));
    EXPECT_EQ(last("league/getInfo")->param("maxPage"), "4");
    EXPECT_EQ(last("league/ready")->param("user"), "44");
    EXPECT_EQ(last("league/start")->param("user"), "44");
    EXPECT_EQ(boards(), 1);  // after-entering action 7 asked again and the board was rebuilt
}

TEST_F(LeagueRoad, APastLogReplayReturnsToTheBoard) {
    // The log names a match of before this session: the server still keeps its report.
    const std::string report = matchworld::logWhere(true);
    server.respond("battle/getReport", [report](const testsupport::RecordedRequest& r) {
        testsupport::CannedAnswer a;
        a.contentType = "application/octet-stream";
        a.body = r.param("key") == "old-1" ? report : std::string("battle_logNotExist");
        return a;
    });
    ASSERT_TRUE(settle());
    server.clearRequests();
    db->RLeagueGetInfoPacket(4);
    ASSERT_TRUE(settle());
    WorldClubLeague* b = arrived<WorldClubLeague>(1039);
    ASSERT_NE(b, nullptr);
    ASSERT_GE(b->shortcuts().size(), 7u);
    tapButton(b->shortcuts()[6]);  // past records
    PastLog* log = arrived<PastLog>(1047);
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->viewButtons().size(), 1u);
    tapButton(log->viewButtons()[0]);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen<PastLog>(1047), nullptr);
    EXPECT_EQ(boards(), 0);
    EXPECT_EQ(Results::getComeFrom(), 1);
    EXPECT_EQ(last("battle/getReport")->param("key"), "old-1");
    ASSERT_NO_FATAL_FAILURE(playToTheCity());
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"league/getInfo", "battle/getReport", "league/getInfo"}));
    EXPECT_EQ(boards(), 1);  // after-entering action 8
}
