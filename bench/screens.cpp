// Opening every screen the table has filled, over the club city as `host
// city` builds it (the stand-in game server, the scripted account, the
// city's entry calls): the opener with the screen's first frame, one
// benchmark a row. Closing it, the frame that frees it and the answers its
// requests bring are left out of the time. Rows join as their creators are
// filled; nothing here names a screen.
#include <benchmark/benchmark.h>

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

// Settled again after a screen: its requests answered, their screens closed.
void settle(MainLayer* root, int tag) {
    cityvisit::framesUntil([] { return cityvisit::networkIdle(); });
    root->removeChildByTag(tag, true);
    eng::Director::getInstance()->step(1);
}

void BM_OpenScreen(benchmark::State& state, int tag) {
    MainLayer* root = MainLayer::share();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        root->openByTag(tag);
        director->step(1);
        state.PauseTiming();
        settle(root, tag);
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
