// The shops against the stand-in game server over loopback, with the city
// entered: the shop building opens the shop center on the goods' answer and
// a purchase goes through the buy panel; the props-not-enough dialog's buy
// asks for the item shop's goods and opens the panel for its item; the
// friendly and seize screens' shop doors open the score shop; and a
// mysterious-shop purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "city/Building.h"
#include "city/CBuildingConfigData.h"
#include "city/CityHooks.h"
#include "city/MainBottom.h"
#include "city/MainUI.h"
#include "city/OpenFuncConfig.h"
#include "commerce/CShopItemData.h"
#include "commerce/MysticCalls.h"
#include "competitions/FriendlyScreens.h"
#include "competitions/SeizeScreens.h"
#include "data/ItemData.h"
#include "eng/Image.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"
#include "shops/MysteriousShop.h"
#include "shops/ShopBuyPanel.h"
#include "shops/ShopCenter.h"
#include "shops/ShopsRoot.h"
#include "standin/SceneQuery.h"
#include "support/RootWorld.h"
#include "support/Taps.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MSliceAnimation.h"

namespace {

constexpr const char* kGoods0 =
    R"({"code":0,"data":[{"id":21,"key":1,"item":1001,"MVal":20,"maxBuy":5,"MKey":"euro"},)"
    R"({"id":22,"key":2,"item":1002,"MVal":35,"maxBuy":0,"MKey":"euro"}]})";
constexpr const char* kGoods2 = R"({"code":0,"data":[{"id":31,"key":5,"item":1003,"MVal":80,"maxBuy":0,"MKey":"fship"}]})";

class ShopRoad : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/city/res");
        city::bindToRoot();
        shops::bindToRoot();
        screens::fill<screens::Op::gotoShopCenter>(&ShopCenter::create);
        screens::fill<screens::Op::gotoShopBuyPanel>(&ShopBuyPanel::create);
        screens::fill<screens::Op::gotoMysteriousShop>(&MysteriousShop::create);
        screens::fill<screens::Op::gotoFriendlyMatch>(&FriendlyMatch::create);
        screens::fill<screens::Op::gotoTorobLayer>(&TorobLayer::create);
        server.answerWhen("shop/getShop", "type", "0", kGoods0);
        server.answerWhen("shop/getShop", "type", "2", kGoods2);
        server.answer("shop/buy", R"({"code":0,"data":{"ok":1},"upsert":{"M":"M:euro:440"}})");
        server.answer("shop/limit", R"({"code":0,"data":[]})");
        server.answer("seize/getInfo", R"({"code":0,"data":{"num":3,"safe":0,"free_safe_num":1}})");
        startRoot();
        MNetData::share()->mUserInfo.lv = 30;
        MNetData::share()->money.euro = 500;
        ml->gotoMainUI(1);
        ASSERT_TRUE(stepUntil([this] { return !ml->isLoading(); }));
        ASSERT_TRUE(settle());
        ASSERT_NE(ml->getMainUI(), nullptr);
        // The shop's items and pictures (their sizes keep the buttons apart).
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/shops/res");
        ASSERT_TRUE(ItemData::share()->loadFromFile(GAME_FIXTURES "/shops/item.xml"));
        ASSERT_TRUE(CShopItemData::share()->loadFromFile(GAME_FIXTURES "/commerce/shopItem_config.xml"));
        server.clearRequests();
    }
    void TearDown() override {
        LoopbackFixture::TearDown();
        ItemData::destroy();
        CShopItemData::destroy();
        OpenFuncConfig::destroy();
        CBuildingConfigData::destroy();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::resetForTests();
    }
    ShopCenter* shop() const { return ml->getShopCenter(); }
    ShopBuyPanel* panel() const { return dynamic_cast<ShopBuyPanel*>(ml->getChildByTag(1078)); }
    // The server's requests of a call, each as its query.
    std::vector<std::string> requestsOf(const std::string& call) const {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            if (r.call == call) out.push_back(r.param("type") + "|" + r.param("id") + "|" + r.param("num"));
        return out;
    }
};

}  // namespace

TEST_F(ShopRoad, FromTheShopBuildingThroughTheBuyPanel) {
    Building* building = ml->getMainUI()->getMainBottom()->getBuilding(7);
    ASSERT_NE(building, nullptr);
    // A tap on the building's picture, where the city looks for it.
    eng::Node* slice = nullptr;
    for (eng::Sprite* sp : scenequery::findAll<eng::Sprite>(building->getAnimation()))
        if (!slice && scenequery::isShown(sp)) slice = sp;
    ASSERT_TRUE(touchinjector::tapNode(slice));
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls(), std::vector<std::string>{"shop/getShop"});
    ASSERT_NE(shop(), nullptr);
    frames(70);
    EXPECT_EQ(shop()->shopType(), 0);
    EXPECT_TRUE(shop()->cell(0).panel->isVisible());
    EXPECT_TRUE(shop()->cell(1).panel->isVisible());
    EXPECT_EQ(shop()->euroLabel()->getString(), "500");

    tapButton(shop()->cell(0).buy);
    ASSERT_NE(panel(), nullptr);
    tapButton(panel()->button(ShopBuyPanel::kTagPlusOne));
    tapButton(panel()->button(ShopBuyPanel::kTagPlusOne));
    EXPECT_EQ(panel()->label(ShopBuyPanel::kTagTotal)->getString().rfind("60", 0), 0u);
    tapButton(panel()->okButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsOf("shop/buy"), std::vector<std::string>{"|21|3"});
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(shop()->euroLabel()->getString(), "440");  // the answer's money reached the open shop
    // The pack is read again, the limit list asked for; the goods not again.
    const std::vector<std::string> c = calls();
    EXPECT_EQ(std::count(c.begin(), c.end(), "shop/limit"), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), "init/data"), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), "shop/getShop"), 1);
}

