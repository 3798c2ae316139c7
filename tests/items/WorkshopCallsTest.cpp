// The equipment workshop's calls and rules: the URLs the builders queue,
// what each parser writes into ItemsBlock and the pack, and the small rules
// the screens price and gate with. Answers are parsed from inline texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "items/ItemsBlock.h"
#include "items/WorkshopRules.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "support/CallsFixture.h"

namespace {

// The block lives in the shared MNetData and comes back by reference, so what one parser call
// writes is still there for the next call in the same test. Several tests below rely on this to
// show what an answer keeps and what it clears.
ItemsBlock& ws() { return MNetData::share()->block<ItemsBlock>(); }

// Builds one pack record with a count of 1 in bag 1. pos is container times 100 plus cell, so 105
// is container 1, cell 5. equ stays empty, so any lines found there later came from a parsed
// answer. sgr and cgr are given so a test can tell a kept value from an overwritten one.
SItemInfo held(int key, int id, int lv, int pos, float sgr, float cgr) {
    SItemInfo it;
    it.key = key;
    it.id = id;
    it.num = 1;
    it.lv = lv;
    it.pos = pos;
    it.bag = 1;
    it.sgr = sgr;
    it.cgr = cgr;
    return it;
}

// An item is stored in three places: the map by key, the list of keys and the grid. All three are
// filled here so the parsers start from a consistent pack. The key is appended without looking for
// an earlier one, so holding the same key twice would list it twice.
void hold(const SItemInfo& it) {
    MNetData* d = MNetData::share();
    d->bag.m_allItemInfo[it.key] = it;
    d->bag.m_allItemkey.push_back(it.key);
    d->fileIntoPack(it);
}

// The map's record of the key and the grid's copy at its position agree.
void expectPackAgrees(int key) {
    // The position is taken from the map's record and then split to find the grid cell, 106 giving
    // container 1 and cell 6, so a copy left only in the old cell fails. The ASSERT leaves just
    // this helper, not the calling test. sgr, cgr and the values inside equ are not compared, only
    // the number of equ lines.
    MNetData* d = MNetData::share();
    const SItemInfo it = d->getItemInfoByKey(key);
    ASSERT_EQ(it.key, key);
    const SItemInfo filed = d->getPackItemInfo(it.pos / 100, it.pos % 100);
    EXPECT_EQ(filed.key, key);
    EXPECT_EQ(filed.id, it.id);
    EXPECT_EQ(filed.lv, it.lv);
    EXPECT_EQ(filed.equ.size(), it.equ.size());
}

// The request is found by the address of its single instance, so this tells that a reload is
// waiting but not which answer queued it. Clear the queue between two checks, or the second may
// see the first one's request.
bool queuedPackReload() {
    return NetQueue::share()->contains(&InitPackDataReq::mInstance);
}

// The derived fixtures add nothing; they give each group of calls its own suite name over the same
// setup.
class WorkshopCalls : public testsupport::CallsFixture {};
class EquipmentReformCalls : public WorkshopCalls {};
class EquipmentRefineCalls : public WorkshopCalls {};
class DegreeUpRecastCalls : public WorkshopCalls {};
class ItemCombineCalls : public WorkshopCalls {};
class EquipComposeCalls : public WorkshopCalls {};

}  // namespace

