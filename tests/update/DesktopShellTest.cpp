// The desktop stand-in shell's own jobs.
#include <chrono>
#include <string>
#include <thread>

#include "UpdateFixture.h"
#include "eng/Ref.h"
#include "platform/CallJava.h"
#include "platform/desktop/DesktopShell.h"

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Each test gets its own shell, installed on the folder that the base fixture prepares. The tests
// reach it in two ways: through the CallJava bridge, as the game does, or directly through the
// `shell` pointer where a call such as waitIdle() is needed.
class DesktopShellTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        DesktopShellConfig config;
        config.installDir = base;
        shell = DesktopShell::install(config);
    }
    void TearDown() override {
        // The shell goes first: uninstall() ends a transfer that is still running, so the pool is
        // drained and the base fixture torn down without a download in progress.
        DesktopShell::uninstall();
        eng::PoolManager::drain();
        UpdateFixture::TearDown();
    }
    DesktopShell* shell = nullptr;
};

TEST_F(DesktopShellTest, RootsAndDeviceIdThroughTheBridge) {
    EXPECT_STREQ(CallJava::CallJava::getSdCardResRoot(), resRoot.c_str());
    EXPECT_STREQ(CallJava::CallJava::getSdCardResUpdateRoot(), updateRoot.c_str());
    EXPECT_TRUE(CallJava::CallJava::checkSdCard());
    // Copied into a std::string, so the comparison after the second install does not lean on the
    // buffer that the bridge returned.
    std::string id = CallJava::CallJava::getDeviceUuid();
    EXPECT_EQ(id.size(), 32u);
    // Stable for the installation folder, also after the shell restarts.
    DesktopShellConfig config;
    config.installDir = base;
    // Installs over the running shell without an uninstall. The returned pointer is dropped, so
    // `shell` must not be used after this point in this test.
    DesktopShell::install(config);
    EXPECT_EQ(std::string(CallJava::CallJava::getDeviceUuid()), id);
}

TEST_F(DesktopShellTest, DeletesTheOldResourcesWithProgress) {
    ::mkdir((updateRoot + "ui").c_str(), 0755);
    // Three files in two roots, one of them in a subfolder. The count of 3 below shows that the
    // folder ui itself is removed but not counted.
    writeFile(resRoot + "LocalVersion.xml", "<Local_Version/>");
    writeFile(updateRoot + "ui/a.png", "a");
    writeFile(updateRoot + "b.zip", "b");
    CallJava::CallJava::startDeleteResFiles();
    EXPECT_EQ(CallJava::CallJava::getResFileCount(), 3);  // counted before the call returns
    // Only the total is known when the call returns. The deleting goes on behind it, so the
    // current count and the files can be checked only once the shell is idle.
    shell->waitIdle();
    EXPECT_EQ(CallJava::CallJava::getCurDeleteFileCount(), 3);
    EXPECT_FALSE(exists(resRoot + "LocalVersion.xml"));
    EXPECT_FALSE(exists(updateRoot + "ui"));
    EXPECT_TRUE(exists(updateRoot));  // the update folder stays
    // A second run on empty folders must set the total back to 0 instead of leaving the 3 of the
    // first run.
    CallJava::CallJava::startDeleteResFiles();  // nothing left
    EXPECT_EQ(CallJava::CallJava::getResFileCount(), 0);
}

TEST_F(DesktopShellTest, UnzipRefusesEntriesOutsideTheFolder) {
    std::string zip = base + "p.zip";
    writeFile(zip, testsupport::makeZip({{"ok/x.txt", "x"},
                                         {"../up.txt", "1"},
                                         {"ok/../../up2.txt", "2"},
                                         {"/abs_test_entry.txt", "3"},
                                         {"win\\evil.txt", "4"}}));
    // Starts outside the range 0 to 100, so that the check below also proves that the callback
    // ran.
    int last = -1;
    // A refused entry does not fail the package: the call still returns true, progress reaches 100
    // and ok/x.txt is written.
    EXPECT_TRUE(DesktopShell::unzipInto(zip, updateRoot, [&](int p) { last = p; }));
    EXPECT_EQ(last, 100);
    EXPECT_EQ(readFile(updateRoot + "ok/x.txt"), "x");
    EXPECT_FALSE(exists(resRoot + "up.txt"));
    EXPECT_FALSE(exists(base + "up2.txt"));
    // A backslash is an ordinary character in a POSIX file name, so an accepted entry would show
    // up as one file with this whole name inside the update folder.
    EXPECT_FALSE(exists(updateRoot + "win\\evil.txt"));
    writeFile(base + "broken.zip", "PK not really");
    // The file starts with the letters PK but holds no archive. The failure has to come back as
    // false, here without a progress callback.
    EXPECT_FALSE(DesktopShell::unzipInto(base + "broken.zip", updateRoot, nullptr));
}

