// The understood-skill pop-up: the new skill beside the slot's current one,
// replace (skill/save, then the open skill page redraws) or keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SkillScreensFixture.h"

namespace {

// Tests of the pop-up, both alone and over an open skill page that has to follow a replacement.
class UnderstandSkill : public skilltest::World {
protected:
    // Collects the visible wording of a node tree, leaving out blank labels. Sorting makes the
    // comparison independent of the order in which the labels were added.
    std::vector<std::string> labels(eng::Node* n) const {
        std::vector<std::string> out;
        for (MLabel* l : scenequery::findAll<MLabel>(n))
            if (l->getString() != " " && !l->getString().empty()) out.push_back(l->getString());  // not a button's
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST_F(UnderstandSkill, ColumnsShowTheTableRows) {
    // The new skill is not an argument of the pop-up: it is read from the block, so it must be
    // stored before opening. The arguments are the player's key 21 and the current skill 11.
    block().m_studySkill = 13;
    ml->gotoUnderstandSkill(21, 11);
    frames(1);
    auto* pop = screen<CUnderstandSkill>(1109);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(labels(pop), (std::vector<std::string>{"Skill11", "Skill13", "Text of 11", "Text of 13"}));
    // Closes the first pop-up, so that the lookup by tag below finds the second one.
    ml->goOutUnderstandSkill();
    frames(1);
    // No new skill: that column keeps its title, frame and button only.
    block().m_studySkill = 0;
    ml->gotoUnderstandSkill(21, 11);
    frames(1);
    EXPECT_EQ(labels(screen<CUnderstandSkill>(1109)), (std::vector<std::string>{"Skill11", "Text of 11"}));
}

TEST_F(UnderstandSkill, ReplaceRedrawsThePageAndKeepSendsNothing) {
    // The skill page is opened first, with skill 11 at level 1, because the answer has to redraw a
    // page that is already there.
    CPlayerOtherInfo* page = openPage(player(9, {{11, 1}}));
    block().m_studySkill = 13;
    ml->gotoUnderstandSkill(21, 11);
    frames(1);
    press(screen<CUnderstandSkill>(1109)->changeButton());
    // The request names the player but not the skill.
    EXPECT_EQ(queued(), (std::vector<std::string>{"skill/save&sid=s1&dbc=7&key=21"}));
    // Changes the stored record before the answer arrives, since the redraw takes the slot's skill
    // and level from there.
    player(9, {{13, 2}});
    answer(PT_SaveSkill);
    EXPECT_EQ(ml->getChildByTag(1109), nullptr);
    // A saved skill is no longer pending, so the block goes back to 0, the value for no new skill.
    EXPECT_EQ(block().m_studySkill, 0);
    EXPECT_EQ(text(page->slots()[0].name), "Skill13");
    EXPECT_EQ(text(page->slots()[0].level), "LV.2");

    block().m_studySkill = 14;
    ml->gotoUnderstandSkill(21, 13);
    frames(1);
    press(screen<CUnderstandSkill>(1109)->keepButton());
    frames(1);
    EXPECT_EQ(ml->getChildByTag(1109), nullptr);
    EXPECT_TRUE(queued().empty());
    // Keeping the old skill just closes the pop-up; the pending 14 is not cleared, in contrast to
    // a replacement.
    EXPECT_EQ(block().m_studySkill, 14);
}
