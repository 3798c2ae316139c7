#pragma once
// The club's buildings, "mainui/main_config.xml": each building's name and,
// per level from 2 on, what raising it to that level costs.
#include <map>
#include <string>
#include <utility>

#include "data/StaticTable.h"

struct SBuildingConfig {
    int id = 0;
    int value1 = 0;  // third child of the row; 0 when it has no text
    int value2 = 0;  // fourth child
    std::string name;
    std::map<int, int> qiubiCost;                   // level -> ball coins
    std::map<int, int> yanjiuCost;                  // level -> research points
    std::map<int, std::pair<int, int>> itemCost;    // level -> (item id, count)
};

class CBuildingConfigData : public StaticTable<CBuildingConfigData> {
public:
    static constexpr const char* kFile = "mainui/main_config.xml";

    SBuildingConfig* getBuildingConfig(int id) const;
    void clear();
    size_t size() const { return m_rows.size(); }

private:
    friend class StaticTable<CBuildingConfigData>;
    CBuildingConfigData() = default;
    ~CBuildingConfigData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, SBuildingConfig*> m_rows;
};
