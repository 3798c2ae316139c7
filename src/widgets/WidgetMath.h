#pragma once
// The arithmetic behind the small widgets, kept free of the scene graph so
// each rule can be checked on its own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "eng/Types.h"

namespace widgetmath {

// ---- digit numbers ----
// The digits an MNumber draws for `number` with at least `minDigits`
// positions: leading zeros fill up to the minimum, a minus sign draws as 0.
std::vector<int> numberDigits(long long number, int minDigits);
// Texture rectangle of digit d: digits run left to right, `perRow` a row,
// rows going down from the origin.
eng::Rect digitRect(int d, int perRow, int digitW, int digitH, int originX, int originY);
// x of position i among `count` digits, centred on the widget's position.
float digitX(int i, int count, int digitW);

// ---- grey ----
// BT.601 luma of an RGB colour given as 0..1 values.
float grey(float r, float g, float b);
// The texel the grey program outputs for an RGBA sample (alpha kept).
eng::Color4F greyTexel(const eng::Color4F& sample);
// The fragment program of MGraySprite.
const char* greyFragmentShader();

// ---- hexagon chart ----
// The six corners for values a[0..5] (100 = full radius of 48) around c.
std::array<eng::Vec2, 6> hexagonPoints(const eng::Vec2& c, const std::array<float, 6>& a);

// ---- loading bar ----
// Whether a loading-bar progress is taken (0..100 inclusive).
bool loadingProgressValid(float p);
// "50%" for 50.7.
std::string percentText(float p);

// ---- touch rules ----
// The table view scrolls only once the touch left the 5-point square round
// where it went down (strict on both sides).
bool tableMoveStartsScroll(const eng::Vec2& down, const eng::Vec2& now);
// A text field ignores a release whose last move step exceeded 10 points on
// either axis.
bool editReleaseIsTap(const eng::Vec2& previous, const eng::Vec2& now);

// ---- dialogs ----
// Top of content line i of n (22 units a line, centred round top - 85).
float dialogLineTop(float top, int i, int n);
// The server day of an epoch second: seconds / 86400 rounded up.
long long serverDay(long long serverSeconds);
// Text colour of a quality (star) level.
eng::Color3B starLevelColor(int level);

}  // namespace widgetmath
