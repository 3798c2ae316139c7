// Loaders of the smaller shared tables: skills, celebrity box, hexagon and
// chat rooms.
#include "data/CCelebrityBoxConfig.h"
#include "data/ChatRoomConfig.h"
#include "data/HexagonConfig.h"
#include "data/SkillResearchConfig.h"
#include "data/TextUtil.h"

// ---- SkillResearchConfig

SkillResearchItem* SkillResearchConfig::find(const std::vector<SkillResearchItem*>& v, int id) {
    // A linear scan in which the first record with the id wins, so a repeated id hides the later
    // ones. An unknown id gives nullptr, which callers must test.
    for (SkillResearchItem* s : v)
        if (s->id == id) return s;
    return nullptr;
}

// m_all is emptied without deleting, because the family vectors free the same records; deleting
// through both would free each one twice. Loading runs this before readRoot(), and the destructor
// runs it again.
void SkillResearchConfig::clear() {
    m_all.clear();
    DeletePointerFromVector(m_attack);
    DeletePointerFromVector(m_defend);
    DeletePointerFromVector(m_organize);
    DeletePointerFromVector(m_quality);
    DeletePointerFromVector(m_keepGoal);
}

void SkillResearchConfig::readRoot(const TiXmlElement* root) {
    // This order is the file's, and it differs from the numbers family() takes. The root's second
    // child fills m_organize, which family() returns for 3, while the third child fills m_defend,
    // returned for 2. Reordering the array would load rows into the wrong family.
    std::vector<SkillResearchItem*>* families[] = {&m_attack, &m_organize, &m_defend, &m_quality, &m_keepGoal};
    for (int f = 0; f < 5; ++f) {
        for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, f))) {
            XmlRow r(e);
            SkillResearchItem* s = new SkillResearchItem();
            families[f]->push_back(s);
            s->id = r.integer(0);
            s->value1 = r.integer(1);
            s->name = r.text(2);
            s->str1 = r.text(3);
            s->icon = r.text(4);
            s->value2 = r.integer(5);
            s->value3 = r.integer(6);
            s->value4 = r.integer(7);
            s->cost = r.text(8);
            // Families are appended one after another, so an id present in two of them resolves
            // through getSkillItem() to the family that comes earlier in the file.
            m_all.push_back(s);
        }
    }
}

// ---- CCelebrityBoxConfig

namespace {
template <class T>
T* nth(const std::map<int, T*>& m, int n) {
    // n counts from 1. The lower test is needed for 0, which would pass the size test and then
    // step back before begin(). With three teams, 1 to 3 are valid and 0 or 4 give nullptr.
    if (n < 1 || static_cast<size_t>(n) > m.size()) return nullptr;
    // The map is ordered by id, so n ranks teams by ascending id and not by their place in the
    // file: ids 30, 10, 20 make n = 1 return team 10.
    auto it = m.begin();
    std::advance(it, n - 1);
    return it->second;
}
template <class T>
T* byId(const std::map<int, T*>& m, int id) {
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}
}  // namespace

SCelebrityTeamConfig* CCelebrityBoxConfig::getCelebrityTeamConfigByID(int id) const { return byId(m_celebrity, id); }
SSeniorTeamConfig* CCelebrityBoxConfig::getSeniorTeamConfigByID(int id) const { return byId(m_senior, id); }
SCelebrityTeamConfig* CCelebrityBoxConfig::getCelebrityTeamConfigByIndex(int n) const { return nth(m_celebrity, n); }
SSeniorTeamConfig* CCelebrityBoxConfig::getSeniorTeamConfigByIndex(int n) const { return nth(m_senior, n); }

// Walks the teams in id order and returns a copy of the first matching member. An unknown id
// yields a default-constructed member, so there is no null to test for.
SCelebrityMemberConfig CCelebrityBoxConfig::getCelebrityMemberConfigByID(int id) const {
    for (const auto& kv : m_celebrity)
        for (const SCelebrityMemberConfig& m : kv.second->members)
            if (m.id == id) return m;
    return {};
}

void CCelebrityBoxConfig::clear() {
    DeletePointerFromMap(m_celebrity);
    DeletePointerFromMap(m_senior);
}

namespace {
void readMember(const XmlRow& m, SCelebrityMemberConfig& c) {
    // The number is read as a double and then truncated, so "1e3" gives 1000 here, where
    // XmlRow::integer() would stop at the "e" and give 1.
    c.id = datatext::toIntTrunc(m.text(0));
    c.str1 = m.text(1);
    c.str2 = m.text(2);
    c.str3 = m.text(3);
    c.value = datatext::toIntTrunc(m.text(4));
    c.str4 = m.text(5);
}
// readTeams() picks between the two overloads by the member type of its Team.
void readMember(const XmlRow& m, SSeniorMemberConfig& c) {
    c.id = datatext::toIntTrunc(m.text(0));
    c.str1 = m.text(1);
    c.str2 = m.text(2);
}

// Both team lists share one row shape: id, two texts, then the members; a
// repeated id keeps the first team.
template <class Team>
void readTeams(const TiXmlElement* list, std::map<int, Team*>& out) {
    for (const TiXmlElement* e : xmlutil::children(list)) {
        XmlRow r(e);
        auto* t = new Team();
        t->id = datatext::toIntTrunc(r.text(0));
        t->str1 = r.text(1);
        t->str2 = r.text(2);
        for (const TiXmlElement* me : xmlutil::children(r.child(3))) {
            // The member is added first and filled in place through back(), which stays valid
            // because nothing else is appended until it is read.
            t->members.emplace_back();
            readMember(XmlRow(me), t->members.back());
        }
        // The map takes ownership only when the insertion succeeds. For a repeated id it keeps the
        // earlier team, so the new one must be freed here or it would leak.
        if (!out.emplace(t->id, t).second) delete t;
    }
}
}  // namespace

void CCelebrityBoxConfig::readRoot(const TiXmlElement* root) {
    readTeams(xmlutil::childAt(root, 0), m_celebrity);
    readTeams(xmlutil::childAt(root, 1), m_senior);
}

// ---- HexagonConfig

HexagonItem* HexagonConfig::getHexagonItem(int id) {
    // The result points into the table's own storage, so callers must not delete it.
    for (HexagonItem& h : m_items)
        if (h.id == id) return &h;
    return nullptr;
}

void HexagonConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow r(e);
        // A text "3,,8" becomes 3, 0, 8, since an empty piece counts as zero, while an empty cell
        // gives an empty list.
        m_items.push_back({r.integer(0), datatext::intList(r.text(1))});
    }
}

// ---- ChatRoomConfig

ChatRoomSC* ChatRoomConfig::getChatRoom(const std::string& area) const {
    // The empty case must return first, because front() below needs at least one room. Otherwise
    // an area without an exact text match falls back to the first row of the file.
    if (m_rooms.empty()) return nullptr;
    for (ChatRoomSC* c : m_rooms)
        if (c->area == area) return c;
    return m_rooms.front();
}

void ChatRoomConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow r(e);
        ChatRoomSC* c = new ChatRoomSC();
        m_rooms.push_back(c);
        c->area = r.text(0);
        c->value1 = r.text(1);
        c->value2 = r.text(2);
    }
}
