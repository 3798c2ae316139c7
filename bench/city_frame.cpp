// One frame of the club city: the seven buildings animating, the build
// hints bouncing, the energy and online-reward countdowns running; and the
// same with a tutorial talk typing over it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "FrameShare.h"

#include "city/CityHooks.h"
#include "city/FunctionButtons.h"
#include "city/MainUI.h"
#include "city/OpenFuncConfig.h"
#include "data/EntryBlocks.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/SpriteFrame.h"
#include "framework/Utils.h"
#include "guide/GuideConfig.h"
#include "guide/GuidePanels.h"

namespace {

void setUpCity() {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
    for (const char* sheet : {"mainui/deskcontroller/userpanel.plist", "mainui/deskcontroller/deskfuncbtns.plist"})
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    OpenFuncConfig::share()->loadFromFile(GAME_FIXTURES "/city/res/mainui/openFun.xml");
    city::setHooks(city::CityHooks());
    MNetData* d = MNetData::share();
    d->mUserInfo.lv = 20;  // every building may be built: the hints bounce
    d->city.buildings = {{109, 3}, {101, 1}};
    d->city.jingli_hot = 300;  // a long interval: the clock counts all along
    d->city.serverTime = 1000000;
    d->city.receiptTime = Utils::getCurrentTime();
    d->mUserInfo.curJingli = 10;
    d->mUserInfo.maxJingli = 100;
    d->mUserInfo.jlTime = d->city.serverTime;
    d->block<OnlineRewardBlock>().award = "P:1001:1";
    d->block<OnlineRewardBlock>().time = d->city.serverTime + 100000;

    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    MainUI* ui = MainUI::create();
    scene->addChild(ui);
    director->step(1);
    int ok = 0;
    ui->getUserButten()->NetCmdReceived(PT_GetOnlineRewardInfo, &ok);  // the online-reward countdown
    director->step(1);
}

void tearDownCity() {
    eng::Director::getInstance()->reset();
    MNetData::destroy();
    OpenFuncConfig::destroy();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::setLogSink(nullptr);
}

void BM_CityFrame(benchmark::State& state) {
    setUpCity();
    stepFramesReportingShare(state);  // the target: under 1 percent
    tearDownCity();
}
BENCHMARK(BM_CityFrame);

// A talk of a few rows typing a character every 0.05 s; a new talk starts
// whenever one is typed out, so every measured frame has one typing.
void BM_CityFrameWithTalk(benchmark::State& state) {
    setUpCity();
    TalkEvent talk;
    ContentNode line;
    line.text = std::string(120, 'w');
    for (int i = 0; i < 4; ++i) talk.pushContentNode(line);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    TalkPanel* panel = nullptr;
    auto restart = [&] {
        if (panel) panel->removeFromParentAndCleanup(true);
        panel = TalkPanel::create(&talk);
        scene->addChild(panel, 10000);
    };
    restart();
    eng::Director* director = eng::Director::getInstance();
    auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> paused(0);
    for (auto _ : state) {
        director->step(1);
        if (panel->isTypeWordOver()) {
            auto p = std::chrono::steady_clock::now();
            restart();
            paused += std::chrono::steady_clock::now() - p;
        }
    }
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start - paused;
    if (state.iterations() > 0)  // the target: under 1 percent
        state.counters["pct_of_16.7ms"] = spent.count() / static_cast<double>(state.iterations()) / 0.0167 * 100.0;
    tearDownCity();
}
BENCHMARK(BM_CityFrameWithTalk);

}  // namespace

BENCHMARK_MAIN();
