#include "city/CityTables.h"

#include "app/LoaderWork.h"
#include "framework/XmlUtil.h"

const VipInfo* ManagerVipConfig::getVipInfo(int level) const {
    auto it = m_rows.find(level);
    return it == m_rows.end() ? nullptr : it->second;
}

// Rows by position: level, cost, rewards, then an element whose children
// each hold one privilege line. A later row of the same level replaces the
// earlier one.
void ManagerVipConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 0))) {
        XmlRow row(e);
        auto* info = new VipInfo;
        info->level = row.integer(0);
        info->cost = row.integer(1);
        info->rewards = row.text(2);
        for (const TiXmlElement* line : xmlutil::children(row.child(3))) info->privileges.push_back(xmlutil::text(line));
        auto it = m_rows.find(info->level);
        if (it != m_rows.end()) {
            delete it->second;
            it->second = info;
        } else {
            m_rows.emplace(info->level, info);
        }
    }
}

// An entry's first child is its title, the second its text (an entry
// without one shows its title over an empty text).
void HelpSystemConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 0))) {
        XmlRow row(e);
        m_items.push_back(new HSItem{row.text(0), row.text(1)});
    }
}

GAME_LOADER_WORK(ManagerVipConfig, [] { ManagerVipConfig::share()->load(); });
GAME_LOADER_WORK(HelpSystemConfig, [] { HelpSystemConfig::share()->load(); });
