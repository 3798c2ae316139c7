#include "stadium/StadiumList.h"

bool StadiumList::addTable(const Geometry& g, eng::ScrollViewDirection direction,
                           eng::TableViewVerticalFillOrder order) {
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
    cell->removeAllChildrenWithCleanup(true);
    return cell;
}
