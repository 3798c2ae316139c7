#pragma once
// The option list both centres' panels hold: rows of one size from a fixed
// table, each touch lighting its row and running the row's door, and the
// arrows toward each end still out of view when the rows outgrow the view.
#include <vector>

#include "stadium/OptionArrows.h"
#include "stadium/StadiumList.h"

class CentersList : public StadiumList {
public:
    static constexpr int kCellWidth = 582;
    static constexpr int kCellHeight = 101;

    struct Row {
        const char* icon;
        const char* iconSelected;
        void (*open)();  // the door: a request, or the screen at once
    };

    void update(float dt) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;

    int selectedIndex() const { return mSelectedIndex; }
    eng::Sprite* upArrow() const { return mArrows.up(); }
    eng::Sprite* downArrow() const { return mArrows.down(); }

protected:
    virtual const std::vector<Row>& table() const = 0;
    // The table of `cells` rows in a view of `visible` rows, with the arrows
    // when it outgrows it; false when the table cannot be made.
    bool build(int cells, int visible);
    // While the tutorial leads through the rows the list keeps still and no
    // row takes a tap (the table's touch switch off); true when it does.
    bool stillWhileGuiding();

private:
    int mSelectedIndex = 0;
    stadium::OptionArrows mArrows;
};
