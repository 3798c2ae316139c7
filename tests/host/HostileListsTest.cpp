// Answers listing far more entries than any account holds, over loopback
// from the stand-in server into the screen that shows them, in the city the
// host builds: each list is kept to its bound with one warning, and the
// screen's first frames draw no more than that.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "CityVisit.h"
#include "app/MainLayer.h"
#include "commerce/LogisticsCalls.h"
#include "commerce/MysticCalls.h"
#include "competitions/SeizeScreens.h"
#include "competitions/SeizeState.h"
#include "crossserver/LadderBlock.h"
#include "data/CupState.h"
#include "data/EntryBlocks.h"
#include "data/Fillers.h"
#include "data/MNetData.h"
#include "data/Records.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "events/RankCalls.h"
#include "events/WelfareState.h"
#include "items/ItemsBlock.h"
#include "net/AnswerBounds.h"
#include "net/MyDatabase.h"
#include "scout/BlackMarketState.h"
#include "squad/PlayerArt.h"
#include "squad/PlayerBreakUp.h"
#include "squad/PlayerUpStar.h"
#include "standin/SceneQuery.h"
#include "support/ProcessMemory.h"
#include "training/TrainingBlock.h"

namespace {

constexpr int kFrames = 40;  // the frames run after the answer, as a player would see them
constexpr size_t kOver = 25;  // entries past the bound in each hostile list
constexpr size_t kMostNodes = 4000;     // what one screen of a bounded list may add to the scene
// The player book draws every configured star at once, eleven nodes each:
// its bound of a thousand stars is what it may add.
constexpr size_t kPlayerBookNodes = 12000;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocators keep freed blocks resident before reuse
// (AddressSanitizer's quarantine is 256 MB by default).
constexpr size_t kQuarantineKb = 256 << 10;
#else
constexpr size_t kQuarantineKb = 0;
#endif
// What one answer within the limit, parsed and shown, may add to the resident memory.
constexpr size_t kMostGrowthKb = (64 << 10) + kQuarantineKb;

testsupport::StandInServer* server = nullptr;  // the suite's stand-in, for rows that answer a second call

// A JSON list of `n` copies of `entry`, "%d" replaced by the entry's index.
std::string listOf(size_t n, const std::string& entry) {
    std::string out = "[";
    for (size_t i = 0; i < n; ++i) {
        std::string e = entry;
        const size_t at = e.find("%d");
        if (at != std::string::npos) e.replace(at, 2, std::to_string(i + 1));
        out += (i ? "," : "") + e;
    }
    return out + "]";
}

struct Row {
    const char* what;
    const char* call;  // the call the hostile answer replaces
    const char* key;   // the init/config key it answers, or null
    size_t bound;
    int tag;                                  // the screen that shows the list
    std::function<std::string(size_t)> body;  // the answer with an n-entry list
    std::function<void()> open;               // the call sent and the screen opened, as a player's tap does
    std::function<size_t()> kept;
};

class HostileLists : public ::testing::Test {
protected:
    // A city of its own for each test: the hostile answers one test leaves
    // with the stand-in would else reach the next.
    void SetUp() override {
        eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
        visit = new cityvisit::CityVisit();
        ASSERT_TRUE(visit->startServer());
        ASSERT_TRUE(visit->enterCity({}));
        city = MainLayer::share()->getChildren();
        server = &visit->server();
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& text) {
            if (level >= eng::LogLevel::Warn && (tag == "AnswerBounds" || tag == "PlayerArt"))
                warnings.push_back(tag + ": " + text);
        });
    }
    void TearDown() override {
        if (visit) {
            backToCity();
            visit->leave();
        }
        eng::setLogSink(nullptr);
        delete visit;
        visit = nullptr;
        server = nullptr;
    }
    static void backToCity() { cityvisit::backToCity(city); }
    static void settle() {
        ASSERT_TRUE(cityvisit::framesUntil(cityvisit::networkIdle));
        eng::Director::getInstance()->step(kFrames);
    }

    static cityvisit::CityVisit* visit;
    static std::vector<eng::Node*> city;
    std::vector<std::string> warnings;
};
cityvisit::CityVisit* HostileLists::visit = nullptr;
std::vector<eng::Node*> HostileLists::city;

