#pragma once
// The position guide's book table: one row per book type, its five cells by
// position (id, name, type, icon, desc). A shorter row does not say which
// cell is which and is skipped, logged.
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct PositionGuideItem {
    int id = 0;    // the book type
    int type = 0;  // 2 and 3: described by `desc` in the special-training dialog
    std::string name;
    std::string icon;  // "public/positionicon/" + icon + ".bin"
    std::string desc;
};

class PositionGuideConfig : public StaticTable<PositionGuideConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/postion_train_config.xml";

    PositionGuideItem* getPositionGuideItem(int id) const;
    size_t size() const { return m_items.size(); }
    void clear() { DeletePointerFromVector(m_items); }

private:
    friend class StaticTable<PositionGuideConfig>;
    PositionGuideConfig() = default;
    ~PositionGuideConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<PositionGuideItem*> m_items;
};
