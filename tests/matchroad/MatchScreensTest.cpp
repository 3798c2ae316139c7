// The match road's screens on the root layer against the stand-in server:
// the pre-match modes as one table, the report's arrival and its failures,
// the intro's timing, the result screen's continue by come-from code, the
// settlement and the card draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchWorld.h"
#include "eng/Audio.h"
#include "match/Match.h"
#include "data/MatchRoadState.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "data/FormationData.h"
#include "eng/UserDefault.h"
#include "update/MVersionManager.h"
#include "widgets/Hexagon.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

class MatchScreens : public matchworld::Fixture {
protected:
    int hexagons(eng::Node* n) const { return static_cast<int>(scenequery::findAll<Hexagon>(n).size()); }
    // Opens the pre-match screen of `mode` and lets it settle.
    PreMatchReady* open(int mode) {
        switch (mode) {
        case 0: ml->gotoPreMatchReadyFromWorldRoad(1, 2, 3); break;
        case 1: ml->gotoPreMatchReadyFromFootballStar(9, 2); break;
        case 2: ml->gotoPreMatchReadyFromCupMatch(3); break;
        case 3: ml->gotoPreMatchReadyFromFriendlyMatch(44); break;
        case 4: ml->gotoPreMatchReadyFromClubMatch(44); break;
        default: ml->gotoPreMatchReadyFromGloryRoad(3); break;
        }
        return screen<PreMatchReady>(1028);
    }
};

TEST_F(MatchScreens, EachModeStartsItsMatchAndClosesByItsOwnRequest) {
    struct Mode {
        int mode;
        int area, chapter, team, user;
        std::string start;            // the start call
        std::string startParam, startValue;
        int comeFrom;
        int chartAtOnce, chartAfterAnswers;  // Hexagons at opening / after settling
        std::string close;            // "" closes at once
        std::string closeParam, closeValue;
    };
    const Mode modes[] = {
        {0, 1, 2, 3, 0, "stage/start", "P2", "2", 2, 2, 2, "stage/getInfo", "P1", "1"},
        {1, 9, 2, 0, 0, "fbhero/start", "P2", "2", 7, 0, 0, "", "", ""},
        {2, 0, 0, 3, 0, "cup/start", "id", "3", 4, 2, 2, "cup/getInfo", "", ""},
        {3, 0, 0, 0, 44, "pvpfship/start", "user", "44", 5, 0, 2, "pvpfship/getInfo", "", ""},
        {4, 0, 0, 0, 44, "league/start", "user", "44", 8, 0, 2, "league/getInfo", "maxPage", "4"},
        {5, 0, 0, 3, 0, "climb/start", "tid", "3", 3, 2, 2, "climb/getInfo", "", ""},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        server.clearRequests();
        Results::setComeFrom(0);
        PreMatchReady* p = open(m.mode);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->mMode, m.mode);
        EXPECT_EQ(p->mAreaId, m.area);
        EXPECT_EQ(p->mChapterId, m.chapter);
        EXPECT_EQ(p->mTeamId, m.team);
        EXPECT_EQ(p->mUserId, m.user);
        EXPECT_EQ(hexagons(p), m.chartAtOnce);
        ASSERT_TRUE(settle());
        EXPECT_EQ(hexagons(p), m.chartAfterAnswers);
        EXPECT_EQ(count("init/getTeam"), m.user != 0 ? 1u : 0u);

        // Close: the mode's own request, whose answer closes the screen.
        server.clearRequests();
        touchinjector::tapNode(p->closeButton());
        ASSERT_TRUE(settle());
        if (m.close.empty()) {
            EXPECT_TRUE(calls().empty());
        } else {
            // The root layer's own chain may go on from there.
            ASSERT_FALSE(calls().empty());
            EXPECT_EQ(calls()[0], m.close);
            if (!m.closeParam.empty()) {
                EXPECT_EQ(last(m.close)->param(m.closeParam), m.closeValue);
            }
        }
        if (m.mode != 0) {
            EXPECT_EQ(ml->getChildByTag(1028), nullptr);
        } else {
            ml->goOutPreMatchReady();  // the world tour closes on its answer; put away for the next round
        }

        // Battle: the start call, then the report under the new key, step 0.
        p = open(m.mode);
        ASSERT_TRUE(settle());
        server.clearRequests();
        touchinjector::tapNode(p->battleButton());
        ASSERT_TRUE(settle());
        ASSERT_NE(last(m.start), nullptr);
        EXPECT_EQ(last(m.start)->param(m.startParam), m.startValue);
        EXPECT_EQ(Results::getComeFrom(), m.comeFrom);
        ASSERT_NE(last("battle/getReport"), nullptr);
        EXPECT_EQ(last("battle/getReport")->param("key"), account->battleKeys().back());
        EXPECT_EQ(last("battle/getReport")->param("step"), "0");
        EXPECT_EQ(GameBalance::mEnemyTeamId, m.team);
        EXPECT_EQ(MNetData::share()->block<MatchRoadBlock>().lastStageTeamId, m.team);
        // The report replaced the pre-match screen by the intro.
        EXPECT_EQ(ml->getChildByTag(1028), nullptr);
        EXPECT_NE(ml->getChildByTag(1029), nullptr);
        ml->goOutMatchReady();
    }
}

