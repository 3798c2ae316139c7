#pragma once
// The club league's reward table, "arena_config.xml" under the league's
// folder: the rewards of a first rise into a level group and, per group,
// the hegemony match's rewards by final placing. Elements are read by
// position, their names do not matter.
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct LeagueProp {
    int item = 0;  // item id of the item table
    int count = 0;
};

struct LeagueFirstUp {
    int id = 0;
    std::string name;
    std::vector<LeagueProp> props;  // in file order
};

struct LeagueHegemony {
    int id = 0;  // the group number: 1 "D" ... 5 "S"
    std::vector<LeagueFirstUp> entries;  // one line per final placing
};

class LeagueConfig : public StaticTable<LeagueConfig> {
public:
    static constexpr const char* kFile = "mainui/stadium/worldclub/worldclubleague/arena_config.xml";

    // The first group with that number, or null.
    const LeagueHegemony* getLeagueHegemony(int id) const;
    const std::vector<LeagueFirstUp*>& firstUps() const { return m_firstUps; }
    const std::vector<LeagueHegemony*>& hegemonies() const { return m_hegemonies; }
    void clear();

private:
    friend class StaticTable<LeagueConfig>;
    LeagueConfig() = default;
    ~LeagueConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<LeagueFirstUp*> m_firstUps;
    std::vector<LeagueHegemony*> m_hegemonies;
};
