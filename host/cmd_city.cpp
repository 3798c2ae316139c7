// host city: the club city as a player reaches it after logging in, against
// an in-process stand-in game server with a scripted account: the session
// set as the login leaves it, c=init/main, the staged load into the city and
// the calls that follow it; then, optionally, one more screen by its tag.
//   host city [--res DIR] [--dump] [--snapshot FILE.png] [--open TAG] [--guide-step N] [--verbose]
// --guide-step: the tutorial step the account stands at (its script step
// of that id plays on entering the city).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChatVisit.h"
#include "HostCommand.h"
#include "app/AppDelegate.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SceneDump.h"
#include "eng/Snapshot.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "shell_desktop.h"
#include "support/ScriptedAccount.h"
#include "support/StandInChatServer.h"
#include "support/StandInServer.h"

namespace {

constexpr const char* kServerArea = "10";
constexpr int kWaitMs = 15000;
constexpr int kFramesAfterOpen = 75;  // past a page's one-second slide-in
constexpr int kSettledFrames = 10;
// The demo club's chapter tasks: chapter 2, its second task ready for its reward.
constexpr const char* kTaskAnswer =
    R"({"code":0,"data":{"step":2,"main":[{"id":2001,"state":1,"jindu":[{"a":1,"b":1}]},)"
    R"({"id":2002,"state":2,"jindu":[{"a":5,"b":5}]}],"branch":[{"id":2101,"state":2,"jindu":[{"a":"","b":1}]}]}})";
constexpr int kTaskScreen = 1131;
constexpr int kLevelUpScreen = 1018;
constexpr int kMainStadium = 109;
constexpr int kChatScreen = 1076;
// A tutorial talk types a character every 0.05 s: three seconds of it.
constexpr int kTalkFrames = 180;

struct CityOptions {
    std::string resDir = GAME_DEMO_RES;
    bool dump = false;
    std::string snapshotPath;
    int openTag = 0;
    int guideStep = -1;  // as the server sent it
    bool verbose = false;
};

bool parseOptions(const std::vector<std::string>& args, CityOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--res" || a == "--snapshot" || a == "--open" || a == "--guide-step") {
            if (!hasValue || args[i + 1].empty()) {
                std::fprintf(stderr, "error: %s needs a value\n", a.c_str());
                return false;
            }
            const std::string& v = args[++i];
            if (a == "--res") {
                out.resDir = v;
            } else if (a == "--snapshot") {
                out.snapshotPath = v;
            } else if (a == "--guide-step") {
                char* end = nullptr;
                long step = std::strtol(v.c_str(), &end, 10);
                if (*end != '\0' || step < 0 || step > 100000) {
                    std::fprintf(stderr, "error: --guide-step wants a step number, got '%s'\n", v.c_str());
                    return false;
                }
                out.guideStep = static_cast<int>(step);
            } else {
                char* end = nullptr;
                long tag = std::strtol(v.c_str(), &end, 10);
                if (*end != '\0' || !screens::row(static_cast<int>(tag))) {
                    std::fprintf(stderr, "error: --open wants a screen tag of the table (1000..1155), got '%s'\n",
                                 v.c_str());
                    return false;
                }
                out.openTag = static_cast<int>(tag);
            }
        } else if (a == "--dump") {
            out.dump = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        }
    }
    return true;
}

