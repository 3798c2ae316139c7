// The training ground's calls: the URLs the builders queue, the parsers on
// small answers (as tables), the time and page rules, the assemble plan's
// day rule, the inheritance preview and star row, and the types table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CLevel.h"
#include "data/MNetData.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "support/CallsFixture.h"
#include "training/CStrengthenTrainTypeData.h"
#include "training/TrainingBlock.h"

namespace {

// Fixture for the tests that feed answers to the parsers and read back what they wrote to shared
// singletons: the training block, the squad, the money and the request queue. Since that state is
// global, a test seeds what it needs itself, and steps inside one test often build on what the
// step before left.
class TrainingCallsTest : public testsupport::CallsFixture {
protected:
    // Drops the two tables that only some tests load, so the next test starts without them, then
    // lets the base fixture clean up its own part last.
    void TearDown() override {
        CLevel::destroy();
        CStrengthenTrainTypeData::destroy();
        CallsFixture::TearDown();
    }
    // Returns a reference to the live block the parsers write to, so a test can also seed its maps
    // directly.
    static TrainingBlock& b() { return training::state(); }
    // Puts a player straight into the squad map under his key, replacing one already there; no
    // parser is involved.
    static void addPlayer(int key, int lv = 1, int exp = 0) {
        SPlayerBaseInfo p;
        p.key = key;
        p.lv = lv;
        p.exp = exp;
        MNetData::share()->squad.players[key] = p;
    }
};

// Sample answer with the awkward shapes on purpose: costs in either order, a place without limits,
// a place limited by the other key, a hero of 0 for an empty place, and a lock that is absent, 2,
// -1 or 0.
const char* kPlaces = R"({"code":0,"data":{
  "configType":[
    {"id":1,"cd":600,"exp":50,"sub":{"M":[{"key":"qiubi","val":"20"}]},
     "limit":{"B":[{"key":"101","val":"3"}],"I":[{"key":"vip","val":"2"}]}},
    {"id":2,"cd":3600,"exp":90,"sub":{"M":[{"key":"meijin","val":"5"},{"key":"qiubi","val":"9"}]},
     "limit":{"I":[{"key":"maxvip","val":"4"}]}}],
  "configPlace":[{"id":0},{"id":3,"limit":{"B":[{"key":"101","val":"6"}],"I":[{"key":"maxvip","val":"3"}]}},
                 {"id":4,"limit":{"I":[{"key":"vip","val":"3"}]}}],
  "trainPlace":[{"hero":11,"time":5000,"id":0,"type":2},{"hero":0,"id":1,"lock":2},{"hero":0,"id":2,"lock":-1},
                {"hero":12,"time":100,"id":3,"lock":0,"type":1}]}})";

}  // namespace

TEST_F(TrainingCallsTest, BuildersQueueTheirUrls) {
    // Each row holds the builder call, the packet type it must queue under, and the URL text. The
    // parameter order is part of that text, so reordering parameters in a builder fails here.
    testsupport::expectQueuedUrls({
        {[this] { db->RGetTrainInfo(); }, PT_GetTrainInfo, "c=train/getPlaces&sid=s1&dbc=7"},
        {[this] { db->RDoBaseTrain(1000000, 5); }, PT_DoBaseTrain, "c=train/baseTrain&sid=s1&dbc=7&key=1000000&type=5"},
        {[this] { db->RDoFastTrain(31); }, PT_DoFastTrain, "c=train/fastTrain&sid=s1&dbc=7&key=31"},
        {[this] { db->RGetTrainReward(31); }, PT_GetTrainReward, "c=train/getExp&sid=s1&dbc=7&key=31"},
        {[this] { db->RGetStrengthenTrainInfo(); }, PT_GetStrengthenTrainInfo, "c=train/getQHInfo&sid=s1&dbc=7"},
        {[this] { db->RDoStrengthenTrain(31, 2); }, PT_DoStrengthenTrain,
         "c=train/strongTrain&sid=s1&dbc=7&key=31&type=2"},
        {[this] { db->RSaveStrengthenTrain(31); }, PT_SaveStrengthenTrain, "c=train/saveResult&sid=s1&dbc=7&key=31"},
        {[this] { db->RCancelStrengthenTrain(31); }, PT_CancelStrengthenTrain,
         "c=train/cancelResult&sid=s1&dbc=7&key=31"},
        {[this] { db->RResetPlayerAttr(31); }, PT_ResetPlayerAttr, "c=train/resetAttr&sid=s1&dbc=7&key=31"},
        {[this] { db->RGetAssembleTrainInfo(); }, PT_GetAssembleTrainInfo, "c=train/goJixun&sid=s1&dbc=7"},
        {[this] { db->REditAssembleTrainPlan(); }, PT_EditAssembleTrain, "c=train/editProject&sid=s1&dbc=7"},
        {[this] { db->RSaveAssembleTrainPlan(); }, PT_SaveAssembleTrain, "c=train/saveProject&sid=s1&dbc=7"},
        {[this] { db->RShowResetPacket(31); }, PT_ShowReset, "c=train/showReset&sid=s1&dbc=7&key=31"},
    });
}

