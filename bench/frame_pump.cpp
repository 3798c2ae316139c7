// One idle frame of the root layer's pump with 500 nodes in the scene.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "eng/Director.h"
#include "eng/Node.h"

namespace {

void BM_IdleFrameWith500Nodes(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->runWithScene(MainScene::share());
    MainLayer* root = MainLayer::share();
    // Ten screens of 49 nodes each: 502 nodes with the screens, the root and the scene.
    for (int s = 0; s < 10; ++s) {
        eng::Node* screen = eng::Node::create();
        root->addChild(screen, 0, 1100 + s);
        for (int i = 0; i < 49; ++i) {
            eng::Node* n = eng::Node::create();
            n->setPosition(static_cast<float>(i * 10), static_cast<float>(s * 40));
            screen->addChild(n, i % 3);
        }
    }
    director->step(1);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) director->step(1);
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Share of a 60 Hz frame (16.7 ms) in percent; the target is well under 1.
    if (state.iterations() > 0)
        state.counters["pct_of_16.7ms"] = spent.count() / static_cast<double>(state.iterations()) / 0.0167 * 100.0;
    MainScene::purge();
    MainLayer::purge();
    director->reset();
}
BENCHMARK(BM_IdleFrameWith500Nodes);

}  // namespace

BENCHMARK_MAIN();
