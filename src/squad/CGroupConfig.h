#pragma once
// Relation groups "mainui/myPlayerInfo/group_config.xml": the name and
// description of every group a player may belong to.
#include <map>
#include <string>

#include "data/StaticTable.h"

struct SGroupConfigInfo {
    int id = 0;
    int number = 0;  // kept, not shown
    std::string groupName;
    std::string text1;  // kept, not shown
    std::string groupDesc;
    std::string text2;  // kept, not shown
};

class CGroupConfig : public StaticTable<CGroupConfig> {
public:
    static constexpr const char* kFile = "mainui/myPlayerInfo/group_config.xml";

    SGroupConfigInfo* getSGroupConfigInfo(int id) const;
    size_t size() const { return m_groups.size(); }
    void clear();

private:
    friend class StaticTable<CGroupConfig>;
    CGroupConfig() = default;
    ~CGroupConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, SGroupConfigInfo*> m_groups;
};
