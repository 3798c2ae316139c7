// The hegemony window over a root layer with nothing on the wire: opening
// on the tournament answer (never twice), the tabs, the level arrows, the
// stage countdown, the bracket's scores and replays, the past-champion
// pages, the bet tab with its gallery and the bet rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "eng/Sprite.h"
#include "data/MNetData.h"
#include "matchroad/Results.h"
#include "net/MyDatabase.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/TouchInjector.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "worldclub/BetPlayerSelected.h"
#include "worldclub/BetRule.h"
#include "worldclub/HegemonyMatch.h"
#include "worldclub/HegemonyState.h"
#include "worldclub/LeagueConfig.h"
#include "support/Layout.h"

namespace {

HegemonyMatchResultsSC result(int a, int b, int ga, int gb, const std::string& k = "") {
    HegemonyMatchResultsSC r;
    r.u = {a, b};
    r.s = {ga, gb};
    r.k = k;
    return r;
}

class HegemonyScreen : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoHegemonyMatch>(&HegemonyMatch::create);
        screens::fill<screens::Op::gotoBetRule>(&BetRule::create);
    }
    static HegemonyBlock& h() { return hegemony::state(); }
    // What was queued (as queued() gives it), with the touch lock of those
    // requests released as their answers would release it.
    std::vector<std::string> sent() {
        std::vector<std::string> out = queued();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        return out;
    }
    static void eightClubs(const std::string& slvl, int step) {
        HegemonyMatchSC& m = h().mHegemonyMatch;
        m = HegemonyMatchSC();
        m.slvl = slvl;
        m.step = step;
        m.time = 90;
        for (int i = 0; i < 8; ++i) {
            User u;
            u.uid = 11 + i;
            u.name = "club" + std::to_string(i);
            u.AP = 1000 + i;
            m.user.push_back(u);
        }
    }
    // The window as the tournament answer opens it, past its slide-in.
    HegemonyMatch* open() {
        answer(PT_HegemonyMatchGetInfo);
        frames(70);
        return screen<HegemonyMatch>(1049);
    }
    void tap(const MToggleButton* t) {
        ASSERT_NE(t, nullptr);
        touchinjector::tapRect(t->touchRect());
        frames(1);
    }
    void tap(const MButton* b) {
        ASSERT_NE(b, nullptr);
        touchinjector::tapRect(b->touchRect());
        frames(1);
    }
    static std::string scoreOf(const HegemonyMatch::PairPanel* p) { return p && p->score ? p->score->getString() : "?"; }
    static bool visible(const eng::Node* n) { return n && n->isVisible(); }
    static bool dialogShown() { return DialogOps::root() && DialogOps::root()->getChildByTag(DialogOps::kTagDialog); }
};

}  // namespace

TEST_F(HegemonyScreen, OpensOnTheAnswerOnlyWhenNoneIsOpen) {
    eightClubs("B", 0);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentTab(), HegemonyMatch::kPreFour);
    EXPECT_EQ(w->levelName(), "B");
    EXPECT_EQ(w->levelIndex(), 2);
    answer(PT_HegemonyMatchGetInfo);
    EXPECT_EQ(countUnder(1049), 1);
    EXPECT_EQ(screen<HegemonyMatch>(1049), w);  // refreshed, not replaced
}

TEST_F(HegemonyScreen, ATabTappedTwiceStaysSelected) {
    eightClubs("B", 0);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    for (int t : {2, 2, 0, 0}) {
        tap(w->tab(t));
        EXPECT_EQ(w->currentTab(), t);
        for (int o = 0; o < HegemonyMatch::kTabCount; ++o)
            EXPECT_EQ(w->tab(o)->isSelected(), o == t) << "after tab " << t << ", tab " << o;
        EXPECT_TRUE(visible(w->container(t)));
    }
}

