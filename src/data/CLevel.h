#pragma once
// The level table "public/level.xml": experience needed inside each level,
// for the manager ("self") and for footballers.
#include <map>

#include "data/StaticTable.h"

class CLevel : public StaticTable<CLevel> {
public:
    static constexpr const char* kFile = "public/level.xml";

    // Level reached with this total experience. Past the end of the table the
    // experience covers every level, so the answer is the table's last level;
    // 0 only when the table is empty (callers then keep the level they have).
    int getSelfLevelByExp(int exp) const { return levelByExp(m_self, exp); }
    // Experience gathered inside the current level; 0 past the end.
    int getSelfRemainExp(int exp) const { return remainExp(m_self, exp); }
    // Experience needed inside that level; 0 when absent.
    int getSelfExpByLevel(int level) const { return expByLevel(m_self, level); }
    int getPlayerLevelByExp(int exp) const { return levelByExp(m_player, exp); }
    int getPlayerRemainExp(int exp) const { return remainExp(m_player, exp); }
    int getPlayerExpByLevel(int level) const { return expByLevel(m_player, level); }

    void clear();

private:
    friend class StaticTable<CLevel>;
    CLevel() = default;
    ~CLevel() { clear(); }
    void readRoot(const TiXmlElement* root);

    static int levelByExp(const std::map<int, int>& t, int exp);
    static int remainExp(const std::map<int, int>& t, int exp);
    static int expByLevel(const std::map<int, int>& t, int level);

    std::map<int, int> m_self;
    std::map<int, int> m_player;
};