TEST_F(TrainingCallsTest, PlacesAnswerFillsTheFourMaps) {
    db->ParseGetTrainInfo(kPlaces);
    struct TypeCase { int id, cd, qiubi, meijin, exp, buildingId, buildingLevel, vip; };
    // Only the first entry of a cost list counts: type 2 lists 5 meijin and then 9 qiubi, and
    // qiubi stays 0. Id 9 is not in the answer, so its lookup must give a config of zeros.
    for (const TypeCase& c : std::vector<TypeCase>{{1, 600, 20, 0, 50, 101, 3, 2},
                                                   {2, 3600, 0, 5, 90, 0, 0, 0},  // "meijin" first; "maxvip" is no vip
                                                   {9, 0, 0, 0, 0, 0, 0, 0}}) {
        const SBaseTrainTypeConfig t = b().getBaseTrainTypeConfig(c.id);
        EXPECT_EQ(t.cd, c.cd) << c.id;
        EXPECT_EQ(t.qiubi, c.qiubi) << c.id;
        EXPECT_EQ(t.meijin, c.meijin) << c.id;
        EXPECT_EQ(t.exp, c.exp) << c.id;
        EXPECT_EQ(t.buildingId, c.buildingId) << c.id;
        EXPECT_EQ(t.buildingLevel, c.buildingLevel) << c.id;
        EXPECT_EQ(t.vip, c.vip) << c.id;
    }
    EXPECT_EQ(b().getBaseTrainPosConfig(3).buildingLevel, 6);
    EXPECT_EQ(b().getBaseTrainPosConfig(3).maxvip, 3);
    EXPECT_EQ(b().getBaseTrainPosConfig(4).maxvip, 0);  // "vip" is no "maxvip"
    struct PosCase { int id, hero; bool lock; };
    // Of the four lock forms only the 2 reads as locked; -1, 0 and a missing lock all read as
    // open. The empty places 1 and 2 are still found by position, with hero 0.
    for (const PosCase& c : std::vector<PosCase>{{0, 11, false}, {1, 0, true}, {2, 0, false}, {3, 12, false}}) {
        EXPECT_EQ(b().getPlayerTrainInfoByPos(c.id).hero, c.hero) << c.id;
        EXPECT_EQ(b().getPlayerTrainInfoByPos(c.id).lock, c.lock) << c.id;
    }
    // Four places came, but only the two with a hero enter the map keyed by player; the empty ones
    // must not add an entry under key 0.
    EXPECT_EQ(b().mPlayerTrainInfos.size(), 2u);
    EXPECT_EQ(b().getPlayerTrainInfoByKey(11).type, 2);
    EXPECT_EQ(b().getPlayerTrainInfoByKey(11).time, 5000);

    // A later answer without player 12's training: he no longer shows.
    db->ParseGetTrainInfo(R"({"code":0,"data":{"trainPlace":[{"hero":11,"time":5000,"id":0}]}})");
    // A trainPlace list replaces the earlier one instead of merging with it. A lookup that finds
    // nothing gives a record with hero 0, which is how callers tell that nobody is training.
    EXPECT_EQ(b().getPlayerTrainInfoByKey(12).hero, 0);
    EXPECT_EQ(b().getPlayerTrainInfoByPos(3).hero, 0);
    EXPECT_EQ(b().getBaseTrainTypeConfig(1).exp, 50);  // no configType: the types stay
    // Not JSON: nothing changes.
    db->ParseGetTrainInfo("<html>");
    EXPECT_EQ(b().getPlayerTrainInfoByKey(11).hero, 11);
}

