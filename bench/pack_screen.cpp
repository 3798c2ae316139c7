// The pack window with 120 items: opening it on the container view, and
// switching to a category view of 120 items (target: each under one
// 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "items/CMyPack.h"
#include "widgets/MButton.h"

namespace {

// Fills the shared tables and the bag before the scene runs, so the pack window finds its 120
// items when it opens. tearDown() undoes this, and each benchmark calls the pair once.
void setUpPack() {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/items/res");
    auto* row = new Item();
    row->id = 5001;
    row->icon = "ball";
    row->stackLimit = 99;
    row->packTab = 2;
    ItemData::share()->addItem("5001", row);
    MNetData* d = MNetData::share();
    for (int k = 0; k < 120; ++k) {
        SItemInfo i;
        i.key = 1000 + k;
        i.id = 5001;
        i.num = k + 1;
        i.bag = 1;
        // Spreads the items over four blocks of 30 positions: k = 0 gives 100, k = 29 gives 129, k
        // = 30 gives 200 and k = 119 gives 429.
        i.pos = 100 + (k / 30) * 100 + k % 30;
        d->bag.m_allItemInfo[i.key] = i;
        d->bag.m_allItemkey.push_back(i.key);
        d->fileIntoPack(i);
    }
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->runWithScene(MainScene::share());
}

// The scene and the layer go before the data singletons, so the screens are gone by the time their
// tables are destroyed.
void tearDown() {
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    MNetData::destroy();
    ItemData::destroy();
    eng::setLogSink(nullptr);
}

void BM_PackOpen(benchmark::State& state) {
    setUpPack();
    MainLayer* ml = MainLayer::share();
    timeOpening(
        state,
        [ml] {
            ml->gotoMyPack();
            benchmark::DoNotOptimize(ml->getMyPack());
        },
        [ml] { ml->goOutMyPack(); });
    tearDown();
}

// The window is opened before the loop, so only the view change is timed.
void BM_PackCategorySwitch(benchmark::State& state) {
    setUpPack();
    MainLayer* ml = MainLayer::share();
    ml->gotoMyPack();
    CMyPack* pack = ml->getMyPack();
    int view = 0;
    for (auto _ : state) {
        // Starts at 0 and alternates 2, 0, 2, so an iteration does not select the view that is
        // already showing.
        view = view == 2 ? 0 : 2;  // category 2 (all 120 items) and back to the containers
        pack->Btn_PackMainSelect_Callback(pack->viewToggle(view));
    }
    tearDown();
}

}  // namespace

BENCHMARK(BM_PackOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackCategorySwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
