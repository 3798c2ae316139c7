// The match load's kit step as the frame sees it: parsing a demo kit pack on
// the frame (what the step cost when it read the drawn pack itself), and the
// step taking the pack a worker parsed meanwhile.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "eng/FileUtils.h"
#include "match/KitPacks.h"
#include "match/Player.h"

namespace {

const char* const kPack = "ground/common_30_0903_c7c8.xml";

void BM_KitPackParsedOnTheFrame(benchmark::State& state) {
    std::string bytes;
    eng::FileUtils::readWholeFile(std::string(GAME_DEMO_RES) + "/" + kPack, bytes);
    for (auto _ : state) {
        KitPack pack;
        benchmark::DoNotOptimize(parseKitPack(bytes, kPack, pack));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_KitPackParsedOnTheFrame)->Unit(benchmark::kMillisecond);

// The loader step once the worker, started when the load began, is done
// (a fixed count: each round waits out a whole parse untimed).
void BM_KitStepTakesTheParsedPack(benchmark::State& state) {
    eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
    for (auto _ : state) {
        state.PauseTiming();
        PlayerManager::destroy();
        PlayerManager* pm = PlayerManager::share();
        pm->preparePlayerFrames();
        while (pm->preparingPlayerFrames()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
        pm->loadData_PlayerFrame();
        benchmark::DoNotOptimize(pm->getPlayerFrameDataVec("b2_a2_r0_"));
    }
    PlayerManager::destroy();
}
BENCHMARK(BM_KitStepTakesTheParsedPack)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
