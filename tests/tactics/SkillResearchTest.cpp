// Skill research: the panels' states over the skill table and the researched
// list, the slot and arrow tables, switching family, and the research road
// with its confirmation, its answer and a refusal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/SkillResearchConfig.h"
#include "net/Requests.h"
#include "support/Layout.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "standin/TouchInjector.h"
#include "tactics/SkillResearch.h"
#include "tactics/TacticsBlock.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "TacticsScreenFixture.h"

namespace {

// Each test starts from the same small world: skills 1 and 20 researched and building 106 at level
// 3. The expected panel states follow from those values and the fixture table, so changing either
// shifts the cases below.
class SkillResearchTest : public tacticstest::ScreenFixture {
protected:
    void SetUp() override {
        tacticstest::ScreenFixture::SetUp();
        // The table is a shared instance, so whatever an earlier test loaded is dropped before the
        // fixture rows go in.
        SkillResearchConfig::destroy();
        ASSERT_TRUE(SkillResearchConfig::share()->loadFromFile(std::string(GAME_FIXTURES) +
                                                               "/tactics/skill_research.xml"));
        // Binds the root layer's operation to the real screen's factory; open() relies on this
        // when it calls gotoTacticsSkillResearch.
        screens::fill<screens::Op::gotoTacticsSkillResearch>(&SkillResearch::create);
        MNetData::share()->city.buildings[106] = 3;
        MNetData::share()->block<TacticsBlock>().skillInfo.ids = {1, 20};
    }
    void TearDown() override {
        SkillResearchConfig::destroy();
        tacticstest::ScreenFixture::TearDown();
    }
    // Runs no frames, so a test that needs the screen at rest must advance them itself. Callers
    // check the result for null before using it.
    SkillResearch* open() {
        ml->gotoTacticsSkillResearch();
        return screen<SkillResearch>(1058);
    }
    // The index i is the panel's zero-based row within its family, not a skill id or slot: row 1
    // of family 1 is skill 2. There is no bounds check.
    static int stateOf(SkillResearch* s, int family, size_t i) { return s->panels(family)[i]->state; }
};

}  // namespace

// State 2 is researched, 1 can be researched now, and 0 is locked. Skill 1 is in the researched
// list, so row 0 gives 2 and row 1, which follows it, gives 1; row 2 needs a skill not yet in the
// list and stays 0.
TEST_F(SkillResearchTest, PanelStates) {
    SkillResearch* s = open();
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* name;
        size_t row;
        int state;
        bool prerequisiteName;
    } cases[] = {
        {"researched root", 0, 2, false},
        {"prerequisite researched, level met", 1, 1, false},
        {"prerequisite not researched", 2, 0, true},
        {"department below the level asked", 3, 0, true},
        {"root skill not reported researched", 4, 0, false},
        {"prerequisite of another family", 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkillPanel* p = s->panels(1)[c.row];
        EXPECT_EQ(p->state, c.state);
        // The three widgets exclude one another: state 1 shows the button, 2 the hint, 0 the
        // required level. A widget that was never created counts as hidden.
        EXPECT_EQ(p->research != nullptr && p->research->isVisible(), c.state == 1);
        EXPECT_EQ(p->researchedHint != nullptr && p->researchedHint->isVisible(), c.state == 2);
        EXPECT_EQ(p->requiredLevel != nullptr && p->requiredLevel->isVisible(), c.state == 0);
        // Being locked is not enough for a prerequisite name: rows 4 and 5 are in state 0 without
        // one, while row 3 has one although it is the level that holds it back.
        EXPECT_EQ(p->prerequisite != nullptr, c.prerequisiteName);
        // Only the root rows, 0 and 4, go without an arrow; row 5 has one even though its
        // prerequisite lies in another family.
        EXPECT_EQ(p->arrow != nullptr, s->panels(1)[c.row] != nullptr && c.row != 0 && c.row != 4);
    }
    EXPECT_EQ(s->currentFamily(), 1);
    EXPECT_EQ(s->selectedSkill(), 1);  // the family's first skill
    EXPECT_TRUE(s->container(1)->isVisible());
    // Passes for a container not created yet as well as for one that is hidden.
    for (int f = 2; f <= 5; ++f) EXPECT_FALSE(s->container(f) && s->container(f)->isVisible()) << f;
    EXPECT_EQ(stateOf(s, 2, 0), 2);  // defend's "Mark" is researched
}

