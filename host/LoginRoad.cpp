/*
 * Plays a fresh start of the app, from an empty install folder through the update, the server list
 * and the role creation to the city, tapping as a player would and recording screens, requests and
 * pictures. playLoginRoad() prepares servers, settings and shell, then alternates one paced frame
 * with one call of Driver::afterFrame() until the driver ends the road, the frame limit is reached
 * or the wall clock runs out. The driver finds the current screen by the root layer's child tags
 * and keeps its progress in flags between frames. The app's singletons outlive a road, so their
 * state is reset before and after it.
 */
#include "LoginRoad.h"

#include "ChatVisit.h"
#include "CityVisit.h"
#include "CityTour.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/AppDelegate.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "eng/Director.h"
#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/SceneDump.h"
#include "eng/Snapshot.h"
#include "login/CreateRole.h"
#include "login/Download.h"
#include "login/Logo.h"
#include "login/SelServer.h"
#include "data/MNetData.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "platform/ReceiveJavaMessage.h"
#include "update/DownloadTask.h"
#include "update/MVersionManager.h"
#include "net/NetQueue.h"
#include "net/NetUrl.h"
#include "platform/desktop/DesktopShell.h"
#include "RoadRequests.h"
#include "shell_desktop.h"
#include "standin/ScriptedAccount.h"
#include "standin/StandInChatServer.h"
#include "standin/SceneQuery.h"
#include "standin/StandInServer.h"
#include "standin/TouchInjector.h"
#include "standin/UpdateServer.h"
#include "standin/UpdateSite.h"
#include "widgets/MButton.h"

namespace {

// The road's screens: tag, class and the picture taken of it.
struct RoadScreen {
    int tag;
    const char* name;
    const char* snapshot;
};
// The order sets precedence: currentScreen() returns the first entry whose tag is present, so with
// Logo and Download both up, Logo counts as the screen.
const RoadScreen kScreens[] = {
    {MainLayer::kTagLogo, "Logo", "logo.png"},
    {MainLayer::kTagDownload, "Download", "update.png"},
    {1006, "SelServer", "server_list.png"},
    {1013, "CreateRole", "create_role.png"},
};
const char* const kCitySnapshot = "city_load.png";
// The city itself once the load is over and its first answers are in.
const char* const kCityScreenSnapshot = "city.png";
constexpr int kCityShotStep = 95;
// Works beside opt.frameLimit; whichever limit is reached first stops the loop.
constexpr long kWallSeconds = 60;
// Frames the road keeps running after step 100, for the city's first calls.
constexpr int kAfterCityFrames = 240;

// The in-process servers, when the road is not aimed at running ones.
struct LocalServers {
    testsupport::StandInServer game;
    // Made after the struct itself, because its config must first take over opt.registered.
    std::unique_ptr<testsupport::ScriptedAccount> account;
    testsupport::UpdateServer update;
    testsupport::UpdateSite site;
    // Stays null unless the city tour was asked for.
    std::unique_ptr<testsupport::StandInChatServer> chat;
};

// Looks at the scene after each frame and plays the user's part. mShot, mTapA and mTapB belong to
// the current screen and are cleared when it changes, while the remaining flags span the road. It
// holds references to the options, the result and the story, and a pointer to the shell, so all of
// these must outlive it.
class Driver {
public:
    // Prints its story through the watcher, among the requests.
    Driver(const LoginRoadOptions& o, LoginRoadResult& r, RoadRequestWatcher& watcher, DesktopShell* shell)
        : mOpt(o), mRes(r), mOut(watcher.story()), mShell(shell) {}
    void setChatServer(const testsupport::StandInChatServer* chat) { mTour.setChatServer(chat); }

