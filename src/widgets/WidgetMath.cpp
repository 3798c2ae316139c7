/*
 * Pure calculations for the widgets: digit layout, greying, chart corners, progress text, touch
 * thresholds and dialog values. The functions keep no state, and results depend on the arguments
 * alone, so they can be called in any order. Numbers are drawn in three steps: numberDigits()
 * gives the digits, digitRect() finds each one in the texture and digitX() places it.
 */
#include "widgets/WidgetMath.h"

#include <cmath>

#include "framework/Utils.h"

namespace widgetmath {

std::vector<int> numberDigits(long long number, int minDigits) {
    const std::string text = Utils::longlongtostr(number);
    const int len = static_cast<int>(text.size());
    const int count = len > minDigits ? len : minDigits;
    // The sign counts towards the length: -42 with a minimum of 5 has two pad zeros, then 0 for
    // the minus, giving 0 0 0 4 2.
    const int pad = count - len;
    std::vector<int> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i < pad) {
            out.push_back(0);
            continue;
        }
        const char c = text[static_cast<size_t>(i - pad)];
        out.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return out;
}

eng::Rect digitRect(int d, int perRow, int digitW, int digitH, int originX, int originY) {
    if (perRow < 1) perRow = 1;  // a texture narrower than one digit still shows something
    // Digit 7 at five per row, 20 x 30 each and origin (0, 0), is in column 2 of row 1: its corner
    // is (40, 30).
    return eng::Rect(static_cast<float>((d % perRow) * digitW + originX),
                     static_cast<float>(originY + (d / perRow) * digitH), static_cast<float>(digitW),
                     static_cast<float>(digitH));
}

float digitX(int i, int count, int digitW) {
    // The half width is an integer division: three digits 15 wide start at -22, -7 and 8.
    return static_cast<float>(i * digitW - (count * digitW) / 2);
}

float grey(float r, float g, float b) { return r * 0.299f + g * 0.587f + b * 0.114f; }

eng::Color4F greyTexel(const eng::Color4F& s) {
    const float v = grey(s.r, s.g, s.b);
    return eng::Color4F(v, v, v, s.a);
}

// The weights repeat those in grey(); change both together or greyTexel() no longer matches what
// is drawn.
const char* greyFragmentShader() {
    return "#ifdef GL_ES\n"
           "precision mediump float;\n"
           "#endif\n"
           "varying vec4 v_fragmentColor;\n"
           "varying vec2 v_texCoord;\n"
           "uniform sampler2D u_texture;\n"
           "void main(void)\n"
           "{\n"
           "    vec4 c = texture2D(u_texture, v_texCoord);\n"
           "    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
           "    gl_FragColor = vec4(grey, grey, grey, c.a);\n"
           "}\n";
}

std::array<eng::Vec2, 6> hexagonPoints(const eng::Vec2& c, const std::array<float, 6>& a) {
    const float r = 48.f / 100.f;
    // 48 / sqrt(2), so the four slanted corners lie on the diagonals at the same radius as the top
    // and bottom ones. Corners run clockwise from the top.
    const float k = 33.941124f / 100.f;
    return {eng::Vec2(c.x, c.y + a[0] * r),         eng::Vec2(c.x + a[1] * k, c.y + a[1] * k),
            eng::Vec2(c.x + a[2] * k, c.y - a[2] * k), eng::Vec2(c.x, c.y - a[3] * r),
            eng::Vec2(c.x - a[4] * k, c.y - a[4] * k), eng::Vec2(c.x - a[5] * k, c.y + a[5] * k)};
}

bool loadingProgressValid(float p) { return p >= 0.f && p <= 100.f; }

std::string percentText(float p) {
    // Written as a negation so that NaN also becomes 0. There is no upper limit: 120 gives "120%".
    if (!(p >= 0.f)) p = 0.f;
    return std::to_string(static_cast<int>(p)) + "%";
}

bool tableMoveStartsScroll(const eng::Vec2& down, const eng::Vec2& now) {
    const float dx = now.x - down.x;
    const float dy = now.y - down.y;
    return !(dx > -5.f && dx < 5.f && dy > -5.f && dy < 5.f);
}

bool editReleaseIsTap(const eng::Vec2& previous, const eng::Vec2& now) {
    // A step of exactly 10 still counts as a tap.
    return !(std::fabs(now.x - previous.x) > 10.f || std::fabs(now.y - previous.y) > 10.f);
}

// For top 200 and three lines the tops are 148, 126 and 104; the block ends at 82, so its middle
// is 115, which is top - 85.
float dialogLineTop(float top, int i, int n) { return top - 85.f + static_cast<float>(n * 11) - static_cast<float>(i * 22); }

long long serverDay(long long s) {
    if (s <= 0) return 0;
    // Second 86400 is still day 1 and 86401 begins day 2.
    return (s + 86399) / 86400;
}

eng::Color3B starLevelColor(int level) {
    switch (level) {
        case 2: return eng::Color3B(102, 255, 153);
        case 3: return eng::Color3B(51, 153, 255);
        case 4: return eng::Color3B(204, 153, 255);
        case 5: return eng::Color3B(255, 102, 0);
        case 6: return eng::Color3B(204, 204, 0);
        // Level 1 and levels outside the table are white.
        default: return eng::Color3B(255, 255, 255);
    }
}

}  // namespace widgetmath
