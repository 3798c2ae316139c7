// The chapter tasks: the table, the lists the server sends, and the task
// screen on the root layer (pages, tabs, rewards, the go button's roads),
// with the calls it queues read off the request queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/reader.h>

#include "app/ScreenSlots.h"
#include "city/CMyTask.h"
#include "city/ChaptTask.h"
#include "city/CityHooks.h"
#include "city/TaskRoot.h"
#include "data/EntryBlocks.h"
#include "data/MatchRoadState.h"
#include "guide/GuideConfig.h"
#include "guide/GuideKey.h"
#include "guide/GuideRoot.h"
#include "net/NetPacketReqBase.h"
#include "support/RootWorld.h"
#include "support/TapControls.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Runs the chapter-task screen on the root layer with a fixture table and no network. A test puts
// a task list into the shared game state with fill(), opens the screen through the layer, taps its
// buttons and plays server answers with answer(). What the screen would send stays on the request
// queue until drainCalls() reads and empties it, so a check sees the calls made since the last
// drain. Layer, table and queue are shared singletons, which is why the fixture rebuilds them
// before a test and clears them after it.
std::string taskTable() { return GAME_FIXTURES "/city/tasks/maintask_config.xml"; }

// Every call queued so far, by its call key, oldest first; the queue is emptied.
std::vector<std::string> drainCalls() {
    std::vector<std::string> out;
    NetQueue* q = NetQueue::share();
    while (NetPacketReqBase* r = q->getCommandBegin()) {
        const std::string& url = r->getUrl();
        // Cuts the call key out of the URL: "c=task/tjTask&..." gives "task/tjTask". With no "&"
        // after the key the length is too large, and substr stops at the end of the URL.
        const size_t c = url.find("c=");
        out.push_back(url.substr(c + 2, url.find('&', c) - c - 2));
        r->reset();
        q->removeCommandBegin();
    }
    while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
    return out;
}

// A plain node standing in for another subsystem's screen at its row.
template <screens::Op id>
void marker() {
    screens::fillAs<id, eng::Node>([](auto&&...) -> eng::Node* { return eng::Node::create(); });
}

// Builds the body of a list answer from {id, state} pairs. Every task gets progress 1 of 3, short
// of its target, so a state of 2 is not raised to 3 when the list is filled in.
std::string tasksJson(const std::vector<std::pair<int, int>>& main, int step) {
    std::string s = R"({"step":)" + std::to_string(step) + R"(,"main":[)";
    for (size_t i = 0; i < main.size(); ++i)
        s += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(main[i].first) +
             R"(,"state":)" + std::to_string(main[i].second) + R"(,"jindu":[{"a":1,"b":3}]})";
    return s + R"(],"branch":[]})";
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        rootworld::reset();
        CChaptTaskInfoData::destroy();
        GuideKey::destroy();
        city::bindToRoot();
        mytask::bindToRoot();
        guide::bindToRoot();
        ASSERT_TRUE(CChaptTaskInfoData::share()->loadFromFile(taskTable()));
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
        ml->goOutLogo();
        // Throws away whatever entering the city has queued, so that a test's first drain holds
        // only its own calls.
        drainCalls();
    }
    void TearDown() override {
        drainCalls();
        GuideKey::destroy();
        rootworld::reset();
        CChaptTaskInfoData::destroy();
        eng::setLogSink(nullptr);
    }
    static TaskState& tasks() { return MNetData::share()->block<TaskState>(); }
    // With `current` false the main list belongs to the chapter the screen asked for, not to
    // `step`: the tab test below fills with step 3 and finds the tasks under chapter 2.
    void fill(const std::string& json, bool current = true) {
        Json::Value v;
        ASSERT_TRUE(Json::Reader().parse(json, v));
        MyDatabase::FillChaptTaskInfo(v, current);
    }
    CMyTask* open() {
        ml->gotoMyTask();
        return ml->getMyTask();
    }
    // A tap on the button, then a frame.
    static void tapOn(const MButton* b) {
        ASSERT_TRUE(tapcontrols::tap(b));
        eng::Director::getInstance()->step(1);
    }
    // The answer of `type` as the network step hands it out, then its frame.
    void answer(MProtocolType type) {
        // Carries no task data: a test that wants new lists to come with the answer calls fill()
        // first, and the dispatch then makes the screen read them.
        int ok = 0;
        MyDatabase::share()->Dispatch(type, &ok);
        eng::Director::getInstance()->step(1);
    }
    MainLayer* ml = nullptr;
};

}  // namespace

