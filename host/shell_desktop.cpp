#include "shell_desktop.h"

#include "HostCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "eng/Director.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "match/Player.h"
#include "eng/Log.h"
#include "events/ChatSocket.h"
#include "net/MyDatabase.h"
#include "platform/desktop/DesktopShell.h"
#include "standin/UpdateSite.h"
#include "update/SoSignature.h"

namespace {
const char* const kDefaultInstallDir = "host-install";

std::string optionValue(const std::vector<std::string>& args, const char* name, const std::string& fallback) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

bool isHexKey(const std::string& v) {
    if (v.size() != 64) return false;
    for (char c : v)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

DesktopShell* installDesktopShell(const std::vector<std::string>& args) {
    DesktopShellConfig config;
    config.installDir = kDefaultInstallDir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--install-dir" && i + 1 < args.size()) {
            config.installDir = args[++i];
        } else if (args[i] == "--account" && i + 1 < args.size()) {
            config.channelUserId = args[++i];
        } else if (args[i] == "--offline") {
            config.online = false;
        } else if (args[i] == "--no-storage") {
            config.storagePresent = false;
        }
    }
    return DesktopShell::install(config);
}

namespace {
bool isHttpUrl(const std::string& v) { return v.compare(0, 7, "http://") == 0 || v.compare(0, 8, "https://") == 0; }
}  // namespace

std::string settingsFault(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--url-root" && a != "--chat-host" && a != "--chat-port" && a != "--update-url" && a != "--so-key")
            continue;
        if (i + 1 >= args.size() || args[i + 1].empty()) return a + " needs a value";
        const std::string& v = args[++i];
        if ((a == "--url-root" || a == "--update-url") && !isHttpUrl(v))
            return a + " wants an http:// or https:// URL, got '" + v + "'";
        if (a == "--so-key" && !isHexKey(v)) return "--so-key wants 64 hex digits";
        if (a == "--chat-port") {
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || port < 1 || port > 65535) return "--chat-port wants a port from 1 to 65535, got '" + v + "'";
        }
    }
    return "";
}

bool applyServerSettings(const std::vector<std::string>& args, const char* command) {
    const std::string fault = settingsFault(args);
    if (!fault.empty()) {
        refuseHostLine(command, fault);
        return false;
    }
    MyDatabase* db = MyDatabase::share();
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--url-root") db->setUrlRootSetting(args[++i]);
        else if (a == "--chat-host") db->setChatHost(args[++i]);
        else if (a == "--chat-port") db->setChatPort(args[++i]);
    }
    return true;
}

bool applyUpdateSettings(const std::vector<std::string>& args, const char* command) {
    const std::string fault = settingsFault(args);
    if (!fault.empty()) {
        refuseHostLine(command, fault);
        return false;
    }
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--update-url" && a != "--so-key") continue;
        const std::string& v = args[++i];
        if (a == "--so-key") {
            sosignature::setPublicKeyHex(v);
            continue;
        }
        std::string base = v;
        while (!base.empty() && base.back() == '/') base.pop_back();
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path package = fs::absolute(optionValue(args, "--install-dir", kDefaultInstallDir), ec) / "package";
        fs::create_directories(package / "natural", ec);
        std::ofstream out(package / "natural" / "version.xml", std::ios::binary | std::ios::trunc);
        out << testsupport::UpdateSite::packagedVersionXml(base);
        out.close();
        if (ec || !out) {
            std::fprintf(stderr, "host %s: cannot write %s\n", command, (package / "natural" / "version.xml").c_str());
            return false;
        }
        eng::FileUtils::getInstance()->addSearchPath(package.string() + "/");
    }
    return true;
}

void stepFramePaced(DesktopShell* shell) {
    const bool waiting = MyDatabase::share()->isTransferOpen() || (shell && shell->isBusy()) ||
                         SocketThread::getInstance()->connection().running() ||
                         PlayerManager::share()->preparingPlayerFrames() ||
                         eng::DurableWriter::instance().openWrites() > 0;
    const auto start = std::chrono::steady_clock::now();
    eng::Director::getInstance()->step(1);
    if (!waiting) return;
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
}
