// The stadium hub's own calls: the URLs the arena and seize entries queue,
// and the arena entry's parser on good and malformed answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "stadium/StadiumCalls.h"
#include "support/CallsFixture.h"

namespace {

// The length check must come first: the sizes are unsigned, so a tail longer than s would wrap the
// start position and make compare throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The shared calls fixture: a fresh state, an empty queue and a session.
class StadiumCallsTest : public testsupport::CallsFixture {
protected:
    // Looks the block up afresh on each call, so it can still be used after MNetData::destroy(),
    // where a kept reference would dangle.
    static int hedge() { return MNetData::share()->block<StadiumBlock>().mInitHedge; }
};

}  // namespace

TEST_F(StadiumCallsTest, BuildersQueueTheirCalls) {
    struct Case {
        const char* name;
        std::function<void()> build;
        // Compared by address: the queue must hold this very object, not an equal copy.
        NetPacketReqBase* instance;
        int protocol;
        const char* tail;
    } cases[] = {
        {"arena entry", [this] { db->RInitHedgePacket(); }, &InitHedgeReq::mInstance, 25,
         "c=init/hedge&sid=s1&dbc=7"},
        {"seize entry", [this] { db->RTorobPacket(); }, &TorobReq::mInstance, 76, "c=seize/getInfo&sid=s1&dbc=7"},
        {"world tour progress", [this] { db->RWorldTourStagePacket(); }, &WorldTourGetStageReq::mInstance, 26,
         "c=stage/getStage&sid=s1&dbc=7"},
        {"a chapter's stages", [this] { db->RWorldRoadGetInfoPacket(0, 12); }, &WorldRoadGetInfoReq::mInstance, 27,
         "c=stage/getInfo&sid=s1&dbc=7&P1=0&P2=12"},
        {"a manager's card", [this] { db->RUserInfoPacket("5012"); }, &UserInfoReq::mInstance, 70,
         "c=user/info&sid=s1&dbc=7&key=5012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so what the previous row queued and left open is cleared
        // here; otherwise the counts of 1 below would fail from the second row on.
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        c.build();
        // Stops the test on an empty queue, before the request is dereferenced.
        ASSERT_EQ(NetQueue::share()->size(), 1u);
        NetPacketReqBase* req = NetQueue::share()->getCommandBegin();
        EXPECT_EQ(req, c.instance);
        EXPECT_EQ(static_cast<int>(req->getCmd()), c.protocol);
        EXPECT_TRUE(endsWith(req->getUrl(), c.tail)) << req->getUrl();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the URL begins with the root.
        EXPECT_EQ(req->getUrl().rfind(db->getUrlRootSetting(), 0), 0u) << req->getUrl();
        EXPECT_EQ(db->getOpenRequests(), 1);  // touch blocked until the answer
    }
}

TEST_F(StadiumCallsTest, ArenaEntryKeepsTheMinutesAndSurvivesBadAnswers) {
    // The rows run in order on one state, so each expectation builds on the rows above. The text
    // "30" sets 30, the null row keeps it while its upsert moves mail from 2 to 3, and later rows
    // keep both. Moving a row changes what the others must expect.
    struct Case {
        const char* body;
        int hedgeAfter;
        int mailAfter;
    } cases[] = {
        {R"({"code":0,"data":45})", 45, 0},
        {R"({"code":0,"data":0,"upsert":{"mail":2}})", 0, 2},
        {R"({"code":0,"data":-1})", -1, 2},
        {R"({"code":0,"data":"30"})", 30, 2},            // a number sent as text
        {R"({"code":0,"data":null,"upsert":{"mail":3}})", 30, 3},  // upsert still applied
        {R"({"code":0,"data":[1,2]})", 30, 3},             // not a number: kept
        {R"({"code":0,"data":{"t":5}})", 30, 3},
        {R"({"code":0})", 30, 3},
        {"", 30, 3},
        {"not json", 30, 3},
        {R"({"code":0,"data":12)", 30, 3},  // cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        db->ParseInitHedge(std::string(c.body));
        EXPECT_EQ(hedge(), c.hedgeAfter);
        EXPECT_EQ(MNetData::share()->counts.unreadMail, c.mailAfter);
    }
    // The last row leaves 30 behind, so reading 0 afterwards shows a real reset.
    MNetData::destroy();  // dropped with the game state
    EXPECT_EQ(hedge(), 0);
}
