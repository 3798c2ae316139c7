// The reader against logs written byte for byte: record lengths, stored
// values, run spreading, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "battlelog_test_util.h"
#include "eng/Log.h"
#include "match/IsoUtils.h"

using namespace battlelog;
using blogtest::baseMatch;
using blogtest::kEmptyLogSize;
using blogtest::parse;

namespace {

// GameVideo and MatchData are shared objects that outlive a test, so both are destroyed on the way
// in and out. Most tests describe a match, have it written as bytes, parse those bytes and then
// query the two stores.
class BattleLogReader : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        mOldSink = eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        eng::setLogSink(mOldSink);
        reset();
    }
    static void reset() {
        GameVideo::destroy();
        MatchData::destroy();
    }
    GameVideo* gv() { return GameVideo::share(); }
    MatchData* md() { return MatchData::share(); }
    eng::LogSink mOldSink;
};

// Which of values, points and text end up in the log depends on the type: a text given to type 10,
// for example, adds nothing to its record.
EventDesc ev(uint16_t frame, uint8_t type, std::vector<int> values = {}, std::vector<Pt> points = {},
             std::string text = {}) {
    EventDesc e;
    e.frame = frame;
    e.type = type;
    e.values = std::move(values);
    e.points = std::move(points);
    e.text = std::move(text);
    return e;
}
// A goal carries the scorer and then the score of both sides after it, so the last goal read fixes
// the final score.
EventDesc goal(uint16_t frame, int scorer, int home, int away) { return ev(frame, 2, {scorer, home, away}); }
// The default length lies outside the signed 16-bit range of the field, so it cannot be confused
// with a length under test such as -1 or -32768. With it the record carries the real size of the
// text.
EventDesc line(uint16_t frame, const std::string& text, int length = -100000) {
    EventDesc e = ev(frame, 13, {}, {}, text);
    e.length = length;
    return e;
}
// The number of frames d may be 0, which still gives an entry for the one frame. The receiver is
// written only for the types that have one, such as the passes 3 and 6.
ActionDesc run(uint16_t frame, uint8_t type, uint16_t d = 0, Pt from = {}, Pt to = {}, uint8_t receiver = 0) {
    return ActionDesc{frame, type, d, from, to, receiver};
}
// A target id is written only when its kind is 4; for other kinds the id given here is left out of
// the record.
SkillDesc sk(uint16_t frame, uint16_t actor, uint16_t skill, uint16_t duration = 0, uint16_t kind1 = 0,
             uint8_t target1 = 0, uint16_t kind2 = 0, uint8_t target2 = 0) {
    return SkillDesc{frame, actor, skill, duration, kind1, target1, kind2, target2};
}

TEST_F(BattleLogReader, EmptyHalvesGiveHeaderLineupAndStats) {
    std::vector<uint8_t> bytes = writeBattleLog(baseMatch());
    ASSERT_EQ(bytes.size(), kEmptyLogSize);
    ASSERT_TRUE(parse(bytes));

    const MatchHeader* h = md()->getMatchHeader();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->homeName(), "Reds");
    EXPECT_EQ(h->homeIcon(), "12");
    EXPECT_EQ(h->awayName(), "Blues");
    EXPECT_EQ(h->awayIcon(), "7");
    // The header is kept as raw bytes, so it must equal the start of the log byte for byte.
    EXPECT_EQ(0, std::memcmp(h->bytes.data(), bytes.data(), MatchHeader::kSize));

    const auto& lineup = gv()->getPlayerInitialDataVec();
    ASSERT_EQ(lineup.size(), 22u);
    // Log order: home keeper, home field players, away keeper, away players.
    const int expectIds[22] = {21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(lineup[i].id, expectIds[i]);
        EXPECT_EQ(lineup[i].name, "P" + std::to_string(expectIds[i]));
        EXPECT_EQ(lineup[i].secondName, "S" + std::to_string(expectIds[i]));
        EXPECT_EQ(lineup[i].starLevel, expectIds[i] % 6);
    }
    ASSERT_NE(gv()->getPlayerInitialData(22), nullptr);
    EXPECT_EQ(gv()->getPlayerInitialData(22)->name, "P22");
    // Player ids run from 1 to 22; the numbers on either side give null.
    EXPECT_EQ(gv()->getPlayerInitialData(0), nullptr);
    EXPECT_EQ(gv()->getPlayerInitialData(23), nullptr);

    const TeamStats* home = md()->getHomeStats();
    const TeamStats* away = md()->getAwayStats();
    ASSERT_TRUE(home && away);
    EXPECT_EQ(home->shots, 9);
    EXPECT_EQ(home->onTarget, 4);
    EXPECT_EQ(home->possession, 52);  // 523 tenths
    EXPECT_EQ(away->possession, 53);  // 525 tenths rounds half up
    EXPECT_EQ(home->passSuccess, 81);
    EXPECT_EQ(away->steals, 3);
    EXPECT_EQ(away->saves, 3);
    EXPECT_EQ(md()->getFinalHomeScore(), 0);
    EXPECT_EQ(md()->getFinalAwayScore(), 0);
}

// The value is (tenths + 5) / 10 in whole numbers: 524 gives 52 and 525 gives 53. For 65535 the
// sum is 65540, which does not fit 16 bits; a sum cut to that width would wrap to 4 and give 0
// where 6554 is expected.
TEST_F(BattleLogReader, PossessionRoundsHalfUp) {
    const struct { uint16_t tenths, percent; } cases[] = {
        {0, 0}, {4, 0}, {5, 1}, {523, 52}, {524, 52}, {525, 53}, {529, 53}, {1000, 100}, {65535, 6554},
    };
    for (const auto& c : cases) {
        MatchDesc m = baseMatch();
        m.home.possessionTenths = c.tenths;
        ASSERT_TRUE(parse(m));
        EXPECT_EQ(md()->getHomeStats()->possession, c.percent) << c.tenths;
    }
}

TEST_F(BattleLogReader, TextFieldWithoutNulKeepsAll32Bytes) {
    // Forty letters do not fit the 32-byte field, so it is filled to its last byte and has no NUL
    // to end it. The reader has to stop at the width of the field.
    MatchDesc m = baseMatch(std::string(40, 'H'));
    m.players[4].name = std::string(32, 'n');
    m.players[5].name = std::string(31, 'm');
    ASSERT_TRUE(parse(m));
    EXPECT_EQ(md()->getMatchHeader()->homeName(), std::string(32, 'H'));
    // The home name field runs into the icon field but is cut at 32 bytes.
    EXPECT_EQ(md()->getMatchHeader()->homeIcon(), "12");
    // players[4] holds id 5, since ids count from 1. Its second name, checked next, shows that a
    // full name field does not spill into the one after it.
    EXPECT_EQ(gv()->getPlayerInitialData(5)->name, std::string(32, 'n'));
    EXPECT_EQ(gv()->getPlayerInitialData(5)->secondName, "S5");
    EXPECT_EQ(gv()->getPlayerInitialData(6)->name, std::string(31, 'm'));
}

