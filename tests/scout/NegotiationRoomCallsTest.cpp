// The negotiation rooms' calls: the URLs their builders queue, what their
// parsers keep of good, partial and malformed answers, the room rules the
// two screens use, and the talk-task table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "scout/CTaskInfoData.h"
#include "scout/NegotiationRoomState.h"
#include "support/CallsFixture.h"

namespace {

// Each test hands literal JSON text straight to the parsers of db and then reads the one shared
// block they write to. The answers do not say which room they mean, so a test sets
// mCurNegotiationRoom before it parses a task answer. The same block is what the rules in rooms::
// work on, so a parsed answer can go straight into the page, price and move checks.
class NegotiationRoomCallsTest : public testsupport::CallsFixture {
protected:
    // Returns a reference, so what a test sets here, such as the current room, is what the parsers
    // see.
    static NegotiationRoomBlock& b() { return rooms::block(); }
    // Three rooms: a common one with a player, an empty VIP one, a common empty one.
    void threeRooms() {
        // Built through the real parser, so the rows also cover a point sent as text, a missing
        // point, a lock of 2, and a hero that is absent or null.
        db->ParseNegotiationRoom(std::string(R"({"code":0,"data":{"maxPoint":100,"rows":[
            {"time":5000,"point":"30","lock":0,"vip":0,"hero":{"id":7,"name":"Ivo","qlv":3,"P11":[10,20,50]}},
            {"time":0,"point":0,"lock":1,"vip":2},
            {"time":0,"lock":2,"vip":0,"hero":null}]}})"));
        // A fatal assertion leaves only this helper. The calling test would run on and index rooms
        // that are not there.
        ASSERT_EQ(b().mNegotiationRooms.size(), 3u);
    }
};

}  // namespace

TEST_F(NegotiationRoomCallsTest, BuildersQueueTheirUrls) {
    // Each row is a call, the packet type it must queue and its URL. Positions count from 0, and
    // pos=0 and type=0 must be written out like other values.
    testsupport::expectQueuedUrls({
        {[this] { db->RGetNegotiationRoomInfoPacket(); }, PT_NegotiationRoomInfo, "c=invite/getInfo&sid=s1&dbc=7"},
        {[this] { db->RGoAwayNegotiationRoomPacket(5); }, PT_GoAwayNegotiationRoom, "c=invite/goaway&sid=s1&dbc=7&pos=5"},
        {[this] { db->RGoVIPNegotiationRoomPacket(0); }, PT_GoVIPNegotiationRoom, "c=invite/govip&sid=s1&dbc=7&pos=0"},
        {[this] { db->RGetPlayerTaskInfoPacket(10); }, PT_GetPlayerTaskInfo, "c=invite/getTask&sid=s1&dbc=7&pos=10"},
        {[this] { db->RDoPlayerTaskPacket(2, 0); }, PT_DoPlayerTask, "c=invite/doTask&sid=s1&dbc=7&pos=2&type=0"},
        {[this] { db->RDoPlayerTaskPacket(2, 1); }, PT_DoPlayerTask, "c=invite/doTask&sid=s1&dbc=7&pos=2&type=1"},
        {[this] { db->RContractPlayerPacket(3); }, PT_ContractPlayer, "c=invite/contract&sid=s1&dbc=7&pos=3"},
    });
}

TEST_F(NegotiationRoomCallsTest, RoomsAnswerBuildsEveryRowWithTheSharedGoal) {
    threeRooms();
    const auto& r = b().mNegotiationRooms;
    EXPECT_EQ(r[0].time, 5000);
    EXPECT_EQ(r[0].point, 30);  // a number sent as text
    for (const auto& room : r) {
        // maxPoint comes once, beside the rows, and is copied into each room.
        EXPECT_EQ(room.maxPoint, 100);
        EXPECT_FALSE(room.complete);
        // The rooms answer carries no task id, so it stays 0 until a task answer brings one.
        EXPECT_EQ(room.id, 0);
    }
    EXPECT_EQ(r[0].hero.name, "Ivo");
    EXPECT_EQ(r[0].hero.P11, 45);  // (10 + 20) x 150 / 100
    // The average covers three values, and P11 is the only one sent: 45 / 3 = 15. With all three
    // at 45, as for P5avg further down, the average is 45.
    EXPECT_EQ(r[0].hero.P1avg, 15);
    EXPECT_FALSE(r[0].lock);
    EXPECT_TRUE(r[1].lock);
    EXPECT_EQ(r[1].vip, 2);
    EXPECT_FALSE(r[2].lock);  // only 1 locks
    EXPECT_EQ(r[2].hero.name, "");  // no player: the default one
    EXPECT_EQ(r[2].hero.slv, 1);

    // An empty list empties the rooms.
    db->ParseNegotiationRoom(std::string(R"({"code":0,"data":{"maxPoint":100,"rows":[]}})"));
    EXPECT_TRUE(b().mNegotiationRooms.empty());
}

