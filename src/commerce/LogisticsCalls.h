#pragma once
// The logistics center's state: ticket price levels (yunying/ticketInfo 188,
// yunying/unlockPirce 189), the stadium with its stands and seat rows
// (yunying/qcInfo 190, showSeat 191, createSeat 192, goUp 193, upSeat 194)
// and the celebrity box (yunying/getInfo 195). A block of MNetData
// (block<LogisticsState>()); the builders and parsers are MyDatabase's, in
// LogisticsCalls.cpp. Prestige is MNetData's money.honor.
#include <map>
#include <string>
#include <vector>

// One stand: 1 east, 2 south, 3 west, 4 north.
struct SStandInfo {
    int kid = 0;
    int limitBuildId = 0;  // the club building whose level opens the stand
    int limitLevel = 0;    // the building level needed
    bool state = false;    // the stand is open
};

// One seat row of a stand; `key` is "stand|row", the row counted from 1.
struct SStandSeatInfo {
    int lv = 0;            // 0: not built
    int cost = 0;          // build price
    std::string key;
    std::string costKind;  // currency of the build price, such as "yanjiu"
};

struct SCelebrityTeamData {
    int id = 0;
    bool state = false;
    std::vector<int> memberIds;  // the team's members that came to the club
};

struct LogisticsState {
    int mTicketNow = 0;   // level in force; below 1: not loaded yet
    int mTicketNext = 0;  // next level; 0: the top is reached
    std::string mSeatUpCost;  // price of the row's upgrade, "kind:key:count"
    int mStadiumScore = 0;
    int mStadiumSeats = 0;
    std::map<int, SStandInfo> mStandInfoMap;
    std::map<int, std::map<int, SStandSeatInfo>> mStandSeatInfoMap;
    std::vector<int> mSeatScoreList;  // element j: seat score of a row at level j + 1
    std::map<int, SCelebrityTeamData> mCelebrityTeamMap;
    std::map<int, SCelebrityTeamData> mSeniorTeamMap;
    // Whether the last upgrade answer (194) set the research points itself in
    // its upsert: the upgrade screen then takes nothing off locally, so the
    // price is never charged twice.
    bool mUpSeatUpsertSetYanjiu = false;

    // The stand's record; null when no answer named it.
    const SStandInfo* getStandInfoByID(int kid) const;
    // The row of a stand; null when the stand or the row is not held.
    const SStandSeatInfo* getStandSeatInfo(int kid, int row) const;
    // Writes a held row anew with its level and key, its build price 0 and
    // its currency empty; false (nothing written) when the stand or row is
    // not held.
    bool setStandSeatInfo(int kid, int row, int lv, const std::string& key);
};
