// One frame of the training formation with the renewal countdown running,
// the plane in flight and auto training waiting for its next round (target:
// under 1% of a 16.7 ms frame, about 167 us).
#include <benchmark/benchmark.h>

#include <string>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/NetQueue.h"
#include "tactics/TacticsBlock.h"
#include "tactics/TrainingFormation.h"

namespace {

void BM_TrainingFormationFrame(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->runWithScene(MainScene::share());
    MainLayer* ml = MainLayer::share();
    ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
    MNetData* d = MNetData::share();
    d->city.serverTime = 1000000;
    d->city.receiptTime = Utils::getCurrentTime();
    d->city.buildings[106] = 5;
    TacticsFormationLevelUpSC& s = d->block<TacticsBlock>().levelUp;
    s.id = 1;
    s.yqh = 1000;
    s.mid = 1;
    s.time = 1000000 + 3600;  // an hour to go: the countdown runs every frame
    for (int i = 0; i < 10; ++i) {
        TacticsFormationLevelUpTeamSC t;
        t.id = i + 1;
        t.dlid = 1;
        t.exp = i == 9 ? 0 : 10;
        s.team.push_back(t);
    }
    ml->gotoTacticsTrainingFormation();
    auto* t = dynamic_cast<TrainingFormation*>(ml->getChildByTag(1063));
    if (!t) {
        state.SkipWithError("the training formation did not open");
        return;
    }
    eng::Director::getInstance()->step(70);  // past the slide-in
    t->btn_AutoTraining_Callback(nullptr);
    NetQueue::share()->clear();
    s.mid = 2;
    s.landChange = true;  // the draw ends in a flight
    t->startDraw();
    // A round (pointer, flight, the wait before the next draw) lasts under
    // ten seconds: a new one starts every 600 frames, so each frame measured
    // has the pointer or the plane moving.
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 600 == 0) {
            state.PauseTiming();
            NetQueue::share()->clear();
            s.landChange = true;
            t->startDraw();
            state.ResumeTiming();
        }
        eng::Director::getInstance()->step(1);
    }
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    NetQueue::share()->clear();
    MNetData::destroy();
    eng::setLogSink(nullptr);
}
BENCHMARK(BM_TrainingFormationFrame);

}  // namespace

BENCHMARK_MAIN();