    // One frame's look at the scene after it ran; false when the road is over.
    bool afterFrame() {
        MainLayer* root = MainLayer::share();
        const RoadScreen* now = currentScreen(root);
        // Between two screens `now` can be null; mScreen then keeps the last one, so a screen that
        // vanishes and returns with no other in between is not reported twice.
        if (now && now != mScreen) {
            mScreen = now;
            mFrames = 0;
            mRes.screens.push_back(now->name);
            mOut << "road: screen " << now->name << " (" << now->tag << ")\n";
            mShot = mTapA = mTapB = false;
        }
        // Counts from 1 on the frame a screen is first seen.
        ++mFrames;
        if (mScreen) actOn(root);
        // Remembers that a load really ran. Without it a load step already standing at 100 would
        // pass for an arrival in the city.
        if (root->isLoading()) mLoadSeen = true;
        // The loading screen late in the load (step 100 hides it).
        if (mLoadSeen && root->isLoading() && root->getLoadStep() >= kCityShotStep && !mCityShot) {
            mCityShot = true;
            snapshot(kCitySnapshot);
        }
        if (mLoadSeen && root->getLoadStep() >= 100 && !mRes.reachedCity) {
            mRes.reachedCity = true;
            mOut << "road: city load at step " << root->getLoadStep() << "\n";
        }
        // The frame that reached the city counts as 1, so this branch opens on the 241st and stays
        // open until the switch of account.
        if (mRes.reachedCity && ++mAfterCity > kAfterCityFrames) {
            if (root->getMainUI() && !mCityScreenShot) {
                // The seven-day targets are put away first, as a player
                // does, so the picture of the city shows the city.
                if (root->getChildByTag(cityvisit::kSevenDayTargets)) {
                    // Requests are still open, so the tap is tried again on the next frame.
                    if (!canTouch()) return true;
                    mOut << "road:   close the seven-day targets\n";
                    if (!cityvisit::closeSevenDayTargets()) {
                        mOut << "road: the seven-day targets did not close\n";
                        return false;
                    }
                    // Starts the wait for the slide-out: the next 74 frames return early below and
                    // the 75th takes the picture. If no targets were open the value stays -1 and
                    // there is no wait.
                    mSinceClose = 0;
                    return true;
                }
                if (mSinceClose >= 0 && ++mSinceClose < cityvisit::kSlideInFrames) return true;
                mCityScreenShot = true;
                mOut << "road: screen MainUI (city)\n";
                mRes.cityScene = eng::dumpScene(eng::Director::getInstance()->getRunningScene());
                snapshot(kCityScreenSnapshot);
            }
            // Without a tour the road ends here. With one it ends when the city is reached a
            // second time, mTourDone being set by then.
            if (!mOpt.cityTour || mTourDone) return false;
            if (mTour.step(root, mOut, [this](const char* name) { snapshot(name); })) return true;
            // Switched: the update screen and the login road once more.
            mTourDone = true;
            // The second road must see a load of its own before it counts as arrived. mCityShot
            // and mCityScreenShot stay set, so the two city pictures are not taken again.
            mRes.reachedCity = false;
            mLoadSeen = false;
            mAfterCity = 0;
            return true;
        }
        if (mShell->restartRequested()) {
            mRes.restartRequested = true;
            mOut << "road: restart requested\n";
            return false;
        }
        return true;
    }

private:
    const RoadScreen* currentScreen(MainLayer* root) const {
        for (const RoadScreen& s : kScreens)
            if (root->getChildByTag(s.tag)) return &s;
        return nullptr;
    }

    // Holds the scripted taps back until the open requests are answered, so the player does not
    // act on a screen still waiting for its data.
    bool canTouch() const { return MyDatabase::share()->getOpenRequests() == 0; }

