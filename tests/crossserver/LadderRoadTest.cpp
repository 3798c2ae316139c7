// The ladder's road end to end against the stand-in game server with the
// scripted account (its report a synthetic log): the events panel's ladder
// entry in the city opens the main screen after its state and the top ten,
// the queue is joined, the match the join played is replayed after the
// wait (not the old one the heartbeat already named), the results return
// to the city, whose after-entering action opens the ladder again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityHooks.h"
#include "city/FunctionButtons.h"
#include "city/MainUI.h"
#include "city/NewUIFuntionbuttons.h"
#include "crossserver/LadderWorld.h"
#include "matchroad/MatchWorld.h"
#include "standin/AnswerKit.h"
#include "standin/SceneQuery.h"

namespace {

class LadderRoad : public matchworld::Fixture {
protected:
    void SetUp() override {
        matchworld::Fixture::SetUp();
        ladderworld::fillLadderRows();
        city::bindToRoot();  // the city and its ways to the root layer
        db->setHeartbeatOn(true);
    }
    std::vector<std::string> roadCalls() const { return callsOf({"ladder/", "battle/getReport"}); }
    int ladders() const {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += c->getTag() == 1150 && dynamic_cast<TiantisaiLayer*>(c);
        return n;
    }
    // Until the heartbeat has brought the ladder text the join left.
    bool heartbeatNamesANewMatch() {
        return stepUntil([] { return MNetData::share()->heartbeat.ladder.find("battle-") != std::string::npos; },
                         60 * 30);
    }
};

}  // namespace

TEST_F(LadderRoad, FromTheEventsPanelThroughAMatchAndBack) {
    ml->gotoMainUI(1);
    ASSERT_TRUE(stepUntil([this] { return !ml->isLoading(); }));
    ASSERT_TRUE(settle());
    MainUI* city = ml->getMainUI();
    ASSERT_NE(city, nullptr);
    FunctionButtons* hud = city->getUserButten();
    ASSERT_NE(hud, nullptr);
    tapButton(taps::buttonShowing<MButton>(hud, "desk_btn_funtion_up.png"));
    auto* panel = scenequery::findFirst<NewUIFuntionbuttons>(hud);
    ASSERT_NE(panel, nullptr);
    server.clearRequests();

    MTableView* entries = panel->getTable();
    entries->setContentOffset(entries->maxContainerOffset());  // scrolled to its last entries
    ASSERT_TRUE(taps::tapCell(entries, 6, panel->tableCellSizeForIndex(entries, 6)));  // the ladder's entry
    ASSERT_TRUE(settle());
    TiantisaiLayer* t = taps::arrived<TiantisaiLayer>(ml, 1150, [this] { frameStep(); });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(last("ladder/sort")->param("type"), "2");
    EXPECT_EQ(t->topLines(), 10);
    EXPECT_EQ(t->winRateLabel()->getString(), "60%");  // 12 of 20

    tapButton(t->queueButton());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(t->timerOn());
    ASSERT_TRUE(heartbeatNamesANewMatch());
    // The wait runs out on the director's clock; the lookup replays the new match.
    ASSERT_TRUE(stepUntil([this] { return ml->getChildByTag(1029) != nullptr; }, 60 * 40));
    EXPECT_EQ(ladders(), 0);
    EXPECT_EQ(Results::getComeFrom(), 11);
    EXPECT_EQ(last("battle/getReport")->param("key"), account->battleKeys().back());
    ASSERT_NO_FATAL_FAILURE(playToTheCity());

    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"ladder/info", "ladder/sort", "ladder/add", "battle/getReport",
                                                     "ladder/info", "ladder/sort"}));
    EXPECT_EQ(ladders(), 1);  // after-entering action 10 opened it again
    EXPECT_FALSE(db->mOpenLadderPending);
}

// A join the server refuses: its message is shown, the queue button still
// says "leave" and no wait runs (no report is asked for); the same button
// leaves the queue, after which the ranking opens.
TEST_F(LadderRoad, ARefusedJoinIsLeftWithTheSameButton) {
    server.respond("ladder/add", [](const testsupport::RecordedRequest&) {
        return testsupport::refusal("ladder_notOpen");
    });
    ml->gotoMainUI(1);
    ASSERT_TRUE(stepUntil([this] { return !ml->isLoading(); }));
    ASSERT_TRUE(settle());
    ladder::reopenMain();
    ASSERT_TRUE(settle());
    TiantisaiLayer* t = taps::arrived<TiantisaiLayer>(ml, 1150, [this] { frameStep(); });
    ASSERT_NE(t, nullptr);
    server.clearRequests();

    tapButton(t->queueButton());
    ASSERT_TRUE(settle());
    auto* told = dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagDialog));
    ASSERT_NE(told, nullptr);  // the refusal's message
    taps::untilStill(told, [this] { frameStep(); });
    tapButton(told->getRightButton());
    EXPECT_TRUE(taps::buttonShowing(t, "tiantisai_btn_left_normal.png") == t->queueButton());
    frames(60 * 32);
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"ladder/add"}));

    tapButton(t->queueButton());
    ASSERT_TRUE(settle());
    tapButton(t->sortButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(roadCalls(), (std::vector<std::string>{"ladder/add", "ladder/leave", "ladder/sort"}));
}
