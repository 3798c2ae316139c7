/*
 * Carries a line-up from one flat list of keys to three editable lists and back. split makes the
 * lists, apply exchanges or moves keys between them, and saveString and writeBack flatten them
 * again, starters first and bench after. Starters and bench are fixed positions where 0 marks a
 * gap, while the others shrink and grow, so their indices shift. The line-up itself is kept by the
 * caller, who has to ask for strength and totals again after an edit.
 */
#include "squad/LineupModel.h"

#include <algorithm>
#include <set>

#include "data/FormationData.h"
#include "data/MNetData.h"

namespace lineup {

namespace {

// An empty slot or a key missing from the squad gives one shared default record, so callers can
// read fields without a test. Otherwise the reference points into the squad map and lasts only as
// long as that entry.
const SPlayerBaseInfo& playerOf(const Squad& squad, int key) {
    static const SPlayerBaseInfo none;
    if (key == 0) return none;
    auto it = squad.find(key);
    return it == squad.end() ? none : it->second;
}

// Null for None and Removal. swapKeys dereferences the result unchecked, so it may only be given
// the three real lists.
std::vector<int>* listOf(Lineup& l, List list) {
    switch (list) {
        case List::Starters: return &l.first;
        case List::Bench: return &l.bench;
        case List::Others: return &l.others;
        default: return nullptr;
    }
}

bool inRange(const std::vector<int>& v, int i) { return i >= 0 && static_cast<size_t>(i) < v.size(); }

// Exchanges two keys in place. The others hold players only, so an empty
// slot exchanged into them is no entry: the other player just moves out.
void swapKeys(Lineup& l, List a, int i, List b, int j) {
    std::vector<int>& va = *listOf(l, a);
    std::vector<int>& vb = *listOf(l, b);
    std::swap(va[i], vb[j]);
    // At most one side is the others in the calls apply makes, so one erase is enough. Exchanging
    // an empty starter slot with the first of others 7, 9 puts 7 in the slot and leaves others as
    // 9.
    if (a == List::Others && va[i] == 0) va.erase(va.begin() + i);
    else if (b == List::Others && vb[j] == 0) vb.erase(vb.begin() + j);
}

}  // namespace

void padBench(Lineup& l, int openSlots) {
    const int n = std::min(openSlots, kBenchSlots);
    // Only grows the bench, so substitutes beyond the open slots are kept. The n > 0 test stops a
    // negative count from turning into a huge size. Three entries and openSlots 9 give seven.
    if (n > 0 && l.bench.size() < static_cast<size_t>(n)) l.bench.resize(n, 0);
}

Lineup split(const std::vector<int>& hero, int openSlots, const Squad& squad) {
    Lineup l;
    // A short or empty saved list still yields eleven starter slots, the rest being 0.
    l.first.assign(kStarters, 0);
    for (size_t i = 0; i < hero.size(); ++i) {
        if (i < static_cast<size_t>(kStarters)) l.first[i] = hero[i];
        else l.bench.push_back(hero[i]);
    }
    padBench(l, openSlots);
    const std::set<int> saved(hero.begin(), hero.end());
    for (const auto& kv : squad)
        if (kv.first != 0 && !saved.count(kv.first)) l.others.push_back(kv.first);
    return l;
}

std::vector<int> slotTypes(const LayoutType* layout) {
    std::vector<int> types;
    if (!layout || layout->lines.size() != 3) return types;
    const int backs = layout->lines[0];
    const int mids = layout->lines[1];
    types.push_back(1);
    for (int s = 2; s <= kStarters; ++s) {
        // With line counts 4, 4, 2, slots 2 to 5 have n 0..3 and become 2, slots 6 to 9 become 3,
        // and slots 10 and 11 become 4. The third count is not read: forwards take whatever is
        // left.
        const int n = s - 2;  // slots after the keeper
        types.push_back(n < backs ? 2 : n < backs + mids ? 3 : 4);
    }
    return types;
}

const CoefficientTable& coefficientTable() {
    // The outer key is the player's position type and the inner key the slot's line, so a back (2)
    // placed in a forward slot (4) counts 0.6.
    static const CoefficientTable table = {
        {1, {{1, 1.0f}, {2, 0.2f}, {3, 0.2f}, {4, 0.2f}}},
        {2, {{1, 0.2f}, {2, 1.0f}, {3, 0.8f}, {4, 0.6f}}},
        {3, {{1, 0.2f}, {2, 0.8f}, {3, 1.0f}, {4, 0.8f}}},
        {4, {{1, 0.2f}, {2, 0.6f}, {3, 0.8f}, {4, 1.0f}}},
    };
    return table;
}

float coefficient(int pt, int slot) {
    const CoefficientTable& t = coefficientTable();
    auto row = t.find(pt);
    if (row == t.end()) return 0.0f;
    auto c = row->second.find(slot);
    return c == row->second.end() ? 0.0f : c->second;
}

int shownStrength(int ap, float c) { return static_cast<int>(static_cast<float>(ap) * c); }

int slotStrength(const LayoutType* layout, int slot, const SPlayerBaseInfo& p, float* coef) {
    if (!layout) return -1;
    auto pos = layout->showPositions.find(std::to_string(slot));
    if (pos == layout->showPositions.end()) return -1;
    // The line comes from the layout's showPositions, not from slotTypes, which works from the
    // line counts. coef is left untouched when -1 is returned.
    const float c = coefficient(p.pt, pos->second.line);
    if (coef) *coef = c;
    return shownStrength(p.AP, c);
}

int teamStrength(const LayoutType* layout, const std::vector<int>& first, const Squad& squad) {
    if (!layout) return 0;
    long long total = 0;
    for (int slot = 1; slot <= kStarters && static_cast<size_t>(slot) <= first.size(); ++slot) {
        const int s = slotStrength(layout, slot, playerOf(squad, first[slot - 1]));
        if (s < 0) continue;
        const bool keeper = layout->showPositions.at(std::to_string(slot)).line == 1;
        // Each slot is truncated before it is added: a back of 87 in a forward slot gives 52.2 and
        // adds 52, while a keeper of 80 in the keeper slot adds 160. The sum is 64-bit and clamped
        // at the end because doubled values can exceed an int.
        total += keeper ? 2LL * s : s;
    }
    return static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
}

Totals totals(const Lineup& l, const Squad& squad) {
    Totals t;
    long long wage = 0;
    for (const std::vector<int>* v : {&l.first, &l.bench}) {
        for (int key : *v) {
            const SPlayerBaseInfo& p = playerOf(squad, key);
            wage += p.pay;
            t.activeRelations += static_cast<int>(p.grp.size());
            // Counts memberships, not distinct groups: two players in the same group add 2.
            t.allRelations += static_cast<int>(p.group.size());
            if (!p.group.empty()) ++t.groupedPlayers;
        }
    }
    t.wage = static_cast<int>(std::clamp<long long>(wage, INT32_MIN, INT32_MAX));
    return t;
}

bool canSelect(const Lineup& l, Pick p) {
    switch (p.list) {
        // An empty starter slot may be selected, so that the next pick can fill it. The others
        // hold no zeros and need only the range test.
        case List::Starters: return inRange(l.first, p.index);
        case List::Bench: return inRange(l.bench, p.index) && l.bench[p.index] > 0;
        case List::Others: return inRange(l.others, p.index);
        default: return false;
    }
}

// A target that does not fit leaves the line-up unchanged but still clears the selection, so the
// result does not tell whether an edit took place.
Pick apply(Lineup& l, Pick sel, Pick target, int openSlots) {
    const Pick none;
    if (!canSelect(l, sel)) return none;
    const int i = sel.index;
    const int j = target.index;
    // A bench target must be an open slot that exists.
    const bool benchOk = target.list == List::Bench && inRange(l.bench, j) && j < openSlots;
    const bool benchHolds = benchOk && l.bench[j] > 0;
    switch (sel.list) {
        // A starter can change places with an empty starter slot, but an empty bench slot is no
        // target for him, so he reaches the bench only in exchange for a substitute.
        case List::Starters:
            if (target.list == List::Starters && inRange(l.first, j)) swapKeys(l, List::Starters, i, List::Starters, j);
            else if (target.list == List::Bench && benchHolds) swapKeys(l, List::Starters, i, List::Bench, j);
            else if (target.list == List::Others && inRange(l.others, j)) swapKeys(l, List::Starters, i, List::Others, j);
            break;
        case List::Bench:
            if (target.list == List::Starters && inRange(l.first, j)) swapKeys(l, List::Bench, i, List::Starters, j);
            else if (benchOk) swapKeys(l, List::Bench, i, List::Bench, j);
            else if (target.list == List::Others && inRange(l.others, j)) swapKeys(l, List::Bench, i, List::Others, j);
            else if (target.list == List::Removal) {
                // The key has to be copied before the slot is zeroed. The slot itself stays, so
                // the remaining substitutes keep their indices.
                l.others.push_back(l.bench[i]);
                l.bench[i] = 0;
            }
            break;
        case List::Others:
            if (target.list == List::Starters && inRange(l.first, j)) swapKeys(l, List::Others, i, List::Starters, j);
            else if (benchHolds) swapKeys(l, List::Others, i, List::Bench, j);
            else if (benchOk) {
                // Copy before the erase, which moves the following keys down over index i.
                l.bench[j] = l.others[i];
                l.others.erase(l.others.begin() + i);
            } else if (target.list == List::Others && inRange(l.others, j))
                return target;
            break;
        default: break;
    }
    return none;
}

std::string saveString(const Lineup& l) {
    std::string s;
    for (int key : l.first) s += std::to_string(key) + ",";
    // Empty starter slots are written as "0," to keep eleven entries in front, but bench gaps are
    // dropped: a bench of 8, 0, 9 ends the string with "8,9,".
    for (int key : l.bench)
        if (key >= 1) s += std::to_string(key) + ",";
    return s;
}

std::vector<int> sortedOthers(const Lineup& l, const Squad& squad, int tab) {
    std::set<int> placed(l.first.begin(), l.first.end());
    placed.insert(l.bench.begin(), l.bench.end());
    std::vector<int> keys;
    for (const auto& kv : squad)
        if (kv.first != 0 && !placed.count(kv.first)) keys.push_back(kv.first);
    auto by = [&squad](int (*field)(const SPlayerBaseInfo&)) {
        return [&squad, field](int a, int b) { return field(squad.at(a)) > field(squad.at(b)); };
    };
    // Keys start in ascending order and the sort is stable, so ties stay by key: strengths 70, 80,
    // 70 for keys 3, 5, 9 give 5, 3, 9. Tabs other than 2 and 3 keep key order.
    if (tab == 2) std::stable_sort(keys.begin(), keys.end(), by([](const SPlayerBaseInfo& p) { return p.AP; }));
    else if (tab == 3) std::stable_sort(keys.begin(), keys.end(), by([](const SPlayerBaseInfo& p) { return p.qlv; }));
    return keys;
}

void writeBack(MNetData& d, const Lineup& l, int formationId, int tacticId) {
    d.formation.key = formationId;
    d.formation.tid = tacticId;
    d.formation.lineup = l.first;
    // Bench zeros are kept here, unlike in saveString, so split puts substitutes back in the same
    // slots. That relies on l.first having exactly eleven entries.
    d.formation.lineup.insert(d.formation.lineup.end(), l.bench.begin(), l.bench.end());
}

}  // namespace lineup