// The stage sweep asks for the sweep of the pressing button's stage, and
// its answer opens the sweep of that stage.
TEST_F(MatchScreens, TheSweepCallbackAsksForItsButtonsStage) {
    auto sweeps = std::make_shared<std::vector<int>>();
    screens::fillAs<screens::Op::gotoWorldTourFast, LBase>([sweeps](int id) -> LBase* {
        sweeps->push_back(id);
        return nullptr;
    });
    server.answer("stage/sweepReady", R"({"code":0,"data":{"num":3}})");
    PreMatchReady* p = open(0);
    ASSERT_TRUE(settle());
    server.clearRequests();
    eng::Node* from = eng::Node::create();
    from->setTag(1011);
    p->btn_SD_Callback(from);  // no control of the pre-match screen is bound to the sweep call-back
    ASSERT_TRUE(settle());
    EXPECT_EQ(p->mSweepStageId, 1011);
    ASSERT_NE(last("stage/sweepReady"), nullptr);
    EXPECT_EQ(last("stage/sweepReady")->param("id"), "1011");
    EXPECT_EQ(*sweeps, std::vector<int>{1011});
}

TEST_F(MatchScreens, AStartAnswerWithoutKeyAsksForNoReport) {
    server.answer("stage/start", R"({"code":0,"data":{"subJingli":3}})");
    MNetData::share()->prematch.battleKey = "an-old-key";
    PreMatchReady* p = open(0);
    ASSERT_TRUE(settle());
    touchinjector::tapNode(p->battleButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("battle/getReport"), 0u);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(Results::getComeFrom(), 0);
    EXPECT_NE(ml->getChildByTag(1028), nullptr);
}

