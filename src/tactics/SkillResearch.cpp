/*
 * Draws the skill tree of the tactics department, five families of skills with one shown at a
 * time, and lets the player pick and research them. Static tables give each family's layout, while
 * the config rows, the department's building level and the shared list of researched ids decide
 * how a skill looks. Family taps, opening and a successful research reply all go through
 * showChildInterface into updateFamily, which builds panels on first use and afterwards only
 * adjusts them. mFamily and mSelected carry the current choice between the callbacks, the
 * confirmation dialog and the request, so the order in which they are set matters.
 */
#include "tactics/SkillResearch.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "data/SkillResearchConfig.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "tactics/TacticsBlock.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

// Must equal the tag on the page's background, since updateFamily finds that node by it to place a
// family's container.
constexpr int kTagBackground = 7654;
// Room kept between the description button and the skills right of it.
constexpr float kSkillsGap = 2;

// Layout of one family. Entry i of pos and entry i of arrows describe the same slot, and only the
// first slots entries are in use; the fifth family fills 6 of 10 and the rest stay zero.
struct FamilyArt {
    const char* up;
    const char* down;
    const char* flag;
    int slots;
    // Centre of the skill's toggle relative to the family's container; y is negative because the
    // rows run downwards from the container's position.
    float pos[10][2];
    // The arrow that leads into the slot from its prerequisite, not the one leaving it.
    SkillResearch::Arrow arrows[10];
};

using A = SkillResearch::Arrow;
constexpr A N = SkillResearch::kArrowNone, R = SkillResearch::kArrowRight, S = SkillResearch::kArrowShortDown,
            L = SkillResearch::kArrowLongDown;

// Indexed by family number minus one, in the same order as the family buttons. In the fourth
// family slots 7 and 10 take the long arrow because no skill stands in the middle row (-265) of
// their columns.
const FamilyArt kFamilyArt[SkillResearch::kFamilies] = {
    {"skillresearch_btn_attack_up.png", "skillresearch_btn_attack_down.png", "skillresearch_flag_attack.png", 10,
     {{213, -125}, {378, -125}, {543, -125}, {708, -125}, {213, -265}, {378, -265}, {543, -265}, {378, -405},
      {543, -405}, {708, -405}},
     {N, R, R, R, S, R, R, S, R, R}},
    {"skillresearch_btn_defend_up.png", "skillresearch_btn_defend_down.png", "skillresearch_flag_defend.png", 10,
     {{213, -125}, {378, -125}, {543, -125}, {708, -125}, {213, -265}, {378, -265}, {543, -265}, {708, -265},
      {213, -405}, {543, -405}},
     {N, R, R, R, S, R, R, S, S, S}},
    {"skillresearch_btn_organize_up.png", "skillresearch_btn_organize_down.png", "skillresearch_flag_orgnize.png", 10,
     {{213, -125}, {378, -125}, {543, -125}, {708, -125}, {213, -265}, {378, -265}, {543, -265}, {213, -405},
      {543, -405}, {708, -405}},
     {N, R, R, R, S, R, R, S, S, R}},
    {"skillresearch_btn_quality_up.png", "skillresearch_btn_quality_down.png", "skillresearch_flag_quality.png", 10,
     {{213, -125}, {378, -125}, {543, -125}, {708, -125}, {378, -265}, {543, -265}, {213, -405}, {378, -405},
      {543, -405}, {708, -405}},
     {N, R, R, R, S, R, L, S, R, L}},
    {"skillresearch_btn_keep_goal_up.png", "skillresearch_btn_keep_goal_down.png", "skillresearch_flag_keep_goal.png", 6,
     {{213, -125}, {378, -125}, {543, -125}, {213, -265}, {378, -265}, {543, -265}},
     {N, R, R, S, S, R}},
};

// Indexed by the state from tactics::skillState: 0 locked, 1 open for research, 2 researched.
// kArrowImage uses the same order for its first index, so both must change together.
const char* const kToggleImage[3] = {"skillresearch_btn_unselected_unable.png",
                                     "skillresearch_btn_unselected_enabled.png",
                                     "skillresearch_btn_unselected_researched.png"};
// By state, then right, short down, long down.
const char* const kArrowImage[3][3] = {
    {"skillresearch_arrow_right_gray_short.png", "skillresearch_arrow_down_gray_short.png",
     "skillresearch_arrow_down_gray_long.png"},
    {"skillresearch_arrow_right_green_short.png", "skillresearch_arrow_down_green_short.png",
     "skillresearch_arrow_down_green_long.png"},
    {"skillresearch_arrow_right_yellow_short.png", "skillresearch_arrow_down_yellow_short.png",
     "skillresearch_arrow_down_yellow_long.png"},
};

