// The stage sweep screen: the one-second tick through whole sweeps (run
// times, slow and missing answers, a time of 0, plus pressed while running,
// the count sent), the run editor and cost, stop and close, the log, and
// the empty panel an unknown stage opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/Requests.h"
#include "stadium/RewardSweepState.h"
#include "stadium/RewardSweepWorld.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

constexpr const char* kRun =
    R"({"code":0,"data":{"price":"M:qiubi:300","IExp":"I:exp:40","item":"M:yanjiu:20","HExp":"","mr":""}})";
constexpr const char* kRunWithoutData = R"({"code":0})";

class SweepScreen : public rewardsweepworld::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        ready(60);
        MNetData::share()->mUserInfo.curJingli = 80;
    }
    static void ready(int time, int freeNum = 2, int subJingli = 6, int subEuro = 5) {
        StageSweepBlock& s = MNetData::share()->block<StageSweepBlock>();
        s.time = time;
        s.freeNum = freeNum;
        s.subJingli = subJingli;
        s.subEuro = subEuro;
    }
    WorldTourFastLayer* open(int stage = 1011) {
        ml->gotoWorldTourFast(stage);
        return layer();
    }
    WorldTourFastLayer* layer() const { return dynamic_cast<WorldTourFastLayer*>(ml->getChildByTag(1081)); }
    void second() { frames(1, 1.0); }
    static std::string shown(const MLabel* l) { return l ? l->getString() : std::string("<none>"); }
    // Types a count and lets a tick read it.
    void type(WorldTourFastLayer* w, const char* count) {
        w->editBox()->setInputText(count);
        second();
    }
    // Presses start and answers the start; returns what was sent.
    std::vector<std::string> start(WorldTourFastLayer* w) {
        takeQueued();
        w->btn_begin_callBack(nullptr);
        std::vector<std::string> sent = takeQueued();
        answer(&MyDatabase::ParseSweepStartPacker, PT_SweepStart, R"({"code":0})");
        frames(1);
        return sent;
    }
};

}  // namespace

