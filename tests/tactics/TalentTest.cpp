// Talent points: the two tables (short rows and a fourth family skipped),
// the three calls and their shared answer, the state of a talent, and the
// screen's reservations, which end with the screen and give their points
// back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TacticsScreenFixture.h"
#include "standin/TouchInjector.h"
#include "support/CallsFixture.h"
#include "support/TapControls.h"
#include "tactics/SkillTalent.h"
#include "tactics/TacticsBlock.h"
#include "tactics/TalentTables.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Both tables are destroyed first, so the rows come from the fixtures alone. An ASSERT leaves just
// this function: after a failed load the calling test still runs on, and its later checks fail
// against a missing table. GAME_FIXTURES must be a string literal here, since it is joined to the
// path at compile time.
void loadTables() {
    SkillTalentConfig::destroy();
    TalentLevelDescConfig::destroy();
    ASSERT_TRUE(SkillTalentConfig::share()->loadFromFile(GAME_FIXTURES "/tactics/tactical_config.xml"));
    ASSERT_TRUE(TalentLevelDescConfig::share()->loadFromFile(GAME_FIXTURES "/tactics/genius_lv.xml"));
}

// Gives the live block by reference. Tests seed it, the parsers write to it, and the screen takes
// reserved points out of its tfd, so a change made by one is seen by the others.
TacticsViewSkillTalentSC& talents() { return MNetData::share()->block<TacticsBlock>().talent; }

class TalentCalls : public testsupport::CallsFixture {};

}  // namespace

TEST(TalentTables, RowsByPositionShortAndForeignRowsSkipped) {
    loadTables();
    SkillTalentConfig* t = SkillTalentConfig::share();
    // Indexed by family number from 1 to 3, so entry 0 stays empty.
    std::vector<int> ids[4];
    for (int f = 1; f <= 3; ++f)
        for (const SkillTalentItem* i : t->family(f)) ids[f].push_back(i->id);
    EXPECT_EQ(ids[1], (std::vector<int>{101, 102, 103, 104}));  // 150 has nine cells
    EXPECT_EQ(ids[2], (std::vector<int>{205, 206}));
    EXPECT_EQ(ids[3], (std::vector<int>{301}));
    EXPECT_EQ(t->getSkillTalentItem(401), nullptr);  // family 4
    EXPECT_TRUE(t->family(4).empty());
    const SkillTalentItem* wide = t->getSkillTalentItem(102);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->name, "Wide");
    // These requirements decide 102's state in the screen test below: manager level 20 meets 10,
    // and talent 101 held at level 1 meets the prerequisite.
    EXPECT_EQ(wide->needLevel, 10);
    EXPECT_EQ(wide->preId, 101);
    EXPECT_EQ(wide->preLevel, 1);
    EXPECT_EQ(wide->maxValue, 3);
    EXPECT_EQ(wide->gridPos, 4);
    EXPECT_EQ(wide->step, 1);
    const SkillTalentItem* cover = t->getSkillTalentItem(206);  // texts too short to say a level or a talent
    EXPECT_EQ(cover->needLevel, 0);
    EXPECT_EQ(cover->preId, 0);
    EXPECT_EQ(cover->preLevel, 0);

    TalentLevelDescConfig* d = TalentLevelDescConfig::share();
    EXPECT_EQ(d->size(), 2u);  // 102 has three cells
    ASSERT_NE(d->getTalentLevelDesc(205), nullptr);
    // The texts are stored from index 0 while levels count from 1, so text[2] belongs to level 3.
    EXPECT_EQ(d->getTalentLevelDesc(205)->text[2], "Blocks +3");
    EXPECT_EQ(d->getTalentLevelDesc(102), nullptr);
    // This is a plain TEST with no TearDown, so it clears the shared tables itself. If an ASSERT
    // ends it early they stay loaded, which the next loadTables() makes up for by destroying them
    // first.
    SkillTalentConfig::destroy();
    TalentLevelDescConfig::destroy();
}

