#pragma once
// The welfare window's tabs touched as a finger would (header only).
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Taps.h"
#include "welfare/Announcement.h"
#include "widgets/MTableView.h"

namespace welfaretaps {

// The tab list dragged so that the tab's row stands at its top (as far as the
// list goes), then a tap on the middle of that row.
inline void tapTab(AnnouncementOption* tabs, int index) {
    ASSERT_NE(tabs, nullptr);
    eng::TableView* t = tabs->getTable();
    const auto i = static_cast<unsigned>(index);
    const float h = t->getDataSource()->tableCellSizeForIndex(t, i).height;
    const float content = h * static_cast<float>(t->getDataSource()->numberOfCellsInTableView(t));
    const float view = t->getViewSize().height;
    const float y = view - content + h * static_cast<float>(index);
    t->setContentOffset(eng::Vec2(0, std::max(std::min(0.f, view - content), std::min(0.f, y))));
    ASSERT_TRUE(taps::tapCell(t, i));
}

}  // namespace welfaretaps