// Each row runs one builder and gives the packet type and URL text expected for it. The row with
// an empty lock text gives only the end of its URL: the lock parameter is still sent, with nothing
// after the equals sign.
TEST_F(EquipmentReformCalls, BuildersQueueTheirUrls) {
    testsupport::expectQueuedUrls({
        {[&] { db->RGetEquipmentConfigInfo(); }, PT_GetEquipmentConfigInfo, "c=init/config&sid=s1&dbc=7&key=EquipSlv"},
        {[&] { db->RGetEquipmentStrengthenCostInfo(); }, PT_GetEquipmentCostConfigInfo, "c=init/config&sid=s1&dbc=7&key=EquipStr"},
        {[&] { db->RGetStrengthenEquipmentCDTime(); }, PT_GetStrengthenEquipmentCDTime, "c=houqin/getcd&sid=s1&dbc=7"},
        {[&] { db->RClearStrengthenEquipmentCDTime(31); }, PT_ClearStrengthenEquipmentCDTime, "c=houqin/ASequip&sid=s1&dbc=7&Bkey=31"},
        {[&] { db->RStrengthenEquipment(31); }, PT_StrengthenEquipment, "c=houqin/Sequip&sid=s1&dbc=7&Bkey=31"},
        {[&] { db->RGetEquipmentInfo(501); }, PT_GetEquipmentInfo, "c=houqin/getEquip&sid=s1&dbc=7&Hkey=501"},
        {[&] { db->RGetRefineFreeTimesReq(); }, PT_GetRefineFreeTimes, "c=houqin/rfree&sid=s1&dbc=7"},
        {[&] { db->ROpenRefineEquipment(31, 3); }, PT_OpenRefineEquipment, "c=houqin/openRefine&sid=s1&dbc=7&Bkey=31&Rkey=3"},
        {[&] { db->RRefineEquipment(31, "102"); }, PT_RefineEquipment, "c=houqin/refine&sid=s1&dbc=7&Bkey=31&lock=102"},
        {[&] { db->RRefineEquipment(31, ""); }, PT_RefineEquipment, "&Bkey=31&lock="},
        {[&] { db->RBatchRefineEquipment(31, "3"); }, PT_BatchRefineEquipment, "c=houqin/frefine&sid=s1&dbc=7&Bkey=31&lock=3"},
        {[&] { db->RSaveBatchRefine(31, 7); }, PT_SaveBatchRefine, "c=houqin/saverefine&sid=s1&dbc=7&Bkey=31&id=7"},
        {[&] { db->ReqDegreeUpInitdata(3001); }, PT_DegreeUpInitData, "c=init/config&sid=s1&dbc=7&key=EquipUp&id=3001"},
        {[&] { db->ReqDegreeUpRise(31); }, PT_DegreeUpRise, "c=equip/rise&sid=s1&dbc=7&key=31"},
        {[&] { db->ReqRecastEquipment(31); }, PT_Equipment_Recast, "c=equip/recast&sid=s1&dbc=7&key=31"},
        {[&] { db->ReqRecastSaveEquipment(31); }, PT_Equipment_Recast_save, "c=equip/savegr&sid=s1&dbc=7&key=31"},
        {[&] { db->RGetCombineNumber(); }, PT_GetCombineNumber, "c=props/getNum&sid=s1&dbc=7"},
        {[&] { db->RGetCombineInfo(4); }, PT_GetCombineInfo, "c=props/getInfo&sid=s1&dbc=7&star=4"},
        {[&] { db->RCombineItem(1, 1201); }, PT_CombineItem, "c=props/combProp&sid=s1&dbc=7&flag=1&key=1201"},
        {[&] { db->RCombineTargetItem(0, 1201, 1301); }, PT_CombineTargetItem, "c=props/selectCombProp&sid=s1&dbc=7&flag=0&key=1201&id=1301"},
        {[&] { db->REquipGetComPacket(); }, PT_EquipGetCom, "c=equip/getCom&sid=s1&dbc=7"},
        {[&] { db->REquipComposePacket(608); }, PT_EquipCompose, "c=equip/compose&sid=s1&dbc=7&id=608"},
    });
}