const eng::Color3B kRed(255, 0, 0);

}  // namespace

// Family and slot both count from 1. Family 4, slot 7 reads pos[6] and gives (213, -405); family
// 5, slot 7 is past that family's 6 slots and gives (0, 0), as any number out of range does.
eng::Vec2 SkillResearch::slotPosition(int family, int slot) {
    if (family < 1 || family > kFamilies) return eng::Vec2(0, 0);
    const FamilyArt& f = kFamilyArt[family - 1];
    if (slot < 1 || slot > f.slots) return eng::Vec2(0, 0);
    return eng::Vec2(f.pos[slot - 1][0], f.pos[slot - 1][1]);
}

// Uses the same 1-based numbering and range checks as slotPosition, with kArrowNone as the
// out-of-range answer.
SkillResearch::Arrow SkillResearch::arrowKind(int family, int slot) {
    if (family < 1 || family > kFamilies) return kArrowNone;
    const FamilyArt& f = kFamilyArt[family - 1];
    if (slot < 1 || slot > f.slots) return kArrowNone;
    return f.arrows[slot - 1];
}

// The sheets are loaded before the object exists because CreateLayer and updateFamily take their
// pictures from them; the destructor releases both.
SkillResearch* SkillResearch::create() {
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return eng::createAutoreleased<SkillResearch>();
}

