#pragma once
// A list of cells in a scroll view. The data source gives the number of
// cells, their sizes and the cell for an index; only the cells in view
// exist, and cells that scroll out are kept for reuse (dequeueCell).
// A tap on a cell (a touch that did not scroll) reports tableCellTouched.
#include "eng/ScrollView.h"

#include <vector>

namespace eng {

class TableView;

class TableViewCell : public Node {
public:
    ENG_CREATE_FUNC(TableViewCell)
    static constexpr unsigned kInvalidIndex = static_cast<unsigned>(-1);
    unsigned getIdx() const { return mIdx; }
    void setIdx(unsigned i) { mIdx = i; }
    void reset() { mIdx = kInvalidIndex; }
    const char* kindName() const override { return "TableViewCell"; }
    void describe(std::string& out) const override;

private:
    unsigned mIdx = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell; the default answer is zero.
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    // The size of one cell; the default asks cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) { return cellSizeForTable(table); }
    // An autoreleased cell (new, or from table->dequeueCell()).
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

enum class TableViewVerticalFillOrder { TOP_DOWN, BOTTOM_UP };

class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
    ~TableView() override;
    bool initWithViewSize(const Size& size, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* ds) { mDataSource = ds; }
    TableViewDataSource* getDataSource() const { return mDataSource; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* d);
    TableViewDelegate* getTableDelegate() const { return mTableDelegate; }

    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    TableViewVerticalFillOrder getVerticalFillOrder() const { return mFillOrder; }

    // Recycles every cell, measures again and shows the start of the list.
    void reloadData();
    // Null when the cell is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // Asks the data source for the cell again.
    void updateCellAtIndex(unsigned idx);
    // After the data source gained a cell at idx.
    void insertCellAtIndex(unsigned idx);
    // After the data source lost the cell at idx.
    void removeCellAtIndex(unsigned idx);
    // A recycled cell, autoreleased, or null.
    TableViewCell* dequeueCell();

    // Position of a cell in the container.
    Vec2 offsetFromIndex(unsigned idx) const;
    // Cell index under a point of the container, or kInvalidIndex.
    unsigned indexFromOffset(const Vec2& containerPoint) const;
    size_t usedCellCount() const { return mUsed.size(); }
    size_t freeCellCount() const { return mFree.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    const char* kindName() const override { return "TableView"; }

protected:
    void didScroll() override;

private:
    void updateCellPositions();
    void updateContentSize();
    void refreshVisible();
    void recycle(TableViewCell* cell);
    void placeCell(TableViewCell* cell, unsigned idx);
    void keepOffset(const Vec2& offset, bool wasInside);
    float mainSize(const Size& s) const;
    bool isVertical() const { return mDirection != ScrollViewDirection::HORIZONTAL; }

    TableViewDataSource* mDataSource = nullptr;
    TableViewDelegate* mTableDelegate = nullptr;
    TableViewVerticalFillOrder mFillOrder = TableViewVerticalFillOrder::BOTTOM_UP;
    std::vector<float> mPositions;   // start of cell i along the list; one extra entry: the total
    std::vector<TableViewCell*> mUsed;  // in view, retained, sorted by idx
    std::vector<TableViewCell*> mFree;  // recycled, retained
    TableViewCell* mTouchedCell = nullptr;
    bool mRefreshing = false;
};

}  // namespace eng
