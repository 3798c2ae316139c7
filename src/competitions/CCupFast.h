#pragma once
// The cup sweep: the player types a number of runs, sees their euro price
// and time, and starts; the screen then asks for one run's result every
// `time` seconds (the server computes the runs), logs the gains and keeps
// the cup selection's free-challenge count in step.
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "eng/ScrollView.h"

class MButton;
class MEditText;
class MLabel;

namespace cupfast {
// The euro price of runs u+1 .. u+n from the price table (only "M:euro:x"
// prices count).
int priceOfRuns(int cupId, int n);
// hh:mm:ss of max(s, 0), each part at least two digits.
std::string restTime(int seconds);
}  // namespace cupfast

class CCupFast : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr const char* kSheet = "mainui/stadium/cupmatch/cupFastImg.plist";
    static constexpr float kLogWidth = 218;
    static constexpr float kLogHeight = 220;
    static constexpr float kLineHeight = 22;

    static CCupFast* create(int cupId);
    ~CCupFast() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void update(float dt) override;
    const char* kindName() const override { return "CCupFast"; }
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    void setCupFastState(bool running);
    int getCurCostJingli() const { return cupfast::priceOfRuns(mCupId, mRuns); }
    std::string getTimeStringByTime(int seconds) const;
    std::string getRestTimeStringByTime(int seconds) const { return cupfast::restTime(seconds); }
    void addOneLog(const std::string& text, const eng::Color3B& color);

    void btn_Close_Callback(eng::Ref*);
    void btn_maxTimes_callBack(eng::Ref*);
    void btn_begin_callBack(eng::Ref*);
    void btn_stop_callBack(eng::Ref*);
    void btn_fast_callBack(eng::Ref*);
    void RStopFastInfo();
    void NetCmd_Stop_CupFast_Callback();
    void NetCmd_Start_CupFast_Callback();
    void NetCmd_Result_CupFast_Callback();
    void NetCmd_Fast_CupFast_Callback();

    int cupId() const { return mCupId; }
    int runs() const { return mRuns; }
    int completed() const { return mCompleted; }
    int elapsed() const { return mElapsed; }
    int price() const { return mPrice; }
    bool running() const { return mRunning; }
    MEditText* countField() const { return mCount; }
    MButton* beginButton() const { return mBegin; }
    MLabel* progressLabel() const { return mProgress; }
    MLabel* priceLabel() const { return mPriceLabel; }
    MLabel* restLabel() const { return mRest; }
    const std::vector<MLabel*>& logLines() const { return mLog; }

private:
    explicit CCupFast(int cupId);
    void addCupFastLog(float x, float y);
    void tick();
    void clearLog();
    int runsLeft() const;
    int typedRuns() const;
    void setStatusLine(const std::string& text);
    void showProgress();

    int mCupId = 1;
    int mRuns = 0;
    int mCompleted = 0;
    int mElapsed = 0;
    int mPrice = 0;
    float mAccumulator = 0;
    bool mRunning = false;
    bool mClosing = false;
    bool mWarnedTime = false;

    eng::Node* mTimesPicture = nullptr;
    MEditText* mCount = nullptr;
    MButton* mMax = nullptr;
    MButton* mBegin = nullptr;
    eng::Node* mStepPicture = nullptr;
    eng::Node* mStepFrame = nullptr;
    MLabel* mProgress = nullptr;
    MLabel* mPriceLabel = nullptr;
    MLabel* mRest = nullptr;
    MLabel* mHint = nullptr;
    MButton* mStop = nullptr;
    MButton* mFast = nullptr;
    eng::ScrollView* mLogView = nullptr;
    eng::Node* mLogContainer = nullptr;
    std::vector<MLabel*> mLog;
    float mLogHeight = 0;
};
