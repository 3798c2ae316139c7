#include "MatchRoad.h"

#include <unistd.h>

#include <chrono>
#include <thread>
#include <filesystem>
#include <memory>
#include <sstream>

#include "CityVisit.h"
#include "RoadRequests.h"
#include "shell_desktop.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "city/Building.h"
#include "city/MainUI.h"
#include "data/FormationData.h"
#include "data/HexagonConfig.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Snapshot.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "match/BattleLogWriter.h"
#include "matchroad/GameBalance.h"
#include "matchroad/GameLottery.h"
#include "match/GameVideo.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "data/MatchRoadState.h"
#include "match/MatchUI.h"
#include "match/ReplayPlay.h"
#include "matchroad/PreMatchReady.h"
#include "matchroad/Results.h"
#include "match/SyntheticMatch.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "stadium/MainStadium.h"
#include "stadium/NewWorldTourLayer.h"
#include "standin/SceneQuery.h"
#include "standin/ScriptedAccount.h"
#include "standin/StandInServer.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "platform/desktop/DesktopShell.h"

namespace {

constexpr long kWallSeconds = 60;

bool netIdle() { return NetQueue::share()->size() == 0 && MyDatabase::share()->getOpenRequests() == 0; }

// A synthetic log with the wanted outcome, from `seed` on.
std::string pickLog(unsigned seed, bool homeWins, unsigned* used) {
    for (unsigned s = seed; s < seed + 500; ++s) {
        std::vector<uint8_t> bytes = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(s));
        GameVideo* v = GameVideo::share();
        if (!v->loadNetData(reinterpret_cast<const char*>(bytes.data()), bytes.size())) continue;
        const int h = MatchData::share()->getFinalHomeScore(), a = MatchData::share()->getFinalAwayScore();
        v->clear();
        if ((h > a) == homeWins) {
            *used = s;
            return std::string(bytes.begin(), bytes.end());
        }
    }
    return std::string();
}

struct RoadScreen {
    int tag;
    const char* name;
    const char* snapshot;
};
const RoadScreen kScreens[] = {
    {1019, "MainStadium", "stadium.png"},    {1021, "NewWorldTourLayer", "world_tour.png"},
    {1028, "PreMatchReady", "prematch.png"}, {1029, "MatchReady", "intro.png"},
    {-1, "Match", "match.png"},              {1030, "Results", "results.png"},
    {1031, "GameBalance", "settlement.png"}, {1032, "GameLottery", "card_draw.png"},
};

// The match's lines, held until its screen is announced, then printed as
// they come.
class MatchEvents : public ReplayObserver {
public:
    void onReplayEvent(const ReplayEvent& e) override { mPrinter->onReplayEvent(e); }
    void live(std::ostream& out) {
        out << mHeld.str();
        mHeld.str("");
        mPrinter = std::make_unique<ReplayPrinter>(out);
    }

private:
    std::ostringstream mHeld;
    std::unique_ptr<ReplayPrinter> mPrinter = std::make_unique<ReplayPrinter>(mHeld);
};

class Driver {
public:
    // Prints its story through the watcher, among the requests.
    Driver(const MatchRoadOptions& o, MatchRoadResult& r, RoadRequestWatcher& watcher)
        : mOpt(o), mRes(r), mOut(watcher.story()), mWatcher(watcher) {}

    bool afterFrame() {
        MainLayer* root = MainLayer::share();
        // The match is printed as the first match of the demo is: kick-offs,
        // commentary, goals with the score, half time, full time; from its
        // creation (its kick-off comes under the intro), until the results.
        if (root->getMatch() && !mPrinted && !mMatchOver) {
            mPrinted = root->getMatch();
            mPrinted->setObserver(&mEvents);
        }
        const RoadScreen* now = currentScreen(root);
        if (now != mScreen) {
            mWatcher.flush();
            if (now && now->tag == 1030) stopPrinting();
            mScreen = now;
            mFrames = 0;
            mShot = mActed = false;
            if (now) {
                mRes.screens.push_back(now->name);
                mOut << "road: screen " << now->name;
                if (now->tag > 0) mOut << " (" << now->tag << ")";
                mOut << "\n";
                if (now->tag < 0) mEvents.live(mOut);
            }
        }
        ++mFrames;
        if (mScreen) actOn(root);
        if (mDrawDone && !mScreen && netIdle()) {
            mRes.finished = true;
            return false;
        }
        return true;
    }

