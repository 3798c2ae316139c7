#pragma once
// The two recharge promotions over the city: the first-recharge gift
// FristRecharge (its rewards and star player, claimed once the server says
// it is earned) and the double-feedback window DoubleFeedback (up to four
// packs of the double-feedback table, each leading to the recharge offers).
// Neither buys anything itself.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;

class FristRecharge : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/FirstRechage/FirstRechage_4.plist";

    static FristRecharge* create();
    ~FristRecharge() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "FristRecharge"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Recharge_Callback(eng::Ref*);
    void btn_GetAward_Callback(eng::Ref*);
    void btn_ViewPlayer_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);
    void NetCmd_FirstRechageGetReard_Callback();
    void NETCMD_FS_InitPlayerInfo();

    MButton* rechargeButton() const { return mRechargeBtn; }
    MButton* getButton() const { return mGetBtn; }
    MButton* viewButton() const { return mViewBtn; }
    // One per reward entry that names a known item, in list order.
    const std::vector<eng::Node*>& rewardFrames() const { return mRewardFrames; }
    const std::vector<MButton*>& rewardButtons() const { return mRewardButtons; }

private:
    void addRewards(const eng::Vec2& topLeft);

    MButton* mRechargeBtn = nullptr;
    MButton* mGetBtn = nullptr;
    MButton* mViewBtn = nullptr;
    std::vector<eng::Node*> mRewardFrames;
    std::vector<MButton*> mRewardButtons;
};

class DoubleFeedback : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/Doublefeedback/DoubleFeedback_8.plist";
    static constexpr int kPacks = 4;

    static DoubleFeedback* create();
    ~DoubleFeedback() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType, void*) override {}
    const char* kindName() const override { return "DoubleFeedback"; }

    void btn_Pay_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);

    // One per pack shown, by id from 1.
    const std::vector<MButton*>& payButtons() const { return mPayButtons; }
    const std::vector<MButton*>& itemButtons() const { return mItemButtons; }

private:
    std::vector<MButton*> mPayButtons;
    std::vector<MButton*> mItemButtons;
};
