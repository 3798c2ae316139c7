// The ladder main screen's queue as a table of plays: each taps and answers
// in order, then names the calls queued, the state left and what the
// player was told. The guards: only a report key that was not in the
// heartbeat's ladder text when the join was answered is replayed; a tick
// acts only for the join that started it; a refused join stays as the tap
// set it, left with the same button;
// closing while queued asks first and sends no leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crossserver/LadderWorld.h"
#include "framework/MLanguage.h"
#include "matchroad/Results.h"
#include "support/Layout.h"
#include "widgets/MButton.h"

namespace {

class LadderQueueScreen : public ladderworld::Fixture {
protected:
    void SetUp() override {
        ladderworld::Fixture::SetUp();
        Results::setComeFrom(0);
        MNetData::share()->heartbeat.ladder = "old|1|0";
        ml->gotoTiantisaiLayer();
        frames(2);
        t = arrived<TiantisaiLayer>(1150);
    }
    void TearDown() override {
        Results::setComeFrom(0);
        ladderworld::Fixture::TearDown();
    }

public:
    using ladderworld::Fixture::seconds;
    void tapQueue() { tapButton(t->queueButton()); }
    void leaveAnswered() { answer(PT_TiantisaiLeave); }
    void joinAnswered() { answer(PT_TiantisaiAdd); }
    void heartbeat(const char* text) { MNetData::share()->heartbeat.ladder = text; }
    TiantisaiLayer* t = nullptr;
};

struct Play {
    const char* name;
    std::function<void(LadderQueueScreen&)> steps;
    std::vector<std::string> calls;
    bool idle;
    int comeFrom;
    const char* told;  // the one-button dialog's text, "" for none
};

}  // namespace

TEST_F(LadderQueueScreen, PlaysOfTheQueue) {
    const Play plays[] = {
        {"a new match after the wait is replayed",
         [](LadderQueueScreen& p) {
             p.tapQueue();
             p.joinAnswered();
             p.heartbeat("old|1|0,new|2|1");
             p.seconds(31.5);
         },
         {"ladder/add", "battle/getReport?key=new"}, true, 11, ""},
        {"only the old match: no opponent",
         [](LadderQueueScreen& p) {
             p.tapQueue();
             p.joinAnswered();
             p.seconds(31.5);
         },
         {"ladder/add"}, true, 0, "c_tiantisai_notPlayer"},
        {"no match at all: no opponent",
         [](LadderQueueScreen& p) {
             p.heartbeat("");
             p.tapQueue();
             p.joinAnswered();
             p.seconds(31.5);
         },
         {"ladder/add"}, true, 0, "c_tiantisai_notPlayer"},
        {"a leave during the wait ends it",
         [](LadderQueueScreen& p) {
             p.tapQueue();
             p.joinAnswered();
             p.seconds(5.5);
             p.tapQueue();
             p.heartbeat("old|1|0,new|2|1");
             p.seconds(40);
         },
         {"ladder/add", "ladder/leave"}, true, 0, ""},
        {"a leave and a new search in one tick run no old lookup",
         [](LadderQueueScreen& p) {
             p.tapQueue();
             p.joinAnswered();
             p.seconds(30.5);  // the countdown stands at 0, the lookup is the next tick
             p.tapQueue();     // leave
             p.leaveAnswered();
             p.tapQueue();     // and search again before that tick
             p.heartbeat("old|1|0,new|2|1");
             p.seconds(3);
         },
         {"ladder/add", "ladder/leave", "ladder/add"}, false, 0, ""},
    };
    for (const Play& play : plays) {
        SCOPED_TRACE(play.name);
        TearDown();
        SetUp();
        ASSERT_NE(t, nullptr);
        play.steps(*this);
        EXPECT_EQ(calls(), play.calls);
        EXPECT_EQ(t->idle(), play.idle);
        EXPECT_TRUE(ladderworld::queueDraws(t, play.idle ? ladderworld::kSearchPicture : ladderworld::kLeavePicture));
        EXPECT_EQ(Results::getComeFrom(), play.comeFrom);
        if (*play.told)
            EXPECT_TRUE(saying(play.told));
        else
            EXPECT_EQ(dialog(DialogOps::kTagDialog), nullptr);
    }
}

// A long found text stays in the middle panel, off the top-ten lines.
TEST_F(LadderQueueScreen, TheFoundTextStaysClearOfTheTopTen) {
    MLanguage::share()->recordLocalLang("c_tiantisai_foundPlayer", "Looking for an opponent...");
    LadderBlock& b = ladder::state();
    b.mLadderSortRows.clear();
    for (int i = 0; i < 10; ++i) b.mLadderSortRows[i] = TTsortRowMap{100 + i, "M" + std::to_string(i), "4", i, 900 - i};
    ml->goOutTiantisaiLayer();
    ml->gotoTiantisaiLayer();
    frames(70);  // the opening movement has ended
    t = arrived<TiantisaiLayer>(1150);
    ASSERT_NE(t, nullptr);
    tapQueue();
    joinAnswered();
    ASSERT_TRUE(t->foundLabel()->isVisible());
    EXPECT_EQ(layout::overprints(t, {t->foundLabel()}), std::vector<std::string>{});
}

