// The default command: runs the library's start-up headless for a number of
// frames on the virtual clock; `host run --help` lists its options.
// Frames run on the virtual clock, paced at real time while a transfer or a
// shell job is open. A restart asked by the library ends the run with
// "restart requested" and exit status 3.
#include <climits>
#include <cstdio>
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

int runApp(const HostArgs& args) {
    const bool verbose = args.has("--verbose");
    const HostSettings settings = hostSettings(args);
    applyServerSettings(settings);
    if (!applyUpdateSettings(settings)) return 2;
    eng::setLogVerbose(verbose);
    eng::setMissingOnce(!verbose);
    if (args.has("--res")) eng::FileUtils::getInstance()->setResourceRoot(args.text("--res"));
    DesktopShell* shell = installDesktopShell(settings);
    framereport::begin(args.has("--frame-stats"));

    AppDelegate app;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "error: the application did not start\n");
        return 1;
    }
    eng::Director* director = eng::Director::getInstance();
    const int openTag = static_cast<int>(args.number("--open", 0));
    if (openTag) MainLayer::share()->openByTag(openTag);
    const long frames = static_cast<long>(args.number("--frames", kDefaultFrames));
    const std::string snapshotPath = args.text("--snapshot");
    int rc = 0;
    long ran = 0;
    for (; ran < frames; ++ran) {
        stepFramePaced(shell);
        // The shell restarts the app: this run ends here.
        if (shell->restartRequested()) {
            std::printf("restart requested\n");
            rc = 3;
            ++ran;
            break;
        }
    }
    if (args.has("--dump")) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    bool snapshotFailed = !snapshotPath.empty() && !eng::writeSnapshot(nullptr, snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", snapshotPath.c_str());
    std::printf("ran %ld frames\n", ran);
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
                 {"--open", HostOption::Number, "TAG", "open this row of the screen table after start-up", LLONG_MIN,
                  LLONG_MAX, judgeScreenTag},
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
