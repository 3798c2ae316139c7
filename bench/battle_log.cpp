// Reading a full synthetic match (both halves, all 22 players moving on every
// frame) into the replay store, against a baseline that walks the same bytes
// and spreads the same runs without storing anything.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "eng/Log.h"
#include "match/BattleLogWriter.h"
#include "match/GameVideo.h"
#include "match/IsoUtils.h"
#include "match/SyntheticMatch.h"

namespace {

// Built on the first call and kept for the whole process, so the store and the baseline read
// identical bytes and the writing stays out of the timed loops.
const std::vector<uint8_t>& syntheticLog() {
    static const std::vector<uint8_t> log = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(7));
    return log;
}

// ---- the baseline: walk and spread, keep only a checksum ----

struct Walker {
    // The read position only moves forward. The small readers below don't check bounds, so has()
    // must have covered their bytes first.
    const uint8_t* p;
    const uint8_t* end;
    // Everything decoded ends up in this sum, which the benchmark hands to DoNotOptimize so that
    // the compiler can't drop the work.
    double sum = 0;

    // High byte first: the bytes 01 02 give 258. i16 reads the same two bytes as signed, so FF FE
    // gives -2.
    uint16_t u16() {
        uint16_t v = static_cast<uint16_t>((p[0] << 8) | p[1]);
        p += 2;
        return v;
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint8_t u8() { return *p++; }
    // Compares with the bytes left instead of forming p + n, which could point beyond the buffer.
    bool has(size_t n) const { return static_cast<size_t>(end - p) >= n; }

    // Adds one position per frame of a run of d frames; d = 0 returns early, before the division.
    // From x 100 to 108 with d = 4 the step is 2 and x takes 102, 104, 106, 108, while y starts on
    // its first value and lags one step.
    void spread(uint16_t frame, uint16_t d, const Point2D& s, const Point2D& e) {
        if (d == 0) {
            sum += s.x + e.y;
            return;
        }
        const double sx = std::trunc(s.x), sy = std::trunc(s.y), ex = std::trunc(e.x), ey = std::trunc(e.y);
        const double stepX = std::fabs(ex - sx) / d, stepY = std::fabs(ey - sy) / d;
        // Cuts the run at the last frame. A start beyond kLastFrame makes this negative, and the
        // loop adds nothing.
        const int last = std::min<int>(d - 1, kLastFrame - frame);
        for (int k = 0; k <= last; ++k) sum += sx + stepX * (k + 1) + sy + stepY * k;
    }
    Point2D ground() {
        // The coordinates are read into locals first because C++ doesn't fix the order in which
        // call arguments are evaluated.
        int16_t x = i16();
        int16_t y = i16();
        return IsoUtils::groundToScreen(x, y);
    }
    Point2D raised() {
        int16_t x = i16();
        int16_t y = i16();
        int16_t h = i16();
        return IsoUtils::raisedToScreen(x, y, h);
    }

    // Skips a fixed header, then reads two halves, each made of two record lists, 22 player lists
    // and a ball list, every list led by its count. Returns false as soon as a record doesn't fit
    // in the bytes left; bytes after the second half are ignored.
    bool walk() {
        if (!has(1836)) return false;
        p += 1836;
        for (int half = 0; half < 2; ++half) {
            if (!has(2)) return false;
            for (unsigned n = u16(); n; --n) {
                if (!has(3)) return false;
                p += 2;
                // Payload bytes after the three-byte head, by type. 0 is a known type without
                // payload; -1 is an unknown one, for which only the head is consumed and reading
                // goes on right behind it.
                static const int kLen[14] = {-1, 3, 3, 0, 92, 3, 5, 4, 2, 3, 40, 5, 0, 2};
                int type = u8();
                int len = type <= 13 ? kLen[type] : -1;
                if (len < 0) continue;
                if (!has(len)) return false;
                // The two bytes already checked hold the length of a variable block, which needs a
                // check of its own.
                if (type == 13) {
                    int l = i16();
                    if (l < 0 || !has(l)) return false;
                    sum += l;
                    p += l;
                } else {
                    p += len;
                }
            }
            if (!has(2)) return false;
            for (unsigned n = u16(); n; --n) {
                if (!has(10)) return false;
                p += 8;
                // Each of the two values is followed by one extra byte only if it is 4, so a
                // record takes 12 to 14 bytes: the values 4 and 7 make it 13.
                for (int k = 0; k < 2; ++k) {
                    if (!has(2)) return false;
                    if (u16() == 4) {
                        if (!has(1)) return false;
                        ++p;
                    }
                }
            }
            for (int list = 0; list < 22; ++list) {
                if (!has(2)) return false;
                const bool keeper = list >= 20;
                for (unsigned n = u16(); n; --n) {
                    if (!has(3)) return false;
                    uint16_t frame = u16();
                    int type = u8();
                    static const int kPl[24] = {-1, 10, 10, 11, 0, 16, 11, 10, 10, 10, 16, 10,
                                                14, 10, 0,  10, 10, 10, 10, 10, 10, 10, 10, 6};
                    // The last two lists use their own type numbers. 103 has to be tested before
                    // the range 101 to 105, or it would get 10 bytes instead of 2.
                    int len = keeper ? (type == 3 || type == 6 || type == 106   ? 11
                                        : type == 103                           ? 2
                                        : type == 107                           ? 0
                                        : (type >= 101 && type <= 105)          ? 10
                                                                                : -1)
                                     : (type <= 23 ? kPl[type] : -1);
                    if (len < 0) continue;
                    if (!has(len)) return false;
                    const uint8_t* next = p + len;
                    // A run is a length and two ground points, 2 + 4 + 4 = 10 bytes; the eleventh
                    // byte, where there is one, is passed over by the jump to next. Type 11 of the
                    // first twenty lists also has 10 bytes but isn't spread.
                    if ((len == 10 && (keeper || type != 11)) || len == 11) {
                        uint16_t d = u16();
                        Point2D s = ground();
                        Point2D e = ground();
                        spread(frame, d, s, e);
                    }
                    p = next;
                }
            }
            if (!has(2)) return false;
            for (unsigned n = u16(); n; --n) {
                if (!has(3)) return false;
                uint16_t frame = u16();
                int type = u8();
                static const int kBall[7] = {-1, 12, 10, 20, 18, 4, 18};
                int len = type <= 6 ? kBall[type] : -1;
                if (len < 0) continue;
                if (!has(len)) return false;
                const uint8_t* next = p + len;
                if (type == 1 || type == 2 || type == 6) {
                    uint16_t d = u16();
                    Point2D s = ground();
                    Point2D e = ground();
                    spread(frame, d, s, e);
                } else if (type == 3 || type == 4) {
                    // Type 3 has three raised points, 2 + 3 * 6 = 20 bytes; type 4 starts on the
                    // ground, 2 + 4 + 6 + 6 = 18. Both match the table above.
                    uint16_t d = u16();
                    Point2D a = type == 3 ? raised() : ground();
                    Point2D b = raised();
                    Point2D c = raised();
                    sum += a.x + b.y + c.x;
                    // Adds the fraction of the flight at each frame, 0, 0.25, 0.5, 0.75 for d = 4.
                    // With d = 0 the loop never divides.
                    for (int k = 0; k < d && frame + k <= kLastFrame; ++k) sum += double(k) / d;
                } else {
                    sum += ground().x;
                }
                p = next;
            }
        }
        return true;
    }
};

void BM_ReadSyntheticLog(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    const std::vector<uint8_t>& log = syntheticLog();
    GameVideo* video = GameVideo::share();
    for (auto _ : state) {
        bool ok = video->ParseData(reinterpret_cast<const char*>(log.data()), log.size());
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("log rejected");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
    state.counters["log_bytes"] = static_cast<double>(log.size());
    // Read from the store after the loop, so this counts the actions of the last parse, not a
    // total over the iterations.
    state.counters["player_actions"] =
        static_cast<double>(video->getHalf(0).playerActionCount() + video->getHalf(1).playerActionCount());
}
BENCHMARK(BM_ReadSyntheticLog)->Unit(benchmark::kMillisecond);

void BM_WalkAndSpreadBaseline(benchmark::State& state) {
    const std::vector<uint8_t>& log = syntheticLog();
    for (auto _ : state) {
        // A new walker for each iteration, since walk() uses up the position and adds to the sum.
        Walker w{log.data(), log.data() + log.size()};
        bool ok = w.walk();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(w.sum);
        if (!ok) state.SkipWithError("walk failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}
BENCHMARK(BM_WalkAndSpreadBaseline)->Unit(benchmark::kMillisecond);

// A hostile log: every track holds 2000 runs over frames 1..2250 after one
// action at frame 0; the runs after the first find every frame taken.
void BM_ReadOverlappingRuns(benchmark::State& state) {
    // Static because the library may call the function several times while it settles the
    // iteration count. Only the first half gets actions, and the length 65535, the largest 16-bit
    // value, makes every run reach past the last frame.
    static const std::vector<uint8_t> log = [] {
        battlelog::MatchDesc m;
        for (auto& list : m.halves[0].players) {
            list.push_back(battlelog::ActionDesc{0, 4, 0, {}, {}, 0});
            for (int i = 0; i < 2000; ++i)
                list.push_back(battlelog::ActionDesc{1, 1, 65535, {100, 100, 0}, {900, 700, 0}, 0});
        }
        return battlelog::writeBattleLog(m);
    }();
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    GameVideo* video = GameVideo::share();
    for (auto _ : state) {
        bool ok = video->ParseData(reinterpret_cast<const char*>(log.data()), log.size());
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}
BENCHMARK(BM_ReadOverlappingRuns)->Unit(benchmark::kMillisecond);

// What a replay tick asks of the store: every track and the three frame lists.
void BM_TickLookups(benchmark::State& state) {
    const std::vector<uint8_t>& log = syntheticLog();
    GameVideo* video = GameVideo::share();
    // The store is shared with the benchmarks above, so it must be filled again here or the
    // lookups would run on whichever log was parsed last.
    video->ParseData(reinterpret_cast<const char*>(log.data()), log.size());
    uint16_t frame = 0;
    for (auto _ : state) {
        size_t n = video->getGameEventVec(0, frame).size() + video->getSkillEventVec(0, frame).size() +
                   video->getBallActionVec(0, frame).size();
        for (const ActionTrack& t : video->getPlayersActionList(0)) n += t.at(frame) != nullptr;
        for (const ActionTrack& t : video->getGoalKeeperActionList(0)) n += t.at(frame) != nullptr;
        benchmark::DoNotOptimize(n);
        // Wraps to 0 after the last frame, so the lookups stay in range however many iterations
        // run.
        frame = frame == kLastFrame ? 0 : frame + 1;
    }
}
BENCHMARK(BM_TickLookups);

}  // namespace

BENCHMARK_MAIN();
