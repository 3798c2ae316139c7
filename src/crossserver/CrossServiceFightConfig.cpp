/*
 * Turns the table's rows into heap records keyed by id; lookups lend out pointers that stay owned
 * by the map.
 */
#include "crossserver/CrossServiceFightConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CrossServiceFightConfig, [] { CrossServiceFightConfig::share()->load(); });

namespace {
constexpr const char* kTag = "CrossServiceFightConfig";
}

const CrossFightInfo* CrossServiceFightConfig::getEquipMakeConfigInfoByItemID(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void CrossServiceFightConfig::clear() { DeletePointerFromMap(m_rows); }

void CrossServiceFightConfig::readRoot(const TiXmlElement* root) {
    // Records sit one level down, under the root's child at index 0.
    const TiXmlElement* records = xmlutil::childAt(root, 0);
    if (!records) {
        ENG_LOGW(kTag, "%s has no records", kFile);
        return;
    }
    for (const TiXmlElement* e : xmlutil::children(records)) {
        XmlRow row(e);
        // Cells 0 to 2 are read below, so a two-cell row is skipped while later rows still load.
        if (row.size() < 3) {
            ENG_LOGW(kTag, "record with %d cells skipped (3 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* info = new CrossFightInfo{datatext::toIntTrunc(row.text(0)), row.text(1), row.text(2)};
        auto it = m_rows.find(info->id);
        // The last duplicate wins: a second row with id 5 replaces the first, whose record is
        // deleted here because the map holds raw pointers.
        if (it != m_rows.end()) {
            delete it->second;
            it->second = info;
        } else {
            m_rows[info->id] = info;
        }
    }
}
