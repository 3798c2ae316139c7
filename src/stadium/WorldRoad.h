#pragma once
// A chapter of the world road: up to five stage-team panels with their
// stars, energy and reward buttons, paging between the area's chapters, the
// chapter's ball-star entry and the formation button. The root layer can
// open it (gotoWorldRoad); when it enters the scene with a lost-match hint
// pending it opens that hint.
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

// One stage-team panel; the screen owns them and reuses them between chapters.
struct TeamPanelSC {
    eng::Node* root = nullptr;
    eng::Sprite* panel = nullptr;
    MLabel* name = nullptr;
    eng::Sprite* lock = nullptr;
    MButton* icon = nullptr;
    MLabel* energy = nullptr;
    std::vector<MButton*> stars;
    MButton* reward = nullptr;
    eng::Node* frameAni = nullptr;
    int teamId = 0;
};

class WorldRoad : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagBackground = 4562;
    static constexpr int kTagPrevious = 4563;
    static constexpr int kTagNext = 4564;
    static constexpr int kTagChapterName = 4565;
    static constexpr int kMaxPanels = 5;
    static constexpr const char* kSheet = "mainui/stadium/worldroad/world_road.plist";
    static constexpr const char* kSheetStadium = "mainui/stadium/stadium_public.plist";
    static constexpr const char* kSheetFrames = "mainui/apertureanimation/teamframe_ani.plist";

    static int m_nStepRaceId;
    static int m_nStepChapterId;

    static WorldRoad* create(int raceId, int chapterId);
    ~WorldRoad() override;
    void CreateLayer() override;
    void onEnter() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "WorldRoad"; }

    // The chapter's stars (the world tour's chapter rule).
    int getUserStarNum();

    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);
    void btn_LM_ToLeft_Callback(eng::Ref*);
    void btn_LM_ToRight_Callback(eng::Ref*);
    void btn_Formation_Callback(eng::Ref*);
    void btn_Bit_Contract_Callback(eng::Ref*);
    void btn_Team_Callback(eng::Ref* sender);
    void btn_Reward_Callback(eng::Ref* sender);
    void btn_PlayerBook_Callback(eng::Ref*);

    void NetCmd_WorldTour_GetStage_Callback();
    void NetCmd_WR_GetInfo();
    void NetCmd_Football_Star_GetInfo_Callback();
    void NetCmd_Pre_MatchReady_Callback();
    void NetCmd_Formation_Callback();

    void preChapter();
    void nextChapter();
    void updateLMBtnEnabled();
    void updateChapterTeam();
    void footballStarEntry();

    int raceId() const { return mRaceId; }
    int chapterId() const { return mChapterId; }
    const std::vector<TeamPanelSC>& panels() const { return mPanels; }
    MButton* pageButton(bool next) const { return next ? mNext : mPrevious; }
    MButton* ballStarButton() const;
    MLabel* ballStarLabel() const { return mStarLabel; }
    eng::Sprite* discountMark() const { return mDiscount; }
    MButton* playerBookButton() const { return mPlayerBook; }
    MButton* formationButton() const { return mFormation; }

private:
    void runNext(void (WorldRoad::*cb)());
    TeamPanelSC& panelAt(size_t i);

    int mRaceId = 0;
    int mChapterId = 0;
    int mTeamChosen = 0;
    bool mBallStarPending = false;
    bool mPlayerBookPending = false;
    eng::Node* mStarEntry = nullptr;
    MButton* mBelowButton = nullptr;
    MButton* mReachedButton = nullptr;
    eng::Sprite* mStarIcon = nullptr;
    MLabel* mStarLabel = nullptr;
    MLabel* mStarTitle = nullptr;
    eng::Sprite* mPortrait = nullptr;
    eng::Sprite* mDiscount = nullptr;
    std::vector<TeamPanelSC> mPanels;

    eng::Vec2 mOrigin;
    MLabel* mChapterName = nullptr;
    MButton* mPrevious = nullptr;
    MButton* mNext = nullptr;
    MButton* mFormation = nullptr;
    MButton* mPlayerBook = nullptr;  // made, never added: it cannot be pressed
};
