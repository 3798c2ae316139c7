// The club league's calls: the URLs their builders queue, what their
// parsers leave in the league block (and what they leave alone), the costs
// taken only from the answer just parsed, and the clearance price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "support/CallsFixture.h"
#include "worldclub/LeagueState.h"

namespace {

// Both helpers return references into the one shared league state, so whatever a parser writes
// through the database object is visible here at once, with nothing to copy back.
class LeagueCalls : public testsupport::CallsFixture {
protected:
    static LeagueBlock& block() { return league::state(); }
    static ClubLeague& board() { return league::state().mClubLeague; }
};

// Later tests count from these values: two log entries, two players, one row each in base and
// page, group B, rank 7 and 6 pages. The second log entry has a null score list and the opposite
// flags of the first, so both readings of each field are covered.
const char* kBoard = R"({"code":0,"data":{"slvl":"B","time":5000,"money":12,"curNum":1,"maxNum":10,"buyNum":2,
  "lastNum":3,"log":[{"uid":9,"name":"Rival","key":"r-1","pm":4,"init":0,"flag":1,"sc":[2,1]},
                     {"uid":8,"name":"Other","key":"r-2","init":3,"flag":0,"sc":null}],
  "base":[{"name":"Q","lv":30,"AP":900,"ico":"t1","uid":"1000000","order":0}],
  "page":[{"name":"P","uid":"5","order":4}],
  "player":[{"name":"A","uid":"44","order":2},{"name":"B","uid":"45","order":3}],
  "totPage":6,"sort":7,"TMoney":20,"NMoney":["A",3,40],"NTM":9000,"ccd":1,"buySub":2,"hedgeTime":90}})";

}  // namespace

TEST_F(LeagueCalls, BuildersQueueTheirUrls) {
    // Each row holds the builder call, the packet type it must be queued under and the exact URL.
    // The two shop lists share one address and differ only in the type parameter, so the packet
    // type is what tells their answers apart.
    testsupport::expectQueuedUrls({
        {[this] { db->RLeagueGetInfoPacket(4); }, PT_LeagueGetInfo, "c=league/getInfo&sid=s1&dbc=7&maxPage=4"},
        {[this] { db->RLeagueGetPageInfo(2, "S", 4); }, PT_LeagueGetPageInfo,
         "c=league/Page&sid=s1&dbc=7&page=2&slvl=S&maxPage=4"},
        {[this] { db->RLeagueReadyPacket(1000000); }, PT_LeagueReady, "c=league/ready&sid=s1&dbc=7&user=1000000"},
        {[this] { db->RLeagueShopListItemPacket(1); }, PT_LeagueShopListItem, "c=league/shop_list&sid=s1&dbc=7&type=1"},
        {[this] { db->RLeagueShopListPlayerPacket(2); }, PT_LeagueShopListPlayer,
         "c=league/shop_list&sid=s1&dbc=7&type=2"},
        {[this] { db->RLeagueShopBuyPacket(31); }, PT_LeagueShopBuy, "c=league/shop_buy&sid=s1&dbc=7&id=31"},
        {[this] { db->RLeagueChangeSanPacket("A", 4); }, PT_LeagueChangeSan,
         "c=league/chSlvl&sid=s1&dbc=7&slvl=A&maxPage=4"},
        {[this] { db->RLeagueClearPacket(); }, PT_LeagueClear, "c=league/clear&sid=s1&dbc=7"},
        {[this] { db->RLeagueBuyNumPacket(); }, PT_LeagueBuyNum, "c=league/buyNum&sid=s1&dbc=7"},
        {[this] { db->RLeagueGetMomeyPacket(); }, PT_LeagueGetMoney, "c=league/getMoney&sid=s1&dbc=7"},
    });
}

