/*
 * Walks a scene tree and reports what can be touched in it. collectControls and collectLists
 * recurse depth first, leave out hidden subtrees, and append an entry with the node's place, a
 * description and, for controls, its rectangles. placeOf writes a place and nodeAt resolves it
 * against whichever scene is running, so the string can outlive the node pointer. Rectangles are
 * in world coordinates and pass through the scroll views' clipping before they are cut to the
 * window.
 */
#include "WalkTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/Scene.h"
#include "eng/ScrollView.h"
#include "standin/SceneQuery.h"
#include "widgets/MButton.h"

namespace walk {

// A node's place: the child indices from the scene down.
std::string placeOf(const eng::Node* n) {
    std::vector<size_t> steps;
    // The topmost node has no parent and adds no step, so its place is the empty string, which
    // nodeAt resolves to the running scene itself.
    for (; n && n->getParent(); n = n->getParent()) {
        const auto& siblings = n->getParent()->getChildren();
        steps.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), n) - siblings.begin()));
    }
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) out += "/" + std::to_string(*it);
    return out;
}

eng::Node* nodeAt(const std::string& place) {
    eng::Node* n = eng::Director::getInstance()->getRunningScene();
    size_t pos = 0;
    // pos rests on a slash. For "/0/3", next is 2 and the step between is "0"; then no slash
    // follows, the rest "3" is read and pos becomes 4, the size, which ends the loop. A child
    // index out of range makes n null and ends it early.
    while (n && pos < place.size()) {
        size_t next = place.find('/', pos + 1);
        size_t i = std::stoul(place.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1));
        const auto& children = n->getChildren();
        n = i < children.size() ? children[i] : nullptr;
        pos = next == std::string::npos ? place.size() : next;
    }
    return n;
}

bool isEmpty(const eng::Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

eng::Rect seenPart(const eng::Node* n, eng::Rect r) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::clippedByScrollViews(n, r).intersection(eng::Rect(0, 0, win.width, win.height));
}

std::string rectText(const eng::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", static_cast<double>(r.origin.x),
                  static_cast<double>(r.origin.y), static_cast<double>(r.size.width),
                  static_cast<double>(r.size.height));
    return buf;
}

// The text a player reads on a control, or its picture's name.
std::string shownName(eng::Node* n) {
    std::vector<eng::Label*> labels = scenequery::findAll<eng::Label>(n);
    // Labels are tried before pictures, and one that holds only spaces doesn't count as text.
    for (eng::Label* l : labels)
        if (scenequery::isShown(l) && l->getString().find_first_not_of(' ') != std::string::npos)
            return "\"" + l->getString() + "\"";
    std::vector<eng::Node*> all = scenequery::findAll<eng::Node>(n);
    for (eng::Node* c : all) {
        if (!scenequery::isShown(c)) continue;
        std::string d;
        c->describe(d);
        // Within one node the keys are tried in this order. For frame="a.png" the value starts 7
        // characters after the match and runs up to the next quote.
        for (const char* key : {"frame=\"", "missing=\"", "texture=\""}) {
            size_t at = d.find(key);
            if (at != std::string::npos) {
                size_t from = at + std::string(key).size();
                return d.substr(from, d.find('"', from) - from);
            }
        }
    }
    return "";
}

eng::Rect cellRect(eng::TableView* table, eng::TableViewCell* cell) {
    // The size comes from the data source by index, so the table needs a data source and the cell
    // a valid index; collectControls checks both before calling.
    const eng::Size s = table->getDataSource()->tableCellSizeForIndex(table, cell->getIdx());
    return cell->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}

void collectControls(eng::Node* n, std::vector<Control>& out) {
    if (!n->isVisible()) return;
    eng::Rect touch;
    const char* kind = nullptr;
    if (auto* b = dynamic_cast<MButton*>(n)) {
        // A disabled button leaves kind null: it is not recorded, but its children are still
        // visited.
        if (b->isEnabled()) touch = b->touchRect(), kind = "button";
    } else if (auto* t = dynamic_cast<MToggleButton*>(n)) {
        if (t->isEnabled() && !t->mTouchOff) touch = t->touchRect(), kind = "toggle";
    } else if (auto* l = dynamic_cast<MLabelButton*>(n)) {
        touch = l->touchRect(), kind = "text button";
    } else if (auto* c = dynamic_cast<eng::TableViewCell*>(n)) {
        // A cell's parent is the table's container, so the table is two levels up.
        auto* table = c->getParent() ? dynamic_cast<eng::TableView*>(c->getParent()->getParent()) : nullptr;
        if (table && table->getDataSource() && c->getIdx() != eng::TableViewCell::kInvalidIndex)
            touch = cellRect(table, c), kind = "cell";
    }
    if (kind) {
        eng::Rect seen = seenPart(n, touch);
        if (seen.size.width > 0 && seen.size.height > 0) {
            // seen is cut to the window, the second rectangle only by the scroll views.
            out.push_back({placeOf(n), std::string(kind) + " " + describeNode(n), seen,
                           eng::clippedByScrollViews(n, touch), n});
        }
    }
    for (eng::Node* c : n->getChildren()) collectControls(c, out);
}

std::string describeNode(eng::Node* n) {
    std::string what = std::string(n->kindName()) + " tag=" + std::to_string(n->getTag());
    if (auto* c = dynamic_cast<eng::TableViewCell*>(n)) what += " idx=" + std::to_string(c->getIdx());
    const std::string name = shownName(n);
    if (!name.empty()) what += " " + name;
    return what;
}

void collectLists(eng::Node* n, std::vector<List>& out) {
    if (!n->isVisible()) return;
    if (auto* v = dynamic_cast<eng::ScrollView*>(n); v && v->getContainer()) {
        const eng::Vec2 mn = v->minContainerOffset(), mx = v->maxContainerOffset();
        const auto dir = v->getDirection();
        const std::string what = std::string(n->kindName()) + " tag=" + std::to_string(n->getTag());
        // Less than one unit of travel is no list. Offsets from -300 to 0 give 300 and count; a
        // view that scrolls both ways can add two entries with the same place.
        if ((dir == eng::ScrollViewDirection::VERTICAL || dir == eng::ScrollViewDirection::BOTH) && mx.y - mn.y >= 1)
            out.push_back({placeOf(n), what + " vertical", true});
        if ((dir == eng::ScrollViewDirection::HORIZONTAL || dir == eng::ScrollViewDirection::BOTH) && mx.x - mn.x >= 1)
            out.push_back({placeOf(n), what + " horizontal", false});
    }
    for (eng::Node* c : n->getChildren()) collectLists(c, out);
}

}  // namespace walk
