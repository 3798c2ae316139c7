#pragma once
// The new-function panel after a level-up prompt: the wing and the panel
// with the pictures of the features that opened at that level, and the
// acknowledge button that starts the new feature's tutorial step.
#include "framework/LBase.h"

class MButton;

class OpenFunction : public LBase {
public:
    static constexpr const char* kSheet = "guide/openfunction_panel_a8.plist";
    // level: the level its prompt announced; 0 or less: the manager's level.
    static OpenFunction* create(int level = 0);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void btn_IKnow_Callback(eng::Ref*);

    int getLevel() const { return mLevel; }
    MButton* getButton() const { return mButton; }
    const char* kindName() const override { return "OpenFunction"; }

private:
    OpenFunction() = default;
    void reportMilestones();

    int mLevel = 0;
    MButton* mButton = nullptr;
};
