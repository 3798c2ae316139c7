// The default command: runs the library's start-up headless for a number of
// frames on the virtual clock and, with --dump, prints the scene tree.
//   host [run] --res DIR [--frames N] [--open TAG] [--dump] [--snapshot FILE.png] [--verbose] [shell options]
// --open TAG opens that row of the screen table (value-initialised arguments)
// right after start-up.
//   server settings: [--url-root URL] [--chat-host H] [--chat-port P]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// False (with a message) for a malformed option; unknown options belong to
// the desktop shell and are left to it.
bool parseOptions(const std::vector<std::string>& args, RunOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--res") {
            if (!hasValue) {
                std::fprintf(stderr, "error: --res needs a folder\n");
                return false;
            }
            out.resDir = args[++i];
        } else if (a == "--frames") {
            if (!hasValue) {
                std::fprintf(stderr, "error: --frames needs a number\n");
                return false;
            }
            const std::string& v = args[++i];
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 0 || n > 10000000) {
                std::fprintf(stderr, "error: --frames wants a whole number from 0, got '%s'\n", v.c_str());
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (a == "--dump") {
            out.dump = true;
        } else if (a == "--snapshot") {
            if (!hasValue) {
                std::fprintf(stderr, "error: --snapshot needs a file name\n");
                return false;
            }
            out.snapshotPath = args[++i];
        } else if (a == "--open") {
            const std::string v = hasValue ? args[++i] : std::string();
            char* end = nullptr;
            long tag = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || !screens::row(static_cast<int>(tag))) {
                std::fprintf(stderr, "error: --open wants a screen tag of the table (1000..1155), got '%s'\n",
                             v.c_str());
                return false;
            }
            out.openTag = static_cast<int>(tag);
        } else if (a == "--verbose") {
            out.verbose = true;
        }
    }
    return true;
}

// The game server settings: --url-root URL (http or https, ending where
// "__rnt=" follows, e.g. "http://host/index.php?t=json&"), --chat-host H,
// --chat-port P. False (with a message) for a malformed one.
bool applyServerSettings(const std::vector<std::string>& args) {
    MyDatabase* db = MyDatabase::share();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--url-root" && a != "--chat-host" && a != "--chat-port") continue;
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            std::fprintf(stderr, "error: %s needs a value\n", a.c_str());
            return false;
        }
        const std::string& v = args[++i];
        if (a == "--url-root") {
            if (v.compare(0, 7, "http://") != 0 && v.compare(0, 8, "https://") != 0) {
                std::fprintf(stderr, "error: --url-root wants an http:// or https:// URL, got '%s'\n", v.c_str());
                return false;
            }
            db->setUrlRootSetting(v);
        } else if (a == "--chat-host") {
            db->setChatHost(v);
        } else {
            char* end = nullptr;
            long port = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || port < 1 || port > 65535) {
                std::fprintf(stderr, "error: --chat-port wants a port from 1 to 65535, got '%s'\n", v.c_str());
                return false;
            }
            db->setChatPort(v);
        }
    }
    return true;
}

int runApp(const std::vector<std::string>& args) {
    RunOptions opt;
    if (!parseOptions(args, opt)) return 2;
    if (!applyServerSettings(args)) return 2;
    eng::setLogVerbose(opt.verbose);
    if (!opt.resDir.empty()) eng::FileUtils::getInstance()->setResourceRoot(opt.resDir);
    installDesktopShell(args);

    AppDelegate app;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "error: the application did not start\n");
        return 1;
    }
    eng::Director* director = eng::Director::getInstance();
    if (opt.openTag) MainLayer::share()->openByTag(opt.openTag);
    director->step(opt.frames);
    if (opt.dump) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    bool snapshotFailed = !opt.snapshotPath.empty() && !eng::writeSnapshot(nullptr, opt.snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", opt.snapshotPath.c_str());
    std::printf("ran %d frames\n", opt.frames);
    std::fflush(stdout);

    MainScene::purge();
    MainLayer::purge();
    director->reset();
    return snapshotFailed ? 1 : 0;
}

HostCommandRegistrar regRun("run", "run the start-up headless: --res DIR --frames N --open TAG --dump --snapshot FILE.png", &runApp);

}  // namespace
