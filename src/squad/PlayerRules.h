#pragma once
// Small rules the player pages share: the star row's pictures, whether a
// player can be raised a star now, and how a cost text is read.
#include <string>
#include <vector>

struct SPlayerBaseInfo;

namespace playerrules {

// The picture of star k (0-based) of a row of qlv + adv stars.
// firstAlwaysYellow: the rows of the hub, the card and the break-up page.
std::string starPicture(int k, int slv, int qlv, bool firstAlwaysYellow);

// lv a multiple of 10, lv / 10 at least slv, and a star place left.
bool canUpStar(const SPlayerBaseInfo& p);

struct ItemCost {
    int id = 0;
    int count = 0;
};

// A cost text read: the ball-coin and research-point amounts as written
// ("" when absent) and the item costs in order.
struct CostText {
    std::string qiubi;
    std::string yanjiu;
    std::vector<ItemCost> items;
};

// Comma list of "kind:key:count"; an entry counts only with exactly three
// parts; keys "qiubi" and "yanjiu" are money whatever the kind; kind "P" is
// an item whose key is its id; anything else is ignored.
CostText readCostText(const std::string& text);

}  // namespace playerrules
