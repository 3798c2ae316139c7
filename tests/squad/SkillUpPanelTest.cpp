// The skill level-up panel inside the skill page (by the server's flag and
// the number of needed items) and the sandglass chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SkillScreensFixture.h"
#include "framework/Utils.h"

namespace {

// Fixture for the level-up panel without a wire: a test writes the level-up state into the
// SquadBlock and dispatches an answer number, and the page redraws from that state. The state
// therefore has to be written before the answer is played.
class SkillUpPanel : public skilltest::World {
protected:
    void SetUp() override {
        skilltest::World::SetUp();
        MNetData* d = MNetData::share();
        // Ties server time 100000 to the present clock, so the tests can set ends and protections
        // relative to currentServerTime().
        d->city.serverTime = 100000;
        d->city.receiptTime = Utils::getCurrentTime();
    }
    CPlayerOtherInfo* openWithPanel(int flag, std::vector<SSkillUpNeedItemInfo> needs) {
        SquadBlock& b = block();
        b.m_skillUpFlag = flag;
        b.m_skillUpId = 12;
        b.m_skillUpLv = 3;
        b.m_skillUpCost = "M:yanjiu:250";
        b.m_skillUpSub = std::move(needs);
        // A page that is already open is kept, so a second call redraws the same panel. A test
        // that needs a fresh layout must close the page first.
        CPlayerOtherInfo* page = ml->getPlayerOtherInfo();
        if (!page) page = openPage(player(9, {{11, 1}}));
        answer(PT_GoUpSkill);
        return page;
    }
};

}  // namespace

TEST_F(SkillUpPanel, ButtonsAndTimesByFlag) {
    // The flag picks the layout: 1 and 2 show the needed items and the level-up button, 3 and 4
    // the times and the finish button. Within each pair it also decides whether that button is
    // enabled. Flag 4 shows zero time although its end lies 3725 seconds ahead, so there the flag
    // wins over the clock.
    const struct {
        int flag;
        int end;  // seconds from now the level-up ends
        bool items, running, levelUp, levelUpOn, finish, finishOn;
        const char* upTime;
    } cases[] = {
        {1, 0, true, false, true, true, false, false, "00:00:00"},
        {2, 0, true, false, true, false, false, false, "00:00:00"},
        {3, 3725, false, true, false, false, true, false, "01:02:05"},
        {3, -50, false, true, false, false, true, false, "00:00:00"},  // ended on the clock, not yet by the server
        {4, 3725, false, true, false, false, true, true, "00:00:00"},
    };
    for (const auto& c : cases) {
        block().m_skillUpEnd = MNetData::share()->currentServerTime() + c.end;
        // Ten seconds in the past, so the protection time must read zero in every case instead of
        // going negative.
        block().m_skillUpSafe = MNetData::share()->currentServerTime() - 10;  // protection over
        CPlayerOtherInfo* page = openWithPanel(c.flag, {{1, "P:501:3"}});
        const CPlayerOtherInfo::UpPanel& u = page->upPanel();
        ASSERT_NE(u.panel, nullptr);
        EXPECT_TRUE(u.panel->isVisible());
        EXPECT_EQ(u.itemsDes->isVisible(), c.items) << c.flag;
        EXPECT_EQ(u.protectDes->isVisible(), c.running) << c.flag;
        EXPECT_EQ(u.upTime->isVisible(), c.running) << c.flag;
        EXPECT_EQ(u.levelUp->isVisible(), c.levelUp) << c.flag;
        // The enabled state is compared only for a visible button; the table's false for a hidden
        // one is just a filler.
        if (c.levelUp) {
            EXPECT_EQ(u.levelUp->isEnabled(), c.levelUpOn) << c.flag;
        }
        EXPECT_EQ(u.finish->isVisible(), c.finish) << c.flag;
        if (c.finish) {
            EXPECT_EQ(u.finish->isEnabled(), c.finishOn) << c.flag;
        }
        if (c.flag == 3) {
            // The fake clock moves with the frames: within a second of the end.
            EXPECT_NEAR(page->levelUpSeconds(), std::max(c.end, 0), 1) << c.end;
            // Compared with the page's own seconds, as the clock may have moved on since the end
            // was set. Only an end already past has a fixed text, because it is held at zero.
            EXPECT_EQ(text(u.upTime), CPlayerOtherInfo::getRestTimeStringByTime(page->levelUpSeconds()));
            if (c.end <= 0) {
                EXPECT_EQ(text(u.upTime), c.upTime);
            }
        } else if (c.running) {
            EXPECT_EQ(text(u.upTime), c.upTime) << c.flag;
        }
        EXPECT_EQ(text(u.protectTime), "00:00:00");
        EXPECT_EQ(text(u.skillName), "Skill12");
        EXPECT_EQ(text(u.level), "LV3");
        // The amount is the last part of "M:yanjiu:250".
        EXPECT_EQ(text(u.cost), "250");
    }
}

