#pragma once
// What the eye meets on a screen, one check for the screen tests and the
// screen walk: the shown texts under a node drawn over one another, or past
// an edge (the window's, a frame's), and a rectangle inside another
// (header only). A text's drawn box is the box of its glyphs (each laid-out
// line placed by its alignment, without the spaces at its ends and the
// leading above and below it), the part of it inside the scroll views it
// lies in. A copy of a text drawn with it (its shadow or outline: a label
// under a label of the same text, or the same text within 3 points) is part
// of it. Each finding names the texts and their drawn rectangles, for a
// test's failure message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "eng/Label.h"
#include "eng/Node.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "eng/TextMetrics.h"
#include "framework/ScreenRect.h"
#include "standin/SceneQuery.h"

namespace layout {

constexpr float kSlack = 0.5f;    // rounding: a rectangle may pass an edge by this much
constexpr float kOverlap = 1.f;   // texts that share less than this each way do not overprint
constexpr float kShadow = 3.f;    // a copy of a text this close is its shadow or outline

struct ShownText {
    const eng::Label* label;
    std::string shown;  // its laid-out lines, joined by spaces
    eng::Rect rect;     // drawn and seen, in world coordinates
};

inline std::string describe(const eng::Rect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.1f,%.1f %.1fx%.1f)", static_cast<double>(r.origin.x),
                  static_cast<double>(r.origin.y), static_cast<double>(r.size.width),
                  static_cast<double>(r.size.height));
    return b;
}

inline std::string describe(const ShownText& t) { return "\"" + t.shown + "\" " + describe(t.rect); }

// Whether `inner` lies inside `outer`, each edge within the slack.
inline ::testing::AssertionResult inside(const eng::Rect& inner, const eng::Rect& outer, float slack = kSlack) {
    if (inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
        inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(inner) << " leaves " << describe(outer);
}

// Two rectangles that share more than `slack` points each way.
inline bool overlap(const eng::Rect& a, const eng::Rect& b, float slack = kSlack) {
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() &&
           a.getMinY() + slack < b.getMaxY() && b.getMinY() + slack < a.getMaxY();
}

// True when some ancestor of `n` is of class T.
template <class T>
bool underA(const eng::Node* n) {
    for (const eng::Node* p = n->getParent(); p; p = p->getParent())
        if (dynamic_cast<const T*>(p)) return true;
    return false;
}

inline bool under(const eng::Node* n, const eng::Node* ancestor) {
    for (const eng::Node* p = n; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

inline std::string shownText(const eng::Label* l) {
    std::string out;
    for (const std::string& line : l->getLayout().lines) out += (out.empty() ? "" : " ") + line;
    return out;
}

// The glyphs' box in world coordinates: the union of the laid-out lines,
// each placed in the label's box by its alignment, without the spaces at
// its ends and the leading above and below it. Empty for a blank text.
inline eng::Rect inkRect(const eng::Label* l) {
    const eng::TextLayout& lay = l->getLayout();
    const eng::Size box = l->getContentSize();
    const float fs = l->getFontSize();
    const eng::TextMetrics& m = eng::textMetrics();
    const float lh = m.lineHeight ? m.lineHeight(fs) : 1.25f * fs;
    const float lead = std::max(0.f, (lh - fs) / 2);
    float top = 0;
    switch (l->getVerticalAlignment()) {
    case eng::TextVAlignment::TOP: top = box.height; break;
    case eng::TextVAlignment::CENTER: top = (box.height + lay.height) / 2; break;
    case eng::TextVAlignment::BOTTOM: top = lay.height; break;
    }
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const std::string& line = lay.lines[i];
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const size_t last = line.find_last_not_of(' ');
        const float lineW = i < lay.lineWidths.size() ? lay.lineWidths[i] : eng::textWidth(line, fs);
        float x = 0;
        switch (l->getHorizontalAlignment()) {
        case eng::TextHAlignment::LEFT: x = 0; break;
        case eng::TextHAlignment::CENTER: x = (box.width - lineW) / 2; break;
        case eng::TextHAlignment::RIGHT: x = box.width - lineW; break;
        }
        const float from = x + eng::textWidth(line.substr(0, first), fs);
        const float to = from + eng::textWidth(line.substr(first, last - first + 1), fs);
        const float hi = top - static_cast<float>(i) * lh - lead, lo = top - static_cast<float>(i + 1) * lh + lead;
        if (!any) x0 = from, x1 = to, y0 = lo, y1 = hi;
        x0 = std::min(x0, from), x1 = std::max(x1, to), y0 = std::min(y0, lo), y1 = std::max(y1, hi);
        any = true;
    }
    if (!any) return eng::Rect();
    return l->nodeToWorldTransform().apply(eng::Rect(x0, y0, x1 - x0, y1 - y0));
}

// A label drawn under a label of the same text: its shadow or outline.
inline bool underItsCopy(const eng::Label* l, const std::string& shown) {
    for (const eng::Node* p = l->getParent(); p; p = p->getParent())
        if (auto* outer = dynamic_cast<const eng::Label*>(p); outer && shownText(outer) == shown) return true;
    return false;
}

// The texts under `root` a player sees: shown, not blank, not a copy drawn
// under its own text, with some part of their glyphs inside the scroll
// views they lie in.
inline std::vector<ShownText> shownTexts(eng::Node* root) {
    std::vector<ShownText> out;
    for (const eng::Label* l : scenequery::findAll<eng::Label>(root)) {
        if (!scenequery::isShown(l) || l->getOpacity() == 0) continue;
        std::string shown = shownText(l);
        if (shown.find_first_not_of(" \t\n") == std::string::npos || underItsCopy(l, shown)) continue;
        const eng::Rect r = eng::clippedByScrollViews(l, inkRect(l));
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        out.push_back({l, std::move(shown), r});
    }
    return out;
}

// The pairs (by index) of `texts` drawn over each other, inside `window`;
// a text and its copy a few points off (a shadow) are no pair.
inline std::vector<std::pair<size_t, size_t>> overprintPairs(const std::vector<ShownText>& texts,
                                                             const eng::Rect& window) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < texts.size(); ++i) {
        const eng::Rect a = texts[i].rect.intersection(window);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (!overlap(a, texts[j].rect, kOverlap)) continue;
            const bool shadow = texts[i].shown == texts[j].shown &&
                                std::fabs(texts[i].rect.origin.x - texts[j].rect.origin.x) <= kShadow &&
                                std::fabs(texts[i].rect.origin.y - texts[j].rect.origin.y) <= kShadow;
            if (!shadow) out.push_back({i, j});
        }
    }
    return out;
}

