// host city: the club city as a player reaches it after logging in, against
// an in-process stand-in game server with a scripted account: the session
// set as the login leaves it, c=init/main, the staged load into the city and
// the calls that follow it; then, optionally, one more screen by its tag.
//   host city [--res DIR] [--dump] [--snapshot FILE.png] [--open TAG] [--guide-step N] [--verbose]
// --open 1126, 1127, 1130: the item windows on demo pack items.
// --guide-step: the tutorial step the account stands at (its script step
// of that id plays on entering the city).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ChatVisit.h"
#include "HostCommand.h"
#include "app/AppDelegate.h"
#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "city/Building.h"
#include "commerce/ShopCenterCalls.h"
#include "data/MNetData.h"
#include "items/CItembatchUse.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SceneDump.h"
#include "eng/Snapshot.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "shell_desktop.h"
#include "support/ScriptedAccount.h"
#include "support/StandInChatServer.h"
#include "support/StandInServer.h"

namespace {

constexpr const char* kServerArea = "10";
constexpr int kWaitMs = 15000;
constexpr int kFramesAfterOpen = 75;  // past a page's one-second slide-in
constexpr int kSettledFrames = 10;
// The demo club's chapter tasks: chapter 2, its second task ready for its reward.
constexpr const char* kTaskAnswer =
    R"({"code":0,"data":{"step":2,"main":[{"id":2001,"state":1,"jindu":[{"a":1,"b":1}]},)"
    R"({"id":2002,"state":2,"jindu":[{"a":5,"b":5}]}],"branch":[{"id":2101,"state":2,"jindu":[{"a":"","b":1}]}]}})";
constexpr int kTaskScreen = 1131;
constexpr int kLevelUpScreen = 1018;
// The star table and its costs as the server sends them.
const char* const kStarTable = R"({"code":0,"data":[{"id":1,"att":0,"ilv":20,"lv":20,"skn":0},
    {"id":2,"att":3,"ilv":30,"lv":30,"skn":0},{"id":3,"att":6,"ilv":40,"lv":40,"skn":0},
    {"id":4,"att":9,"ilv":50,"lv":50,"skn":0},{"id":5,"att":12,"ilv":60,"lv":60,"skn":0}]})";
const char* const kStarCostTable = R"({"code":0,"data":[{"qlv":4,"id":4,"sub":"M:qiubi:300,M:yanjiu:40,P:1001:2",
    "sub2":"M:qiubi:150"},{"qlv":4,"id":3,"sub":"M:qiubi:200,M:yanjiu:20,P:1001:1","sub2":"M:qiubi:100"}]})";

