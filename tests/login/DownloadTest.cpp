// The update screen's state machine over a scripted fake shell, with the
// root layer's real pump and the stand-in game server behind state 16.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "LoginWorld.h"
#include "eng/DurableWriter.h"
#include "eng/Touch.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "standin/UpdateServer.h"
#include "update/SoSignature.h"
#include "widgets/Loading.h"
#include "widgets/MLabel.h"

namespace {

using D = Download;

class DownloadTest : public LoginWorld {};

// The road to the login from different cards and servers: the states the
// machine passes through, what the shell was asked, and how it ends.
TEST_F(DownloadTest, RoadsThroughTheStates) {
    struct Case {
        const char* name;
        bool upToDate;          // LocalVersion.xml records this client version
        bool library;           // the server announces a replacement library
        bool goodSignature;
        std::vector<std::pair<std::string, std::string>> packages;
        std::vector<int> states;
        std::vector<std::string> unzipped;
        bool restart;           // a restart asked for instead of the login
        std::string resVersion; // recorded at the end
    };
    const Case cases[] = {
        {"first start, nothing to download", false, false, false, {},
         {1, 2, 4, 3, 6, 7, 8, 10, 11, 12, 15, 16}, {}, false, "2"},
        {"up to date skips the clearing", true, false, false, {},
         {1, 2, 6, 7, 8, 10, 11, 12, 15, 16}, {}, false, "2"},
        {"packages are installed in list order", true, false, false, {{"3", "p3.zip"}, {"4", "p4.zip"}},
         {1, 2, 6, 7, 8, 10, 11, 13, 14, 12, 15, 16}, {"p3.zip", "p4.zip"}, false, "4"},
        {"an unsorted list never lowers the version", true, false, false, {{"5", "p5.zip"}, {"3", "p3.zip"}},
         {1, 2, 6, 7, 8, 10, 11, 13, 14, 12, 15, 16}, {"p5.zip", "p3.zip"}, false, "5"},
        {"library and packages: restart, no login", true, true, true, {{"3", "p3.zip"}},
         {1, 2, 6, 7, 8, 9, 10, 11, 13, 14, 12, 0}, {"p3.zip"}, true, "3"},
        {"a badly signed library: the login goes on", true, true, false, {},
         {1, 2, 6, 7, 8, 9, 10, 11, 12, 15, 16}, {}, false, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        testsupport::TestKeyPair key = testsupport::makeEd25519KeyPair();
        std::string previousKey = sosignature::publicKeyHex();
        sosignature::setPublicKeyHex(key.publicKeyHex);
        if (c.upToDate) writeLocalVersion("1.0.3", "2");
        shell.files["client_version.xml"] = clientVersionFile(c.library);
        const std::string library = "\x7f" "ELF library";
        shell.files["libgame.so"] = library;
        shell.files["libgame.so.sig"] = testsupport::signEd25519(key, c.goodSignature ? library : library + "x");
        shell.files["res_list.xml"] = list(c.packages);
        ASSERT_NE(openDownload(), nullptr);
        EXPECT_EQ(runDownload(-1), c.states);
        EXPECT_EQ(shell.unzipped, c.unzipped);
        EXPECT_EQ(shell.restarts, c.restart ? 1 : 0);
        EXPECT_EQ(shell.logins, c.restart ? 0 : 1);
        EXPECT_EQ(recordedResVersion(), c.resVersion);
        if (!c.restart) {
            // The login texts went out with c=game/service and its answer
            // opened the server selection.
            ASSERT_FALSE(server.requests().empty());
            EXPECT_EQ(server.requests().back().call, "game/service");
            EXPECT_EQ(server.requests().back().param("snsid"), "player");
            EXPECT_NE(ml->getChildByTag(1006), nullptr);
        }
        sosignature::setPublicKeyHex(previousKey);
    }
}

TEST_F(DownloadTest, TheRestartComesThirtyFramesAfterTheLatestVersion) {
    testsupport::TestKeyPair key = testsupport::makeEd25519KeyPair();
    std::string previousKey = sosignature::publicKeyHex();
    sosignature::setPublicKeyHex(key.publicKeyHex);
    writeLocalVersion("1.0.3", "2");
    shell.files["client_version.xml"] = clientVersionFile(true);
    shell.files["libgame.so"] = "lib";
    shell.files["libgame.so.sig"] = testsupport::signEd25519(key, "lib");
    Download* d = openDownload();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(runDownload(D::DS_ALREADY_LATEST_VERSION).back(), D::DS_ALREADY_LATEST_VERSION);
    int frames = 0;
    while (shell.restarts == 0 && frames < 100) {
        frameStep();
        ++frames;
    }
    EXPECT_EQ(frames, D::kWaitFrames);
    EXPECT_EQ(d->getState(), D::DS_NONE);
    sosignature::setPublicKeyHex(previousKey);
}

TEST_F(DownloadTest, NoCardSpaceOrNetworkStopsTheMachine) {
    struct Case {
        const char* name;
        bool card, space, online;
        int lastState;
        int cardErrors, spaceErrors;
        const char* description;
    };
    const Case cases[] = {
        {"no card", false, true, true, D::DS_CHECK_MC, 1, 0, "c_dl_check_config"},
        {"no space", true, false, true, D::DS_CHECK_MEMORY_SPACE, 0, 1, "c_dl_check_config"},
        {"no network", true, true, false, D::DS_CHECK_NET, 0, 0, "c_net_con_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writeLocalVersion("1.0.3", "2");
        shell.card = c.card;
        shell.space = c.space;
        shell.online = c.online;
        Download* d = openDownload();
        std::vector<int> states = runDownload(D::DS_NONE, 50);
        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(states[states.size() - 2], c.lastState);
        EXPECT_EQ(states.back(), D::DS_NONE);
        frames(20);  // an end: nothing moves any more
        EXPECT_EQ(d->getState(), D::DS_NONE);
        EXPECT_EQ(shell.cardErrors, c.cardErrors);
        EXPECT_EQ(shell.spaceErrors, c.spaceErrors);
        EXPECT_EQ(d->getBar()->getDescriptionLabel()->getString(), c.description);
        EXPECT_TRUE(shell.downloads.empty());
    }
}

TEST_F(DownloadTest, ACallBackThatNeverComesEndsAtTheTimeLimit) {
    double now = 1000;
    Download::setClock([&now] { return now; });
    writeLocalVersion("1.0.3", "2");
    shell.silentTypes = {2};  // the resource list never arrives
    Download* d = openDownload();
    ASSERT_EQ(runDownload(D::DS_CHECK_RES_UPDATE_LIST_RESULT).back(), D::DS_CHECK_RES_UPDATE_LIST_RESULT);
    now += Download::kDefaultShellWaitSeconds - 1;
    frames(5);
    EXPECT_EQ(d->getState(), D::DS_CHECK_RES_UPDATE_LIST_RESULT);  // still within the limit
    EXPECT_FALSE(d->isRestartArmed());
    now += 2;
    frameStep();
    EXPECT_EQ(d->getState(), D::DS_NONE);
    EXPECT_EQ(d->getBar()->getDescriptionLabel()->getString(), "c_net_con_error");
    // A late call-back does not start the machine again; a tap restarts the app.
    ReceiveJavaMessage::share()->post(RMT_COMPLETE_RESOURCE_UPDATE_FILE);
    frames(5);
    EXPECT_EQ(d->getState(), D::DS_NONE);
    touchinjector::tap(400, 240);
    EXPECT_EQ(shell.restarts, 1);
    EXPECT_EQ(shell.logins, 0);
}

TEST_F(DownloadTest, ProgressRestartsTheTimeLimit) {
    double now = 1000;
    Download::setClock([&now] { return now; });
    writeLocalVersion("1.0.3", "2");
    shell.files["res_list.xml"] = list({{"3", "p3.zip"}, {"4", "p4.zip"}});
    shell.silentTypes = {3};  // package downloads report nothing by themselves
    Download* d = openDownload();
    ASSERT_EQ(runDownload(D::DS_DOWNLOAD_RES_LIST).back(), D::DS_DOWNLOAD_RES_LIST);
    frames(2);
    now += 50;
    frameStep();
    // The first package is done: the count moves on, the limit starts anew.
    ReceiveJavaMessage::share()->post(RMT_DOWNLOAD_ZIP_COUNT);
    frames(2);
    now += 50;
    frameStep();
    EXPECT_EQ(d->getState(), D::DS_DOWNLOAD_RES_LIST);
    now += 11;
    frameStep();
    EXPECT_EQ(d->getState(), D::DS_NONE);
}

TEST_F(DownloadTest, TouchesBeforeTheReloginDoNothingAndEachLaterTapAsksTheLogin) {
    writeLocalVersion("1.0.3", "2");
    server.answer("game/service", R"({"code":1,"msg":"serverClose"})");
    Download* d = openDownload();
    ASSERT_EQ(runDownload(D::DS_PLATFORM_LOGIN).back(), D::DS_PLATFORM_LOGIN);
    touchinjector::tap(400, 240);
    EXPECT_EQ(shell.logins, 1);  // the login of state 15 only
    ASSERT_EQ(runDownload(D::DS_RELOGIN).back(), D::DS_RELOGIN);
    EXPECT_EQ(d->getReloginLabel()->getString(), "c_dl_relogin");
    // One c=game/service per pair of texts, answered with an error: the
    // texts are dropped and the screen stays.
    ASSERT_TRUE(stepUntil([this] { return server.requestCount() == 1 && netIdle(); }));
    frames(10);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(DownloadTask::share()->getQofFirst().empty());
    EXPECT_EQ(d->getState(), D::DS_RELOGIN);
    // Each tap asks the login again, whose fresh texts are sent.
    for (int tap = 1; tap <= 2; ++tap) {
        ml->hideDialog();  // the player closes the error's dialog first
        touchinjector::tap(400, 240);
        EXPECT_EQ(shell.logins, 1 + tap);
        ASSERT_TRUE(stepUntil([this, tap] { return server.requestCount() == static_cast<size_t>(1 + tap) && netIdle(); }));
        frames(5);
    }
    EXPECT_EQ(server.requests().back().call, "game/service");
}

TEST_F(DownloadTest, LogoutOnNextLoginAsksOneLogout) {
    writeLocalVersion("1.0.3", "2");
    installShell();
    startRoot();
    ml->setLogoutOnNextLogin(true);
    ml->gotoDownload();
    runDownload(D::DS_RELOGIN);
    EXPECT_EQ(shell.logouts, 1);
    EXPECT_EQ(shell.logins, 0);
    EXPECT_FALSE(ml->isLogoutOnNextLogin());
}

TEST_F(DownloadTest, AfterASwitchTheDownloadsStartAtTheNewListsHead) {
    writeLocalVersion("1.0.3", "2");
    shell.files["res_list.xml"] = list({{"3", "p3.zip"}, {"4", "p4.zip"}});
    openDownload();
    runDownload(D::DS_RELOGIN);
    ASSERT_EQ(shell.unzipped, (std::vector<std::string>{"p3.zip", "p4.zip"}));
    // The account switch: the root layer drops everything and opens the
    // update screen again; the server now lists newer packages.
    shell.files["res_list.xml"] = list({{"7", "p7.zip"}, {"8", "p8.zip"}});
    shell.downloads.clear();
    shell.unzipped.clear();
    ReceiveJavaMessage::share()->post(RMT_SWITCH_ACCOUNT);
    ASSERT_TRUE(stepUntil([this] { return download() && download()->getState() == D::DS_DOWNLOAD_RES_LIST; }));
    runDownload(D::DS_RELOGIN);
    std::vector<std::string> packages;
    for (const std::string& f : shell.downloads)
        if (f.find(".zip") != std::string::npos) packages.push_back(f);
    EXPECT_EQ(packages, (std::vector<std::string>{"p7.zip", "p8.zip"}));
    EXPECT_EQ(recordedResVersion(), "8");
}

TEST_F(DownloadTest, ClearingOldResourcesResetsTheirVersions) {
    writeLocalVersion("1.0.2", "9");  // an older app left newer resources behind
    testsupport::writeFile(resRoot + "LocalResPartVersion.xml", "<LocalResPartVersion><res_version>6</res_version></LocalResPartVersion>");
    openDownload();
    std::vector<int> states = runDownload(D::DS_CHECK_NET);
    EXPECT_EQ(states, (std::vector<int>{1, 2, 4, 3, 6}));
    EXPECT_EQ(recordedResVersion(), "2");
    MVersionManager::share()->readLocalResPlayingVersion();
    EXPECT_EQ(MVersionManager::share()->getLocalResPlayingVersion(), "0");
}

// A kill can come between any two landings of the version files. While the
// clearing road's reset of the in-game version is still on its way to the
// card (its write hangs), the client version file on the card may show the
// reset resource version but never the new client version: beside the old
// in-game version that would count the deleted packages as installed on the
// next start.
TEST_F(DownloadTest, AKillWhileClearingNeverLeavesTheNewClientBesideTheOldInGameVersion) {
    writeLocalVersion("1.0.2", "9");
    const std::string part = resRoot + "LocalResPartVersion.xml";
    testsupport::writeFile(part, "<LocalResPartVersion><res_version>6</res_version></LocalResPartVersion>");
    ASSERT_EQ(mkfifo((part + ".tmp").c_str(), 0600), 0);  // the in-game version's write hangs in its side file
    shell.silentTypes = {DownloadTask::DT_CLIENT_VERSION_FILE};  // the road waits in state 8
    openDownload();
    runDownload(D::DS_CHECK_CLIENT_VERSION_RESULT);  // the client version is handed over too
    auto onCard = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const std::string version = resRoot + "LocalVersion.xml";
    eng::DurableWriter& writer = eng::DurableWriter::instance();
    for (int i = 0; i < 10000 && (writer.openWrites() > 2 || onCard(version).find("<res_version>9") != std::string::npos); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string shown = onCard(version);
    EXPECT_NE(shown.find("<res_version>2</res_version>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<client_version>1.0.2</client_version>"), std::string::npos) << shown;
    EXPECT_NE(onCard(part).find("<res_version>6</res_version>"), std::string::npos);

    int reader = ::open((part + ".tmp").c_str(), O_RDONLY | O_NONBLOCK);  // lets the hung write end
    ASSERT_GE(reader, 0);
    testsupport::landWrites();
    ::close(reader);
}

// The clearing waits, frame by frame, for the state files still on their
// way to the card: the shell is asked on the first frame that finds them
// landed or, when the disk does not answer, after five seconds of frames.
TEST_F(DownloadTest, TheClearingWaitsFrameByFrameForTheStateFilesToLand) {
    struct Case {
        const char* name;
        bool landsInTime;
    };
    const Case cases[] = {{"the writes land after 20 frames", true}, {"the disk does not answer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<std::string> warnings;
        eng::setLogSink([&warnings](eng::LogLevel level, const std::string&, const std::string& line) {
            if (level == eng::LogLevel::Warn && line.find("state files") != std::string::npos) warnings.push_back(line);
        });
        writeLocalVersion("1.0.2", "9");  // an older app's card, without an in-game version file
        // The writer is held inside an earlier write, so the in-game version
        // file that state 1 makes waits behind it.
        const std::string blocker = base + "blocker";
        ASSERT_TRUE(testsupport::blockAt(blocker));
        eng::DurableWriter::instance().write(blocker, "held");
        Download* d = openDownload();
        ASSERT_EQ(runDownload(D::DS_WAIT_STATE_FILES).back(), D::DS_WAIT_STATE_FILES);
        const int held = c.landsInTime ? 20 : D::kStateFileWaitFrames - 1;
        for (int f = 0; f < held; ++f) {
            frameStep();
            ASSERT_EQ(d->getState(), D::DS_WAIT_STATE_FILES) << "frame " << f;
            ASSERT_EQ(shell.deleteAsks, 0) << "frame " << f;
        }
        EXPECT_EQ(d->getBar()->getDescriptionLabel()->getString(), "c_dl_clear_old_res");
        int reader = -1;
        if (c.landsInTime) {
            reader = testsupport::unblock(blocker);
            for (int i = 0; i < 5000 && eng::DurableWriter::instance().openWrites() > 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frameStep();
        EXPECT_EQ(d->getState(), D::DS_CLEAR_OLD_RES_RESULT);
        EXPECT_EQ(shell.deleteAsks, 1);
        if (c.landsInTime) {
            EXPECT_EQ(shell.openWritesWhenAsked, 0u);
            EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
        } else {
            EXPECT_GT(shell.openWritesWhenAsked, 0u);
            ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
            EXPECT_NE(warnings[0].find("cleared all the same"), std::string::npos) << warnings[0];
        }
        EXPECT_EQ(runDownload(D::DS_CHECK_NET).back(), D::DS_CHECK_NET);
        if (reader < 0) reader = testsupport::unblock(blocker);
        ASSERT_GE(reader, 0);
        testsupport::landWrites();
        ::close(reader);
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    }
}

// A kill can come at any step of the clearing of old resources: while the
// shell deletes, between the landings of the version files written after
// it, or before the new client version is recorded. Whatever the card holds
// then, the next start clears it again and ends with the packaged versions
// and none of the old files; once the client version is recorded, the next
// start clears no more.
TEST_F(DownloadTest, AKillAtAnyStepOfTheClearingIsFinishedByTheNextStart) {
    struct Card {
        const char* name;
        bool versionFile;  // LocalVersion.xml of the older app is still there
    };
    const Card cards[] = {{"an older app's card", true}, {"a card a kill left without its version file", false}};
    enum Step { kVersionsRead, kDeleting, kNothingWrittenLanded, kVersionFileLanded, kResetLanded, kClientRecorded };
    struct Kill {
        const char* name;
        Step step;
        size_t deleted;  // files the shell had deleted (kDeleting)
    };
    const Kill kills[] = {
        {"the versions read, nothing deleted", kVersionsRead, 0},
        {"one file deleted", kDeleting, 1},
        {"two files deleted", kDeleting, 2},
        {"all but one deleted", kDeleting, 3},
        {"all deleted, no version file landed", kNothingWrittenLanded, 0},
        {"the version file landed, the in-game one not", kVersionFileLanded, 0},
        {"both reset, the client version not recorded", kResetLanded, 0},
        {"the client version recorded", kClientRecorded, 0},
    };
    const std::string versionFile = "LocalVersion.xml", inGame = "LocalResPartVersion.xml";
    for (const Card& card0 : cards) {
        for (const Kill& k : kills) {
            SCOPED_TRACE(std::string(card0.name) + ", killed: " + k.name);
            TearDown();
            SetUp();
            if (card0.versionFile) writeLocalVersion("1.0.2", "9");
            testsupport::writeFile(resRoot + inGame, "<LocalResPartVersion><res_version>7</res_version></LocalResPartVersion>");
            ::mkdir((updateRoot + "ui").c_str(), 0755);
            testsupport::writeFile(updateRoot + "p9.zip", "zip");
            testsupport::writeFile(updateRoot + "ui/old.txt", "old");
            shell.deletesFiles = true;
            ASSERT_NE(openDownload(), nullptr);
            auto deleting = [this] { return shell.deleteAsks == 1; };
            const size_t files = 4;  // the version file, the in-game one and the two old files

            // The first start, up to the kill.
            std::string held;
            switch (k.step) {
            case kVersionsRead:
                ASSERT_EQ(runDownload(D::DS_WAIT_STATE_FILES).back(), D::DS_WAIT_STATE_FILES);
                testsupport::landWrites();
                break;
            case kDeleting:
                ASSERT_TRUE(stepUntil(deleting));
                ASSERT_EQ(shell.toDelete.size(), files);
                ASSERT_TRUE(stepUntil([&] { return shell.deleted == k.deleted; }));
                break;
            case kNothingWrittenLanded:
            case kVersionFileLanded:
                ASSERT_TRUE(stepUntil(deleting));
                ASSERT_EQ(shell.toDelete.size(), files);
                ASSERT_TRUE(stepUntil([&] { return shell.deleted + 1 == files; }));
                held = resRoot + (k.step == kNothingWrittenLanded ? versionFile : inGame);
                ASSERT_TRUE(testsupport::blockAt(held));
                frameStep();  // the last file goes; the versions are written
                ASSERT_EQ(download()->getState(), D::DS_CHECK_NET);
                if (k.step == kVersionFileLanded)
                    for (int i = 0; i < 5000 && testsupport::onDisk(resRoot + versionFile).empty(); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                break;
            case kResetLanded:
                ASSERT_EQ(runDownload(D::DS_CHECK_NET).back(), D::DS_CHECK_NET);
                testsupport::landWrites();
                break;
            case kClientRecorded:
                ASSERT_EQ(runDownload(D::DS_CHECK_CLIENT_VERSION_RESULT).back(), D::DS_CHECK_CLIENT_VERSION_RESULT);
                testsupport::landWrites();
                break;
            }
            const std::map<std::string, std::string> left = card();
            if (!held.empty()) {
                const int reader = testsupport::unblock(held);
                ASSERT_GE(reader, 0);
                testsupport::landWrites();
                ::close(reader);
            }

            // The next start on what the kill left.
            TearDown();
            SetUp();
            putCard(left);
            shell.deletesFiles = true;
            ASSERT_NE(openDownload(), nullptr);
            ASSERT_EQ(runDownload(D::DS_RELOGIN).back(), D::DS_RELOGIN);
            EXPECT_EQ(shell.deleteAsks, k.step == kClientRecorded ? 0 : 1);
            const std::map<std::string, std::string> after = card();
            EXPECT_EQ(after.count("update/p9.zip") + after.count("update/ui/old.txt"), 0u);
            ASSERT_EQ(after.count(versionFile), 1u);
            const std::string& v = after.at(versionFile);
            EXPECT_NE(v.find("<client_version>1.0.3</client_version>"), std::string::npos) << v;
            EXPECT_NE(v.find("<res_version>2</res_version>"), std::string::npos) << v;
            ASSERT_EQ(after.count(inGame), 1u);
            EXPECT_NE(after.at(inGame).find("<res_version>0</res_version>"), std::string::npos) << after.at(inGame);
            auto* shown = dynamic_cast<MLabel*>(scenequery::findByTag(download(), D::kTagResVersion));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getString(), "c_dl_res_version2");
        }
    }
}

}  // namespace
