#pragma once
// The equipment workshop's small rules, shared by its calls and screens:
// prices, gates, texts and the reading of price texts.
#include <array>
#include <string>
#include <vector>

#include "items/ItemsBlock.h"

namespace workshop {

// The entries of a comma list of "kind:key:count" that have exactly three parts.
std::vector<std::array<std::string, 3>> triples(const std::string& text);

// The amount of a money text that is one "kind:key:amount" triple of that
// key; -1 when the text is not one.
long long moneyAmount(const std::string& text, const char* key);

// The price of the next strengthen level: the base price of that level times
// the cost factor, truncated.
int strengthenCost(int basePrice, float factor);

// Clearing the cool-down costs one per started ten minutes.
int clearCoolDownPrice(int seconds);

// hh:mm:ss, every part of two digits at least.
std::string restTimeString(int seconds);

// The numbers of the locked refine lines (1..3) joined by "0".
std::string refineLockText(const bool locked[3]);

// The value an attribute line would have with growth cgr instead of sgr.
double recastPreview(float value, float cgr, float sgr, int lv);

// Gates by the item's star level (item table column 14).
bool degreeUpOffered(int starLevel);
bool recastOffered(int starLevel);
bool degreeUpLevelReached(int lv, int starLevel);

// A degree-up or recast price read: the material ids and counts in order
// and the money amount as written.
struct Price {
    std::vector<int> ids;
    std::vector<int> counts;
    std::string money;
};
Price readPrice(const std::string& text);

// The owned count of an item in the last c=bag/ids answer: every entry of
// that id summed (stacks may be split), whatever the order.
int ownedCount(const std::vector<OwnedCount>& list, int id);

// The cost line of a combine: the amount, the money key and, for a
// targeted combine, the item part ("name" "x" count).
struct CombineCost {
    std::string amount;
    std::string moneyKey;
    int itemId = 0;
    std::string itemCount;
};
CombineCost combineCost(const SCombineNeedItemDataInfo& row, bool targeted);

}  // namespace workshop