// Frames (with the wall clock running for the HTTP worker) until `done` holds
// or the time is up.
// `paced`: one frame per 1/60 s of the wall clock.
template <class Done>
bool framesUntil(Done done, bool paced = false) {
    eng::Director* director = eng::Director::getInstance();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (paced) {
            stepFramePaced(nullptr);
        } else {
            director->step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

bool networkIdle() { return NetQueue::share()->size() == 0 && !MyDatabase::share()->isTransferOpen(); }

int runCity(const std::vector<std::string>& args) {
    CityOptions opt;
    if (!parseOptions(args, opt)) return 2;
    eng::setLogVerbose(opt.verbose);
    eng::FileUtils::getInstance()->setResourceRoot(opt.resDir);

    testsupport::StandInServer server;
    testsupport::ScriptedAccountConfig config;
    config.registered = true;
    testsupport::ScriptedAccount account(config);
    account.install(server);
    // What the stand-in account answers of the tutorial and the tasks.
    server.answer("task/leadStep", R"({"code":0,"data":{}})");
    server.answer("task/mainTask", kTaskAnswer);
    server.answer("state/getNum", R"({"code":0,"data":"1"})");
    if (!server.start()) {
        std::fprintf(stderr, "error: the stand-in game server did not start\n");
        return 1;
    }
    MyDatabase* db = MyDatabase::share();
    db->setUrlRootSetting(server.urlRoot());
    std::unique_ptr<testsupport::StandInChatServer> chat = chatvisit::startServer();
    if (!chat) {
        std::fprintf(stderr, "error: the stand-in chat server did not start\n");
        return 1;
    }
    installDesktopShell(args);

    AppDelegate app;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "error: the application did not start\n");
        return 1;
    }
    MainLayer* root = MainLayer::share();
    root->goOutLogo();  // the city is entered as a finished login leaves it
    db->setSid(account.openSession(kServerArea));
    db->setServerAreaId(kServerArea);

    db->RInitMainPacket();
    bool ok = framesUntil([&] { return server.requestCount() >= 1 && networkIdle(); });
    if (ok) {
        if (opt.guideStep >= 0) MNetData::share()->mUserInfo.guideStep = opt.guideStep;
        root->gotoMainUI(1);
        ok = framesUntil([&] { return !root->isLoading(); });
    }
    // The calls the city's entry sends one after another, each on the frame
    // after the answer before it: done once the network stays idle a while.
    int idleFrames = 0;
    if (ok) ok = framesUntil([&] { return (idleFrames = networkIdle() ? idleFrames + 1 : 0) > kSettledFrames; });
    if (!ok) std::fprintf(stderr, "error: the city was not reached in time\n");

    std::printf("calls:");
    for (const testsupport::RecordedRequest& r : server.requests()) std::printf(" %s", r.call.c_str());
    std::printf("\n");
    if (ok && opt.guideStep >= 0) eng::Director::getInstance()->step(kTalkFrames);
    if (ok && opt.openTag == kTaskScreen) {
        // As the task button opens it: on the answer of its call.
        db->RGetCurStepMainTask();
        ok = framesUntil([&] { return networkIdle() && root->getChildByTag(kTaskScreen); });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && opt.openTag == kChatScreen) {
        // The chat runs over its own connection: frames at real time until
        // the login's answer and the scripted line are on screen.
        root->gotoChatController();
        ok = framesUntil([&] { return chatvisit::exchangeShown(root); }, true);
        if (chatvisit::loginSentFor(*chat, db->getSid())) std::printf("chat: login sent\n");
        else ok = false;
        for (int i = 0; i < kFramesAfterOpen; ++i) stepFramePaced(nullptr);
        if (ok) chatvisit::describe(root, std::cout);
        else std::fprintf(stderr, "error: the chat exchange did not come through\n");
    } else if (ok && opt.openTag) {
        // The building screens name their building before they open the
        // level-up screen; here it is the main stadium.
        // The stand-in account's club has no levels under the real building
        // ids, so the demo club's are filed first.
        if (opt.openTag == kLevelUpScreen) {
            Building::mCurrentBuildingId = kMainStadium;
            MNetData::share()->city.buildings.insert({{109, 3}, {103, 2}, {101, 4}, {105, 1}, {106, 0}, {102, 1}});
        }
        root->openByTag(opt.openTag);
        eng::Director::getInstance()->step(kFramesAfterOpen);
    }
    eng::Director* director = eng::Director::getInstance();
    if (opt.dump) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    const bool snapshotFailed = !opt.snapshotPath.empty() && !eng::writeSnapshot(nullptr, opt.snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", opt.snapshotPath.c_str());
    std::fflush(stdout);
    if (root->getChatController()) {
        ok = chatvisit::close(root, std::cout) && ok;
        std::cout.flush();
    }
    chat->stop();

    MainScene::purge();
    MainLayer::purge();
    director->reset();
    server.stop();
    return ok && !snapshotFailed ? 0 : 1;
}

HostCommandRegistrar regCity("city",
                             "the club city after login, against an in-process stand-in server: [--res DIR] "
                             "[--dump] [--snapshot FILE.png] [--open TAG] [--guide-step N]",
                             &runCity);

}  // namespace
