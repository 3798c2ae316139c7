// The VIP table, the three VIP answers and the VIP screen: pages, the
// middle level, the next-level line, the bar and the claim road.
#include <string>

#include "SideScreens.h"
#include "city/CityTables.h"
#include "city/ManagerCalls.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "support/TapControls.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// A table of `rows` rows (levels 0 .. rows - 1): level L costs 100 x L and
// gives "P:<item>:2,M:euro:5" with two privilege lines.
std::string vipTable(int rows) {
    std::string xml = "<root><rows>";
    for (int l = 0; l < rows; ++l)
        xml += "<row><l>" + std::to_string(l) + "</l><c>" + std::to_string(100 * l) +
               "</c><r>P:301:2,M:euro:5</r><p><i>line " + std::to_string(l) + "a</i><i>line b</i></p></row>";
    return xml + "</rows></root>";
}

class VipTest : public SideScreens {
protected:
    void SetUp() override {
        SideScreens::SetUp();
        ManagerVipConfig::destroy();
        NetQueue::share()->clear();
    }
    void TearDown() override {
        ManagerVipConfig::destroy();
        NetQueue::share()->clear();
        while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
        SideScreens::TearDown();
    }
    void table(int rows) {
        ManagerVipConfig::destroy();
        if (rows > 0) {
            ASSERT_TRUE(ManagerVipConfig::share()->loadFromBytes(vipTable(rows)));
        }
    }
    VipState& state() { return MNetData::share()->block<VipState>(); }
    ManagerVipInfo* open() {
        ml->gotoManagerUserVipInfo();
        return dynamic_cast<ManagerVipInfo*>(ml->getChildByTag(1046));
    }
    // A tap on the button, then a frame.
    void tapOn(const MButton* b) {
        ASSERT_TRUE(tapcontrols::tap(b));
        frames(1);
    }
    // The queue emptied, its request ended as the answer would end it.
    static void clearQueue() {
        NetQueue::share()->clear();
        tapcontrols::endOpenRequests();
    }
};

TEST_F(VipTest, TableReadsRowsByPositionLaterLevelWins) {
    ASSERT_TRUE(ManagerVipConfig::share()->loadFromBytes(
        "<root><rows><row><l>1</l><c>10</c><r>P:1:1</r><p><i>a</i><i>b</i></p></row>"
        "<row><l>1</l><c>20</c><r>P:2:1</r></row><row><l>2</l></row></rows></root>"));
    const ManagerVipConfig* t = ManagerVipConfig::share();
    EXPECT_EQ(t->rowCount(), 2);
    ASSERT_NE(t->getVipInfo(1), nullptr);
    EXPECT_EQ(t->getVipInfo(1)->cost, 20);
    EXPECT_TRUE(t->getVipInfo(1)->privileges.empty());
    EXPECT_EQ(t->getVipInfo(2)->rewards, "");
    EXPECT_EQ(t->getVipInfo(3), nullptr);
}

