#pragma once
// The city's function buttons: bag, formation, players, tasks, mail, ball
// betting, online reward, the events panel and the other-functions panel
// (settings, chat, rankings). Most buttons send a request and open their
// screen when the answer comes; as a receiver for as long as the city
// exists, this is also where the events panel's answers become screens.
#include <string>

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

    // The welfare-activities window opens on the next activity answer.
    static bool m_bopenAnnounce;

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
