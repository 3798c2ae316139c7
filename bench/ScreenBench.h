#pragma once
// Times opening a screen once per iteration; closing it and the frame that
// frees it are left out of the time.
#include <benchmark/benchmark.h>

#include "eng/Director.h"

template <class Open, class Close>
void timeOpening(benchmark::State& state, Open open, Close close) {
    for (auto _ : state) {
        open();
        state.PauseTiming();
        close();
        eng::Director::getInstance()->step(1);
        state.ResumeTiming();
    }
}