TEST_F(HegemonyScreen, SemifinalStageShowsResultsBeforeItAndTheCountdownOnItsTab) {
    eightClubs("A", 1);
    HegemonyMatchSC& m = h().mHegemonyMatch;
    m.S1 = {result(11, 12, 2, 2, "rep0"), result(13, 14, 3, 0), result(15, 16, 0, 1), result(17, 18, 1, 0)};
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(scoreOf(w->preFourPanels()[0]), "2 : 2");
    EXPECT_EQ(scoreOf(w->preFourPanels()[1]), "3 : 0");
    EXPECT_FALSE(visible(w->getChildByTag(HegemonyMatch::kTagCountdown)));
    // The bet opens only while the first stage is played.
    EXPECT_FALSE(w->tab(HegemonyMatch::kBet)->isEnabled());

    w->showChildInterface(HegemonyMatch::kSemifinals);
    EXPECT_TRUE(visible(w->getChildByTag(HegemonyMatch::kTagCountdown)));
    const auto& semi = w->semifinalPanels();
    ASSERT_NE(semi[0], nullptr);
    EXPECT_EQ(scoreOf(semi[0]), "c_hm_battling");
    EXPECT_EQ(scoreOf(semi[1]), "c_hm_battling");
    // The drawn pre-four pairing sent its second club on.
    EXPECT_EQ(semi[0]->nameA->getString(), "club1");
    EXPECT_EQ(semi[0]->nameB->getString(), "club2");

    w->showChildInterface(HegemonyMatch::kFinal);
    EXPECT_EQ(scoreOf(w->finalPanels().pairs[0]), "c_hm_not_start");
    EXPECT_FALSE(visible(w->getChildByTag(HegemonyMatch::kTagCountdown)));
    ASSERT_EQ(w->finalPanels().singles.size(), 1u);
    EXPECT_EQ(w->finalPanels().singles[0]->name->getString(), "");

    // A later answer with step 0 does not open the bet.
    m.step = 0;
    answer(PT_HegemonyMatchGetInfo);
    EXPECT_FALSE(w->tab(HegemonyMatch::kBet)->isEnabled());
}

TEST_F(HegemonyScreen, NoClubsShowsNotEnoughAndEmptySlots) {
    h().mHegemonyMatch = HegemonyMatchSC();
    h().mHegemonyMatch.slvl = "C";
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(visible(w->getChildByTag(HegemonyMatch::kTagNotEnough)));
    EXPECT_FALSE(visible(w->getChildByTag(HegemonyMatch::kTagCountdown)));
    for (const auto* p : w->preFourPanels()) EXPECT_EQ(scoreOf(p), "c_hm_not_start");
    w->showChildInterface(HegemonyMatch::kRule);
    EXPECT_FALSE(visible(w->getChildByTag(HegemonyMatch::kTagNotEnough)));
    EXPECT_FALSE(visible(w->getChildByTag(HegemonyMatch::kTagBadge)));
}

TEST_F(HegemonyScreen, ScoreWithAReportReplaysIt) {
    eightClubs("S", 3);
    HegemonyMatchSC& m = h().mHegemonyMatch;
    m.S1 = {result(11, 12, 1, 0, "rep&0"), result(13, 14, 0, 1), result(15, 16, 1, 0), result(17, 18, 0, 1)};
    m.S2 = {result(11, 14, 1, 0), result(15, 18, 0, 1)};
    m.S3 = {result(11, 18, 0, 0, "fin")};
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    // Step 3: every stage played, the countdown on every bracket tab.
    EXPECT_TRUE(visible(w->getChildByTag(HegemonyMatch::kTagCountdown)));
    sent();
    touchinjector::tapNode(w->preFourPanels()[1]->score);  // no report: nothing
    frames(1);
    EXPECT_TRUE(sent().empty());
    touchinjector::tapNode(w->preFourPanels()[0]->score);
    frames(1);
    EXPECT_EQ(sent(), std::vector<std::string>{"battle/getReport&sid=s1&dbc=7&key=rep%260&step=0"});

    w->showChildInterface(HegemonyMatch::kFinal);
    EXPECT_EQ(scoreOf(w->finalPanels().pairs[0]), "0 : 0");
    EXPECT_EQ(w->finalPanels().singles[0]->name->getString(), "club7");  // the draw's second club

    // The report's answer: come-from 9, the window goes.
    answer(PT_GetReport);
    EXPECT_EQ(Results::getComeFrom(), 9);
    EXPECT_EQ(screen<HegemonyMatch>(1049), nullptr);
    Results::setComeFrom(0);
}