// Pure functions checked on their boundaries; no answer is parsed here.
TEST_F(EquipmentReformCalls, RulesTable) {
    // The product is cut to a whole number, not rounded: 7 x 0.5 is 3.5 and costs 3.
    struct Cost { int base; float factor; int cost; } costs[] = {
        {1500, 1.5f, 2250}, {1500, 0.33f, 495}, {0, 2.f, 0}, {999, 1.f, 999}, {7, 0.5f, 3}};
    for (const Cost& c : costs) EXPECT_EQ(workshop::strengthenCost(c.base, c.factor), c.cost) << c.base << " x " << c.factor;
    // One unit is charged for each started 600 seconds: 600 costs 1 and 601 already costs 2. Zero
    // or negative time costs nothing.
    struct Clear { int seconds, price; } clears[] = {{601, 2}, {600, 1}, {1, 1}, {0, 0}, {-5, 0}};
    for (const Clear& c : clears) EXPECT_EQ(workshop::clearCoolDownPrice(c.seconds), c.price) << c.seconds;
    // Hours are not wrapped into days and may take three digits: 360000 seconds is 100 hours. A
    // negative rest is shown as zero, and 3725 splits into 1 hour, 2 minutes and 5 seconds.
    struct Rest { int seconds; const char* text; } rests[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"}, {59, "00:00:59"}, {-3, "00:00:00"}};
    for (const Rest& r : rests) EXPECT_EQ(workshop::restTimeString(r.seconds), r.text) << r.seconds;
}

TEST_F(EquipmentReformCalls, ConfigCostAndCoolDown) {
    // The rows mix numbers with numbers written as strings, repeat id 3 and end in a bare 7, which
    // is not a row.
    db->ParseEquipmentConfigInfo(std::string(
        R"({"code":0,"data":[{"id":3,"maxLv":40,"A2":1.5,"sub":1.5},{"id":4,"maxLv":"50","A2":"2.25","sub":0.33},)"
        R"({"id":3,"maxLv":41,"A2":1.5,"sub":1.5},7]})"));
    // Four entries leave two rows: the second id 3 overwrites the first and the 7 is skipped
    // without spoiling the rest.
    EXPECT_EQ(ws().m_equipConfig.size(), 2u);
    EXPECT_EQ(ws().getEquipmentConfigByLevel(3).maxLv, 41);  // a repeated id replaces the row
    EXPECT_FLOAT_EQ(ws().getEquipmentConfigByLevel(4).A2, 2.25f);
    EXPECT_FLOAT_EQ(ws().getEquipmentConfigByLevel(4).sub, 0.33f);
    // A level without a row reads as zeros, so callers get a value and not a failure; the cost
    // table below does the same.
    EXPECT_EQ(ws().getEquipmentConfigByLevel(9).maxLv, 0);
    db->ParseEquipmentCostConfigInfo(std::string(R"({"code":0,"data":[{"id":10,"val":1500},{"id":11,"val":"1600"}]})"));
    EXPECT_EQ(ws().getEquipmentCostByLevel(10), 1500);
    EXPECT_EQ(ws().getEquipmentCostByLevel(11), 1600);
    EXPECT_EQ(ws().getEquipmentCostByLevel(12), 0);
    // Nothing is cleared by a broken answer.
    db->ParseEquipmentConfigInfo(std::string("not json"));
    // This is valid JSON, but its data is an object where a list of rows is expected, so the old
    // cost table has to survive it.
    db->ParseEquipmentCostConfigInfo(std::string(R"({"code":0,"data":{"id":1}})"));
    EXPECT_EQ(ws().m_equipConfig.size(), 2u);
    EXPECT_EQ(ws().m_equipCost.size(), 2u);

    db->ParseStrengthenEquipmentCDTime(std::string(R"({"code":0,"data":{"stime":5000,"slock":1}})"));
    EXPECT_EQ(ws().m_equipStime, 5000);
    EXPECT_TRUE(ws().m_equipSlock);
    MNetData::share()->money.meijin = 100;
    // The price is taken even though equip is 0: 100 - 5 leaves 95, while the lock stays on.
    db->ParseClearStrengthenEquipmentCDTime(std::string(R"({"code":0,"data":{"equip":0,"info":"M:meijin:5"}})"));
    EXPECT_TRUE(ws().m_equipSlock);  // not cleared without "equip"
    EXPECT_EQ(MNetData::share()->money.meijin, 95);
    // A nonzero equip releases the lock and also resets the time, so no old cool-down is left to
    // count from.
    db->ParseClearStrengthenEquipmentCDTime(std::string(R"({"code":0,"data":{"equip":31,"info":"M:qiubi:5"}})"));
    EXPECT_FALSE(ws().m_equipSlock);
    EXPECT_EQ(ws().m_equipStime, 0);
    EXPECT_EQ(MNetData::share()->money.meijin, 95);  // another currency's triple takes no dollars
}

// One parse touches the item, the grid, the cool-down and the money, and the second answer depends
// on the state the first one leaves.
TEST_F(EquipmentReformCalls, StrengthenReplacesTheItemAndTakesTheCoinsBeforeTheUpsert) {
    hold(held(31, 3001, 9, 105, 1.5f, 2.0f));
    MNetData::share()->money.qiubi = 10000;
    db->ParseStrengthenEquipment(std::string(
        R"({"code":0,"data":{"equip":{"id":3001,"key":31,"number":1,"lv":10,"slv":0,"sgr":1.75,"bag":1,"pos":105,)"
        R"("sell":5,"equ":[["P11",12.5,"",0],["P21",8,"",0]]},"info":{"stime":900,"slock":0},"sub":"M:qiubi:2250"}})"));
    const SItemInfo it = MNetData::share()->getItemInfoByKey(31);
    EXPECT_EQ(it.lv, 10);
    EXPECT_EQ(it.num, 1);  // "number", not "num"
    EXPECT_FLOAT_EQ(it.sgr, 1.75f);
    // The answer is laid over the held record. A field it leaves out must keep its value, or cgr
    // would drop to zero on every strengthening.
    EXPECT_FLOAT_EQ(it.cgr, 2.0f);  // not in the answer: kept
    ASSERT_EQ(it.equ.size(), 2u);
    EXPECT_FLOAT_EQ(it.equ[0].value1, 12.5f);
    expectPackAgrees(31);
    EXPECT_EQ(ws().m_equipStime, 900);
    EXPECT_FALSE(ws().m_equipSlock);
    // The sub triple is taken from the local balance: 10000 - 2250.
    EXPECT_EQ(MNetData::share()->money.qiubi, 7750);

    // A balance the upsert sets wins over the local reduction.
    db->ParseStrengthenEquipment(std::string(
        R"({"code":0,"data":{"equip":{"id":3001,"key":31,"number":1,"lv":11,"bag":1,"pos":106},"sub":"M:qiubi:100"},)"
        R"("upsert":{"M":"M:qiubi:5000"}})"));
    // The order shows in the number: taking 100 after the upsert would give 4900.
    EXPECT_EQ(MNetData::share()->money.qiubi, 5000);
    EXPECT_EQ(ws().m_equipStime, 0);  // no "info": no cool-down
    // The item went from pos 105 to 106. Without emptying cell 5 the grid would show the same item
    // twice.
    EXPECT_EQ(MNetData::share()->getPackItemInfo(1, 5).key, 0);  // moved out of its old slot
    expectPackAgrees(31);
    // Replacing an item must not append its key again, even after two answers.
    EXPECT_EQ(MNetData::share()->bag.m_allItemkey, (std::vector<int>{31}));
}

TEST_F(EquipmentReformCalls, UnusedEquipmentInfoKeepsTheFirstOfAKey) {
    db->ParseGetEquipmentInfo(std::string(
        R"({"code":0,"data":{"1":{"key":31,"sgr":1.5},"2":{"key":31,"sgr":9},"3":{"key":32,"sgr":"2.5"}}})"));
    // The whole map is compared, so the entry for key 0 has to be listed though no row of the
    // answer carries it. Key 31 keeps 1.5 and not the later 9, and the string "2.5" is read as a
    // number. The outer names "1" to "3" do not become keys.
    const std::map<int, float> want{{0, 0.f}, {31, 1.5f}, {32, 2.5f}};
    EXPECT_EQ(ws().m_equipSgr, want);
}

TEST_F(EquipmentRefineCalls, LockText) {
    // Locked lines are written by their number from 1 to 3 and joined with a 0: the first and
    // third give "1", "0", "3". A single lock has no separator, and no lock gives an empty text.
    struct Case { bool a, b, c; const char* text; } cases[] = {
        {true, false, true, "103"}, {false, true, false, "2"}, {false, false, false, ""},
        {true, true, false, "102"}, {true, true, true, "10203"}};
    for (const Case& c : cases) {
        const bool locks[3] = {c.a, c.b, c.c};
        EXPECT_EQ(workshop::refineLockText(locks), c.text);
    }
}

// The steps build on each other: the free count, the item and the balance run on from one answer
// to the next, so moving a step changes the numbers expected after it.
TEST_F(EquipmentRefineCalls, FreeTimesOpenRefineBatchAndSave) {
    // Before any answer the count is -1, which tells "not known yet" from "none left".
    EXPECT_EQ(ws().m_refineFree, -1);
    hold(held(31, 3001, 40, 105, 1.5f, 2.f));
    MNetData::share()->money.meijin = 1000;
    db->ParseGetRefineFreeTimes(std::string(R"({"code":0,"data":{"free":1}})"));
    EXPECT_EQ(ws().m_refineFree, 1);
    // Shared by the open answer and both refine answers. It carries no sgr, so the held 1.5 has to
    // survive.
    const char* item4 = R"({"id":3001,"key":31,"number":1,"lv":40,"bag":1,"pos":105,"equ":[["P11",1],["P12",2],["P13",3],["P21",4]]})";
    db->ParseOpenRefineEquipment(std::string(R"({"code":0,"data":{"equip":)") + item4 + R"(,"sub":"M:meijin:200"}})");
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(31).equ.size(), 4u);
    EXPECT_FLOAT_EQ(MNetData::share()->getItemInfoByKey(31).sgr, 1.5f);  // kept
    EXPECT_EQ(MNetData::share()->money.meijin, 800);
    expectPackAgrees(31);
    for (int expect : {0, 0}) {  // 1 -> 0, then stays 0
        db->ParseRefineEquipment(std::string(R"({"code":0,"data":{"equip":)") + item4 + R"(,"sub":"M:meijin:100"}})");
        EXPECT_EQ(ws().m_refineFree, expect);
    }
    // Both refines take their price, the one that used the free count too: 800 - 100 - 100.
    EXPECT_EQ(MNetData::share()->money.meijin, 600);

    db->ParseBatchRefineEquipment(std::string(
        R"({"code":0,"data":{"equ":{"1":[["P21",5]],"2":[["P21",6],["P22",7]],"3":"bad"},"sub":"M:meijin:50"}})"));
    // The unreadable third set stays as an empty entry and is not dropped, so the set named "1" is
    // at index 0, "2" at index 1 and "3" at index 2.
    ASSERT_EQ(ws().m_batchRefineResults.size(), 3u);
    EXPECT_EQ(ws().m_batchRefineResults[1].size(), 2u);
    EXPECT_FLOAT_EQ(ws().m_batchRefineResults[1][1].value1, 7.f);
    EXPECT_TRUE(ws().m_batchRefineResults[2].empty());
    EXPECT_EQ(ws().m_refineFree, 0);
    EXPECT_EQ(MNetData::share()->money.meijin, 550);
    // An empty batch must throw away the sets of the batch before, or old results could still be
    // picked for saving.
    db->ParseBatchRefineEquipment(std::string(R"({"code":0,"data":{"equ":[]}})"));
    EXPECT_TRUE(ws().m_batchRefineResults.empty());

    db->ParseSaveBatchRefine(std::string(
        R"({"code":0,"data":{"equip":{"id":3001,"key":31,"number":1,"lv":40,"bag":1,"pos":105,"equ":[["P21",6]]},"sub":"M:meijin:50"}})"));
    // The saved equ replaces the old one as a whole: four lines become one, with no merging by
    // name.
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(31).equ.size(), 1u);
    EXPECT_EQ(MNetData::share()->money.meijin, 550);  // a save takes no money
    expectPackAgrees(31);
}

