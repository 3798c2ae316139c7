#pragma once
// The pack's locks, "mainui/pack/backpack_config.xml": per container the
// VIP level that opens it whole, the manager level each cell needs and the
// text shown when a cell of a locked container is tapped.
#include <map>
#include <string>

#include "data/StaticTable.h"

struct SPackOpenLimitInfo {
    int id = 0;
    int vip = 0;                       // compared with the manager's highest VIP level
    std::map<int, int> cellLevels;     // cell index (0..29) -> manager level needed
    std::string lockedText;            // shown as it stands, not a language key
};

class CPackOpenInfoData : public StaticTable<CPackOpenInfoData> {
public:
    static constexpr const char* kFile = "mainui/pack/backpack_config.xml";

    SPackOpenLimitInfo* getSPackOpenLimitInfo(int containerId) const;
    size_t size() const { return m_rows.size(); }
    void clear();

private:
    friend class StaticTable<CPackOpenInfoData>;
    CPackOpenInfoData() = default;
    ~CPackOpenInfoData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, SPackOpenLimitInfo*> m_rows;
};
