/*
 * Turns event data into what the welfare screens show: texts, picture names, button states and
 * positions. The functions hold no state between calls; the one thing that outlives a call is the
 * id set collectWordIds fills, which its caller owns. Reward strings are read as comma-separated
 * entries of kind, key and amount joined by colons, and an entry with fewer than three parts is
 * skipped.
 */
#include "welfare/WelfareRules.h"

#include <ctime>

#include "data/TextUtil.h"
#include "events/WelfareKinds.h"
#include "framework/MLanguage.h"

namespace welfare {

namespace {
std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

// Uses the device's time zone, so the same second can read differently on two devices. A failed
// conversion gives an empty string.
std::string gettime(long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::string();
    return std::to_string(local.tm_year + 1900) + " -" + std::to_string(local.tm_mon + 1) + " -" +
           std::to_string(local.tm_mday) + "  " + twoDigits(local.tm_hour) + " :" + twoDigits(local.tm_min);
}

std::string periodText(int start, int end) { return gettime(start) + "  --  " + gettime(end); }

// Values of 2 and up count as enabled only under ownRule; otherwise they leave the button as it
// was, as does anything below -1.
TierButton tierButton(int ok, bool ownRule) {
    if (ok == 1) return TierButton::Enabled;
    if (ok == 0) return TierButton::Hidden;
    if (ok == -1) return TierButton::Disabled;
    if (ok >= 2 && ownRule) return TierButton::Enabled;
    return TierButton::Unchanged;
}

std::string sortlvCondition(const ActivitiesSortlvInfo& tier) {
    std::string s = lang("c_Annoucement_Sortlv_di") + std::to_string(tier.start);
    if (tier.start != tier.end) s += " - " + std::to_string(tier.end);
    return s + lang("c_Annoucement_Sortlv_ming");
}

// Cuts only where a new character begins, so no multi-byte character is split: five characters of
// 3 bytes with n = 4 give the first 12 bytes.
std::string firstCharacters(const std::string& utf8, size_t n) {
    size_t chars = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // A character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (chars == n) return utf8.substr(0, i);
            ++chars;
        }
    }
    return utf8;
}

std::string tabLabel(const std::string& kind, const std::string& name) {
    if (kind == "text") return firstCharacters(name, 4);
    const WelfareKind* k = welfarekinds::find(kind);
    return k ? lang(k->tabKey) : std::string();
}

// The set drops duplicates and sorts, and ids from earlier calls stay in the result.
// "P:1001:5,M:euro:3" adds just 1001.
std::string collectWordIds(const std::vector<ActivitiesCollectword>& rows, std::set<int>& ids) {
    for (const ActivitiesCollectword& row : rows) {
        for (const std::string& entry : datatext::split(row.con, ',')) {
            const std::vector<std::string> parts = datatext::split(entry, ':');
            if (parts.size() >= 3 && parts[0] == "P") ids.insert(datatext::toIntTrunc(parts[1]));
        }
    }
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// An entry for the item with a count of 0 does not colour it.
IconTint iconTint(int id, const std::vector<OwnedCount>& bags) {
    if (bags.empty()) return IconTint::Unchanged;
    for (const OwnedCount& c : bags)
        if (c.id == id && c.num > 0) return IconTint::Coloured;
    return IconTint::Grey;
}

// Three entries give (584 - 180) / 2 = 202.
int rewardRowStart(int entries) { return (584 - 60 * entries) / 2; }

PlanMoney planMoney(const ActivitiesManagerMoney& plan) {
    PlanMoney m;
    // The first matching entry wins, and no match gives an empty string: "M:euro:30,M:point:300"
    // with "euro" gives "30".
    auto moneyOf = [](const std::string& triples, const char* key) {
        for (const std::string& entry : datatext::split(triples, ',')) {
            const std::vector<std::string> parts = datatext::split(entry, ':');
            if (parts.size() >= 3 && parts[0] == "M" && parts[1] == key) return parts[2];
        }
        return std::string();
    };
    m.euro = moneyOf(plan.PC, "euro");
    m.points = moneyOf(plan.PC, "point");
    m.daily = moneyOf(plan.day, "euro");
    return m;
}

const char* dayStateImage(const infoMap& day) {
    switch (day.state) {
    case 1: return "notbegin.png";
    case 2: return "ongoing.png";
    case 3: return day.get == 0 ? "can_get_award.png" : "already_get_award.png";
    default: return nullptr;
    }
}

bool dayClaimable(const infoMap& day) { return day.state == 3 && day.get == 0; }

bool allDaysClaimable(const DayInfoBlock& b) { return b.sumGet == 0 && b.sumState == 3; }

// Position 0 never counts down, and from 144 hours on nothing does. For d = 2 and 100000 seconds
// elapsed, 172800 - 100000 leaves 72800.
int dayCountdown(int d, long long elapsed) {
    constexpr long long kDay = 86400;
    constexpr long long kShownHours = 144;
    if (elapsed / 3600 >= kShownHours || d == 0) return 0;
    const long long left = d * kDay - elapsed;
    return left > 0 ? static_cast<int>(left) : 0;
}

// Entries stand 100 apart: three around 300 land at 200, 300 and 400.
float onlineRewardX(float centre, int i, int n) {
    return centre + 100.f * static_cast<float>(i) - 50.f * static_cast<float>(n - 1);
}

}  // namespace welfare