// Columns stand 165 apart from x 213 and rows 140 apart from y -125, so family 1's slot 8 is at
// 213 + 165 = 378 and -125 - 280 = -405. The slot numbering differs by family: slot 10 is at x 543
// in family 2 but 708 in family 3. The last three cases lie outside the tables and give the zero
// position with no arrow.
TEST_F(SkillResearchTest, SlotAndArrowTables) {
    struct Case {
        int family, slot;
        float x, y;
        SkillResearch::Arrow arrow;
    } cases[] = {
        {1, 1, 213, -125, SkillResearch::kArrowNone},  {1, 8, 378, -405, SkillResearch::kArrowShortDown},
        {2, 10, 543, -405, SkillResearch::kArrowShortDown}, {3, 10, 708, -405, SkillResearch::kArrowRight},
        {4, 7, 213, -405, SkillResearch::kArrowLongDown},   {4, 5, 378, -265, SkillResearch::kArrowShortDown},
        {5, 4, 213, -265, SkillResearch::kArrowShortDown},  {5, 6, 543, -265, SkillResearch::kArrowRight},
        {5, 7, 0, 0, SkillResearch::kArrowNone},             {1, 11, 0, 0, SkillResearch::kArrowNone},
        {6, 1, 0, 0, SkillResearch::kArrowNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.slot));
        const eng::Vec2 p = SkillResearch::slotPosition(c.family, c.slot);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_EQ(SkillResearch::arrowKind(c.family, c.slot), c.arrow);
    }
    // A keep-goal row past the sixth slot stands at the corner, its arrow too.
    SkillResearch* s = open();
    ASSERT_NE(s, nullptr);
    const SkillPanel* far = s->panels(5)[1];
    ASSERT_NE(far->toggle, nullptr);
    EXPECT_FLOAT_EQ(far->toggle->getPositionX(), 0.f);
    ASSERT_NE(far->arrow, nullptr);
    EXPECT_FLOAT_EQ(far->arrow->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(far->arrow->getPositionY(), 0.f);
}

TEST_F(SkillResearchTest, SwitchingFamilyKeepsThePanels) {
    SkillResearch* s = open();
    ASSERT_NE(s, nullptr);
    // Kept only to compare addresses after the round trip through family 3.
    const SkillPanel* first = s->panels(1)[0];
    // Moves the selection off the first skill, so that finding skill 1 selected at the end proves
    // a reset rather than a value left alone.
    ASSERT_TRUE(taps::tap(s->panels(1)[1]->toggle));
    frames(1);
    EXPECT_EQ(s->selectedSkill(), 2);
    ASSERT_TRUE(taps::tap(s->familyButton(3)));
    frames(1);
    EXPECT_EQ(s->currentFamily(), 3);
    EXPECT_FALSE(s->container(1)->isVisible());
    EXPECT_TRUE(s->container(3)->isVisible());
    EXPECT_FALSE(s->familyButton(1)->isSelected());
    EXPECT_EQ(s->selectedSkill(), 30);
    ASSERT_TRUE(taps::tap(s->familyButton(1)));
    frames(1);
    EXPECT_EQ(s->panels(1)[0], first);  // not rebuilt
    EXPECT_EQ(s->selectedSkill(), 1);   // its first skill again
}

TEST_F(SkillResearchTest, ResearchRoad) {
    SkillResearch* s = open();
    ASSERT_NE(s, nullptr);
    // A cost of three parts asks first; the confirmation sends.
    clearQueue();
    taps::loadDialogArt();
    ASSERT_TRUE(taps::tap(s->panels(1)[1]->research));
    frames(15);  // the box has opened
    // The tap alone must queue nothing; the request may leave only after the OK below.
    EXPECT_EQ(NetQueue::share()->size(), 0u);
    // Tapping a panel's research button also selects that panel's skill.
    EXPECT_EQ(s->selectedSkill(), 2);
    ASSERT_TRUE(taps::tapDialogOk(DialogOps::kTagTwoButtonDialog));
    frames(1);
    EXPECT_NE(lastUrl().find("c=zhanlue/getJN&sid=s1&dbc=7&jid=2"), std::string::npos) << lastUrl();
    clearQueue();

    // A refusal sent as text changes nothing.
    db->ParseTacticsSkillResearched(std::string(R"({"code":0,"data":"false"})"));
    db->Dispatch(PT_TacticsSkillResearched, nullptr);
    // Panels refresh on a frame after the dispatch, so checking without running frames would pass
    // even if the refusal had been taken as a success.
    frames(2);
    EXPECT_EQ(stateOf(s, 1, 1), 1);

    db->ParseTacticsSkillResearched(std::string(R"({"code":0,"data":true})"));
    db->Dispatch(PT_TacticsSkillResearched, nullptr);
    EXPECT_EQ(stateOf(s, 1, 1), 1);  // on the next frame
    frames(2);
    EXPECT_EQ(stateOf(s, 1, 1), 2);
    // Skill 3 was locked only by skill 2, so the answer moves it from 0 to 1 without a request of
    // its own.
    EXPECT_EQ(stateOf(s, 1, 2), 1);  // its follower opens
    EXPECT_FALSE(s->panels(1)[2]->breakLine->isVisible());
    EXPECT_EQ(s->selectedSkill(), 1);

    // A row without a cost triple is sent at once.
    db->ParseTacticsSkillResearched(std::string(R"({"code":0,"data":false})"));
    // This button can be used only because the answer above opened row 2. No dialog is confirmed
    // here, so the request for skill 3 must come from the tap itself.
    ASSERT_TRUE(taps::tap(s->panels(1)[2]->research));
    frames(1);
    EXPECT_NE(lastUrl().find("jid=3"), std::string::npos) << lastUrl();
}

