// The position guide's pack: answer 104 with a page of 20 books, parsed,
// dispatched and drawn on the next frame, the two pages in turn so every
// cell changes its book (target: under one 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <string>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "squad/PlayerTables.h"
#include "tactics/PositionGuide.h"
#include "tactics/PositionGuideBlock.h"
#include "tactics/PositionGuideConfig.h"

namespace {

// Builds the answer as text. Positions continue across pages: page 1 holds 1 to 20 and page 2
// holds 21 to 40. On page 2, k = 3 gives pos 24, id 524, bid 2004 and lv 4. The two pages share no
// id, bid or position.
std::string pageAnswer(int page) {
    std::string books;
    for (int k = 0; k < 20; ++k) {
        const int pos = 20 * (page - 1) + k + 1;
        books += std::string(k ? "," : "") + R"({"id":)" + std::to_string(500 + pos) + R"(,"bid":)" +
                 std::to_string(page == 1 ? 2001 + k % 2 : 2003 + k % 2) + R"(,"pos":)" + std::to_string(pos) +
                 R"(,"lv":)" + std::to_string(1 + k % 9) + R"(,"pzhi":1,"buff":"P1:5:1,P2:7:1","nbuff":"P1:6:1,P2:8:1"})";
    }
    return std::string(R"({"code":0,"data":{"num":40,"page":)") + std::to_string(page) + R"(,"max":20,"book":[)" +
           books + "]}}";
}

void BM_PositionGuidePackPage(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/tactics/res");
    PositionGuideConfig::share()->loadFromFile(GAME_FIXTURES "/tactics/postion_train_config.xml");
    // Defines P1 and P2, the two attribute keys the books' buff strings use.
    PlayerAttrInfoConfig::share()->loadFromBytes("<attrs><list><P1>Shooting</P1><P2>Passing</P2></list></attrs>");
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->runWithScene(MainScene::share());
    MyDatabase* db = MyDatabase::share();
    // Page 1 is parsed before the guide opens, so its data is already there for the first frames.
    db->ParseTacticsPositionGuideShowBooks(pageAnswer(1));
    MainLayer* ml = MainLayer::share();
    ml->gotoTacticsPositionGuide();
    director->step(2);
    // Page 2 comes first because page 1 is already showing; otherwise the first iteration would
    // redraw the same books. Both texts are built here to keep string building out of the timing.
    const std::string answers[2] = {pageAnswer(2), pageAnswer(1)};
    int turn = 0;
    for (auto _ : state) {
        // Parsing comes first, then the dispatch that announces the answer, then one frame that
        // draws it; all three are timed.
        db->ParseTacticsPositionGuideShowBooks(answers[turn]);
        db->Dispatch(PT_TacticsPositionGuideShowBooks, nullptr);
        director->step(1);
        turn ^= 1;
    }
    benchmark::DoNotOptimize(ml->getChildByTag(1068));
    // The scene and layer are purged before the data and config singletons the guide was set up
    // with.
    MainScene::purge();
    MainLayer::purge();
    director->reset();
    MNetData::destroy();
    PositionGuideConfig::destroy();
    PlayerAttrInfoConfig::destroy();
    eng::setLogSink(nullptr);
}

}  // namespace

BENCHMARK(BM_PositionGuidePackPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
