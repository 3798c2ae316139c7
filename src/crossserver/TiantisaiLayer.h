#pragma once
// The ladder's main screen (tag 1150): the player's ladder card, the season,
// the division badge, the honour forecast and the top ten of ranking list
// type 2; the match queue (join, a 30-second wait, then the finished match
// replayed from the heartbeat's ladder text, or "no opponent"); and the
// doors to the ranking, the honour shop and the season rewards, shut while
// the player waits in the queue. Opened only by the ladder's road (info,
// then the top ten), so the state it draws is fresh.
#include "crossserver/LadderQueue.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MNumber;

class TiantisaiLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/deskcontroller/tiantisai/tiantisai_1.plist";
    static constexpr const char* kBadgeSheet = "mainui/deskcontroller/tiantisai/badge/tiantisai_badge_1.plist";
    static constexpr int kTopRows = 10;

    static TiantisaiLayer* create();
    ~TiantisaiLayer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "TiantisaiLayer"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void closeLayer();
    void updateTime(float dt);

    void btn_Close_Callback(eng::Ref*);
    void btn_Sort_Callback(eng::Ref*);
    void btn_Famous_Callback(eng::Ref*);
    void btn_Queue_Callback(eng::Ref*);
    void btn_Shop_Callback(eng::Ref*);
    void btn_Reward_Callback(eng::Ref*);
    void btn_Name_Callback(eng::Ref* sender);

    const LadderQueue& queue() const { return mQueue; }
    bool idle() const { return mQueue.idle(); }
    bool timerOn() const { return mTimerOn; }
    // The queue button shows "leave" while the player is in the queue.
    MButton* queueButton() const { return mQueueBtn; }
    MButton* sortButton() const { return mSortBtn; }
    MButton* famousButton() const { return mFamousBtn; }
    MButton* shopButton() const { return mShopBtn; }
    MButton* rewardButton() const { return mRewardBtn; }
    MButton* closeButton() const { return mCloseBtn; }
    MLabel* foundLabel() const { return mFound; }
    MLabel* countdownLabel() const { return mCountdown; }
    MLabel* seasonLabel() const { return mSeason; }
    MLabel* winRateLabel() const { return mWinRate; }
    int topLines() const { return mTopLines; }

private:
    TiantisaiLayer() = default;
    void buildCard(float x, float top);
    void buildMiddle(float x, float top);
    void buildTopTen(float x, float top);
    void showQueueButton(bool leave);
    void startTimer();
    void stopTimer();
    void onJoined();
    void onLeft();
    void dropQuestion();

    LadderQueue mQueue;
    bool mTimerOn = false;
    bool mShowsLeave = false;
    MButton* mQueueBtn = nullptr;
    MButton* mSortBtn = nullptr;
    MButton* mFamousBtn = nullptr;
    MButton* mShopBtn = nullptr;
    MButton* mRewardBtn = nullptr;
    MButton* mCloseBtn = nullptr;
    MNumber* mScore = nullptr;
    MNumber* mSort2 = nullptr;
    MNumber* mSort1 = nullptr;
    MLabel* mWins = nullptr;
    MLabel* mRecord2 = nullptr;
    MLabel* mRecord1 = nullptr;
    MLabel* mWinRate = nullptr;
    MLabel* mHonour = nullptr;
    MLabel* mFound = nullptr;
    MLabel* mCountdown = nullptr;
    MLabel* mSeason = nullptr;
    int mTopLines = 0;
    eng::Node* mQuestion = nullptr;  // the leave-the-screen question while it is up
};
