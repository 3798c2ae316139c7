#pragma once
// The description of one skill from the skill table: icon, name, type,
// highest level, best positions and, in a scrolling list, what every level
// does (level 1 on top). Reads only the table; sends nothing.
#include "eng/ScrollView.h"
#include "framework/LBase.h"

class SkillInstDialog : public LBase, public eng::ScrollViewDelegate {
public:
    static constexpr float kViewWidth = 395;
    static constexpr float kViewHeight = 295;

    // `first` is accepted and plays no part (the callers pass their family
    // number or 1).
    static SkillInstDialog* create(int first, int skillId);
    ~SkillInstDialog() override;
    void CreateLayer() override;
    // Swallows every touch; LBase hands those inside the list to it.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    const char* kindName() const override { return "SkillInstDialog"; }
    void btn_Close_Callback(eng::Ref*);

    eng::ScrollView* scrollView() const { return mScroll; }
    eng::Node* levelLines() const { return mLines; }

private:
    SkillInstDialog() = default;
    int mSkillId = 0;
    eng::ScrollView* mScroll = nullptr;
    eng::Node* mLines = nullptr;
};
