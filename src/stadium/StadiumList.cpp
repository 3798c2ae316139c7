/*
 * Builds the table behind an option list and keeps one row lit at a time. addTable records the
 * geometry the table asks for, optionCell puts a row's hidden highlight into the selection group,
 * and selectRow clears that group before lighting the touched row.
 */
#include "stadium/StadiumList.h"

#include "framework/AudioManager.h"
#include "widgets/ScreenArt.h"

bool StadiumList::addTable(const Geometry& g, eng::ScrollViewDirection direction,
                           eng::TableViewVerticalFillOrder order) {
    // Stored before the table exists, because filling it asks this object for the cell count and
    // size.
    mCellCount = g.cells;
    mViewWidth = g.viewWidth;
    mViewHeight = g.viewHeight;
    mCellWidth = g.cellWidth;
    mCellHeight = g.cellHeight;
    mTable = MTableView::create(this, eng::Size(static_cast<float>(mViewWidth), static_cast<float>(mViewHeight)));
    if (!mTable) return false;
    mTable->setDirection(direction);
    mTable->setVerticalFillOrder(order);
    mTable->setDelegate(this);
    mTable->setAnchorPoint(eng::Vec2(0, 0));
    mTable->setPosition(0, 0);
    addChild(mTable);
    mTable->reloadData();
    return true;
}

eng::TableViewCell* StadiumList::emptyCell(eng::TableView* table) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) return MTableViewCell::create();
    // A reused cell still holds its former row's children, including one under kTagSelected that
    // selectRow could find instead.
    cell->removeAllChildrenWithCleanup(true);
    return cell;
}

eng::TableViewCell* StadiumList::optionCell(eng::TableView* table, const char* normal, const char* selected) {
    eng::TableViewCell* cell = emptyCell(table);
    eng::Sprite* icon = screenart::frame(normal);
    icon->setAnchorPoint(eng::Vec2(0, 0));
    cell->addChild(icon, 0);
    eng::Sprite* lit = screenart::frame(selected);
    lit->setAnchorPoint(eng::Vec2(0, 0));
    lit->setVisible(false);
    cell->addChild(lit, 1, kTagSelected);
    addSelectItem(lit);
    return cell;
}

void StadiumList::selectRow(eng::TableViewCell* cell) {
    AudioManager::share()->playEffectClickButton();
    setVisibility(false);
    if (eng::Node* s = cell->getChildByTag(kTagSelected)) s->setVisible(true);
}
