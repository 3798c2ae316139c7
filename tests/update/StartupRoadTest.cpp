// The start-up road end to end: the real desktop shell downloads with
// libcurl from a local update server and unzips with libzip.
#include <tinyxml.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "UpdateFixture.h"
#include "eng/Ref.h"
#include "platform/desktop/DesktopShell.h"
#include "update/SoSignature.h"

using testsupport::readFile;
using testsupport::writeFile;

namespace {

std::string recordedResVersion(const std::string& file) {
    TiXmlDocument doc;
    doc.Parse(readFile(file).c_str());  // the disk, once the writes handed over landed
    // A file that does not parse gives an empty text, so a caller comparing versions sees a
    // mismatch instead of a crash.
    if (doc.Error() || !doc.RootElement()) return "";
    const TiXmlElement* e = doc.RootElement()->FirstChildElement("res_version");
    // GetText() returns null for an element without text, and building a std::string from null is
    // undefined, hence the test first.
    return e && e->GetText() ? e->GetText() : "";
}

// Sets up a server with one library and three listed packages, plus a new key pair for each test.
// The library's signature is left to the tests: the one they put on the server decides whether the
// library is accepted.
class StartupRoad : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        ASSERT_TRUE(server.start());
        key = testsupport::makeEd25519KeyPair();
        // The public key is a setting shared by the whole process, so the old one is kept and put
        // back in TearDown.
        previousKey = sosignature::publicKeyHex();
        sosignature::setPublicKeyHex(key.publicKeyHex);
        DesktopShellConfig config;
        config.installDir = base;
        config.minFreeBytes = 0;
        shell = DesktopShell::install(config);
        // The checks below look for files through the fixture's paths, so they mean something only
        // if the shell uses the same folders.
        ASSERT_EQ(shell->resRoot(), resRoot);
        ASSERT_EQ(shell->updateRoot(), updateRoot);

        // The literal is split because a hex escape takes in all hex digits that follow, and "E"
        // is one: written together, "\x7fE" would be read as a single, too large value.
        library = "\x7f" "ELF replacement library";
        server.put("/cfg/client_version.xml",
                   "<c><client_update_url>" + server.url("/so/libgame.so") +
                       "</client_update_url><client_version>1.0.3</client_version>"
                       "<so_version>5</so_version><download_so>1</download_so></c>");
        server.put("/so/libgame.so", library);
        server.put("/p/pack_3.zip", testsupport::makeZip({{"ui/", ""}, {"ui/a.txt", "alpha"}}));
        server.put("/p/pack_5.zip",
                   testsupport::makeZip({{"ui/b.txt", "beta"}, {"../escape.txt", "out"}, {"/abs.txt", "abs"}}));
        // The last path segment of the entry for version 4 decodes to "../bad.zip". It cannot
        // serve as a file name, so the package is left out and the road goes from 3 to 5.
        server.put("/cfg/res_list.xml", list({{"3", server.url("/p/pack_3.zip")},
                                              {"4", server.url("/p/..%2Fbad.zip")},
                                              {"5", server.url("/p/pack_5.zip")}}));
        writePackaged("1.0.3", "2", server.url(""));
        MVersionManager::share()->readAppVersion();
    }
    void TearDown() override {
        // The shell goes before the server, so no transfer is still talking to a server that has
        // stopped.
        DesktopShell::uninstall();
        server.stop();
        sosignature::setPublicKeyHex(previousKey);
        UpdateFixture::TearDown();
    }

    // Frames until `done` holds (one mailbox message per frame).
    bool pump(const std::function<bool()>& done, const std::function<void()>& eachFrame = nullptr) {
        // The limit turns a road that hangs into a failed check. A run that goes well returns as
        // soon as `done` holds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            ReceiveJavaMessage::share()->receive();
            // Runs before `done` is asked, so the frame that completes the road is still observed.
            if (eachFrame) eachFrame();
            eng::PoolManager::drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The road as the update screen drives it, from the client version
    // file to the installed packages.
    void runRoad(std::vector<std::string>& recorded, bool& libraryAccepted) {
        DownloadTask* task = DownloadTask::share();
        MVersionManager* vm = MVersionManager::share();
        vm->createLocalVersionXml();
        task->checkClientVersion();
        int cmp = 0;
        // Asking for the result also takes it, so the lambda keeps it in `cmp`; a second call
        // after the loop would return 0.
        ASSERT_TRUE(pump([&] { return (cmp = task->compareClientVersion()) != 0; }));
        ASSERT_EQ(cmp, 1);  // announced, none present
        task->downloadClientPack();
        ASSERT_TRUE(pump([&] { return task->isCompleteGameSoFile(); }));
        EXPECT_GE(task->getDownloadProgress(), 100);
        // The verdict on the library does not stop the road: the resource packages are installed
        // either way.
        libraryAccepted = task->finishClientPack();

        task->checkResUpdateList();
        ASSERT_TRUE(pump([&] { return (cmp = task->compareResUpdateList()) != 0; }));
        ASSERT_EQ(cmp, 1);
        task->clearOperateZipCount();
        task->downloadAllUpdateRes();
        ASSERT_TRUE(pump([&] { return task->isOperateAllUpdateResComplete(); }));
        task->clearOperateZipCount();
        // The version before any unzip, read before the first one starts: the
        // worker may finish it before the first frame below.
        std::string file = resRoot + "LocalVersion.xml";
        recorded.push_back(recordedResVersion(file));
        task->decompressAllUpdateRes();
        ASSERT_TRUE(pump([&] { return task->isOperateAllUpdateResComplete(); },
                         [&] {
                             std::string v = recordedResVersion(file);
                             // Only changes are added, so the list shows the order of the records.
                             // If 3 were written only together with 5, it would read 2, 5 instead
                             // of 2, 3, 5.
                             if (recorded.empty() || recorded.back() != v) recorded.push_back(v);
                         }));
    }

    testsupport::UpdateServer server;
    testsupport::TestKeyPair key;
    std::string previousKey, library;
    DesktopShell* shell = nullptr;
};

