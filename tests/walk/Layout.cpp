#include "Layout.h"

#include <algorithm>
#include <cmath>

#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/ScrollView.h"
#include "eng/TableView.h"
#include "eng/Touch.h"
#include "standin/SceneQuery.h"
#include "support/Layout.h"
#include "support/Taps.h"
#include "widgets/MButton.h"

namespace walk {
namespace {

constexpr int kProbeTouch = 9173;   // a touch id no finger of the walk uses
constexpr int kProbeGrid = 9;       // a control is probed at 9 x 9 points across it

eng::Rect window() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::Rect(0, 0, win.width, win.height);
}

bool isAncestor(const eng::Node* a, const eng::Node* n) {
    for (const eng::Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == a) return true;
    return false;
}

std::string named(const layout::ShownText& t) {
    return std::string(t.label->kindName()) + " \"" + t.shown + "\" at " + placeOf(t.label) + " " + rectText(t.rect);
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


}  // namespace

void checkTexts(const std::vector<eng::Node*>& roots, std::vector<Finding>& out) {
    std::vector<layout::ShownText> texts;
    for (eng::Node* r : roots) {
        std::vector<layout::ShownText> some = layout::shownTexts(r);
        texts.insert(texts.end(), some.begin(), some.end());
    }
    for (const layout::ShownText& t : texts)
        if (layout::leaves(t.rect, window())) out.push_back({"off screen", named(t), ""});
    for (const auto& [i, j] : layout::overprintPairs(texts, window()))
        out.push_back({"overprint", named(texts[i]), named(texts[j])});
}

void checkControls(const std::vector<Control>& controls, std::vector<Finding>& out) {
    eng::TouchDispatcher* touch = eng::TouchDispatcher::getInstance();
    if (!touch->isDispatchEvents() && !controls.empty()) {
        out.push_back({"no touch", "the screen as it opened", "the touch switch is off"});
        return;
    }
    for (const Control& c : controls) {
        const std::string self = c.what + " at " + c.place + " " + rectText(c.whole);
        if (layout::leaves(c.whole, window())) out.push_back({"off screen", self, ""});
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
            const std::vector<const eng::TouchDelegate*> claimed = taps::claimantsAt(at.x, at.y, kProbeTouch);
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
