// The full pack load (init/data, a bag of 300 items) through the answer
// envelope against the bare JSON parse of the same text (target: at most
// 1.5 times), and one line-up recompute of the line-up screen: totals and
// team strength after an edit (target: under 0.1 ms).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "AnswerBench.h"
#include "data/FormationData.h"
#include "data/MNetData.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "squad/LineupModel.h"

namespace {

const std::string& packAnswer() {
    static const std::string t = [] {
        std::ostringstream o;
        o << "{\"code\":0,\"msg\":\"\",\"data\":[";
        for (int i = 0; i < 300; ++i) o << (i ? "," : "") << benchBagItem(i);
        o << "],\"upsert\":{\"mail\":2,\"M\":\"1:qiubi:100,1:euro:20\"}}";
        return o.str();
    }();
    return t;
}

void BM_PackBareJsonParse(benchmark::State& state) { benchBareJsonParse(state, packAnswer()); }

// As the network step runs it: envelope, parser, fill, the mail-count request queued.
void BM_PackLoadAnswer(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    benchEnvelopeAnswer(state, InitPackDataReq::mInstance, packAnswer());
    state.counters["items"] = static_cast<double>(MNetData::share()->bag.m_allItemInfo.size());
}

// A squad of 60 on a 4-4-2 with a full bench: one swap, then what the
// screen recomputes before it redraws.
void BM_LineupRecompute(benchmark::State& state) {
    LayoutType layout;
    layout.lines = {4, 4, 2};
    const std::vector<int> types = lineup::slotTypes(&layout);
    for (size_t i = 0; i < types.size(); ++i) {
        FPosition p;
        p.slot = static_cast<int>(i) + 1;
        p.line = types[i];
        layout.showPositions[std::to_string(i + 1)] = p;
    }
    lineup::Squad squad;
    std::vector<int> hero;
    for (int k = 1; k <= 60; ++k) {
        SPlayerBaseInfo p;
        p.key = k;
        p.pt = 1 + k % 4;
        p.AP = 900 + k;
        p.pay = 50;
        p.group = {1, 2, 3};
        p.grp = {2};
        squad[k] = p;
        if (k <= 18) hero.push_back(k);
    }
    lineup::Lineup l = lineup::split(hero, 7, squad);
    for (auto _ : state) {
        lineup::apply(l, {lineup::List::Starters, 3}, {lineup::List::Bench, 2}, 7);
        const lineup::Totals t = lineup::totals(l, squad);
        const int ap = lineup::teamStrength(&layout, l.first, squad);
        benchmark::DoNotOptimize(t.wage + ap);
    }
}

}  // namespace

BENCHMARK(BM_PackBareJsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackLoadAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineupRecompute)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
