// One world-tour stage match as the demo plays it, won and lost, against
// the in-process stand-in server with the scripted account: from the
// stadium building through the hub and the chapter screen, the screens in
// order, the requests in order (c=stage/FC only for a match not won, before
// the result), the results as shown, the settlement and the card draw, and
// the chapter screen again before the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "MatchRoad.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "match/Match.h"
#include "matchroad/Results.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "standin/TestFiles.h"

namespace {

struct Road {
    MatchRoadResult result;
    std::string printed;
    bool finished = false;

    void play(bool homeWins) {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        MatchRoadOptions o;
        o.res = GAME_DEMO_RES;
        o.outDir = testsupport::makeTempDir("match_road");
        o.homeWins = homeWins;
        o.ticks = 120;
        std::ostringstream out;
        finished = playMatchRoad(o, result, out);
        printed = out.str();
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
        Match::releaseResources();
        MNetData::destroy();
        NetQueue::share()->clear();
        MyDatabase* db = MyDatabase::share();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
        db->setSid("");
        db->setServerAreaId("");
        Results::setComeFrom(0);
        eng::setLogSink(nullptr);
        std::string cmd = "rm -rf '" + o.outDir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot clean " << o.outDir;
    }
    // The "c=" of each request line, in order.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const std::string& l : result.requests) out.push_back(l.substr(2, l.find('&') - 2));
        return out;
    }
    // The first `call` at or after position `from`, -1 for none.
    long indexOf(const std::string& call, long from = 0) const {
        std::vector<std::string> c = calls();
        if (from < 0 || from > static_cast<long>(c.size())) return -1;
        auto it = std::find(c.begin() + from, c.end(), call);
        return it == c.end() ? -1 : static_cast<long>(it - c.begin());
    }
};

void expectTheRoad(const Road& r) {
    ASSERT_TRUE(r.finished) << r.result.failure << "\n" << r.printed;
    // From the stadium building through the hub and the chapter screen, and
    // back to the chapter screen after the card draw.
    const std::vector<std::string> screens = {"MainStadium", "NewWorldTourLayer", "PreMatchReady", "MatchReady",
                                              "Match",       "Results",           "GameBalance",   "GameLottery",
                                              "NewWorldTourLayer", "MainUI"};
    EXPECT_EQ(r.result.screens, screens);
    EXPECT_TRUE(r.result.skipped);
    // The road's calls keep their order; the city's own calls come between.
    const char* road[] = {"stage/getStage", "stage/getInfo",  "stage/ready",    "stage/start",
                          "battle/getReport", "battle/result", "award/onlineInfo", "battle/lottery",
                          "stage/getStage", "stage/getInfo",  "stage/getInfo"};
    long last = -1;
    for (const char* c : road) {
        long at = r.indexOf(c, last + 1);
        EXPECT_GT(at, last) << c;
        last = at;
    }
    // The hub's row, then the chapter screen asks for the open chapter of the
    // open area (P1 the 0-based area), then the challenge of the open stage.
    ASSERT_GE(r.result.requests.size(), 4u);
    EXPECT_EQ(r.result.requests[0], "c=stage/getStage&sid=*&dbc=10");
    EXPECT_EQ(r.result.requests[1], "c=stage/getInfo&sid=*&dbc=10&P1=0&P2=1");
    EXPECT_EQ(r.result.requests[2], "c=stage/ready&sid=*&dbc=10&id=3");
    EXPECT_EQ(r.result.requests[3], "c=stage/start&sid=*&dbc=10&id=3&P2=1");
    // After the draw: the draw's own chapter call, then the reopened screen's.
    const std::vector<std::string>& q = r.result.requests;
    ASSERT_GE(q.size(), 2u);
    EXPECT_EQ(q[q.size() - 2], "c=stage/getInfo&sid=*&dbc=10&P1=1&P2=1");
    EXPECT_EQ(q.back(), "c=stage/getInfo&sid=*&dbc=10&P1=0&P2=1");
    // Continue of a world-road stage opens the settlement once the city is back.
    EXPECT_EQ(r.result.afterEntering, 2);
    // The results as shown: the score, seven statistic rows, the animation, the buttons.
    ASSERT_EQ(r.result.resultLines.size(), 10u);
    EXPECT_EQ(r.result.resultLines[1].rfind("Shots (on target): ", 0), 0u) << r.result.resultLines[1];
    EXPECT_EQ(r.result.resultLines[9], "buttons: replay, continue");
    EXPECT_EQ(r.result.snapshots.size(), 10u);
    // Played as another account than the login road's, and said so.
    EXPECT_NE(r.printed.find("road: match road as another account, Coach (registered, server 10)"),
              std::string::npos);
    // The match is printed as the demo's first match is, under its screen,
    // and nothing of it after the results.
    const size_t match = r.printed.find("road: screen Match\n");
    const size_t results = r.printed.find("road: screen Results (1030)\n");
    ASSERT_NE(match, std::string::npos);
    ASSERT_NE(results, std::string::npos);
    const size_t kickOff = r.printed.find("00:00 kick-off (first half)\n");
    EXPECT_GT(kickOff, match);
    EXPECT_LT(kickOff, results);
    std::istringstream after(r.printed.substr(results));
    for (std::string line; std::getline(after, line);) {
        const bool clock = line.size() > 6 && std::isdigit(static_cast<unsigned char>(line[0])) && line[2] == ':';
        EXPECT_FALSE(clock) << "a match line after the results: " << line;
    }
    // A request sent again and again is printed once, then summed.
    std::istringstream lines(r.printed);
    std::string previous;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("road:   request ", 0) != 0) continue;
        EXPECT_NE(line, previous) << "printed twice in a row";
        previous = line;
    }
}

TEST(MatchRoad, WonMatchSendsTheResultOnlyAndShowsTheVictory) {
    Road r;
    r.play(true);
    expectTheRoad(r);
    EXPECT_EQ(r.indexOf("stage/FC"), -1);
    EXPECT_EQ(r.result.resultLines[8], "victory animation: yes");
}

TEST(MatchRoad, MatchNotWonReportsTheDefeatBeforeTheResult) {
    Road r;
    r.play(false);
    expectTheRoad(r);
    ASSERT_GE(r.indexOf("stage/FC"), 0);
    EXPECT_LT(r.indexOf("stage/FC"), r.indexOf("battle/result"));
    EXPECT_EQ(r.result.resultLines[8], "victory animation: no");
}

}  // namespace