// Each record is followed by a goal event; the goal is read right only when
// the record before it advanced by exactly the expected number of bytes.
TEST_F(BattleLogReader, GameEventLengthsByType) {
    // The sizes include 3 bytes for the frame and the type. Type 4 adds 23 points of 4 bytes, 3 +
    // 92 = 95. Type 13 adds a 2-byte length and the text, so "hello" takes 3 + 2 + 5 = 10, and
    // "ab\0cd" takes 10 as well, because the bytes after the NUL count too.
    const struct {
        EventDesc e;
        size_t bytes;
    } cases[] = {
        {ev(5, 1, {7, 300}), 6},
        {ev(5, 3), 3},
        {ev(5, 4, {}, std::vector<Pt>(23, Pt{100, 200, 0})), 95},
        {ev(5, 5, {1, 2, 3}), 6},
        {ev(5, 6, {1, 2, 3, 4, 5}), 8},
        {ev(5, 7, {1, 2, 3, 4}), 7},
        {ev(5, 8, {3, 50}), 5},
        {ev(5, 9, {3, 400}), 6},
        {ev(5, 10, {1, 2, 3, 4}, {}, "ignored"), 43},
        {ev(5, 11, {1, 2, 3}), 8},
        {ev(5, 12), 3},
        {line(5, ""), 5},
        {line(5, "hello"), 10},
        {line(5, std::string("ab\0cd", 5)), 10},
        {ev(5, 0), 3},   // not a type: no payload
        {ev(5, 14), 3},
        {ev(5, 255), 3},
    };
    for (const auto& c : cases) {
        MatchDesc m = baseMatch();
        m.halves[0].events = {c.e, goal(9, 4, 2, 1)};
        std::vector<uint8_t> bytes = writeBattleLog(m);
        // The goal that follows takes 6 bytes: the frame, the type, and one byte each for the
        // scorer and the two scores.
        ASSERT_EQ(bytes.size(), kEmptyLogSize + c.bytes + 6) << int(c.e.type);
        ASSERT_TRUE(parse(bytes)) << int(c.e.type);
        FrameRange<GameEvent> g = gv()->getGameEventVec(0, 9);
        ASSERT_EQ(g.size(), 1u) << int(c.e.type);
        EXPECT_EQ(g[0].type, 2);
        EXPECT_EQ(g[0].scorerId, 4);
        EXPECT_EQ(md()->getFinalHomeScore(), 2);
        EXPECT_EQ(md()->getFinalAwayScore(), 1);
        // A type outside 1 to 13 takes up its 3 bytes but leaves no entry, and reading goes on
        // with the next record.
        bool listed = c.e.type >= 1 && c.e.type <= 13;
        EXPECT_EQ(gv()->getGameEventVec(0, 5).size(), listed ? 1u : 0u) << int(c.e.type);
    }
}

TEST_F(BattleLogReader, GameEventValues) {
    MatchDesc m = baseMatch();
    std::vector<Pt> pts;
    // The points run from (30, -5) to (52, -27), so the last one shows both that the count is
    // right and that negative values keep their sign.
    for (int i = 0; i < 23; ++i) pts.push_back(Pt{int16_t(30 + i), int16_t(-5 - i), 0});
    m.halves[1].events = {
        ev(1, 4, {}, pts),
        ev(2, 6, {11, 12, 0, 14, 15}),
        ev(2, 7, {21, 99, 1, 2}),
        ev(3, 8, {5, 80}),
        ev(3, 9, {22, 65000}),
        line(4, std::string("[7] shoots\0tail", 15)),
        line(4, ""),
        goal(1000, 30, 3, 4),
    };
    ASSERT_TRUE(parse(m));
    // The events were put in the second half, so the same frame of the first half stays empty.
    EXPECT_TRUE(gv()->getGameEventVec(0, 1).empty());
    FrameRange<GameEvent> ko = gv()->getGameEventVec(1, 1);
    ASSERT_EQ(ko.size(), 1u);
    ASSERT_EQ(ko[0].points.size(), 23u);
    EXPECT_EQ(ko[0].points[0].x, 30);
    EXPECT_EQ(ko[0].points[22].x, 52);
    EXPECT_EQ(ko[0].points[22].y, -27);

    FrameRange<GameEvent> two = gv()->getGameEventVec(1, 2);
    ASSERT_EQ(two.size(), 2u);  // log order
    EXPECT_EQ(two[0].type, 6);
    // Type 6 has five values in the log, of which the first three are kept.
    EXPECT_EQ(two[0].bytes, (std::array<uint8_t, 3>{11, 12, 0}));
    EXPECT_EQ(two[1].type, 7);
    // Of 21, 99, 1, 2 the second value is left out.
    EXPECT_EQ(two[1].bytes, (std::array<uint8_t, 3>{21, 1, 2}));

    FrameRange<GameEvent> bars = gv()->getGameEventVec(1, 3);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].playerId, 5);
    EXPECT_EQ(bars[0].value, 80);
    EXPECT_EQ(bars[1].playerId, 22);
    // Type 9 holds a 16-bit value that is read as unsigned; 65000 would turn negative otherwise.
    EXPECT_EQ(bars[1].value, 65000);

    FrameRange<GameEvent> lines = gv()->getGameEventVec(1, 4);
    ASSERT_EQ(lines.size(), 2u);
    // The record is 15 bytes of text, but the stored text ends at the NUL after ten. The empty
    // line on the same frame shows that the reader still moved on by all 15.
    EXPECT_EQ(lines[0].text, "[7] shoots");
    EXPECT_EQ(lines[1].text, "");

    // A scorer naming nobody is dropped; the scores still count.
    FrameRange<GameEvent> g = gv()->getGameEventVec(1, 1000);
    ASSERT_EQ(g.size(), 1u);
    // Scorer 30 is beyond the last id and becomes 0, which stands for nobody.
    EXPECT_EQ(g[0].scorerId, 0);
    EXPECT_EQ(md()->getFinalHomeScore(), 3);
    EXPECT_EQ(md()->getFinalAwayScore(), 4);
}

