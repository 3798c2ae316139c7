// The synthetic match: written, read back, and compared with its description.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battlelog_test_util.h"
#include "match/IsoUtils.h"
#include "match/SyntheticMatch.h"

using namespace battlelog;

namespace {

// Fixture for tests that write a synthetic match, parse the log and compare the result with its
// description. The parsed match sits in the shared GameVideo and MatchData objects, so both are
// destroyed before and after each test, and no test sees another's match.
class BattleLogSynth : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        GameVideo::destroy();
        MatchData::destroy();
    }
};

// Tells which described actions are expected in a track: outfield types 1 to 23 except 12, keeper
// types 3, 6 and 101 to 107. checkTrack skips the others, so they claim no frame.
bool storable(const ActionDesc& a, bool keeper) {
    if (keeper) return a.type == 3 || a.type == 6 || (a.type >= 101 && a.type <= 107);
    return a.type >= 1 && a.type <= 23 && a.type != 12;
}

// A run fills d frames from its start, while other actions take a single frame. checkTrack asks
// this only after storable() has accepted the type.
bool isRun(const ActionDesc& a, bool keeper) {
    if (keeper) return a.type != 103 && a.type != 107;
    return a.type != 4 && a.type != 5 && a.type != 10 && a.type != 11 && a.type != 14 && a.type != 23;
}

// The frames a described list fills (first action of a frame wins) and the
// screen point each run ends on at its last frame.
void checkTrack(const std::vector<ActionDesc>& list, const ActionTrack& track, bool keeper, const std::string& who) {
    // emplace leaves an existing key alone, which gives the first-action-wins rule. A run at frame
    // 10 with d = 3 claims 10, 11 and 12, so a later list entry at 12 changes nothing.
    std::map<uint16_t, int> want;
    std::map<uint16_t, double> endX;
    for (const ActionDesc& a : list) {
        if (!storable(a, keeper)) continue;
        if (!isRun(a, keeper) || a.d == 0) {
            want.emplace(a.frame, a.type);
            continue;
        }
        for (int k = 0; k < a.d && a.frame + k <= kLastFrame; ++k) {
            bool fresh = want.emplace(uint16_t(a.frame + k), a.type).second;
            // The end point is expected only if the run owns its last frame. A run cut off at
            // kLastFrame, or whose last frame was already claimed, gets no endX check. The
            // expected value drops its fraction toward zero, so 123.9 becomes 123.
            if (fresh && k == a.d - 1) endX[uint16_t(a.frame + k)] = std::trunc(IsoUtils::groundToScreen(a.to.x, a.to.y).x);
        }
    }
    // Equal sizes plus a hit for each wanted frame also prove that the track has no extra frames.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(track.size(), want.size()) << who;
    for (const auto& [frame, type] : want) {
        const PAction* p = track.at(frame);
        ASSERT_NE(p, nullptr) << who << " frame " << frame;
        EXPECT_EQ(p->type, type) << who << " frame " << frame;
    }
    // Each endX frame is also a key of want, so the loop above has already shown that its pointer
    // is not null.
    for (const auto& [frame, x] : endX) EXPECT_NEAR(track.at(frame)->endX, x, 1e-6) << who << " frame " << frame;
}

