#pragma once
// Frame times arrive as float; summing the float value of 1/60 drifts by
// about 3e-8 s a frame. When dt is the float form of the animation interval
// the exact double interval is used instead, so long runs stay on the frame.
#include "eng/Director.h"

namespace eng {
inline double preciseDelta(float dt) {
    double ai = Director::getInstance()->getAnimationInterval();
    return static_cast<float>(ai) == dt ? ai : static_cast<double>(dt);
}
}  // namespace eng