TEST_F(SkillUpPanel, NeedCellsPlacedByCount) {
    struct Case {
        size_t n;
        std::vector<std::pair<float, float>> cells;  // (x - p, y) of the shown cells
    };
    // x is taken from the middle of the panel, so the numbers don't depend on its width. With five
    // needs the first four cells form two pairs and the fifth sits on the middle line at the top.
    const std::vector<Case> cases = {
        {1, {{0, 300}}},
        {3, {{0, 300}, {-95, 110}, {95, 110}}},
        {4, {{-95, 300}, {95, 300}, {-95, 110}, {95, 110}}},
        {5, {{-110, 215}, {110, 215}, {-95, 110}, {95, 110}, {0, 300}}},
        {6, {{0, 300}, {0, 300}, {0, 300}, {0, 300}, {0, 300}}},  // no layout: as built, the first five
    };
    for (const Case& c : cases) {
        std::vector<SSkillUpNeedItemInfo> needs;
        // Entry i owns i pieces; odd entries need four of item 502, even ones two of item 501.
        // Entry 3 thus reads "3/4" and its cell carries 502.
        for (size_t i = 0; i < c.n; ++i) needs.push_back({static_cast<int>(i), i % 2 ? "P:502:4" : "P:501:2"});
        // A fresh page each time: a layout stays until another replaces it.
        if (ml->getPlayerOtherInfo()) {
            ml->goOutPlayerOtherInfo();
            frames(1);
        }
        CPlayerOtherInfo* page = openWithPanel(1, needs);
        const float p = page->upPanel().panel->getContentSize().width / 2;
        const auto& cells = page->needCells();
        // Must stop the test on a mismatch: the loop indexes the expected positions by cell, and
        // the longest lists have five.
        ASSERT_EQ(cells.size(), 5u);
        for (size_t i = 0; i < cells.size(); ++i) {
            const bool shown = i < c.n;
            EXPECT_EQ(cells[i].cell->isVisible(), shown) << c.n << " " << i;
            EXPECT_EQ(cells[i].count->isVisible(), shown) << c.n << " " << i;
            // Hidden cells have no expected position, and for small counts reading one would run
            // past the end of the list.
            if (!shown) continue;
            EXPECT_FLOAT_EQ(cells[i].cell->getPositionX() - p, c.cells[i].first) << c.n << " " << i;
            EXPECT_FLOAT_EQ(cells[i].cell->getPositionY(), c.cells[i].second) << c.n << " " << i;
            EXPECT_EQ(text(cells[i].count), std::to_string(i) + (i % 2 ? "/4" : "/2"));
            EXPECT_EQ(cells[i].cell->mUserNumber, i % 2 ? 502 : 501);
        }
    }
}

TEST_F(SkillUpPanel, ShortNeedEntryStaysHiddenAndMissingItemKeepsItsCount) {
    // "P:501" lacks its count part, so cell and label both stay hidden. "P:999:5" is complete, but
    // the item table has no 999, so only the label "2/5" shows.
    CPlayerOtherInfo* page = openWithPanel(1, {{1, "P:501"}, {2, "P:999:5"}});
    const auto& cells = page->needCells();
    EXPECT_FALSE(cells[0].cell->isVisible());
    EXPECT_FALSE(cells[0].count->isVisible());
    EXPECT_FALSE(cells[1].cell->isVisible());
    EXPECT_TRUE(cells[1].count->isVisible());
    EXPECT_EQ(text(cells[1].count), "2/5");
}

