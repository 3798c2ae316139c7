// The black market's screen with nothing on the wire: the slots as drawn
// and undrawn, the draw animation, the sign prompt, the turntable's ring
// with cells whose prizes the item table lacks, the light run of a spin and
// what it ends with, the rank redraw and its page buttons, and the card of
// a market slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "city/FuncPromptDialog.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "framework/MLanguage.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "scout/BlackMarketState.h"
#include "scout/CBlackMarket.h"
#include "scout/SeekPlayerInfo.h"
#include "ScoutTaps.h"
#include "support/RootWorld.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Child tags under which the tests look up the market, the prize box and the prompt dialog.
constexpr int kMarket = 1092, kPrompt = 1017, kFuncPrompt = 1010;

// With no network, an answer comes in two steps: the test parses a text, or sets the block
// directly, and then dispatches the packet type so that the screen reads the block. Time passes
// only when a test steps the director through run().
class BlackMarketScreen : public rootworld::NoWireFixture {
protected:
    void tap(const MButton* b) {
        taps::endOpenRequests();
        scouttaps::tap(b);
    }
    void SetUp() override {
        NoWireFixture::SetUp();
        screens::fill<screens::Op::gotoBlackMarket>(&CBlackMarket::create);
        prompts.clear();
        // Notes the arguments and still creates the real dialog, so a test can check both the text
        // asked for and the child that appears.
        screens::fill<screens::Op::gotoFuncPromptDialog>([this](int type, std::string a, std::string b, std::string c) {
            prompts.push_back(std::to_string(type) + "|" + a + "|" + b + "|" + c);
            return FuncPromptDialog::create(type, a, b, c);
        });
        // The item table is shared, so it is replaced by one that knows just 1001 and 979. Item
        // 4242, used further down, is missing on purpose, and TearDown removes the small table
        // again.
        ItemData::destroy();
        ASSERT_TRUE(ItemData::share()->loadFromBytes(
            "<root><row><id>1001</id><icon>ball</icon><type>2</type><name>Ball</name></row>"
            "<row><id>979</id><icon>gold</icon><type>2</type><name>Gold ball</name></row></root>"));
        MNetData::share()->money.hsjy = 4321.9;
        // Slots 0 and 2 start undrawn and slot 1 holds Ana. Her type 3 and quality 4 come back
        // later in the sign prompt.
        db->ParseBlackMarketInfo(std::string(R"({"code":0,"data":[{"sub":"M:hsjy:1200"},
            {"hero":{"id":5,"key":0,"name":"Ana","pt":2,"AP":640,"qlv":4,"type":3},"sub":"M:hsjy:900"},
            {"sub":"M:hsjy:1500"}]})"));
    }
    void TearDown() override {
        ItemData::destroy();
        NoWireFixture::TearDown();
    }
    static BlackMarketBlock& b() { return blackmarket::block(); }
    std::vector<std::string> prompts;
    CBlackMarket* market() const { return screen<CBlackMarket>(kMarket); }
    // `seconds` of game time in frames of `dt`.
    void run(double seconds, double dt) {
        // Rounds to the nearest frame count: 0.15 / 0.05 can land just under 3, and plain
        // truncation would then run two frames instead of three.
        const int n = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1, dt);
    }
    // The turntable page with twelve cells; the cells in `unknown` name an
    // item the table lacks.
    void turntable(const std::vector<int>& unknown) {
        std::string list;
        for (int id = 1; id <= 12; ++id) {
            bool missing = false;
            for (int u : unknown) missing = missing || u == id;
            list += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"type":0,"award":")" +
                    (missing ? "P:4242:1" : "P:1001:2") + R"("})";
        }
        // The cells are parsed before the screen opens, so its first request, lotShow, can be
        // answered by a bare dispatch. That answer makes the screen ask for the reward config,
        // which is left open here for the test to answer.
        db->ParseGetBlackMarketTurnTableInfo(std::string(R"({"code":0,"data":{"list":[)") + list + "]}}");
        ml->gotoBlackMarket(false);
        ASSERT_NE(market(), nullptr);
        EXPECT_EQ(queued(), (std::vector<std::string>{"hsjy/lotShow&sid=s1&dbc=7"}));
        answer(PT_GetBlackMarketTurnTableInfo);
        EXPECT_EQ(queued(), (std::vector<std::string>{"init/config&sid=s1&dbc=7&key=qiutan%40lotAdd"}));
    }
    // A spin answer winning cell `won`.
    void spin(int won, bool goldBall) {
        // Sets the result directly instead of going through the parser, so whatever is queued
        // afterwards comes from the screen.
        b().mTurnTableWonId = won;
        b().mTurnTableWonGoldBall = goldBall;
        answer(PT_DoBlackMarketTurnTable);
    }
};

}  // namespace