TEST(TalentRules, StateByPointsLevelPrerequisiteAndValue) {
    // The first case meets each requirement of this item, and the four after it change one input
    // each. A prerequisite level equal to preLevel is enough, and -1 stands for a prerequisite
    // that is not held.
    SkillTalentItem t;
    t.step = 3;
    t.needLevel = 10;
    t.preId = 101;
    t.preLevel = 2;
    t.maxValue = 3;
    const struct {
        int tfd, level, preLv, value, state;
        const char* why;
    } cases[] = {
        {5, 20, 2, 0, talent::kOpen, "all met"},
        {2, 20, 2, 0, talent::kLocked, "tfd below step, prerequisite met"},
        {5, 9, 2, 0, talent::kLocked, "manager level below"},
        {5, 20, 1, 0, talent::kLocked, "prerequisite too low"},
        {5, 20, -1, 0, talent::kLocked, "prerequisite not held"},
        {5, 20, 2, 3, talent::kFull, "at its highest"},
        {0, 1, -1, 4, talent::kFull, "full whatever else"},
    };
    // The last case shows the order of the tests: with 0 points, level 1 and no prerequisite it
    // would be locked, yet a value of 4 against a maximum of 3 makes it full. Full is therefore
    // decided before the requirements.
    for (const auto& c : cases) EXPECT_EQ(talent::state(c.tfd, c.level, t, c.preLv, c.value), c.state) << c.why;
    // An item with no prerequisite set must open even though the level passed for it is -1. One
    // point against a step of 1 also shows that having exactly the step is enough.
    SkillTalentItem root;
    root.step = 1;
    root.maxValue = 2;
    EXPECT_EQ(talent::state(1, 1, root, -1, 0), talent::kOpen);
}

