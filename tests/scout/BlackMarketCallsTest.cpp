// The black market's calls: the URLs their builders queue and what their
// parsers keep of good, partial and malformed answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/NetPacketReqBase.h"
#include "scout/BlackMarketState.h"
#include "support/CallsFixture.h"

namespace {

// The tests hand answer texts to the parsers of `db` and then read what those left in the shared
// market block.
class BlackMarketCallsTest : public testsupport::CallsFixture {
protected:
    // Looked up again at each use, so that a test which destroys MNetData midway does not hold on
    // to a block from before.
    static BlackMarketBlock& b() { return blackmarket::block(); }
    // Three slots: a drawn one, one without `hero`, one with a null hero.
    void threeSlots() {
        // The prices come out as 1200, 300 and 0: the fraction of 300.9 is cut off, and a price in
        // qiubi does not count as hsjy. The two lists run in parallel, one entry per slot.
        db->ParseBlackMarketInfo(std::string(R"({"code":0,"data":[
            {"hero":{"id":5,"key":50,"name":"Ana"},"sub":"M:hsjy:1200"},
            {"sub":"M:hsjy:300.9"},
            {"hero":null,"sub":"M:qiubi:80"}]})"));
        ASSERT_EQ(b().mBlackMarketPlayers.size(), 3u);
        ASSERT_EQ(b().mBlackMarketPrices.size(), 3u);
    }
    std::vector<int> prices() const {
        std::vector<int> out;
        for (const auto& p : b().mBlackMarketPrices) out.push_back(p.price);
        return out;
    }
};

}  // namespace

TEST_F(BlackMarketCallsTest, BuildersQueueTheirUrls) {
    // Each row holds the call, the packet type it must queue and the URL. The '@' in the config
    // key has to go out as %40.
    testsupport::expectQueuedUrls({
        {[this] { db->RGetBlackMarketInfoPacket(); }, PT_BlackMarketInfo, "c=hsjy/getInfo&sid=s1&dbc=7"},
        {[this] { db->RBuyBlackMarketPlayerPacket(2); }, PT_BuyBlackMarketPlayer, "c=hsjy/buy&sid=s1&dbc=7&id=2"},
        {[this] { db->RSignBlackMarketPlayerPacket(3); }, PT_SignBlackMarketPlayer,
         "c=hsjy/qianyue&sid=s1&dbc=7&id=3"},
        {[this] { db->RGetBlackMarketTurnTableInfo(); }, PT_GetBlackMarketTurnTableInfo, "c=hsjy/lotShow&sid=s1&dbc=7"},
        {[this] { db->RDoBlackMarketTurnTable(); }, PT_DoBlackMarketTurnTable, "c=hsjy/lottery&sid=s1&dbc=7"},
        {[this] { db->RGetBlackMarketTurnTableRankInfo(2); }, PT_GetBlackMarketTurnTableRankInfo,
         "c=hsjy/lotRank&sid=s1&dbc=7&pag=2"},
        {[this] { db->RGetBlackMarketTurnTableRankConfig(); }, PT_GetBlackMarketTurnTableRankConfig,
         "c=init/config&sid=s1&dbc=7&key=qiutan%40lotAdd"},
    });
}

TEST_F(BlackMarketCallsTest, PriceRule) {
    struct Case { const char* sub; int price; };
    // The price is the number after "M:hsjy:", cut to an int. Another currency, a missing or
    // non-numeric amount and one beyond the range of int, such as 1e30, all give 0.
    for (const Case& c : std::vector<Case>{{"M:hsjy:1200", 1200},
                                           {"M:hsjy:99.7", 99},
                                           {"M:qiubi:1200", 0},
                                           {"M:hsjy", 0},
                                           {"", 0},
                                           {"M:hsjy:abc", 0},
                                           {"M:hsjy:1e30", 0}}) {
        EXPECT_EQ(blackmarket::priceOf(c.sub), c.price) << c.sub;
    }
}

TEST_F(BlackMarketCallsTest, InfoAnswerFillsSlotsAndPricesInOrder) {
    threeSlots();
    EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(0).name, "Ana");
    EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(1).id, 0);  // undrawn
    EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(2).id, 0);
    // An id of 0 therefore means either an undrawn slot or no slot at all; callers cannot tell the
    // two apart from it.
    EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(9).id, 0);  // absent: the default
    EXPECT_EQ(prices(), (std::vector<int>{1200, 300, 0}));

    // Unusable answers keep the slots.
    for (const char* bad : {"not json", R"({"code":0})", R"({"code":0,"data":null})", R"({"code":0,"data":{"a":1}})"}) {
        // These are parsed on top of the three good slots. Missing, null or non-list data must be
        // turned down before either list is cleared, or players and prices would no longer match.
        SCOPED_TRACE(bad);
        db->ParseBlackMarketInfo(std::string(bad));
        EXPECT_EQ(b().mBlackMarketPlayers.size(), 3u);
        EXPECT_EQ(prices().size(), 3u);
    }
}