TEST_F(BattleLogReader, CommentaryLengthLimits) {
    // Lengths from 0 to 10239 are accepted. 10240 is refused although its text is all there, and a
    // negative length is refused whatever follows it.
    const struct {
        int length;
        size_t textBytes;
        bool ok;
    } cases[] = {
        {0, 0, true}, {10239, 10239, true}, {10240, 10240, false}, {-1, 0, false}, {-32768, 0, false},
        {20, 10, false},  // runs past the end of the body
    };
    for (const auto& c : cases) {
        MatchDesc m = baseMatch();
        m.halves[1].events = {line(7, std::string(c.textBytes, 'x'), c.length)};
        std::vector<uint8_t> bytes = writeBattleLog(m);
        // Removes the 50 bytes after the text, so the log ends with 10 of the claimed 20 bytes. If
        // they stayed, the missing ten would simply be taken from them.
        if (c.length == 20) bytes.resize(bytes.size() - (2 + 2 + 44 + 2));  // end right after the text
        EXPECT_EQ(parse(bytes), c.ok) << c.length;
        if (c.ok) {
            ASSERT_EQ(gv()->getGameEventVec(1, 7).size(), 1u);
            EXPECT_EQ(gv()->getGameEventVec(1, 7)[0].text.size(), c.textBytes);
        } else {
            EXPECT_FALSE(gv()->lastError().empty());
        }
    }
}

TEST_F(BattleLogReader, SkillEventLengthsAndTargets) {
    // A whole side is its ten field players followed by its keeper, 21 or 22, and the targets are
    // compared in that order.
    const std::vector<int> home = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21};
    const std::vector<int> away = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22};
    std::vector<int> both = home;
    both.insert(both.end(), away.begin(), away.end());
    // A record has 12 fixed bytes and one more for each kind that is 4, so two single targets make
    // 14. Here kind 2 yields the home side and kind 3 the away side; kinds 0, 1 and 7 yield
    // nobody. In the last row both ids are read, which keeps the length at 14, but neither 0 nor
    // 23 is a player.
    const struct {
        SkillDesc s;
        size_t bytes;
        std::vector<int> targets;
    } cases[] = {
        {sk(40, 3, 501, 60, 4, 9, 4, 17), 14, {9, 17}},
        {sk(40, 3, 501, 60, 2, 0, 3, 0), 12, both},
        {sk(40, 3, 501, 60, 3, 0, 0, 0), 12, away},
        {sk(40, 3, 501, 60, 0, 0, 4, 21), 13, {21}},
        {sk(40, 3, 501, 60, 7, 0, 1, 0), 12, {}},
        {sk(40, 3, 501, 60, 4, 0, 4, 23), 14, {}},  // ids naming nobody
    };
    for (const auto& c : cases) {
        MatchDesc m = baseMatch();
        m.halves[0].skills = {c.s, sk(41, 5, 777, 30)};
        std::vector<uint8_t> bytes = writeBattleLog(m);
        // The second skill has no single target and takes the plain 12 bytes. It is found at frame
        // 41 only if the record before it was measured right.
        ASSERT_EQ(bytes.size(), kEmptyLogSize + c.bytes + 12);
        ASSERT_TRUE(parse(bytes));
        FrameRange<SkillEvent> s = gv()->getSkillEventVec(0, 40);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].actorId, 3);
        EXPECT_EQ(s[0].skillId, 501);
        EXPECT_EQ(s[0].duration, 60);
        EXPECT_EQ(s[0].targets, c.targets);
        ASSERT_EQ(gv()->getSkillEventVec(0, 41).size(), 1u);
        EXPECT_EQ(gv()->getSkillEventVec(0, 41)[0].skillId, 777);
        EXPECT_EQ(gv()->getSkillIds(), (std::vector<int>{501, 777}));
    }
}

TEST_F(BattleLogReader, SkillIdsDistinctInFirstOrderOverBothHalves) {
    MatchDesc m = baseMatch();
    m.halves[0].skills = {sk(1, 1, 30), sk(2, 1, 10), sk(3, 2, 30)};
    m.halves[1].skills = {sk(1, 12, 20), sk(5, 12, 10)};
    ASSERT_TRUE(parse(m));
    // 30 comes first and its repeat is skipped; in the second half 20 is new and 10 is already
    // known.
    EXPECT_EQ(gv()->getSkillIds(), (std::vector<int>{30, 10, 20}));
    // A later log starts the list afresh.
    MatchDesc n = baseMatch();
    n.halves[1].skills = {sk(1, 12, 99)};
    ASSERT_TRUE(parse(n));
    EXPECT_EQ(gv()->getSkillIds(), (std::vector<int>{99}));
}

// Player actions are followed by a marker (type 4 at frame 900); it is found
// only when the record before it advanced by exactly the expected bytes.
TEST_F(BattleLogReader, PlayerActionLengthsByType) {
    // A move such as type 1 takes 13 bytes: 3 for frame and type, 2 for the number of frames and 4
    // for each of two points. A pass, type 3, adds the receiver and takes 14. Type 12 is stepped
    // over by its full 17 bytes but not stored, while types outside the list, such as 0 or 24,
    // have no payload at all.
    const struct {
        uint8_t type;
        size_t bytes;
        bool stored;
    } cases[] = {
        {1, 13, true},  {2, 13, true},  {3, 14, true},  {4, 3, true},   {5, 19, true},  {6, 14, true},
        {7, 13, true},  {8, 13, true},  {9, 13, true},  {10, 19, true}, {11, 13, true}, {12, 17, false},
        {13, 13, true}, {14, 3, true},  {15, 13, true}, {16, 13, true}, {17, 13, true}, {18, 13, true},
        {19, 13, true}, {20, 13, true}, {21, 13, true}, {22, 13, true}, {23, 9, true},  {0, 3, false},
        {24, 3, false}, {101, 3, false}, {200, 3, false},
    };
    for (const auto& c : cases) {
        MatchDesc m = baseMatch();
        m.halves[0].players[6] = {run(10, c.type, 0, {100, 100, 0}, {120, 110, 50}, 8), run(900, 4)};
        std::vector<uint8_t> bytes = writeBattleLog(m);
        // The marker is a stand, type 4, which is just its 3 bytes.
        ASSERT_EQ(bytes.size(), kEmptyLogSize + c.bytes + 3) << int(c.type);
        ASSERT_TRUE(parse(bytes)) << int(c.type);
        const ActionTrack& t = gv()->getPlayersActionList(0)[6];
        ASSERT_NE(t.at(900), nullptr) << int(c.type);
        EXPECT_EQ(t.at(900)->type, 4);
        EXPECT_EQ(t.at(10) != nullptr, c.stored) << int(c.type);
        EXPECT_EQ(t.size(), c.stored ? 2u : 1u);
    }
}

