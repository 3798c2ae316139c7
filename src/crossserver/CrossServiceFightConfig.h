#pragma once
// The ladder's rank-range captions, "public/crossServiceFight_config.xml":
// the records are the children of the root's first child, each read by
// the position of its first three children (id, caption, extra), whatever
// their names. A later record of the same id replaces the earlier one.
#include <map>
#include <string>

#include "data/StaticTable.h"

struct CrossFightInfo {
    int id = 0;
    std::string label;  // the caption of a rank range
    std::string extra;  // kept, not shown
};

class CrossServiceFightConfig : public StaticTable<CrossServiceFightConfig> {
public:
    static constexpr const char* kFile = "public/crossServiceFight_config.xml";

    // The record with that id, or null (the name is the table's own).
    const CrossFightInfo* getEquipMakeConfigInfoByItemID(int id) const;
    const std::map<int, CrossFightInfo*>& rows() const { return m_rows; }
    void clear();

private:
    friend class StaticTable<CrossServiceFightConfig>;
    CrossServiceFightConfig() = default;
    ~CrossServiceFightConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::map<int, CrossFightInfo*> m_rows;
};
