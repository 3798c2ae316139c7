#pragma once
// The line-up state the team calls fill, beside what init/main already keeps
// in MNetData::formation (layout key, tactic id and the player keys of the
// line-up). Reached as MNetData::share()->block<SquadBlock>().
#include <vector>

// A price of the server: which item and how many of it.
struct SquadPrice {
    int id = 0;
    int count = 0;
};

struct SquadBlock {
    int m_teamWage = 0;          // wage cap of the line-up
    SquadPrice m_teamWageItem;   // price of the next wage-cap rise
    int m_teamNum = 0;           // open substitute slots
    int m_teamBuy = 0;           // substitute slots bought so far
    int m_teamBuyMax = 0;        // most substitute slots that can be bought
    SquadPrice m_teamCost;       // price of the next substitute slot
    std::vector<int> m_teamZx;   // layouts the manager can choose from
    std::vector<int> m_teamEffectGroup;  // relation groups active in the line-up
    bool m_teamSetInfoOk = false;        // the last save was accepted
    bool m_teamEnableOk = false;         // the last team switch was accepted
};
