// The match road's builders and parsers: the URLs they queue, and what each
// answer leaves in the game state (one table of answers).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/NetPacketReqBase.h"

namespace {

// Builders and parsers work on shared singletons, so the fixture puts them into a known state
// before each test and clears them afterwards. Nothing is sent: the tests read the URLs from the
// queue and hand the answers to the parsers directly.
class MatchRoadCalls : public ::testing::Test {
protected:
    // Destroying MNetData makes the next share() start from empty state. The fixed session and
    // area are why the expected URLs carry sid=s1 and dbc=7.
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        MNetData::destroy();
        NetQueue::share()->clear();
        db = MyDatabase::share();
        db->setUrlRootSetting("http://h/i?t=json&");
        db->setSid("s1");
        db->setServerAreaId("7");
    }
    // MyDatabase isn't destroyed, so what the test set in it has to be undone by hand, including
    // the count of open requests. Otherwise the next test would start with requests that nobody
    // will finish.
    void TearDown() override {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setUrlRootSetting(MyDatabase::kDefaultUrlRoot);
        db->setSid("");
        db->setServerAreaId("");
        MNetData::destroy();
        eng::setLogSink(nullptr);
    }
    // The queued URLs without the root and its random part, in order; the queue is emptied.
    static std::vector<std::string> drain() {
        std::vector<std::string> out;
        NetQueue* q = NetQueue::share();
        // A null command means that the queue is empty and ends the loop. The text is copied out
        // before removeCommandBegin(), because u refers to a string inside the request that is
        // being removed.
        while (NetPacketReqBase* r = q->getCommandBegin()) {
            const std::string& u = r->getUrl();
            // Cuts at the first "c=", which is the call's name; the one inside "dbc=" comes later.
            // A URL without it would make substr throw, and the test would fail.
            out.push_back(u.substr(u.find("c=")));
            q->removeCommandBegin();
        }
        return out;
    }
    MyDatabase* db = nullptr;
};

