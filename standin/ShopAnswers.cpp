/*
 * Serves the shop, mysterious-shop, first-recharge and pay-order calls from a constant goods table
 * and one mutable Shops record. The installer creates that record, and the handlers that need it
 * hold the same shared pointer, so it lives as long as they do and a purchase in one call shows in
 * the next. Those handlers keep its lock for their whole run. They check first, then take the
 * price, then change the stock, so a refused purchase leaves the stock as it was. A paid answer
 * carries the wallet's upsert for the money it used.
 */
#include "standin/ShopAnswers.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

namespace {

struct Goods {
    int type;
    int id;
    int key;
    int item;
    int price;
    int maxBuy;
    const char* money;
    bool hot;
    bool hidden;
};
// Each row reads type, id, key, item, price, maxBuy, money, hot, hidden. Ids must stay unique
// across the types, because shop/buy finds a row by id alone. A maxBuy of 0 means no limit per
// purchase.
const Goods kGoods[] = {
    {0, 1, 11, 1001, 20, 0, "euro", false, false},   {0, 2, 12, 1101, 300, 1, "euro", true, false},
    {0, 3, 13, 2101, 45, 10, "euro", false, false},  {0, 4, 14, 3001, 5, 0, "euro", false, true},
    {0, 5, 15, 3001, 8, 50, "fship", false, false},  {0, 6, 16, 1001, 30, 5, "fship", false, false},
    {0, 7, 17, 2101, 60, 0, "euro", false, false},   {0, 8, 18, 1101, 280, 1, "fship", false, false},
    {2, 21, 21, 1001, 40, 0, "fship", false, false}, {2, 22, 22, 3001, 15, 20, "fship", false, false},
    {2, 23, 23, 2101, 90, 5, "fship", false, false}, {2, 24, 24, 1101, 450, 1, "fship", true, false},
    {3, 31, 31, 1101, 150, 1, "euro", true, false},  {3, 32, 32, 2101, 25, 1, "euro", false, false},
    {3, 33, 33, 1001, 10, 1, "euro", false, false},  {3, 34, 34, 3001, 3, 1, "euro", false, false},
};

struct Offer {
    int id;
    const char* item;
    const char* money;
    int price;
    bool open;  // still for sale
};

struct Shops {
    std::mutex lock;
    std::shared_ptr<Wallet> wallet;
    // Holds keys, not ids. Key 32 starts in the set, so shop/limit lists one entry before anything
    // is bought.
    std::set<int> boughtOut = {32};  // limited goods by key
    // Counts down to 0 and is not topped up again.
    int freeRefresh = 1;
    // Counts free and paid refreshes alike and feeds the ids of the new offers.
    int refreshes = 0;
    std::vector<Offer> offers = {{1, "P:1001:5", "qiubi", 120, true}, {2, "P:1101:1", "euro", 90, true},
                                 {3, "P:2101:2", "qiubi", 300, false}, {4, "P:3001:20", "euro", 15, true},
                                 {5, "P:1001:10", "euro", 40, true},   {6, "P:3001:50", "qiubi", 200, true}};
    bool giftTaken = false;