TEST_F(DegreeUpRecastCalls, GatesPreviewAndPrices) {
    // Raising is offered for stars 2 to 4 and recasting for 3 and 4. The values just outside, 0
    // and 5 among them, are there to catch a check with an open end.
    struct Gate { int star; bool degreeUp, recast; } gates[] = {
        {1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}, {5, false, false}, {0, false, false}};
    for (const Gate& g : gates) {
        EXPECT_EQ(workshop::degreeUpOffered(g.star), g.degreeUp) << g.star;
        EXPECT_EQ(workshop::recastOffered(g.star), g.recast) << g.star;
    }
    // For star 3 the limit is level 40, and reaching it is enough.
    EXPECT_FALSE(workshop::degreeUpLevelReached(39, 3));
    EXPECT_TRUE(workshop::degreeUpLevelReached(40, 3));
    // The value moves by the difference of the two rates for each level above the first: 30 + (2.0
    // - 1.5) x (11 - 1) = 35. At level 1 there is no step to count, so the lower rate in the next
    // line changes nothing.
    EXPECT_DOUBLE_EQ(workshop::recastPreview(30.f, 2.0f, 1.5f, 11), 35.0);
    EXPECT_DOUBLE_EQ(workshop::recastPreview(30.f, 1.0f, 1.5f, 1), 30.0);

    // ids and counts are parallel and must stay the same length. "P:1203" lacks its count and is
    // left out of both, and the unknown kind X is ignored. The money amount stays text.
    const workshop::Price p = workshop::readPrice("P:1201:5,P:1202:3,M:qiubi:20000,P:1203,X:1:2:3");
    EXPECT_EQ(p.ids, (std::vector<int>{1201, 1202}));
    EXPECT_EQ(p.counts, (std::vector<int>{5, 3}));
    EXPECT_EQ(p.money, "20000");
    // Split stacks are summed, and counts are found by id whatever the order.
    const std::vector<OwnedCount> owned{{1202, 2}, {1201, 1}, {1202, 4}};
    EXPECT_EQ(workshop::ownedCount(owned, 1201), 1);
    EXPECT_EQ(workshop::ownedCount(owned, 1202), 6);
    EXPECT_EQ(workshop::ownedCount(owned, 1203), 0);
}