// Every pair of shown texts under `root` drawn over each other; with
// `among`, only the pairs of which one text lies under one of those nodes.
inline std::vector<std::string> overprints(eng::Node* root, const std::vector<const eng::Node*>& among = {},
                                           const eng::Rect& window = ScreenRect::GetScreenRect()) {
    std::vector<std::string> found;
    const std::vector<ShownText> texts = shownTexts(root);
    auto counted = [&](const ShownText& t) {
        if (among.empty()) return true;
        for (const eng::Node* a : among)
            if (under(t.label, a)) return true;
        return false;
    };
    for (const auto& [i, j] : overprintPairs(texts, window))
        if (counted(texts[i]) || counted(texts[j])) found.push_back(describe(texts[i]) + " over " + describe(texts[j]));
    return found;
}

// Whether a drawn rectangle reaches past `window` by more than the slack.
inline bool leaves(const eng::Rect& r, const eng::Rect& window) { return !inside(r, window); }

// The shown texts under `root` that reach past `window` (the screen).
inline std::vector<std::string> outside(eng::Node* root, const eng::Rect& window = ScreenRect::GetScreenRect()) {
    std::vector<std::string> found;
    for (const ShownText& t : shownTexts(root))
        if (leaves(t.rect, window)) found.push_back(describe(t) + " leaves " + describe(window));
    return found;
}

// The shown texts under `root` that reach past the picture they stand on:
// the smallest shown picture under `root` (not a text) that holds the
// text's middle and is larger than the text each way it is drawn in.
inline std::vector<std::string> outsideTheirFrames(eng::Node* root) {
    std::vector<eng::Rect> pictures;
    for (const eng::Sprite* p : scenequery::findAll<eng::Sprite>(root)) {
        if (dynamic_cast<const eng::Label*>(p) || underA<eng::Label>(p) || !scenequery::isShown(p)) continue;
        const eng::Rect r = scenequery::worldRect(p);
        if (r.size.width > 0 && r.size.height > 0) pictures.push_back(r);
    }
    std::vector<std::string> found;
    for (const ShownText& t : shownTexts(root)) {
        const eng::Vec2 mid(t.rect.getMidX(), t.rect.getMidY());
        const eng::Rect* frame = nullptr;
        for (const eng::Rect& r : pictures)
            if (r.containsPoint(mid) && r.size.height > t.rect.size.height &&
                (!frame || r.size.width * r.size.height < frame->size.width * frame->size.height))
                frame = &r;
        if (!frame) continue;
        if (t.rect.getMinX() + kSlack < frame->getMinX() || t.rect.getMaxX() - kSlack > frame->getMaxX())
            found.push_back(describe(t) + " leaves its frame " + describe(*frame));
    }
    return found;
}

// The shown texts under `root` that reach past the drawn rectangle of `frame`.
inline std::vector<std::string> outsideOf(eng::Node* root, const eng::Node* frame) {
    return outside(root, scenequery::worldRect(frame));
}

}  // namespace layout
