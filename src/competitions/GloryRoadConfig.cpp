/*
 * Turns the glory-road XML into two lists of heap objects and answers lookups on them by linear
 * search. The loader work registered here calls load(), and readRoot() appends rows in document
 * order, so when a key repeats the earliest row wins. The lists own their objects: clear()
 * releases them, and a pointer handed out by a lookup must not be kept beyond that.
 */
#include "competitions/GloryRoadConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(GloryRoadConfig, [] { GloryRoadConfig::share()->load(); });

namespace {
constexpr const char* kTag = "GloryRoadConfig";
}  // namespace

const GloryRoadItem* GloryRoadConfig::getGloryRoadItem(int group, int rank) const {
    for (const GloryRoadItem* i : m_items)
        if (i->group == group && i->rank == rank) return i;
    return nullptr;
}

const GloryTeam* GloryRoadConfig::getGloryTeam(int id) const {
    for (const GloryTeam* t : m_teams)
        if (t->id == id) return t;
    return nullptr;
}

void GloryRoadConfig::clear() {
    DeletePointerFromVector(m_items);
    DeletePointerFromVector(m_teams);
}

// The first section holds the rewards (group, rank, text), the next one the
// teams (id, name, icon, portrait), cells by position. Short rows are skipped.
void GloryRoadConfig::readRoot(const TiXmlElement* root) {
    // A null root, or one without child elements, leaves both lists as they were.
    const TiXmlElement* rewards = root ? root->FirstChildElement() : nullptr;
    if (!rewards) return;
    for (const TiXmlElement* e : xmlutil::children(rewards)) {
        XmlRow row(e);
        if (row.size() < 3) {
            ENG_LOGW(kTag, "reward row with %d cells skipped (3 needed)", static_cast<int>(row.size()));
            continue;
        }
        // Cells count from 0: a row with 2, 5 and a text becomes group 2, rank 5.
        m_items.push_back(new GloryRoadItem{datatext::toIntTrunc(row.text(0)), datatext::toIntTrunc(row.text(1)),
                                            row.text(2)});
    }
    const TiXmlElement* teams = rewards->NextSiblingElement();
    if (!teams) return;
    for (const TiXmlElement* e : xmlutil::children(teams)) {
        XmlRow row(e);
        if (row.size() < 4) {
            ENG_LOGW(kTag, "team row with %d cells skipped (4 needed)", static_cast<int>(row.size()));
            continue;
        }
        m_teams.push_back(new GloryTeam{datatext::toIntTrunc(row.text(0)), row.text(1), row.text(2), row.text(3)});
    }
}
