// The welfare events' claim calls and what their info and claim answers
// leave in the game state.
#include <gtest/gtest.h>

#include "data/MNetData.h"
#include "events/EventCalls.h"
#include "events/WelfareState.h"
#include "support/CallsFixture.h"
#include "standin/StandInServer.h"

#include <chrono>
#include <thread>

namespace {

using testsupport::UrlCase;

// The fixture serves two kinds of test. Most hand a literal answer straight to a parser and read
// the state through w(); the loopback test uses pump() to drive the real queue and transfer.
class WelfareCallsTest : public testsupport::CallsFixture {
protected:
    // Looked up on each call, so it stays valid after a test destroys the shared state.
    WelfareState& w() { return MNetData::share()->block<WelfareState>(); }
    // Bounded pump: the queue sends, the worker fetches, the answer is parsed.
    void pump() {
        // Both conditions are needed, since work may be waiting in the queue or sitting in an open
        // transfer. The cap of 3000 rounds, each sleeping at least 1 ms, gives up after roughly
        // three seconds or more. Running out is not reported here, so callers must check the
        // outcome themselves.
        for (int i = 0; i < 3000 && (NetQueue::share()->size() > 0 || db->isTransferOpen()); ++i) {
            NetQueue::share()->execute();
            db->receiveData();
            // The pause gives the worker thread time to fetch; without it the rounds could be used
            // up before an answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

}  // namespace

TEST_F(WelfareCallsTest, EachClaimCallSendsItsIdAndTierParameter) {
    // The tier parameter's name depends on the kind: lv for uplv, pos for the exchange, key for
    // most others, and none where the event has a single reward or a ranking. A wrong name would
    // still build a well-formed URL, so the whole string is compared.
    testsupport::expectQueuedUrls({
        {[this] { db->RUpLvActivities_getReward(31, 20); }, PT_ActivitiesUpLvGetReward,
         "c=huodong/reuplv&sid=s1&dbc=7&id=31&lv=20"},
        {[this] { db->RActivitiesMoneyGetReward(31, 3002); }, PT_ActivitiesMoneyGetReward,
         "c=huodong/remoney&sid=s1&dbc=7&id=31&key=3002"},
        {[this] { db->RActivitiesMoneyBuyPlan(31, 3001); }, PT_ActivitiesMoneyBuyPlan,
         "c=huodong/buymoney&sid=s1&dbc=7&id=31&key=3001"},
        {[this] { db->RActivitiesCollectReward(31, 2); }, PT_ActivitiesCollectGetReward,
         "c=huodong/exchange&sid=s1&dbc=7&id=31&pos=2"},
        {[this] { db->RActivitiesRewardGetReward(31); }, PT_ActivitiesRewardGetReward,
         "c=huodong/reaward&sid=s1&dbc=7&id=31"},
        {[this] { db->RActivitiesAllCostReward(31, 500); }, PT_ActivitiesallcostGetReward,
         "c=huodong/reorder&sid=s1&dbc=7&id=31&key=500"},
        {[this] { db->RActivitiesAllEuroCostReward(31, -1); }, PT_ActivitiesallEuroCostReward,
         "c=huodong/reuro&sid=s1&dbc=7&id=31&key=-1"},
        {[this] { db->RActivitiesTeamApGetReward(31, 9000); }, PT_ActivitiesTeamApGetAward,
         "c=huodong/reapup&sid=s1&dbc=7&id=31&key=9000"},
        {[this] { db->RActivitiesStageGetaward(31, 4); }, PT_ActivitiesStageGetaward,
         "c=huodong/restage&sid=s1&dbc=7&id=31&key=4"},
        {[this] { db->RActivitiesSortlvGetaward(31); }, PT_ActivitiesSortlvGetreward,
         "c=huodong/resortlv&sid=s1&dbc=7&id=31"},
        {[this] { db->RSinglexchangeGetAward(31, 6); }, PT_ActivitiesSingleExchangeAward,
         "c=huodong/resingle&sid=s1&dbc=7&id=31&key=6"},
        // The gift code is sent as typed, only percent-encoded; empty too.
        {[this] { db->RExchangeReward("a&b=c+d#e%f g"); }, PT_ExchangeReward,
         "c=huodong/code&sid=s1&dbc=7&code=a%26b%3Dc%2Bd%23e%25f%20g"},
        {[this] { db->RExchangeReward(""); }, PT_ExchangeReward, "c=huodong/code&sid=s1&dbc=7&code="},
    });
}

// Every tier kind whose info and claim answers share one reader: the period,
// the tiers by their key, a claim answer listing fewer tiers, an answer
// without "info", one without a list, and text that is not JSON.
TEST_F(WelfareCallsTest, TierAnswersReplaceTheTiersAndKeepAnOldPeriod) {
    // Member pointers let one test body run over six kinds whose parsers, periods and maps are
    // separate members.
    struct Kind {
        const char* name;
        void (MyDatabase::*info)(const NetAnswer&);
        void (MyDatabase::*claim)(const NetAnswer&);
        // A pointer to member instead of a reference, because the state is destroyed for each kind
        // and the period must be looked up in the new one.
        ActivityPeriod WelfareState::*period;
        // The maps hold different tier types, so each kind supplies its own function that reduces
        // its map to the keys.
        std::function<std::vector<int>(WelfareState&)> keys;
    };
    // Works for any of the maps. Iteration gives the keys in ascending order, so the answer's 30,
    // 10, 20 is compared as 10, 20, 30.
    auto keysOf = [](const auto& m) {
        std::vector<int> k;
        for (const auto& e : m) k.push_back(e.first);
        return k;
    };
    const Kind kinds[] = {
        {"uplv", &MyDatabase::ParseUPLVActivities, &MyDatabase::ParseUPLVActivitiesGetReward, &WelfareState::UpLvtime,
         [&](WelfareState& s) { return keysOf(s.ActivitiesUpLvMap); }},
        {"order", &MyDatabase::ParseActivitiesAllCost, &MyDatabase::ParseActivitiesAllCostGetReward,
         &WelfareState::AllCosttime, [&](WelfareState& s) { return keysOf(s.ActivitiesAllCostMap); }},
        {"euro", &MyDatabase::ParseActivitiesEuroCost, &MyDatabase::ParseActivitiesEuroCostReward,
         &WelfareState::EuroCosttime, [&](WelfareState& s) { return keysOf(s.ActivitiesEuroCostMap); }},
        {"apup", &MyDatabase::ParseActivitiesTeamAp, &MyDatabase::ParseActivitiesTeamApGetAward,
         &WelfareState::TeamAptime, [&](WelfareState& s) { return keysOf(s.ActivitiesTeamApMap); }},
        {"stage", &MyDatabase::ParseActivitiesStageInfo, &MyDatabase::ParseActivitiesStageGetAward,
         &WelfareState::Stagetime, [&](WelfareState& s) { return keysOf(s.ActivitiesStageMap); }},
        {"single", &MyDatabase::ParseActivitiesSinglexchange, &MyDatabase::ParseActivitiesSingleExchangeAward,
         &WelfareState::Singletime, [&](WelfareState& s) { return keysOf(s.ActivitiesSingleMap); }},
    };
    MyDatabase* d = MyDatabase::share();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Each kind starts from an empty state, so nothing read below can come from an earlier
        // kind.
        MNetData::destroy();
        (d->*k.info)(R"({"code":0,"data":{"info":{"start":"100","end":200},"list":[
            {"key":30,"lv":30,"award":"P:1:1","ok":1},{"key":10,"lv":10,"ok":"-1"},{"key":20,"lv":20,"ok":0}]}})");
        // The start was sent as the string "100" and the end as the number 200; both must be read.
        EXPECT_EQ((w().*k.period).startime, 100);
        EXPECT_EQ((w().*k.period).endtime, 200);
        // Each row carries the same number as "key" and "lv" because the uplv reader files its
        // tiers by "lv", as its rows without a key in the next test show. One answer can then
        // serve all six kinds.
        EXPECT_EQ(k.keys(w()), (std::vector<int>{10, 20, 30}));