    // The match, if still there, no longer prints to the driver.
    void stopPrinting() {
        if (mPrinted && MainLayer::share()->getMatch() == mPrinted) mPrinted->setObserver(nullptr);
        if (mPrinted) mMatchOver = true;
        mPrinted = nullptr;
        mWatcher.flush();
    }

    void cityShot() {
        if (mOpt.outDir.empty()) return;
        const std::string path = (std::filesystem::path(mOpt.outDir) / "city_again.png").string();
        if (eng::writeSnapshot(nullptr, path)) mRes.snapshots.push_back(path);
    }

private:
    const RoadScreen* currentScreen(MainLayer* root) const {
        for (const RoadScreen& s : kScreens) {
            if (s.tag < 0) {
                if (root->getMatch() && !root->isLoading() && !root->getChildByTag(1030)) return &s;
            } else if (root->getChildByTag(s.tag)) {
                return &s;
            }
        }
        return nullptr;
    }

    void shot(int afterFrames) {
        if (mShot || mFrames < afterFrames || mOpt.outDir.empty()) return;
        mShot = true;
        // The chapter screen shows twice: before the match and after the draw.
        const char* name = mScreen->tag == 1021 && mDrawDone ? "world_tour_again.png" : mScreen->snapshot;
        const std::string path = (std::filesystem::path(mOpt.outDir) / name).string();
        if (eng::writeSnapshot(nullptr, path)) mRes.snapshots.push_back(path);
        else mOut << "road: cannot write the snapshot " << path << "\n";
    }

    static MButton* challengeButton(NewWorldTourLayer* wt, int teamId) {
        for (MButton* b : scenequery::findAll<MButton>(wt->stageList()))
            if (b->getTag() == teamId && b->mUserNumber != RightItemOption::kSweepButton) return b;
        return nullptr;
    }

    void printResults(Results* r) {
        const MatchData* m = MatchData::share();
        mRes.resultLines.push_back("score " + std::to_string(m->getFinalHomeScore()) + " - " +
                                   std::to_string(m->getFinalAwayScore()));
        for (int i = 0; i < Results::kStatRows; ++i) {
            const Results::StatRow row = Results::statRow(i);
            if (row.title.empty() && row.home.empty()) continue;
            mRes.resultLines.push_back(row.title + ": " + row.home + " | " + row.away);
        }
        mRes.resultLines.push_back(std::string("victory animation: ") + (r->hasVictoryAnimation() ? "yes" : "no"));
        mRes.resultLines.push_back("buttons: replay, continue");
        for (const std::string& l : mRes.resultLines) mOut << "results: " << l << "\n";
    }

