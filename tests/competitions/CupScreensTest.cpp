// The cup and friendly screens over a root layer with nothing on the wire:
// what each shows for the cup and friendly state it opens on, which calls
// its buttons queue, and how the answers it handles change it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "app/ScreenSlots.h"
#include "competitions/CCupFast.h"
#include "competitions/CupMatchData.h"
#include "competitions/CupScreens.h"
#include "competitions/FriendlyScreens.h"
#include "data/CupState.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "matchroad/PreMatchReady.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "standin/SceneQuery.h"
#include "framework/MLanguage.h"
#include "support/Layout.h"
#include "standin/TouchInjector.h"
#include "support/PictureSizes.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

// Each cup has three free challenges, the number the counts below start from: one used leaves 2,
// three used leave 0. The single prize is item 1001, which SetUp adds to the item table.
const char* kCups = R"(<root>
  <row><a>1</a><t/><t/><t>Asia</t><t/><t/><t/><t/><f>3</f><r>P:1001:2</r></row>
  <row><a>2</a><t/><t/><t>Africa</t><t/><t/><t/><t/><f>3</f><r>P:1001:1</r></row>
  <row><a>3</a><t/><t/><t>America</t><t/><t/><t/><t/><f>3</f><r>P:1001:1</r></row>
</root>)";
// The ids the group and bracket lists below refer to. The names matter in the bracket, where an
// opponent still to come shows "?" instead.
const char* kTeams = R"(<root>
  <row><a>101</a><n>Lions</n><i>none</i></row>
  <row><a>102</a><n>Bears</n><i>none</i></row>
  <row><a>103</a><n>Wolves</n><i>none</i></row>
  <row><a>104</a><n>Hawks</n><i>none</i></row>
</root>)";

class CupScreens : public rootworld::NoWireFixture {
protected:
    // The base fixture goes first. The tables, the item and the screen factories must be in place
    // before a test opens a screen, since a stage whose cup is not in the table draws no buttons.
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        CupMatchData::destroy();
        CupMatchData::share()->loadFromBytes(kCups, kTeams);
        auto* item = new Item();
        item->id = 1001;
        item->name = "Ticket";
        item->icon = "ticket";
        ItemData::share()->addItem("1001", item);
        screens::fill<screens::Op::gotoCupMatch>(&CupMatch::create);
        screens::fill<screens::Op::gotoCupGroupMatch>(&GroupMatch::create);
        screens::fill<screens::Op::gotoCupEliminationMatch>(&EliminationMatch::create);
        screens::fill<screens::Op::gotoCupFast>(&CCupFast::create);
        screens::fill<screens::Op::gotoFriendlyMatch>(&FriendlyMatch::create);
        // The slot hands over one number, a team id for the cup and a user id for a friendly. The
        // lambdas add the mode that tells the two apart on the pre-match screen: 2 for the cup, 3
        // for friendlies.
        screens::fill<screens::Op::gotoPreMatchReadyFromCupMatch>([](int t) { return PreMatchReady::create(t, 2); });
        screens::fill<screens::Op::gotoPreMatchReadyFromFriendlyMatch>(
            [](int u) { return PreMatchReady::create(u, 3); });
    }
    // The tables are shared objects, so they are dropped here lest their rows or the added item
    // reach the next test. The base fixture is taken down last, in the reverse order of SetUp.
    void TearDown() override {
        CupMatchData::destroy();
        ItemData::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    // The queue taken, its request ended as the answer would end it (a
    // request holds touches back until then).
    static std::vector<std::string> queuedCalls() {
        // The calls are copied out before the open requests are ended, so the caller still gets
        // what was queued. Calling this and ignoring the result serves to drop calls a test does
        // not care about.
        std::vector<std::string> out = queued();
        taps::endOpenRequests();
        return out;
    }
    // A tap on the button, then a frame.
    void tapOn(const MButton* b) {
        // A failed assertion here leaves this helper but not the test that called it, so the
        // checks after a missed tap still run and may fail as well.
        ASSERT_TRUE(taps::tap(b));
        frames(1);
    }
    // Cuts the parameters off: "cup/clear&sid=s1" gives "cup/clear". With no '&' find returns npos
    // and the whole string is kept.
    static std::string callOf(const std::string& tail) { return tail.substr(0, tail.find('&')); }
    // A reference into the shared data, so a test's writes are what the screens read. Set the
    // state before opening a screen, or send the answer that makes it redraw.
    static CupBlock& cup() { return MNetData::share()->block<CupBlock>(); }
    static FriendlyBlock& friendlyState() { return MNetData::share()->block<FriendlyBlock>(); }
    // The root is tested first because there may be none to ask for a child.
    static bool dialogShown() { return DialogOps::root() && DialogOps::root()->getChildByTag(DialogOps::kTagDialog); }
};

}  // namespace