TEST_F(BattleLogReader, KeeperActionLengthsByType) {
    // Keepers share the pass types 3 and 6 with the field players and have 101 to 107 of their
    // own. Field player types such as 1 and 4 are unknown here, so they count as 3 bytes without
    // payload and are not stored.
    const struct {
        uint8_t type;
        size_t bytes;
        bool stored;
    } cases[] = {
        {3, 14, true},   {6, 14, true},   {101, 13, true}, {102, 13, true}, {103, 5, true},
        {104, 13, true}, {105, 13, true}, {106, 14, true}, {107, 3, true},  {1, 3, false},
        {4, 3, false},   {100, 3, false}, {108, 3, false},
    };
    for (const auto& c : cases) {
        MatchDesc m = baseMatch();
        m.halves[1].keepers[1] = {run(10, c.type, 0, {100, 100, 0}, {120, 110, 0}, 3), run(900, 107)};
        std::vector<uint8_t> bytes = writeBattleLog(m);
        ASSERT_EQ(bytes.size(), kEmptyLogSize + c.bytes + 3) << int(c.type);
        ASSERT_TRUE(parse(bytes)) << int(c.type);
        const ActionTrack& t = gv()->getGoalKeeperActionList(1)[1];
        ASSERT_NE(t.at(900), nullptr) << int(c.type);
        EXPECT_EQ(t.at(10) != nullptr, c.stored) << int(c.type);
        // The 14-byte records are those that end in a receiver.
        if (c.stored && c.bytes == 14) {
            EXPECT_EQ(t.at(10)->receiver, 3);
        }
    }
}

TEST_F(BattleLogReader, BallActionLengthsByType) {
    // Type 2 takes 13 bytes: frame and type, a number of frames and two points. Type 5 has one
    // point and no number of frames, so it takes 7, and that is also the size of the marker behind
    // each case.
    const struct {
        uint8_t type;
        size_t bytes;
        bool stored;
    } cases[] = {
        {1, 15, true}, {2, 13, true}, {3, 23, true}, {4, 21, true}, {5, 7, true},
        {6, 21, true}, {0, 3, false}, {7, 3, false}, {255, 3, false},
    };
    for (const auto& c : cases) {
        MatchDesc m = baseMatch();
        m.halves[0].balls = {BallDesc{10, c.type, 0, {Pt{100, 100, 5}, Pt{200, 300, 6}, Pt{400, 500, 7}}},
                             BallDesc{900, 5, 0, {Pt{555, 400, 0}}}};
        std::vector<uint8_t> bytes = writeBattleLog(m);
        ASSERT_EQ(bytes.size(), kEmptyLogSize + c.bytes + 7) << int(c.type);
        ASSERT_TRUE(parse(bytes)) << int(c.type);
        FrameRange<BAction> marker = gv()->getBallActionVec(0, 900);
        ASSERT_EQ(marker.size(), 1u) << int(c.type);
        // The marker's point (555, 400) is stored in screen coordinates: 1.4 * (955 - 1140) =
        // -259.
        EXPECT_DOUBLE_EQ(marker[0].startX, -259);
        EXPECT_DOUBLE_EQ(marker[0].startY, 605.5);
        EXPECT_EQ(gv()->getBallActionVec(0, 10).size(), c.stored ? 1u : 0u) << int(c.type);
    }
}

// Pitch points whose screen x truncates to the values of the worked example:
// screen x = 1.4 * (x + y - 1140).
TEST_F(BattleLogReader, RunSpreadsOverItsFrames) {
    MatchDesc m = baseMatch();
    // screen x 100.8 -> 100 and 130.2 -> 130.
    m.halves[0].players[0] = {run(50, 1, 3, {600, 612, 0}, {610, 623, 0})};
    // screen x -50.4 -> -50 and 50.4 -> 50.
    m.halves[0].players[1] = {run(60, 7, 4, {552, 552, 0}, {588, 588, 0})};
    ASSERT_TRUE(parse(m));

    const ActionTrack& a = gv()->getPlayersActionList(0)[0];
    ASSERT_EQ(a.size(), 3u);
    // The ends are cut to whole numbers before the run is divided, so each of the 3 frames moves
    // (130 - 100) / 3 = 10. Each step ends where the next one starts, which is why four values
    // cover three frames.
    const double xs[4] = {100, 110, 120, 130};
    for (int k = 0; k < 3; ++k) {
        const PAction* p = a.at(uint16_t(50 + k));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->type, 1);
        EXPECT_DOUBLE_EQ(p->startX, xs[k]);
        EXPECT_DOUBLE_EQ(p->endX, xs[k + 1]);
    }
    EXPECT_EQ(a.at(49), nullptr);
    // A run of 3 from frame 50 takes 50, 51 and 52, so frame 53 must still be free.
    EXPECT_EQ(a.at(53), nullptr);
    // Screen y 722.4 -> 722 up to 723.1 -> 723.
    EXPECT_DOUBLE_EQ(a.at(50)->startY, 722);
    EXPECT_DOUBLE_EQ(a.at(52)->endY, 723);

    const ActionTrack& b = gv()->getPlayersActionList(0)[1];
    ASSERT_EQ(b.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // -50.4 is cut towards zero to -50; rounding down would give -51 and uneven steps. The run
        // then moves (50 + 50) / 4 = 25 a frame.
        EXPECT_DOUBLE_EQ(b.at(uint16_t(60 + k))->startX, -50 + 25 * k);
        EXPECT_DOUBLE_EQ(b.at(uint16_t(60 + k))->endX, -25 + 25 * k);
    }
}

TEST_F(BattleLogReader, RunDownwardsAndSingleFrame) {
    MatchDesc m = baseMatch();
    // Backwards: from screen x 130 to 100 over 3 frames; then a D = 0 move
    // keeps the untruncated screen points.
    m.halves[1].players[19] = {run(5, 2, 3, {610, 623, 0}, {600, 612, 0}), run(20, 8, 0, {555, 400, 0}, {1080, 740, 0})};
    ASSERT_TRUE(parse(m));
    const ActionTrack& t = gv()->getPlayersActionList(1)[19];
    // Three frames from the run and one from the move with no duration.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_DOUBLE_EQ(t.at(5)->startX, 130);
    // The step of a backward run is negative: (100 - 130) / 3 = -10.
    EXPECT_DOUBLE_EQ(t.at(5)->endX, 120);
    EXPECT_DOUBLE_EQ(t.at(7)->endX, 100);
    EXPECT_DOUBLE_EQ(t.at(7)->endY, 722);
    const PAction* one = t.at(20);
    ASSERT_NE(one, nullptr);
    EXPECT_DOUBLE_EQ(one->startX, -259);
    // The half is kept here because a move with D = 0 has nothing to divide and so its points are
    // not cut.
    EXPECT_DOUBLE_EQ(one->startY, 605.5);
    EXPECT_DOUBLE_EQ(one->endX, 952);
    EXPECT_DOUBLE_EQ(one->endY, 476);
}

