// The ladder's screens on a root layer with nothing on the wire: what the
// main screen draws from the ladder state, its doors opening the side
// screens on their answers, the ranking's pages, the honour shop's goods
// and purchases, the honour log's zones, collection and claims, and the
// rank-range table read from a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossserver/CrossServiceFightConfig.h"
#include "crossserver/LadderWorld.h"
#include "data/ItemData.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

// Adds to the no-wire ladder fixture two known items and builders for ranking rows and shop goods.
// A test fills the shared ladder block first and opens the screen afterwards, so that the screen
// has its data to draw.
class LadderScreens : public ladderworld::Fixture {
protected:
    void SetUp() override {
        ladderworld::Fixture::SetUp();
        // Goods name their item by id inside a text such as "P:1001:5", so the table is keyed by
        // the id as text. An id outside this pair, such as 9999, stands for an item the table does
        // not hold.
        for (int id : {1001, 1101}) {
            auto* item = new Item();
            item->id = id;
            item->name = "Item " + std::to_string(id);
            item->icon = "i" + std::to_string(id);
            ItemData::share()->addItem(std::to_string(id), item);
        }
    }
    // Both tables are shared singletons. They are destroyed here so that items, or rank ranges
    // loaded by one test, do not reach the next one.
    void TearDown() override {
        ItemData::destroy();
        CrossServiceFightConfig::destroy();
        ladderworld::Fixture::TearDown();
    }
    // The row count n and the total tot are separate, so a last page can be set up with 2 rows out
    // of 20. The old rows are cleared first, or a shorter page would keep lines of the longer one.
    // Row i gets the uid 100 + i, so the ninth row is 108.
    static void sortRows(int n, int tot, int page, int size) {
        LadderBlock& b = block();
        b.mLadderSortRows.clear();
        for (int i = 0; i < n; ++i) b.mLadderSortRows[i] = TTsortRowMap{100 + i, "M" + std::to_string(i), "2", i, 900 - i};
        b.mLadderSortTot = tot;
        b.mLadderSortPage = page;
        b.mLadderSortSize = size;
    }
    // The price is a text whose middle part names the currency and whose last part is the amount:
    // "M:lryu:200" costs 200 lryu. A buy of 1 marks the row as already sold.
    static TTshopRowsMap goods(int id, const char* item, const char* price, int buy) {
        TTshopRowsMap g;
        g.id = id;
        g.item = item;
        g.price = price;
        g.buy = buy;
        return g;
    }
};

}  // namespace

// The screen is opened three times without being closed in between, with 14, 4 and 0 rows. It must
// draw 10, 4 and 0 lines, and each opening must leave one screen under the tag.
TEST_F(LadderScreens, TheMainScreenDrawsTheCardAndAtMostTenLines) {
    LadderBlock& b = block();
    b.mLadderLwin = {3, 1, 0};
    b.mLadderTime = {7, 0, 0};
    for (int rows : {14, 4, 0}) {
        sortRows(rows, rows, 1, 10);
        ml->gotoTiantisaiLayer();
        frames(2);
        TiantisaiLayer* t = screen<TiantisaiLayer>(1150);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->topLines(), std::min(rows, 10)) << rows;
        // 3 / (3 + 1 + 0) gives 75%.
        EXPECT_EQ(t->winRateLabel()->getString(), "75%");
        // rfind from position 0 tests for a prefix only, so text after the season's name does not
        // matter. The 7 is the first number of mLadderTime, and the rest is the text's key, which
        // stands untranslated here.
        EXPECT_EQ(t->seasonLabel()->getString().rfind("S7c_tiantisai_saiji", 0), 0u) << t->seasonLabel()->getString();
        EXPECT_TRUE(t->idle());
        EXPECT_EQ(countUnder(1150), 1);
    }
}

