/*
 * Builds the cup and cup-team tables in memory from XML rows and answers look-ups by id. One
 * shared object, made on the first share(), owns each record it keeps through raw pointers;
 * callers only borrow them, and a clear or destroy() ends those pointers. load() fetches the
 * files' bytes, while loadFromBytes() is handed them; both pass through readTables(), which
 * empties the old tables, parses, and sets the loaded flag that turns further loads into no-ops.
 */
#include "competitions/CupMatchData.h"

#include <tinyxml.h>

#include "app/LoaderWork.h"
#include "data/StaticTable.h"
#include "data/TextUtil.h"
#include "eng/Log.h"

GAME_LOADER_WORK(CupMatchData, [] { CupMatchData::share()->load(); });

namespace {
constexpr const char* kTag = "CupMatchData";
CupMatchData* gShared = nullptr;
}  // namespace

CupMatchData* CupMatchData::share() {
    if (!gShared) gShared = new CupMatchData();
    return gShared;
}

// Safe to call with no table built: deleting null does nothing. A later share() makes a new, empty
// object that needs load() again.
void CupMatchData::destroy() {
    delete gShared;
    gShared = nullptr;
}

CupMatchData::~CupMatchData() {
    clearCupMatchData();
    clearCupMatchTeamData();
}

void CupMatchData::load() {
    if (m_loaded) return;
    std::string cups, teams;
    const bool cupsRead = tablefile::readResource(kCupFile, cups);
    const bool teamsRead = tablefile::readResource(kTeamFile, teams);
    if (!cupsRead) ENG_LOGW(kTag, "%s missing: no cups", kCupFile);
    if (!teamsRead) ENG_LOGW(kTag, "%s missing: no cup teams", kTeamFile);
    // A null pointer marks a file that could not be read. The other table is still filled and the
    // flag still set, so a missing file is not tried again until a clear.
    readTables(cupsRead ? &cups : nullptr, teamsRead ? &teams : nullptr);
}

void CupMatchData::loadFromBytes(const std::string& cupBytes, const std::string& teamBytes) {
    readTables(&cupBytes, &teamBytes);
}

// A file that was read but is empty or broken is refused, and said so.
void CupMatchData::readTables(const std::string* cupBytes, const std::string* teamBytes) {
    if (m_loaded) return;
    clearCupMatchData();
    clearCupMatchTeamData();
    if (cupBytes) {
        xmlutil::ReadingFile reading(kCupFile);
        TiXmlDocument doc;
        if (tablefile::parse(doc, *cupBytes, kCupFile)) readCups(doc.RootElement());
    }
    if (teamBytes) {
        xmlutil::ReadingFile reading(kTeamFile);
        TiXmlDocument doc;
        if (tablefile::parse(doc, *teamBytes, kTeamFile)) readTeams(doc.RootElement());
    }
    // Set last, because both clears above reset the flag.
    m_loaded = true;
}

// Cells by position: id, seven texts, free challenges, prizes.
void CupMatchData::readCups(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 10) {
            ENG_LOGW(kTag, "cup row with %d cells skipped (10 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* info = new CupMatchInfo();
        info->id = datatext::toIntTrunc(row.text(0));
        for (size_t i = 1; i <= 7; ++i) info->texts.push_back(row.text(i));
        info->freeNum = datatext::toIntTrunc(row.text(8));
        for (const std::string& piece : datatext::split(row.text(9), ',')) {
            std::vector<std::string> f = datatext::split(piece, ':');
            // A piece needs all three fields: "x:5:2,x:7" gives one prize {5, 2}, and the second
            // piece is dropped.
            if (f.size() < 3) continue;
            info->rewards.push_back(CM_Item{datatext::toIntTrunc(f[1]), datatext::toIntTrunc(f[2])});
        }
        addCupMatch(info);
    }
}

// Cells by position: id, name, icon, a text the client keeps.
void CupMatchData::readTeams(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < 3) {
            ENG_LOGW(kTag, "cup team row with %d cells skipped (3 needed)", static_cast<int>(row.size()));
            continue;
        }
        auto* team = new CupMatchTeam();
        team->id = datatext::toIntTrunc(row.text(0));
        team->name = row.text(1);
        team->icon = row.text(2);
        team->extra = row.text(3);
        // The record belongs to addTeam() from here and must not be used afterwards: a repeated id
        // deletes it.
        addTeam(datatext::key(team->id), team);
    }
}

CupMatchInfo* CupMatchData::getCupMatch(int id) const {
    // Searches in table order, so of two rows with the same id the first is found, though cups()
    // lists both.
    for (CupMatchInfo* c : m_cups)
        if (c->id == id) return c;
    return nullptr;
}

CupMatchTeam* CupMatchData::getTeam(const std::string& id) const {
    auto it = m_teams.find(id);
    return it == m_teams.end() ? nullptr : it->second;
}

// The number goes through the same key() that readTeams() stores under, so both look-ups meet the
// same entry.
CupMatchTeam* CupMatchData::getTeam(int id) const { return getTeam(datatext::key(id)); }

void CupMatchData::addCupMatch(CupMatchInfo* info) {
    if (info) m_cups.push_back(info);
}

void CupMatchData::addTeam(const std::string& id, CupMatchTeam* team) {
    if (!team) return;
    if (!m_teams.emplace(id, team).second) delete team;
}

void CupMatchData::clearCupMatchData() {
    DeletePointerFromVector(m_cups);
    // Clearing one table reopens loading for both: the next load() empties and reads the pair
    // again.
    m_loaded = false;
}

void CupMatchData::clearCupMatchTeamData() {
    DeletePointerFromMap(m_teams);
    m_loaded = false;
}
