// The team calls and the pack calls as the server receives them (one table
// of URLs), and the team answers as their parsers file them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "squad/SquadBlock.h"
#include "support/CallsFixture.h"

namespace {

// Tests of the team and pack calls without a server: builders are checked by what they queue,
// parsers by what they leave in the shared store.
class TeamCalls : public testsupport::CallsFixture {
protected:
    static SquadBlock& block() { return MNetData::share()->block<SquadBlock>(); }
};

}  // namespace

// Commas inside a value have to arrive as %2C, including the trailing one of the team list.
// RInitPackData and RItemsData share one address and differ in command and key, and a negative
// pack key passes through with its sign.
TEST_F(TeamCalls, RequestUrls) {
    const std::vector<testsupport::UrlCase> cases = {
        {[] { MyDatabase::share()->RFormationGetInfoPacket(12); }, PT_FormationGetInfo, "c=team/getInfo&sid=s1&dbc=7&id=12"},
        {[] { MyDatabase::share()->RFormationSetInfoPacket(12, 5, 1, "1234567,0,"); }, PT_FormationSetInfo,
         "c=team/setInfo&sid=s1&dbc=7&id=12&key=5&tid=1&team=1234567%2C0%2C"},
        {[] { MyDatabase::share()->RFormationEnablePacket(3); }, PT_FormationEnable, "c=team/enable&sid=s1&dbc=7&id=3"},
        {[] { MyDatabase::share()->RGetEffectGroup(); }, PT_GetEffectGroup, "c=team/effectGroup&sid=s1&dbc=7"},
        {[] { MyDatabase::share()->RBuyWage(); }, PT_BuyWage, "c=team/buywage&sid=s1&dbc=7"},
        {[] { MyDatabase::share()->RBuyPos(); }, PT_BuyPos, "c=team/buyPos&sid=s1&dbc=7"},
        {[] { MyDatabase::share()->RInitPackData("", "", ""); }, PT_InitPackData,
         "c=init/data&sid=s1&dbc=7&hash=props&key=&sk=&sv="},
        {[] { MyDatabase::share()->RItemsData("1,2", "", ""); }, PT_ItemsData,
         "c=init/data&sid=s1&dbc=7&hash=props&key=1%2C2&sk=&sv="},
        {[] { MyDatabase::share()->RSortPackItem(); }, PT_SortPackItem, "c=bag/sort&sid=s1&dbc=7"},
        {[] { MyDatabase::share()->RUsePackItem(1234567, 3, 0); }, PT_UsePackItem,
         "c=bag/onuse&sid=s1&dbc=7&key=1234567&num=3&HKey=0"},
        {[] { MyDatabase::share()->RUsePackItem(-5, 1234567, 1234567); }, PT_UsePackItem,
         "c=bag/onuse&sid=s1&dbc=7&key=-5&num=1234567&HKey=1234567"},
        {[] { MyDatabase::share()->RDelPackItem(1234567, 2); }, PT_DelPackItem, "c=bag/del&sid=s1&dbc=7&key=1234567&num=2"},
        {[] { MyDatabase::share()->RActivitiesCollectbag("1,2,3"); }, PT_Activitiescollectbags,
         "c=bag/ids&sid=s1&dbc=7&ids=1%2C2%2C3"},
    };
    // The rows run in order, which the two checks below depend on: the discard comes after both
    // uses and so leaves its own key and amount behind.
    testsupport::expectQueuedUrls(cases);
    // Use and discard remember what they asked for, the last one only.
    EXPECT_EQ(MNetData::share()->bag.m_useItemKey, 1234567);
    // 2 is the amount of the discard; the use before it had stored 1234567.
    EXPECT_EQ(MNetData::share()->bag.m_useItemNum, 2);
}

// Three rounds on one store: a full answer, one with short or empty fields, and ones without the
// fields at all. Each later round shows which values of the earlier ones survive.
TEST_F(TeamCalls, LineupAnswerFillsTheStateAndKeepsWhatItLacks) {
    MNetData* d = MNetData::share();
    // Numbers may come as text: tid "2" and the "5" in zx must be read as 2 and 5. A price such as
    // "P:5001:20" is split into the item id 5001 and the count 20.
    db->ParseFormationGetInfo(std::string(R"({"code":0,"data":{"key":3,"tid":"2","wage":900,"num":3,"buy":1,
        "buyMax":4,"buywageitem":"P:5001:20","cost":"P:5002:7","hero":[1,2,3,4,5,6,7,8,9,10,11,12],"zx":[3,4,"5"]},
        "upsert":{"M":"1:qiubi:77"}})"));
    EXPECT_EQ(d->formation.key, 3);
    EXPECT_EQ(d->formation.tid, 2);
    EXPECT_EQ(block().m_teamWage, 900);
    EXPECT_EQ(block().m_teamNum, 3);
    EXPECT_EQ(block().m_teamBuy, 1);
    EXPECT_EQ(block().m_teamBuyMax, 4);
    EXPECT_EQ(block().m_teamWageItem.id, 5001);
    EXPECT_EQ(block().m_teamWageItem.count, 20);
    EXPECT_EQ(block().m_teamCost.id, 5002);
    EXPECT_EQ(block().m_teamCost.count, 7);
    EXPECT_EQ(d->formation.lineup.size(), 12u);
    EXPECT_EQ(block().m_teamZx, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(d->money.qiubi, 77);  // the common upsert ran
    // Short prices keep the old ones; an empty "hero" keeps the line-up; an empty "zx" empties.
    db->ParseFormationGetInfo(std::string(
        R"({"code":0,"data":{"key":4,"buywageitem":"P:9","cost":"","hero":[],"zx":[]}})"));
    EXPECT_EQ(d->formation.key, 4);
    // "P:9" has two parts instead of three, so the whole old price stays and not even the id is
    // taken over.
    EXPECT_EQ(block().m_teamWageItem.id, 5001);
    EXPECT_EQ(block().m_teamCost.count, 7);
    EXPECT_EQ(d->formation.lineup.size(), 12u);
    EXPECT_TRUE(block().m_teamZx.empty());
    // No "hero" and no "zx": both kept; a null data or no JSON changes nothing.
    block().m_teamZx = {8};
    db->ParseFormationGetInfo(std::string(R"({"code":0,"data":{"key":6}})"));
    EXPECT_EQ(block().m_teamZx, (std::vector<int>{8}));
    EXPECT_EQ(d->formation.lineup.size(), 12u);
    db->ParseFormationGetInfo(std::string(R"({"code":0,"data":null})"));
    db->ParseFormationGetInfo(std::string("<html>"));
    // The key is still the 6 of the last good answer, so neither the null data nor the HTML text
    // reached the state.
    EXPECT_EQ(d->formation.key, 6);
}

