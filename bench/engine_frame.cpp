// One idle frame of a 500-node scene, some nodes with running actions and
// schedules: the pump must cost a tiny part of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "eng/Engine.h"

namespace {

void BM_IdleFrame500Nodes(benchmark::State& state) {
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    eng::Scene* scene = eng::Scene::create();
    d->runWithScene(scene);
    eng::Layer* screen = eng::Layer::create();
    scene->addChild(screen);
    for (int i = 0; i < 500; ++i) {
        eng::Node* n = eng::Node::create();
        n->setPosition(static_cast<float>(i % 40) * 20.f, static_cast<float>(i / 40) * 20.f);
        n->setContentSize(eng::Size(16, 16));
        if (i % 10 == 0)
            n->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 360.f)));
        if (i % 50 == 0) n->schedule([](float) {}, 0.5f, "tick");
        screen->addChild(n, i % 3, i);
    }
    screen->scheduleUpdate();
    d->step(1);
    for (auto _ : state) d->step(1);
    d->reset();
}
BENCHMARK(BM_IdleFrame500Nodes);

}  // namespace

BENCHMARK_MAIN();
