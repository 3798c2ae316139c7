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
#include "shell_desktop.h"
#include "standin/FootballStarAnswers.h"
#include "standin/ScoutMarketAnswers.h"

namespace cityvisit {
namespace {

constexpr const char* kServerArea = "10";
constexpr int kSettledFrames = 10;

// The demo club's chapter tasks: chapter 2, its second task ready for its reward.
constexpr const char* kTaskAnswer =
    R"({"code":0,"data":{"step":2,"main":[{"id":2001,"state":1,"jindu":[{"a":1,"b":1}]},)"
    R"({"id":2002,"state":2,"jindu":[{"a":5,"b":5}]}],"branch":[{"id":2101,"state":2,"jindu":[{"a":"","b":1}]}]}})";

// The star table and its costs as the server sends them.
const char* const kStarTable = R"({"code":0,"data":[{"id":1,"att":0,"ilv":20,"lv":20,"skn":0},
    {"id":2,"att":3,"ilv":30,"lv":30,"skn":0},{"id":3,"att":6,"ilv":40,"lv":40,"skn":0},
    {"id":4,"att":9,"ilv":50,"lv":50,"skn":0},{"id":5,"att":12,"ilv":60,"lv":60,"skn":0}]})";
const char* const kStarCostTable = R"({"code":0,"data":[{"qlv":4,"id":4,"sub":"M:qiubi:300,M:yanjiu:40,P:1001:2",
    "sub2":"M:qiubi:150"},{"qlv":4,"id":3,"sub":"M:qiubi:200,M:yanjiu:20,P:1001:1","sub2":"M:qiubi:100"}]})";

// The equipment workshop's tables as the stand-in account answers them.
constexpr const char* kEquipLevels =
    R"({"code":0,"data":[{"id":2,"maxLv":40,"A2":1.5,"sub":1.5},{"id":3,"maxLv":50,"A2":2,"sub":1.2}]})";
constexpr const char* kEquipCosts = R"({"code":0,"data":[{"id":6,"val":1200},{"id":16,"val":1500}]})";
constexpr const char* kCombineStars =
    R"({"code":0,"data":[{"star":3,"num":2,"honor":0},{"star":4,"num":0,"honor":0},{"star":5,"num":0,"honor":900}]})";
constexpr const char* kCombineNeeds =
    R"({"code":0,"data":[{"key":1001,"num":5,"own":3,"ratio":60,"need":"P:1001:1","cost":"M:qiubi:1000",)"
    R"("costX":"M:qiubi:3000,P:1001:2","get":"P:1101:1,P:3001:1"}]})";

// The training formation's level-up answer: the stand-in account trains
// formation 1 in the first race area.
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

// The players of a player-book club as c=init/config with key "hero" sends them.
constexpr const char* kBookPlayers =
    R"({"code":0,"data":[{"id":1001,"key":0,"qlv":3,"pt":4,"AP":1520,"ico":"1","fname":"Marco Vela"},)"
    R"({"id":1002,"key":0,"qlv":5,"pt":2,"AP":1710,"ico":"2","fname":"Tomas Brandt"},)"
    R"({"id":1003,"key":0,"qlv":1,"pt":3,"AP":1340,"ico":"3","fname":"Ilya Sorin"}]})";

testsupport::ScriptedAccountConfig registeredAccount() {
    testsupport::ScriptedAccountConfig config;
    config.registered = true;
    return config;
}

// The position guide's call: the stand-in account stands where a new
// player does: one open slot, one to touch open, three
// behind requirements, and the books of a first special training.
constexpr const char* kGuideAnswer =
    R"({"code":0,"data":{"exp":120,"jq":3,"num":3,"page":1,"max":15,"pos":[)"
    R"({"id":1,"bid":0,"pos":1,"state":2},{"id":2,"bid":0,"pos":2,"state":0,"limit":"B:tactics:1"},)"
    R"({"id":3,"bid":0,"pos":3,"state":1,"limit":"B:tactics:5"},{"id":4,"bid":0,"pos":4,"state":1,"limit":"B:tactics:8"},)"
    R"({"id":5,"bid":0,"pos":5,"state":1,"limit":"I:rmb:vip:4"}],"book":[)"
    R"({"id":31,"bid":2004,"pos":1,"lv":1,"pzhi":1},{"id":32,"bid":2003,"pos":2,"lv":1,"pzhi":1},)"
    R"({"id":33,"bid":3001,"pos":3,"lv":1,"pzhi":1}]}})";


