#pragma once
// The shop center's goods-list call, c=shop/getShop (protocol 123):
// MyDatabase::RShopCenterGetGoodsListPacket(type) queues it and
// MyDatabase::ParseShopCenterGetGoodsList (declared from the protocol table)
// files the answer's goods in MNetData::purchase.shopGoods under the type the
// request asked for, and makes that the current shop type
// (MNetData::purchase.shopType), so whoever opens the list on the answer opens
// the one just filed. Both are defined in ShopCenterCalls.cpp.

// What the shop keeps of a purchase that starts outside the shop: the item
// whose buy panel opens once the goods list asked for it arrives. A block of
// MNetData (MNetData::share()->block<ShopCenterState>()).
struct ShopCenterState {
    int lackItemId = 0;
    // The type the last queued goods-list request asked for.
    int requestedType = 0;
};

namespace shopcenter {
// Whether the game state holds the goods list of any shop type.
bool goodsLoaded();
// Remembers the item to buy in the game state.
void setItemToBuy(int itemId);
}  // namespace shopcenter
