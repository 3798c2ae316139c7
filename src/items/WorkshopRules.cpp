/*
 * Works out the workshop's prices, waiting times, previews and offer conditions from the arguments
 * alone, keeping no state between calls. Cost texts are "kind:key:count" entries joined by ",";
 * one shared splitter drops entries without exactly three fields, and the price readers build on
 * it. The answer handlers use the single-currency reader, where -1 means the text was not one
 * triple of that currency.
 */
#include "items/WorkshopRules.h"

#include <cmath>
#include <cstdio>

#include "data/TextUtil.h"
#include "framework/Utils.h"

namespace workshop {

std::vector<std::array<std::string, 3>> triples(const std::string& text) {
    std::vector<std::array<std::string, 3>> out;
    if (text.empty()) return out;
    for (const std::string& entry : Utils::split(text, ",")) {
        const std::vector<std::string> p = Utils::split(entry, ":");
        if (p.size() != 3) continue;
        out.push_back({p[0], p[1], p[2]});
    }
    return out;
}

long long moneyAmount(const std::string& text, const char* key) {
    const std::vector<std::array<std::string, 3>> t = triples(text);
    if (t.size() != 1 || t[0][1] != key) return -1;
    return Utils::strtolonglong(t[0][2]);
}

int strengthenCost(int basePrice, float factor) {
    const float product = static_cast<float>(basePrice) * factor;
    if (!std::isfinite(product) || product <= 0.f) return 0;
    // 2147483520 is the largest float below 2^31; from there on the cast could overflow, so the
    // result is pinned to the int maximum.
    if (product >= 2147483520.f) return 2147483647;
    return static_cast<int>(product);
}

// One unit per started ten minutes: 1 and 600 seconds cost 1, 601 cost 2.
int clearCoolDownPrice(int seconds) { return seconds <= 0 ? 0 : (seconds + 599) / 600; }

std::string restTimeString(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buf;
}

std::string refineLockText(const bool locked[3]) {
    std::string out;
    for (int b = 0; b < 3; ++b) {
        if (!locked[b]) continue;
        if (!out.empty()) out += "0";
        out += std::to_string(b + 1);
    }
    return out;
}

double recastPreview(float value, float cgr, float sgr, int lv) {
    // Level 1 gains nothing; cgr 1.5 against sgr 1.0 at level 11 adds 5.
    const float gain = (cgr - sgr) * static_cast<float>(lv - 1);
    return static_cast<double>(value) + static_cast<double>(gain);
}

bool degreeUpOffered(int starLevel) { return starLevel >= 2 && starLevel <= 4; }
bool recastOffered(int starLevel) { return starLevel == 3 || starLevel == 4; }
bool degreeUpLevelReached(int lv, int starLevel) { return lv >= (starLevel + 1) * 10; }

Price readPrice(const std::string& text) {
    Price p;
    for (const auto& t : triples(text)) {
        if (t[0] == "P") {
            p.ids.push_back(datatext::toIntTrunc(t[1]));
            p.counts.push_back(datatext::toIntTrunc(t[2]));
        } else if (t[0] == "M") {
            p.money = t[2];
        }
    }
    return p;
}

int ownedCount(const std::vector<OwnedCount>& list, int id) {
    // Summed in 64 bits, so many stacks can't overflow before the cap.
    long long sum = 0;
    for (const OwnedCount& c : list)
        if (c.id == id) sum += c.num;
    return sum > 2147483647LL ? 2147483647 : static_cast<int>(sum);
}

CombineCost combineCost(const SCombineNeedItemDataInfo& row, bool targeted) {
    CombineCost c;
    if (!targeted) {
        const std::vector<std::string> p = Utils::split(row.cost, ":");
        if (p.size() == 3) {
            c.amount = p[2];
            c.moneyKey = p[1];
        }
        return c;
    }
    // Money and item may both be present; a later entry of the same kind overwrites the earlier.
    for (const auto& t : triples(row.costX)) {
        if (t[0] == "M") {
            c.amount = t[2];
            c.moneyKey = t[1];
        } else if (t[0] == "P") {
            c.itemId = datatext::toIntTrunc(t[1]);
            c.itemCount = t[2];
        }
    }
    return c;
}

}  // namespace workshop