// Walks each side screen through its whole round: the tap queues one call, the answer swaps the
// main screen for the side screen, and closing that one asks for the ladder state again.
TEST_F(LadderScreens, EachDoorOpensItsScreenOnItsAnswer) {
    struct Door {
        MButton* (TiantisaiLayer::*button)() const;
        const char* call;
        MProtocolType answer;
        int tag;
    };
    // The call and the answer type of a row belong together: the screen under the row's tag is
    // expected once that answer has been dispatched. The buttons are held as member pointers
    // because each round has a new main screen.
    const Door doors[] = {{&TiantisaiLayer::sortButton, "ladder/sort", PT_TiantisaiSort, 1151},
                          {&TiantisaiLayer::shopButton, "ladder/shop_rows", PT_TiantisaiShopRows, 1152},
                          {&TiantisaiLayer::rewardButton, "ladder/lryulogs", PT_TiantisaiJL, 1153}};
    for (const Door& d : doors) {
        SCOPED_TRACE(d.call);
        ml->gotoTiantisaiLayer();
        frames(2);
        TiantisaiLayer* t = arrived<TiantisaiLayer>(1150);
        ASSERT_NE(t, nullptr);
        tapButton((t->*d.button)());
        // Reading the calls also empties the queue, so the later comparison with "ladder/info"
        // sees only what the close button sent.
        EXPECT_EQ(calls(), (std::vector<std::string>{d.call}));
        answer(d.answer);
        EXPECT_EQ(screen<TiantisaiLayer>(1150), nullptr);
        ASSERT_NE(ml->getChildByTag(d.tag), nullptr);
        // Its close reopens the main screen through the ladder's road.
        db->mOpenLadderPending = false;
        eng::Node* side = arrived<eng::Node>(d.tag);
        tapButton(buttonOf(side, "public_newcloseBtn.png"));
        EXPECT_EQ(ml->getChildByTag(d.tag), nullptr);
        EXPECT_TRUE(db->mOpenLadderPending);
        EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/info"}));
        answered();
    }
}

TEST_F(LadderScreens, TheRankingPagesAndItsOwnLine) {
    struct Case {
        int tot, size, page;
        int pages;
        bool previousSends, nextSends;
    };
    // The page count is the total divided by the page size, rounded up: 20 / 9 gives 3 and 18 / 9
    // gives exactly 2. A size of 0 must not be divided by and counts as one page, on which neither
    // button sends.
    const Case cases[] = {{20, 9, 1, 3, false, true}, {20, 9, 3, 3, true, false}, {18, 9, 2, 2, true, false},
                          {20, 0, 1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tot) + " at " + std::to_string(c.size) + ", page " + std::to_string(c.page));
        // Page 3 of 20 rows in nines holds the remaining 20 - 18 = 2 rows; the other cases get a
        // full page.
        sortRows(c.page == 3 ? 2 : 9, c.tot, c.page, c.size);
        // The own place is stored from zero and shown from one, so 0 is drawn as "1".
        block().mLadderSort1 = 0;
        ml->gotoTiantisaiSortLayer();
        frames(2);
        TiantisaiSortLayer* s = arrived<TiantisaiSortLayer>(1151);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pages(), c.pages);
        EXPECT_EQ(s->pageLabel()->getString(), std::to_string(c.page) + "/" + std::to_string(c.pages));
        EXPECT_EQ(s->linesDrawn(), c.page == 3 ? 2 : 9);
        EXPECT_EQ(s->ownPlace()->getString(), "1");
        tapButton(s->previousButton());
        EXPECT_EQ(calls(), c.previousSends ? std::vector<std::string>{"ladder/sort"} : std::vector<std::string>{});
        answered();
        // The tap on the previous button does not move the page by itself. On page 3 of 3 the next
        // button still sends nothing after it, because the shown page follows the ladder state and
        // not the taps.
        tapButton(s->nextButton());
        EXPECT_EQ(calls(), c.nextSends ? std::vector<std::string>{"ladder/sort"} : std::vector<std::string>{});
        answered();
        ml->goOutTiantisaiSortLayer();
        frames(1);
    }
}

// Under a full page the own name keeps a line of its own: the ninth row's
// foot and the own name's top each answer for their own manager.
TEST_F(LadderScreens, TheOwnLineStandsClearOfAFullPage) {
    sortRows(9, 20, 1, 9);
    // The own uid lies outside the rows' 100 to 108, so the own name can be told from the names in
    // the list by its tag.
    MNetData::share()->mUserInfo.name = "Coach";
    MNetData::share()->mUserInfo.uid = 4242;
    ml->gotoTiantisaiSortLayer();
    frames(70);  // the opening movement has ended
    TiantisaiSortLayer* s = arrived<TiantisaiSortLayer>(1151);
    ASSERT_NE(s, nullptr);
    // A name button carries its manager's uid as its tag, and the same uid is the key of the call
    // it sends.
    auto name = [s](int uid) -> MLabelButton* {
        for (MLabelButton* b : scenequery::findAll<MLabelButton>(s))
            if (b->getTag() == uid) return b;
        return nullptr;
    };
    ASSERT_NE(name(108), nullptr);
    ASSERT_NE(name(4242), nullptr);
    // The taps land one unit inside the two edges that face each other, with y growing upwards:
    // the bottom of the ninth name and the top of the own name. If the touch areas overlapped
    // there, one tap could ask for the wrong uid.
    const eng::Rect ninth = name(108)->touchRect(), own = name(4242)->touchRect();
    answered();
    touchinjector::tap(ninth.getMidX(), ninth.getMinY() + 1);
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"user/info&sid=s1&dbc=7&key=108"}));
    answered();
    touchinjector::tap(own.getMidX(), own.getMaxY() - 1);
    frames(1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"user/info&sid=s1&dbc=7&key=4242"}));
}

