#include "commerce/ShopCenterCalls.h"

#include <utility>
#include <vector>

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {

constexpr const char* kTag = "MyDatabase";

ShopCenterSellItemInfo readGoods(const Json::Value& e) {
    auto intOf = [&e](const char* key) { return MyDatabase::JsonValueToInt(jsonscalar::member(e, key)); };
    ShopCenterSellItemInfo g;
    g.id = intOf("id");
    g.key = intOf("key");
    g.item = intOf("item");
    g.MVal = intOf("MVal");
    g.maxBuy = intOf("maxBuy");  // below 1 means 99; the buy panel reads it so
    g.MKey = MyDatabase::JsonValueToString(jsonscalar::member(e, "MKey"));
    g.hidden = intOf("hidden") > 0;
    g.hot = intOf("hot") > 0;
    return g;
}

}  // namespace

namespace shopcenter {

bool goodsHold(int type, int itemId) {
    const auto& goods = MNetData::share()->purchase.shopGoods;
    auto it = goods.find(type);
    if (it == goods.end()) return false;
    for (const ShopCenterSellItemInfo& g : it->second)
        if (g.item == itemId) return true;
    return false;
}

LimitMap limitAt(int index) {
    const auto& limits = MNetData::share()->block<ShopCenterState>().shopLimits;
    auto it = limits.find(index);
    return it == limits.end() ? LimitMap() : it->second;
}

void setItemToBuy(int itemId) { MNetData::share()->block<ShopCenterState>().lackItemId = itemId; }

}  // namespace shopcenter

void MyDatabase::RShopCenterGetGoodsListPacket(int type) {
    std::string url = sessionUrl("shop/getShop");
    addParam(url, "type", static_cast<long long>(type));
    logUrl("MyDatabase::RShopCenterGetGoodsListPacket", url);
    // One instance serves the call, so the answer belongs to the last request
    // queued; one refused while in flight leaves the owed answer's type.
    if (sendRequest(ShopCenterGetGoodsListReq::mInstance, url))
        MNetData::share()->block<ShopCenterState>().requestedType = type;
}

void MyDatabase::ParseShopCenterGetGoodsList(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseShopCenterGetGoodsList ------ start");
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseShopCenterGetGoodsList ------ answer is not JSON");
        ENG_LOGD(kTag, "MyDatabase::ParseShopCenterGetGoodsList ------ end");
        return;
    }
    ENG_LOGD(kTag, "MyDatabase::ParseShopCenterGetGoodsList ------ data : %s", answer.logBody());
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    MNetData* d = MNetData::share();
    if (data.isArray()) {
        std::vector<ShopCenterSellItemInfo> goods;
        goods.reserve(data.size());
        for (const Json::Value& e : data) goods.push_back(readGoods(e));
        // Filed under the type asked for: the current type may have moved on
        // while the answer was on its way.
        const int type = d->block<ShopCenterState>().requestedType;
        d->purchase.shopGoods[type] = std::move(goods);
        d->purchase.shopType = type;
    } else if (!data.isNull()) {
        // A list that is not a list would wipe the stored goods: keep them.
        ENG_LOGW(kTag, "MyDatabase::ParseShopCenterGetGoodsList ------ data is not a list, goods kept");
    }
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseShopCenterGetGoodsList ------ end");
}
