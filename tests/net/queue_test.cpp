// The request queue, step by step, against the stand-in server.
#include "NetTestKit.h"

namespace nettest {
namespace {

// Steps of a scenario: A, B build two ordinary calls; H builds the heartbeat;
// F runs one frame; W lets the open transfer's answer be taken (no queue step).
// After every step: queue size, requests the server has seen, touch state.
struct Step {
    // A letter with no case in the switch below does nothing, but the step's checks still run.
    char op;
    size_t queued;
    // A running total since the scenario began, not the number sent in this step.
    size_t sent;
    bool touchOn;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    // Catches a touch switched off and on again within one step, which the check after each step
    // would not see.
    bool touchEverOff;  // over the whole scenario
};

class QueueScenarios : public NetFixture {};

TEST_F(QueueScenarios, Table) {
    const Scenario scenarios[] = {
        {"an empty queue does nothing", {{'F', 0, 0, true}, {'F', 0, 0, true}}, false},
        {"two requests: one started per frame",
         {{'A', 1, 0, false}, {'B', 2, 0, false}, {'F', 2, 1, false}, {'F', 2, 1, false}, {'W', 2, 1, false},
          {'F', 1, 1, false}, {'F', 1, 2, false}, {'W', 1, 2, false}, {'F', 0, 2, true}},
         true},
        {"the same instance queued twice is sent once",
         {{'A', 1, 0, false}, {'A', 2, 0, false}, {'F', 2, 1, false}, {'W', 2, 1, false}, {'F', 1, 1, false},
          {'F', 0, 1, true}, {'F', 0, 1, true}},
         true},
        {"a lone heartbeat never switches touch off",
         {{'H', 1, 0, true}, {'F', 1, 1, true}, {'W', 1, 1, true}, {'F', 0, 1, true}}, false},
        {"a heartbeat at the front is not queued again",
         {{'H', 1, 0, true}, {'H', 1, 0, true}, {'F', 1, 1, true}, {'H', 1, 1, true}, {'W', 1, 1, true},
          {'F', 0, 1, true}},
         false},
        {"heartbeats behind a request: two nodes, one send",
         {{'A', 1, 0, false}, {'F', 1, 1, false}, {'H', 2, 1, false}, {'H', 3, 1, false}, {'W', 3, 1, false},
          {'F', 2, 1, false}, {'F', 2, 2, false}, {'W', 2, 2, false}, {'F', 1, 2, false}, {'F', 0, 2, true}},
         true},
        {"an instance in flight is not queued again",
         {{'A', 1, 0, false}, {'F', 1, 1, false}, {'A', 1, 1, false}, {'W', 1, 1, false}, {'F', 0, 1, true},
          {'F', 0, 1, true}},
         true},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // All scenarios run in one fixture, so the request log and the touch history must start
        // empty or the counts of one would carry over into the next.
        server.clearRequests();
        hooks.touch.clear();
        int n = 0;
        for (const Step& st : s.steps) {
            // The increment happens here, before the switch, so a tag built from n is one above
            // the step shown in the trace: 'A' as step 0 sends the tag "1".
            SCOPED_TRACE(std::string("step ") + std::to_string(n++) + " " + st.op);
            switch (st.op) {
            case 'A': build(GameServiceReq::mInstance, "test/a", std::to_string(n)); break;
            case 'B': build(PassportTimeReq::mInstance, "test/b"); break;
            // Whether this adds a node depends on the front of the queue: with a heartbeat there
            // the size stays 1, while behind an ordinary request two calls take it from 1 to 3.
            case 'H': db->RInitTimerPacket(); break;
            case 'F': frame(); break;
            case 'W': awaitAnswer(); break;
            }
            EXPECT_EQ(NetQueue::share()->size(), st.queued);
            // The server sees a request some time after the frame that started it, so an immediate
            // count could be too low. The result is not tested here because the comparison below
            // fails anyway if the wait ran out.
            if (st.sent > 0) server.waitForRequests(st.sent, std::chrono::milliseconds(2000));
            EXPECT_EQ(server.requestCount(), st.sent);
            EXPECT_EQ(hooks.touchOn(), st.touchOn);
            // Touch and the open count must move together: touch off means exactly one open
            // request, however many are queued.
            EXPECT_EQ(db->getOpenRequests(), st.touchOn ? 0 : 1);
        }
        EXPECT_EQ(hooks.touchEverOff(), s.touchEverOff);
        settle();
    }
}

// Both builds use the same instance, so the second URL replaces the first before anything is sent.
// The first frame sends, the second takes the answered node off, and the third drops the duplicate
// node without sending it.
TEST_F(QueueScenarios, RequestQueuedTwiceGoesWithTheLastUrl) {
    build(GameServiceReq::mInstance, "test/a", "first");
    build(GameServiceReq::mInstance, "test/a", "second");
    frame();
    awaitAnswer();
    frame();
    frame();
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].param("tag"), "second");
    EXPECT_EQ(NetQueue::share()->size(), 0u);
}