// The one rule of what the screen shows, against the screen itself.
TEST_F(VipTest, PagesMiddleLevelAndNextLine) {
    const struct {
        int rows, vip, now, max;
        int pages, page, middle;
        bool nextLine;
        float fill;
    } cases[] = {
        {16, 15, 900, 900, 3, 3, 15, false, 1.f},  // top level
        {16, 0, 0, 100, 3, 1, 1, true, 0.f},       // regular member
        {13, 6, 50, 200, 2, 2, 7, true, 0.25f},    // 12 levels: two full pages
        {13, 12, 300, 100, 2, 2, 12, true, 1.f},   // beyond the table: its last row; bar clamped
        {16, 20, 10, 0, 3, 3, 15, true, 0.f},      // beyond the table, max 0: an empty bar
        {16, 3, -5, 100, 3, 1, 4, true, 0.f},      // a negative amount: an empty bar
    };
    for (const auto& c : cases) {
        table(c.rows);
        VipState& v = state();
        v.vip = c.vip, v.now = c.now, v.max = c.max;
        const ManagerVipConfig* t = ManagerVipConfig::share();
        const VipView view = vipView(v, t->rowCount(), t->lastLevel());
        const std::string what = "rows " + std::to_string(c.rows) + " vip " + std::to_string(c.vip);
        EXPECT_EQ(view.pages, c.pages) << what;
        EXPECT_EQ(view.page, c.page) << what;
        EXPECT_EQ(view.middle, c.middle) << what;
        EXPECT_EQ(view.nextLine, c.nextLine) << what;
        EXPECT_FLOAT_EQ(view.fill, c.fill) << what;

        ManagerVipInfo* s = open();
        ASSERT_NE(s, nullptr) << what;
        EXPECT_EQ(s->pageText(), std::to_string(c.page) + "/" + std::to_string(c.pages)) << what;
        EXPECT_EQ(s->getMiddleLevel(), c.middle) << what;
        EXPECT_EQ(s->nextLevelLine()->isVisible(), c.nextLine) << what;
        EXPECT_EQ(s->prevButton()->isEnabled(), c.page > 1) << what;
        EXPECT_EQ(s->nextButton()->isEnabled(), c.page < c.pages) << what;
        EXPECT_GE(s->barFill()->getScaleX(), 0.f) << what;
        // The last page of 13 rows (and of 16) holds the remaining levels.
        const size_t onPage = c.page < c.pages ? 6u : static_cast<size_t>(c.rows - 1 - 6 * (c.pages - 1));
        EXPECT_EQ(s->levelToggles().size(), onPage) << what;
    }
    table(16);
    state() = VipState();
    EXPECT_EQ(open()->statusLine()->getString(), "c_Vip_regularMember");
    state().vip = 4;
    state().now = 30;
    state().max = 50;
    ManagerVipInfo* s = open();
    EXPECT_EQ(s->statusLine()->getString(), "VIP4c_Vipmember");
    EXPECT_EQ(s->nextLevelLine()->getString(), "c_Vip_cost20c_moneyType_euroc_Vip_nextVip5c_Vipmember");
}

TEST_F(VipTest, EmptyTableShowsNoLevel) {
    table(0);
    state().vip = 3;
    ManagerVipInfo* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pageText(), "0/0");
    EXPECT_EQ(s->getMiddleLevel(), 0);
    EXPECT_TRUE(s->levelToggles().empty());
    EXPECT_FALSE(s->prevButton()->isEnabled());
    EXPECT_FALSE(s->nextButton()->isEnabled());
    tapOn(s->nextButton());
    EXPECT_EQ(s->getMiddleLevel(), 0);
}

TEST_F(VipTest, ClaimButtonByCostAndClaimedList) {
    table(16);
    const struct {
        int now;
        bool claimed;
        bool enabled, shown;
    } cases[] = {{399, false, false, true}, {400, false, true, true}, {400, true, true, false}};
    for (const auto& c : cases) {
        VipState& v = state();
        v.vip = 3;  // the middle shows level 4, cost 400
        v.now = c.now;
        v.max = 500;
        v.claimed = c.claimed ? std::vector<int>{2, 4} : std::vector<int>{2};
        ManagerVipInfo* s = open();
        ASSERT_EQ(s->getMiddleLevel(), 4);
        ASSERT_NE(s->claimButton(), nullptr);
        EXPECT_EQ(s->claimButton()->isEnabled(), c.enabled) << c.now;
        EXPECT_EQ(s->claimButton()->isVisible(), c.shown) << c.now;
        EXPECT_EQ(s->claimedMark() != nullptr, c.claimed) << c.now;
    }
}

// Only an item entry ("P") whose item and picture exist gets a button; every
// entry gets its frame.
TEST_F(VipTest, GiftOfAnotherKindShowsAnEmptyFrame) {
    table(16);
    state().vip = 0;
    ManagerVipInfo* s = open();
    ASSERT_EQ(s->giftCells().size(), 2u);
    EXPECT_EQ(s->giftCells()[0].second, nullptr);  // item 301 is not in the item table here
    EXPECT_EQ(s->giftCells()[1].second, nullptr);  // "M": a frame only
}

