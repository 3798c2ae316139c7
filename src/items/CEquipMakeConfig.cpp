#include "items/CEquipMakeConfig.h"

#include "app/LoaderWork.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CEquipMakeConfig, [] { CEquipMakeConfig::share()->load(); });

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
        SEquipMakeConfigInfo*& slot = m_rows[r->id];
        delete slot;
        slot = r;
    }
}
