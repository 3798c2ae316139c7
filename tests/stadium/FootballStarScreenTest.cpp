// The football-star screen with nothing on the wire: the page it opens on,
// the begin road (one subJl however many getInfo answers follow), the
// challenge page rebuilt in place, signing with and without the
// confirmation, the charge after the signing answer, and a star or chapter
// the tables lack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "data/MatchRoadState.h"
#include "stadium/FootballStar.h"
#include "stadium/FootballStarState.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// The star's screen is looked up under this tag, in open() and again after the close to see that
// it has gone.
constexpr int kTag = 1026;

// A test fills the parsed state through info(), opens the screen, and hands it answers by type
// with answer(), which carry no data of their own. What the screen asks for is read with queued(),
// which also empties the list, so each comparison sees only the requests sent since the last one.
class FootballStarScreen : public rootworld::NoWireFixture {
protected:
    void SetUp() override {
        NoWireFixture::SetUp();
        // The signing question's buttons with their own sizes, side by side.
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(GAME_FIXTURES "/stadium/popdialog/popdialog.plist");
        screens::fill<screens::Op::gotoFootballStar>(&FootballStar::create);
        // The prompt and the pre-match screen are replaced by recorders that return null: nothing
        // opens over the star, and the arguments land in `opened` as text, such as "prompt 9 2_4".
        screens::fillAs<screens::Op::gotoFuncPromptDialog, LBase>(
            [this](int type, std::string a, std::string, std::string) -> LBase* {
                opened.push_back("prompt " + std::to_string(type) + " " + a);
                return nullptr;
            });
        screens::fillAs<screens::Op::gotoPreMatchReadyFromFootballStar, LBase>([this](int a, int b) -> LBase* {
            opened.push_back("prematch " + std::to_string(a) + " " + std::to_string(b));
            return nullptr;
        });
        // Chapter 7 (ball star at 10 stars) holds the stage teams 71 and 72.
        WorldTourData::destroy();
        WorldTourData* w = WorldTourData::share();
        auto* c = new Chapter;
        c->id = "7";
        c->str1 = "Derby week";
        // The begin button compares the chapter's stars with this 10: 5 and 5 enable it, 4 and 5
        // do not.
        c->str6 = "10";
        c->rewards = {{1001, 2}, {1002, 1}};
        w->addChapter("7", c);
        for (const char* id : {"71", "72"}) {
            auto* t = new Team;
            t->id = id;
            // The team's chapter ties it to chapter 7, and its id is the key under which stars()
            // files the stage's conditions, so both must match for the stars to count.
            t->chapter = "7";
            w->addTeam(t);
        }
        PvePlayersData::destroy();
        auto s = std::make_unique<Ball_Star>();
        s->id = 5;
        s->name = "Marco Vela";
        s->description = "A quick winger";
        // Filed under "5", the text that the page test puts into FID.
        PvePlayersData::share()->addBallStar("5", std::move(s));
        MNetData::share()->mUserInfo.curJingli = 80;
    }
    void TearDown() override {
        WorldTourData::destroy();
        PvePlayersData::destroy();
        NoWireFixture::TearDown();
    }
    // The chapter's stars: stage 71 with `a`, 72 with `b` won conditions.
    void stars(int a, int b) {
        // The page map is shared state and outlives a screen. Clearing it keeps an earlier case's
        // stages from adding to the sum.
        auto& page = MNetData::share()->block<MatchRoadBlock>().page;
        page.clear();
        WR_Page p71, p72;
        p71.id = 71;
        // `val` gets one entry of 1 for each won condition and starNum the same count, so the two
        // agree: stars(8, 7) makes 15.
        p71.val.assign(static_cast<size_t>(a), 1);
        p71.starNum = a;
        p72.id = 72;
        p72.val.assign(static_cast<size_t>(b), 1);
        p72.starNum = b;
        page["71"] = p71;
        page["72"] = p72;
    }
    // A reference into the shared block, so what a test writes here is what the next screen finds.
    // It also carries over from case to case unless a test assigns a new FootballStarGetInfo.
    FootballStarGetInfo& info() { return footballstar::block().info; }
    FootballStar* open() {
        queued();
        // The 1 and the 7 come back as P1 and P2 when the screen asks for its chapter on closing;
        // the 7 is also the P2 of the fbhero calls.
        ml->gotoFootballStar(1, 7);
        return screen<FootballStar>(kTag);
    }
    // A finger on the button, once the screen has slid in.
    void press(const MButton* b) {
        frames(70);
        // A failed ASSERT leaves only this helper. The test itself goes on, and its next check of
        // queued() then fails too.
        ASSERT_TRUE(taps::tapAnswered(b));
        frames(1);
    }
    // The getInfo answer arrives: parsed state as set, dispatched.
    void getInfo() { answer(PT_FootballStarGetInfo); }
    // A page that was never built (null) and one that is hidden both count as not shown.
    static bool shown(const eng::Node* n) { return n && n->isVisible(); }