    void actOn(MainLayer* root) {
        const bool idle = netIdle();
        switch (mScreen->tag) {
        case 1019: {
            // The hub has dropped in: its first row is the world tour.
            shot(45);
            MainStadium* hub = dynamic_cast<MainStadium*>(root->getChildByTag(1019));
            if (!mActed && mFrames > 45 && idle && hub && hub->getOption() && hub->getOption()->getTable()) {
                mActed = true;
                const eng::Rect view = hub->getOption()->getTable()->getViewRect();
                touchinjector::tap(view.getMidX(), view.getMaxY() - MatchOption::kCellHeight / 2.f);
            }
            break;
        }
        case 1021: {
            // Once it has moved in and its cards have come: challenge the
            // open stage before the match, close it after the draw.
            NewWorldTourLayer* wt = dynamic_cast<NewWorldTourLayer*>(root->getChildByTag(1021));
            if (!wt || !wt->stageList() || mFrames < 70 || !idle) break;
            shot(0);
            if (mActed) break;
            mActed = true;
            if (mDrawDone) {
                touchinjector::tapNode(wt->closeButton());
                break;
            }
            MButton* challenge = challengeButton(wt, MNetData::share()->block<MatchRoadBlock>().mOpenStage.teamId);
            if (!challenge) {
                mRes.failure = "the open stage has no challenge button";
                break;
            }
            touchinjector::tapNode(challenge);
            break;
        }
        case 1028:
            shot(40);
            if (!mActed && mFrames > 45 && idle) {
                mActed = true;
                touchinjector::tapNode(dynamic_cast<PreMatchReady*>(root->getChildByTag(1028))->battleButton());
            }
            break;
        case 1029: shot(120); break;
        case -1:
            shot(90);
            if (!mActed && mOpt.ticks >= 0 && mFrames >= mOpt.ticks) {
                mActed = true;
                mRes.skipped = true;
                mOut << "road: skip after " << mFrames << " frames of the match\n";
                touchinjector::tapNode(root->getMatch()->getMatchUI()->getChildByTag(MatchUI::kTagSkip));
            }
            break;
        case 1030:
            shot(10);
            if (!mActed && mFrames > 10 && idle) {
                mActed = true;
                Results* r = dynamic_cast<Results*>(root->getChildByTag(1030));
                printResults(r);
                touchinjector::tapNode(r->continueButton());
                mRes.afterEntering = root->getDoAfterEntering();
            }
            break;
        case 1031:
            shot(60);
            if (!mActed && mFrames > 60 && idle) {
                mActed = true;
                eng::Node* b = root->getChildByTag(1031)->getChildByTag(GameBalance::kTagLotteryButton);
                if (!b) b = root->getChildByTag(1031)->getChildByTag(GameBalance::kTagOkButton);
                touchinjector::tapNode(b);
            }
            break;
        case 1032: {
            GameLottery* l = dynamic_cast<GameLottery*>(root->getChildByTag(1032));
            if (!mActed && mFrames > 30 && idle) {
                mActed = true;
                mTapAt = mFrames;
                touchinjector::tapNode(l->cards()[2]);
            }
            if (mActed && mFrames == mTapAt + 60) {
                shot(0);
                mDrawDone = true;
                touchinjector::tapNode(l->continueButton());
            }
            break;
        }
        default: break;
        }
    }

    const MatchRoadOptions& mOpt;
    MatchRoadResult& mRes;
    std::ostream& mOut;
    const RoadScreen* mScreen = nullptr;
    long mFrames = 0;
    long mTapAt = 0;
    bool mShot = false, mActed = false, mDrawDone = false;
    RoadRequestWatcher& mWatcher;
    MatchEvents mEvents;
    Match* mPrinted = nullptr;  // the match printed through mEvents
    bool mMatchOver = false;
};

}  // namespace

// The desktop shell installed for the road's length, in a fresh folder.
struct ShellForRoad {
    explicit ShellForRoad(const std::string& dir) {
        namespace fs = std::filesystem;
        std::error_code ec;
        // A given folder is kept as it stands (the login road's state files
        // may still be on their way to it); a temporary one starts empty.
        fs::path install = dir;
        if (dir.empty()) {
            install = fs::temp_directory_path(ec) / ("match-road-" + std::to_string(getpid()));
            fs::remove_all(install, ec);
            mTemp = install.string();
        }
        fs::create_directories(install, ec);
        ResManager::resetRoots();  // asked of this shell
        // No update server stands behind this road: the in-game download
        // the city would start is the login road's story, so the network
        // the shell reports does not allow it.
        DesktopShellConfig config;
        config.installDir = install.string();
        config.networkAllowsPlayingDownload = false;
        DesktopShell::install(config);
    }
    ~ShellForRoad() {
        DesktopShell::uninstall();
        ResManager::resetRoots();
        std::error_code ec;
        if (!mTemp.empty()) std::filesystem::remove_all(mTemp, ec);
    }
    ShellForRoad(const ShellForRoad&) = delete;
    ShellForRoad& operator=(const ShellForRoad&) = delete;
    std::string mTemp;
};

