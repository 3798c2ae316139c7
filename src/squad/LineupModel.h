#pragma once
// The line-up as the line-up screen edits it, as plain functions over plain
// data: the split of the saved line-up into starters, substitutes and the
// other squad players, slot types of a layout, the position coefficients,
// shown strengths and totals, the editing rules, the save string and the
// write-back once the server accepted a save. The server decides whether a
// line-up is legal; nothing here checks it.
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"

struct LayoutType;
class MNetData;

namespace lineup {

constexpr int kStarters = 11;
constexpr int kBenchSlots = 7;  // the most substitute slots a line-up has

using Squad = std::map<int, SPlayerBaseInfo>;

// Player keys by list; 0 is an empty slot and never a player.
struct Lineup {
    std::vector<int> first;   // kStarters entries, index = slot number - 1
    std::vector<int> bench;   // at least the open substitute slots
    std::vector<int> others;  // squad players in neither list
};

enum class List { None, Starters, Bench, Others, Removal };

struct Pick {
    List list = List::None;
    int index = -1;
    bool any() const { return list != List::None; }
};

struct Totals {
    int wage = 0;             // sum of the wages of starters and substitutes
    int activeRelations = 0;  // sum of their active group counts
    int allRelations = 0;     // sum of their group counts
    int groupedPlayers = 0;   // how many of them belong to any group
};

// Starters from the first eleven keys of `hero`, the rest the bench padded
// with 0 to `openSlots` (at most kBenchSlots, whatever the server says); the others are every squad key not in `hero`, in
// ascending key order.
Lineup split(const std::vector<int>& hero, int openSlots, const Squad& squad);

// Pads the bench with empty slots up to `openSlots` (at most kBenchSlots).
void padBench(Lineup& l, int openSlots);

// The slot line types of a layout: 1 keeper, then its backs, midfielders and
// forwards up to eleven; empty unless the layout has exactly three line counts.
std::vector<int> slotTypes(const LayoutType* layout);

// The coefficient of a player of position type `pt` in a slot of line type
// `slot`; 0 outside 1..4.
using CoefficientTable = std::map<int, std::map<int, float>>;
const CoefficientTable& coefficientTable();
float coefficient(int pt, int slot);

// A strength shown for a player of strength `ap` at coefficient `c`:
// single precision, truncated toward zero.
int shownStrength(int ap, float c);

// The strength of slot `slot` (1..11) of `layout` for that player; -1 when
// the layout has no position for the slot. `coef` receives the coefficient.
int slotStrength(const LayoutType* layout, int slot, const SPlayerBaseInfo& p, float* coef = nullptr);

// The team strength shown: the starters' shown strengths, the keeper slot
// counted twice.
int teamStrength(const LayoutType* layout, const std::vector<int>& first, const Squad& squad);

Totals totals(const Lineup& l, const Squad& squad);

// Applies one edit: the selected pick against the target (List::Removal
// removes the selected substitute). Returns the selection afterwards: none,
// except when one other player is picked after another. `openSlots` is the
// number of open substitute slots.
Pick apply(Lineup& l, Pick selected, Pick target, int openSlots);

// Whether a selection of that pick may stand: a substitute only when his
// slot holds a player.
bool canSelect(const Lineup& l, Pick p);

// The "team" parameter of the save: every starter key and a comma, then
// every substitute key of at least 1 and a comma.
std::string saveString(const Lineup& l);

// The others as the sort tabs rebuild them: the squad minus the starters
// and substitutes being edited; tab 1 by key, 2 by strength and 3 by
// quality stars, highest first.
std::vector<int> sortedOthers(const Lineup& l, const Squad& squad, int tab);

// After an accepted save: the edited line-up becomes the saved one.
void writeBack(MNetData& d, const Lineup& l, int formationId, int tacticId);

}  // namespace lineup