TEST_F(BattleLogSynth, ReadBackMatchesTheDescription) {
    for (uint32_t seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        MatchDesc m = makeSyntheticMatch(seed);
        ASSERT_TRUE(blogtest::parse(m)) << GameVideo::share()->lastError();
        GameVideo* gv = GameVideo::share();
        MatchData* md = MatchData::share();

        EXPECT_EQ(md->getMatchHeader()->homeName(), m.home.name);
        EXPECT_EQ(md->getMatchHeader()->awayIcon(), m.away.icon);
        // Player ids start at 1 and the description's array at 0, hence id - 1.
        for (int id = 1; id <= 22; ++id) {
            const PlayerInitialData* p = gv->getPlayerInitialData(id);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->name, m.players[id - 1].name);
            EXPECT_EQ(p->starLevel, m.players[id - 1].star);
        }
        const TeamStats* hs = md->getHomeStats();
        const TeamStats* as = md->getAwayStats();
        EXPECT_EQ(hs->shots, m.home.shots);
        EXPECT_LE(hs->onTarget, hs->shots);
        EXPECT_LE(as->onTarget, as->shots);
        EXPECT_NEAR(hs->possession + as->possession, 100, 1);

        // Declared outside the half loop because the score and the list of seen skills carry over
        // from the first half to the second.
        int home = 0, away = 0;
        std::vector<int> skillIds;
        for (int half = 0; half < 2; ++half) {
            const HalfDesc& hd = m.halves[half];
            const HalfData& hv = gv->getHalf(half);
            EXPECT_EQ(hv.events.size(), hd.events.size());
            EXPECT_EQ(hv.skills.size(), hd.skills.size());

            // Commentary in frame order, log order within a frame.
            std::multimap<uint16_t, std::string> lines;
            // A multimap keeps equal keys in insertion order, so two lines on the same frame stay
            // in the order described.
            for (const EventDesc& e : hd.events)
                if (e.type == 13) lines.emplace(e.frame, e.text);
            std::vector<std::string> want, got;
            for (const auto& l : lines) want.push_back(l.second);
            for (const GameEvent& e : hv.events.entries())
                if (e.type == 13) got.push_back(e.text);
            EXPECT_EQ(got, want);
            EXPECT_FALSE(got.empty() && half == 0);

            // Goals: one side's score rises by one each time.
            for (const GameEvent& e : hv.events.entries()) {
                if (e.type != 2) continue;
                // Together the three checks allow one goal for one side: after 1-0, both 2-0 and
                // 1-1 pass, but 0-2 fails because the home score fell.
                EXPECT_EQ(e.homeScore + e.awayScore, home + away + 1);
                EXPECT_GE(e.homeScore, home);
                EXPECT_GE(e.awayScore, away);
                EXPECT_TRUE(isPlayerId(e.scorerId));
                home = e.homeScore;
                away = e.awayScore;
            }
            EXPECT_GE(gv->getGameEventVec(half, 0).size(), 2u);  // kick-off
            EXPECT_EQ(gv->getGameEventVec(half, 0)[1].type, 4);

            for (int i = 0; i < 20; ++i) {
                checkTrack(hd.players[i], hv.players[i], false, "player " + std::to_string(i + 1));
                EXPECT_EQ(hv.players[i].size(), kLastFrame + 1u);  // moving on every frame
            }
            for (int i = 0; i < 2; ++i) {
                checkTrack(hd.keepers[i], hv.keepers[i], true, "keeper " + std::to_string(21 + i));
                EXPECT_EQ(hv.keepers[i].size(), kLastFrame + 1u);
            }

            size_t balls = 0;
            // Overlapping ball actions are all counted, unlike player actions, where the first
            // wins. A ball starting at kLastFrame - 2 with d = 5 is clipped to 3 entries.
            for (const BallDesc& b : hd.balls) balls += b.d == 0 ? 1 : std::min<size_t>(b.d, kLastFrame + 1u - b.frame);
            EXPECT_EQ(hv.balls.size(), balls);
            for (int f = 0; f <= kLastFrame; ++f) ASSERT_FALSE(gv->getBallActionVec(half, uint16_t(f)).empty()) << f;

            // Keeps first-seen order without repeats: 5, 3, 5 gives 5, 3.
            for (const SkillDesc& s : hd.skills)
                if (std::find(skillIds.begin(), skillIds.end(), s.skill) == skillIds.end()) skillIds.push_back(s.skill);
        }
        EXPECT_EQ(md->getFinalHomeScore(), home);
        EXPECT_EQ(md->getFinalAwayScore(), away);
        EXPECT_EQ(gv->getSkillIds(), skillIds);
        EXPECT_EQ(gv->getHalf(1).events.entries().back().type, 3);  // match over at the last frame
    }
}

TEST_F(BattleLogSynth, SameSeedSameLog) {
    EXPECT_EQ(writeBattleLog(makeSyntheticMatch(42)), writeBattleLog(makeSyntheticMatch(42)));
    EXPECT_NE(writeBattleLog(makeSyntheticMatch(42)), writeBattleLog(makeSyntheticMatch(43)));
}

// Keeps the generator from producing matches so sparse that the read-back comparisons would loop
// over almost nothing. Totals span ten seeds, so a single goalless match is fine.
TEST_F(BattleLogSynth, MatchesHaveGoalsShotsSkillsAndPasses) {
    int goals = 0, skills = 0, passes = 0, shots = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        MatchDesc m = makeSyntheticMatch(seed);
        for (const HalfDesc& h : m.halves) {
            skills += static_cast<int>(h.skills.size());
            for (const EventDesc& e : h.events) goals += e.type == 2;
            // Only outfield lists are counted; keeper actions of type 3 or 6 do not add to passes.
            for (const auto& list : h.players)
                for (const ActionDesc& a : list) {
                    passes += a.type == 3 || a.type == 6;
                    shots += a.type == 5;
                }
        }
    }
    EXPECT_GT(goals, 5);
    EXPECT_GT(skills, 10);
    EXPECT_GT(passes, 200);
    EXPECT_GT(shots, 20);
}

}  // namespace
