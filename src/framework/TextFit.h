#pragma once
// Fitting a text into the room its screen gives it (header only): a label
// wider than the room is drawn smaller, never larger, so a long name or a
// long translation stays inside its frame instead of running over its
// neighbours or off the screen.
#include "eng/Node.h"

namespace textfit {

// Scales `label` down (from its natural size) until it is at most `width`
// points wide; a label that fits is drawn at its natural size.
inline void toWidth(eng::Node* label, float width) {
    if (!label) return;
    label->setScale(1.f);
    const float w = label->getContentSize().width;
    if (width > 0 && w > width) label->setScale(width / w);
}

}  // namespace textfit
