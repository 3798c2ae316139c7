// One world-road stage match as the demo plays it, replay included to full
// time (city, pre-match, start, report, intro, the match, results, city
// load, settlement, card draw, city): its wall time, which should stay
// under 5 s.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "MatchRoad.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "match/Match.h"

namespace {

void BM_MatchRoad(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    for (auto _ : state) {
        MatchRoadOptions o;
        o.res = GAME_DEMO_RES;
        MatchRoadResult r;
        std::ostringstream out;
        if (!playMatchRoad(o, r, out)) state.SkipWithError(r.failure.c_str());
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
        Match::releaseResources();
    }
    eng::setLogSink(nullptr);
}
BENCHMARK(BM_MatchRoad)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
