#include "squad/CGroupConfig.h"

#include "app/LoaderWork.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CGroupConfig, [] { CGroupConfig::share()->load(); });

SGroupConfigInfo* CGroupConfig::getSGroupConfigInfo(int id) const {
    auto it = m_groups.find(id);
    return it == m_groups.end() ? nullptr : it->second;
}

void CGroupConfig::clear() { DeletePointerFromMap(m_groups); }

// The root's first child holds one element per group, six cells by position:
// id, name, a number, a text, a text, the description. A later id replaces
// an earlier one.
void CGroupConfig::readRoot(const TiXmlElement* root) {
    const TiXmlElement* list = root ? root->FirstChildElement() : nullptr;
    if (!list) return;
    for (const TiXmlElement* e : xmlutil::children(list)) {
        XmlRow row(e);
        if (row.size() < 6) {
            ENG_LOGW("CGroupConfig", "group row with %d cells skipped (6 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* g = new SGroupConfigInfo();
        g->id = row.integer(0);
        g->groupName = row.text(1);
        g->number = row.integer(2);
        g->text1 = row.text(3);
        g->text2 = row.text(4);
        g->groupDesc = row.text(5);
        SGroupConfigInfo*& slot = m_groups[g->id];
        delete slot;
        slot = g;
    }
}
