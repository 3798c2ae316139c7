#pragma once
// Turning answer objects into records: the player card (used by about thirty
// parsers) and the bag items.
#include <json/value.h>

#include <vector>

#include "data/Records.h"

namespace fill {

// One displayed attribute from a raw array [x, y, z] and three modifiers:
// (x + m1 + y + m2) * (z + m3 + 100) / 100, truncating, computed in 64 bits
// and clamped to the int range. Missing elements count as 0.
int getPlayerAttrData(const Json::Value& raw, int m1, int m2, int m3);

// The five attribute groups of a player: each group's three attribute keys
// and fields, and the field of their average.
struct AttrGroupFields {
    const char* keys[3];
    int SPlayerBaseInfo::*avg;
    int SPlayerBaseInfo::*attr[3];
};
extern const AttrGroupFields kAttrGroups[5];

// The fifteen attributes and five averages from their raw arrays, each
// raw array found by `raw(key)`, with the three modifiers added.
template <class Raw>
void fillAttrGroups(Raw raw, int m1, int m2, int m3, SPlayerBaseInfo& r) {
    for (const AttrGroupFields& g : kAttrGroups) {
        long long sum = 0;
        for (int i = 0; i < 3; ++i) {
            r.*g.attr[i] = getPlayerAttrData(raw(g.keys[i]), m1, m2, m3);
            sum += r.*g.attr[i];
        }
        r.*g.avg = static_cast<int>(sum / 3);
    }
}

// Fills `out` from one JSON player object; lists are replaced, not appended.
void FillPlayerBaseInfoByData(const Json::Value& player, SPlayerBaseInfo* out);

// Attribute lines of an equipment item: an array of [name1, value1, name2,
// value2] arrays; missing cells read as empty or 0, a non-array as none.
std::vector<SEquipmentAttr> FillEquipmentAttrs(const Json::Value& equ);

// One bag item from "id", "key", "num", "lv", "slv", "bag", "pos", "equ",
// and, when `withSellAndSgr`, "sell" and "sgr".
SItemInfo FillItemInfo(const Json::Value& item, bool withSellAndSgr = true);

// The full pack load (init/data props, init/main "props"): a null value
// changes nothing; otherwise the item map, the key list and the four
// containers are emptied and refilled from the array.
void FillPackDataInfo(const Json::Value& items);

// The manager record and the money block of an answer (init/main, and the
// card of another manager from user/info).
void FillUserInfo(const Json::Value& info, User& u);
void FillMoney(const Json::Value& money, MoneyBlock& m);

}  // namespace fill