// Page 2 is asked for but the answer says page 3, and the label shows 3: the number comes from the
// answer. The count stays at the 3 pages worked out from the first total of 20, since a total of 0
// must not shrink it.
TEST_F(LadderScreens, ALaterPageAnswerRedrawsAndKeepsThePageCount) {
    sortRows(9, 20, 1, 9);
    ml->gotoTiantisaiSortLayer();
    frames(2);
    TiantisaiSortLayer* s = arrived<TiantisaiSortLayer>(1151);
    ASSERT_NE(s, nullptr);
    tapButton(s->nextButton());
    EXPECT_NE(queued().front().find("&page=2&size=9"), std::string::npos);
    sortRows(2, 0, 3, 9);  // an answer whose total says nothing
    answer(PT_TiantisaiSort);
    EXPECT_EQ(s->linesDrawn(), 2);
    EXPECT_EQ(s->pageLabel()->getString(), "3/3");
}

// Follows the rows from the first drawing through a purchase and a paid refresh, checking after
// each step which buy buttons are on.
TEST_F(LadderScreens, TheShopMarksWhatIsSoldAndBuysByTheRowId) {
    LadderBlock& b = block();
    // The rows get the ids 41 to 46, which differ from their indexes, so a purchase sent by index
    // would be noticed. Only index 1 starts as sold.
    for (int i = 0; i < 6; ++i) b.mLadderShopRows[i] = goods(41 + i, "P:1001:5", "M:lryu:200", i == 1 ? 1 : 0);
    b.mLadderShopRows[5] = goods(46, "P:9999:1", "M:qiubi:80", 0);  // an item the table does not hold
    b.mLadderShopTtl = 3725;
    MNetData::share()->lryu = 1000;
    ml->gotoTiantisaiShopLayer();
    frames(2);
    TiantisaiShopLayer* s = arrived<TiantisaiShopLayer>(1152);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->buyButtons().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s->soldStamps().at(i), i == 1) << i;
        EXPECT_EQ(s->buyButtons().at(i)->isEnabled(), i != 1) << i;
    }
    // The honour word under an honour price only.
    EXPECT_NE(scenequery::findByText(s, "c_tiantisai_shop_ttryType"), nullptr);

    // Index 4 is the row with id 45, the id the call must carry.
    MButton* fifth = s->buyButtons().at(4);
    tapButton(fifth);
    const std::vector<std::string> q = queued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NE(q[0].find("ladder/shop_buy&sid=s1&dbc=7&id=45"), std::string::npos) << q[0];
    MNetData::share()->lryu = 800;  // as the purchase's money list leaves it
    answer(PT_TiantisaiShopBuy);
    // The test has not touched any row's buy flag since the screen opened, so row 4 turns off
    // because of the purchase itself, while row 1 stays sold from the start.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s->buyButtons().at(i)->isEnabled(), i != 1 && i != 4) << i;
    EXPECT_TRUE(s->soldStamps().at(4));
    EXPECT_EQ(s->honourLabel()->getString(), "800");

    // A paid refresh asks first; its answer can sell every row with buy 0 again.
    tapButton(s->refreshButton());
    // The question is a two-button dialog, and its right button confirms. The refresh call is
    // expected only after that tap.
    Dialog* ask = dialog(DialogOps::kTagTwoButtonDialog);
    ASSERT_NE(ask, nullptr);
    EXPECT_NE(scenequery::findByText(ask, "c_tiantisai_shop_refreshQZ"), nullptr);
    taps::endMoves();  // the question grown to its size
    tapButton(ask->getRightButton());
    EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/shop_rows"}));
    // Rows 1 and 4 were shown as sold. With each flag back at 0 the answer must turn their buttons
    // on again, so no sold mark may outlive the refresh.
    for (int i = 0; i < 6; ++i) b.mLadderShopRows[i].buy = 0;
    answer(PT_TiantisaiShopRows);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(s->buyButtons().at(i)->isEnabled()) << i;
}