// With progress step, cup id can be challenged when id <= step + 1 and swept when id <= step. At
// step 1 that gives challenges for cups 1 and 2 and a sweep for cup 1.
TEST_F(CupScreens, SelectionLocksCupsBeyondTheProgress) {
    struct Case {
        int step;
        bool challenge[3];
        bool sweepEnabled[2];  // cups 1 and 2, where they have a button
    } cases[] = {
        {0, {true, false, false}, {false, false}},
        {1, {true, true, false}, {true, false}},
        {2, {true, true, true}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        cup().main.step = c.step;
        cup().main.cup = {Cup{1, 0, 10, ""}, Cup{2, 0, 10, ""}, Cup{3, 0, 10, ""}};
        ml->gotoCupMatch();
        CupMatch* s = screen<CupMatch>(1033);
        ASSERT_NE(s, nullptr);
        for (int id = 1; id <= 3; ++id) EXPECT_EQ(s->challengeButton(id) != nullptr, c.challenge[id - 1]) << id;
        // A cup may have no sweep button, and then nothing is checked for it. A false in the table
        // therefore covers both a disabled button and a missing one.
        for (int id = 1; id <= 2; ++id)
            if (MButton* b = s->sweepButton(id)) {
                EXPECT_EQ(b->isEnabled(), c.sweepEnabled[id - 1]) << id;
            }
        // Closed before the next case, so that the lookup by tag finds the screen built from the
        // new step.
        ml->goOutCupMatch();
    }
}

TEST_F(CupScreens, SelectionFreeCountAndPaidChallenge) {
    cup().main.step = 2;
    cup().main.cup = {Cup{1, 5, 10, ""}, Cup{2, 1, 20, ""}};  // cup 1 over its free count; no entry for cup 3
    ml->gotoCupMatch();
    CupMatch* s = screen<CupMatch>(1033);
    ASSERT_NE(s, nullptr);
    // Five used of three free would give -2; the label stops at 0. Cup 2 has used one and shows 3
    // - 1 = 2, and cup 3, with no entry, counts as having none left.
    EXPECT_EQ(s->freeLabel(1)->getString(), "0");
    EXPECT_TRUE(s->isPaid(1));
    EXPECT_EQ(s->freeLabel(2)->getString(), "2");
    EXPECT_FALSE(s->isPaid(2));
    EXPECT_EQ(s->freeLabel(3)->getString(), "0");
    EXPECT_TRUE(s->isPaid(3));

    // Two sweep runs use up cup 2's free challenges: its button turns paid in place.
    cup().main.cup[1].num = 3;
    // The open screen does not follow the state by itself: the refresh recounts 3 - 3 = 0 for cup
    // 2 and changes its label and button.
    s->refreshFreeTimesLable(2);
    EXPECT_EQ(s->freeLabel(2)->getString(), "0");
    EXPECT_TRUE(s->isPaid(2));
    ASSERT_NE(s->challengeButton(2), nullptr);
    // The paid button carries the same tag as the free one did, the base plus the cup id, so the
    // cup can still be told from the tag.
    EXPECT_EQ(s->challengeButton(2)->getTag(), CupMatch::kChallengeTagBase + 2);
}

namespace {

// The gap between one prize frame and the next: 10 on the cup cards, 25 on
// the stages' foot.
float prizeGap(LBase* s, const char* frame) {
    // Measured from the right edge of the first frame found to the left edge of the second. Fewer
    // than two frames give -1, which no expected gap matches, so a missing prize fails the test
    // instead of crashing it.
    std::vector<eng::Node*> frames = scenequery::findByDescription(s, frame);
    if (frames.size() < 2) return -1;
    const eng::Rect a = scenequery::worldRect(frames[0]), b = scenequery::worldRect(frames[1]);
    return b.getMinX() - a.getMaxX();
}

}  // namespace

TEST_F(CupScreens, SelectionPrizesStandTenApart) {
    CupMatchData::destroy();
    // The shared table has one prize per cup, and a gap needs two, so this test loads a cup of its
    // own with the same item twice.
    CupMatchData::share()->loadFromBytes(
        R"(<root><row><a>1</a><t/><t/><t>Asia</t><t/><t/><t/><t/><f>3</f><r>P:1001:2,P:1001:5</r></row></root>)",
        kTeams);
    cup().main.step = 0;
    cup().main.cup = {Cup{1, 0, 10, ""}};
    ml->gotoCupMatch();
    CupMatch* s = screen<CupMatch>(1033);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(prizeGap(s, "icon_team_base.png"), 10.f, 0.01f);
}

// The cups ask for levels 8, 15 and 20. Each is tried one level below and exactly at the limit,
// with step 2 so that the cups are unlocked and with no runs used so that the challenge is free.
TEST_F(CupScreens, FreeChallengeAsksForTheManagerLevel) {
    struct Case {
        int level;
        int cupId;
        bool sent;
    } cases[] = {{14, 2, false}, {15, 2, true}, {7, 1, false}, {8, 1, true}, {19, 3, false}, {20, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " cup " + std::to_string(c.cupId));
        MNetData::share()->mUserInfo.lv = c.level;
        cup().main.step = 2;
        cup().main.cup = {Cup{1, 0, 0, ""}, Cup{2, 0, 0, ""}, Cup{3, 0, 0, ""}};
        ml->gotoCupMatch();
        CupMatch* s = screen<CupMatch>(1033);
        ASSERT_NE(s, nullptr);
        // Drops whatever opening the screen queued, so the next reading holds the calls of the tap
        // alone.
        queuedCalls();
        tapOn(s->challengeButton(c.cupId));
        const std::vector<std::string> sent = queuedCalls();
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], "cup/select&sid=s1&dbc=7&cup=" + std::to_string(c.cupId));
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(dialogShown());
            // A dialog left standing would make dialogShown() true for the next refused case even
            // if that one showed none.
            ml->hideDialog();
        }
        ml->goOutCupMatch();
    }
}

