// The line-up model: slot types, coefficients and strengths, totals, every
// editing rule (with each player key standing at most once across the three
// lists after every move and sort), the save string and the write-back.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/FormationData.h"
#include "data/MNetData.h"
#include "squad/LineupModel.h"

using lineup::List;
using lineup::Lineup;
using lineup::Pick;

namespace {

// A layout with the given line counts; slot s stands on the line slotTypes gives it.
LayoutType layout(std::vector<int> lines) {
    LayoutType l;
    l.id = 7;
    l.lines = lines;
    // slotTypes reads the line counts, so they must be set before this call. A layout without
    // exactly three counts gets no types here, and showPositions then stays empty.
    const std::vector<int> types = lineup::slotTypes(&l);
    for (size_t i = 0; i < types.size(); ++i) {
        FPosition p;
        p.slot = static_cast<int>(i) + 1;
        p.line = types[i];
        l.showPositions[std::to_string(i + 1)] = p;
    }
    return l;
}

// The two lists feed different totals: group counts towards allRelations and grp towards
// activeRelations. Fields not passed in, such as qlv, are set by the tests that sort on them.
SPlayerBaseInfo player(int key, int pt, int ap, std::vector<int> group = {}, std::vector<int> grp = {}, int pay = 0) {
    SPlayerBaseInfo p;
    p.key = key;
    p.pt = pt;
    p.AP = ap;
    p.group = group;
    p.grp = grp;
    p.pay = pay;
    return p;
}

// Every non-zero key stands once across the three lists.
void expectEachKeyOnce(const Lineup& l, const std::string& where) {
    // A multiset keeps duplicates, so a key standing in two lists shows up with a count of 2.
    // Zeros are left out because several slots may be empty at once.
    std::multiset<int> seen;
    for (const std::vector<int>* v : {&l.first, &l.bench, &l.others})
        for (int k : *v)
            if (k != 0) seen.insert(k);
    for (int k : seen) EXPECT_EQ(seen.count(k), 1u) << "key " << k << " twice after " << where;
    // Starters and bench keep an empty slot as 0 so that positions hold still. The others have no
    // fixed positions, so a player who leaves must be erased from the list or swapped for another
    // key.
    for (int k : l.others) EXPECT_NE(k, 0) << "an empty slot among the others after " << where;
}

}  // namespace

// Slot 1 is type 1, the first count gives the 2s, the second the 3s, and whatever is left of
// eleven becomes 4. For {5, 4, 9} that is 1 + 5 + 4 = 10, leaving a single 4. Two or four counts,
// or a null layout, give an empty list.
TEST(LineupModel, SlotTypesFollowTheFirstTwoLineCounts) {
    struct Case {
        std::vector<int> lines;
        std::vector<int> types;
    } cases[] = {
        {{4, 4, 2}, {1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4}},
        {{3, 5, 2}, {1, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4}},
        {{5, 4, 9}, {1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4}},  // the forwards' count is not read
        {{4, 4}, {}},
        {{4, 4, 2, 0}, {}},
    };
    for (const Case& c : cases) {
        LayoutType l;
        l.lines = c.lines;
        EXPECT_EQ(lineup::slotTypes(&l), c.types) << c.lines.size();
    }
    EXPECT_TRUE(lineup::slotTypes(nullptr).empty());
}