    // Writes one offer in the client's form; the first one's price becomes "M:qiubi:120", and
    // "buy" is 1 only while the offer is open.
    Json::Value offer(const Offer& o) const {
        Json::Value e(Json::objectValue);
        e["id"] = o.id;
        e["item"] = o.item;
        e["price"] = std::string("M:") + o.money + ":" + std::to_string(o.price);
        e["pro"] = 1;
        e["buy"] = o.open ? 1 : 0;
        return e;
    }
    // Takes no lock itself: the callers already hold it, and a std::mutex must not be locked twice
    // by one thread.
    Json::Value mystic() const {
        Json::Value d(Json::objectValue);
        d["free"] = freeRefresh;
        d["adv"] = 0;
        d["next"] = 2000000000;
        d["refresh"] = "M:euro:20";
        d["list"] = Json::Value(Json::arrayValue);
        for (const Offer& o : offers) d["list"].append(offer(o));
        return d;
    }
    // A refresh brings the same goods in another order, all for sale again.
    void newOffers() {
        // Raised before the ids are made, so the first refresh gives ids 11 to 16 and the second
        // 21 to 26. An id from an earlier list then matches nothing, and mystic/buy refuses it.
        ++refreshes;
        std::vector<Offer> next;
        // Rotates the list by one place: offers 1 2 3 4 5 6 come out as 2 3 4 5 6 1 before they
        // get their new ids.
        for (size_t i = 0; i < offers.size(); ++i) next.push_back(offers[(i + 1) % offers.size()]);
        for (size_t i = 0; i < next.size(); ++i) {
            next[i].id = static_cast<int>(i) + 1 + 10 * refreshes;
            next[i].open = true;
        }
        offers = next;
    }
};

// Picks the rows of one type in table order; a type without rows gives an empty array, not a
// refusal. "hot" and "hidden" are left out unless set.
Json::Value goodsList(int type) {
    Json::Value list(Json::arrayValue);
    for (const Goods& g : kGoods) {
        if (g.type != type) continue;
        Json::Value e(Json::objectValue);
        e["id"] = g.id;
        e["key"] = g.key;
        e["item"] = g.item;
        e["MVal"] = g.price;
        e["maxBuy"] = g.maxBuy;
        e["MKey"] = g.money;
        if (g.hot) e["hot"] = 1;
        if (g.hidden) e["hidden"] = 1;
        list.append(e);
    }
    return list;
}

}  // namespace

void installShopAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet, const SessionCheck& session) {
    // Captures by reference, which holds because this helper is used only while the installer
    // runs. The handlers themselves capture the state by value, as a shared pointer.
    auto on = [&server, &session](const std::string& call, Responder answer) {
        respondChecked(server, session, call, std::move(answer));
    };
    auto s = std::make_shared<Shops>();
    s->wallet = wallet;
    using Guard = std::lock_guard<std::mutex>;

    // ---- the shop center
    on("shop/getShop", [](const RecordedRequest& r) { return okAnswer(goodsList(intParam(r, "type"))); });
    // Reports the bought-out keys in ascending order, as the set keeps them, each with a count of
    // 1.
    on("shop/limit", [s](const RecordedRequest&) {
        Guard g(s->lock);
        Json::Value list(Json::arrayValue);
        for (int key : s->boughtOut) {
            Json::Value e(Json::objectValue);
            e["key"] = key;
            e["num"] = 1;
            list.append(e);
        }
        return okAnswer(list);
    });
    // Three units of id 5 cost 3 * 8 = 24 fship, while two units of id 2 are refused because its
    // maxBuy is 1.
    on("shop/buy", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        const int id = intParam(r, "id");
        const int num = intParam(r, "num");
        for (const Goods& goods : kGoods) {
            if (goods.id != id) continue;
            if (num < 1 || (goods.maxBuy > 0 && num > goods.maxBuy)) return refusal("shop_numError");
            // Only type 3 goods sell out; the other types can be bought again and again.
            if (goods.type == 3 && s->boughtOut.count(goods.key)) return refusal("shop_soldOut");
            if (!s->wallet->spend(goods.money, goods.price * num)) return refusal(std::string(goods.money) + "_notEnough");
            // Comes after the payment, so goods the wallet could not pay for stay on sale.
            if (goods.type == 3) s->boughtOut.insert(goods.key);
            Json::Value d(Json::objectValue);
            d["ok"] = 1;
            d["item"] = "P:" + std::to_string(goods.item) + ":" + std::to_string(num);
            return okAnswer(d, s->wallet->upsert(goods.money));
        }
        return refusal("goods_notExist");
    });

    // ---- the mysterious shop
    on("mystic/show", [s](const RecordedRequest&) {
        Guard g(s->lock);
        return okAnswer(s->mystic());
    });
    // adv 0: a free refresh when one is due (otherwise the offers as they
    // stand); adv 1: a paid one.
    on("mystic/refresh", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        // Stays null when no money moves, as in a free refresh.
        Json::Value upsert;
        // Any value other than the text "1", a missing one included, takes the free branch. With
        // no free refresh left, that branch changes nothing and the current offers go back.
        if (r.param("adv") == "1") {
            if (!s->wallet->spend("euro", 20)) return refusal("euro_notEnough");
            upsert = s->wallet->upsert("euro");
            s->newOffers();
        } else if (s->freeRefresh > 0) {
            --s->freeRefresh;
            s->newOffers();
        }
        return okAnswer(s->mystic(), upsert);
    });
    on("mystic/buy", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        const int id = intParam(r, "id");
        // Taken by reference, so that closing the offer below changes the stored one and not a
        // copy.
        for (Offer& o : s->offers) {
            if (o.id != id) continue;
            if (!o.open) return refusal("mystic_soldOut");
            if (!s->wallet->spend(o.money, o.price)) return refusal(std::string(o.money) + "_notEnough");
            // Closed before the offer is written into the answer, so the client gets it back with
            // "buy" 0.
            o.open = false;
            Json::Value d(Json::objectValue);
            d["res"] = s->offer(o);
            return okAnswer(d, s->wallet->upsert(o.money));
        }
        return refusal("goods_notExist");
    });

    // ---- the first recharge
    on("award/costInfo", [s](const RecordedRequest&) {
        Guard g(s->lock);
        Json::Value d(Json::objectValue);
        // The state is 2 while the gift waits and 0 once it is taken, the same 0 that
        // award/getCost answers.
        d["state"] = s->giftTaken ? 0 : 2;
        d["award"] = "P:1001:5,M:euro:100,P:1101:1";
        d["hero"] = parseJson(R"({"id":2001,"key":0,"name":"Kofi Mensah","fname":"Kofi Mensah","pt":4,"qlv":5,)"
                              R"("slv":2,"lv":20,"AP":1850,"pay":90,"ico":"2","res":"0"})");
        return okAnswer(d);
    });
    on("award/getCost", [s](const RecordedRequest&) {
        Guard g(s->lock);
        if (s->giftTaken) return refusal("award_got");
        // Set under the same lock as the check above, so two requests at once cannot both take the
        // gift.
        s->giftTaken = true;
        s->wallet->gain("euro", 100);
        Json::Value upsert = s->wallet->upsert("euro");
        // Adds the player to the wallet's upsert, so money and player arrive in one answer. He has
        // key 0 in award/costInfo and gets key 9201 only here; the other fields of the two records
        // must stay alike.
        upsert["H"].append(parseJson(R"({"id":2001,"key":9201,"name":"Kofi Mensah","fname":"Kofi Mensah","pt":4,)"
                                     R"("qlv":5,"slv":2,"lv":20,"AP":1850,"pay":90,"ico":"2","res":"0"})"));
        Json::Value d(Json::objectValue);
        d["state"] = 0;
        return okAnswer(d, upsert);
    });

    // ---- pay orders: the channel's order made and signed
    on("game/zelk", [](const RecordedRequest& r) {
        // Uses no shared state: the amount and the order name echo the request, and the rest is
        // fixed text.
        Json::Value d(Json::objectValue);
        d["orderAmount"] = r.param("price");
        d["signMethod"] = "MD5";
        d["signature"] = "standin-signature";
        d["zelkOrder"] = "zelk-" + r.param("itemNo");
        d["zelkSignature"] = "standin-order-signature";
        return okAnswer(d);
    });
    on("game/mpomraOrder", [](const RecordedRequest& r) {
        Json::Value d(Json::objectValue);
        d["paynum"] = "pay-" + r.param("id");
        d["submit_time"] = "2026-12-28 09:00:00";
        return okAnswer(d);
    });
}

}  // namespace testsupport