TEST(TalentRules, PlacesLinksAndReservationText) {
    EXPECT_EQ(talent::place(1, 12), eng::Vec2(199, -373));
    EXPECT_EQ(talent::place(2, 10), eng::Vec2(335, -373));
    EXPECT_EQ(talent::place(3, 4), eng::Vec2(595, -187));
    // A position outside the family's grid gives (0, 0). The grids differ in size: 12 is a place
    // in family 1 but not in family 2, and 0 is no place in family 1.
    EXPECT_EQ(talent::place(2, 12), eng::Vec2(0, 0));
    EXPECT_EQ(talent::place(1, 0), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(talent::link(1, 8).rotation, 90);
    EXPECT_FLOAT_EQ(talent::link(2, 7).rotation, 270);
    EXPECT_FLOAT_EQ(talent::link(3, 10).scale, 0.7f);
    // Where there is no link to draw, the scale is 0.
    EXPECT_FLOAT_EQ(talent::link(1, 2).scale, 0);
    // The text is a flat list of id and reserved amount. An entry with nothing reserved is left
    // out whole, so 150 does not appear, and a list of such entries gives an empty text.
    EXPECT_EQ(talent::reservationText({{101, 0, 3}, {150, 0, 0}, {205, 0, 1}}), "101,3,205,1");
    EXPECT_EQ(talent::reservationText({{101, 0, 0}}), "");
}

TEST_F(TalentCalls, UrlsAndTheSharedAnswer) {
    // The commas of the reservation text must be escaped in the URL, so 101,3,205,1 goes out as
    // 101%2C3%2C205%2C1.
    testsupport::expectQueuedUrls({
        {[] { MyDatabase::share()->RTacticsViewSkillTalentPacket(); }, PT_TacticsViewSkillTalent,
         "c=zhanlue/getTFInfo&sid=s1&dbc=7"},
        {[] { MyDatabase::share()->RTacticsResetTalentPointPacket(); }, PT_TacticsResetTalentPoint,
         "c=zhanlue/resetJNTF&sid=s1&dbc=7"},
        {[] { MyDatabase::share()->RTacticsSaveTalentPointPacket("101,3,205,1"); }, PT_TacticsSaveTalentPoint,
         "c=zhanlue/saveTFJN&sid=s1&dbc=7&str=101%2C3%2C205%2C1"},
    });
    db->ParseTacticsViewSkillTalent(std::string(
        R"({"code":0,"data":{"tfd":7,"cost":2,"times":1,"skill":[{"id":101,"type":1,"lv":2}],"allot":[{"type":1,"cost":2}]}})"));
    EXPECT_EQ(talents().tfd, 7);
    ASSERT_NE(talents().getSingleSkill(101), nullptr);
    EXPECT_EQ(talents().getSingleSkill(101)->lv, 2);
    EXPECT_EQ(talents().allot.size(), 1u);
    // Save and reset answer in the same shape; a missing list keeps the old one.
    db->ParseTacticsSaveTalentPoint(std::string(R"({"code":0,"data":{"tfd":4,"skill":[{"id":101,"lv":3},{"id":205,"lv":1}]}})"));
    EXPECT_EQ(talents().tfd, 4);
    // The new list replaces the old one. Were it appended, 101 would be there twice and the size
    // would be 3.
    EXPECT_EQ(talents().skill.size(), 2u);
    EXPECT_EQ(talents().allot.size(), 1u);
    // An empty list is not the same as a missing one: here skill is present and empty, so the held
    // talents are cleared.
    db->ParseTacticsResetTalentPoint(std::string(R"({"code":0,"data":{"tfd":9,"skill":[],"allot":[]}})"));
    EXPECT_EQ(talents().tfd, 9);
    EXPECT_TRUE(talents().skill.empty());
    // An answer that cannot be parsed must leave the block alone, so tfd keeps the 9 from the
    // reset.
    db->ParseTacticsResetTalentPoint(std::string("nonsense"));
    EXPECT_EQ(talents().tfd, 9);
}

namespace {

class Talent : public tacticstest::ScreenFixture {
protected:
    // The block is seeded before any test calls open(), because the screen builds its states from
    // it. The seed is 5 free points, 101 held at level 1, and 4 points spent in family 1, with no
    // spent entry for families 2 and 3.
    void SetUp() override {
        tacticstest::ScreenFixture::SetUp();
        loadTables();
        screens::fill<screens::Op::gotoTacticsSkillTalent>(&SkillTalent::create);
        screens::fill<screens::Op::gotoTacticsTalentView>(&TalentView::create);
        MNetData::share()->mUserInfo.lv = 20;
        talents().tfd = 5;
        talents().skill = {{101, 1, 1}};
        talents().allot = {{1, 4}};
    }
    void TearDown() override {
        SkillTalentConfig::destroy();
        TalentLevelDescConfig::destroy();
        tacticstest::ScreenFixture::TearDown();
    }
    // Opens the screen through the root layer, steps it 40 frames and finds it by its tag. Tests
    // that go on to use the pointer check it for null first.
    SkillTalent* open() {
        ml->gotoTacticsSkillTalent();
        frames(40);
        return screen<SkillTalent>(1060);
    }
    // A missing label gives a marker text, so a comparison fails with a readable message instead
    // of crashing.
    static std::string text(const MLabel* l) { return l ? l->getString() : "<none>"; }
    // Gives the states in the order the screen lists the family, so one comparison covers the
    // whole family: 0 is locked and 1 is open.
    static std::vector<int> states(const SkillTalent* s, int family) {
        std::vector<int> out;
        for (const SkillTalent::SingleTalent* t : s->talents(family)) out.push_back(t->state);
        return out;
    }
};

}  // namespace

TEST_F(Talent, ScreenStatesValuesAndButtons) {
    SkillTalent* s = open();
    ASSERT_NE(s, nullptr);
    // 101 at 1 of 3, 102 open by its prerequisite 101 at 1, 103 open with
    // its 3-point step, 104 locked by manager level 30.
    EXPECT_EQ(states(s, 1), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(states(s, 2), (std::vector<int>{1, 1}));
    EXPECT_EQ(text(s->talents(1)[0]->value), "1/3");
    // A locked talent shows its value in grey.
    EXPECT_EQ(s->talents(1)[3]->value->getColor(), eng::Color3B(120, 120, 120));
    EXPECT_EQ(text(s->pointsLabel()), "5");
    EXPECT_EQ(text(s->spentLabel(1)), "4");
    // Family 2 has no allot entry in the seed, so no spent label was made for it and the accessor
    // gives null.
    EXPECT_EQ(s->spentLabel(2), nullptr);
    // Reset is on because a talent is held already, while sure waits for a first reservation.
    EXPECT_TRUE(s->resetButton()->isEnabled());
    EXPECT_FALSE(s->sureButton()->isEnabled());

    // Two raises of 101 fill it; the 3-point talent is then out of reach.
    s->reserve(101);
    s->reserve(101);
    s->reserve(103);
    EXPECT_EQ(text(s->talents(1)[0]->value), "3/3");
    EXPECT_EQ(s->talents(1)[0]->state, talent::kFull);
    // The total counts points, not raises: two raises of 101 at 1 point and one of 103 at 3 points
    // make 5. Those points leave the block's tfd at once, before anything is sent, which is why it
    // reads 0 on the next line.
    EXPECT_EQ(s->reservedTotal(), 5);
    EXPECT_EQ(talents().tfd, 0);
    EXPECT_EQ(text(s->pointsLabel()), "0");
    // Family 2 was not touched, but with 0 points left its first talent no longer meets its step.
    // A reservation must therefore refresh the states of the other families too.
    EXPECT_EQ(s->talents(2)[0]->state, talent::kLocked);
    EXPECT_TRUE(s->sureButton()->isEnabled());
    // The number after an id is the amount reserved now, not the level reached: 101 goes from 1 to
    // 3 and is sent as 2.
    EXPECT_EQ(s->reservationText(), "101,2,103,3");
    tapcontrols::loadDialogArt();
    ASSERT_TRUE(tapcontrols::tap(s->sureButton()));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"zhanlue/saveTFJN&sid=s1&dbc=7&str=101%2C2%2C103%2C3"}));
    clearQueue();  // its answer ends the request, and touches come through again
    // 94 clears the reservations and says so.
    talents().tfd = 0;
    talents().skill = {{101, 1, 3}, {103, 1, 3}};
    answer(PT_TacticsSaveTalentPoint);
    // The held level is now 3 and the reservations are gone, so 101 shows 3/3. Had the two
    // reserved points stayed, they would be counted on top of the saved level.
    EXPECT_EQ(s->reservedTotal(), 0);
    EXPECT_EQ(text(s->talents(1)[0]->value), "3/3");
    EXPECT_NE(ml->getChildByTag(DialogOps::kTagDialog), nullptr);
    // The note covers the screen until its OK closes it.
    ASSERT_TRUE(tapcontrols::tap(s->resetButton()));
    frames(1);
    // A tap that returns true says that the touch was delivered, not that the button acted. The
    // empty queue is what proves the dialog held it back.
    EXPECT_TRUE(queued().empty());
    ASSERT_TRUE(tapcontrols::tapDialogOk(DialogOps::kTagDialog));
    frames(1);
    EXPECT_EQ(ml->getChildByTag(DialogOps::kTagDialog), nullptr);
    ASSERT_TRUE(tapcontrols::tap(s->resetButton()));
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"zhanlue/resetJNTF&sid=s1&dbc=7"}));
    talents().tfd = 6;
    talents().skill.clear();
    answer(PT_TacticsResetTalentPoint);
    EXPECT_EQ(text(s->pointsLabel()), "6");
    // With no talent held there is nothing to reset, so the button goes off, although the seeded
    // allot entry of family 1 is still in the block.
    EXPECT_FALSE(s->resetButton()->isEnabled());
}