// Runs one item, key 31, through the raise, the recast and the save. The queue is cleared after
// each reload check so the next check speaks for its own answer only.
TEST_F(DegreeUpRecastCalls, ConfigRiseRecastAndSave) {
    db->ParseDegreeUpInitConfig(std::string(
        R"({"code":0,"data":[{"id":3001,"tar":4001,"sub1":"P:1201:5,M:qiubi:20000","sub2":"P:1301:1,M:yanjiu:300"}]})"));
    EXPECT_EQ(ws().m_degreeUpId, 3001);
    EXPECT_EQ(ws().m_degreeUpTar, 4001);
    EXPECT_EQ(ws().m_degreeUpSub2, "P:1301:1,M:yanjiu:300");
    db->ParseDegreeUpInitConfig(std::string(R"({"code":0,"data":[]})"));
    // The fields of the earlier row have to be reset, since a screen reading them would otherwise
    // price this item by the last one.
    EXPECT_EQ(ws().m_degreeUpId, 0);  // no rows: no price of the item before
    EXPECT_TRUE(ws().m_degreeUpSub1.empty());

    hold(held(31, 3001, 40, 105, 1.5f, 2.f));
    db->ParseDegreeUpRise(std::string(
        R"({"code":0,"data":{"id":4001,"key":31,"number":1,"lv":40,"bag":1,"pos":105,"equ":[["P11",40]]},)"
        R"("upsert":{"M":"M:qiubi:777"}})"));
    // This holds the key, not the item id: the raise turns id 3001 into 4001 while the key stays
    // 31.
    EXPECT_EQ(MNetData::share()->bag.lastRaisedItem, 31);
    EXPECT_EQ(MNetData::share()->getItemInfoByKey(31).id, 4001);
    EXPECT_FLOAT_EQ(MNetData::share()->getItemInfoByKey(31).sgr, 1.5f);
    EXPECT_EQ(MNetData::share()->money.qiubi, 777);
    expectPackAgrees(31);
    EXPECT_TRUE(queuedPackReload());
    NetQueue::share()->clear();

    // A recast of a key the pack does not hold changes nothing.
    db->ParseEquipment_recast(std::string(R"({"code":0,"data":{"id":1,"key":99,"number":1,"sgr":1,"cgr":2}})"));
    // The map is asked directly, so an entry added for the unknown key would be seen.
    EXPECT_EQ(MNetData::share()->bag.m_allItemInfo.count(99), 0u);
    db->ParseEquipment_recast(std::string(
        R"({"code":0,"data":{"id":4001,"key":31,"number":1,"lv":40,"bag":1,"pos":105,"sgr":1.5,"cgr":2.5,"equ":[["P11",40]]},)"
        R"("upsert":{"M":"M:yanjiu:300"}})"));
    // The recast writes its new rate into cgr and leaves sgr at 1.5; the save below brings 2.5 as
    // sgr and 0 as cgr.
    EXPECT_FLOAT_EQ(MNetData::share()->getItemInfoByKey(31).cgr, 2.5f);
    EXPECT_EQ(MNetData::share()->money.yanjiu, 300);
    EXPECT_TRUE(queuedPackReload());
    NetQueue::share()->clear();
    db->ParseEquipmentRecsat_save(std::string(
        R"({"code":0,"data":{"id":4001,"key":31,"number":1,"lv":40,"bag":1,"pos":105,"sgr":2.5,"cgr":0,"equ":[["P11",75]]}})"));
    EXPECT_FLOAT_EQ(MNetData::share()->getItemInfoByKey(31).sgr, 2.5f);
    EXPECT_FLOAT_EQ(MNetData::share()->getItemInfoByKey(31).equ[0].value1, 75.f);
    expectPackAgrees(31);
    // Unlike the raise and the recast, a save updates the held item and queues no pack reload. The
    // clear just before the save is what makes this check mean anything.
    EXPECT_FALSE(queuedPackReload());
}

