/*
 * Rates a team on six axes by adding up card attributes over the lines of its formation. axes()
 * combines weighted results of lineSum(), which uses the layout to decide which heroes stand in a
 * line and attribute() to read each value.
 */
#include "match/TeamStrength.h"

#include <string>

#include "data/FormationData.h"

namespace teamstrength {

// An unlisted code counts as 0, so it adds nothing to a sum.
int attribute(const SPlayerBaseInfo& p, int attr) {
    switch (attr) {
    case 11: return p.P11;
    case 12: return p.P12;
    case 13: return p.P13;
    case 21: return p.P21;
    case 22: return p.P22;
    case 23: return p.P23;
    case 31: return p.P31;
    case 32: return p.P32;
    case 33: return p.P33;
    case 41: return p.P41;
    case 42: return p.P42;
    case 43: return p.P43;
    case 51: return p.P51;
    case 52: return p.P52;
    case 53: return p.P53;
    default: return 0;
    }
}

float lineSum(const Pmr_Team& team, const CardLookup& card, int attr, int line) {
    FormationData* f = FormationData::share();
    LayoutType* layout = f->getLayoutType(team.team);
    // An unknown formation falls back to layout 1; if that is missing too, every axis becomes 0.
    if (!layout) layout = f->getLayoutType(1);
    if (!layout) return 0.f;
    float sum = 0.f;
    const size_t slots = layout->readyPositions.size();
    for (size_t i = 0; i < team.hero.size() && i < slots; ++i) {
        // Layout keys are text counted from 1, so hero[0] takes slot "1". Heroes beyond the slot
        // count are ignored.
        auto it = layout->readyPositions.find(std::to_string(i + 1));
        if (it == layout->readyPositions.end() || it->second.line != line) continue;
        sum += static_cast<float>(attribute(card(team.hero[i].key), attr));
    }
    return sum;
}

std::array<float, 6> axes(const Pmr_Team& t, const CardLookup& c) {
    auto A = [&](int a, int line) { return lineSum(t, c, a, line); };
    return {(A(11, 4) + A(12, 4) + A(13, 4)) * 2.f / 100.f,
            (A(31, 2) + A(32, 2) + A(51, 2) + 2.f * (A(51, 1) + A(52, 1) + A(53, 1))) / 1.5f / 100.f,
            (A(21, 3) + A(22, 3) + A(23, 3) + A(21, 2) + A(22, 2) + A(23, 2)) * 0.5f / 100.f,
            (A(21, 4) + A(22, 4) + A(23, 4) + A(41, 2) + A(42, 2) + A(43, 2)) / 1.5f / 100.f,
            (A(31, 4) + A(32, 4) + A(33, 4) + A(11, 3) + A(12, 3) + A(13, 3)) / 1.5f / 100.f,
            (A(41, 4) + A(42, 4) + A(43, 4) + A(31, 3) + A(32, 3) + A(33, 3)) / 1.5f / 100.f};
}

}  // namespace teamstrength