    // Chooses by the node's class, not its tag. The node is null when the last screen has gone and
    // no other has come; each dynamic_cast then gives null and nothing is done.
    void actOn(MainLayer* root) {
        eng::Node* node = root->getChildByTag(mScreen->tag);
        if (auto* d = dynamic_cast<Download*>(node)) {
            if (d->getState() != mDownloadState) {
                mDownloadState = d->getState();
                mOut << "road:   update " << Download::stateName(mDownloadState) << "\n";
            }
            // The machine at rest before the login: the last of the update's work.
            if (mDownloadState == Download::DS_ALREADY_LATEST_VERSION && !mShot) shoot();
        } else if (dynamic_cast<Logo*>(node)) {
            // An exact frame number needs no flag: the counter passes 60 once per showing, about a
            // second in.
            if (mFrames == 60) shoot();
        } else if (auto* s = dynamic_cast<SelServer*>(node)) {
            // The picture is taken on frame 5 and taps start from frame 6, so it shows the list
            // untouched.
            if (mFrames == 5) shoot();
            if (mFrames > 5 && !mTapA && canTouch()) {
                // The recent server's row, then the start button.
                auto* recent = dynamic_cast<RecentServer*>(s->getChildByTag(SelServer::kTagRecent));
                // Set even if there is no highlighted row to tap, so the road still moves on to
                // the start button, on a later frame.
                mTapA = true;
                if (recent && recent->getHighlight()) touchinjector::tapNode(recent->getHighlight());
                mOut << "road:   tap recent server " << s->getSelectedSid() << "\n";
            } else if (mTapA && !mTapB && canTouch()) {
                mTapB = true;
                touchinjector::tapNode(s->getStartButton());
                mOut << "road:   tap start\n";
            }
        } else if (auto* c = dynamic_cast<CreateRole*>(node)) {
            // Three steps on separate frames: the dice, the picture, the start button. mShot marks
            // the middle one, so the picture comes after the dice and before the screen is left.
            if (mFrames > 5 && !mTapA && canTouch()) {
                mTapA = true;
                touchinjector::tapNode(c->getDiceButton());
                mOut << "road:   tap dice\n";
            } else if (mTapA && !mShot) {
                shoot();
            } else if (mShot && !mTapB && canTouch()) {
                mTapB = true;
                touchinjector::tapNode(c->getStartButton());
                mOut << "road:   tap start\n";
            }
        }
    }

    // The flag is set even with snapshots off or a failed write, because CreateRole waits for it
    // before tapping start.
    void shoot() {
        mShot = true;
        snapshot(mScreen->snapshot);
    }

    // Once the tour is done, update.png becomes again_update.png, so the second road leaves the
    // first one's pictures in place. A failed write is told in the story but does not fail the
    // road.
    void snapshot(const char* name) {
        if (!mOpt.snapshots) return;
        // The road's screens once more after the switch of account.
        const std::string file = mTourDone ? std::string("again_") + name : std::string(name);
        std::string path = (std::filesystem::path(mOpt.outDir) / file).string();
        if (eng::writeSnapshot(nullptr, path))
            mRes.snapshots.push_back(path);
        else
            mOut << "road: cannot write the snapshot " << path << "\n";
    }

    const LoginRoadOptions& mOpt;
    LoginRoadResult& mRes;
    std::ostream& mOut;
    DesktopShell* mShell;
    const RoadScreen* mScreen = nullptr;
    int mFrames = 0;
    bool mShot = false, mTapA = false, mTapB = false, mLoadSeen = false, mCityShot = false;
    int mAfterCity = 0;
    int mSinceClose = -1;  // frames since the seven-day targets were put away
    bool mCityScreenShot = false, mTourDone = false;
    CityTour mTour;
    int mDownloadState = -1;
};

void resetAppState() {
    MyDatabase* db = MyDatabase::share();
    db->setHeartbeatOn(false);
    // The count of open requests is then brought down to 0 by hand: left above 0, it would keep
    // canTouch() false and block the taps of the next road.
    NetQueue::share()->clear();
    while (db->getOpenRequests() > 0) db->NetRequestEnd();
    db->setSid("");
    db->setServerAreaId("");
    ReceiveJavaMessage::share()->clear();
    DownloadTask::resetForTests();
    MVersionManager::destroy();
    MNetData::destroy();
    MLanguage::destroy();
    ResManager::resetRoots();  // asked of the new shell again
}

}  // namespace

