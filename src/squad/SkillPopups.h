#pragma once
// The skill page's two pop-ups: the sandglass chooser (adds protection time
// to a skill level-up) and the understood-skill pop-up (the skill just
// understood beside the slot's current one: replace it or keep it).
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;

class CChooseSandglass : public LBase, public MDispatchDelegate {
public:
    static constexpr float kColumnStep = 170;
    static CChooseSandglass* create();
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CChooseSandglass"; }
    void btn_use_Callback(eng::Ref* sender);
    void btn_close_Callback(eng::Ref*);
    void NetCmd_useSandglass_Callback();
    // The protection a sandglass adds, in whole hours, with its unit.
    static std::string hoursText(int safeSeconds);

private:
    CChooseSandglass() = default;
};

class CUnderstandSkill : public LBase, public MDispatchDelegate {
public:
    static CUnderstandSkill* create(int key, int currentSkillId);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    virtual void NetCmd_saveSkill_Callback();
    const char* kindName() const override { return "CUnderstandSkill"; }
    void btn_change_Callback(eng::Ref*);
    void btn_keep_Callback(eng::Ref*);
    MButton* changeButton() const { return mChange; }
    MButton* keepButton() const { return mKeep; }

private:
    CUnderstandSkill() = default;
    MButton* addColumn(float x, float top, const char* title, int skillId, const char* up, const char* down,
                       eng::SEL_MenuHandler sel);
    MButton* mChange = nullptr;
    MButton* mKeep = nullptr;
    int mKey = 0;
    int mCurrent = 0;
};
