#pragma once
// The walked tree as a finger and an eye meet it: a node's place in the
// scene, the part of a rectangle a player sees, the controls a finger can
// tap and the lists it can drag.
#include <string>
#include <vector>

#include "eng/Node.h"
#include "eng/TableView.h"
#include "eng/Types.h"

namespace walk {

// A node's place: the child indices from the scene down ("/0/3/1").
std::string placeOf(const eng::Node* n);
// The node at a place in the running scene; null when it is gone.
eng::Node* nodeAt(const std::string& place);

bool isEmpty(const eng::Rect& r);
// The part of a world rectangle a player sees: inside the window and inside
// every clipping view it lies in.
eng::Rect seenPart(const eng::Node* n, eng::Rect r);
// The text a player reads on a control, or its picture's name.
std::string shownName(eng::Node* n);
// "(x,y w×h)" of a rectangle, rounded.
std::string rectText(const eng::Rect& r);

struct Control {
    std::string place;
    std::string what;  // kind, tag and the shown name, for the report
    eng::Rect rect;    // where the finger goes: its seen part
    eng::Rect whole;   // its touch rectangle inside the clipping views, window or not
    eng::Node* node = nullptr;  // valid in the opening it was collected in
};

eng::Rect cellRect(eng::TableView* table, eng::TableViewCell* cell);
// The shown, enabled buttons, toggles, text buttons and list cells under
// `n` a finger can reach, depth first.
void collectControls(eng::Node* n, std::vector<Control>& out);
// "kind tag name" of any node, as the report names it.
std::string describeNode(eng::Node* n);

struct List {
    std::string place;
    std::string what;
    bool vertical;
};
// The shown lists under `n` whose content is larger than their view.
void collectLists(eng::Node* n, std::vector<List>& out);

}  // namespace walk
