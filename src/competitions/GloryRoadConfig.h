#pragma once
// The glory-road table, "mainui/stadium/gloryroad/brilliantroad_config.xml":
// the ranking rewards per group and rank, and the computer teams a climb
// offers. Loaded once by the city's staged loader.
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct GloryRoadItem {
    int group = 0;  // ranking group 1 to 4
    int rank = 0;   // from 1
    std::string reward;
};

struct GloryTeam {
    int id = 0;
    std::string name;
    std::string icon;  // "public/teamicon/" + icon + ".bin"
    std::string bust;  // "public/bust_big/" + bust + ".bin"
};

class GloryRoadConfig : public StaticTable<GloryRoadConfig> {
public:
    static constexpr const char* kFile = "mainui/stadium/gloryroad/brilliantroad_config.xml";

    // The first row of that group and rank / that team id, or null.
    const GloryRoadItem* getGloryRoadItem(int group, int rank) const;
    const GloryTeam* getGloryTeam(int id) const;
    size_t itemCount() const { return m_items.size(); }
    size_t teamCount() const { return m_teams.size(); }
    void clear();

private:
    friend class StaticTable<GloryRoadConfig>;
    GloryRoadConfig() = default;
    ~GloryRoadConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<GloryRoadItem*> m_items;
    std::vector<GloryTeam*> m_teams;
};
