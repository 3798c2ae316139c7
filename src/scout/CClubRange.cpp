#include "scout/CClubRange.h"

#include <vector>

#include "app/LoaderWork.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CClubRange, [] { CClubRange::share()->load(); });

namespace {
constexpr const char* kTag = "CClubRange";
}

std::string CClubRange::getCurSeekLevel(int key) const {
    auto it = m_rows.find(key);
    return it == m_rows.end() ? std::string() : it->second;
}

void CClubRange::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        // A row without its key or its list says nothing; a key of 0 from a
        // missing cell would stand for a progress no manager has.
        if (row.size() < 2) {
            ENG_LOGW(kTag, "club-range row with %zu of 2 cells skipped", row.size());
            continue;
        }
        m_rows[datatext::toInt(row.text(0))] = row.text(1);
    }
}

int seek::seekTypeLevel(int type) {
    const std::string list = CClubRange::share()->getCurSeekLevel(MNetData::share()->mUserInfo.stage3);
    const std::vector<std::string> levels = datatext::split(list, ',');
    if (levels.size() < 3 || type < 1 || static_cast<size_t>(type) > levels.size()) return 0;
    return datatext::toInt(levels[static_cast<size_t>(type) - 1]);
}
