// The experience-item page: the five rows and their count buttons, the
// experience bar (half full, a level beyond the table, clamped), the use
// call against the stand-in server, and answer 23 before any use.
#include <gtest/gtest.h>

#include <string>

#include "data/CLevel.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "squad/PlayerItem.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"
#include "PlayerPageWorld.h"

namespace {

// Drives the experience-item page through taps and answers and reads the results off its labels,
// buttons and bar. Tests put cards in the pack with own() and then call open(), which stores
// player 41 in the squad, opens his page and waits for it to stop moving. That order matters
// because the rows take their counts from the pack. Pack and squad both sit in the shared
// MNetData, so a test can change them behind an open page. The bar's arithmetic is also checked
// alone, without a page.
class PlayerItem : public playerpagetest::World {
protected:
    // Item ids 501 to 505 fill rows 0 to 4 in order, which is why the tests look for item 502 in
    // row 1. The old item store is dropped first so that it holds just these five.
    void SetUp() override {
        World::SetUp();
        ASSERT_TRUE(CLevel::share()->loadFromFile(GAME_FIXTURES "/data/level.xml"));  // the player row, a running total: 10, 20, 30, 40 a level
        ItemData::destroy();
        for (int id = 501; id <= 505; ++id) {
            auto* it = new Item();
            it->id = id;
            it->icon = "exp" + std::to_string(id);
            it->name = "Card " + std::to_string(id);
            ItemData::share()->addItem(std::to_string(id), it);
        }
        screens::fill<screens::Op::gotoMyPlayerItem>([](SPlayerBaseInfo p) { return playerItem::create(p); });
        startRoot();
        frames(2);
    }
    void TearDown() override {
        ItemData::destroy();
        CLevel::destroy();
        World::TearDown();
    }
    // The same record goes into the squad and to the page, so an answer that updates key 41 finds
    // a player to replace. Returns null when no page carries the tag, so callers assert before
    // using it.
    playerItem* open(int lv, int exp) {
        SPlayerBaseInfo p = player(41, 3, 0, 1);
        p.lv = lv;
        p.exp = exp;
        MNetData::share()->squad.players[41] = p;
        ml->gotoMyPlayerItem(p);
        auto* page = dynamic_cast<playerItem*>(ml->getChildByTag(1106));
        waitStill(page);
        return page;
    }
    // Fills both the map and the key list. Use a new key for each call: a repeated one overwrites
    // the map entry but is listed twice.
    static void own(int key, int id, int num) {
        SItemInfo i;
        i.key = key;
        i.id = id;
        i.num = num;
        i.bag = 1;
        MNetData::share()->bag.m_allItemInfo[key] = i;
        MNetData::share()->bag.m_allItemkey.push_back(key);
    }
    // The bar's share of its full width.
    static float barShare(MDoubleProgressBar* bar) {
        // Read the shown width before setProgress(1), which leaves the bar full: a second call on
        // the same bar would report 1. A bar with no width gives -1, which matches no expected
        // share and avoids dividing by zero.
        const float shown = bar->getBar()->getScaleX();
        bar->setProgress(1);
        const float full = bar->getBar()->getScaleX();
        return full == 0 ? -1 : shown / full;
    }
    static void expectButtons(const playeritem::SPlayerUseItemInfo& w, bool minus, bool plus, bool use) {
        EXPECT_EQ(w.minus->isEnabled(), minus);
        EXPECT_EQ(w.plus->isEnabled(), plus);
        EXPECT_EQ(w.use->isEnabled(), use);
    }
};

}  // namespace

