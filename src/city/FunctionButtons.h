#pragma once
// The city's function buttons: bag, formation, players, tasks, mail, ball
// betting, online reward, the events panel, the other-functions panel
// (settings, chat, rankings) and the row of event and feature buttons
// (welfare events, daily activity, seven-day targets, energy feast, first
// recharge, double feedback, e-cup, ladder, mysterious shop). Most buttons
// send a request and open their screen when the answer comes; as a
// receiver for as long as the city exists, this is also where the events
// panel's answers become screens.
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "city/SecondTicker.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
namespace eng {
class Sprite;
}

class FunctionButtons : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagEventsPanel = 0;
    // Function-open ids of the two gated buttons.
    static constexpr int kFuncTasks = 34;
    static constexpr int kFuncFormation = 35;
    // Children of the feature buttons.
    static constexpr int kTagSevenDayBadge = 777;
    static constexpr int kTagNewMark = 888;
    // The feature row: its first place (from the top right of the screen),
    // the step between places and the places in one row.
    static constexpr float kRowRightInset = 150;
    static constexpr float kRowTopInset = 110;
    static constexpr float kRowStep = 75;
    static constexpr int kRowPlaces = 5;
    static constexpr const char* kSevenDayBadgeSheet = "mainui/deskcontroller/dayinfo/dayInfo_action_1.plist";
    static constexpr int kSevenDayBadgeFrames = 23;

    // The welfare-activities window opens on the next activity answer.
    static bool m_bopenAnnounce;
    // The seven-day screen was opened from its button during this run: its
    // badge stays off in the bars built later.
    static bool m_bSevenDayOpened;

    static FunctionButtons* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    // The request a flag waits for failed: the flag goes with it.
    void NetCmdFailed(MProtocolType type) override;
    void update(float dt) override;
    // Modal only while the other-functions panel is open.
    bool onTouchBegan(eng::Touch*) override { return mOtherOpen; }

    void refreshMsgFlag() {}
    void refreshTaskNumber();
    void refreshMessageNumber();
    void refreshOnlineRewardTime();
    void updateOnLineRewardVisibility();
    // "hh:mm:ss".
    static std::string getRestTimeStringByTime(int seconds);
    void showSetFuntion();
    void hideSetFuntion();
    // The seven-day button's badge: shown outside the tutorial until the
    // seven-day screen has been opened from the button.
    void refreshSevenBtn();
    // Clears the energy-feast offer outside the feast hours (12-14, 18-20)
    // of the estimated server time, as the device's clock renders it.
    static void checkFeastHours();

    void Btn_NewFuntionUI_Callback(eng::Ref*);
    void Btn_NewSetFuntionUI_Callback(eng::Ref*);
    void Btn_Task_Callback(eng::Ref*);
    void Btn_Ballbet_Callback(eng::Ref*);
    void Btn_Message_Callback(eng::Ref*);
    void Btn_Formation_Callback(eng::Ref*);
    void Btn_Pack_Callback(eng::Ref*);
    void Btn_Player_Callback(eng::Ref*);
    void Btn_OnlineReward_Callback(eng::Ref*);
    void Btn_Set_Callback(eng::Ref*);
    void Btn_Chat_Callback(eng::Ref*);
    void Btn_Rank_Callback(eng::Ref*);
    void Btn_Activities_CallBack(eng::Ref*);
    void Btn_Active_Callback(eng::Ref*);
    void Btn_dayinfo_CallBack(eng::Ref*);
    void Btn_Energy_Callback(eng::Ref*);
    void Btn_FirstRechage_Callback(eng::Ref*);
    void Btn_DoubleFeed_Callback(eng::Ref*);
    void Btn_Ecup_Callback(eng::Ref*);
    void Btn_Tiantisai_Callback(eng::Ref*);
    void Btn_mysterious_Callback(eng::Ref*);
    void btn_OtherClose_Callback(eng::Ref*);

    int getOnlineRemaining() const { return mOnlineRemaining; }
    bool isPackPending() const { return mPackPending; }
    bool isBallbetPending() const { return mBallbetPending; }
    bool isOtherOpen() const { return mOtherOpen; }
    MButton* getFormationButton() const { return mFormation; }
    MButton* getTaskButton() const { return mTask; }
    MLabel* getTaskCounter() const { return mTaskCounter; }
    MLabel* getMailCounter() const { return mMailCounter; }
    eng::Node* getOnlineRewardNode() const { return mOnlineNode; }
    MLabel* getOnlineRewardTime() const { return mOnlineTime; }
    eng::Sprite* getOnlineRewardReady() const { return mOnlineReady; }
    eng::Node* getMainContainer() const { return mMain; }
    // The feature row's buttons in their order, the ones not shown left out.
    const std::vector<MButton*>& getFeatureButtons() const { return mFeatures; }
    MButton* getSevenDayButton() const { return mSevenDay; }
    eng::Node* getOtherContainer() const { return mOther; }
    const char* kindName() const override { return "FunctionButtons"; }

    // The answers this bar turns into screens: one row per answer, with the
    // request flag that must be set for it (null: always) and the work.
    struct Route {
        MProtocolType type;
        bool* (*flag)(FunctionButtons*);
        void (FunctionButtons::*work)();
    };
    static const Route* routes(int* count);

private:
    static bool* packFlag(FunctionButtons* f);
    static bool* ballbetFlag(FunctionButtons* f);
    void gate(int funcId, void (FunctionButtons::*open)());
    void addFeatureRow(float W, float H);
    void sendTasks();
    void sendFormation();
    void onPack();
    void onFormation();
    void onTaskNumber() { refreshTaskNumber(); }
    void onTask();
    void onRankSort();
    void onMailNumber() { refreshMessageNumber(); }
    void onOnlineReward();
    void onShowActivities();
    void onActivity();
    void onDayInfo();
    void onEcup();
    void onFirstRecharge();
    void onLadderInfo();
    void onLadderSort();
    void onMysterious();
    void onBallbet();

    MButton* mChat = nullptr;
    MButton* mTask = nullptr;
    MButton* mRank = nullptr;
    MButton* mMail = nullptr;
    MButton* mSet = nullptr;
    MButton* mPack = nullptr;
    MButton* mFormation = nullptr;
    MButton* mPlayers = nullptr;
    MButton* mSevenDay = nullptr;
    std::vector<MButton*> mFeatures;
    SecondTicker mTicker;
    int mOnlineRemaining = 0;
    bool mPackPending = false;
    MLabel* mTaskCounter = nullptr;
    MLabel* mMailCounter = nullptr;
    bool mOtherOpen = false;
    bool mOtherBuilt = false;
    bool mBallbetPending = false;
    eng::Node* mOther = nullptr;
    eng::Node* mMain = nullptr;
    eng::Node* mOnlineNode = nullptr;
    MButton* mOnlineButton = nullptr;
    MLabel* mOnlineTime = nullptr;
    eng::Sprite* mOnlineReady = nullptr;
};
