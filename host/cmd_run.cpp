// The default command: runs the library's start-up headless for a number of
// frames on the virtual clock and, with --dump, prints the scene tree.
//   host [run] --res DIR [--frames N] [--open TAG] [--dump] [--snapshot FILE.png] [--verbose] [--frame-stats]
//              [shell options]
// --open TAG opens that row of the screen table (value-initialised arguments)
// right after start-up.
//   server settings: [--url-root URL] [--chat-host H] [--chat-port P]
//   update settings: [--update-url URL] [--so-key HEX]; shell: [--account NAME] [--install-dir DIR]
// Frames run on the virtual clock, paced at real time while a transfer or a
// shell job is open. A restart asked by the library ends the run with
// "restart requested" and exit status 3.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameReport.h"
#include "HostCommand.h"
#include "app/AppDelegate.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SceneDump.h"
#include "net/MyDatabase.h"
#include "eng/Snapshot.h"
#include "platform/desktop/DesktopShell.h"
#include "shell_desktop.h"

namespace {

constexpr int kDefaultFrames = 60;

struct RunOptions {
    std::string resDir;
    int frames = kDefaultFrames;
    bool dump = false;
    std::string snapshotPath;  // a picture of the screen after the frames
    bool verbose = false;
    int openTag = 0;  // 0: open nothing
};

// The command checked the line's form; the values are judged here. False
// (refused) for a tag the screen table lacks; the options of the desktop
// shell are left to it.
bool parseOptions(const std::vector<std::string>& args, RunOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--res" && hasValue) {
            out.resDir = args[++i];
        } else if (a == "--frames" && hasValue) {
            out.frames = std::atoi(args[++i].c_str());
        } else if (a == "--snapshot" && hasValue) {
            out.snapshotPath = args[++i];
        } else if (a == "--open" && hasValue) {
            const std::string& v = args[++i];
            out.openTag = std::atoi(v.c_str());
            if (!screens::row(out.openTag)) {
                refuseHostLine("run", "--open wants a screen tag of the table (1000..1155), got '" + v + "'");
                return false;
            }
        } else if (a == "--dump") {
            out.dump = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        }
    }
    return true;
}

int runApp(const std::vector<std::string>& args) {
    RunOptions opt;
    if (!parseOptions(args, opt)) return 2;
    if (!applyServerSettings(args) || !applyUpdateSettings(args)) return 2;
    eng::setLogVerbose(opt.verbose);
    eng::setMissingOnce(!opt.verbose);
    if (!opt.resDir.empty()) eng::FileUtils::getInstance()->setResourceRoot(opt.resDir);
    DesktopShell* shell = installDesktopShell(args);
    framereport::begin(args);

    AppDelegate app;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "error: the application did not start\n");
        return 1;
    }
    eng::Director* director = eng::Director::getInstance();
    if (opt.openTag) MainLayer::share()->openByTag(opt.openTag);
    int rc = 0, ran = 0;
    for (; ran < opt.frames; ++ran) {
        stepFramePaced(shell);
        // The shell restarts the app: this run ends here.
        if (shell->restartRequested()) {
            std::printf("restart requested\n");
            rc = 3;
            ++ran;
            break;
        }
    }
    if (opt.dump) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    bool snapshotFailed = !opt.snapshotPath.empty() && !eng::writeSnapshot(nullptr, opt.snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", opt.snapshotPath.c_str());
    std::printf("ran %d frames\n", ran);
    framereport::print();
    std::fflush(stdout);

    MainScene::purge();
    MainLayer::purge();
    director->reset();
    DesktopShell::uninstall();
    return rc ? rc : (snapshotFailed ? 1 : 0);
}

HostUsage runUsage() {
    HostUsage u{{},
                {{"--res", HostOption::Text, "DIR", "the resource folder (default: the current folder)"},
                 {"--frames", HostOption::Number, "N", "run N frames (default 60)", 0, 10000000},
                 {"--open", HostOption::Number, "TAG", "open this row of the screen table after start-up", 0, 100000},
                 {"--dump", HostOption::Flag, nullptr, "print the scene tree at the end"},
                 {"--snapshot", HostOption::Text, "FILE.png", "write a picture of the screen at the end"},
                 {"--verbose", HostOption::Flag, nullptr, "every log line, and every line about a missing file"},
                 {"--frame-stats", HostOption::Flag, nullptr, "end with the frame times and the peak memory"}}};
    for (const auto* more : {&serverHostOptions(), &shellHostOptions()})
        u.options.insert(u.options.end(), more->begin(), more->end());
    return u;
}

HostCommandRegistrar regRun("run", "the library's start-up, headless, for a number of frames", runUsage(), &runApp);

}  // namespace
