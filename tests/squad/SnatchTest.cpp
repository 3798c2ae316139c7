// Snatching skill-up items: the four wrest calls as the server receives
// them and as their answers are filed, the team list (ten cells built once,
// those past the list hidden) and the result screen, which shows this
// snatch's own answer or, when it ended without one, a loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillScreensFixture.h"
#include "net/NetQueue.h"
#include "support/CallsFixture.h"

namespace {

// Tests that hand answer text straight to the parsers of db and then read the stored state, with
// no screen involved.
class SnatchCalls : public testsupport::CallsFixture {
protected:
    // Gives a reference into the shared store, so a test may take it once and still see what later
    // parser calls write.
    static SquadBlock& block() { return MNetData::share()->block<SquadBlock>(); }
};

// Builds the JSON array of n teams with values that follow from the index, so a check can compute
// them: team 1 is T1 with AP 1001, uid 71, robot 0 and type 1. With n = 0 the loop adds nothing
// and the result is "[]".
std::string teams(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? "," : "") + R"({"name":"T)" + std::to_string(i) + R"(","AP":)" +
               std::to_string(1000 + i) + R"(,"uid":)" + std::to_string(70 + i) + R"(,"ico":"t7","robot":)" +
               (i % 2 ? "0" : "1") + R"(,"type":)" + std::to_string(i % 4) + "}";
    return "[" + out + "]";
}

}  // namespace

// Each row pairs a call with the command it must queue and the URL it must produce. The two begin
// rows differ in their bool, which has to arrive as robot=1 for true and robot=0 for false.
TEST_F(SnatchCalls, RequestUrls) {
    testsupport::expectQueuedUrls({
        {[] { MyDatabase::share()->RGoSnatchItem(501); }, PT_GoSnatchItem, "c=wrest/goQd&sid=s1&dbc=7&eid=501"},
        {[] { MyDatabase::share()->RBeginSnatchItem(true, 77, 501); }, PT_BeginSnatchItem,
         "c=wrest/qd&sid=s1&dbc=7&robot=1&user=77&eid=501"},
        {[] { MyDatabase::share()->RBeginSnatchItem(false, 78, 502); }, PT_BeginSnatchItem,
         "c=wrest/qd&sid=s1&dbc=7&robot=0&user=78&eid=502"},
        {[] { MyDatabase::share()->RRefreshSnatchTeam(501); }, PT_RefreshSnatchTeam,
         "c=wrest/refresTeam&sid=s1&dbc=7&eid=501"},
        {[] { MyDatabase::share()->RBuySnatchNum(); }, PT_BuySnatchNum, "c=wrest/buyNum&sid=s1&dbc=7"},
    });
}

TEST_F(SnatchCalls, TeamsAndCounts) {
    // One answer fills counts, price and teams; flag arrives as a number and is kept as a bool.
    // teams() closes its own bracket, so the tail closes just data and the outer object.
    db->ParseGoSnatchItem(R"({"code":0,"data":{"num":2,"max":5,"eid":501,"flag":1,"cost":"M:qiubi:20","team":)" +
                          teams(3) + "}}");
    const SquadBlock& b = block();
    EXPECT_EQ(b.m_snatchNum, 2);
    EXPECT_EQ(b.m_snatchMax, 5);
    EXPECT_EQ(b.m_snatchEid, 501);
    EXPECT_TRUE(b.m_snatchFlag);
    EXPECT_EQ(b.m_snatchCost, "M:qiubi:20");
    ASSERT_EQ(b.m_snatchTeam.size(), 3u);
    EXPECT_EQ(b.m_snatchTeam[1].name, "T1");
    EXPECT_EQ(b.m_snatchTeam[1].AP, 1001);
    EXPECT_EQ(b.m_snatchTeam[1].uid, 71);
    EXPECT_TRUE(b.m_snatchTeam[0].robot);
    EXPECT_FALSE(b.m_snatchTeam[1].robot);
    EXPECT_EQ(b.m_snatchTeam[2].type, 2);
    // A refresh replaces the list; one without teams empties it.
    db->ParseRefreshSnatchTeam(R"({"code":0,"data":{"team":)" + teams(2) + "}}");
    EXPECT_EQ(b.m_snatchTeam.size(), 2u);
    db->ParseRefreshSnatchTeam(std::string(R"({"code":0,"data":{}})"));
    EXPECT_TRUE(b.m_snatchTeam.empty());
    // Text that is no JSON leaves the block alone: the limit of 5 from the first answer is still
    // there.
    db->ParseGoSnatchItem(std::string("{not json"));
    EXPECT_EQ(b.m_snatchMax, 5);
}