TEST_F(LeagueCalls, TheBoardAnswerFillsTheBoard) {
    db->ParseLeagueGetInfo(std::string(kBoard));
    const ClubLeague& l = board();
    EXPECT_EQ(l.slvl, "B");
    EXPECT_EQ(l.time, 5000);
    // Two fields are added up here: 3 left and 2 bought make 5. Checking the sum covers both at
    // once.
    EXPECT_EQ(l.lastNum + l.buyNum, 5);
    EXPECT_EQ(l.maxNum, 10);
    ASSERT_EQ(l.player.size(), 2u);
    EXPECT_EQ(l.player[1].uid, "45");
    ASSERT_EQ(l.base.size(), 1u);
    EXPECT_EQ(l.base[0].uid, "1000000");
    EXPECT_EQ(l.base[0].AP, 900);
    // This list mixes a text with two numbers and is split by position into three fields.
    EXPECT_EQ(l.NMoney0, "A");
    EXPECT_EQ(l.NMoney1, 3);
    EXPECT_EQ(l.NMoney2, 40);
    EXPECT_EQ(l.NTM, 9000);
    EXPECT_EQ(l.hedgeTime, 90);
    // The log lists are kept beside the board in the league block, not inside it, so replacing the
    // board's fields does not by itself touch them.
    const std::vector<ClubLog>& logs = block().mClubLogs;
    ASSERT_EQ(logs.size(), 2u);
    // "init" 0 or less: the player challenged; "flag" above 0: the ranking changed.
    EXPECT_TRUE(logs[0].init);
    EXPECT_TRUE(logs[0].flag);
    EXPECT_EQ(logs[0].sc, (std::vector<int>{2, 1}));
    EXPECT_FALSE(logs[1].init);
    EXPECT_FALSE(logs[1].flag);
    EXPECT_TRUE(logs[1].sc.empty());  // a null score list
}