TEST(BlackMarketLightRun, StepsAndStop) {
    struct Case { int lit, won, cells, steps; };
    // The run is the way forward to the won cell plus three full rounds. From 5 to 2 on 12 cells
    // that is 9 + 36 = 45; from 3 to 1 on 5 cells it is 3 + 15 = 18. A lit or won cell off the
    // ring, or a ring without cells, gives 0.
    for (const Case& c : std::vector<Case>{{5, 2, 12, 45},   // 9 to the won cell, then three rounds
                                           {2, 2, 12, 36},   // three full rounds
                                           {1, 12, 12, 47},
                                           {3, 1, 5, 18},
                                           {1, 0, 12, 0},    // no such cell: no run
                                           {1, 13, 12, 0},
                                           {0, 3, 12, 0},
                                           {1, 1, 0, 0}}) {
        EXPECT_EQ(blackmarket::lightSteps(c.lit, c.won, c.cells), c.steps) << c.lit << " " << c.won << " " << c.cells;
    }
    EXPECT_EQ(blackmarket::shownHsjy(1234.99), 1234);
    // Amounts are held within a range before they become an integer: a huge one stops at the cap
    // and a negative one shows as 0.
    EXPECT_EQ(blackmarket::shownHsjy(1e300), 9200000000000000000LL);
    EXPECT_EQ(blackmarket::shownHsjy(-1e300), 0);
}

