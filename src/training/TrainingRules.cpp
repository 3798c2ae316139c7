/*
 * Works out what the training screens show and do: attribute lookups, training states and counts,
 * list orders, price texts and the outcome of an inheritance. The list functions read the shared
 * squad, line-up and TrainingBlock, while the small rules work from their arguments, with the
 * server time passed in as now. trainOrder builds on trainState, which builds on remainingSeconds,
 * so a change to the end condition reaches the list order too. removeLeavingPlayer is the one
 * function here that changes shared state.
 */
#include <algorithm>
#include <set>

#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "squad/CMyPlayerInfo.h"
#include "squad/PlayerRules.h"
#include "training/CStrengthenTrainTypeData.h"
#include "training/TrainingBlock.h"
#include "widgets/WidgetMath.h"

namespace {
std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }
}  // namespace

namespace training {

int attrOf(const SPlayerBaseInfo& p, int i) {
    const int v[kAttrCount] = {p.P11, p.P12, p.P13, p.P21, p.P22, p.P23, p.P31, p.P32,
                               p.P33, p.P41, p.P42, p.P43, p.P51, p.P52, p.P53};
    return i >= 0 && i < kAttrCount ? v[i] : 0;
}

int groupAverage(const SPlayerBaseInfo& p, int g) {
    const int v[5] = {p.P1avg, p.P2avg, p.P3avg, p.P4avg, p.P5avg};
    return g >= 1 && g <= 5 ? v[g - 1] : 0;
}

long long remainingSeconds(const SPlayerTrainInfo& t, long long now) {
    if (t.hero <= 0) return 0;
    // The difference is taken in 64 bits and turns negative once the end has passed; trainState
    // treats 0 and below as finished.
    return static_cast<long long>(t.time) - now;
}

TrainState trainState(const SPlayerTrainInfo& t, long long now) {
    if (t.hero <= 0) return TrainState::Idle;
    return remainingSeconds(t, now) > 0 ? TrainState::Training : TrainState::Finished;
}

// Adding 599 rounds up: 1 to 600 seconds give 1, 601 gives 2.
long long fastTrainCount(long long remaining) { return remaining <= 0 ? 0 : (remaining + 599) / 600; }

int typePages(int types) { return types <= 0 ? 1 : (types + 2) / 3; }

std::string typeTimeText(int seconds) {
    if (seconds >= 3600) return std::to_string(seconds / 3600) + lang("c_hour");
    if (seconds >= 60) return std::to_string(seconds / 60) + lang("c_minite");
    return std::to_string(seconds) + lang("c_second");
}

std::vector<int> squadKeyList() {
    const MNetData* d = MNetData::share();
    std::vector<int> keys;
    for (const CMyPlayerInfo::Entry& e : CMyPlayerInfo::buildList(d->formation.lineup, {}, d->squad.players))
        if (d->squad.players.count(e.key)) keys.push_back(e.key);
    return keys;
}

std::vector<int> trainOrder(long long now, bool guiding, int tcap) {
    const TrainingBlock& b = state();
    std::vector<std::pair<int, int>> sorted;  // (rank, key)
    for (const auto& kv : MNetData::share()->squad.players) {
        if (kv.first <= 0) continue;
        const TrainState s = trainState(b.getPlayerTrainInfoByKey(kv.first), now);
        // Higher ranks come first: with player 5 finished, 8 training and 3 idle, the keys come
        // out as 5, 8, 3. The map is walked in ascending key order and the sort is stable, which
        // keeps that order within a rank.
        int rank = s == TrainState::Training ? 1 : s == TrainState::Finished ? 2 : 0;
        if (guiding && s == TrainState::Idle && kv.second.id == tcap) rank = 2;
        sorted.emplace_back(rank, kv.first);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& c) { return a.first > c.first; });
    std::vector<int> keys;
    for (const auto& r : sorted) keys.push_back(r.second);
    return keys;
}

std::vector<int> galleryTypes() {
    std::vector<int> ids = state().mStrengthenTrainTypes;
    // With open types 4, 2 and table ids 1 to 4 the result is 4, 2, 1, 3.
    const std::set<int> open(ids.begin(), ids.end());
    for (const auto& kv : CStrengthenTrainTypeData::share()->rows())
        if (!open.count(kv.first)) ids.push_back(kv.first);
    return ids;
}

std::string resetPriceText(const std::string& cost) {
    const std::vector<std::string> parts = datatext::split(cost, ':');
    if (parts.size() >= 3 && !parts[1].empty() && !parts[2].empty())
        return parts[2] + lang(("c_moneyType_" + parts[1]).c_str());
    return "1" + lang("c_moneyType_qiubi");
}

long long dayOf(long long serverSeconds) { return widgetmath::serverDay(serverSeconds); }

bool changeAsks(int freeTimes, long long today, long long storedDay) { return freeTimes <= 0 && today > storedDay; }

std::string changePlanText(const std::string& cost) {
    const std::vector<std::string> parts = datatext::split(cost, ':');
    if (parts.size() < 3 || parts[0] != "P") return std::string();
    const Item* item = ItemData::share()->getItem(parts[1]);
    return lang("c_train_use") + parts[2] + lang("c_playerSeek_SeekCostGe") + (item ? item->name : std::string()) +
           lang("c_train_changePlan");
}

int planMatches(const SAssembleTrainInfo& a) {
    return static_cast<int>(std::count(a.zjProject.begin(), a.zjProject.end(), a.aimID));
}

InheritPreview inheritPreview(const SPlayerBaseInfo& l, const SPlayerBaseInfo& i, bool useItem) {
    const int starLoss = useItem ? 0 : 1;
    const int levelLoss = useItem ? 0 : 10;
    // Taking the larger value keeps the inheritor from losing anything: a leaving player with 5
    // stars at level 60 and an inheritor with 3 at level 55 give 4 and 55, or 5 and 60 with the
    // item.
    return {std::max(l.slv - starLoss, i.slv), std::max(l.lv - levelLoss, i.lv)};
}

std::vector<std::string> starRow(int lit, int qlv, int adv) {
    std::vector<std::string> row;
    if (lit <= 0) return row;
    const int n = std::clamp(qlv + adv, 0, 20);
    for (int k = 0; k < n; ++k) row.push_back(playerrules::starPicture(k, lit, qlv, true));
    return row;
}

void removeLeavingPlayer(int key) {
    MNetData* d = MNetData::share();
    d->squad.players.erase(key);
    // The slot is set to 0 rather than removed, so the other players keep their positions.
    for (int& k : d->formation.lineup)
        if (k == key) k = 0;
}

int tripleCount(const std::string& items, const std::string& key) {
    // The first triple with this key decides; later ones are not added up, and no match gives 0.
    for (const std::vector<std::string>& t : Utils::rewardTriples(items))
        if (t.size() >= 3 && t[1] == key) return datatext::toIntTrunc(t[2]);
    return 0;
}

}  // namespace training
