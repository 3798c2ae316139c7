// The seize calls: the URLs their builders queue, what their parsers leave
// in the seize block, the two-hour protection rule and the rules table.
#include <gtest/gtest.h>

#include <string>

#include "competitions/SeizeState.h"
#include "competitions/TorobRuleConfig.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "support/CallsFixture.h"

namespace {

// Drives the seize builders and parsers directly with literal JSON bodies and no server. Each
// builder is checked by the packet id and query it queues, each parser by what it leaves in the
// SeizeBlock shared through MNetData. The answers are parsed one after another into that one block
// without a reset, so later checks rest on earlier answers. The protection rule and the rules
// table need no fixture and are tested apart, from plain values and small XML texts.
class SeizeCalls : public testsupport::CallsFixture {
protected:
    static SeizeBlock& seizeState() { return MNetData::share()->block<SeizeBlock>(); }
};

}  // namespace

TEST_F(SeizeCalls, BuildersQueueTheirUrls) {
    // The session part is the same in all rows, though no call passes it. Only the safe call adds
    // a parameter: its argument 2 becomes type=2.
    testsupport::expectQueuedUrls({
        {[this] { db->RTorobPacket(); }, PT_Torob, "c=seize/getInfo&sid=s1&dbc=7"},
        {[this] { db->RTorobSearchPacket(); }, PT_TorobSearch, "c=seize/search&sid=s1&dbc=7"},
        {[this] { db->RTotobGetLogPacker(); }, PT_TorobGetLog, "c=seize/getLog&sid=s1&dbc=7"},
        {[this] { db->RTotobStartPacker(); }, PT_TorobStart, "c=seize/start&sid=s1&dbc=7"},
        {[this] { db->RTorobBuynumPacker(); }, PT_TorobBuynum, "c=seize/buynum&sid=s1&dbc=7"},
        {[this] { db->RTorobOpenSafePacker(2); }, PT_TorobOpenSafe, "c=seize/openSafe&sid=s1&dbc=7&type=2"},
        {[this] { db->RTorobSortPacker(); }, PT_TorobSort, "c=seize/sort&sid=s1&dbc=7"},
    });
}

