#pragma once
// Taps on the scout screens' controls as a finger would (header only).
#include <gtest/gtest.h>

#include "eng/TableView.h"
#include "net/MyDatabase.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace scouttaps {

// A tap in the middle of what the button answers.
inline void tap(const MButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(touchinjector::tapRect(b->touchRect()));
}

// A tap on the middle of a table's cell, in world coordinates.
inline void tapCell(eng::TableView* table, unsigned index) {
    eng::TableViewCell* cell = table->cellAtIndex(index);
    ASSERT_NE(cell, nullptr);
    const eng::Size size = table->getDataSource()->tableCellSizeForIndex(table, index);
    touchinjector::tap(cell->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
}

// Where nothing goes on the wire, the request before a tap is over: touch is
// on again as its answer would have left it.
inline void requestsAnswered() {
    MyDatabase* db = MyDatabase::share();
    while (db->getOpenRequests() > 0) db->NetRequestEnd();
}

}  // namespace scouttaps
