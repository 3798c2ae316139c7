#pragma once
// One screen of the table opened over the entered city as a player reaches
// it: the screens passed on the way first (the stadium hub before the
// chapter screen, the tactics department before skill research ...), then
// the call the screen's opener road sends, then the screen on its answer
// (opened by the answer's own routing where the road has one, else by its
// opener once the answers are in). `host city --open`, the screen walk and
// bench_screens all open a row this way.
#include <vector>

namespace cityvisit {

class CityVisit;

// Opens the row `tag` over the entered city as a player reaches it (its opener road's call first, then the screen on the answer); false when it does not stand in time.
// `args` are the opener's int arguments in order (a missing one is 0; a
// row whose road names an argument itself, such as a chapter, uses its own
// when none is given).
bool openScreen(CityVisit& visit, int tag, const std::vector<int>& args);

}  // namespace cityvisit
