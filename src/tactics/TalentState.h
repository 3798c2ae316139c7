#pragma once
// The club's talent points as the server keeps them: the balance, the
// talents held with their values and the points spent per family. A member
// of TacticsBlock (talent), written by the talent calls (TalentCalls.cpp).
#include <vector>

#include "data/Records.h"

// Points spent on one family.
struct TalentAllotSC {
    int type = 0;
    int cost = 0;
};

struct TacticsViewSkillTalentSC {
    int tfd = 0;    // talent points available
    int cost = 0;   // kept, not shown
    int times = 0;  // kept, not shown
    std::vector<SingleSkillSC> skill;  // talents held: id, family, value
    std::vector<TalentAllotSC> allot;

    const SingleSkillSC* getSingleSkill(int id) const {
        for (const SingleSkillSC& s : skill)
            if (s.id == id) return &s;
        return nullptr;
    }
};
