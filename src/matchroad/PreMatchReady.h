#pragma once
// The one pre-match screen of six competitions: both line-ups on two small
// pitches, formation and team names, icons and the six-axis chart; battle
// starts the competition's match, close goes back to it.
#include <functional>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "net/MProtocolType.h"

class MButton;

class PreMatchReady : public LBase, public MDispatchDelegate {
public:
    enum Mode { kWorldRoad = 0, kFootballStar = 1, kCup = 2, kFriendly = 3, kClubLeague = 4, kGloryRoad = 5 };
    enum { kTagChartAnchor = 579 };
    static constexpr int kModeCount = 6;

    // One row per mode: what the battle and close buttons send and what the
    // start answer sets. The only place the modes differ.
    struct ModeRow {
        int mode;
        void (*battle)(const PreMatchReady&);  // the start request
        MProtocolType startAnswer;
        int comeFrom;                          // the result screen's code
        void (*close)(PreMatchReady&);         // the close button's action
    };
    static const ModeRow& modeRow(int mode);

    // Modes 0 and 1.
    static PreMatchReady* create(int area, int chapter, int team, int mode);
    // Modes 2 to 5: a user id in modes 3 and 4, a team id in 2 and 5.
    static PreMatchReady* create(int value, int mode);
    ~PreMatchReady() override;

    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "PreMatchReady"; }

    void goOutThis();
    void addHexagon();
    void btn_TZ_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref* sender);
    // The stage sweep of the pressing button's stage (its tag); no control
    // of this screen calls it.
    void btn_SD_Callback(eng::Ref* sender);

    MButton* battleButton() const { return mBattle; }
    MButton* closeButton() const { return mClose; }

    int mAreaId = 0;
    int mChapterId = 0;
    int mTeamId = 0;
    int mUserId = 0;
    int mMode = 0;
    int mSweepStageId = 0;

    // What the close and report answers need beyond the navigator: the
    // tutorial's pause flag and its end on the way into the match (filled
    // by the tutorial; empty slots do nothing).
    struct Hooks {
        std::function<void()> pauseGuide;  // sets the pause flag; the pump takes the overlay down
        std::function<void()> endGuideWithToMatch;
    };
    static Hooks& hooks();

private:
    void addSide(const eng::Vec2& origin, float w, bool own);
    void onStartAnswer();
    void onReportAnswer();
    MButton* mBattle = nullptr;
    MButton* mClose = nullptr;
    eng::Vec2 mOrigin;
    float mWidth = 0, mHeight = 0;
};
