// How the shop screens are bound into the root layer: their creator slots,
// and the open shop center behind the root layer's shop hooks (the euro
// setters' money refresh, the city shop building's goods redraw).
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "shops/MysteriousShop.h"
#include "shops/ShopBuyPanel.h"
#include "shops/ShopCenter.h"
#include "shops/ShopsRoot.h"

GAME_SCREEN(gotoShopCenter, &ShopCenter::create);
GAME_SCREEN(gotoShopBuyPanel, &ShopBuyPanel::create);
GAME_SCREEN(gotoMysteriousShop, &MysteriousShop::create);

namespace shops {

void bindToRoot() {
    MainLayer::FeatureHooks& f = MainLayer::featureHooks();
    f.refreshShopMoney = [] {
        if (ShopCenter* s = MainLayer::share()->getShopCenter()) s->refreshMoneyInfo();
    };
    f.refreshShopGoods = [] {
        if (ShopCenter* s = MainLayer::share()->getShopCenter()) s->NetCmd_getShopTypeItemIndo_Callback();
    };
}

namespace {
const bool kBound = (bindToRoot(), true);
}  // namespace

}  // namespace shops