MainLayer* root() { return MainLayer::share(); }
MyDatabase* db() { return MyDatabase::share(); }
template <class T>
T& block() {
    return MNetData::share()->block<T>();
}
void openAfterAnswer(int tag) {
    cityvisit::framesUntil(cityvisit::networkIdle);
    if (!root()->getChildByTag(tag)) root()->openByTag(tag);
}
std::string answer(const std::string& data) { return R"({"code":0,"data":)" + data + "}"; }
// A stage's result with these visitors and conditions met, and the settlement it opens.
std::string settlement(const std::string& mr, const std::string& star) {
    return answer(R"({"pr":1,"gz":1,"lv":1,"cj":"0","ic":1,"rzl":1,"jl":"","mr":)" + mr + R"(,"star":)" + star + "}");
}
void openSettlement() {
    db()->RMatchResultPacket("hostile");
    openAfterAnswer(1031);
}

const Row kRows[] = {
    {"the manager card's buildings", "user/info", nullptr, answerbounds::kBuildings, 1045,
     [](size_t n) { return answer(R"({"wage":1,"build":)" + listOf(n, R"({"id":%d,"val":1})") + "}"); },
     [] {
         db()->RUserInfoPacket("1");
         openAfterAnswer(1045);
     },
     [] { return block<ManagerInfoSC>().buildings.size(); }},
    {"the mysterious shop's offers", "mystic/show", nullptr, answerbounds::kShopOffers, 1154,
     [](size_t n) {
         return answer(R"({"free":1,"next":2000000000,"list":)" +
                       listOf(n, R"({"id":%d,"item":"P:1001:1","price":"M:qiubi:1","pro":1,"buy":0})") + "}");
     },
     [] {
         db()->RMySteriousInfoPacker();
         openAfterAnswer(1154);
     },
     [] { return block<MysticState>().list.size(); }},
    {"the ladder's ranking", "ladder/sort", nullptr, answerbounds::kRankingRows, 1151,
     [](size_t n) {
         return answer(R"({"n":0,"tot":1,"page":1,"size":9,"rows":)" +
                       listOf(n, R"({"uid":%d,"name":"x","dbc":"1","sort":1,"score":1})") + "}");
     },
     [] {
         db()->RTiantisaiSortPacket(1, 0, 1, 9);
         openAfterAnswer(1151);
     },
     [] { return ladder::state().mLadderSortRows.size(); }},
    {"the honour shop's rows", "ladder/shop_rows", nullptr, answerbounds::kShopOffers, 1152,
     [](size_t n) {
         return answer(R"({"sub":"","ttl":1,"rows":)" +
                       listOf(n, R"({"id":%d,"item":"P:1001:1","price":"M:qiubi:1","pro":1,"type":0,"buy":0})") +
                       "}");
     },
     [] {
         db()->RTiantisaiShopRowsPacket(0);
         openAfterAnswer(1152);
     },
     [] { return ladder::state().mLadderShopRows.size(); }},
    {"a running cup's group", "cup/getInfo", nullptr, answerbounds::kCupTeams, 1035,
     [](size_t n) {
         return answer(R"({"type":1,"num":1,"step":1,"id":"1","H1":)" + listOf(n, R"({"id":%d,"val":"1"})") + "}");
     },
     [] {
         db()->RCupGetInfoPacket();
         openAfterAnswer(1035);
     },
     [] { return block<CupBlock>().inBattle.H1.size(); }},
    {"the player book's stars", "init/config", "hero", answerbounds::kPlayerBook, 1025,
     [](size_t n) { return answer(listOf(n, R"({"id":%d,"key":0,"qlv":3,"pt":4,"AP":1,"ico":"1","fname":"x"})")); },
     [] { openAfterAnswer(1025); },
     [] { return MNetData::share()->squad.playerBook.size(); }},
    {"the friendly match's opponents", "pvpfship/search", nullptr, answerbounds::kOpponents, 1037,
     [](size_t n) {
         return answer(R"({"rows":)" + listOf(n, R"({"uid":%d,"lv":1,"name":"x","ico":"1","AP":1,"isfriend":0})") +
                       "}");
     },
     [] {
         db()->RFriendlySearchPacket(0, "", 1);
         openAfterAnswer(1037);
     },
     [] { return block<FriendlyBlock>().teams.size(); }},
    {"a welfare event's tiers", "huodong/uplv", nullptr, answerbounds::kActivityTiers, 1080,
     [](size_t n) {
         return answer(R"({"start":0,"end":2000000000,"list":)" + listOf(n, R"({"lv":%d,"award":"P:1001:1","ok":0})") +
                       "}");
     },
     [] {
         db()->RUpLvActivities(1);
         openAfterAnswer(1080);
     },
     [] { return block<WelfareState>().ActivitiesUpLvMap.size(); }},
    {"the assembled training's projects", "train/goJixun", nullptr, answerbounds::kTrainingProjects, 1099,
     [](size_t n) { return answer(R"({"aimID":1,"jxNum":1,"zjProject":)" + listOf(n, "%d") + "}"); },
     [] {
         db()->RGetAssembleTrainInfo();
         openAfterAnswer(1099);
     },
     [] { return training::state().assemble.zjProject.size(); }},
    {"a stand's seats", "yunying/showSeat", nullptr, answerbounds::kSeatRows, 1119,
     [](size_t n) {
         return answer(R"({"kid":1,"seat":)" + listOf(n, R"({"key":"%d","lv":1,"cost":"M:qiubi:1"})") + "}");
     },
     [] {
         db()->RGetStadiumSeatInfo(1);
         openAfterAnswer(1119);
     },
     [] { return block<LogisticsState>().mStandSeatInfoMap[1].size(); }},
    {"the item combination's rows", "props/getInfo", nullptr, answerbounds::kCombineRows, 1128,
     [](size_t n) {
         return answer(listOf(n, R"({"key":%d,"num":1,"own":1,"ratio":1,"need":"P:1001:1","cost":"M:qiubi:1"})"));
     },
     [] {
         openAfterAnswer(1128);  // the screen asks for its rows itself
     },
     [] { return block<ItemsBlock>().m_combineNeed.size(); }},
    {"the stage settlement's visitors", "battle/result", nullptr, answerbounds::kCelebrities, 1031,
     [](size_t n) { return settlement(listOf(n, "%d"), "[1,0,1]"); }, openSettlement,
     [] { return MNetData::share()->prematch.balance.mr.size(); }},
    {"the stage settlement's stars", "battle/result", nullptr, answerbounds::kStageStars, 1031,
     [](size_t n) { return settlement("[]", listOf(n, "1")); }, openSettlement,
     [] { return MNetData::share()->prematch.balance.star.size(); }},
    {"the line-up's relations", "team/getInfo", nullptr, answerbounds::kLineupKeys, 1073,
     [](size_t n) {
         // The line-up names one player with groups over and over: a row each.
         int key = 0;
         for (const auto& kv : MNetData::share()->squad.players)
             if (!kv.second.group.empty()) key = kv.first;
         return answer(R"({"key":1,"tid":1,"wage":1,"hero":)" + listOf(n, std::to_string(key)) + "}");
     },
     [] {
         // The line-up opened on the answer, then its relations button
         // tapped: the screen counts the grouped players of the line-up.
         db()->RFormationGetInfoPacket(1);
         openAfterAnswer(1072);
         eng::Director::getInstance()->step(cityvisit::kSlideInFrames);
         ASSERT_TRUE(cityvisit::tapPicture(root()->getChildByTag(1072), "formation_viewBtn.png"));
         cityvisit::framesUntil(cityvisit::networkIdle);
     },
     [] { return MNetData::share()->formation.lineup.size(); }},
    {"the climb's teams", "climb/challenge", nullptr, answerbounds::kGloryOffers, 1054,
     [](size_t n) {
         return answer(R"({"maxStar":1,"maxStorey":1,"nowStorey":1,"blMaxStar":1,"blEndStar":1,"cost":1,"buff":[],)"
                       R"("teamArr":)" + listOf(n, R"({"star":1,"tid":%d,"award":"P:1001:1"})") + "}");
     },
     [] {
         db()->RGloryRoadChallengePacket();
         openAfterAnswer(1054);
     },
     [] { return block<GloryRoadBlock>().teamArr.size(); }},
    {"the climb's buffs on sale", "climb/getInfo", nullptr, answerbounds::kGloryOffers, 1053,
     [](size_t n) {
         return answer(R"({"freeTime":0,"flag":1,"star":0,"ciriBuff":[],"buy":)" +
                       listOf(n, R"({"id":%d,"type":1,"cost":1,"buff":1})") + "}");
     },
     [] {
         // The climb under way asks for its teams next: a plain offer of three.
         server->answer("climb/challenge", answer(R"({"maxStar":1,"maxStorey":1,"nowStorey":1,"blMaxStar":1,)"
                                                  R"("blEndStar":1,"cost":1,"buff":[],"teamArr":)" +
                                                  listOf(3, R"({"star":1,"tid":%d,"award":""})") + "}"));
         db()->RGloryRoadGetInfoPacket();
         openAfterAnswer(1053);
     },
     [] { return block<GloryRoadBlock>().buy.size(); }},
    {"the friendly match log", "pvpfship/getLog", nullptr, answerbounds::kFriendlyLog, 1037,
     [](size_t n) {
         return answer(listOf(n, R"({"uid":%d,"name":"x","sc":[1,2],"key":"k","init":1,"seise":0})"));
     },
     [] {
         db()->RFriendlyGetLogPacket();
         openAfterAnswer(1037);
     },
     [] { return block<FriendlyBlock>().logs.size(); }},
    {"the seize reports", "seize/getLog", nullptr, answerbounds::kSeizeReports, 1149,
     [](size_t n) { return answer(listOf(n, R"({"uid":%d,"name":"x","key":1,"sc":[2,1],"init":1,"item":""})")); },
     [] {
         db()->RTotobGetLogPacker();
         cityvisit::framesUntil(cityvisit::networkIdle);
         root()->gotoTorobChildLayer(TorobChildLayer::kReports);
     },
     [] { return block<SeizeBlock>().mTorobLogs.size(); }},
    {"the seize ranking", "seize/sort", nullptr, answerbounds::kRankingRows, 1149,
     [](size_t n) { return answer(listOf(n, R"({"uid":%d,"name":"x","ico":"","val":1})")); },
     [] {
         db()->RTorobSortPacker();
         cityvisit::framesUntil(cityvisit::networkIdle);
         root()->gotoTorobChildLayer(TorobChildLayer::kRanking);
     },
     [] { return block<SeizeBlock>().mTorobSorts.size(); }},
    {"the general ranking", "sort/rank", nullptr, answerbounds::kRankingRows, 1132,
     [](size_t n) {
         return answer(R"({"page":1,"total":1,"self":{"sort":0},"list":)" +
                       listOf(n, R"({"uid":%d,"sort":1,"name":"x","lv":1,"AP":1,"wage":1})") + "}");
     },
     [] {
         db()->RGetRankSortInfo(1, "userlv");
         openAfterAnswer(1132);
     },
     [] { return block<RankState>().mRankList.size(); }},
    {"the black market's slots", "hsjy/getInfo", nullptr, answerbounds::kBlackMarketSlots, 1092,
     [](size_t n) { return answer(listOf(n, R"({"hero":{"id":0},"sub":"M:qiubi:%d"})")); },
     [] {
         db()->RGetBlackMarketInfoPacket();
         cityvisit::framesUntil(cityvisit::networkIdle);
         root()->gotoBlackMarket(true);
     },
     [] { return blackmarket::block().mBlackMarketPlayers.size(); }},
    // Last: a second init/main leaves the club with these players and items.
    {"the club's players", "init/main", nullptr, answerbounds::kSquadPlayers, 1102,
     [](size_t n) {
         return answer(R"({"hero":)" +
                       listOf(n, R"({"id":1001,"key":%d,"qlv":1,"pt":1,"AP":1,"ico":"1","fname":"Hostile"})") +
                       "}");
     },
     [] {
         db()->RInitMainPacket();
         openAfterAnswer(1102);
     },
     [] {
         size_t n = 0;
         for (const auto& kv : MNetData::share()->squad.players) n += kv.second.fname == "Hostile";
         return n;
     }},
    {"the club's pack", "init/main", nullptr, answerbounds::kPackItems, 1125,
     [](size_t n) { return answer(R"({"props":)" + listOf(n, R"({"id":1001,"key":%d,"num":1,"pos":0})") + "}"); },
     [] {
         db()->RInitMainPacket();
         openAfterAnswer(1125);
     },
     [] { return MNetData::share()->bag.m_allItemInfo.size(); }},
};

}  // namespace

