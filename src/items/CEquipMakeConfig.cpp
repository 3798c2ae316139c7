/*
 * Loads the equipment recipes into a map by blueprint id and splits their packed material and cost
 * texts on request. Loading is registered with the staged loader, and lookups after it return
 * pointers to rows that the map owns. The two recipe functions keep no state and work on one such
 * row.
 */
#include "items/CEquipMakeConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"

GAME_LOADER_WORK(CEquipMakeConfig, [] { CEquipMakeConfig::share()->load(); });

// Returns nullptr for an unknown blueprint. The row still belongs to the table, so the caller must
// not delete it or keep it beyond clear().
SEquipMakeConfigInfo* CEquipMakeConfig::getEquipMakeConfigInfoByItemID(int blueprintId) const {
    auto it = m_rows.find(blueprintId);
    return it == m_rows.end() ? nullptr : it->second;
}

void CEquipMakeConfig::clear() { DeletePointerFromMap(m_rows); }

// Cells by position: blueprint id, materials, costs, made item id and two
// numbers the client keeps. A row without the first four is skipped; a
// later blueprint id replaces an earlier one.
void CEquipMakeConfig::readRoot(const TiXmlElement* root) {
    const TiXmlElement* list = root ? root->FirstChildElement() : nullptr;
    if (!list) return;
    for (const TiXmlElement* e : xmlutil::children(list)) {
        XmlRow row(e);
        if (row.size() < 4) {
            ENG_LOGW("CEquipMakeConfig", "recipe row with %d cells skipped (4 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* r = new SEquipMakeConfigInfo();
        r->id = row.integer(0);
        r->materials = row.text(1);
        r->costs = row.text(2);
        r->makeId = row.integer(3);
        r->value5 = row.integer(4);
        r->value6 = row.integer(5);
        // For a new id the map creates an empty slot, and deleting nullptr does nothing; for a
        // repeated id the old row is freed before the pointer is overwritten.
        SEquipMakeConfigInfo*& slot = m_rows[r->id];
        delete slot;
        slot = r;
    }
}

std::vector<RecipeMaterial> recipeMaterials(const SEquipMakeConfigInfo& recipe) {
    std::vector<RecipeMaterial> out;
    const std::vector<std::string> entries = Utils::split(recipe.materials, ",");
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::vector<std::string> f = Utils::split(entries[k], ":");
        // With "1:200:3,x,1:201:5" the middle entry is dropped and the result is place 0, item
        // 200, count 3 and place 2, item 201, count 5.
        if (f.size() < 3) continue;
        out.push_back({static_cast<int>(k), datatext::toIntTrunc(f[1]), datatext::toIntTrunc(f[2])});
    }
    return out;
}

// Writes just the currencies it finds and does not clear the others, so both strings should be
// empty on entry. "1:qiubi:500,1:yanjiu:20" gives "500" and "20".
void recipeCosts(const SEquipMakeConfigInfo& recipe, std::string& qiubi, std::string& yanjiu) {
    for (const std::string& entry : Utils::split(recipe.costs, ",")) {
        const std::vector<std::string> f = Utils::split(entry, ":");
        if (f.size() < 3) continue;
        if (f[1] == "qiubi") qiubi = f[2];
        else if (f[1] == "yanjiu") yanjiu = f[2];
    }
}