// Any text in "data" is a success, "0" too; an empty one, or a value that
// reads as no text, is a failure.
TEST_F(ItemCombineCalls, CombineAnswersTellSuccessByText) {
    struct Case { const char* data; bool success; } cases[] = {
        {"1", true},         {"0", true},       {R"("0")", true}, {R"("1")", true}, {"2", true},
        {R"("ok")", true},   {R"("")", false},  {"true", false},  {"1.5", false},   {"[1]", false},
        {R"({"a":1})", false}};
    for (const Case& c : cases) {
        // Both parsers go through the same table, as they must read success alike.
        for (int targeted = 0; targeted < 2; ++targeted) {
            NetQueue::share()->clear();
            // The flag starts at the opposite of the expected result, so a parser that leaves it
            // alone fails in every row.
            ws().m_combineSuccess = !c.success;
            const std::string body = std::string(R"({"code":0,"data":)") + c.data + "}";
            if (targeted) db->ParseCombineTargetItem(body);
            else db->ParseCombineItem(body);
            EXPECT_EQ(ws().m_combineSuccess, c.success) << body << " targeted " << targeted;
            // A reload follows only a success; a failed answer must leave the queue empty.
            EXPECT_EQ(queuedPackReload(), c.success) << body;
        }
    }
    // No data: the flag keeps its value; the upsert's balance is set.
    ws().m_combineSuccess = true;
    db->ParseCombineItem(std::string(R"({"code":0,"upsert":{"M":"M:qiubi:4321"}})"));
    EXPECT_TRUE(ws().m_combineSuccess);
    EXPECT_EQ(MNetData::share()->money.qiubi, 4321);
}

