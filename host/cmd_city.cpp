// host city: the club city as a player reaches it after logging in, against
// an in-process stand-in game server with a scripted account: the session
// set as the login leaves it, c=init/main, the staged load into the city and
// the calls that follow it; then, optionally, one more screen by its tag.
//   host city [--res DIR] [--dump] [--snapshot FILE.png] [--open TAG] [--guide-step N] [--verbose] [--frame-stats]
// --open 1126, 1127, 1130: the item windows on demo pack items.
// --guide-step: the tutorial step the account stands at (its script step
// of that id plays on entering the city).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ChatVisit.h"
#include "CityVisit.h"
#include "EcupVisit.h"
#include "FrameReport.h"
#include "HostCommand.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "commerce/ShopCenterCalls.h"
#include "data/MNetData.h"
#include "items/CItembatchUse.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/SceneDump.h"
#include "eng/Snapshot.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "shell_desktop.h"
#include "standin/StandInChatServer.h"

namespace {

constexpr int kFramesAfterOpen = 75;  // past a page's one-second slide-in
constexpr int kSettledFrames = 10;
constexpr int kBallBet = 1082;
constexpr int kTaskScreen = 1131;
constexpr int kLevelUpScreen = 1018;

// The player sub-pages open on a squad player, as the players hub opens
// them: the line-up's third player (who can be raised a star), the star
// tables asked for first. False for other rows.
bool openPlayerPage(int tag, const std::function<bool()>& settle) {
    MainLayer* root = MainLayer::share();
    MNetData* d = MNetData::share();
    const std::vector<int>& lineup = d->formation.lineup;
    if (lineup.size() < 3 || (tag != 1103 && tag != 1106 && tag != 1107 && tag != 1108 && tag != 1113)) return false;
    const SPlayerBaseInfo p = d->getPlayerBaseInfoByKey(lineup[2]);
    if (tag == 1106) root->gotoMyPlayerItem(p);
    if (tag == 1108) root->gotoMyPlayerBreakUp(p);
    if (tag == 1113) root->gotoPlayerEquipment(p.key);
    if (tag == 1103) {
        // The skill page, as the hub's skill button opens it: on getInfo.
        MyDatabase::share()->RGetSkillInfo(p.key);
        settle();
        root->gotoMyPlayerOtherInfo(6, p);
    }
    if (tag == 1107) {
        MyDatabase::share()->RInitPlayerUpStartConfigPacket();
        settle();
        MyDatabase::share()->RInitPlayerUpStartCostConfigPacket();
        settle();
        root->gotoMyPlayerUpStar(p);
    }
    return true;
}
constexpr int kMainStadium = 109;
constexpr int kReformScreen = 1115;
constexpr int kChatScreen = 1076;
constexpr int kItemDesScreen = 1126;
constexpr int kBatchScreen = 1127;
constexpr int kMakeScreen = 1130;
// A tutorial talk types a character every 0.05 s: three seconds of it.
constexpr int kTalkFrames = 180;
// The training formation opens on the answer of its level-up call.
constexpr int kTrainingFormation = 1063;

// The position guide opens on the answer of its call (CityVisit answers it).
constexpr int kPositionGuide = 1068;
// The club league board, on its answer.
constexpr int kLeagueBoard = 1039;
// The black market and the middleman's plan open on their first call's
// answer, as the scout center's rows open them (CityVisit answers them).
constexpr int kBlackMarket = 1092;
constexpr int kMiddlemanPlan = 1093;
constexpr int kHeartList = 1094;
// The shops, opened on the stand-in account's goods and offers.
constexpr int kShopCenter = 1077;
constexpr int kShopBuyPanel = 1078;
constexpr int kMysteriousShop = 1154;
// The welfare events' window, on the event list and its first info answer.
constexpr int kWelfareEvents = 1080;
constexpr int kSevenDays = 1139;
// The football star opens on its answer, for the chapter the world tour stands at.
constexpr int kFootballStar = 1026;

// The screens that open on the answer of the call a player's tap sends: the
// call, then the frames until the screen stands, past its slide-in.
struct OnAnswer {
    int tag;
    void (*send)();
};
const OnAnswer kOnAnswer[] = {
    // As the task button opens it.
    {kTaskScreen, [] { MyDatabase::share()->RGetCurStepMainTask(); }},
    // As the arena's league door opens it.
    {kLeagueBoard, [] { MyDatabase::share()->RLeagueGetInfoPacket(4); }},
    // As the shop building opens the centre on the goods' answer, and as the
    // props-not-enough dialog's buy opens the panel for its item.
    {kShopCenter, [] {
         MNetData::share()->purchase.shopType = 0;
         MyDatabase::share()->RShopCenterGetGoodsListPacket(0);
     }},
    {kShopBuyPanel, [] {
         shopcenter::setItemToBuy(1001);
         MNetData::share()->purchase.shopType = 0;
         MyDatabase::share()->RShopCenterGetGoodsListPacket(0);
     }},
    // As the events panel's button opens it: on the show call's answer.
    {kMysteriousShop, [] { MyDatabase::share()->RMySteriousInfoPacker(); }},
    // As the city's events button opens it: the event list, then the first
    // event's info answer.
    {kWelfareEvents, [] {
         if (MainLayer::featureHooks().openAnnounce) MainLayer::featureHooks().openAnnounce();
         MyDatabase::share()->RActivitiesShow();
     }},
    // On this round's games, as the city opens it when no award waits.
    {kBallBet, [] { MainLayer::share()->gotoBallbetGame(912); }},
    // As the chapter screen's ball-star button opens it: the stage, the
    // chapter (which sets the star's path), then the star's own call.
    {kFootballStar, [] {
         MyDatabase* db = MyDatabase::share();
         db->RWorldTourStagePacket();
         db->RWorldRoadGetInfoPacket(1, 1);
         db->RFootballStarGetInfoPacket(1);
     }},
    // As the department's option opens it.
    {kPositionGuide, [] { MyDatabase::share()->RTacticsPositionGuideGetInfoPacket(); }},
};

const OnAnswer* onAnswerRow(int tag) {
    for (const OnAnswer& r : kOnAnswer)
        if (r.tag == tag) return &r;
    return nullptr;
}
// The ladder's main screen and its three side screens (1151 to 1153).
constexpr int kLadderScreen = 1150;
constexpr int kLadderSideScreens = 3;

struct CityOptions {
    std::string resDir = GAME_DEMO_RES;
    bool dump = false;
    std::string snapshotPath;
    int openTag = 0;
    int guideStep = -1;  // as the server sent it
    bool verbose = false;
};

bool parseOptions(const std::vector<std::string>& args, CityOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--res" || a == "--snapshot" || a == "--open" || a == "--guide-step") {
            if (!hasValue || args[i + 1].empty()) {
                std::fprintf(stderr, "error: %s needs a value\n", a.c_str());
                return false;
            }
            const std::string& v = args[++i];
            if (a == "--res") {
                out.resDir = v;
            } else if (a == "--snapshot") {
                out.snapshotPath = v;
            } else if (a == "--guide-step") {
                char* end = nullptr;
                long step = std::strtol(v.c_str(), &end, 10);
                if (*end != '\0' || step < 0 || step > 100000) {
                    std::fprintf(stderr, "error: --guide-step wants a step number, got '%s'\n", v.c_str());
                    return false;
                }
                out.guideStep = static_cast<int>(step);
            } else {
                char* end = nullptr;
                long tag = std::strtol(v.c_str(), &end, 10);
                if (*end != '\0' || !screens::row(static_cast<int>(tag))) {
                    std::fprintf(stderr, "error: --open wants a screen tag of the table (1000..1155), got '%s'\n",
                                 v.c_str());
                    return false;
                }
                out.openTag = static_cast<int>(tag);
            }
        } else if (a == "--dump") {
            out.dump = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        }
    }
    return true;
}


