#pragma once
// The visible part of the design area (800 x 480 shown whole), from which
// screens place their content. Refreshed on every query.
#include "eng/Types.h"

class ScreenRect {
public:
    static void init();
    static eng::Rect GetScreenRect();
    static eng::Vec2 Top();
    static eng::Vec2 Bottom();
    static eng::Vec2 Left();
    static eng::Vec2 Right();
    static eng::Vec2 Center();
    static eng::Vec2 LeftTop();
    static eng::Vec2 LeftBottom();
    static eng::Vec2 RightTop();
    static eng::Vec2 RightBottom();

private:
    static eng::Rect mScreenRect;
    // x and y as fractions of the width and height from the origin.
    static eng::Vec2 at(float fx, float fy);
};
