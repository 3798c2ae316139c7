#pragma once
// The two tables the city's side screens read, loaded at step 60 of the
// city load: the VIP levels and the help texts.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

// One VIP level: the euro paid it needs, its gift (kind:itemId:count joined
// by ",") and its privilege lines.
struct VipInfo {
    int level = 0;
    int cost = 0;
    std::string rewards;
    std::vector<std::string> privileges;
};

class ManagerVipConfig : public StaticTable<ManagerVipConfig> {
public:
    static constexpr const char* kFile = "mainui/deskcontroller/ManagerVipInfo/vip_config.xml";
    static void destory() { destroy(); }
    // The row of a level, or null.
    const VipInfo* getVipInfo(int level) const;
    // Row 0 is the regular member; the levels shown are the others.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // The highest level the table has, -1 when it is empty.
    int lastLevel() const { return m_rows.empty() ? -1 : m_rows.rbegin()->first; }
    void clear() { DeletePointerFromMap(m_rows); }

private:
    friend class StaticTable<ManagerVipConfig>;
    ~ManagerVipConfig() { clear(); }
    void readRoot(const TiXmlElement* root);
    std::map<int, VipInfo*> m_rows;
};

struct HSItem {
    std::string title;
    std::string text;
};

class HelpSystemConfig : public StaticTable<HelpSystemConfig> {
public:
    static constexpr const char* kFile = "mainui/deskcontroller/helpsystem/helpConfig.xml";
    const std::vector<HSItem*>& getHSItemVec() const { return m_items; }
    void clear() { DeletePointerFromVector(m_items); }

private:
    friend class StaticTable<HelpSystemConfig>;
    ~HelpSystemConfig() { clear(); }
    void readRoot(const TiXmlElement* root);
    std::vector<HSItem*> m_items;
};