TEST_F(SweepScreen, TickThroughWholeSweeps) {
    struct Case {
        const char* name;
        int time;
        int energy;
        const char* typed;
        int answerAfter;   // seconds each run's answer takes
        const char* body;  // each run's answer
        int plusAt;        // second at which plus is pressed, 0 for never
        const char* sent;  // the start's call
        std::vector<int> runsAt;
        size_t logLines;  // at the end
    } cases[] = {
        {"time 60, n 3", 60, 80, "3", 0, kRun, 0, "c=stage/startSweep&sid=s1&dbc=7&num=3", {60, 120, 180}, 1 + 3 * 4},
        // One result owed at a time: a run whose time came meanwhile is asked for once it is answered.
        {"a slow 299", 60, 80, "3", 90, kRun, 0, "c=stage/startSweep&sid=s1&dbc=7&num=3", {60, 150, 240}, 13},
        {"time 0 counts as a second", 0, 80, "3", 0, kRun, 0, "c=stage/startSweep&sid=s1&dbc=7&num=3", {1, 2, 3}, 13},
        // No rewards in the answer: the run counts, no stale reward lines.
        {"no data", 60, 80, "2", 0, kRunWithoutData, 0, "c=stage/startSweep&sid=s1&dbc=7&num=2", {60, 120}, 1 + 2},
        {"plus while running", 60, 80, "2", 0, kRun, 30, "c=stage/startSweep&sid=s1&dbc=7&num=2", {60, 120}, 9},
        // 25 energy at 6 a run pays for 4: typing 10 sends 4.
        {"the count sent", 30, 25, "10", 0, kRun, 0, "c=stage/startSweep&sid=s1&dbc=7&num=4", {30, 60, 90, 120},
         17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready(c.time);
        MNetData::share()->mUserInfo.curJingli = c.energy;
        WorldTourFastLayer* w = open();
        ASSERT_NE(w, nullptr);
        type(w, c.typed);
        EXPECT_EQ(start(w), std::vector<std::string>{c.sent});
        ASSERT_TRUE(w->isRunning());
        EXPECT_TRUE(w->showsRunning());
        EXPECT_FALSE(w->plusButton()->isEnabled());
        EXPECT_FALSE(w->minusButton()->isEnabled());
        const int n = w->runCount();
        EXPECT_EQ(shown(w->progressLabel()), "0/" + std::to_string(n));

        std::vector<int> runsAt;
        std::vector<std::string> progress;
        int owedSince = -1;  // second the outstanding run was asked for
        for (int t = 1; t <= 600 && w->showsRunning(); ++t) {
            if (owedSince >= 0 && t - owedSince >= c.answerAfter) {
                takeQueued();
                answer(&MyDatabase::ParseSweepResultPacker, PT_SweepResult, c.body);
                owedSince = -1;
            }
            if (t == c.plusAt) {
                w->btn_maxTimes_callBack(w->plusButton());
                EXPECT_EQ(w->runCount(), n);
            }
            second();
            if (NetQueue::share()->contains(&SweepResultReq::mInstance) && owedSince < 0) {
                EXPECT_EQ(NetQueue::share()->size(), 1u);
                runsAt.push_back(t);
                progress.push_back(shown(w->progressLabel()));
                owedSince = t;
                // The clock counts down the whole sweep.
                if (c.answerAfter == 0 && c.time > 0) {
                    EXPECT_EQ(shown(w->timeLeftLabel()), rewardsweep::clockText(n * c.time - t));
                }
            }
            if (owedSince >= 0 && c.answerAfter == 0) {  // answered at once, in the same second
                takeQueued();
                answer(&MyDatabase::ParseSweepResultPacker, PT_SweepResult, c.body);
                owedSince = -1;
                frames(1);
            }
        }
        EXPECT_EQ(runsAt, c.runsAt);
        std::vector<std::string> expectedProgress;
        for (size_t i = 1; i <= c.runsAt.size(); ++i)
            expectedProgress.push_back(std::to_string(i) + "/" + std::to_string(n));
        EXPECT_EQ(progress, expectedProgress);
        // Back to idle after the last answer.
        EXPECT_FALSE(w->showsRunning());
        EXPECT_FALSE(w->isRunning());
        EXPECT_EQ(w->editBox()->getInputText(), "0");
        EXPECT_EQ(shown(w->costLabel()), "0");
        EXPECT_EQ(shown(w->timeLeftLabel()), "00:00:00");
        EXPECT_TRUE(w->plusButton()->isEnabled());
        ASSERT_EQ(w->logLines().size(), c.logLines);
        EXPECT_EQ(shown(w->logLines().front()), "c_cup_fast_overState");
        EXPECT_EQ(shown(w->logLines()[1]), "c_cup_fast_getRewardState11c_cup_fast_getRewardState2");
        // Nothing more is asked for.
        for (int t = 0; t < 200; ++t) second();
        EXPECT_FALSE(NetQueue::share()->contains(&SweepResultReq::mInstance));
        ml->goOutWorldTourFast();
        frames(1);
    }
}

TEST_F(SweepScreen, EditorCostAndTimes) {
    ready(3725, 2, 6, 5);
    MNetData::share()->mUserInfo.curJingli = 25;
    WorldTourFastLayer* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown(w->runTimeLabel()), "c_cup_fast_costTime1c_hour2c_minite5c_second");
    EXPECT_FALSE(w->minusButton()->isEnabled());
    EXPECT_FALSE(w->startButton()->isEnabled());
    EXPECT_EQ(w->editBox()->getInputText(), "0");
    // Plus stops at what the energy pays for.
    for (int i = 0; i < 6; ++i) w->btn_maxTimes_callBack(w->plusButton());
    EXPECT_EQ(w->runCount(), 4);
    EXPECT_EQ(w->editBox()->getInputText(), "4");
    EXPECT_TRUE(w->minusButton()->isEnabled());
    EXPECT_TRUE(w->startButton()->isEnabled());
    second();
    EXPECT_EQ(shown(w->costLabel()), "c_energy_add24  c_moneyType_euro*10");
    EXPECT_EQ(shown(w->timeLeftLabel()), rewardsweep::clockText(4 * 3725));
    for (int i = 0; i < 5; ++i) w->btn_maxTimes_callBack(w->minusButton());
    EXPECT_EQ(w->runCount(), 0);
    EXPECT_FALSE(w->startButton()->isEnabled());
    // Typed past the energy: the cost and time of what it pays for.
    type(w, "10");
    EXPECT_EQ(w->runCount(), 4);
    EXPECT_EQ(w->editBox()->getInputText(), "10");  // the edit box keeps its text
    EXPECT_EQ(shown(w->costLabel()), "c_energy_add24  c_moneyType_euro*10");
    type(w, "2");
    EXPECT_EQ(shown(w->costLabel()), "c_energy_add12");
    // Too little energy, a cost of nothing or a text that is no count: nothing to start.
    struct Dead {
        int energy, subJingli;
        const char* typed;
    } dead[] = {{5, 6, "3"}, {80, 0, "3"}, {80, -1, "3"}, {80, 6, "abc"}, {80, 6, "-4"}};
    for (const Dead& d : dead) {
        SCOPED_TRACE(d.typed);
        MNetData::share()->mUserInfo.curJingli = d.energy;
        MNetData::share()->block<StageSweepBlock>().subJingli = d.subJingli;
        type(w, d.typed);
        EXPECT_FALSE(w->startButton()->isEnabled());
        EXPECT_EQ(shown(w->costLabel()), "0");
        takeQueued();
        w->btn_begin_callBack(nullptr);
        EXPECT_TRUE(takeQueued().empty());
    }
}

