// The cup and friendly calls: the URLs their builders queue, and what their
// parsers leave in the cup and friendly blocks for good, odd and broken
// answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/CupCalls.h"
#include "data/CupState.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "support/CallsFixture.h"

namespace {

// Feeds literal answers to the cup, sweep and friendly parsers and reads the outcome from CupBlock
// and FriendlyBlock in the MNetData singleton; the teams of a ready answer go to its prematch
// record instead. CupBlock has separate parts: the type in a cup info answer picks main (0) or
// inBattle (1), a redraw goes to groupRefresh and the sweep to fast. State carries over from
// answer to answer within a test, and many checks are about what an answer leaves alone, so moving
// a Parse call changes what the later checks prove.
class CupCalls : public testsupport::CallsFixture {
protected:
    static CupBlock& cup() { return MNetData::share()->block<CupBlock>(); }
    static FriendlyBlock& friendly() { return MNetData::share()->block<FriendlyBlock>(); }
};

// Writes a list as one string, entries back to back, so a single comparison covers the count, the
// order and all three numbers. An empty list gives an empty string.
std::string itemsText(const std::vector<RewardItem>& v) {
    std::string out;
    for (const RewardItem& r : v)
        out += "{" + std::to_string(r.a) + "," + std::to_string(r.b) + "," + std::to_string(r.c) + "}";
    return out;
}

}  // namespace

TEST_F(CupCalls, BuildersQueueTheirUrls) {
    // The calls fall into three server groups: cup, cupFast for the sweep and pvpfship for
    // friendlies. Giving up is sent as cup/clear. The search text is typed freely and must be
    // escaped, or "a&b" would end val after the "a".
    testsupport::expectQueuedUrls({
        {[this] { db->RCupGetInfoPacket(); }, PT_CupGetInfo, "c=cup/getInfo&sid=s1&dbc=7"},
        {[this] { db->RCupSelectPacket(2); }, PT_CupSelect, "c=cup/select&sid=s1&dbc=7&cup=2"},
        {[this] { db->RCupRefreshPacket(); }, PT_CupRefresh, "c=cup/refresh&sid=s1&dbc=7"},
        {[this] { db->RCupGiveUpPacket(); }, PT_CupGiveUp, "c=cup/clear&sid=s1&dbc=7"},
        {[this] { db->RCupReadyPacket(1000000); }, PT_CupReady, "c=cup/ready&sid=s1&dbc=7&id=1000000"},
        {[this] { db->RCupRelivePacket(); }, PT_CupRelive, "c=cup/relive&sid=s1&dbc=7"},
        {[this] { db->RGetCupFastInfo(); }, PT_GetCupFastInfo, "c=cupFast/getInfo&sid=s1&dbc=7"},
        {[this] { db->RStartCupFast(3, 5); }, PT_StartCupFast, "c=cupFast/start&sid=s1&dbc=7&id=3&num=5"},
        {[this] { db->RResultCupFast(); }, PT_ResultCupFast, "c=cupFast/result&sid=s1&dbc=7"},
        {[this] { db->RFinishCupFast(); }, PT_FinishCupFast, "c=cupFast/finish&sid=s1&dbc=7"},
        {[this] { db->RFriendlyGetInfoPacket(); }, PT_FriendlyGetInfo, "c=pvpfship/getInfo&sid=s1&dbc=7"},
        {[this] { db->RFriendlySearchPacket(1, "a&b", 6); }, PT_FriendlySearch,
         "c=pvpfship/search&sid=s1&dbc=7&key=1&val=a%26b&maxPage=6"},
        {[this] { db->RFriendlyGetLogPacket(); }, PT_FriendlyGetLog, "c=pvpfship/getLog&sid=s1&dbc=7"},
        {[this] { db->RFriendlyGetRewardPacket(); }, PT_FriendlyGetReward, "c=pvpfship/getReward&sid=s1&dbc=7"},
        {[this] { db->RFriendlyReadyPacket(42); }, PT_FriendlyReady, "c=pvpfship/ready&sid=s1&dbc=7&user=42"},
    });
}

