/*
 * Shows a list in a scroll view while keeping cells only for the stretch in sight. mPositions
 * holds the running start of each cell and the total length; placement, hit testing and visibility
 * all read it, so it is rebuilt first when the list changes. Scrolling leads to refreshVisible,
 * which recycles cells that left the view into mFree and asks the data source for those coming in,
 * and the source can reuse old ones through dequeueCell. mUsed and mFree own one reference for
 * each cell they hold. A touch highlights the cell under it until it is lifted, dragged or
 * cancelled.
 */
#include "eng/TableView.h"

#include <algorithm>
#include <cstdio>

namespace eng {

void TableViewCell::describe(std::string& out) const {
    Node::describe(out);
    // An index of ten digits takes 16 bytes with the terminator, so the text fits.
    char buf[32];
    if (mIdx == kInvalidIndex)
        std::snprintf(buf, sizeof buf, " idx=none");
    else
        std::snprintf(buf, sizeof buf, " idx=%u", mIdx);
    out += buf;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
    auto* t = new TableView();
    t->mDataSource = dataSource;
    if (!t->initWithViewSize(size, container)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    // Positions come first: the content size is taken from the last of them.
    t->updateCellPositions();
    t->updateContentSize();
    return t;
}

TableView::~TableView() {
    for (TableViewCell* c : mUsed) c->release();
    for (TableViewCell* c : mFree) c->release();
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    mDirection = ScrollViewDirection::VERTICAL;
    // Called on the base class, so mTableDelegate is left alone.
    ScrollView::setDelegate(nullptr);
    return true;
}

void TableView::setDelegate(TableViewDelegate* d) {
    // The delegate is kept twice: here for cell events, and in the base class for scroll events.
    mTableDelegate = d;
    ScrollView::setDelegate(d);
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (mFillOrder == order) return;
    mFillOrder = order;
    if (!mUsed.empty()) reloadData();
}

float TableView::mainSize(const Size& s) const { return isVertical() ? s.height : s.width; }

void TableView::updateCellPositions() {
    unsigned n = mDataSource ? mDataSource->numberOfCellsInTableView(this) : 0;
    // One entry more than there are cells: sizes 40, 60 and 50 give 0, 40, 100, 150, so cell i
    // spans mPositions[i] to mPositions[i + 1]. Without a data source the single entry 0 remains.
    mPositions.assign(static_cast<size_t>(n) + 1, 0.0f);
    float pos = 0;
    for (unsigned i = 0; i < n; ++i) {
        mPositions[i] = pos;
        pos += mainSize(mDataSource->tableCellSizeForIndex(this, i));
    }
    mPositions[n] = pos;
}

void TableView::updateContentSize() {
    float total = mPositions.empty() ? 0 : mPositions.back();
    Size s = isVertical() ? Size(mViewSize.width, total) : Size(total, mViewSize.height);
    setContentSize(s);
    // The start of the list in view: top for top-down, bottom-left otherwise
    // (a short list rests where the bounds put it).
    if (isVertical() && mFillOrder == TableViewVerticalFillOrder::TOP_DOWN)
        setContentOffset(Vec2(0, minContainerOffset().y));
    else
        setContentOffset(clampOffset(Vec2(0, 0)));
}

Vec2 TableView::offsetFromIndex(unsigned idx) const {
    // The last entry is the end of the list and no cell: with 3 cells, index 3 gives 4 >= 4 and is
    // turned away. The cast keeps the largest index from wrapping to 0 where size_t is wider than
    // unsigned.
    if (static_cast<size_t>(idx) + 1 >= mPositions.size()) return Vec2();
    float p = mPositions[idx];
    if (!isVertical()) return Vec2(p, 0);
    if (mFillOrder == TableViewVerticalFillOrder::TOP_DOWN) {
        // Node y grows upwards, so top-down positions are flipped, and the cell's height comes off
        // to reach its bottom edge. With a total of 150, a cell at 40 of height 60 lands at y =
        // 50.
        float h = mPositions[idx + 1] - p;
        float total = mContainer ? mContainer->getContentSize().height : mPositions.back();
        return Vec2(0, total - p - h);
    }
    return Vec2(0, p);
}

unsigned TableView::indexFromOffset(const Vec2& pt) const {
    // A single entry means a list with no cells.
    if (mPositions.size() < 2) return TableViewCell::kInvalidIndex;
    float along = isVertical() ? pt.y : pt.x;
    if (isVertical() && mFillOrder == TableViewVerticalFillOrder::TOP_DOWN) {
        float total = mContainer ? mContainer->getContentSize().height : mPositions.back();
        along = total - along;
    }
    if (along < 0 || along >= mPositions.back()) return TableViewCell::kInvalidIndex;
    // The last start not after `along`.
    auto it = std::upper_bound(mPositions.begin(), mPositions.end() - 1, along);
    // With starts 0, 40, 100 and along = 50, the search stops at the third entry, and one back is
    // cell 1. The total is left out of the search since no cell starts there.
    return static_cast<unsigned>(it - mPositions.begin()) - 1;
}

// Knows only the cells in use; an index out of view gives null.
TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* c : mUsed)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (mFree.empty()) return nullptr;
    TableViewCell* c = mFree.front();
    mFree.erase(mFree.begin());
    c->autorelease();  // hands our reference to the frame
    return c;
}

