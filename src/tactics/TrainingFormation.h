#pragma once
// The training formation: a researched formation gains skilled degree in a
// mini game. Each invitation spent draws an opponent on a turntable (the
// server draws, the pointer is stopped on its pick), shows a made-up score
// and the gain, or flies the club on to the next of five race areas. Auto
// training repeats while invitations last; a countdown asks for a renewed
// opponent list when the server's renewal time comes.
#include <string>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "tactics/TacticsRules.h"

class MButton;
class MToggleButton;
class MLabel;
class MDoubleProgressBar;

class TrainingFormation : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/tacticsdepartment/trainingformationImg.plist";
    static constexpr const char* kBigSheet = "mainui/tacticsdepartment/trainingformationBigImg.plist";
    static constexpr int kSlots = 10;
    static constexpr int kAreas = 5;
    enum Panel { kIdle = 0, kMatch, kResult, kFlight, kPanels };

    static TrainingFormation* create();
    ~TrainingFormation() override;
    void CreateLayer() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "TrainingFormation"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_AddInvitation_Callback(eng::Ref*);
    void btn_Training_Callback(eng::Ref*);
    void btn_AutoTraining_Callback(eng::Ref*);
    void btn_GloryArea_Callback(eng::Ref*);
    void btn_Rule_Callback(eng::Ref*);
    void btn_Area_Callback(eng::Ref* sender);
    void btn_Slot_Callback(eng::Ref* sender);

    // The steps of a round, public so tests can drive them.
    void startDraw();
    void pointerStopped();
    void afterGameButtons();
    void gloryAreaStep();

    bool isAuto() const { return mAuto; }
    MButton* addButton() const { return mAdd; }
    MButton* trainingButton() const { return mTraining; }
    MButton* autoButton() const { return mAutoBtn; }
    MButton* gloryButton() const { return mGlory; }
    MButton* slotButton(int i) const { return mSlots[i]; }
    MToggleButton* areaButton(int area) const { return mAreaButtons[area - 1]; }
    eng::Sprite* pointer() const { return mPointer; }
    eng::Node* panel(Panel p) const { return mPanels[p]; }
    MLabel* countdownLabel() const { return mCountdownLabel; }
    MLabel* invitationLabel() const { return mInvitations; }
    eng::Sprite* plane() const { return mPlane; }
    int targetSlot() const { return mPrevSlot; }
    float targetOffset() const { return mPrevOffset; }

private:
    void refreshFormationPanel();
    void buildSlots();
    void buildMap();
    void showPanel(Panel p);
    void showMatch();
    void showResult();
    void changeLand();
    void resetPointer();
    void refreshInvitations();
    void applyGloryRule();
    void sendTraining();
    eng::Vec2 areaCentre(int area) const;

    eng::Vec2 mTopLeft;
    eng::Vec2 mTurntable;  // its top-left
    eng::Vec2 mMap;        // (mx, my)
    float mPanelWidth = 0;
    int mCurrentArea = 0;
    bool mAuto = false;
    int mOpenTime = 0;
    int mShownSeconds = -1;
    tactics::GoUpCountdown mCountdown;

    MLabel* mName = nullptr;
    MLabel* mLevel = nullptr;
    MDoubleProgressBar* mBar = nullptr;
    MLabel* mDegree = nullptr;
    MLabel* mInvitations = nullptr;
    MLabel* mCountdownLabel = nullptr;
    MLabel* mLevelLimit = nullptr;
    MLabel* mVipLimit = nullptr;
    MButton* mAdd = nullptr;
    MButton* mTraining = nullptr;
    MButton* mAutoBtn = nullptr;
    MButton* mGlory = nullptr;
    MButton* mSlots[kSlots] = {};
    MToggleButton* mAreaButtons[kAreas] = {};
    bool mArrowsMade = false;
    eng::Sprite* mPointer = nullptr;
    eng::Sprite* mPlane = nullptr;
    eng::Node* mPanels[kPanels] = {};
    MLabel* mManagerName = nullptr;
    MLabel* mTeamName = nullptr;
    MLabel* mScore = nullptr;
    MLabel* mGain = nullptr;
    eng::Sprite* mFlightPicture = nullptr;
    int mPrevSlot = 0;
    float mPrevOffset = 0;
};
