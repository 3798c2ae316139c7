#pragma once
// The seize rules table, "mainui/robFightMatch_config.xml": one text, the
// items seize can win (kind:itemId:count joined by ","), under key 1.
#include <map>
#include <string>

#include "data/StaticTable.h"

struct TorobRuleConfigInfo {
    std::string text;
};

class TorobRuleConfig : public StaticTable<TorobRuleConfig> {
public:
    static constexpr const char* kFile = "mainui/robFightMatch_config.xml";

    // The record under that key, or null (the name is the table's own).
    const TorobRuleConfigInfo* getEquipMakeConfigInfoByItemID(int key) const;
    void clear();

private:
    friend class StaticTable<TorobRuleConfig>;
    TorobRuleConfig() = default;
    ~TorobRuleConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, TorobRuleConfigInfo*> m_rows;
};
