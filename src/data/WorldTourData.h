#pragma once
// The world tour "mainui/stadium/worldtour/worldRoad_config.xml": race areas,
// their chapters and the opponents met in each chapter with their rewards.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct WRRewardItem {
    int key = 0;
    int count = 0;
};

struct Race_Area {
    std::string id;
    std::string str1, str2, str3;
    float x = 0, y = 0;
    std::string str4;
    std::vector<int> chapters;
    std::vector<int> extraList;  // not filled by the loader
    std::string extraText;       // not filled by the loader
};

struct Chapter {
    std::string id;
    std::string str1, str2, str3, str4, str5, str6;
    float x = 0, y = 0;
    std::string str7;
    std::vector<WRRewardItem> rewards;
};

struct Team {
    std::string id;
    std::string str1, str2, str3;
    std::string chapter;  // the chapter this opponent belongs to
    std::string str5, str6;
    std::vector<std::string> texts;
    std::vector<WRRewardItem> textRewards;  // parallel to texts
    int value = 0;
    int rewardI = 0;
    int rewardH = 0;
    std::vector<WRRewardItem> matchRewards;
};

class WorldTourData : public StaticTable<WorldTourData> {
public:
    static constexpr const char* kFile = "mainui/stadium/worldtour/worldRoad_config.xml";

    Race_Area* getRaceArea(int id) const;            // id text read as a number ("03" is 3)
    Chapter* getChapter(const std::string& id) const;
    Team* getTeam(int id) const;
    std::vector<Team*> getTeamVec(const std::string& chapter) const;
    void addRaceArea(Race_Area* area);                    // takes ownership
    void addChapter(const std::string& id, Chapter* c);   // first of an id stays
    void addTeam(Team* team);

    const std::vector<Race_Area*>& areas() const { return m_areas; }
    const std::vector<Team*>& teams() const { return m_teams; }

    void clear();

private:
    friend class StaticTable<WorldTourData>;
    WorldTourData() = default;
    ~WorldTourData() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<Race_Area*> m_areas;
    std::map<std::string, Chapter*> m_chapters;
    std::vector<Team*> m_teams;
};

struct PlayerBookClubSC {
    int id = 0;
    int value1 = 0;
    int value2 = 0;
    std::string name;
    std::string str1, str2;
    std::vector<int> players;
};

// Clubs of the player book "mainui/stadium/worldroad/playerbook/memberBornTeam.xml".
class PlayerBookClubConfig : public StaticTable<PlayerBookClubConfig> {
public:
    static constexpr const char* kFile = "mainui/stadium/worldroad/playerbook/memberBornTeam.xml";
    PlayerBookClubSC* getPlayerBookClub(int id) const;
    const std::vector<PlayerBookClubSC*>& clubs() const { return m_clubs; }
    void clear() { DeletePointerFromVector(m_clubs); }

private:
    friend class StaticTable<PlayerBookClubConfig>;
    PlayerBookClubConfig() = default;
    ~PlayerBookClubConfig() { clear(); }
    void readRoot(const TiXmlElement* root);
    std::vector<PlayerBookClubSC*> m_clubs;
};

// Nation names "public/nationConfig.xml".
class CNationConfig : public StaticTable<CNationConfig> {
public:
    static constexpr const char* kFile = "public/nationConfig.xml";
    std::string getNationNameById(int id) const;  // "" when absent
    void clear() { m_names.clear(); }

private:
    friend class StaticTable<CNationConfig>;
    CNationConfig() = default;
    ~CNationConfig() { clear(); }
    void readRoot(const TiXmlElement* root);
    std::map<int, std::string> m_names;
};
