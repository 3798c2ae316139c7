#pragma once
// The seven-day targets: the seven days with their states, the selected
// day's target, progress, rewards and the time until it begins, the day's
// claim and the all-days claim.
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "welfare/CSevenDayGiftConfig.h"

class MButton;
class MLabel;
class MToggleButton;
namespace eng {
class Sprite;
}

class CDayinfo : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/dayinfo/dayInfo_1.plist";
    static constexpr int kDays = 7;
    static constexpr int kTagAllDays = 1000;
    static constexpr int kTagDetail = 100;
    static constexpr int kTagReceiveAll = 888;

    static CDayinfo* create();
    ~CDayinfo() override;
    void CreateLayer() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CDayinfo"; }

    // Builds the detail of day position d (0-6).
    void showDay(int d);
    void countdownStep(float dt);
    void NetCmd_dayinfoGetday_Callback();

    void btn_Day_Callback(eng::Ref* sender);
    void btn_Hint_Callback(eng::Ref* sender);
    void btn_Get_Callback(eng::Ref* sender);
    void btn_ReceiveAll_Callback(eng::Ref*);
    void btn_Item_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);

    const std::vector<MToggleButton*>& dayToggles() const { return mToggles; }
    // The state picture of each day position (null where the state has none).
    const std::vector<eng::Sprite*>& stateImages() const { return mStateImages; }
    MButton* getButton() const { return mGet; }
    MButton* receiveAllButton() const { return mReceiveAll; }
    MLabel* countdownLabel() const { return mCountdownLabel; }
    eng::Sprite* countdownBase() const { return mCountdownBase; }
    int countdownSeconds() const { return mCountdown; }
    int shownDay() const { return mShownDay; }
    MLabel* targetLabel() const { return mTarget; }

private:
    CDayinfo() = default;
    void setStateImage(int d, const char* picture);

    SSevendaygiteInfo mCurrent;
    int mCountdown = 0;
    int mShownDay = 0;
    int mClaimedDay = -1;
    eng::Node* mDetail = nullptr;
    eng::Node* mColumn = nullptr;
    MLabel* mCountdownLabel = nullptr;
    eng::Sprite* mCountdownBase = nullptr;
    MLabel* mTarget = nullptr;
    MButton* mGet = nullptr;
    MButton* mReceiveAll = nullptr;
    std::vector<MToggleButton*> mToggles;
    std::vector<eng::Sprite*> mStateImages;
};