TEST_F(ItemCombineCalls, OpenTableRequirementsAndCostLines) {
    // Put in by hand to show that the answer is merged into this table by star and does not
    // replace it.
    ws().m_combineOpen[6] = {6, 1, 0};
    db->ParseGetCombineNumber(std::string(
        R"({"code":0,"data":[{"star":3,"num":2,"honor":0},{"star":4,"num":"0","honor":500}]})"));
    ASSERT_NE(ws().getCombineOpenInfoByStar(4), nullptr);
    EXPECT_EQ(ws().getCombineOpenInfoByStar(4)->honor, 500);
    EXPECT_NE(ws().getCombineOpenInfoByStar(6), nullptr);  // not in the answer: stays
    EXPECT_EQ(ws().getCombineOpenInfoByStar(5), nullptr);
    db->ParseGetCombineInfo(std::string(
        R"({"code":0,"data":[{"key":1201,"num":5,"own":2,"ratio":60,"need":"P:1299:1","cost":"M:qiubi:1000",)"
        R"("costX":"M:qiubi:3000,P:1298:2","get":"P:1301:1,P:1302:1"},{"key":1202,"num":3,"own":"9","ratio":40}]})"));
    ASSERT_EQ(ws().m_combineNeed.size(), 2u);
    // This points at a row of the current list and is read again in the loop below. It must not be
    // used after the last parse of this test, which empties the list.
    const SCombineNeedItemDataInfo* r = ws().getCombineNeedItemInfo(1201);
    ASSERT_NE(r, nullptr);
    // The second row has no need, cost or get fields, yet it is kept, and its own count is read
    // from a string.
    EXPECT_EQ(ws().getCombineNeedItemInfo(1202)->own, 9);
    EXPECT_EQ(ws().getCombineNeedItemInfo(1203), nullptr);

    // An untargeted combine is priced from cost, a targeted one from costX, which here adds two of
    // item 1298 to the money. Without an item the id is 0 and the count text is empty.
    struct Line { bool targeted; const char* amount; const char* money; int item; const char* count; } lines[] = {
        {false, "1000", "qiubi", 0, ""}, {true, "3000", "qiubi", 1298, "2"}};
    for (const Line& l : lines) {
        const workshop::CombineCost c = workshop::combineCost(*r, l.targeted);
        EXPECT_EQ(c.amount, l.amount);
        EXPECT_EQ(c.moneyKey, l.money);
        EXPECT_EQ(c.itemId, l.item);
        EXPECT_EQ(c.itemCount, l.count);
    }
    // Entries with too few or too many fields are ignored: "M:qiubi" has two, the costX money four
    // and its item five, where three are needed. The price then comes out empty rather than half
    // read.
    SCombineNeedItemDataInfo broken;
    broken.cost = "M:qiubi";
    broken.costX = "M:qiubi:1:2,P:1:2:3:4";
    EXPECT_TRUE(workshop::combineCost(broken, false).amount.empty());
    EXPECT_TRUE(workshop::combineCost(broken, true).amount.empty());
    EXPECT_EQ(workshop::combineCost(broken, true).itemId, 0);

    // The requirements are replaced by each answer, so an empty list clears them, in contrast to
    // the table of stars above.
    db->ParseGetCombineInfo(std::string(R"({"code":0,"data":[]})"));
    EXPECT_TRUE(ws().m_combineNeed.empty());
}

