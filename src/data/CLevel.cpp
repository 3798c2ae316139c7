/*
 * Turns lists of cumulative experience totals into maps from level to that level's own share, then
 * answers queries by subtracting the shares in ascending level order. Both tables go through the
 * same reader and the same three lookups.
 */
#include "data/CLevel.h"
#include "eng/Numbers.h"

#include <climits>

#include "data/TextUtil.h"
#include "eng/Log.h"

namespace {

using eng::clampToInt;

// "level,total,level,total,...": totals accumulate from the start; each
// level stores its own share. A trailing unpaired item is ignored.
void readLevels(const std::string& list, std::map<int, int>& out) {
    if (list.empty()) return;
    std::vector<std::string> p = datatext::split(list, ',');
    if (p.size() % 2 != 0) ENG_LOGW("CLevel", "level list of odd length %zu: last item ignored", p.size());
    long long prevTotal = 0;
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        int level = datatext::toInt(p[i]);
        // Totals beyond the int range are cut to it, so the difference fits.
        long long total = clampToInt(datatext::toInt64(p[i + 1]));
        // The list "1,0,2,100,3,250" stores the shares 0, 100 and 150. A total of zero or less is
        // stored as it stands and becomes the base for the next level.
        long long own = (total > 0 && i > 0) ? total - prevTotal : total;
        out[level] = clampToInt(own);
        prevTotal = total;
    }
}

}  // namespace

void CLevel::clear() {
    m_self.clear();
    m_player.clear();
}

void CLevel::readRoot(const TiXmlElement* root) {
    const TiXmlElement* self = xmlutil::childAt(root, 0);
    const TiXmlElement* player = xmlutil::childAt(root, 1);
    readLevels(xmlutil::text(self), m_self);
    readLevels(xmlutil::text(player), m_player);
}

int CLevel::levelByExp(const std::map<int, int>& t, int exp) {
    long long rest = exp;
    for (const auto& kv : t) {
        rest -= kv.second;
        // With shares 0, 100 and 150, experience 120 leaves 20 after level 2 and falls below zero
        // in level 3, so the answer is 3. Exactly 100 also gives 3, because a level that is just
        // filled counts as passed.
        if (rest < 0) return kv.first;
    }
    return t.empty() ? 0 : t.rbegin()->first;
}

int CLevel::remainExp(const std::map<int, int>& t, int exp) {
    long long rest = exp;
    for (const auto& kv : t) {
        if (rest - kv.second < 0) return clampToInt(rest);
        rest -= kv.second;
    }
    return 0;
}

int CLevel::expByLevel(const std::map<int, int>& t, int level) {
    auto it = t.find(level);
    return it == t.end() ? 0 : it->second;
}
