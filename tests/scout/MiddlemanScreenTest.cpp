// The middleman's plan and heart list with nothing on the wire: the plan
// countdown's requests, the option slots and what filling them shows, the
// exchange text of a full deal, the answers handled outside the dispatch,
// a plan the broker table lacks, and the heart list's modes; plus the legend
// translation screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "scout/CMiddlemanChooseLegend.h"
#include "scout/CMiddlemanDeal.h"
#include "scout/CPlayerLegendTranslation.h"
#include "scout/CPlayerSeek.h"
#include "scout/CUISeekTeamPlayer.h"
#include "scout/MiddlemanState.h"
#include "scout/SeekState.h"
#include "eng/FileUtils.h"
#include "framework/ScreenRect.h"
#include "ScoutTaps.h"
#include "support/Layout.h"
#include "support/RootWorld.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "standin/ScoutMarketAnswers.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

using scouttaps::tapCell;

// Tags of the screens under the root layer. A lookup that returns null is how the tests tell that
// a screen is closed.
constexpr int kPlan = 1093, kHearts = 1094, kTranslation = 1087, kSeek = 1084, kResult = 1086;

// Answers are given by hand in two steps: a Parse call stores the body, then answer() with the
// packet type lets the screens react. queued() returns the URLs waiting to be sent and empties the
// queue, so each check sees just what was asked since the one before.
class MiddlemanScreen : public rootworld::NoWireFixture {
protected:
    // No server ends the requests here, so those an earlier tap opened are ended first.
    void tap(const MButton* b) {
        taps::endOpenRequests();
        scouttaps::tap(b);
    }
    // The base fixture comes first, since the parsers need its db. Each test then starts with a
    // plan that has a broker row and ends in ten minutes, and with a heart list already parsed.
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoMiddlemanPlan>(&CMiddlemanDeal::create);
        // The plan's pictures at their sizes, so its slots lie apart.
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/scout/res");
        screens::fill<screens::Op::gotoLegendHeartList>(&CMiddlemanChooseLegend::create);
        MiddlemanConfig::destory();
        ASSERT_TRUE(MiddlemanConfig::share()->loadFromBytes(testsupport::kScoutMarketBrokerTable));
        plan(7001, 600);
        // The ids run from 1 in list order because choose() derives a heart's id from its index;
        // keep that when adding hearts. The fourth has a hid the broker table lacks, and the fifth
        // carries no WZ.
        db->ParseMiddlemanUserLegendHeartInfo(std::string(R"({"code":0,"data":[
            {"id":1,"hid":7001,"WZ":4,"pos":7},{"id":2,"hid":7001,"WZ":2,"pos":3},
            {"id":3,"hid":7001,"WZ":2,"pos":9},{"id":4,"hid":999,"WZ":3,"pos":5},{"id":5,"hid":7001,"pos":6}]})"));
    }
    // The broker table outlives a test unless it is dropped, and other tests load rows of their
    // own.
    void TearDown() override {
        MiddlemanConfig::destory();
        NoWireFixture::TearDown();
    }
    // A plan answer: legend `id`, ending `in` seconds from now.
    void plan(int id, int in) {
        // 0 stands for a plan without an end moment, not for one that ends now.
        const int end = in == 0 ? 0 : MNetData::share()->currentServerTime() + in;
        // The hero is the same whatever the plan's id, so a plan 4242 still brings a complete
        // legend and lacks just its broker row.
        db->ParseMiddlemanPlanLegendHeartInfo(std::string(R"({"code":0,"data":{"id":)") + std::to_string(id) +
                                             R"(,"time":)" + std::to_string(end) +
                                             R"(,"hero":{"id":7001,"fname":"The Legend","qlv":6,"pt":4,"lv":30}}})");
    }
    CMiddlemanDeal* deal() const { return screen<CMiddlemanDeal>(kPlan); }
    // A slot pressed, the hearts answer, the heart at `index` confirmed and
    // the choice's answer.
    void choose(MButton* slot, int index, int pos) {
        // An ASSERT that fails in here returns from this helper alone; the test that called it
        // goes on.
        ASSERT_NE(slot, nullptr);
        tap(slot);
        // This answer opens the list. No new body is parsed, so it shows the hearts parsed last.
        answer(PT_MiddlemanUserLegendHeart);
        CMiddlemanChooseLegend* list = screen<CMiddlemanChooseLegend>(kHearts);
        ASSERT_NE(list, nullptr);
        // Opened from a slot, the list must be in choosing mode, otherwise there is no confirm
        // button to press.
        ASSERT_TRUE(list->choosing());
        tapCell(list->getTable(), static_cast<unsigned>(index));
        tap(list->confirmButton());
        // The answer names the heart just confirmed: index 1 with pos 3 becomes id 2 at pos 3. The
        // pos is what the plan later puts in its exchange text.
        db->ParseMiddlemanChooseLegendHeartInfo(std::string(R"({"code":0,"data":{"heart":{"id":)") +
                                                std::to_string(index + 1) + R"(,"hid":7001,"pos":)" +
                                                std::to_string(pos) + "}}}");
        // The chosen heart must be parsed before this, because the plan fills its slot from it;
        // the list closes as well.
        answer(PT_MiddlemanChooseHert);
        EXPECT_EQ(screen<CMiddlemanChooseLegend>(kHearts), nullptr);
    }
};

}  // namespace