TEST_F(SnatchCalls, AwardRaisesTheNeededItemAndUsesOneSnatch) {
    SquadBlock& b = block();
    // Rows are the owned count and the need, and the award below brings 2 of item 501. Both rows
    // that need 501 rise, 1 to 3 and 2 to 4; the row for 502 stays at 0, and the bare "P" names no
    // item, so its row stays at 4.
    b.m_skillUpSub = {{1, "P:501:3"}, {0, "P:502:1"}, {4, "P"}, {2, "P:501:9"}};
    // With 4 of 5 used, the first answer counts up to 5 and the second one meets the limit.
    b.m_snatchNum = 4;
    b.m_snatchMax = 5;
    const std::string win =
        R"({"code":0,"data":{"key":9,"user":77,"award":"M:sw:100,M:hh:20,P:501:2","name":"T0","ico":"","res":[3,1]}})";
    db->ParseBeginSnatchItem(win);
    EXPECT_EQ(b.m_skillUpSub[0].own, 3);
    EXPECT_EQ(b.m_skillUpSub[1].own, 0);
    EXPECT_EQ(b.m_skillUpSub[2].own, 4);
    EXPECT_EQ(b.m_skillUpSub[3].own, 4);
    EXPECT_EQ(b.m_snatchGame.res, (std::vector<int>{3, 1}));
    EXPECT_EQ(b.m_snatchGame.user, 77);
    EXPECT_EQ(b.m_snatchNum, 5);
    // At the limit it stays there; an award of two entries raises nothing.
    db->ParseBeginSnatchItem(
        std::string(R"({"code":0,"data":{"award":"M:sw:100,M:hh:20","res":[2,2]}})"));
    EXPECT_EQ(b.m_snatchNum, 5);
    EXPECT_EQ(b.m_skillUpSub[0].own, 3);
    EXPECT_EQ(b.m_snatchGame.res, (std::vector<int>{2, 2}));
}

// An item price is paid by the server: the pack reload shows it, nothing is
// taken off by hand; a money price asks for no reload.
TEST_F(SnatchCalls, BuyingSnatchesReloadsThePackForAnItemPrice) {
    SquadBlock& b = block();
    SItemInfo book;
    book.id = 501;
    book.num = 3;
    book.key = 900;
    // The pack is indexed by the entry's key 900, not by the item id 501. Its 3 books must still
    // be there after each purchase.
    MNetData::share()->bag.m_allItemInfo[900] = book;
    // A reload needs a price of three parts that starts with P and has a number as its item id:
    // "P:qiubi:20" fails on the id, "P:501" lacks the amount.
    const struct {
        const char* price;
        bool reload;
    } cases[] = {{"P:501:1", true}, {"M:qiubi:20", false}, {"P:qiubi:20", false}, {"P:501", false}};
    for (const auto& c : cases) {
        // Empties the queue left by the previous row, so the size checked below counts this row's
        // reload alone.
        NetQueue::share()->clear();
        // The price stored before the answer decides about the reload. The answer carries the next
        // price, "P:501:2", in each row, so a parser that looked at the new price would also
        // reload for "M:qiubi:20".
        b.m_snatchCost = c.price;
        db->ParseBuySnatchNum(std::string(R"({"code":0,"data":{"num":1,"max":8,"flag":0,"cost":"P:501:2"}})"));
        EXPECT_EQ(NetQueue::share()->size(), c.reload ? 1u : 0u) << c.price;
        if (c.reload) {
            EXPECT_EQ(NetQueue::share()->getCommandBegin()->getCmd(), PT_InitPackData);
        }
        EXPECT_EQ(MNetData::share()->bag.m_allItemInfo[900].num, 3) << c.price;
        EXPECT_EQ(b.m_snatchCost, "P:501:2");
        EXPECT_EQ(b.m_snatchMax, 8);
        EXPECT_FALSE(b.m_snatchFlag);
    }
}