TEST_F(TrainingCallsTest, TrainFastTrainAndCollect) {
    // The collect answer carries no level, so the parser works it out from the experience and
    // needs this table loaded first.
    ASSERT_TRUE(CLevel::share()->loadFromFile(GAME_FIXTURES "/data/level.xml"));
    addPlayer(11, 1, 0);
    db->ParseDoBaseTrain(R"({"code":0,"data":{"key":11,"pos":5,"time":7000}})");
    // The answer's pos becomes the record's id, and the training can then be found both by player
    // and by place.
    EXPECT_EQ(b().getPlayerTrainInfoByKey(11).id, 5);
    EXPECT_EQ(b().getPlayerTrainInfoByPos(5).hero, 11);

    // Empties the queue first, so the single request counted below can only come from the fast
    // train answer.
    NetQueue::share()->clear();
    db->ParseFastTrain(R"({"code":0,"data":{}})");
    ASSERT_EQ(NetQueue::share()->size(), 1u);  // the bag is reloaded
    EXPECT_NE(NetQueue::share()->getCommandBegin()->getUrl().find("c=init/data"), std::string::npos);

    struct Case { int exp; int lv; };  // a collect past the table's top gives its last level
    // The answer's exp is the new total, not a gain: the second round starts from 35 and must end
    // at exactly 100000, not 100035. In this fixture table 35 gives level 3, and the last level is
    // 4.
    for (const Case& c : std::vector<Case>{{35, 3}, {100000, 4}}) {
        // A collect erases the player's record and frees his place, so every round needs the
        // training at place 5 put back.
        b().mPlayerTrainInfos[11] = {11, 5, 0, 0, false};
        db->ParseGetTrainReward(std::string(R"({"code":0,"data":{"key":11,"exp":)") + std::to_string(c.exp) + "}}");
        EXPECT_EQ(MNetData::share()->squad.players[11].exp, c.exp);
        EXPECT_EQ(MNetData::share()->squad.players[11].lv, c.lv) << c.exp;
        EXPECT_EQ(b().mPlayerTrainInfos.count(11), 0u);
        EXPECT_EQ(b().getPlayerTrainInfoByPos(5).hero, 0);
    }
    // An empty level table: the level stays.
    CLevel::destroy();
    b().mPlayerTrainInfos[11] = {11, 5, 0, 0, false};
    db->ParseGetTrainReward(R"({"code":0,"data":{"key":11,"exp":40}})");
    EXPECT_EQ(MNetData::share()->squad.players[11].exp, 40);
    EXPECT_EQ(MNetData::share()->squad.players[11].lv, 4);
}