TEST_F(StartupRoad, InstallsPackagesRecordsEachVersionAndRefusesABadLibrary) {
    // The signature is valid for other bytes than the library served, so the check must fail on
    // the content and not on a missing file.
    server.put("/so/libgame.so.sig", signEd25519(key, library + "tampered"));
    std::vector<std::string> recorded;
    // Starts as the opposite of the expected verdict. A failed ASSERT inside runRoad() leaves only
    // that function, and the untouched value then fails here as well.
    bool accepted = true;
    runRoad(recorded, accepted);

    EXPECT_FALSE(accepted);
    EXPECT_FALSE(exists(updateRoot + "libgame.so"));  // deleted, never loaded
    EXPECT_FALSE(exists(updateRoot + "libgame.so.sig"));
    // Refusing the library also takes back the request for it, which is why the restartGame() call
    // below has no effect.
    EXPECT_FALSE(DownloadTask::share()->isClientPackRequested());
    DownloadTask::share()->restartGame();
    EXPECT_FALSE(shell->restartRequested());
    MVersionManager::share()->readLocalSoVersion();
    EXPECT_EQ(MVersionManager::share()->getLocalSoVersion(), "1");  // not recorded

    // Each version recorded right after its own unzip.
    EXPECT_EQ(recorded, (std::vector<std::string>{"2", "3", "5"}));
    EXPECT_EQ(readFile(updateRoot + "ui/a.txt"), "alpha");
    EXPECT_EQ(readFile(updateRoot + "ui/b.txt"), "beta");
    // Entries that would land outside the update folder were refused.
    EXPECT_FALSE(exists(resRoot + "escape.txt"));
    // The machine may have an /abs.txt of its own, so the check fails only if the file holds the
    // text from the package.
    EXPECT_FALSE(exists("/abs.txt") && readFile("/abs.txt") == "abs");
    // The package with the unusable name was never asked for.
    for (const std::string& p : server.requests()) EXPECT_EQ(p.find("bad"), std::string::npos) << p;
    // Every request carried the cache-breaker.
    for (const std::string& t : server.targets()) {
        // Requests for the signature file are exempt from this check.
        if (t.find(".sig") == std::string::npos) {
            EXPECT_NE(t.find("?t="), std::string::npos) << t;
        }
    }
}

TEST_F(StartupRoad, ASignedLibraryIsRecordedAndRestartIsAskedFor) {
    server.put("/so/libgame.so.sig", signEd25519(key, library));
    std::vector<std::string> recorded;
    bool accepted = false;
    runRoad(recorded, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(readFile(updateRoot + "libgame.so"), library);
    EXPECT_TRUE(shell->isGameSoExsits());
    // Read again from the stored file, so the check covers what a later start would find and not
    // just the value in memory.
    MVersionManager::share()->readLocalSoVersion();
    EXPECT_EQ(MVersionManager::share()->getLocalSoVersion(), "5");
    DownloadTask::share()->restartGame();
    EXPECT_TRUE(shell->restartRequested());
}

TEST_F(StartupRoad, AnInterruptedInstallResumesAfterTheLastRecordedPackage) {
    MVersionManager* vm = MVersionManager::share();
    vm->createLocalVersionXml();
    vm->setLocalResVersionToXml("3");  // pack_3 was installed before the interruption
    DownloadTask* task = DownloadTask::share();
    task->checkResUpdateList();
    int cmp = 0;
    ASSERT_TRUE(pump([&] { return (cmp = task->compareResUpdateList()) != 0; }));
    ASSERT_EQ(cmp, 1);
    // Of the versions 3, 4 and 5, the first is already recorded and the second has the unusable
    // name, which leaves one package.
    ASSERT_EQ(vm->getResUpdateList().size(), 1u);
    EXPECT_EQ(vm->getResUpdateList()[0].mResName, "pack_5.zip");
}

TEST_F(StartupRoad, AMissingFileOnTheServerLeavesTheRoadWaiting) {
    server.put("/cfg/res_list.xml", "");  // replaced below by a 404 path
    // The new root makes the list's URL point below /nowhere, where the server has nothing.
    // readAppVersion() has to run again for the new root to take effect.
    writePackaged("1.0.3", "2", server.url("/nowhere"));
    MVersionManager::share()->readAppVersion();
    DownloadTask::share()->checkResUpdateList();
    shell->waitIdle();
    // Would hand over a completion if one had been reported. The result staying at 0 shows that a
    // failed download leaves the comparison closed.
    ReceiveJavaMessage::share()->receive();
    EXPECT_EQ(DownloadTask::share()->compareResUpdateList(), 0);
    EXPECT_FALSE(exists(updateRoot + "res_list.xml.part"));
}

}  // namespace