TEST_F(Talent, ClosingGivesReservedPointsBack) {
    SkillTalent* s = open();
    s->reserve(205);
    s->reserve(205);
    // Two raises at 1 point each take tfd from 5 to 3.
    EXPECT_EQ(talents().tfd, 3);
    ml->goOutTacticsSkillTalent();
    frames(2);
    // The screen took the 2 points from the shared block, so it has to put them back when it
    // closes. Otherwise they would be lost to the player until the next answer from the server.
    EXPECT_EQ(talents().tfd, 5);
    s = open();
    EXPECT_EQ(text(s->pointsLabel()), "5");
    // Reservations belong to the screen object, not to the block, so the new screen starts 205
    // from its held level of 0.
    EXPECT_EQ(text(s->talents(2)[0]->value), "0/3");
    EXPECT_FALSE(s->sureButton()->isEnabled());
}

TEST_F(Talent, PopupRaisesAndMasksBalance) {
    // The count is taken before the first opening and compared after three rounds. A mask left
    // behind by a round would add up and show in the difference.
    const size_t masks = DialogOps::maskCount();
    for (int round = 0; round < 3; ++round) {
        SkillTalent* s = open();
        ASSERT_NE(s, nullptr);
        ml->gotoTacticsTalentView(s, 205, true);
        frames(1);
        auto* view = screen<TalentView>(1061);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->okButton()->isEnabled());
        ASSERT_TRUE(tapcontrols::tap(view->okButton()));
        frames(1);
        // OK closes the pop-up and makes one reservation on the screen beneath it. The count is 1
        // in each round because closing that screen drops the reservation.
        EXPECT_EQ(ml->getChildByTag(1061), nullptr);
        EXPECT_EQ(s->reservedFor(205), 1);
        ml->goOutTacticsSkillTalent();
        frames(2);
    }
    EXPECT_EQ(DialogOps::maskCount(), masks);
    // Each round reserved a point and gave it back on closing, so the balance is unchanged.
    EXPECT_EQ(talents().tfd, 5);
    // A locked or full talent's pop-up opens with OK off.
    SkillTalent* s = open();
    ml->gotoTacticsTalentView(s, 104, false);
    frames(1);
    EXPECT_FALSE(screen<TalentView>(1061)->okButton()->isEnabled());
    // The first pop-up is closed before the next one opens, as both are looked up by tag 1061.
    ml->goOutTacticsTalentView();
    // No answer is dispatched after this change, so the pop-up has to find 101 at its maximum as
    // it opens. The flag passed is true, yet OK stays off: being full outweighs it.
    talents().skill = {{101, 1, 3}};
    ml->gotoTacticsTalentView(s, 101, true);
    frames(1);
    EXPECT_FALSE(screen<TalentView>(1061)->okButton()->isEnabled());
    EXPECT_EQ(TalentView::effectText(101, 3), "Shots +3");
    // Texts exist for levels 1 to 3. A level on either side of that range, such as 0 or 4, gives
    // the placeholder text.
    EXPECT_EQ(TalentView::effectText(101, 4), "c_nothing");
    EXPECT_EQ(TalentView::effectText(101, 0), "c_nothing");
}

