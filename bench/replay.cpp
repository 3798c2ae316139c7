// The replay engine: one tick with 22 players and the ball moving, and a whole
// synthetic match played headless at full speed (targets: a tick under
// 100 us, a match of 4,502 ticks under 1 s).
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "match/BattleLogWriter.h"
#include "match/GameVideo.h"
#include "match/Ground.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "match/ReplayPlay.h"
#include "match/SyntheticMatch.h"

namespace {

const std::vector<uint8_t>& syntheticLog() {
    static const std::vector<uint8_t> log = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(11));
    return log;
}

void quiet() {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/match/res");
}

void BM_ReplayTick(benchmark::State& state) {
    quiet();
    eng::Director::getInstance()->reset();
    HeadlessReplay replay;
    std::string why;
    const std::vector<uint8_t>& log = syntheticLog();
    if (!replay.load(reinterpret_cast<const char*>(log.data()), log.size(), why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    Ground* g = replay.match()->getGround();
    for (auto _ : state) {
        if (!g->tick()) {
            // Past a goal or the half: carry on from the first half's frames.
            g->setMatchState(1);
            g->updatePlayOrder(0);
            Ground::mGameFrame = 100;
        }
        if (Ground::mGameFrame > 2200) Ground::mGameFrame = 100;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReplayTick);

void BM_ReplayWholeMatch(benchmark::State& state) {
    quiet();
    const std::vector<uint8_t>& log = syntheticLog();
    for (auto _ : state) {
        eng::Director::getInstance()->reset();
        MatchData::share()->clearScore();
        HeadlessReplay replay;
        std::string why;
        if (!replay.load(reinterpret_cast<const char*>(log.data()), log.size(), why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        long frames = replay.play(false);
        benchmark::DoNotOptimize(frames);
        if (replay.match()->getMatchState() != 2) state.SkipWithError("no full time");
    }
}
BENCHMARK(BM_ReplayWholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