TEST_F(HostileLists, EachListIsKeptToItsBoundWithOneWarning) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const std::string body = r.body(r.bound + kOver);
        if (r.key) visit->server().answerWhen(r.call, "key", r.key, body);
        else visit->server().answer(r.call, body);
        warnings.clear();
        r.open();
        settle();
        EXPECT_NE(root()->getChildByTag(r.tag), nullptr);
        EXPECT_EQ(r.kept(), r.bound);
        EXPECT_EQ(warnings.size(), 1u) << (warnings.empty() ? std::string() : warnings.front());
        backToCity();
    }
}

// Each list as long as an answer within the JSON answer limit can make it:
// the screen stands on a bounded list, adds a bounded number of nodes, and
// the answer with its parse costs a bounded amount of memory.
TEST_F(HostileLists, ListsAsLongAsTheAnswerLimitAllowsDrawABoundedScreen) {
    const size_t limit = MyDatabase::kJsonAnswerLimitBytes - 256;
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        const size_t entry = r.body(2).size() - r.body(1).size();
        size_t n = (limit - r.body(0).size()) / entry;
        std::string body = r.body(n);
        while (body.size() > limit) body = r.body(n = n * 9 / 10);
        ASSERT_GT(n, r.bound);
        if (r.key) visit->server().answerWhen(r.call, "key", r.key, body);
        else visit->server().answer(r.call, body);
        std::string().swap(body);
        const size_t nodesBefore = scenequery::nodesUnder(root());
        const size_t kbBefore = testsupport::residentKb();
        r.open();
        settle();
        EXPECT_NE(root()->getChildByTag(r.tag), nullptr);
        EXPECT_EQ(r.kept(), r.bound);
        const size_t most = r.tag == 1025 ? kPlayerBookNodes : kMostNodes;
        const size_t nodesAfter = scenequery::nodesUnder(root());
        EXPECT_LE(nodesAfter > nodesBefore ? nodesAfter - nodesBefore : 0, most) << n << " entries";
        const size_t kbAfter = testsupport::residentKb();
        EXPECT_LE(kbAfter > kbBefore ? kbAfter - kbBefore : 0, kMostGrowthKb) << n << " entries";
        backToCity();
    }
}