TEST_F(HegemonyScreen, LevelArrowsStopAtTheEnds) {
    eightClubs("D", 0);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->levelArrow(false)->isEnabled());
    EXPECT_TRUE(w->levelArrow(true)->isEnabled());
    sent();
    std::vector<std::string> asked;
    for (int i = 0; i < 5; ++i) {
        tap(w->levelArrow(true));
        for (const std::string& u : sent()) asked.push_back(u);
    }
    EXPECT_EQ(w->levelName(), "S");
    EXPECT_FALSE(w->levelArrow(true)->isEnabled());
    EXPECT_TRUE(w->levelArrow(false)->isEnabled());
    ASSERT_EQ(asked.size(), 4u);  // the fifth tap met a disabled arrow
    EXPECT_EQ(asked.front(), "hedge/getInfo&sid=s1&dbc=7&slvl=C");
    EXPECT_EQ(asked.back(), "hedge/getInfo&sid=s1&dbc=7&slvl=S");
    // Rewards ask for the group too; rules do not.
    w->showChildInterface(HegemonyMatch::kRule);
    w->preGroupSan();
    w->requestPacket();
    EXPECT_TRUE(sent().empty());
}

TEST_F(HegemonyScreen, RewardTabDrawsTheGroupsPrizes) {
    auto* item = new Item();
    item->id = 1001;
    item->icon = "no_such_icon";
    ItemData::share()->addItem("1001", item);
    // Group 4 ("A"): a winner's row of a known and an unknown item, a second's row.
    LeagueConfig::destroy();
    LeagueConfig::share()->loadFromBytes(
        "<arena><firstUp/><hegemony><group lv=\"4\">"
        "<row><id>1</id><name>w</name><items>1001,9999</items><counts>5,1</counts></row>"
        "<row><id>2</id><name>s</name><items>1001</items><counts>2</counts></row>"
        "</group></hegemony></arena>");
    eightClubs("A", 3);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    w->showChildInterface(HegemonyMatch::kReward);
    // Step 3 keeps the countdown where the stage tests would hide it.
    answer(PT_HegemonyMatchGetInfo);
    EXPECT_TRUE(visible(w->getChildByTag(HegemonyMatch::kTagCountdown)));
    ASSERT_EQ(w->rewardRows().size(), 2u);  // the unknown item skipped
    EXPECT_EQ(w->rewardRows()[0]->count->getString(), "5");
    EXPECT_EQ(w->rewardRows()[1]->count->getString(), "2");
    EXPECT_NE(w->rewardRows()[0]->medal, nullptr);
    EXPECT_NE(w->rewardRows()[1]->medal, nullptr);
    // A group the table lacks draws nothing, and nothing of "A" stays.
    w->preGroupSan();
    w->resetGroupSan();
    w->updateReward();
    for (const auto* r : w->rewardRows()) {
        EXPECT_FALSE(visible(r->count));
        EXPECT_EQ(r->medal, nullptr);
    }
    LeagueConfig::destroy();
}

TEST_F(HegemonyScreen, ChampionPageButtons) {
    eightClubs("B", 0);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    tap(w->tab(HegemonyMatch::kChampions));
    EXPECT_EQ(sent(), std::vector<std::string>{"hedge/getHecha&sid=s1&dbc=7&page=1"});
    h().mHegemonyChampionPage = 1;
    h().mHegemonyChampionTotPage = 3;
    for (int i = 0; i < 10; ++i) h().mHegemonyChampions.push_back({i + 1, 11, "c", 1, 100, ""});
    answer(PT_HegemonyMatchAllPreChimpion);
    ASSERT_NE(w->pageButton(true), nullptr);

    struct Case {
        int page, total;
        bool pre, next;
    } cases[] = {{1, 1, false, false}, {1, 3, false, true}, {2, 3, true, true},
                 {3, 3, true, false},  {0, 3, false, true}, {1, 0, false, true}};
    // A disabled page button shows its "_over" picture, an enabled one not.
    auto over = [](const MButton* b) {
        const eng::Sprite* s = b->getDisabledImg();
        if (!s || !s->isVisible()) return std::string();
        return s->getPlaceholderName().empty() ? s->getFrameName() : s->getPlaceholderName();
    };
    for (const Case& c : cases) {
        w->setChampionPage(c.page, c.total);
        w->updateChampionBtnEnabled();
        EXPECT_EQ(w->pageButton(false)->isEnabled(), c.pre) << c.page << "/" << c.total;
        EXPECT_EQ(w->pageButton(true)->isEnabled(), c.next) << c.page << "/" << c.total;
        EXPECT_EQ(over(w->pageButton(false)), c.pre ? "" : "pb_page_btn_left_over.png") << c.page << "/" << c.total;
        EXPECT_EQ(over(w->pageButton(true)), c.next ? "" : "pb_page_btn_right_over.png") << c.page << "/" << c.total;
    }

    w->setChampionPage(1, 3);
    w->updateChampionBtnEnabled();
    tap(w->pageButton(true));
    EXPECT_EQ(sent(), std::vector<std::string>{"hedge/getHecha&sid=s1&dbc=7&page=2"});
    // A page of three after a page of ten shows three rows.
    h().mHegemonyChampions.resize(3);
    h().mHegemonyChampionPage = 2;
    answer(PT_HegemonyMatchAllPreChimpion);
    int shown = 0;
    for (const auto* r : w->championRows()) shown += visible(r->name);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(w->championPage(), 2);
    // No total known: the next page never goes below the first.
    h().mHegemonyChampionTotPage = 0;
    w->setChampionPage(1, 0);
    w->nextChampionPage();
    EXPECT_EQ(sent(), std::vector<std::string>{"hedge/getHecha&sid=s1&dbc=7&page=1"});
}

