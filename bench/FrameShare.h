#pragma once
// Steps the director once per benchmark iteration and reports the share of a
// 60 Hz frame (16.7 ms) the steps took, in percent.
#include <benchmark/benchmark.h>

#include <chrono>

#include "eng/Director.h"

inline void stepFramesReportingShare(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) director->step(1);
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["pct_of_16.7ms"] = spent.count() / static_cast<double>(state.iterations()) / 0.0167 * 100.0;
}
