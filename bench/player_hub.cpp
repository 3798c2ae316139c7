// The my-players hub with a squad of 60: opening it (list, big image,
// attribute panel) and turning its pages (target: each under one 16.7 ms
// frame).
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "data/FormationData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "squad/CMyPlayerInfo.h"
#include "squad/PlayerTables.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"

namespace {

constexpr int kSquad = 60;

// Tables, the screen creator and the squad are in place before the scene runs. The creator has to
// be filled in on each set-up, since tearDown() clears the screen table.
void setUpHub() {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
    FormationData::share()->loadFromFile(GAME_FIXTURES "/squad/teamFormation_config.xml");
    PlayerAbilityValueConfig::share()->loadFromFile(GAME_FIXTURES "/squad/skillPro.xml");
    screens::fill<screens::Op::gotoMyPlayerInfo>(&CMyPlayerInfo::create);
    MNetData* d = MNetData::share();
    d->formation.key = 77;
    for (int k = 1; k <= kSquad; ++k) {
        SPlayerBaseInfo p;
        p.key = k;
        p.fname = p.name = "Player " + std::to_string(k);
        // The remainders vary the rows: pt runs 1 to 4, lv 10 to 39, slv 1 to 5 and qlv 2 to 5.
        // Player 7, for example, gets pt 4, lv 17, slv 3, qlv 5 and adv 1.
        p.pt = 1 + k % 4;
        p.lv = 10 + k % 30;
        p.slv = 1 + k % 5;
        p.qlv = 2 + k % 4;
        p.adv = k % 2;
        // All five averages of a player are equal and run from 0 to 35 in steps of 5.
        p.P1avg = p.P2avg = p.P3avg = p.P4avg = p.P5avg = 5 * (k % 8);
        d->squad.players[k] = p;
        // Only keys 1 to 18 enter the line-up; the other 42 players are in the squad alone.
        if (k <= 18) d->formation.lineup.push_back(k);
    }
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->runWithScene(MainScene::share());
}

// Screens are purged before the tables they were set up with are destroyed, and the log sink comes
// back last, so the teardown itself stays quiet.
void tearDown() {
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    screens::clearAll();
    DialogOps::clearMasks();
    MNetData::destroy();
    FormationData::destroy();
    PlayerAbilityValueConfig::destroy();
    eng::setLogSink(nullptr);
}

void BM_PlayerHubOpen(benchmark::State& state) {
    setUpHub();
    MainLayer* ml = MainLayer::share();
    timeOpening(
        state,
        [ml] {
            ml->gotoMyPlayerInfo();
            benchmark::DoNotOptimize(ml->getMyPlayerInfo());
        },
        [ml] { ml->goOutMyPlayerInfo(); });
    tearDown();
}

// The hub is opened once outside the loop, and its page carries over from one iteration to the
// next.
void BM_PlayerHubPageTurn(benchmark::State& state) {
    setUpHub();
    MainLayer* ml = MainLayer::share();
    ml->gotoMyPlayerInfo();
    CMyPlayerInfo* hub = ml->getMyPlayerInfo();
    bool forward = true;
    for (auto _ : state) {
        // One page a turn: forward to the last of the ten pages, back to the first.
        if (hub->page() == hub->pageCount()) forward = false;
        // Checked after the last-page test, so with a single page the direction stays forward.
        // With ten pages a full cycle is nine turns forward and nine back.
        if (hub->page() == 1) forward = true;
        hub->btnPage(forward ? hub->rightArrow() : hub->leftArrow());
        benchmark::DoNotOptimize(hub->currentKey());
    }
    tearDown();
}

}  // namespace

BENCHMARK(BM_PlayerHubOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerHubPageTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
