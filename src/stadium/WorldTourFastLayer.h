#pragma once
// The stage sweep: instead of playing a beaten stage again the player picks
// a number of runs; the server charges energy (and euros past the free runs)
// and each run pays the stage's rewards after a fixed time. The screen
// edits the run count, shows the cost, the time per run and the time left,
// counts down with a one-second tick, asks for each run's result when its
// time is up and writes the rewards into a scrolling log.
#include <string>
#include <vector>

#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MEditText;
class MLabel;

class WorldTourFastLayer : public LBase, public eng::ScrollViewDelegate, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/stadium/worldTourFast/worldTourFast_1.plist";
    static constexpr int kMinusValue = 10001;
    static constexpr int kPlusValue = 10000;
    static constexpr float kLogWidth = 218;
    static constexpr float kLogViewHeight = 220;
    static constexpr float kLogLineHeight = 22;

    static WorldTourFastLayer* create(int stageId);
    ~WorldTourFastLayer() override;
    void CreateLayer() override;
    void update(float dt) override;
    // Modal; the touches go on to the log, which scrolls.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    const char* kindName() const override { return "WorldTourFastLayer"; }

    void btn_maxTimes_callBack(eng::Ref* sender);
    void btn_begin_callBack(eng::Ref*);
    void btn_stop_callBack(eng::Ref*);
    void btn_close_callBack(eng::Ref*);
    // Closes the screen and asks for the stage's sweep again, whose answer
    // opens a fresh one.
    void RStopFastInfo();
    void addOneLog(const std::string& text, const eng::Color3B& colour);

    // What the screen holds, for tests and tools.
    int stageId() const { return mStageId; }
    int runCount() const { return mRunCount; }
    int runsDone() const { return mRunsDone; }
    int elapsed() const { return mElapsed; }
    bool isRunning() const { return mRunning; }
    // The running look: the progress row and the stop button.
    bool showsRunning() const { return mShowsRunning; }
    MEditText* editBox() const { return mEdit; }
    MButton* minusButton() const { return mMinus; }
    MButton* plusButton() const { return mPlus; }
    MButton* startButton() const { return mStart; }
    MButton* stopButton() const { return mStop; }
    MLabel* progressLabel() const { return mProgress; }
    MLabel* costLabel() const { return mCost; }
    MLabel* timeLeftLabel() const { return mTimeLeft; }
    MLabel* runTimeLabel() const { return mRunTime; }
    MLabel* hintLabel() const { return mHint; }
    const std::vector<MLabel*>& logLines() const { return mLogLines; }
    float logHeight() const { return mLogHeight; }
    eng::ScrollView* logView() const { return mLogView; }

private:
    void setCupFastState(bool running);
    void oneSecond();
    void showProgress();
    void NetCmd_SweepStart_Callback();
    void NetCmd_SweepResult_Callback();
    // Runs the energy pays for now; a cost under one unit offers none.
    int affordable();
    // Seconds one run takes, at least one: a time of 0 from the server
    // would make every second the end of a run.
    int runSeconds();
    int typedCount() const;

    int mStageId = 0;
    eng::Node* mLogLayer = nullptr;
    eng::ScrollView* mLogView = nullptr;
    float mLogHeight = 0;
    std::vector<MLabel*> mLogLines;
    int mRunCount = 0;  // n
    int mSentCount = 0;  // the runs the start asked for
    int mRunsDone = 0;
    int mElapsed = 0;
    float mTick = 0;
    bool mRunning = false;
    bool mShowsRunning = false;
    bool mWarnedCost = false;
    bool mWarnedTime = false;

    MEditText* mEdit = nullptr;
    eng::Sprite* mRunCaption = nullptr;
    MButton* mMinus = nullptr;
    MButton* mPlus = nullptr;
    eng::Sprite* mProgressCaption = nullptr;
    eng::Sprite* mProgressBack = nullptr;
    MLabel* mProgress = nullptr;
    MLabel* mCost = nullptr;
    MLabel* mTimeLeft = nullptr;
    MLabel* mRunTime = nullptr;
    MButton* mStart = nullptr;
    MButton* mStop = nullptr;
    MLabel* mHint = nullptr;
};
