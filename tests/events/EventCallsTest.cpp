// The welfare-events list and the ball-bet games as their answers leave
// them, and the info call of each event kind.
#include <gtest/gtest.h>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "events/EventCalls.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"

namespace {

// Answers are parsed and requests queued on shared objects, so TearDown puts them back: it clears
// the queue, ends requests until none counts as open, and destroys the stored data. Logging is
// silenced because some tests feed unreadable answers on purpose.
class EventCallsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {}); }
    void TearDown() override {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        MNetData::destroy();
        eng::setLogSink(nullptr);
    }
    MyDatabase* db = MyDatabase::share();
};

}  // namespace

TEST_F(EventCallsTest, TheEventListKeepsItsOrderAndTheLaterEventOfAKindNamesItsId) {
    ActivitiesState& a = MNetData::share()->block<ActivitiesState>();
    // Left over from before, to show that the answer replaces the kinds and does not append to
    // them.
    a.ShowActivitiesKinds = {"stale"};
    db->ParseShowActivities(R"({"code":0,"data":{"list":[
        {"type":"uplv","id":"5","name":"Climb","html":"<b>x</b>","start":100,"end":"200"},
        {"type":"money","id":7},
        {"type":"uplv","id":9}]}})");
    // A kind may be listed twice and both entries stay. The id kept per kind is a separate record
    // in which the later entry wins: "uplv" comes with 5 and then 9, so 9 is used. A kind not seen
    // yet gives 0.
    EXPECT_EQ(a.ShowActivitiesKinds, (std::vector<std::string>{"uplv", "money", "uplv"}));
    ASSERT_EQ(a.ShowActivitiesList.size(), 3u);
    EXPECT_EQ(a.ShowActivitiesList[0].id, 5);
    EXPECT_EQ(a.ShowActivitiesList[0].name, "Climb");
    EXPECT_EQ(a.ShowActivitiesList[0].end, 200);
    EXPECT_EQ(a.GetIdforReq("uplv"), 9);
    EXPECT_EQ(a.GetIdforReq("money"), 7);
    EXPECT_EQ(a.GetIdforReq("euro"), 0);

    // Every later answer empties both lists first, readable or not, and
    // leaves the ids of the kinds it does not list as they were.
    for (const char* body : {"not json", R"({"code":0,"data":{"list":"none"}})", R"({"code":0,"data":{"list":[]}})"}) {
        SCOPED_TRACE(body);
        // Refilled in each round; otherwise the second and third body would meet lists that were
        // already empty and prove nothing.
        db->ParseShowActivities(R"({"code":0,"data":{"list":[{"type":"money","id":7}]}})");
        ASSERT_EQ(a.ShowActivitiesList.size(), 1u);
        db->ParseShowActivities(body);
        EXPECT_TRUE(a.ShowActivitiesList.empty());
        EXPECT_TRUE(a.ShowActivitiesKinds.empty());
        // None of the answers in this loop lists "uplv", so its 9 still dates from the first
        // answer of the test.
        EXPECT_EQ(a.GetIdforReq("uplv"), 9);
        EXPECT_EQ(a.GetIdforReq("money"), 7);
    }
}

TEST_F(EventCallsTest, TheGameListReplacesTheStoredGamesEvenWhenUnreadable) {
    BallbetState& b = MNetData::share()->block<BallbetState>();
    db->ParseBallBetGetGamePacker(R"({"code":0,"data":{"fship":"12","list":[
        {"id":3,"re":0,"APodds":"1.5","Agoal":2,"state":1},
        {"id":8,"re":"1","history":1,"betendtime":"20:00"},
        {"id":3,"re":0,"APodds":"2.5"}]}})");
    // Games are stored by id, so the three elements leave two entries: the second element with id
    // 3 replaces the first.
    ASSERT_EQ(b.mBallbetGames.size(), 2u);
    EXPECT_EQ(b.mBallbetGames.at(3).APodds, "2.5");  // the later element of an id
    EXPECT_EQ(b.mBallbetGames.at(8).betendtime, "20:00");
    EXPECT_EQ(b.mBallbetFship, 12);
    EXPECT_TRUE(b.hasAwardWaiting());
    // An unreadable answer also clears the games, and with them the waiting award.
    db->ParseBallBetGetGamePacker("<html>");
    EXPECT_TRUE(b.mBallbetGames.empty());
    EXPECT_FALSE(b.hasAwardWaiting());
}

TEST_F(EventCallsTest, EachKindHasItsInfoCallAndTheRestNone) {
    // Session and area id are set because both are part of the URL compared below.
    db->setSid("s1");
    db->setServerAreaId("7");
    const struct {
        const char* kind;
        const char* call;  // "" for none
    } cases[] = {{"uplv", "huodong/uplv"},     {"money", "huodong/money"},   {"order", "huodong/order"},
                 {"change", "huodong/change"}, {"reward", "huodong/reward"}, {"apup", "huodong/apup"},
                 {"stage", "huodong/stage"},   {"sortlv", "huodong/sortlv"}, {"euro", "huodong/euro"},
                 {"single", "huodong/single"}, {"code", ""},                 {"text", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        // Emptied first, so that the front request can only be the one this round has queued.
        NetQueue::share()->clear();
        // The return value says whether the kind has a call at all; for "code", "text" and the
        // empty kind it is false and the queue stays empty.
        EXPECT_EQ(eventcalls::sendKindInfo(c.kind, 31), *c.call != '\0') << c.kind;
        NetPacketReqBase* req = NetQueue::share()->getCommandBegin();
        if (!*c.call) {
            EXPECT_EQ(req, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(req, nullptr) << c.kind;
        const std::string tail = std::string("c=") + c.call + "&sid=s1&dbc=7&id=31";
        // Only the end of the URL is compared, so the test does not depend on the server address
        // in front of it.
        EXPECT_EQ(req->getUrl().substr(req->getUrl().size() - tail.size()), tail);
    }
    // Both values live in the shared MyDatabase and TearDown does not reset them, so they are
    // cleared here for the tests that follow.
    db->setSid("");
    db->setServerAreaId("");
}
