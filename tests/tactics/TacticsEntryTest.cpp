// The department's entry: its options by manager level, the request each
// sends, the answers that close it, its buttons and the tutorial's still
// list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/Building.h"
#include "framework/LBase.h"
#include "guide/GuideKey.h"
#include "net/Requests.h"
#include "standin/TouchInjector.h"
#include "support/TapControls.h"
#include "tactics/TacticsRules.h"
#include "TacticsScreenFixture.h"

namespace {

// Drives the department's entry panel as a player and the server would: it opens it at a chosen
// manager level, taps rows and buttons or hands it an answer, then looks at the queued request and
// at whether the panel is still on screen. Frames have to be run between these steps, since
// closing shows only after a later frame and the row taps wait until the opening drop has ended.
// Openers of other screens are replaced by recording lambdas, so a test can tell that one was
// called without building it.
class TacticsEntryTest : public tacticstest::ScreenFixture {
protected:
    // The level is set before the panel opens, since the options depend on it. The building id is
    // reset to 0 so that a later match with kBuildingId shows that opening the panel set it.
    TacticsEntry* open(int level) {
        MNetData::share()->mUserInfo.lv = level;
        Building::mCurrentBuildingId = 0;
        ml->gotoTacticsDepartment();
        return entry();
    }
    // Looks the panel up anew on each call, so it gives null once the panel has closed.
    TacticsEntry* entry() const { return screen<TacticsEntry>(1057); }
};

}  // namespace

TEST_F(TacticsEntryTest, OptionsFollowTheManagerLevel) {
    // The levels sit on both sides of each step: 13 and 14 around the second option, 31 and 32
    // around the third, and 60 to show that no more follow.
    struct Case {
        int level, cells;
    } cases[] = {{13, 1}, {14, 2}, {31, 2}, {32, 3}, {60, 3}};
    float listTop = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TacticsEntry* e = open(c.level);
        ASSERT_NE(e, nullptr);
        TacticsOption* o = e->getOption();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->cellCount(), c.cells);
        EXPECT_EQ(o->numberOfCellsInTableView(o->getTable()), static_cast<unsigned>(c.cells));
        EXPECT_EQ(o->getTable()->getViewSize().height, 101.f * c.cells);  // never scrolls
        // The list's top stays under the title whatever the count.
        const float top = o->getPositionY() + 100.f * c.cells;
        // Zero marks the first case, whose top becomes the reference. At 100 a row, each added row
        // must lower the list's own y by 100 to keep the sum the same.
        if (listTop == 0) listTop = top;
        EXPECT_FLOAT_EQ(top, listTop);
        EXPECT_EQ(Building::mCurrentBuildingId, tactics::kBuildingId);
        ml->goOutTacticsDepartment();
        frames(1);
        EXPECT_EQ(entry(), nullptr);
    }
}

TEST_F(TacticsEntryTest, EachOptionSendsItsInfoRequest) {
    const char* tails[] = {"c=zhanlue/getZXInfo&sid=s1&dbc=7", "c=zhanlue/getJNInfo&sid=s1&dbc=7",
                           "c=posguide/getInfo&sid=s1&dbc=7"};
    // Level 40 shows all three options, which the loop over indexes 0 to 2 needs.
    TacticsEntry* e = open(40);
    ASSERT_NE(e, nullptr);
    TacticsOption* o = e->getOption();
    frames(60);  // the drop has ended
    for (unsigned i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Emptied before each tap so that the last URL belongs to this row and not to the one
        // before.
        clearQueue();
        eng::TableViewCell* cell = o->getTable()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(tapcontrols::tapCell(o->getTable(), i));
        frames(1);
        const std::string url = lastUrl();
        const std::string tail = tails[i];
        // Must come before the substr: with a URL shorter than the tail the unsigned subtraction
        // would wrap and substr would throw.
        ASSERT_GE(url.size(), tail.size());
        EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
        EXPECT_TRUE(cell->getChildByTag(TacticsOption::kTagSelected)->isVisible());
        for (unsigned j = 0; j < 3; ++j)
            if (j != i) {
                // The mark moves with the tap: after row 1 is tapped, rows 0 and 2 must not show
                // it.
                EXPECT_FALSE(o->getTable()->cellAtIndex(j)->getChildByTag(TacticsOption::kTagSelected)->isVisible());
            }
    }
}