// Entries are split at commas and fields at colons. The first field is dropped and the next three
// become the numbers, with 0 for a field that is missing, not numeric or too large for an int. An
// empty piece between two commas still yields an entry of zeros, so later entries keep their
// positions, whereas a wholly empty text yields no entry.
TEST(ParseItemText, EntriesBecomeThreeNumbers) {
    struct Case {
        const char* text;
        const char* items;
    } cases[] = {
        {"P:1001:2,M:euro:50", "{1001,2,0}{0,50,0}"},  // "euro" reads as 0
        {"P:1:2:3:4", "{1,2,3}"},                       // past the fourth ignored
        {"P:7", "{7,0,0}"},                             // short: still an entry
        {"P", "{0,0,0}"},
        {"", ""},
        {"P:1:1,,P:2:2", "{1,1,0}{0,0,0}{2,2,0}"},
        {"P:99999999999:1", "{0,1,0}"},  // out of int's range: 0, never a wrapped id
    };
    for (const Case& c : cases) EXPECT_EQ(itemsText(ParseItem(c.text)), c.items) << c.text;
}

TEST_F(CupCalls, CupInfoWithoutARunningCup) {
    db->ParseCupGetInfo(std::string(
        R"({"code":0,"data":{"type":0,"maxNum":3,"step":1,"refresh":5,"BOX":"S:2:4",)"
        R"("cup":[{"id":1,"num":2,"sub":"M:euro:20","limit":"x"},{"id":2,"num":0,"sub":"M:euro"}]},)"
        R"("upsert":{"mail":4}})"));
    const CupMatchMain& m = cup().main;
    EXPECT_EQ(m.type, 0);
    EXPECT_EQ(m.maxNum, 3);
    EXPECT_EQ(m.step, 1);
    // Kept as text here although it was sent as a number; a running cup's answer uses the same key
    // for an item text.
    EXPECT_EQ(m.refresh, "5");
    EXPECT_EQ(m.BOX, "S:2:4");
    ASSERT_EQ(m.cup.size(), 2u);
    // The price is the third field of "M:euro:20", stored as a number.
    EXPECT_EQ(m.cup[0].sub, 20);
    EXPECT_EQ(m.cup[0].num, 2);
    EXPECT_EQ(m.cup[1].sub, 0);  // a price of two fields is no price
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 4);

    // No "cup": the list stays; an empty one empties it; a running cup's
    // answer never touches it.
    db->ParseCupGetInfo(std::string(R"({"code":0,"data":{"type":0,"step":2}})"));
    // This answer has type 0 but no "cup" key, so the two entries from before remain.
    EXPECT_EQ(cup().main.cup.size(), 2u);
    db->ParseCupGetInfo(std::string(R"({"code":0,"data":{"type":1,"step":1,"cup":[]}})"));
    // The empty list sent with type 1 is there to tempt the parser: had it been read into main,
    // the size would drop from 2 to 0.
    EXPECT_EQ(cup().main.cup.size(), 2u);
    db->ParseCupGetInfo(std::string(R"({"code":0,"data":{"type":0,"cup":[]}})"));
    EXPECT_TRUE(cup().main.cup.empty());
}

