#pragma once
// A finger on what a player sees: a button found by its picture, a button's
// touch area, a table's cell. Header only.
#include <string>

#include "eng/FileUtils.h"
#include "eng/SpriteFrame.h"
#include "eng/TableView.h"
#include "net/MyDatabase.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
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

// The screens' common back and close buttons under `root`, by their pictures.
inline MButton* backButton(eng::Node* root) { return buttonShowing(root, "btn_back_up.png"); }
inline MButton* closeButton(eng::Node* root) { return buttonShowing(root, "btn_close_up.png"); }

// No child of `root` is moving (a screen that slides or scales in).
inline bool childrenStill(const eng::Node* root) {
    for (eng::Node* c : root->getChildren())
        if (c->getNumberOfRunningActions() > 0) return false;
    return true;
}

// While it lives, the picture sizes of a resource root (by default the
// demo's), so placeholders drawn for missing art take the room the art takes
// and a finger meets the control a player would; the resource root before it
// comes back after.
class PictureSizes {
public:
    explicit PictureSizes(const std::string& root = GAME_FIXTURES "/../../host/demo_res")
        : mOld(eng::FileUtils::getInstance()->getResourceRoot()) {
        eng::FileUtils::getInstance()->setResourceRoot(root);
    }
    ~PictureSizes() { eng::FileUtils::getInstance()->setResourceRoot(mOld); }
    PictureSizes(const PictureSizes&) = delete;
    PictureSizes& operator=(const PictureSizes&) = delete;

private:
    std::string mOld;
};

// The dialogs' own sheet, so their buttons have their own sizes side by side.
inline void useDialogArt() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(GAME_FIXTURES "/widgets/res/public/public_res3.plist");
}

// The OK of the two-button dialog on show under `root`, or null.
inline MButton* dialogOk(eng::Node* root) {
    auto* d = dynamic_cast<Dialog*>(root->getChildByTag(DialogOps::kTagTwoButtonDialog));
    return d ? d->getRightButton() : nullptr;
}

// A tap in the middle of what the button answers; false for a null button.
template <class B>
bool tap(const B* b) {
    return b && touchinjector::tapRect(b->touchRect());
}

// With nothing on the wire no answer frees the touch lock that the requests
// queued so far hold: it is freed as their answers would free it, then the tap.
template <class B>
bool tapAnswered(const B* b) {
    while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
    return tap(b);
}

// The first button of the dialog with a picture on show under `root`, or null.
inline MButton* popFirst(eng::Node* root) {
    auto* d = dynamic_cast<PopDialog*>(root->getChildByTag(DialogOps::kTagPopDialog));
    return d ? d->getFirstButton() : nullptr;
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
