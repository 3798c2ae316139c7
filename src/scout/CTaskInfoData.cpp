#include "scout/CTaskInfoData.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CTaskInfoData, [] { CTaskInfoData::share()->load(); });

namespace {
constexpr const char* kTag = "CTaskInfoData";
constexpr size_t kCells = 6;
}  // namespace

const STaskInfo* CTaskInfoData::getSTaskInfo(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void CTaskInfoData::clear() {
    DeletePointerFromMap(m_rows);
    m_count = 0;
}

// The first child holds the count, the second the rows, cells by position.
// A later row with an id already read replaces the earlier one; a row short
// of its six cells is skipped.
void CTaskInfoData::readRoot(const TiXmlElement* root) {
    const TiXmlElement* count = root ? root->FirstChildElement() : nullptr;
    if (!count) return;
    m_count = datatext::toIntTrunc(xmlutil::text(count));
    const TiXmlElement* rows = count->NextSiblingElement();
    if (!rows) return;
    for (const TiXmlElement* e : xmlutil::children(rows)) {
        XmlRow row(e);
        if (row.size() < kCells) {
            ENG_LOGW(kTag, "task row with %d cells skipped (%d needed)", static_cast<int>(row.size()),
                     static_cast<int>(kCells));
            continue;
        }
        const int id = datatext::toIntTrunc(row.text(0));
        auto* info = new STaskInfo{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)};
        auto [it, fresh] = m_rows.emplace(id, info);
        if (!fresh) {
            delete it->second;
            it->second = info;
        }
    }
}
