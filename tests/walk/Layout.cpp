#include "Layout.h"

#include <algorithm>
#include <cmath>

#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/ScrollView.h"
#include "eng/TableView.h"
#include "eng/TextMetrics.h"
#include "eng/Touch.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"

namespace walk {
namespace {

constexpr float kSlack = 1.f;       // a point of rounding is no fault
constexpr float kMinOverlap = 2.f;  // texts that touch by less do not overprint
constexpr float kShadow = 3.f;      // a copy of a text this close is its shadow or outline
constexpr int kProbeTouch = 9173;   // a touch id no finger of the walk uses
constexpr int kProbeGrid = 9;       // a control is probed at 9 x 9 points across it

struct Text {
    eng::Label* label;
    std::string shown;
    eng::Rect ink;  // where its glyphs are drawn, inside the clipping views
};

std::string shownText(const eng::Label* l) {
    std::string out;
    for (const std::string& line : l->getLayout().lines) out += (out.empty() ? "" : " ") + line;
    return out;
}

// The glyphs' box: each laid-out line placed in the label's box by its
// alignment, without the spaces at its ends and the leading above and below
// it; the union of the lines.
eng::Rect inkRect(const eng::Label* l) {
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

bool isAncestor(const eng::Node* a, const eng::Node* n) {
    for (const eng::Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == a) return true;
    return false;
}

bool leavesWindow(const eng::Rect& r) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return r.getMinX() < -kSlack || r.getMinY() < -kSlack || r.getMaxX() > win.width + kSlack ||
           r.getMaxY() > win.height + kSlack;
}

// A label drawn under a label of the same text: its shadow or outline.
bool isShadow(const eng::Label* l, const std::string& shown) {
    for (const eng::Node* p = l->getParent(); p; p = p->getParent())
        if (auto* outer = dynamic_cast<const eng::Label*>(p); outer && shownText(outer) == shown) return true;
    return false;
}

void collectTexts(eng::Node* n, std::vector<Text>& out) {
    if (!n->isVisible()) return;
    if (auto* l = dynamic_cast<eng::Label*>(n); l && l->getOpacity() > 0) {
        std::string shown = shownText(l);
        if (shown.find_first_not_of(' ') != std::string::npos && !isShadow(l, shown)) {
            const eng::Rect ink = eng::clippedByScrollViews(l, inkRect(l));
            if (!isEmpty(ink)) out.push_back({l, shown, ink});
        }
    }
    for (eng::Node* c : n->getChildren()) collectTexts(c, out);
}

std::string named(const Text& t) {
    return std::string(t.label->kindName()) + " \"" + t.shown + "\" at " + placeOf(t.label) + " " + rectText(t.ink);
}

// The rectangle a handler takes touches in, as the report names it.
eng::Rect touchArea(eng::Node* n) {
    if (auto* b = dynamic_cast<MButton*>(n)) return b->touchRect();
    if (auto* t = dynamic_cast<MToggleButton*>(n)) return t->touchRect();
    if (auto* l = dynamic_cast<MLabelButton*>(n)) return l->touchRect();
    if (auto* v = dynamic_cast<eng::ScrollView*>(n)) return v->getViewRect();
    const eng::Size s = n->getContentSize();
    return n->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}

bool isControl(const eng::Node* n) {
    return dynamic_cast<const MButton*>(n) || dynamic_cast<const MToggleButton*>(n) ||
           dynamic_cast<const MLabelButton*>(n) || dynamic_cast<const eng::ScrollView*>(n);
}

std::string handlerName(const eng::TouchDelegate* d) {
    auto* n = const_cast<eng::Node*>(dynamic_cast<const eng::Node*>(d));
    if (!n) return "a handler that is no node";
    return describeNode(n) + " at " + placeOf(n) + " " + rectText(touchArea(n));
}

// The points a control is probed at: a grid across its seen rectangle,
// each at the middle of its cell (so none lies on an edge, where two
// neighbours meet), the centre among them.
std::vector<eng::Vec2> probePoints(const eng::Rect& r) {
    std::vector<eng::Vec2> out;
    for (int i = 0; i < kProbeGrid; ++i)
        for (int j = 0; j < kProbeGrid; ++j)
            out.emplace_back(r.getMinX() + r.size.width * (static_cast<float>(i) + 0.5f) / kProbeGrid,
                             r.getMinY() + r.size.height * (static_cast<float>(j) + 0.5f) / kProbeGrid);
    return out;
}

// The handlers a touch begun at `at` reaches, in the order they are served,
// asked of the dispatcher itself; the touch is let go with dispatch off, so
// the claims drop and no handler hears its end (a text button's end or
// cancel would call back).
std::vector<const eng::TouchDelegate*> claimantsAt(const eng::Vec2& at) {
    eng::TouchDispatcher* touch = eng::TouchDispatcher::getInstance();
    touch->touchesBegan(kProbeTouch, at.x, at.y);
    std::vector<const eng::TouchDelegate*> claimed = touch->claimantsOf(kProbeTouch);
    touch->setDispatchEvents(false);
    touch->touchesEnded(kProbeTouch, at.x, at.y);
    touch->setDispatchEvents(true);
    return claimed;
}

}  // namespace

void checkTexts(const std::vector<eng::Node*>& roots, std::vector<Finding>& out) {
    std::vector<Text> texts;
    for (eng::Node* r : roots) collectTexts(r, texts);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Rect window(0, 0, win.width, win.height);
    for (const Text& t : texts)
        if (leavesWindow(t.ink)) out.push_back({"off screen", named(t), ""});
    for (size_t i = 0; i < texts.size(); ++i) {
        const eng::Rect a = texts[i].ink.intersection(window);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const eng::Rect both = a.intersection(texts[j].ink);
            if (both.size.width < kMinOverlap || both.size.height < kMinOverlap) continue;
            const bool shadow = texts[i].shown == texts[j].shown &&
                                std::fabs(texts[i].ink.origin.x - texts[j].ink.origin.x) <= kShadow &&
                                std::fabs(texts[i].ink.origin.y - texts[j].ink.origin.y) <= kShadow;
            if (!shadow) out.push_back({"overprint", named(texts[i]), named(texts[j])});
        }
    }
}