TEST_F(CupCalls, CupInfoWithARunningCup) {
    db->ParseCupGetInfo(std::string(
        R"({"code":0,"data":{"type":1,"step":1,"id":2,"BH1":1,"fail":0,"score":6,"BOX":"C:3:9",)"
        R"("item":"P:1001:2,P:1002:1","relive":{"sub":"P:3005:1"},"refresh":"P:3006:2",)"
        R"("H1":[{"val":3,"id":100000},{"val":"3:1","id":"1000000"},{"val":null,"id":5},{"val":"0","id":6}],)"
        R"("H2":[{"val":0,"id":7}]}})"));
    const CupMatchInBattle& b = cup().inBattle;
    EXPECT_EQ(b.step, 1);
    // The cup's id is kept as text, unlike the ids inside H1, which are numbers even when sent as
    // "1000000".
    EXPECT_EQ(b.id, "2");
    EXPECT_EQ(b.BH1, 1);
    EXPECT_EQ(b.score, 6);
    EXPECT_EQ(b.BOX, "C:3:9");
    // The price sits one level down, under "sub", and only the item id is kept: "P:3005:1" gives
    // 3005 and the amount is dropped. The plain text "P:3006:2" under refresh is cut down to 3006
    // in the same way.
    EXPECT_EQ(b.relive, 3005);
    EXPECT_EQ(b.refresh, 3006);
    EXPECT_EQ(itemsText(b.item), "{1001,2,0}{1002,1,0}");
    ASSERT_EQ(b.H1.size(), 4u);
    // Results are text because they may be a score such as "3:1"; a plain number is converted, so
    // 3 becomes "3".
    EXPECT_EQ(b.H1[0].val, "3");
    EXPECT_EQ(b.H1[0].id, 100000);
    EXPECT_EQ(b.H1[1].val, "3:1");
    EXPECT_EQ(b.H1[1].id, 1000000);
    EXPECT_EQ(b.H1[2].val, "");  // null: a played result of nothing
    ASSERT_EQ(b.H2.size(), 1u);
    EXPECT_EQ(b.H2[0].val, "0");
    EXPECT_TRUE(cup().main.BOX.empty());  // the other notice text stays apart

    // cup/select: the redraw price sits under "val"; energy from the upsert;
    // neither box is touched.
    db->ParseCupSelect(std::string(
        R"({"code":0,"data":{"step":1,"refresh":{"val":"P:4000:1"},"BOX":"S:9:9","H1":[]},)"
        R"("upsert":{"I":{"curJingli":17}}})"));
    EXPECT_EQ(cup().inBattle.refresh, 4000);
    // An empty H1 in the answer replaces the four entries read before.
    EXPECT_TRUE(cup().inBattle.H1.empty());
    // The select answer carries "S:9:9", so the old text shows that the parser passed it over.
    EXPECT_EQ(cup().inBattle.BOX, "C:3:9");
    EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, 17);
}

TEST_F(CupCalls, RedrawGiveUpAndSweepAnswers) {
    db->ParseCupGetInfo(std::string(R"({"code":0,"data":{"type":1,"step":1,"H1":[{"val":0,"id":1}]}})"));
    db->ParseCupRefresh(std::string(R"({"code":0,"data":{"sub":"P:1:1","H1":[{"val":0,"id":2},{"val":0,"id":3}]}})"));
    // The redrawn list goes to its own place: two entries here, while the running cup keeps the
    // one it had.
    EXPECT_EQ(cup().groupRefresh.H1.size(), 2u);
    EXPECT_EQ(cup().inBattle.H1.size(), 1u);  // the group screen shows the redrawn list itself

    db->ParseCupGiveUp(std::string(R"({"code":0,"data":true})"));
    // The flag follows the boolean in "data", so a refused request also clears a flag set earlier.
    EXPECT_TRUE(cup().givenUp);
    db->ParseCupGiveUp(std::string(R"({"code":0,"data":false})"));
    EXPECT_FALSE(cup().givenUp);

    db->ParseGetCupFastInfo(std::string(
        R"({"code":0,"data":{"step":2,"maxNum":10,"time":60,"finish":"x","cup":[{"id":1,"num":2},{"id":2,"num":3}],)"
        R"("config":[{"id":1,"sub":"M:euro:0"},{"id":2,"sub":"M:euro:20","limit":"v"}]}})"));
    const CupFastState& f = cup().fast;
    EXPECT_EQ(f.maxNum, 10);
    EXPECT_EQ(f.time, 60);
    // The sum over the "cup" entries, 2 + 3. The same numbers are also filed by id in runsUsed,
    // while the prices come from "config", filed by id as well.
    EXPECT_EQ(f.totalRunsUsed, 5);
    EXPECT_EQ(f.runsUsed.at(2), 3);
    EXPECT_EQ(f.costs.at(2).sub, "M:euro:20");

    // Energy goes down only when the cost names jingli and has all three fields. Starting from 30:
    // 5 off gives 25, the euro cost and the short text leave 25, and 3 off gives 22.
    struct Case {
        const char* sub;
        int energyAfter;
    } cases[] = {{"M:jingli:5", 25}, {"M:euro:5", 25}, {"M:jingli", 25}, {"M:jingli:3", 22}};
    // Set once, outside the loop, so each case starts from the energy the case before it left;
    // reordering the cases changes the expected numbers.
    MNetData::share()->setCurEnergy(30);
    for (const Case& c : cases) {
        db->ParseResultCupFast(std::string(R"({"code":0,"data":{"add":"P:1:1","sub":")") + c.sub + R"("}})");
        EXPECT_EQ(MNetData::share()->mUserInfo.curJingli, c.energyAfter) << c.sub;
        // The cost text is stored as sent, even when it takes no energy.
        EXPECT_EQ(cup().fast.sub, c.sub);
    }

    // Relive and the sweep's start and finish apply their upsert (mail here).
    db->ParseCupRelive(std::string(R"({"code":0,"data":true,"upsert":{"mail":1}})"));
    // Each of these three answers sends a different mail count, so a parser that skipped its
    // upsert would leave the previous number standing.
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 1);
    db->ParseStartCupFast(std::string(R"({"code":0,"upsert":{"mail":2}})"));
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 2);
    db->ParseFinishCupFast(std::string(R"({"code":0,"upsert":{"mail":3}})"));
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 3);
}

