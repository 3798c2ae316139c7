/*
 * Drives DownloadTask step by step against a fake shell that records the calls made to it.
 * Completions are played back by hand, either by calling the task directly or through the
 * ReceiveJavaMessage mailbox, and the files a download would have brought are written straight
 * into the update folder. MVersionManager supplies the versions and lists that the task compares,
 * so its state has to be in place before a step runs. These objects are shared, which is why the
 * tests that loop over cases reset what the previous case left behind.
 */
#include <string>
#include <vector>

#include "UpdateFixture.h"
#include "eng/JavaCall.h"
#include "platform/ShellCallbacks.h"

using testsupport::writeFile;

namespace {

class DownloadTaskTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        writePackaged("1.0.3", "2", "http://up");
        MVersionManager::share()->readAppVersion();
        MVersionManager::share()->createLocalVersionXml();
    }
    DownloadTask* task() { return DownloadTask::share(); }
    MVersionManager* vm() { return MVersionManager::share(); }
    // The pending count is read again before each message, so a message posted while another is
    // being handled is taken in the same run.
    void receiveAll() {
        while (ReceiveJavaMessage::share()->pendingCount() > 0) ReceiveJavaMessage::share()->receive();
    }
    int countCalls(const std::string& name) {
        int n = 0;
        for (const auto& c : eng::JavaShellRegistry::calls()) n += c.name == name;
        return n;
    }
};

TEST_F(DownloadTaskTest, EachUrlCarriesACacheBreaker) {
    fakeShell();
    task()->checkClientVersion();
    const auto& calls = eng::JavaShellRegistry::calls();
    ASSERT_EQ(calls.size(), 1u);
    const std::string url = calls[0].args[0].s;
    const std::string prefix = "http://up/cfg/client_version.xml?t=";
    // Has to be an ASSERT: the substr below relies on the prefix being there and would throw on a
    // shorter URL.
    ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0) << url;
    std::string digits = url.substr(prefix.size());
    EXPECT_FALSE(digits.empty());
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    // Nine digits are at most 999999999, which still fits a signed 32-bit integer.
    EXPECT_LE(digits.size(), 9u);
    EXPECT_EQ(calls[0].args[1].i, DownloadTask::DT_CLIENT_VERSION_FILE);
}

TEST_F(DownloadTaskTest, CompareClientVersionTable) {
    struct Case {
        const char* downloadSo;
        bool soPresent;
        const char* localSo;
        const char* serverSo;
        int expected;
    };
    // The results mean: 0 no answer yet, 1 the library has to be downloaded, 2 go on without it.
    // In the row with "2" and "10" a plain text comparison would put "10" first and wrongly give
    // 2.
    const Case cases[] = {
        {"0", false, "1", "5", 2},  // no library announced, whatever the shell has
        {"1", false, "5", "5", 1},  // announced and none present
        {"1", true, "1", "2", 1},   // present but older
        {"1", true, "2", "10", 1},  // 2 is below 10 as a version
        {"1", true, "3", "3", 2},   // up to date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.downloadSo) + " " + c.localSo + " " + c.serverSo);
        // Removes the previous row's fake shell, whose answer about the present library would
        // otherwise carry over into this row.
        eng::JavaShellRegistry::clear();
        fakeShell(c.soPresent);
        writeFile(updateRoot + "client_version.xml",
                  std::string("<c><client_update_url>http://up/so/libgame.so</client_update_url>"
                              "<client_version>1.0.3</client_version><so_version>") +
                      c.serverSo + "</so_version><download_so>" + c.downloadSo + "</download_so></c>");
        vm()->setLocalSoVersion(c.localSo);
        // The file is already on disk, yet the result stays 0: the completion report, not the
        // file's presence, opens the comparison.
        EXPECT_EQ(task()->compareClientVersion(), 0);  // not reported yet
        task()->completeClientUpdateFile();
        EXPECT_EQ(task()->compareClientVersion(), c.expected);
        EXPECT_EQ(task()->compareClientVersion(), 0);  // the flag was taken
    }
}

TEST_F(DownloadTaskTest, RestartOnlyAfterTheLibraryWasAskedFor) {
    fakeShell();
    // Without an earlier downloadClientPack() the request is dropped silently and never reaches
    // the shell.
    task()->restartGame();
    EXPECT_EQ(countCalls("restartGame"), 0);
    task()->downloadClientPack();
    task()->restartGame();
    EXPECT_EQ(countCalls("restartGame"), 1);
}

