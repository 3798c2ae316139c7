// Numbers at and past the ends of what the server may send, over loopback
// from the stand-in server into the screens that count, rank and time with
// them, in the city the host builds. Each number is read into the range of
// its kind (a place, a count, a level, a moment), so the screen shows the end
// of that range, and the arithmetic after it (a place plus one, two counts
// summed, a moment less the clock) holds: the sanitizer build stops on a
// signed overflow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CityVisit.h"
#include "activity/CRankSort.h"
#include "app/MainLayer.h"
#include "city/CityHooks.h"
#include "crossserver/TiantisaiSortLayer.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "framework/MLanguage.h"
#include "net/MyDatabase.h"
#include "standin/SceneQuery.h"
#include "widgets/MLabel.h"
#include "worldclub/WorldClubLeague.h"

namespace {

constexpr int kFrames = 240;  // four seconds of the screen's clocks after it stands

// Where a hostile number lands once read: the top of its kind's range, the
// bottom, or nothing (a number that is no integer reads as 0).
enum class End { Top, Bottom, None };

struct Hostile {
    const char* text;  // as it stands in the answer
    End end;
};
const Hostile kHostile[] = {
    {"2147483647", End::Top},           {"-2147483648", End::Bottom}, {"9223372036854775808", End::Top},
    {"-9223372036854775808", End::Bottom}, {"1e300", End::None},        {"-1e300", End::None},
};

std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }

// `body` with every "#" replaced by `n`.
std::string with(std::string body, const std::string& n) {
    for (size_t at = body.find('#'); at != std::string::npos; at = body.find('#', at + n.size()))
        body.replace(at, 1, n);
    return R"({"code":0,"data":)" + body + "}";
}

MainLayer* root() { return MainLayer::share(); }
MyDatabase* db() { return MyDatabase::share(); }

// What a rank label shows: its text, or the medal that stands in for it.
std::string rankSeen(const MLabel* l) {
    if (!l) return "(none)";
    return scenequery::isShown(l) ? l->getString() : "(medal)";
}

// The first of `texts` that the screen shows where a player can see it.
std::string firstShown(eng::Node* screen, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        eng::Node* n = screen ? scenequery::findByText(screen, t) : nullptr;
        if (n && scenequery::isShown(n)) return t;
    }
    return "(none of them)";
}

// The opponent's place on the league board, as its label words it.
std::string leaguePlace(const char* place) { return "S" + lang("c_cl_rank1") + place + lang("c_cl_rank2"); }

struct Row {
    const char* what;
    const char* call;  // the call the hostile answer replaces
    const char* body;  // its data, "#" where the hostile number goes
    int tag;
    std::function<void()> send;                          // what the screen's opener sends
    std::function<std::vector<std::string>(eng::Node*)> seen;  // what the player reads on it
    std::function<std::vector<std::string>(End)> want;
};

