// The whole login road as the demo plays it (logo, update with one package,
// server list, manager creation, city load to step 100) against in-process
// stand-in servers: its wall time, which should stay well under 10 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "LoginRoad.h"
#include "eng/Log.h"

namespace {

void BM_LoginRoad(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    char tmpl[] = "/tmp/bench_road_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    for (auto _ : state) {
        LoginRoadOptions o;
        o.res = GAME_DEMO_RES;
        o.outDir = dir ? dir : "/tmp";
        LoginRoadResult r;
        std::ostringstream out;
        if (!playLoginRoad(o, r, out)) state.SkipWithError(r.failure.c_str());
    }
    eng::setLogSink(nullptr);
}
BENCHMARK(BM_LoginRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