TEST_F(TrainingCallsTest, StrengthenAnswers) {
    // Leaves a stale roll in place, so the check below proves that the info answer clears it.
    b().mStrengthenResult = {1, 2};
    db->ParseGetStrengthenTrainInfo(R"({"code":0,"data":{"qdxld":120,"cost":"M:qiubi:30","traintype":[3,1]}})");
    EXPECT_EQ(MNetData::share()->money.qdxld, 120);
    EXPECT_EQ(b().mStrengthenCost, "M:qiubi:30");
    EXPECT_EQ(b().mStrengthenTrainTypes, (std::vector<int>{3, 1}));
    EXPECT_TRUE(b().mStrengthenResult.empty());
    EXPECT_TRUE(b().IsOpenStrengthenTrainType(3));
    EXPECT_FALSE(b().IsOpenStrengthenTrainType(2));

    struct RollCase { const char* body; int qdxld; int sum; std::vector<int> result; };
    // Attributes land in fifteen slots, three per group: the first digit picks the group and the
    // second the place in it. P23 goes to (2-1)*3+(3-1) = 5 and P53 to 4*3+2 = 14. Attributes not
    // named are 0, and a number sent as a string, such as "4", is read too.
    const std::vector<RollCase> rolls = {
        {R"({"code":0,"data":{"qdxld":100,"sum":7,"attr":{"P11":3,"P23":-2,"P53":"4"}}})", 100, 7,
         {3, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        {R"({"code":0,"data":{"qdxld":90,"sum":1,"attr":{}}})", 90, 1, std::vector<int>(15, 0)},  // empty attr
        {R"({"code":0,"data":{"qdxld":80,"sum":2}})", 80, 2, std::vector<int>(15, 0)},           // no attr
    };
    // The rows share state, so the second also proves that the first roll's values do not linger.
    // A roll without changes still stores fifteen zeros, which differs from the empty vector left
    // after a cancel.
    for (const RollCase& c : rolls) {
        db->ParseDoStrengthenTrain(c.body);
        EXPECT_EQ(MNetData::share()->money.qdxld, c.qdxld) << c.body;
        EXPECT_EQ(b().mStrengthenSum, c.sum) << c.body;
        EXPECT_EQ(b().mStrengthenResult, c.result) << c.body;
    }
    // The cancel clears the pending roll without needing a readable body; the last row above left
    // fifteen zeros to clear.
    db->ParseCancelStrengthenTrain("not json at all");
    EXPECT_TRUE(b().mStrengthenResult.empty());

    // The test adds no player 31 itself; the answer has to put him in the squad. P11 comes as an
    // array, and its first element is the value kept.
    db->ParseSaveStrengthenTrain(R"({"code":0,"data":{"key":31,"lv":9,"P11":[55,0,0]}})");
    EXPECT_EQ(MNetData::share()->squad.players[31].P11, 55);

    struct ResetCase { const char* m; int qdxld; };
    // The points are set, not added: 250 replaces the 80. A triple without a count leaves the 80
    // alone, and in a list the one named qdxld is found even behind another currency.
    for (const ResetCase& c : std::vector<ResetCase>{{"M:qdxld:250", 250}, {"M:qdxld", 80}, {"M:qiubi:5,M:qdxld:7", 7}}) {
        // Set again for each case, so the countless triple has a known value to leave untouched.
        MNetData::share()->money.qdxld = 80;
        db->ParseResetPlayerAttr(std::string(R"({"code":0,"upsert":{"I":{"AP":900},"H":[{"key":31,"P11":[1,0,0]}],"M":")") +
                                 c.m + "\"}}");
        EXPECT_EQ(MNetData::share()->money.qdxld, c.qdxld) << c.m;
        EXPECT_EQ(MNetData::share()->squad.players[31].P11, 1);
        EXPECT_EQ(MNetData::share()->mUserInfo.AP, 900);
    }
}

TEST_F(TrainingCallsTest, AssemblePlanAndSaveBanksThePointsHeldBefore) {
    db->ParseGetAssembleTrainInfo(
        R"({"code":0,"data":{"aimID":4,"freeTimes":"1","getqdxld":40,"flag":1,"jxNum":2,"cost":"P:3001:2","zjProject":[4,1,4,4]}})");
    // A reference, not a copy: the checks after the later save answers read the updated plan
    // through it.
    const SAssembleTrainInfo& a = b().assemble;
    EXPECT_EQ(a.aimID, 4);
    EXPECT_EQ(a.freeTimes, 1);
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.zjProject, (std::vector<int>{4, 1, 4, 4}));
    // Counts the plan's entries equal to the aim: aim 4 against 4, 1, 4, 4 gives 3.
    EXPECT_EQ(training::planMatches(a), 3);
    MNetData::share()->money.qdxld = 100;
    // The points banked are the 40 held from the earlier answer, not the 0 in this one, so the
    // parser must add them before it overwrites the plan: 100 + 40 = 140. The project list is
    // missing here and ends up empty.
    db->ParseSaveAssembleTrainPlan(R"({"code":0,"data":{"aimID":2,"getqdxld":0,"flag":0,"jxNum":1}})");
    EXPECT_EQ(MNetData::share()->money.qdxld, 140);
    EXPECT_TRUE(a.zjProject.empty());
    EXPECT_FALSE(a.flag);
    db->ParseSaveAssembleTrainPlan(R"({"code":0})");  // nothing to bank without data
    EXPECT_EQ(MNetData::share()->money.qdxld, 140);
}

TEST_F(TrainingCallsTest, ResetOfferKeepsWhatAnAnswerLacks) {
    db->ParseShowResetPacker(R"({"code":0,"data":{"free":{"ilv":"3","qdxld":"M:qdxld:9","sub":"M:qiubi:1"},
        "adv":{"ilv":5,"qdxld":"M:qdxld:20","sub":"P:3001:1"}}})");
    // Brings one field of one offer. That field changes from 3 to 4, while the other offer stays
    // as the first answer left it.
    db->ParseShowResetPacker(R"({"code":0,"data":{"free":{"ilv":4}}})");
    EXPECT_EQ(b().free.ilv, 4);
    EXPECT_EQ(b().adv.ilv, 5);
    EXPECT_EQ(b().adv.sub, "P:3001:1");
}