TEST_F(CupScreens, SelectionAnswersOpenTheGroupOrTheSweepOnce) {
    cup().main.step = 1;  // the first cup's sweep is open
    cup().main.cup = {Cup{1, 0, 0, ""}};
    // Nothing comes over the wire, so the state the cup/select answer would bring is written
    // beforehand. Step 1 is the group stage, which is why the answer below opens GroupMatch.
    cup().inBattle.id = "1";
    cup().inBattle.step = 1;
    ml->gotoCupMatch();
    CupMatch* s = screen<CupMatch>(1033);
    ASSERT_NE(s, nullptr);
    tapOn(s->sweepButton(1));
    EXPECT_EQ(callOf(queuedCalls().at(0)), "cupFast/getInfo");
    answer(PT_GetCupFastInfo);
    ASSERT_NE(screen<CCupFast>(1034), nullptr);
    answer(PT_GetCupFastInfo);  // the sweep's own stop answer: no second sweep screen
    int sweeps = 0;
    // The children are counted by type, because a lookup by tag would find one sweep screen
    // whether there were one or two.
    for (eng::Node* n : ml->getChildren())
        if (dynamic_cast<CCupFast*>(n)) ++sweeps;
    EXPECT_EQ(sweeps, 1);
    ml->goOutCupFast();

    answer(PT_CupSelect);
    EXPECT_EQ(screen<CupMatch>(1033), nullptr);
    EXPECT_NE(screen<GroupMatch>(1035), nullptr);
}

TEST_F(CupScreens, GroupStageSlotsAndRedraw) {
    CupMatchInBattle& b = cup().inBattle;
    b.id = "1";
    b.step = 1;
    // BH1 at 1 is the state in which the refresh button opens disabled, as checked below.
    b.BH1 = 1;
    b.item = {RewardItem{1001, 2, 0}, RewardItem{9999, 1, 0}};
    // An entry's first value decides its slot: a score such as "2:1" gives a result label, "0" a
    // challenge button. One label and two buttons are expected from these three.
    b.H1 = {{"2:1", 101}, {"0", 102}, {"0", 103}};
    ml->gotoCupGroupMatch();
    GroupMatch* g = screen<GroupMatch>(1035);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->resultLabels().size(), 1u);
    EXPECT_EQ(g->resultLabels()[0]->getString(), "2:1");
    ASSERT_EQ(g->challengeButtons().size(), 2u);
    EXPECT_FLOAT_EQ(g->challengeButtons()[1]->getPositionX() - g->challengeButtons()[0]->getPositionX(), 184.f);
    // A challenge button's tag is its team's id. Team 101 has played, so the first button belongs
    // to 102.
    EXPECT_EQ(g->challengeButtons()[0]->getTag(), 102);
    EXPECT_FALSE(g->refreshButton()->isEnabled());

    // The refreshed opponents arrive in a list of their own, and the open screen redraws from that
    // one: a single unplayed team leaves one button and no result label.
    cup().groupRefresh.H1 = {{"0", 104}};
    answer(PT_CupRefresh);
    ASSERT_EQ(g->challengeButtons().size(), 1u);
    EXPECT_EQ(g->challengeButtons()[0]->getTag(), 104);
    EXPECT_TRUE(g->resultLabels().empty());
    EXPECT_EQ(cup().inBattle.H1.size(), 3u);  // the running cup's own list is left alone

    // A challenge: cup/ready for the team, and its answer hands over to the
    // pre-match screen with that team.
    tapOn(g->challengeButtons()[0]);
    // The id sent is that of the refreshed team, 104, and not of a team in the list the screen
    // opened with.
    EXPECT_EQ(queuedCalls().at(0), "cup/ready&sid=s1&dbc=7&id=104");
    answer(PT_CupReady);
    EXPECT_EQ(screen<GroupMatch>(1035), nullptr);
    EXPECT_NE(ml->getChildByTag(1028), nullptr);
}

