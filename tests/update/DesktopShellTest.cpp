// The desktop stand-in shell's own jobs.
#include <string>

#include "UpdateFixture.h"
#include "eng/Ref.h"
#include "platform/CallJava.h"
#include "platform/desktop/DesktopShell.h"

using testsupport::readFile;
using testsupport::writeFile;

namespace {

class DesktopShellTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        DesktopShellConfig config;
        config.installDir = base;
        shell = DesktopShell::install(config);
    }
    void TearDown() override {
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
    std::string id = CallJava::CallJava::getDeviceUuid();
    EXPECT_EQ(id.size(), 32u);
    // Stable for the installation folder, also after the shell restarts.
    DesktopShellConfig config;
    config.installDir = base;
    DesktopShell::install(config);
    EXPECT_EQ(std::string(CallJava::CallJava::getDeviceUuid()), id);
}

TEST_F(DesktopShellTest, DeletesTheOldResourcesWithProgress) {
    ::mkdir((updateRoot + "ui").c_str(), 0755);
    writeFile(resRoot + "LocalVersion.xml", "<Local_Version/>");
    writeFile(updateRoot + "ui/a.png", "a");
    writeFile(updateRoot + "b.zip", "b");
    CallJava::CallJava::startDeleteResFiles();
    EXPECT_EQ(CallJava::CallJava::getResFileCount(), 3);  // counted before the call returns
    shell->waitIdle();
    EXPECT_EQ(CallJava::CallJava::getCurDeleteFileCount(), 3);
    EXPECT_FALSE(exists(resRoot + "LocalVersion.xml"));
    EXPECT_FALSE(exists(updateRoot + "ui"));
    EXPECT_TRUE(exists(updateRoot));  // the update folder stays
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
    int last = -1;
    EXPECT_TRUE(DesktopShell::unzipInto(zip, updateRoot, [&](int p) { last = p; }));
    EXPECT_EQ(last, 100);
    EXPECT_EQ(readFile(updateRoot + "ok/x.txt"), "x");
    EXPECT_FALSE(exists(resRoot + "up.txt"));
    EXPECT_FALSE(exists(base + "up2.txt"));
    EXPECT_FALSE(exists(updateRoot + "win\\evil.txt"));
    writeFile(base + "broken.zip", "PK not really");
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
    JavaMessageTarget* previous = box->target();
    box->setTarget(&target);
    CallJava::CallJava::decompressZipFile((updateRoot + "p.zip").c_str());
    shell->waitIdle();
    EXPECT_EQ(CallJava::CallJava::getDecompressionProgress(), 100);
    CallJava::CallJava::gameLogin();
    for (int i = 0; i < 5; ++i) box->receive();
    box->setTarget(previous);
    EXPECT_EQ(target.unzipped, 1);
    EXPECT_EQ(readFile(updateRoot + "f.txt"), "f");
    EXPECT_EQ(target.first.rfind("desktop-", 0), 0u);
    EXPECT_EQ(target.second, "desktop-session");
    EXPECT_TRUE(target.login);
}

}  // namespace
