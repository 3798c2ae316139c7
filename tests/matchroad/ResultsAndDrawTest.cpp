// The result screen's continue by come-from code (and a result that must
// not be lost), its rows and animation, the settlement and the card draw.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MatchWorld.h"
#include "support/Layout.h"
#include "data/EntryBlocks.h"
#include "eng/Audio.h"
#include "eng/Touch.h"
#include "match/Match.h"
#include "data/MatchRoadState.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace {

// Exercises what follows a match: the result screen, the settlement and the card draw. The tests
// skip the pre-match road and set the state it would leave behind, namely a loaded log, a battle
// key and a come-from code, then press the buttons and check the calls sent and the screens left.
class ResultsAndDraw : public matchworld::Fixture {
protected:
    void loadLog(bool homeWins) {
        // Fetched before loading, because logWhere clears the shared store as it searches.
        const std::string log = matchworld::logWhere(homeWins);
        ASSERT_TRUE(GameVideo::share()->loadNetData(log.data(), log.size()));
        // Set by hand, since no start call has run here to supply a key.
        MNetData::share()->prematch.battleKey = "battle-9";
    }
    // The result calls of the road, in order.
    std::vector<std::string> resultCalls() const {
        // Drops the city's own requests, so a test can compare the exact order of the result
        // calls.
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c == "stage/FC" || c == "battle/result") out.push_back(c);
        return out;
    }
    Results* results() const { return screen<Results>(1030); }
};

// Each row gives a come-from code, the outcome, the result calls expected and the action left for
// the city. Only codes 2 and 3 send the result; a match not won under code 2 reports stage/FC
// before it. The action number is not the code: 1 leads to 8 and 11 to 10, while 0 and 10 both
// leave 0.
TEST_F(ResultsAndDraw, ContinueGoesWhereTheComeFromCodeSays) {
    struct Case {
        int code;
        bool homeWins;
        std::vector<std::string> calls;
        int afterEntering;
    };
    const Case cases[] = {
        {0, true, {}, 0},
        {1, true, {}, 8},
        {2, true, {"battle/result"}, 2},
        {2, false, {"stage/FC", "battle/result"}, 2},
        {3, false, {"battle/result"}, 1},
        {4, true, {}, 3},
        {5, true, {}, 4},
        {6, true, {}, 5},
        {7, true, {}, 6},
        {8, true, {}, 7},
        {9, true, {}, 9},
        {10, true, {}, 0},
        {11, true, {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.homeWins ? " won" : " not won"));
        loadLog(c.homeWins);
        // A defeat is reported once, so a flag left set by an earlier round could hide the
        // stage/FC that the lost row of code 2 expects.
        MNetData::share()->block<MatchRoadBlock>().failReported = false;
        server.clearRequests();
        Results::setComeFrom(c.code);
        ml->gotoMatchResults();
        ASSERT_NE(results(), nullptr);
        EXPECT_EQ(results()->hasVictoryAnimation(), c.homeWins);
        touchinjector::tapNode(results()->continueButton());
        // Read straight after the press, before the test waits for the answer: the target has to
        // be set by then, as the city acts on it after loading.
        EXPECT_EQ(ml->getDoAfterEntering(), c.afterEntering);
        ASSERT_TRUE(stepUntil([this] { return netIdle() && !results(); }));
        EXPECT_EQ(resultCalls(), c.calls);
        // The code is used up by a finished continue, so a later result screen cannot act on it
        // again.
        EXPECT_EQ(Results::getComeFrom(), 0);
        EXPECT_EQ(ml->getLoadMode(), 1);  // the match is left for the city
        // The city comes back and its first calls end; then it goes for the next case.
        ASSERT_TRUE(stepUntil([this] { return !ml->isLoading() && netIdle(); }));
        // Extra frames and a second idle wait let this round's requests end inside it, before the
        // next round clears the list and opens its own result screen.
        frames(30);
        ml->goOutMainUI();
        ASSERT_TRUE(stepUntil([this] { return netIdle(); }));
    }
}