// Both stages' foot: a prize shows only with its own icon file (frame and
// button), and the text beside the prize title stands clear of it.
TEST_F(CupScreens, StagePrizesNeedTheirIconAndTheTitleTextStandsBesideTheTitle) {
    // The resource root belongs to a shared object, so the old one is kept and put back at the end
    // for the tests that follow.
    const std::string oldRoot = eng::FileUtils::getInstance()->getResourceRoot();
    eng::FileUtils::getInstance()->setResourceRoot(std::string(GAME_FIXTURES) + "/items/res");
    auto* ball = new Item();
    ball->id = 1002;
    ball->icon = "ball";  // public/item/ball.bin is there
    ItemData::share()->addItem("1002", ball);
    CupMatchInBattle& b = cup().inBattle;
    b.id = "1";
    // Four prizes of which two can be drawn: 1001 has an item but no icon file under this root,
    // 9999 has no item at all, and 1002 appears twice.
    b.item = {RewardItem{1001, 2, 0}, RewardItem{1002, 1, 0}, RewardItem{9999, 1, 0}, RewardItem{1002, 3, 0}};
    struct Stage {
        int step;
        const char* title;
    } stages[] = {{1, "cmp_reward_riserank.png"}, {2, "cmp_word_reward_win.png"}};
    for (const Stage& st : stages) {
        SCOPED_TRACE(st.title);
        b.step = st.step;
        LBase* s = nullptr;
        if (st.step == 1) {
            ml->gotoCupGroupMatch();
            s = screen<GroupMatch>(1035);
        } else {
            ml->gotoCupEliminationMatch();
            s = screen<EliminationMatch>(1036);
        }
        ASSERT_NE(s, nullptr);
        std::vector<int> prizes;
        // A prize button's tag is its item id, which separates prizes from the stage's other
        // buttons. A button for 9999 would slip through this filter; the frame count below would
        // show it as a third frame.
        for (MButton* button : scenequery::findAll<MButton>(s))
            if (button->getTag() == 1001 || button->getTag() == 1002) prizes.push_back(button->getTag());
        EXPECT_EQ(prizes, (std::vector<int>{1002, 1002}));  // "ticket" has no icon file here
        EXPECT_EQ(scenequery::findByDescription(s, "cmp_item_frame.png").size(), 2u);
        // The two drawn prizes stand next to each other even though 9999 lies between them in the
        // list: a skipped prize leaves no hole, or the gap would be wider than 25.
        EXPECT_NEAR(prizeGap(s, "cmp_item_frame.png"), 25.f, 0.01f);
        const std::vector<eng::Node*> title = scenequery::findByDescription(s, st.title);
        ASSERT_EQ(title.size(), 1u);
        const eng::Node* text = scenequery::findByText(s, "c_cup_rand_two");
        ASSERT_NE(text, nullptr);
        // The text's left edge must not lie before the title's right edge; touching is allowed.
        EXPECT_GE(scenequery::worldRect(text).getMinX(), scenequery::worldRect(title[0]).getMaxX());
        if (st.step == 1) ml->goOutCupGroupMatch();
        else ml->goOutCupEliminationMatch();
        frames(2);
    }
    eng::FileUtils::getInstance()->setResourceRoot(oldRoot);
}

TEST_F(CupScreens, GroupStageOfACupTheTableLacksShowsOnlyItsFrame) {
    // The table holds cups 1 to 3. The opponent list is filled on purpose, to show that the
    // missing cup is what keeps the buttons away and not a lack of teams.
    cup().inBattle.id = "7";
    cup().inBattle.H1 = {{"0", 101}};
    ml->gotoCupGroupMatch();
    GroupMatch* g = screen<GroupMatch>(1035);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->challengeButtons().empty());
    // The accessor returns null for a stage drawn this way, so callers have to check it.
    EXPECT_EQ(g->refreshButton(), nullptr);
}

TEST_F(CupScreens, GiveUpAsksForTheCupAgainOnlyWhenGivenUp) {
    cup().inBattle.id = "1";
    ml->gotoCupGroupMatch();
    GroupMatch* g = screen<GroupMatch>(1035);
    ASSERT_NE(g, nullptr);
    tapOn(taps::buttonShowing(g, "cmp_btn_giveup_up.png"));
    EXPECT_EQ(callOf(queuedCalls().at(0)), "cup/clear");
    // The same answer is sent twice and the flag alone differs: false queues nothing, true asks
    // for the cup's state again.
    cup().givenUp = false;
    answer(PT_CupGiveUp);
    EXPECT_TRUE(queuedCalls().empty());
    cup().givenUp = true;
    answer(PT_CupGiveUp);
    EXPECT_EQ(callOf(queuedCalls().at(0)), "cup/getInfo");
    answer(PT_CupGetInfo);  // the stage closes; the root opens what the state calls for
    EXPECT_EQ(screen<GroupMatch>(1035), nullptr);
}

