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
#include "RoadStory.h"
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

    void play(bool homeWins, long ticks = 120) {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        MatchRoadOptions o;
        o.res = GAME_DEMO_RES;
        o.outDir = testsupport::makeTempDir("match_road");
        o.homeWins = homeWins;
        o.ticks = ticks;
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
    // The city's entry, and the welfare events that putting the seven-day
    // targets away asks for, before the stadium's first call.
    const long hub = r.indexOf("stage/getStage");
    ASSERT_GE(hub, 0);
    EXPECT_EQ(r.indexOf("init/main"), 0);
    for (const char* welfare : {"huodong/show", "huodong/uplv"}) {
        EXPECT_GE(r.indexOf(welfare), 0) << welfare;
        EXPECT_LT(r.indexOf(welfare), hub) << welfare;
    }
    // The hub's row, then the chapter screen asks for the open chapter of the
    // open area (P1 the 0-based area), then the challenge of the open stage.
    ASSERT_GE(r.result.requests.size(), static_cast<size_t>(hub) + 4);
    EXPECT_EQ(r.result.requests[hub], "c=stage/getStage&sid=*&dbc=10");
    EXPECT_EQ(r.result.requests[hub + 1], "c=stage/getInfo&sid=*&dbc=10&P1=0&P2=1");
    EXPECT_EQ(r.result.requests[hub + 2], "c=stage/ready&sid=*&dbc=10&id=3");
    EXPECT_EQ(r.result.requests[hub + 3], "c=stage/start&sid=*&dbc=10&id=3&P2=1");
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
    // Every request sent is printed, in order; a request sent again and
    // again once, with the count of its further sendings under it.
    EXPECT_EQ(roadstory::printedRequests(r.printed), r.result.requests);
}

TEST(MatchRoad, WonMatchSendsTheResultOnlyAndShowsTheVictory) {
    Road r;
    r.play(true);
    expectTheRoad(r);
    EXPECT_TRUE(r.result.skipped);
    EXPECT_EQ(r.indexOf("stage/FC"), -1);
    EXPECT_EQ(r.result.resultLines[8], "victory animation: yes");
}

TEST(MatchRoad, MatchNotWonReportsTheDefeatBeforeTheResult) {
    Road r;
    r.play(false);
    expectTheRoad(r);
    EXPECT_TRUE(r.result.skipped);
    ASSERT_GE(r.indexOf("stage/FC"), 0);
    EXPECT_LT(r.indexOf("stage/FC"), r.indexOf("battle/result"));
    EXPECT_EQ(r.result.resultLines[8], "victory animation: no");
}

// Played to full time, the match's timer goes out again and again: its
// count stands under its one line, above the match's lines it ran beside.
TEST(MatchRoad, TheTimerOfAWholeMatchIsCountedUnderItsLine) {
    Road r;
    r.play(true, -1);
    expectTheRoad(r);
    EXPECT_FALSE(r.result.skipped);
    const size_t timer = r.printed.find("road:   request c=init/timer&sid=*&dbc=10\nroad:   the same request ");
    ASSERT_NE(timer, std::string::npos) << r.printed;
    EXPECT_GT(r.printed.find("full time ", timer), timer);
}

}  // namespace
