// Loading all shared tables from files of realistic size (a thousand items,
// generated here) through their file loaders.
#include <benchmark/benchmark.h>

#include <string>

#include "TableFiles.h"

#include "data/AwardConfig.h"
#include "data/CCelebrityBoxConfig.h"
#include "data/CLevel.h"
#include "data/ChatRoomConfig.h"
#include "data/FormationData.h"
#include "data/HexagonConfig.h"
#include "data/ItemData.h"
#include "data/SkillResearchConfig.h"
#include "data/WorldTourData.h"

namespace {

// Destroying first makes share() start from a new instance, so rows do not pile up over the
// iterations. The cost of dropping the old table is part of the time, and pointers taken from the
// earlier instance must not be used afterwards.
template <class T>
void reload(const std::string& path) {
    T::destroy();
    T::share()->loadFromFile(path);
}

void BM_LoadAllSharedTables(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the files are then made once, outside the loop.
    static const benchtables::Files files;
    for (auto _ : state) {
        reload<ItemData>(files.item);
        reload<CLevel>(files.level);
        reload<AwardConfig>(files.award);
        reload<FormationData>(files.formation);
        reload<WorldTourData>(files.world);
        reload<PlayerBookClubConfig>(files.clubs);
        reload<CNationConfig>(files.nation);
        reload<SkillResearchConfig>(files.skill);
        reload<CCelebrityBoxConfig>(files.celebrity);
        reload<HexagonConfig>(files.hexagon);
        reload<ChatRoomConfig>(files.chat);
        benchmark::DoNotOptimize(ItemData::share()->size());
    }
    state.counters["items"] = static_cast<double>(ItemData::share()->size());
}

// Times the item table alone, to show its share of the full load above.
void BM_LoadItemTable(benchmark::State& state) {
    static const benchtables::Files files;
    for (auto _ : state) reload<ItemData>(files.item);
    state.counters["items"] = static_cast<double>(ItemData::share()->size());
}

}  // namespace

BENCHMARK(BM_LoadAllSharedTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadItemTable)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
