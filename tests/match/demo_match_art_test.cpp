// The demo's own match art (host/demo_res, written by make_match.py) draws
// every player the replay can show: each action in each direction has all
// seven layers in both kit packs and the keepers' pack, and a whole replay
// over the folder never leaves a player without his layers nor logs a
// missing file.
#include <set>
#include <string>
#include <vector>

#include "eng/Log.h"
#include "match/SyntheticMatch.h"
#include "replay_fixture.h"

namespace {

using replaytest::ReplayTest;

// The literals join at compile time, so GAME_FIXTURES must itself be a string literal. The path
// climbs two folders from the fixtures to reach the demo's own resources.
const char* const kDemoRes = GAME_FIXTURES "/../../host/demo_res";

// Every action a player of the match can be given.
const std::vector<const std::string*> kActions = {
    &Player::A_STAND,         &Player::A_WB_MOVE_S,    &Player::A_WB_MOVE_F,         &Player::A_HB_MOVE_S,
    &Player::A_HB_MOVE_F,     &Player::A_SHORT_PASS,   &Player::A_LONG_PASS_R,       &Player::A_LONG_PASS_L,
    &Player::A_PBXQ,          &Player::A_GUOREN,       &Player::A_DQZSHR,            &Player::A_SHOOT_B_R,
    &Player::A_SHOOT_B_L,     &Player::A_SHOOT_TS,     &Player::A_TQ,                &Player::A_KEEP_GOAL,
    &Player::A_HX_PQ_R,       &Player::A_HX_PQ_L,      &Player::A_GK_YDBQ,           &Player::A_LEG_INTERCEPT,
    &Player::A_TACKLE,        &Player::A_PDJQ_R,       &Player::A_PDJQ_L,            &Player::A_CHEST_STOP_BALL_R,
    &Player::A_CHEST_STOP_BALL_L, &Player::A_SD,       &Player::A_SDQS,              &Player::A_PQBQQS_R,
    &Player::A_PQBQQS_L,      &Player::A_QZ,           &Player::A_WALK_BACKWARDS,    &Player::A_XCP_R,
    &Player::A_XCP_L,         &Player::A_CQQS,         &Player::A_TURNBACK,          &Player::A_GK_KQ,
    &Player::A_GK_STAND,      &Player::A_H_PH,         &Player::A_TS_R,              &Player::A_TS_L};

// Runs the replay fixture over the demo art instead of the fixture tree, and collects everything
// logged at Warn or above, so a test can demand that a whole run logged nothing of the kind.
class DemoMatchArt : public ReplayTest {
protected:
    void SetUp() override {
        resetAll(kDemoRes);
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& text) {
            if (level >= eng::LogLevel::Warn) warnings.push_back(tag + ": " + text);
        });
    }
    void TearDown() override {
        // The sink captures this test object, so it is detached before the fixture is torn down
        // and the object goes.
        eng::setLogSink(nullptr);
        ReplayTest::TearDown();
    }

    // The kit draw picks one of the two field packs; seeds until both came up.
    template <class F>
    void inBothPacks(F&& check) {
        std::set<std::string> packs;
        for (long seed = 1; seed < 64 && packs.size() < 2; ++seed) {
            // resetAll seeds the generator with 1234, so the loop's own srand48 has to follow it.
            // In the other order each pass would draw from the same seed.
            resetAll(kDemoRes);
            srand48(seed);
            battlelog::MatchDesc m = battlelog::makeSyntheticMatch(static_cast<uint32_t>(seed));
            start(m);
            // A failed ASSERT inside start() leaves only start(), so without this check the loop
            // would go on with a match that was never set up.
            if (HasFatalFailure()) return;
            // insert() reports false for a pack already seen, so the check runs once per distinct
            // pack however many seeds are needed.
            if (!packs.insert(PlayerManager::share()->playerPack()).second) continue;
            SCOPED_TRACE(PlayerManager::share()->playerPack());
            check();
        }
        EXPECT_EQ(packs.size(), 2u) << "the kit draw never picked the second pack";
    }

    std::vector<std::string> warnings;
};

TEST_F(DemoMatchArt, EveryActionInEveryDirectionHasAllSevenLayers) {
    inBothPacks([this] {
        PlayerManager* pm = PlayerManager::share();
        ASSERT_FALSE(pm->fieldPlayers().empty());
        ASSERT_FALSE(pm->keepers().empty());
        // The first and last field players and one keeper stand for the rest: 40 actions in 8
        // directions make 320 combinations for each of them, 960 per pack.
        for (Player* p : {pm->fieldPlayers().front(), pm->fieldPlayers().back(), pm->keepers().front()}) {
            for (const std::string* action : kActions) {
                for (int d = 0; d < 8; ++d) {
                    // Direction and action are both set before formatData, and the frames are read
                    // only after it, so the count belongs to this pair.
                    p->setDirection(d);
                    p->setAction(*action);
                    p->formatData();
                    EXPECT_EQ(p->currentFrames().size(), static_cast<size_t>(Player::kLayers))
                        << "kind " << p->kind() << " action " << *action << " direction " << d;
                }
            }
        }
    });
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(DemoMatchArt, AWholeHalfKeepsEveryPlayerDrawnAndTheRingAndBallCut) {
    inBothPacks([this] {
        PlayerManager* pm = PlayerManager::share();
        EXPECT_FALSE(matchassets::isPlaceholder(matchassets::atlasTexture(pm->playerAtlas())));
        EXPECT_FALSE(matchassets::isPlaceholder(matchassets::atlasTexture(pm->keeperAtlas())));
        EXPECT_GT(pm->feetFrameCount(), 1u);
        int ticks = 0;
        // The loop normally ends when tick() returns false at the end of the half; the frame bound
        // only keeps a replay that never ends from hanging the test.
        while (Ground::mGameFrame <= 20000 && ground->tick()) {
            ++ticks;
            // This is a copy, so appending the keepers leaves the manager's own list as it was.
            std::vector<Player*> all = pm->fieldPlayers();
            all.insert(all.end(), pm->keepers().begin(), pm->keepers().end());
            for (Player* p : all)
                if (p->getBody()->isVisible() && p->currentFrames().size() != static_cast<size_t>(Player::kLayers)) {
                    // Stops at the first bad player instead of repeating the failure each tick.
                    // ADD_FAILURE is not fatal and the return leaves only the lambda, so the other
                    // pack is still checked.
                    ADD_FAILURE() << "tick " << ticks << ": player " << p->getId() << " in action "
                                  << p->getAction() << " direction " << p->getDirection() << " has "
                                  << p->currentFrames().size() << " layers";
                    return;
                }
        }
        // Guards against a replay that stops at once, which would pass the layer check without
        // having tested anything.
        EXPECT_GT(ticks, 100);
    });
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
