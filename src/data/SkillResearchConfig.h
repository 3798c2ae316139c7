#pragma once
// Researchable skills "mainui/tacticsdepartment/skillStudy_config.xml", in
// five families (the file lists them as attack, organize, defend, quality,
// keep-goal).
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct SkillResearchItem {
    int id = 0;
    int value1 = 0;
    std::string name;
    std::string str1;
    std::string icon;  // under "public/skillicon/"
    int value2 = 0, value3 = 0, value4 = 0;
    std::string cost;  // a kind:key:count triple
};

class SkillResearchConfig : public StaticTable<SkillResearchConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/skillStudy_config.xml";

    SkillResearchItem* getSkillItem(int id) const { return find(m_all, id); }
    SkillResearchItem* getAttackSkillItem(int id) const { return find(m_attack, id); }
    SkillResearchItem* getDefendSkillItem(int id) const { return find(m_defend, id); }
    SkillResearchItem* getOrganizeSkillItem(int id) const { return find(m_organize, id); }
    SkillResearchItem* getQualitySkillItem(int id) const { return find(m_quality, id); }
    SkillResearchItem* getKeepGoalSkillItem(int id) const { return find(m_keepGoal, id); }
    const std::vector<SkillResearchItem*>& all() const { return m_all; }
    // A family's rows in table order: 1 attack, 2 defend, 3 organize,
    // 4 quality, 5 keep-goal (any other number: none).
    const std::vector<SkillResearchItem*>& family(int f) const {
        static const std::vector<SkillResearchItem*> kNone;
        switch (f) {
        case 1: return m_attack;
        case 2: return m_defend;
        case 3: return m_organize;
        case 4: return m_quality;
        case 5: return m_keepGoal;
        default: return kNone;
        }
    }

    void clear();

private:
    friend class StaticTable<SkillResearchConfig>;
    SkillResearchConfig() = default;
    ~SkillResearchConfig() { clear(); }
    void readRoot(const TiXmlElement* root);
    static SkillResearchItem* find(const std::vector<SkillResearchItem*>& v, int id);

    // The family vectors own their records; m_all only points at them.
    std::vector<SkillResearchItem*> m_attack, m_defend, m_organize, m_quality, m_keepGoal;
    std::vector<SkillResearchItem*> m_all;
};
