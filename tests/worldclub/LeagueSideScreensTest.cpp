// The board's side screens over a root layer with nothing on the wire: the
// shop's pages and purchase, the ranking's groups, pages and names, the
// past log's lines and replay, the two reward lists, and every league
// screen opening on an empty state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchroad/Results.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "worldclub/LeagueWorld.h"

namespace {

using screens::Op;

class LeagueSideScreens : public leagueworld::Fixture {
protected:
    static std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }
    static void shopOf(int entries, int missingAt = -1) {
        std::vector<ClubItemExchange>& list = block().mClubItemExchanges;
        list.clear();
        for (int i = 0; i < entries; ++i)
            list.push_back(ClubItemExchange{100 + i, i == missingAt ? 4242 : 1001 + i % 2, 3, 20 + i, 1});
    }
    static int filled(const ItemExchange* s) {
        int n = 0;
        for (MButton* b : s->buyButtons()) n += b != nullptr;
        return n;
    }
};

}  // namespace

TEST_F(LeagueSideScreens, EveryLeagueScreenOpensOnAnEmptyState) {
    MNetData::destroy();
    LeagueConfig::destroy();
    ItemData::destroy();
    for (int tag : {1038, 1039, 1041, 1042, 1043, 1044, 1047, 1048}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(ml->openByTag(tag));
        frames(2);
        EXPECT_NE(ml->getChildByTag(tag), nullptr);
        frames(60);  // their per-frame work on nothing
    }
}

TEST_F(LeagueSideScreens, TheShopPagesSixCardsAndBuysWhatACardShows) {
    shopOf(7, 1);
    ml->gotoItemExchange();
    ItemExchange* s = arrived<ItemExchange>(1041);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pages(), 2);
    EXPECT_EQ(filled(s), 5);  // the entry whose item is unknown leaves its slot empty
    EXPECT_EQ(s->buyButtons()[1], nullptr);
    EXPECT_NE(s->buyButtons()[2], nullptr);
    EXPECT_FALSE(s->arrow(ItemExchange::kTagLeft)->isEnabled());
    EXPECT_TRUE(s->arrow(ItemExchange::kTagRight)->isEnabled());
    tapButton(s->arrow(ItemExchange::kTagRight));
    EXPECT_EQ(s->currentPage(), 1);
    EXPECT_EQ(filled(s), 1);
    ASSERT_NE(s->buyButtons()[0], nullptr);
    EXPECT_FALSE(s->arrow(ItemExchange::kTagRight)->isEnabled());
    EXPECT_TRUE(s->arrow(ItemExchange::kTagLeft)->isEnabled());
    tapButton(s->arrow(ItemExchange::kTagRight));  // stays on the last page
    EXPECT_EQ(s->currentPage(), 1);
    tapButton(s->buyButtons()[0]);
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/shop_buy&sid=s1&dbc=7&id=106"}));

    MNetData::share()->money.chouma = 50;
    db->ParseLeagueShopBuy(std::string(R"({"code":0,"data":-26})"));
    answer(PT_LeagueShopBuy);
    EXPECT_EQ(MNetData::share()->money.chouma, 24);
    EXPECT_NE(ml->getChildByTag(1014), nullptr);  // confirmed
    ml->hideDialog();
    db->ParseLeagueShopBuy(std::string(R"({"code":0})"));
    answer(PT_LeagueShopBuy);
    EXPECT_EQ(MNetData::share()->money.chouma, 24);  // nothing named, nothing taken
    EXPECT_EQ(ml->getChildByTag(1014), nullptr);

    answer(PT_LeagueShopListPlayer);
    EXPECT_EQ(screen<ItemExchange>(1041), nullptr);
}

TEST_F(LeagueSideScreens, AnEmptyShopShowsNoCardAndNoArrow) {
    shopOf(0);
    ml->gotoItemExchange();
    ItemExchange* s = screen<ItemExchange>(1041);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(filled(s), 0);
    EXPECT_FALSE(s->arrow(ItemExchange::kTagLeft)->isEnabled());
    EXPECT_FALSE(s->arrow(ItemExchange::kTagRight)->isEnabled());
}