// The item windows open on a pack item, as the pack's cells open them (the
// pack itself is left closed, so the window alone is seen): the scripted
// account's training balls (key 10), and for making the demo's boots
// blueprint with some leather, filed first.
bool openItemWindow(MainLayer* root, int tag) {
    constexpr int kBalls = 10;
    constexpr int kBlueprint = 11;
    MNetData* d = MNetData::share();
    if (tag == kMakeScreen) {
        for (const auto& [key, id, num, pos] : {std::tuple{kBlueprint, 2101, 1, 102}, std::tuple{12, 3001, 3, 103}}) {
            SItemInfo item;
            item.key = key;
            item.id = id;
            item.num = num;
            item.pos = pos;
            item.bag = 1;
            d->bag.m_allItemInfo[key] = item;
            d->bag.m_allItemkey.push_back(key);
            d->fileIntoPack(item);
        }
    }
    switch (tag) {
        case kItemDesScreen: root->gotoItemInfoDes(d->getItemInfoByKey(kBalls)); return true;
        case kBatchScreen: root->gotoItembatchUse(kBalls, kItemBatchUse); return true;
        case kMakeScreen: root->gotoItemMake(kBlueprint); return true;
        default: return false;
    }
}


int runCity(const std::vector<std::string>& args) {
    CityOptions opt;
    if (!parseOptions(args, opt)) return 2;
    eng::setLogVerbose(opt.verbose);
    eng::setMissingOnce(!opt.verbose);
    eng::FileUtils::getInstance()->setResourceRoot(opt.resDir);

    cityvisit::CityVisit visit;
    if (!visit.startServer()) return 1;
    std::unique_ptr<testsupport::StandInChatServer> chat = chatvisit::startServer();
    if (!chat) {
        std::fprintf(stderr, "error: the stand-in chat server did not start\n");
        return 1;
    }
    framereport::begin(args);
    bool ok = visit.enterCity(args, opt.guideStep);
    MainLayer* root = MainLayer::share();
    MyDatabase* db = MyDatabase::share();
    int idleFrames = 0;

    if (ok && opt.guideStep >= 0) eng::Director::getInstance()->step(kTalkFrames);
    // The seven-day targets open by themselves after login; they are put
    // away, as a player (and the demo road) does first, so the city itself
    // is seen, or the screen asked for by --open (1139 opens them again).
    if (ok && root->getChildByTag(kSevenDays)) {
        root->goOutDayInfo();
        eng::Director::getInstance()->step(opt.openTag ? 1 : kFramesAfterOpen);
    }
    if (const OnAnswer* row = ok ? onAnswerRow(opt.openTag) : nullptr) {
        row->send();
        ok = cityvisit::framesUntil([&] { return cityvisit::networkIdle() && root->getChildByTag(opt.openTag); });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && opt.openTag == kChatScreen) {
        // The chat runs over its own connection: frames at real time until
        // the login's answer and the scripted line are on screen.
        root->gotoChatController();
        ok = cityvisit::framesUntil([&] { return chatvisit::exchangeShown(root); }, true);
        if (chatvisit::loginSentFor(*chat, db->getSid())) std::printf("chat: login sent\n");
        else ok = false;
        for (int i = 0; i < kFramesAfterOpen; ++i) stepFramePaced(nullptr);
        if (ok) chatvisit::describe(root, std::cout);
        else std::fprintf(stderr, "error: the chat exchange did not come through\n");
    } else if (ok && opt.openTag >= kLadderScreen && opt.openTag <= kLadderScreen + kLadderSideScreens) {
        // As the events panel's ladder entry opens the main screen (its
        // state, then the top ten), and as the main screen's doors open the
        // ranking, the honour shop and the rewards: on their answers.
        db->mOpenLadderPending = true;
        db->RTiantisaiInfoPacket();
        ok = cityvisit::framesUntil([&] { return cityvisit::networkIdle() && root->getChildByTag(kLadderScreen); });
        if (ok && opt.openTag != kLadderScreen) {
            eng::Director::getInstance()->step(kSettledFrames);
            if (opt.openTag == kLadderScreen + 1) db->RTiantisaiSortPacket(1, 0, 1, 9);
            if (opt.openTag == kLadderScreen + 2) db->RTiantisaiShopRowsPacket(0);
            if (opt.openTag == kLadderScreen + 3) db->RTiantisaiJLPacket(5);
            ok = cityvisit::framesUntil([&] { return cityvisit::networkIdle() && root->getChildByTag(opt.openTag); });
        }
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && opt.openTag == kTrainingFormation) {
        // As formation research's level-up button opens it.
        db->RTacticsFormationLevelUpPacket(1);
        ok = cityvisit::framesUntil([&] { return cityvisit::networkIdle(); });
        root->openByTag(opt.openTag);
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && (opt.openTag == kBlackMarket || opt.openTag == kMiddlemanPlan || opt.openTag == kHeartList)) {
        // The heart list opens on the hearts, as the plan's search button opens it.
        if (opt.openTag == kBlackMarket) db->RGetBlackMarketInfoPacket();
        else if (opt.openTag == kMiddlemanPlan) db->RMiddlemanPlanLegendHeartPacket();
        else db->RMiddlemanUserLegendHeartPacket("RY");
        ok = cityvisit::framesUntil([&] { return cityvisit::networkIdle(); });
        if (opt.openTag == kBlackMarket) root->gotoBlackMarket(true);
        else if (opt.openTag == kMiddlemanPlan) root->gotoMiddlemanPlan();
        else root->gotoLegendHeartList(false);
        // The turntable page asks for its cells, rewards and rank on opening.
        idleFrames = 0;
        if (ok) ok = cityvisit::framesUntil([&] { return (idleFrames = cityvisit::networkIdle() ? idleFrames + 1 : 0) > kSettledFrames; });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && ecupvisit::isEcupRow(opt.openTag)) {
        // The e-cup's screens as a player reaches them (EcupVisit.cpp).
        ok = ecupvisit::open(opt.openTag);
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && opt.openTag) {
        // The building screens name their building before they open the
        // level-up screen; here it is the main stadium.
        // The stand-in account's club has no levels under the real building
        // ids, so the demo club's are filed first.
        if (opt.openTag == kLevelUpScreen) {
            Building::mCurrentBuildingId = kMainStadium;
            MNetData::share()->city.buildings.insert({{109, 3}, {103, 2}, {101, 4}, {105, 1}, {106, 0}, {102, 1}});
        }
        if (opt.openTag == kReformScreen) {
            // As the screens that open it do: its tables and cool-down first.
            db->RGetEquipmentConfigInfo();
            db->RGetEquipmentStrengthenCostInfo();
            db->RGetStrengthenEquipmentCDTime();
            ok = cityvisit::framesUntil(cityvisit::networkIdle);
        }
        if (!openItemWindow(root, opt.openTag) &&
            !openPlayerPage(opt.openTag, [&] { return cityvisit::framesUntil([&] { return cityvisit::networkIdle(); }); }))
            root->openByTag(opt.openTag);
        // A screen that asks for its content on opening is drawn on the answers.
        idleFrames = 0;
        if (ok) ok = cityvisit::framesUntil([&] { return (idleFrames = cityvisit::networkIdle() ? idleFrames + 1 : 0) > kSettledFrames; });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    }
    // The calls of the entry and of the screen opened, in order.
    std::printf("calls: %s\n", visit.calls().c_str());
    eng::Director* director = eng::Director::getInstance();
    if (opt.dump) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    const bool snapshotFailed = !opt.snapshotPath.empty() && !eng::writeSnapshot(nullptr, opt.snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", opt.snapshotPath.c_str());
    framereport::print();
    std::fflush(stdout);
    if (root->getChatController()) {
        ok = chatvisit::close(root, std::cout) && ok;
        std::cout.flush();
    }
    chat->stop();

    visit.leave();
    return ok && !snapshotFailed ? 0 : 1;
}

HostUsage cityUsage() {
    HostUsage u{{},
                {{"--res", HostOption::Text, "DIR"},
                 {"--dump", HostOption::Flag, nullptr},
                 {"--snapshot", HostOption::Text, "FILE.png"},
                 {"--open", HostOption::Number, "TAG"},
                 {"--arg", HostOption::Number, "N"},
                 {"--guide-step", HostOption::Number, "N"},
                 {"--verbose", HostOption::Flag, nullptr},
                 {"--frame-stats", HostOption::Flag, nullptr}}};
    u.options.insert(u.options.end(), shellHostOptions().begin(), shellHostOptions().end());
    return u;
}

HostCommandRegistrar regCity("city",
                             "the club city after login, against an in-process stand-in server: [--res DIR] "
                             "[--dump] [--snapshot FILE.png] [--open TAG [--arg N]...] [--guide-step N] [--frame-stats]",
                             cityUsage(), &runCity);

}  // namespace
