#pragma once
// What the seize answers leave in the game state
// (MNetData::share()->block<SeizeBlock>()); the seize screen and its side
// panels only read it. Filled by SeizeCalls.cpp.
#include <map>
#include <string>

#include "data/Records.h"

struct TorobGetInfo {
    int num = 0;  // seize attempts shown
    int add = 0;
    std::string sub;
    int safe = 0;  // server time at which the protection ends
    int free_safe_num = 0;  // free two-hour protections left
    std::string buynumitem;
    std::string name;
    int success = 0;
    bool isOpen = false;
};

struct TorobSearchInfo {
    std::string sub;
    std::string name;
    std::string ico;
    int lv = 0;
    int uid = 0;
    int itemNum = 0;
    int per = 0;  // seize rate, percent
    std::map<int, SPlayerBaseInfo> hero;  // the answer's player under key 0
};

struct TorobStartInfo {
    std::string key;
    int result[2] = {0, 0};  // own score, the opponent's
    std::string item;        // gains, kind:key:count joined by ","
    std::string name;
    int lv = 0;
    std::string ico;
    int uid = 0;
};

struct reportMapInfo {
    int uid = 0;
    std::string name;
    int key = 0;
    int sc[2] = {0, 0};
    int init = 0;
    std::string item;
};

struct SortMapInfo {
    int uid = 0;
    std::string name;
    std::string ico;
    int val = 0;
};

struct SeizeBlock {
    TorobGetInfo info;
    TorobSearchInfo search;
    TorobStartInfo start;
    int mTorobBuyNum = 0;
    std::string mTorobBuySub;
    std::map<int, reportMapInfo> mTorobLogs;
    std::map<int, SortMapInfo> mTorobSorts;
};

namespace seize {
// Seconds of protection left now (0 or less: none).
int remainingProtection();
// The two-hour protection may be taken while at most two hours are left:
// free while a free one is left, else paid — a spent free count no longer
// shuts the paid one out.
bool twoHourProtectionOpen(int remaining, int freeLeft);
// The type the two-hour button sends: 0 free, 1 paid.
int twoHourProtectionType(int freeLeft);
}  // namespace seize
