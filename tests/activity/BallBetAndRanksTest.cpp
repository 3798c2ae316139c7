// The ball-bet window and the rankings over a root layer with nothing on
// the wire: the purchase and stake steps, the hint arrows, the handicap
// line, a bet, a collect, a bet of nothing; the rankings' tabs, lines, own
// line, paging, page jump and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/ActivityWorld.h"
#include "city/ManagerInfo.h"
#include "eng/Sprite.h"
#include "events/EventCalls.h"
#include "events/RankCalls.h"
#include "framework/ScreenRect.h"
#include "standin/TouchInjector.h"
#include "support/Layout.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

class BallBetScreen : public activityworld::Fixture {
protected:
    static BallbetState& bets() { return MNetData::share()->block<BallbetState>(); }
    static void gamesOf(std::initializer_list<int> ids, int history) {
        bets().mBallbetGames.clear();
        for (int id : ids) {
            BallbetGameInfo g;
            g.id = id;
            g.history = history;
            g.re = id % 2;
            g.Apid = 1;
            g.Bpid = 2;
            g.Aconcedepoints = "0.5";
            g.Bconcedepoints = "0.5";
            bets().mBallbetGames[id] = g;
        }
    }
};

class RankScreen : public activityworld::Fixture {
protected:
    static RankState& ranks() { return MNetData::share()->block<RankState>(); }
    static void pageOf(int page, int total, int lines) {
        ranks().mRankPage = page;
        ranks().mRankPageTotal = total;
        ranks().mRankList.clear();
        for (int i = 0; i < lines; ++i) {
            SRankSortDateInfo l;
            l.uid = 100 + i;
            l.sort = i + 1;
            l.name = "M" + std::to_string(i);
            l.lv = 50 - i;
            l.qiubi = 1234567.8;
            l.fname = "Star";
            l.heroAP = 700;
            ranks().mRankList.push_back(l);
        }
    }
};

}  // namespace

