#pragma once
// The shop center's goods-list call, c=shop/getShop (protocol 123):
// MyDatabase::RShopCenterGetGoodsListPacket(type) queues it and
// MyDatabase::ParseShopCenterGetGoodsList (declared from the protocol table)
// files the answer's goods in MNetData::purchase.shopGoods under the current
// shop type MNetData::purchase.shopType, which the sender sets beforehand.
// Both are defined in ShopCenterCalls.cpp.

// What the shop keeps of a purchase that starts outside the shop: the item
// whose buy panel opens once the goods list asked for it arrives. A block of
// MNetData (MNetData::share()->block<ShopCenterState>()).
struct ShopCenterState {
    int lackItemId = 0;
};

namespace shopcenter {
// Whether the game state holds the goods list of any shop type.
bool goodsLoaded();
// Remembers the item to buy in the game state.
void setItemToBuy(int itemId);
}  // namespace shopcenter