TEST(TrainingRules, TimeAndPages) {
    struct FastCase { long long remaining, n; };
    // One fast train covers up to 600 seconds, rounded up: 601 needs 2, a single second still
    // needs 1, and 0 needs none.
    for (const FastCase& c : std::vector<FastCase>{{599, 1}, {600, 1}, {601, 2}, {1, 1}, {0, 0}})
        EXPECT_EQ(training::fastTrainCount(c.remaining), c.n) << c.remaining;
    // The third value is the moment the training ends, not how long it lasts.
    const SPlayerTrainInfo t{11, 0, 5000, 0, false};
    EXPECT_EQ(training::trainState(t, 4999), training::TrainState::Training);
    EXPECT_EQ(training::trainState(t, 5000), training::TrainState::Finished);  // the end moment itself
    EXPECT_EQ(training::remainingSeconds(t, 5000), 0);
    // Without a hero the place is idle, even though its end time lies far ahead.
    EXPECT_EQ(training::trainState(SPlayerTrainInfo{0, 0, 9999, 0, false}, 1), training::TrainState::Idle);
    struct PageCase { int types, pages; };
    // Three types fit on a page, rounded up, so 7 need 3 pages. No types at all still give one
    // page, so there is never a page count of 0.
    for (const PageCase& c : std::vector<PageCase>{{7, 3}, {3, 1}, {0, 1}, {6, 2}})
        EXPECT_EQ(training::typePages(c.types), c.pages) << c.types;
    // Pages count from 1: page 1 takes up three types, so slot 2 on page 2 gives 3 + 2 = 5.
    EXPECT_EQ(training::typeOfSlot(2, 2), 5);
}

TEST(TrainingRules, ChangePlanDayRule) {
    // A day ends with its boundary second: 86399 and 86400 both fall in day 1, and 86401 opens day
    // 2. The large k checks the same edge at the size of real timestamps.
    for (long long k : {1LL, 20000LL}) {
        EXPECT_EQ(training::dayOf(86400 * k - 1), k);
        EXPECT_EQ(training::dayOf(86400 * k), k);
        EXPECT_EQ(training::dayOf(86400 * k + 1), k + 1);
    }
    // The arguments are the free changes left, today's day number and the day the question was
    // last put; equal days silence it.
    EXPECT_FALSE(training::changeAsks(1, 10, 0));  // a free change goes at once
    EXPECT_TRUE(training::changeAsks(0, 10, 0));
    EXPECT_FALSE(training::changeAsks(0, 10, 10));  // not again today
    // The paid change names an item only; the reset names the server's price.
    EXPECT_EQ(training::changePlanText("M:qiubi:5"), "");
    EXPECT_EQ(training::resetPriceText("M:qiubi:3"), "3c_moneyType_qiubi");
    // A price that is empty or lacks its count falls back to 1 qiubi instead of giving an empty
    // text.
    EXPECT_EQ(training::resetPriceText(""), "1c_moneyType_qiubi");
    EXPECT_EQ(training::resetPriceText("M:qiubi"), "1c_moneyType_qiubi");
}

