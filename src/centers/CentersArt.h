#pragma once
// What the centres' panels share on screen: the dim mask taken away on
// leaving, and the arrows of their option lists.
#include "app/MainLayer.h"
#include "eng/Node.h"
#include "stadium/OptionArrows.h"

namespace centers {

// The panels put the root layer's dim mask behind them and take it away
// when they leave. When the whole root layer leaves with them (the scene
// torn down), the masks go with it and are not touched one by one: removing
// one then would pull a node out from under the root's own exit.
inline void hideMaskOnExit(eng::Node* screen) {
    eng::Node* parent = screen->getParent();
    if (parent && parent->isRunning()) MainLayer::share()->hideMask();
}

// The centres' lists show an arrow toward each end still out of view: at
// the list's end (content offset 0) only the down arrow, at its start only
// the up arrow, in between both.
inline void followArrows(const stadium::OptionArrows& arrows, float offsetY, float viewHeight, float contentHeight) {
    if (!arrows.added()) return;
    const bool atEnd = offsetY == 0.f;
    const bool atStart = offsetY == viewHeight - contentHeight;
    arrows.up()->setVisible(!atEnd);
    arrows.down()->setVisible(!atStart || atEnd);
}

}  // namespace centers
