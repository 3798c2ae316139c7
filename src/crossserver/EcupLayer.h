#pragma once
// The e-cup's main screen (tag 1141): the coming stage with the time left
// to it, the knock-out bracket of 31 slots with the clubs the server has
// placed and the lines of who went through, and five doors: sign-up, the
// group page, the own records, the rules and the champions.
#include "eng/Types.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class EcupLayer : public LBase, public MDispatchDelegate {
public:
    enum {
        kTagChampionCircle = 31,
        kTagSlotStep = 10000,           // small circle of slot s: s x 10000
        kTagIconStep = 10000000,        // club icon of key k: (k + 1) x 10 000 000
        kTagFirstLine = 88889,          // first line of pair j: 88889 + 2j, second 88890 + 2j
    };
    enum Door { kSign, kLook, kRecord, kRule, kChampion, kDoorCount };

    static EcupLayer* create();
    ~EcupLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "EcupLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    // Where slot s (1 to 31) sits on a background of `bg` with small circles
    // of `circle`.
    static eng::Vec2 slotPosition(int slot, const eng::Size& bg, const eng::Size& circle);

    void refreshCircleImg();
    void updateTime(float);
    // Kept for the callers the screen has always had; they do nothing.
    void Netcmd_Look_Back() {}
    void refreshSkillUpProtectTime() {}
    void showAllLightLine() {}

    void btn_Close_Callback(eng::Ref*);
    void btn_Door_Callback(eng::Ref* sender);
    void btn_Club_Callback(eng::Ref* sender);

    eng::Node* background() const { return mBackground; }
    MButton* door(Door d) const { return mDoors[d]; }
    MLabel* countdownLabel() const { return mRestTimeLabel; }
    int restTime() const { return mRestTime; }

private:
    void Netcmd_Sign_Back();
    void Netcmd_Champion_Back();
    void Netcmd_Record_Back();

    int mRestTime = 0;
    MLabel* mRestTimeLabel = nullptr;
    eng::Node* mBackground = nullptr;
    MButton* mDoors[kDoorCount] = {};
};
