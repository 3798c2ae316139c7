// The player skill page: its countdown text, the three slots by star level
// and skill list, the understand panel's states and its stepping light, and
// a saved study followed by a redraw of the slots (hidden, never freed,
// slot frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillScreensFixture.h"

namespace {

class SkillPageScreen : public skilltest::World {
protected:
    // Frames until the light has run or `max` frames passed; the candidates
    // the light stood on, in order.
    std::vector<int> runLight(CPlayerOtherInfo* page, int max = 200) {
        std::vector<int> visited;
        for (int i = 0; i < max && !page->boardButton(CPlayerOtherInfo::kTagReplace); ++i) {
            frames(1);
            eng::Node* light = page->board() ? page->board()->getChildByTag(CPlayerOtherInfo::kTagLight) : nullptr;
            if (!light) continue;
            for (eng::Node* c : page->board()->getChildren())
                if (dynamic_cast<MButton*>(c) && c->getPosition() == light->getPosition() &&
                    (visited.empty() || visited.back() != c->getTag()))
                    visited.push_back(c->getTag());
        }
        return visited;
    }
};

}  // namespace

TEST_F(SkillPageScreen, RestTimeIsHoursMinutesSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {1, "00:00:01"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(CPlayerOtherInfo::getRestTimeStringByTime(c.seconds), c.text) << c.seconds;
}

TEST_F(SkillPageScreen, SlotsByStarLevelAndSkillList) {
    // Star 4: slot 0 open, slots 1 and 2 locked with their star levels.
    CPlayerOtherInfo* page = openPage(player(4, {{11, 2}, {12, 1}, {0, 0}}));
    ASSERT_NE(page, nullptr);
    const auto& s = page->slots();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].name->isVisible());
    EXPECT_EQ(text(s[0].name), "Skill11");
    EXPECT_EQ(text(s[0].level), "LV.2");
    EXPECT_EQ(s[0].info->mUserNumber, 11);
    EXPECT_TRUE(s[0].understand->isVisible() && s[0].understand->isEnabled());
    EXPECT_EQ(text(s[1].text), "c_playerSkill_playerStar5c_playerSkill_understandSkill");
    EXPECT_EQ(text(s[2].text), "c_playerSkill_playerStar7c_playerSkill_understandSkill");
    EXPECT_FALSE(s[1].understand->isVisible());
    EXPECT_EQ(text(page->freeLabel()), "c_playerSkill_freeUnderstandTimes0");
    ml->goOutPlayerOtherInfo();
    frames(1);

    // A short list: the slots past it show only their frames.
    page = openPage(player(9, {{11, 1}}));
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(page->slots()[i].frame->isVisible());
        EXPECT_FALSE(page->slots()[i].name->isVisible()) << i;
        EXPECT_FALSE(page->slots()[i].understand->isVisible()) << i;
    }
    ml->goOutPlayerOtherInfo();
    frames(1);

    // An understanding in slot 1: it says so in red, the other filled slot's
    // button is off; the empty slot after it takes the flag its slot left
    // (off), the one after a filled foreign slot would take "on".
    candidates({13, 14}, 1);
    page = openPage(player(9, {{11, 1}, {12, 1}, {0, 0}}));
    const auto& u = page->slots();
    EXPECT_EQ(text(u[1].text), "c_playerSkill_understanding");
    EXPECT_TRUE(u[1].text->isVisible());
    EXPECT_EQ(u[1].text->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_TRUE(u[1].understand->isEnabled());
    EXPECT_FALSE(u[0].understand->isEnabled());
    EXPECT_TRUE(u[2].understand->isVisible());
    EXPECT_FALSE(u[2].understand->isEnabled());
    EXPECT_FALSE(page->emptySlotFlag());
    EXPECT_FALSE(u[2].upgrade->isEnabled());
}