void checkControls(const std::vector<Control>& controls, std::vector<Finding>& out) {
    eng::TouchDispatcher* touch = eng::TouchDispatcher::getInstance();
    if (!touch->isDispatchEvents() && !controls.empty()) {
        out.push_back({"no touch", "the screen as it opened", "the touch switch is off"});
        return;
    }
    for (const Control& c : controls) {
        const std::string self = c.what + " at " + c.place + " " + rectText(c.whole);
        if (leavesWindow(c.whole)) out.push_back({"off screen", self, ""});
        // What a finger reaches on the control: the control, or (a cell) its
        // list, or the screen that hands a touch in a list on to the list.
        eng::Node* target = c.node;
        const bool cell = dynamic_cast<eng::TableViewCell*>(c.node) != nullptr;
        if (cell && c.node->getParent()) target = c.node->getParent()->getParent();
        // A control of its own inside it (a cell's buttons) answers its own
        // part of it: no cover.
        auto reaches = [&](const eng::TouchDelegate* d) {
            const auto* n = dynamic_cast<const eng::Node*>(d);
            return n == target || (cell && isAncestor(n, target)) || isAncestor(c.node, n);
        };
        // Each point of the grid: the handler served first when it is not
        // the control, and the controls that share the touch with it (a
        // handler that lets a touch through, as a text button does).
        std::vector<std::pair<std::string, int>> first, also;
        auto count = [](std::vector<std::pair<std::string, int>>& in, const std::string& who) {
            auto it = std::find_if(in.begin(), in.end(), [&](const auto& e) { return e.first == who; });
            if (it == in.end()) in.push_back({who, 1});
            else ++it->second;
        };
        int dead = 0;
        for (const eng::Vec2& at : probePoints(c.rect)) {
            const std::vector<const eng::TouchDelegate*> claimed = claimantsAt(at);
            if (claimed.empty()) {
                ++dead;
                continue;
            }
            if (!reaches(claimed.front())) {
                count(first, handlerName(claimed.front()));
                continue;
            }
            for (size_t i = 1; i < claimed.size(); ++i)
                if (isControl(dynamic_cast<const eng::Node*>(claimed[i])) && !reaches(claimed[i]))
                    count(also, handlerName(claimed[i]));
        }
        const std::string of = " of " + std::to_string(kProbeGrid * kProbeGrid) + " points";
        if (dead > 0) out.push_back({"no touch", self, "nothing takes a touch at " + std::to_string(dead) + of});
        for (const auto& [who, n] : first)
            out.push_back({"covered", self, who + ", first at " + std::to_string(n) + of});
        for (const auto& [who, n] : also)
            out.push_back({"covered", self, "also " + who + ", at " + std::to_string(n) + of});
    }
}

}  // namespace walk