TEST_F(TaskTest, TheTableKeepsRowsWithTheirRequiredCellsAndTheLastOfARepeatedChapter) {
    CChaptTaskInfoData* t = CChaptTaskInfoData::share();
    ASSERT_NE(t->getChapt(3), nullptr);
    EXPECT_EQ(t->getChapt(3)->title, "Ch3b");
    ASSERT_NE(t->getTask(1), nullptr);
    EXPECT_EQ(t->getTask(1)->target, "Go scouting,more");
    EXPECT_EQ(t->getTask(1)->reward, "P:3001:2,M:euro:500");
    // The first two cells come back at the end of the go-button test as race 4 and chapter 7.
    EXPECT_EQ(t->getTask(3)->moduleParam, "4,7,0,2");
    EXPECT_EQ(t->getTask(8), nullptr);  // no target: skipped
    EXPECT_EQ(t->taskCount(), 8u);
}

TEST_F(TaskTest, ATaskIsCompleteOnlyWhenEveryTargetIsReached) {
    struct Case {
        const char* jindu;
        // `state` is what the server sends, `expect` what the fill stores: 1 is taken, 2 in
        // progress, 3 ready for its reward. Only a 2 with all its targets reached rises to 3; a 1
        // stays 1 even at 9 of 5, and a 2 with no targets stays 2. An empty progress string counts
        // as 0.
        int state, expect;
        const char* firstProgress;
    } cases[] = {
        {R"([{"a":5,"b":5}])", 2, 3, "5/5"},
        {R"([{"a":"4","b":"5"}])", 2, 2, "4/5"},
        {R"([{"a":5,"b":5},{"a":1,"b":2}])", 2, 2, "5/5"},
        {R"([{"a":"","b":0}])", 2, 3, "0/0"},
        {R"([{"a":9,"b":5}])", 1, 1, "9/5"},
        {R"([])", 2, 2, ""},
    };
    for (const Case& c : cases) {
        fill(std::string(R"({"step":2,"main":[{"id":1,"state":)") + std::to_string(c.state) + R"(,"jindu":)" +
             c.jindu + R"(}],"branch":[]})");
        ASSERT_EQ(tasks().mainTasks[2].size(), 1u);
        const SChaptTaskDateInfo& t = tasks().mainTasks[2][0];
        EXPECT_EQ(t.state, c.expect) << c.jindu;
        EXPECT_EQ(t.progress.empty() ? "" : t.progress[0], c.firstProgress) << c.jindu;
    }
    EXPECT_EQ(tasks().currentChapter, 2);
    EXPECT_EQ(tasks().chosenChapter, 2);
}

// The page count is the list's length over five, rounded up and at least 1; the selection is the
// last task's place on the last page, counted from 1. So 12 tasks open on page 3 with task 2
// selected, 10 on page 2 with task 5, and an empty list on 1/1.
TEST_F(TaskTest, TheMainListOpensOnItsLastPageAndTask) {
    struct Case {
        int count, page, pages, selected;
    } cases[] = {{12, 3, 3, 2}, {10, 2, 2, 5}, {5, 1, 1, 5}, {0, 1, 1, 1}};
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> list;
        for (int i = 0; i < c.count; ++i) list.push_back({1 + i % 7, 2});
        fill(tasksJson(list, 1));
        CMyTask* t = open();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPage(), c.page) << c.count;
        EXPECT_EQ(t->getPages(), c.pages) << c.count;
        EXPECT_EQ(t->getSelected(), c.selected) << c.count;
        EXPECT_EQ(t->getNoTask()->isVisible(), c.count == 0);
        EXPECT_EQ(t->getPageLabel()->getString(), std::to_string(c.page) + "/" + std::to_string(c.pages));
        // Buttons past the list's end are hidden.
        const int onPage = c.count - (c.page - 1) * CMyTask::kPageSize;
        // For 12 tasks on page 3, `onPage` is 12 - 2 x 5 = 2, so buttons 0 and 1 show; an empty
        // list gives 0 and shows none.
        for (int i = 0; i < CMyTask::kPageSize; ++i) EXPECT_EQ(t->getTaskButton(i)->isVisible(), i < onPage);
        ml->goOutMyTask();
    }
}