TEST_F(BlackMarketCallsTest, BuyAnswerKeepsTheDrawAndFillsOnlyItsSlot) {
    threeSlots();
    // The `id` 23 picks the winner out of the five heroes, so slot 1 gets "c". The `sub` beside it
    // becomes that slot's new price, 300 to 2500, and `upsert` sets the money to 40.
    db->ParseBuyBlackMarketPlayer(std::string(R"({"code":0,"data":{"id":23,"pos":1,"sub":"M:hsjy:2500","heros":[
        {"id":21,"name":"a"},{"id":22,"name":"b"},{"id":23,"name":"c"},{"id":24,"name":"d"},{"id":25,"name":"e"}]},
        "upsert":{"M":"M:hsjy:40"}})"));
    ASSERT_EQ(b().mBlackMarketDrawPlayers.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(b().mBlackMarketDrawPlayers[i].id, 21 + static_cast<int>(i));
    EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(1).name, "c");
    EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(0).name, "Ana");
    EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(2).id, 0);
    EXPECT_EQ(prices(), (std::vector<int>{1200, 2500, 0}));
    EXPECT_EQ(static_cast<long long>(MNetData::share()->money.hsjy), 40);

    // A `pos` naming no slot changes no slot and no price.
    for (const char* pos : {"3", "-1", "99999999999"}) {
        SCOPED_TRACE(pos);
        // `pos` comes last so that the loop can append a number and close both braces. 99999999999
        // does not fit a 32-bit int and must not wrap round to some real slot.
        const std::string head = R"({"code":0,"data":{"id":7,"sub":"M:hsjy:1","heros":[{"id":7}],"pos":)";
        db->ParseBuyBlackMarketPlayer(head + pos + "}}");
        EXPECT_EQ(b().mBlackMarketPlayers.size(), 3u);
        EXPECT_EQ(prices(), (std::vector<int>{1200, 2500, 0}));
        // The list of drawn faces is still replaced, five entries by one, although no slot takes
        // the winner.
        EXPECT_EQ(b().mBlackMarketDrawPlayers.size(), 1u);
    }
}

TEST_F(BlackMarketCallsTest, SignAnswerMovesThePlayerIntoTheSquad) {
    struct Case {
        const char* name;
        const char* body;
        // The slot named in the request; it counts when the answer brings no `pos`.
        int askedSlot;
        int emptied;  // -1: no slot emptied
        bool signedIn;
    };
    // In the first row the request asks for slot 2 but the answer says 0, and the answer wins.
    // With a `pos` outside the slots the player still joins the squad and no slot is emptied;
    // without a usable H list neither happens, even though `pos` is good.
    const std::vector<Case> cases = {
        {"with pos", R"({"code":0,"data":{"pos":0},"upsert":{"H":[{"id":5,"key":50,"name":"Ana"}]}})", 2, 0, true},
        // Without data the slot the request named is emptied, not slot 0.
        {"without data", R"({"code":0,"upsert":{"H":[{"id":5,"key":50,"name":"Ana"}]}})", 2, 2, true},
        {"without H", R"({"code":0,"data":{"pos":0},"upsert":{}})", 0, -1, false},
        {"H not a list", R"({"code":0,"data":{"pos":0},"upsert":{"H":{"id":5}}})", 0, -1, false},
        {"pos outside", R"({"code":0,"data":{"pos":8},"upsert":{"H":[{"id":5,"key":50}]}})", 0, -1, true},
        {"not json", "{", 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from fresh data, or key 50 signed in by an earlier row would still be in
        // the squad and hide a failure.
        MNetData::destroy();
        NetQueue::share()->clear();
        db->ParseBlackMarketInfo(std::string(R"({"code":0,"data":[{"hero":{"id":5,"key":50}},{"hero":{"id":6}},
            {"hero":{"id":8}}]})"));
        // The request has to come before the answer is parsed: the row without data relies on the
        // slot asked for here.
        db->RSignBlackMarketPlayerPacket(c.askedSlot);
        db->ParseSignBlackMarketPlayerPacket(std::string(c.body));
        ASSERT_EQ(b().mBlackMarketPlayers.size(), 3u);
        // All three slots start filled with ids 5, 6 and 8, so just the emptied one may read 0.
        // With -1 no index matches and all three must still be filled.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(b().getBlackMaarketPlayerBaseInfo(s).id > 0, s != c.emptied) << s;
        EXPECT_EQ(MNetData::share()->squad.players.count(50), c.signedIn ? 1u : 0u);
    }
}