// A family that had spent nothing when the screen opened gets its spent
// label from the first answer that brings its allot entry; one whose entry
// goes keeps its label as it was.
TEST_F(Talent, SpentLabelComesWithALaterAllotEntry) {
    SkillTalent* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->spentLabel(2), nullptr);
    ASSERT_EQ(s->spentLabel(3), nullptr);
    ASSERT_TRUE(touchinjector::tapRect(s->resetButton()->touchRect()));
    frames(2);
    EXPECT_EQ(queued(), (std::vector<std::string>{"zhanlue/resetJNTF&sid=s1&dbc=7"}));
    clearQueue();
    // The parser fills the block first, and the answer then makes the screen read it. In the other
    // order the screen would refresh from the old allot list.
    db->ParseTacticsResetTalentPoint(std::string(
        R"({"code":0,"data":{"tfd":9,"skill":[{"id":205,"type":2,"lv":1}],"allot":[{"type":2,"cost":3}]}})"));
    answer(PT_TacticsResetTalentPoint);
    EXPECT_EQ(text(s->spentLabel(2)), "3");
    EXPECT_EQ(text(s->spentLabel(1)), "4");  // no entry now: left as it was
    EXPECT_EQ(s->spentLabel(3), nullptr);
    // On the line of the "spent" captions, as the first family's label.
    EXPECT_EQ(s->spentLabel(2)->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(s->spentLabel(2)->getPosition().y, s->spentLabel(1)->getPosition().y);
}
