#include "squad/PlayerTables.h"

#include "app/LoaderWork.h"
#include "eng/Log.h"
#include "framework/Utils.h"

GAME_LOADER_WORK(PlayerAbilityValueConfig, [] { PlayerAbilityValueConfig::share()->load(); });
GAME_LOADER_WORK(PlayerAttrInfoConfig, [] { PlayerAttrInfoConfig::share()->load(); });
GAME_LOADER_WORK(CSkillInfoData, [] { CSkillInfoData::share()->load(); });

// One child of the root per kind, in kind order; the kind's list is the text
// of that child's first child. A kind without one keeps an empty list, so
// the later kinds stay at their places.
void PlayerAbilityValueConfig::readRoot(const TiXmlElement* root) {
    if (!root) return;
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 1) ENG_LOGW("PlayerAbilityValueConfig", "kind %d has no threshold list", static_cast<int>(m_values.size()));
        m_values.push_back(row.text(0));
    }
}

int PlayerAbilityValueConfig::GetPoint(int kind, int value) const {
    if (kind < 0 || kind > 4 || static_cast<size_t>(kind) >= m_values.size()) return 0;
    const std::vector<std::string> t = Utils::split(m_values[static_cast<size_t>(kind)], ",");
    if (t.empty()) return 0;
    const double v = value;
    const size_t n = t.size();
    if (v >= Utils::strtonum(t[n - 1])) return static_cast<int>(n);
    for (size_t i = 0; i + 1 < n; ++i)
        if (Utils::strtonum(t[i]) <= v && v < Utils::strtonum(t[i + 1])) return static_cast<int>(i + 1);
    return 0;
}

// Under the root's first child, one element per attribute: its name is the
// key, its text the display name; the first of a repeated key wins.
void PlayerAttrInfoConfig::readRoot(const TiXmlElement* root) {
    const TiXmlElement* list = root ? root->FirstChildElement() : nullptr;
    if (!list) return;
    for (const TiXmlElement* e : xmlutil::children(list)) m_names.emplace(std::string(e->Value()), xmlutil::text(e));
}

std::string PlayerAttrInfoConfig::getPlayerAttrName(const std::string& key) const {
    auto it = m_names.find(key);
    return it == m_names.end() ? std::string() : it->second;
}

SSkillConfig* CSkillInfoData::getSSkillConfig(int id) const {
    auto it = m_skills.find(id);
    return it == m_skills.end() ? nullptr : it->second;
}

// Seven cells by position, then one level line per further cell. A row of
// fewer than seven cells is skipped; a later id replaces an earlier one.
void CSkillInfoData::readRoot(const TiXmlElement* root) {
    if (!root) return;
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 7) {
            ENG_LOGW("CSkillInfoData", "skill row with %d cells skipped (7 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* s = new SSkillConfig();
        s->id = static_cast<int>(Utils::strtolong(row.text(0)));
        s->name = row.text(1);
        s->maxLevel = static_cast<int>(Utils::strtolong(row.text(2)));
        s->type = row.text(3);
        s->bestPos = row.text(4);
        s->effect = row.text(5);
        s->icon = row.text(6);
        for (size_t i = 7; i < row.size(); ++i) s->levelEffects.push_back(row.text(i));
        SSkillConfig*& slot = m_skills[s->id];
        delete slot;
        slot = s;
    }
}