// The countdown is tested without a screen: start() takes the end moment and the present time, and
// tick() stands for one second and tells whether to send a refresh now.
TEST(MiddlemanCountdown, OneRefreshPerEndMoment) {
    struct Case {
        const char* name;
        int endIn;  // seconds from now at arrival; kNoEnd: an end moment of 0
        int ticks;
        bool queued;
        int sends;
    };
    // 1048576 lies far from the offsets in the table, so it cannot be mistaken for a real one.
    constexpr int kNoEnd = 1 << 20;
    const int now = 1000000;
    // An end that is already past or present on arrival asks for nothing, however many ticks
    // follow; it must have been ahead first. With 3 seconds to go, 2 ticks are too few and 10 give
    // a single send. A request already in the queue holds the send back.
    const std::vector<Case> cases = {
        {"past", -5, 10, false, 0},      {"now", 0, 10, false, 0},        {"no end moment", kNoEnd, 10, false, 0},
        {"ahead, not yet", 3, 2, false, 0}, {"ahead, passed", 3, 10, false, 1}, {"ahead, queued", 3, 10, true, 0},
    };
    for (const Case& c : cases) {
        middleman::PlanCountdown t;
        t.start(c.endIn == kNoEnd ? 0 : now + c.endIn, now);
        int sends = 0;
        // The result of tick() is added up as 0 or 1, so a second send would show in the sum.
        for (int i = 0; i < c.ticks; ++i) sends += t.tick(c.queued);
        EXPECT_EQ(sends, c.sends) << c.name;
    }
    // The same end moment again after it was asked for: nothing more; a new
    // one: one more.
    middleman::PlanCountdown t;
    // Three ticks pass an end 2 seconds ahead and give the first send.
    t.start(now + 2, now);
    int sends = 0;
    for (int i = 0; i < 3; ++i) sends += t.tick(false);
    t.start(now + 2, now + 3);
    for (int i = 0; i < 5; ++i) sends += t.tick(false);
    EXPECT_EQ(sends, 1);
    // This end differs from the last one and is 2 seconds ahead, so five ticks pass it and add one
    // send.
    t.start(now + 10, now + 8);
    for (int i = 0; i < 5; ++i) sends += t.tick(false);
    EXPECT_EQ(sends, 2);
    // 3725 is 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(CMiddlemanDeal::getRestTimeStringByTime(3725), "01:02:05");
    // Hours are not turned into days: 90061 is 25 * 3600 + 60 + 1.
    EXPECT_EQ(CMiddlemanDeal::getRestTimeStringByTime(90061), "25:01:01");
}

