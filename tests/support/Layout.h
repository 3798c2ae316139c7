#pragma once
// What the eye meets on a screen: the shown texts under a node that are drawn
// over one another, or past the window's edges (header only). Each finding
// names the texts and their drawn rectangles, for a test's failure message.
#include <cstdio>
#include <string>
#include <vector>

#include "eng/Label.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "framework/ScreenRect.h"
#include "standin/SceneQuery.h"

namespace layout {

struct ShownText {
    const eng::Label* label;
    eng::Rect rect;  // drawn, in world coordinates
};

inline std::string describe(const eng::Rect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.1f,%.1f %.1fx%.1f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return b;
}

inline std::string describe(const ShownText& t) { return "\"" + t.label->getString() + "\" " + describe(t.rect); }

// True when some ancestor of `n` is of class T.
template <class T>
bool inside(const eng::Node* n) {
    for (const eng::Node* p = n->getParent(); p; p = p->getParent())
        if (dynamic_cast<const T*>(p)) return true;
    return false;
}

inline bool under(const eng::Node* n, const eng::Node* ancestor) {
    for (const eng::Node* p = n; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

// The texts under `root` a player sees: shown, not blank, of some size.
inline std::vector<ShownText> shownTexts(eng::Node* root) {
    std::vector<ShownText> out;
    for (const eng::Label* l : scenequery::findAll<eng::Label>(root)) {
        if (!scenequery::isShown(l) || l->getOpacity() == 0) continue;
        if (inside<eng::Label>(l)) continue;  // a text's shadow or outline is drawn as part of it
        if (l->getString().find_first_not_of(" \t\n") == std::string::npos) continue;
        const eng::Rect r = scenequery::worldRect(l);
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        out.push_back({l, r});
    }
    return out;
}

// Two rectangles that share more than `slack` points each way.
inline bool overlap(const eng::Rect& a, const eng::Rect& b, float slack = 0.5f) {
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() &&
           a.getMinY() + slack < b.getMaxY() && b.getMinY() + slack < a.getMaxY();
}

// Every pair of shown texts under `root` drawn over each other; with
// `among`, only the pairs of which one text lies under one of those nodes.
inline std::vector<std::string> overprints(eng::Node* root, const std::vector<const eng::Node*>& among = {}) {
    std::vector<std::string> found;
    const std::vector<ShownText> texts = shownTexts(root);
    auto counted = [&](const ShownText& t) {
        if (among.empty()) return true;
        for (const eng::Node* a : among)
            if (under(t.label, a)) return true;
        return false;
    };
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if ((counted(texts[i]) || counted(texts[j])) && overlap(texts[i].rect, texts[j].rect))
                found.push_back(describe(texts[i]) + " over " + describe(texts[j]));
    return found;
}

// The shown texts under `root` that reach past `window` (the screen).
inline std::vector<std::string> outside(eng::Node* root, const eng::Rect& window = ScreenRect::GetScreenRect()) {
    std::vector<std::string> found;
    const float slack = 0.5f;
    for (const ShownText& t : shownTexts(root))
        if (t.rect.getMinX() + slack < window.getMinX() || t.rect.getMaxX() - slack > window.getMaxX() ||
            t.rect.getMinY() + slack < window.getMinY() || t.rect.getMaxY() - slack > window.getMaxY())
            found.push_back(describe(t) + " leaves " + describe(window));
    return found;
}

// The shown texts under `root` that reach past the picture they stand on:
// the smallest shown picture under `root` (not a text) that holds the
// text's middle and is larger than the text each way it is drawn in.
inline std::vector<std::string> outsideTheirFrames(eng::Node* root) {
    std::vector<eng::Rect> pictures;
    for (const eng::Sprite* p : scenequery::findAll<eng::Sprite>(root)) {
        if (dynamic_cast<const eng::Label*>(p) || inside<eng::Label>(p) || !scenequery::isShown(p)) continue;
        const eng::Rect r = scenequery::worldRect(p);
        if (r.size.width > 0 && r.size.height > 0) pictures.push_back(r);
    }
    std::vector<std::string> found;
    const float slack = 0.5f;
    for (const ShownText& t : shownTexts(root)) {
        const eng::Vec2 mid(t.rect.getMidX(), t.rect.getMidY());
        const eng::Rect* frame = nullptr;
        for (const eng::Rect& r : pictures)
            if (r.containsPoint(mid) && r.size.height > t.rect.size.height &&
                (!frame || r.size.width * r.size.height < frame->size.width * frame->size.height))
                frame = &r;
        if (!frame) continue;
        if (t.rect.getMinX() + slack < frame->getMinX() || t.rect.getMaxX() - slack > frame->getMaxX())
            found.push_back(describe(t) + " leaves its frame " + describe(*frame));
    }
    return found;
}

// The shown texts under `root` that reach past the drawn rectangle of `frame`.
inline std::vector<std::string> outsideOf(eng::Node* root, const eng::Node* frame) {
    return outside(root, scenequery::worldRect(frame));
}

}  // namespace layout