namespace {

class SnatchScreen : public skilltest::World {
protected:
    // Changes the stored list without any answer, so a test with the list screen open follows it
    // with answer() to get a redraw. Even teams are robots, types run from 1 to 3, and team 0 has
    // an empty ico to reach the default icon.
    void setTeams(int n) {
        block().m_snatchTeam.clear();
        for (int i = 0; i < n; ++i) {
            SSnatchTeamInfo t;
            t.name = "T" + std::to_string(i);
            t.AP = 1000 + i;
            t.uid = 70 + i;
            t.robot = i % 2 == 0;
            t.type = 1 + i % 3;
            t.ico = i == 0 ? "" : "t7";
            block().m_snatchTeam.push_back(t);
        }
    }
    // Reports the frames in cell order, not the buttons: a cell can show an empty frame while its
    // snatch button is hidden.
    std::vector<bool> shownCells(CSnatchObject* list) const {
        std::vector<bool> out;
        for (const auto& c : list->cells()) out.push_back(c.frame->isVisible());
        return out;
    }
    // Needs the list screen open and at least one team stored. The press makes the result screen
    // (tag 1111) take the place of the list (tag 1110), so list must not be used after the frame
    // that follows.
    CSnatchObjectResult* snatchFirst() {
        CSnatchObject* list = screen<CSnatchObject>(1110);
        press(list->cells()[0].snatch);
        frames(1);
        return screen<CSnatchObjectResult>(1111);
    }
    // Frames of the fixed 1/60 s step until the bar has run.
    void pastTheBar() { frames(62 * 10); }
};

}  // namespace

TEST_F(SnatchScreen, ListCellsFollowEveryRefresh) {
    block().m_snatchEid = 501;
    block().m_snatchMax = 5;
    block().m_snatchNum = 1;
    block().m_snatchFlag = true;
    setTeams(3);
    ml->gotoSnatchObject();
    frames(1);
    CSnatchObject* list = screen<CSnatchObject>(1110);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cells().size(), 10u);
    // All ten frames drawn; those past the list empty, with nothing to tap.
    EXPECT_EQ(shownCells(list), std::vector<bool>(10, true));
    for (size_t i = 0; i < 10; ++i) {
        const auto& c = list->cells()[i];
        EXPECT_EQ(scenequery::isShown(c.snatch), i < 3) << i;
        EXPECT_EQ(scenequery::isShown(c.apPicture), i < 3) << i;
        EXPECT_EQ(text(c.name), i < 3 ? "T" + std::to_string(i) : "") << i;
    }
    // Cell 6 lies past the three teams, so pressing its hidden button must neither queue a call
    // nor open the result screen.
    press(list->cells()[6].snatch);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(ml->getChildByTag(1111), nullptr);
    EXPECT_EQ(text(list->cells()[1].name), "T1");
    EXPECT_EQ(text(list->cells()[1].ap), "1001");
    // The label counts what is left, not what is used: 5 allowed less 1 used gives 4/5.
    EXPECT_EQ(text(list->timesLabel()), "c_playerSkill_snatchTimes4/5");
    EXPECT_TRUE(list->addTimesButton()->isEnabled());
    EXPECT_NE(list->cells()[0].icon, nullptr);  // an empty ico shows teamicon_0
    EXPECT_EQ(CSnatchObject::teamIconFile(""), "public/teamicon/teamicon_0.bin");

    setTeams(10);
    answer(PT_RefreshSnatchTeam);
    EXPECT_EQ(shownCells(list), std::vector<bool>(10, true));
    EXPECT_TRUE(scenequery::isShown(list->cells()[9].snatch));
    EXPECT_EQ(text(list->cells()[9].name), "T9");
    setTeams(2);
    answer(PT_RefreshSnatchTeam);
    // A refresh treats the cells past the list differently from the first drawing: with three
    // teams on opening all ten frames were visible, but after an answer with two teams the frames
    // of cells 2 to 9 are hidden.
    EXPECT_EQ(shownCells(list), (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));

    // Every snatch used: the buttons are off, the label shows none left.
    block().m_snatchNum = 5;
    block().m_snatchFlag = false;
    answer(PT_BuySnatchNum);
    EXPECT_EQ(text(list->timesLabel()), "c_playerSkill_snatchTimes0/5");
    EXPECT_FALSE(list->cells()[0].snatch->isEnabled());
    EXPECT_FALSE(list->addTimesButton()->isEnabled());
    // A hidden cell's button does nothing.
    block().m_snatchNum = 0;
    press(list->cells()[5].snatch);
    EXPECT_TRUE(queued().empty());
}