TEST_F(EquipComposeCalls, NineRecipesInTwoGroups) {
    std::string config;
    // The recipes arrive as an object named by recipe number, 607 to 615, so the text is put
    // together here member by member.
    for (int id = 607; id <= 615; ++id) {
        if (id == 611) continue;  // a missing member: type 0, shown in no group
        if (!config.empty()) config += ",";
        // With 611 left out, type 3 gets 607 to 610 and 612, five recipes, and type 4 gets 613 to
        // 615, three.
        const int type = id <= 612 ? 3 : 4;
        // The inner id is 5000 above the member's name, so the checks below can tell which of the
        // two was stored.
        config += "\"" + std::to_string(id) + "\":{\"type\":" + std::to_string(type) + ",\"id\":" +
                  std::to_string(5000 + id) + ",\"sub\":\"P:1201:5,M:qiubi:1000\"}";
    }
    db->ParseEquipGetCom(std::string(R"({"code":0,"data":{"num":3,"config":{)") + config + "}}}");
    // Eight recipes were sent but nine places are filled: the place is the number minus 607, so
    // the missing 611 leaves a blank at index 4.
    ASSERT_EQ(ws().m_composeRecipes.size(), 9u);
    EXPECT_EQ(ws().m_composeRecipes[4].type, 0);
    const std::vector<CombineEquipConfig> blue = ws().getEquipConfigVec(3);
    ASSERT_EQ(blue.size(), 5u);
    EXPECT_EQ(blue[0].id, 5607);
    // A group is packed without gaps: 612 sits at index 5 of the full list but is the fifth entry,
    // index 4, of its group.
    EXPECT_EQ(blue[4].id, 5612);
    EXPECT_EQ(ws().getEquipConfigVec(4).size(), 3u);
    MNetData::share()->money.qiubi = 5000;
    db->ParseEquipCompose(std::string(R"({"code":0,"data":1,"upsert":{"M":"M:qiubi:4000"}})"));
    EXPECT_EQ(MNetData::share()->money.qiubi, 4000);
    // An answer without config empties the list, so recipes from an earlier answer are not shown
    // again.
    db->ParseEquipGetCom(std::string(R"({"code":0,"data":{"num":3}})"));
    EXPECT_TRUE(ws().m_composeRecipes.empty());
}