// With the demo's picture sizes, the description button under the family
// buttons ends left of the skill panel that stands in its row (defend's
// bottom-left slot): a finger on either gets that one.
TEST_F(SkillResearchTest, DescriptionButtonEndsLeftOfTheSkills) {
    // The sizes are tied to this object's lifetime, so it is named to last the whole test and is
    // made before the screen is laid out.
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    SkillResearchConfig::destroy();
    // Replaces the fixture table with just the rows this layout needs. Skill 29 asks for level 9
    // while the building is at 3, so the wall is locked, yet it can still be selected.
    ASSERT_TRUE(SkillResearchConfig::share()->loadFromBytes(
        "<skills><attack><r><id>1</id><slot>1</slot><name>Press</name><s/><icon>a1</icon><lv>0</lv><pre>0</pre><v/>"
        "<cost>free</cost></r></attack><organize/><defend>"
        "<r><id>20</id><slot>1</slot><name>Mark</name><s/><icon>d1</icon><lv>0</lv><pre>0</pre><v/><cost>free</cost></r>"
        "<r><id>29</id><slot>9</slot><name>Wall</name><s/><icon>d9</icon><lv>9</lv><pre>20</pre><v/><cost>free</cost></r>"
        "</defend><quality/><keep/></skills>"));
    SkillResearch* s = open();
    ASSERT_NE(s, nullptr);
    // Touch rectangles are compared below, so the screen must have stopped moving before they are
    // read.
    frames(70);  // slid in
    MButton* des = taps::buttonShowing(s, "skillresearch_btn_skill_des_up.png");
    ASSERT_NE(des, nullptr);
    ASSERT_TRUE(taps::tap(s->familyButton(2)));
    frames(1);
    ASSERT_EQ(s->panels(2).size(), 2u);
    MToggleButton* wall = s->panels(2)[1]->toggle;
    const eng::Rect d = des->touchRect(), w = wall->touchRect();
    // Two vertical spans overlap when each starts before the other ends. Without this check the
    // horizontal comparison would prove nothing, since buttons in different rows cannot collide.
    ASSERT_TRUE(d.getMinY() < w.getMaxY() && w.getMinY() < d.getMaxY()) << "the same row";
    EXPECT_LT(d.getMaxX(), w.getMinX()) << layout::describe(d) << " " << layout::describe(w);
    // Stops the gap from being won by shrinking the button: it must keep more than three quarters
    // of its content width.
    EXPECT_GT(d.size.width, 0.75f * des->getContentSize().width);  // still drawn near its size

    // The wall's left edge picks the wall; the description button's right
    // end then describes it.
    std::vector<std::pair<int, int>> described;
    // A stub takes the place of the instruction dialog and records the family and skill it is
    // asked for. It writes to described by reference, so that vector has to outlive the taps.
    screens::fillAs<screens::Op::gotoTacticsSkillInstructionDialog, eng::Node>([&described](int family, int id) {
        described.push_back({family, id});
        return eng::Node::create();
    });
    // Both taps use the description button's middle height and land 2 points inside the facing
    // edges, so only x decides which button gets the finger.
    touchinjector::tap(w.getMinX() + 2, d.getMidY());
    frames(1);
    EXPECT_EQ(s->selectedSkill(), 29);
    EXPECT_TRUE(wall->isSelected());
    touchinjector::tap(d.getMaxX() - 2, d.getMidY());
    frames(1);
    // Exactly one entry means the tap on the wall did not open a description as well; it holds
    // family 2 and the skill that tap selected.
    EXPECT_EQ(described, (std::vector<std::pair<int, int>>{{2, 29}}));
}