TEST_F(SweepScreen, StopCloseAndARefusedStart) {
    WorldTourFastLayer* w = open();
    ASSERT_NE(w, nullptr);
    type(w, "2");
    // A refused start leaves the screen idle.
    takeQueued();
    w->btn_begin_callBack(nullptr);
    takeQueued();
    int code = 1;
    db->Dispatch(static_cast<MProtocolType>(-2), &code);
    db->DispatchFailed(PT_SweepStart);
    frames(2);
    EXPECT_FALSE(w->showsRunning());
    EXPECT_TRUE(w->startButton()->isVisible());

    start(w);
    ASSERT_TRUE(w->showsRunning());
    EXPECT_TRUE(w->stopButton()->isVisible());
    EXPECT_FALSE(w->startButton()->isVisible());
    EXPECT_EQ(shown(w->hintLabel()), "c_cup_fast_stopDes");
    // Close while running asks first; cancel keeps the sweep.
    w->btn_close_callBack(nullptr);
    auto* d = dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagTwoButtonDialog));
    ASSERT_NE(d, nullptr);
    d->onCancel(nullptr);
    frames(1);
    EXPECT_EQ(layer(), w);
    EXPECT_TRUE(w->isRunning());
    // Stop, confirmed: the screen closes and the stage's sweep is asked for again.
    w->btn_stop_callBack(nullptr);
    d = dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagTwoButtonDialog));
    ASSERT_NE(d, nullptr);
    takeQueued();
    d->onOk(nullptr);
    frames(1);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(takeQueued(), std::vector<std::string>{"c=stage/sweepReady&sid=s1&dbc=7&id=1011"});

    // Idle, close closes at once.
    w = open();
    ASSERT_NE(w, nullptr);
    w->btn_close_callBack(nullptr);
    frames(1);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(ml->getChildByTag(DialogOps::kTagTwoButtonDialog), nullptr);
}

TEST_F(SweepScreen, LogKeepsItsOrderFromTheTopAndScrollsPastTenLines) {
    WorldTourFastLayer* w = open();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 12; ++i) w->addOneLog("line " + std::to_string(i), eng::Color3B(255, 255, 255));
    ASSERT_EQ(w->logLines().size(), 12u);
    EXPECT_FLOAT_EQ(w->logHeight(), 12 * 22.f);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(w->logLines()[i]->getPositionY(), 12 * 22.f - 22.f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(w->logLines()[i]->getPositionX(), 5.f);
    }
    ASSERT_NE(w->logView(), nullptr);
    EXPECT_FLOAT_EQ(w->logView()->getContainer()->getContentSize().height, 12 * 22.f);
    EXPECT_LT(w->logView()->minContainerOffset().y, 0.f);  // taller than the view: it scrolls
    // A short log sits at the top of the view.
    WorldTourFastLayer* fresh = open();
    ASSERT_NE(fresh, nullptr);
    fresh->addOneLog("first", eng::Color3B(0, 255, 0));
    fresh->addOneLog("second", eng::Color3B(0, 255, 0));
    EXPECT_FLOAT_EQ(fresh->logLines()[0]->getPositionY(), 198.f);
    EXPECT_FLOAT_EQ(fresh->logLines()[1]->getPositionY(), 176.f);
}

TEST_F(SweepScreen, UnknownStageOpensAnEmptyPanel) {
    for (int stage : {0, 4242}) {
        SCOPED_TRACE(stage);
        WorldTourFastLayer* w = open(stage);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->editBox(), nullptr);
        EXPECT_EQ(w->startButton(), nullptr);
        EXPECT_TRUE(w->onTouchBegan(nullptr));
        // Answers and seconds find nothing to work on.
        w->NetCmdReceived(PT_SweepStart, nullptr);
        w->NetCmdReceived(PT_SweepResult, nullptr);
        for (int t = 0; t < 5; ++t) second();
        EXPECT_EQ(NetQueue::share()->size(), 0u);
        w->btn_close_callBack(nullptr);
        frames(1);
        EXPECT_EQ(layer(), nullptr);
    }
}

TEST_F(SweepScreen, AnswersOwedToAnotherScreenChangeNothing) {
    // The screen a stop replaced may still be owed a start or a result.
    WorldTourFastLayer* w = open();
    ASSERT_NE(w, nullptr);
    answer(&MyDatabase::ParseSweepStartPacker, PT_SweepStart, R"({"code":0})");
    answer(&MyDatabase::ParseSweepResultPacker, PT_SweepResult, kRun);
    frames(2);
    EXPECT_FALSE(w->showsRunning());
    EXPECT_FALSE(w->isRunning());
    EXPECT_TRUE(w->logLines().empty());
    EXPECT_TRUE(w->editBox()->isVisible());
}
