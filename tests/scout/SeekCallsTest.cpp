// Player seek's calls: the URLs every builder queues (the tutorial's lead/
// variants while the guide runs), the parsers on small answers, the
// countdown's decision and the club-range table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "eng/Clock.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "scout/CClubRange.h"
#include "scout/SeekState.h"
#include "support/CallsFixture.h"

namespace {

class SeekCallsTest : public testsupport::CallsFixture {
protected:
    void TearDown() override {
        if (GuideKey::exists()) GuideKey::share()->guiding = false;
        CallsFixture::TearDown();
    }
    static SeekBlock& b() { return seek::state(); }
};

}  // namespace

TEST_F(SeekCallsTest, BuildersQueueTheirUrls) {
    testsupport::expectQueuedUrls({
        {[this] { db->RSeekClubInfoPacket(); }, PT_SeekClubInfo, "c=qiutan/getInfo&sid=s1&dbc=7"},
        {[] { seek::sendRefresh(2); }, PT_RefreshClubInfo, "c=qiutan/refTeam&sid=s1&dbc=7&type=2"},
        {[] { seek::sendRefresh(3); }, PT_RefreshClubInfo, "c=qiutan/refTeam&sid=s1&dbc=7&type=3"},
        {[] { seek::sendSeek(1); }, PT_SeekClubPlayerInfo, "c=qiutan/getHero&sid=s1&dbc=7&pos=1"},
        {[this] { db->RRefreshClubPlayerInfoPacket(3, false); }, PT_RefreshClubPlayerInfo,
         "c=qiutan/refHero&sid=s1&dbc=7&pos=3"},
        {[this] { db->RRefreshClubPlayerInfoPacket(3, true); }, PT_RefreshClubPlayerInfo,
         "c=qiutan/refHero&sid=s1&dbc=7&pos=3&type=1"},
        {[this] { db->RInviteNegotiationPacket(2, 1); }, PT_InviteNegotiation,
         "c=qiutan/invite&sid=s1&dbc=7&pos=2&hps=1"},
        {[this] { db->RGetBlackMarketInfoPacket(); }, PT_BlackMarketInfo, "c=hsjy/getInfo&sid=s1&dbc=7"},
        {[this] { db->RMiddlemanPlanLegendHeartPacket(); }, PT_MiddlemanPlanInfo, "c=qiutan/hHero&sid=s1&dbc=7"},
    });
    // While the tutorial guides, both refreshes are its one step and the
    // seek its own call.
    GuideKey::share()->guiding = true;
    testsupport::expectQueuedUrls({
        {[] { seek::sendRefresh(2); }, PT_LeadRefreshClubInfo, "c=lead/refTeam&sid=s1&dbc=7&step=11"},
        {[] { seek::sendRefresh(3); }, PT_LeadRefreshClubInfo, "c=lead/refTeam&sid=s1&dbc=7&step=11"},
        {[] { seek::sendSeek(2); }, PT_LeadSeekClubPlayerInfo, "c=lead/getHero&sid=s1&dbc=7&pos=2"},
    });
    // Both seek forms record the slot they ask for.
    EXPECT_EQ(b().soughtSlot, 2);
}

