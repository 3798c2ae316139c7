/*
 * Assembles the replay screen from the pitch and the display above it, and passes calls on to
 * them. The display is created first because the pitch is given it at creation. Most forwarding
 * calls check their child, so they do nothing when it could not be created. Loading and releasing
 * are static and work on the shared managers, not on a Match.
 */
#include "match/Match.h"

#include "eng/SpriteFrame.h"
#include "framework/ResManager.h"
#include "match/Ball.h"
#include "match/FGLoadManager.h"
#include "match/GameVideo.h"
#include "match/Ground.h"
#include "match/MatchData.h"
#include "match/MatchUI.h"
#include "match/Player.h"
#include "match/ReportConfig.h"
#include "match/SkillConfig.h"

namespace {
std::function<void()> gSkipHook;
}

void Match::setSkipHook(std::function<void()> fn) { gSkipHook = std::move(fn); }
void Match::runSkipHook() {
    // An empty std::function throws when called, so an unset hook is passed over.
    if (gSkipHook) gSkipHook();
}
void Match::setResultsOpener(std::function<void()> fn) { Ground::setResultsOpener(std::move(fn)); }
void Match::openResults() { Ground::openResults(); }

Match::~Match() {
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResManager::share()->getResPath(kSheet));
}

void Match::CreateLayer() {
    // Loaded before the children are created, so the sheet's frames are already in the cache while
    // they build themselves; the destructor removes them again.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(kSheet));
    mUI = MatchUI::create();
    mGround = Ground::create(mUI);
    if (!mUI || !mGround) return;
    addChild(mUI, 100, kTagUI);
    addChild(mGround, 0, kTagGround);
}

void Match::setObserver(ReplayObserver* o) {
    if (!mGround || !mUI) return;
    mGround->setObserver(o);
    mUI->setObserver(o);
    Ground* g = mGround;
    // The display's events get their half, frame and clock from the pitch at the moment the
    // function runs, not when it is set.
    mUI->setClockSource([g](ReplayEvent& e) {
        e.half = g->getPlayOrder();
        e.frame = Ground::mGameFrame;
        e.clock = g->getCurrentTime();
    });
}

void Match::resetScore() {
    if (mUI) mUI->resetScore();
}

void Match::setMatchState(int s) {
    if (mGround) mGround->setMatchState(s);
}

// Without a pitch the answer is 2, which differs from the playing state 1.
int Match::getMatchState() const { return mGround ? mGround->getMatchState() : 2; }

void Match::resetMatchUI() {
    if (!mGround || !mUI) return;
    mGround->restartReplay();
    mUI->resetUIData();
    mGround->updatePlayOrder(0);
    // Set last: tick() plays only in state 1, by which time both children have been reset.
    setMatchState(1);
}

void Match::skip() {
    if (mUI) mUI->btn_Skip_Match_Callback(nullptr);
}

void Match::loadResources() {
    ReportConfig::share()->load();
    SkillConfig::share()->load();
    PlayerManager::share()->load();
    PlayerManager::share()->loadData_PlayerFrame();
    PlayerManager::share()->loadPlayerTexture();
    BallManager::share()->load();
    BallManager::share()->loadBallTexture();
    FGLoadManager::share()->loadAnimation();
    FGLoadManager::share()->loadFrameData();
    FGLoadManager::share()->loadAllSkillAnimations();
}

void Match::releaseResources() {
    FGLoadManager::share()->loadOffSkillAnimation();
    FGLoadManager::share()->loadOffAnimation();
    FGLoadManager::share()->loadOffFrameData();
    PlayerManager::share()->clearPlayerVec();
    BallManager::share()->clearBallVec();
    // Zeroes the live score only; the final score and the scorer's names stay in MatchData.
    MatchData::share()->clearScore();
}