// A list the answer leaves out keeps the stored one; a present list replaces it.
TEST_F(LeagueCalls, ListsMissingFromAnAnswerStayAsTheyWere) {
    db->ParseLeagueGetInfo(std::string(kBoard));
    // The cases build on each other and must stay in this order, since nothing is reset between
    // them. The board starts with two logs and two players. The first answer keeps the logs and
    // cuts the players to one, the second empties the logs and keeps that player, and null data
    // changes neither, leaving 0 and 1.
    struct Case {
        const char* name;
        const char* answer;
        size_t logs;
        size_t players;
    } cases[] = {
        {"no log", R"({"code":0,"data":{"slvl":"B","player":[{"uid":"1"}]}})", 2, 1},
        {"empty log", R"({"code":0,"data":{"slvl":"B","log":[]}})", 0, 1},
        {"null data", R"({"code":0,"data":null})", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->ParseLeagueGetInfo(std::string(c.answer));
        EXPECT_EQ(block().mClubLogs.size(), c.logs);
        EXPECT_EQ(board().player.size(), c.players);
    }
}

TEST_F(LeagueCalls, GroupSwitchAndPagesLeaveTheOwnStandingAlone) {
    db->ParseLeagueGetInfo(std::string(kBoard));
    // The answer carries a group S and a rank 0 as well, which belong to the group being looked
    // at. They must not overwrite the player's own B and 7, while the rows and the page count,
    // from 6 to 2, are replaced.
    db->ParseLeagueChangeSan(std::string(
        R"({"code":0,"data":{"base":[{"uid":"1"},{"uid":"2"}],"page":[{"uid":"3"}],"totPage":2,"slvl":"S","sort":0}})"));
    EXPECT_EQ(board().base.size(), 2u);
    EXPECT_EQ(board().page.size(), 1u);
    EXPECT_EQ(board().totPage, 2);
    EXPECT_EQ(board().slvl, "B");
    EXPECT_EQ(board().sort, 7);
    EXPECT_EQ(board().player.size(), 2u);

    // The page rows are replaced as a whole, so the one stored row gives way to two. The 9 sent
    // along is ignored.
    db->ParseLeagueGetPageInfo(std::string(R"({"code":0,"data":{"page":[{"uid":"7"},{"uid":"8"}],"totPage":9}})"));
    EXPECT_EQ(board().page.size(), 2u);
    EXPECT_EQ(board().page[1].uid, "8");
    EXPECT_EQ(board().totPage, 2);  // a page answer does not change the count
}

TEST_F(LeagueCalls, ShopListsAndTheReadySides) {
    // The second row sends its id and key as texts and leaves the other fields out. The key must
    // still be read as the number 1002.
    db->ParseLeagueShopListItem(std::string(
        R"({"code":0,"data":[{"id":1,"key":1001,"honor":5,"money":30,"type":1},{"id":"2","key":"1002"}]})"));
    ASSERT_EQ(block().mClubItemExchanges.size(), 2u);
    EXPECT_EQ(block().mClubItemExchanges[0].money, 30);
    EXPECT_EQ(block().mClubItemExchanges[1].key, 1002);
    // In the player list the key is an object describing a player, not a number as in the item
    // list. A null key still gives a row, with the player left at its default values.
    db->ParseLeagueShopListPlayer(std::string(
        R"({"code":0,"data":[{"id":3,"money":9,"key":{"id":101,"key":7,"AP":500,"name":"Star","fname":"S."}},{"id":4,"key":null}]})"));
    ASSERT_EQ(block().mClubChipExchanges.size(), 2u);
    EXPECT_EQ(block().mClubChipExchanges[0].key.AP, 500);
    EXPECT_EQ(block().mClubChipExchanges[0].key.fname, "S.");
    EXPECT_EQ(block().mClubChipExchanges[1].key.id, SPlayerBaseInfo().id);

    // The two sides go into the shared pre-match data, not into the league block, because the
    // pre-match screen is opened from this answer.
    db->ParseLeagueReady(std::string(
        R"({"code":0,"data":{"P1":{"name":"Me","team":3,"hero":[{"id":1,"key":2,"AP":70}]},"P2":{"name":"Rival","team":9,"hero":[]}}})"));
    EXPECT_EQ(MNetData::share()->prematch.P1.name, "Me");
    ASSERT_EQ(MNetData::share()->prematch.P1.hero.size(), 1u);
    EXPECT_EQ(MNetData::share()->prematch.P2.team, 9);
}

// Every cost comes from the answer just parsed: a later answer without one
// names none, whatever an earlier answer said.
TEST_F(LeagueCalls, CostsComeOnlyFromTheAnswerJustParsed) {
    // The sent flag tells a missing cost from a cost of zero. The amount keeps its sign here, and
    // the absolute value is taken only when it is charged. A clearance needs a plain number and a
    // purchase a list with at least one entry, so a value of the wrong shape counts as no cost.
    struct Case {
        const char* name;
        bool buy;  // league/buyNum, else league/clear
        const char* answer;
        bool sent;
        int amount;
    } cases[] = {
        {"clear 30", false, R"({"code":0,"data":30})", true, 30},
        {"clear -30", false, R"({"code":0,"data":-30})", true, -30},
        {"clear without data", false, R"({"code":0})", false, 0},
        {"clear with an object", false, R"({"code":0,"data":{"x":1}})", false, 0},
        {"buy 20", true, R"({"code":0,"data":[20,4]})", true, 20},
        {"buy with an empty list", true, R"({"code":0,"data":[]})", false, 0},
        {"buy with a number", true, R"({"code":0,"data":20})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old values are planted before every parse. A parser that left the fields alone on an
        // answer without a cost would show 99 and true.
        block().mLeagueCost = 99;
        block().mLeagueCostSent = true;
        if (c.buy)
            db->ParseLeagueBuyNum(std::string(c.answer));
        else
            db->ParseLeagueClear(std::string(c.answer));
        EXPECT_EQ(block().mLeagueCostSent, c.sent);
        EXPECT_EQ(block().mLeagueCost, c.amount);
    }
    // Shop purchases have their own pair of fields. The second answer names no cost and must clear
    // both, so the 15 cannot be charged twice.
    db->ParseLeagueShopBuy(std::string(R"({"code":0,"data":15})"));
    EXPECT_TRUE(block().mLeagueShopBuySent);
    EXPECT_EQ(block().mLeagueShopBuy, 15);
    db->ParseLeagueShopBuy(std::string(R"({"code":0})"));
    EXPECT_FALSE(block().mLeagueShopBuySent);
    EXPECT_EQ(block().mLeagueShopBuy, 0);
    // The gain arrives as a text here and must be read as the number 40.
    db->ParseLeagueGetMomey(std::string(R"({"code":0,"data":"40"})"));
    EXPECT_TRUE(block().mLeagueGetMoneySent);
    EXPECT_EQ(block().mLeagueGetMoney, 40);
}

TEST(LeagueRules, ClearanceCostsOneUnitPerStartedTenMinutes) {
    // Seconds are rounded up to whole units of 600: 1 and 600 both cost 1, 601 costs 2, and 3601
    // starts a seventh unit. Zero and negative times, a cooling already over, cost nothing.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {1, 1}, {599, 1}, {600, 1}, {601, 2}, {1200, 2}, {3601, 7}};
    for (const auto& c : cases) EXPECT_EQ(league::clearCost(c.first), c.second) << c.first;
}

TEST(LeagueRules, GroupNumbers) {
    // The groups run from S at 5 down to D at 1. Other names give 0, and case matters, so a small
    // s is not a group.
    const std::pair<const char*, int> cases[] = {{"S", 5}, {"A", 4}, {"B", 3}, {"C", 2}, {"D", 1}, {"E", 0}, {"", 0},
                                                 {"s", 0}};
    for (const auto& c : cases) EXPECT_EQ(league::groupNumber(c.first), c.second) << c.first;
}
