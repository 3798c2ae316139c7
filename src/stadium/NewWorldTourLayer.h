#pragma once
// The world tour's chapter screen: the open race areas on the left
// (LeftItemOption), the chapters of the chosen area paged in the middle, the
// stage teams of the shown chapter as a row of cards on the right
// (RightItemOption) with their stars, energy cost, challenge, sweep and
// reward buttons, and two buttons above for the chapter rewards and the
// chapter's ball star. Everything it shows comes from the world-tour table
// and the two stage answers; every change of area or chapter asks for the
// chapter's stages again, and the cards are rebuilt when they arrive.
#include <string>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "stadium/OptionArrows.h"
#include "stadium/StadiumList.h"

class MButton;
class MLabel;
struct Race_Area;

// The open race areas, area 1 at the bottom.
class LeftItemOption : public StadiumList {
public:
    static constexpr int kViewWidth = 198;
    static constexpr int kCellWidth = 205;
    static constexpr int kCellHeight = 90;
    static constexpr int kMaxRowsInView = 5;
    static constexpr int kTagHighlight = 100;
    static constexpr int kTagName = 300;

    static LeftItemOption* create();
    ~LeftItemOption() override;
    void CreateLayer() override;
    void update(float dt) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;

    // The list's height for `areas` open areas (at most five rows in view).
    static int viewHeightFor(int areas);
    int highlightedIndex() const { return mHighlighted; }
    const stadium::OptionArrows& arrows() const { return mArrows; }
    const char* kindName() const override { return "LeftItemOption"; }

private:
    int mTouched = 0;
    bool mFirstBuild = true;
    int mHighlighted = 0;
    stadium::OptionArrows mArrows;
};

// The stage cards of one chapter, left to right in table order.
class RightItemOption : public StadiumList {
public:
    static constexpr int kViewWidth = 600;
    static constexpr int kViewHeight = 345;
    static constexpr int kCellWidth = 170;
    static constexpr int kCellHeight = 345;
    // The int user value of the sweep buttons; the challenge buttons keep 0.
    static constexpr int kSweepButton = 1000;
    // The manager level a sweep needs to be above.
    static constexpr int kSweepLevelAbove = 19;

    static RightItemOption* create(const std::string& chapterId);
    ~RightItemOption() override;
    void CreateLayer() override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;

    // Challenge (user value 0) and sweep (kSweepButton) of a card; the tag is the team id.
    void btn_changePage_Callback(eng::Ref* sender);
    void btn_reward_Callback(eng::Ref* sender);

    const std::string& chapterId() const { return mChapterId; }
    int touchedIndex() const { return mTouched; }
    const char* kindName() const override { return "RightItemOption"; }

private:
    std::string mChapterId;
    int mTouched = 0;
};

class NewWorldTourLayer : public LBase, public MDispatchDelegate {
public:
    static constexpr int kTagPrevious = 1000;
    static constexpr int kTagNext = 1001;
    static constexpr int kTagStages = 1002;
    static constexpr const char* kSheetStadium = "mainui/stadium/stadium_public.plist";
    static constexpr const char* kSheet = "mainui/stadium/newworldtour/nwt_1.plist";

    static NewWorldTourLayer* create();
    ~NewWorldTourLayer() override;
    void CreateLayer() override;
    // Modal: every touch that begins while it is open is its own.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch*) override {}
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "NewWorldTourLayer"; }

    // Shows the first chapter of area `index` (0-based) and asks for it.
    void refreshLeftItem(int index);
    // Shows the farthest open chapter in area `index` and asks for it.
    void firstrefreshLeftItem(int index);
    // The ball-star button and label of a chapter.
    void refreshBtn(int chapter);
    static int getUserStarNum(int chapter);
    // Replaces the stage cards by those of `chapterId`.
    void createRightOption(const std::string& chapterId);

    void btn_changePage_Callback(eng::Ref* sender);
    void btn_jiangli_Callback(eng::Ref*);
    void btn_qiuxingFB_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void btn_Back_Callback(eng::Ref*);

    void NetCmd_WorldRoad_GetInfo_Callback();
    void NetCmd_PreMatch_Ready_Callback();
    void NetCmd_ShowAd_Callback();
    void NetCmd_SweepReady_Callback();

    Race_Area* currentArea() const { return mArea; }
    int currentChapter() const { return mChapter; }
    MLabel* chapterLabel() const { return mChapterLabel; }
    MLabel* starLabel() const { return mStarLabel; }
    MButton* ballStarButton() const { return mBallStar; }
    MButton* rewardButton() const { return mReward; }
    MButton* closeButton() const { return mClose; }
    MButton* backButton() const { return mBack; }
    MButton* pageButton(bool next) const { return next ? mNextPage : mPrevPage; }
    LeftItemOption* areaList() const { return mAreas; }
    RightItemOption* stageList() const;

private:
    void showArea(int index, bool farthestChapter);
    void showChapter(int chapter);

    MLabel* mChapterLabel = nullptr;
    Race_Area* mArea = nullptr;
    int mChapter = 0;
    MLabel* mStarLabel = nullptr;
    MButton* mBallStar = nullptr;
    MButton* mReward = nullptr;
    MButton* mClose = nullptr;
    MButton* mBack = nullptr;
    MButton* mPrevPage = nullptr;
    MButton* mNextPage = nullptr;
    LeftItemOption* mAreas = nullptr;
    eng::Vec2 mBgOrigin;  // the background's lower-left corner
};
