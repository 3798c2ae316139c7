// host city: the club city as a player reaches it after logging in, against
// an in-process stand-in game server with a scripted account: the session
// set as the login leaves it, c=init/main, the staged load into the city and
// the calls that follow it; then, optionally, one more screen by its tag.
//   host city [--res DIR] [--dump] [--snapshot FILE.png] [--open TAG [--arg N]...] [--guide-step N] [--verbose] [--frame-stats]
// --open opens a row of the screen table as a player reaches it
// (OpenScreen.h); --arg N (repeatable) gives the opener's int arguments.
// --guide-step: the tutorial step the account stands at (its script step
// of that id plays on entering the city).
#include <cstdio>
#include <cstdlib>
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

struct CityOptions {
    std::string resDir = GAME_DEMO_RES;
    bool dump = false;
    std::string snapshotPath;
    int openTag = 0;
    std::vector<int> openArgs;
    int guideStep = -1;  // as the server sent it
    bool verbose = false;
};

// The command checked the line's form; the values are judged here.
bool parseOptions(const std::vector<std::string>& args, CityOptions& out) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--res" && a != "--snapshot" && a != "--open" && a != "--guide-step" && a != "--arg") continue;
        const std::string& v = args[++i];
        if (a == "--res") {
            out.resDir = v;
        } else if (a == "--snapshot") {
            out.snapshotPath = v;
        } else if (a == "--guide-step") {
            out.guideStep = std::atoi(v.c_str());
        } else if (a == "--arg") {
            out.openArgs.push_back(std::atoi(v.c_str()));
        } else {
            out.openTag = std::atoi(v.c_str());
            if (!screens::row(out.openTag)) {
                refuseHostLine("city", "--open wants a screen tag of the table (1000..1155), got '" + v + "'");
                return false;
            }
        }
    }
    for (const std::string& a : args) {
        out.dump = out.dump || a == "--dump";
        out.verbose = out.verbose || a == "--verbose";
    }
    if (!out.openArgs.empty() && !out.openTag) {
        refuseHostLine("city", "--arg gives an argument of --open TAG");
        return false;
    }
    return true;
}

int runCity(const std::vector<std::string>& args) {
    CityOptions opt;
    if (!parseOptions(args, opt)) return 2;
    eng::setLogVerbose(opt.verbose);
    eng::setMissingOnce(!opt.verbose);
    eng::FileUtils::getInstance()->setResourceRoot(opt.resDir);

    cityvisit::CityVisit visit;
    if (!visit.startServer()) return 1;
    framereport::begin(args);
    bool ok = visit.enterCity(args, opt.guideStep);
    MainLayer* root = MainLayer::share();

    if (ok && opt.guideStep >= 0) eng::Director::getInstance()->step(kTalkFrames);
    // The seven-day targets open by themselves after login; they are put
    // away, as a player (and the demo road) does first, so the city itself
    // is seen, or the screen asked for by --open (1139 opens them again).
    if (ok && root->getChildByTag(cityvisit::kSevenDayTargets)) {
        ok = cityvisit::closeSevenDayTargets();
        if (!ok) std::fprintf(stderr, "error: the seven-day targets did not close\n");
        else if (!opt.openTag) eng::Director::getInstance()->step(cityvisit::kSlideInFrames);
    }
    if (ok && opt.openTag) {
        ok = cityvisit::openScreen(visit, opt.openTag, opt.openArgs);
        if (!ok) std::fprintf(stderr, "error: screen %d did not open in time\n", opt.openTag);
        if (opt.openTag == chatvisit::kChatScreen) {
            if (ok) std::printf("chat: login sent\n");
            if (ok) chatvisit::describe(root, std::cout);
            else std::fprintf(stderr, "error: the chat exchange did not come through\n");
        }
    }
    // The calls of the entry and of the screen opened, in order.
    std::printf("calls: %s\n", visit.calls().c_str());
    eng::Director* director = eng::Director::getInstance();
    if (opt.dump) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    const bool snapshotFailed = !opt.snapshotPath.empty() && !eng::writeSnapshot(nullptr, opt.snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", opt.snapshotPath.c_str());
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
                 {"--open", HostOption::Number, "TAG", "open this row of the screen table as a player reaches it", 0, 100000},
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
