/*
 * Declares two layers that hold no pointer to each other: MainLayer switches between them, and
 * SquadBlock carries the scores and the award. The list passes on just the opponent's name and
 * icon. It learns of answers through NetCmdReceived, while the result layer leaves that empty and
 * polls the block in update, with NetCmdFailed as its way out when no scores come. Widget pointers
 * stay null until CreateLayer has run.
 */
#pragma once
// Snatching a skill-up item: the list of up to ten teams it can be snatched
// from, and the result screen that runs a 10 s bar while the server plays
// the snatch, then shows the score, the win or loss and what was gained.
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CSnatchObject : public LBase, public MDispatchDelegate {
public:
    // Also the most teams that can be shown; entries of a longer list past the tenth get no cell.
    static constexpr int kCells = 10;
    // The widgets of one cell, all placed on frame. Most are made once in CreateLayer; icon and
    // grade are replaced on each refresh that gives the cell a team.
    struct SSnatchObjectInfo {
        eng::Sprite* frame = nullptr;
        // Null before the first team and when the icon file is missing.
        eng::Sprite* icon = nullptr;
        eng::Sprite* apPicture = nullptr;
        eng::Sprite* chancePicture = nullptr;
        // Null when the team's type has no grade picture.
        eng::Sprite* grade = nullptr;
        MLabel* name = nullptr;
        MLabel* ap = nullptr;
        MButton* snatch = nullptr;
    };

    static CSnatchObject* create();
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CSnatchObject"; }
    void btn_close_Callback(eng::Ref*);
    void btn_refresh_Callback(eng::Ref*);
    void btn_addTimes_Callback(eng::Ref*);
    void btn_snatch_Callback(eng::Ref* sender);
    void NetCmd_refreshSnatchObject_Callback();
    void NetCmd_buySnatchTimes_Callback();
    // Every cell shows its team or is hidden past the list.
    void refreshAllObjectInfo();

    // The grade picture of a chance type; null for none.
    static const char* gradePicture(int type);
    static std::string teamIconFile(const std::string& ico);
    const std::vector<SSnatchObjectInfo>& cells() const { return mCells; }
    MLabel* timesLabel() const { return mTimes; }
    MButton* addTimesButton() const { return mAddTimes; }
    MButton* refreshButton() const { return mRefresh; }

private:
    CSnatchObject() = default;
    void refreshTimes();
    // Filled once by CreateLayer and never resized after that. The index matches both m_snatchTeam
    // and the button's mUserNumber.
    std::vector<SSnatchObjectInfo> mCells;
    MLabel* mTimes = nullptr;
    MButton* mAddTimes = nullptr;
    MButton* mRefresh = nullptr;
};

class CSnatchObjectResult : public LBase, public MDispatchDelegate {
public:
    // The shortest time before a result shows, not a time limit: without scores or a failure the
    // screen goes on waiting.
    static constexpr float kBarSeconds = 10.0f;
    static CSnatchObjectResult* create(std::string name, std::string ico);
    void CreateLayer() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType, void*) override {}
    // The snatch ended without its answer: shown as a loss.
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "CSnatchObjectResult"; }
    void btn_return_Callback(eng::Ref*);
    void btn_resnatch_Callback(eng::Ref*);
    void btn_viewGame_Callback(eng::Ref*) {}
    // Reads the scores and award from the block itself; win only chooses the pictures and which
    // texts appear.
    void viewGameResultInfo(bool win);

    bool resultShown() const { return mShown; }
    // Stops growing once it has passed kBarSeconds, so it does not measure the whole wait.
    float elapsed() const { return mElapsed; }
    eng::Sprite* resultPicture() const { return mResult; }
    std::string resultFrame() const { return mResultFrame; }
    MLabel* scoreLabel() const { return mScore; }
    MLabel* itemLabel() const { return mItem; }
    MLabel* prestigeLabel() const { return mPrestige; }
    MLabel* scoreGainLabel() const { return mGlory; }
    eng::Sprite* description() const { return mDes; }
    eng::Sprite* loseResult() const { return mLose; }
    MButton* returnButton() const { return mReturn; }
    MButton* resnatchButton() const { return mResnatch; }
    eng::Sprite* bar() const { return mBar; }

private:
    CSnatchObjectResult() = default;
    // Replaces the sprite in slot, which must be mResult or mDes itself, and stores the frame name
    // when name is given.
    void setPicture(eng::Sprite*& slot, const char* frame, std::string* name = nullptr);
    float mElapsed = 0;
    bool mShown = false;
    // Set by NetCmdFailed, and read by update only after the bar is full and no two scores are
    // stored.
    bool mFailed = false;
    // The opponent's name and icon; the manager's own come from mUserInfo.
    std::string mName, mIco;
    float mMidX = 0, mTop = 0;
    eng::Sprite* mResult = nullptr;
    // The frame last put into mResult, kept in step by setPicture.
    std::string mResultFrame;
    eng::Sprite* mVs = nullptr;
    eng::Sprite* mBarFrame = nullptr;
    eng::Sprite* mBar = nullptr;
    eng::Sprite* mClock = nullptr;
    MLabel* mScore = nullptr;
    MButton* mViewGame = nullptr;
    eng::Sprite* mDes = nullptr;
    eng::Sprite* mLose = nullptr;
    MLabel* mItem = nullptr;
    MButton* mReturn = nullptr;
    MButton* mResnatch = nullptr;
    eng::Sprite* mPrestigePicture = nullptr;
    MLabel* mPrestige = nullptr;
    eng::Sprite* mGloryPicture = nullptr;
    MLabel* mGlory = nullptr;
};
