#pragma once
// The shop center's goods-list call, c=shop/getShop (protocol 123):
// MyDatabase::RShopCenterGetGoodsListPacket(type) queues it and
// MyDatabase::ParseShopCenterGetGoodsList (declared from the protocol table)
// files the answer's goods in MNetData::purchase.shopGoods under the type the
// request asked for, and makes that the current shop type
// (MNetData::purchase.shopType), so whoever opens the list on the answer opens
// the one just filed. Both are defined in ShopCenterCalls.cpp.

#include <map>

// One entry of the limit list (c=shop/limit): a goods key bought out in the
// limited-purchase shop, and the count bought (kept, not shown).
struct LimitMap {
    int key = 0;
    int num = 0;
};

// What the shop keeps beside the goods lists of MNetData::purchase: the item
// whose buy panel opens once the goods list asked for it arrives, and the
// limit list. A block of MNetData (MNetData::share()->block<ShopCenterState>()).
struct ShopCenterState {
    int lackItemId = 0;
    // The type the last queued goods-list request asked for.
    int requestedType = 0;
    // Position in the last limit answer -> entry; refilled whole by each answer.
    std::map<int, LimitMap> shopLimits;
};

namespace shopcenter {
// Whether the stored goods of that shop type hold an entry for the item.
bool goodsHold(int type, int itemId);
// The limit entry at that position of the last limit answer; {0, 0} when none.
LimitMap limitAt(int index);
// Remembers the item to buy in the game state.
void setItemToBuy(int itemId);
}  // namespace shopcenter
