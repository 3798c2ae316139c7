#pragma once
// What the eye and the finger meet on a walked screen: a shown text drawn
// over another and a text leaving the window (as the screen tests judge
// them: support/Layout.h), a control leaving the window, and a control some
// part of which a finger meets another handler on first (asked of the touch
// dispatcher itself at a grid of points across the control: a touch begun
// at each, its claimants read, the touch let go with dispatch off, so no
// handler hears its end).
#include <string>
#include <vector>

#include "WalkTree.h"
#include "eng/Node.h"

namespace walk {

// One thing the walk found: what kind, the node it is about and the other
// node it meets (each with its rectangle), and any detail.
struct Finding {
    std::string kind;  // "overprint", "off screen", "covered", "no touch", "did nothing", ...
    std::string a;
    std::string b;
    std::string text() const { return kind + ": " + a + (b.empty() ? "" : " | " + b); }
};

// The texts of `roots` drawn over one another and those leaving the window,
// each named with its place.
void checkTexts(const std::vector<eng::Node*>& roots, std::vector<Finding>& out);
// The controls leaving the window, those at some point of which a tap
// reaches another handler first or shares the touch with another control
// (one finding per other handler, with the share of points it takes), and
// those with points no handler takes. Touch must be on.
void checkControls(const std::vector<Control>& controls, std::vector<Finding>& out);

}  // namespace walk
