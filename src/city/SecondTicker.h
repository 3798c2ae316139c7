#pragma once
// Whole seconds of the monotonic clock since the last look: countdowns that
// step once a second keep time whatever the frame length, and what a long
// frame leaves over of a second is counted at the next one.
#include "framework/Utils.h"

class SecondTicker {
public:
    void restart() { mLast = Utils::getCurrentTime(); }
    int take() {
        const int now = Utils::getCurrentTime();
        const int n = now - mLast;
        mLast = now;
        return n > 0 ? n : 0;
    }

private:
    int mLast = Utils::getCurrentTime();
};
