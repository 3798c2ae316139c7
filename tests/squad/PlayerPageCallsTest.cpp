// The break-up and equipment calls as the server receives them and their
// answers as the parsers file them.
#include <gtest/gtest.h>

#include <string>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

// Checks both directions of these calls without a server. The request tests compare the command
// and url that each MyDatabase call leaves in the queue. The answer tests pass JSON text directly
// to the parsers and then look at what changed in MNetData and whether a follow-up request was
// queued. Both stores are shared, so a test that counts requests has to start from an empty queue.
class BreakUpCalls : public testsupport::CallsFixture {};
class PlayerEquipmentCalls : public testsupport::CallsFixture {};

// Requests queued by the answer; each must be the pack reload.
size_t packReloads() {
    // Empties the queue while counting, so a second call returns 0. A wrong command is reported
    // without stopping the loop.
    NetQueue* q = NetQueue::share();
    size_t n = 0;
    while (q->size() > 0) {
        EXPECT_EQ(q->getCommandBegin()->getCmd(), PT_InitPackData);
        q->removeCommandBegin();
        ++n;
    }
    return n;
}

}  // namespace

TEST_F(BreakUpCalls, RequestUrls) {
    // A zero key is still written out as key=0, not left off. The two break calls differ in their
    // path, hero/sover against hero/over, and the star one sends only the player.
    testsupport::expectQueuedUrls({
        {[] { MyDatabase::share()->RPlayerBreakAttr(77, 0); }, PT_PlayerBreakAttr,
         "c=hero/sover&sid=s1&dbc=7&Hkey=77&key=0"},
        {[] { MyDatabase::share()->RPlayerBreakAttr(77, 5); }, PT_PlayerBreakAttr,
         "c=hero/sover&sid=s1&dbc=7&Hkey=77&key=5"},
        {[] { MyDatabase::share()->RPlayerBreakStar(77); }, PT_PlayerBreakStar, "c=hero/over&sid=s1&dbc=7&Hkey=77"},
    });
}

// However many item entries the cost lists, one pack reload; money entries
// and broken entries ask for none.
TEST_F(BreakUpCalls, BreakTypeAnswerReplacesThePlayerAndReloadsThePackOnce) {
    MNetData* d = MNetData::share();
    d->setQiuBi(500);
    struct Case {
        // An entry counts as an item when it starts with P and has exactly three fields. P:501 has
        // two, P:502:1:9 has four and the trailing comma adds an empty one, so that case asks for
        // nothing.
        const char* sub;
        size_t reloads;
    } cases[] = {
        {"P:501:2,P:502:1,P:503:4", 1},
        {"M:qiubi:100,X:yanjiu:5", 0},
        {"P:501,P:502:1:9,", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count belongs to this answer alone.
        NetQueue::share()->clear();
        db->ParsePlayerBreakAttr(std::string(R"({"code":0,"data":{"sub":")") + c.sub +
                                 R"("},"upsert":{"I":{"AP":321},"H":[{"key":77,"ads":"110000","adv":1}]}})");
        EXPECT_EQ(packReloads(), c.reloads) << c.sub;
        EXPECT_EQ(d->squad.players[77].ads, "110000") << c.sub;
    }
    EXPECT_EQ(d->mUserInfo.AP, 321);
    EXPECT_EQ(d->money.qiubi, 500);  // money is not taken off by this answer

    // Text that does not parse must queue nothing either.
    NetQueue::share()->clear();
    db->ParsePlayerBreakAttr(std::string("{broken"));
    EXPECT_EQ(NetQueue::share()->size(), 0u);
}

TEST_F(BreakUpCalls, StarBreakAnswerReadsOnlyTheUpsert) {
    MNetData* d = MNetData::share();
    // The cost names an item in the form that makes the other break answer reload the pack, yet
    // here the queue stays empty.
    db->ParsePlayerBreakStar(std::string(R"({"code":0,"data":{"sub":"P:501:1"},
        "upsert":{"I":{"AP":900},"H":[{"key":77,"adv":2,"qlv":4}]}})"));
    EXPECT_EQ(d->squad.players[77].adv, 2);
    EXPECT_EQ(d->mUserInfo.AP, 900);
    EXPECT_EQ(NetQueue::share()->size(), 0u);
}

TEST_F(PlayerEquipmentCalls, PutOnAndTakeOffUrls) {
    testsupport::expectQueuedUrls({
        {[] { MyDatabase::share()->REquipPlayerEquipment(77, 3, 90001); }, PT_EquipPlayerEquipment,
         "c=hero/Equip&sid=s1&dbc=7&Hkey=77&pos=3&Pkey=90001"},
        {[] { MyDatabase::share()->REquipPlayerEquipment(77, 3, 0); }, PT_EquipPlayerEquipment,
         "c=hero/Equip&sid=s1&dbc=7&Hkey=77&pos=3&Pkey=0"},
    });
}

TEST_F(PlayerEquipmentCalls, AnswerReplacesOrInsertsThePlayer) {
    MNetData* d = MNetData::share();
    SPlayerBaseInfo p;
    p.key = 77;
    p.equip = {0, 0, 0, 0, 0, 0};
    d->squad.players[77] = p;
    db->ParseEquipPlayerEquipment(std::string(R"({"code":0,"upsert":{"I":{"AP":1200},
        "H":[{"key":77,"equip":[0,0,0,90001,0,0]},{"key":78}]}})"));
    EXPECT_EQ(d->squad.players[77].equip, (std::vector<int>{0, 0, 0, 90001, 0, 0}));
    // Uses count() because operator[] would insert the missing player.
    EXPECT_EQ(d->squad.players.count(78), 0u);  // only the first record is read
    EXPECT_EQ(d->mUserInfo.AP, 1200);

    db->ParseEquipPlayerEquipment(std::string(R"({"code":0,"upsert":{"H":[{"key":79,"name":"New"}]}})"));
    EXPECT_EQ(d->squad.players[79].name, "New");
    EXPECT_EQ(d->mUserInfo.AP, 1200);

    // Neither an object in place of the list nor a bare array as the whole answer may touch player
    // 77, so his slot 3 still holds 90001.
    db->ParseEquipPlayerEquipment(std::string(R"({"code":0,"upsert":{"H":{"key":77}}})"));  // not a list
    db->ParseEquipPlayerEquipment(std::string("[]"));
    EXPECT_EQ(d->squad.players[77].equip[3], 90001);
}