// The plan has three slots, one in the first option and two in the second. The test fills them one
// by one and watches when the reset and deal buttons appear, then deals.
TEST_F(MiddlemanScreen, FillsTheSlotsAndDeals) {
    ml->gotoMiddlemanPlan();
    CMiddlemanDeal* d = deal();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->legendNameLabel()->getString(), "The Legend");
    ASSERT_EQ(d->options().size(), 2u);
    EXPECT_EQ(d->options()[0].second, nullptr);  // "1": one slot
    ASSERT_NE(d->options()[1].second, nullptr);  // "2": two
    EXPECT_FALSE(d->resetButton()->isVisible());
    EXPECT_FALSE(d->dealButton()->isVisible());

    tap(d->options()[0].first);
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/hearts&sid=s1&type=A%3A1&dbc=7"}));
    // That tap was made just to read its URL. The queue and the open requests are cleared so that
    // choose() can press the same slot from a fresh start.
    NetQueue::share()->clear();
    while (db->getOpenRequests() > 0) db->NetRequestEnd();

    choose(d->options()[0].first, 0, 7);
    // One heart is enough for the reset button, but the deal button waits until all three slots
    // are filled.
    EXPECT_TRUE(d->resetButton()->isVisible());
    EXPECT_FALSE(d->dealButton()->isVisible());
    choose(d->options()[1].first, 1, 3);
    choose(d->options()[1].first, 3, 5);  // the same slot again (a heart the table lacks): replaced
    // Back to the heart at pos 3, which the exchange text below expects. Three choices for one
    // slot still count as one.
    choose(d->options()[1].first, 1, 3);
    EXPECT_FALSE(d->dealButton()->isVisible());
    choose(d->options()[1].second, 2, 9);
    EXPECT_EQ(d->chosen().size(), 3u);
    EXPECT_TRUE(d->dealButton()->isVisible());
    // The first option sends its key A with pos 7; the second sends B with the pos of its two
    // slots, 3 and 9.
    EXPECT_EQ(d->exchangeText(), "A:7,B:3:9");
    // Drops the requests the choices queued, so that the next check sees the search alone.
    queued();

    // A chosen heart is grey in the list and cannot be confirmed.
    tap(d->searchButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/hearts&sid=s1&type=RY&dbc=7"}));
    answer(PT_MiddlemanUserLegendHeart);
    CMiddlemanChooseLegend* browse = screen<CMiddlemanChooseLegend>(kHearts);
    ASSERT_NE(browse, nullptr);
    // From the search button no slot waits for a heart, so the same list opens for looking only
    // and hides its confirm button.
    EXPECT_FALSE(browse->choosing());
    EXPECT_FALSE(browse->confirmButton()->isVisible());
    ml->goOutLegendHeartList();

    tap(d->dealButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/exHero&sid=s1&item=A%3A7%2CB%3A3%3A9&dbc=7"}));
    // Dispatched directly, so the plan can be looked at before a frame runs. The screen is still
    // handling the answer at this point and must not be destroyed under its own handler.
    db->Dispatch(PT_MiddlemanExchangeHeart, nullptr);
    EXPECT_EQ(deal(), d) << "intact when the dispatch returns";
    EXPECT_EQ(d->dealButton()->isVisible(), true);
    frames(1);
    // From here on d points to a screen that is gone and must not be used.
    EXPECT_EQ(deal(), nullptr) << "closed the next frame";
    // A finished deal takes the mark off all known hearts, so a later plan does not find them
    // still chosen.
    for (const auto& h : middleman::block().mAllLegendHearts) EXPECT_FALSE(h.second.chosen) << h.first;
}

// A reset and a new plan both empty the slots, but the reset keeps the options while a new plan
// builds them again.
TEST_F(MiddlemanScreen, ResetAndANewPlan) {
    ml->gotoMiddlemanPlan();
    CMiddlemanDeal* d = deal();
    ASSERT_NE(d, nullptr);
    choose(d->options()[0].first, 0, 7);
    ASSERT_TRUE(middleman::block().getAllPlayerLegendHeartBykey(7).chosen);
    tap(d->resetButton());
    EXPECT_TRUE(d->chosen().empty());
    EXPECT_FALSE(d->resetButton()->isVisible());
    // The mark is cleared in the block too, not just in the plan's own map; the heart list reads
    // it from there.
    EXPECT_FALSE(middleman::block().getAllPlayerLegendHeartBykey(7).chosen);

    // A new plan rebuilds; one the table lacks draws no legend, options or countdown.
    choose(d->options()[0].first, 0, 7);
    // Parsing changes the block alone; the open screen follows when the answer is dispatched.
    plan(4242, 600);
    answer(PT_MiddlemanRefInfo);
    EXPECT_TRUE(d->chosen().empty());
    EXPECT_TRUE(d->options().empty());
    EXPECT_EQ(d->legendButton(), nullptr);
    // Without a broker row there is nothing to count down for, although the end moment lies 600
    // seconds ahead.
    EXPECT_FALSE(d->countdown().running());
    plan(7001, 600);
    answer(PT_MiddlemanRefInfo);
    // The same screen recovers once a known plan arrives. The slot buttons are new ones, so they
    // have to be read from options() again.
    EXPECT_EQ(d->options().size(), 2u);
    EXPECT_NE(d->legendButton(), nullptr);
    EXPECT_TRUE(d->countdown().running());
}

// The sequence covers both reasons for not asking again: first the request is still queued, then
// it has left the queue but this end moment was already asked for.
TEST_F(MiddlemanScreen, CountdownAsksOncePerEndMoment) {
    plan(7001, 2);
    ml->gotoMiddlemanPlan();
    ASSERT_NE(deal(), nullptr);
    EXPECT_NE(deal()->countdownLabel()->getString().find("00:00:02"), std::string::npos);
    // A little over one second a frame, so that rounding cannot leave the one-second tick just
    // short.
    eng::Director::getInstance()->step(1, 1.01);
    EXPECT_TRUE(queued().empty()) << "the end moment is ahead";
    eng::Director::getInstance()->step(1, 1.01);
    // Looks at the size alone because the request has to stay in the queue for the next three
    // ticks.
    EXPECT_EQ(NetQueue::share()->size(), 1u);
    eng::Director::getInstance()->step(3, 1.01);
    // Reading the URLs empties the queue, so from here just the remembered end moment holds the
    // countdown back.
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/rehHero&sid=s1&dbc=7"})) << "queued: not again";
    eng::Director::getInstance()->step(3, 1.01);
    EXPECT_TRUE(queued().empty()) << "asked for this end moment already";
}

// Two empty cases: a plan without a broker row, which has no slots and no countdown, and a heart
// list without hearts.
TEST_F(MiddlemanScreen, PlanWithoutRowAndEmptyLists) {
    plan(4242, 600);
    ml->gotoMiddlemanPlan();
    ASSERT_NE(deal(), nullptr);
    EXPECT_TRUE(deal()->options().empty());
    EXPECT_EQ(deal()->legendButton(), nullptr);
    // 700 seconds go well past the end 600 seconds ahead, yet no refresh may be queued.
    eng::Director::getInstance()->step(700, 1.0);
    EXPECT_TRUE(queued().empty());

    db->ParseMiddlemanUserLegendHeartInfo(std::string(R"({"code":0,"data":[]})"));
    // Set by hand, as this plan has no slot to press. The false passed next contradicts it on
    // purpose.
    middleman::block().mMiddlemanChoosing = true;
    ml->gotoLegendHeartList(false);
    CMiddlemanChooseLegend* list = screen<CMiddlemanChooseLegend>(kHearts);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->choosing()) << "the mode is the block's, not the argument";
    EXPECT_EQ(list->cellCount(), 0);
    // With no heart selected, confirming must send nothing.
    tap(list->confirmButton());
    EXPECT_TRUE(queued().empty());
}

