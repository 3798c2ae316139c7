#pragma once
// A replay on a running scene over the match fixture tree: a written log is
// read, the match resources are loaded as the match loader does, and the
// events of the replay are recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/NotificationCenter.h"
#include "eng/Scene.h"
#include "eng/SpriteFrame.h"
#include "eng/UserDefault.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "match/Ball.h"
#include "match/BattleLogWriter.h"
#include "match/FGLoadManager.h"
#include "match/GameVideo.h"
#include "match/Ground.h"
#include "match/IsoUtils.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "match/MatchUI.h"
#include "match/Player.h"
#include "match/ReportConfig.h"
#include "match/SkillConfig.h"
#include "widgets/MLabel.h"

namespace replaytest {

inline std::string fixtureRes() { return GAME_FIXTURES "/match/res"; }

struct Recorder : ReplayObserver {
    std::vector<ReplayEvent> events;
    void onReplayEvent(const ReplayEvent& e) override { events.push_back(e); }
    std::vector<ReplayEvent> of(ReplayEvent::Kind k) const {
        std::vector<ReplayEvent> out;
        for (const ReplayEvent& e : events)
            if (e.kind == k) out.push_back(e);
        return out;
    }
};

inline battlelog::MatchDesc baseMatch() {
    battlelog::MatchDesc m;
    m.home.name = "Reds";
    m.home.icon = "12";
    m.away.name = "Blues";
    m.away.icon = "7";
    for (int id = 1; id <= 22; ++id) {
        m.players[id - 1].name = "P" + std::to_string(id);
        m.players[id - 1].star = static_cast<uint16_t>(id % 7);
    }
    return m;
}

// The 23 kick-off points: ball in the centre, players spread over the pitch.
inline battlelog::EventDesc kickOff(uint16_t frame) {
    battlelog::EventDesc e;
    e.frame = frame;
    e.type = 4;
    e.points.push_back({555, 400, 0});
    for (int i = 1; i <= 22; ++i)
        e.points.push_back({static_cast<int16_t>(100 + 40 * i), static_cast<int16_t>(i % 2 ? 200 : 600), 0});
    return e;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(fixtureRes()); }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        releaseSingletons();
        eng::FileUtils::resetForTests();
        ResManager::resetRoots();
    }

    static void releaseSingletons() {
        Match::releaseResources();
        Ground::setResultsOpener(nullptr);
        Match::setSkipHook(nullptr);
        PlayerManager::destroy();
        BallManager::destroy();
        BallManager::clearFramesForTests();
        ReportConfig::destroy();
        SkillConfig::destroy();
        FGLoadManager::destroy();
        GameVideo::share()->clear();
        MatchData::share()->clearScore();
        MatchData::share()->setScorer("", "");
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    void resetAll(const std::string& root) {
        eng::Director::getInstance()->reset();
        releaseSingletons();
        eng::FileUtils::resetForTests();
        eng::FileUtils::getInstance()->setResourceRoot(root);
        ResManager::resetRoots();
        eng::UserDefault::resetForTests();
        MLanguage::destroy();
        srand48(1234);
    }

    // Reads the log, loads the match and puts it on a running scene.
    void start(const battlelog::MatchDesc& m) {
        std::vector<uint8_t> bytes = battlelog::writeBattleLog(m);
        ASSERT_TRUE(GameVideo::share()->ParseData(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
            << GameVideo::share()->lastError();
        Match::loadResources();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        match = Match::create();
        ASSERT_NE(match, nullptr);
        scene->addChild(match);
        match->setObserver(&rec);
        ground = match->getGround();
        ui = match->getMatchUI();
    }

    // Plays the replay through `frame` of the current half, one direct tick per frame.
    void tickThrough(int frame) {
        while (Ground::mGameFrame <= frame && ground->tick()) {
        }
    }
    // Engine frames of 1/60 s.
    void frames(int n) { eng::Director::getInstance()->step(n, 1.0 / 60.0); }
    // Engine frames until the match is over (bounded).
    int playToEnd(int limit = 200000) {
        int n = 0;
        while (match->getMatchState() != 2 && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    Player* player(int id) const { return PlayerManager::share()->getPlayer(id); }
    eng::Vec2 body(int id) const { return player(id)->getBody()->getPosition(); }

    eng::Scene* scene = nullptr;
    Match* match = nullptr;
    Ground* ground = nullptr;
    MatchUI* ui = nullptr;
    Recorder rec;
};

}  // namespace replaytest