        (d->*k.claim)(R"({"code":0,"data":{"list":[{"key":20,"lv":20,"ok":0}]}})");
        EXPECT_EQ((w().*k.period).startime, 100);  // no "info": the period stays
        // The claim answer replaces the tiers and does not merge them: 10 and 30 are gone because
        // it lists only 20.
        EXPECT_EQ(k.keys(w()), (std::vector<int>{20}));

        // Not JSON: the tiers are emptied first all the same, the period stays.
        (d->*k.info)("<html>busy</html>");
        EXPECT_TRUE(k.keys(w()).empty());
        EXPECT_EQ((w().*k.period).endtime, 200);
        (d->*k.claim)(R"({"code":0,"data":{"list":[{"key":20,"lv":20,"ok":0}]}})");
        (d->*k.info)(R"({"code":0,"data":{"list":"none"}})");
        // The claim just before put tier 20 back, so an empty map proves that a "list" of the
        // wrong type clears it too.
        EXPECT_TRUE(k.keys(w()).empty());
    }
}

TEST_F(WelfareCallsTest, TierFieldsOfEachKind) {
    // The answers here have no "code" field, and the fields are read all the same.
    db->ParseUPLVActivities(R"({"data":{"list":[{"lv":"30","award":"P:10:2","ok":1},{"lv":5,"ok":-1}]}})");
    // Two containers hold the uplv tiers: this vector keeps the order in which the server listed
    // them, while the map is keyed by level. Code that shows tiers in the server's order needs the
    // vector.
    EXPECT_EQ(w().ActivitiesUpLvLevels, (std::vector<int>{30, 5}));  // answer order
    EXPECT_EQ(w().ActivitiesUpLvMap.at(30).award, "P:10:2");
    // The value is kept with its sign, so -1 stays distinct from 0 and 1.
    EXPECT_EQ(w().ActivitiesUpLvMap.at(5).ok, -1);

    db->ParseActivitiesStageInfo(R"({"data":{"list":[{"key":2,"name":"Final","award":"M:euro:5","ok":1}]}})");
    EXPECT_EQ(w().ActivitiesStageMap.at(2).name, "Final");

    db->ParseActivitiesSinglexchange(R"({"data":{"list":[{"key":1,"A":"60","B":300,"ok":1}]}})");
    EXPECT_EQ(w().ActivitiesSingleMap.at(1).A, 60);
    EXPECT_EQ(w().ActivitiesSingleMap.at(1).B, 300);

    // Ranking tiers go by their place in the answer, not by rank.
    db->ParseActivitiesSortlv(R"({"data":{"list":[{"start":1,"end":1,"ok":1},{"start":2,"end":10,"award":"x"}]}})");
    // Checked before the at() calls. The keys are 0 and 1, the positions of the rows, although the
    // ranks start at 1 and 2.
    ASSERT_EQ(w().ActivitiesSortlvMap.size(), 2u);
    EXPECT_EQ(w().ActivitiesSortlvMap.at(0).end, 1);
    EXPECT_EQ(w().ActivitiesSortlvMap.at(1).start, 2);
    EXPECT_EQ(w().ActivitiesSortlvMap.at(1).end, 10);
}