TEST_F(HegemonyScreen, BetTabChecksPricesClubsAndChips) {
    eightClubs("B", 0);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    tap(w->tab(HegemonyMatch::kBet));
    EXPECT_EQ(sent(), std::vector<std::string>{"hebet/getInfo&sid=s1&dbc=7"});

    // Empty lists: no price, no club; a press sends nothing and reads nothing.
    answer(PT_HegemonyMatchqQuizGetInfo);
    ASSERT_NE(w->betButton(1), nullptr);
    EXPECT_FALSE(visible(w->betPrice(1)));
    ASSERT_NE(w->gallery(), nullptr);
    EXPECT_EQ(w->gallery()->getCount(), 0);
    tap(w->betButton(1));
    EXPECT_TRUE(sent().empty());
    h().mHegemonyQuizRs = {100, 300};
    tap(w->betButton(2));  // prices but still no club
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(dialogShown());

    // Leaving the tab forgets it; coming back builds it from the new answer.
    tap(w->tab(HegemonyMatch::kRule));
    EXPECT_EQ(w->betButton(1), nullptr);
    h().mHegemonyQuizUsers = {{"Alpha", 1, 4000, "", 7, 1, 21}, {"Beta", 1, 3000, "", 3, 0, 22}};
    h().mHegemonyQuizOdds = 3;
    tap(w->tab(HegemonyMatch::kBet));
    sent();
    answer(PT_HegemonyMatchqQuizGetInfo);
    EXPECT_EQ(w->betPrice(2)->getString(), "300c_honor");
    EXPECT_EQ(w->oddsLabel()->getString(), "3c_hm_times");
    EXPECT_EQ(w->betTitle()->getString(), "c_hm_quiz1c_hm_quiz2");

    MNetData::share()->money.chouma = 299;
    tap(w->betButton(2));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(dialogShown());
    DialogOps::clearMasks();
    if (DialogOps::root()) DialogOps::root()->removeChildByTag(DialogOps::kTagDialog, true);

    MNetData::share()->money.chouma = 300;  // exactly the price: the bet goes
    tap(w->betArrow(true));  // the gallery on to the second club
    tap(w->betButton(2));
    EXPECT_EQ(sent(), std::vector<std::string>{"hebet/doBet&sid=s1&dbc=7&id=22&bet=2"});
    h().mHegemonyBetCost = 300;
    answer(PT_HegemonyMatchQuizDoBet);
    EXPECT_FALSE(w->betButton(1)->isEnabled());
    EXPECT_FALSE(w->betButton(2)->isEnabled());
    EXPECT_EQ(MNetData::share()->money.chouma, 0);
}

TEST_F(HegemonyScreen, APlacedBetDisablesTheButtonsWhenDrawn) {
    eightClubs("B", 0);
    h().mHegemonyQuizBet = 1;
    h().mHegemonyQuizRs = {100, 300};
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    w->showChildInterface(HegemonyMatch::kBet);
    sent();
    answer(PT_HegemonyMatchqQuizGetInfo);
    EXPECT_FALSE(w->betButton(1)->isEnabled());
    EXPECT_FALSE(w->betButton(2)->isEnabled());
    EXPECT_EQ(w->betPrice(1)->getString(), "100c_honor");
}

