#pragma once
// The welfare events' pages as their info and claim answers leave them: the
// tiers, plans, exchange rows and periods of each kind. A block of MNetData
// (MNetData::share()->block<WelfareState>()); the running events themselves
// are ActivitiesState (events/EventCalls.h), the owned counts of answer 253
// CollectBagsBlock (items/ItemsBlock.h).
#include <map>
#include <string>
#include <vector>

// The claim state `ok` of every tier, plan and the one-reward event:
// 1 claimable now, 0 already claimed, -1 not yet reached.

struct ActivitiesUpLvReward {
    int lv = 0;  // the manager level
    std::string award;
    int ok = 0;
};

// A spending tier ("order" and "euro").
struct Activities_allcost {
    int key = 0;  // the amount in euro
    std::string award;
    int ok = 0;
};

struct ActivitiesTeamAp_Info {
    int key = 0;  // team-strength threshold
    std::string award;
    int ok = 0;
};

struct ActivitiesStage_info {
    int key = 0;
    std::string name;
    std::string award;
    int ok = 0;
};

struct ActivitiesSortlvInfo {
    int start = 0;  // first rank
    int end = 0;    // last rank
    std::string award;
    int ok = 0;
};

struct ActivitiesSingleInfo {
    int key = 0;
    int A = 0;  // lower bound in euro
    int B = 0;  // upper bound in euro
    std::string award;
    int ok = 0;
};

// One investment plan; `full`, `price`, `heroname` and `dnum` are kept but
// not shown.
struct ActivitiesManagerMoney {
    int id = 0;
    std::string PC;   // the price, as reward triples
    std::string day;  // the daily return, as reward triples
    std::string full;
    int price = 0;
    std::string heroname;
    int ok = 0;   // today's return state
    int buy = 0;  // 1: the plan can be bought
    int dnum = 0;
};

// One exchange row.
struct ActivitiesCollectword {
    int pos = 0;      // sent with the exchange
    std::string con;  // what is handed in, as reward triples
    std::string award;
};

// An event's period (seconds since 1970).
struct ActivityPeriod {
    int startime = 0;
    int endtime = 0;
};

struct CollectWordInfoRec {
    int id = 0;
    int startime = 0;
    int endtime = 0;
    std::string html;
};

struct RewardInfoRec {
    std::string award;
    std::string html;
    int startime = 0;
    int endtime = 0;
    int ok = 0;
};

struct WelfareState {
    ActivityPeriod UpLvtime;
    std::vector<int> ActivitiesUpLvLevels;  // tier levels in answer order
    std::map<int, ActivitiesUpLvReward> ActivitiesUpLvMap;

    std::map<int, ActivitiesManagerMoney> ActivitiesMoneyMap;  // by plan id

    CollectWordInfoRec CollectWordInfo;
    std::vector<ActivitiesCollectword> ActivitiesCollectWordList;

    RewardInfoRec RewardInfo;

    ActivityPeriod AllCosttime;
    std::map<int, Activities_allcost> ActivitiesAllCostMap;
    ActivityPeriod EuroCosttime;
    std::map<int, Activities_allcost> ActivitiesEuroCostMap;
    ActivityPeriod TeamAptime;
    std::map<int, ActivitiesTeamAp_Info> ActivitiesTeamApMap;
    ActivityPeriod Stagetime;
    std::map<int, ActivitiesStage_info> ActivitiesStageMap;
    ActivityPeriod Sortlvtime;
    std::map<int, ActivitiesSortlvInfo> ActivitiesSortlvMap;  // by position in the answer
    ActivityPeriod Singletime;
    std::map<int, ActivitiesSingleInfo> ActivitiesSingleMap;
};