    std::vector<std::string> opened;
};

}  // namespace

TEST_F(FootballStarScreen, OpensOnThePageTheStateNames) {
    struct Case {
        int step, cost, max;
        // With MAX at 3, step 0 and cost 0 give the begin page, step 0 with a cost of 5 the
        // challenge page, and step 3, which reaches MAX, the sign page.
        bool begin, challenge, sign;
    } cases[] = {{0, 0, 3, true, false, false}, {0, 5, 3, false, true, false}, {3, 0, 3, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.cost));
        info() = FootballStarGetInfo();
        info().FID = "5";
        info().step = c.step;
        info().cost = c.cost;
        info().MAX = c.max;
        FootballStar* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(shown(s->beganPage()), c.begin);
        EXPECT_EQ(shown(s->challengePage()), c.challenge);
        EXPECT_EQ(shown(s->signPage()), c.sign);
        // Opening draws from the state already there and sends nothing.
        EXPECT_TRUE(queued().empty());
        ml->goOutFootballStar();
    }
}

TEST_F(FootballStarScreen, BeginNeedsTheChaptersStars) {
    struct Case {
        int a, b;
        // The sums are 11, 10, 9 and 0 against the chapter's 10, so exactly 10 is enough.
        bool enabled;
    } cases[] = {{3, 8, true}, {5, 5, true}, {4, 5, false}, {0, 0, false}};
    for (const Case& c : cases) {
        stars(c.a, c.b);
        // MAX has to be above step to get the begin page: with both at 0 the screen opens on the
        // sign page.
        info().MAX = 3;
        FootballStar* s = open();
        ASSERT_NE(s->beginButton(), nullptr);
        EXPECT_EQ(s->beginButton()->isEnabled(), c.enabled) << c.a + c.b << " stars";
        ml->goOutFootballStar();
    }
}

