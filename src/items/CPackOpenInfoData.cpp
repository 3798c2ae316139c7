/*
 * Loads the pack's lock table and looks its rows up by container id. The loader work calls load()
 * on the shared table, readRoot() turns each usable row into a heap record, and the map owns those
 * records until clear() frees them.
 */
#include "items/CPackOpenInfoData.h"

#include "app/LoaderWork.h"
#include "eng/Log.h"
#include "framework/Utils.h"

GAME_LOADER_WORK(CPackOpenInfoData, [] { CPackOpenInfoData::share()->load(); });

// Null means the container has no row. The record stays the table's, so callers must not delete
// it.
SPackOpenLimitInfo* CPackOpenInfoData::getSPackOpenLimitInfo(int containerId) const {
    auto it = m_rows.find(containerId);
    return it == m_rows.end() ? nullptr : it->second;
}

void CPackOpenInfoData::clear() { DeletePointerFromMap(m_rows); }

// Cells by position: id, VIP level, optional "cell_level,cell_level" list,
// optional locked text. A row without its id and VIP level is skipped; a
// later id replaces an earlier one.
void CPackOpenInfoData::readRoot(const TiXmlElement* root) {
    const TiXmlElement* list = root ? root->FirstChildElement() : nullptr;
    if (!list) return;
    for (const TiXmlElement* e : xmlutil::children(list)) {
        XmlRow row(e);
        if (row.size() < 2) {
            ENG_LOGW("CPackOpenInfoData", "pack row with %d cells skipped (2 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* r = new SPackOpenLimitInfo();
        r->id = row.integer(0);
        r->vip = row.integer(1);
        const std::string cells = row.text(2);
        if (!cells.empty()) {
            for (const std::string& entry : Utils::split(cells, ",")) {
                const std::vector<std::string> f = Utils::split(entry, "_");
                if (f.size() < 2) continue;
                r->cellLevels[atoi(f[0].c_str())] = atoi(f[1].c_str());
            }
        }
        r->lockedText = row.text(3);
        // For a new id operator[] yields a null slot and the delete does nothing; for a repeated
        // id it frees the earlier record.
        SPackOpenLimitInfo*& slot = m_rows[r->id];
        delete slot;
        slot = r;
    }
}