TEST_F(SnatchScreen, ResultShowsThisSnatchsAnswer) {
    block().m_snatchEid = 501;
    block().m_snatchMax = 5;
    setTeams(3);
    // A result of an earlier snatch is still stored.
    block().m_snatchGame.res = {5, 0};
    // The old record is a 5-0 win with item 502, so it could not be mistaken for the 3-1 win with
    // item 501 that comes later.
    block().m_snatchGame.award = "M:sw:1,M:hh:2,P:502:1";
    ml->gotoSnatchObject();
    frames(1);
    CSnatchObjectResult* result = snatchFirst();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(ml->getChildByTag(1110), nullptr);
    // The request is built from the pressed cell and the block: team 0 is a robot with uid 70, and
    // eid is the stored m_snatchEid.
    EXPECT_EQ(queued(), (std::vector<std::string>{"wrest/qd&sid=s1&dbc=7&robot=1&user=70&eid=501"}));
    // An empty res means that no answer has come yet. Were the old one kept, the screen would take
    // it for this snatch's result.
    EXPECT_TRUE(block().m_snatchGame.res.empty());
    frames(300);
    // 300 frames of 1/60 s are 5 s and fill half the bar, so it is full after about 600.
    // pastTheBar() runs 620 and leaves a small margin.
    EXPECT_NEAR(result->bar()->getScaleX(), 0.5f, 0.02f);
    // Missing: past the bar it keeps waiting.
    pastTheBar();
    EXPECT_FALSE(result->resultShown());
    // Late: the answer's win shows at once, with the third entry's item.
    block().m_snatchGame.res = {3, 1};
    block().m_snatchGame.award = "M:sw:100,M:hh:20,P:501:2";
    // The result is written straight into the block and no answer is announced, so the open screen
    // has to find it by itself within one frame.
    frames(1);
    ASSERT_TRUE(result->resultShown());
    EXPECT_EQ(result->resultFrame(), "snatchResult_sucImg.png");
    // The two numbers of res make the score; the amounts of the award's first two entries, 100 and
    // 20, fill the two labels checked next.
    EXPECT_EQ(text(result->scoreLabel()), "3-1");
    EXPECT_EQ(text(result->prestigeLabel()), "100");
    EXPECT_EQ(text(result->scoreGainLabel()), "20");
    EXPECT_TRUE(result->itemLabel()->isVisible());
    EXPECT_EQ(text(result->itemLabel()), "Skill book");
    EXPECT_FALSE(result->loseResult()->isVisible());
    EXPECT_TRUE(result->returnButton()->isVisible());
    EXPECT_FALSE(result->bar()->isVisible());
    // Re-snatch opens the list on the stored teams.
    press(result->resnatchButton());
    frames(1);
    EXPECT_EQ(ml->getChildByTag(1111), nullptr);
    EXPECT_NE(screen<CSnatchObject>(1110), nullptr);
}

TEST_F(SnatchScreen, ResultLossesDrawAndFailure) {
    block().m_snatchMax = 5;
    setTeams(1);
    // A win needs more goals than the other side, so 2-2 counts as a loss like 0-1. The failed row
    // has no res at all and relies on the failure being reported.
    const struct {
        const char* what;
        std::vector<int> res;
        bool fail;
    } cases[] = {{"draw", {2, 2}, false}, {"beaten", {0, 1}, false}, {"failed", {}, true}};
    for (const auto& c : cases) {
        ml->gotoSnatchObject();
        frames(1);
        CSnatchObjectResult* result = snatchFirst();
        ASSERT_NE(result, nullptr);
        queued();
        // A failed call goes through the dispatcher, because an empty res alone would leave the
        // screen waiting.
        if (c.fail)
            db->DispatchFailed(PT_BeginSnatchItem);
        else
            block().m_snatchGame.res = c.res;
        // With a single entry the award has no second amount and no item, which is why the gain
        // label stays empty and the item label hidden.
        block().m_snatchGame.award = "M:sw:5";
        pastTheBar();
        ASSERT_TRUE(result->resultShown()) << c.what;
        EXPECT_EQ(result->resultFrame(), "snatchResult_loseImg.png") << c.what;
        EXPECT_TRUE(result->loseResult()->isVisible()) << c.what;
        EXPECT_FALSE(result->itemLabel()->isVisible()) << c.what;
        EXPECT_TRUE(result->returnButton()->isVisible());
        EXPECT_TRUE(result->resnatchButton()->isVisible());
        EXPECT_EQ(text(result->scoreGainLabel()), "");
        press(result->returnButton());
        frames(1);
        // The result screen must be gone before the next round, which opens the list again and
        // looks up a new one under the same tag.
        EXPECT_EQ(ml->getChildByTag(1111), nullptr);
    }
}
