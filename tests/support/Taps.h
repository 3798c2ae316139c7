#pragma once
// Finding a screen's controls as a player sees them and pressing them with a
// finger: at the control's place, after the screen's slide-in, with touch on
// (header only).
#include <string>
#include <type_traits>
#include <vector>

#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/SpriteFrame.h"
#include "eng/TableView.h"
#include "eng/Touch.h"
#include "net/MyDatabase.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "support/RootWorld.h"
#include "widgets/Dialog.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"

namespace taps {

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

// What the button draws now: the description of each of its pictures
// (normal, pressed, disabled) that is shown; empty when it draws none.
inline std::string pictureDrawn(const MButton* b) {
    std::string out;
    if (!b) return out;
    for (const eng::Sprite* s : {b->getNormalImg(), b->getSelectedImg(), b->getDisabledImg()})
        if (s && s->isVisible()) s->describe(out);
    return out;
}

// The button of class B (MButton, MToggleButton, MLabelButton) under `root`
// that shows `shown`: of those whose normal picture names it, the first
// shown (else the first hidden); else the nearest ancestor of class B of the
// first node that draws that picture or text. Null when none is there.
template <class B = MButton>
B* buttonShowing(eng::Node* root, const std::string& shown) {
    if constexpr (!std::is_same<B, MLabelButton>::value) {
        const std::vector<B*> all = buttonsShowing<B>(root, shown);
        for (B* b : all)
            if (scenequery::isShown(b)) return b;
        if (!all.empty()) return all.front();
    }
    for (eng::Node* n : scenequery::findByDescription(root, shown))
        for (eng::Node* p = n; p; p = p->getParent())
            if (B* b = dynamic_cast<B*>(p)) return b;
    return nullptr;
}

// A tap in the middle of what the button answers; false for a null button.
template <class B>
bool tap(const B* b) {
    return b && touchinjector::tapRect(b->touchRect());
}

// Taps the button showing `picture` under `root`; false when there is none.
template <class B = MButton>
bool tapShowing(eng::Node* root, const std::string& picture) {
    return tap(buttonShowing<B>(root, picture));
}

// A tap in the middle of the table's cell `idx`, whose size is `size`, in
// world coordinates; false when the cell is not built (out of view).
inline bool tapCell(eng::TableView* table, unsigned idx, const eng::Size& size) {
    eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
    if (!cell || !cell->getParent()) return false;
    const eng::Vec2 corner = cell->getParent()->convertToWorldSpace(cell->getPosition());
    touchinjector::tap(corner.x + size.width / 2, corner.y + size.height / 2);
    return true;
}

// The same, the cell's size taken from the table's data source.
inline bool tapCell(eng::TableView* table, unsigned idx) {
    if (!table || !table->getDataSource()) return false;
    return tapCell(table, idx, table->getDataSource()->tableCellSizeForIndex(table, idx));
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

// Steps frames (`step` runs one) until `node` has no running action, as
// when a screen's opening move has ended; bounded in frames.
template <class Step>
void untilStill(const eng::Node* node, Step step, int maxFrames = 600) {
    for (int i = 0; node && node->getNumberOfRunningActions() > 0 && i < maxFrames; ++i) step();
}

// The screen of class T under `tag` of `root` once its opening move has
// ended (`step` runs one frame) and a finger finds its controls where they
// are drawn; null when no such screen is there.
template <class T, class Step>
T* arrived(eng::Node* root, int tag, Step step) {
    T* s = dynamic_cast<T*>(root->getChildByTag(tag));
    untilStill(s, step);
    return s;
}

// Plays the running moves (a screen's slide-in among them) to their end in
// one step of the actions, leaving the clocks, and so the countdowns a test
// reads, where they are.
inline void endMoves(float seconds = 2.f) { eng::Director::getInstance()->getActionManager()->update(seconds); }

// The handlers a touch begun at (x, y) reaches, in the order they are
// served, asked of the dispatcher itself; the touch is let go with dispatch
// off, so the claims drop and no handler hears its end (a text button's end
// or cancel would call back).
inline std::vector<const eng::TouchDelegate*> claimantsAt(float x, float y, int id = 0) {
    eng::TouchDispatcher* touch = eng::TouchDispatcher::getInstance();
    touchinjector::begin(x, y, id);
    std::vector<const eng::TouchDelegate*> claimed = touch->claimantsOf(id);
    touch->setDispatchEvents(false);
    touchinjector::end(x, y, id);
    touch->setDispatchEvents(true);
    return claimed;
}

// The demo's resource root, whose "sizes.txt" sizes the pictures of every
// screen (for testsupport::PictureSizes).
constexpr const char* kDemoPictures = GAME_FIXTURES "/../../host/demo_res";

// No child of `root` is moving (a screen that slides or a dialog that
// scales in).
inline bool childrenStill(const eng::Node* root) {
    for (eng::Node* c : root->getChildren())
        if (c->getNumberOfRunningActions() > 0) return false;
    return true;
}

// With nothing on the wire no answer frees the touch lock that the requests
// queued so far hold: it is freed as their answers would free it, then the tap.
template <class B>
bool tapAnswered(const B* b) {
    taps::endOpenRequests();
    return tap(b);
}

// The OK of the two-button dialog on show under `root`, or null.
inline MButton* dialogOk(eng::Node* root) {
    auto* d = dynamic_cast<Dialog*>(root->getChildByTag(DialogOps::kTagTwoButtonDialog));
    return d ? d->getRightButton() : nullptr;
}

// The first button of the dialog with a picture on show under `root`, or null.
inline MButton* popFirst(eng::Node* root) {
    auto* d = dynamic_cast<PopDialog*>(root->getChildByTag(DialogOps::kTagPopDialog));
    return d ? d->getFirstButton() : nullptr;
}

// The root layer with nothing on the wire, its screens pressed by a finger.
// A request a screen sends holds touches off until its answer, as on the
// wire (answer() ends it).
class NoWireTapFixture : public rootworld::NoWireFixture {
protected:
    // What was sent has been answered (its work not played here): the
    // request that held touches off is over.
    void answered() { endOpenRequests(); }
    // The screen under `tag` once its opening move has ended and a finger
    // finds its controls where they are drawn.
    template <class T>
    T* arrived(int tag) {
        return taps::arrived<T>(ml, tag, [this] { frames(1); });
    }
    // A finger on the button, then the frame its work runs on.
    template <class B>
    void tapButton(const B* b) {
        ASSERT_TRUE(tap(b));
        frames(1);
    }
    // The button drawn with the picture `image` under `root`.
    template <class B = MButton>
    static B* buttonOf(eng::Node* root, const std::string& image) {
        return buttonShowing<B>(root, image);
    }
};

}  // namespace taps