// A refused result must leave everything needed for another try: the screen, the come-from code
// and the fact that the defeat was already reported. The request list is not cleared between the
// two presses, so the second comparison covers both: stage/FC stays at one while battle/result
// goes to two.
TEST_F(ResultsAndDraw, AFailedResultIsSentAgainAndTheDefeatReportedOnce) {
    loadLog(false);
    Results::setComeFrom(2);
    ml->gotoMatchResults();
    server.answer("battle/result", R"({"code":1,"msg":"busy"})");
    touchinjector::tapNode(results()->continueButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(resultCalls(), (std::vector<std::string>{"stage/FC", "battle/result"}));
    ASSERT_NE(results(), nullptr);  // still there, the result owed
    EXPECT_EQ(Results::getComeFrom(), 2);
    // A dialog from the failed call is put away before the button is pressed again.
    ml->hideDialog();
    server.answer("battle/result", R"({"code":0,"data":{"cj":"0","star":[1]}})");
    touchinjector::tapNode(results()->continueButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(resultCalls(), (std::vector<std::string>{"stage/FC", "battle/result", "battle/result"}));
    EXPECT_EQ(results(), nullptr);
    EXPECT_EQ(Results::getComeFrom(), 0);
    EXPECT_EQ(ml->getDoAfterEntering(), 2);
}

TEST_F(ResultsAndDraw, RowsShowTheTeamStatistics) {
    loadLog(true);
    const TeamStats* h = MatchData::share()->getHomeStats();
    const TeamStats* a = MatchData::share()->getAwayStats();
    ASSERT_TRUE(h && a);
    // A key without a recorded text shows as the key itself, so the title is recorded before the
    // rows are read.
    MLanguage::share()->recordLocalLang("c_mr_rate_ball", "Possession");
    // Shots with those on target in brackets: 9 shots, 4 of them on target, read "9(4)".
    const std::string n = std::to_string(h->shots) + "(" + std::to_string(h->onTarget) + ")";
    EXPECT_EQ(Results::statRow(0).home, n);
    EXPECT_EQ(Results::statRow(1).title, "Possession");
    EXPECT_EQ(Results::statRow(1).away, std::to_string(a->possession) + "%");
    EXPECT_EQ(Results::statRow(2).home, "0");
    EXPECT_EQ(Results::statRow(3).home, std::to_string(h->passSuccess) + "%");
    EXPECT_EQ(Results::statRow(4).away, std::to_string(a->steals));
    EXPECT_EQ(Results::statRow(5).home, std::to_string(h->saves));
    EXPECT_EQ(Results::statRow(6).away, "0");
    // Rows run from 0 to 6; an index past the end gives an empty title instead of failing.
    EXPECT_EQ(Results::statRow(7).title, "");
    ml->gotoMatchResults();
    // The checks above read the row function alone; this one proves that its text reaches the
    // screen.
    EXPECT_NE(scenequery::findByText(results(), "Possession"), nullptr);
}

TEST_F(ResultsAndDraw, SkipAndFullTimeOpenOneResultScreenAndReplayKeepsTheCode) {
    loadLog(true);
    Results::setComeFrom(4);
    Match::openResults();  // the skip button
    Match::openResults();  // full time a moment later
    // Counted over the children, because getChildByTag would return one screen even if two were
    // open.
    int open = 0;
    for (eng::Node* c : ml->getChildren()) open += c->getTag() == 1030;
    EXPECT_EQ(open, 1);
    touchinjector::tapNode(results()->replayButton());
    EXPECT_EQ(results(), nullptr);
    // Unlike continue, replay keeps the code, so the result screen after the replay still knows
    // where to go.
    EXPECT_EQ(Results::getComeFrom(), 4);
}

TEST_F(ResultsAndDraw, AnAccountSwitchForgetsWhereTheMatchCameFrom) {
    Results::setComeFrom(2);
    MainLayer::PumpHooks h = MainLayer::defaultPumpHooks();
    bool once = true;
    // True on the first query and false from then on, so the pump sees a single switch.
    h.isSwitchAccount = [&once] { return std::exchange(once, false); };
    // With this hook empty, the reset checked below cannot come from it.
    h.dropGameState = nullptr;
    ml->setPumpHooks(h);
    frames(1);
    EXPECT_EQ(Results::getComeFrom(), 0);
}

TEST_F(ResultsAndDraw, SettlementStarsLieOnTheArcAndTheButtonFollowsTheCards) {
    MatchBalance& b = MNetData::share()->prematch.balance;
    b.star = {1, 0, 1, 1, 0};
    // "0" means that there is no card to draw, so the OK button is expected; the "P:1:1" further
    // down swaps it for the lottery button.
    b.cj = "0";
    ml->gotoGameBalance();
    GameBalance* g = screen<GameBalance>(1031);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->grayStars().size(), 5u);
    const float top = g->grayStars()[0]->getPositionY();
    // How far each star lies below the first. Y grows upwards, so the middle star, at 50, is the
    // lowest point of the arc.
    const float drops[] = {0, 25, 50, 25, 0};
    for (int j = 0; j < 5; ++j) EXPECT_FLOAT_EQ(top - g->grayStars()[j]->getPositionY(), drops[j]) << j;
    EXPECT_NE(g->getChildByTag(GameBalance::kTagOkButton), nullptr);
    EXPECT_EQ(g->getChildByTag(GameBalance::kTagLotteryButton), nullptr);
    // No celebrity came: the two texts instead of names, and the box's
    // lower lines hidden.
    EXPECT_NE(scenequery::findByText(g, "c_mr_no_famous"), nullptr);
    EXPECT_NE(scenequery::findByText(g, "c_mr_no_famous_build"), nullptr);
    ASSERT_EQ(g->celebrityLines().size(), 2u);
    for (const eng::Sprite* line : g->celebrityLines()) EXPECT_FALSE(line->isVisible());
    // The frame's pieces: three boxes, a line between each two of the five
    // condition rows, the stars' base and the two captions.
    const struct {
        const char* piece;
        size_t count;
    } pieces[] = {{"LableBaseImg.png", 3}, {"cmp_line.png", 4}, {"splitline.png", 2},
                  {"baseImg.png", 1},     {"operation.png", 1}, {"ArrivedStar.png", 1}};
    for (const auto& p : pieces) EXPECT_EQ(scenequery::findByDescription(g, p.piece).size(), p.count) << p.piece;

    b.cj = "P:1:1";
    b.mr = {5};
    ml->gotoGameBalance();
    // Looked up again, because the reopened settlement is a new screen and the old pointer must
    // not be used.
    g = screen<GameBalance>(1031);
    EXPECT_EQ(g->getChildByTag(GameBalance::kTagOkButton), nullptr);
    ASSERT_NE(g->getChildByTag(GameBalance::kTagLotteryButton), nullptr);
    EXPECT_EQ(scenequery::findByText(g, "c_mr_no_famous"), nullptr);
    for (const eng::Sprite* line : g->celebrityLines()) EXPECT_TRUE(line->isVisible());
    touchinjector::tapNode(g->getChildByTag(GameBalance::kTagLotteryButton));
    EXPECT_EQ(ml->getChildByTag(1031), nullptr);
    EXPECT_NE(ml->getChildByTag(1032), nullptr);
}

// The settlement's texts keep inside the boxes they stand in, whatever
// length the audience caption's text has.
TEST_F(ResultsAndDraw, SettlementTextsKeepInsideTheirBoxes) {
    MNetData::share()->prematch.balance.cj = "0";
    for (const char* coming : {"Seen:", "Came to watch:", "Those who came to watch the match:"}) {
        SCOPED_TRACE(coming);
        MLanguage::destroy();  // a key keeps its first text
        MLanguage::share()->recordLocalLang("c_hm_match_coming", coming);
        MLanguage::share()->recordLocalLang("c_hm_match_famous", "celebrities");
        ml->gotoGameBalance();
        GameBalance* g = screen<GameBalance>(1031);
        ASSERT_NE(g, nullptr);
        // Comparing with an empty list, rather than asking for empty(), makes a failure print the
        // offending texts.
        EXPECT_EQ(layout::outsideTheirFrames(g), std::vector<std::string>{});
        EXPECT_EQ(layout::overprints(g), std::vector<std::string>{});
        EXPECT_NE(scenequery::findByText(g, std::string(coming) + "\ncelebrities"), nullptr);
        ml->goOutGameBalance();
    }
}

TEST_F(ResultsAndDraw, TheDrawSlidesInTakesOneCardAndShowsTheRest) {
    MNetData::share()->prematch.battleKey = "battle-9";
    // Two entries for five cards: the draw takes the first, which leaves "M:yanjiu:30" for the
    // others.
    MNetData::share()->prematch.balance.cjList = {"M:qiubi:500", "M:yanjiu:30"};
    server.answer("battle/lottery", R"({"code":0,"data":{"item":"M:qiubi:500"}})");
    ml->gotoGameLottery();
    GameLottery* l = screen<GameLottery>(1032);
    ASSERT_NE(l, nullptr);
    // Pins the end of the slide to one frame: after 21 frames the container is still left of 0,
    // and the next one brings it to rest there.
    frames(21);
    EXPECT_LT(l->scrollView()->getContainer()->getPositionX(), 0.f);
    frames(1);
    EXPECT_FLOAT_EQ(l->scrollView()->getContainer()->getPositionX(), 0.f);
    EXPECT_FALSE(l->continueButton()->isVisible());

    // Beside the cards: only the sound.
    const size_t soundsBefore = eng::AudioEngine::getInstance()->calls().size();
    touchinjector::tap(2, 2);
    EXPECT_GT(eng::AudioEngine::getInstance()->calls().size(), soundsBefore);
    ASSERT_TRUE(settle());
    // A tap that misses must not use up the draw, so the tap on a card below still counts.
    EXPECT_EQ(count("battle/lottery"), 0u);

    touchinjector::tapNode(l->cards()[1]);
    // Checked before the test steps on, so the button has to appear with the tap and not with the
    // server's answer.
    EXPECT_TRUE(l->continueButton()->isVisible());
    touchinjector::tapNode(l->cards()[3]);  // a second card is never drawn
    // The drawn card turns over first (0.5 s and 0.25 s); the others show
    // what they held only after it.
    ASSERT_TRUE(stepUntil([l] { return !GameLottery::prizeText(l->cards()[1]).empty(); }));
    EXPECT_EQ(GameLottery::prizeText(l->cards()[0]), "");
    // Counted from the moment the drawn card shows its prize: the others are still blank 40 frames
    // later and filled by 50.
    frames(40);
    EXPECT_EQ(GameLottery::prizeText(l->cards()[0]), "");
    frames(10);
    EXPECT_NE(GameLottery::prizeText(l->cards()[0]), "");
    ASSERT_TRUE(settle());
    // One request for two taps: the tap on card 3 sent nothing.
    EXPECT_EQ(count("battle/lottery"), 1u);
    EXPECT_EQ(last("battle/lottery")->param("id"), "battle-9");
    EXPECT_EQ(l->drawnCard(), l->cards()[1]);
    EXPECT_NE(GameLottery::prizeText(l->cards()[1]).find("500"), std::string::npos);
    // One entry is left for four cards: the first of the others shows it, the rest stay blank.
    EXPECT_NE(GameLottery::prizeText(l->cards()[0]).find("30"), std::string::npos);
    EXPECT_EQ(GameLottery::prizeText(l->cards()[2]), "");
    EXPECT_EQ(GameLottery::prizeText(l->cards()[4]), "");
}

TEST_F(ResultsAndDraw, TheDrawsButtons) {
    MatchRoadBlock& m = MNetData::share()->block<MatchRoadBlock>();
    m.lastStageTeamId = 31;
    m.lastStageChapter = 4;
    // Differs from lastStageChapter on purpose: a start call built from this path would send P2 as
    // 9 instead of the 4 expected at the end.
    m.mWT_NowPath.chapterId = 9;  // the football-star path is not used
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> calls;
        bool closes;
    };
    // The hooks read these by reference, so a row's prepare step changes the state without
    // installing the hooks again.
    bool guiding = false, guideStarts = false;
    MainLayer::featureHooks().isGuiding = [&guiding] { return guiding; };
    MainLayer::featureHooks().isFuncOpenLevel = [](int) { return true; };
    GameLottery::hooks().startGuide = [&guideStarts] { return guideStarts; };
    // The buttons show once a card is drawn, as a player sees them.
    server.answer("battle/lottery", R"({"code":0,"data":{"item":"M:qiubi:500"}})");
    // Returns null when the screen did not open and leaves the check to the caller, since a gtest
    // ASSERT cannot stand in a function that returns a value.
    auto openAndDraw = [this]() -> GameLottery* {
        ml->gotoGameLottery();
        GameLottery* l = screen<GameLottery>(1032);
        if (!l) return nullptr;
        frames(25);  // the cards have slid in
        touchinjector::tapNode(l->cards()[0]);
        settle();
        // Forgets the draw's own requests, so what is recorded afterwards comes from the button
        // under test.
        server.clearRequests();
        return l;
    };
    // The order matters. The first three rows each have something that keeps the player from going
    // back to the tour, so no stage call is sent. The last row switches the tutorial off and
    // expects both calls, which also needs the prompt queued by the third row to be used up.
    const Case cases[] = {
        {"tutorial running", [&] { guiding = true; }, {}, true},
        {"tutorial starts", [&] { guiding = false, guideStarts = true; }, {}, true},
        {"a function prompt waits", [&] { guiding = guideStarts = false, ml->pushFuncPromptDialogType(3, 5); }, {},
         true},
        {"back to the world tour", [&] { guiding = guideStarts = false; }, {"stage/getStage", "stage/getInfo"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        GameLottery* l = openAndDraw();
        ASSERT_NE(l, nullptr);
        tapButton(l->continueButton());
        ASSERT_TRUE(settle());
        std::vector<std::string> got;
        // Other controllers may be called while the city is back, so only the stage calls are
        // compared.
        for (const std::string& s : calls())
            if (s.rfind("stage/", 0) == 0) got.push_back(s);
        EXPECT_EQ(got, c.calls);
        EXPECT_EQ(ml->getChildByTag(1032) == nullptr, c.closes);
    }
    // Task: the chapter tasks of the current step.
    GameLottery* l = openAndDraw();
    ASSERT_NE(l, nullptr);
    tapButton(l->taskButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(ml->getChildByTag(1032), nullptr);
    ASSERT_NE(last("task/mainTask"), nullptr);
    // The chapter of the task step, not the 4 of the stage just played.
    EXPECT_EQ(last("task/mainTask")->param("chap"), "0");
    // Battle again: the stage just played, with its own chapter.
    l = openAndDraw();
    ASSERT_NE(l, nullptr);
    tapButton(l->battleAgainButton());
    ASSERT_TRUE(settle());
    ASSERT_NE(last("stage/start"), nullptr);
    // Team 31 and chapter 4 come from the last stage set at the top, and the come-from code
    // becomes 2 again, the one whose continue sends the result.
    EXPECT_EQ(last("stage/start")->param("id"), "31");
    EXPECT_EQ(last("stage/start")->param("P2"), "4");
    EXPECT_EQ(Results::getComeFrom(), 2);
    EXPECT_NE(ml->getChildByTag(1029), nullptr);  // the report came: the intro replays a new match
}

}  // namespace
