/*
 * Turns the shop table's single text into a map from item id to shop id and answers lookups from
 * it. "12:7" makes getItemShopID(12) return 7, while an entry without a colon is skipped.
 */
#include "commerce/CShopItemData.h"

#include <string>
#include <vector>

#include "data/TextUtil.h"

int CShopItemData::getItemShopID(int itemId) const {
    auto it = m_shopIds.find(itemId);
    return it == m_shopIds.end() ? 0 : it->second;
}

void CShopItemData::readRoot(const TiXmlElement* root) {
    const std::string list = xmlutil::text(xmlutil::childAt(root, 0));
    if (list.empty()) return;
    for (const std::string& pair : datatext::split(list, ',')) {
        std::vector<std::string> p = datatext::split(pair, ':');
        if (p.size() < 2) continue;
        // A later pair for the same item wins.
        m_shopIds[datatext::toIntTrunc(p[0])] = datatext::toIntTrunc(p[1]);
    }
}