TEST_F(SeizeCalls, AnswersFillTheSeizeBlock) {
    db->ParseTorobPacket(std::string(
        R"({"code":0,"data":{"num":5,"safe":1000,"free_safe_num":1,"isOpen":"1","name":"x"}})"));
    EXPECT_EQ(seizeState().info.num, 5);
    EXPECT_EQ(seizeState().info.safe, 1000);
    EXPECT_EQ(seizeState().info.free_safe_num, 1);
    // The answer carries isOpen as the string "1", not as a number or a JSON boolean, and it must
    // still read as true.
    EXPECT_TRUE(seizeState().info.isOpen);

    // This answer names the value "time", but it lands in info.safe, replacing the 1000 of the
    // first answer.
    db->ParseTorobOpenSafePacker(std::string(R"({"code":0,"data":{"time":8200}})"));
    EXPECT_EQ(seizeState().info.safe, 8200);
    db->ParseTorobBuynumPacker(std::string(R"({"code":0,"data":{"num":6,"sub":"M:qiubi:50"}})"));
    // The bought count has its own field: info.num stays at 5, as the last loop still finds.
    EXPECT_EQ(seizeState().mTorobBuyNum, 6);

    db->ParseTorobSearchPacket(std::string(
        R"({"code":0,"data":{"user":{"uid":1000000,"lv":30,"ico":"c9","name":"Rival"},"itemNum":12,"per":40,)"
        R"("hero":{"key":7,"id":101}}})"));
    EXPECT_EQ(seizeState().search.uid, 1000000);
    EXPECT_EQ(seizeState().search.per, 40);
    // The hero is filed under 0, not under its key 7 or id 101.
    ASSERT_EQ(seizeState().search.hero.count(0), 1u);

    db->ParseTotobStartPacker(std::string(R"({"code":0,"data":{"key":"k","item":"M:yanjiu:30","result":[3,1]}})"));
    EXPECT_EQ(seizeState().start.result[0], 3);
    EXPECT_EQ(seizeState().start.result[1], 1);
    EXPECT_EQ(seizeState().start.item, "M:yanjiu:30");

    std::string five;
    for (int i = 0; i < 5; ++i) five += std::string(i ? "," : "") + R"({"uid":)" + std::to_string(i) + R"(,"sc":[1,2]})";
    db->ParseTotobGetLogPacker(std::string(R"({"code":0,"data":[)") + five + "]}");
    EXPECT_EQ(seizeState().mTorobLogs.size(), 5u);
    // Shorter than the five-row answer before it, so leftover rows would show in the size. Its
    // second row has no "sc" and must read 0, although the earlier row at index 1 had 1 there.
    db->ParseTotobGetLogPacker(std::string(R"({"code":0,"data":[{"uid":9,"name":"a","sc":[2,2]},{"uid":8}]})"));
    ASSERT_EQ(seizeState().mTorobLogs.size(), 2u);  // replaced, not appended
    EXPECT_EQ(seizeState().mTorobLogs.at(0).sc[1], 2);
    EXPECT_EQ(seizeState().mTorobLogs.at(1).sc[0], 0);

    db->ParseTorobSortPacker(std::string(R"({"code":0,"data":[{"uid":1,"name":"top","val":9}]})"));
    ASSERT_EQ(seizeState().mTorobSorts.size(), 1u);
    EXPECT_EQ(seizeState().mTorobSorts.at(0).val, 9);

    // Empty, non-JSON, null-data and cut-off bodies must leave the block as it was: num 5 and the
    // two log rows from above.
    for (const char* body : {"", "nope", R"({"code":0,"data":null})", R"({"code":0,"data":{"x")"}) {
        db->ParseTorobPacket(std::string(body));
        db->ParseTotobGetLogPacker(std::string(body));
        EXPECT_EQ(seizeState().info.num, 5) << body;
        EXPECT_EQ(seizeState().mTorobLogs.size(), 2u) << body;
    }
}

// The two-hour protection opens at two hours left or less, free while a
// free one is left and paid after: a spent free count does not shut it.
TEST(SeizeRules, TwoHourProtection) {
    // The pairs 7200 and 7201 sit on either side of the limit. The free count must change only the
    // type, and a time already past (-50) still counts as open.
    struct Case {
        int remaining, freeLeft;
        bool open;
        int type;
    } cases[] = {{7200, 1, true, 0}, {7201, 1, false, 0}, {7200, 0, true, 1}, {7201, 0, false, 1},
                 {0, 2, true, 0},   {-50, 0, true, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(seize::twoHourProtectionOpen(c.remaining, c.freeLeft), c.open) << c.remaining << " " << c.freeLeft;
        EXPECT_EQ(seize::twoHourProtectionType(c.freeLeft), c.type) << c.freeLeft;
    }
}

TEST(SeizeRulesTable, TheFirstChildsTextUnderKeyOne) {
    struct Case {
        const char* xml;
        const char* text;  // null: no record
    } cases[] = {{"<r><items>P:1001:1,P:1002:2</items></r>", "P:1001:1,P:1002:2"},
                 {"<r><items/></r>", ""},
                 {"<r/>", nullptr}};
    for (const Case& c : cases) {
        // The table is a singleton, so each case starts from a destroyed one; a record kept from
        // the previous XML could otherwise answer for <r/>.
        TorobRuleConfig::destroy();
        ASSERT_TRUE(TorobRuleConfig::share()->loadFromBytes(c.xml));
        const TorobRuleConfigInfo* r = TorobRuleConfig::share()->getEquipMakeConfigInfoByItemID(1);
        // An empty first child still makes a record, with empty text. Only a root without children
        // gives null, and even then the load itself succeeds.
        if (!c.text) {
            EXPECT_EQ(r, nullptr) << c.xml;
        } else {
            ASSERT_NE(r, nullptr) << c.xml;
            EXPECT_EQ(r->text, c.text);
        }
    }
    TorobRuleConfig::destroy();
}