// The open count does not nest: two begins give 1, one end brings it back to 0, and a surplus end
// must not take it to -1.
TEST_F(QueueScenarios, BeginTwiceEndOnce) {
    db->NetRequestBegin();
    db->NetRequestBegin();
    EXPECT_EQ(db->getOpenRequests(), 1);
    db->NetRequestEnd();
    EXPECT_EQ(db->getOpenRequests(), 0);
    EXPECT_TRUE(hooks.touchOn());
    db->NetRequestEnd();
    EXPECT_EQ(db->getOpenRequests(), 0);
}

TEST_F(QueueScenarios, ContainsAnswersQueuedOrInFlight) {
    NetQueue* q = NetQueue::share();
    NetPacketReqBase* a = &GameServiceReq::mInstance;
    NetPacketReqBase* b = &PassportTimeReq::mInstance;
    EXPECT_FALSE(q->contains(a));
    build(GameServiceReq::mInstance, "test/a");
    build(PassportTimeReq::mInstance, "test/b");
    EXPECT_TRUE(q->contains(a));  // queued
    EXPECT_TRUE(q->contains(b));  // queued behind it
    frame();
    ASSERT_EQ(a->getState(), NetPacketReqBase::kSent);
    EXPECT_TRUE(q->contains(a));  // in flight
    awaitAnswer();
    EXPECT_TRUE(q->contains(a));  // answered, not yet taken off
    // Takes the answered node off. The request behind it stays queued, which is why b is still
    // contained below.
    frame();
    EXPECT_FALSE(q->contains(a));  // done
    EXPECT_TRUE(q->contains(b));
    EXPECT_FALSE(q->contains(nullptr));
}

TEST_F(QueueScenarios, NullIsIgnored) {
    NetQueue::share()->addCommand(nullptr);
    EXPECT_EQ(NetQueue::share()->getCommandBegin(), nullptr);
}

TEST_F(QueueScenarios, HeartbeatEveryTenSecondsOfTheClock) {
    server.answer("init/timer", R"({"code":0,"data":{"feast":0,"ladder":""}})");
    db->setHeartbeatOn(true);
    fakeNow() = 5000.0;
    // 35 s of frames at 60 per second: checks pass at 0, 10, 20 and 30 s.
    for (int i = 0; i < 35 * 60; ++i) {
        frame();
        fakeNow() += 1.0 / 60.0;
        // The wait takes real time while the fake clock stands still, so a heartbeat's answer is
        // in before the clock moves on and cannot hold up the check due 10 s later.
        if (db->isTransferOpen()) awaitAnswer();
    }
    db->setHeartbeatOn(false);
    size_t beats = 0;
    for (const auto& r : server.requests()) beats += r.call == "init/timer";
    EXPECT_EQ(beats, 4u);
    EXPECT_FALSE(hooks.touchEverOff());
}

// The clock goes from 20000 to 16400. A rule that only asked whether 10 s had passed since the
// last beat would see -3600 and stay silent for over an hour, so a second beat is expected at
// once.
TEST_F(QueueScenarios, HeartbeatGoesOnAfterTheClockIsSetBack) {
    server.answer("init/timer", R"({"code":0})");
    db->setHeartbeatOn(true);
    fakeNow() = 20000.0;
    frame();  // queues the heartbeat
    frame();  // sends it
    awaitAnswer();
    frame();
    fakeNow() = 20000.0 - 3600.0;  // the phone's clock set back an hour
    frame();
    frame();
    awaitAnswer();
    frame();
    db->setHeartbeatOn(false);
    size_t beats = 0;
    for (const auto& r : server.requests()) beats += r.call == "init/timer";
    EXPECT_EQ(beats, 2u);
}

TEST_F(QueueScenarios, NoHeartbeatWhileOneIsInFlight) {
    testsupport::CannedAnswer slow = testsupport::CannedAnswer::json(R"({"code":0})");
    // The delay is real time, while the loop below moves the fake clock by 30 s without sleeping,
    // so the checks come due with the answer still on its way.
    slow.delayMs = 400;
    server.answer("init/timer", slow);
    db->setHeartbeatOn(true);
    fakeNow() = 9000.0;
    frame();  // the check queues a heartbeat
    frame();  // and this frame sends it
    ASSERT_TRUE(db->isTransferOpen());
    for (int i = 0; i < 3; ++i) {
        fakeNow() += 10.0;  // checks pass while it is in flight
        frame();
    }
    EXPECT_EQ(NetQueue::share()->size(), 1u);
    db->setHeartbeatOn(false);
    awaitAnswer();
    frame();
    EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace
}  // namespace nettest