// The SkillPanel records are plain allocations made in updateFamily and owned by mPanels, so they
// are deleted here. The nodes they point to are children of the containers and belong to the node
// tree.
SkillResearch::~SkillResearch() {
    for (std::vector<SkillPanel*>& v : mPanels) DeletePointerFromVector(v);
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

void SkillResearch::CreateLayer() {
    // The page frame's background carries the tag the containers read.
    const tacticsart::Page p = tacticsart::page(this, "skillresearch_title.png", this,
                                                menu_selector(SkillResearch::btn_Close_Callback),
                                                menu_selector(SkillResearch::btn_Back_Callback));
    const float x0 = p.topLeft.x, y0 = p.topLeft.y;
    for (int i = 0; i < kFamilies; ++i) {
        // The buttons step down by 67 from y0 - 118, so the five end at y0 - 386. The description
        // button's y0 - 453 is the next step, 118 + 5 * 67.
        MToggleButton* t = screenart::toggle(x0 + 20, y0 - 118 - 67.f * static_cast<float>(i), kFamilyArt[i].up,
                                             kFamilyArt[i].down, this, menu_selector(SkillResearch::btn_Func_Callback));
        mFamilyButtons.push_back(t);
        // A failed button still takes its place in the list as null, which is why
        // btn_Func_Callback checks the entries.
        if (!t) continue;
        t->setAnchorPoint(eng::Vec2(0, 0));
        // The 1-based family number, read back by btn_Func_Callback and passed to
        // showChildInterface.
        t->mUserNumber = i + 1;
        t->mLockOffMode = true;
        addChild(t, 2);
        if (i == 0) t->selected();
    }
    MButton* des = tacticsart::button(this, "skillresearch_btn_skill_des_up.png", "skillresearch_btn_skill_des_down.png",
                                      this, menu_selector(SkillResearch::btn_Skill_Instruction_Callback), x0 + 20,
                                      y0 - 453, eng::Vec2(0, 0));
    // Showing a family is what creates its panels, so going through all five builds the whole tree
    // up front, as fitBesideTheSkills needs. Family 1 comes last to stay visible and match the
    // button selected above; each step hides the family before it.
    for (int f : {2, 3, 4, 5, 1}) showChildInterface(f);
    fitBesideTheSkills(des, x0);
    openWithMoveToRight();
}

// The description button stands under the family buttons, in the column
// left of the skills. Wider than that column it would run under the first
// skill column's panels (some families have one in its row) and take their
// taps, so it is drawn smaller, to end just left of the leftmost skill.
void SkillResearch::fitBesideTheSkills(MButton* des, float bgLeft) {
    if (!des) return;
    float leftmost = 0;
    bool any = false;
    for (const std::vector<SkillPanel*>& family : mPanels)
        for (const SkillPanel* panel : family) {
            if (!panel || !panel->toggle) continue;
            // Toggles are centred on their position, so half the width gives the left edge, and
            // bgLeft turns it from container into layer coordinates. With bgLeft 0, a toggle at x
            // 213 and 150 wide has its edge at 138; a button at x 20 may then be 138 - 2 - 20 =
            // 116 wide.
            const float edge = bgLeft + panel->toggle->getPositionX() - panel->toggle->getContentSize().width / 2;
            // The first edge replaces the initial 0, which would otherwise win the minimum
            // whenever the edges are positive.
            leftmost = any ? std::min(leftmost, edge) : edge;
            any = true;
        }
    if (any) textfit::toWidth(des, leftmost - kSkillsGap - des->getPositionX());
}

// The argument is the family about to be shown, not the one to hide: the container hidden is that
// of mFamily. Nothing happens when the two are equal or when no family has been shown yet.
void SkillResearch::hideChildInterface(int family) {
    if (mFamily == family || mFamily < 1) return;
    if (eng::Sprite* c = mContainers[mFamily - 1]) c->setVisible(false);
}

// A number out of range is dropped before mFamily changes, because other methods index mPanels and
// mContainers with mFamily - 1. The old family must be hidden before mFamily is overwritten, since
// hideChildInterface reads it. On a family's first showing the container is still null and
// updateFamily creates it.
void SkillResearch::showChildInterface(int family) {
    if (family < 1 || family > kFamilies) return;
    hideChildInterface(family);
    mFamily = family;
    if (eng::Sprite* c = mContainers[family - 1]) c->setVisible(true);
    updateFamily(family);
}

// Clears the highlights only and leaves mSelected alone. Callers follow it with
// showChildInterface, which selects the first skill without clearing the others.
void SkillResearch::resetToggleButton(std::vector<SkillPanel*>& panels) {
    for (SkillPanel* p : panels)
        if (p->toggle) p->toggle->unSelected();
}

// Builds or refreshes one family from the config rows. Nodes are created when first needed and
// kept, so a repeat call changes only what depends on the state. The caller must pass a family
// from 1 to kFamilies, as it is used as an index unchecked.
void SkillResearch::updateFamily(int family) {
    // A reference, so the container created below is stored in mContainers and found again on the
    // next call.
    eng::Sprite*& container = mContainers[family - 1];
    if (!container) {
        container = eng::Sprite::create();
        container->setAnchorPoint(eng::Vec2(0, 1));
        if (eng::Node* bg = getChildByTag(kTagBackground)) container->setPosition(bg->getPosition());
        addChild(container, 3);
    }
    const SkillResearchConfig* table = SkillResearchConfig::share();
    const std::vector<SkillResearchItem*>& rows = table->family(family);
    const TacticsGetSkillInfoSC& researched = MNetData::share()->block<TacticsBlock>().skillInfo;
    const int department = MNetData::share()->getBuildingLevelByID(tactics::kBuildingId);
    std::vector<SkillPanel*>& panels = mPanels[family - 1];
    const FamilyArt& art = kFamilyArt[family - 1];
    for (size_t i = 0; i < rows.size(); ++i) {
        const SkillResearchItem* row = rows[i];
        const eng::Vec2 at = slotPosition(family, row->value1);
        const float x = at.x, y = at.y;
        // Panels pair with rows by index, so the table must keep its row order while this screen
        // lives.
        if (i >= panels.size()) panels.push_back(new SkillPanel());
        SkillPanel* p = panels[i];
        // A root skill (no prerequisite) still looks its prerequisite up:
        // it stays locked until the server reports it.
        const int state = tactics::skillState(researched.isResearched(row->id), researched.isResearched(row->value3),
                                              department, row->value2);
        if (!p->toggle) {
            p->toggle = screenart::toggle(x, y, kToggleImage[state], "skillresearch_btn_selected.png", this,
                                          menu_selector(SkillResearch::btn_Skill_Callback));
            if (p->toggle) {
                p->toggle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                p->toggle->mLockOffMode = true;
                container->addChild(p->toggle, 1);
            }
        } else if (p->state != state) {
            // The picture is swapped only on a change of state; p->state still holds the state
            // drawn by the previous call.
            p->toggle->setNormalImg(screenart::frame(kToggleImage[state]));
        }
        // Without a toggle the size is zero, and the arrow and flag are placed around the slot's
        // centre.
        const eng::Size tsize = p->toggle ? p->toggle->getContentSize() : eng::Size();
        if (p->toggle) p->toggle->mUserNumber = row->id;
        // Each refresh moves the selection back to the family's first row, so a caller that still
        // needs the old mSelected must use it before calling.
        if (i == 0) {
            if (p->toggle) p->toggle->selected();
            mSelected = row->id;
        }
        if (row->value3 > 0) {
            const Arrow kind = arrowKind(family, row->value1);
            eng::Vec2 ap(0, 0);
            int image = 0;
            switch (kind) {
            case kArrowRight: ap = eng::Vec2(x - tsize.width / 2 - 21, y); break;
            case kArrowShortDown: ap = eng::Vec2(x, y + tsize.height / 2 + 15); image = 1; break;
            case kArrowLongDown: ap = eng::Vec2(x, y + tsize.height / 2 + 90); image = 2; break;
            case kArrowNone: break;
            }
            // The arrow's colour follows this skill's own state, so a change of state replaces the
            // picture. An open skill below its prerequisite, state 1 with image 1, gets the short
            // green down arrow.
            if (!p->arrow || p->state != state) {
                if (p->arrow) p->arrow->removeFromParentAndCleanup(true);
                p->arrow = tacticsart::picture(container, kArrowImage[state][image], eng::Vec2(0.5f, 0.5f), ap.x, ap.y, -1);
            }
        }
        const std::string iconFile = "public/skillicon/" + row->icon + ".bin";
        // A missing icon file leaves p->icon null, and the lookup is repeated on the next refresh.
        if (!p->icon && ResManager::share()->fileIsExsit(iconFile)) {
            p->icon = eng::Sprite::create(ResManager::share()->getResPath(iconFile));
            if (p->icon) {
                p->icon->setPosition(x, y + 25);
                container->addChild(p->icon, 2);
            }
        }
        if (!p->iconFrame)
            p->iconFrame = tacticsart::picture(container, "public_skillIcon_frame.png", eng::Vec2(0.5f, 0.5f), x, y + 25, 3);
        if (!p->name)
            p->name = tacticsart::text(container, row->name, "Arial", 15, eng::Color3B::WHITE, eng::Vec2(0.5f, 1), x,
                                       y - 5, 3);
        if (p->name) p->name->setColor(state == 0 ? eng::Color3B::WHITE : eng::Color3B::BLACK);
        // Accepts null because a panel holds only the parts its states have needed so far; a skill
        // already researched at first drawing has no research button to hide.
        auto hide = [](eng::Node* n) {
            if (n) n->setVisible(false);
        };
        if (state == tactics::kSkillResearched) {
            if (!p->researchedHint) {
                p->researchedHint = MLabel::create(screenart::lang("c_td_researched_hint"), "Arial", 13,
                                                   eng::Size(110, 36), eng::TextHAlignment::CENTER,
                                                   eng::TextVAlignment::CENTER);
                if (p->researchedHint) {
                    p->researchedHint->setColor(eng::Color3B(0, 236, 0));
                    p->researchedHint->setPosition(x, y - 40);
                    container->addChild(p->researchedHint, 3);
                }
            }
            if (p->researchedHint) p->researchedHint->setVisible(true);
            hide(p->research);
            hide(p->requiredLevel);
            hide(p->prerequisite);
            hide(p->breakLine);
        } else if (state == tactics::kSkillOpen) {
            if (!p->research)
                p->research = tacticsart::button(container, "skillresearch_btn_research_up.png",
                                                 "skillresearch_btn_research_down.png", this,
                                                 menu_selector(SkillResearch::btn_Researched_Skill_Callback), x, y - 40,
                                                 eng::Vec2(0.5f, 0.5f), 4);
            if (p->research) {
                // The tag carries the skill id to btn_Researched_Skill_Callback, separately from
                // the toggle's mUserNumber.
                p->research->setTag(row->id);
                p->research->setVisible(true);
            }
            hide(p->researchedHint);
            hide(p->requiredLevel);
            hide(p->prerequisite);
            hide(p->breakLine);
        } else {
            // A panel never goes back from 1 or 2 to 0: the button and the
            // hint are left alone.
            if (!p->breakLine)
                p->breakLine = tacticsart::picture(container, "skillresearch_break_line.png", eng::Vec2(0.5f, 0.5f), x,
                                                   y - 40, 3);
            p->breakLine->setVisible(true);
            if (!p->requiredLevel)
                p->requiredLevel = tacticsart::text(container,
                                                    screenart::lang("c_td_limit_level") + std::to_string(row->value2),
                                                    "Arial", 12, kRed, eng::Vec2(0.5f, 1), x, y - 23, 3);
            if (p->requiredLevel) p->requiredLevel->setVisible(true);
            const SkillResearchItem* pre = nullptr;
            // The prerequisite is searched for in this family's rows only; if none has the id, no
            // name is drawn.
            for (const SkillResearchItem* r : rows)
                if (r->id == row->value3) {
                    pre = r;
                    break;
                }
            if (pre) {
                if (!p->prerequisite)
                    p->prerequisite =
                        tacticsart::text(container, pre->name, "Arial", 12, kRed, eng::Vec2(0.5f, 1), x, y - 41, 3);
                if (p->prerequisite) p->prerequisite->setVisible(true);
            }
        }
        if (!p->flag)
            p->flag = tacticsart::picture(container, art.flag, eng::Vec2(0.5f, 0.5f), x - tsize.width / 2 + 5,
                                          y + tsize.height / 2 - 12, 4);
        // Stored last, because the toggle and arrow steps above compare the new state with the old
        // one.
        p->state = state;
    }
}

// Makes the family buttons act as a radio group. The family being left has its highlights cleared
// first, so that on return only its first skill is lit. Tapping the current family again refreshes
// it and also resets the selection.
void SkillResearch::btn_Func_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MToggleButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    for (MToggleButton* t : mFamilyButtons)
        if (t && t != b) t->unSelected();
    if (mFamily >= 1) resetToggleButton(mPanels[mFamily - 1]);
    showChildInterface(b->mUserNumber);
}

