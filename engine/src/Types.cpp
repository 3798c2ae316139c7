/*
 * Defines the shared constants and the arithmetic for points, rectangles, colors and 2D affine
 * transforms. The functions return new values and leave their operands unchanged. A transform maps
 * (x, y) to (a*x + c*y + tx, b*x + d*y + ty), and concat, invert and translate all rely on that
 * layout. Rectangle tests count the edges as inside, whereas intersection needs a real overlap.
 */
#include "eng/Types.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

const Vec2 Vec2::ZERO(0.f, 0.f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.f, 0.f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.f, 1.f);
const Size Size::ZERO(0.f, 0.f);
const Rect Rect::ZERO(0.f, 0.f, 0.f, 0.f);

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4F Color4F::WHITE(1.f, 1.f, 1.f, 1.f);
const Color4F Color4F::BLACK(0.f, 0.f, 0.f, 1.f);

const AffineTransform AffineTransform::IDENTITY(1.f, 0.f, 0.f, 1.f, 0.f, 0.f);

const BlendFunc BlendFunc::DISABLE{BLEND_ONE, BLEND_ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BLEND_ONE, BLEND_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{BLEND_SRC_ALPHA, BLEND_ONE};

namespace {
uint8_t toByte(float f) {
    // Clamping first keeps the cast within 0 to 255; halves round up, so 0.5 gives 127.5 and then
    // 128.
    float v = std::round(std::clamp(f, 0.f, 1.f) * 255.f);
    return static_cast<uint8_t>(v);
}
}  // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

bool Vec2::fuzzyEquals(const Vec2& o, float tolerance) const {
    // The tolerance applies to each axis separately and is inclusive, so the accepted area is a
    // square, not a circle.
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Vec2::getNormalized() const {
    float l = length();
    // A zero vector has no direction and comes back as it is, which avoids dividing by zero; (3,
    // 4) gives (0.6, 0.8).
    if (l == 0.f) return *this;
    return {x / l, y / l};
}

// In radians, counted from the positive x axis towards positive y.
float Vec2::getAngle() const { return std::atan2(y, x); }

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    // Rectangles that merely share an edge or a corner count as intersecting.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& r) const {
    // An empty rectangle still counts with its position: joining Rect::ZERO with (10, 10, 5, 5)
    // gives (0, 0, 15, 15).
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect Rect::intersection(const Rect& r) const {
    float minX = std::max(getMinX(), r.getMinX());
    float minY = std::max(getMinY(), r.getMinY());
    float maxX = std::min(getMaxX(), r.getMaxX());
    float maxY = std::min(getMaxY(), r.getMaxY());
    // Touching edges give an empty result here although intersectsRect reports true. (0, 0, 10,
    // 10) and (5, 5, 10, 10) overlap in (5, 5, 5, 5).
    if (maxX <= minX || maxY <= minY) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme one. The result is the upright box around them: a quarter turn with b = 1 and c = -1
    // takes (0, 0, 4, 2) to (-2, 0, 2, 4).
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& t2) const {
    // Applies this transform first, then t2, so order matters. Scaling by 2 and then moving by 5
    // takes x = 1 to 7; moving first takes it to 12.
    return AffineTransform(a * t2.a + b * t2.c, a * t2.b + b * t2.d, c * t2.a + d * t2.c,
                           c * t2.b + d * t2.d, tx * t2.a + ty * t2.c + t2.tx,
                           tx * t2.b + ty * t2.d + t2.ty);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the NaNs carry through later arithmetic,
    // and operator== is false for such a result even against itself.
    if (det == 0.f) {
        float n = std::numeric_limits<float>::quiet_NaN();
        return AffineTransform(n, n, n, n, n, n);
    }
    float inv = 1.f / det;
    // For a scale of 2 with tx = 10, det is 4, the new scale 0.5 and the new tx -5, which takes 10
    // back to 0.
    return AffineTransform(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
                           (b * tx - a * ty) * inv);
}

AffineTransform AffineTransform::translate(float x, float y) const {
    // The offset is in coordinates before this transform, so it is scaled and rotated too: under a
    // scale of 2, moving by 3 adds 6 to tx.
    return AffineTransform(a, b, c, d, tx + a * x + c * y, ty + b * x + d * y);
}

bool AffineTransform::operator==(const AffineTransform& o) const {
    // Exact comparison without tolerance, so transforms that differ by rounding alone are unequal.
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

}  // namespace eng