TEST_F(NegotiationRoomCallsTest, UnusableRoomsAnswersKeepTheRooms) {
    threeRooms();
    // None of these has an object under data, so the parser must leave the list alone. The rooms
    // are built once, so each answer also has to leave all three for the next.
    for (const char* bad : {"not json", "", R"({"code":0,"data":null})", R"({"code":0})", R"({"code":0,"data":[1]})",
                            R"({"code":0,"data":"x"})"}) {
        SCOPED_TRACE(bad);
        db->ParseNegotiationRoom(std::string(bad));
        EXPECT_EQ(b().mNegotiationRooms.size(), 3u);
    }
    // rows not a list: no rooms, no crash.
    db->ParseNegotiationRoom(std::string(R"({"code":0,"data":{"rows":{"time":1}}})"));
    // Here data is an object, so the answer does replace the list, unlike the ones above.
    EXPECT_TRUE(b().mNegotiationRooms.empty());
}

TEST_F(NegotiationRoomCallsTest, RoomPlayerReaderAddsNoBonusAndFillsOnlyItsKeys) {
    SPlayerBaseInfo p;
    rooms::fillRoomPlayer(Json::Value(Json::objectValue), &p);  // nothing sent, defaults stay
    EXPECT_EQ(p.slv, 1);
    Json::Value hero;
    // In the contract test a third P0 value of 100 lifts P11 from 30 to 60. If P0 counted here
    // too, P51 would come out above 45.
    hero["P0"] = Json::Value(Json::arrayValue);
    hero["P0"].append(100);
    hero["P0"].append(100);
    hero["P0"].append(100);
    for (const char* k : {"P51", "P52", "P53"}) {
        hero[k] = Json::Value(Json::arrayValue);
        hero[k].append(10);
        hero[k].append(20);
        hero[k].append(50);
    }
    // key, slv, lv and group are sent with values unlike the defaults, so a room reader that took
    // them would fail the checks below.
    hero["key"] = 99;
    hero["slv"] = 7;
    hero["lv"] = 40;
    hero["gr"] = 1.25;
    hero["S2"] = "s";
    hero["group"] = "1,2";
    hero["type"] = 4;
    rooms::fillRoomPlayer(hero, &p);
    // (10 + 20) x 150 / 100 = 45, with nothing added for P0.
    EXPECT_EQ(p.P51, 45);
    EXPECT_EQ(p.P5avg, 45);
    EXPECT_EQ(p.key, 0);
    EXPECT_EQ(p.slv, 1);
    EXPECT_EQ(p.lv, 0);
    EXPECT_TRUE(p.group.empty());
    EXPECT_FLOAT_EQ(p.gr, 1.25f);
    EXPECT_EQ(p.S2, "s");
    EXPECT_EQ(p.type, 4);  // the signing prompt's key
}

