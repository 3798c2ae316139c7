#pragma once
// The reviewed lists the walk compares what it finds against: the accepted
// cases (each with the reason it is right as it is), the known faults whose
// mends are on their way (each naming the mend that clears it), and the rows
// a player reaches only on another road.
#include <string>
#include <vector>

#include "Layout.h"

namespace walk {

// One reviewed case: the walk it holds on ("plain", "hostile" for every
// hostile variant, "hostile/lists" for one), the row, the kind of finding,
// and texts the finding's two nodes contain ("" for any).
struct Case {
    const char* walk;
    int tag;
    const char* kind;
    const char* a;
    const char* b;
    const char* why;
    bool matches(const std::string& walkName, int row, const Finding& f) const;
};

// Findings that are right as they stand: not faults.
const std::vector<Case>& acceptedCases();
// Faults being mended elsewhere: they skip their row instead of failing it
// (anything else the row finds still fails it). Remove a mark once its mend
// has landed.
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