TEST_F(BattleLogReader, PassesShotsAndStands) {
    MatchDesc m = baseMatch();
    m.halves[0].players[2] = {
        run(1, 3, 2, {100, 100, 0}, {200, 200, 0}, 14),
        run(3, 6, 0, {100, 100, 0}, {200, 200, 0}, 23),   // receiver naming nobody
        run(4, 5, 0, {}, {555, 400, 100}),                  // shot at a raised point
        run(5, 10, 0, {}, {1080, 740, 0}),
        run(6, 11, 0, {555, 400, 0}, {}),
        run(7, 23, 0, {30, 60, 0}, {}),
        run(8, 4, 0, {}, {}),
        run(9, 14, 0, {}, {}),
    };
    ASSERT_TRUE(parse(m));
    const ActionTrack& t = gv()->getPlayersActionList(0)[2];
    // The first pass lasts two frames and fills 1 and 2, with the same receiver in both. The other
    // seven records have no duration and fill one frame each, 3 to 9.
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t.at(1)->receiver, 14);
    EXPECT_EQ(t.at(2)->receiver, 14);
    // Receiver 23 is no player and becomes 0, but the pass itself is kept.
    EXPECT_EQ(t.at(3)->receiver, 0);
    EXPECT_EQ(t.at(4)->targetX, -259);
    EXPECT_EQ(t.at(4)->targetY, 727);  // 727.97 truncated
    EXPECT_EQ(t.at(5)->targetX, 952);
    EXPECT_EQ(t.at(5)->targetY, 476);
    // Type 11 takes its position from the first point, whereas the shots 5 and 10 above take their
    // target from the second.
    EXPECT_DOUBLE_EQ(t.at(6)->startX, -259);
    EXPECT_DOUBLE_EQ(t.at(6)->startY, 605.5);
    EXPECT_DOUBLE_EQ(t.at(7)->startX, -1470);
    EXPECT_DOUBLE_EQ(t.at(7)->startY, 735);
    EXPECT_EQ(t.at(8)->type, 4);
    EXPECT_EQ(t.at(9)->type, 14);
}

TEST_F(BattleLogReader, ShotsAtPointsOffTheScreenRangeSaturate) {
    // Coordinates a broken log can hold put the target beyond 16 bits.
    const int16_t far[][3] = {{32767, 32767, 32767}, {-32768, -32768, -32768}};
    MatchDesc m = baseMatch();
    m.halves[0].players[2] = {run(1, 5, 0, {}, {far[0][0], far[0][1], far[0][2]}),
                              run(2, 5, 0, {}, {far[1][0], far[1][1], far[1][2]})};
    ASSERT_TRUE(parse(m));
    const ActionTrack& t = gv()->getPlayersActionList(0)[2];
    for (int k = 0; k < 2; ++k) {
        const PAction* a = t.at(uint16_t(1 + k));
        ASSERT_NE(a, nullptr);
        // The expected values come from the unclamped projection. For the first point x is about
        // 1.4 * (65534 - 1140) = 90152, far beyond 32767; a plain cut to 16 bits would wrap to
        // some other position, so the target must stop at the limit.
        Point2D raw = IsoUtils::raisedToScreen(far[k][0], far[k][1], far[k][2]);
        for (auto [got, want] : {std::pair<int, double>{a->targetX, raw.x}, {a->targetY, raw.y}}) {
            if (want >= 32767) EXPECT_EQ(got, 32767);
            else if (want <= -32768) EXPECT_EQ(got, -32768);
            else EXPECT_EQ(got, static_cast<int>(std::trunc(want)));
        }
        // Guards the test itself: the input has to leave the 16-bit range in at least one
        // direction, or the clamping is not tried at all.
        EXPECT_TRUE(std::fabs(raw.x) > 32767 || std::fabs(raw.y) > 32767);
    }
}

TEST_F(BattleLogReader, FirstActionOfAFrameStays) {
    MatchDesc m = baseMatch();
    m.halves[0].players[0] = {run(10, 1, 4, {100, 100, 0}, {200, 200, 0}),
                              run(12, 7, 0, {300, 300, 0}, {400, 400, 0}),
                              run(14, 4, 0, {}, {}),
                              run(14, 14, 0, {}, {})};
    m.halves[0].keepers[0] = {run(3, 107, 0, {}, {}), run(3, 101, 0, {1, 1, 0}, {2, 2, 0})};
    ASSERT_TRUE(parse(m));
    const ActionTrack& t = gv()->getPlayersActionList(0)[0];
    // The move at frame 12 finds its only frame taken by the run and is dropped.
    EXPECT_EQ(t.size(), 5u);  // 10..13 from the run, 14 from the stand
    EXPECT_EQ(t.at(12)->type, 1);
    EXPECT_EQ(t.at(14)->type, 4);
    // The same rule holds for keepers: the second record on frame 3 does not replace the first.
    EXPECT_EQ(gv()->getGoalKeeperActionList(0)[0].at(3)->type, 107);
}

// Frames already taken split a later run at word boundaries of the frame
// table; every free frame still gets its own step of the run.
TEST_F(BattleLogReader, RunAroundTakenFrames) {
    MatchDesc m = baseMatch();
    std::vector<ActionDesc>& list = m.halves[0].players[9];
    // The pairs 63, 64 and 127, 128 lie on both sides of a 64-bit boundary, and 0 and 199 are the
    // two ends of the run below.
    for (uint16_t f : {0, 10, 63, 64, 127, 128, 199}) list.push_back(run(f, 4));
    // screen x from -50 to 50 over 200 frames: 0.5 per frame.
    list.push_back(run(0, 7, 200, {552, 552, 0}, {588, 588, 0}));
    // Frames 0 to 199 are all taken by now, by the stands or by the run before.
    list.push_back(run(0, 1, 300, {552, 552, 0}, {588, 588, 0}));  // fills 200..299 only
    ASSERT_TRUE(parse(m));
    const ActionTrack& t = gv()->getPlayersActionList(0)[9];
    // 200 frames from the stands and the first run together, and 100 from the second run.
    EXPECT_EQ(t.size(), 300u);
    for (uint16_t f : {0, 10, 63, 64, 127, 128, 199}) EXPECT_EQ(t.at(f)->type, 4) << f;
    for (uint16_t f : {1, 9, 11, 62, 65, 126, 129, 198}) {
        ASSERT_EQ(t.at(f)->type, 7) << f;
        // A frame's place depends on its distance from the start of the run, not on how many free
        // frames came before it. Frame 62 starts at -50 + 31 = -19 although frames 0 and 10 were
        // skipped.
        EXPECT_DOUBLE_EQ(t.at(f)->startX, -50 + 0.5 * f) << f;
        EXPECT_DOUBLE_EQ(t.at(f)->endX, -50 + 0.5 * (f + 1)) << f;
    }
    EXPECT_EQ(t.at(200)->type, 1);
    // The last frame still reaches the end of the whole 300-frame run, although the first 200
    // steps were not stored. 100 / 300 is not exact in binary, hence the tolerance.
    EXPECT_NEAR(t.at(299)->endX, 50, 1e-9);
    EXPECT_EQ(t.at(300), nullptr);
    std::vector<uint16_t> frames = t.frames();
    ASSERT_EQ(frames.size(), 300u);
    EXPECT_EQ(frames.front(), 0);
    EXPECT_EQ(frames.back(), 299);
}

