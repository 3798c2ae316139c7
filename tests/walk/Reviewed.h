#pragma once
// The reviewed lists the walk compares what it finds against: the accepted
// cases (each with the reason it is right as it is), the known faults whose
// mends are on their way (each naming the mend that clears it), and the rows
// a player reaches only on another road.
#include <string>
#include <vector>

#include "Layout.h"

namespace walk {

// One reviewed case: the walk it holds on ("plain" for every kind of the
// row, "plain_9000003" for the row opened with that argument, "hostile" for
// every hostile variant, "hostile/lists" for one), the row, the kind of finding,
// the node it is about and the other side of the finding. A node is named
// by what it shows with its place in the scene ("cc_btn_face.png at
// /0/2/14": the place exactly, the name within the node's description), so
// an entry accepts that one node and no other showing the same picture.
// A side that names no place (a state as "selected, lock-off", a hostile
// variant's count, "" for none) is a text the finding's side must be
// exactly, and never accepts a side about a node.
struct Case {
    const char* walk;
    int tag;
    const char* kind;
    const char* a;
    const char* b;
    const char* why;
    bool matches(const std::string& walkName, int row, const Finding& f) const;
};

// Whether `spec` ("name at /place") names the node `text` describes
// ("... name ... at /place (rect)..."): the same place, the name in what is
// said of the node before it.
bool namesNode(const std::string& spec, const std::string& text);

// Findings that are right as they stand: not faults.
const std::vector<Case>& acceptedCases();
// Faults found and handed on for mending (each names where its mend is on
// its way, or that it is reported and waits for one): they skip their row
// instead of failing it (anything else the row finds still fails it).
// A mark of kind "sanitizer" (the variant stops the sanitizer build) or
// "stuck" (it leaves the road stuck) for "hostile/<variant>" leaves that
// variant out on its row. Remove a mark once its mend has landed.
const std::vector<Case>& knownFailures();

// Rows no road from the city opens, with where they are walked instead.
struct OtherRoad {
    int tag;
    const char* why;
};
const std::vector<OtherRoad>& otherRoads();
// The tutorial step a row is opened at (-1: the account past the tutorial).
int guideStepFor(int tag);

}  // namespace walk
