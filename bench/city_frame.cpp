// One frame of the club city: the seven buildings animating, the build
// hints bouncing, the energy and online-reward countdowns running.
#include <benchmark/benchmark.h>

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

namespace {

void BM_CityFrame(benchmark::State& state) {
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

    stepFramesReportingShare(state);  // the target: under 1 percent
    director->reset();
    MNetData::destroy();
    OpenFuncConfig::destroy();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::setLogSink(nullptr);
}
BENCHMARK(BM_CityFrame);

}  // namespace

BENCHMARK_MAIN();
