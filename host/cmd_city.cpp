// host city: the club city as a player reaches it after logging in, against
// an in-process stand-in game server with a scripted account: the session
// set as the login leaves it, c=init/main, the staged load into the city and
// the calls that follow it; then, optionally, one more screen by its tag, as
// a player reaches it (OpenScreen.h). `host city --help` lists its options.
#include <climits>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ChatVisit.h"
#include "CityVisit.h"
#include "FrameReport.h"
#include "HostCommand.h"
#include "OpenScreen.h"
#include "app/ScreenSlots.h"
#include "app/MainLayer.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/SceneDump.h"
#include "eng/Snapshot.h"
#include "net/MyDatabase.h"
#include "shell_desktop.h"

namespace {

// A tutorial talk types a character every 0.05 s: three seconds of it.
constexpr int kTalkFrames = 180;

int runCity(const HostArgs& args) {
    const int openTag = static_cast<int>(args.number("--open", 0));
    std::vector<int> openArgs;
    for (long long n : args.numbers("--arg")) openArgs.push_back(static_cast<int>(n));
    if (!openArgs.empty() && !openTag) return refuseHostLine("city", "--arg gives an argument of --open TAG");
    const int guideStep = static_cast<int>(args.number("--guide-step", -1));  // -1: as the server sent it
    const bool verbose = args.has("--verbose");
    eng::setLogVerbose(verbose);
    eng::setMissingOnce(!verbose);
    eng::FileUtils::getInstance()->setResourceRoot(args.text("--res", GAME_DEMO_RES));

    cityvisit::CityVisit visit;
    if (!visit.startServer()) return 1;
    framereport::begin(args.has("--frame-stats"));
    bool ok = visit.enterCity(hostSettings(args), guideStep);
    MainLayer* root = MainLayer::share();

    if (ok && guideStep >= 0) eng::Director::getInstance()->step(kTalkFrames);
    // The seven-day targets open by themselves after login; they are put
    // away, as a player (and the demo road) does first, so the city itself
    // is seen, or the screen asked for by --open (1139 opens them again).
    if (ok && root->getChildByTag(cityvisit::kSevenDayTargets)) {
        ok = cityvisit::closeSevenDayTargets();
        if (!ok) std::fprintf(stderr, "error: the seven-day targets did not close\n");
        else if (!openTag) eng::Director::getInstance()->step(cityvisit::kSlideInFrames);
    }
    if (ok && openTag) {
        ok = cityvisit::openScreen(visit, openTag, openArgs);
        if (!ok) std::fprintf(stderr, "error: screen %d did not open in time\n", openTag);
        if (openTag == chatvisit::kChatScreen) {
            if (ok) std::printf("chat: login sent\n");
            if (ok) chatvisit::describe(root, std::cout);
            else std::fprintf(stderr, "error: the chat exchange did not come through\n");
        }
    }
    // The calls of the entry and of the screen opened, in order.
    std::printf("calls: %s\n", visit.calls().c_str());
    eng::Director* director = eng::Director::getInstance();
    if (args.has("--dump")) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    const std::string snapshotPath = args.text("--snapshot");
    const bool snapshotFailed = !snapshotPath.empty() && !eng::writeSnapshot(nullptr, snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", snapshotPath.c_str());
    framereport::print();
    std::fflush(stdout);
    if (root->getChatController()) {
        ok = chatvisit::close(root, std::cout) && ok;
        std::cout.flush();
    }

    visit.leave();
    return ok && !snapshotFailed ? 0 : 1;
}

HostUsage cityUsage() {
    HostUsage u{{},
                {{"--res", HostOption::Text, "DIR", "the resource folder (default: host/demo_res)"},
                 {"--dump", HostOption::Flag, nullptr, "print the scene tree at the end"},
                 {"--snapshot", HostOption::Text, "FILE.png", "write a picture of the screen at the end"},
                 {"--open", HostOption::Number, "TAG", "open this row of the screen table as a player reaches it",
                  LLONG_MIN, LLONG_MAX, judgeScreenTag},
                 {"--arg", HostOption::Number, "N", "an int argument of the opened row's opener, in order (repeatable)",
                  -2147483647LL, 2147483647LL},
                 {"--guide-step", HostOption::Number, "N", "the tutorial step the account stands at", 0, 100000},
                 {"--verbose", HostOption::Flag, nullptr, "every log line, and every line about a missing file"},
                 {"--frame-stats", HostOption::Flag, nullptr, "end with the frame times and the peak memory"}}};
    u.options.insert(u.options.end(), shellHostOptions().begin(), shellHostOptions().end());
    return u;
}

HostCommandRegistrar regCity("city", "the club city after login, against in-process stand-in servers", cityUsage(),
                             &runCity);

}  // namespace