// The player sub-pages open on a squad player, as the players hub opens
// them: the line-up's third player (who can be raised a star), the star
// tables asked for first. False for other rows.
bool openPlayerPage(int tag, const std::function<bool()>& settle) {
    MainLayer* root = MainLayer::share();
    MNetData* d = MNetData::share();
    const std::vector<int>& lineup = d->formation.lineup;
    if (lineup.size() < 3 || (tag != 1106 && tag != 1107 && tag != 1108 && tag != 1113)) return false;
    const SPlayerBaseInfo p = d->getPlayerBaseInfoByKey(lineup[2]);
    if (tag == 1106) root->gotoMyPlayerItem(p);
    if (tag == 1108) root->gotoMyPlayerBreakUp(p);
    if (tag == 1113) root->gotoPlayerEquipment(p.key);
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
// The equipment workshop's tables as the stand-in account answers them.
constexpr const char* kEquipLevels =
    R"({"code":0,"data":[{"id":2,"maxLv":40,"A2":1.5,"sub":1.5},{"id":3,"maxLv":50,"A2":2,"sub":1.2}]})";
constexpr const char* kEquipCosts = R"({"code":0,"data":[{"id":6,"val":1200},{"id":16,"val":1500}]})";
constexpr const char* kCombineStars =
    R"({"code":0,"data":[{"star":3,"num":2,"honor":0},{"star":4,"num":0,"honor":0},{"star":5,"num":0,"honor":900}]})";
constexpr const char* kCombineNeeds =
    R"({"code":0,"data":[{"key":1001,"num":5,"own":3,"ratio":60,"need":"P:1001:1","cost":"M:qiubi:1000",)"
    R"("costX":"M:qiubi:3000,P:1001:2","get":"P:1101:1,P:3001:1"}]})";
constexpr int kChatScreen = 1076;
constexpr int kItemDesScreen = 1126;
constexpr int kBatchScreen = 1127;
constexpr int kMakeScreen = 1130;
// A tutorial talk types a character every 0.05 s: three seconds of it.
constexpr int kTalkFrames = 180;
// The training formation opens on the answer of its level-up call; the
// stand-in account trains formation 1 in the first race area.
constexpr int kTrainingFormation = 1063;
constexpr const char* kTrainingAnswer =
    R"({"code":0,"data":{"yqh":3,"time":0,"mid":1,"buyCost":"M:euro:20","flyCost":"M:qiubi:50",)"
    R"("flyLimit":"V:vip:3","zxinfo":{"id":1,"exp":40,"lv":2,"maxexp":100},"team":[)"
    R"({"id":1,"dlid":1,"exp":12,"icon":"t1","name":"Harbour FC"},{"id":2,"dlid":1,"exp":14,"icon":"t2","name":"Red Hill"},)"
    R"({"id":3,"dlid":1,"exp":16,"icon":"t3","name":"Lakeside"},{"id":4,"dlid":1,"exp":0,"icon":"","name":"Flight"},)"
    R"({"id":5,"dlid":1,"exp":18,"icon":"t1","name":"Old Town"},{"id":6,"dlid":1,"exp":20,"icon":"t2","name":"Bay City"},)"
    R"({"id":7,"dlid":1,"exp":22,"icon":"t3","name":"North End"},{"id":8,"dlid":1,"exp":24,"icon":"t1","name":"Rivermouth"},)"
    R"({"id":9,"dlid":1,"exp":26,"icon":"t2","name":"Hillcrest"},{"id":10,"dlid":1,"exp":0,"icon":"","name":"Flight"}]}})";

// The shops: the item shop's goods (one hidden), and the mysterious shop's
// offers (one sold), as the stand-in account sells them.
constexpr int kShopCenter = 1077;
constexpr int kShopBuyPanel = 1078;
constexpr int kMysteriousShop = 1154;
constexpr const char* kShopGoods =
    R"({"code":0,"data":[{"id":1,"key":11,"item":1001,"MVal":20,"maxBuy":0,"MKey":"euro"},)"
    R"({"id":2,"key":12,"item":1101,"MVal":300,"maxBuy":1,"MKey":"euro","hot":1},)"
    R"({"id":3,"key":13,"item":2101,"MVal":45,"maxBuy":10,"MKey":"euro"},)"
    R"({"id":4,"key":14,"item":3001,"MVal":5,"maxBuy":0,"MKey":"euro","hidden":1},)"
    R"({"id":5,"key":15,"item":3001,"MVal":8,"maxBuy":50,"MKey":"fship"},)"
    R"({"id":6,"key":16,"item":1001,"MVal":30,"maxBuy":5,"MKey":"fship"},)"
    R"({"id":7,"key":17,"item":2101,"MVal":60,"maxBuy":0,"MKey":"euro"},)"
    R"({"id":8,"key":18,"item":1101,"MVal":280,"maxBuy":1,"MKey":"fship"}]})";
constexpr const char* kMysticShow =
    R"({"code":0,"data":{"free":1,"adv":0,"next":2000000000,"refresh":"M:euro:20","list":[)"
    R"({"id":1,"item":"P:1001:5","price":"M:qiubi:120","pro":1,"buy":1},)"
    R"({"id":2,"item":"P:1101:1","price":"M:euro:90","pro":1,"buy":1},)"
    R"({"id":3,"item":"P:2101:2","price":"M:qiubi:300","pro":1,"buy":0},)"
    R"({"id":4,"item":"P:3001:20","price":"M:euro:15","pro":1,"buy":1},)"
    R"({"id":5,"item":"P:1001:10","price":"M:euro:40","pro":1,"buy":1},)"
    R"({"id":6,"item":"P:3001:50","price":"M:qiubi:200","pro":1,"buy":1}]}})";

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

// Frames (with the wall clock running for the HTTP worker) until `done` holds
// or the time is up.
// `paced`: one frame per 1/60 s of the wall clock.
template <class Done>
bool framesUntil(Done done, bool paced = false) {
    eng::Director* director = eng::Director::getInstance();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (paced) {
            stepFramePaced(nullptr);
        } else {
            director->step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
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

bool networkIdle() { return NetQueue::share()->size() == 0 && !MyDatabase::share()->isTransferOpen(); }

int runCity(const std::vector<std::string>& args) {
    CityOptions opt;
    if (!parseOptions(args, opt)) return 2;
    eng::setLogVerbose(opt.verbose);
    eng::FileUtils::getInstance()->setResourceRoot(opt.resDir);

    testsupport::StandInServer server;
    testsupport::ScriptedAccountConfig config;
    config.registered = true;
    testsupport::ScriptedAccount account(config);
    account.install(server);
    // What the stand-in account answers of the tutorial and the tasks.
    server.answer("task/leadStep", R"({"code":0,"data":{}})");
    server.answer("task/mainTask", kTaskAnswer);
    server.answer("state/getNum", R"({"code":0,"data":"1"})");
    server.answerWhen("init/config", "key", "EquipSlv", kEquipLevels);
    server.answerWhen("init/config", "key", "EquipStr", kEquipCosts);
    server.answer("houqin/getcd", R"({"code":0,"data":{"stime":0,"slock":0}})");
    server.answer("props/getNum", kCombineStars);
    server.answer("props/getInfo", kCombineNeeds);
    // The star tables the star-up page reads (init/config by key).
    server.answerWhen("init/config", "key", "hero@slv", kStarTable);
    server.answerWhen("init/config", "key", "hero@star", kStarCostTable);
    server.answer("zhanlue/goUp", kTrainingAnswer);
    server.answer("shop/getShop", kShopGoods);
    server.answer("mystic/show", kMysticShow);
    if (!server.start()) {
        std::fprintf(stderr, "error: the stand-in game server did not start\n");
        return 1;
    }
    MyDatabase* db = MyDatabase::share();
    db->setUrlRootSetting(server.urlRoot());
    std::unique_ptr<testsupport::StandInChatServer> chat = chatvisit::startServer();
    if (!chat) {
        std::fprintf(stderr, "error: the stand-in chat server did not start\n");
        return 1;
    }
    installDesktopShell(args);

    AppDelegate app;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "error: the application did not start\n");
        return 1;
    }
    MainLayer* root = MainLayer::share();
    root->goOutLogo();  // the city is entered as a finished login leaves it
    db->setSid(account.openSession(kServerArea));
    db->setServerAreaId(kServerArea);

    db->RInitMainPacket();
    bool ok = framesUntil([&] { return server.requestCount() >= 1 && networkIdle(); });
    if (ok) {
        if (opt.guideStep >= 0) MNetData::share()->mUserInfo.guideStep = opt.guideStep;
        root->gotoMainUI(1);
        ok = framesUntil([&] { return !root->isLoading(); });
    }
    // The calls the city's entry sends one after another, each on the frame
    // after the answer before it: done once the network stays idle a while.
    int idleFrames = 0;
    if (ok) ok = framesUntil([&] { return (idleFrames = networkIdle() ? idleFrames + 1 : 0) > kSettledFrames; });
    if (!ok) std::fprintf(stderr, "error: the city was not reached in time\n");

    std::printf("calls:");
    for (const testsupport::RecordedRequest& r : server.requests()) std::printf(" %s", r.call.c_str());
    std::printf("\n");
    if (ok && opt.guideStep >= 0) eng::Director::getInstance()->step(kTalkFrames);
    if (ok && opt.openTag == kTaskScreen) {
        // As the task button opens it: on the answer of its call.
        db->RGetCurStepMainTask();
        ok = framesUntil([&] { return networkIdle() && root->getChildByTag(kTaskScreen); });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && opt.openTag == kChatScreen) {
        // The chat runs over its own connection: frames at real time until
        // the login's answer and the scripted line are on screen.
        root->gotoChatController();
        ok = framesUntil([&] { return chatvisit::exchangeShown(root); }, true);
        if (chatvisit::loginSentFor(*chat, db->getSid())) std::printf("chat: login sent\n");
        else ok = false;
        for (int i = 0; i < kFramesAfterOpen; ++i) stepFramePaced(nullptr);
        if (ok) chatvisit::describe(root, std::cout);
        else std::fprintf(stderr, "error: the chat exchange did not come through\n");
    } else if (ok && (opt.openTag == kShopCenter || opt.openTag == kShopBuyPanel)) {
        // As the shop building opens the centre on the goods' answer, and as
        // the props-not-enough dialog's buy opens the panel for its item.
        if (opt.openTag == kShopBuyPanel) shopcenter::setItemToBuy(1001);
        MNetData::share()->purchase.shopType = 0;
        db->RShopCenterGetGoodsListPacket(0);
        ok = framesUntil([&] { return networkIdle() && root->getChildByTag(opt.openTag); });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && opt.openTag == kMysteriousShop) {
        // As the events panel's button opens it: on the show call's answer.
        db->RMySteriousInfoPacker();
        ok = framesUntil([&] { return networkIdle() && root->getChildByTag(kMysteriousShop); });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    } else if (ok && opt.openTag == kTrainingFormation) {
        // As formation research's level-up button opens it.
        db->RTacticsFormationLevelUpPacket(1);
        ok = framesUntil([&] { return networkIdle(); });
        root->openByTag(opt.openTag);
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
            ok = framesUntil(networkIdle);
        }
        if (!openItemWindow(root, opt.openTag) &&
            !openPlayerPage(opt.openTag, [&] { return framesUntil([&] { return networkIdle(); }); }))
            root->openByTag(opt.openTag);
        // A screen that asks for its content on opening is drawn on the answers.
        idleFrames = 0;
        if (ok) ok = framesUntil([&] { return (idleFrames = networkIdle() ? idleFrames + 1 : 0) > kSettledFrames; });
        eng::Director::getInstance()->step(kFramesAfterOpen);
    }
    eng::Director* director = eng::Director::getInstance();
    if (opt.dump) std::fputs(eng::dumpScene(director->getRunningScene()).c_str(), stdout);
    const bool snapshotFailed = !opt.snapshotPath.empty() && !eng::writeSnapshot(nullptr, opt.snapshotPath);
    if (snapshotFailed) std::fprintf(stderr, "error: cannot write the snapshot %s\n", opt.snapshotPath.c_str());
    std::fflush(stdout);
    if (root->getChatController()) {
        ok = chatvisit::close(root, std::cout) && ok;
        std::cout.flush();
    }
    chat->stop();

    MainScene::purge();
    MainLayer::purge();
    director->reset();
    server.stop();
    return ok && !snapshotFailed ? 0 : 1;
}

HostCommandRegistrar regCity("city",
                             "the club city after login, against an in-process stand-in server: [--res DIR] "
                             "[--dump] [--snapshot FILE.png] [--open TAG] [--guide-step N]",
                             &runCity);

}  // namespace
