/*
 * Registers a loader job that loads the shared table, turns each child of the XML root into a
 * record keyed by id, and answers lookups by id or by rank. Until rows are loaded, lookups give
 * null or 0.
 */
#include "training/CStrengthenTrainTypeData.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CStrengthenTrainTypeData, [] { CStrengthenTrainTypeData::share()->load(); });

namespace {
constexpr const char* kTag = "CStrengthenTrainTypeData";
constexpr size_t kCells = 6;
}  // namespace

const SStrengthenTrainTypeInfo* CStrengthenTrainTypeData::getSStrengthenTrainTypeInfo(int id) const {
    // The pointer leads into the map itself, so it must not be kept across clear().
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : &it->second;
}

int CStrengthenTrainTypeData::getStrengthenTrainTypeByIndex(int i) const {
    // With ids 3, 7 and 9, index 2 steps once from the start and gives 7, while 0 and 4 give 0. An
    // empty table fails this test for every i, so begin() is never dereferenced there.
    if (i < 1 || static_cast<size_t>(i) > m_rows.size()) return 0;
    auto it = m_rows.begin();
    std::advance(it, i - 1);
    return it->first;
}

void CStrengthenTrainTypeData::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        // Cells 0 to 5 are read below, so a shorter row must stop here; extra cells are ignored.
        if (row.size() < kCells) {
            ENG_LOGW(kTag, "type row with %zu of %zu cells skipped", row.size(), kCells);
            continue;
        }
        SStrengthenTrainTypeInfo t;
        t.id = datatext::toIntTrunc(row.text(0));
        t.typeName = row.text(1);
        t.costText = row.text(2);
        t.affectText = row.text(3);
        t.iconName = row.text(4);
        t.lockText = row.text(5);
        // A repeated id overwrites the earlier row, so the last one wins and the count does not
        // grow.
        m_rows[t.id] = t;
    }
}