TEST_F(TacticsEntryTest, AnswersCloseThePanelOnTheNextFrame) {
    struct Case {
        const char* name;
        MProtocolType answer;
        bool closes;
        int opened;  // the screen opened after it, 0 for none
    } cases[] = {
        {"skill info", PT_TacticsGetSkillInfo, true, 1058},
        {"talents", PT_TacticsViewSkillTalent, true, 1060},
        {"formations", PT_TacticsGetFormationInfo, true, 0},
        {"position guide", PT_TacticsPositionGuideGetInfo, true, 0},
        {"a refusal", static_cast<MProtocolType>(-2), false, 0},
        {"someone else's", PT_TacticsFormationResearch, false, 0},
    };
    std::vector<int> opened;
    screens::fillAs<screens::Op::gotoTacticsSkillResearch, LBase>([&opened]() -> LBase* {
        opened.push_back(1058);
        return nullptr;
    });
    screens::fillAs<screens::Op::gotoTacticsSkillTalent, LBase>([&opened]() -> LBase* {
        opened.push_back(1060);
        return nullptr;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        TacticsEntry* e = open(40);
        ASSERT_NE(e, nullptr);
        // The answer is handed straight to the panel, with no queue involved. Right after the call
        // the panel must still stand and no screen may have opened; both changes are looked for
        // once frames have run.
        e->NetCmdReceived(c.answer, nullptr);
        EXPECT_EQ(entry(), e);  // never inside the dispatch
        EXPECT_TRUE(opened.empty());
        frames(2);
        EXPECT_EQ(entry() == nullptr, c.closes);
        if (c.opened)
            EXPECT_EQ(opened, std::vector<int>{c.opened});
        else
            EXPECT_TRUE(opened.empty());
        // The refusal and the foreign answer leave the panel up, so it is closed here before the
        // next case opens its own.
        if (entry()) ml->goOutTacticsDepartment();
        frames(1);
    }
}

TEST_F(TacticsEntryTest, ModalPanelAndItsButtons) {
    // The panel's own sizes: a stand-in background would pull the close
    // button in over the list.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(GAME_FIXTURES) +
                                                                              "/city/res/public/public_res2.plist"));
    // Level 13 leaves a single row, so the middle of the list's view, tapped further down, falls
    // on it.
    TacticsEntry* e = open(13);
    ASSERT_NE(e, nullptr);
    frames(60);  // the drop has ended
    EXPECT_TRUE(e->onTouchBegan(nullptr));
    bool levelUp = false;
    screens::fillAs<screens::Op::gotoBuildingLevelUp, LBase>([&levelUp]() -> LBase* {
        levelUp = true;
        return nullptr;
    });
    ASSERT_TRUE(tapcontrols::tap(e->levelUpButton()));
    frames(1);
    EXPECT_TRUE(levelUp);
    EXPECT_EQ(entry(), e);  // the level-up opens over the panel
    // A tap on the one row reaches the list through the modal panel.
    const eng::Rect view = e->getOption()->getTable()->getViewRect();
    touchinjector::tap(view.getMidX(), view.getMidY());
    EXPECT_TRUE(NetQueue::share()->contains(&TacticsGetFormationInfoReq::mInstance));
    // The request from the row tap is still queued and would spoil the count of zero below.
    clearQueue();
    touchinjector::tap(view.getMidX(), view.getMaxY() + 30);  // outside the list: taken, nothing sent
    EXPECT_EQ(NetQueue::share()->size(), 0u);
    ASSERT_TRUE(tapcontrols::tap(e->closeButton()));
    frames(1);
    EXPECT_EQ(entry(), nullptr);
}

TEST_F(TacticsEntryTest, UnderTheTutorialTheListTakesNoDrags) {
    // Set before the panel opens, as the list is checked in the state it was opened with. The
    // panel is then closed and opened again with the flag off to show the list taking drags.
    GuideKey::share()->guiding = true;
    TacticsEntry* e = open(40);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->getOption()->getTable()->isCreated());
    GuideKey::share()->guiding = false;
    ml->goOutTacticsDepartment();
    frames(1);
    e = open(40);
    EXPECT_TRUE(e->getOption()->getTable()->isCreated());
    // Drops the shared guide object so that its state does not reach later tests.
    GuideKey::destroy();
}
