#pragma once
// Taps on the scout screens' controls as a finger would (header only).
#include <gtest/gtest.h>

#include "support/Taps.h"

namespace scouttaps {

// A tap in the middle of what the button answers.
inline void tap(const MButton* b) { ASSERT_TRUE(taps::tap(b)); }

// A tap on the middle of a table's cell, in world coordinates.
inline void tapCell(eng::TableView* table, unsigned index) { ASSERT_TRUE(taps::tapCell(table, index)); }

}  // namespace scouttaps
