#pragma once
// The heads-up display over the pitch: clock, score, club icons, the half
// caption, the running commentary line at the bottom-left, the pop-up texts
// at the top-right (queued, two seconds apart), the skip button and the
// camera zoom button.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "match/ReplayEvents.h"

class MButton;
class MLabel;

struct WordBlock {
    int r = 255, g = 255, b = 255;
    std::string text;
};

class MatchUI : public LBase {
public:
    enum { kTagClock = 530, kTagScore = 531, kTagHalf = 532, kTagSkip = 535, kTagGoalPanel = 4 };
    static constexpr int kPopupWait = 120;
    static constexpr int kPopupSlideTag = 490012;

    ENG_CREATE_FUNC(MatchUI)
    ~MatchUI() override;
    void CreateLayer() override;
    void onEnter() override;
    // The pop-up queue, every engine frame.
    void update(float dt) override;

    void setScore(int home, int away);
    void resetScore();
    void resetUIData() { resetScore(); }
    void setTime(const std::string& text);
    void setPlayOrder(const std::string& text);
    std::string getPlayerOrderWithString() const;
    void pushWordBlock(const WordBlock& b) { mWordBlocks.push_back(b); }
    void showAllWordBlock();
    void beginReport();
    void appedPopIntro(const std::string& text) { mPopQueue.push_back(text); }
    void showPopIntro(const std::string& text);
    // Puts the line-up's names in for "[id]"; an id nobody has disappears.
    static std::string substituteNames(const std::string& text);
    void showNeedBtnGround(int n);
    void setReportContent() {}
    void refreshCountdownForSkip() {}

    void btn_Skip_Match_Callback(eng::Ref*);
    void btn_Ground_Callback(eng::Ref* sender);
    void btn_Lb_Callback(eng::Ref*) {}
    void btn_Mic_Callback(eng::Ref*) {}

    // Test and tool access.
    std::string labelText(int tag) const;
    const std::vector<eng::Node*>& commentaryLabels() const { return mCharLabels; }
    std::string commentaryText() const;
    const std::deque<std::string>& popQueue() const { return mPopQueue; }
    int popCountdown() const { return mPopCountdown; }
    MLabel* popLabel() const { return mPopLabel; }
    eng::Node* popHolder() const { return mPopHolder; }
    const std::vector<MButton*>& zoomButtons() const { return mZoomButtons; }
    int shownZoomButton() const;
    void setObserver(ReplayObserver* o) { mObserver = o; }
    void setClockSource(std::function<void(ReplayEvent&)> fill) { mFill = std::move(fill); }

private:
    void emit(ReplayEvent::Kind k, const std::string& text);

    eng::Node* mPopHolder = nullptr;
    eng::Sprite* mPopBackground = nullptr;
    MLabel* mPopLabel = nullptr;
    int mPopCountdown = kPopupWait;
    std::deque<std::string> mPopQueue;
    std::vector<WordBlock> mWordBlocks;
    float mOriginX = 92, mOriginY = 52, mWidth = 400;
    std::vector<eng::Node*> mCharLabels;
    std::vector<MButton*> mZoomButtons;
    int mStartTime = 0;
    ReplayObserver* mObserver = nullptr;
    std::function<void(ReplayEvent&)> mFill;
};
