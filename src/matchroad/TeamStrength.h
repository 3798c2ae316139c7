#pragma once
// The six strengths of a line-up the six-axis chart draws (the pre-match
// chart and the manager card share them).
#include <array>
#include <functional>

#include "data/Records.h"

namespace teamstrength {

// A player card by the hero's key (the own squad or another manager's).
using CardLookup = std::function<SPlayerBaseInfo(int key)>;

// A(a, t): attribute `attr` summed over the heroes standing on line type
// `line` of the team's pre-match layout (layout 1 when the team's own is
// missing; 0 without either). Heroes beyond the layout's slots count not.
float lineSum(const Pmr_Team& team, const CardLookup& card, int attr, int line);

// The chart's six axes (abilitychart::axes over lineSum), in the order it draws them.
std::array<float, 6> axes(const Pmr_Team& team, const CardLookup& card);

}  // namespace teamstrength