TEST_F(WelfareCallsTest, PlansAreReadByTheirFourIdsAndAMissingOneIsEmpty) {
    // Unlike the other kinds, "list" is an object keyed by plan id. The reader asks for its fixed
    // ids and ignores the rest, which is why 9999 is dropped. Ids and prices may be strings or
    // numbers.
    db->ParseActivitiesMoney(R"({"data":{"list":{
        "3001":{"id":3001,"PC":"M:euro:100","day":"M:euro:10","price":"100","ok":1,"buy":0,"dnum":3,"heroname":"h"},
        "3002":{"id":"3002","buy":1},"3003":{"id":3003},"9999":{"id":9999}}}})");
    const auto& plans = w().ActivitiesMoneyMap;
    // The map is filed by the id read from each plan. The absent 3004 reads as an empty plan with
    // id 0, so it takes key 0: three real plans plus that one make four.
    ASSERT_EQ(plans.size(), 4u);  // 3001-3003 and the missing 3004 under 0
    EXPECT_EQ(plans.count(9999), 0u);
    // Anything that walks the map has to expect this blank entry.
    EXPECT_EQ(plans.at(0).PC, "");
    EXPECT_EQ(plans.at(3001).day, "M:euro:10");
    EXPECT_EQ(plans.at(3001).price, 100);
    EXPECT_EQ(plans.at(3001).dnum, 3);
    EXPECT_EQ(plans.at(3002).buy, 1);

    db->ParseActivitiesMoneyGetReward(R"({"data":{}})");
    // With no "list" at all the map ends up empty, without even the blank entry that a single
    // missing plan leaves.
    EXPECT_TRUE(w().ActivitiesMoneyMap.empty());
    // Stored again so that the emptiness after the unreadable purchase answer means something.
    db->ParseActivitiesMoney(R"({"data":{"list":{"3001":{"id":3001}}}})");
    db->ParseActivitiesMoneyBuyPlan("busy");  // not JSON: emptied first all the same
    EXPECT_TRUE(w().ActivitiesMoneyMap.empty());
}