// Here slot means a slot type from 1 to 4, not a place from 1 to 11. A pt or type outside that
// range has coefficient 0. The product is cut towards zero, not rounded: 7 x 0.8 = 5.6 shows 5,
// and 1003 x 0.2 = 200.6 shows 200.
TEST(LineupModel, ShownStrengthByPositionAndSlot) {
    struct Case {
        int pt, slot, ap, shown;
    } cases[] = {
        {1, 1, 1000, 1000}, {2, 4, 1000, 600}, {3, 2, 999, 799},  // 999 x 0.8 = 799.2, truncated
        {4, 1, 1003, 200},  {2, 3, 1000, 800}, {4, 3, 7, 5},
        {0, 1, 1000, 0},    {5, 2, 1000, 0},   {2, 0, 1000, 0}, {2, 5, 1000, 0},
        {1, 1, -9, -9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineup::shownStrength(c.ap, lineup::coefficient(c.pt, c.slot)), c.shown)
            << "pt " << c.pt << " slot " << c.slot << " AP " << c.ap;
    // The table is symmetric and its diagonal is 1.
    for (int a = 1; a <= 4; ++a) {
        EXPECT_FLOAT_EQ(lineup::coefficient(a, a), 1.0f);
        for (int b = 1; b <= 4; ++b) EXPECT_FLOAT_EQ(lineup::coefficient(a, b), lineup::coefficient(b, a));
    }
}

TEST(LineupModel, TeamStrengthCountsTheKeeperSlotTwice) {
    const LayoutType l = layout({4, 4, 2});
    lineup::Squad squad;
    squad[1] = player(1, 1, 1000);  // keeper in goal: 1000, counted twice
    squad[2] = player(2, 2, 1000);  // back at the back: 1000
    squad[3] = player(3, 2, 1000);  // back up front: 600
    squad[4] = player(4, 4, 1003);  // forward in goal would be 200
    std::vector<int> first(11, 0);
    first[0] = 1;
    first[1] = 2;
    first[9] = 3;
    first[5] = 99;  // not in the squad: strength 0
    EXPECT_EQ(lineup::teamStrength(&l, first, squad), 2000 + 1000 + 600);
    // The doubling belongs to the slot, not to the player's own pt: the forward's 1003 x 0.2 is
    // cut to 200 first and then counted twice, giving 400.
    first[0] = 4;
    EXPECT_EQ(lineup::teamStrength(&l, first, squad), 400 + 1000 + 600);
    // slotStrength also hands back the coefficient through its last argument, so a caller can tell
    // an out-of-position player without working it out again.
    float c = 0;
    EXPECT_EQ(lineup::slotStrength(&l, 1, squad[4], &c), 200);
    EXPECT_LT(c, 1.0f);  // drawn red
    // A slot the layout has no position for adds nothing; no layout, nothing.
    LayoutType holes = l;
    // Without position "2" the 1000 of key 2 drops out of the total. slotStrength answers -1 for
    // such a slot, which keeps it apart from a real strength of 0, and teamStrength must not add
    // that -1 to its sum.
    holes.showPositions.erase("2");
    EXPECT_EQ(lineup::teamStrength(&holes, first, squad), 400 + 600);
    EXPECT_EQ(lineup::slotStrength(&holes, 2, squad[2]), -1);
    EXPECT_EQ(lineup::teamStrength(nullptr, first, squad), 0);
}

TEST(LineupModel, SplitPadsTheBenchAndListsTheRestByKey) {
    lineup::Squad squad;
    for (int k : {30, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 40}) squad[k] = player(k, 2, k);
    // The first eleven keys become the starters and the twelfth, 30, opens the bench, which is
    // filled with zeros up to the three open slots. Keys 5 and 40 are in the squad but not in this
    // list, so they land among the others.
    std::vector<int> hero = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 30};
    Lineup l = lineup::split(hero, 3, squad);
    EXPECT_EQ(l.first, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(l.bench, (std::vector<int>{30, 0, 0}));
    EXPECT_EQ(l.others, (std::vector<int>{5, 40}));
    // Fewer than eleven: the missing starters are empty; no bench when none is open.
    l = lineup::split({11, 12}, 0, squad);
    EXPECT_EQ(l.first.size(), 11u);
    EXPECT_EQ(l.first[2], 0);
    EXPECT_TRUE(l.bench.empty());
    EXPECT_EQ(lineup::saveString(l), "11,12,0,0,0,0,0,0,0,0,0,");
    // However many open slots the server claims, the bench has seven.
    l = lineup::split({11, 12}, 1000000000, squad);
    EXPECT_EQ(l.bench.size(), 7u);
}

// Starters and bench are summed, the others are not. Wage is 100 + 50 + 25 = 175. Active relations
// add the grp sizes, 1 + 0 + 1 = 2, and all relations the group sizes, 2 + 0 + 1 = 3. Keys 1 and 3
// have groups, so two players are grouped. The zeros in both lists add nothing.
TEST(LineupModel, TotalsOverStartersAndSubstitutes) {
    lineup::Squad squad;
    squad[1] = player(1, 1, 0, {3, 4}, {3}, 100);
    squad[2] = player(2, 2, 0, {}, {}, 50);
    squad[3] = player(3, 2, 0, {5}, {5}, 25);
    squad[9] = player(9, 2, 0, {6}, {6}, 1000);  // not in the line-up
    Lineup l;
    l.first.assign(11, 0);
    l.first[0] = 1;
    l.first[1] = 2;
    l.bench = {0, 3};
    l.others = {9};
    const lineup::Totals t = lineup::totals(l, squad);
    EXPECT_EQ(t.wage, 175);
    EXPECT_EQ(t.activeRelations, 2);
    EXPECT_EQ(t.allRelations, 3);
    EXPECT_EQ(t.groupedPlayers, 2);
}

// Starters 1..11 hold keys 101..111 except starter 11, which is empty; the
// bench has 201 in slot 0, 202 in slot 2, slot 1 open, slot 3 locked (three
// open); the others are 301, 302.
TEST(LineupModel, EditingRules) {
    // This equals the bench size built below, so bench index 3 is the first locked one and a move
    // onto it must change nothing.
    const int kOpen = 3;
    auto start = [] {
        Lineup l;
        for (int i = 0; i < 10; ++i) l.first.push_back(101 + i);
        l.first.push_back(0);
        l.bench = {201, 0, 202};
        l.others = {301, 302};
        return l;
    };
    // The selection expected after a move that was carried out or refused. Picking one of the
    // others and then another of them is the exception: no list changes and the selection passes
    // to the second.
    const Pick none;
    struct Case {
        const char* what;
        Pick sel, target;
        // Moves are not symmetric. A starter sent to an open bench slot stays where he is, while a
        // substitute sent to one moves there. Filling an empty starter from the others shortens
        // that list, whereas a swap puts the displaced key at the same index. A removed substitute
        // goes to the end of the others.
        std::map<int, int> first;           // starter index -> key, the rest unchanged
        std::vector<int> bench, others;     // empty: unchanged
        Pick after;
    } cases[] = {
        {"starter-starter", {List::Starters, 0}, {List::Starters, 4}, {{0, 105}, {4, 101}}, {}, {}, none},
        {"starter-held substitute", {List::Starters, 1}, {List::Bench, 2}, {{1, 202}}, {201, 0, 102}, {}, none},
        {"starter-open substitute", {List::Starters, 1}, {List::Bench, 1}, {}, {}, {}, none},
        {"starter-other", {List::Starters, 2}, {List::Others, 1}, {{2, 302}}, {}, {301, 103}, none},
        {"empty starter-other", {List::Starters, 10}, {List::Others, 0}, {{10, 301}}, {}, {302}, none},
        {"starter-other out of range", {List::Starters, 2}, {List::Others, 2}, {}, {}, {}, none},
        {"substitute-starter", {List::Bench, 0}, {List::Starters, 3}, {{3, 201}}, {104, 0, 202}, {}, none},
        {"substitute-empty starter", {List::Bench, 0}, {List::Starters, 10}, {{10, 201}}, {0, 0, 202}, {}, none},
        {"substitute-open slot", {List::Bench, 0}, {List::Bench, 1}, {}, {0, 201, 202}, {}, none},
        {"substitute-locked slot", {List::Bench, 0}, {List::Bench, 3}, {}, {}, {}, none},
        {"substitute-other", {List::Bench, 2}, {List::Others, 0}, {}, {201, 0, 301}, {202, 302}, none},
        {"substitute removed", {List::Bench, 0}, {List::Removal, -1}, {}, {0, 0, 202}, {301, 302, 201}, none},
        {"open slot cannot be selected", {List::Bench, 1}, {List::Starters, 0}, {}, {}, {}, none},
        {"other-starter", {List::Others, 0}, {List::Starters, 0}, {{0, 301}}, {}, {101, 302}, none},
        {"other-empty starter", {List::Others, 1}, {List::Starters, 10}, {{10, 302}}, {}, {301}, none},
        {"other-held substitute", {List::Others, 1}, {List::Bench, 0}, {}, {302, 0, 202}, {301, 201}, none},
        {"other-open slot", {List::Others, 0}, {List::Bench, 1}, {}, {201, 301, 202}, {302}, none},
        {"other-locked slot", {List::Others, 0}, {List::Bench, 3}, {}, {}, {}, none},
        {"other-other", {List::Others, 0}, {List::Others, 1}, {}, {}, {}, {List::Others, 1}},
        {"starter out of range", {List::Starters, 0}, {List::Starters, 11}, {}, {}, {}, none},
    };
    for (const Case& c : cases) {
        Lineup l = start();
        const Lineup before = l;
        const Pick after = lineup::apply(l, c.sel, c.target, kOpen);
        std::vector<int> first = before.first;
        // Only the listed indexes are laid over the old starters, so the comparison below also
        // catches a change to any starter the case does not name.
        for (const auto& kv : c.first) first[kv.first] = kv.second;
        EXPECT_EQ(l.first, first) << c.what;
        EXPECT_EQ(l.bench, c.bench.empty() ? before.bench : c.bench) << c.what;
        EXPECT_EQ(l.others, c.others.empty() ? before.others : c.others) << c.what;
        EXPECT_EQ(after.list, c.after.list) << c.what;
        EXPECT_EQ(after.index, c.after.index) << c.what;
        expectEachKeyOnce(l, c.what);
    }
}

TEST(LineupModel, EveryMoveAndSortKeepsEachKeyOnce) {
    // A walk over every selection and target of a small line-up, sorting
    // the others by each tab after every move.
    lineup::Squad squad;
    // The remainders make many players share an AP, and below a qlv, so the sorts also run over
    // ties.
    for (int k = 1; k <= 20; ++k) squad[k] = player(k, 1 + k % 4, 100 * (k % 7), {}, {}, 0);
    for (int k = 1; k <= 20; ++k) squad[k].qlv = k % 5;
    // The list has a 0 among its first eleven entries and another in the bench part, so the walk
    // begins with gaps in both as well as filled slots.
    Lineup l = lineup::split({1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11, 12, 0, 14}, 4, squad);
    const List lists[] = {List::Starters, List::Bench, List::Others, List::Removal};
    int step = 0;
    // The line-up is not reset between moves, so each step starts from what the last one left. The
    // index ranges run past the ends of the lists and the targets start at -1, which puts invalid
    // picks through apply too. That makes 3 x 11 x 4 x 13 = 1716 steps.
    for (List a : {List::Starters, List::Bench, List::Others})
        for (int i = 0; i < 11; ++i)
            for (List b : lists)
                for (int j = -1; j < 12; ++j) {
                    lineup::apply(l, {a, i}, {b, j}, 4);
                    const std::string where = "step " + std::to_string(step++);
                    expectEachKeyOnce(l, where);
                    // step has already been increased here, so the tabs come round as 2, 3, 1. The
                    // sorted list is stored back, and the next move's indexes refer to this new
                    // order.
                    l.others = lineup::sortedOthers(l, squad, 1 + step % 3);
                    expectEachKeyOnce(l, where + " and its sort");
                    // Nobody is lost: the three lists hold the squad.
                    size_t held = l.others.size();
                    for (int k : l.first) held += k != 0;
                    for (int k : l.bench) held += k != 0;
                    // The uniqueness check alone would pass if a key vanished, so the non-zero
                    // keys are counted against the squad as well. ASSERT ends the test at the
                    // first loss, since later steps build on the same line-up.
                    ASSERT_EQ(held, squad.size()) << where;
                }
}

TEST(LineupModel, SortTabsOrderTheOthersOfTheEditedLineup) {
    lineup::Squad squad;
    squad[1] = player(1, 2, 300);
    squad[2] = player(2, 2, 900);
    squad[3] = player(3, 2, 600);
    squad[4] = player(4, 2, 100);
    squad[1].qlv = 5;
    squad[2].qlv = 1;
    squad[3].qlv = 3;
    squad[4].qlv = 4;
    // Key 4 starts and 1, 2, 3 are the others. The first move swaps 4 with 1, giving {4, 2, 3};
    // the second takes 4 from index 0 to the bench and leaves {2, 3}.
    Lineup l = lineup::split({4}, 1, squad);
    // Key 4 is moved to the bench without saving: it stays out of the others.
    lineup::apply(l, {List::Starters, 0}, {List::Others, 0}, 1);  // 1 in goal, 4 out
    lineup::apply(l, {List::Others, 0}, {List::Bench, 0}, 1);     // 4 onto the bench
    EXPECT_EQ(l.bench, (std::vector<int>{4}));
    EXPECT_EQ(lineup::sortedOthers(l, squad, 1), (std::vector<int>{2, 3}));
    // The starter is cleared directly and l.others still lacks key 1, yet it comes back in the
    // result: sortedOthers works from the squad less the starters and bench, not from the stored
    // list.
    l.first[0] = 0;
    EXPECT_EQ(lineup::sortedOthers(l, squad, 1), (std::vector<int>{1, 2, 3}));
    // Tab 2 puts the highest AP first: 900, 600, 300. Tab 3 does the same with qlv: 5, 3, 1. Tab 1
    // above gave ascending keys, all players here having the same pt.
    EXPECT_EQ(lineup::sortedOthers(l, squad, 2), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(lineup::sortedOthers(l, squad, 3), (std::vector<int>{1, 3, 2}));
}

// The save string writes all eleven starters, zeros included, because their position carries the
// slot. Bench entries of zero or below are skipped, so {31, 0, 33} becomes "31,33," and the gap is
// lost. Each number is followed by a comma, the last one too.
TEST(LineupModel, SaveStringsAndWriteBack) {
    struct Case {
        std::vector<int> first, bench;
        std::string team;
    } cases[] = {
        {{11, 0, 13, 14, 15, 16, 17, 18, 19, 20, 1234567}, {0, 21}, "11,0,13,14,15,16,17,18,19,20,1234567,21,"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {31, 0, 33}, "1,2,3,4,5,6,7,8,9,10,11,31,33,"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, "1,2,3,4,5,6,7,8,9,10,11,"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, -4, 0}, "0,0,0,0,0,0,0,0,0,0,0,"},
    };
    for (const Case& c : cases) {
        Lineup l;
        l.first = c.first;
        l.bench = c.bench;
        EXPECT_EQ(lineup::saveString(l), c.team);
    }
    MNetData::destroy();
    Lineup l;
    l.first = cases[0].first;
    l.bench = {0, 21, 0};
    lineup::writeBack(*MNetData::share(), l, 5, 2);
    const FormationState& f = MNetData::share()->formation;
    EXPECT_EQ(f.key, 5);
    EXPECT_EQ(f.tid, 2);
    // Unlike the save string, the write-back keeps the bench zeros: 11 starters and 3 bench slots
    // give 14 entries, with 21 still in the second bench slot.
    EXPECT_EQ(f.lineup, (std::vector<int>{11, 0, 13, 14, 15, 16, 17, 18, 19, 20, 1234567, 0, 21, 0}));
    // The formation lives in a shared object, so it is dropped here to keep these values from
    // reaching later tests. The reference f must not be used after this.
    MNetData::destroy();
}