// The training ground as the stand-in account answers it: seven base
// training types (three pages), eight places (the last two locked), three
// open strengthen types, a made assemble plan with two matches, and what
// retiring a player gives.
constexpr const char* kTrainPlaces =
    R"({"code":0,"data":{"configType":[)"
    R"({"id":1,"cd":600,"exp":50,"sub":{"M":[{"key":"qiubi","val":"10"}]}},)"
    R"({"id":2,"cd":1800,"exp":120,"sub":{"M":[{"key":"qiubi","val":"30"}]}},)"
    R"({"id":3,"cd":3600,"exp":260,"sub":{"M":[{"key":"meijin","val":"5"}]}},)"
    R"({"id":4,"cd":7200,"exp":560,"sub":{"M":[{"key":"meijin","val":"10"}]},"limit":{"B":[{"key":"101","val":"5"}]}},)"
    R"({"id":5,"cd":14400,"exp":1200,"sub":{"M":[{"key":"meijin","val":"20"}]},"limit":{"B":[{"key":"101","val":"8"}]}},)"
    R"({"id":6,"cd":28800,"exp":2600,"sub":{"M":[{"key":"meijin","val":"40"}]},"limit":{"I":[{"key":"vip","val":"3"}]}},)"
    R"({"id":7,"cd":43200,"exp":4000,"sub":{"M":[{"key":"meijin","val":"60"}]},"limit":{"I":[{"key":"vip","val":"5"}]}}],)"
    R"("configPlace":[{"id":6,"limit":{"B":[{"key":"101","val":"10"}]}},{"id":7,"limit":{"I":[{"key":"maxvip","val":"4"}]}}],)"
    R"("trainPlace":[{"hero":0,"id":0},{"hero":0,"id":1},{"hero":0,"id":2},{"hero":0,"id":3},)"
    R"({"hero":0,"id":4},{"hero":0,"id":5},{"hero":0,"id":6,"lock":1},{"hero":0,"id":7,"lock":1}]}})";
constexpr const char* kStrengthenInfo =
    R"({"code":0,"data":{"qdxld":240,"cost":"M:qiubi:1","traintype":[1,2,3]}})";
constexpr const char* kStrengthenRoll =
    R"({"code":0,"data":{"qdxld":230,"sum":6,"attr":{"P11":3,"P12":-1,"P13":2,"P21":0,"P22":1,"P23":1}}})";
constexpr const char* kAssemblePlan =
    R"({"code":0,"data":{"aimID":2,"aimName":"","freeTimes":1,"getqdxld":40,"flag":1,"jxNum":3,)"
    R"("cost":"P:3001:1","zjProject":[2,1,2,3,4]}})";
constexpr const char* kRetireInfo = R"({"code":0,"data":{"item":"M:qdxld:20,M:yanjiu:300,P:1001:2","sub":""}})";
// The e-cup: an overview whose stage ends on the server clock, a bracket
// through the last eight, the seeds, a group, two pages of champions and
// the club's own matches.
// Sixteen clubs, the last eight decided and one quarter-final played.
std::string bracket() {
    static const char* const kNames[16] = {"Harbour", "Red Hill", "Lakeside", "Old Town", "Bay City", "North End",
                                           "Rivermouth", "Hillcrest", "Old Mill", "Riverside", "Westgate",
                                           "Stonebridge", "Eastport", "Greenfield", "Kingsway", "Marsh Lane"};
    std::string out;
    auto add = [&out](int uid, const char* name) {
        out += std::string(out.empty() ? "" : ",") + "{\"uid\":" + std::to_string(uid) + ",\"name\":\"" + name +
               "\",\"ico\":\"t" + std::to_string(1 + uid % 3) + "\"}";
    };
    for (int k = 0; k < 16; ++k) add(100 + k, kNames[k]);
    for (int j = 0; j < 8; ++j) add(100 + 2 * j + (j % 2), kNames[2 * j + (j % 2)]);  // winners of the sixteen
    add(100, kNames[0]);  // the first quarter-final
    return "[" + out + "]";
}

constexpr const char* kSignShow =
    R"({"code":0,"data":{"group":"","list":[{"uid":201,"name":"Harbour","ico":"t1","AP":5400},)"
    R"({"uid":202,"name":"Red Hill","ico":"t2","AP":5300},{"uid":203,"name":"Lakeside","ico":"t3","AP":5200},)"
    R"({"uid":204,"name":"Old Town","ico":"t1","AP":5100},{"uid":205,"name":"Bay City","ico":"","AP":0}]}})";
