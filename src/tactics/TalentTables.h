#pragma once
// The talent tree "mainui/tacticsdepartment/tactical_config.xml" (one row a
// talent, in three families) and the effect texts of each talent's values
// "mainui/tacticsdepartment/genius_lv.xml". Rows are read by position; a
// row too short for its fields is skipped and logged.
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct SkillTalentItem {
    int id = 0;
    std::string name;
    int type = 0;  // family: 1 attack, 2 defend, 3 organize
    std::string icon;  // under "public/talent/"
    std::string text;  // kept, not shown
    int needLevel = 0;  // manager level needed, 0 for none
    int preId = 0;      // prerequisite talent, 0 for none
    int preLevel = 0;   // the value it must have reached
    int maxValue = 0;
    int gridPos = 0;    // place in the family's grid, 1..12
    int step = 0;       // points one raise reserves
};

class SkillTalentConfig : public StaticTable<SkillTalentConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/tactical_config.xml";
    static constexpr int kFamilies = 3;

    // Searched in the attack, the defend, then the organize family.
    SkillTalentItem* getSkillTalentItem(int id) const;
    // A family's rows in file order (1 attack, 2 defend, 3 organize; any
    // other number: none).
    const std::vector<SkillTalentItem*>& family(int f) const;
    void clear();

private:
    friend class StaticTable<SkillTalentConfig>;
    SkillTalentConfig() = default;
    ~SkillTalentConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<SkillTalentItem*> m_families[kFamilies];
};

struct TalentLevelDescSC {
    int id = 0;
    std::string text[3];  // effect at values 1, 2, 3
};

class TalentLevelDescConfig : public StaticTable<TalentLevelDescConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/genius_lv.xml";

    TalentLevelDescSC* getTalentLevelDesc(int id) const;
    size_t size() const { return m_rows.size(); }
    void clear() { DeletePointerFromVector(m_rows); }

private:
    friend class StaticTable<TalentLevelDescConfig>;
    TalentLevelDescConfig() = default;
    ~TalentLevelDescConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<TalentLevelDescSC*> m_rows;
};
