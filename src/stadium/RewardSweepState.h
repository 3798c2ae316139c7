#pragma once
// What the chapter rewards and the stage sweep keep of their answers, and
// the rules their screens compute from it. Two blocks of MNetData
// (MNetData::share()->block<FansShowAd>(), block<StageSweepBlock>()),
// dropped with the game state. The calls that fill them (c=stage/showAd,
// getAd, divAd, sweepReady, startSweep, sweep) live in RewardSweepCalls.cpp.
#include <map>
#include <string>
#include <vector>

// One chapter of the area in the c=stage/showAd answer's list.
struct ShowAdListMap {
    int id = 0;
    int sum = 0;
    int score = 0;
    std::string ad;
    int re = 0;  // the chapter's euro reward: 0 not yet, 1 claimable, 2 claimed
};

// c=stage/showAd: the fans the chapters' sponsors have gathered.
struct FansShowAd {
    int sum = 0;
    int score = 0;
    std::string ad;     // reward list; its "fans" entry: fans gained per day
    int re = 0;         // 1: the fans can be collected now
    std::string sumAd;  // reward list; its "fans" entry: fans ready to collect
    // By position in the answer's list; entries past a shorter list stay.
    std::map<int, ShowAdListMap> list;
};

// c=stage/sweepReady and the last c=stage/sweep answer.
struct StageSweepBlock {
    int step = 0;
    int freeNum = 0;    // runs that cost no euros
    int subJingli = 0;  // energy one run costs
    int subEuro = 0;    // euros one paid run costs
    int time = 0;       // seconds one run takes
    // The last run's rewards, reward lists (kind:key:count, ",").
    std::string price, IExp, item, HExp, mr;
    // Whether the last run answer carried its rewards; one without them
    // leaves the texts above from the run before, which are not this run's.
    bool resultFresh = false;
};

namespace rewardsweep {

// The count of the last entry "<kind>:fans:<count>" of a reward list, as
// written; "" without one.
std::string fansAmount(const std::string& list);
// The chapter's euro reward has been claimed, by the last showAd answer.
bool euroClaimed(int chapterId);

// Runs the manager's energy pays for: 0 below one run's cost, and 0 (logged
// by the caller) for a cost under 1, which no division may meet.
int affordableRuns(int energy, int subJingli);
// "c_energy_add" n x energy, then the euro part for the runs past the free ones.
std::string costText(int n, const StageSweepBlock& s);
// A run's time: h, m and s each with its unit text, only the parts above 0.
std::string runTimeText(int seconds);
// "hh:mm:ss", each part at least two digits; negative counts as 0.
std::string clockText(int seconds);
// The log lines one run's rewards give, in order.
std::vector<std::string> rewardLines(const StageSweepBlock& s);

}  // namespace rewardsweep