TEST_F(BattleLogReader, OutOfOrderFramesAreLookedUpRight) {
    MatchDesc m = baseMatch();
    // Actions are written with frames 500, 20, 100; lookups and the frame list below must not
    // depend on that order.
    m.halves[0].players[3] = {run(500, 4, 0, {}, {}), run(20, 14, 0, {}, {}), run(100, 1, 2, {1, 1, 0}, {50, 50, 0})};
    m.halves[0].events = {line(30, "b"), line(10, "a"), line(30, "c")};
    m.halves[0].balls = {BallDesc{8, 5, 0, {Pt{1, 1, 0}}}, BallDesc{2, 5, 0, {Pt{2, 2, 0}}}, BallDesc{8, 5, 0, {Pt{3, 3, 0}}}};
    ASSERT_TRUE(parse(m));
    const ActionTrack& t = gv()->getPlayersActionList(0)[3];
    EXPECT_EQ(t.at(500)->type, 4);
    EXPECT_EQ(t.at(20)->type, 14);
    EXPECT_EQ(t.at(101)->type, 1);
    // The run from 100 lasts two frames, so 101 appears as well, and the list is in rising order.
    EXPECT_EQ(t.frames(), (std::vector<uint16_t>{20, 100, 101, 500}));
    FrameRange<GameEvent> e30 = gv()->getGameEventVec(0, 30);
    ASSERT_EQ(e30.size(), 2u);
    EXPECT_EQ(e30[0].text, "b");  // log order within a frame
    EXPECT_EQ(e30[1].text, "c");
    EXPECT_EQ(gv()->getGameEventVec(0, 10)[0].text, "a");
    FrameRange<BAction> b8 = gv()->getBallActionVec(0, 8);
    ASSERT_EQ(b8.size(), 2u);
    // Screen x grows with x + y, so the ball at (1, 1) lies left of the one at (3, 3).
    EXPECT_LT(b8[0].startX, b8[1].startX);  // point 1 before point 3
}

TEST_F(BattleLogReader, BallRunsAndCurves) {
    MatchDesc m = baseMatch();
    const Pt a{600, 612, 0}, b{610, 623, 0};
    // The middle point is the first one raised by 100, so it differs from it only in screen y.
    const Pt r0{555, 400, 0}, r1{555, 400, 100}, r2{1080, 740, 0};
    m.halves[0].balls = {
        BallDesc{10, 1, 3, {a, b}},
        BallDesc{20, 6, 3, {b, a}},
        BallDesc{30, 3, 4, {r0, r1, r2}},
        BallDesc{40, 4, 4, {r0, r1, r2}},
        BallDesc{50, 3, 0, {r0, r1, r2}},
        BallDesc{51, 4, 0, {r0, r1, r2}},
        BallDesc{52, 2, 0, {a, b}},
        BallDesc{52, 5, 0, {r2}},
    };
    ASSERT_TRUE(parse(m));
    for (int k = 0; k < 3; ++k) {
        FrameRange<BAction> r = gv()->getBallActionVec(0, uint16_t(10 + k));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0].startX, 100 + 10 * k);
        EXPECT_DOUBLE_EQ(r[0].endX, 110 + 10 * k);
        FrameRange<BAction> back = gv()->getBallActionVec(0, uint16_t(20 + k));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].type, 6);
        // The same path backwards, from 130 to 100, so the first step ends at 120.
        EXPECT_DOUBLE_EQ(back[0].endX, 120 - 10 * k);
    }
    EXPECT_TRUE(gv()->getBallActionVec(0, 13).empty());
    for (int k = 0; k < 4; ++k) {
        FrameRange<BAction> c3 = gv()->getBallActionVec(0, uint16_t(30 + k));
        FrameRange<BAction> c4 = gv()->getBallActionVec(0, uint16_t(40 + k));
        ASSERT_EQ(c3.size(), 1u);
        ASSERT_EQ(c4.size(), 1u);
        // The two curve types count differently: over 4 frames type 3 goes 0, 0.25, 0.5, 0.75, and
        // type 4 goes 0.25, 0.5, 0.75, 1.
        EXPECT_DOUBLE_EQ(c3[0].t, k / 4.0);
        EXPECT_DOUBLE_EQ(c4[0].t, (k + 1) / 4.0);
        // Each frame of a curve repeats the same three uncut points, and only t moves on.
        EXPECT_DOUBLE_EQ(c3[0].startX, -259);
        EXPECT_DOUBLE_EQ(c3[0].endY, 727.9744871391589);
        EXPECT_DOUBLE_EQ(c3[0].thirdX, 952);
        EXPECT_DOUBLE_EQ(c3[0].thirdY, 476);
        EXPECT_DOUBLE_EQ(c4[0].startY, 605.5);
    }
    EXPECT_TRUE(gv()->getBallActionVec(0, 34).empty());
    // With D = 0 there is no length to divide by, so t is 0 for both types, also for type 4, whose
    // first step is otherwise above 0.
    EXPECT_DOUBLE_EQ(gv()->getBallActionVec(0, 50)[0].t, 0);
    EXPECT_DOUBLE_EQ(gv()->getBallActionVec(0, 51)[0].t, 0);
    FrameRange<BAction> two = gv()->getBallActionVec(0, 52);
    ASSERT_EQ(two.size(), 2u);  // both kept, in log order
    EXPECT_EQ(two[0].type, 2);
    // A ball move with D = 0 keeps its uncut point, 100.8, as a player's move does.
    EXPECT_DOUBLE_EQ(two[0].startX, 100.8);
    EXPECT_EQ(two[1].type, 5);
    EXPECT_DOUBLE_EQ(two[1].startX, 952);
}

