#pragma once
// The middleman's plan: the legend on offer, the plan's options (each asking
// for one or two legend hearts), a countdown to the next plan, and the
// buttons to look at one's hearts, fill the option slots, reset the choice,
// refresh the plan and make the deal. The heart list (CMiddlemanChooseLegend)
// is its sub-screen. Everything it shows is the middleman block and the
// broker table (MiddlemanState.h).
#include <map>
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
struct MiddlemanConfigInfo;

namespace middleman {

// The plan countdown: the seconds left of the plan ending at `endMoment`
// and when it asks for a new plan. It asks once per distinct end moment,
// never while a plan refresh is queued or in flight, and never for a plan
// that arrived already ended (an end moment of 0 or not after the arrival).
class PlanCountdown {
public:
    // A plan arrived at server time `now`.
    void start(int endMoment, int now);
    // One whole second went by; true when a new plan
    // is to be asked for now (the caller sends it).
    bool tick(bool refreshQueued);
    int seconds() const { return mSeconds; }
    bool running() const { return mRunning; }
    void stop() { mRunning = false; }

private:
    int mEnd = 0;
    int mSeconds = 0;
    int mAskedFor = 0;
    bool mAsked = false;
    bool mRunning = false;
};

// The slot key of an option's slot: (option + 1) * 10 + slot (1 or 2).
inline int slotKey(int option, int slot) { return (option + 1) * 10 + slot; }
// The heart slots of an option whose `optionHearts` entry is `hearts`.
inline int slotsOf(const std::string& hearts) { return hearts == "2" ? 2 : 1; }

}  // namespace middleman

class CMiddlemanDeal : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/ScoutCenter/middleman/middleman_plan_first_img.plist";
    static constexpr const char* kSecondSheet = "mainui/ScoutCenter/middleman/middleman_plan_second_img.plist";

    struct SelectHeartInfo {
        std::string text;  // the option's entry of optionHearts
        int pos = 0;       // the chosen heart's pos
        int option = 0;
        int key = 0;
    };
    struct DealInfo {
        eng::Node* background = nullptr;
        MLabel* name = nullptr;
        MButton* first = nullptr;
        MButton* second = nullptr;  // absent for a one-heart option
        eng::Sprite* firstHeart = nullptr;
        eng::Sprite* secondHeart = nullptr;
    };

    static CMiddlemanDeal* create();
    ~CMiddlemanDeal() override;
    void CreateLayer() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CMiddlemanDeal"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_refresh_message_Callback(eng::Ref*);
    void btn_searchLegend_Callback(eng::Ref*);
    void btn_select_deal_Callback(eng::Ref* sender);
    void btn_select_deal_second_Callbak(eng::Ref* sender);
    void btn_reset_Callback(eng::Ref*);
    void btn_makeDeal_Callback(eng::Ref*);
    void btn_look_PlayerInfo_Callback(eng::Ref*);

    void refreshPlayerInfo();
    void refreshSelectInfo();
    void reSetSelectImage();
    // The exchange text of the hearts chosen so far.
    std::string exchangeText() const;
    static std::string getRestTimeStringByTime(int seconds);

    // What the screen holds, for tests and tools.
    const std::vector<DealInfo>& options() const { return mOptions; }
    const std::map<int, SelectHeartInfo>& chosen() const { return mAll; }
    MButton* resetButton() const { return mReset; }
    MButton* dealButton() const { return mDeal; }
    MButton* searchButton() const { return mSearch; }
    MButton* refreshButton() const { return mRefresh; }
    MButton* legendButton() const { return mLegendPanel; }
    MLabel* countdownLabel() const { return mCountdown; }
    MLabel* legendNameLabel() const { return mLegendName; }
    const middleman::PlanCountdown& countdown() const { return mTimer; }

private:
    CMiddlemanDeal() = default;
    void selectSlot(eng::Ref* sender, int slot);
    void setPlayerMessageInfo();
    void setSelectFrameImage(const MiddlemanConfigInfo& plan);
    void setTexts(const MiddlemanConfigInfo* plan);
    void updateButtons();
    void clearChoice();
    void startCountdown();

    eng::Node* mRightPanel = nullptr;
    eng::Node* mRightBubble = nullptr;
    eng::Node* mGirlBubble = nullptr;
    MButton* mRefresh = nullptr;
    MButton* mSearch = nullptr;
    MButton* mReset = nullptr;
    MButton* mDeal = nullptr;
    MLabel* mBubbleText = nullptr;
    MLabel* mMiddlemanText = nullptr;
    MLabel* mLegendName = nullptr;
    MLabel* mCountdown = nullptr;
    MButton* mLegendPanel = nullptr;
    eng::Node* mLegendInfo = nullptr;  // the panel's head, star and texts
    eng::Node* mOptionRoot = nullptr;
    std::vector<DealInfo> mOptions;
    float mOptionLeft = 0, mOptionY = 0, mOptionStep = 0;
    std::map<int, SelectHeartInfo> mAll, mOption0, mOption1, mOption2;
    int mSlot = 1;
    float mAcc = 0;
    middleman::PlanCountdown mTimer;
};
