/*
 * Reads the seven-day table from XML into a map keyed by day, with the all-days rewards as one
 * more record.
 */
#include "welfare/CSevenDayGiftConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/XmlUtil.h"

GAME_LOADER_WORK(CSevenDayGiftConfig, [] { CSevenDayGiftConfig::share()->load(); });

namespace {
constexpr size_t kDayCells = 6;
}

// The pointer leads into the map itself and holds until clear() or the removal of that record.
const SSevendaygiteInfo* CSevenDayGiftConfig::getEquipMakeConfigInfoByItemID(int day) const {
    auto it = m_days.find(day);
    return it == m_days.end() ? nullptr : &it->second;
}

void CSevenDayGiftConfig::readRoot(const TiXmlElement* root) {
    const std::vector<const TiXmlElement*> sections = xmlutil::children(root);
    if (sections.empty()) {
        ENG_LOGW("CSevenDayGiftConfig", "no day rows");
        return;
    }
    int n = 0;
    for (const TiXmlElement* e : xmlutil::children(sections[0])) {
        ++n;
        XmlRow row(e);
        // Checked before the cells are read by position. The row number n counts skipped rows too,
        // so the log names the row's real place.
        if (row.size() < kDayCells) {
            ENG_LOGW("CSevenDayGiftConfig", "day row %d has %zu of its %zu cells, skipped", n, row.size(), kDayCells);
            continue;
        }
        SSevendaygiteInfo info;
        info.day = datatext::toIntTrunc(row.text(0));
        info.name = row.text(1);
        info.target = row.text(2);
        info.rewards = row.text(3);
        info.amount = datatext::toIntTrunc(row.text(4));
        info.hint = row.text(5);
        // A later row with the same day replaces the earlier one.
        m_days[info.day] = std::move(info);
    }
    SSevendaygiteInfo all;
    if (sections.size() >= 2) all.rewards = XmlRow(sections[1]).text(0);
    else ENG_LOGW("CSevenDayGiftConfig", "no all-days rewards");
    // Written after the rows, so it wins over a row numbered 8.
    m_days[kAllDays] = std::move(all);
}