TEST_F(NegotiationRoomCallsTest, TaskAnswerFillsTheCurrentRoomOnly) {
    threeRooms();
    // Starts above 0 so that the reset by "supPoint":false can be seen.
    b().supPoint = 9;
    b().mCurNegotiationRoom = 0;
    db->ParseGetPlayerTaskInfo(std::string(R"({"code":0,"data":{"supPoint":false,"heroPoint":40,"maxPoint":80,
        "id":3,"complete":1,"addPoint":"5,10,15","task":[1,"2",3]}})"));
    // Refers to the list itself, so the checks after each later parse read the rooms as they are
    // then.
    const auto& r = b().mNegotiationRooms;
    EXPECT_EQ(b().supPoint, 0);
    EXPECT_EQ(r[0].point, 40);
    EXPECT_EQ(r[0].maxPoint, 80);
    EXPECT_EQ(r[1].maxPoint, 100);  // the other rooms keep the rooms answer's goal
    EXPECT_EQ(r[0].id, 3);
    EXPECT_TRUE(r[0].complete);
    // The text is split at its commas and the parts stay text, while the entries of task become
    // integers, "2" included.
    EXPECT_EQ(r[0].addPoint, (std::vector<std::string>{"5", "10", "15"}));
    EXPECT_EQ(r[0].task, (std::vector<int>{1, 2, 3}));

    // complete 0 or below clears; no supPoint keeps it; no task, no addPoint empty them.
    struct Case {
        const char* data;
        bool complete;
        int supPoint;
    } cases[] = {
        {R"({"complete":0,"supPoint":12})", false, 12},
        {R"({"complete":-1})", false, 12},
        {R"({"complete":"2","supPoint":true})", true, 0},
        {R"({"complete":1,"supPoint":"7"})", true, 0},  // neither boolean nor integer: unchanged
    };
    // The cases share one block and depend on their order: the first sets supPoint to 12, the
    // second keeps it, the third sets it to 0 with true, and the fourth leaves that 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // c.data is the whole data object; the added brace closes the answer around it.
        db->ParseGetPlayerTaskInfo(std::string(R"({"code":0,"data":)") + c.data + "}");
        EXPECT_EQ(r[0].complete, c.complete);
        EXPECT_EQ(b().supPoint, c.supPoint);
        EXPECT_TRUE(r[0].task.empty());
        EXPECT_TRUE(r[0].addPoint.empty());
    }

    // A room the list does not have: nothing written, no crash.
    for (int cur : {3, -1, 1000000}) {
        // 3 is one past the last room. Both parsers pick their room by this position, so each has
        // to check it before writing.
        b().mCurNegotiationRoom = cur;
        db->ParseGetPlayerTaskInfo(std::string(R"({"code":0,"data":{"heroPoint":1,"id":9}})"));
        db->ParseDoPlayerTask(std::string(R"({"code":0,"data":{"point":1,"complete":1}})"));
    }
    for (const auto& room : r) EXPECT_NE(room.id, 9);
}

TEST_F(NegotiationRoomCallsTest, DoTaskKeepsPointsAndAppliesTheMoneyList) {
    threeRooms();
    b().mCurNegotiationRoom = 0;
    // The money list stands beside data, not inside it, so the two are handled separately.
    db->ParseDoPlayerTask(std::string(R"({"code":0,"data":{"point":100,"complete":1},"upsert":{"M":"M:qiubi:900"}})"));
    EXPECT_EQ(b().mNegotiationRooms[0].point, 100);
    EXPECT_TRUE(b().mNegotiationRooms[0].complete);
    EXPECT_EQ(MNetData::share()->money.qiubi, 900);
    // With data null the room keeps its 100 points, yet the money still moves from 900 to 800.
    db->ParseDoPlayerTask(std::string(R"({"code":0,"data":null,"upsert":{"M":"M:qiubi:800"}})"));
    EXPECT_EQ(b().mNegotiationRooms[0].point, 100);
    EXPECT_EQ(MNetData::share()->money.qiubi, 800);
    db->ParseDoPlayerTask(std::string("{cut"));
    EXPECT_EQ(b().mNegotiationRooms[0].point, 100);
}