// Tasks of equal state keep the order they were sent in, so 2 stays ahead of 4. This tab starts on
// its first page and task, unlike the main list, which opens on its last.
TEST_F(TaskTest, BranchTasksAreListedCompleteThenInProgressThenTaken) {
    fill(R"({"step":1,"main":[],"branch":[{"id":1,"state":2},{"id":2,"state":3},{"id":3,"state":1},{"id":4,"state":3}]})");
    CMyTask* t = open();
    tapOn(t->getTabButton(CMyTask::BranchTab));
    std::vector<int> ids, states;
    for (const SChaptTaskDateInfo& d : t->getTasks()) {
        ids.push_back(d.id);
        states.push_back(d.state);
    }
    EXPECT_EQ(states, (std::vector<int>{3, 3, 2, 1}));
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(t->getPage(), 1);
    EXPECT_EQ(t->getSelected(), 1);
    // Marks: reward ready on the first two, none on the third, taken on the last.
    EXPECT_EQ(t->getMark(0)->getChildrenCount(), 1u);
    EXPECT_EQ(t->getMark(2)->getChildrenCount(), 0u);
    EXPECT_EQ(t->getMark(3)->getChildrenCount(), 1u);
}

// Task 1's reward "P:3001:2,M:euro:500" is split by kind: the item entry fills an item slot with
// its count, the money entry a text slot. Each kind counts its slots from 0, so slot 1 stays empty
// in both.
TEST_F(TaskTest, TheSelectedTasksRewardsGoButtonAndRewardButton) {
    MLanguage::share()->recordLocalLang("c_taskReward_M", "Money");
    fill(R"({"step":1,"main":[{"id":1,"state":3,"jindu":[{"a":3,"b":3}]}],"branch":[]})");
    CMyTask* t = open();
    EXPECT_TRUE(t->getItemSlot(0)->isVisible());
    EXPECT_EQ(t->getItemCount(0)->getString(), "2");
    EXPECT_FALSE(t->getItemSlot(1)->isVisible());
    EXPECT_EQ(t->getTextSlot(0)->getString(), "Money 500");
    EXPECT_EQ(t->getTextSlot(1)->getString(), "");
    EXPECT_TRUE(t->getGoButton()->isVisible());
    // The table's target is "Go scouting,more"; the button shows only the part before the comma,
    // then the progress.
    EXPECT_EQ(t->getGoButton()->getLabel()->getString(), "Go scouting    (3/3)");
    EXPECT_TRUE(t->getRewardButton()->isVisible());
    EXPECT_TRUE(t->getRewardButton()->isEnabled());
    struct Case {
        int state;
        bool shown, enabled, stamp;
    } cases[] = {{1, false, false, true}, {2, true, false, false}, {3, true, true, false}};
    for (const Case& c : cases) {
        ml->goOutMyTask();
        // Progress 1 of 3 keeps the middle case at state 2; with the target reached, the fill
        // would raise it to 3 and enable the button.
        fill(R"({"step":1,"main":[{"id":1,"state":)" + std::to_string(c.state) + R"(,"jindu":[{"a":1,"b":3}]}],"branch":[]})");
        t = open();
        EXPECT_EQ(t->getRewardButton()->isVisible(), c.shown) << c.state;
        if (c.shown) {
            EXPECT_EQ(t->getRewardButton()->isEnabled(), c.enabled) << c.state;
        }
        EXPECT_EQ(t->getTakenStamp()->isVisible(), c.stamp) << c.state;
    }
}

TEST_F(TaskTest, TabsAboveTheCurrentChapterAreHiddenAndAnUnknownChapterIsAskedFor) {
    fill(R"({"step":3,"main":[{"id":1,"state":2}],"branch":[]})");
    CMyTask* t = open();
    for (int c = 1; c <= chapttask::kChapters; ++c) EXPECT_EQ(t->getChapterTab(c)->isVisible(), c <= 3) << c;
    EXPECT_FLOAT_EQ(t->getChapterTab(3)->getPositionX(), 25);
    EXPECT_FLOAT_EQ(t->getChapterTab(2)->getPositionX(), 18);
    // Only chapter 3 has been filled so far, so choosing chapter 2 has to ask the server for its
    // list first.
    tapOn(t->getChapterTab(2));
    EXPECT_EQ(drainCalls(), (std::vector<std::string>{"task/mainTask"}));
    // Its answer fills chapter 2 and the screen shows it.
    fill(R"({"step":3,"main":[{"id":2,"state":2},{"id":3,"state":2}],"branch":[]})", false);
    answer(PT_GetMainTaskInfo);
    EXPECT_EQ(t->getChapter(), 2);
    EXPECT_EQ(t->getTasks().size(), 2u);
    EXPECT_TRUE(t->isRefreshed());
}

