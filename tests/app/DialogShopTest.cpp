// The props-not-enough dialog as the root layer builds it, with the shop
// hooks the root layer installs: the shop's item table decides between a buy
// button and a plain close, and buying without a goods list asks the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "commerce/CShopItemData.h"
#include "commerce/ShopCenterCalls.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {

class DialogShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        resetWorld();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/widgets/res");
        ASSERT_TRUE(ItemData::share()->loadFromFile(GAME_FIXTURES "/widgets/res/public/item/item.xml"));
        // Sells 1001, not 1002.
        ASSERT_TRUE(CShopItemData::share()->loadFromFile(GAME_FIXTURES "/commerce/shopItem_config.xml"));
        MLanguage::share()->recordLocalLang("c_public_findItem", " can be found in matches");
        db->setSid("s1");
        db->setServerAreaId("7");
        eng::Director::getInstance()->runWithScene(MainScene::share());
        ml = MainLayer::share();
        ml->setPumpHooks(MainLayer::PumpHooks());  // nothing goes on the wire
    }
    void TearDown() override {
        NetQueue::share()->clear();
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
        db->setSid("");
        db->setServerAreaId("");
        resetWorld();
        eng::setLogSink(nullptr);
    }
    static void resetWorld() {
        MainScene::purge();
        MainLayer::purge();
        eng::Director::getInstance()->reset();
        DialogOps::clearMasks();
        NetQueue::share()->clear();
        MNetData::destroy();
        ItemData::destroy();
        CShopItemData::destroy();
        MLanguage::destroy();
        AudioManager::destroy();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        ResManager::resetRoots();
        eng::FileUtils::resetForTests();
    }
    // The dialog the failed answer opens, on the next frame.
    Dialog* showPropsNotEnough(int itemId) {
        const std::string text = "*idBegin_" + std::to_string(itemId) + "_idEnd*Not enough";
        ml->showDialogWithStringFromAction(text.c_str(), Dialog::kHintPropsNotEnough);
        eng::Director::getInstance()->step(2);
        return dialog();
    }
    Dialog* dialog() const { return dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagDialog)); }
    static void press(MButton* b) {
        ASSERT_NE(b, nullptr);
        eng::Rect r = b->touchRect();
        touchinjector::tap(r.getMidX(), r.getMidY());
    }

    MyDatabase* db = MyDatabase::share();
    MainLayer* ml = nullptr;
};

}  // namespace

TEST_F(DialogShopTest, ItemTheShopSellsOffersBuyWhichAsksForTheGoodsFirst) {
    MNetData::share()->purchase.shopType = 2;  // last shop visited was another tab
    Dialog* d = showPropsNotEnough(1001);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->getRightButton(), nullptr);
    EXPECT_EQ(d->getMessageLabel()->getString(), "Not enough");  // a buy offer keeps the message

    press(d->getRightButton());
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(NetQueue::share()->size(), 1u);
    NetPacketReqBase* req = NetQueue::share()->getCommandBegin();
    EXPECT_EQ(req, &ShopCenterGetGoodsListReq::mInstance);
    const std::string& url = req->getUrl();
    const std::string tail = "c=shop/getShop&sid=s1&dbc=7&type=0";
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
    EXPECT_EQ(MNetData::share()->block<ShopCenterState>().lackItemId, 1001);
    // The answer will be filed under the type asked for.
    EXPECT_EQ(MNetData::share()->purchase.shopType, 0);
}

TEST_F(DialogShopTest, ItemTheShopDoesNotSellGetsAPlainClose) {
    Dialog* d = showPropsNotEnough(1002);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getMessageLabel()->getString(), "Training Cone can be found in matches");
    press(d->getRightButton());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(NetQueue::share()->size(), 0u);
    EXPECT_EQ(MNetData::share()->block<ShopCenterState>().lackItemId, 0);
}

// The buy button opens the buy panel only when the type-0 goods hold the
// item; goods of another type, or type-0 goods without it, are asked for again.
TEST_F(DialogShopTest, BuyOpensThePanelOnlyWhenTheItemShopHoldsTheItem) {
    std::vector<std::string> warnings;
    eng::setLogSink([&warnings](eng::LogLevel level, const std::string&, const std::string& text) {
        if (level >= eng::LogLevel::Warn && text.find("not built") != std::string::npos) warnings.push_back(text);
    });
    auto entry = [](int item) {
        ShopCenterSellItemInfo g;
        g.id = 1;
        g.item = item;
        return g;
    };
    struct Case {
        const char* name;
        int type;
        int item;
        bool opens;
    } cases[] = {
        {"only score-shop goods", 2, 1001, false},
        {"item-shop goods without the item", 0, 1003, false},
        {"item-shop goods with the item", 0, 1001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MNetData::share()->purchase.shopGoods.clear();
        MNetData::share()->purchase.shopGoods[c.type].push_back(entry(c.item));
        MNetData::share()->block<ShopCenterState>().lackItemId = 0;
        NetQueue::share()->clear();
        warnings.clear();
        Dialog* d = showPropsNotEnough(1001);
        ASSERT_NE(d, nullptr);
        press(d->getRightButton());
        EXPECT_EQ(dialog(), nullptr);
        if (c.opens) {
            EXPECT_EQ(NetQueue::share()->size(), 0u);
            // This build has no buy panel: its row warns instead.
            EXPECT_EQ(warnings, std::vector<std::string>{"screen not built: ShopBuyPanel"});
            EXPECT_EQ(MNetData::share()->block<ShopCenterState>().lackItemId, 0);
        } else {
            ASSERT_EQ(NetQueue::share()->size(), 1u);
            EXPECT_EQ(NetQueue::share()->getCommandBegin(), &ShopCenterGetGoodsListReq::mInstance);
            const std::string& url = NetQueue::share()->getCommandBegin()->getUrl();
            EXPECT_NE(url.find("&type=0"), std::string::npos) << url;
            EXPECT_TRUE(warnings.empty());
            EXPECT_EQ(MNetData::share()->block<ShopCenterState>().lackItemId, 1001);
        }
        while (db->getOpenRequests() > 0) db->NetRequestEnd();
    }
    EXPECT_EQ(ml->getChildByTag(1078), nullptr);
}

// The not-today box as the root layer wires it: the day comes from the server
// time of the last init/main answer and lands in the user defaults through
// MyDatabase, where the caller reads it back the same day.
TEST_F(DialogShopTest, NotTodayBoxStoresTheServerDayOfTheGameState) {
    const std::string key = "dialog_notToday_test";
    MyDatabase::share()->saveViewFrameDday(key, "");
    MNetData::share()->city.serverTime = 86400 * 20000 + 5;  // day 20001, rounded up
    MNetData::share()->city.receiptTime = Utils::getCurrentTime();
    ml->showDialogWithStringAndTwoBtn("Sure?", nullptr, nullptr, nullptr, nullptr, key);
    Dialog* d = dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagTwoButtonDialog));
    ASSERT_NE(d, nullptr);
    eng::Director::getInstance()->step(30);  // the opening scale has ended
    press(d->getNotTodayButton());
    ASSERT_EQ(d->getNotToday(), 1);
    press(d->getRightButton());
    EXPECT_EQ(ml->getChildByTag(DialogOps::kTagTwoButtonDialog), nullptr);
    EXPECT_EQ(MyDatabase::share()->getViewFrameDday(key), "20001");
    EXPECT_TRUE(Dialog::isMarkedToday(key));
    MyDatabase::share()->saveViewFrameDday(key, "");
}