TEST_F(CupScreens, KnockOutBracketAndRelive) {
    CupMatchInBattle& b = cup().inBattle;
    b.id = "2";
    b.step = 2;
    b.fail = 0;
    // Four rounds, none played. At step 2 the first is current, so its challenge is enabled and
    // its opponent named, while the later ones are disabled and show "?". Relive needs a lost
    // match and stays off.
    b.H2 = {{"0", 101}, {"0", 102}, {"0", 103}, {"0", 104}};
    ml->gotoCupEliminationMatch();
    EliminationMatch* e = screen<EliminationMatch>(1036);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->challengeButtons().size(), 4u);
    EXPECT_TRUE(e->challengeButtons()[0]->isEnabled());
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(e->challengeButtons()[i]->isEnabled()) << i;
        EXPECT_EQ(e->nameLabels()[i]->getString(), "?") << i;
    }
    EXPECT_EQ(e->nameLabels()[0]->getString(), "Lions");
    EXPECT_FALSE(e->reliveButton()->isEnabled());
    ml->goOutCupEliminationMatch();

    // Round two reached after a lost match: relive enables its challenge.
    b.step = 3;
    b.fail = 1;
    // Step 3 makes index 1 the current round, and the first entry now holds a score. With fail at
    // 1 the current challenge is disabled until the relive answer comes.
    b.H2 = {{"1:2", 101}, {"0", 102}, {"0", 103}, {"0", 104}, {"0", 101}};
    ml->gotoCupEliminationMatch();
    // The earlier screen has been closed, so its pointer must not be used again; the new one is
    // looked up.
    e = screen<EliminationMatch>(1036);
    ASSERT_NE(e, nullptr);
    // A played round keeps a null entry, so an index in this list still means the same round.
    // Check for null before using an entry.
    EXPECT_EQ(e->challengeButtons()[0], nullptr);  // played: a result instead
    EXPECT_FALSE(e->challengeButtons()[1]->isEnabled());
    EXPECT_TRUE(e->reliveButton()->isEnabled());
    EXPECT_EQ(e->challengeButtons().size(), 5u);  // a fifth round still gets its column
    answer(PT_CupRelive);
    EXPECT_TRUE(e->challengeButtons()[1]->isEnabled());
    // Relive frees the current round and no later one, and it cannot be used a second time for the
    // same loss.
    EXPECT_FALSE(e->challengeButtons()[2]->isEnabled());
    EXPECT_FALSE(e->reliveButton()->isEnabled());
}

// Pricing needs no screen, so this test has no fixture and clears the shared data itself, before
// and after.
TEST(CupSweepPrice, EuroRunsFromTheNextRunOn) {
    MNetData::destroy();
    CupFastState& f = MNetData::share()->block<CupBlock>().fast;
    f.runsUsed[1] = 1;
    // The key is the number of the run. Run 3 is priced in another currency and run 4 has no
    // amount, so neither adds to the euro sum.
    f.costs[1] = {"M:euro:10", ""};
    f.costs[2] = {"M:euro:20", ""};
    f.costs[3] = {"M:qiubi:5", ""};
    f.costs[4] = {"M:euro", ""};
    struct Case {
        int cup, n, price;
    } cases[] = {{1, 2, 20}, {1, 3, 20}, {1, 0, 0}, {2, 2, 30}, {2, 1, 10}};
    for (const Case& c : cases) EXPECT_EQ(cupfast::priceOfRuns(c.cup, c.n), c.price) << c.cup << " " << c.n;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The next lines fix the ends: a negative
    // time shows as zero, and hours run on past 24 without turning into days.
    EXPECT_EQ(cupfast::restTime(3725), "01:02:05");
    EXPECT_EQ(cupfast::restTime(-5), "00:00:00");
    EXPECT_EQ(cupfast::restTime(100 * 3600), "100:00:00");
    MNetData::destroy();
}

