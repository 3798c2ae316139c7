/*
 * Gives each update test its own folder tree and freshly reset singletons. SetUp points FileUtils
 * at the packaged tree and ResManager at the resource and update roots, so a test calls
 * writePackaged before anything reads the packaged version. Input goes in as files written under
 * those roots, and results come out of the manager's getters or, for calls to Java, out of the
 * shell's record, which downloads() reads. The singletons outlive a single test, so both SetUp and
 * TearDown reset them.
 */
#pragma once
// Folders and singletons for the update tests: a packaged tree with
// natural/version.xml, a resource root and an update folder, a fresh
// MVersionManager and DownloadTask, and an empty Java-call facility.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "standin/UpdateServer.h"
#include "eng/FileUtils.h"
#include "eng/JavaCall.h"
#include "framework/ResManager.h"
#include "platform/CallJava.h"
#include "platform/ReceiveJavaMessage.h"
#include "update/DownloadTask.h"
#include "update/MVersionManager.h"

// Whether anything (file or folder) is at `p`.
inline bool exists(const std::string& p) {
    struct stat st;
    // stat follows links, so a link whose target is gone counts as absent.
    return ::stat(p.c_str(), &st) == 0;
}

class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        base = testsupport::makeTempDir("update_test");
        // The parts are joined without a separator, so base has to end in a slash: "/tmp/x/" gives
        // "/tmp/x/pkg/".
        packaged = base + "pkg/";
        resRoot = base + "res/";
        updateRoot = resRoot + "update/";
        // mkdir makes one level at a time, so each parent stands before its child.
        for (const std::string& d : {packaged, packaged + "natural/", resRoot, updateRoot})
            ::mkdir(d.c_str(), 0755);
        eng::FileUtils::getInstance()->setResourceRoot(packaged);
        ResManager::resetRoots();
        // The lambdas hold copies of the paths, not the fixture, so they stay valid after the test
        // object is destroyed.
        std::string r = resRoot, u = updateRoot;
        ResManager::setRootSources([r] { return r; }, [u] { return u; });
        eng::JavaShellRegistry::clear();
        ReceiveJavaMessage::share()->clear();
        MVersionManager::destroy();
        DownloadTask::resetForTests();
    }
    void TearDown() override {
        testsupport::landWrites();  // none lands in the folder after it is gone
        eng::JavaShellRegistry::clear();
        ReceiveJavaMessage::share()->clear();
        MVersionManager::destroy();
        DownloadTask::resetForTests();
        ResManager::resetRoots();
        std::string cmd = "rm -rf '" + base + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot clean " << base;
    }

    void writePackaged(const std::string& clientVersion, const std::string& resVersion,
                       const std::string& urlRoot = "http://127.0.0.1:1", bool playing = true) {
        // The values go in unescaped, so they must not hold "&" or "<". The library version is
        // fixed at 1.
        std::string xml = "<version><client_update_url>" + urlRoot + "/cfg/client_version.xml</client_update_url>"
                          "<res_update_url>" + urlRoot + "/cfg/res_list.xml</res_update_url>"
                          "<client_version>" + clientVersion + "</client_version><so_version>1</so_version>"
                          "<res_version>" + resVersion + "</res_version>";
        if (playing) xml += "<res_playing_update_url>" + urlRoot + "/cfg/playing_list.xml</res_playing_update_url>";
        xml += "</version>";
        testsupport::writeFile(packaged + "natural/version.xml", xml);
    }

    // A package list in the update server's format.
    static std::string list(const std::vector<std::pair<std::string, std::string>>& packages) {
        std::string xml = "<list>";
        for (const auto& p : packages) xml += "<res version=\"" + p.first + "\"><url>" + p.second + "</url></res>";
        return xml + "</list>";
    }

    // The downloads asked of the shell (URL without the cache-breaker, type).
    std::vector<std::pair<std::string, int>> downloads() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : eng::JavaShellRegistry::calls()) {
            if (c.name != "download") continue;
            std::string url = c.args[0].s;
            out.emplace_back(url.substr(0, url.find("?t=")), static_cast<int>(c.args[1].i));
        }
        return out;
    }

    // Registers a fake shell that records every call and answers the checks.
    void fakeShell(bool soPresent = false) {
        using eng::JavaValue;
        auto none = [](const eng::JavaArgs&) { return JavaValue::none(); };
        const std::string S = "Ljava/lang/String;";
        // The signature reads as one String and one int, returning void; downloads() relies on
        // that argument order.
        eng::JavaShellRegistry::registerStatic(java_method_directory, "download", "(" + S + "I)V", none);
        eng::JavaShellRegistry::registerStatic(java_method_directory, "decompressZipFile", "(" + S + ")V", none);
        eng::JavaShellRegistry::registerStatic(java_method_directory, "restartGame", "()V", none);
        eng::JavaShellRegistry::registerStatic(java_method_directory, "checkNetWorkType", "()V", none);
        // soPresent is captured by value because the lambda runs after fakeShell has returned.
        eng::JavaShellRegistry::registerStatic(java_method_directory, "isGameSoExsits", "()Z",
                                               [soPresent](const eng::JavaArgs&) { return JavaValue::boolean(soPresent); });
    }

    std::string base, packaged, resRoot, updateRoot;
};