// A purchase sets the euro only from the upsert's own "euro" entry.
TEST_F(WelfareCallsTest, BuyingAPlanTakesTheEuroOnlyFromItsEuroEntry) {
    // Each row is an "upsert" fragment and the euro expected after it, starting from 500. In the
    // second row the entry is a new balance, not an amount to add, so 500 becomes 50 rather than
    // 550.
    const struct {
        const char* upsert;
        int euro;
    } cases[] = {
        {R"("upsert":{"M":"M:point:10"})", 500},
        {R"("upsert":{"M":"M:point:10,M:euro:50"})", 50},
        {R"("upsert":{"mail":2})", 500},
    };
    for (const auto& c : cases) {
        // Reset for every row, as the second one changes it.
        MNetData::share()->setEuro(500);
        // The fragment is spliced in after "data", and the last brace closes the whole answer.
        db->ParseActivitiesMoneyBuyPlan(std::string(R"({"code":0,"data":{"list":{}},)") + c.upsert + "}");
        EXPECT_EQ(MNetData::share()->money.euro, c.euro) << c.upsert;
    }
}

TEST_F(WelfareCallsTest, ExchangeRowsAndTheOneRewardEvent) {
    db->ParseActivitiesCollectWord(R"({"data":{"info":{"id":"8","start":1,"end":2,"html":"t"},
        "list":[{"pos":1,"con":"P:5:2","award":"P:6:1"},{"pos":"2","con":"P:5:1,P:7:1"}]}})");
    // The event's id arrives as "8" and is stored as a number, like the second row's "pos".
    EXPECT_EQ(w().CollectWordInfo.id, 8);
    EXPECT_EQ(w().CollectWordInfo.html, "t");
    ASSERT_EQ(w().ActivitiesCollectWordList.size(), 2u);
    EXPECT_EQ(w().ActivitiesCollectWordList[1].pos, 2);
    EXPECT_EQ(w().ActivitiesCollectWordList[1].con, "P:5:1,P:7:1");
    db->ParseActivitiesCollectWord(R"({"data":{"list":[]}})");
    EXPECT_TRUE(w().ActivitiesCollectWordList.empty());
    // Rows and info follow different rules: the rows are replaced by every answer, the info only
    // by an answer that brings one.
    EXPECT_EQ(w().CollectWordInfo.id, 8);  // no "info": kept
    // One row is put back first, since the list was already empty and the next check would prove
    // nothing.
    db->ParseActivitiesCollectWord(R"({"data":{"list":[{"pos":1}]}})");
    db->ParseActivitiesCollectWord("busy");  // not JSON: the rows emptied, the info kept
    EXPECT_TRUE(w().ActivitiesCollectWordList.empty());
    EXPECT_EQ(w().CollectWordInfo.html, "t");

    // "ok" sits beside "info" and not inside it, so the two can arrive separately. The answer with
    // only "ok":0 below updates the flag and keeps the award.
    db->ParseActivitiesReward(R"({"data":{"ok":1,"info":{"award":"M:euro:9","html":"h","start":5,"end":"6"}}})");
    EXPECT_EQ(w().RewardInfo.award, "M:euro:9");
    EXPECT_EQ(w().RewardInfo.endtime, 6);
    EXPECT_EQ(w().RewardInfo.ok, 1);
    db->ParseActivitiesReward(R"({"data":{"ok":0}})");
    EXPECT_EQ(w().RewardInfo.award, "M:euro:9");
    EXPECT_EQ(w().RewardInfo.ok, 0);
    // The flag is raised to 1 first, because a flag wrongly cleared by the unreadable answer could
    // not be told from the 0 stored just before.
    db->ParseActivitiesReward(R"({"data":{"ok":1}})");
    db->ParseActivitiesReward("busy");  // not JSON: nothing of it is cleared
    EXPECT_EQ(w().RewardInfo.ok, 1);
    EXPECT_EQ(w().RewardInfo.award, "M:euro:9");

    // The exchange, one-reward claim and gift-code answers store nothing.
    MNetData::share()->setEuro(7);
    // Each of the three answers offers a euro balance of 1 against the stored 7. The balance
    // staying at 7 shows that these parsers do not apply the "upsert" themselves.
    db->ParseActivitiesCollectWordreward(R"({"data":{"list":[]},"upsert":{"M":"M:euro:1"}})");
    db->ParseActivitiesReward_getReward(R"({"data":{"ok":0},"upsert":{"M":"M:euro:1"}})");
    db->ParesExchangeReward(R"({"data":[],"upsert":{"M":"M:euro:1"}})");
    EXPECT_EQ(MNetData::share()->money.euro, 7);
    EXPECT_EQ(w().ActivitiesCollectWordList.size(), 0u);
    // The claim answer said "ok":0, yet the flag is still 1; only the info answer changes it.
    EXPECT_EQ(w().RewardInfo.ok, 1);
}