void SkillResearch::btn_Skill_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MToggleButton*>(sender);
    if (!b || mFamily < 1) return;
    AudioManager::share()->playEffectClickButton();
    mSelected = b->mUserNumber;
    for (SkillPanel* p : mPanels[mFamily - 1])
        if (p->toggle && p->toggle != b) p->toggle->unSelected();
}

// Sets mSelected from the button's tag before anything is sent, because ReqResearchedSkill takes
// no argument and reads the id from there, possibly only after the dialog is confirmed.
void SkillResearch::btn_Researched_Skill_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    mSelected = b->getTag();
    const SkillResearchItem* row = SkillResearchConfig::share()->getSkillItem(mSelected);
    if (!row) return;
    const std::vector<std::string> cost = Utils::split(row->cost, ":");
    // The price shown is the third colon-separated field: "1:2:300" asks about 300. With fewer
    // than three fields there is no price to show, and the request goes out without a question.
    if (cost.size() < 3) {
        ReqResearchedSkill();
        return;
    }
    const std::string text = screenart::lang("c_playerInfo_costYanjiu") + cost[2];
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this,
                                                      callfunc_selector(SkillResearch::ReqResearchedSkill), nullptr,
                                                      nullptr, "");
}

void SkillResearch::ReqResearchedSkill() { MyDatabase::share()->RTacticsSkillResearchedPacket(mSelected); }

