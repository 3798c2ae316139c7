// The formation effect: its button by state, the level pages, the lights and
// their frames, the answers it handles, and its opening from formation
// research (never a second one).
#include <gtest/gtest.h>

#include <string>

#include "net/Requests.h"
#include "support/TapControls.h"
#include "tactics/FormationEffect.h"
#include "tactics/TacticsBlock.h"
#include "widgets/MButton.h"
#include "TacticsScreenFixture.h"

namespace {

// Formation 1 with `levels` levels; level 1 strengthens balls 1, 6 and 10.
std::string table(int levels) {
    // The balls in a level's list count from 1 while the screen's lights count from 0, so "1#6#10"
    // stands for lights 0, 5 and 9. Later levels list ball 2 alone, which keeps their lights apart
    // from those of level 1.
    std::string row = "<formations><r><id>1</id><n>4-4-2</n><t/><v>0</v><c>M:yanjiu:9</c><lv>" +
                      std::to_string(levels) + "</lv><w>Wings</w>";
    for (int i = 1; i <= levels; ++i) row += "<i>Level " + std::to_string(i) + "</i>";
    for (int i = 1; i <= levels; ++i) row += i == 1 ? "<b>1#6#10</b>" : "<b>2</b>";
    return row + "</r></formations>";
}

class FormationEffectTest : public tacticstest::ScreenFixture {
protected:
    void SetUp() override {
        tacticstest::ScreenFixture::SetUp();
        // The row is filled after the base set-up because the root world's reset clears the screen
        // table.
        screens::fill<screens::Op::gotoTacticsFormationEffect>(&FormationEffect::create);
    }
    FormationEffect* open(int levels, int lv, int state) {
        FormationDevelopConfig::destroy();
        EXPECT_TRUE(FormationDevelopConfig::share()->loadFromBytes(table(levels)));
        TacticsFormationEffectSC& e = MNetData::share()->block<TacticsBlock>().effect;
        // A fresh value first, so nothing from an earlier case or answer stays; the fields must be
        // set before the screen opens on them.
        e = TacticsFormationEffectSC();
        e.id = 1;
        e.lv = lv;
        e.state = state;
        e.exp = 5;
        e.maxexp = 0;
        ml->gotoTacticsFormationEffect();
        return screen<FormationEffect>(1067);
    }
};

}  // namespace

TEST_F(FormationEffectTest, PagesOfTenLevels) {
    // 25 levels at ten a page make pages of 10, 10 and 5.
    FormationEffect* f = open(25, 1, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pageCount(), 3);
    EXPECT_FALSE(f->prevButton()->isEnabled());
    ASSERT_TRUE(tapcontrols::tap(f->nextButton()));
    frames(1);
    EXPECT_TRUE(f->prevButton()->isEnabled());
    EXPECT_TRUE(f->nextButton()->isEnabled());
    ASSERT_TRUE(tapcontrols::tap(f->nextButton()));
    ASSERT_TRUE(tapcontrols::tap(f->nextButton()));  // not past the last
    frames(1);
    // page() counts from 0 on this screen, unlike formation research, so 2 is the third page. It
    // holds levels 21 to 25, hence rows 0 to 4 shown and the rest hidden.
    EXPECT_EQ(f->page(), 2);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(f->rowShown(r), r < 5) << r;
    EXPECT_FALSE(f->nextButton()->isEnabled());
}

TEST_F(FormationEffectTest, ButtonByState) {
    struct Case {
        int state;
        bool button, research;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        FormationEffect* f = open(3, 1, c.state);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->actionButton() != nullptr, c.button);
        EXPECT_EQ(f->actionIsResearch(), c.research);
        ml->goOutTacticsFormationEffect();
        frames(1);
    }
}

TEST_F(FormationEffectTest, LightsFlashByLine) {
    FormationEffect* f = open(3, 1, 1);
    ASSERT_NE(f, nullptr);
    frames(7);  // past 0.1 s
    EXPECT_EQ(f->lightFrame(), 2);
    // Balls 1, 6 and 10 of level 1, less one each. Lights 1 and 10 below are not in its list and
    // must stay hidden.
    for (int k : {0, 5, 9}) {
        SCOPED_TRACE(k);
        ASSERT_NE(f->light(k), nullptr);
        EXPECT_TRUE(f->light(k)->isVisible());
    }
    EXPECT_FALSE(f->light(1)->isVisible());
    EXPECT_FALSE(f->light(10)->isVisible());
}

TEST_F(FormationEffectTest, LevelZeroStaysDark) {
    FormationEffect* f = open(3, 0, 0);
    ASSERT_NE(f, nullptr);
    // Far longer than the 0.1 s after which the lights of level 1 change frame, so a flash at
    // level 0 would show as a frame other than 1.
    frames(30);
    EXPECT_EQ(f->lightFrame(), 1);
    for (int k = 0; k <= 10; ++k) EXPECT_FALSE(f->light(k)->isVisible()) << k;
}

TEST_F(FormationEffectTest, ResearchThenShowInfoRaisesTheLights) {
    FormationEffect* f = open(3, 0, 0);
    ASSERT_NE(f, nullptr);
    clearQueue();
    // The research answer alone doesn't raise the lights: the screen asks the server for the
    // formation's info again. The queue was emptied before, so the URL found is that request.
    f->NetCmdReceived(PT_TacticsFormationResearch, nullptr);
    frames(1);
    EXPECT_NE(lastUrl().find("c=zhanlue/showInfo&sid=s1&dbc=7&zid=1"), std::string::npos) << lastUrl();
    // Stored first, then announced to the screen, which reads level 1 and state 1 from the block.
    db->ParseTacticsFormationEffect(std::string(R"({"code":0,"data":{"id":1,"exp":0,"lv":1,"state":1,"maxexp":50}})"));
    f->NetCmdReceived(PT_TacticsFormationEffect, nullptr);
    frames(8);
    EXPECT_EQ(f->lightLevel(), 1);
    // State 1 replaces the research button with the other action, and light 5 is ball 6 of level
    // 1.
    EXPECT_FALSE(f->actionIsResearch());
    ASSERT_NE(f->actionButton(), nullptr);
    EXPECT_TRUE(f->light(5)->isVisible());
    // A level-up answer closes it.
    f->NetCmdReceived(PT_TacticsFormationLevelUp, nullptr);
    frames(2);
    EXPECT_EQ(screen<FormationEffect>(1067), nullptr);
}

TEST_F(FormationEffectTest, OpenedFromResearchOnlyOnce) {
    FormationDevelopConfig::share()->loadFromBytes(table(3));
    ml->gotoTacticsFormationDevelop();
    FormationDevelop* d = screen<FormationDevelop>(1062);
    ASSERT_NE(d, nullptr);
    // The effect screen is opened here by the research screen's own handling of the answer, with
    // no goto from the test.
    d->NetCmdReceived(PT_TacticsFormationEffect, nullptr);
    frames(1);
    FormationEffect* first = screen<FormationEffect>(1067);
    ASSERT_NE(first, nullptr);
    d->NetCmdReceived(PT_TacticsFormationEffect, nullptr);
    frames(1);
    // The same object, not just one of its kind: a second answer leaves the open screen in place,
    // where a second list answer rebuilds the research screen.
    EXPECT_EQ(screen<FormationEffect>(1067), first);
    EXPECT_EQ(countTag(1067), 1);
    EXPECT_NE(screen<FormationDevelop>(1062), nullptr);  // it stays below
}
