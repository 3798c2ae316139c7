#pragma once
// What the training ground keeps of its answers: base training's types,
// places and trainings, strengthen training's open types and pending roll,
// the assemble-training plan and the reset offer. A block of MNetData
// (MNetData::share()->block<TrainingBlock>()), written by the training
// parsers (TrainingCalls.cpp) and by the base-training screen when a fast
// train is answered; dropped with the game state. The team training points
// are MNetData::money.qdxld. The rules the screens compute from it are plain
// functions below, so they are tested without a screen.
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"

// One base-training type (configType of c=train/getPlaces).
struct SBaseTrainTypeConfig {
    int id = 0;
    int cd = 0;      // seconds
    int qiubi = 0;   // price in qiubi, 0 when priced otherwise
    int meijin = 0;  // price in meijin, 0 otherwise
    int exp = 0;
    int buildingId = 0;
    int buildingLevel = 0;
    int vip = 0;
};

// A training place's unlock condition (configPlace).
struct SBaseTrainPosConfig {
    int id = 0;
    int buildingId = 0;
    int buildingLevel = 0;
    int maxvip = 0;
};

// A training in progress, or a place's state (trainPlace).
struct SPlayerTrainInfo {
    int hero = 0;  // training player's key; <= 0: the place is free
    int id = 0;    // place id
    int time = 0;  // end moment, server clock
    int type = 0;
    bool lock = false;
};

// The assemble-training plan (c=train/goJixun, editProject, saveProject).
struct SAssembleTrainInfo {
    int jxNum = 0;
    int getqdxld = 0;
    int aimID = 0;
    int freeTimes = 0;
    std::string cost;  // price of a paid change, "kind:key:count"
    std::string aimName;
    bool flag = false;  // a plan has been made
    std::vector<int> zjProject;
};

// One way of resetting a player's training (c=train/showReset).
struct SResetOffer {
    int ilv = 0;
    std::string qdxld;  // points given back, one triple
    std::string sub;    // price, one triple
};

struct TrainingBlock {
    std::map<int, SBaseTrainTypeConfig> mBaseTrainTypeConfigs;  // type id ->
    std::map<int, SBaseTrainPosConfig> mBaseTrainPosConfigs;    // place id ->
    std::map<int, SPlayerTrainInfo> mPlayerTrainInfos;          // player key ->
    std::map<int, SPlayerTrainInfo> mPosTrainInfos;             // place id ->

    int mStrengthenSum = 0;
    std::string mStrengthenCost;
    std::vector<int> mStrengthenTrainTypes;  // open types, server order
    std::vector<int> mStrengthenResult;      // pending roll, P11..P53; empty when none
    int mResetAttrPlayerKey = 0;

    SAssembleTrainInfo assemble;
    SResetOffer free;
    SResetOffer adv;

    // Copies; an absent key gives a record of zeros.
    SBaseTrainTypeConfig getBaseTrainTypeConfig(int type) const;
    SBaseTrainPosConfig getBaseTrainPosConfig(int pos) const;
    SPlayerTrainInfo getPlayerTrainInfoByKey(int key) const;
    SPlayerTrainInfo getPlayerTrainInfoByPos(int pos) const;
    bool IsOpenStrengthenTrainType(int type) const;
};

namespace training {

TrainingBlock& state();

// The fifteen attributes in roll order.
constexpr int kAttrCount = 15;
extern const char* const kAttrKeys[kAttrCount];
// The attribute `i` (0..14, roll order) of a player.
int attrOf(const SPlayerBaseInfo& p, int i);
// Group g's (1..5) average of a player.
int groupAverage(const SPlayerBaseInfo& p, int g);

// ---- base training
enum class TrainState { Idle, Training, Finished };
// Seconds left of a training at server time `now`; 0 for a free record.
long long remainingSeconds(const SPlayerTrainInfo& t, long long now);
TrainState trainState(const SPlayerTrainInfo& t, long long now);
// Fast-train count: each started ten minutes counts one.
long long fastTrainCount(long long remaining);
// Type pages, three types a page, at least 1.
int typePages(int types);
// The type a slot (1..3) of page p sends.
inline int typeOfSlot(int page, int slot) { return page * 3 + slot - 3; }
// Whole hours, else minutes, else seconds, with their texts.
std::string typeTimeText(int seconds);

// ---- key lists
// The line-up's keys in order, then every other squad key ascending; keys
// of 0 (empty slots) and keys without a squad record are skipped.
std::vector<int> squadKeyList();
// Base training's order: training first, then finished, then idle (while
// the tutorial guides, an idle player whose key is the manager's `tcap`
// ranks with the finished ones); within a state ascending key.
std::vector<int> trainOrder(long long now, bool guiding, int tcap);

// ---- strengthen
// Open types in the server's order, then the table's other ids ascending.
std::vector<int> galleryTypes();
// The reset confirm's price: the count and currency of `mStrengthenCost`
// when it is a "kind:key:count" triple, else 1 qiubi.
std::string resetPriceText(const std::string& cost);

// ---- assemble
// The day number of a server moment: seconds / 86400, rounded up.
long long dayOf(long long serverSeconds);
// Whether a change with no free change left asks first: today's day number
// above the stored one.
bool changeAsks(int freeTimes, long long today, long long storedDay);
// The paid-change text from the `cost` triple ("" unless an item).
std::string changePlanText(const std::string& cost);
// Matches of the target in a plan.
int planMatches(const SAssembleTrainInfo& a);

// ---- inheritance
struct InheritPreview {
    int lit = 0;
    int level = 0;
};
// The inheritor I after taking over L's growth (loss 1 star and 10 levels
// unless an item is used).
InheritPreview inheritPreview(const SPlayerBaseInfo& leaving, const SPlayerBaseInfo& inheritor, bool useItem);
// The star row's pictures of (lit, qlv, adv); empty when lit <= 0.
std::vector<std::string> starRow(int lit, int qlv, int adv);
// A player leaves the club: off the squad, his line-up slot emptied.
void removeLeavingPlayer(int key);
// Counts of the "qdxld" and "yanjiu" triples of a retire text.
int tripleCount(const std::string& items, const std::string& key);

}  // namespace training
