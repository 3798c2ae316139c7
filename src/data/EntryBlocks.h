#pragma once
// Game-state blocks the root layer's answer routing reads (MNetData::block<T>()).
// Each is filled by the parser of its call; the root layer only reads them.
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"

// c=award/onlineInfo: the time to the next online reward and its award text.
struct OnlineRewardBlock {
    int time = 0;
    std::string award;
};

// One day of the seven-day targets: state 1 not begun, 2 running, 3
// reached; get 0 not claimed; the progress done and its goal.
struct infoMap {
    int state = 0;
    int get = 0;
    int day = 0;
    int jinduA = 0;
    int jinduB = 0;
};

// c=award/dayInfo: the days by position 0-6 (day d + 1), the all-days
// reward ("sum"; its state 3 is the seven-day state the root layer reads)
// and the server time at which day 1 began.
struct DayInfoBlock {
    std::map<int, infoMap> days;
    int sumState = 0;
    int sumGet = 0;
    int log = 0;
};

// A line's bonus in percent (lines: 1 goalkeeper, 2 behind, 3 center, 4 front).
struct RewardBuff {
    int type = 0;
    int buff = 0;
};

// An opponent the climb offers.
struct GloryRoadChallengeTeam {
    int star = 0;  // 1 low, 2 middle, 3 high
    int tid = 0;   // a team of the glory-road table
    std::string award;
};

// A row of the glory-road ranking page.
struct GloryRankingUser {
    int sort = 0;
    std::string name;
    int max = 0;
};

// The glory road: c=climb/getInfo, climb/challenge, climb/refresh,
// climb/showSort, the buff answers, and the glory-road match reward.
struct GloryRoadBlock {
    static constexpr size_t kRankingRows = 12;

    int flag = 0;                      // a climb is under way
    int freeTime = 0;                  // challenges left today
    int star = 0;                      // above 0: a reward buff is chosen first
    std::vector<RewardBuff> ciriBuff;  // the reward buffs on offer
    std::vector<BuyBuff> buy;          // buff offers ("buy")
    int maxStar = 0;
    int maxStorey = 0;
    int nowStorey = 0;
    int blMaxStar = 0;
    int blEndStar = 0;  // stars left to spend in this climb
    int cost = 0;
    std::vector<GloryRoadChallengeTeam> teamArr;
    std::vector<RewardBuff> buff;  // bonuses gained in this climb
    bool crBuffDone = false;       // the last reward-buff choice was accepted
    bool buyBuffDone = false;      // the last purchase was accepted
    std::vector<GloryRankingUser> ranking;  // at most kRankingRows
    std::vector<RewardItem> rewards;   // the last match result's "fw"
    int rewardQiubi = 0;               // its ball-coin reward
};

// The world-road answer's box text.
struct WorldRoadBlock {
    std::string box;
};
