/*
 * Keeps the seize rules text as one heap record, read by the registered loader work and handed out
 * by pointer.
 */
#include "competitions/TorobRuleConfig.h"

#include "app/LoaderWork.h"
#include "eng/Log.h"

GAME_LOADER_WORK(TorobRuleConfig, [] { TorobRuleConfig::share()->load(); });

const TorobRuleConfigInfo* TorobRuleConfig::getEquipMakeConfigInfoByItemID(int key) const {
    auto it = m_rows.find(key);
    return it == m_rows.end() ? nullptr : it->second;
}

// Lookups return pointers the map still owns, so none may be used after this.
void TorobRuleConfig::clear() { DeletePointerFromMap(m_rows); }

// The text of the root's first child is the list of winnable items.
void TorobRuleConfig::readRoot(const TiXmlElement* root) {
    // A null root ends like a childless one: a warning and no row added.
    const TiXmlElement* first = root ? root->FirstChildElement() : nullptr;
    if (!first) {
        ENG_LOGW("TorobRuleConfig", "%s has no rule text", kFile);
        return;
    }
    m_rows[1] = new TorobRuleConfigInfo{xmlutil::text(first)};
}
