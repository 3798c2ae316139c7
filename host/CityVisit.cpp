#include "CityVisit.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "widgets/MButton.h"
#include "shell_desktop.h"
#include "ChatVisit.h"
#include "standin/CityAnswers.h"
#include "standin/CompetitionAnswers.h"
#include "standin/EcupAnswers.h"
#include "standin/FootballStarAnswers.h"
#include "standin/ItemAnswers.h"
#include "standin/ScoutMarketAnswers.h"
#include "standin/SeekAnswers.h"
#include "standin/ShopAnswers.h"
#include "standin/SquadAnswers.h"
#include "standin/SceneQuery.h"
#include "standin/StandInChatServer.h"
#include "standin/TouchInjector.h"
#include "standin/TacticsAnswers.h"
#include "standin/TrainingAnswers.h"
#include "standin/WorldClubAnswers.h"

namespace cityvisit {
namespace {

constexpr const char* kServerArea = "10";
constexpr int kSettledFrames = 10;

testsupport::ScriptedAccountConfig registeredAccount() {
    testsupport::ScriptedAccountConfig config;
    config.registered = true;
    return config;
}

}  // namespace

bool networkIdle() { return NetQueue::share()->size() == 0 && !MyDatabase::share()->isTransferOpen(); }

void backToCity(const std::vector<eng::Node*>& city) {
    framesUntil(networkIdle);
    MainLayer* root = MainLayer::share();
    std::vector<eng::Node*> extra;
    for (eng::Node* n : root->getChildren())
        if (std::find(city.begin(), city.end(), n) == city.end()) extra.push_back(n);
    for (eng::Node* n : extra) root->removeChild(n, true);
    eng::Director::getInstance()->step(1);
}

bool tapPicture(eng::Node* under, const char* picture) {
    for (eng::Node* n : scenequery::findByDescription(under, picture)) {
        MButton* button = nullptr;
        for (eng::Node* p = n; p && !button; p = p->getParent()) button = dynamic_cast<MButton*>(p);
        if (button && scenequery::isShown(button)) return touchinjector::tapRect(button->touchRect());
        if (!button && scenequery::isShown(n)) return touchinjector::tapNode(n);
    }
    return false;
}

namespace {

// A finger on the shown close button of the screen `tag` of the root layer,
// then the frame that takes it off; true when it went.
bool tapClose(int tag) {
    MainLayer* root = MainLayer::share();
    eng::Node* screen = root->getChildByTag(tag);
    if (!screen || !tapPicture(screen, "public_blueLayerCloseBtn_up.png")) return false;
    eng::Director::getInstance()->step(1);
    return !root->getChildByTag(tag);
}

}  // namespace

bool closeSevenDayTargets() {
    if (!tapClose(kSevenDayTargets)) return false;
    // Closed after login, they ask for the welfare events, whose window a
    // player puts away in turn.
    framesUntil(networkIdle);
    return !MainLayer::share()->getChildByTag(kWelfareEvents) || tapClose(kWelfareEvents);
}

void stepFrame(bool paced) {
    if (paced) {
        stepFramePaced(nullptr);
    } else {
        eng::Director::getInstance()->step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

CityVisit::CityVisit() : mAccount(registeredAccount()) {}

bool CityVisit::startServer() {
    testsupport::StandInServer& server = mServer;
    mAccount.install(server);
    // The feature answers of the city, the squad, the pack and workshop,
    // the tactics department and the training ground.
    testsupport::installCityAnswers(server, mAccount);
    testsupport::installSquadAnswers(server, mAccount);
    testsupport::installItemAnswers(server, mAccount);
    testsupport::installTacticsAnswers(server, mAccount);
    testsupport::installTrainingAnswers(server, mAccount);
    mCenters.install(server);
    // The football star of every chapter; the black market, its turntable,
    // the legend translation and the middleman.
    testsupport::FootballStarAnswers().install(server);
    testsupport::installScoutMarketAnswers(server);
    testsupport::installEcupAnswers(server);
    // The competitions, the world club, player seek, the negotiation rooms
    // and the shops, over one wallet, for the account's session only (the
    // copy shares the account's state).
    {
        auto wallet = std::make_shared<testsupport::Wallet>();
        const testsupport::SessionCheck session = [account = mAccount](const testsupport::RecordedRequest& r) {
            const std::string sid = account.issuedSid();
            if (sid.empty() || r.param("sid") != sid) return std::string("sid_error");
            return r.param("dbc") == account.chosenDbc() ? std::string() : std::string("dbc_error");
        };
        testsupport::installCompetitionAnswers(server, wallet, session);
        testsupport::installWorldClubAnswers(server, wallet, session);
        testsupport::installSeekAnswers(server, wallet, session);
        testsupport::installShopAnswers(server, wallet, session);
    }
    if (!server.start()) {
        std::fprintf(stderr, "error: the stand-in game server did not start\n");
        return false;
    }
    MyDatabase::share()->setUrlRootSetting(server.urlRoot());
    mChat = chatvisit::startServer();
    if (!mChat) {
        std::fprintf(stderr, "error: the stand-in chat server did not start\n");
        return false;
    }
    return true;
}

bool CityVisit::enterCity(const HostSettings& shell, int guideStep) {
    installDesktopShell(shell);
    mApp = std::make_unique<AppDelegate>();
    if (!mApp->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "error: the application did not start\n");
        return false;
    }
    MainLayer* root = MainLayer::share();
    MyDatabase* db = MyDatabase::share();
    root->goOutLogo();  // the city is entered as a finished login leaves it
    db->setSid(mAccount.openSession(kServerArea));
    db->setServerAreaId(kServerArea);

    db->RInitMainPacket();
    bool ok = framesUntil([&] { return mServer.requestCount() >= 1 && networkIdle(); });
    if (ok) {
        if (guideStep >= 0) MNetData::share()->mUserInfo.guideStep = guideStep;
        root->gotoMainUI(1);
        ok = framesUntil([&] { return !root->isLoading(); });
    }
    // The calls the city's entry sends one after another, each on the frame
    // after the answer before it: done once the network stays idle a while.
    int idleFrames = 0;
    if (ok) ok = framesUntil([&] { return (idleFrames = networkIdle() ? idleFrames + 1 : 0) > kSettledFrames; });
    if (!ok) std::fprintf(stderr, "error: the city was not reached in time\n");
    return ok;
}

std::string CityVisit::calls() const {
    std::string out;
    for (const testsupport::RecordedRequest& r : mServer.requests()) out += (out.empty() ? "" : " ") + r.call;
    return out;
}

void CityVisit::leave() {
    MainScene::purge();
    MainLayer::purge();
    eng::Director::getInstance()->reset();
    mServer.stop();
    if (mChat) mChat->stop();
}

}  // namespace cityvisit