TEST_F(BlackMarketScreen, SlotsDrawAndSign) {
    ml->gotoBlackMarket(true);
    CBlackMarket* m = market();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hsjyLabel()->getString(), "4321");
    ASSERT_EQ(m->slots().size(), 3u);
    const CBlackMarket::SBlackMarketPlayerInfo& s0 = m->slots()[0];
    // An undrawn slot shows a placeholder whose text key counts from 1, so slot 0 uses
    // randomPlayer1.
    EXPECT_EQ(s0.name->getString(), MLanguage::share()->getLocalLang("c_blackMarket_randomPlayer1"));
    EXPECT_NE(s0.price->getString().find("1200"), std::string::npos);
    // An undrawn slot offers the draw button; a drawn one offers sign and info in its place.
    EXPECT_TRUE(s0.draw->isVisible());
    EXPECT_FALSE(s0.sign->isVisible());
    EXPECT_FALSE(s0.info->isVisible());
    EXPECT_EQ(m->slots()[1].name->getString(), "Ana");
    EXPECT_TRUE(m->slots()[1].sign->isVisible());
    EXPECT_FALSE(m->slots()[1].draw->isVisible());
    EXPECT_EQ(m->slots()[2].stars.size(), 6u);  // slot i has i + 4 stars

    // Draw slot 0: the answer cycles the faces for 2 s, then the player shows.
    tap(s0.draw);
    EXPECT_EQ(queued(), (std::vector<std::string>{"hsjy/buy&sid=s1&dbc=7&id=0"}));
    // The winner, id 12, is the second of three faces, so "F1" can show up during the animation
    // but must not be what remains at the end.
    db->ParseBuyBlackMarketPlayer(std::string(R"({"code":0,"data":{"id":12,"pos":0,"sub":"M:hsjy:1300","heros":[
        {"id":11,"name":"F1"},{"id":12,"name":"Won"},{"id":13,"name":"F3"}]},"upsert":{"M":"M:hsjy:3000"}})"));
    db->Dispatch(PT_BuyBlackMarketPlayer, nullptr);
    EXPECT_EQ(m->slots()[0].name->getString(), MLanguage::share()->getLocalLang("c_blackMarket_randomPlayer1"))
        << "nothing happens inside the dispatch";
    // The dispatch changed nothing visible; this first frame takes up the answer, starts the
    // animation and shows the new money.
    run(0.05, 0.05);
    EXPECT_TRUE(m->drawing());
    EXPECT_EQ(m->hsjyLabel()->getString(), "3000");
    // The other slot's draw button is locked while the animation runs and comes back at the end.
    EXPECT_FALSE(m->slots()[2].draw->isEnabled());
    run(0.2, 0.05);
    EXPECT_EQ(m->slots()[0].name->getString(), "F1");
    run(1.0, 0.05);
    EXPECT_TRUE(m->drawing());
    // 0.05 + 0.2 + 1.0 + 0.85 makes 2.1 s, just past the 2 s of the animation; the check before it
    // stood at 1.25 s.
    run(0.85, 0.05);
    EXPECT_FALSE(m->drawing());
    EXPECT_EQ(m->slots()[0].name->getString(), "Won");
    EXPECT_TRUE(m->slots()[0].sign->isVisible());
    EXPECT_TRUE(m->slots()[0].info->isVisible());
    EXPECT_TRUE(m->slots()[2].draw->isEnabled());

    // The card of a market slot reads source 1.
    EXPECT_EQ(seekcard::playerFrom(0, 1).name, "Won");
    EXPECT_EQ(seekcard::playerFrom(1, 1).name, "Ana");
    // There is no slot 7, so the card gets the default player with id 0.
    EXPECT_EQ(seekcard::playerFrom(7, 1).id, 0);

    // Sign slot 1: the prompt names the player's type and quality, the slot
    // is undrawn again with its price.
    tap(m->slots()[1].sign);
    EXPECT_EQ(queued(), (std::vector<std::string>{"hsjy/qianyue&sid=s1&dbc=7&id=1"}));
    db->ParseSignBlackMarketPlayerPacket(
        std::string(R"({"code":0,"data":{"pos":1},"upsert":{"H":[{"id":5,"key":55,"name":"Ana"}]}})"));
    answer(PT_SignBlackMarketPlayer);
    // The answer's H entry has neither type nor quality, and the parse has already emptied slot 1,
    // so the 3 and the 4 must have been kept from before the parse.
    EXPECT_EQ(prompts, (std::vector<std::string>{"9|3_4||"})) << "the signed player's type and quality";
    EXPECT_NE(ml->getChildByTag(kFuncPrompt), nullptr);
    EXPECT_EQ(m->slots()[1].name->getString(), MLanguage::share()->getLocalLang("c_blackMarket_randomPlayer2"));
    EXPECT_NE(m->slots()[1].price->getString().find("900"), std::string::npos);
    // The squad files the player under the key from the answer, 55, and not under the 0 she had in
    // the market.
    EXPECT_EQ(MNetData::share()->squad.players.count(55), 1u);
}