// The chapter's stars are its conditions that are not 0, whatever value
// the server gives a won one.
TEST_F(FootballStarScreen, EveryConditionThatIsNotZeroIsAStar) {
    struct Case {
        std::vector<int> a, b;
        bool enabled;
    } cases[] = {
        {{2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, true},   // ten won, five of them as 2
        {{3, -1, 1, 1, 1}, {1, 1, 1, 1, 0}, false},  // nine
        {{0, 0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        auto& page = MNetData::share()->block<MatchRoadBlock>().page;
        page.clear();
        // Only `val` is filled here, not starNum, so the button has to count the conditions
        // themselves. Counting just the entries equal to 1 would find 5 in the first case and
        // leave the button disabled.
        page["71"].val = c.a;
        page["72"].val = c.b;
        info().MAX = 3;
        FootballStar* s = open();
        ASSERT_NE(s->beginButton(), nullptr);
        EXPECT_EQ(s->beginButton()->isEnabled(), c.enabled) << c.a.size() + c.b.size();
        ml->goOutFootballStar();
    }
}

// The press sends getInfo first, and subJl follows only from its answer. That answer also takes
// back the pressed mark, so a later getInfo answer finds no begin waiting and no energy is asked
// for twice.
TEST_F(FootballStarScreen, BeginSendsOneSubJlHoweverManyAnswersFollow) {
    stars(5, 5);
    info().MAX = 3;
    info().MNum = 3;
    info().subJl = "10";
    FootballStar* s = open();
    press(s->beginButton());
    EXPECT_EQ(queued(), std::vector<std::string>{"fbhero/getInfo&sid=s1&dbc=7&P2=7"});
    getInfo();
    EXPECT_EQ(queued(), std::vector<std::string>{"fbhero/subJl&sid=s1&dbc=7&P2=7"});
    EXPECT_FALSE(s->beginPressed());
    // Another getInfo answer (a refresh after anything else) spends nothing.
    getInfo();
    EXPECT_TRUE(queued().empty());
    answer(PT_FootballStarSubEnergy);
    ASSERT_TRUE(shown(s->challengePage()));
    // The step is still 0, so the label reads none of the three matches.
    EXPECT_EQ(s->progressLabel()->getString(), "0/3");
    press(s->challengeButton());
    EXPECT_EQ(queued(), std::vector<std::string>{"fbhero/ready&sid=s1&dbc=7&P2=7"});
    answer(PT_FootballStarRReady);
    // The ready answer, not the press, opens the pre-match screen, and it passes on the chapter,
    // 7.
    EXPECT_EQ(opened, std::vector<std::string>{"prematch 1 7"});
}

TEST_F(FootballStarScreen, TheChallengePageIsRebuiltNotStacked) {
    info().MAX = 3;
    info().step = 1;
    FootballStar* s = open();
    // The screen was opened at step 1, so a page left over from then would still show "1/3" beside
    // the new "2/3" and add a second button.
    info().step = 2;
    answer(PT_FootballStarSubEnergy);
    answer(PT_FootballStarSubEnergy);
    EXPECT_EQ(scenequery::findAll<MButton>(s->challengePage()).size(), 1u);
    int progress = 0;
    // Labels with a slash are the progress labels; two of them would mean that an old page is
    // still underneath.
    for (MLabel* l : scenequery::findAll<MLabel>(s->challengePage()))
        progress += l->getString().find('/') != std::string::npos;
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(s->progressLabel()->getString(), "2/3");
}

// The stars are compared with off, here 15. Ten stars bring up the question and hide the discount
// row; fifteen, exactly at the limit, show the row and send enlist at once.
TEST_F(FootballStarScreen, SigningAsksFirstBelowTheRecordsOff) {
    struct Case {
        int a, b;
        bool confirmFirst;
    } cases[] = {{5, 5, true}, {8, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + c.b);
        stars(c.a, c.b);
        info() = FootballStarGetInfo();
        info().MAX = 3;
        info().step = 3;
        info().zm = 2;
        info().off = 15;
        FootballStar* s = open();
        ASSERT_TRUE(shown(s->signButton()));
        EXPECT_FALSE(shown(s->signAgainButton()));
        EXPECT_EQ(shown(s->discountRow()), !c.confirmFirst);
        press(s->signButton());
        if (c.confirmFirst) {
            EXPECT_TRUE(queued().empty());
            press(taps::popFirst(ml));  // the confirmation's sign button
        }
        EXPECT_EQ(queued(), std::vector<std::string>{"fbhero/enlist&sid=s1&dbc=7&P2=7"});
        // Takes down a question that may still be up before the screen under it closes, so the
        // next case starts without one.
        ml->hideDialogWithSpriteAndBtns();
        ml->goOutFootballStar();
    }
}

// The enlist answer only disables the button and asks for getInfo; the charge and the prompt are
// checked after that second answer, once zm has gone from 2 to 1. Fifteen stars reach off, so
// offResi applies: 1000 less 300 leaves 700, where resi would leave 500.
TEST_F(FootballStarScreen, TheSigningAnswerChargesOnceAndPrompts) {
    stars(8, 7);
    info().MAX = 3;
    info().step = 3;
    info().zm = 2;
    info().off = 15;
    info().resi = "M:qiubi:500";
    info().offResi = "M:qiubi:300";
    MNetData::share()->money.qiubi = 1000;
    FootballStar* s = open();
    press(s->signButton());
    // Drops the enlist request, so that the next look at the queue shows only the refresh.
    queued();
    // Type 2 and qlv 4 come out joined as "2_4" in the prompt's text.
    footballstar::block().scratch.type = 2;
    footballstar::block().scratch.qlv = 4;
    answer(PT_FootballStarEnlist);
    EXPECT_FALSE(s->signButton()->isEnabled());
    EXPECT_EQ(queued(), std::vector<std::string>{"fbhero/getInfo&sid=s1&dbc=7&P2=7"});
    info().zm = 1;
    getInfo();
    EXPECT_EQ(opened, std::vector<std::string>{"prompt 9 2_4"});
    EXPECT_EQ(MNetData::share()->money.qiubi, 700);
    EXPECT_FALSE(shown(s->priceRow()));
    EXPECT_TRUE(queued().empty());
}

// The close button only sends a request for the chapter; it is the answer to it that removes the
// screen.
TEST_F(FootballStarScreen, CloseAsksForTheChapterAndItsAnswerCloses) {
    FootballStar* s = open();
    press(taps::buttonShowing<MButton>(s, "btn_close_up.png"));
    EXPECT_EQ(queued(), std::vector<std::string>{"stage/getInfo&sid=s1&dbc=7&P1=1&P2=7"});
    answer(PT_WorldRoadGetInfo);
    EXPECT_EQ(ml->getChildByTag(kTag), nullptr);
}

TEST_F(FootballStarScreen, WhatTheTablesLackShowsNothingForIt) {
    WorldTourData::destroy();
    PvePlayersData::destroy();
    // A fresh state, as `--open` opens it: no chapter, no star, no record.
    ml->gotoFootballStar(0, 0);
    auto* s = screen<FootballStar>(kTag);
    ASSERT_NE(s, nullptr);
    frames(70);
    // With no record, step and MAX are both 0, so the step already counts as having reached MAX
    // and the sign page shows.
    EXPECT_TRUE(shown(s->signPage()));
    press(s->signButton());
    EXPECT_EQ(queued(), std::vector<std::string>{"fbhero/enlist&sid=s1&dbc=7&P2=0"});
    answer(PT_FootballStarEnlist);
    queued();
    getInfo();  // the signing charges nothing without its chapter
    EXPECT_EQ(MNetData::share()->money.qiubi, 0);
}