// Drives a sweep by hand, one second per update, and plays the server's part by answering each
// result request. A case sets the run time, the runs left, the typed count and how long the first
// answer is held back.
TEST_F(CupScreens, SweepTicks) {
    struct Case {
        const char* name;
        int time;
        int maxNum, used;
        const char* typed;
        int slowTicks;  // ticks the first result stays unanswered
        int ticks;
        int resultsSent;
        std::string startSent;  // the num of cupFast/start, "" for none
        bool idleAtEnd;
    } cases[] = {
        {"three runs of a minute", 60, 10, 0, "3", 0, 180, 3, "3", true},
        {"capped by the runs left", 60, 10, 8, "5", 0, 120, 2, "2", true},
        // The second run's time comes while the first result is owed: it is
        // asked for once that answer is in, and the third on its own time.
        {"a slow result defers the next run", 60, 10, 0, "3", 90, 180, 3, "3", true},
        {"a result owed past the last run's time", 60, 10, 0, "2", 100, 180, 2, "2", true},
        {"a run time of 0 asks for nothing", 0, 10, 0, "3", 0, 30, 0, "3", false},
        {"no runs typed", 60, 10, 0, "abc", 0, 5, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CupFastState& f = cup().fast;
        // The block is shared by the cases, so runs used in one would lower the runs left in the
        // next.
        f = CupFastState();
        cup().main.cup = {Cup{1, 0, 10, ""}};
        f.time = c.time;
        f.maxNum = c.maxNum;
        f.totalRunsUsed = c.used;
        ml->gotoCupFast(1);
        CCupFast* s = screen<CCupFast>(1034);
        ASSERT_NE(s, nullptr);
        s->countField()->setInputText(c.typed);
        s->update(1.f);  // the idle tick reads the field
        queuedCalls();
        tapOn(s->beginButton());
        std::vector<std::string> sent = queuedCalls();
        // Text that is no number counts as no runs: no call, a disabled button, and zero price and
        // time. The case ends here, as there is no sweep to tick through.
        if (c.startSent.empty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_FALSE(s->beginButton()->isEnabled());
            EXPECT_EQ(s->priceLabel()->getString(), "0");
            EXPECT_EQ(s->restLabel()->getString(), "00:00:00");
            ml->hideDialog();
            ml->goOutCupFast();
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], "cupFast/start&sid=s1&dbc=7&id=1&num=" + c.startSent);
        answer(PT_StartCupFast);
        ASSERT_TRUE(s->running());
        int results = 0, held = 0;
        for (int t = 0; t < c.ticks; ++t) {
            s->update(1.f);
            // A tick without a pending result request has nothing to answer, so the loop moves
            // straight to the next second.
            if (!NetQueue::share()->contains(&ResultCupFastReq::mInstance)) continue;
            if (results == 0 && held < c.slowTicks) {
                ++held;  // still owed: the queue keeps the one request
                continue;
            }
            ++results;
            // The request is taken off the queue before its answer is given. Left there, it would
            // be found again on the next tick and counted as another result.
            queuedCalls();
            answer(PT_ResultCupFast);
        }
        EXPECT_EQ(results, c.resultsSent);
        // With a run time of 0 no result is asked for, so that sweep is still running at the end.
        EXPECT_EQ(!s->running(), c.idleAtEnd);
        // Every answered run is logged and uses one free challenge.
        EXPECT_EQ(cup().main.cup[0].num, c.resultsSent);
        if (c.resultsSent > 0) {
            // The newest log line is the last one and must contain the number of the last run
            // answered.
            const std::string last = s->logLines().back()->getString();
            EXPECT_NE(last.find(std::to_string(c.resultsSent)), std::string::npos) << last;
        }
        ml->goOutCupFast();
        // A request still queued would be taken for the next case's result.
        NetQueue::share()->clear();
    }
}

// The max button takes its whole rectangle: the count field, centred where
// the running count stands, ends before it.
TEST_F(CupScreens, SweepMaxButtonTakesItsCorner) {
    cup().fast = CupFastState();
    cup().fast.maxNum = 10;
    // One of the three free challenges is used. The 2 expected at the end comes from this, not
    // from the 10 runs allowed.
    cup().main.cup = {Cup{1, 1, 10, ""}};
    ml->gotoCupFast(1);
    CCupFast* s = screen<CCupFast>(1034);
    ASSERT_NE(s, nullptr);
    // Lets the screen finish sliding in, since the rectangles below are taken in world
    // coordinates.
    frames(70);
    const MButton* maxButton = taps::buttonShowing(s, "cupFast_maxBtnUp.png");
    ASSERT_NE(maxButton, nullptr);
    const eng::Rect max = maxButton->touchRect();
    MEditText* field = s->countField();
    const eng::Rect box = scenequery::worldRect(field);
    EXPECT_LE(box.getMaxX(), max.getMinX());
    EXPECT_NEAR(box.getMidX(), scenequery::worldCenter(s->progressLabel()).x, 0.5f);
    // Two units inside the corner nearest the field. If the field reached over the button, this
    // tap could land in the field and leave the count unset.
    touchinjector::tap(max.getMinX() + 2, max.getMinY() + 2);  // its lower left corner
    frames(1);
    EXPECT_EQ(field->getString(), "2");  // three free challenges, one used
    ml->goOutCupFast();
}

