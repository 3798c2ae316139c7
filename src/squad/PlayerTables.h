#pragma once
// The tables the player pages read: the ability grade thresholds, the
// display names of attribute keys and the skill descriptions.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

// "mainui/myPlayerInfo/skillPro.xml": one threshold list per ability kind
// (0 attack, 1 organize, 2 defend, 3 quality, 4 keep-goal).
class PlayerAbilityValueConfig : public StaticTable<PlayerAbilityValueConfig> {
public:
    static constexpr const char* kFile = "mainui/myPlayerInfo/skillPro.xml";

    // The grade of value among the kind's ascending thresholds: 0 below the
    // first, n at or past the n-th; 0 for an unknown kind or an empty list.
    int GetPoint(int kind, int value) const;
    void clear() { m_values.clear(); }

private:
    friend class StaticTable<PlayerAbilityValueConfig>;
    PlayerAbilityValueConfig() = default;
    void readRoot(const TiXmlElement* root);

    std::vector<std::string> m_values;
};

// "mainui/tacticsdepartment/player_attr_info.xml": attribute key -> name.
class PlayerAttrInfoConfig : public StaticTable<PlayerAttrInfoConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/player_attr_info.xml";

    std::string getPlayerAttrName(const std::string& key) const;  // "" when absent
    void clear() { m_names.clear(); }

private:
    friend class StaticTable<PlayerAttrInfoConfig>;
    PlayerAttrInfoConfig() = default;
    void readRoot(const TiXmlElement* root);

    std::map<std::string, std::string> m_names;
};

struct SSkillConfig {
    int id = 0;
    std::string name;
    int maxLevel = 0;
    std::string type;
    std::string bestPos;
    std::string effect;  // kept, not shown
    std::string icon;    // "public/skillicon/" + icon + ".bin"
    std::vector<std::string> levelEffects;  // line k - 1 describes level k
};

// "mainui/tacticsdepartment/skill.xml": one row per skill, cells by position.
class CSkillInfoData : public StaticTable<CSkillInfoData> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/skill.xml";

    SSkillConfig* getSSkillConfig(int id) const;
    size_t size() const { return m_skills.size(); }
    void clear() { DeletePointerFromMap(m_skills); }

private:
    friend class StaticTable<CSkillInfoData>;
    CSkillInfoData() = default;
    ~CSkillInfoData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, SSkillConfig*> m_skills;
};
