// The match load's kit step and the update screen's clearing, as the frame
// sees them: parsing a demo kit pack on the frame (what the step cost when
// it read the drawn pack itself), the step taking the pack a worker parsed
// meanwhile, and handing the clearing of the old resources to the shell
// right after a state file was handed to the writer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/JavaCall.h"
#include "match/KitPacks.h"
#include "match/Player.h"
#include "platform/CallJava.h"
#include "standin/TestFiles.h"
#include "update/DownloadTask.h"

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

// The frame that starts clearing the old resources, a state file's write
// still open: it hands the clearing over without waiting for the disk.
void BM_ClearOldResStartsWithAWriteOpen(benchmark::State& state) {
    const std::string dir = testsupport::makeTempDir("bench_clear_old_res");
    eng::JavaShellRegistry::registerStatic(java_method_directory, "startDeleteResFiles", "()V",
                                           [](const eng::JavaArgs&) { return eng::JavaValue::none(); });
    eng::JavaShellRegistry::registerStatic(java_method_directory, "getResFileCount", "()I",
                                           [](const eng::JavaArgs&) { return eng::JavaValue::integer(0); });
    for (auto _ : state) {
        state.PauseTiming();
        eng::DurableWriter::instance().write(dir + "/LocalVersion.xml", "<Local_Version/>");
        state.ResumeTiming();
        ResTask::share()->startDeleteResFiles();
        state.PauseTiming();
        eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
        benchmark::DoNotOptimize(ResTask::share()->getResFileCount());
        state.ResumeTiming();
    }
    eng::JavaShellRegistry::clear();
}
BENCHMARK(BM_ClearOldResStartsWithAWriteOpen)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
