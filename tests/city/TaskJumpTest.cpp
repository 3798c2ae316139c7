// The chapter task's go button, tapped, against the stand-in game server over
// loopback: each road's calls in turn and the screen it ends on (the
// screens of other subsystems stand in as plain nodes at their rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "city/CMyTask.h"
#include "city/ChaptTask.h"
#include "city/CityHooks.h"
#include "city/TaskRoot.h"
#include "data/MNetData.h"
#include "items/ItemsBlock.h"
#include "standin/ScriptedAccount.h"
#include "support/RootWorld.h"
#include "widgets/MButton.h"

namespace {

using screens::Op;

// Taps the go button of a chapter task and follows its road through a scripted server on loopback
// to the screen it ends on. marker fills a screen's row with a plain node, so that arriving there
// can be seen without building the screen. SetUp scripts the answers and the session before the
// root starts. For each case openOn then serves a single task, shows the task screen and empties
// the request log, after which the test taps, settles and compares the calls.
template <Op id>
void marker() {
    screens::fillAs<id, eng::Node>([](auto&&...) -> eng::Node* { return eng::Node::create(); });
}

class TaskJumps : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        CChaptTaskInfoData::destroy();
        ASSERT_TRUE(CChaptTaskInfoData::share()->loadFromFile(GAME_FIXTURES "/city/tasks/maintask_config.xml"));
        city::bindToRoot();
        mytask::bindToRoot();
        marker<Op::gotoNewWorldTourLayer>();
        marker<Op::gotoWorldRoad>();
        marker<Op::gotoFailGuide>();
        marker<Op::gotoFriendlyMatch>();
        marker<Op::gotoEquipmentReform>();
        testsupport::ScriptedAccountConfig cfg;
        cfg.registered = true;
        account = std::make_unique<testsupport::ScriptedAccount>(cfg);
        account->install(server);
        server.answer("pvpfship/getLog", R"({"code":0,"data":[{"uid":7,"name":"Rival","sc":[1,2],"key":"b1"}]})");
        // One address serves several tables, so the answer is chosen by the request's key
        // parameter.
        server.answerWhen("init/config", "key", "EquipSlv", R"({"code":0,"data":[{"id":2,"maxLv":40,"A2":1.5,"sub":1.5}]})");
        server.answerWhen("init/config", "key", "EquipStr", R"({"code":0,"data":[{"id":6,"val":1200}]})");
        server.answer("houqin/getcd", R"({"code":0,"data":{"stime":0,"slock":0}})");
        // The session is opened for the same area, 10, that is set on the next line.
        db->setSid(account->openSession("10"));
        db->setServerAreaId("10");
        startRoot();
        ml->goOutLogo();
    }
    void TearDown() override {
        LoopbackFixture::TearDown();
        CChaptTaskInfoData::destroy();
        // The account was installed in the server, so it is let go only after the base TearDown
        // has run.
        account.reset();
    }
    // The task screen on one task of the table, past its slide-in.
    CMyTask* openOn(int task) {
        // The task's id is spliced into the answer, which holds that one main task and no branch
        // tasks.
        server.answer("task/mainTask", R"({"code":0,"data":{"step":1,"main":[{"id":)" + std::to_string(task) +
                                           R"(,"state":2,"jindu":[{"a":0,"b":1}]}],"branch":[]}})");
        db->RGetCurStepMainTask();
        // Null tells the caller that the answers did not settle; the test stops on it.
        if (!settle()) return nullptr;
        ml->gotoMyTask();
        frames(70);
        // The requests made to get here are forgotten, so calls() holds only what the tap sets
        // off.
        server.clearRequests();
        return ml->getMyTask();
    }
    std::unique_ptr<testsupport::ScriptedAccount> account;
};

}  // namespace

TEST_F(TaskJumps, EachJumpEndsOnItsScreen) {
    struct Case {
        const char* name;
        int task;
        bool equipTableHeld;
        std::vector<std::string> calls;  // after the tap
        int opens;                       // the row the road ends on
    } cases[] = {
        {"the world road ends on the chapter screen", 9, false,
         {"stage/getStage", "stage/getInfo"}, 1021},
        {"a friendly asks for the log", 2, false, {"pvpfship/getLog"}, 1037},
        {"the equipment asks its three calls", 7, false,
         {"init/config", "init/config", "houqin/getcd"}, 1115},
        {"the equipment opens at once with its table held", 7, true, {}, 1115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemsBlock& items = MNetData::share()->block<ItemsBlock>();
        // Emptied for each case, so that entries left by an earlier one can't spare the equipment
        // road its calls.
        items.m_equipConfig.clear();
        // One default entry is enough to count as held: the road looks for no particular content
        // and makes no call.
        if (c.equipTableHeld) items.m_equipConfig[1] = SEquipmentConfig();
        CMyTask* t = openOn(c.task);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->getGoButton()->isVisible());
        tapButton(t->getGoButton());
        ASSERT_TRUE(settle());
        // The whole list is compared, so an extra call or another order fails too.
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(ml->getMyTask(), nullptr);
        EXPECT_NE(ml->getChildByTag(c.opens), nullptr);
        // None of the roads may put a screen at these two rows.
        for (int never : {1023, 1027}) EXPECT_EQ(ml->getChildByTag(never), nullptr) << never;
        // Two cases end on row 1115. A node left there by the first would let the second pass
        // without opening anything.
        ml->removeChildByTag(c.opens, true);
    }
}