TEST_F(BlackMarketCallsTest, TurnTableCellsAndSpins) {
    db->ParseGetBlackMarketTurnTableInfo(std::string(R"({"code":0,"data":{"list":[
        {"id":1,"type":0,"award":"M:hsjy:5"},{"id":2,"type":2,"award":"P:1001:1"},{"id":3,"type":-1}]}})"));
    ASSERT_EQ(b().mTurnTable.size(), 3u);
    // `type` is kept as a flag that is true for positive values; 0 and -1 both read as false.
    EXPECT_FALSE(b().getTurnTableInfo(1).type);
    EXPECT_TRUE(b().getTurnTableInfo(2).type);
    EXPECT_EQ(b().getTurnTableInfo(2).award, "P:1001:1");
    EXPECT_FALSE(b().getTurnTableInfo(3).type);
    EXPECT_EQ(b().getTurnTableInfo(4).id, 0);

    struct Spin { const char* body; int id; bool gold; bool mail; };
    // The gold ball flag follows a positive type. The one row that must queue the mail count
    // request has an item award, "P:1001:1"; the last row has a positive type but no award and
    // queues nothing.
    const std::vector<Spin> spins = {
        {R"({"code":0,"data":{"id":4,"type":0,"award":"M:hsjy:5"}})", 4, false, false},
        {R"({"code":0,"data":{"id":2,"type":3,"award":"P:1001:1"}})", 2, true, true},
        {R"({"code":0,"data":{"id":7,"type":-1,"award":"M:qiubi:5"}})", 7, false, false},
        {R"({"code":0,"data":{"id":8,"type":1}})", 8, true, false},
    };
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.body);
        // Emptied for each row, so the size below counts what this one spin queued.
        NetQueue::share()->clear();
        db->ParseDoBlackMarketTurnTable(std::string(s.body));
        EXPECT_EQ(b().mTurnTableWonId, s.id);
        EXPECT_EQ(b().mTurnTableWonGoldBall, s.gold);
        ASSERT_EQ(NetQueue::share()->size(), s.mail ? 1u : 0u);
        if (s.mail) {
            EXPECT_EQ(NetQueue::share()->getCommandBegin()->getCmd(), PT_GetMailMessageNumber);
        }
    }
    // Nothing read from a broken spin.
    db->ParseDoBlackMarketTurnTable(std::string("[1,"));
    // The id of the last good spin, 8, stays in place.
    EXPECT_EQ(b().mTurnTableWonId, 8);
}

TEST_F(BlackMarketCallsTest, RankPagesAndRewardRows) {
    // Not being ranked is a negative number because 0 is a real rank: the first player in the list
    // has sort 0.
    EXPECT_LT(b().mGoldBallSelfSort, 0);  // not ranked before any answer
    db->ParseGetBlackMarketTurnTableRankInfo(std::string(R"({"code":0,"data":{"self":{"sort":4,"num":9},"size":3,
        "page":1,"list":[{"uid":11,"name":"x","sort":0,"num":30},{"uid":12,"name":"y","sort":1,"num":20}]}})"));
    EXPECT_EQ(b().mGoldBallSelfSort, 4);
    EXPECT_EQ(b().mGoldBallSelfNum, 9);
    EXPECT_EQ(b().mGoldBallPageCount, 3);
    EXPECT_EQ(b().getPlayerGoldBallInfo(1).name, "y");
    EXPECT_EQ(b().getPlayerGoldBallInfo(1).uid, 12);

    // A page without `self` keeps the own place; only the last page stays.
    db->ParseGetBlackMarketTurnTableRankInfo(std::string(R"({"code":0,"data":{"size":3,"page":2,
        "list":[{"uid":13,"name":"z","sort":10,"num":5}]}})"));
    EXPECT_EQ(b().mGoldBallSelfSort, 4);
    EXPECT_EQ(b().mGoldBallSelfNum, 9);
    EXPECT_EQ(b().mGoldBallPage, 2);
    ASSERT_EQ(b().mGoldBallRanks.size(), 1u);
    // Entries are found by their `sort` and not by their position: 10 finds the single entry of
    // page 2, while 0, which belonged to page 1, now gives the default with an empty name.
    EXPECT_EQ(b().getPlayerGoldBallInfo(10).num, 5);
    EXPECT_EQ(b().getPlayerGoldBallInfo(0).name, "");

    db->ParseGetBlackMarketTurnTableRankConfig(std::string(R"({"code":0,"data":[
        {"id":1,"start":1,"end":1,"award":"M:hsjy:500,P:1001:2"},{"id":2,"start":2,"end":10,"award":"M:hsjy:100"}]})"));
    ASSERT_EQ(b().mGoldBallRewards.size(), 2u);
    EXPECT_EQ(b().getGoldBallReward(2).end, 10);
    EXPECT_EQ(b().getGoldBallReward(1).award, "M:hsjy:500,P:1001:2");
    // 3 lies within the second row's range of 2 to 10 and still finds nothing, so rows are looked
    // up by id and not by place.
    EXPECT_EQ(b().getGoldBallReward(3).award, "");
    db->ParseGetBlackMarketTurnTableRankConfig(std::string(R"({"code":0,"data":null})"));
    // Null data keeps the two rows from before.
    EXPECT_EQ(b().mGoldBallRewards.size(), 2u);
}
