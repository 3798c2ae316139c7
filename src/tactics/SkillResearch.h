#pragma once
// Skill research: the department's tree of team skills in five families
// (attack, defend, organize, quality, keep-goal), one shown at a time as up
// to ten panels joined by arrows. A panel is locked, researchable or
// researched; researching asks to confirm the research points it costs.
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "tactics/TacticsRules.h"

class MButton;
class MToggleButton;
class MLabel;

struct SkillPanel {
    int state = 0;  // 0 locked, 1 researchable, 2 researched
    MToggleButton* toggle = nullptr;
    eng::Sprite* iconFrame = nullptr;
    eng::Sprite* icon = nullptr;
    eng::Sprite* arrow = nullptr;
    MLabel* name = nullptr;
    MLabel* researchedHint = nullptr;
    MButton* research = nullptr;
    MLabel* requiredLevel = nullptr;
    eng::Sprite* breakLine = nullptr;
    MLabel* prerequisite = nullptr;
    eng::Sprite* flag = nullptr;
};

class SkillResearch : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/skillresearchImg.plist";
    static constexpr const char* kBigSheet = "mainui/tacticsdepartment/skillresearchBigImg.plist";
    static constexpr int kFamilies = 5;

    static SkillResearch* create();
    ~SkillResearch() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "SkillResearch"; }

    void btn_Func_Callback(eng::Ref* sender);
    void btn_Skill_Callback(eng::Ref* sender);
    void btn_Researched_Skill_Callback(eng::Ref* sender);
    void btn_Skill_Instruction_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void ReqResearchedSkill();
    void NetCmd_SkillResearched_Callback();
    void showChildInterface(int family);
    void hideChildInterface(int family);

    int currentFamily() const { return mFamily; }
    int selectedSkill() const { return mSelected; }
    MToggleButton* familyButton(int family) const { return mFamilyButtons[family - 1]; }
    const std::vector<SkillPanel*>& panels(int family) const { return mPanels[family - 1]; }
    eng::Sprite* container(int family) const { return mContainers[family - 1]; }

    // Where a slot's panel stands (from the background's top-left) and the
    // kind of arrow that leads into it.
    enum Arrow { kArrowNone = 0, kArrowRight, kArrowShortDown, kArrowLongDown };
    static eng::Vec2 slotPosition(int family, int slot);
    static Arrow arrowKind(int family, int slot);

private:
    void resetToggleButton(std::vector<SkillPanel*>& panels);
    void updateFamily(int family);
    void fitBesideTheSkills(MButton* des, float bgLeft);

    int mSelected = 0;
    std::vector<MToggleButton*> mFamilyButtons;
    int mFamily = 0;
    std::vector<SkillPanel*> mPanels[kFamilies];
    eng::Sprite* mContainers[kFamilies] = {};
};