void TableView::recycle(TableViewCell* cell) {
    auto it = std::find(mUsed.begin(), mUsed.end(), cell);
    if (it == mUsed.end()) return;
    mUsed.erase(it);
    if (mTouchedCell == cell) mTouchedCell = nullptr;
    // Told before the reset and the removal, while the cell still has its index and parent.
    if (mTableDelegate) mTableDelegate->tableCellWillRecycle(this, cell);
    mFree.push_back(cell);  // keeps the reference mUsed had
    cell->reset();
    // A cell that sits under another parent is left there.
    if (cell->getParent() == mContainer) mContainer->removeChild(cell, true);
}

void TableView::placeCell(TableViewCell* cell, unsigned idx) {
    // offsetFromIndex gives the bottom-left corner, so the anchor has to be there too.
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    if (!cell->getParent()) mContainer->addChild(cell);
    if (std::find(mUsed.begin(), mUsed.end(), cell) == mUsed.end()) {
        // Retained before the free list's reference is released, so the count cannot reach zero on
        // the way.
        cell->retain();
        // A reused cell may still sit in the free list if the source kept a pointer.
        auto f = std::find(mFree.begin(), mFree.end(), cell);
        if (f != mFree.end()) {
            mFree.erase(f);
            cell->release();
        }
        mUsed.push_back(cell);
    }
    std::sort(mUsed.begin(), mUsed.end(),
              [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (!mDataSource || static_cast<size_t>(idx) + 1 >= mPositions.size()) return;
    // Recycled before the source is asked, so dequeueCell can hand this same cell back.
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    TableViewCell* cell = mDataSource->tableCellAtIndex(this, idx);
    // The place stays empty, and refreshVisible asks again while the index is in view.
    if (!cell) return;
    placeCell(cell, idx);
}

void TableView::refreshVisible() {
    // The data source and delegate are called from here and may scroll the table; the flag stops
    // that from starting a second pass inside this one.
    if (!mDataSource || !mContainer || mRefreshing) return;
    mRefreshing = true;
    unsigned n = static_cast<unsigned>(mPositions.size()) - 1;
    // The visible stretch [lo, hi) along the list.
    Vec2 o = getContentOffset();
    float lo, hi;
    if (isVertical()) {
        float scale = mContainer->getScaleY() != 0 ? mContainer->getScaleY() : 1.0f;
        // Offsets are in view units, so they are divided by the scale. A view 100 high at offset
        // -50 and scale 1 sees 50 to 150 from the bottom; top-down with a total of 150 that is the
        // stretch 0 to 100.
        float bottom = -o.y / scale, top = bottom + mViewSize.height / scale;
        if (mFillOrder == TableViewVerticalFillOrder::TOP_DOWN) {
            float total = mContainer->getContentSize().height;
            lo = total - top;
            hi = total - bottom;
        } else {
            lo = bottom;
            hi = top;
        }
    } else {
        float scale = mContainer->getScaleX() != 0 ? mContainer->getScaleX() : 1.0f;
        lo = -o.x / scale;
        hi = lo + mViewSize.width / scale;
    }
    // A cell that only touches an edge is out: one from 100 to 150 is not in view when hi is 100.
    auto inView = [&](unsigned i) { return mPositions[i] < hi && mPositions[i + 1] > lo; };

    // Gathered first because recycle erases from mUsed. The index is checked against n before
    // inView reads mPositions with it. Recycling before the fill makes these cells available to
    // the source.
    std::vector<TableViewCell*> out;
    for (TableViewCell* c : mUsed)
        if (c->getIdx() >= n || !inView(c->getIdx())) out.push_back(c);
    for (TableViewCell* c : out) recycle(c);
    for (unsigned i = 0; i < n; ++i) {
        // Starts run upwards, so no later cell can be in view.
        if (mPositions[i] >= hi) break;
        if (inView(i) && !cellAtIndex(i)) updateCellAtIndex(i);
    }
    mRefreshing = false;
}

void TableView::didScroll() {
    refreshVisible();
    ScrollView::didScroll();
}

void TableView::reloadData() {
    // A copy, since recycle changes mUsed during the loop.
    std::vector<TableViewCell*> all = mUsed;
    for (TableViewCell* c : all) recycle(c);
    mTouchedCell = nullptr;
    updateCellPositions();
    updateContentSize();  // sets the offset, which fills the view
    // Fills the view even if setting the offset led to no scroll.
    refreshVisible();
}

// After the list changed length: an offset within the old bounds stays within
// the new ones; one the screen set outside them stands.
void TableView::keepOffset(const Vec2& offset, bool wasInside) {
    setContentOffset(wasInside ? clampOffset(offset) : offset);
}

// The data source must already hold the new item, as its count is read as the new length.
void TableView::insertCellAtIndex(unsigned idx) {
    if (!mDataSource) return;
    unsigned n = mDataSource->numberOfCellsInTableView(this);
    if (idx >= n) return;
    // Shifted before the new cell is made, so that index idx is free and no shown cell is recycled
    // for it. Inserting at 3 turns cells 2, 3, 4 into 2, 4, 5.
    for (TableViewCell* c : mUsed)
        if (c->getIdx() >= idx) c->setIdx(c->getIdx() + 1);
    // Offset and bounds are read before the content size changes, since keepOffset needs the old
    // state.
    Vec2 offset = getContentOffset();
    const bool inside = isWithinBounds();
    updateCellPositions();
    // Set directly because updateContentSize would also jump to the start of the list.
    setContentSize(isVertical() ? Size(mViewSize.width, mPositions.back()) : Size(mPositions.back(), mViewSize.height));
    for (TableViewCell* c : mUsed) c->setPosition(offsetFromIndex(c->getIdx()));
    updateCellAtIndex(idx);
    keepOffset(offset, inside);
}

void TableView::removeCellAtIndex(unsigned idx) {
    // Checked against the old positions, which still include the removed cell. The source must
    // have dropped the item before updateCellPositions asks for the new count.
    if (!mDataSource || static_cast<size_t>(idx) + 1 >= mPositions.size()) return;
    if (TableViewCell* c = cellAtIndex(idx)) recycle(c);
    for (TableViewCell* c : mUsed)
        if (c->getIdx() > idx) c->setIdx(c->getIdx() - 1);
    Vec2 offset = getContentOffset();
    const bool inside = isWithinBounds();
    updateCellPositions();
    setContentSize(isVertical() ? Size(mViewSize.width, mPositions.back()) : Size(mPositions.back(), mViewSize.height));
    for (TableViewCell* c : mUsed) c->setPosition(offsetFromIndex(c->getIdx()));
    keepOffset(offset, inside);
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    mTouchedCell = nullptr;
    unsigned idx = indexFromOffset(mContainer->convertTouchToNodeSpace(touch));
    if (idx != TableViewCell::kInvalidIndex) mTouchedCell = cellAtIndex(idx);
    if (mTouchedCell && mTableDelegate) mTableDelegate->tableCellHighlight(this, mTouchedCell);
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (mTouchedCell && isTouchMoved()) {
        TableViewCell* c = mTouchedCell;
        // Cleared before the callback, so a drag unhighlights the cell once and the lift no longer
        // counts as a touch on it.
        mTouchedCell = nullptr;
        if (mTableDelegate) mTableDelegate->tableCellUnhighlight(this, c);
    }
}

void TableView::onTouchEnded(Touch* touch) {
    // Only the tracked touch counts, and it is tested before the base class handles the end of the
    // touch.
    if (touch == mTouch && mTouchedCell && !isTouchMoved()) {
        TableViewCell* c = mTouchedCell;
        mTouchedCell = nullptr;
        if (showsPoint(touch->getLocation()) && mTableDelegate) {
            c->retain();  // the delegate may reload the table
            mTableDelegate->tableCellUnhighlight(this, c);
            mTableDelegate->tableCellTouched(this, c);
            c->release();
        }
    }
    mTouchedCell = nullptr;
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch) {
    // A cancelled touch undoes the highlight but never reports the cell as touched.
    if (mTouchedCell && mTableDelegate) mTableDelegate->tableCellUnhighlight(this, mTouchedCell);
    mTouchedCell = nullptr;
    ScrollView::onTouchCancelled(touch);
}

void TableView::onExit() {
    // A touch in progress is forgotten, so it cannot carry over when the table enters a scene
    // again.
    mTouchedCell = nullptr;
    mTouch = nullptr;
    mDragging = false;
    ScrollView::onExit();
}

}  // namespace eng
