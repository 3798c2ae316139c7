// One idle frame of the root layer's pump with 500 nodes in the scene.
#include <benchmark/benchmark.h>

#include "FrameShare.h"

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "competitions/CCupFast.h"
#include "data/CupState.h"
#include "data/MNetData.h"
#include "net/NetQueue.h"
#include "widgets/MEditText.h"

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
    stepFramesReportingShare(state);  // the target: well under 1 percent
    MainScene::purge();
    MainLayer::purge();
    director->reset();
}
BENCHMARK(BM_IdleFrameWith500Nodes);

// The same frame with the cup sweep open and running: its one-second tick
// is the only per-frame work it adds.
void BM_FrameWithCupSweepRunning(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->runWithScene(MainScene::share());
    MainLayer* root = MainLayer::share();
    root->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
    CupFastState& f = MNetData::share()->block<CupBlock>().fast;
    f.time = 60;
    f.maxNum = 10;
    root->gotoCupFast(1);
    if (CCupFast* sweep = root->getCupFast()) {
        sweep->countField()->setInputText("10");
        sweep->update(1.f);
        sweep->NetCmd_Start_CupFast_Callback();
    }
    director->step(1);
    stepFramesReportingShare(state);  // the target: under 1 percent
    NetQueue::share()->clear();
    MainScene::purge();
    MainLayer::purge();
    MNetData::destroy();
    director->reset();
}
BENCHMARK(BM_FrameWithCupSweepRunning);

}  // namespace

BENCHMARK_MAIN();
