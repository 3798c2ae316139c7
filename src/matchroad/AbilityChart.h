#pragma once
// The six-axis ability chart of a side, as the manager card and the
// pre-match screen draw it: six weighted sums of player attributes by line
// (position type), each over 100. Each screen says how it sums an
// attribute over a line; the weights are the same everywhere.
#include <array>
#include <functional>

struct SPlayerBaseInfo;

namespace abilitychart {

// A(attribute, line): the sum of attribute P<attribute> (11..13, 21..23,
// 31..33, 41..43, 51..53) over the side's players of that line.
using AttributeSum = std::function<float(int attribute, int line)>;

// The six axes, in the order the chart draws them.
std::array<float, 6> axes(const AttributeSum& sum);

// The player's attribute P<attribute>; 0 for a number that names none.
int attribute(const SPlayerBaseInfo& player, int attribute);

}  // namespace abilitychart