TEST_F(DesktopShellTest, DecompressReportsThroughTheCallbackAndLoginDeliversTexts) {
    writeFile(updateRoot + "p.zip", testsupport::makeZip({{"f.txt", "f"}}));
    struct Target : JavaMessageTarget {
        int unzipped = 0;
        std::string first, second;
        bool login = false;
        void downloadAllUpdateRes() override {}
        void decompressAllUpdateRes() override { ++unzipped; }
        void completeClientUpdateFile() override {}
        void completeResourceUpdateFile() override {}
        void completeGameSoFile() override {}
        void loginSuccess() override { login = true; }
        void setAuthorizationCode(const std::string&) override {}
        void setQOFParam(const std::string& a, const std::string& b) override { first = a; second = b; }
        void switchAccount() override {}
        void setPlatform(const std::string&) override {}
        void downloadPlayingUpdateFile() override {}
        void completePlayingUpdateFile() override {}
        void downloadPlayingRes() override {}
    } target;
    ReceiveJavaMessage* box = ReceiveJavaMessage::share();
    // The mailbox is shared and outlives this test, while `target` is a local. Only EXPECT checks
    // stand before the old target is put back, because a failed ASSERT would return early and
    // leave the mailbox pointing at a dead object.
    JavaMessageTarget* previous = box->target();
    box->setTarget(&target);
    CallJava::CallJava::decompressZipFile((updateRoot + "p.zip").c_str());
    shell->waitIdle();
    EXPECT_EQ(CallJava::CallJava::getDecompressionProgress(), 100);
    CallJava::CallJava::gameLogin();
    // The mailbox hands over one message per call, so several rounds are needed for the unzip
    // report and the login messages.
    for (int i = 0; i < 5; ++i) box->receive();
    box->setTarget(previous);
    EXPECT_EQ(target.unzipped, 1);
    EXPECT_EQ(readFile(updateRoot + "f.txt"), "f");
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(target.first.rfind("desktop-", 0), 0u);
    EXPECT_EQ(target.second, "desktop-session");
    EXPECT_TRUE(target.login);
}

// What the update screen shows as downloaded once a package came whole: a
// package of a few hundred bytes does not read as nothing.
TEST_F(DesktopShellTest, TheDownloadedAmountShowsWhatCame) {
    testsupport::UpdateServer server;
    ASSERT_TRUE(server.start());
    // Below 10 KB the text has one decimal, rounded up: 1025 / 1024 is just over 1.0 and gives
    // "1.1", and 10239 bytes give "10.0". From 10 KB on it is a whole number, rounded down: 50000
    // / 1024 = 48.8 gives "48".
    const std::pair<size_t, const char*> cases[] = {
        {300, "0.3"}, {1024, "1.0"}, {1025, "1.1"}, {10 * 1024 - 1, "10.0"}, {10 * 1024, "10"}, {50000, "48"}};
    EXPECT_STREQ(CallJava::CallJava::getDownloadProgressWithString(), "0");  // nothing downloaded yet
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string name = "/p/p" + std::to_string(c.first) + ".zip";
        server.put(name, std::string(c.first, 'z'));
        shell->download(server.url(name) + "?t=1", 3);
        shell->waitIdle();
        // substr(3) drops the leading "/p/", so "/p/p300.zip" is looked for as p300.zip. The
        // "?t=1" of the URL is not part of the stored name.
        ASSERT_EQ(readFile(updateRoot + name.substr(3)).size(), c.first);
        EXPECT_STREQ(CallJava::CallJava::getDownloadProgressWithString(), c.second);
    }
}

// A server trickling 2 bytes a second never stalls and never finishes.
// Leaving the shell cancels the transfer rather than waiting for it; a hang
// test, so the bound is loose.
TEST_F(DesktopShellTest, UninstallCancelsATricklingDownload) {
    testsupport::UpdateServer server;
    ASSERT_TRUE(server.start());
    server.putTrickle("/pkg/slow.zip", 2);
    shell->download(server.url("/pkg/slow.zip") + "?t=1", 3);
    // Waits up to 500 × 10 ms = 5 s for the request to reach the server, so that the uninstall
    // really meets a transfer in progress.
    for (int i = 0; i < 500 && server.requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.requests().size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // some bytes are in
    const auto start = std::chrono::steady_clock::now();
    // `shell` is not used after this. TearDown uninstalls once more, so a repeated uninstall has
    // to be harmless.
    DesktopShell::uninstall();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(exists(updateRoot + "slow.zip"));
    EXPECT_FALSE(exists(updateRoot + "slow.zip.part"));
    EXPECT_EQ(ReceiveJavaMessage::share()->pendingCount(), 0u);  // no completion reported
}

// However steadily it trickles, a transfer ends at its total time limit as
// a failed download: nothing stored, nothing reported.
TEST_F(DesktopShellTest, ATransferEndsAtItsTimeLimit) {
    testsupport::UpdateServer server;
    ASSERT_TRUE(server.start());
    server.putTrickle("/pkg/slow.zip", 2);
    DesktopShellConfig config;
    config.installDir = base;
    config.transferTimeoutSeconds = 1;
    shell = DesktopShell::install(config);
    const auto start = std::chrono::steady_clock::now();
    shell->download(server.url("/pkg/slow.zip"), 3);
    // Nothing cancels the transfer here, so waitIdle() can return only because the one-second
    // limit ended it.
    shell->waitIdle();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(exists(updateRoot + "slow.zip"));
    EXPECT_FALSE(exists(updateRoot + "slow.zip.part"));
    EXPECT_EQ(ReceiveJavaMessage::share()->pendingCount(), 0u);
}

}  // namespace
