#pragma once
// What the renderer's picture of the running scene shows, by scene point:
// the pixel at a point, colours compared within a tolerance (at one point
// or a table of them), the columns or rows of one colour, the inked pixels
// of a rectangle and the box the pixels of one kind fill. Points are scene points, y up, as nodes stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include "eng/Snapshot.h"

namespace pixels {

// The picture of the whole running scene at `scale` pixels a point.
inline eng::SnapshotImage picture(double scale = 1.0) {
    eng::SnapshotImage img;
    EXPECT_TRUE(eng::renderSnapshot(nullptr, img, scale));
    return img;
}

// The pixel covering scene point (x, y).
inline eng::Color4B at(const eng::SnapshotImage& img, float x, float y) {
    return img.pixel(static_cast<int>(x), img.height - 1 - static_cast<int>(y));
}

// Whether `got` is `want` within `tolerance` on every channel; a failure
// names both colours.
inline ::testing::AssertionResult near(const eng::Color4B& got, const eng::Color4B& want, int tolerance = 2) {
    auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                             << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                             << int(want.b) << "," << int(want.a) << ")";
    return ::testing::AssertionSuccess();
}

// The pixels near `c` on one line of the picture: along row y, the scene x
// of each from x0 to x1 (exclusive); down column x, the scene y of each from
// y0 to y1.
inline std::vector<int> along(const eng::SnapshotImage& img, bool row, int line, int from, int to,
                              const eng::Color4B& c, int tolerance) {
    std::vector<int> out;
    for (int v = from; v < to; ++v)
        if (near(row ? at(img, v + 0.5f, line + 0.5f) : at(img, line + 0.5f, v + 0.5f), c, tolerance)) out.push_back(v);
    return out;
}
inline std::vector<int> columnsOf(const eng::SnapshotImage& img, int y, int x0, int x1, const eng::Color4B& c,
                                  int tolerance = 2) {
    return along(img, true, y, x0, x1, c, tolerance);
}
inline std::vector<int> rowsOf(const eng::SnapshotImage& img, int x, int y0, int y1, const eng::Color4B& c,
                               int tolerance = 2) {
    return along(img, false, x, y0, y1, c, tolerance);
}

// A colour the picture shows at a scene point.
struct Spot {
    float x, y;
    eng::Color4B want;
};

// Whether the picture shows each spot's colour at its point, within
// `tolerance`; a failure names every spot that differs.
inline ::testing::AssertionResult shows(const eng::SnapshotImage& img, std::initializer_list<Spot> spots,
                                        int tolerance = 2) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool failed = false;
    for (const Spot& s : spots) {
        const ::testing::AssertionResult one = near(at(img, s.x, s.y), s.want, tolerance);
        if (one) continue;
        if (!failed) result = ::testing::AssertionFailure();
        failed = true;
        result << "at (" << s.x << "," << s.y << ") " << one.message() << "; ";
    }
    return result;
}

// Whether a pixel shows something drawn, not the black the picture starts from.
inline bool isInk(const eng::Color4B& c) { return c.r >= 8 || c.g >= 8 || c.b >= 8; }

// The inked pixels of the scene rectangle [x0,x1) x [y0,y1).
inline int inked(const eng::SnapshotImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isInk(at(img, x + 0.5f, y + 0.5f))) ++n;
    return n;
}

// A box of scene pixels; x1 and y1 exclusive, empty when both sizes are 0.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// The smallest box holding every scene pixel of [x0,x1) x [y0,y1) for which
// `is(x, y)` holds; empty when none does.
inline Box boxWhere(int x0, int y0, int x1, int y1, const std::function<bool(int, int)>& is) {
    Box b;
    bool any = false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!is(x, y)) continue;
            b = any ? Box{std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)}
                    : Box{x, y, x + 1, y + 1};
            any = true;
        }
    return b;
}

// The box the pixels of [x0,x1) x [y0,y1) that `is` picks fill.
inline Box boxOf(const eng::SnapshotImage& img, int x0, int y0, int x1, int y1,
                 const std::function<bool(const eng::Color4B&)>& is) {
    return boxWhere(x0, y0, x1, y1, [&](int x, int y) { return is(at(img, x + 0.5f, y + 0.5f)); });
}

// The box where two pictures of one size differ: what a node draws, between
// a picture with it and one without. Empty for pictures of two sizes.
inline Box changed(const eng::SnapshotImage& a, const eng::SnapshotImage& b) {
    if (a.width != b.width || a.height != b.height) return Box();
    return boxWhere(0, 0, a.width, a.height, [&](int x, int y) {
        const eng::Color4B p = at(a, x + 0.5f, y + 0.5f), q = at(b, x + 0.5f, y + 0.5f);
        return p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
    });
}

}  // namespace pixels