TEST_F(BlackMarketScreen, RingKeepsCellsLightsAndPlacesAligned) {
    turntable({3, 7});
    CBlackMarket* m = market();
    EXPECT_EQ(m->cellCount(), 12);
    ASSERT_EQ(m->lights().size(), 12u);
    // Cells 3 and 7 name the unknown item and get no light, but their places stay in the list as
    // null. That keeps light i belonging to cell i + 1; leaving them out would shift all the later
    // ones.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m->lights()[static_cast<size_t>(i)] == nullptr, i == 2 || i == 6) << i;
    // The tab of the page being shown is hidden, and the other one offers the way back.
    EXPECT_FALSE(m->turnTableTab()->isVisible());
    EXPECT_TRUE(m->marketTab()->isVisible());
    for (const auto& s : m->slots()) EXPECT_FALSE(s.frame->isVisible());

    // Lit 1, won 5: 4 + 36 steps of 0.1 s.
    spin(5, false);
    EXPECT_EQ(m->lightStepsLeft(), 40);
    EXPECT_FALSE(m->spinButton()->isEnabled());
    // 39 frames of 0.1 s cannot finish 40 steps, so no prize box may show yet. The short frames
    // that follow carry the time past 4.0 s.
    run(3.9, 0.1);
    EXPECT_GT(m->lightStepsLeft(), 0);
    EXPECT_EQ(ml->getChildByTag(kPrompt), nullptr);
    run(0.15, 0.05);
    EXPECT_EQ(m->lightStepsLeft(), 0);
    EXPECT_EQ(m->litCell(), 5);
    // Index 4 is cell 5, where the run ends, and the starting cell 1 must have gone dark.
    EXPECT_TRUE(m->lights()[4]->isVisible());
    EXPECT_FALSE(m->lights()[0]->isVisible());
    EXPECT_TRUE(m->spinButton()->isEnabled());
    EXPECT_NE(ml->getChildByTag(kPrompt), nullptr) << "an item win shows the prize box";
    EXPECT_TRUE(queued().empty());
    // The box is closed here so that finding none after the next spin says something about that
    // spin.
    ml->hideItemPromptBox();

    // Lit 5, won 2: 9 + 36 steps; through the cell without a light (7).
    spin(2, true);
    EXPECT_EQ(m->lightStepsLeft(), 45);
    // 46 frames for 45 steps leave one to spare.
    run(4.6, 0.1);
    EXPECT_EQ(m->litCell(), 2);
    EXPECT_TRUE(m->lights()[1]->isVisible());
    EXPECT_EQ(ml->getChildByTag(kPrompt), nullptr) << "a gold ball shows no prize box";
    // A gold ball win asks for the first rank page again, since the win may change the ranking.
    EXPECT_EQ(queued(), (std::vector<std::string>{"hsjy/lotRank&sid=s1&dbc=7&pag=1"}));

    // A won id off the ring lights nothing and frees the spin at once.
    for (int won : {0, 13}) {
        spin(won, true);
        EXPECT_EQ(m->lightStepsLeft(), 0);
        EXPECT_EQ(m->litCell(), 2);
        EXPECT_TRUE(m->spinButton()->isEnabled());
        // Called for its effect of emptying the queue; the result is not looked at.
        queued();
    }
}

