/*
 * Turns the reward XML into two lists of heap-allocated records. Loading is registered with the
 * app's loader work and ends up in readRoot, which takes the root's first child as the first-rise
 * lines and its second as the hegemony groups. Both kinds go through readLine, so a line has the
 * same four cells in either section. The lists own their records, so a pointer handed out is good
 * only until clear().
 */
#include "worldclub/LeagueConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(LeagueConfig, [] { LeagueConfig::share()->load(); });

namespace {
constexpr const char* kTag = "LeagueConfig";

// A reward line from its first four cells: id, name, the item ids and the
// counts, both lists joined by ",". A line with fewer cells is skipped
// (false), and so is a reward whose count is missing.
bool readLine(const TiXmlElement* e, LeagueFirstUp* out) {
    XmlRow row(e);
    if (row.size() < 4) {
        ENG_LOGW(kTag, "reward line with %d cells skipped (4 needed)", static_cast<int>(row.size()));
        return false;
    }
    out->id = datatext::toIntTrunc(row.text(0));
    out->name = row.text(1);
    const std::vector<std::string> items = datatext::split(row.text(2), ',');
    const std::vector<std::string> counts = datatext::split(row.text(3), ',');
    if (items.size() != counts.size())
        ENG_LOGW(kTag, "line %d: %d items but %d counts, the unmatched ones left out", out->id,
                 static_cast<int>(items.size()), static_cast<int>(counts.size()));
    // Pairs by index up to the shorter list: items "101,102,103" with counts "5,6" give 101 x5 and
    // 102 x6, and the line is still kept.
    for (size_t i = 0; i < items.size() && i < counts.size(); ++i) {
        // The index moves on in both lists, so an empty item takes its count with it and the later
        // pairs stay aligned.
        if (items[i].empty()) continue;
        out->props.push_back(LeagueProp{datatext::toIntTrunc(items[i]), datatext::toIntTrunc(counts[i])});
    }
    return true;
}
}  // namespace

const LeagueHegemony* LeagueConfig::getLeagueHegemony(int id) const {
    for (const LeagueHegemony* h : m_hegemonies)
        if (h->id == id) return h;
    return nullptr;
}

void LeagueConfig::clear() {
    DeletePointerFromVector(m_firstUps);
    DeletePointerFromVector(m_hegemonies);
}

void LeagueConfig::readRoot(const TiXmlElement* root) {
    const TiXmlElement* firstUps = xmlutil::childAt(root, 0);
    // Sections are found by position, so without the first child there can be no second one to
    // read either.
    if (!firstUps) {
        ENG_LOGW(kTag, "%s has no first-rise section", kFile);
        return;
    }
    for (const TiXmlElement* e : xmlutil::children(firstUps)) {
        auto* line = new LeagueFirstUp();
        if (readLine(e, line))
            m_firstUps.push_back(line);
        else
            delete line;
    }
    const TiXmlElement* hegemonies = xmlutil::childAt(root, 1);
    if (!hegemonies) {
        ENG_LOGW(kTag, "%s has no hegemony section", kFile);
        return;
    }
    for (const TiXmlElement* g : xmlutil::children(hegemonies)) {
        auto* group = new LeagueHegemony();
        // The group's number is its first attribute, whatever its name.
        group->id = datatext::toIntTrunc(xmlutil::attrAt(g, 0));
        for (const TiXmlElement* e : xmlutil::children(g)) {
            LeagueFirstUp line;
            if (readLine(e, &line)) group->entries.push_back(line);
        }
        // A group is kept even when none of its lines could be read, so entries may be empty.
        m_hegemonies.push_back(group);
    }
}
