// The shops and the first-recharge gift as a player uses them in the city
// `host city` enters, on the stand-in account's scripted answers: what a
// purchase costs comes off the balance the server keeps, and a gift is
// taken once.
#include <gtest/gtest.h>

#include "CityWorld.h"
#include "commerce/RechargeCalls.h"
#include "shops/MysteriousShop.h"
#include "shops/RechargeGifts.h"
#include "shops/ShopBuyPanel.h"
#include "shops/ShopCenter.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

constexpr int kShopCenter = 1077;
constexpr int kBuyPanel = 1078;
constexpr int kMysteriousShop = 1154;
constexpr int kFirstRecharge = 1148;

class ShopAnswers : public cityworld::Fixture {};

TEST_F(ShopAnswers, APurchaseInTheShopCenterAndTheMysteriousShopLowersTheMoney) {
    ASSERT_TRUE(open(
        [] {
            MNetData::share()->purchase.shopType = 0;
            MyDatabase::share()->RShopCenterGetGoodsListPacket(0);
        },
        kShopCenter));
    auto* shop = dynamic_cast<ShopCenter*>(screen(kShopCenter));
    ASSERT_NE(shop, nullptr);
    const int euro = MNetData::share()->money.euro;
    ASSERT_TRUE(tap(shop->cell(0).buy));  // the training ball, 20 euro
    ASSERT_TRUE(until(kBuyPanel));
    auto* panel = dynamic_cast<ShopBuyPanel*>(screen(kBuyPanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tap(panel->okButton()));
    EXPECT_EQ(MNetData::share()->money.euro, euro - 20);
    EXPECT_EQ(screen(kBuyPanel), nullptr);
    root->goOutShopCenter();
    settle();

    ASSERT_TRUE(open([] { MyDatabase::share()->RMySteriousInfoPacker(); }, kMysteriousShop));
    auto* mystic = dynamic_cast<MysteriousShop*>(screen(kMysteriousShop));
    ASSERT_NE(mystic, nullptr);
    ASSERT_EQ(mystic->cells().size(), 6u);
    EXPECT_FALSE(mystic->cells().at(3).buy->isEnabled());  // sold before
    const int coins = MNetData::share()->money.qiubi;
    ASSERT_TRUE(tap(mystic->cells().at(1).buy));  // five training balls, 120 ball coins
    EXPECT_EQ(MNetData::share()->money.qiubi, coins - 120);
    EXPECT_FALSE(mystic->cells().at(1).buy->isEnabled());
    // The server sold it: the shop opened again shows it sold.
    root->goOutMysteriousShop();
    settle();
    ASSERT_TRUE(open([] { MyDatabase::share()->RMySteriousInfoPacker(); }, kMysteriousShop));
    mystic = dynamic_cast<MysteriousShop*>(screen(kMysteriousShop));
    ASSERT_NE(mystic, nullptr);
    EXPECT_FALSE(mystic->cells().at(1).buy->isEnabled());
}

TEST_F(ShopAnswers, TheFirstRechargeGiftBringsItsEuroAndStarOnce) {
    ASSERT_TRUE(open([] { MyDatabase::share()->RFirstRechageInfoPacker(); }, kFirstRecharge));
    auto* gift = dynamic_cast<FristRecharge*>(screen(kFirstRecharge));
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->getButton(), nullptr);
    EXPECT_TRUE(gift->getButton()->isVisible());
    EXPECT_FALSE(gift->rechargeButton()->isVisible());

    const int euro = MNetData::share()->money.euro;
    ASSERT_TRUE(tap(gift->getButton()));
    EXPECT_EQ(MNetData::share()->money.euro, euro + 100);
    ASSERT_EQ(MNetData::share()->squad.players.count(9201), 1u);
    EXPECT_EQ(MNetData::share()->squad.players.at(9201).fname, "Kofi Mensah");

    // Asked again, the server no longer offers the gift.
    MyDatabase::share()->RFirstRechageInfoPacker();
    ASSERT_TRUE(settle());
    EXPECT_EQ(MNetData::share()->block<FirstRechargeBlock>().state, 0);
}

}  // namespace