TEST_F(SkillUpPanel, PanelButtonsSendTheirCalls) {
    CPlayerOtherInfo* page = openWithPanel(1, {{1, "P:501:3"}});
    // Empties the queue, so that the comparison below sees only what the two buttons send.
    queued();
    press(page->upPanel().levelUp);
    press(page->needCells()[0].cell);
    EXPECT_EQ(queued(), (std::vector<std::string>{"skill/lvup&sid=s1&dbc=7&key=21&pos=0",
                                                  "wrest/goQd&sid=s1&dbc=7&eid=501"}));
    // 228 runs the level-up; 229 asks for the new state.
    block().m_skillUpFlag = 3;
    answer(PT_SkillUp);
    EXPECT_TRUE(page->upPanel().finish->isVisible());
    answer(PT_FinishSkillUp);
    // Holds only what came after the last read: the 228 answer sent nothing and the 229 answer one
    // request.
    EXPECT_EQ(queued(), (std::vector<std::string>{"skill/goUp&sid=s1&dbc=7&key=21&pos=0"}));
    // Back hides the panel; the slot redraw keeps it hidden.
    press(page->upPanel().back);
    EXPECT_FALSE(page->upPanel().panel->isVisible());
}

TEST_F(SkillUpPanel, SandglassesFetchedOnceThenChosen) {
    CPlayerOtherInfo* page = openWithPanel(1, {});
    queued();
    press(page->upPanel().sandglass);
    EXPECT_EQ(queued(), (std::vector<std::string>{"skill/safeInfo&sid=s1&dbc=7"}));
    // Each entry is a key, an item id and a length in seconds. The hours are cut to whole ones:
    // 43200 gives 12, and 5400, an hour and a half, gives 1.
    block().m_safeInfo = {{71, 601, 43200}, {72, 601, 5400}, {73, 999, 3600}};
    answer(PT_GetSafeInfo);
    auto* chooser = screen<CChooseSandglass>(1112);
    ASSERT_NE(chooser, nullptr);
    std::vector<int> keys;
    std::vector<std::string> hours;
    // A zero number marks buttons that belong to no sandglass; the others carry the key that the
    // use call sends.
    for (MButton* b : scenequery::findAll<MButton>(chooser))
        if (b->mUserNumber) keys.push_back(b->mUserNumber);
    for (MLabel* l : scenequery::findAll<MLabel>(chooser))
        if (l->getString().find("c_playerSkill_hour") != std::string::npos) hours.push_back(l->getString());
    EXPECT_EQ(keys, (std::vector<int>{71, 72}));  // the item the table lacks leaves its column empty
    EXPECT_EQ(hours, (std::vector<std::string>{"12c_playerSkill_hour", "1c_playerSkill_hour"}));

    // Use: 231 closes the chooser and the page shows the new protection.
    MButton* use = nullptr;
    for (MButton* b : scenequery::findAll<MButton>(chooser))
        if (b->mUserNumber == 72) use = b;
    // If no button carried key 72, use is still null and press() reports it.
    press(use);
    EXPECT_EQ(queued(), (std::vector<std::string>{"skill/useSafe&sid=s1&dbc=7&key=72"}));
    // The new protection end must be in the block before 231 is played, since the page reads it
    // from there.
    block().m_skillUpSafe = MNetData::share()->currentServerTime() + 5400;
    answer(PT_UseSafeInfo);
    EXPECT_EQ(ml->getChildByTag(1112), nullptr);
    EXPECT_NEAR(page->protectSeconds(), 5400, 1);
    EXPECT_EQ(text(page->upPanel().protectTime), CPlayerOtherInfo::getRestTimeStringByTime(page->protectSeconds()));
    // The stored list opens the chooser again without asking.
    press(page->upPanel().sandglass);
    frames(1);
    // An empty queue shows that the list from the first fetch is still held and was used again.
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(screen<CChooseSandglass>(1112), nullptr);
}
