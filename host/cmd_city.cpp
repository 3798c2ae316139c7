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

constexpr int kFramesAfterOpen = 75;  // past a page's one-second slide-in
constexpr int kSevenDays = 1139;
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

// A whole decimal number within [lo, hi], else false.
bool number(const std::string& v, long lo, long hi, int& out) {
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
}

bool parseOptions(const std::vector<std::string>& args, CityOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--res" || a == "--snapshot" || a == "--open" || a == "--guide-step" || a == "--arg") {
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
                if (!number(v, 0, 100000, out.guideStep)) {
                    std::fprintf(stderr, "error: --guide-step wants a step number, got '%s'\n", v.c_str());
                    return false;
                }
            } else if (a == "--arg") {
                int n = 0;
                if (!number(v, -2147483647L, 2147483647L, n)) {
                    std::fprintf(stderr, "error: --arg wants an int, got '%s'\n", v.c_str());
                    return false;
                }
                out.openArgs.push_back(n);
            } else {
                if (!number(v, 0, 100000, out.openTag) || !screens::row(out.openTag)) {
                    std::fprintf(stderr, "error: --open wants a screen tag of the table (1000..1155), got '%s'\n",
                                 v.c_str());
                    return false;
                }
            }
        } else if (a == "--dump") {
            out.dump = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        }
    }
    if (!out.openArgs.empty() && !out.openTag) {
        std::fprintf(stderr, "error: --arg gives an argument of --open TAG\n");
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
    if (ok && root->getChildByTag(kSevenDays)) {
        root->goOutDayInfo();
        eng::Director::getInstance()->step(opt.openTag ? 1 : kFramesAfterOpen);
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
                {{"--res", HostOption::Text, "DIR"},
                 {"--dump", HostOption::Flag, nullptr},
                 {"--snapshot", HostOption::Text, "FILE.png"},
                 {"--open", HostOption::Number, "TAG"},
                 {"--arg", HostOption::Number, "N"},
                 {"--guide-step", HostOption::Number, "N"},
                 {"--verbose", HostOption::Flag, nullptr},
                 {"--frame-stats", HostOption::Flag, nullptr}}};
    u.options.insert(u.options.end(), shellHostOptions().begin(), shellHostOptions().end());
    return u;
}

HostCommandRegistrar regCity("city",
                             "the club city after login, against an in-process stand-in server: [--res DIR] "
                             "[--dump] [--snapshot FILE.png] [--open TAG [--arg N]...] [--guide-step N] [--frame-stats]",
                             cityUsage(), &runCity);

}  // namespace