TEST_F(LeagueSideScreens, TheRankingOfAnSGroupManager) {
    ClubLeague& l = board();
    l.slvl = "S";
    l.sort = 2;
    l.totPage = 0;
    for (int i = 0; i < 7; ++i) l.base.push_back(player("Q", std::to_string(10 + i).c_str(), i));
    l.page = {player("P1", "1000000", 4), player("P2", "", 5), player("P3", "7", 6)};
    ml->gotoMyRanking();
    MyRanking* r = arrived<MyRanking>(1044);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->badge(), "S");
    EXPECT_FALSE(r->arrow(MyRanking::kTagGroupRight)->isEnabled());
    EXPECT_TRUE(r->arrow(MyRanking::kTagGroupLeft)->isEnabled());
    EXPECT_EQ(r->pageLabel()->getString(), "1/1");
    EXPECT_FALSE(r->arrow(MyRanking::kTagPageLeft)->isEnabled());
    EXPECT_FALSE(r->arrow(MyRanking::kTagPageRight)->isEnabled());
    EXPECT_EQ(r->topRowsShown(), 7);
    EXPECT_EQ(r->pageRowsShown(), 2);  // a row without a user id stays empty
    tapButton(r->pageNames()[0]);
    EXPECT_EQ(queued(), (std::vector<std::string>{"user/info&sid=s1&dbc=7&key=1000000"}));

    // The right arrow at the last group is disabled: a finger asks nothing.
    tapButton(r->arrow(MyRanking::kTagGroupRight));
    EXPECT_TRUE(queued().empty());
    // Its clamp, which no finger reaches, still asks; the left one moves the badge at once.
    r->btn_GroupRight_Callback(nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/chSlvl&sid=s1&dbc=7&slvl=S&maxPage=4"}));
    answered();
    tapButton(r->arrow(MyRanking::kTagGroupLeft));
    EXPECT_EQ(r->badge(), "A");
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/chSlvl&sid=s1&dbc=7&slvl=A&maxPage=4"}));
    l.totPage = 3;
    answered();
    tapButton(r->arrow(MyRanking::kTagPageRight));  // still disabled on the page drawn as 1/1
    EXPECT_TRUE(queued().empty());
    r->btn_PageRight_Callback(nullptr);  // the clamp behind it, which no finger reaches
    EXPECT_EQ(queued(), (std::vector<std::string>{"league/Page&sid=s1&dbc=7&page=1&slvl=A&maxPage=4"}));
    db->ParseLeagueGetPageInfo(std::string(R"({"code":0,"data":{"page":[{"uid":"1","order":4},{"uid":"2"}]}})"));
    answer(PT_LeagueGetPageInfo);
    EXPECT_EQ(r->pageLabel()->getString(), "1/3");
    tapButton(r->arrow(MyRanking::kTagPageRight));
    (void)queued();
    EXPECT_EQ(r->currentPage(), 2);
    answer(PT_LeagueGetPageInfo);
    EXPECT_EQ(r->pageLabel()->getString(), "2/3");
    EXPECT_EQ(r->pageRowsShown(), 2);

    // A group switch draws the shorter top list and goes back to page 1.
    db->ParseLeagueChangeSan(std::string(
        R"({"code":0,"data":{"base":[{"uid":"1"},{"uid":"2"},{"uid":"3"},{"uid":"4"},{"uid":"5"}],"page":[],"totPage":2}})"));
    answer(PT_LeagueChangeSan);
    EXPECT_EQ(r->topRowsShown(), 5);
    EXPECT_EQ(r->pageLabel()->getString(), "1/2");
    EXPECT_EQ(r->pageRowsShown(), 0);
}

TEST_F(LeagueSideScreens, PastLogLines) {
    ClubLog challenged;
    challenged.name = "Rival";
    challenged.init = false;
    challenged.sc = {1, 3};
    ClubLog challenger = challenged;
    challenger.init = true;
    EXPECT_EQ(league::pastLogLine(challenged),
              "Rival" + lang("c_cl_notActiveWar") + lang("c_cl_gameScore") + "3 : 1");
    EXPECT_EQ(league::pastLogLine(challenger),
              lang("c_cl_activeWar") + "Rival" + lang("c_cl_gameScore") + "1 : 3");
}

TEST_F(LeagueSideScreens, ThePastLogReplaysAMatch) {
    ml->gotoPastLog();
    PastLog* empty = screen<PastLog>(1047);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->frames().empty());
    ml->goOutPastLog();

    ClubLog a;
    a.name = "Rival";
    a.key = "rep-7";
    a.sc = {2, 0};
    ClubLog single = a;
    single.sc = {2};
    block().mClubLogs = {single, a};
    leagueworld::marker<Op::gotoMatchReady>();
    ml->gotoWorldClubLeague();
    ml->gotoPastLog();
    PastLog* log = arrived<PastLog>(1047);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->frames().size(), 2u);
    ASSERT_EQ(log->viewButtons().size(), 1u);  // the entry with one score stays empty
    tapButton(log->viewButtons()[0]);
    EXPECT_EQ(Results::getComeFrom(), 1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"battle/getReport&sid=s1&dbc=7&key=rep-7&step=0"}));
    answer(PT_GetReport);
    EXPECT_EQ(screen<PastLog>(1047), nullptr);
    EXPECT_EQ(screen<WorldClubLeague>(1039), nullptr);
    EXPECT_NE(ml->getChildByTag(1029), nullptr);
    Results::setComeFrom(0);
}

TEST_F(LeagueSideScreens, RewardListsFromTheTable) {
    ASSERT_TRUE(LeagueConfig::share()->loadFromBytes(
        "<a><f><r><i>1</i><n>x</n><t>1001,4242,1002</t><c>1,2,3</c></r></f>"
        "<h><g id='5'><r><i>1</i><n>x</n><t>1001</t><c>9</c></r></g></h></a>"));
    ml->gotoFirstUpAward();
    FirstUpAward* f = screen<FirstUpAward>(1043);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->rewardsShown(), 2);  // the unknown item is left out

    ml->gotoHegemonyAward();
    HegemonyAward* h = arrived<HegemonyAward>(1042);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->groupLabel()->getString(), lang("c_cl_award_s"));
    EXPECT_EQ(h->rewardsShown(), 1);
    // A single group: its only page keeps the right arrow, which keeps the page.
    EXPECT_FALSE(h->arrow(HegemonyAward::kTagLeft)->isEnabled());
    EXPECT_TRUE(h->arrow(HegemonyAward::kTagRight)->isEnabled());
    tapButton(h->arrow(HegemonyAward::kTagRight));
    EXPECT_EQ(h->currentPage(), 0);
    EXPECT_EQ(h->rewardsShown(), 1);
}
