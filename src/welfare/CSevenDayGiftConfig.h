#pragma once
// The seven-day targets' table: one row per day (its caption key, target
// text, rewards, amount and hint), and under key 8 the all-days rewards.
#include <map>
#include <string>

#include "data/StaticTable.h"

struct SSevendaygiteInfo {
    int day = 0;
    std::string name;     // caption key of the day list
    std::string target;   // the target text, shown as written
    std::string rewards;  // reward triples joined by ","
    int amount = 0;
    std::string hint;
};

// The children of the root's first child are the day rows, six children
// each by position (day, name, target, rewards, amount, hint); a row with
// fewer is skipped and logged. The first child of the root's second child
// is the all-days reward list, stored as record 8.
class CSevenDayGiftConfig : public StaticTable<CSevenDayGiftConfig> {
public:
    static constexpr const char* kFile = "mainui/pack/sevendaygift_config.xml";
    static constexpr int kAllDays = 8;
    // The record of a key (1-7 a day, 8 the all-days rewards), or null.
    const SSevendaygiteInfo* getEquipMakeConfigInfoByItemID(int day) const;
    size_t size() const { return m_days.size(); }
    void clear() { m_days.clear(); }

private:
    friend class StaticTable<CSevenDayGiftConfig>;
    CSevenDayGiftConfig() = default;
    ~CSevenDayGiftConfig() = default;
    void readRoot(const TiXmlElement* root);
    std::map<int, SSevendaygiteInfo> m_days;
};