TEST_F(BlackMarketScreen, RewardsAndRankPages) {
    turntable({});
    // The first row mixes known prizes with the unknown 4242, and the reward frame must still be
    // built.
    db->ParseGetBlackMarketTurnTableRankConfig(std::string(R"({"code":0,"data":[
        {"id":1,"start":1,"end":1,"award":"P:1001:10,P:4242:1,P:979:2"},{"id":5,"start":9,"end":20,"award":"P:1001:1"}]})"));
    answer(PT_GetBlackMarketTurnTableRankConfig);
    CBlackMarket* m = market();
    ASSERT_NE(m->rewardFrame(), nullptr);
    // Last link of the chain: the cells' answer asks for the config, and the config's answer asks
    // for rank page 1.
    EXPECT_EQ(queued(), (std::vector<std::string>{"hsjy/lotRank&sid=s1&dbc=7&pag=1"}));

    struct Case {
        const char* body;
        const char* page;
        bool lastOn, nextOn;
        const char* ownRank;  // "" : not ranked
        size_t rows;
    };
    // The order of the rows matters: the third has no `self` and must still show the unranked
    // state left by the second. Ranks count from 0, so sort 0 is shown as "1" and -1 means not
    // ranked.
    const std::vector<Case> cases = {
        {R"({"code":0,"data":{"self":{"sort":0,"num":7},"size":1,"page":1,"list":[{"uid":1,"name":"A","sort":0,"num":7}]}})",
         "1/1", false, false, "1", 1},
        {R"({"code":0,"data":{"self":{"sort":-1,"num":0},"size":3,"page":2,"list":[{"sort":9,"name":"J"},{"sort":10}]}})",
         "2/3", true, true, "", 2},
        // Without `self` the own rank stays as it was.
        {R"({"code":0,"data":{"size":3,"page":3,"list":[]}})", "3/3", true, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        db->ParseGetBlackMarketTurnTableRankInfo(std::string(c.body));
        answer(PT_GetBlackMarketTurnTableRankInfo);
        EXPECT_EQ(m->pageLabel()->getString(), c.page);
        // The "last" button goes one page back, so it is on from page 2 upwards; "next" is on
        // while the page is below the page count.
        EXPECT_EQ(m->lastPageButton()->isEnabled(), c.lastOn);
        EXPECT_EQ(m->nextPageButton()->isEnabled(), c.nextOn);
        const bool ranked = *c.ownRank != '\0';
        EXPECT_EQ(m->notInRankImage()->isVisible(), !ranked);
        EXPECT_EQ(m->ownRankLabel()->isVisible(), ranked);
        if (ranked) {
            EXPECT_EQ(m->ownRankLabel()->getString(), c.ownRank);
        }
        size_t shown = 0;
        // The row widgets are reused between pages, so it is the visible names that are counted
        // and not the size of the list.
        for (const auto& r : m->rankRows()) shown += r.name->isVisible();
        EXPECT_EQ(shown, c.rows);
    }
    // Page 3 was empty and merely hid the rows, so the first one still holds its text from page 2.
    EXPECT_EQ(m->rankRows()[0].place->getString(), "10");  // last shown page 2: sort 9 is place 10
    tap(m->nextPageButton());  // disabled on the last page
    tap(m->lastPageButton());
    // A single request proves that the disabled button did nothing; the other one asks for 3 - 1 =
    // 2.
    EXPECT_EQ(queued(), (std::vector<std::string>{"hsjy/lotRank&sid=s1&dbc=7&pag=2"}));

    // Back to the market and in again: only the rank page is asked for.
    tap(m->marketTab());
    EXPECT_TRUE(m->slots()[0].frame->isVisible());
    EXPECT_FALSE(m->turnTableFrame()->isVisible());
    tap(m->turnTableTab());
    // Page 3 and not 2: the request for page 2 was never answered, so 3 is still the page held.
    // The cells and rewards are already there and are not asked for again.
    EXPECT_EQ(queued(), (std::vector<std::string>{"hsjy/lotRank&sid=s1&dbc=7&pag=3"}));
    EXPECT_TRUE(m->rankFrame()->isVisible());
}

TEST_F(BlackMarketScreen, OpensOnAnEmptyMarket) {
    // Throws away the slots and the money that SetUp put in, so the screen has to open with
    // nothing to show.
    MNetData::destroy();
    ml->gotoBlackMarket(true);
    ASSERT_NE(market(), nullptr);
    EXPECT_TRUE(market()->slots().empty());
    EXPECT_EQ(market()->hsjyLabel()->getString(), "0");
    answer(PT_DoBlackMarketTurnTable);  // a spin before any turntable
    // Both answers are dispatched with nothing parsed, so the screen has to cope with a spin
    // without cells and a rank page without entries.
    answer(PT_GetBlackMarketTurnTableRankInfo);
    EXPECT_NE(market(), nullptr);
}
