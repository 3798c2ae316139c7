// The chat screen's frame with a flood waiting: 32 received texts parsed and
// laid out into channels 0 and 3, the lists already full at 200 lines
// (target: well under 1 ms a frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "chat/ChatController.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "net/MyDatabase.h"

namespace {

void BM_ChatFrameWithFlood(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/chat/res");
    // No chat server: the screen's client refuses the port at once.
    MyDatabase::share()->setChatPort("0");
    eng::Director::getInstance()->runWithScene(MainScene::share());
    MainLayer* root = MainLayer::share();
    root->setPumpHooks(MainLayer::PumpHooks());
    root->gotoChatController();
    ChatController* chat = root->getChatController();
    std::vector<std::string> texts;
    for (int i = 0; i < 32; ++i)
        texts.push_back("{\"id\":2,\"msg\":\"line " + std::to_string(i) +
                        " of the flood, long enough to wrap at least once in the list of seven hundred units\","
                        "\"name\":\"Writer\",\"uid\":" + std::to_string(1000 + i) + "}");
    for (int warm = 0; warm < 8; ++warm) {  // the lists full first
        for (const std::string& t : texts) chat->updateWithString(t);
        eng::Director::getInstance()->step(1);
    }
    for (auto _ : state) {
        for (const std::string& t : texts) chat->updateWithString(t);
        eng::Director::getInstance()->step(1);
    }
    root->goOutChatController();
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    MyDatabase::share()->setChatPort(MyDatabase::kDefaultChatPort);
}
BENCHMARK(BM_ChatFrameWithFlood)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
