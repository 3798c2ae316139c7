// The first tutorial step played by injected touches in the loaded city
// against the stand-in game server with the scripted account.
#include "guide/GuideFixture.h"

#include "city/CMyTask.h"
#include "city/TaskRoot.h"
#include "standin/ScriptedAccount.h"

using guidetest::GuideFixture;

namespace {

constexpr const char* kTasks =
    R"({"code":0,"data":{"step":1,"main":[{"id":2001,"state":2,"jindu":[{"a":0,"b":1}]}],"branch":[]}})";

class GuideRoadCity : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        mytask::bindToRoot();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
        testsupport::ScriptedAccountConfig cfg;
        cfg.registered = true;
        account = std::make_unique<testsupport::ScriptedAccount>(cfg);
        account->install(server);
        server.answer("task/leadStep", guidetest::kOk);
        server.answer("task/mainTask", kTasks);
        db->setSid(account->openSession("10"));
        db->setServerAreaId("10");
    }
    void TearDown() override {
        GuideFixture::TearDown();
        account.reset();
    }
    std::unique_ptr<testsupport::ScriptedAccount> account;
};

}  // namespace

TEST_F(GuideRoadCity, TheFirstStepPlayedByTouchesReportsInOrderAndLeavesTouchOn) {
    db->RInitMainPacket();
    ASSERT_TRUE(settle());
    ASSERT_EQ(user().lv, 27);
    user().guideStep = 1;  // a new manager
    ASSERT_TRUE(GuideConfig::share()->loadFromFile(GAME_FIXTURES "/guide/guide.xml"));
    ml->gotoMainUI(1);
    ASSERT_TRUE(stepUntil([this] { return !ml->isLoading(); }));
    ASSERT_NE(ml->getMainUI(), nullptr);
    ASSERT_NE(overlay(), nullptr);
    ASSERT_EQ(overlay()->getCurrentEventId(), GuideEvent::Talk);
    ASSERT_TRUE(settle());  // the entry's calls
    server.clearRequests();

    // The talk: a tap finishes the typing, a second moves on.
    touchinjector::tap(400, 300);
    frames(4);
    EXPECT_EQ(typedText(), "Hello, Coach");
    touchinjector::tap(400, 300);
    ASSERT_EQ(overlay()->getCurrentEventId(), GuideEvent::Click);

    // Outside the hole: blocked, nothing sent.
    touchinjector::tap(400, 300);
    frames(2);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(overlay()->getCurrentEventId(), GuideEvent::Click);

    // In the hole over the task button: its call, the task screen, the rest.
    touchinjector::tap(50, 50);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), (std::vector<std::string>{"task/mainTask", "task/leadStep", "task/leadStep"}));
    EXPECT_EQ(reports(), (std::vector<int>{1, 1}));
    EXPECT_NE(ml->getMyTask(), nullptr);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(user().guideStep, 2);
    EXPECT_FALSE(key()->guiding);
    EXPECT_TRUE(touchOn());
}
