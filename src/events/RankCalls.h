#pragma once
// One page of one ranking list (c=sort/rank) with the player's own line, as
// the answer leaves it: a block of MNetData (MNetData::share()->block<RankState>()).
#include <string>
#include <vector>

struct SRankSortDateInfo {
    int uid = 0;
    int sort = 0;  // the rank: the answer's "sort" plus 1 (0 or less: unranked)
    int lv = 0;
    int AP = 0;
    int heroAP = 0;  // the star player's strength
    double qiubi = 0;
    int wage = 0;
    std::string name;
    std::string fname;  // the star player's name
};

struct RankState {
    int mRankPageTotal = 0;
    int mRankPage = 0;  // from 1
    std::vector<SRankSortDateInfo> mRankList;
    SRankSortDateInfo mRankSelf;
};
