// Opening every screen the table has filled, over the club city as `host
// city` builds it (the stand-in game server, the scripted account, the
// city's entry calls): the opener with the screen's first frame, one
// benchmark a row. Closing it, the frame that frees it and the answers its
// requests bring are left out of the time. Rows join as their creators are
// filled; nothing here names a screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CityVisit.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace {

// What the root layer holds in the city before any screen opens.
std::vector<eng::Node*>& cityChildren() {
    static std::vector<eng::Node*> children;
    return children;
}

// The city as it was before the screen: its requests answered, then the
// screen and whatever it or its answers opened (dialogs, prompts, other
// screens) closed, so no row is timed over the leftovers of the rows before.
void settle() { cityvisit::backToCity(cityChildren()); }

void BM_OpenScreen(benchmark::State& state, int tag) {
    MainLayer* root = MainLayer::share();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        root->openByTag(tag);
        director->step(1);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

bool benchmarked(const screens::RowInfo& r) {
    return r.kind != screens::DIALOG && r.kind != screens::LOADER && screens::casterSlot(r.tag) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
    cityvisit::CityVisit visit;
    if (!visit.startServer() || !visit.enterCity({})) return 1;
    cityChildren() = MainLayer::share()->getChildren();
    int count = 0;
    const screens::RowInfo* rows = screens::rows(&count);
    for (int i = 0; i < count; ++i) {
        if (!benchmarked(rows[i])) continue;
        const std::string name = "BM_OpenScreen/" + std::to_string(rows[i].tag) + "/" + rows[i].className;
        benchmark::RegisterBenchmark(name.c_str(), &BM_OpenScreen, rows[i].tag)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    visit.leave();
    eng::setLogSink(nullptr);
    return 0;
}