// A player whose star numbers are absurd: the star-up and break-up pages
// draw the row every star row is cut to, once warned; numbers at int's end
// do not overflow (the sanitizer build stops on that) when summed.
TEST_F(HostileLists, StarRowsOfHugeNumbersAreCut) {
    struct Case {
        int qlv, adv, slv;
        const char* warning;
    };
    const Case cases[] = {{999999, 999999, 0, "PlayerArt: star row of 1999998 cut to 20"},
                          {INT_MAX, INT_MAX, INT_MAX, "PlayerArt: star row of 2147483647 cut to 20"}};
    struct Page {
        int tag;
        void (MainLayer::*open)(SPlayerBaseInfo);
        size_t (*stars)(eng::Node*);
    };
    const Page pages[] = {
        {1107, &MainLayer::gotoMyPlayerUpStar,
         [](eng::Node* n) { return dynamic_cast<playerUpStar*>(n)->stars().size(); }},
        {1108, &MainLayer::gotoMyPlayerBreakUp,
         [](eng::Node* n) { return dynamic_cast<playerBreakUp*>(n)->stars().size(); }}};
    for (const Page& page : pages) {
        for (const Case& c : cases) {
            SCOPED_TRACE("page " + std::to_string(page.tag) + ", qlv " + std::to_string(c.qlv));
            Json::Value hero;
            hero["id"] = 1001;
            hero["key"] = 77;
            hero["qlv"] = c.qlv;
            hero["adv"] = c.adv;
            hero["slv"] = c.slv;
            SPlayerBaseInfo p;
            fill::FillPlayerBaseInfoByData(hero, &p);
            MNetData::share()->squad.players[p.key] = p;
            warnings.clear();
            (root()->*page.open)(p);
            settle();
            eng::Node* screen = root()->getChildByTag(page.tag);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(page.stars(screen), static_cast<size_t>(playerart::kMostStars));
            ASSERT_FALSE(warnings.empty());
            EXPECT_EQ(warnings.front(), c.warning);
            MNetData::share()->squad.players.erase(p.key);
            backToCity();
        }
    }
}