// True when the city was reached; with a tour the flag is cleared at the switch of account, so it
// then means the second arrival. A setup failure returns early with its reason in res.failure.
bool playLoginRoad(const LoginRoadOptions& opt, LoginRoadResult& res, std::ostream& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path install = fs::path(opt.outDir) / "install";
    // State files still on their way into the folder land before it goes,
    // or their rename would fail into a folder that is no longer there.
    eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
    fs::remove_all(install, ec);  // a first start every time
    fs::create_directories(install, ec);

    std::unique_ptr<LocalServers> local;
    HostSettings settings;
    settings.shell.installDir = install.string();
    settings.shell.channelUserId = opt.account;
    settings.urlRoot = opt.urlRoot;
    settings.updateUrl = opt.updateUrl;
    settings.soKey = opt.soKey;
    // An empty urlRoot asks for the in-process servers. Otherwise `local` stays null, the
    // addresses and key copied above stand, and the driver gets no chat server, so a tour leaves
    // the chat out.
    if (opt.urlRoot.empty()) {
        local = std::make_unique<LocalServers>();
        testsupport::ScriptedAccountConfig cfg;
        cfg.registered = opt.registered;
        local->account = std::make_unique<testsupport::ScriptedAccount>(cfg);
        local->account->install(local->game);
        if (opt.cityTour) {
            // What the tour's calls find beside the account's own card: a
            // VIP record and the claimed VIP gifts.
            local->game.answer("user/vipInfo", R"({"code":0,"data":{"vip":3,"now":420,"max":500}})");
            local->game.answer("init/data", R"({"code":0,"data":["1,2","3"]})");
            local->chat = chatvisit::startServer();
            if (!local->chat) {
                res.failure = "the stand-in chat server cannot listen on loopback";
                return false;
            }
        }
        if (!local->game.start() || !local->update.start()) {
            res.failure = "the stand-in servers cannot listen on loopback";
            return false;
        }
        local->site.install(local->update);
        // Addresses are asked for after the servers have started. Update address and key are
        // replaced together, so the local site is matched with its own key.
        settings.urlRoot = local->game.urlRoot();
        settings.updateUrl = local->update.url("");
        settings.soKey = local->site.publicKeyHex();
        if (local->chat) {
            settings.chatHost = local->chat->host();
            settings.chatPort = std::to_string(local->chat->port());
        }
    }
    // A fresh start of the app: nothing kept from an earlier road of this
    // process.
    resetAppState();
    // The resource root and the settings go in after the reset and before the launch, so the app
    // starts with them in place.
    eng::FileUtils::getInstance()->setResourceRoot(opt.res);
    applyServerSettings(settings);
    if (!applyUpdateSettings(settings, "demo")) {
        res.failure = "the packaged version file cannot be written";
        return false;
    }
    DesktopShell* shell = installDesktopShell(settings);
    out << "road: account " << opt.account << ", game server " << neturl::redact(MyDatabase::share()->getUrlRootSetting())
        << "\n";

    {
        // The block ends the app's life after the scene, the root layer and the director are
        // cleared, but before the shell it runs on is uninstalled.
        AppDelegate app;
        if (!app.applicationDidFinishLaunching()) {
            res.failure = "the application did not start";
        } else {
            // Declared before the driver, which writes into its story, and so destroyed after it.
            RoadRequestWatcher watcher(res.requests, out);
            Driver driver(opt, res, watcher, shell);
            driver.setChatServer(local ? local->chat.get() : nullptr);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWallSeconds);
            long frame = 0;
            for (; frame < opt.frameLimit && std::chrono::steady_clock::now() < deadline; ++frame) {
                stepFramePaced(shell);
                if (!driver.afterFrame()) break;
            }
            watcher.story() << "road: " << frame << " frames\n";
            // Keeps a reason that is already set.
            if (!res.reachedCity && res.failure.empty())
                res.failure = res.restartRequested ? "a restart was requested" : "the city load was not reached";
        }
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
    }
    DesktopShell::uninstall();
    resetAppState();
    eng::FileUtils::getInstance()->setSearchPaths({});
    // The servers stop last, when the app is gone and the request queue has been cleared.
    if (local) {
        local->game.stop();
        local->update.stop();
        if (local->chat) local->chat->stop();
    }
    return res.reachedCity;
}
