// The server road driven by MainLayer's own pump, frame by frame on the
// virtual clock, against the stand-in game server: real worker thread, real
// loopback HTTP. Real time passes only while a transfer is on the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Touch.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "framework/LBase.h"
#include "framework/MLanguage.h"
#include "net/MDispatchDelegate.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "standin/SceneQuery.h"
#include "support/RootWorld.h"
#include "standin/StandInServer.h"
#include "update/DownloadTask.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"

namespace {

// A screen that handles one answer the way every screen does: it picks its
// number in the dispatch and runs its handler as an action on itself.
class AnswerScreen : public LBase, public MDispatchDelegate {
public:
    static AnswerScreen* create(const int* frameCounter) {
        AnswerScreen* s = new AnswerScreen();
        s->mFrame = frameCounter;
        s->init();
        s->autorelease();
        return s;
    }
    void CreateLayer() override {}
    void NetCmdReceived(MProtocolType type, void*) override {
        if (type != PT_InitConfig) return;
        dispatchedAt = *mFrame;
        runAction(eng::CallFunc::create([this] {
            handledAt = *mFrame;
            cardsSeen = MNetData::share()->squad.playerBook.size();
        }));
    }
    const char* kindName() const override { return "AnswerScreen"; }

    int dispatchedAt = -1;
    int handledAt = -1;
    size_t cardsSeen = 0;

private:
    const int* mFrame = nullptr;
};

class ServerRoadTest : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        MLanguage::share()->recordLocalLang("c_net_req_con_error", "The connection failed");
        startRoot();
    }
    int dialogsOpen() const {
        int n = 0;
        for (eng::Node* c : ml->getChildren()) n += c->getTag() == DialogOps::kTagDialog;
        return n;
    }
    size_t callsOf(const std::string& call) const {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.call == call;
        return n;
    }
    static bool touchOn() { return eng::TouchDispatcher::getInstance()->isDispatchEvents(); }
};

TEST_F(ServerRoadTest, HeartbeatEveryTenSecondsOfVirtualTimeNeverQueuedTwice) {
    server.answer("init/timer", R"({"code":0,"data":{"feast":1,"ladder":""}})");
    db->setHeartbeatOn(true);
    const double start = eng::Clock::monotonicSeconds();
    std::vector<double> queuedAt;
    bool had = false;
    bool touchEverOff = false;
    size_t longestQueue = 0;
    // The first check passes within 10 s of switching on (when the last one
    // ran is not known here), then one every 10 s: 45 s hold four.
    while (eng::Clock::monotonicSeconds() - start < 45.0 && queuedAt.size() < 5) {
        frameStep();
        bool has = NetQueue::share()->isHaveInitTimerCommand();
        if (has && !had) queuedAt.push_back(eng::Clock::monotonicSeconds());
        had = has;
        touchEverOff = touchEverOff || !touchOn();
        longestQueue = std::max(longestQueue, NetQueue::share()->size());
    }
    db->setHeartbeatOn(false);
    ASSERT_TRUE(stepUntil([&] { return NetQueue::share()->size() == 0 && !db->isTransferOpen(); }));

    ASSERT_GE(queuedAt.size(), 4u);
    EXPECT_LE(queuedAt[0] - start, 10.0 + 3.0 / 60.0);
    for (size_t i = 1; i < queuedAt.size(); ++i)
        EXPECT_NEAR(queuedAt[i] - queuedAt[i - 1], 10.0, 2.0 / 60.0) << "beat " << i;
    EXPECT_EQ(callsOf("init/timer"), queuedAt.size());
    EXPECT_EQ(longestQueue, 1u);
    EXPECT_FALSE(touchEverOff);  // a heartbeat never blocks touch
    EXPECT_EQ(MNetData::share()->heartbeat.feast, 1);
}

TEST_F(ServerRoadTest, HeartbeatInFlightLongerThanTenSecondsIsNotSentAgain) {
    testsupport::CannedAnswer slow = testsupport::CannedAnswer::json(R"({"code":0})");
    slow.delayMs = 1500;
    server.answer("init/timer", slow);
    db->setHeartbeatOn(true);
    ASSERT_TRUE(stepUntil([&] { return db->isTransferOpen(); }, 11 * 60));  // the first check within 10 s
    // 20 s of virtual time while the answer is still owed.
    for (int i = 0; i < 20 * 60; ++i) {
        ++frame;
        eng::Director::getInstance()->step(1);
        EXPECT_LE(NetQueue::share()->size(), 1u);
    }
    ASSERT_TRUE(db->isTransferOpen()) << "the slow answer arrived before 20 s of frames ran";
    db->setHeartbeatOn(false);
    ASSERT_TRUE(stepUntil([&] { return NetQueue::share()->size() == 0 && !db->isTransferOpen(); }));
    EXPECT_EQ(callsOf("init/timer"), 1u);
}

// Each failed answer opens one dialog with its text, on a frame after the
// answer's, and lets touch through again.
TEST_F(ServerRoadTest, FailedAnswerOpensOneDialog) {
    struct Case {
        const char* name;
        testsupport::CannedAnswer answer;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"status 500", testsupport::CannedAnswer::htmlError(500, "<html>down</html>"), "The connection failed"},
        {"not JSON", testsupport::CannedAnswer::htmlError(200, "<html>proxy</html>"), "The connection failed"},
        {"server closed", testsupport::CannedAnswer::json(R"({"code":1,"msg":"serverClose"})"),
         MLanguage::share()->getErrorLang("serverClose")},
        {"other failure", testsupport::CannedAnswer::json(R"({"code":3,"msg":"user_noSuch"})"),
         MLanguage::share()->getErrorLang("user_noSuch")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ml->hideDialog();
        server.answer("init/config", c.answer);
        db->RInitConfigPacket("hero", "1");
        EXPECT_FALSE(touchOn());
        int answeredAt = -1;
        ASSERT_TRUE(stepUntil([&] {
            if (answeredAt < 0 && NetQueue::share()->size() > 0 &&
                NetQueue::share()->getCommandBegin()->getState() == NetPacketReqBase::kAnswered)
                answeredAt = frame;
            return dialogsOpen() > 0;
        }));
        for (int i = 0; i < 5; ++i) frameStep();
        EXPECT_EQ(dialogsOpen(), 1);
        EXPECT_NE(scenequery::findByText(ml, c.text), nullptr) << c.text;
        EXPECT_TRUE(touchOn());
        EXPECT_EQ(NetQueue::share()->size(), 0u);
    }
}

TEST_F(ServerRoadTest, AnswerReachesARegisteredScreenOnTheNextFrame) {
    server.answer("init/config", R"({"code":0,"data":[{"id":5,"key":77},{"id":6,"key":78}]})");
    AnswerScreen* screen = AnswerScreen::create(&frame);
    ml->addChild(screen, 0, 1045);
    db->RInitConfigPacket("hero", "77,78");
    ASSERT_TRUE(stepUntil([&] { return screen->handledAt >= 0; }));
    EXPECT_EQ(screen->handledAt, screen->dispatchedAt + 1);
    EXPECT_EQ(screen->cardsSeen, 2u);  // the parser ran before the dispatch
    ASSERT_EQ(callsOf("init/config"), 1u);
    const testsupport::RecordedRequest r = server.requests().back();
    EXPECT_EQ(r.param("id"), "77,78");
    EXPECT_EQ(r.param("sid"), "s1");
    EXPECT_EQ(dialogsOpen(), 0);
    EXPECT_TRUE(touchOn());
}

}  // namespace
