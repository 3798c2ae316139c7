/*
 * Supplies the small value types that geometry, colour and blending code passes around by copy.
 * They own no resources and check no ranges, so negative sizes, infinities and NaN travel through
 * the arithmetic unchanged. Points and sizes combine into rectangles, and transforms map all three
 * between coordinate spaces. Colours come in byte and float forms that convert only on explicit
 * request. Default construction gives a usable neutral value: zero geometry, opaque white, the
 * identity transform or premultiplied blending.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles, colours,
// affine transforms and blend functions.
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No guard against a zero divisor: with IEEE floats the result holds infinities, or NaN for 0
    // / 0, so the caller has to rule out s == 0.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact float comparison. Values reached by different arithmetic can differ in the last bit
    // and compare unequal, and a NaN component makes a vector unequal even to itself; fuzzyEquals
    // is for computed positions.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    bool equals(const Vec2& o) const { return *this == o; }
    // Equal within `tolerance` on both axes.
    bool fuzzyEquals(const Vec2& o, float tolerance) const;
    float length() const;
    // Avoids the square root when only comparing distances, but the limit must then be squared
    // too: (3, 4) gives 25, to be tested against 5 * 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float getDistance(const Vec2& o) const { return distance(o); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 getNormalized() const;
    Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const;

    // Only declared here, because a struct is incomplete inside its own body and cannot hold an
    // initialised constant of its own type; each needs one definition in a source file.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;      // (0.5, 0.5)
    static const Vec2 ANCHOR_BOTTOM_LEFT; // (0, 0)
    static const Vec2 ANCHOR_TOP_LEFT;    // (0, 1)
};
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }
using Point = Vec2;

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    // Does not clamp at zero: (2, 2) - (5, 1) gives (-3, 1).
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    // Takes width and height, not a second corner: Rect(10, 20, 100, 50) has its maximum corner at
    // (110, 70). A negative width is stored as given, and getMaxX() then falls below getMinX().
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges are inside (min <= p <= max).
    bool containsPoint(const Vec2& p) const;
    // True when the two rectangles overlap or touch.
    bool intersectsRect(const Rect& r) const;
    bool intersects(const Rect& r) const { return intersectsRect(r); }
    Rect unionWithRect(const Rect& r) const;
    // The part the two share; Rect() (zero size) when they do not overlap.
    Rect intersection(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    static const Rect ZERO;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

// Declared ahead because Color4B and Color4F each convert from the other; a reference parameter
// needs only the name, whereas reading the fields needs the full definition.
struct Color4F;

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    explicit Color4B(const Color4F& c);
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE;
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // The divisor must be a float: integer division would turn every channel below 255 into 0.
    // Here 255 becomes 1 and 51 becomes 0.2.
    explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // Color3B carries no alpha, so the result is fully opaque.
    explicit Color4F(const Color3B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(1.f) {}
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE, BLACK;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    // With a = d = 2, b = c = 0, tx = 10 and ty = 5, the point (3, 4) maps to (16, 13).
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since moving something does not change its extent. Components can come
    // out negative: a quarter turn (a = 0, b = 1, c = -1, d = 0) takes (10, 20) to (-20, 10).
    Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // Bounding rectangle of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // `this` first, then `then` (this maps child->parent, `then` parent->grandparent).
    AffineTransform concat(const AffineTransform& then) const;
    // Keeps concat's order, so a.multiply(b) applies a first; swapping the operands generally
    // gives a different transform.
    AffineTransform multiply(const AffineTransform& then) const { return concat(then); }
    // The inverse; a singular transform (a scale of 0) inverts to NaN values,
    // so no point converts into such a node's space.
    AffineTransform invert() const;
    AffineTransform translate(float x, float y) const;
    bool operator==(const AffineTransform& o) const;

    static const AffineTransform IDENTITY;
};

// Blend factor numbers follow the GL enumerants so recorded draws stay familiar.
enum : unsigned {
    BLEND_ZERO = 0,
    BLEND_ONE = 1,
    BLEND_SRC_COLOR = 0x0300,
    BLEND_ONE_MINUS_SRC_COLOR = 0x0301,
    BLEND_SRC_ALPHA = 0x0302,
    BLEND_ONE_MINUS_SRC_ALPHA = 0x0303,
    BLEND_DST_ALPHA = 0x0304,
    BLEND_ONE_MINUS_DST_ALPHA = 0x0305,
    BLEND_DST_COLOR = 0x0306,
    BLEND_ONE_MINUS_DST_COLOR = 0x0307,
};

// The drawn colour is source * src + destination * dst. The defaults expect colour already
// multiplied by alpha: half-transparent white, stored as 0.5, over 0.2 gives 0.5 * 1 + 0.2 * 0.5 =
// 0.6.
struct BlendFunc {
    unsigned src = BLEND_ONE;
    unsigned dst = BLEND_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;                  // ONE, ZERO
    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA
    // For pixels whose colour is not yet multiplied by alpha; using it on premultiplied ones
    // applies alpha twice and darkens translucent areas.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    // The destination keeps its full weight, so drawing can only brighten what is there.
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
};

constexpr float kPi = 3.14159265358979323846f;
// Needed before passing degrees to the standard trigonometric functions, which take radians; 90
// becomes about 1.5708.
inline float degreesToRadians(float deg) { return deg * kPi / 180.f; }
inline float radiansToDegrees(float rad) { return rad * 180.f / kPi; }

}  // namespace eng