TEST_F(CupScreens, FriendlyRewardAndRank) {
    struct Case {
        int num, lj;
        // The reward needs num of at least 10 and lj at 0: 9 falls one short, and 12 with lj at 1
        // stays disabled.
        bool enabled;
    } cases[] = {{9, 0, false}, {10, 0, true}, {12, 1, false}};
    for (const Case& c : cases) {
        friendlyState().num = c.num;
        friendlyState().lj = c.lj;
        ml->gotoFriendlyMatch();
        FriendlyMatch* f = screen<FriendlyMatch>(1037);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->rewardButton()->isEnabled(), c.enabled) << c.num << " " << c.lj;
        ml->goOutFriendlyMatch();
    }
    friendlyState().num = 10;
    friendlyState().lj = 0;
    friendlyState().slvl = "";
    ml->gotoFriendlyMatch();
    FriendlyMatch* f = screen<FriendlyMatch>(1037);
    ASSERT_NE(f, nullptr);
    // With an empty slvl the label must not show a made-up first place, so no digit 1 may occur in
    // it.
    EXPECT_EQ(f->rankLabel()->getString().find('1'), std::string::npos);
    tapOn(f->rewardButton());
    EXPECT_EQ(callOf(queuedCalls().at(0)), "pvpfship/getReward");
    answer(PT_FriendlyGetReward);
    // The answer itself turns the button off; the test does not touch lj or reopen the screen.
    EXPECT_FALSE(f->rewardButton()->isEnabled());
    ml->goOutFriendlyMatch();
}

TEST_F(CupScreens, FriendlyCardsFollowTheSearch) {
    for (int i = 0; i < 6; ++i) friendlyState().teams.push_back(FriendlyMatchTeam{100 + i, 5, "M", "", 10, 0});
    ml->gotoFriendlyMatch();
    FriendlyMatch* f = screen<FriendlyMatch>(1037);
    ASSERT_NE(f, nullptr);
    FriendsClub* club = f->searchPanel();
    ASSERT_NE(club, nullptr);
    ASSERT_EQ(club->cards().size(), 6u);
    // Two columns, 225 apart, with rows 113 apart. Card 2 starts the second row, so it is compared
    // with card 0 above it.
    EXPECT_FLOAT_EQ(club->cards()[0]->getPositionX(), 90.f);
    EXPECT_FLOAT_EQ(club->cards()[1]->getPositionX(), 315.f);
    EXPECT_FLOAT_EQ(club->cards()[0]->getPositionY() - club->cards()[2]->getPositionY(), 113.f);
    // The panel's own search: the root layer stops its chain there.
    friendlyState().teams.resize(2);
    MNetData::share()->purchase.friendlySearchPending = true;
    answer(PT_FriendlySearch);
    // The six cards stay in place; those beyond the two teams found are hidden. Code that walks
    // cards() must check visibility.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(club->cards()[i]->isVisible(), i < 2) << i;
    EXPECT_FALSE(MNetData::share()->purchase.friendlySearchPending);

    // An empty name asks for one and sends nothing; a name is sent as typed.
    tapOn(club->searchButton());
    const std::vector<std::string> none = queuedCalls();
    // The streamed front() is evaluated only if the expectation fails, when the list has an
    // element, so an empty list is no problem here.
    EXPECT_TRUE(none.empty()) << none.front();
    EXPECT_FALSE(MNetData::share()->purchase.friendlySearchPending);
    ml->hideDialog();
    club->input()->setInputText("a&b");
    tapOn(club->searchButton());
    // The '&' in the name goes out as %26; sent raw, it would end the value after "a" and begin
    // another parameter. The field is emptied once the search is queued.
    EXPECT_EQ(queuedCalls().at(0), "pvpfship/search&sid=s1&dbc=7&key=1&val=a%26b&maxPage=6");
    EXPECT_TRUE(MNetData::share()->purchase.friendlySearchPending);
    EXPECT_TRUE(club->input()->getInputText().empty());
}

// The first card's ready fails, the second card's answers: one pre-match
// screen, with the second card's opponent.
TEST_F(CupScreens, AFailedReadyLetsItsCardGo) {
    friendlyState().teams = {FriendlyMatchTeam{501, 5, "A", "", 10, 0}, FriendlyMatchTeam{502, 5, "B", "", 10, 0}};
    // The score 0:2 is a loss, which gives the row a visible revenge button to tap.
    friendlyState().logs = {FriendlyMatchLog{503, "C", {0, 2}, 0, 0, "k"}};
    ml->gotoFriendlyMatch();
    FriendlyMatch* f = screen<FriendlyMatch>(1037);
    ASSERT_NE(f, nullptr);
    FriendsPanel* a = f->searchPanel()->cards()[0];
    FriendsPanel* b = f->searchPanel()->cards()[1];
    tapOn(a->challengeButton());
    // The card's request holds touches back; let them through so the row's
    // revenge waits for the same answer too.
    taps::endOpenRequests();
    tapOn(f->reportPanel()->revengeButtons()[0]);
    taps::endOpenRequests();  // the failure ends the request, as the wire does
    // By now the first card and the log row both wait for the ready answer, and the failure has to
    // release both. One still waiting would react to the answer meant for the second card.
    db->DispatchFailed(PT_FriendlyReady);
    EXPECT_FALSE(a->waiting());
    tapOn(b->challengeButton());
    NetQueue::share()->clear();
    answer(PT_FriendlyReady);
    EXPECT_EQ(screen<FriendlyMatch>(1037), nullptr);
    int preMatch = 0;
    // Counted rather than looked up, because a second pre-match screen under the same tag would go
    // unnoticed otherwise.
    for (eng::Node* n : ml->getChildren())
        if (n->getTag() == 1028) ++preMatch;
    EXPECT_EQ(preMatch, 1);
}