TEST_F(TeamCalls, SaveSwitchAndPurchaseAnswers) {
    MNetData* d = MNetData::share();
    // Pairs a parser with the member it sets, so that saving and switching, which answer alike, go
    // through the same checks.
    struct Case {
        std::function<void(const std::string&)> parse;
        bool SquadBlock::*flag;
    } flags[] = {
        {[](const std::string& t) { MyDatabase::share()->ParseFormationSetInfo(t); }, &SquadBlock::m_teamSetInfoOk},
        {[](const std::string& t) { MyDatabase::share()->ParseFormationEnable(t); }, &SquadBlock::m_teamEnableOk},
    };
    for (const Case& c : flags) {
        // A data of 1 sets the flag, and the upsert beside it is applied in the same call.
        c.parse(R"({"code":0,"data":1,"upsert":{"I":{"AP":4321}}})");
        EXPECT_TRUE(block().*c.flag);
        EXPECT_EQ(d->mUserInfo.AP, 4321);
        // The text "0" counts as false, not as a non-empty string. There is no upsert this time,
        // so the AP stays at 4321.
        c.parse(R"({"code":0,"data":"0"})");
        EXPECT_FALSE(block().*c.flag);
        EXPECT_EQ(d->mUserInfo.AP, 4321);
        // The answer before left the flag false. Raising it by hand makes a parser that clears the
        // flag on missing data fail the next check.
        block().*c.flag = true;
        c.parse(R"({"code":0})");  // no data: the flag stays
        EXPECT_TRUE(block().*c.flag);
    }
    // The next price comes as "next" here, but lands in the same m_teamWageItem that the line-up
    // answer fills from "buywageitem".
    db->ParseBuyWage(std::string(R"({"code":0,"data":{"wage":1200,"next":"P:5001:40"}})"));
    EXPECT_EQ(block().m_teamWage, 1200);
    EXPECT_EQ(block().m_teamWageItem.count, 40);
    // A bought place updates the same count and price fields as the line-up answer, so a reader
    // has one set to look at.
    db->ParseBuyPos(std::string(R"({"code":0,"data":{"num":4,"buy":2,"buyMax":4,"cost":"P:5002:9"}})"));
    EXPECT_EQ(block().m_teamNum, 4);
    EXPECT_EQ(block().m_teamBuy, 2);
    EXPECT_EQ(block().m_teamCost.count, 9);
}

// The answer lists the active groups of the whole team. For each line-up player, grp is rebuilt as
// those entries of the player's own group list that also appear in the answer.
TEST_F(TeamCalls, EffectGroupsRebuildTheLineupPlayersActiveGroups) {
    MNetData* d = MNetData::share();
    SPlayerBaseInfo a, b, c;
    a.key = 1;
    // Of 7, 3 and 5 the answer names 5 and 7, so grp becomes 7, 5. The old 9 goes, because grp is
    // rebuilt and not added to.
    a.group = {7, 3, 5};
    a.grp = {9};
    b.key = 2;
    b.group = {4};
    // Active before but absent from the answer, so the 4 must be dropped.
    b.grp = {4};
    c.key = 3;  // not in the line-up: untouched
    c.group = {3};
    c.grp = {1};
    d->squad.players = {{1, a}, {2, b}, {3, c}};
    // 0 and 99 belong to no stored player; looking them up must not create a record.
    d->formation.lineup = {1, 0, 2, 99};
    db->ParseGetEffectGroup(std::string(R"({"code":0,"data":[5,7,1]})"));
    EXPECT_EQ(block().m_teamEffectGroup, (std::vector<int>{5, 7, 1}));
    EXPECT_EQ(d->squad.players.at(1).grp, (std::vector<int>{7, 5}));  // in the order of "group"
    EXPECT_TRUE(d->squad.players.at(2).grp.empty());
    EXPECT_EQ(d->squad.players.at(3).grp, (std::vector<int>{1}));
    EXPECT_EQ(d->squad.players.size(), 3u);  // no record made for 0 or 99
    // An empty list is a valid answer and clears the active groups, unlike a missing field.
    db->ParseGetEffectGroup(std::string(R"({"code":0,"data":[]})"));
    EXPECT_TRUE(d->squad.players.at(1).grp.empty());
}
