/*
 * Maps a welfare event's kind string to its tab key, protocol calls and page through one constant
 * table. Lookups go from pageOf through find to rows, and find compares the strings exactly, case
 * included. The table never changes at run time, so returned row pointers stay valid and are not
 * the caller's to free.
 */
#include "events/WelfareKinds.h"

namespace welfarekinds {

const WelfareKind* rows(int* count) {
    // The page is written out in each row, not derived from its position, so inserting a row means
    // renumbering those after it.
    static const WelfareKind kRows[] = {
        {"uplv", "c_Annoucement_UpLv", PT_ActivitiesUpLv, PT_ActivitiesUpLvGetReward, 0},
        {"money", "c_Annoucement_ManagerMoney", PT_ActivitiesMoney, PT_ActivitiesMoneyGetReward, 1},
        {"code", "c_Annoucement_ExchagerBag", PT_BeatData, PT_ExchangeReward, 2},
        {"order", "c_Annoucement_AllCost", PT_Activitiesallcost, PT_ActivitiesallcostGetReward, 3},
        {"change", "c_Annoucement_CollectWord", PT_Activitiescollect, PT_ActivitiesCollectGetReward, 4},
        {"reward", "c_Annoucement_Reward", PT_ActivitiesReward, PT_ActivitiesRewardGetReward, 5},
        {"apup", "c_Annoucement_apup", PT_ActivitiesTeamAp, PT_ActivitiesTeamApGetAward, 6},
        {"stage", "c_Annoucement_stage", PT_ActivitiesStageInfo, PT_ActivitiesStageGetaward, 7},
        {"text", "", PT_BeatData, PT_BeatData, 8},
        {"sortlv", "c_Annoucement_apRank", PT_ActivitiesSortlv, PT_ActivitiesSortlvGetreward, 9},
        {"euro", "c_Annoucement_EuroCost", PT_ActivitiesallEuroCost, PT_ActivitiesallEuroCostReward, 10},
        {"single", "c_Annoucement_single", PT_ActivitiesSingleExchange, PT_ActivitiesSingleExchangeAward, 11},
    };
    if (count) *count = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
    return kRows;
}

const WelfareKind* find(const std::string& kind) {
    int n = 0;
    const WelfareKind* r = rows(&n);
    for (int i = 0; i < n; ++i)
        if (kind == r[i].kind) return &r[i];
    return nullptr;
}

int pageOf(const std::string& kind) {
    const WelfareKind* k = find(kind);
    return k ? k->page : -1;
}

}  // namespace welfarekinds