TEST(PlayerItemBar, FractionGuardsAndClamps) {
    // A need of zero or less gives an empty bar instead of a division, and the rest is held
    // between 0 and 1: 15 of 30 is 0.5, 45 of 30 stops at 1 and -4 of 30 at 0.
    struct Case {
        int have, need;
        float share;
    } cases[] = {{15, 30, 0.5f}, {0, 0, 0.f}, {5, 0, 0.f}, {5, -3, 0.f}, {45, 30, 1.f}, {-4, 30, 0.f}, {30, 30, 1.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(playeritem::expFraction(c.have, c.need), c.share) << c.have << "/" << c.need;
}

TEST_F(PlayerItem, RowsCountButtonsAndTheBar) {
    own(7, 502, 3);
    playerItem* page = open(2, 20);  // 10 for level 1, then 10 of level 2's 20
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 5u);
    EXPECT_EQ(page->expText()->getString(), "10/20");
    EXPECT_FLOAT_EQ(barShare(page->expBar()), 0.5f);
    for (int r : {0, 2, 3, 4}) {
        EXPECT_EQ(page->rows()[r].count->getString(), "0") << r;
        expectButtons(page->rows()[r], false, false, false);
    }
    // A row starts with every owned card chosen, here 3. Minus goes off at 1, plus goes off at the
    // owned count, and a row with nothing owned has all three buttons off.
    const playeritem::SPlayerUseItemInfo& row = page->rows()[1];
    EXPECT_EQ(row.count->getString(), "3");
    EXPECT_EQ(row.name->getString(), "Card 502");
    expectButtons(row, true, false, true);  // all owned chosen: plus is off
    tap(row.minus);
    EXPECT_EQ(row.count->getString(), "2");
    expectButtons(row, true, true, true);
    tap(row.minus);
    EXPECT_EQ(row.count->getString(), "1");
    expectButtons(row, false, true, true);
    tap(row.minus);  // disabled: stays at 1
    EXPECT_EQ(row.count->getString(), "1");
}

TEST_F(PlayerItem, ALevelBeyondTheTableShowsAnEmptyBar) {
    // The table ends at level 4, so level 9 has no need to measure against. Both numbers read 0
    // and the 500 points do not show.
    playerItem* page = open(9, 500);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->expText()->getString(), "0/0");
    EXPECT_FLOAT_EQ(barShare(page->expBar()), 0.f);
}

// Another screen's use answers 23 too: before any use no row is re-read.
TEST_F(PlayerItem, AnswerBeforeAnyUseChangesNoRow) {
    own(7, 502, 3);
    playerItem* page = open(2, 25);
    ASSERT_NE(page, nullptr);
    MNetData::share()->bag.m_allItemInfo.clear();  // the pack emptied elsewhere
    MNetData::share()->squad.players[41].exp = 39;  // 9 of level 2
    // The answer is handed straight to the page without a tap on use, so lastUsedRow() is still
    // -1. Row 1 keeps its 3 although the pack is now empty.
    page->NetCmdReceived(PT_UsePackItem, nullptr);
    frames(2);
    EXPECT_EQ(page->lastUsedRow(), -1);
    EXPECT_EQ(page->rows()[1].count->getString(), "3");
    EXPECT_EQ(page->expText()->getString(), "9/20");
}

TEST_F(PlayerItem, UsingEveryCardAgainstServer) {
    own(7, 502, 3);
    // The upsert holds the player but no pack record, so the row can reach 0 only by the client
    // taking the three used cards off itself. Levels 1 and 2 take 10 + 20 = 30 points, which
    // leaves 55 - 30 = 25 of level 3's 30.
    server.answer("bag/onuse", R"({"code":0,"data":{"num":3},
        "upsert":{"H":[{"key":41,"lv":3,"exp":55,"name":"Nine"}]}})");
    playerItem* page = open(2, 25);
    ASSERT_NE(page, nullptr);
    tap(page->rows()[1].use);
    ASSERT_TRUE(settle());
    const auto reqs = server.requests();
    const auto use = std::find_if(reqs.begin(), reqs.end(), [](const auto& r) { return r.call == "bag/onuse"; });
    ASSERT_NE(use, reqs.end());
    EXPECT_EQ(use->param("key"), "7");
    EXPECT_EQ(use->param("num"), "3");
    EXPECT_EQ(use->param("HKey"), "41");
    EXPECT_EQ(page->player().lv, 3);
    EXPECT_NE(page->levelLabel()->getString().find('3'), std::string::npos);
    EXPECT_EQ(page->expText()->getString(), "25/30");
    EXPECT_EQ(page->rows()[1].count->getString(), "0");
    expectButtons(page->rows()[1], false, false, false);
}

// The table-view form builds the same rows into its cells.
TEST_F(PlayerItem, TableFormBuildsFiveRows) {
    own(7, 503, 2);
    // This form is built without a player or an opened page; the pack and the item store are
    // enough. Item 503 is the third id, hence row 2.
    PlayerItemConfig* list = PlayerItemConfig::create();
    ASSERT_NE(list, nullptr);
    ml->addChild(list, 5);
    frames(1);
    EXPECT_EQ(list->numberOfCellsInTableView(list->table()), 5u);
    ASSERT_EQ(list->rows().size(), 5u);
    ASSERT_NE(list->rows()[2].count, nullptr);
    EXPECT_EQ(list->rows()[2].count->getString(), "2");
    EXPECT_FALSE(list->onTouchBegan(nullptr));
    list->removeFromParent();
}
