/*
 * Declares a modal layer that keeps no on/off flags of its own: the state shown is simply which
 * button of a pair is visible, found by tag through switchButton.
 */
#pragma once
// The settings panel: music and effects on and off, the help texts and the
// switch of account.
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;

class GameSet : public LBase, public MDispatchDelegate {
public:
    // Each On/Off pair shares one place on the panel. The tags must stay distinct among the
    // panel's children, or switchButton could return the wrong one.
    enum { kTagMusicOn = 869, kTagMusicOff = 870, kTagEffectOn = 871, kTagEffectOff = 872 };
    static constexpr const char* kSheet = "mainui/deskcontroller/gameset.plist";

    static GameSet* create();
    ~GameSet() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    // Nothing here waits for an answer; the interface just needs the method.
    void NetCmdReceived(MProtocolType, void*) override {}
    const char* kindName() const override { return "GameSet"; }

    MButton* switchButton(int tag) const;
    MButton* helpButton() const { return mHelp; }
    MButton* accountButton() const { return mAccount; }
    MButton* closeButton() const { return mClose; }

    void btn_Music_State_Open_Callback(eng::Ref*);
    void btn_Music_State_Close_Callback(eng::Ref*);
    void btn_Sound_Effect_Open_Callback(eng::Ref*);
    void btn_Sound_Effect_Close_Callback(eng::Ref*);
    void btn_Help_View_Callback(eng::Ref*);
    void btn_Switch_Account_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);

private:
    void flip(int hide, int show);
    // Set by CreateLayer, null before it.
    MButton* mHelp = nullptr;
    MButton* mAccount = nullptr;
    MButton* mClose = nullptr;
};