TEST_F(NegotiationRoomCallsTest, GoAwayVipAndContractAnswers) {
    struct GoAway {
        const char* body;
        bool done;
    } goaways[] = {
        {R"({"code":0,"data":1})", true}, {R"({"code":0,"data":0})", false}, {R"({"code":0,"data":"1"})", true},
        {R"({"code":0,"data":2})", false},
    };
    for (const GoAway& g : goaways) {
        SCOPED_TRACE(g.body);
        // Preset to the opposite of what is expected, so the check passes only if the parser wrote
        // the flag.
        b().mRoomGoAwayDone = !g.done;
        db->ParseGoAwayNegotiationRoom(std::string(g.body));
        EXPECT_EQ(b().mRoomGoAwayDone, g.done);
    }
    b().mRoomGoAwayDone = true;
    db->ParseGoAwayNegotiationRoom(std::string(R"({"code":0,"data":null})"));  // kept
    EXPECT_TRUE(b().mRoomGoAwayDone);

    // The VIP target is read unsigned: above 2^31 it stays a huge position,
    // never a negative one, and names no room.
    struct Vip {
        const char* body;
        unsigned target;
    } vips[] = {
        {R"({"code":0,"data":1})", 1u},
        {R"({"code":0,"data":3000000000})", 3000000000u},
        {R"({"code":0,"data":"2147483648"})", 2147483648u},
        {R"({"code":0,"data":-4})", 0u},
    };
    for (const Vip& v : vips) {
        SCOPED_TRACE(v.body);
        // A negative number becomes 0 rather than wrapping round: -4 does not turn into
        // 4294967292.
        db->ParseGoVIPNegotiationRoom(std::string(v.body));
        EXPECT_EQ(b().mVipRoomTarget, v.target);
    }
    threeRooms();
    db->ParseGoVIPNegotiationRoom(std::string(R"({"code":0,"data":3000000000})"));
    // As a signed 32-bit number 3000000000 would be -1294967296. Kept unsigned it is simply past
    // the end, room() gives null and the move is refused.
    EXPECT_EQ(b().room(b().mVipRoomTarget), nullptr);
    EXPECT_FALSE(rooms::moveToVip(b(), 0, b().mVipRoomTarget));

    // The contract's player joins the squad under his key (the general reader: P0 counts).
    db->ParseContractPlayer(std::string(R"({"code":0,"data":{"key":501,"id":7,"name":"Ivo","P0":[0,0,100],
        "P11":[10,20,0]}})"));
    EXPECT_TRUE(b().mRoomContractDone);
    // Has to stop the test when the player is missing, because a map's operator[] would add a
    // blank one under 501.
    ASSERT_EQ(MNetData::share()->squad.players.count(501), 1u);
    EXPECT_EQ(MNetData::share()->squad.players[501].name, "Ivo");
    // (10 + 20) x (100 + 100) / 100 = 60, where the second 100 is the third value of P0.
    EXPECT_EQ(MNetData::share()->squad.players[501].P11, 60);
    EXPECT_EQ(b().mNegotiationRooms[0].time, 5000);  // the screen empties the room, not the parser

    // An answer that carries no player signs nobody.
    b().mRoomContractDone = false;
    for (const char* bad : {R"({"code":0,"data":1})", R"({"code":0,"data":null})", "no json"}) {
        db->ParseContractPlayer(std::string(bad));
        EXPECT_FALSE(b().mRoomContractDone) << bad;
    }
    // Still only player 501: the bad answers must not leave a blank entry behind either.
    EXPECT_EQ(MNetData::share()->squad.players.size(), 1u);
}

TEST_F(NegotiationRoomCallsTest, AgreedRule) {
    struct Case {
        int point, maxPoint;
        bool complete, agreed;
    } cases[] = {
        {100, 100, false, true}, {120, 100, false, true}, {99, 100, false, false},
        {0, 100, true, true},    {0, 0, false, true},     {-5, 0, false, false},
    };
    // A room is agreed when complete is set or point has reached maxPoint. That makes 0 of 0
    // agreed, while -5 of 0 is not.
    for (const Case& c : cases) {
        SNegotiationRoomInfo r;
        r.point = c.point;
        r.maxPoint = c.maxPoint;
        r.complete = c.complete;
        EXPECT_EQ(rooms::agreed(r), c.agreed) << c.point << "/" << c.maxPoint << " " << c.complete;
    }
}

