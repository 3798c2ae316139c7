#pragma once
// Game state of the match road that the screens share beyond the pre-match
// sides and the balance (MNetData::prematch): MNetData::share()->block<MatchRoadBlock>().
#include <map>
#include <string>
#include <vector>

// One stage of the chapter last asked for (c=stage/getInfo page[]).
struct WR_Page {
    int id = 0;  // the stage team's id
    int P3 = 0;
    int HID = 0;
    std::vector<int> val;  // one entry per star condition, 1 = won
    int starNum = 0;       // the 1s of val
    std::vector<int> goal;
    int uid = 0;  // the player the server names for the stage
    std::string name;
};

// A reward player of the chapter (c=stage/getInfo heros[]).
struct RewardHero {
    int id = 0;
    std::string fname;
};

struct MatchRoadBlock {
    int readySubJingli = 0;  // "subJingli" of the ready answers
    // c=stage/FC: how often the stage was lost, the hint to show, the help offered.
    int pveFNum = 0;
    int pveFGet = 0;
    std::string failItem;
    // The stage the battle button last started, for "battle again".
    int lastStageTeamId = 0;
    int lastStageChapter = 0;
    // c=stage/getStage: the stage the world road stands at.
    struct OpenStage {
        int raceId = 0;
        int chapterId = 0;
        int teamId = 0;
    } mOpenStage;
    // c=stage/getInfo: the stages of the chapter last asked for, keyed by the
    // decimal text of their id, and what else that answer tells.
    std::map<std::string, WR_Page> page;
    std::vector<RewardHero> heros;
    int off = 0;  // the star count from which the chapter's ball star is cheaper
    int state = 0;
    std::string BOX;
    // The one football-star path: the answer's path, the task list's jumps.
    struct NowPath {
        int raceId = 0;
        int chapterId = 0;
    } mWT_NowPath;
    // c=stage/FC has gone out for the match of the current battle key.
    bool failReported = false;
};

namespace matchroad {
// Where the match on show was started from (the results screen's come-from
// code): set by whatever starts a match, read by the results' continue,
// cleared by the account switch. It outlives the screens, so it lives here.
inline int& comeFrom() {
    static int code = 0;
    return code;
}
}  // namespace matchroad
