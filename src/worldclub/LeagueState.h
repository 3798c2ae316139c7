#pragma once
// What the club league's answers leave in the game state
// (MNetData::share()->block<LeagueBlock>()), filled by LeagueCalls.cpp; the
// arena, the board and its side screens read it. The match-road members the
// ready and start answers fill are MNetData::prematch's.
#include <string>
#include <vector>

#include "data/Records.h"

// One of the player's recent league matches.
struct ClubLog {
    int uid = 0;
    std::string name;     // the opponent
    std::vector<int> sc;  // the two scores, the challenger's first
    std::string key;      // battle report key
    int pm = 0;
    bool init = false;  // the player made the challenge
    bool flag = false;  // the match changed the ranking
};

// An item of the league shop.
struct ClubItemExchange {
    int id = 0;     // the entry a purchase names
    int key = 0;    // item id in the item table
    int honor = 0;  // prestige price
    int money = 0;  // chip price
    int type = 0;
};

// A player of the league shop.
struct ClubChipExchange {
    int id = 0;
    int honor = 0;
    int money = 0;
    int type = 0;
    SPlayerBaseInfo key;
};

// The league board as the last league/getInfo left it.
struct ClubLeague {
    std::string slvl;  // own level group, "S" (best) to "D"
    int time = 0;      // server time at which the cooling ends; 0: none
    int money = 0;     // chips earned, not yet collected
    int curNum = 0;
    int maxNum = 0;   // challenge allowance
    int buyNum = 0;   // challenges bought
    int lastNum = 0;  // challenges left of the allowance
    std::vector<ClubPlayer> base;    // qualifiers for the hegemony match
    std::vector<ClubPlayer> page;    // one page of the group ranking
    int totPage = 0;
    int sort = 0;                    // own 0-based rank in the group
    std::vector<ClubPlayer> player;  // the opponents on the board
    int TMoney = 0;                  // chips per hour of the own rank
    std::string NMoney0;             // next better position: group,
    int NMoney1 = 0;                 // 0-based rank,
    int NMoney2 = 0;                 // chips per hour
    int NTM = 0;                     // server time of the next chip hour
    int ccd = 0;
    int buySub = 0;
    int hedgeTime = 0;  // minutes to the hegemony match; 0 running; < 0 none
};

struct LeagueBlock {
    ClubLeague mClubLeague;
    std::vector<ClubLog> mClubLogs;
    std::vector<ClubItemExchange> mClubItemExchanges;
    std::vector<ClubChipExchange> mClubChipExchanges;
    // What the last answer of its call named; each parser resets its own
    // first, and the flag tells whether the answer carried the amount, so
    // a cost is never charged twice nor taken from an earlier answer.
    int mLeagueShopBuy = 0;
    bool mLeagueShopBuySent = false;
    int mLeagueCost = 0;  // league/clear and league/buyNum
    bool mLeagueCostSent = false;
    int mLeagueBuyNum1 = 0;
    int mLeagueGetMoney = 0;
    bool mLeagueGetMoneySent = false;
};

namespace league {

LeagueBlock& state();

// The level groups, best first on the wire; as numbers "S" 5 ... "D" 1,
// anything else 0.
int groupNumber(const std::string& group);

// The cooling clearance price: one unit per started ten minutes left.
int clearCost(int secondsLeft);

// The server clock at the local time `openTime` (the last server time
// advanced by the local seconds since it arrived).
int serverTimeAt(int openTime);

}  // namespace league
