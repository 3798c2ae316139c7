#pragma once
// The city's two small gift pop-ups: the online reward COnLineReward (the
// next reward of the series, taken once the countdown has run out) and the
// energy feast EnergyLayer (extra energy, once, while the server offers it).
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
namespace eng {
class Sprite;
}

// It hears no answers: a claim closes it at once, and a refused claim is the
// root layer's dialog.
class COnLineReward : public LBase {
public:
    static constexpr const char* kSheet = "mainui/reward/onlineReward.plist";

    struct SRewardInfoFrame {
        MButton* frame = nullptr;
        eng::Sprite* icon = nullptr;
        MLabel* count = nullptr;
    };

    static COnLineReward* create(bool ready);
    ~COnLineReward() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "COnLineReward"; }

    void refreshBtnState(bool ready);
    void btn_Get_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);

    bool isReady() const { return mReady; }
    MButton* getButton() const { return mGet; }
    MLabel* getLabel() const { return mGetLabel; }
    // One per reward entry, in order; an entry that names no item keeps an
    // empty slot.
    const std::vector<SRewardInfoFrame>& frames() const { return mFrames; }
    float centreX() const { return mCentreX; }

private:
    explicit COnLineReward(bool ready) : mReady(ready) {}
    bool mReady = false;
    MButton* mGet = nullptr;
    MLabel* mGetLabel = nullptr;
    std::vector<SRewardInfoFrame> mFrames;
    float mCentreX = 0;
};

class EnergyLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/energy/physical_1.plist";
    static constexpr int kTagFrame = 1000;
    static constexpr int kTagRestore = 900;

    static EnergyLayer* create();
    ~EnergyLayer() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "EnergyLayer"; }

    void btn_Restore_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void NetCmd_getEnergy_Callback();

    MButton* restoreButton() const { return mRestore; }

private:
    EnergyLayer() = default;
    MButton* mRestore = nullptr;
};