TEST_F(BattleLogReader, RunsStopAtTheLastPlayedFrame) {
    MatchDesc m = baseMatch();
    // The run claims far more frames than a half has, and 2000 + 65535 does not fit a 16-bit frame
    // number either. It has to stop at frame 2250, which leaves 251 entries.
    m.halves[0].players[0] = {run(2000, 1, 65535, {100, 100, 0}, {900, 700, 0})};
    // The run of 5 frames starts beyond the last played frame and stores nothing. The single-frame
    // move at 3000 is kept, since the limit cuts runs and not lone entries.
    m.halves[0].players[1] = {run(2300, 1, 5, {100, 100, 0}, {900, 700, 0}), run(3000, 1, 0, {1, 1, 0}, {2, 2, 0})};
    m.halves[0].balls = {BallDesc{2249, 3, 60000, {Pt{1, 1, 1}, Pt{2, 2, 2}, Pt{3, 3, 3}}},
                         BallDesc{65535, 1, 65535, {Pt{1, 1, 0}, Pt{2, 2, 0}}}};
    ASSERT_TRUE(parse(m));
    const ActionTrack& a = gv()->getPlayersActionList(0)[0];
    EXPECT_EQ(a.size(), 251u);
    EXPECT_NE(a.at(kLastFrame), nullptr);
    EXPECT_EQ(a.at(kLastFrame + 1), nullptr);
    // Step stays that of the whole run.
    EXPECT_NEAR(a.at(2001)->startX - a.at(2000)->startX, a.at(2000)->endX - a.at(2000)->startX, 1e-9);
    const ActionTrack& b = gv()->getPlayersActionList(0)[1];
    EXPECT_EQ(b.size(), 1u);
    EXPECT_NE(b.at(3000), nullptr);
    // The curve from 2249 leaves frames 2249 and 2250, and the run at 65535 leaves none.
    EXPECT_EQ(gv()->getHalf(0).balls.size(), 2u);
    // Frame 2250 is the second step, so t is 1 / 60000: the stop shortens the run but not the
    // length it is divided by.
    EXPECT_DOUBLE_EQ(gv()->getBallActionVec(0, 2250)[0].t, 1 / 60000.0);
}

TEST_F(BattleLogReader, TooManyBallEntriesAreRefused) {
    MatchDesc m = baseMatch();
    // Each record covers the whole half and the ball keeps every entry of a frame, so overlapping
    // runs add up. Nine make 9 * 2251 = 20259 entries, which is refused; eight make 18008, which
    // passes, so the limit lies between the two.
    for (int i = 0; i < 9; ++i) m.halves[1].balls.push_back(BallDesc{0, 2, 2251, {Pt{1, 1, 0}, Pt{2, 2, 0}}});
    EXPECT_FALSE(parse(m));
    m.halves[1].balls.pop_back();
    EXPECT_TRUE(parse(m));
    EXPECT_EQ(gv()->getHalf(1).balls.size(), 8u * 2251u);
}

TEST_F(BattleLogReader, BadIdsAreIgnoredWithALogLine) {
    std::vector<std::string> warnings;
    // The sink writes to a local list, so the former sink is put back straight after the parse,
    // before an ASSERT can leave the test.
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel level, const std::string& tag, const std::string& text) {
        if (level >= eng::LogLevel::Warn && tag == "GameVideo") warnings.push_back(text);
    });
    MatchDesc m = baseMatch();
    // Scorer 0 and the ids 23 and 255 name nobody. Together with the receivers 0 and 40 below that
    // makes five; scorer 22 and receiver 22 are the last valid id and must pass.
    m.halves[0].events = {goal(1, 0, 1, 0), ev(2, 8, {23, 10}), ev(3, 9, {255, 10}), goal(4, 22, 1, 1)};
    m.halves[0].players[0] = {run(1, 3, 0, {}, {}, 0), run(2, 6, 0, {}, {}, 22)};
    m.halves[0].keepers[0] = {run(1, 106, 0, {}, {}, 40)};
    bool ok = parse(m);
    eng::setLogSink(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(gv()->getGameEventVec(0, 1)[0].scorerId, 0);
    EXPECT_EQ(gv()->getGameEventVec(0, 2)[0].playerId, 0);
    EXPECT_EQ(gv()->getGameEventVec(0, 3)[0].playerId, 0);
    EXPECT_EQ(gv()->getGameEventVec(0, 4)[0].scorerId, 22);
    EXPECT_EQ(gv()->getPlayersActionList(0)[0].at(2)->receiver, 22);
    EXPECT_EQ(gv()->getGoalKeeperActionList(0)[0].at(1)->receiver, 0);
    // The bad ids are reported in one line with their number, not in a line each.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("5 ids"), std::string::npos) << warnings[0];
}

TEST_F(BattleLogReader, HostileCountsAreRefused) {
    // Each count field in turn claims 65535 records that are not there.
    MatchDesc m = baseMatch();
    std::vector<uint8_t> good = writeBattleLog(m);
    // With both halves empty, the log from here on is 2-byte counts, so steps of two hit each of
    // them. Setting both bytes to 0xff gives 65535 in either byte order.
    for (size_t at = battlelog::kFirstHalfOffset; at + 1 < good.size(); at += 2) {
        std::vector<uint8_t> bad = good;
        bad[at] = 0xff;
        bad[at + 1] = 0xff;
        EXPECT_FALSE(parse(bad)) << at;
        EXPECT_NE(gv()->lastError().find("log ends inside"), std::string::npos) << gv()->lastError();
    }
}

TEST_F(BattleLogReader, EveryPrefixIsRefusedAndTheStoreKept) {
    MatchDesc first = baseMatch("Earlier");
    first.halves[0].events = {goal(100, 9, 2, 1)};
    first.halves[1].players[4] = {run(0, 1, 10, {100, 100, 0}, {200, 200, 0})};
    ASSERT_TRUE(parse(first));
    // The live score is not part of a log; it is set here to show that a refused read leaves it
    // alone too.
    md()->setLiveScore(1, 1);

    MatchDesc m = baseMatch("Later");
    // The second log mixes events, skills, player and keeper actions and ball records over both
    // halves, so the cuts below also fall inside records of different kinds and not just between
    // them.
    m.halves[0].events = {ev(0, 4, {}, std::vector<Pt>(23, Pt{500, 400, 0})), line(5, "[3] runs"), ev(6, 9, {3, 7})};
    m.halves[0].skills = {sk(7, 3, 44, 30, 4, 3, 2, 0)};
    m.halves[0].players[0] = {run(0, 2, 5, {100, 100, 0}, {200, 200, 0}), run(9, 5, 0, {}, {900, 400, 50})};
    m.halves[0].keepers[1] = {run(3, 103, 0, {}, {}), run(4, 106, 0, {1, 1, 0}, {5, 5, 0}, 7)};
    m.halves[1].balls = {BallDesc{1, 6, 2, {Pt{1, 1, 0}, Pt{9, 9, 0}}}, BallDesc{4, 3, 2, {Pt{}, Pt{}, Pt{}}}};
    m.halves[1].events = {goal(80, 12, 0, 1), line(81, "")};
    std::vector<uint8_t> bytes = writeBattleLog(m);

    for (size_t n = 0; n < bytes.size(); ++n) {
        // The copy has exactly n bytes, so the reader is given no more than the cut log and cannot
        // find the rest behind it.
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        ASSERT_FALSE(parse(prefix)) << n;
    }
    EXPECT_EQ(md()->getMatchHeader()->homeName(), "Earlier");
    EXPECT_EQ(md()->getFinalHomeScore(), 2);
    EXPECT_EQ(md()->getLiveHomeScore(), 1);
    EXPECT_EQ(gv()->getGameEventVec(0, 100).size(), 1u);
    EXPECT_EQ(gv()->getPlayersActionList(1)[4].size(), 10u);
    // The first log had no skills. Skill 44 showing up here would mean that a refused read had
    // left part of its data behind.
    EXPECT_TRUE(gv()->getSkillIds().empty());

    ASSERT_TRUE(parse(bytes));
    EXPECT_EQ(md()->getMatchHeader()->homeName(), "Later");
    // The only goal of the new log sets 0 : 1, so the earlier 2 : 1 is replaced on both sides.
    EXPECT_EQ(md()->getFinalHomeScore(), 0);
    EXPECT_EQ(md()->getFinalAwayScore(), 1);
    EXPECT_TRUE(gv()->getGameEventVec(0, 100).empty());  // replaced, not added to
    EXPECT_TRUE(gv()->getPlayersActionList(1)[4].empty());
    EXPECT_EQ(gv()->getSkillIds(), (std::vector<int>{44}));
}

