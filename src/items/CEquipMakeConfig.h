#pragma once
// Equipment recipes, "mainui/pack/equipmake_config.xml": per blueprint the
// materials and costs it takes and the equipment it makes.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct SEquipMakeConfigInfo {
    int id = 0;              // blueprint item id
    std::string materials;   // "kind:itemId:count,..."
    std::string costs;       // "kind:currency:amount,..."
    int makeId = 0;          // the equipment made
    int value5 = 0;          // kept, not used
    int value6 = 0;          // kept, not used
};

// A material of a recipe: its place in the list (a short entry is skipped
// but keeps its place), the item and how many are needed.
struct RecipeMaterial {
    int place = 0;
    int itemId = 0;
    int count = 0;
};
// The materials of entries of at least three fields (kind not read).
std::vector<RecipeMaterial> recipeMaterials(const SEquipMakeConfigInfo& recipe);
// The ball-coin and research amounts of the costs, as written; the last
// entry of a currency wins, an absent one stays empty.
void recipeCosts(const SEquipMakeConfigInfo& recipe, std::string& qiubi, std::string& yanjiu);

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