TEST_F(LadderQueueScreen, TheWaitCountsDownAndTheLabelsStayUntilTheLeaveAnswer) {
    EXPECT_FALSE(t->foundLabel()->isVisible());
    tapQueue();
    EXPECT_TRUE(ladderworld::queueDraws(t, ladderworld::kLeavePicture));
    joinAnswered();
    EXPECT_TRUE(t->foundLabel()->isVisible());
    EXPECT_EQ(t->countdownLabel()->getString(), "00:00:30");
    seconds(1.05);
    EXPECT_EQ(t->countdownLabel()->getString(), "00:00:29");
    seconds(29);
    EXPECT_EQ(t->countdownLabel()->getString(), "00:00:00");
    EXPECT_FALSE(t->idle());
    seconds(1);
    EXPECT_TRUE(t->idle());
    EXPECT_FALSE(t->timerOn());
    EXPECT_TRUE(t->countdownLabel()->isVisible());
    answer(PT_TiantisaiLeave);
    EXPECT_FALSE(t->countdownLabel()->isVisible());
    EXPECT_EQ(t->countdownLabel()->getString(), "00:00:30");
}

TEST_F(LadderQueueScreen, ARefusedJoinStaysAsTheTapSetItUntilLeft) {
    tapQueue();
    EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/add"}));
    // While the join is out the doors stay shut.
    answered();  // touch back, the join's answer still to come: the screen's own guard holds the doors
    const MButton* doors[] = {t->sortButton(), t->shopButton(), t->rewardButton(), t->famousButton()};
    for (const MButton* door : doors) tapButton(door);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(dialog(DialogOps::kTagDialog), nullptr);
    // Refused: still not idle, the button still "leave", no wait counting.
    db->DispatchFailed(PT_TiantisaiAdd);
    frames(2);
    EXPECT_FALSE(t->idle());
    EXPECT_TRUE(ladderworld::queueDraws(t, ladderworld::kLeavePicture));
    seconds(31);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(t->countdownLabel()->getString(), "00:00:30");
    for (const MButton* door : doors) tapButton(door);
    EXPECT_TRUE(calls().empty());
    // The same button leaves the queue; then the doors open.
    tapQueue();
    EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/leave"}));
    EXPECT_TRUE(t->idle());
    EXPECT_TRUE(ladderworld::queueDraws(t, ladderworld::kSearchPicture));
    answer(PT_TiantisaiLeave);
    tapButton(t->sortButton());
    EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/sort"}));
    // A refused leave changes nothing either.
    answered();  // the ranking's answer
    tapQueue();
    answered();
    tapQueue();
    db->DispatchFailed(PT_TiantisaiLeave);
    frames(2);
    EXPECT_TRUE(t->idle());
    EXPECT_TRUE(ladderworld::queueDraws(t, ladderworld::kSearchPicture));
}

TEST_F(LadderQueueScreen, ClosingWhileQueuedAsksAndLeavesTheQueueAsItIs) {
    tapQueue();
    joinAnswered();
    calls();
    tapButton(t->closeButton());
    ASSERT_NE(screen<TiantisaiLayer>(1150), nullptr);
    Dialog* ask = dialog(DialogOps::kTagTwoButtonDialog);
    ASSERT_NE(ask, nullptr);
    EXPECT_NE(scenequery::findByText(ask, "c_tiantisai_exitTianti"), nullptr);
    taps::endMoves();  // the question grown to its size
    tapButton(ask->getRightButton());
    frames(1);
    EXPECT_EQ(screen<TiantisaiLayer>(1150), nullptr);
    EXPECT_TRUE(calls().empty());  // no ladder/leave
}

TEST_F(LadderQueueScreen, AReplayClosingTheScreenTakesTheOpenQuestionWithIt) {
    tapQueue();
    joinAnswered();
    heartbeat("old|1|0,new|2|1");
    tapButton(t->closeButton());
    ASSERT_NE(dialog(DialogOps::kTagTwoButtonDialog), nullptr);
    seconds(31.5);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/add", "battle/getReport?key=new"}));
    answer(PT_GetReport);
    EXPECT_EQ(screen<TiantisaiLayer>(1150), nullptr);
    // The question named the closed screen: it is gone with it.
    EXPECT_EQ(dialog(DialogOps::kTagTwoButtonDialog), nullptr);
}

TEST_F(LadderQueueScreen, IdleCloseGoesAtOnce) {
    tapButton(t->closeButton());
    EXPECT_EQ(screen<TiantisaiLayer>(1150), nullptr);
    EXPECT_EQ(dialog(DialogOps::kTagTwoButtonDialog), nullptr);
    EXPECT_TRUE(calls().empty());
}
