#pragma once
// The tactics department's packaged tables: the formations that can be
// researched and trained (levels with their intro texts and strengthened
// ball positions), and the opponents and race areas of the training game.
// Rows are read by position; a row too short for its fields is skipped and
// logged.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct FormationDevelopItem {
    int id = 0;
    int value4 = 0;    // kept, not used
    int cost = 0;      // research points (third part of the cost triple)
    int maxLevel = 0;  // N
    std::string name;
    std::string str3;  // kept, not shown
    std::string way;   // the way of play

    // The intro text of a level; null when the level has none.
    const std::string* getLevelIntro(int level) const;
    // The ball numbers ("1".."11") a level strengthens; null when none.
    const std::vector<std::string>* getBallNumberVec(int level) const;

    std::map<int, std::string> levelIntro;
    std::map<int, std::vector<std::string>> ballNumbers;
};

class FormationDevelopConfig : public StaticTable<FormationDevelopConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/formation_config.xml";

    FormationDevelopItem* getFormationDevelopItem(int id) const;
    const std::vector<FormationDevelopItem*>& items() const { return m_items; }
    void clear() { DeletePointerFromVector(m_items); }

private:
    friend class StaticTable<FormationDevelopConfig>;
    FormationDevelopConfig() = default;
    ~FormationDevelopConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<FormationDevelopItem*> m_items;
};

struct TrainingTeamSC {
    int id = 0;
    int degree = 0;  // what beating it gives; 0 for a flight slot
    std::string name;
    std::string str3;  // kept, not shown
    std::string desc;
};

class TrainingTeamConfig : public StaticTable<TrainingTeamConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/team_config.xml";

    TrainingTeamSC* getTrainingTeam(int id) const;
    size_t size() const { return m_rows.size(); }
    void clear() { DeletePointerFromVector(m_rows); }

private:
    friend class StaticTable<TrainingTeamConfig>;
    TrainingTeamConfig() = default;
    ~TrainingTeamConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<TrainingTeamSC*> m_rows;
};

struct MainLandRaceAreaSC {
    int id = 0;
    std::string name;
    std::string str3;  // kept, not shown
    std::vector<int> teams;  // its opponents' ids in order
};

class MainLandTeamConfig : public StaticTable<MainLandTeamConfig> {
public:
    static constexpr const char* kFile = "mainui/tacticsdepartment/zone_config.xml";

    MainLandRaceAreaSC* getMainLandRaceArea(int id) const;
    size_t size() const { return m_rows.size(); }
    void clear() { DeletePointerFromVector(m_rows); }

private:
    friend class StaticTable<MainLandTeamConfig>;
    MainLandTeamConfig() = default;
    ~MainLandTeamConfig() { clear(); }
    void readRoot(const TiXmlElement* root);

    std::vector<MainLandRaceAreaSC*> m_rows;
};
