#pragma once
// The tactics department's state (researched skills and formations, the
// formation shown in detail, the training formation), reached as
// MNetData::share()->block<TacticsBlock>(); written by the department's
// parsers (TacticsCalls.cpp), read by its screens.
#include <algorithm>
#include <string>
#include <vector>

#include "tactics/TalentState.h"

// The ids of the researched skills, in the order the server sent them.
struct TacticsGetSkillInfoSC {
    std::vector<int> ids;
    bool isResearched(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// A researched formation.
struct TacticsFormationSC {
    int id = 0;
    int exp = 0;
    int lv = 0;
};

// The formation the effect screen shows.
struct TacticsFormationEffectSC {
    int id = 0;
    int exp = 0;     // skilled degree
    int lv = 0;      // 0 while not researched
    int state = 0;   // 0 not researched, 1 may level up, else neither
    int maxexp = 0;  // degree needed for the next level
};

// One slot of the training turntable.
struct TacticsFormationLevelUpTeamSC {
    int id = 0;
    int dlid = 0;  // the race area the slot belongs to
    int exp = 0;   // degree beating it gives; 0 marks a flight slot
    std::string icon;
    std::string name;
};

// The training formation's state.
struct TacticsFormationLevelUpSC {
    int autoFly = 0;  // kept, not read
    int yqh = 0;      // invitations left
    int buyCost[2] = {0, 0};  // kept, not shown (the server decides)
    int time = 0;     // server time at which the opponent list is renewed
    int mid = 0;      // current race area, 1 to 5
    int flyCost[2] = {0, 0};  // kept, not shown
    int flyLimit = 0; // VIP level the glory-area flight needs
    int randTeam = 0; // id of the drawn team
    int extra = 0;    // bonus percent on the shown gain
    bool landChange = false;  // after the draw: fly on instead of playing
    int id = 0, exp = 0, lv = 0, maxexp = 0;  // the formation trained
    std::vector<TacticsFormationLevelUpTeamSC> team;

    const TacticsFormationLevelUpTeamSC* getTeam(int teamId) const {
        for (const TacticsFormationLevelUpTeamSC& t : team)
            if (t.id == teamId) return &t;
        return nullptr;
    }
};

struct TacticsBlock {
    TacticsGetSkillInfoSC skillInfo;
    bool skillResearched = false;  // the last research answer's flag
    std::vector<TacticsFormationSC> formations;
    TacticsFormationEffectSC effect;
    TacticsFormationLevelUpSC levelUp;
    // Talent points.
    TacticsViewSkillTalentSC talent;

    const TacticsFormationSC* findFormation(int id) const {
        for (const TacticsFormationSC& f : formations)
            if (f.id == id) return &f;
        return nullptr;
    }
};
