// The shop center's limit list (c=shop/limit, 124) and its purchase
// (c=shop/buy, 125). The goods list itself is ShopCenterCalls.cpp's.
#include <string>

#include "commerce/ShopCenterCalls.h"
#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {
constexpr const char* kTag = "MyDatabase";
}  // namespace

void MyDatabase::RShopLimitPacker() { sendCall(PT_ShopLimit); }

void MyDatabase::RShopCenterGoodsBuyPacket(int id, int num) {
    sendCall(PT_ShopCenterGoodsBuy, {{"id", std::to_string(id)}, {"num", std::to_string(num)}});
}

void MyDatabase::ParseShopLimitPacker(const NetAnswer& answer) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseShopLimitPacker ------ answer is not JSON, limit list kept");
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    if (data.isArray()) {
        // Refilled whole: an entry left over from a longer earlier answer
        // would mark goods bought out that are on sale again.
        std::map<int, LimitMap>& limits = MNetData::share()->block<ShopCenterState>().shopLimits;
        limits.clear();
        for (Json::ArrayIndex i = 0; i < data.size(); ++i) {
            const Json::Value& e = data[i];
            LimitMap m;
            m.key = JsonValueToInt(jsonscalar::member(e, "key"));
            m.num = JsonValueToInt(jsonscalar::member(e, "num"));
            limits[static_cast<int>(i)] = m;
        }
    } else if (!data.isNull()) {
        ENG_LOGW(kTag, "MyDatabase::ParseShopLimitPacker ------ data is not a list, limit list kept");
    }
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
}

void MyDatabase::ParseShopCenterGoodsBuy(const NetAnswer& answer) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseShopCenterGoodsBuy ------ answer is not JSON");
        return;
    }
    const Json::Value& root = answer.root();
    // What was bought is in the bag only after the whole pack is read again.
    if (!jsonscalar::member(root, "data").isNull()) RInitPackData("", "", "");
    const Json::Value& up = jsonscalar::member(root, "upsert");
    if (!up.isNull()) upsert::myMoney(jsonscalar::member(up, "M"));
    upsert::mailAndMoney(up);
}