const Row kRows[] = {
    {"the general ranking's places", "sort/rank",
     R"({"page":#,"total":#,"list":[{"uid":2,"sort":#,"name":"Harbour","lv":#,"AP":#,"wage":#}],)"
     R"("self":{"sort":#,"wage":#}})",
     1132, [] { db()->RGetRankSortInfo(1, "userlv"); },
     [](eng::Node* s) {
         auto* r = dynamic_cast<CRankSort*>(s);
         if (!r || r->rows().size() < 2) return std::vector<std::string>{"(no lines)"};
         // The line's place and level, the own place, and the page label.
         const MLabel* level = r->rows()[1].valueLable;
         return std::vector<std::string>{rankSeen(r->rows()[1].sortLable), level ? level->getString() : "(none)",
                                         rankSeen(r->ownRow().sortLable), rankSeen(r->pageLabel())};
     },
     [](End e) {
         switch (e) {
         case End::Top: return std::vector<std::string>{"100000001", "100000", "100000001", "100000000/100000000"};
         case End::Bottom: return std::vector<std::string>{"0", "0", lang("c_rankSort_noSort"), "0/0"};
         case End::None: break;
         }
         return std::vector<std::string>{"(medal)", "0", "(medal)", "0/0"};
     }},
    {"the ladder's own place", "ladder/info", R"({"lryu":1,"score":1,"sort1":#,"sort2":#,"mnum":#})", 1151,
     [] {
         db()->RTiantisaiInfoPacket();
         cityvisit::framesUntil(cityvisit::networkIdle);
         db()->RTiantisaiSortPacket(1, 0, 1, 9);
     },
     [](eng::Node* s) {
         auto* l = dynamic_cast<TiantisaiSortLayer*>(s);
         return std::vector<std::string>{l && l->ownPlace() ? l->ownPlace()->getString() : "(none)"};
     },
     [](End e) {
         return std::vector<std::string>{e == End::Top ? "100000001" : e == End::Bottom ? "0" : "1"};
     }},
    {"the club league's board", "league/getInfo",
     R"({"slvl":"S","time":#,"money":1,"curNum":#,"maxNum":#,"buyNum":#,"lastNum":#,"log":[],"base":[],)"
     R"("page":[],"player":[{"name":"Harbour","lv":#,"AP":1,"ico":"1","uid":"2","order":#}],"totPage":#,)"
     R"("sort":#,"TMoney":#,"NMoney":["A",#,#],"NTM":#,"ccd":#,"buySub":#,"hedgeTime":#})",
     1039, [] { db()->RLeagueGetInfoPacket(4); },
     [](eng::Node* s) {
         auto* challenges = dynamic_cast<MLabel*>(s ? s->getChildByTag(WorldClubLeague::kTagChallenges) : nullptr);
         auto* cooling = dynamic_cast<MLabel*>(s ? s->getChildByTag(WorldClubLeague::kTagCooling) : nullptr);
         return std::vector<std::string>{
             firstShown(s, {leaguePlace("100000001"), leaguePlace("0"), leaguePlace("1")}),
             challenges ? challenges->getString() : "(none)",
             cooling && cooling->getString() == lang("c_cl_continue_tz") ? "cooled" : "cooling"};
     },
     [](End e) {
         switch (e) {
         case End::Top: return std::vector<std::string>{leaguePlace("100000001"), "200000000/100000000", "cooling"};
         case End::Bottom: return std::vector<std::string>{leaguePlace("0"), "0/0", "cooled"};
         case End::None: break;
         }
         return std::vector<std::string>{leaguePlace("1"), "0/0", "cooled"};
     }},
    {"another manager's league place", "user/info",
     R"({"wage":#,"price":#,"rank":#,"info":{"uid":2,"name":"Harbour","slvl":"S","lv":#,"vip":#}})", 1045,
     [] { db()->RUserInfoPacket("2"); },
     [](eng::Node* s) {
         return std::vector<std::string>{firstShown(s, {leaguePlace("100000001"), leaguePlace("0"), leaguePlace("1")})};
     },
     [](End e) {
         return std::vector<std::string>{leaguePlace(e == End::Top ? "100000001" : e == End::Bottom ? "0" : "1")};
     }},
    {"the VIP screen's level", "user/vipInfo", R"({"vip":#,"now":1,"max":2})", city::kTagManagerVipInfo,
     [] { db()->ReqUserVip(); },
     [](eng::Node* s) {
         return std::vector<std::string>{firstShown(s, {"VIP100000" + lang("c_Vipmember"), lang("c_Vip_regularMember")})};
     },
     [](End e) {
         return std::vector<std::string>{e == End::Top ? "VIP100000" + lang("c_Vipmember")
                                                       : lang("c_Vip_regularMember")};
     }},
};

class HostileNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        eng::FileUtils::getInstance()->setResourceRoot(GAME_DEMO_RES);
        visit = new cityvisit::CityVisit();
        ASSERT_TRUE(visit->startServer());
        ASSERT_TRUE(visit->enterCity({}));
        city = MainLayer::share()->getChildren();
    }
    static void TearDownTestSuite() {
        visit->leave();
        delete visit;
        visit = nullptr;
        eng::setLogSink(nullptr);
    }
    void SetUp() override { ASSERT_NE(visit, nullptr); }
    void TearDown() override { cityvisit::backToCity(city); }

    static cityvisit::CityVisit* visit;
    static std::vector<eng::Node*> city;
};
cityvisit::CityVisit* HostileNumbers::visit = nullptr;
std::vector<eng::Node*> HostileNumbers::city;

}  // namespace

TEST_F(HostileNumbers, EachScreenShowsTheEndOfTheNumbersRange) {
    for (const Row& r : kRows) {
        for (const Hostile& h : kHostile) {
            SCOPED_TRACE(std::string(r.what) + ", every number " + h.text);
            visit->server().answer(r.call, with(r.body, h.text));
            r.send();
            ASSERT_TRUE(cityvisit::framesUntil(cityvisit::networkIdle));
            if (!root()->getChildByTag(r.tag)) root()->openByTag(r.tag);
            eng::Director::getInstance()->step(kFrames);
            eng::Node* screen = root()->getChildByTag(r.tag);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(r.seen(screen), r.want(h.end));
            cityvisit::backToCity(city);
        }
    }
}