TEST_F(DownloadTaskTest, TwoStartUpPackagesDownloadThenUnzipInOrder) {
    fakeShell();
    writeFile(updateRoot + "res_list.xml", list({{"3", "http://up/p/a_3.zip"}, {"4", "http://up/p/b_4.zip"}}));
    task()->checkResUpdateList();
    EXPECT_EQ(task()->compareResUpdateList(), 0);
    task()->completeResourceUpdateFile();
    ASSERT_EQ(task()->compareResUpdateList(), 1);
    // Downloading and unzipping share one index, so it has to go back to 0 before each of the two
    // phases. Left at 2 after the downloads, the unzip phase would count as complete before it
    // began.
    task()->clearOperateZipCount();
    task()->downloadAllUpdateRes();
    EXPECT_EQ(task()->getCurrentOperateZipName(), "a_3.zip");
    auto d = downloads();
    // Entry 0 is the resource list itself and entry 1 the first package, so the two packages bring
    // the total to 3.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1], std::make_pair(std::string("http://up/p/a_3.zip"), 3));
    // The shell reports each package through the mailbox.
    Java_com_kelo_football_desktop_call_CallCpp_downloadZipCount(eng::JavaCall::getEnv(), nullptr);
    // The shell's report only queues a message. Handling it moves the index on and asks for the
    // next package.
    receiveAll();
    EXPECT_EQ(downloads().back(), std::make_pair(std::string("http://up/p/b_4.zip"), 3));
    EXPECT_FALSE(task()->isOperateAllUpdateResComplete());
    Java_com_kelo_football_desktop_call_CallCpp_downloadZipCount(eng::JavaCall::getEnv(), nullptr);
    receiveAll();
    EXPECT_EQ(task()->getOperateIndex(), 2);
    EXPECT_TRUE(task()->isOperateAllUpdateResComplete());
    // The second report finds no package left, so no fourth download is asked for.
    EXPECT_EQ(downloads().size(), 3u);

    // Unzip: each version is recorded once its own unzip is reported.
    task()->clearOperateZipCount();
    task()->decompressAllUpdateRes();
    // A reference to the registry's own list, so calls.back() further down also sees the calls
    // added later.
    const auto& calls = eng::JavaShellRegistry::calls();
    EXPECT_EQ(calls.back().name, "decompressZipFile");
    EXPECT_EQ(calls.back().args[0].s, updateRoot + "a_3.zip");
    // The first unzip has been started but not reported, so the recorded version stays at "2".
    vm()->updateLocalResVersion();
    EXPECT_EQ(vm()->getLocalResVersion(), "2");
    // Called again, this stands for the report that a_3.zip is done: it makes version 3 recordable
    // and starts b_4.zip. The third call does the same for version 4 and has nothing more to
    // start.
    task()->decompressAllUpdateRes();
    vm()->updateLocalResVersion();
    EXPECT_EQ(vm()->getLocalResVersion(), "3");
    EXPECT_EQ(calls.back().args[0].s, updateRoot + "b_4.zip");
    task()->decompressAllUpdateRes();
    vm()->updateLocalResVersion();
    EXPECT_EQ(vm()->getLocalResVersion(), "4");
    EXPECT_TRUE(task()->isOperateAllUpdateResComplete());
}

// One in-game step after another, as message 14 drives them.
struct PlayingCase {
    const char* name;
    std::vector<std::string> listed;
    std::string installed;
    // Per step: the version downloaded ("" none) and the installed version after it.
    std::vector<std::pair<std::string, std::string>> steps;
};

