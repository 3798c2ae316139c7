#pragma once
// Game-state blocks the root layer's answer routing reads (MNetData::block<T>()).
// Each is filled by the parser of its call; the root layer only reads them.
#include <string>
#include <vector>

#include "data/Records.h"

// c=award/onlineInfo: the time to the next online reward and its award text.
struct OnlineRewardBlock {
    int time = 0;
    std::string award;
};

// c=award/dayInfo: the all-days reward ("sum"); its state 3 is the
// seven-day state the root layer reads.
struct DayInfoBlock {
    int sumState = 0;
    int sumGet = 0;
};

// c=climb/getInfo and c=climb/challenge, and the glory-road match reward.
struct GloryRoadBlock {
    int flag = 0;                      // a climb is under way
    std::vector<BuyBuff> buy;          // buff offers ("buy")
    std::vector<RewardItem> rewards;   // the last match result's "fw"
    int rewardQiubi = 0;               // its ball-coin reward
};

// The football-star values chosen before c=fbhero/getInfo.
struct FootballStarBlock {
    int value = 0;
    int chapter = 0;
};

// The world-road answer's box text.
struct WorldRoadBlock {
    std::string box;
};
