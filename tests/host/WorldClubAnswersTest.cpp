// The hegemony window and the club league's shop as a player walks them in
// the city `host city` enters, on the stand-in account's scripted answers.
#include <gtest/gtest.h>

#include "CityWorld.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "worldclub/HegemonyMatch.h"
#include "worldclub/ItemExchange.h"
#include "worldclub/WorldClubLeague.h"

namespace {

constexpr int kHegemony = 1049;
constexpr int kLeagueBoard = 1039;
constexpr int kLeagueShop = 1041;
// An index into shortcuts(), counted from zero, so the board must hold at least nine of them; the
// shop test checks the size before it reads this place.
constexpr size_t kChipExchange = 8;  // the board's shortcut

class WorldClubAnswers : public cityworld::Fixture {};

TEST_F(WorldClubAnswers, TheHegemonyDrawShowsItsClubsAndTakesOneBet) {
    // As the world club arena's hegemony door opens it: the club's own group.
    ASSERT_TRUE(open([] { MyDatabase::share()->RHegemonyMatchGetInfoPacket(""); }, kHegemony));
    auto* hegemony = dynamic_cast<HegemonyMatch*>(screen(kHegemony));
    ASSERT_NE(hegemony, nullptr);
    EXPECT_EQ(hegemony->levelName(), "C");
    // The panels and their labels are pointers that may be null, so this panel and its first label
    // are checked before the names are read; a missing one then ends the test instead of crashing
    // it.
    ASSERT_NE(hegemony->preFourPanels()[0], nullptr);
    ASSERT_NE(hegemony->preFourPanels()[0]->nameA, nullptr);
    EXPECT_EQ(hegemony->preFourPanels()[0]->nameA->getString(), "Hillcrest");
    EXPECT_EQ(hegemony->preFourPanels()[0]->nameB->getString(), "Bay Rangers");
    ASSERT_NE(hegemony->preFourPanels()[3], nullptr);
    EXPECT_EQ(hegemony->preFourPanels()[3]->nameB->getString(), "Old Mill");

    ASSERT_TRUE(tap(hegemony->tab(HegemonyMatch::kBet)));
    ASSERT_EQ(hegemony->currentTab(), HegemonyMatch::kBet);
    ASSERT_NE(hegemony->betButton(1), nullptr);
    ASSERT_TRUE(hegemony->betButton(1)->isEnabled());
    // Read with the bet tab already open and right before the tap, so the 50 chips measured below
    // are the bet's alone. The button then goes disabled, which keeps a second bet from being
    // placed on it.
    const int chips = MNetData::share()->money.chouma;
    ASSERT_TRUE(tap(hegemony->betButton(1)));
    EXPECT_EQ(MNetData::share()->money.chouma, chips - 50);
    EXPECT_FALSE(hegemony->betButton(1)->isEnabled());

    ASSERT_TRUE(tap(hegemony->tab(HegemonyMatch::kChampions)));
    EXPECT_EQ(hegemony->currentTab(), HegemonyMatch::kChampions);
    EXPECT_EQ(hegemony->championRows().size(), 5u);
    EXPECT_EQ(hegemony->championTotal(), 2);
    ASSERT_TRUE(tap(hegemony->tab(HegemonyMatch::kPreFour)));
    EXPECT_EQ(hegemony->currentTab(), HegemonyMatch::kPreFour);
}

TEST_F(WorldClubAnswers, TheLeagueShopSellsItsGoodsForChips) {
    ASSERT_TRUE(open([] { MyDatabase::share()->RLeagueGetInfoPacket(4); }, kLeagueBoard));
    auto* board = dynamic_cast<WorldClubLeague*>(screen(kLeagueBoard));
    ASSERT_NE(board, nullptr);
    ASSERT_GT(board->shortcuts().size(), kChipExchange);
    ASSERT_TRUE(tap(board->shortcuts()[kChipExchange]));
    ASSERT_TRUE(until(kLeagueShop));
    auto* shop = dynamic_cast<ItemExchange*>(screen(kLeagueShop));
    ASSERT_NE(shop, nullptr);
    // Four goods on a page of six places.
    ASSERT_EQ(shop->buyButtons().size(), 6u);
    // The goods fill the places from index 0: place 3 holds the fourth and has a button, while
    // place 4 is the first empty one and holds null. Code that walks the buttons has to skip null.
    EXPECT_NE(shop->buyButtons()[3], nullptr);
    EXPECT_EQ(shop->buyButtons()[4], nullptr);

    const int chips = MNetData::share()->money.chouma;
    ASSERT_TRUE(tap(shop->buyButtons()[0]));
    EXPECT_EQ(MNetData::share()->money.chouma, chips - 30);
}

}  // namespace