TEST(TrainingRules, InheritPreviewAndStarRow) {
    SPlayerBaseInfo l, i;
    l.slv = 4;
    l.lv = 50;
    i.slv = 2;
    i.lv = 45;
    // Without the flag the second player's level 45 stays and 3 stars are lit, between the two
    // players' 2 and 4. With it, the first player's 4 stars and level 50 carry over whole.
    EXPECT_EQ(training::inheritPreview(l, i, false).lit, 3);
    EXPECT_EQ(training::inheritPreview(l, i, false).level, 45);
    EXPECT_EQ(training::inheritPreview(l, i, true).lit, 4);
    EXPECT_EQ(training::inheritPreview(l, i, true).level, 50);

    const std::string Y = "public_star_yellow.png", G = "public_star_gray.png", B = "public_breakStarImg.png";
    // The row has 5 + 2 pictures. Lit stars up to the fifth are yellow, those beyond it use the
    // break picture, and the rest are gray: 6 lit gives five yellow, one break, one gray. With 0
    // lit there is no row at all, not seven gray stars.
    EXPECT_EQ(training::starRow(3, 5, 2), (std::vector<std::string>{Y, Y, Y, G, G, G, G}));
    EXPECT_EQ(training::starRow(6, 5, 2), (std::vector<std::string>{Y, Y, Y, Y, Y, B, G}));
    EXPECT_TRUE(training::starRow(0, 5, 2).empty());
    EXPECT_EQ(training::tripleCount("M:yanjiu:300,M:qdxld:20", "qdxld"), 20);
    EXPECT_EQ(training::tripleCount("M:yanjiu:300,M:qdxld:20", "yanjiu"), 300);
}

TEST_F(TrainingCallsTest, LeavingPlayerEmptiesHisSlotAndListsGoOn) {
    for (int k : {5, 6, 7, 8}) addPlayer(k);
    // Covers an empty slot (0) and a key the squad does not know (99), next to two real players.
    MNetData::share()->formation.lineup = {7, 0, 99, 5};
    // Takes him out of the squad and writes 0 in his slot; erasing the slot would shift everyone
    // behind him to another position.
    training::removeLeavingPlayer(7);
    EXPECT_EQ(MNetData::share()->formation.lineup, (std::vector<int>{0, 0, 99, 5}));
    EXPECT_EQ(training::squadKeyList(), (std::vector<int>{5, 6, 8}));  // 0 and the unknown 99 skipped
}

TEST_F(TrainingCallsTest, TypesTableSkipsShortRows) {
    CStrengthenTrainTypeData* t = CStrengthenTrainTypeData::share();
    ASSERT_TRUE(t->loadFromFile(GAME_FIXTURES "/training/intensiveTrain_config.xml"));
    EXPECT_EQ(t->getStrengthenTrainTypeCount(), 3);
    // Indexes start at 1 and count only the rows kept: with type 3 skipped, index 3 gives type 4.
    // Indexes 0 and 4 lie outside and give 0, not a crash.
    EXPECT_EQ(t->getStrengthenTrainTypeByIndex(1), 1);
    EXPECT_EQ(t->getStrengthenTrainTypeByIndex(3), 4);
    EXPECT_EQ(t->getStrengthenTrainTypeByIndex(4), 0);
    EXPECT_EQ(t->getStrengthenTrainTypeByIndex(0), 0);
    EXPECT_EQ(t->getSStrengthenTrainTypeInfo(3), nullptr);  // the short row
    ASSERT_NE(t->getSStrengthenTrainTypeInfo(2), nullptr);
    EXPECT_EQ(t->getSStrengthenTrainTypeInfo(2)->iconName, "defend");
    // The types the server opened come first, in its own order, followed by the table's remaining
    // ones: 4, 2 and then 1.
    b().mStrengthenTrainTypes = {4, 2};
    EXPECT_EQ(training::galleryTypes(), (std::vector<int>{4, 2, 1}));
}