TEST_F(NegotiationRoomCallsTest, PagingAndTheVipMove) {
    struct Pages {
        size_t rooms;
        int pages;
    } pages[] = {{0, 1}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}};
    // Four rooms to a page, rounded up and never below one page: 5 rooms need 2 pages, 0 rooms
    // still have 1.
    for (const Pages& p : pages) EXPECT_EQ(rooms::pageCount(p.rooms), p.pages) << p.rooms;
    struct Pos {
        int slot, page;
        long long pos;
    } positions[] = {{0, 1, 0}, {3, 1, 3}, {1, 2, 5}, {2, 3, 10}};
    // Slots count from 0 but pages from 1: slot 2 on page 3 is 2 + (3 - 1) x 4 = 10.
    for (const Pos& p : positions) EXPECT_EQ(rooms::positionOf(p.slot, p.page), p.pos);

    threeRooms();
    auto& r = b().mNegotiationRooms;
    // The rooms answer does not fill these four fields, so they are set here to show that the move
    // carries them along.
    r[0].id = 3;
    r[0].complete = true;
    r[0].task = {1};
    r[0].addPoint = {"5"};
    // Room 1 is locked, and the move goes ahead all the same.
    ASSERT_TRUE(rooms::moveToVip(b(), 0, 1));
    EXPECT_EQ(r[1].hero.name, "Ivo");
    EXPECT_EQ(r[1].time, 5000);
    EXPECT_EQ(r[1].point, 30);
    EXPECT_EQ(r[1].id, 3);
    EXPECT_TRUE(r[1].complete);
    EXPECT_EQ(r[1].task, std::vector<int>{1});
    EXPECT_EQ(r[1].vip, 2);  // the target keeps its own number, goal and lock
    EXPECT_TRUE(r[1].lock);
    // A time of 0 is what marks a room as empty.
    EXPECT_EQ(r[0].time, 0);
    EXPECT_EQ(r[0].point, 0);
    // Refused in turn: a room moved onto itself, a source before the list and a target one past
    // its end.
    EXPECT_FALSE(rooms::moveToVip(b(), 1, 1));
    EXPECT_FALSE(rooms::moveToVip(b(), -1, 1));
    EXPECT_FALSE(rooms::moveToVip(b(), 1, 3));

    struct Left {
        int time, now, left;
    } lefts[] = {{5000, 4000, 1000}, {5000, 5000, 0}, {5000, 6000, 0}, {0, 100, 0}};
    for (const Left& l : lefts) {
        SNegotiationRoomInfo room;
        room.time = l.time;
        // The difference between the end time and now, held at 0 once the end has passed. An empty
        // room, with time 0, gives 0 as well.
        EXPECT_EQ(rooms::remainingSeconds(room, l.now), l.left);
    }
    // The count is the third part between colons; a price with fewer parts gives an empty text.
    EXPECT_EQ(rooms::priceCount("M:qiubi:5"), "5");
    EXPECT_EQ(rooms::priceCount("M:qiubi"), "");
    EXPECT_EQ(rooms::priceCount(""), "");
}

TEST(TalkTaskTable, ReadsRowsByPositionSkippingShortOnesLaterIdWins) {
    // The table is one shared object, so rows loaded by another test must go first.
    CTaskInfoData::destroy();
    CTaskInfoData* t = CTaskInfoData::share();
    ASSERT_TRUE(t->loadFromFile(std::string(GAME_FIXTURES) + "/scout/talk_task_config.xml"));
    EXPECT_EQ(t->count(), 3);
    // size() counts the entries kept, here ids 1 and 3, and differs from count().
    EXPECT_EQ(t->size(), 2u);  // row 2 is short
    ASSERT_NE(t->getSTaskInfo(1), nullptr);
    EXPECT_EQ(t->getSTaskInfo(1)->title, "Win a friendly");
    EXPECT_EQ(t->getSTaskInfo(1)->price, "M:qiubi:5");
    EXPECT_EQ(t->getSTaskInfo(2), nullptr);
    ASSERT_NE(t->getSTaskInfo(3), nullptr);  // "3.9" truncates to 3, then row 3 replaces it
    EXPECT_EQ(t->getSTaskInfo(3)->title, "Scout a club");
    EXPECT_EQ(t->getSTaskInfo(3)->desc, "Seek one club.");
    // t must not be used after this until share() has been called again.
    CTaskInfoData::destroy();

    // A file that is not there leaves the table unloaded; a later load may try again.
    t = CTaskInfoData::share();
    EXPECT_FALSE(t->loadFromFile("/nonexistent/talk_task_config.xml"));
    EXPECT_FALSE(t->isLoaded());
    // The same object takes a second load after a failed one, and broken XML leaves it just as
    // empty and unloaded as a missing file.
    EXPECT_FALSE(t->loadFromBytes("<broken"));
    EXPECT_FALSE(t->isLoaded());
    EXPECT_EQ(t->size(), 0u);
    CTaskInfoData::destroy();
}
