/*
 * Computes anchor points of the visible area, each from a pair of fractions passed to at(). The
 * rectangle is read again from the director on each query, so no earlier init call is needed.
 */
#include "framework/ScreenRect.h"

#include "eng/Director.h"

eng::Rect ScreenRect::mScreenRect;

void ScreenRect::init() {
    eng::Director* d = eng::Director::getInstance();
    mScreenRect = eng::Rect(d->getVisibleOrigin(), d->getVisibleSize());
}

eng::Rect ScreenRect::GetScreenRect() {
    init();
    return mScreenRect;
}

// For origin (0, 0) and size 800 x 480, at(0.5, 1) gives (400, 480).
eng::Vec2 ScreenRect::at(float fx, float fy) {
    init();
    return eng::Vec2(mScreenRect.origin.x + mScreenRect.size.width * fx,
                     mScreenRect.origin.y + mScreenRect.size.height * fy);
}

eng::Vec2 ScreenRect::Top() { return at(0.5f, 1.f); }
eng::Vec2 ScreenRect::Bottom() { return at(0.5f, 0.f); }
eng::Vec2 ScreenRect::Left() { return at(0.f, 0.5f); }
eng::Vec2 ScreenRect::Right() { return at(1.f, 0.5f); }
eng::Vec2 ScreenRect::Center() { return at(0.5f, 0.5f); }
eng::Vec2 ScreenRect::LeftTop() { return at(0.f, 1.f); }
eng::Vec2 ScreenRect::LeftBottom() { return at(0.f, 0.f); }
eng::Vec2 ScreenRect::RightTop() { return at(1.f, 1.f); }
eng::Vec2 ScreenRect::RightBottom() { return at(1.f, 0.f); }