TEST_F(MiddlemanScreen, HeartListScrollsBeyondFour) {
    // Four and five lie on either side of the limit: the table is created from the fifth heart on.
    for (int hearts : {4, 5}) {
        std::string list;
        // The pos values start at 20, apart from those of the hearts parsed in SetUp, since known
        // hearts are kept by pos.
        for (int i = 0; i < hearts; ++i)
            list += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) + R"(,"hid":7001,"pos":)" +
                    std::to_string(i + 20) + "}";
        db->ParseMiddlemanUserLegendHeartInfo(std::string(R"({"code":0,"data":[)") + list + "]}");
        ml->gotoLegendHeartList(true);
        CMiddlemanChooseLegend* l = screen<CMiddlemanChooseLegend>(kHearts);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getTable()->isCreated(), hearts > 4) << hearts;
        // Closed so that the next round finds the list built for its own hearts.
        ml->goOutLegendHeartList();
    }
}

// The first heart's row reads whole and answers up to its top right corner,
// and the close button beside it closes the list.
TEST_F(MiddlemanScreen, TheCloseButtonLeavesTheFirstHeartWhole) {
    ml->gotoLegendHeartList(true);
    CMiddlemanChooseLegend* l = screen<CMiddlemanChooseLegend>(kHearts);
    ASSERT_NE(l, nullptr);
    frames(70);  // past the slide-in
    // The search finds the picture; the button that takes the touch is its parent.
    const std::vector<eng::Node*> found = scenequery::findByDescription(l, "\"btn_close_up.png\"");
    ASSERT_FALSE(found.empty());
    const auto* close = dynamic_cast<const MButton*>(found.front()->getParent());
    ASSERT_NE(close, nullptr);
    eng::TableViewCell* first = l->getTable()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // A cell's position is given in its parent's space, so the parent converts it. The result is
    // the cell's lower left corner in world coordinates.
    const eng::Vec2 corner = first->getParent()->convertToWorldSpace(first->getPosition());
    const eng::Size cell = l->getTable()->getDataSource()->tableCellSizeForIndex(l->getTable(), 0);
    // Its lines read whole inside it, each beside the next.
    EXPECT_EQ(layout::outside(first, eng::Rect(corner.x, corner.y, cell.width, cell.height)), std::vector<std::string>{});
    EXPECT_EQ(layout::overprints(first), std::vector<std::string>{});
    // Three units inside the top right corner, the part of the row closest to the close button.
    // Were the button's touch area to reach over it, the list would close and no row would be
    // selected.
    touchinjector::tap(corner.x + cell.width - 3, corner.y + cell.height - 3);
    frames(1);
    EXPECT_EQ(l->selectedIndex(), 0);
    ASSERT_NE(screen<CMiddlemanChooseLegend>(kHearts), nullptr);
    // The area that answers touches, not the picture's size; it has to lie wholly on the screen.
    const eng::Rect c = close->touchRect();
    EXPECT_TRUE(layout::inside(c, ScreenRect::GetScreenRect()));
    touchinjector::tap(c.getMidX(), c.getMidY());
    frames(2);
    EXPECT_EQ(screen<CMiddlemanChooseLegend>(kHearts), nullptr);
}

