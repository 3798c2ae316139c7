#pragma once
// What the centres' panels share on screen: the arrows of their option lists.
#include "stadium/OptionArrows.h"

namespace centers {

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
