// The two centres' rules and tables without a scene: the door and row
// counts at each gate's edge, the ticket needs, the seat prices and the
// research points taken off after an upgrade, the petition rows, the
// souvenir pages, the clear cost and the proceeds prompt; both packaged
// tables with short rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "centers/CentersRules.h"
#include "centers/CentersTables.h"
#include "city/OpenFuncConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "framework/MLanguage.h"

namespace {

std::string fixture(const char* name) { return std::string(GAME_FIXTURES) + "/centers/" + name; }

class CentersRules : public ::testing::Test {
protected:
    void SetUp() override {
        MNetData::destroy();
        OpenFuncConfig::destroy();
        CPetitionBoxTaskInfoData::destroy();
        ItemData::destroy();
        MLanguage::destroy();
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(CentersRules, LogisticsDoorsAtEachGateEdgeAndAMissingRow) {
    ASSERT_TRUE(OpenFuncConfig::share()->loadFromBytes(
        "<openFun><levels></levels><funcs>"
        "<f><id>9</id><name>Tickets</name><lv>8</lv></f>"
        "<f><id>10</id><name>Stadium</name><lv>23</lv></f>"
        "<f><id>14</id><name>Souvenirs</name><lv>26</lv></f>"
        "<f><id>17</id><name>Two</name><lv>28</lv></f>"
        "</funcs></openFun>"));  // no row for 11: it reads as open
    struct Case {
        int lv, rows, placed, business;
    } cases[] = {
        {7, 5, 0, 1},   // below 9 and 17, but 11 has no row: five doors
        {8, 5, 3, 1},   // function 9's edge
        {22, 5, 3, 1},  //
        {26, 5, 3, 2},  // function 14's edge: the souvenir row
        {25, 5, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        MNetData::share()->mUserInfo.lv = c.lv;
        EXPECT_EQ(centers::logisticsRowsNow(), c.rows);
        EXPECT_EQ(centers::logisticsPlacedRowsNow(), c.placed);
        EXPECT_EQ(centers::businessRowsNow(), c.business);
    }
    // Each later open gate overrides the one before.
    struct Pure {
        bool f9, f10, f11;
        int rows;
    } pure[] = {{false, false, false, 2}, {true, false, false, 3}, {true, true, false, 4},
                {true, true, true, 5},    {false, true, false, 4}, {false, false, true, 5}};
    for (const Pure& p : pure) EXPECT_EQ(centers::logisticsRows(p.f9, p.f10, p.f11), p.rows);
    EXPECT_EQ(centers::logisticsPlacedRows(false, true), 2);
}

TEST_F(CentersRules, TicketNeedsColouring) {
    struct Case {
        const char* what;
        int prestige, needPrestige, building, needLevel;
        bool prestigeMet, buildingMet, unlock;
    } cases[] = {
        {"both met", 500, 300, 3, 2, true, true, true},
        {"prestige short", 299, 300, 3, 2, false, true, false},
        {"building short", 500, 300, 1, 2, true, false, false},
        {"at both edges", 300, 300, 2, 2, true, true, true},
        {"a building the club lacks reads 0", 500, 300, 0, 1, true, false, false},
        {"an empty prestige cell needs 0", 0, 0, 2, 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const centers::TicketNeeds n = centers::ticketNeeds(c.prestige, c.needPrestige, c.building, c.needLevel);
        EXPECT_EQ(n.prestigeMet, c.prestigeMet);
        EXPECT_EQ(n.buildingMet, c.buildingMet);
        EXPECT_EQ(n.unlock, c.unlock);
    }
}

TEST_F(CentersRules, UpgradePriceSplitAndTheResearchPointsTakenOff) {
    ASSERT_TRUE(ItemData::share()->loadFromBytes(
        "<items><i><id>1001</id><icon>ball</icon><t>0</t><n>Golden ball</n></i></items>"));
    MLanguage::share()->recordLocalLang("c_item_ge", " x ");
    MLanguage::share()->recordLocalLang("c_moneyType_yanjiu", " research points");
    struct Case {
        const char* cost;
        bool shown;
        const char* amount;
        const char* currency;
        bool upsertSetYanjiu;
        int deduct;
    } cases[] = {
        {"P:1001:2", true, "2 x ", "Golden ball", false, 0},       // an item known
        {"P:4040:2", true, "", "", false, 0},                     // an item the table lacks
        {"M:yanjiu:30", true, "30", " research points", false, 30},  // a currency
        {"M:yanjiu:30", true, "30", " research points", true, 0},    // the upsert already set it
        {"M:qiubi:500", true, "500", "c_moneyType_qiubi", false, 0},  // no local charge
        {"X:yanjiu:30", true, "", "", false, 30},                    // another kind: no texts
        {"M:yanjiu", false, "", "", false, 0},                       // fewer than three parts
        {"", false, "", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        const centers::SeatPrice p = centers::upSeatPrice(c.cost);
        EXPECT_EQ(p.shown, c.shown);
        EXPECT_EQ(p.amount, c.amount);
        EXPECT_EQ(p.currency, c.currency);
        EXPECT_EQ(centers::upgradeYanjiuToDeduct(c.cost, c.upsertSetYanjiu), c.deduct);
    }
}

TEST_F(CentersRules, PetitionRowsKeepTheServerPositions) {
    ASSERT_TRUE(CPetitionBoxTaskInfoData::share()->loadFromFile(fixture("everytask_config.xml")));
    // The second task is not in the table: the third takes row 1 and keeps
    // its own position 2; only five rows are shown.
    const std::vector<PetitionBoxTaskInfo> tasks = {{1, 0}, {99, 0}, {3, 0}, {4, 1}, {5, 2}, {2, 3}, {1, 0}};
    EXPECT_EQ(centers::petitionRows(tasks), (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_TRUE(centers::petitionRows({}).empty());
}

TEST_F(CentersRules, SouvenirPagesClearCostAndProceedsPrompt) {
    struct Pages {
        int n, pages;
    } pages[] = {{3, 1}, {2, 1}, {0, 1}, {8, 1}, {9, 2}, {11, 2}, {13, 2}, {14, 3}};
    for (const Pages& p : pages) EXPECT_EQ(centers::souvenirPageCount(p.n), p.pages) << p.n;
    struct Blocks {
        int seconds, blocks;
    } blocks[] = {{600, 1}, {601, 2}, {1, 1}, {1200, 2}, {0, 0}};
    for (const Blocks& b : blocks) EXPECT_EQ(centers::clearCdBlocks(b.seconds), b.blocks) << b.seconds;

    MLanguage::share()->recordLocalLang("c_ItemPromptBox_string", "Got: ");
    MLanguage::share()->recordLocalLang("c_yjpoint", " rp ");
    MLanguage::share()->recordLocalLang("c_moneyType_qiubi", " coins ");
    const centers::ProceedsPrompt p = centers::proceedsPrompt("M:yanjiu:50,M:qiubi:30,P:1001:1,P:1101:2,M:x");
    EXPECT_TRUE(p.show);
    EXPECT_EQ(p.text, "Got: 50 rp 30 coins ");
    EXPECT_EQ(p.item, "P:1101:2");  // the last item entry wins
    EXPECT_FALSE(centers::proceedsPrompt("").show);

    EXPECT_EQ(centers::seniorPages(7), 2);
    EXPECT_EQ(centers::seniorPages(12), 2);
    EXPECT_EQ(centers::seniorPages(0), 0);
}

TEST(CentersTables, TicketRowsShortRowsAndOptionalCells) {
    CTicketInfoData::destroy();
    CTicketInfoData* t = CTicketInfoData::share();
    ASSERT_TRUE(t->loadFromFile(fixture("ticket_config.xml")));
    EXPECT_EQ(t->getSTicketConfig(7), nullptr);  // id without price: skipped
    const STicketConfig* only = t->getSTicketConfig(8);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->price, "15 euro");
    EXPECT_EQ(only->needPrestige, "");
    EXPECT_EQ(only->rewardKey, "");
    EXPECT_EQ(only->needBuildId, "");
    const STicketConfig* two = t->getSTicketConfig(2);  // the later row of an id wins
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->price, "9 euro");
    EXPECT_EQ(two->rewardKey, "qiubi");
    EXPECT_EQ(two->rewardCount, "250");
    EXPECT_EQ(two->needBuildId, "105");
    EXPECT_EQ(two->needBuildLevel, "2");
    const STicketConfig* nine = t->getSTicketConfig(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->rewardKey, "");  // two parts: both reward fields empty
    EXPECT_EQ(nine->needBuildId, "106");
    EXPECT_TRUE(CTicketInfoData::share()->loadFromBytes("<t><broken"));  // loaded already: untouched
    CTicketInfoData::destroy();
    EXPECT_FALSE(CTicketInfoData::share()->loadFromBytes("<t><broken"));
    EXPECT_FALSE(CTicketInfoData::share()->isLoaded());
    CTicketInfoData::destroy();
}

TEST(CentersTables, PetitionTasksShortRowsAndRewards) {
    CPetitionBoxTaskInfoData::destroy();
    CPetitionBoxTaskInfoData* t = CPetitionBoxTaskInfoData::share();
    ASSERT_TRUE(t->loadFromFile(fixture("everytask_config.xml")));
    EXPECT_EQ(t->getSPetitionBoxTaskInfo(6), nullptr);  // four cells: skipped
    const SPetitionBoxTaskInfo* three = t->getSPetitionBoxTaskInfo(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->name, "Hospital visit");
    EXPECT_EQ(three->rewardKey, "honor");
    EXPECT_EQ(three->rewardCount, "40");
    EXPECT_EQ(three->star, 3);
    const SPetitionBoxTaskInfo* odd = t->getSPetitionBoxTaskInfo(7);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->rewardKey, "");  // four parts: not a reward
    EXPECT_EQ(odd->star, 2);        // truncated
    CPetitionBoxTaskInfoData::destroy();
}
