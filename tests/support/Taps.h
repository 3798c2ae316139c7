#pragma once
// A finger on what a player sees: a button found by its picture, a button's
// touch area, a table's cell. Header only.
#include <string>

#include "eng/TableView.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace taps {

// The button (MButton, MToggleButton, ...) drawn with `picture` under
// `root`, or null.
template <class B = MButton>
B* buttonShowing(eng::Node* root, const std::string& picture) {
    for (eng::Node* n : scenequery::findByDescription(root, picture))
        for (eng::Node* up = n; up; up = up->getParent())
            if (B* b = dynamic_cast<B*>(up)) return b;
    return nullptr;
}

// A tap in the middle of what the button answers; false for a null button.
template <class B>
bool tap(const B* b) {
    return b && touchinjector::tapRect(b->touchRect());
}

// A tap in the middle of the cell's slot, in world coordinates; false when
// the table is missing or the cell is not in view.
inline bool tapCell(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
    if (!cell || !table->getDataSource()) return false;
    const eng::Size s = table->getDataSource()->tableCellSizeForIndex(table, idx);
    touchinjector::tap(cell->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2)));
    return true;
}

}  // namespace taps