TEST_F(HegemonyScreen, GalleryMovesOneCardAStep) {
    eightClubs("B", 0);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    // One club: the left arrow off, the right on and changing nothing.
    h().mHegemonyQuizUsers = {{"Alpha", 1, 4000, "", 7, 1, 21}};
    w->showChildInterface(HegemonyMatch::kBet);
    sent();
    answer(PT_HegemonyMatchqQuizGetInfo);
    BetPlayerSelected* g = w->gallery();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(w->betArrow(false)->isEnabled());
    EXPECT_TRUE(w->betArrow(true)->isEnabled());
    tap(w->betArrow(true));
    EXPECT_EQ(g->getIndex(), 0);

    // Four clubs, built anew on the next visit.
    for (int i = 0; i < 3; ++i) h().mHegemonyQuizUsers.push_back({"c", 1, 1, "", 0, 0, 30 + i});
    w->showChildInterface(HegemonyMatch::kRule);
    w->showChildInterface(HegemonyMatch::kBet);
    sent();
    answer(PT_HegemonyMatchqQuizGetInfo);
    g = w->gallery();
    ASSERT_EQ(g->getCount(), 4);
    // The selected card stands 130 points into the view, past the end a
    // drag would stop at, and each step moves the view a card's width.
    eng::TableView* table = g->getTable();
    const auto standsAt = [&](int index) {
        EXPECT_EQ(table->getContentOffset(), eng::Vec2(130.f - BetPlayerSelected::kCellWidth * index, 0));
        const eng::Rect view = table->getViewRect();
        const eng::Vec2 corner = table->getContainer()->convertToWorldSpace(table->offsetFromIndex(index));
        EXPECT_TRUE(layout::inside(eng::Rect(corner.x, corner.y, BetPlayerSelected::kCellWidth, BetPlayerSelected::kCellHeight), view));
    };
    standsAt(0);
    // A tap on the card two places right, on the part of it in view,
    // selects only the next one.
    {
        const eng::Rect view = table->getViewRect();
        const eng::Vec2 corner = table->getContainer()->convertToWorldSpace(table->offsetFromIndex(2));
        ASSERT_LT(corner.x + 10, view.getMaxX());
        touchinjector::tap((corner.x + view.getMaxX()) / 2, corner.y + BetPlayerSelected::kCellHeight / 2.f);
    }
    frames(15);  // the 0.2 s move
    EXPECT_EQ(g->getIndex(), 1);
    standsAt(1);
    EXPECT_TRUE(visible(g->cards()[1].selFrame) || !g->cards()[1].selFrame);
    for (int i = 0; i < 5; ++i) tap(w->betArrow(true));
    EXPECT_EQ(g->getIndex(), 3);
    EXPECT_FALSE(w->betArrow(true)->isEnabled());
    frames(15);
    standsAt(3);
    tap(w->betArrow(false));
    EXPECT_EQ(g->getIndex(), 2);
    frames(15);
    standsAt(2);
    frames(2);  // the restyle: selected full size, neighbours smaller, the rest hidden
    EXPECT_FLOAT_EQ(g->cards()[2].base->getScale(), 1.f);
    EXPECT_FLOAT_EQ(g->cards()[1].base->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(g->cards()[3].base->getScale(), 0.9f);
    // The name and the strength line stand one under the other, on the
    // selected card and on its smaller neighbours.
    for (int i : {1, 2, 3}) EXPECT_EQ(layout::overprints(g->cards()[i].base), std::vector<std::string>{}) << i;
}

TEST_F(HegemonyScreen, BetRuleOpensAndCloses) {
    eightClubs("B", 0);
    HegemonyMatch* w = open();
    ASSERT_NE(w, nullptr);
    w->showChildInterface(HegemonyMatch::kBet);
    sent();
    answer(PT_HegemonyMatchqQuizGetInfo);
    tap(w->betRuleButton());
    BetRule* rule = screen<BetRule>(1050);
    ASSERT_NE(rule, nullptr);
    tap(rule->closeButton());
    EXPECT_EQ(screen<BetRule>(1050), nullptr);
    EXPECT_EQ(screen<HegemonyMatch>(1049), w);
}