void SkillResearch::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_TacticsSkillResearched) return;
    // The work is handed to an action on this node instead of being done inside the network
    // callback.
    runAction(eng::CallFunc::create([this] { NetCmd_SkillResearched_Callback(); }));
}

// Does nothing unless the shared block marks the research as successful. It then updates the
// researched ids locally and redraws the family, which can also open skills that depend on the new
// one.
void SkillResearch::NetCmd_SkillResearched_Callback() {
    TacticsBlock& b = MNetData::share()->block<TacticsBlock>();
    if (!b.skillResearched || mFamily < 1) return;
    // Must come before the refresh: updateFamily reads this list for the states and resets
    // mSelected to the first row. The check keeps an id already listed from being added twice.
    if (!b.skillInfo.isResearched(mSelected)) b.skillInfo.ids.push_back(mSelected);
    resetToggleButton(mPanels[mFamily - 1]);
    showChildInterface(mFamily);
}

void SkillResearch::btn_Skill_Instruction_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoTacticsSkillInstructionDialog(mFamily, mSelected);
}

// Leaves this screen before opening the department; the close button leaves the same way but calls
// guiding instead.
void SkillResearch::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsSkillResearch();
    ml->gotoTacticsDepartment();
}

void SkillResearch::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutTacticsSkillResearch();
    ml->guiding();
}

GAME_SCREEN(gotoTacticsSkillResearch, &SkillResearch::create);
