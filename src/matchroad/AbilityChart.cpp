/*
 * Boils a side's attribute sums down to six chart values and looks up one player attribute by
 * number. In both, the tens digit of the number is a group and the units digit runs from 1 to 3.
 */
#include "matchroad/AbilityChart.h"

#include "data/Records.h"

namespace abilitychart {

std::array<float, 6> axes(const AttributeSum& A) {
    // Adds a group's three attributes over one line: line3(10, 4) is A(11, 4) + A(12, 4) + A(13,
    // 4).
    auto line3 = [&A](int group, int line) { return A(group + 1, line) + A(group + 2, line) + A(group + 3, line); };
    std::array<float, 6> v{};
    v[0] = line3(10, 4) * 2 / 100;
    v[1] = (A(31, 2) + A(32, 2) + A(51, 2) + 2 * line3(50, 1)) / 1.5f / 100;
    v[2] = (line3(20, 3) + line3(20, 2)) * 0.5f / 100;
    v[3] = (line3(20, 4) + line3(40, 2)) / 1.5f / 100;
    v[4] = (line3(30, 4) + line3(10, 3)) / 1.5f / 100;
    v[5] = (line3(40, 4) + line3(30, 3)) / 1.5f / 100;
    return v;
}

int attribute(const SPlayerBaseInfo& p, int a) {
    switch (a) {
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

}  // namespace abilitychart