constexpr const char* kGroup =
    R"({"code":0,"data":{"team":[{"uid":301,"name":"Harbour","1":2,"-1":0,"0":1,"score":7},)"
    R"({"uid":302,"name":"Red Hill","1":1,"-1":1,"0":1,"score":4},)"
    R"({"uid":303,"name":"Lakeside","1":1,"-1":2,"0":0,"score":3},)"
    R"({"uid":304,"name":"Old Town","1":0,"-1":1,"0":2,"score":2}],"record":{)"
    R"("1":[{"P1":{"uid":301,"name":"Harbour"},"P2":{"uid":302,"name":"Red Hill"},"score":"2:1"},)"
    R"({"P1":{"uid":303,"name":"Lakeside"},"P2":{"uid":304,"name":"Old Town"},"score":"0:0"}],)"
    R"("2":[{"P1":{"uid":301,"name":"Harbour"},"P2":{"uid":303,"name":"Lakeside"},"score":"3:0"}],)"
    R"("3":[{"P1":{"uid":302,"name":"Red Hill"},"P2":{"uid":304,"name":"Old Town"},"score":"1:1"}]}}})";
constexpr const char* kChampionPages[2] = {
    R"({"code":0,"data":{"page":1,"total":2,"list":[{"uid":401,"name":"Harbour","sort":1,"AP":9100},)"
    R"({"uid":402,"name":"Stonebridge","sort":2,"AP":8900},{"uid":403,"name":"Kingsway","sort":3,"AP":8700}]}})",
    R"({"code":0,"data":{"page":2,"total":2,"list":[{"uid":404,"name":"Eastport","sort":4,"AP":8500}]}})",
};
constexpr const char* kMine =
    R"({"code":0,"data":{"group":"C","list":[{"uid":501,"name":"Westgate","score":"2:1","v":1,"report":"ecup-1"},)"
    R"({"uid":502,"name":"Greenfield","score":"0:1","v":0,"report":"ecup-2"}]}})";

void ecupAnswers(testsupport::StandInServer& server) {
    // The stage's end is a moment on the server clock: two hours from now.
    server.respond("ecup/show", [](const testsupport::RecordedRequest&) {
        const long long end = static_cast<long long>(std::time(nullptr)) + 7200;
        return testsupport::CannedAnswer::json(
            R"({"code":0,"data":{"award_sign":"P:1001:1","award_out":"P:1001:2","award_16":"P:1001:3",)"
            R"("award_8":"P:1001:5","award_4":"P:1101:1","award_2":"P:1101:2","award_1":"P:1101:5","next":5,)"
            R"("time":)" + std::to_string(end) + R"(,"signed":{"group":"","ok":0},"map":)" + bracket() + "}}");
    });
    server.answer("ecup/signShow", kSignShow);
    server.answer("ecup/sign", R"({"code":0,"data":{"add":"P:1001:1"}})");
    server.answer("ecup/group", kGroup);
    server.answerWhen("ecup/cham", "page", "1", kChampionPages[0]);
    server.answerWhen("ecup/cham", "page", "2", kChampionPages[1]);
    server.answer("ecup/mine", kMine);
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
    server.answer("posguide/getInfo", kGuideAnswer);
    server.answer("shop/getShop", kShopGoods);
    server.answer("mystic/show", kMysticShow);
    mCenters.install(server);
    server.answer("train/getPlaces", kTrainPlaces);
    server.answer("train/getQHInfo", kStrengthenInfo);
    server.answer("train/strongTrain", kStrengthenRoll);
    server.answer("train/goJixun", kAssemblePlan);
    server.answer("train/editProject", kAssemblePlan);
    server.answer("hero/delcb", kRetireInfo);
    // The football star of every chapter, and the players the club-star
    // window and the player book ask for (init/config by key "hero").
    testsupport::FootballStarAnswers().install(server);
    server.answerWhen("init/config", "key", "hero", kBookPlayers);
    // The black market, its turntable, the legend translation and the middleman.
    testsupport::installScoutMarketAnswers(server);
    ecupAnswers(server);
    if (!server.start()) {
        std::fprintf(stderr, "error: the stand-in game server did not start\n");
        return false;
    }
    MyDatabase::share()->setUrlRootSetting(server.urlRoot());
    return true;
}

bool CityVisit::enterCity(const std::vector<std::string>& shellArgs, int guideStep) {
    installDesktopShell(shellArgs);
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
}

}  // namespace cityvisit
