#pragma once
// The item table "public/item/item.xml": one row per item, fifteen children
// read by position.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct SGetItemInfo {
    int a = 0;
    int b = 0;
    int c = 0;
};

struct Item {
    int id = 0;
    std::string icon;
    int type = 0;  // 1: equipment
    std::string name;
    std::string desc;
    int stackLimit = 0;
    int equipPos = 0;
    int posRequire = 0;
    int sellPrice = 0;
    int param10 = 0;
    std::string pairKey;
    int pairCount = 0;
    std::vector<SGetItemInfo> getItems;
    int degreeLimit = 0;
    int equipLevel = 0;
    int packTab = 0;
};

class ItemData : public StaticTable<ItemData> {
public:
    static constexpr const char* kFile = "public/item/item.xml";

    // The row whose id is this plain decimal text (build it with
    // datatext::key(id)); null when absent.
    Item* getItem(const std::string& id) const;
    Item* getItem(int id) const;
    // Stores only when the key is new: the first row of an id wins.
    // Takes ownership; a rejected item is deleted.
    void addItem(const std::string& id, Item* item);
    size_t size() const { return m_items.size(); }
    // The item's picture file, "public/item/" icon ".bin"; the default
    // item picture when there is no item or no such file.
    static std::string iconFile(const Item* item);

    void clear();

private:
    friend class StaticTable<ItemData>;
    ItemData() = default;
    ~ItemData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<std::string, Item*> m_items;
};
