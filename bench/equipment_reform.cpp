// One frame of the equipment reform screen with the strengthen cool-down
// running and a player page of six starters in view (target: under 1% of a
// 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <string>

#include "FrameShare.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "items/CEquipmentReform.h"
#include "items/ItemsBlock.h"

namespace {

void BM_EquipmentReformFrame(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    // Every piece of equipment below carries this row's id, 3001, and the row's equipLevel 3 is
    // also the key filled in m_equipConfig.
    auto* row = new Item();
    row->id = 3001;
    row->name = "Boots";
    row->equipLevel = 3;
    ItemData::share()->addItem("3001", row);
    MNetData* d = MNetData::share();
    for (int p = 0; p < 6; ++p) {
        SPlayerBaseInfo player;
        player.key = 500 + p;
        player.fname = "Player " + std::to_string(p);
        player.equip = {0, 0, 0, 0, 0, 0};
        for (int s = 1; s <= 5; ++s) {
            SItemInfo it;
            // Keys are unique because s stays below 10: player 2, slot 4 gets 1024. Slot 0 of
            // equip stays 0.
            it.key = 1000 + 10 * p + s;
            it.id = 3001;
            it.lv = 5;
            it.bag = 2;
            it.equ.resize(3);
            d->bag.m_allItemInfo[it.key] = it;
            d->bag.m_allItemkey.push_back(it.key);
            player.equip[static_cast<size_t>(s)] = it.key;
        }
        // The map stores a copy, so the equip keys must be filled in before this.
        d->squad.players[player.key] = player;
        d->formation.lineup.push_back(player.key);
    }
    ItemsBlock& w = d->block<ItemsBlock>();
    w.m_equipConfig[3] = {3, 40, 1.5f, 1.5f};
    // An hour ahead, so the cool-down doesn't run out while frames are timed.
    w.m_equipStime = d->currentServerTime() + 3600;
    w.m_equipSlock = true;
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->runWithScene(MainScene::share());
    MainLayer* ml = MainLayer::share();
    ml->gotoEquipmentReform();
    eng::Director::getInstance()->step(90);  // past the slide-in
    // After the error the library runs no timed iterations, but the clean-up below still happens.
    if (!ml->getEquipmentReform()) state.SkipWithError("the reform screen did not open");
    stepFramesReportingShare(state);
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    // The function can be called more than once; without this the next call would append the same
    // keys to the lineup and the bag list again.
    MNetData::destroy();
    ItemData::destroy();
    eng::setLogSink(nullptr);
}

}  // namespace

BENCHMARK(BM_EquipmentReformFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