TEST_F(TaskTest, TheGoButtonSendsEachModulesFirstCallAndTheLastAnswerCloses) {
    using screens::Op;
    // Plain nodes take the place of the target screens, so their subsystems need no set-up. The
    // loop's `fill` hides the fixture's method of that name only inside this loop.
    for (auto fill : {&marker<Op::gotoPlayerSeek>, &marker<Op::gotoFriendlyMatch>, &marker<Op::gotoFootballStar>,
                      &marker<Op::gotoEquipmentReform>, &marker<Op::gotoNewWorldTourLayer>})
        fill();
    struct Case {
        int task;
        std::vector<std::string> first;
        std::vector<MProtocolType> answers;  // the road's answers in turn
        bool closes;
        int opens;  // the row the road ends on (0: none)
    } cases[] = {
        {1, {"qiutan/getInfo"}, {PT_SeekClubInfo}, true, 1084},
        {2, {"pvpfship/getLog"}, {PT_FriendlyGetLog}, true, 1037},
        {9, {"stage/getStage"}, {PT_WorldTourGetStage, PT_WorldRoadGetInfo}, true, 1021},
        {3, {"stage/getStage"}, {PT_WorldTourGetStage, PT_WorldRoadGetInfo, PT_FootballStarGetInfo}, true, 1026},
        {7, {"init/config"}, {PT_GetEquipmentConfigInfo, PT_GetEquipmentCostConfigInfo, PT_GetStrengthenEquipmentCDTime}, true,
         1115},
        {6, {}, {}, false, 0},  // the arena does nothing
        {5, {}, {}, true, 0},   // unknown: closes at once
    };
    for (const Case& c : cases) {
        fill(R"({"step":1,"main":[{"id":)" + std::to_string(c.task) + R"(,"state":2,"jindu":[{"a":0,"b":1}]}],"branch":[]})");
        CMyTask* t = open();
        tapOn(t->getGoButton());
        std::vector<std::string> sent = drainCalls();
        EXPECT_EQ(sent, c.first) << c.task;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            // The screen has to stay up until the road's last answer: task 3 needs three, and a
            // close after the second would cut it short.
            ASSERT_NE(ml->getMyTask(), nullptr) << c.task << " before answer " << i;
            answer(c.answers[i]);
            drainCalls();
        }
        EXPECT_EQ(ml->getMyTask() == nullptr, c.closes) << c.task;
        // The row number is also the tag of the node the road put on the layer. It is removed so
        // that a later case can't find it.
        if (c.opens) {
            EXPECT_NE(ml->getChildByTag(c.opens), nullptr) << c.task;
            ml->removeChildByTag(c.opens, true);
        }
        if (ml->getMyTask()) ml->goOutMyTask();
        drainCalls();
    }
    // The world road's area and chapter went to the one football-star path.
    EXPECT_EQ(MNetData::share()->block<MatchRoadBlock>().mWT_NowPath.raceId, 4);
    EXPECT_EQ(MNetData::share()->block<MatchRoadBlock>().mWT_NowPath.chapterId, 7);
}

// The first round closes with no answer received and must queue nothing. In the second an answer
// with the lists has come in, and the close asks for the count.
TEST_F(TaskTest, ClosingAfterTaskDataAsksForTheCount) {
    fill(tasksJson({{1, 2}}, 1));
    open();
    ml->goOutMyTask();
    EXPECT_TRUE(drainCalls().empty());
    open();
    answer(PT_GetCurStepMainTaskInfo);
    ml->goOutMyTask();
    EXPECT_EQ(drainCalls(), (std::vector<std::string>{"state/getNum"}));
}