TEST_F(VipTest, AnswersRefillTheRecord) {
    MyDatabase* db = MyDatabase::share();
    VipState& v = state();
    db->ParseUserVipInfo(R"({"code":0,"data":{"vip":"3","now":250,"max":400}})");
    EXPECT_EQ(v.vip, 3);
    EXPECT_EQ(v.now, 250);
    EXPECT_EQ(v.max, 400);
    db->ParseUserVipInfo(R"({"code":0})");
    EXPECT_EQ(v.vip, 3);

    db->ParseUserVipInfoInitData(R"({"code":0,"data":["1,2","3",4,""]})");
    EXPECT_EQ(v.claimed, (std::vector<int>{1, 2, 3, 4}));
    db->ParseUserVipInfoInitData(R"({"code":0})");  // 271 without data keeps the list
    EXPECT_EQ(v.claimed.size(), 4u);
    db->ParseUserVipAward(R"({"code":0,"data":["5"]})");
    EXPECT_EQ(v.claimed, (std::vector<int>{5}));
    db->ParseUserVipAward(R"({"code":0})");  // 272 empties it in every case
    EXPECT_TRUE(v.claimed.empty());
}

// Claim: 272 is sent; its answer asks for the claimed list (271), whose
// answer shows the level just claimed (the last of the list).
TEST_F(VipTest, ClaimRoadEndsOnTheLastClaimedLevel) {
    table(16);
    VipState& v = state();
    v.vip = 5;
    v.now = 5000;
    v.max = 6000;
    ManagerVipInfo* s = open();
    ASSERT_EQ(s->getMiddleLevel(), 6);
    tapOn(s->claimButton());
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    NetPacketReqBase* sent = NetQueue::share()->getCommandBegin();
    EXPECT_EQ(sent, &UserVipInfoAwardReq::mInstance);
    EXPECT_NE(sent->getUrl().find("c=award/gpvip"), std::string::npos);
    EXPECT_NE(sent->getUrl().find("&id=6"), std::string::npos);
    clearQueue();

    MyDatabase* db = MyDatabase::share();
    int zero = 0;
    db->ParseUserVipAward(R"({"code":0,"data":["2,6"]})");
    db->Dispatch(PT_UserVipInfoAward, &zero);
    frames(2);
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    const std::string url = NetQueue::share()->getCommandBegin()->getUrl();
    EXPECT_NE(url.find("c=init/data"), std::string::npos);
    EXPECT_NE(url.find("&hash=info&key=gpvip2"), std::string::npos);
    clearQueue();

    tapOn(s->nextButton());  // away from the level
    EXPECT_EQ(s->getMiddleLevel(), 7);
    db->ParseUserVipInfoInitData(R"({"code":0,"data":["2","6"]})");
    db->Dispatch(PT_UserVipInfoData, &zero);
    frames(2);
    EXPECT_EQ(s->getMiddleLevel(), 6);
    EXPECT_NE(s->claimedMark(), nullptr);
    EXPECT_FALSE(s->claimButton()->isVisible());
    // An empty list shows the level after the manager's own.
    db->ParseUserVipInfoInitData(R"({"code":0,"data":[]})");
    db->Dispatch(PT_UserVipInfoData, &zero);
    frames(2);
    EXPECT_EQ(s->getMiddleLevel(), 6);
}

TEST_F(VipTest, TurningPagesShowsTheFirstLevelOfThePage) {
    table(16);
    state().vip = 0;
    ManagerVipInfo* s = open();
    tapOn(s->nextButton());
    EXPECT_EQ(s->pageText(), "2/3");
    EXPECT_EQ(s->getMiddleLevel(), 7);
    EXPECT_TRUE(s->levelToggles()[0]->isSelected());
    tapOn(s->nextButton());
    tapOn(s->nextButton());  // no fourth page
    EXPECT_EQ(s->pageText(), "3/3");
    EXPECT_EQ(s->levelToggles().size(), 3u);
    EXPECT_FALSE(s->nextButton()->isEnabled());
    // The mask shows while the screen is open and goes with it.
    const size_t masks = DialogOps::maskCount();
    ml->goOutManagerUserVipInfo();
    EXPECT_EQ(DialogOps::maskCount(), masks - 1);
}

}  // namespace