TEST_F(ShopRoad, ThePropsNotEnoughDialogsBuyOpensThePanelForItsItem) {
    MNetData::share()->purchase.shopGoods[2].push_back(ShopCenterSellItemInfo());  // another type only
    server.answer("user/vipInfo", R"({"code":1,"msg":"props_notEnough","data":"1001:3"})");
    // The dialog's own pictures, so its two buttons lie apart.
    ASSERT_TRUE(taps::loadDialogArt());
    db->ReqUserVip();
    ASSERT_TRUE(settle());
    Dialog* d = dynamic_cast<Dialog*>(ml->getChildByTag(DialogOps::kTagDialog));
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->getRightButton(), nullptr);
    EXPECT_EQ(d->getRightButton()->mUserNumber, 1001);
    server.clearRequests();
    ASSERT_TRUE(stepUntil([d] { return d->getNumberOfRunningActions() == 0; }, 60));  // grown in
    const eng::Rect buy = d->getRightButton()->touchRect();
    EXPECT_FALSE(buy.intersectsRect(d->getLeftButton()->touchRect()));
    server.clearRequests();
    ASSERT_TRUE(touchinjector::tapRect(buy));
    EXPECT_EQ(ml->getChildByTag(DialogOps::kTagDialog), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsOf("shop/getShop"), std::vector<std::string>{"0||"});
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->hasEntry());
    EXPECT_EQ(panel()->quantity(), 3);  // the missing count
    EXPECT_EQ(shop(), nullptr);
    tapButton(panel()->okButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsOf("shop/buy"), std::vector<std::string>{"|21|3"});
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(MNetData::share()->purchase.missingItemCount, 0);
    const std::vector<std::string> c = calls();
    EXPECT_EQ(std::count(c.begin(), c.end(), "shop/limit"), 0);  // no shop center open
}

TEST_F(ShopRoad, TheFriendlyAndSeizeDoorsOpenTheScoreShop) {
    struct Door {
        const char* name;
        int tag;  // the door's screen
        std::function<void()> open;
        std::function<void()> knock;
    } doors[] = {
        {"friendly", 1037, [this] { ml->gotoFriendlyMatch(); },
         [this] { ASSERT_TRUE(taps::tapShowing(ml->getFriendlyMatch(), "fm_btn_hh_shop_up.png")); }},
        {"seize", 1147, [this] { ml->gotoTorobLayer(); },
         [this] { ASSERT_TRUE(taps::tapShowing(ml->getChildByTag(1147), "torob_Shop_Btn.png")); }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        MNetData::share()->purchase.shopGoods.clear();
        MNetData::share()->purchase.shopType = 0;
        server.clearRequests();
        door.open();
        ASSERT_TRUE(settle());
        // The screen's opening slide done, as a finger meets it: in the middle
        // of both slides the seize shop button passes under the friendly
        // screen's search field, which stays open below and takes the tap.
        ASSERT_NE(taps::arrived<eng::Node>(ml, door.tag, [this] { frameStep(); }), nullptr);
        door.knock();
        ASSERT_TRUE(settle());
        EXPECT_EQ(requestsOf("shop/getShop"), std::vector<std::string>{"2||"});
        ASSERT_NE(shop(), nullptr);
        EXPECT_EQ(shop()->shopType(), 2);
        EXPECT_TRUE(shop()->tab(2)->isSelected());
        EXPECT_TRUE(shop()->cell(0).panel->isVisible());
        EXPECT_TRUE(shop()->scoreLine()->isVisible());
        // Stored now: the door opens the shop at once.
        ml->goOutShopCenter();
        server.clearRequests();
        door.knock();
        EXPECT_NE(shop(), nullptr);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(requestsOf("shop/getShop").empty());
        ml->goOutShopCenter();
    }
}

TEST_F(ShopRoad, AMysteriousPurchase) {
    server.answer("mystic/show", R"({"code":0,"data":{"free":1,"next":2000000000,"refresh":"M:euro:20","list":[)"
                                 R"({"id":4,"item":"P:1001:2","price":"M:euro:30","buy":1},)"
                                 R"({"id":5,"item":"P:1002:1","price":"M:qiubi:60","buy":1}]}})");
    server.answer("mystic/buy", R"({"code":0,"data":{"res":{"id":5,"item":"P:1002:1","price":"M:qiubi:60","buy":0}},)"
                                R"("upsert":{"M":"M:qiubi:40"}})");
    db->RMySteriousInfoPacker();
    ASSERT_TRUE(settle());
    MysteriousShop* m = dynamic_cast<MysteriousShop*>(ml->getChildByTag(1154));
    ASSERT_NE(m, nullptr);  // the function buttons open it on the answer
    ASSERT_EQ(m->cells().size(), 2u);
    frames(5);
    tapButton(m->cells().at(5).buy);
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].call, "mystic/buy");
    EXPECT_EQ(server.requests()[1].param("id"), "5");
    EXPECT_FALSE(m->cells().at(5).buy->isEnabled());
    EXPECT_TRUE(m->cells().at(5).soldMark->isVisible());
    EXPECT_TRUE(m->cells().at(4).buy->isEnabled());
    EXPECT_EQ(m->qiubiLabel()->getString(), "40");
    EXPECT_EQ(MNetData::share()->block<MysticState>().bought.id, 5);
}