TEST_F(CupScreens, FriendlyLogRows) {
    // A win, a loss and a draw, the manager's own goals first. Revenge is offered for the loss
    // alone, so the button is visible in the middle row.
    friendlyState().logs = {FriendlyMatchLog{1, "A", {2, 1}, 0, 0, "k1"}, FriendlyMatchLog{2, "B", {1, 3}, 0, 0, "k2"},
                            FriendlyMatchLog{3, "C", {0, 0}, 0, 0, "k3"}};
    ml->gotoFriendlyMatch();
    FriendReport* r = screen<FriendlyMatch>(1037)->reportPanel();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->rows().size(), 3u);
    // Rows go down in steps of 40 from 40, so the third stands at 40 - 2 * 40 = -40.
    EXPECT_FLOAT_EQ(r->rows()[0]->getPositionY(), 40.f);
    EXPECT_FLOAT_EQ(r->rows()[2]->getPositionY(), -40.f);
    EXPECT_FALSE(r->revengeButtons()[0]->isVisible());
    EXPECT_TRUE(r->revengeButtons()[1]->isVisible());
    EXPECT_FALSE(r->revengeButtons()[2]->isVisible());
    tapOn(r->replayButtons()[1]);
    // The replay asks by the row's own key, k2 for the second row, which shows that buttons and
    // log entries share one order.
    EXPECT_EQ(queuedCalls().at(0), "battle/getReport&sid=s1&dbc=7&key=k2&step=0");
    ml->goOutFriendlyMatch();

    friendlyState().logs.clear();
    ml->gotoFriendlyMatch();
    // With no logs the panel is still there, just without rows.
    EXPECT_TRUE(screen<FriendlyMatch>(1037)->reportPanel()->rows().empty());
}

// The friendly screen as the demo's pictures and texts draw it: no shown
// text over another or past the window, the log's rows clear of the
// reminders, and the shop button clear of the log's buttons, so a finger on
// it goes to the shop and not to a replay.
TEST_F(CupScreens, FriendlyTextsAndButtonsStandClearOfTheLog) {
    // Picture sizes and texts are set before the screen is created, because its layout depends on
    // both.
    testsupport::PictureSizes sizes{taps::kDemoPictures};
    MLanguage::share()->ReadLangClient(false);
    for (int i = 0; i < 6; ++i)
        friendlyState().teams.push_back(FriendlyMatchTeam{100 + i, 20 + i, "Club " + std::to_string(i), "", 4000, 0});
    friendlyState().logs = {FriendlyMatchLog{1, "North End", {2, 1}, 0, 0, "k1"},
                            FriendlyMatchLog{2, "Bay Rangers", {0, 0}, 0, 0, "k2"},
                            FriendlyMatchLog{3, "Lakeside", {1, 3}, 0, 0, "k3"}};
    friendlyState().num = 10;
    ml->gotoFriendlyMatch();
    FriendlyMatch* f = screen<FriendlyMatch>(1037);
    ASSERT_NE(f, nullptr);
    // Ends running moves first; rectangles taken in mid-slide would say nothing about where things
    // come to rest.
    taps::endMoves();
    // Compared with an empty list instead of testing empty(), so a failure prints the offending
    // texts.
    EXPECT_EQ(layout::overprints(f), std::vector<std::string>{});
    EXPECT_EQ(layout::outside(f), std::vector<std::string>{});
    FriendReport* log = f->reportPanel();
    ASSERT_NE(log, nullptr);
    MButton* shop = taps::buttonShowing(f, "fm_btn_hh_shop_up.png");
    ASSERT_NE(shop, nullptr);
    std::vector<const MButton*> own = {shop, f->rewardButton()};
    for (const MButton* b : log->replayButtons()) own.push_back(b);
    // Hidden revenge buttons, here those of the win and the draw, are left out: their place may be
    // shared since they are not shown.
    for (const MButton* b : log->revengeButtons())
        if (scenequery::isShown(b)) own.push_back(b);
    for (size_t i = 0; i < own.size(); ++i)
        for (size_t j = i + 1; j < own.size(); ++j)
            EXPECT_FALSE(layout::overlap(own[i]->touchRect(), own[j]->touchRect()))
                << i << " " << j << " " << layout::describe(own[i]->touchRect()) << " "
                << layout::describe(own[j]->touchRect());
    tapOn(shop);
    const std::vector<std::string> sent = queuedCalls();
    // Exactly one call: a tap that also reached a replay button would queue a second.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(callOf(sent[0]), "shop/getShop");
}