// ---------------------------------------------------------------- translation

class LegendTranslationScreen : public rootworld::NoWireFixture {
protected:
    // As in the plan's tests, requests left open by an earlier tap are ended first.
    void tap(const MButton* b) {
        taps::endOpenRequests();
        scouttaps::tap(b);
    }
    // The search result is written straight into the seek state. Its three players have the ids 10
    // to 12, and the last has pt 0 to show a player without a position.
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoPlayerLegendTranslation>(&CPlayerLegendTranslation::create);
        screens::fill<screens::Op::gotoPlayerSeek>(&CPlayerSeek::create);
        screens::fill<screens::Op::gotoSeekTeamPlayer>(&CUISeekTeamPlayer::create);
        SeekBlock& s = seek::state();
        // The slot the search was made for; the translation sends it as pos.
        s.soughtSlot = 1;
        for (int i = 0; i < 3; ++i) {
            SPlayerBaseInfo p;
            p.id = 10 + i;
            p.fname = "Legend " + std::to_string(i);
            p.pt = i == 2 ? 0 : 4;
            s.member.push_back(p);
        }
    }
};

// The seek screen and its result are opened beneath the translation, so that a success can be seen
// to close all three.
TEST_F(LegendTranslationScreen, TranslatesAndClosesTheSeekScreens) {
    ml->gotoPlayerSeek();
    ml->gotoSeekTeamPlayer();
    ml->gotoPlayerLegendTranslation(2);
    CPlayerLegendTranslation* t = screen<CPlayerLegendTranslation>(kTranslation);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->player().id, 12);
    EXPECT_EQ(t->positionLabel()->getString(), screenart::lang("c_PlayerLegend_position")) << "pt 0: no position";
    queued();
    tap(t->translateButton());
    // pos is the sought slot, 1, and hps the index the screen was opened with, 2; the player's id,
    // 12, is not sent.
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/exHeart&sid=s1&dbc=7&pos=1&hps=2&dbc=7"}));
    // As with the deal, the screen must outlive the dispatch of its own answer and closes in the
    // next frame.
    db->Dispatch(PT_PlayerLegendTranslation, nullptr);
    EXPECT_NE(screen<CPlayerLegendTranslation>(kTranslation), nullptr);
    frames(1);
    EXPECT_EQ(screen<CPlayerLegendTranslation>(kTranslation), nullptr);
    EXPECT_EQ(ml->getChildByTag(kResult), nullptr);
    EXPECT_EQ(ml->getChildByTag(kSeek), nullptr);

    // An index outside the result: the default player, the index still sent.
    ml->gotoPlayerLegendTranslation(5);
    // The earlier screen is gone, so the pointer has to be looked up again before use.
    t = screen<CPlayerLegendTranslation>(kTranslation);
    ASSERT_NE(t, nullptr);
    // The result holds three players, so index 5 finds none and the default player with id 0 is
    // shown.
    EXPECT_EQ(t->player().id, 0);
    tap(t->translateButton());
    EXPECT_EQ(queued(), (std::vector<std::string>{"qiutan/exHeart&sid=s1&dbc=7&pos=1&hps=5&dbc=7"}));
}