TEST_F(MatchScreens, AReportTheReaderRejectsShowsTheDialogAndKeepsTheLastReplay) {
    const std::string good = matchworld::logWhere(true);
    const std::string other = matchworld::logWhere(false);
    struct Case {
        const char* name;
        testsupport::CannedAnswer answer;
        bool plays;
    };
    testsupport::CannedAnswer logAnswer;
    logAnswer.body = other;
    logAnswer.contentType = "application/octet-stream";
    testsupport::CannedAnswer truncated = logAnswer;
    truncated.body = other.substr(0, other.size() / 2);
    testsupport::CannedAnswer html;
    html.body = "<html><body>battle log</body></html>";
    html.contentType = "text/html";
    const Case cases[] = {
        {"a synthetic log", logAnswer, true},
        {"an HTML page with status 200", html, false},
        {"a JSON object of code 0", testsupport::CannedAnswer::json(R"({"code":0,"data":{}})"), false},
        {"a truncated log", truncated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store holds an earlier match.
        ASSERT_TRUE(GameVideo::share()->loadNetData(good.data(), good.size()));
        const std::string before = GameVideo::share()->getPlayerInitialDataVec()[0].name;
        server.answer("battle/getReport", c.answer);
        ml->hideDialog();
        PreMatchReady* p = open(0);
        ASSERT_TRUE(settle());
        touchinjector::tapNode(p->battleButton());
        ASSERT_TRUE(settle());
        EXPECT_EQ(count("battle/getReport") > 0, true);
        if (c.plays) {
            EXPECT_NE(ml->getChildByTag(1029), nullptr);
            EXPECT_EQ(Results::getComeFrom(), 2);
            EXPECT_FALSE(dialogShown());
            ml->goOutMatchReady();
        } else {
            EXPECT_EQ(ml->getChildByTag(1029), nullptr);
            EXPECT_NE(ml->getChildByTag(1028), nullptr);  // the asking screen stays
            EXPECT_TRUE(dialogShown());
            EXPECT_EQ(Results::getComeFrom(), 0);
            EXPECT_EQ(GameVideo::share()->getPlayerInitialDataVec()[0].name, before);
            ml->goOutPreMatchReady();
        }
    }
}

TEST_F(MatchScreens, TheIntroSlidesTheRowsInThenStartsTheMatchLoader) {
    const std::string log = matchworld::logWhere(true);
    ASSERT_TRUE(GameVideo::share()->loadNetData(log.data(), log.size()));
    ml->gotoMatchReady();
    MatchReady* r = screen<MatchReady>(1029);
    ASSERT_NE(r, nullptr);
    frames(29);
    EXPECT_EQ(r->getChildByTag(MatchReady::kTagHomeLabel), nullptr);  // the bars still open
    frames(3);
    ASSERT_NE(r->getChildByTag(MatchReady::kTagHomeLabel), nullptr);
    eng::Node* firstAway = r->getChildByTag(MatchReady::kTagAwayLabel);
    eng::Node* lastAway = r->getChildByTag(MatchReady::kTagAwayLabel + 10);
    ASSERT_NE(lastAway, nullptr);
    EXPECT_EQ(dynamic_cast<MLabel*>(firstAway)->getString(), GameVideo::share()->getPlayerInitialDataVec()[11].name);
    frames(10);  // the first row (0.1 s) has arrived, the last (1.1 s) not
    EXPECT_EQ(r->getChildByTag(MatchReady::kTagHomeRow)->getNumberOfRunningActions(), 0u);
    EXPECT_GT(lastAway->getNumberOfRunningActions(), 0u);
    frames(57);  // 1.1 s after the rows began
    EXPECT_FALSE(ml->isLoading());
    frames(55);  // not yet a second after the last row
    EXPECT_FALSE(ml->isLoading());
    EXPECT_NE(ml->getChildByTag(1029), nullptr);
    frames(8);
    EXPECT_TRUE(ml->isLoading());
    EXPECT_EQ(ml->getLoadMode(), 10);
    EXPECT_EQ(ml->getChildByTag(1029), nullptr);
}

}  // namespace

namespace {

TEST_F(MatchScreens, TheMilestonesGoOutFromTheirVersionOnOnly) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    const struct {
        const char* version;
        bool sent;
    } cases[] = {{"1.0.2", false}, {"1.0.3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        MVersionManager::share()->setLocalClientVersion(c.version);
        PreMatchReady* p = open(0);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(touchinjector::tapNode(p->battleButton()));
        Match::runSkipHook();  // installed by the root layer
        EXPECT_EQ(store->getBoolForKey("inMatch_1", false), c.sent);
        EXPECT_EQ(store->getBoolForKey("skipMatch_1", false), c.sent);
        ASSERT_TRUE(settle());
        ml->goOutMatchReady();  // the battle's report opened the intro
    }
    MVersionManager::share()->setLocalClientVersion("");
}

TEST_F(MatchScreens, MarkersStopAtTheLayoutsSlotsAndNeedALayout) {
    FormationData::destroy();
    ASSERT_TRUE(FormationData::share()->loadFromBytes(R"(<f><layoutType><id>1</id><name>small</name><lines/><text/>
        <methods/><show/><ready>1|GK|1|0|0,2|LB|2|10|10,3|RB|2|10|20,4|CM|3|20|15,5|ST|4|30|15</ready></layoutType></f>)"));
    PreMatchState& pm = MNetData::share()->prematch;
    pm.P1.team = 1;
    pm.P2.team = 1;
    for (int i = 0; i < 7; ++i) pm.P1.hero.push_back(Pmr_Hero{i + 1, i + 1, 0, 1, "n", "f"});
    pm.P2.hero.assign(pm.P1.hero.begin(), pm.P1.hero.begin() + 3);
    PreMatchReady* p = open(2);
    // Five slots for seven own heroes, three opponents.
    EXPECT_EQ(scenequery::findByDescription(p, "pr_point_").size(), 8u);
    EXPECT_EQ(scenequery::findByDescription(p, "pr_point_goalkeeper").size(), 2u);
    FormationData::destroy();  // no layout at all: no markers, no captions
    p = open(2);
    EXPECT_TRUE(scenequery::findByDescription(p, "pr_point_").empty());
    EXPECT_EQ(scenequery::findByText(p, "small"), nullptr);
}

}  // namespace
