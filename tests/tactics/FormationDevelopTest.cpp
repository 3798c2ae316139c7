// Formation research: its pages over the table, the panels by the
// researched list, the answers it handles, and the root layer's answer row
// that opens it (twice leaves one).
#include <gtest/gtest.h>

#include <string>

#include "net/Requests.h"
#include "support/TapControls.h"
#include "tactics/TacticsBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "TacticsScreenFixture.h"

namespace {

// Formation i costs 100 * i, so a panel's cost tells which row it was built from: rows(3) gives
// 100, 200 and 300. With n = 0 the table has no rows, and open() still expects it to load.
std::string rows(int n) {
    std::string out = "<formations>";
    for (int i = 1; i <= n; ++i)
        out += "<r><id>" + std::to_string(i) + "</id><n>F" + std::to_string(i) +
               "</n><t/><v>0</v><c>M:yanjiu:" + std::to_string(100 * i) + "</c><lv>1</lv><w>w</w><i>a</i><b>1</b></r>";
    return out + "</formations>";
}

class FormationDevelopTest : public tacticstest::ScreenFixture {
protected:
    // The old table is dropped and the new one loaded before the screen opens, because the screen
    // takes its pages from the shared table. Null comes back when no screen opened, so callers
    // assert on it first.
    FormationDevelop* open(int tableRows) {
        FormationDevelopConfig::destroy();
        EXPECT_TRUE(FormationDevelopConfig::share()->loadFromBytes(rows(tableRows)));
        ml->gotoTacticsFormationDevelop();
        return develop();
    }
    FormationDevelop* develop() const { return screen<FormationDevelop>(1062); }
};

}  // namespace

TEST_F(FormationDevelopTest, PagesOfThree) {
    struct Case {
        int rows, pages;
    } cases[] = {{7, 3}, {0, 1}, {3, 1}, {4, 2}};
    // Pages are the rows divided by three, rounded up, but at least one: 7 rows give 3 pages, 4
    // give 2, and an empty table still has one page with nothing on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        FormationDevelop* f = open(c.rows);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->pageCount(), c.pages);
        EXPECT_FALSE(f->leftButton()->isEnabled());
        EXPECT_EQ(f->rightButton()->isEnabled(), c.pages > 1);
        // page() counts from 1 here, so pages - 1 taps reach the last page.
        for (int i = 1; i < c.pages; ++i) ASSERT_TRUE(tapcontrols::tap(f->rightButton()));
        ASSERT_TRUE(tapcontrols::tap(f->rightButton()));  // past the last: stays
        frames(1);
        EXPECT_EQ(f->page(), c.pages);
        // The rows left for the last page: 7 - 3 * 2 = 1, 3 - 0 = 3, and 0 for the empty table,
        // where all three panels must be hidden.
        const int onLast = c.rows - 3 * (c.pages - 1);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(f->panel(s).base->isVisible(), s < onLast) << s;
        EXPECT_FALSE(f->rightButton()->isEnabled());
        EXPECT_EQ(f->leftButton()->isEnabled(), c.pages > 1);
        // The screen is closed and a frame run so that the next case opens a new one over its own
        // table.
        ml->goOutTacticsFormationDevelop();
        frames(1);
    }
}

TEST_F(FormationDevelopTest, PanelsFollowTheResearchedList) {
    // The list holds formation 2 at level 4. Panel 0 shows formation 1, which is absent from it,
    // so it offers research at its cost; panel 1 finds its entry and offers the level-up.
    MNetData::share()->block<TacticsBlock>().formations = {{2, 10, 4}};
    FormationDevelop* f = open(3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->panel(0).state, 1);
    EXPECT_EQ(f->panel(0).value->getString(), "100");  // the cost
    EXPECT_TRUE(f->panel(0).research->isVisible());
    EXPECT_FALSE(f->panel(0).levelUp->isVisible());
    EXPECT_EQ(f->panel(1).state, 2);
    EXPECT_EQ(f->panel(1).value->getString(), "4");  // the level
    EXPECT_TRUE(f->panel(1).levelUp->isVisible());
    // Each button carries its formation's id.
    clearQueue();
    ASSERT_TRUE(tapcontrols::tap(f->panel(2).research));
    frames(1);
    EXPECT_NE(lastUrl().find("c=zhanlue/getZX&sid=s1&dbc=7&zid=3"), std::string::npos) << lastUrl();
    clearQueue();
    ASSERT_TRUE(tapcontrols::tap(f->panel(1).view));
    frames(1);
    EXPECT_NE(lastUrl().find("c=zhanlue/showInfo&sid=s1&dbc=7&zid=2"), std::string::npos) << lastUrl();
    // A research answer: the panel shows the level sent.
    db->ParseTacticsFormationResearch(std::string(R"({"code":0,"data":{"id":1,"exp":0,"lv":1}})"));
    // The parse stores the answer and this call tells the screen about it, so the order matters:
    // the panel is redrawn from what was stored.
    f->NetCmdReceived(PT_TacticsFormationResearch, nullptr);
    EXPECT_EQ(f->panel(0).state, 1);  // on the next frame
    frames(1);
    EXPECT_EQ(f->panel(0).state, 2);
    EXPECT_EQ(f->panel(0).value->getString(), "1");
}

TEST_F(FormationDevelopTest, LevelUpAnswerOpensTheTrainingFormation) {
    FormationDevelop* f = open(3);
    ASSERT_NE(f, nullptr);
    // The answer is handed straight to the screen, not dispatched, so this covers the screen's own
    // handling: it gives way to the screen tagged 1063.
    f->NetCmdReceived(PT_TacticsFormationLevelUp, nullptr);
    frames(2);
    EXPECT_EQ(develop(), nullptr);
    EXPECT_NE(ml->getChildByTag(1063), nullptr);
}

TEST_F(FormationDevelopTest, TwoListAnswersLeaveOneScreen) {
    FormationDevelopConfig::share()->loadFromBytes(rows(4));
    MNetData::share()->block<TacticsBlock>().formations.clear();
    // Dispatching takes the way through the root layer, which opens the screen; no test code calls
    // goto here.
    db->Dispatch(PT_TacticsGetFormationInfo, nullptr);
    frames(2);
    ASSERT_NE(develop(), nullptr);
    EXPECT_EQ(develop()->panel(0).state, 1);
    // The list changes between the two answers, so state 2 below can't come from a panel still
    // showing the first one.
    MNetData::share()->block<TacticsBlock>().formations = {{1, 0, 3}};
    db->Dispatch(PT_TacticsGetFormationInfo, nullptr);
    frames(2);
    EXPECT_EQ(countTag(1062), 1);
    ASSERT_NE(develop(), nullptr);
    EXPECT_EQ(develop()->panel(0).state, 2);  // built from the new answer
}
