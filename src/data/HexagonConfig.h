#pragma once
// Six-axis radar values "public/hexagon.xml" for computer opponents.
#include <vector>

#include "data/StaticTable.h"

struct HexagonItem {
    int id = 0;
    std::vector<int> values;
};

class HexagonConfig : public StaticTable<HexagonConfig> {
public:
    static constexpr const char* kFile = "public/hexagon.xml";
    // First item with that id; null when none. Not valid across a reload.
    HexagonItem* getHexagonItem(int id);
    void clear() { m_items.clear(); }

private:
    friend class StaticTable<HexagonConfig>;
    HexagonConfig() = default;
    ~HexagonConfig() { clear(); }
    void readRoot(const TiXmlElement* root);
    std::vector<HexagonItem> m_items;
};