TEST_F(MatchRoadCalls, BuildersQueueTheirCallsWithTheirParameters) {
    struct Case {
        // The call is stored as a function so that it runs in the loop, where its URL can be
        // drained before the next one is queued.
        std::function<void()> build;
        std::string url;
    };
    // The order of the parameters is part of what is checked, as the whole text is compared. The
    // key "k&1" must be sent as k%261, since a bare & would begin a new parameter. A step of 0 is
    // sent too and not left out.
    const Case cases[] = {
        {[this] { db->RPreMatchReadyPacket(3); }, "c=stage/ready&sid=s1&dbc=7&id=3"},
        {[this] { db->RMatchStartPacket(3, 2); }, "c=stage/start&sid=s1&dbc=7&id=3&P2=2"},
        {[this] { db->RGetReportPacket("k&1", 0); }, "c=battle/getReport&sid=s1&dbc=7&key=k%261&step=0"},
        {[this] { db->RMatchResultPacket("k1"); }, "c=battle/result&sid=s1&dbc=7&id=k1"},
        {[this] { db->RFailGuideFCPacket(); }, "c=stage/FC&sid=s1&dbc=7"},
        {[this] { db->RFailGuideGetFGPacket(); }, "c=stage/FG&sid=s1&dbc=7"},
        {[this] { db->RLotteryDrawPacket("k1"); }, "c=battle/lottery&sid=s1&dbc=7&id=k1"},
        {[this] { db->RInitGetTeamPacket(42); }, "c=init/getTeam&sid=s1&dbc=7&uid=42"},
        {[this] { db->RWorldTourStagePacket(); }, "c=stage/getStage&sid=s1&dbc=7"},
        {[this] { db->RWorldRoadGetInfoPacket(1, 4); }, "c=stage/getInfo&sid=s1&dbc=7&P1=1&P2=4"},
        {[this] { db->RFootballStarStartPacket(5); }, "c=fbhero/start&sid=s1&dbc=7&P2=5"},
        {[this] { db->RCupStartPacket(9); }, "c=cup/start&sid=s1&dbc=7&id=9"},
        {[this] { db->RFriendlyStartPacket(11); }, "c=pvpfship/start&sid=s1&dbc=7&user=11"},
        {[this] { db->RLeagueStartPacket(12); }, "c=league/start&sid=s1&dbc=7&user=12"},
        {[this] { db->RGloryRoadStartPacket(13); }, "c=climb/start&sid=s1&dbc=7&tid=13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        c.build();
        // Comparing the whole list, and not just its first entry, also catches a builder that
        // queues a second request.
        EXPECT_EQ(drain(), std::vector<std::string>{c.url});
    }
}

// One answer: what the state holds before, the parser and the body, and
// what it must hold after.
struct AnswerCase {
    const char* name;
    // May be null, and the case then starts from empty state.
    std::function<void(MNetData&)> before;
    // A pointer to a member function, so parsers of the same signature can share one loop.
    void (MyDatabase::*parse)(const NetAnswer&);
    const char* body;
    // Gets the queued URLs as well, because some answers lead to a further request, such as a
    // reload of the bag.
    std::function<void(MNetData&, const std::vector<std::string>& queued)> check;
};

TEST_F(MatchRoadCalls, AnswersFillTheGameState) {
    // Leaves the traces of an earlier match. A case can then tell a field that was cleared from
    // one that was kept, which would look the same from empty state.
    auto fillBalance = [](MNetData& d) {
        d.prematch.balance.star = {1, 0, 1};
        d.prematch.balance.mr = {7};
        d.prematch.balance.cjList = {"x"};
        d.prematch.lotteryQiubi = 9;
        d.prematch.battleKey = "old";
    };
    const AnswerCase cases[] = {
        {"35: both sides, the opponent's AP never read", nullptr, &MyDatabase::ParsePreMatchReady,
         R"({"code":0,"data":{"P1":{"ico":5,"name":"Own","team":"2","hero":[{"id":1,"key":11,"qlv":3,"AP":400,"name":"A","fname":"a"}]},
             "P2":{"ico":"6","name":"Them","team":1,"hero":[{"id":2,"key":21,"qlv":1,"AP":999,"name":"B","fname":"b"},{"id":3,"key":22}]},
             "subJingli":4}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // Numbers and strings are both accepted: ico 5 is read as "5" and team "2" as 2.
             const PreMatchState& p = d.prematch;
             EXPECT_EQ(p.P1.ico, "5");
             EXPECT_EQ(p.P1.team, 2);
             ASSERT_EQ(p.P1.hero.size(), 1u);
             EXPECT_EQ(p.P1.hero[0].AP, 400);
             EXPECT_EQ(p.P1.hero[0].fname, "a");
             // The second player has just an id and a key and still counts. The opponent's AP
             // stays 0 although the answer says 999, while the own player's 400 is taken over.
             ASSERT_EQ(p.P2.hero.size(), 2u);
             EXPECT_EQ(p.P2.hero[0].AP, 0);
             EXPECT_EQ(p.P2.hero[0].key, 21);
             EXPECT_EQ(p.P2.name, "Them");
             EXPECT_EQ(d.block<MatchRoadBlock>().readySubJingli, 4);
         }},
        {"36: the key, the energy, the manager's strength and the players", fillBalance, &MyDatabase::ParseMatchStart,
         R"({"code":0,"data":{"key":"b-7","subJingli":6},"upsert":{"I":{"curJingli":33,"AP":1234},
             "H":[{"id":1201,"key":9001,"lv":12}]}})",
         [](MNetData& d, const std::vector<std::string>&) {
             EXPECT_EQ(d.prematch.battleKey, "b-7");
             EXPECT_EQ(d.prematch.subJingli, 6);
             EXPECT_EQ(d.mUserInfo.curJingli, 33);
             EXPECT_EQ(d.mUserInfo.AP, 1234);
             // Players are stored by their key, 9001, and not by their id, 1201.
             ASSERT_EQ(d.squad.players.count(9001), 1u);
             EXPECT_EQ(d.squad.players[9001].lv, 12);
             // A new match: the last one's settlement and draw are gone.
             EXPECT_TRUE(d.prematch.balance.star.empty());
             EXPECT_TRUE(d.prematch.balance.cjList.empty());
             EXPECT_EQ(d.prematch.lotteryQiubi, 0);
         }},
        {"36 without a key leaves none (and the last match's results)", fillBalance, &MyDatabase::ParseMatchStart,
         R"({"code":0,"data":{"subJingli":6}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // The old key must go, or the match could be continued with the key of the one
             // before. The old settlement stays: it is cleared when an answer does bring a key.
             EXPECT_EQ(d.prematch.battleKey, "");
             EXPECT_EQ(d.prematch.balance.star.size(), 3u);
         }},
        {"47: the data itself is the key", fillBalance, &MyDatabase::ParseCupStart, R"({"code":0,"data":98765})",
         [](MNetData& d, const std::vector<std::string>&) { EXPECT_EQ(d.prematch.battleKey, "98765"); }},
        {"62 without data leaves no key", fillBalance, &MyDatabase::ParseLeagueStart, R"({"code":0})",
         [](MNetData& d, const std::vector<std::string>&) { EXPECT_EQ(d.prematch.battleKey, ""); }},
        {"88: key only", fillBalance, &MyDatabase::ParseGloryRoadStart, R"({"code":0,"data":{"key":"g1","subJingli":3}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // The answer carries subJingli 3, but this parser takes the key alone, so the value
             // stays at 0.
             EXPECT_EQ(d.prematch.battleKey, "g1");
             EXPECT_EQ(d.prematch.subJingli, 0);
         }},
        {"38: gains, glory-road rewards and offers, cards rebuilt", nullptr, &MyDatabase::ParseMatchResult,
         R"({"code":0,"data":{"pr":1,"gz":1500,"mr":[3,4],"cj":"P:1001:2,M:qiubi:5,P:1001:2","ic":70,"rzl":"80",
             "star":[1,1,0],"jl":"M:qiubi:300,M:fans:60,I:exp:40,H:exp:25,M:euro,X:y:1","time":5,
             "fw":"P:101:2:3,M:qiubi:50,P:7,M:euro:1","buy":[{"id":1,"type":2,"cost":30,"buff":5}]}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // The gains in jl are entries of the form kind:name:count, sorted into separate
             // fields. "M:euro" has no count and "X:y:1" an unknown kind, and neither disturbs the
             // entries around them.
             const MatchBalance& b = d.prematch.balance;
             EXPECT_EQ(b.gz, 1500);
             EXPECT_EQ(b.mr, (std::vector<int>{3, 4}));
             EXPECT_EQ(b.star, (std::vector<int>{1, 1, 0}));
             // The cards keep their order and their duplicates, since equal cards are drawn one at
             // a time.
             EXPECT_EQ(b.cjList, (std::vector<std::string>{"P:1001:2", "M:qiubi:5", "P:1001:2"}));
             EXPECT_EQ(b.rzl, 80);
             EXPECT_EQ(b.qiubi, 300);
             EXPECT_EQ(b.fans, 60);
             EXPECT_EQ(b.managerExp, 40);
             EXPECT_EQ(b.playerExp, 25);
             // The fans are added to the user's money as well as shown in the settlement: 0 + 60.
             EXPECT_EQ(d.money.fans, 60);
             const GloryRoadBlock& g = d.block<GloryRoadBlock>();
             // Four entries in fw give two rewards, because just the P entries are listed. The
             // qiubi go into their own sum of 50, and "M:euro:1" adds no reward.
             ASSERT_EQ(g.rewards.size(), 2u);
             EXPECT_EQ(g.rewards[0].a, 101);
             EXPECT_EQ(g.rewards[0].b, 2);
             EXPECT_EQ(g.rewards[0].c, 3);
             EXPECT_EQ(g.rewards[1].a, 7);  // missing parts read 0
             EXPECT_EQ(g.rewards[1].b, 0);
             EXPECT_EQ(g.rewardQiubi, 50);
             ASSERT_EQ(g.buy.size(), 1u);
             EXPECT_EQ(g.buy[0].cost, 30);
         }},
        {"38 without star and mr keeps them; cards always rebuilt", fillBalance, &MyDatabase::ParseMatchResult,
         R"({"code":0,"data":{"cj":"0"}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // Fields missing from the answer keep what fillBalance put there. The card list is
             // different: it is replaced, and a plain "0" becomes a list with that one entry.
             const MatchBalance& b = d.prematch.balance;
             EXPECT_EQ(b.star, (std::vector<int>{1, 0, 1}));
             EXPECT_EQ(b.mr, (std::vector<int>{7}));
             EXPECT_EQ(b.cjList, (std::vector<std::string>{"0"}));
             EXPECT_TRUE(d.block<GloryRoadBlock>().rewards.empty());
         }},
        {"41: an item takes one of equal cards and reloads the bag",
         [](MNetData& d) { d.prematch.balance.cjList = {"M:qiubi:5", "P:1001:2", "P:1001:2"}; },
         &MyDatabase::ParseLotteryDraw, R"({"code":0,"data":{"item":"P:1001:2"}})",
         [](MNetData& d, const std::vector<std::string>& queued) {
             // One of the two equal cards goes and the other stays, as each stands for a draw of
             // its own.
             EXPECT_EQ(d.prematch.balance.cjList, (std::vector<std::string>{"M:qiubi:5", "P:1001:2"}));
             EXPECT_EQ(d.prematch.lotteryKind, 0);
             EXPECT_EQ(d.prematch.lotteryItemId, 1001);
             EXPECT_EQ(d.prematch.lotteryItemCount, 2);
             ASSERT_EQ(queued.size(), 1u);
             // rfind with position 0 tests whether the text begins with this call; the parameters
             // after it are left open here.
             EXPECT_EQ(queued[0].rfind("c=init/data", 0), 0u);
         }},
        {"41: research points, then the upsert's total", [](MNetData& d) { d.money.yanjiu = 10; },
         &MyDatabase::ParseLotteryDraw, R"({"code":0,"data":{"item":"M:yanjiu:30"},"upsert":{"M":"M:yanjiu:45"}})",
         [](MNetData& d, const std::vector<std::string>& queued) {
             // The total is 45, the value from upsert, and not 10 + 30 = 40. The upsert has to be
             // applied after the gain, or the gain would be counted on top of it.
             EXPECT_EQ(d.prematch.lotteryKind, 1);
             EXPECT_EQ(d.prematch.lotteryYanjiu, 30);
             EXPECT_EQ(d.money.yanjiu, 45);
             EXPECT_TRUE(queued.empty());
         }},
        {"41: ball coins added", [](MNetData& d) { d.money.qiubi = 100; }, &MyDatabase::ParseLotteryDraw,
         R"({"code":0,"data":{"item":"M:qiubi:500"}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // Without an upsert the gain itself is added to the total: 100 + 500 = 600.
             EXPECT_EQ(d.prematch.lotteryKind, 2);
             EXPECT_EQ(d.prematch.lotteryQiubi, 500);
             EXPECT_EQ(d.money.qiubi, 600);
         }},
        {"41: a short entry changes nothing", [](MNetData& d) { d.prematch.balance.cjList = {"P:1"}; },
         &MyDatabase::ParseLotteryDraw, R"({"code":0,"data":{"item":"P:1"}})",
         [](MNetData& d, const std::vector<std::string>& queued) {
             EXPECT_TRUE(d.prematch.balance.cjList.empty());  // the equal entry still leaves the list
             // "P:1" has no count, so no item is recorded and there is no reason to reload the
             // bag.
             EXPECT_EQ(d.prematch.lotteryItemId, 0);
             EXPECT_TRUE(queued.empty());
         }},
        {"39: the fail-guide state", nullptr, &MyDatabase::ParseFailGuideFC,
         R"({"code":0,"data":{"pveFNum":3,"pveFGet":"2","item":"P:1001:1,M:euro:5"}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // The item list is kept as one string, not split into entries.
             const MatchRoadBlock& m = d.block<MatchRoadBlock>();
             EXPECT_EQ(m.pveFNum, 3);
             EXPECT_EQ(m.pveFGet, 2);
             EXPECT_EQ(m.failItem, "P:1001:1,M:euro:5");
         }},
        {"40: the bag is reloaded", nullptr, &MyDatabase::ParseFailGuideGetFG, R"({"code":0,"data":{}})",
         [](MNetData&, const std::vector<std::string>& queued) {
             // The answer has no content to store, so the request it queues is its whole effect.
             // Empty parameters are still written out.
             EXPECT_EQ(queued, (std::vector<std::string>{"c=init/data&sid=s1&dbc=7&hash=props&key=&sk=&sv="}));
         }},
        {"16: the other manager's squad replaced", [](MNetData& d) { d.squad.otherTeam[5] = SPlayerBaseInfo(); },
         &MyDatabase::ParseInitGetTeam, R"({"code":0,"data":{"hero":[{"id":1,"key":70,"lv":40},{"id":2,"key":71}]}})",
         [](MNetData& d, const std::vector<std::string>&) {
             // The player put in under key 5 must be gone. Merging the answer into the old squad
             // would give three players and not two.
             EXPECT_EQ(d.squad.otherTeam.size(), 2u);
             EXPECT_EQ(d.getPlayerInfoFromGetTeamByKey(70).lv, 40);
         }},
        {"26: the open stage", nullptr, &MyDatabase::ParseWorldTourStage, R"({"code":0,"data":[2,5,"31"]})",
         [](MNetData& d, const std::vector<std::string>&) {
             // The answer is a plain array, so position alone decides: race, chapter, team. The
             // last one is a string here and is read as a number all the same.
             const MatchRoadBlock::OpenStage& s = d.block<MatchRoadBlock>().mOpenStage;
             EXPECT_EQ(s.raceId, 2);
             EXPECT_EQ(s.chapterId, 5);
             EXPECT_EQ(s.teamId, 31);
         }},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own state. The reference d is taken after destroy(), because one
        // taken before would point to a deleted object.
        MNetData::destroy();
        MNetData& d = *MNetData::share();
        // Calling an empty std::function would throw, so cases without a start state are skipped
        // here.
        if (c.before) c.before(d);
        MyDatabase* front = MyDatabase::share();
        (front->*c.parse)(NetAnswer(c.body));
        // Draining also empties the queue, so a request from one case can't show up in the next.
        c.check(d, drain());
    }
}

}  // namespace
