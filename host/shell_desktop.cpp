#include "shell_desktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "eng/Director.h"
#include "eng/FileUtils.h"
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

bool applyUpdateSettings(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--update-url" && a != "--so-key") continue;
        const std::string v = i + 1 < args.size() ? args[++i] : std::string();
        if (a == "--so-key") {
            if (!isHexKey(v)) {
                std::fprintf(stderr, "error: --so-key wants 64 hex digits\n");
                return false;
            }
            sosignature::setPublicKeyHex(v);
            continue;
        }
        if (v.compare(0, 7, "http://") != 0 && v.compare(0, 8, "https://") != 0) {
            std::fprintf(stderr, "error: --update-url wants an http:// or https:// URL, got '%s'\n", v.c_str());
            return false;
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
            std::fprintf(stderr, "error: cannot write %s\n", (package / "natural" / "version.xml").c_str());
            return false;
        }
        eng::FileUtils::getInstance()->addSearchPath(package.string() + "/");
    }
    return true;
}

void stepFramePaced(DesktopShell* shell) {
    const bool waiting = MyDatabase::share()->isTransferOpen() || (shell && shell->isBusy()) ||
                         SocketThread::getInstance()->connection().running();
    const auto start = std::chrono::steady_clock::now();
    eng::Director::getInstance()->step(1);
    if (!waiting) return;
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
}
