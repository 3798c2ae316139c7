#pragma once
// The login screens' test world: the root layer's real pump against the
// stand-in game server (rootworld::LoopbackFixture), temp folders for the
// package, the resource root and the update folder, the login rows filled,
// and a scripted fake shell whose every reply (checks, files delivered on
// download, call-backs through the mailbox) a test sets up front.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "eng/DurableWriter.h"
#include "eng/JavaCall.h"
#include "framework/ResManager.h"
#include "login/CreateRole.h"
#include "login/CreateRoleConfig.h"
#include "login/Download.h"
#include "login/Logo.h"
#include "login/SelServer.h"
#include "platform/CallJava.h"
#include "platform/ReceiveJavaMessage.h"
#include "support/RootWorld.h"
#include "standin/TestFiles.h"
#include "update/MVersionManager.h"

// What the fake shell answers and does.
struct ScriptShell {
    bool card = true, space = true, online = true;
    int resFileCount = 0;
    // With deletesFiles the clearing of old resources deletes the files
    // under the resource root for real, in name order, one per progress
    // poll (a slow card); else it reports resFileCount deleted at once.
    bool deletesFiles = false;
    std::vector<std::string> toDelete;
    size_t deleted = 0;
    int deleteAsks = 0;
    size_t openWritesWhenAsked = 0;  // state file writes still open when the clearing was asked for
    bool soPresent = false;
    // Files the server holds, by the last segment of their URL; a download
    // of one writes it into the update folder and posts its call-back.
    std::map<std::string, std::string> files;
    // Download types whose call-back never comes.
    std::set<int> silentTypes;
    std::string loginPair = "player-1700000000", session = "desktop-session";

    // What the library asked of it.
    std::vector<std::string> downloads;  // file names, in order
    std::vector<std::string> unzipped;   // file names, in order
    int logins = 0, logouts = 0, restarts = 0, cardErrors = 0, spaceErrors = 0;
};

