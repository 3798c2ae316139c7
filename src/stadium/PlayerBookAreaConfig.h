#pragma once
// The player book's areas "mainui/stadium/worldroad/playerbook/explore_zone_config.xml":
// one row per area, read by position (id, a text, the button picture, the
// club ids joined by ","), in file order.
#include <memory>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct PlayerBookAreaSC {
    int id = 0;
    std::string str1;
    std::string picture;  // the area button's frame, without ".png"
    std::vector<int> clubs;
};

class PlayerBookAreaConfig : public StaticTable<PlayerBookAreaConfig> {
public:
    static constexpr const char* kFile = "mainui/stadium/worldroad/playerbook/explore_zone_config.xml";
    static constexpr size_t kChildren = 4;
    // The first area of that id; null when none.
    const PlayerBookAreaSC* getPlayerBookArea(int id) const;
    // Every area in file order (a repeated id keeps its place).
    const std::vector<std::unique_ptr<PlayerBookAreaSC>>& areas() const { return m_areas; }
    void add(std::unique_ptr<PlayerBookAreaSC> area) { m_areas.push_back(std::move(area)); }
    void clear() { m_areas.clear(); }

private:
    friend class StaticTable<PlayerBookAreaConfig>;
    PlayerBookAreaConfig() = default;
    ~PlayerBookAreaConfig() = default;
    void readRoot(const TiXmlElement* root);
    std::vector<std::unique_ptr<PlayerBookAreaSC>> m_areas;
};