TEST_F(DownloadTaskTest, InGameRoadTable) {
    // One call both settles the previous package and asks for the next. With 1, 2, 3 listed and 2
    // installed, step 0 asks for 3 while 2 stays recorded, step 1 records 3, and step 2 changes
    // nothing. In the unsorted row 3 is still fetched after 5, but the record stays at 5.
    const std::vector<PlayingCase> cases = {
        {"empty list", {}, "0", {{"", "0"}, {"", "0"}}},
        {"from 2 of 1,2,3", {"1", "2", "3"}, "2", {{"3", "2"}, {"", "3"}, {"", "3"}}},
        {"all new", {"1", "2"}, "0", {{"1", "0"}, {"2", "1"}, {"", "2"}}},
        {"all installed", {"1", "2"}, "2", {{"", "2"}, {"", "2"}}},
        {"versions as numbers", {"9", "10"}, "9", {{"10", "9"}, {"", "10"}}},
        // Unsorted list: the installed version never goes down.
        {"never lowers", {"1", "5", "3"}, "2", {{"5", "2"}, {"3", "5"}, {"", "5"}}},
    };
    for (const PlayingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The task keeps its position in the list between calls, so each row needs a fresh one.
        DownloadTask::resetForTests();
        eng::JavaShellRegistry::clear();
        fakeShell();
        std::vector<std::pair<std::string, std::string>> pk;
        for (const auto& v : c.listed) pk.emplace_back(v, "http://up/g/g_" + v + ".zip");
        writeFile(updateRoot + "playing_list.xml", list(pk));
        vm()->updateLocalResPlayingVersion(c.installed);
        vm()->setLocalResPlayingVersion(c.installed);
        vm()->readResPlayingUpdateListFile();
        for (size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE("step " + std::to_string(s));
            size_t before = downloads().size();
            task()->downloadPlayingRes();
            auto d = downloads();
            if (c.steps[s].first.empty()) {
                EXPECT_EQ(d.size(), before);
            } else {
                ASSERT_EQ(d.size(), before + 1);
                EXPECT_EQ(d.back(), std::make_pair("http://up/g/g_" + c.steps[s].first + ".zip", 5));
            }
            // Read back before the comparison, so the check sees the version that was stored.
            vm()->readLocalResPlayingVersion();
            EXPECT_EQ(vm()->getLocalResPlayingVersion(), c.steps[s].second);
        }
    }
}

TEST_F(DownloadTaskTest, InGameListIsAskedForOncePerRun) {
    fakeShell();
    task()->checkNetworkTypeForDownload();
    EXPECT_EQ(countCalls("checkNetWorkType"), 1);
    // The second call must not ask for the list again. Once the list was asked for, the network
    // check is skipped too, so its count stays at 1.
    task()->downloadPlayingUpdateFile();
    task()->downloadPlayingUpdateFile();
    task()->checkNetworkTypeForDownload();
    EXPECT_EQ(countCalls("checkNetWorkType"), 1);
    ASSERT_EQ(downloads().size(), 1u);
    EXPECT_EQ(downloads()[0], std::make_pair(std::string("http://up/cfg/playing_list.xml"), 4));
    EXPECT_FALSE(task()->isCompletePlayingUpdateFile());
    task()->completePlayingUpdateFile();
    EXPECT_TRUE(task()->isCompletePlayingUpdateFile());
    EXPECT_FALSE(task()->isCompletePlayingUpdateFile());
}

TEST_F(DownloadTaskTest, LoginTextsAndOneShotFlags) {
    RJMessage m;
    m.first = "tok";
    ReceiveJavaMessage::share()->post(RMT_SET_AUTHORIZATION_CODE, m);
    // Posted after the authorization code on purpose: if both texts landed in the same field, the
    // check below would find "other" instead of "tok".
    ReceiveJavaMessage::share()->post(RMT_SET_ACCESS_TOKEN, RJMessage{"other", ""});
    ReceiveJavaMessage::share()->post(RMT_SET_QOF_PARAM, RJMessage{"sns-1", "sess"});
    ReceiveJavaMessage::share()->post(RMT_LOGIN_SUCCESS);
    ReceiveJavaMessage::share()->post(RMT_SWITCH_ACCOUNT);
    receiveAll();
    EXPECT_EQ(task()->getAuthorizationCode(), "tok");
    EXPECT_EQ(task()->getQofFirst(), "sns-1");
    EXPECT_EQ(task()->getQofSecond(), "sess");
    // Reading the flag clears it, so one login is acted on once; the switch-account flag works the
    // same way.
    EXPECT_TRUE(task()->isLoginSuccess());
    EXPECT_FALSE(task()->isLoginSuccess());
    EXPECT_TRUE(task()->isSwitchAccount());
    EXPECT_FALSE(task()->isSwitchAccount());
    task()->clearLoginTexts();
    EXPECT_EQ(task()->getAuthorizationCode(), "");
    EXPECT_EQ(task()->getQofFirst(), "");
}

}  // namespace