class LoginWorld : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        shell = ScriptShell();
        base = testsupport::makeTempDir("login_test");
        packaged = base + "pkg/";
        resRoot = base + "res/";
        updateRoot = resRoot + "update/";
        for (const std::string& d : {packaged, packaged + "natural/", packaged + "lang/", packaged + "createrole/",
                                     packaged + "public/", resRoot, updateRoot})
            ::mkdir(d.c_str(), 0755);
        eng::FileUtils::getInstance()->setResourceRoot(packaged);
        ResManager::resetRoots();
        std::string r = resRoot, u = updateRoot;
        ResManager::setRootSources([r] { return r; }, [u] { return u; });
        resetLoginState();
        fillLoginRows();
        writePackaged("1.0.3", "2");
        shell.files["client_version.xml"] = clientVersionFile(false);
        shell.files["res_list.xml"] = "<list></list>";
    }
    void TearDown() override {
        rootworld::LoopbackFixture::TearDown();
        resetLoginState();
        ResManager::resetRoots();
        eng::FileUtils::getInstance()->setSearchPaths({});
        std::string cmd = "rm -rf '" + base + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot clean " << base;
    }

    // The shell, its mailbox, the version and update singletons, the login
    // tables and the update screen's clock and limit.
    static void resetLoginState() {
        eng::JavaShellRegistry::clear();
        ReceiveJavaMessage::share()->clear();
        MVersionManager::destroy();
        DownloadTask::resetForTests();
        CreateRoleConfig::destroy();
        MaskWords::destroy();
        Download::setClock(nullptr);
        Download::setShellWaitLimit(Download::kDefaultShellWaitSeconds);
    }

    static void fillLoginRows() {
        screens::fill<screens::Op::gotoLogo>(&Logo::create);
        screens::fill<screens::Op::gotoDownload>(&Download::create);
        screens::fill<screens::Op::gotoSelServer>(&SelServer::create);
        screens::fill<screens::Op::gotoCreateRole>(&CreateRole::create);
        screens::fill<screens::Op::gotoGameAbout>(&GameAbout::create);
    }

    void writePackaged(const std::string& clientVersion, const std::string& resVersion) {
        testsupport::writeFile(packaged + "natural/version.xml",
                               "<version><client_update_url>http://u/cfg/client_version.xml</client_update_url>"
                               "<res_update_url>http://u/cfg/res_list.xml</res_update_url><client_version>" +
                                   clientVersion + "</client_version><so_version>1</so_version><res_version>" +
                                   resVersion + "</res_version></version>");
        MVersionManager::share()->readAppVersion();
    }
    static std::string clientVersionFile(bool library) {
        return std::string("<c><client_update_url>http://u/so/libgame.so</client_update_url>"
                           "<client_version>1.0.3</client_version><so_version>5</so_version><download_so>") +
               (library ? "1" : "0") + "</download_so></c>";
    }
    // A package list in the server's order: (version, file name).
    static std::string list(const std::vector<std::pair<std::string, std::string>>& packages) {
        std::string xml = "<list>";
        for (const auto& p : packages) xml += "<res version=\"" + p.first + "\"><url>http://u/p/" + p.second + "</url></res>";
        return xml + "</list>";
    }
    // A LocalVersion.xml recording this client version (an up-to-date card).
    void writeLocalVersion(const std::string& clientVersion, const std::string& resVersion) {
        testsupport::writeFile(resRoot + "LocalVersion.xml",
                               "<Local_Version><client_version>" + clientVersion + "</client_version><so_version>1"
                               "</so_version><res_version>" + resVersion + "</res_version></Local_Version>");
    }
    std::string recordedResVersion() {
        MVersionManager::share()->updateLocalResVersion();
        return MVersionManager::share()->getLocalResVersion();
    }

    static std::string lastSegment(const std::string& url) {
        std::string u = url.substr(0, url.find('?'));
        return u.substr(u.rfind('/') + 1);
    }

    // Registers the fake shell's methods (after the test has set `shell` up).
    void installShell() {
        using eng::JavaArgs;
        using eng::JavaValue;
        const std::string S = "Ljava/lang/String;";
        auto reg = [](const std::string& name, const std::string& sig, eng::JavaStaticFn fn) {
            eng::JavaShellRegistry::registerStatic(java_method_directory, name, sig, std::move(fn));
        };
        ScriptShell* sh = &shell;
        std::string update = updateRoot;
        reg("checkSdCard", "()Z", [sh](const JavaArgs&) { return JavaValue::boolean(sh->card); });
        reg("showSdCardError", "()V", [sh](const JavaArgs&) { ++sh->cardErrors; return JavaValue::none(); });
        reg("checkMemorySpace", "()Z", [sh](const JavaArgs&) { return JavaValue::boolean(sh->space); });
        reg("showOutOfSpace", "()V", [sh](const JavaArgs&) { ++sh->spaceErrors; return JavaValue::none(); });
        reg("checkConnectingToInternet", "()Z", [sh](const JavaArgs&) { return JavaValue::boolean(sh->online); });
        reg("getSdCardResRoot", "()" + S, [this](const JavaArgs&) { return JavaValue::str(resRoot); });
        reg("getSdCardResUpdateRoot", "()" + S, [update](const JavaArgs&) { return JavaValue::str(update); });
        reg("getResFileCount", "()I", [sh](const JavaArgs&) {
            return JavaValue::integer(sh->deletesFiles ? static_cast<int>(sh->toDelete.size()) : sh->resFileCount);
        });
        reg("getCurDeleteFileCount", "()I", [sh](const JavaArgs&) {
            if (!sh->deletesFiles) return JavaValue::integer(sh->resFileCount);
            if (sh->deleted < sh->toDelete.size()) std::remove(sh->toDelete[sh->deleted++].c_str());
            return JavaValue::integer(static_cast<int>(sh->deleted));
        });
        reg("startDeleteResFiles", "()V", [this, sh](const JavaArgs&) {
            ++sh->deleteAsks;
            sh->openWritesWhenAsked = eng::DurableWriter::instance().openWrites();
            sh->deleted = 0;
            sh->toDelete.clear();
            if (sh->deletesFiles)
                for (const auto& f : card()) sh->toDelete.push_back(resRoot + f.first);
            return JavaValue::none();
        });
        reg("getDownloadProgress", "()I", [](const JavaArgs&) { return JavaValue::integer(100); });
        reg("getDownloadProgressWithString", "()" + S, [](const JavaArgs&) { return JavaValue::str("12"); });
        reg("getDecompressionProgress", "()I", [](const JavaArgs&) { return JavaValue::integer(100); });
        reg("isGameSoExsits", "()Z", [sh](const JavaArgs&) { return JavaValue::boolean(sh->soPresent); });
        reg("restartGame", "()V", [sh](const JavaArgs&) { ++sh->restarts; return JavaValue::none(); });
        reg("download", "(" + S + "I)V", [sh, update](const JavaArgs& a) {
            std::string name = lastSegment(a[0].s);
            int type = static_cast<int>(a[1].i);
            sh->downloads.push_back(name);
            if (sh->silentTypes.count(type)) return JavaValue::none();
            auto it = sh->files.find(name);
            if (it != sh->files.end()) testsupport::writeFile(update + name, it->second);
            // A library comes with its signature beside it.
            auto sig = sh->files.find(name + ".sig");
            if (sig != sh->files.end()) testsupport::writeFile(update + name + ".sig", sig->second);
            static const ReceiveMessageType kDone[] = {RMT_COMPLETE_CLIENT_UPDATE_FILE, RMT_COMPLETE_GAME_SO_FILE,
                                                       RMT_COMPLETE_RESOURCE_UPDATE_FILE, RMT_DOWNLOAD_ZIP_COUNT};
            if (type >= 0 && type < 4) ReceiveJavaMessage::share()->post(kDone[type]);
            return JavaValue::none();
        });
        reg("decompressZipFile", "(" + S + ")V", [sh](const JavaArgs& a) {
            sh->unzipped.push_back(lastSegment(a[0].s));
            ReceiveJavaMessage::share()->post(RMT_DECOMPRESS_ZIP_COUNT);
            return JavaValue::none();
        });
        auto login = [sh](const JavaArgs&) {
            ++sh->logins;
            RJMessage m;
            m.first = sh->loginPair;
            m.second = sh->session;
            ReceiveJavaMessage::share()->post(RMT_SET_QOF_PARAM, m);
            ReceiveJavaMessage::share()->post(RMT_LOGIN_SUCCESS);
            return JavaValue::none();
        };
        reg("gameLogin", "()V", login);
        reg("gameLogout", "()V", [sh, login](const JavaArgs& a) {
            ++sh->logouts;
            --sh->logins;
            return login(a);
        });
        for (const char* quiet : {"showWaiting", "hideWaiting"}) reg(quiet, "()V", [](const JavaArgs&) { return JavaValue::none(); });
    }

    // The root layer running with the update screen open.
    Download* openDownload() {
        installShell();
        startRoot();
        ml->goOutLogo();
        ml->gotoDownload();
        return dynamic_cast<Download*>(ml->getChildByTag(MainLayer::kTagDownload));
    }
    Download* download() const { return dynamic_cast<Download*>(ml->getChildByTag(MainLayer::kTagDownload)); }

    // Steps until the update screen is gone or stops in `stopState`,
    // recording each state it passed through.
    std::vector<int> runDownload(int stopState, int maxFrames = 600) {
        std::vector<int> states;
        for (int i = 0; i < maxFrames; ++i) {
            Download* d = download();
            if (!d) break;
            if (states.empty() || states.back() != d->getState()) states.push_back(d->getState());
            if (d->getState() == stopState && stopState != Download::DS_NONE) break;
            if (d->getState() == Download::DS_NONE && states.size() > 1) break;
            frameStep();
        }
        return states;
    }

    // The files under the resource root as they are on disk now (writes
    // still on their way left out), by path below it, in name order; side
    // files of writes are left out.
    std::map<std::string, std::string> card() const {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(resRoot, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string path = it->path().string();
            if (!it->is_regular_file(ec) || path.size() < 4 || path.compare(path.size() - 4, 4, ".tmp") == 0) continue;
            files[path.substr(resRoot.size())] = testsupport::onDisk(path);
        }
        return files;
    }
    // Puts `files` (as card() gives them) under the resource root.
    void putCard(const std::map<std::string, std::string>& files) {
        for (const auto& f : files) {
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(resRoot + f.first).parent_path(), ec);
            testsupport::writeFile(resRoot + f.first, f.second);
        }
    }

    ScriptShell shell;
    std::string base, packaged, resRoot, updateRoot;
};