TEST(BallBetRules, PurchaseAndStakeSteps) {
    struct Case {
        int (*step)(int, int);
        int from;
        int delta;
        int to;
    };
    const Case cases[] = {
        {ballbet::stepPurchase, 0, 2, 2},      {ballbet::stepPurchase, 2, 100, 102},
        {ballbet::stepPurchase, 1998, 2, 2000}, {ballbet::stepPurchase, 1950, 100, 2000},
        {ballbet::stepPurchase, 2000, -100, 1900}, {ballbet::stepPurchase, 1, -2, 0},
        {ballbet::stepPurchase, 0, -100, 0},   {ballbet::stepStake, 995, 10, 1000},
        {ballbet::stepStake, 5, -10, 0},       {ballbet::stepStake, 950, 100, 1000},
        {ballbet::stepStake, 1000, -100, 900}, {ballbet::stepStake, 0, 10, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(c.step(c.from, c.delta), c.to) << c.from << " " << c.delta;
    // Stepping up from 0: 2, 102, ... and no further than 2000.
    int v = 0;
    std::vector<int> seen;
    for (int i = 0; i < 25; ++i) seen.push_back(v = ballbet::stepPurchase(v, i == 0 ? 2 : 100));
    EXPECT_EQ(seen[1], 102);
    EXPECT_EQ(seen.back(), 2000);
}

TEST(BallBetRules, HintArrows) {
    struct Case {
        int mode;
        bool list;
        float x;
        int count;
        int arrowCount;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {ballbet::kHistory, true, 0, 1, 1, true, false},      // one history page: the left arrow
        {ballbet::kCurrent, true, 0, 1, 1, false, true},      // one current page: the right arrow
        {ballbet::kHistory, true, -1400, 3, 3, false, true},  // the last page in view
        {ballbet::kHistory, true, -700, 3, 3, true, true},
        {ballbet::kCurrent, true, 0, 3, 3, true, false},
        {ballbet::kFship, false, 0, 0, 0, false, false},
        {ballbet::kCurrent, false, 0, 0, 2, true, true},       // no list yet: by the count alone
    };
    for (const Case& c : cases) {
        const ballbet::Arrows a = ballbet::arrows(c.mode, c.list, c.x, c.count, c.arrowCount);
        EXPECT_EQ(a.left, c.left) << c.mode << " " << c.x;
        EXPECT_EQ(a.right, c.right) << c.mode << " " << c.x;
    }
    BallbetGameInfo g;
    g.Aconcedepoints = "0.5";
    g.Bconcedepoints = "0.5";
    EXPECT_FALSE(ballbet::handicapOfA(g));  // equal: B's
    g.Aconcedepoints = "1";
    EXPECT_TRUE(ballbet::handicapOfA(g));
}

TEST_F(BallBetScreen, ABetAddsItsStakesAndABetOfNothingIsSentAsIs) {
    ml->gotoBallbetGame(ballbet::kCurrent);
    WorlldCupBallBet* w = screen<WorlldCupBallBet>(1082);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(queued(), (std::vector<std::string>{"ballbet/getGame&sid=s1&dbc=7&gameid=0&N=1"}));
    gamesOf({7, 8}, 0);
    bets().mBallbetGames[9].history = 1;  // a history game: not on this list
    answer(PT_BallbetGetGameInfo);
    EXPECT_EQ(w->currentCount(), 2);
    EXPECT_EQ(bets().mBallbetGames.size(), 2u);
    ASSERT_EQ(w->setters().count(7), 1u);
    EXPECT_FLOAT_EQ(w->list(false)->getContentOffset().x, -700);  // the last page first

    // The page in view (game 8) bets with both stakes at 0: the server decides.
    tapButton(w->betButtons().at(8));
    EXPECT_EQ(queued(), (std::vector<std::string>{"ballbet/betting&sid=s1&dbc=7&gameid=8&Abet=0&Bbet=0"}));
    answer(PT_BallbetBettingInfo);
    // A finger drags game 7's page into view and sets its stakes there.
    activityworld::dragPagesRight(w->list(false), 1, [this] { frames(1); });
    EXPECT_FLOAT_EQ(w->list(false)->getContentOffset().x, 0);
    const WorlldCupBallBet::AddAndReduce& s = w->setters().at(7);
    tapButton(activityworld::stepButton(s.a.amount, 3));
    tapButton(activityworld::stepButton(s.b.amount, 2));
    EXPECT_EQ(s.a.amount->getString(), "100");
    EXPECT_EQ(s.b.amount->getString(), "10");
    tapButton(w->betButtons().at(7));
    EXPECT_EQ(queued(), (std::vector<std::string>{"ballbet/betting&sid=s1&dbc=7&gameid=7&Abet=100&Bbet=10"}));
    MNetData::share()->money.fship = 190;
    answer(PT_BallbetBettingInfo);
    EXPECT_EQ(bets().mBallbetGames[7].Abetcost, 100);
    EXPECT_EQ(bets().mBallbetGames[7].Bbetcost, 10);
    EXPECT_EQ(s.a.stake->getString(), lang("c_ballbet_team_alreadybeting") + "  100");
    EXPECT_EQ(s.a.amount->getString(), "0");
    EXPECT_EQ(w->balanceLabel()->getString(), "190");
}

TEST_F(BallBetScreen, HistoryCollectsAndTheFshipTabBuys) {
    ml->gotoBallbetGame(ballbet::kHistory);
    WorlldCupBallBet* w = screen<WorlldCupBallBet>(1082);
    (void)queued();
    gamesOf({3, 4}, 1);
    answer(PT_BallbetGetGameInfo);
    ASSERT_EQ(w->collectButtons().size(), 2u);
    EXPECT_TRUE(w->collectButtons().at(3)->isVisible());
    EXPECT_FALSE(w->collectButtons().at(4)->isVisible());  // re 0
    activityworld::dragPagesRight(w->list(true), 1, [this] { frames(1); });  // game 3's page into view
    EXPECT_FLOAT_EQ(w->list(true)->getContentOffset().x, 0);
    tapButton(w->collectButtons().at(3));
    EXPECT_EQ(queued(), (std::vector<std::string>{"ballbet/getAward&sid=s1&dbc=7&gameid=3"}));
    // The window hears nothing of the collect's answer: the button and the
    // balance stay as they were.
    MNetData::share()->money.fship = 470;
    const std::string balance = w->balanceLabel()->getString();
    answer(PT_BallbetGetAward);
    EXPECT_TRUE(w->collectButtons().at(3)->isVisible());
    EXPECT_EQ(w->balanceLabel()->getString(), balance);

    // The current tab and back: the history strip stays as first built.
    eng::ScrollView* history = w->list(true);
    tapButton(w->tab(1));
    EXPECT_EQ(queued(), (std::vector<std::string>{"ballbet/getGame&sid=s1&dbc=7&gameid=0&N=1"}));
    gamesOf({5}, 0);
    answer(PT_BallbetGetGameInfo);
    EXPECT_FALSE(history->isVisible());
    EXPECT_TRUE(w->list(false)->isVisible());
    tapButton(w->tab(0));
    (void)queued();
    gamesOf({6}, 1);
    answer(PT_BallbetGetGameInfo);
    EXPECT_EQ(w->list(true), history);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(w->historyCount(), 2);

    tapButton(w->tab(2));
    EXPECT_EQ(w->mode(), ballbet::kFship);
    ASSERT_NE(w->fshipPanel(), nullptr);
    EXPECT_FALSE(history->isVisible());
    frames(1);
    EXPECT_FALSE(w->leftArrow()->isVisible());
    EXPECT_FALSE(w->rightArrow()->isVisible());
    tapButton(activityworld::stepButton(w->purchaseLabel(), 2));
    tapButton(activityworld::stepButton(w->purchaseLabel(), 3));
    EXPECT_EQ(w->purchaseLabel()->getString(), "102");
    // The panel stands below the tabs: the buy button keeps its own face,
    // the texts in the window and clear of each other.
    MButton* buy = buttonOf(w->fshipPanel(), "worldRoadBallbet_buy_up.png");
    ASSERT_NE(buy, nullptr);
    EXPECT_LT(buy->touchRect().getMaxY(), w->tab(2)->touchRect().getMinY());
    EXPECT_LT(buy->touchRect().getMaxY(), w->purchaseLabel()->convertToWorldSpace(eng::Vec2(0, 0)).y);
    EXPECT_TRUE(layout::inside(buy->touchRect(), ScreenRect::GetScreenRect()));
    EXPECT_EQ(layout::overprints(w->fshipPanel()), std::vector<std::string>{});
    EXPECT_EQ(layout::outside(w->fshipPanel()), std::vector<std::string>{});
    tapButton(buy);
    EXPECT_EQ(queued(), (std::vector<std::string>{"ballbet/getfship&sid=s1&dbc=7&euro=102"}));
    MNetData::share()->money.fship = 572;
    answer(PT_BallbetGetfship);
    EXPECT_EQ(w->purchase(), 0);
    EXPECT_EQ(w->purchaseLabel()->getString(), "0");
    EXPECT_EQ(w->balanceLabel()->getString(), "572");
}

TEST_F(BallBetScreen, AnotherModeAsksNothing) {
    ml->gotoBallbetGame(5);
    WorlldCupBallBet* w = screen<WorlldCupBallBet>(1082);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mode(), ballbet::kNoTab);
    EXPECT_TRUE(queued().empty());
    frames(3);
}

TEST_F(RankScreen, LinesAndTheOwnLineByKind) {
    MNetData::share()->mUserInfo.name = "Me";
    MNetData::share()->mUserInfo.lv = 12;
    MNetData::share()->money.qiubi = 345;
    pageOf(1, 1, 4);
    ranks().mRankList[0].sort = 1;
    ranks().mRankSelf.sort = 0;
    ml->gotoRankSort();
    CRankSort* r = arrived<CRankSort>(1132);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->linesShown(), 4);
    EXPECT_FALSE(r->rows()[1].sortLable->isVisible());  // a medal instead of the number
    EXPECT_TRUE(r->rows()[4].sortLable->isVisible());
    EXPECT_TRUE(r->rows()[1].rankImg->isVisible());
    EXPECT_EQ(r->rows()[1].rankImage, "rank_first.png");
    EXPECT_FALSE(r->rows()[5].nameButton->isVisible());  // past the list
    EXPECT_EQ(r->rows()[0].valueLable->getString(), lang("c_rankSort_managerLevel"));
    EXPECT_EQ(r->rows()[1].valueLable->getString(), "50");
    EXPECT_EQ(r->ownRow().sortLable->getString(), lang("c_rankSort_noSort"));
    EXPECT_EQ(r->ownRow().valueLable->getString(), "12");
    EXPECT_EQ(r->pageLabel()->getString(), "1/1");
    EXPECT_FALSE(r->previous()->isEnabled());
    EXPECT_FALSE(r->next()->isEnabled());
    tapButton(r->next());  // disabled on the last page: a finger asks nothing
    EXPECT_TRUE(queued().empty());
    r->btn_Next_Callback(nullptr);  // the clamp behind it, which no finger reaches, still asks for page 1
    EXPECT_EQ(queued(), (std::vector<std::string>{"sort/rank&sid=s1&dbc=7&page=1&type=userlv"}));
    answer(PT_GetSelectRankSortInfo);

    // Wealth shows whole numbers; the star kind hides the names and shows the star columns.
    struct Case {
        int kind;
        const char* type;
        const char* value;
        bool names;
    };
    const Case cases[] = {{4, "wealth", "1234567", true}, {3, "heroal", "M1", false}, {5, "wage", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        tapButton(r->tab(c.kind));
        EXPECT_EQ(queued(), (std::vector<std::string>{std::string("sort/rank&sid=s1&dbc=7&page=1&type=") + c.type}));
        EXPECT_TRUE(r->tab(c.kind)->isSelected());
        EXPECT_FALSE(r->tab(1)->isSelected());
        answer(PT_GetSelectRankSortInfo);
        EXPECT_EQ(r->rows()[2].valueLable->getString(), c.value);
        EXPECT_EQ(r->rows()[2].nameButton->isVisible(), c.names);
        EXPECT_EQ(r->rows()[2].playerNameLable->isVisible(), !c.names);
        EXPECT_EQ(r->ownRow().playerNameLable->isVisible(), !c.names);
    }
    EXPECT_EQ(r->ownRow().valueLable->getString(), "");  // wage of an unranked player
}

// Each page arrow shows its own picture while a finger can turn the page
// that way, and its disabled picture at the end it cannot pass.
TEST_F(RankScreen, PageArrowsShowTheirDisabledPictureAtTheEnds) {
    struct Case {
        int page, pages;
        bool previous, next;
    };
    const Case cases[] = {{1, 1, false, false}, {1, 3, false, true}, {2, 3, true, true}, {3, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.pages));
        pageOf(c.page, c.pages, 10);
        ml->gotoRankSort();
        CRankSort* r = arrived<CRankSort>(1132);
        ASSERT_NE(r, nullptr);
        const struct {
            MButton* arrow;
            bool on;
            const char* up;
            const char* over;
        } arrows[] = {{r->previous(), c.previous, "pb_page_btn_left_up.png", "pb_page_btn_left_over.png"},
                      {r->next(), c.next, "pb_page_btn_right_up.png", "pb_page_btn_right_over.png"}};
        for (const auto& a : arrows) {
            const std::string drawn = taps::pictureDrawn(a.arrow);
            EXPECT_EQ(a.arrow->isEnabled(), a.on) << a.up;
            EXPECT_EQ(drawn.find(a.up) != std::string::npos, a.on) << drawn;
            EXPECT_EQ(drawn.find(a.over) != std::string::npos, !a.on) << drawn;
        }
        // A finger on the disabled arrow asks nothing.
        for (const auto& a : arrows)
            if (!a.on) tapButton(a.arrow);
        EXPECT_TRUE(queued().empty());
        ml->goOutRankSort();
        frames(1);
    }
}

