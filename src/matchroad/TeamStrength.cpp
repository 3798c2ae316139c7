/*
 * Sums player attributes by line for the strength chart. axes() hands lineSum to
 * abilitychart::axes as a callback, which asks for the attribute and line pairs it needs; lineSum
 * finds each hero's line through the team's layout and the card through the caller's lookup.
 */
#include "matchroad/TeamStrength.h"

#include <string>

#include "data/FormationData.h"
#include "matchroad/AbilityChart.h"

namespace teamstrength {

float lineSum(const Pmr_Team& team, const CardLookup& card, int attr, int line) {
    FormationData* f = FormationData::share();
    LayoutType* layout = f->getLayoutType(team.team);
    if (!layout) layout = f->getLayoutType(1);
    if (!layout) return 0.f;
    float sum = 0.f;
    const size_t slots = layout->readyPositions.size();
    for (size_t i = 0; i < team.hero.size() && i < slots; ++i) {
        // Layout positions are keyed by text counted from 1, so hero index 0 stands on "1" and
        // index 10 on "11". A missing key skips that hero.
        auto it = layout->readyPositions.find(std::to_string(i + 1));
        if (it == layout->readyPositions.end() || it->second.line != line) continue;
        sum += static_cast<float>(abilitychart::attribute(card(team.hero[i].key), attr));
    }
    return sum;
}

std::array<float, 6> axes(const Pmr_Team& t, const CardLookup& c) {
    return abilitychart::axes([&](int a, int line) { return lineSum(t, c, a, line); });
}

}  // namespace teamstrength