// The cup's ready answer sends both sides' strengths; the friendly's (as
// the world tour's) has none for the opponent, so its AP stays 0.
TEST_F(CupCalls, ReadyAnswersReadTheOpponentsStrengthOnlyForTheCup) {
    // Both parsers get this same body, strengths for the opponent included, so any difference in
    // the result comes from the parser and not from the data.
    const std::string body =
        R"({"code":0,"data":{"P1":{"name":"me","team":1,"hero":[{"id":1,"key":11,"AP":900,"qlv":2}]},)"
        R"("P2":{"name":"you","ico":"t","team":2,"hero":[{"id":2,"key":22,"AP":750,"qlv":3,"fname":"B"},)"
        R"({"id":3,"key":23,"AP":"640"}]}}})";
    struct Case {
        bool cup;
        int ap22, ap23;
    } cases[] = {{true, 750, 640}, {false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cup ? "cup" : "friendly");
        // Starts each case blank, so strengths stored by the cup case cannot be mistaken for the
        // friendly's.
        MNetData::share()->prematch = PreMatchState();
        if (c.cup)
            db->ParseCupReady(body);
        else
            db->ParseFriendlyReady(body);
        const PreMatchState& pm = MNetData::share()->prematch;
        ASSERT_EQ(pm.P1.hero.size(), 1u);
        // The player's own side has its strength read by both parsers.
        EXPECT_EQ(pm.P1.hero[0].AP, 900);
        ASSERT_EQ(pm.P2.hero.size(), 2u);
        EXPECT_EQ(pm.P2.hero[0].AP, c.ap22);
        // The cup case gets 640 from the text "640".
        EXPECT_EQ(pm.P2.hero[1].AP, c.ap23);
        // Apart from AP, the opponent's card is filled alike by both parsers.
        EXPECT_EQ(pm.P2.hero[0].qlv, 3);
        EXPECT_EQ(pm.P2.hero[0].fname, "B");
        EXPECT_EQ(pm.P2.name, "you");
    }
}

TEST_F(CupCalls, BrokenAnswersKeepTheState) {
    // Puts a known state in place, step 2 and one cup, for the broken bodies below to leave
    // untouched.
    db->ParseCupGetInfo(std::string(R"({"code":0,"data":{"type":0,"step":2,"cup":[{"id":1,"num":1}]}})"));
    // Five ways to carry no usable data: empty, not JSON, cut off, "data" missing and "data" null.
    for (const char* body : {"", "not json", R"({"code":0,"data":{"type":1)", R"({"code":0})",
                             R"({"code":0,"data":null})"}) {
        db->ParseCupGetInfo(std::string(body));
        db->ParseCupSelect(std::string(body));
        db->ParseCupRefresh(std::string(body));
        db->ParseGetCupFastInfo(std::string(body));
        db->ParseResultCupFast(std::string(body));
        db->ParseFriendlySearch(std::string(body));
        db->ParseFriendlyGetLog(std::string(body));
        // Checked after all seven parsers have run, so a stray write to main by any of them shows
        // up here, with the body that caused it.
        EXPECT_EQ(cup().main.step, 2) << body;
        EXPECT_EQ(cup().main.cup.size(), 1u) << body;
    }
    // Lists of the wrong shape read as empty, never as a crash.
    db->ParseCupGetInfo(std::string(R"({"code":0,"data":{"type":1,"H1":{"val":1},"H2":"x","item":[1]}})"));
    // H1 came as an object and H2 as a string. Reaching this line also shows that an array under
    // "item", where a text belongs, did not throw.
    EXPECT_TRUE(cup().inBattle.H1.empty());
    EXPECT_TRUE(cup().inBattle.H2.empty());
}

