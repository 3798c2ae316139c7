#pragma once
// The shop's item table "public/shopItem_config.xml": which items can be
// bought in the shop, and under which shop id. The text of the root's first
// child is one list of "itemId:shopId" pairs joined by ",".
#include <map>

#include "data/StaticTable.h"

class CShopItemData : public StaticTable<CShopItemData> {
public:
    static constexpr const char* kFile = "public/shopItem_config.xml";

    // Whether the shop sells the item.
    bool isShopItem(int itemId) const { return m_shopIds.count(itemId) != 0; }
    // The item's shop id; 0 when the shop does not sell it.
    int getItemShopID(int itemId) const;
    size_t size() const { return m_shopIds.size(); }

    // Empties the map; the table stays loaded.
    void clear() { m_shopIds.clear(); }

private:
    friend class StaticTable<CShopItemData>;
    CShopItemData() = default;
    ~CShopItemData() = default;
    void readRoot(const TiXmlElement* root);

    std::map<int, int> m_shopIds;  // item id -> shop id
};
