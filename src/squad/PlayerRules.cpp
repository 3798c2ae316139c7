/*
 * Pure functions over a player's numbers and cost strings: they touch no screen and keep no state,
 * so a page can call them again on every redraw.
 */
#include "squad/PlayerRules.h"

#include "data/Records.h"
#include "framework/Utils.h"

#include <climits>

namespace playerrules {

namespace {
int clampedInt(const std::string& s) {
    const long v = Utils::strtolong(s);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
}  // namespace

// With slv 4, qlv 3 and a row of 5, stars 0 to 2 are yellow, star 3 is the break star and star 4
// is grey.
std::string starPicture(int k, int slv, int qlv, bool firstAlwaysYellow) {
    if (k == 0 && firstAlwaysYellow) return "public_star_yellow.png";
    if (k >= slv) return "public_star_gray.png";
    if (k < qlv) return "public_star_yellow.png";
    return "public_breakStarImg.png";
}

bool canUpStar(const SPlayerBaseInfo& p) {
    // In 64 bits: the server's numbers may add past int.
    return p.lv % 10 == 0 && p.lv / 10 >= p.slv && p.slv < static_cast<long long>(p.qlv) + p.adv;
}

// "P:601:3,M:qiubi:500" gives item 601 with count 3, and qiubi "500".
CostText readCostText(const std::string& text) {
    CostText out;
    for (const std::string& entry : Utils::split(text, ",")) {
        const std::vector<std::string> part = Utils::split(entry, ":");
        if (part.size() != 3) continue;
        if (part[1] == "qiubi") {
            out.qiubi = part[2];
        } else if (part[1] == "yanjiu") {
            out.yanjiu = part[2];
        } else if (part[0] == "P") {
            out.items.push_back({clampedInt(part[1]), clampedInt(part[2])});
        }
    }
    return out;
}

}  // namespace playerrules
