#pragma once
// Equipment recipes, "mainui/pack/equipmake_config.xml": per blueprint the
// materials and costs it takes and the equipment it makes.
#include <map>
#include <string>

#include "data/StaticTable.h"

struct SEquipMakeConfigInfo {
    int id = 0;              // blueprint item id
    std::string materials;   // "kind:itemId:count,..."
    std::string costs;       // "kind:currency:amount,..."
    int makeId = 0;          // the equipment made
    int value5 = 0;          // kept, not used
    int value6 = 0;          // kept, not used
};

class CEquipMakeConfig : public StaticTable<CEquipMakeConfig> {
public:
    static constexpr const char* kFile = "mainui/pack/equipmake_config.xml";

    SEquipMakeConfigInfo* getEquipMakeConfigInfoByItemID(int blueprintId) const;
    size_t size() const { return m_rows.size(); }
    void clear();

private:
    friend class StaticTable<CEquipMakeConfig>;
    CEquipMakeConfig() = default;
    ~CEquipMakeConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, SEquipMakeConfigInfo*> m_rows;
};