// 3725 seconds are 1 h 2 min 5 s. The label stands at zero until the first whole second has passed
// and then shows 3724, which is "01:02:04".
TEST_F(LadderScreens, TheShopCountdownCountsWholeSecondsToZero) {
    block().mLadderShopTtl = 3725;
    ml->gotoTiantisaiShopLayer();
    frames(2);
    TiantisaiShopLayer* s = screen<TiantisaiShopLayer>(1152);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->countdownLabel()->getString(), "00:00:00");
    seconds(1.05);
    EXPECT_EQ(s->countdownLabel()->getString(), "01:02:04");
    // The screen is closed and opened again so that it starts from the new time. Five seconds are
    // more than the two left: the count must stop at 0, not go negative, and running out must
    // queue no call.
    block().mLadderShopTtl = 2;
    ml->goOutTiantisaiShopLayer();
    ml->gotoTiantisaiShopLayer();
    frames(2);
    s = screen<TiantisaiShopLayer>(1152);
    seconds(5);
    EXPECT_EQ(s->secondsLeft(), 0);
    EXPECT_EQ(s->countdownLabel()->getString(), "00:00:00");
    EXPECT_TRUE(calls().empty());
}

// A rank picks one row, and several ranks can share a row: 7 falls in row 5, 2000 in row 14, and
// 2001 in the last row, 15. Rank 0 means no place and offers nothing, and neither does rank 3
// without an award.
TEST_F(LadderScreens, TheRewardTableOffersTheClaimOfTheRankRowOnly) {
    struct Case {
        int rank;
        bool award;
        int row;  // the row with an enabled claim, -1 none
    };
    const Case cases[] = {{1, true, 0}, {7, true, 5}, {2000, true, 14}, {2001, true, 15}, {0, true, -1},
                          {3, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        block().mLadderLogOrder = c.rank;
        block().mLadderLogAward = c.award;
        TiantisaiJLOption* o = TiantisaiJLOption::create(5);
        ASSERT_NE(o, nullptr);
        ml->addChild(o);
        for (int r = 0; r < TiantisaiJLOption::kRows; ++r) {
            // The cells are asked for directly from the table's source, so rows outside the
            // visible part are checked as well.
            eng::TableViewCell* cell = o->tableCellAtIndex(o->getTable(), static_cast<unsigned>(r));
            auto* claim = dynamic_cast<MButton*>(cell->getChildByTag(TiantisaiJLOption::kTagClaim));
            ASSERT_NE(claim, nullptr) << r;
            EXPECT_EQ(claim->isEnabled(), r == c.row) << r;
        }
        o->removeFromParentAndCleanup(true);
    }
    // Each entry is a row with its two amounts. In these rows the second is a thousand times the
    // first: row 5 gives 550 and 550000.
    const std::array<int, 4> amounts[] = {{0, 1000, 1000000, 0}, {5, 550, 550000, 0}, {15, 50, 50000, 0}};
    for (const auto& a : amounts) {
        EXPECT_EQ(TiantisaiJLOption::firstAmount(a[0]), a[1]);
        EXPECT_EQ(TiantisaiJLOption::otherAmount(a[0]), a[2]);
    }
}

// The claim button goes off at the tap, before any answer, which keeps a second tap from claiming
// twice. A failure must therefore turn it on again, and a success must leave it off even after the
// table is rebuilt.
TEST_F(LadderScreens, AClaimRefusedIsOfferedAgainAndAClaimAnsweredNoMore) {
    block().mLadderLogOrder = 1;
    block().mLadderLogAward = true;
    ml->gotoTiantisaiJLLayer();
    frames(2);
    TiantisaiJLLayer* l = arrived<TiantisaiJLLayer>(1153);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->option(), nullptr);
    MButton* claim = l->option()->claimButton(0);
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->isEnabled());
    tapButton(claim);
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/award"}));
    db->DispatchFailed(PT_TiantisaiJLAward);
    frames(2);
    // The button is looked up again instead of using the earlier pointer, which would dangle if
    // the failure had rebuilt the table.
    ASSERT_NE(l->option()->claimButton(0), nullptr);
    EXPECT_TRUE(l->option()->claimButton(0)->isEnabled());

    answered();  // the refusal gave touch back
    tapButton(l->option()->claimButton(0));
    // Drops the second claim's call from the queue, so that the zone call is the only one found
    // below.
    calls();
    // The packet is parsed before its answer is dispatched, so the ladder state already holds the
    // result when the screen hears of it.
    db->ParseTiantisaiJLAwardPacket(std::string(R"({"code":0,"data":{}})"));
    answer(PT_TiantisaiJLAward);
    // A zone answer rebuilds the table: the claimed reward is not offered twice.
    tapButton(l->previousButton());
    EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/lryulogs"}));
    answer(PT_TiantisaiJL);
    ASSERT_NE(l->option(), nullptr);
    EXPECT_EQ(l->option()->zone(), 4);
    // The rank is still 1, so only the spent award keeps this row's claim off.
    EXPECT_FALSE(l->option()->claimButton(0)->isEnabled());
}

