#pragma once
// What the cup and friendly answers leave in the game state
// (MNetData::share()->block<CupBlock>() and block<FriendlyBlock>()). The
// parsers of the competitions module fill them; the root layer's routing
// and the cup and friendly screens only read them.
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"

// One cup's challenge state in a cup/getInfo answer without a running cup.
struct Cup {
    int id = 0;
    int num = 0;        // challenges used
    int sub = 0;        // euro price of one paid challenge
    std::string limit;  // kept, not read
};

// c=cup/getInfo: the cup progress and the cups' challenge states.
struct CupMatchMain {
    int type = 0;  // 0 no cup running, 1 a cup running
    int maxNum = 0;
    int step = 0;  // the cup at position n is open when step >= n - 1
    std::string refresh;
    std::vector<Cup> cup;
    std::string BOX;  // unlock notices of a type-0 answer
};

// An opponent of the running cup and the result against it ("0": unplayed).
struct CupMatchTeamInfo {
    std::string val;
    int id = 0;
};

// The running cup (cup/getInfo of type 1 and cup/select).
struct CupMatchInBattle {
    int num = 0;
    int time = 0;
    int step = 0;  // 1 group stage, 2 and up knock-out
    std::string id;
    int BH1 = 0;      // group redraw disabled while > 0
    int fail = 0;     // knock-out lost: relive offered
    int score = 0;    // group score
    int refresh = 0;  // item id one redraw costs
    int relive = 0;   // item id one relive costs
    std::vector<CupMatchTeamInfo> H1;  // group opponents
    std::vector<CupMatchTeamInfo> H2;  // one per knock-out round
    std::vector<RewardItem> item;      // prizes
    std::string BOX;                   // unlock notices of a type-1 answer
};

// c=cup/refresh: the redrawn group.
struct GroupMatchRefresh {
    std::string sub;
    std::vector<CupMatchTeamInfo> H1;
};

// The price of one sweep run.
struct SCupFastCost {
    std::string sub;  // kind:key:count, e.g. M:euro:20
    std::string limit;
};

// c=cupFast/getInfo and c=cupFast/result.
struct CupFastState {
    int step = 0;
    int maxNum = 0;  // runs allowed over all cups
    int time = 0;    // seconds one run takes
    std::string finish;
    std::map<int, int> runsUsed;  // cup id -> runs used
    int totalRunsUsed = 0;
    std::map<int, SCupFastCost> costs;  // run number -> price
    std::string add;  // the last run's gains
    std::string sub;  // the last run's cost
};

struct CupBlock {
    CupMatchMain main;
    CupMatchInBattle inBattle;
    GroupMatchRefresh groupRefresh;
    bool givenUp = false;  // the last cup/clear answer
    CupFastState fast;
};

// A found friendly opponent.
struct FriendlyMatchTeam {
    int uid = 0;
    int lv = 0;
    std::string name;
    std::string ico;
    int AP = 0;
    int isfriend = 0;
};

// A row of the friendly match log.
struct FriendlyMatchLog {
    int uid = 0;
    std::string name;
    int sc[2] = {0, 0};  // own goals, the other side's
    int init = 0;
    int seise = 0;
    std::string key;  // the battle report
};

struct FriendlyBlock {
    int num = 0;  // friendly matches completed (a reward at 10)
    int lj = 0;   // 1 when that reward was taken
    int sort = 0; // rank from 0
    std::string slvl;
    std::string reward;  // the last reward taken
    std::vector<FriendlyMatchTeam> teams;
    std::vector<FriendlyMatchLog> logs;
};