bool playMatchRoad(const MatchRoadOptions& opt, MatchRoadResult& res, std::ostream& out) {
    testsupport::StandInServer server;
    testsupport::ScriptedAccountConfig cfg;
    cfg.registered = true;
    cfg.matchReport = pickLog(opt.seed, opt.homeWins, &res.seed);
    if (cfg.matchReport.empty()) {
        res.failure = "no synthetic match with that outcome";
        return false;
    }
    testsupport::ScriptedAccount account(cfg);
    account.install(server);
    if (!server.start()) {
        res.failure = "the stand-in server cannot listen on loopback";
        return false;
    }
    if (!opt.res.empty()) eng::FileUtils::getInstance()->setResourceRoot(opt.res);
    // The screens call into the Java shell (device facts, sounds) as on the
    // login road: the desktop shell answers them, for this road only.
    ShellForRoad shell(opt.installDir);
    if (!opt.outDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.outDir, ec);
    }
    MyDatabase* db = MyDatabase::share();
    db->setUrlRootSetting(server.urlRoot());
    db->setSid(account.openSession("10"));
    db->setServerAreaId("10");
    db->setHeartbeatOn(false);
    // Not the account the login road created: say so, in one line.
    out << "road: match road as another account, " << cfg.managerName
        << " (registered, server 10), on its own stand-in server; synthetic log of seed " << res.seed << "\n";
    // Every request from the city's entry on, among the road's lines.
    RoadRequestWatcher watcher(res.requests, out);
    std::ostream& story = watcher.story();
    // What the start and the city load would have read before any stage
    // screen opens.
    MLanguage::share()->ReadLangClient(false);
    FormationData::share()->load();
    HexagonConfig::share()->load();

    eng::Director* director = eng::Director::getInstance();
    if (!director->getRunningScene()) director->runWithScene(MainScene::share());
    MainLayer* root = MainLayer::share();
    director->step(1);
    root->goOutLogo();  // the road starts past the login, in the city
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWallSeconds);
    long frame = 0;
    auto step = [&] {
        // Paced as the shell paces a frame, so the loading frames do not
        // outrun the kit packs' parse or a transfer.
        stepFramePaced(nullptr);
        ++frame;
        return frame < opt.frameLimit && std::chrono::steady_clock::now() < deadline;
    };
    auto inCity = [&] { return !root->isLoading() && root->getMainUI() && netIdle(); };
    db->RInitMainPacket();
    while (!netIdle() && step()) {
    }
    root->gotoMainUI(1);
    while (!inCity() && step()) {
    }
    if (root->getMainUI()) story << "road: screen MainUI (city)\n";
    for (int i = 0; i < 30 && step(); ++i) {
    }
    // The seven-day targets that open after login are put away first.
    if (root->getChildByTag(cityvisit::kSevenDayTargets)) {
        // A finger reaches them once no request holds touches back.
        while (!netIdle() && step()) {
        }
        story << "road:   close the seven-day targets\n";
        if (!cityvisit::closeSevenDayTargets()) {
            res.failure = "the seven-day targets did not close";
            server.stop();
            return false;
        }
    }
    // Into the stadium through its building.
    Building* stadium = nullptr;
    for (Building* b : scenequery::findAll<Building>(root->getMainUI()))
        if (b->getType() == 1) stadium = b;
    if (!stadium || !touchinjector::tapNode(stadium)) {
        res.failure = "the city has no stadium building to tap";
        server.stop();
        return false;
    }

    Driver driver(opt, res, watcher);
    while (step() && driver.afterFrame()) {
    }
    driver.stopPrinting();
    // Back in the city.
    while (!inCity() && step()) {
    }
    if (res.finished && root->getMainUI()) {
        story << "road: screen MainUI (city)\n";
        res.screens.push_back("MainUI");
        driver.cityShot();
    }
    story << "road: " << frame << " frames\n";
    if (!res.finished && res.failure.empty()) res.failure = "the road did not reach the city again";
    // Leave no transfer on the wire.
    for (int i = 0; i < 2000 && (db->isTransferOpen() || NetQueue::share()->size() > 0); ++i) {
        db->receiveData();
        NetQueue::share()->execute();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.stop();
    return res.finished;
}
