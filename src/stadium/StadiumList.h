#pragma once
// The option lists of the stadium screens: an LBase with the MScrollView
// mix-in over one table of equal cells, whose touches pass to the table.
#include "eng/ScrollView.h"
#include "eng/TableView.h"
#include "framework/LBase.h"
#include "widgets/MTableView.h"

class StadiumList : public LBase, public MScrollView {
public:
    static constexpr int kTagSelected = 100;  // an option row's selected picture
    bool onTouchBegan(eng::Touch*) override { return false; }
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override {
        return eng::Size(static_cast<float>(mCellWidth), static_cast<float>(mCellHeight));
    }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return static_cast<unsigned>(mCellCount); }

    MTableView* getTable() const { return mTable; }
    int cellCount() const { return mCellCount; }
    int viewHeight() const { return mViewHeight; }

protected:
    struct Geometry {
        int cells;
        int viewWidth, viewHeight;
        int cellWidth, cellHeight;
    };
    // Takes the geometry, adds the table at (0, 0), anchored at its
    // lower-left corner, and fills it; false when the table cannot be made.
    bool addTable(const Geometry& g, eng::ScrollViewDirection direction,
                  eng::TableViewVerticalFillOrder order = eng::TableViewVerticalFillOrder::TOP_DOWN);
    // A cell to fill: a reused one emptied, or a new one.
    static eng::TableViewCell* emptyCell(eng::TableView* table);
    // An option row: an emptied cell with the row's picture at its lower
    // left and, above it under kTagSelected, its hidden selected picture,
    // which joins the list's selection group.
    eng::TableViewCell* optionCell(eng::TableView* table, const char* normal, const char* selected);
    // A touched option row: the click sound, every selected picture hidden,
    // then the row's own shown.
    void selectRow(eng::TableViewCell* cell);

    MTableView* mTable = nullptr;
};
