#pragma once
// Game state of the match road that the screens share beyond the pre-match
// sides and the balance (MNetData::prematch): MNetData::share()->block<MatchRoadBlock>().
#include <string>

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
    // c=stage/FC has gone out for the match of the current battle key.
    bool failReported = false;
};
