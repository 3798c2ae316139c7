#pragma once
// What the shared dialogs need from the layers above the widget kit: the
// game state, the shop and the screen navigator. The application fills
// these in once at start; an unset hook is simply not called (and reads as
// "no" / 0), so a dialog never crashes for want of one.
#include <functional>
#include <string>

struct DialogHooks {
    // Whether the shop sells the item (the shop's item table).
    std::function<bool(int itemId)> isShopItem;
    // Whether the stored goods of shop type 0 hold an entry for the item.
    std::function<bool(int itemId)> shopGoodsLoaded;
    // Remembers the item to buy once the goods list arrives.
    std::function<void(int itemId)> setItemToBuy;
    // Asks the server for the goods list of a shop type.
    std::function<void(int shopType)> requestShopGoods;
    // Navigator operations of the root layer.
    std::function<void(int itemId, int kind)> gotoShopBuyPanel;
    std::function<void()> gotoRecharge;
    std::function<void(int itemId, bool temporary)> gotoPublicItemDes;
    // Estimated server time in epoch seconds (server time at login plus the
    // time elapsed since); 0 while unknown.
    std::function<long long()> serverNow;
    // The once-a-day marks; unset, they go straight to the user defaults.
    std::function<void(const std::string& key, const std::string& value)> saveViewFrameDday;
    std::function<std::string(const std::string& key)> getViewFrameDday;

    static DialogHooks& get();
    // Back to all unset (tests).
    static void reset();
};