TEST_F(RankScreen, TheJumpFieldAndTheNames) {
    MNetData::share()->mUserInfo.name = "Me";  // the own line's name, for a finger to find
    pageOf(2, 5, 10);
    ranks().mRankSelf.sort = 8;
    ml->gotoRankSort();
    CRankSort* r = arrived<CRankSort>(1132);
    EXPECT_EQ(r->pageLabel()->getString(), "2/5");
    EXPECT_TRUE(r->previous()->isEnabled());
    EXPECT_EQ(r->ownRow().sortLable->getString(), "8");
    struct Case {
        const char* typed;
        std::vector<std::string> sent;
        std::string left;
    };
    const Case cases[] = {{"7", {}, "7"},
                          {"0", {}, " "},
                          {"ab", {}, " "},
                          {"4", {"sort/rank&sid=s1&dbc=7&page=4&type=userlv"}, " "},
                          {"5.9", {"sort/rank&sid=s1&dbc=7&page=5&type=userlv"}, " "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        r->pageInput()->setInputText(c.typed);
        tapButton(buttonOf(r, "Btn_jump_up.png"));
        EXPECT_EQ(queued(), c.sent);
        EXPECT_EQ(r->pageInput()->getInputText(), c.left);
        if (!c.sent.empty()) answer(PT_GetSelectRankSortInfo);
    }
    tapButton(r->rows()[3].nameButton);
    EXPECT_EQ(queued(), (std::vector<std::string>{"user/info&sid=s1&dbc=7&key=102"}));
    tapButton(r->ownRow().nameButton);  // the own line asks nothing
    EXPECT_TRUE(queued().empty());
}


// The page field stands beside the jump button, not over it: a finger
// anywhere on the button's drawn face jumps, and leaves the field's keyboard
// shut.
TEST_F(RankScreen, TheJumpButtonAnswersAcrossItsWholeFace) {
    pageOf(2, 5, 10);
    ml->gotoRankSort();
    CRankSort* r = arrived<CRankSort>(1132);
    MButton* jump = buttonOf(r, "Btn_jump_up.png");
    ASSERT_NE(jump, nullptr);
    const eng::Rect face = jump->touchRect();  // the face it draws, in the world
    for (float fx : {0.03f, 0.5f, 0.97f})
        for (float fy : {0.1f, 0.5f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << fx << ", " << fy);
            r->pageInput()->setInputText("3");
            touchinjector::tap(face.getMinX() + fx * face.size.width, face.getMinY() + fy * face.size.height);
            frames(1);
            EXPECT_EQ(queued(), (std::vector<std::string>{"sort/rank&sid=s1&dbc=7&page=3&type=userlv"}));
            EXPECT_FALSE(r->pageInput()->isAttachedWithIME());
            answer(PT_GetSelectRankSortInfo);
        }
}

// A name opens the manager card over the rankings. The card takes every tap,
// where the jump field lies under it too: the field's keyboard stays shut
// until the card has closed.
TEST_F(RankScreen, TheJumpFieldTakesNoTapUnderTheManagerCard) {
    screens::fill<screens::Op::gotoManagerInfo>(&ManagerInfo::create);
    pageOf(2, 5, 10);
    ml->gotoRankSort();
    CRankSort* r = arrived<CRankSort>(1132);
    MEditText* field = r->pageInput();
    ASSERT_NE(field, nullptr);
    const eng::Rect box = field->nodeToWorldTransform().apply(field->getRect());
    tapButton(r->rows()[3].nameButton);
    EXPECT_EQ(queued(), (std::vector<std::string>{"user/info&sid=s1&dbc=7&key=102"}));
    answer(PT_UserInfo);
    frames(70);
    ManagerInfo* card = dynamic_cast<ManagerInfo*>(ml->getChildByTag(1045));
    ASSERT_NE(card, nullptr);
    touchinjector::tap(box.getMidX(), box.getMidY());
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_TRUE(queued().empty());

    ml->goOutManagerInfo();
    frames(2);
    touchinjector::tap(box.getMidX(), box.getMidY());
    EXPECT_TRUE(field->isAttachedWithIME());
    field->closeIME();
}
