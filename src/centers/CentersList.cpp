/*
 * Fills the list from the rows that table() supplies; a touch lights the row, records its index
 * and runs its open function. build has to succeed first, since update does nothing without a
 * table.
 */
#include "centers/CentersList.h"

#include "guide/GuideKey.h"


bool CentersList::build(int cells, int visible) {
    if (!addTable({cells, kCellWidth, visible * kCellHeight, kCellWidth, kCellHeight},
                  eng::ScrollViewDirection::VERTICAL))
        return false;
    // Five rows are 505 high, so a view of four (404) gets arrows and per-frame updates.
    if (mCellCount * kCellHeight > mViewHeight) {
        mArrows.add(this, kCellWidth / 2.f, static_cast<float>(mViewHeight), 10);
        scheduleUpdate();
        // Sets the arrows right before the first frame.
        update(0);
    }
    return true;
}

bool CentersList::stillWhileGuiding() {
    if (!mTable || !GuideKey::exists() || !GuideKey::share()->guiding) return false;
    mTable->setTouchSwitch(false);
    return true;
}

void CentersList::update(float) {
    if (!mTable) return;
    mArrows.followEnds(mTable->getContentOffset().y, static_cast<float>(mViewHeight),
                       static_cast<float>(mCellCount * kCellHeight));
}

eng::TableViewCell* CentersList::tableCellAtIndex(eng::TableView* t, unsigned idx) {
    if (idx >= table().size()) return emptyCell(t);
    return optionCell(t, table()[idx].icon, table()[idx].iconSelected);
}

void CentersList::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    // table() may hold more rows than build was given.
    if (idx >= table().size() || idx >= static_cast<unsigned>(mCellCount)) return;
    selectRow(cell);
    mSelectedIndex = static_cast<int>(idx);
    table()[idx].open();
}