TEST_F(SkillPageScreen, EmptySlotWithoutUnderstandingStartsOff) {
    CPlayerOtherInfo* page = openPage(player(9, {{0, 0}, {0, 0}, {0, 0}}));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->emptySlotFlag());
    EXPECT_TRUE(page->slots()[0].understand->isVisible());
    EXPECT_FALSE(page->slots()[0].understand->isEnabled());
}

TEST_F(SkillPageScreen, PanelRoadRefreshGraspKeep) {
    block().m_playerSkillInfo.refreshSub = "P:501:2";
    CPlayerOtherInfo* page = openPage(player(9, {{11, 1}, {12, 1}, {0, 0}}));
    press(page->slots()[0].understand);
    ASSERT_NE(page->panel(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(page->slots()[i].frame->isVisible());
    EXPECT_NE(page->board()->getChildByTag(CPlayerOtherInfo::kTagOldSkill), nullptr);
    EXPECT_EQ(text(page->costLabel()), "c_playerSkill_SubSkill book*2");
    // No candidates: only refresh is usable.
    ASSERT_NE(page->boardButton(CPlayerOtherInfo::kTagGrasp), nullptr);
    EXPECT_FALSE(page->boardButton(CPlayerOtherInfo::kTagGrasp)->isEnabled());
    press(page->boardButton(CPlayerOtherInfo::kTagRefresh));
    EXPECT_EQ(queued(), (std::vector<std::string>{"skill/refresh&sid=s1&dbc=7&key=21&pos=0"}));

    // 222: candidates 11 (the slot's own skill), 13, 14; the countdown runs.
    candidates({11, 13, 14}, 0);
    block().m_playerSkillInfo.ttl = 2;
    answer(PT_RefreshSkill);
    EXPECT_TRUE(page->boardButton(CPlayerOtherInfo::kTagGrasp)->isEnabled());
    EXPECT_NE(page->boardButton(13), nullptr);
    EXPECT_EQ(text(page->countdownLabel()), "00:00:02");
    frames(61);
    EXPECT_EQ(text(page->countdownLabel()), "00:00:01");
    frames(120);
    EXPECT_EQ(text(page->countdownLabel()), "00:00:00");
    EXPECT_EQ(block().m_playerSkillInfo.ttl, 0);

    // 223 then 225: the grasped skill is dropped with its candidate.
    press(page->boardButton(CPlayerOtherInfo::kTagGrasp));
    queued();
    block().m_playerCache.id = 14;
    answer(PT_StudySkill);
    runLight(page);
    ASSERT_NE(page->boardButton(CPlayerOtherInfo::kTagReplace), nullptr);
    EXPECT_NE(page->panel()->getChildByTag(CPlayerOtherInfo::kTagGraspedSkill), nullptr);
    answer(PT_ResetSkill);
    EXPECT_EQ(page->panel()->getChildByTag(CPlayerOtherInfo::kTagGraspedSkill), nullptr);
    EXPECT_EQ(page->boardButton(14), nullptr);
    EXPECT_NE(page->boardButton(CPlayerOtherInfo::kTagAgain), nullptr);
    EXPECT_NE(page->boardButton(CPlayerOtherInfo::kTagRestart), nullptr);
    EXPECT_EQ(page->boardButton(CPlayerOtherInfo::kTagReplace), nullptr);
}

TEST_F(SkillPageScreen, LightVisitsEachCandidateWithACellOnce) {
    const struct {
        int n;
        std::vector<int> visited;
    } cases[] = {
        {3, {12, 13, 14}},
        {8, {12, 13, 14, 15, 16, 17, 18, 19}},
        {9, {12, 13, 14, 15, 16, 17, 18, 19}},  // the ninth has no cell and no button
    };
    for (const auto& c : cases) {
        std::vector<int> ids;
        for (int i = 0; i < c.n; ++i) ids.push_back(12 + i);
        candidates(ids, 0, 13);
        CPlayerOtherInfo* page = openPage(player(9, {{11, 1}}));
        press(page->slots()[0].understand);
        EXPECT_EQ(page->boardButton(20), nullptr) << c.n;
        answer(PT_StudySkill);
        EXPECT_FALSE(page->boardButton(CPlayerOtherInfo::kTagAgain)->isEnabled());
        EXPECT_EQ(runLight(page), c.visited) << c.n;
        // The result: replace and keep, the grasped skill lit.
        ASSERT_NE(page->boardButton(CPlayerOtherInfo::kTagReplace), nullptr) << c.n;
        EXPECT_NE(page->boardButton(CPlayerOtherInfo::kTagNotReplace), nullptr);
        EXPECT_EQ(page->boardButton(CPlayerOtherInfo::kTagAgain), nullptr);
        EXPECT_NE(page->board()->getChildByTag(CPlayerOtherInfo::kTagGraspedLight), nullptr);
        EXPECT_EQ(page->lightStep(), 0);
        ml->goOutPlayerOtherInfo();
        frames(1);
    }
}

TEST_F(SkillPageScreen, SavedStudyThenSlotRedrawTouchesLiveNodes) {
    candidates({12, 13}, 0, 13);
    CPlayerOtherInfo* page = openPage(player(9, {{11, 1}, {12, 1}}));
    press(page->slots()[0].understand);
    answer(PT_StudySkill);
    frames(60);
    ASSERT_NE(page->boardButton(CPlayerOtherInfo::kTagReplace), nullptr);
    // The save answer: the new skill sits over the old cell; the squad holds it.
    player(9, {{13, 1}, {12, 1}});
    answer(PT_SaveSkill);
    eng::Node* kept = page->panel()->getChildByTag(CPlayerOtherInfo::kTagKeptSkill);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(dynamic_cast<MButton*>(kept)->mUserNumber, 13);
    EXPECT_EQ(page->boardButton(13), nullptr);
    // The pop-up's way of reporting the save redraws the slots.
    page->NetCmd_saveStudySkill_Callback();
    EXPECT_EQ(text(page->slots()[0].name), "Skill13");
    EXPECT_EQ(page->player().skill[0].id, 13);
}

TEST_F(SkillPageScreen, RestartOpensTheSameSlotAgainWithTheSquadsSkill) {
    candidates({12, 13}, 1, 13);
    CPlayerOtherInfo* page = openPage(player(9, {{11, 1}, {12, 1}}));
    press(page->slots()[1].understand);
    EXPECT_EQ(page->understandSlot(), 1);
    EXPECT_TRUE(page->countdownRunning());
    player(9, {{11, 1}, {13, 2}});
    block().m_playerSkillInfo.cache[0] = SPlayerCache();
    answer(PT_ClearSkill);
    ASSERT_NE(page->panel(), nullptr);
    EXPECT_EQ(page->understandSlot(), 1);
    EXPECT_FALSE(page->countdownRunning());
    auto* old = dynamic_cast<MButton*>(page->board()->getChildByTag(CPlayerOtherInfo::kTagOldSkill));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->mUserNumber, 13);
    EXPECT_NE(page->boardButton(CPlayerOtherInfo::kTagRefresh), nullptr);
}

TEST_F(SkillPageScreen, UpgradeShowsItsNoticeAndSendsNothing) {
    CPlayerOtherInfo* page = openPage(player(9, {{11, 1}}));
    press(page->slots()[0].upgrade);
    frames(1);
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(ml->getChildByTag(DialogOps::kTagDialog), nullptr);
}

TEST_F(SkillPageScreen, OpeningAndClosingLeavesTheMasksAsTheyWere) {
    const size_t masks = DialogOps::maskCount();
    for (int round = 0; round < 3; ++round) {
        CPlayerOtherInfo* page = openPage(player(9, {{11, 1}}));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(DialogOps::maskCount(), masks + 1);
        press(page->slots()[0].understand);
        ml->goOutPlayerOtherInfo();
        frames(1);
        EXPECT_EQ(DialogOps::maskCount(), masks) << round;
    }
}
