/*
 * Carries a checked command line into the library's shared objects and steps its frames.
 * hostSettings gathers the options into one HostSettings, which the run command hands to the
 * server, update and shell functions before the app starts. The demo and replay commands set their
 * resources through useResourceFolder. Once running, stepFramePaced moves the director one frame
 * at a time and decides whether that frame must last its real time.
 */
#include "shell_desktop.h"

#include "HostCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "eng/Director.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "framework/MLanguage.h"
#include "match/Player.h"
#include "eng/Log.h"
#include "events/ChatSocket.h"
#include "net/MyDatabase.h"
#include "platform/desktop/DesktopShell.h"
#include "standin/UpdateSite.h"
#include "update/SoSignature.h"

HostSettings::HostSettings() { shell.installDir = "host-install"; }

// The defaults set by the constructor serve as fallbacks, so an option left out keeps its value.
// The two --offline and --no-storage flags are stored inverted, as what is present.
HostSettings hostSettings(const HostArgs& args) {
    HostSettings s;
    s.shell.installDir = args.text("--install-dir", s.shell.installDir);
    s.shell.channelUserId = args.text("--account", s.shell.channelUserId);
    s.shell.online = !args.has("--offline");
    s.shell.storagePresent = !args.has("--no-storage");
    s.urlRoot = args.text("--url-root");
    s.chatHost = args.text("--chat-host");
    s.chatPort = args.text("--chat-port");
    s.updateUrl = args.text("--update-url");
    s.soKey = args.text("--so-key");
    return s;
}

DesktopShell* installDesktopShell(const HostSettings& settings) { return DesktopShell::install(settings.shell); }

void applyServerSettings(const HostSettings& settings) {
    MyDatabase* db = MyDatabase::share();
    if (!settings.urlRoot.empty()) db->setUrlRootSetting(settings.urlRoot);
    if (!settings.chatHost.empty()) db->setChatHost(settings.chatHost);
    if (!settings.chatPort.empty()) db->setChatPort(settings.chatPort);
}

// The key is set even without an update URL. An empty URL is no failure: nothing is written and
// the search path stays as it was.
bool applyUpdateSettings(const HostSettings& settings, const char* command) {
    if (!settings.soKey.empty()) sosignature::setPublicKeyHex(settings.soKey);
    if (settings.updateUrl.empty()) return true;
    std::string base = settings.updateUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    namespace fs = std::filesystem;
    // Folders left by an earlier run are no error to create_directories, and the file is
    // truncated, so a second run replaces the old address.
    std::error_code ec;
    fs::path package = fs::absolute(settings.shell.installDir, ec) / "package";
    fs::create_directories(package / "natural", ec);
    std::ofstream out(package / "natural" / "version.xml", std::ios::binary | std::ios::trunc);
    out << testsupport::UpdateSite::packagedVersionXml(base);
    // Closing flushes the last bytes, so a write that fails at that point still shows in the test
    // below.
    out.close();
    if (ec || !out) {
        std::fprintf(stderr, "host %s: cannot write %s\n", command, (package / "natural" / "version.xml").c_str());
        return false;
    }
    eng::FileUtils::getInstance()->addSearchPath(package.string() + "/");
    return true;
}

void useResourceFolder(const std::string& dir) {
    eng::FileUtils::getInstance()->setResourceRoot(dir);
    MLanguage::share()->ReadLangClient(false);
}

// The shell may be null; its jobs are then left out of the test. The test comes before the step,
// so work opened during this frame slows the next one, not this one.
void stepFramePaced(DesktopShell* shell) {
    const bool waiting = MyDatabase::share()->isTransferOpen() || (shell && shell->isBusy()) ||
                         SocketThread::getInstance()->connection().running() ||
                         PlayerManager::share()->preparingPlayerFrames() ||
                         eng::DurableWriter::instance().openWrites() > 0;
    const auto start = std::chrono::steady_clock::now();
    eng::Director::getInstance()->step(1);
    if (!waiting) return;
    // The deadline counts from before the step, so the frame's own work is part of it: a step of 5
    // ms sleeps about 11.7 ms more, one of 20 ms does not sleep.
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
}
