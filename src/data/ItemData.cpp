/*
 * Reads the item rows into a map keyed by decimal id text and picks item pictures. The map owns
 * the items, and both getItem forms return borrowed pointers that end with clear. readRoot passes
 * each finished row to addItem, which settles duplicate ids.
 */
#include "data/ItemData.h"

#include "data/TextUtil.h"
#include "framework/ResManager.h"

Item* ItemData::getItem(const std::string& id) const {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

Item* ItemData::getItem(int id) const { return getItem(datatext::key(id)); }

void ItemData::addItem(const std::string& id, Item* item) {
    if (!item) return;
    // A failed emplace leaves the pointer with this method, so it is deleted here. Callers must
    // not touch the item after the call.
    if (!m_items.emplace(id, item).second) delete item;
}

void ItemData::clear() { DeletePointerFromMap(m_items); }

void ItemData::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        // Checked before the allocation, so a row without an id costs nothing and is not filed
        // under 0.
        if (row.text(0).empty()) continue;
        Item* item = new Item();
        item->id = row.integer(0);
        item->icon = row.text(1);
        item->type = row.integer(2);
        item->name = row.text(3);
        item->desc = row.text(4);
        item->stackLimit = row.integer(5);
        item->equipPos = row.integer(6);
        item->posRequire = row.integer(7);
        item->sellPrice = row.integer(8);
        item->param10 = row.integer(9);
        const std::string pair = row.text(10);
        if (!pair.empty()) {
            std::vector<std::string> p = datatext::split(pair, ':');
            // The first piece is ignored: "1:20:5" gives pairKey "20" and pairCount 5. Any other
            // number of pieces leaves the defaults.
            if (p.size() == 3) {
                item->pairKey = p[1];
                item->pairCount = datatext::toIntTrunc(p[2]);
            }
        }
        const std::string gets = row.text(11);
        if (!gets.empty()) {
            for (const std::string& piece : datatext::split(gets, ',')) {
                std::vector<std::string> q = datatext::split(piece, ':');
                // A malformed piece is dropped alone; the rest of the list and the row are kept.
                // "1:2:3:4" becomes {2, 3, 4}.
                if (q.size() != 4) continue;
                item->getItems.push_back(
                    {datatext::toIntTrunc(q[1]), datatext::toIntTrunc(q[2]), datatext::toIntTrunc(q[3])});
            }
        }
        item->degreeLimit = row.integer(12);
        item->equipLevel = row.integer(13);
        item->packTab = datatext::toIntTrunc(row.text(14));
        addItem(datatext::key(item->id), item);
    }
}

std::string ItemData::iconFile(const Item* item) {
    const std::string fallback = "public/item/item_default.bin";
    if (!item) return fallback;
    const std::string pic = "public/item/" + item->icon + ".bin";
    return ResManager::share()->fileIsExsit(pic) ? pic : fallback;
}