// A second event list replaces the tabs; an ended kind keeps its last id and
// a kind listed again takes its new one.
TEST_F(WelfareCallsTest, ASecondEventListReplacesKindsAndOverwritesIds) {
    ActivitiesState& a = MNetData::share()->block<ActivitiesState>();
    db->ParseShowActivities(R"({"data":{"list":[{"type":"uplv","id":5},{"type":"euro","id":6}]}})");
    db->ParseShowActivities(R"({"data":{"list":[{"type":"code","id":2},{"type":"euro","id":8}]}})");
    // Tabs follow the order of the latest answer, and uplv, which it no longer lists, is gone.
    EXPECT_EQ(a.ShowActivitiesKinds, (std::vector<std::string>{"code", "euro"}));
    ASSERT_EQ(a.ShowActivitiesList.size(), 2u);
    EXPECT_EQ(a.ShowActivitiesList[1].id, 8);
    // The id lookup is kept apart from the tabs and is only added to or overwritten. So uplv still
    // gives 5 after its tab has gone, while euro moves from 6 to 8.
    EXPECT_EQ(a.GetIdforReq("uplv"), 5);
    EXPECT_EQ(a.GetIdforReq("euro"), 8);
    EXPECT_EQ(a.GetIdforReq("code"), 2);
}

// Over loopback: the server reads back each gift code exactly as typed, and a
// claim answer replaces the stored tiers.
TEST_F(WelfareCallsTest, CodesAndClaimsThroughTheStandInServer) {
    testsupport::StandInServer server;
    ASSERT_TRUE(server.start());
    // The answer omits tier 10's award and flags tier 20, so the stored tiers at the end can only
    // have come from this claim.
    server.answer("huodong/reuplv", R"({"code":0,"data":{"list":[{"lv":10,"ok":0},{"lv":20,"ok":1}]}})");
    // From here on the calls go to the loopback server, so this must come before the first
    // request.
    db->setUrlRootSetting(server.urlRoot());
    // The codes cover characters that have a meaning in a query string, a space, multi-byte UTF-8
    // text and the empty code.
    const std::string codes[] = {"a&b=c+d#e%f", "two words", "\xc3\xa9t\xc3\xa9-\xe2\x82\xac", ""};
    // Each request is pumped to its end before the next is queued, which keeps the recorded order
    // equal to the order of the codes.
    for (const std::string& code : codes) {
        db->RExchangeReward(code);
        pump();
    }
    db->RUpLvActivities_getReward(31, 10);
    pump();
    const std::vector<testsupport::RecordedRequest> r = server.requests();
    // Four codes and one claim. ASSERT stops the test here if a pump ran out, before the indexing
    // below.
    ASSERT_EQ(r.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].call, "huodong/code");
        EXPECT_EQ(r[i].param("code"), codes[i]);
        // For the empty code an equal value is not enough; the count shows that the parameter was
        // really sent, with nothing after the equals sign.
        EXPECT_EQ(r[i].params.count("code"), 1u);
    }
    EXPECT_EQ(r[4].param("id"), "31");
    EXPECT_EQ(r[4].param("lv"), "10");
    EXPECT_EQ(w().ActivitiesUpLvLevels, (std::vector<int>{10, 20}));
    EXPECT_EQ(w().ActivitiesUpLvMap.at(20).ok, 1);
    server.stop();
}
