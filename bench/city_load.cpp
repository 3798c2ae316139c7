// A whole city load through the root layer's staged loader, one step per
// frame, with the shared tables read from files of realistic size: the
// slowest step (mean over the loads) of a first entry, every table read, and
// of a second entry's table steps, every table already loaded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "TableFiles.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/AwardConfig.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/CLevel.h"
#include "data/ChatRoomConfig.h"
#include "data/FormationData.h"
#include "data/HexagonConfig.h"
#include "data/ItemData.h"
#include "data/SkillResearchConfig.h"
#include "data/WorldTourData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"

namespace {

namespace fs = std::filesystem;

// The generated tables under their resource names.
void installTables() {
    static bool done = false;
    if (done) return;
    done = true;
    static const benchtables::Files files;
    const fs::path root = fs::path(benchtables::dir()) / "res";
    const std::pair<const char*, const std::string*> names[] = {
        {ItemData::kFile, &files.item},           {CLevel::kFile, &files.level},
        {AwardConfig::kFile, &files.award},       {FormationData::kFile, &files.formation},
        {WorldTourData::kFile, &files.world},     {PlayerBookClubConfig::kFile, &files.clubs},
        {CNationConfig::kFile, &files.nation},    {SkillResearchConfig::kFile, &files.skill},
        {CCelebrityBoxConfig::kFile, &files.celebrity}, {HexagonConfig::kFile, &files.hexagon},
        {ChatRoomConfig::kFile, &files.chat},
    };
    for (const auto& n : names) {
        fs::create_directories((root / n.first).parent_path());
        fs::copy_file(*n.second, root / n.first, fs::copy_options::overwrite_existing);
    }
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(root.string());
    eng::Director::getInstance()->runWithScene(MainScene::share());
    MainLayer::share()->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
}

void destroyTables() {
    ItemData::destroy();
    CLevel::destroy();
    AwardConfig::destroy();
    FormationData::destroy();
    WorldTourData::destroy();
    PlayerBookClubConfig::destroy();
    CNationConfig::destroy();
    SkillResearchConfig::destroy();
    CCelebrityBoxConfig::destroy();
    HexagonConfig::destroy();
    ChatRoomConfig::destroy();
}

// Per-step time (ms) summed over the loads run so far.
struct StepTimes {
    double total[101] = {};
    int loads = 0;
    // The slowest step on average, of all steps or of the table steps (5..75).
    double slowestMean(bool tableStepsOnly) const {
        double slowest = 0;
        for (int f = 1; f <= 100; ++f)
            if (!tableStepsOnly || (f >= 5 && f <= 75)) slowest = std::max(slowest, total[f] / std::max(loads, 1));
        return slowest;
    }
};

// One load of 100 frames, each timed.
void loadCity(StepTimes* times) {
    MainLayer* ml = MainLayer::share();
    ml->gotoMainUI(1);
    for (int f = 1; f <= 100; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        eng::Director::getInstance()->step(1);
        if (times) times->total[f] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (times) ++times->loads;
    NetQueue::share()->clear();
    while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
    MyDatabase::share()->setHeartbeatOn(false);
}

void BM_CityLoadFirstEntry(benchmark::State& state) {
    installTables();
    StepTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        destroyTables();
        state.ResumeTiming();
        loadCity(&times);
    }
    state.counters["slowest_step_ms"] = times.slowestMean(false);
    state.counters["items"] = static_cast<double>(ItemData::share()->size());
}

void BM_CityLoadSecondEntry(benchmark::State& state) {
    installTables();
    loadCity(nullptr);  // the first entry reads the tables
    StepTimes times;
    for (auto _ : state) loadCity(&times);
    state.counters["slowest_table_step_ms"] = times.slowestMean(true);
}

}  // namespace

BENCHMARK(BM_CityLoadFirstEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityLoadSecondEntry)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