TEST_F(SeekCallsTest, ClubListAnswers) {
    MNetData::share()->money.hsjy = 100;
    struct Case {
        const char* name;
        std::function<void(const NetAnswer&)> parse;
        const char* body;
        std::vector<int> team;
        int time, qtnum, subQiubi, subMeijin, addHsjy;
        double hsjy;
    } cases[] = {
        {"getInfo", [](const NetAnswer& a) { MyDatabase::share()->ParseSeekClubInfo(a); },
         R"({"code":0,"data":{"team":[11,12,13],"qtnum":13,"time":3725}})", {11, 12, 13}, 3725, 13, 0, 0, 0, 100},
        {"refTeam paid in meijin, gave hsjy", [](const NetAnswer& a) { MyDatabase::share()->ParseRefreshClubInfo(a); },
         R"({"code":0,"data":{"team":[21,22,23,24],"time":60,"qtnum":14,"sub":"M:meijin:20","add":"M:hsjy:15"}})",
         {21, 22, 23, 24}, 60, 14, 0, 20, 15, 115},
        {"refTeam paid in qiubi", [](const NetAnswer& a) { MyDatabase::share()->ParseRefreshClubInfo(a); },
         R"({"code":0,"data":{"team":[31],"time":50,"qtnum":15,"sub":"M:qiubi:5000","add":""}})", {31}, 50, 15,
         5000, 0, 0, 115},
        {"add naming another currency", [](const NetAnswer& a) { MyDatabase::share()->ParseRefreshClubInfo(a); },
         R"({"code":0,"data":{"team":[31],"time":50,"qtnum":15,"add":"M:euro:9"}})", {31}, 50, 15, 0, 0, 0, 115},
        {"refTeam without data keeps the list", [](const NetAnswer& a) { MyDatabase::share()->ParseRefreshClubInfo(a); }, R"({"code":0})", {31}, 50, 0, 0,
         0, 0, 115},
        {"invite renews the list", [](const NetAnswer& a) { MyDatabase::share()->ParseInviteNegotiation(a); },
         R"({"code":0,"data":{"team":[41,42],"time":70}})", {41, 42}, 70, 0, 0, 0, 0, 115},
        {"invite without data keeps it", [](const NetAnswer& a) { MyDatabase::share()->ParseInviteNegotiation(a); }, R"({"code":0,"data":null})", {41, 42},
         70, 0, 0, 0, 0, 115},
        {"not JSON changes nothing", [](const NetAnswer& a) { MyDatabase::share()->ParseSeekClubInfo(a); }, "<html>", {41, 42}, 70, 0, 0, 0, 0, 115},
        {"getInfo without data empties the list", [](const NetAnswer& a) { MyDatabase::share()->ParseSeekClubInfo(a); }, R"({"code":0})", {}, 70, 0, 0, 0,
         0, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.parse(NetAnswer(c.body));
        EXPECT_EQ(b().team, c.team);
        EXPECT_EQ(b().time, c.time);
        EXPECT_EQ(b().qtnum, c.qtnum);
        EXPECT_EQ(b().subQiubi, c.subQiubi);
        EXPECT_EQ(b().subMeijin, c.subMeijin);
        EXPECT_EQ(b().addHsjy, c.addHsjy);
        EXPECT_DOUBLE_EQ(MNetData::share()->money.hsjy, c.hsjy);
    }
}

TEST_F(SeekCallsTest, PlayerAnswers) {
    db->ParseSeekClubPlayerInfo(NetAnswer(
        R"({"code":0,"data":{"num":3,"snum":120,"msum":50,"cost":"P:927:1",)"
        R"("member":[{"id":7,"name":"A","qlv":6,"pt":4,"AP":900},false,{"id":8,"name":"B","qlv":5}]}})"));
    ASSERT_EQ(b().member.size(), 2u);  // the empty place is left out
    EXPECT_EQ(b().member[0].id, 7);
    EXPECT_EQ(b().member[0].qlv, 6);
    EXPECT_EQ(b().member[1].id, 8);
    EXPECT_EQ(b().num, 3);
    EXPECT_EQ(b().snum, 120);
    EXPECT_EQ(b().msum, 50);
    EXPECT_EQ(b().cost, "P:927:1");
    ASSERT_NE(seek::resultPlayer(1), nullptr);
    EXPECT_EQ(seek::resultPlayer(1)->id, 8);
    EXPECT_EQ(seek::resultPlayer(2), nullptr);
    EXPECT_EQ(seek::resultPlayer(-1), nullptr);

    // The refresh takes every entry, keeps each in its place, and reads its
    // market currency gain.
    MNetData::share()->money.hsjy = 1;
    db->ParseRefreshClubPlayerInfo(NetAnswer(
        R"({"code":0,"data":{"snum":121,"msum":50,"member":[false,{"id":9,"name":"C"}],"add":"M:hsjy:4"}})"));
    ASSERT_EQ(b().member.size(), 2u);
    EXPECT_EQ(b().member[0].id, 0);
    EXPECT_EQ(b().member[1].id, 9);
    EXPECT_EQ(b().snum, 121);
    EXPECT_EQ(b().refreshAdd, 4);
    EXPECT_DOUBLE_EQ(MNetData::share()->money.hsjy, 5);
    EXPECT_EQ(b().cost, "");  // the refresh answer named no cost

    // Malformed answers leave the result as it was.
    for (const char* body : {"", "not json", R"({"code":0,"data":{"member":3)", R"({"code":0})"}) {
        SCOPED_TRACE(body);
        db->ParseSeekClubPlayerInfo(NetAnswer(body));
        EXPECT_EQ(b().member.size(), 2u);
    }
    // A member that is no list gives an empty result, not a crash.
    db->ParseSeekClubPlayerInfo(NetAnswer(R"({"code":0,"data":{"member":"x","snum":"7"}})"));
    EXPECT_TRUE(b().member.empty());
    EXPECT_EQ(b().snum, 7);
}

// How many club-list requests the countdown sends over a run of seconds
// after one club-list answer, with each request left queued or answered at
// once with the same seconds-to-renewal.
TEST_F(SeekCallsTest, CountdownAsksOncePerEndMoment) {
    struct Case {
        const char* name;
        int time;       // the answer's seconds until renewal
        int seconds;    // seconds the screen then counts
        bool answered;  // each request is answered at once with the same time
        int sent;
    } cases[] = {
        {"end moment ahead", 5, 4, false, 0},
        {"reached", 5, 5, false, 1},
        {"end moment now", 0, 10, false, 1},
        {"end moment past", -30, 10, false, 1},
        {"past, and past again in the answer", -30, 10, true, 1},
        {"now, and now again in the answer", 0, 10, true, 1},
        {"each answer due again within seconds: asked once", 3, 10, true, 1},
        {"each answer due again within a second: asked once", 1, 10, true, 1},
        {"each answer a full minute ahead", 60, 130, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNetData::destroy();
        NetQueue::share()->clear();
        const std::string body = std::string(R"({"code":0,"data":{"team":[1],"time":)") + std::to_string(c.time) + "}}";
        db->ParseSeekClubInfo(NetAnswer(body));
        int sent = 0;
        for (int s = 1; s <= c.seconds; ++s) {
            eng::Clock::advance(1);
            if (!seek::countdownTick(MNetData::share()->currentServerTime())) continue;
            ++sent;
            if (c.answered) {
                NetQueue::share()->clear();
                db->ParseSeekClubInfo(NetAnswer(body));
            }
        }
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(SeekCallsTest, CountdownWaitsForTheQueuedRequest) {
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[1],"time":0}})"));
    const int now = MNetData::share()->currentServerTime();
    db->RSeekClubInfoPacket();  // a list request already queued (another screen's)
    EXPECT_FALSE(seek::countdownTick(now));
    NetQueue::share()->clear();
    EXPECT_TRUE(seek::countdownTick(now + 1));
    EXPECT_EQ(NetQueue::share()->size(), 1u);
    // A new answer with a new end moment a minute or more ahead lets it ask
    // again once that comes.
    NetQueue::share()->clear();
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[1],"time":60}})"));
    const int later = MNetData::share()->currentServerTime();
    EXPECT_FALSE(seek::countdownTick(later + 59));
    EXPECT_TRUE(seek::countdownTick(later + 60));
    // The same end moment answered twice is asked for once.
    NetQueue::share()->clear();
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[1],"time":60}})"));
    db->ParseSeekClubInfo(NetAnswer(R"({"code":0,"data":{"team":[1],"time":60}})"));
    EXPECT_FALSE(seek::countdownTick(later + 61));
}

TEST(ClubRange, ExactKeysAndShortRowsSkipped) {
    CClubRange::destroy();
    ASSERT_TRUE(CClubRange::share()->loadFromBytes("<root>"
                                                   "<r><k>10</k><v>3,4,5</v></r>"
                                                   "<r><k>20</k></r>"  // short: no list
                                                   "<r><k>30</k><v>5,6</v></r>"
                                                   "</root>"));
    EXPECT_EQ(CClubRange::share()->getCurSeekLevel(10), "3,4,5");
    EXPECT_EQ(CClubRange::share()->getCurSeekLevel(15), "");  // between rows: exact keys only
    EXPECT_EQ(CClubRange::share()->rows().count(20), 0u);
    EXPECT_EQ(CClubRange::share()->rows().count(0), 0u);

    MNetData::destroy();
    struct Case {
        int progress, type, level;
    } cases[] = {{10, 1, 3}, {10, 3, 5}, {10, 4, 0}, {10, 0, 0}, {30, 1, 0} /* fewer than three */, {99, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.type));
        MNetData::share()->mUserInfo.stage3 = c.progress;
        EXPECT_EQ(seek::seekTypeLevel(c.type), c.level);
    }
    MNetData::destroy();
    CClubRange::destroy();
}
