#pragma once
// The e-cup's state (ecup/show, signShow, sign, group, cham, mine) in its
// own block of the game state, and the rules the e-cup screens draw from
// it as plain functions: the bracket's rounds and winner lines, the group
// letters, the stage countdown.
#include <map>
#include <string>

// One bracket entry; uid 0 is an empty slot whatever the rest holds. Only
// uid, name and ico are shown.
struct EcupMap {
    int uid = 0;
    std::string name;
    std::string ico;
    int pos = 0;
    std::string score;
    std::string report;
    int bet = 0;
};

// The overview: stage rewards (reward triples), the coming stage, the end
// moment of the current one on the server clock, the own sign-up and the
// bracket keyed 0 to 30 by position in the answer.
struct EcupShowInfo {
    std::string award_sign;
    std::string award_out;
    std::string award_16;
    std::string award_8;
    std::string award_4;
    std::string award_2;
    std::string award_1;
    int next = 0;
    int time = 0;
    std::string group;
    int ok = 0;
    std::map<int, EcupMap> map;
};

// One group's seed club (ico empty: the group has no seed yet; AP 0 hides
// the strength).
struct EcupSignShowList {
    int uid = 0;
    std::string name;
    std::string ico;
    std::string group;
    int AP = 0;
};

// One of the club's own e-cup matches.
struct MineRecordList {
    int uid = 0;
    std::string name;
    std::string score;
    int v = 0;
    std::string report;
};

// One past champion.
struct ChamList {
    int uid = 0;
    std::string name;
    int sort = 0;
    int AP = 0;
};

// One row of a group table.
struct GroupTeam {
    int uid = 0;
    std::string name;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int score = 0;
    std::string ico;
};

// One match of a group round.
struct groupRecordInfo {
    int p1Uid = 0;
    std::string p1Name;
    int p2Uid = 0;
    std::string p2Name;
    std::string score;
    std::string report;
};

// One round of a group: its matches by position.
using GroupRecord = std::map<int, groupRecordInfo>;

struct EcupBlock {
    EcupShowInfo mEcupShowInfo;
    std::string mEcupSignGroup;  // "" while the club has not signed up
    std::map<int, EcupSignShowList> mEcupSignList;
    std::string mEcupSignAdd;
    std::string mEcupMineGroup;
    std::map<int, MineRecordList> mEcupMineList;
    int mEcupChamPage = 0;
    int mEcupChamTotal = 0;
    std::map<int, ChamList> mEcupChamList;
    std::map<int, GroupTeam> mEcupGroupTeams;
    std::map<int, GroupRecord> mEcupGroupRecords;  // by round number 1, 2, 3, ...
};

namespace ecup {

EcupBlock& state();

constexpr int kGroups = 8;          // A to H
constexpr int kBracketKeys = 31;    // 0 to 30; 30 is the champion
constexpr int kChampionKey = 30;
constexpr int kWinnerPairs = 15;    // winner key 16 + j, from keys 2j and 2j + 1

// "A" for 1 up to "H" for 8; "" outside.
std::string groupLetter(int index);
// 1 for "A" up to 8 for "H"; 0 for anything else.
int groupIndex(const std::string& letter);

// Whether a line of winner pair j (0 to 14) is lit: the first (`second`
// false) when the club under winner key 16 + j is the one under key 2j, the
// second when it is the one under 2j + 1; neither when the winner's slot is
// empty.
bool lineLit(const std::map<int, EcupMap>& bracket, int pair, bool second);

// Seconds left of a stage ending at `endMoment` on the server clock, never
// below 0.
int restSeconds(int endMoment, int serverNow);

}  // namespace ecup
