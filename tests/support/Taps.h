#pragma once
// Finding a screen's buttons as a player sees them and pressing them with a
// finger, for tests whose screens keep no accessor for a control.
#include <string>

#include "eng/Node.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"

namespace taps {

// The button of class B (MButton, MToggleButton, MLabelButton) under `root`
// that draws the picture `image` (or shows the text): the first such node's
// nearest ancestor of that class. Null when none is there.
template <class B>
B* buttonShowing(eng::Node* root, const std::string& image) {
    for (eng::Node* n : scenequery::findByDescription(root, image))
        for (eng::Node* p = n; p; p = p->getParent())
            if (B* b = dynamic_cast<B*>(p)) return b;
    return nullptr;
}

// A tap in the middle of what the button answers; false for a null button.
template <class B>
bool tap(const B* b) {
    return b && touchinjector::tapRect(b->touchRect());
}

// Steps frames (`step` runs one) until `node` has no running action, as
// when a screen's opening move has ended; bounded in frames.
template <class Step>
void untilStill(const eng::Node* node, Step step, int maxFrames = 600) {
    for (int i = 0; node && node->getNumberOfRunningActions() > 0 && i < maxFrames; ++i) step();
}

}  // namespace taps
