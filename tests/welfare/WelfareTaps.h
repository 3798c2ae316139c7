#pragma once
// The welfare window's tabs touched as a finger would (header only).
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Taps.h"
#include "welfare/Announcement.h"
#include "widgets/MTableView.h"

namespace welfaretaps {

// The tab list dragged by a finger so that the tab's row stands at its top
// (as far as the list goes), then a tap on the middle of that row. Wait for
// the window to stand still first: a message still closing takes the touch.
inline void tapTab(AnnouncementOption* tabs, int index) {
    ASSERT_NE(tabs, nullptr);
    eng::TableView* t = tabs->getTable();
    const auto i = static_cast<unsigned>(index);
    const float h = t->getDataSource()->tableCellSizeForIndex(t, i).height;
    const float content = h * static_cast<float>(t->getDataSource()->numberOfCellsInTableView(t));
    const float view = t->getViewSize().height;
    const float y = view - content + h * static_cast<float>(index);
    // Within the list's own ends: a list no longer than its view stays put.
    const float target = std::max(t->minContainerOffset().y, std::min(t->maxContainerOffset().y, y));
    // A finger drags the list there: the content follows it by the finger's
    // whole move once it has passed the start distance, so the drag first
    // goes past that distance and then comes back to the move wanted.
    const float move = target - t->getContentOffset().y;
    if (move != 0) {
        const eng::Rect r = t->getViewRect();
        const eng::Vec2 at(r.getMidX(), r.getMidY());
        touchinjector::begin(at.x, at.y);
        touchinjector::move(at.x, at.y + (move > 0 ? 40.f : -40.f));
        touchinjector::move(at.x, at.y + move);
        touchinjector::end(at.x, at.y + move);
        ASSERT_FLOAT_EQ(t->getContentOffset().y, target) << "the drag did not move the list";
    }
    ASSERT_TRUE(taps::tapCell(t, i));
}

}  // namespace welfaretaps