// The reward answer is the same in all cases and names only money, so the pending flag has to come
// from the task asked for: task 4 raises it, task 2 does not. The last case sends no request
// before its answer.
TEST_F(TaskTest, AnItemRewardOfTheRewardedTaskReloadsTheBagWithTheNextLists) {
    struct Case {
        int task;
        bool reload;
    } cases[] = {{4, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        MNetData::share()->bag.bagReloadPending = false;
        if (c.task) MyDatabase::share()->RGetMainTaskReward(c.task);
        EXPECT_EQ(drainCalls(), c.task ? std::vector<std::string>{"task/tjTask"} : std::vector<std::string>{});
        MyDatabase::share()->ParseGetMainTaskReward(R"({"code":0,"upsert":{"M":{"euro":"7"}}})");
        EXPECT_EQ(MNetData::share()->bag.bagReloadPending, c.reload) << c.task;
        // Wraps the list body as {"code":0,"data":...}. Once it is parsed, a pending reload has
        // become an init/data call and the flag is down again.
        MyDatabase::share()->ParseGetCurStepMainTask(tasksJson({{1, 2}}, 1).insert(0, R"({"code":0,"data":)") + "}");
        EXPECT_EQ(drainCalls(), c.reload ? std::vector<std::string>{"init/data"} : std::vector<std::string>{});
        EXPECT_FALSE(MNetData::share()->bag.bagReloadPending);
    }
}

// The second list brings the task back at state 1, and the refresh must show it on the branch tab
// without a jump to the main tab.
TEST_F(TaskTest, ARewardOnTheBranchTabAsksForTheChapterAndStaysOnTheTab) {
    fill(R"({"step":1,"main":[],"branch":[{"id":2,"state":3,"jindu":[{"a":1,"b":1}]}]})");
    CMyTask* t = open();
    tapOn(t->getTabButton(CMyTask::BranchTab));
    tapOn(t->getRewardButton());
    EXPECT_EQ(drainCalls(), (std::vector<std::string>{"task/tjTask"}));
    answer(PT_GetMainTaskReward);
    EXPECT_EQ(drainCalls(), (std::vector<std::string>{"task/mainTask"}));
    fill(R"({"step":1,"main":[],"branch":[{"id":2,"state":1}]})", false);
    answer(PT_GetMainTaskInfo);
    EXPECT_EQ(t->getTab(), CMyTask::BranchTab);
    ASSERT_EQ(t->getTasks().size(), 1u);
    EXPECT_EQ(t->getTasks()[0].state, 1);
}

TEST_F(TaskTest, ARewardWithNoTutorialStepDueKeepsTheScreenAndAsksAgain) {
    fill(R"({"step":1,"main":[{"id":2,"state":3,"jindu":[{"a":1,"b":1}]}],"branch":[]})");
    CMyTask* t = open();
    tapOn(t->getRewardButton());
    EXPECT_EQ(drainCalls(), (std::vector<std::string>{"task/tjTask"}));
    // No tutorial step for this player: the screen asks again and stays.
    answer(PT_GetMainTaskReward);
    EXPECT_NE(ml->getMyTask(), nullptr);
    EXPECT_EQ(drainCalls(), (std::vector<std::string>{"task/mainTask"}));
}

TEST_F(TaskTest, ARewardThatStartsATutorialStepClosesTheScreen) {
    // Guide step and level match a="4" and b="3" of the one step loaded below, which makes it due
    // when the reward answer comes.
    MNetData::share()->mUserInfo.guideStep = 4;
    MNetData::share()->mUserInfo.lv = 3;
    ASSERT_TRUE(GuideConfig::share()->loadFromBytes("<g><s a=\"4\" b=\"3\"><event_talk><l>hi</l></event_talk></s></g>"));
    fill(R"({"step":1,"main":[{"id":2,"state":3,"jindu":[{"a":1,"b":1}]}],"branch":[]})");
    CMyTask* t = open();
    tapOn(t->getRewardButton());
    drainCalls();
    answer(PT_GetMainTaskReward);
    EXPECT_EQ(ml->getMyTask(), nullptr);
    EXPECT_NE(ml->getGuide(), nullptr);
    EXPECT_TRUE(GuideKey::share()->guiding);
    // The count for the city, no second ask for the lists.
    EXPECT_EQ(drainCalls(), (std::vector<std::string>{"state/getNum"}));
    ml->goOutGuide();
    // The fixture does not drop the guide config, so without this the step would stay loaded for
    // the tests that follow.
    GuideConfig::destroy();
}
