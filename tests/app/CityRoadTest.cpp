// The city road through the root layer's own pump against the stand-in game
// server: the staged load to step 100, the after-entering chain it starts,
// and the account switch from the city, a match, a load and with an answer
// still owed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "eng/Audio.h"
#include "net/MDispatchDelegate.h"
#include "net/Requests.h"
#include "support/RecordingScreens.h"
#include "support/RootWorld.h"

namespace {

class CityRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        server.answer("award/onlineInfo", R"({"code":0,"data":{"time":60,"award":""}})");
        server.answer("state/getNum", R"({"code":0,"data":1})");
        server.answer("mail/getTotal", R"({"code":0,"data":{"totol":5}})");
        server.answer("award/dayInfo", R"({"code":0,"data":{"sum":{"state":0,"get":0}}})");
        server.answer("init/timer", R"({"code":0})");
        screens::fillCityAs<MainUI>(&MainUI::create<>);
        screens::fill<screens::Op::gotoDownload>(&Download::create<>);
        startRoot();
    }
    // Loads the city and lets the chain it starts finish.
    void enterCity() {
        ml->gotoMainUI(1);
        ASSERT_TRUE(stepUntil([this] { return !ml->isLoading(); }, 200));
        ASSERT_TRUE(settle());
    }
    int stopsOfMusic() const {
        return static_cast<int>(eng::AudioEngine::getInstance()->callsNamed("stopBackgroundMusic").size());
    }
    // The old account is gone: only the update screen, an empty game state.
    void expectSwitched() {
        EXPECT_EQ(ml->getMainUI(), nullptr);
        EXPECT_EQ(ml->getMatch(), nullptr);
        ASSERT_EQ(ml->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<Download*>(ml->getChildByTag(MainLayer::kTagDownload)), nullptr);
        EXPECT_FALSE(ml->isLoading());
        EXPECT_TRUE(ml->isFirstEntry());
        EXPECT_EQ(ml->getDoAfterEntering(), 0);
        EXPECT_EQ(MNetData::share()->counts.taskCount, -1);
        EXPECT_EQ(MNetData::share()->counts.mailTotal, -1);
        EXPECT_FALSE(db->isHeartbeatOn());
        EXPECT_EQ(db->getSid(), "");
        EXPECT_EQ(db->getServerAreaId(), "");
        EXPECT_EQ(NetQueue::share()->size(), 0u);
        EXPECT_EQ(db->getOpenRequests(), 0);
        EXPECT_TRUE(eng::TouchDispatcher::getInstance()->isDispatchEvents());
    }
};

}  // namespace

TEST_F(CityRoad, CityLoadThroughStepHundredStartsTheChainThenSwitchLeavesNothing) {
    enterCity();
    ASSERT_NE(ml->getMainUI(), nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "state/getNum", "mail/getTotal",
                                                 "award/dayInfo"}));
    EXPECT_TRUE(db->isHeartbeatOn());
    EXPECT_EQ(MNetData::share()->counts.mailTotal, 5);
    ml->setDoAfterEntering(4);
    ml->showMask();

    const int stops = stopsOfMusic();
    DownloadTask::share()->switchAccount();
    frameStep();
    expectSwitched();
    EXPECT_EQ(stopsOfMusic(), stops + 1);
    EXPECT_EQ(DialogOps::maskCount(), 0u);

    // The next city entry of the run asks for the counts again.
    server.clearRequests();
    db->setSid("s2");
    ml->goOutDownload();
    enterCity();
    EXPECT_EQ(calls(), (std::vector<std::string>{"award/onlineInfo", "state/getNum", "mail/getTotal",
                                                 "award/dayInfo"}));
}

TEST_F(CityRoad, SwitchMidMatchRemovesTheMatchOnTheSameFrame) {
    ml->gotoMatch(10);
    ASSERT_TRUE(stepUntil([this] { return ml->getMatch() != nullptr; }, 100));
    DownloadTask::share()->switchAccount();
    frameStep();
    expectSwitched();
    frames(30);
    EXPECT_EQ(ml->getMatch(), nullptr);
    EXPECT_EQ(ml->getChildrenCount(), 1u);
}

TEST_F(CityRoad, SwitchMidLoadEndsTheLoadAndBuildsNoCity) {
    ml->gotoMainUI(1);
    frames(50);
    ASSERT_TRUE(ml->isLoading());
    DownloadTask::share()->switchAccount();
    frameStep();
    expectSwitched();
    const int step = ml->getLoadStep();
    frames(80);
    EXPECT_EQ(ml->getMainUI(), nullptr);
    EXPECT_EQ(ml->getLoadStep(), step);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(db->isHeartbeatOn());
}

namespace {
struct CountReceiver : MDispatchDelegate {
    int mail = 0, failed = 0;
    void NetCmdReceived(MProtocolType type, void*) override { mail += type == PT_GetMailMessageNumber; }
    void NetCmdFailed(MProtocolType) override { ++failed; }
};
}  // namespace

// The answer of a request in flight at the switch arrives afterwards: nobody
// takes it, and the request class can be sent again at once.
TEST_F(CityRoad, LateAnswerAfterTheSwitchIsParsedIntoNothing) {
    testsupport::CannedAnswer slow = testsupport::CannedAnswer::json(R"({"code":0,"data":{"totol":9}})");
    slow.delayMs = 300;
    server.answer("mail/getTotal", slow);
    CountReceiver r;
    db->RGetMailMessageNumber();
    ASSERT_TRUE(stepUntil([this] { return db->isTransferOpen(); }, 10));
    DownloadTask::share()->switchAccount();
    frameStep();
    expectSwitched();
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::milliseconds(2000)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    frames(20);
    EXPECT_EQ(MNetData::share()->counts.mailTotal, -1);
    EXPECT_EQ(r.mail, 0);
    EXPECT_EQ(r.failed, 0);

    // Accepted again, and answered this time.
    server.answer("mail/getTotal", R"({"code":0,"data":{"totol":3}})");
    EXPECT_TRUE(db->sendRequest(GetMailMessageNumberReq::mInstance, db->sessionUrl("mail/getTotal")));
    ASSERT_TRUE(stepUntil([&] { return r.mail == 1; }, 2000));
    EXPECT_EQ(MNetData::share()->counts.mailTotal, 3);
}
