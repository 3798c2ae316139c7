#pragma once
// Finding a screen's button by the picture it shows and tapping it as a
// finger would (header only).
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/SpriteFrame.h"
#include "eng/TableView.h"
#include "net/MyDatabase.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/Dialog.h"
#include "widgets/MButton.h"

namespace tapcontrols {

// Every button of class B (MButton or MToggleButton) under `root` whose
// normal picture names `picture`, depth first in child order.
template <class B = MButton>
std::vector<B*> buttonsShowing(eng::Node* root, const std::string& picture) {
    std::vector<B*> out;
    for (B* b : scenequery::findAll<B>(root)) {
        std::string d;
        if (eng::Sprite* normal = b->getNormalImg()) normal->describe(d);
        if (d.find(picture) != std::string::npos) out.push_back(b);
    }
    return out;
}

// The first of them shown (else the first hidden), null when none.
template <class B = MButton>
B* buttonShowing(eng::Node* root, const std::string& picture) {
    const std::vector<B*> all = buttonsShowing<B>(root, picture);
    for (B* b : all)
        if (scenequery::isShown(b)) return b;
    return all.empty() ? nullptr : all.front();
}

// A tap in the middle of what the button answers; false for a null one.
template <class B>
bool tap(const B* b) {
    return b && touchinjector::tapRect(b->touchRect());
}

// Taps the button showing `picture` under `root`; false when there is none.
template <class B = MButton>
bool tapShowing(eng::Node* root, const std::string& picture) {
    return tap(buttonShowing<B>(root, picture));
}

// A queued request holds touches back until its answer ends it; with no
// wire, this ends it as the answer would, so a finger reaches the screen.
inline void endOpenRequests() {
    MyDatabase* db = MyDatabase::share();
    while (db->getOpenRequests() > 0) db->NetRequestEnd();
}

// The dialogs' sheet from the fixtures, so their buttons have their own
// sizes (a button without a picture answers the whole screen). Frames go at
// the root world's reset.
inline bool loadDialogArt() {
    return eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(GAME_FIXTURES) +
                                                                         "/widgets/res/public/public_res3.plist");
}

// The dialog tagged `tag` (one of DialogOps' tags) in the running scene.
inline Dialog* dialog(int tag) {
    return dynamic_cast<Dialog*>(scenequery::findByTag(eng::Director::getInstance()->getRunningScene(), tag));
}

// Taps the OK (right) button of the dialog tagged `tag`; false without one.
// Step the frames of its opening first: while it scales in, its buttons'
// areas overlap and the tap may land on cancel.
inline bool tapDialogOk(int tag) {
    Dialog* d = dialog(tag);
    return d && tap(d->getRightButton());
}

// The world centre of the table's cell at `idx`, by the size its data
// source gives it; false when the table has no such cell loaded.
inline bool cellCentre(eng::TableView* table, unsigned idx, eng::Vec2& out) {
    eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
    if (!cell || !table->getDataSource()) return false;
    const eng::Size s = table->getDataSource()->tableCellSizeForIndex(table, idx);
    out = cell->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    return true;
}

// A tap on the middle of the cell at `idx`; false when it is not loaded.
inline bool tapCell(eng::TableView* table, unsigned idx) {
    eng::Vec2 at;
    if (!cellCentre(table, idx, at)) return false;
    touchinjector::tap(at);
    return true;
}

}  // namespace tapcontrols