TEST_F(LadderScreens, TheZonesStopAtOneAndFiveAndCollectingTurnsItsButtonOff) {
    for (int honour : {0, 240}) {
        SCOPED_TRACE(honour);
        block().mLadderLogLryu = honour;
        ml->gotoTiantisaiJLLayer();
        frames(2);
        TiantisaiJLLayer* l = arrived<TiantisaiJLLayer>(1153);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->collectButton()->isEnabled(), honour > 0);
        EXPECT_EQ(l->zoneLabel()->getString(), "S5c_tiantisai_jiangli_saiqu");
        tapButton(l->nextButton());
        EXPECT_TRUE(calls().empty());  // no zone above 5
        size_t asked = 0;
        // Four taps lead from zone 5 down to 1, and each must send its own call, so 4 are counted
        // in all.
        for (int z = 4; z >= 1; --z) {
            tapButton(l->previousButton());
            asked += calls().size();
            answered();
        }
        EXPECT_EQ(asked, 4u);
        tapButton(l->previousButton());
        EXPECT_TRUE(calls().empty());  // none below 1
        EXPECT_EQ(l->zone(), 1);
        EXPECT_EQ(l->zoneLabel()->getString(), "S1c_tiantisai_jiangli_saiqu");
        if (honour > 0) {
            tapButton(l->collectButton());
            EXPECT_EQ(calls(), (std::vector<std::string>{"ladder/lryuget"}));
            answer(PT_TiantisaiJLGet);
            // Only the button changes on this answer: the label keeps the 240 that the state still
            // holds.
            EXPECT_FALSE(l->collectButton()->isEnabled());
            EXPECT_EQ(l->honourLabel()->getString(), "240");
        }
        ml->goOutTiantisaiJLLayer();
        frames(1);
    }
}

// The count of 3 is taken by id: the two records with id 2 make one row, and the records with ids
// 4 and 9 make none.
TEST_F(LadderScreens, TheRankRangesTableSkipsShortRecordsAndCaptionsTheRows) {
    CrossServiceFightConfig* c = CrossServiceFightConfig::share();
    ASSERT_TRUE(c->loadFromFile(std::string(GAME_FIXTURES) + "/crossserver/crossServiceFight_config.xml"));
    ASSERT_EQ(c->rows().size(), 3u);
    ASSERT_NE(c->getEquipMakeConfigInfoByItemID(1), nullptr);
    EXPECT_EQ(c->getEquipMakeConfigInfoByItemID(1)->label, "First");
    EXPECT_EQ(c->getEquipMakeConfigInfoByItemID(1)->extra, "a");
    EXPECT_EQ(c->getEquipMakeConfigInfoByItemID(2)->label, "Second again");  // the later record stands
    EXPECT_EQ(c->getEquipMakeConfigInfoByItemID(4), nullptr);                // too short to read
    EXPECT_EQ(c->getEquipMakeConfigInfoByItemID(9), nullptr);                // not under the first child

    // The table is created after the file is loaded, so its rows take their captions from the
    // loaded records. "x1000" is the first row's first amount.
    TiantisaiJLOption* o = TiantisaiJLOption::create(5);
    ASSERT_NE(o, nullptr);
    ml->addChild(o);
    EXPECT_NE(scenequery::findByText(o, "First"), nullptr);
    EXPECT_NE(scenequery::findByText(o, "Second again"), nullptr);
    EXPECT_NE(scenequery::findByText(o, "x1000"), nullptr);
    o->removeFromParentAndCleanup(true);
}
