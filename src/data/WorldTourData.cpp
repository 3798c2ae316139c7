/*
 * Turns three XML tables into lookup objects, reading cells by position and not by name, so the
 * column order of the XML is fixed by this code. In the world tour table the root's first three
 * children hold the areas, chapters and teams; a row becomes a heap object that an add method
 * hands to its container. The getters give out those same pointers, which stay owned by the table
 * and must not be used after clear(). Clubs follow the same pattern, while nation names are held
 * by value.
 */
#include "data/WorldTourData.h"

#include <cstdlib>

#include "data/TextUtil.h"

namespace {

// "12_34" gives x = 12 and y = 34; "12" alone leaves y at 0.
void readPosition(const std::string& s, float& x, float& y) {
    std::vector<std::string> p = datatext::split(s, '_');
    x = static_cast<float>(datatext::toDouble(p[0]));
    y = p.size() > 1 ? static_cast<float>(datatext::toDouble(p[1])) : 0.f;
}

// kind:key:count -> {key, count}; `ok` false for a piece of fewer parts.
WRRewardItem reward(const std::string& piece, bool& ok) {
    std::vector<std::string> p = datatext::split(piece, ':');
    ok = p.size() >= 3;
    if (!ok) return {};
    // The kind in p[0] is dropped here, so a caller that needs it has to split the piece itself:
    // "I:5:3" gives {5, 3}.
    return {datatext::toInt(p[1]), datatext::toInt(p[2])};
}

}  // namespace

Race_Area* WorldTourData::getRaceArea(int id) const {
    for (Race_Area* a : m_areas)
        if (datatext::toInt(a->id) == id) return a;
    return nullptr;
}

Chapter* WorldTourData::getChapter(const std::string& id) const {
    auto it = m_chapters.find(id);
    return it == m_chapters.end() ? nullptr : it->second;
}

Team* WorldTourData::getTeam(int id) const {
    for (Team* t : m_teams)
        if (datatext::toInt(t->id) == id) return t;
    return nullptr;
}

std::vector<Team*> WorldTourData::getTeamVec(const std::string& chapter) const {
    std::vector<Team*> out;
    for (Team* t : m_teams)
        if (t->chapter == chapter) out.push_back(t);
    return out;
}

void WorldTourData::addRaceArea(Race_Area* area) {
    if (area) m_areas.push_back(area);
}

void WorldTourData::addChapter(const std::string& id, Chapter* c) {
    if (!c) return;
    // emplace does nothing when the id is taken, so the newcomer is deleted and the caller's
    // pointer is dead after this call. `id` may refer to a string inside `c`, as it does in
    // readRoot, so it must not be read after the delete.
    if (!m_chapters.emplace(id, c).second) delete c;
}

void WorldTourData::addTeam(Team* team) {
    if (team) m_teams.push_back(team);
}

void WorldTourData::clear() {
    DeletePointerFromVector(m_areas);
    DeletePointerFromMap(m_chapters);
    DeletePointerFromVector(m_teams);
}

void WorldTourData::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 0))) {
        XmlRow r(e);
        Race_Area* a = new Race_Area();
        a->id = r.text(0);
        a->str1 = r.text(1);
        a->str2 = r.text(2);
        a->str3 = r.text(3);
        readPosition(r.text(4), a->x, a->y);
        a->str4 = r.text(5);
        a->chapters = datatext::intList(r.text(7));
        addRaceArea(a);
    }
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 1))) {
        XmlRow r(e);
        Chapter* c = new Chapter();
        c->id = r.text(0);
        std::string* strs[] = {&c->str1, &c->str2, &c->str3, &c->str4, &c->str5, &c->str6};
        for (size_t i = 0; i < 6; ++i) *strs[i] = r.text(1 + i);
        readPosition(r.text(7), c->x, c->y);
        c->str7 = r.text(8);
        const std::string list = r.text(10);
        if (!list.empty()) {
            for (const std::string& piece : datatext::split(list, ',')) {
                // `ok` is not looked at: a piece of fewer than three parts still adds an entry,
                // {0, 0}.
                bool ok;
                c->rewards.push_back(reward(piece, ok));
            }
        }
        addChapter(c->id, c);
    }
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 2))) {
        XmlRow r(e);
        Team* t = new Team();
        t->id = r.text(0);
        // The order of this array maps cells 1 to 6 to fields; cell 4 lands in `chapter`, the text
        // getTeamVec compares.
        std::string* strs[] = {&t->str1, &t->str2, &t->str3, &t->chapter, &t->str5, &t->str6};
        for (size_t i = 0; i < 6; ++i) *strs[i] = r.text(1 + i);
        if (!r.text(7).empty()) t->texts = datatext::split(r.text(7), '|');
        if (!r.text(8).empty()) {
            for (const std::string& piece : datatext::split(r.text(8), '|')) {
                bool ok;
                // "0" stands for a text without a reward and still takes a slot, so that
                // textRewards[i] keeps belonging to texts[i].
                t->textRewards.push_back(piece == "0" ? WRRewardItem{} : reward(piece, ok));
            }
        }
        t->value = r.integer(9);
        if (!r.text(10).empty()) {
            for (const std::string& piece : datatext::split(r.text(10), ',')) {
                std::vector<std::string> p = datatext::split(piece, ':');
                if (p.size() < 3) continue;
                // Only the count is kept, and a repeated kind overwrites instead of adding:
                // "I:0:50,H:0:10" sets rewardI to 50 and rewardH to 10.
                if (p[0] == "I") t->rewardI = datatext::toInt(p[2]);
                else if (p[0] == "H") t->rewardH = datatext::toInt(p[2]);
            }
        }
        if (!r.text(11).empty()) {
            for (const std::string& piece : datatext::split(r.text(11), ',')) {
                bool ok;
                WRRewardItem it = reward(piece, ok);
                // Unlike the lists above, a short piece is left out, as no other list is indexed
                // in step with this one.
                if (ok) t->matchRewards.push_back(it);
            }
        }
        addTeam(t);
    }
}

PlayerBookClubSC* PlayerBookClubConfig::getPlayerBookClub(int id) const {
    for (PlayerBookClubSC* c : m_clubs)
        if (c->id == id) return c;
    return nullptr;
}

void PlayerBookClubConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow r(e);
        PlayerBookClubSC* c = new PlayerBookClubSC();
        m_clubs.push_back(c);
        c->id = r.integer(0);
        c->name = r.text(1);
        c->value1 = r.integer(2);
        c->str1 = r.text(3);
        c->str2 = r.text(4);
        c->value2 = r.integer(5);
        c->players = datatext::intList(r.text(6));
    }
}

std::string CNationConfig::getNationNameById(int id) const {
    auto it = m_names.find(id);
    return it == m_names.end() ? std::string() : it->second;
}

void CNationConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow r(e);
        // A later row with the same id replaces the earlier name.
        m_names[datatext::toIntTrunc(r.text(0))] = r.text(1);
    }
}