TEST_F(BattleLogReader, TrailingBytesAreIgnored) {
    std::vector<uint8_t> bytes = writeBattleLog(baseMatch());
    bytes.push_back(7);
    EXPECT_TRUE(parse(bytes));
}

TEST_F(BattleLogReader, FinalScoreResetsOnEveryRead) {
    MatchDesc scored = baseMatch();
    scored.halves[1].events = {goal(10, 3, 1, 0), goal(20, 14, 2, 1)};
    ASSERT_TRUE(parse(scored));
    // The later goal decides: 2 : 1 replaces the 1 : 0 of frame 10.
    EXPECT_EQ(md()->getFinalHomeScore(), 2);
    EXPECT_EQ(md()->getFinalAwayScore(), 1);
    // A log without goals has nothing that would set the score, so the read itself has to put it
    // back to 0 : 0.
    ASSERT_TRUE(parse(baseMatch()));
    EXPECT_EQ(md()->getFinalHomeScore(), 0);
    EXPECT_EQ(md()->getFinalAwayScore(), 0);
}

TEST_F(BattleLogReader, ClearEmptiesTheStoreButKeepsSkillIdsAndScores) {
    MatchDesc m = baseMatch();
    m.halves[0].events = {goal(10, 3, 1, 0)};
    m.halves[0].skills = {sk(1, 1, 30)};
    m.halves[1].balls = {BallDesc{1, 5, 0, {Pt{}, Pt{}, Pt{}}}};
    ASSERT_TRUE(parse(m));
    md()->setLiveScore(1, 0);
    gv()->clear();
    EXPECT_TRUE(gv()->getPlayerInitialDataVec().empty());
    EXPECT_TRUE(gv()->getGameEventVec(0, 10).empty());
    EXPECT_TRUE(gv()->getBallActionVec(1, 1).empty());
    EXPECT_EQ(md()->getMatchHeader(), nullptr);
    EXPECT_EQ(md()->getHomeStats(), nullptr);
    EXPECT_EQ(md()->getAwayStats(), nullptr);
    // The skill ids and both scores outlive clear(). The ids are replaced by the next log that is
    // read, and the live score needs a clearScore of its own.
    EXPECT_EQ(gv()->getSkillIds(), (std::vector<int>{30}));
    EXPECT_EQ(md()->getFinalHomeScore(), 1);
    EXPECT_EQ(md()->getLiveHomeScore(), 1);
    md()->clearScore();
    EXPECT_EQ(md()->getLiveHomeScore(), 0);
}

TEST_F(BattleLogReader, LookupsOutsideTheHalves) {
    MatchDesc m = baseMatch();
    m.halves[1].events = {line(3, "x")};
    m.halves[1].players[0] = {run(3, 4, 0, {}, {})};
    ASSERT_TRUE(parse(m));
    // Lookups by frame give an empty range for a half that does not exist, whereas the action
    // lists below fall back to the second half.
    EXPECT_TRUE(gv()->getGameEventVec(2, 3).empty());
    EXPECT_TRUE(gv()->getGameEventVec(-1, 3).empty());
    EXPECT_TRUE(gv()->getSkillEventVec(5, 3).empty());
    EXPECT_TRUE(gv()->getBallActionVec(2, 3).empty());
    // A half of 2 or more gives the second half's lists.
    EXPECT_NE(gv()->getPlayersActionList(7)[0].at(3), nullptr);
    EXPECT_EQ(gv()->getGoalKeeperActionList(2).size(), 2u);
}

TEST_F(BattleLogReader, HandBuiltEntriesKeepFrameOrder) {
    GameEvent a, b, c;
    a.text = "a";
    b.text = "b";
    c.text = "c";
    gv()->addGameEvent(0, 9, a);
    gv()->addGameEvent(0, 3, b);
    gv()->addGameEvent(0, 9, c);
    // The entry for half 2 must not end up in the second half, which the lookup in half 1 below
    // confirms.
    gv()->addGameEvent(2, 9, c);  // no such half
    FrameRange<GameEvent> r = gv()->getGameEventVec(0, 9);
    ASSERT_EQ(r.size(), 2u);
    // Entries may be added in any frame order. Those of one frame keep the order they were added
    // in, although frame 3 was added between them.
    EXPECT_EQ(r[0].text, "a");
    EXPECT_EQ(r[1].text, "c");
    EXPECT_EQ(gv()->getGameEventVec(0, 3)[0].text, "b");
    EXPECT_TRUE(gv()->getGameEventVec(1, 9).empty());
    gv()->addSkillId(4);
    gv()->addSkillId(4);
    // Adding a known skill id again changes nothing.
    EXPECT_EQ(gv()->getSkillIds().size(), 1u);
}

TEST_F(BattleLogReader, NullOrEmptyBodyIsRefused) {
    // A null pointer is refused even when the length claims 100 bytes.
    EXPECT_FALSE(gv()->ParseData(nullptr, 100));
    EXPECT_FALSE(gv()->loadNetData("", 0));
    // An empty body fails at the first thing a log must hold, and the error names it.
    EXPECT_NE(gv()->lastError().find("match header"), std::string::npos);
    // An error answer in JSON that arrives in place of a log has to be refused as well, not read
    // as match data.
    const std::string json = "{\"code\":1,\"msg\":\"battle_logNotExist\"}";
    EXPECT_FALSE(gv()->loadNetData(json.data(), json.size()));
}

}  // namespace