TEST_F(CupCalls, FriendlyAnswers) {
    db->ParseFriendlyGetInfo(std::string(R"({"code":0,"data":{"num":10,"lj":0,"sort":3,"slvl":"gold"}})"));
    EXPECT_EQ(friendly().num, 10);
    EXPECT_EQ(friendly().sort, 3);
    EXPECT_EQ(friendly().slvl, "gold");

    db->ParseFriendlySearch(std::string(
        R"({"code":0,"data":{"rows":[{"uid":5,"lv":9,"name":"A","ico":"i1","AP":300,"isfriend":1},false,)"
        R"({"uid":6,"name":"B"}]},"upsert":{"mail":2}})"));
    ASSERT_EQ(friendly().teams.size(), 2u);  // the boolean is skipped
    EXPECT_EQ(friendly().teams[0].AP, 300);
    // The second stored team is the third row, because the skipped boolean leaves no blank entry
    // behind it.
    EXPECT_EQ(friendly().teams[1].uid, 6);
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 2);
    db->ParseFriendlySearch(std::string(R"({"code":0,"data":{"other":1}})"));
    EXPECT_EQ(friendly().teams.size(), 2u);  // no rows: kept
    // An empty search result comes as a bare array in place of the object with "rows". It clears
    // the teams, while an object without "rows" keeps them.
    db->ParseFriendlySearch(std::string(R"({"code":0,"data":[],"upsert":{"mail":9}})"));
    EXPECT_TRUE(friendly().teams.empty());
    EXPECT_EQ(MNetData::share()->counts.unreadMail, 2);  // an empty result applies no upsert

    db->ParseFriendlyGetLog(std::string(
        R"({"code":0,"data":[{"uid":5,"name":"A","sc":[2,1],"key":"k1"},{"uid":6,"sc":[1],"key":"k2"}]})"));
    ASSERT_EQ(friendly().logs.size(), 2u);
    EXPECT_EQ(friendly().logs[0].sc[0], 2);
    // The second log sends only one score, so the other reads 0.
    EXPECT_EQ(friendly().logs[1].sc[1], 0);
    EXPECT_EQ(friendly().logs[1].key, "k2");
    // A missing "data" and an empty array differ: the first keeps the log, the second empties it.
    db->ParseFriendlyGetLog(std::string(R"({"code":0})"));
    EXPECT_EQ(friendly().logs.size(), 2u);  // no data: kept
    db->ParseFriendlyGetLog(std::string(R"({"code":0,"data":[]})"));
    EXPECT_TRUE(friendly().logs.empty());

    // Here "data" is the reward text itself, not an object around it.
    db->ParseFriendlyGetReward(std::string(R"({"code":0,"data":"P:1001:2"})"));
    EXPECT_EQ(friendly().reward, "P:1001:2");

    db->ParseFriendlyReady(std::string(
        R"({"code":0,"data":{"P1":{"name":"me","team":1,"hero":[{"id":1,"key":11,"qlv":2}]},)"
        R"("P2":{"name":"you","ico":"t","team":2,"hero":[{"id":2,"key":22}]},"subJingli":4}})"));
    // The friendly answer fills the same prematch record as the cup's ready answer, so whichever
    // arrives last is the one found there.
    EXPECT_EQ(MNetData::share()->prematch.P2.name, "you");
    ASSERT_EQ(MNetData::share()->prematch.P2.hero.size(), 1u);
    EXPECT_EQ(MNetData::share()->prematch.P2.hero[0].key, 22);
}
