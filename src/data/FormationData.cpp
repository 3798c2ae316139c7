/*
 * Loads the formation table and answers lookups over it. readRoot turns each XML row into a
 * heap-allocated layout or method, and the two vectors own these until clear. A layout stores
 * method ids, not pointers, so getLayoutMethodByIndex resolves an id at the time of the call and
 * the order of rows in the file does not matter.
 */
#include "data/FormationData.h"

#include "data/TextUtil.h"

namespace {

// "slot|name|line|x|y,slot|..." ; the first slot of a number stays.
void readSlots(const std::string& list, std::map<std::string, FPosition>& out) {
    // An empty cell leaves the map empty, so no default slot 0 gets filed.
    if (list.empty()) return;
    for (const std::string& group : datatext::split(list, ',')) {
        std::vector<std::string> p = datatext::split(group, '|');
        FPosition pos;
        pos.slot = datatext::toInt(p[0]);
        if (p.size() > 1) pos.name = p[1];
        if (p.size() > 2) pos.line = datatext::toInt(p[2]);
        if (p.size() > 3) pos.x = datatext::toInt(p[3]);
        if (p.size() > 4) pos.y = datatext::toInt(p[4]);
        // The key is text, so walking the map gives "1", "10", "11", "2", not the numeric order.
        out.emplace(datatext::key(pos.slot), pos);
    }
}

}  // namespace

LayoutType* FormationData::getLayoutType(int id) const {
    for (LayoutType* l : m_layouts)
        if (l->id == id) return l;
    return nullptr;
}

LayoutMethod* FormationData::getLayoutMethodByID(int id) const {
    for (LayoutMethod* m : m_methods)
        if (m->id == id) return m;
    return nullptr;
}

// With methods {4, 7, 9}, method 9 gives 2. A result of 0 can mean the first method, an unlisted
// method or an unknown layout.
int FormationData::getLayoutMethodIndexByID(int layout, int method) const {
    const LayoutType* l = getLayoutType(layout);
    if (!l) return 0;
    for (size_t i = 0; i < l->methods.size(); ++i)
        if (l->methods[i] == method) return static_cast<int>(i);
    return 0;
}

LayoutMethod* FormationData::getLayoutMethodByIndex(int layout, int index) const {
    const LayoutType* l = getLayoutType(layout);
    if (!l || index < 0 || static_cast<size_t>(index) >= l->methods.size()) return nullptr;
    // Null also when the layout lists an id that has no layoutMethod row.
    return getLayoutMethodByID(l->methods[index]);
}

int FormationData::getCurformationMethodNumber(int layout) const {
    const LayoutType* l = getLayoutType(layout);
    return l ? static_cast<int>(l->methods.size()) : 0;
}

void FormationData::addLayoutType(LayoutType* layout) {
    if (layout) m_layouts.push_back(layout);
}

// Pointers handed out by the getters must not be used after this.
void FormationData::clear() {
    DeletePointerFromVector(m_layouts);
    DeletePointerFromVector(m_methods);
}

void FormationData::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (e->ValueStr() == "layoutType") {
            LayoutType* l = new LayoutType();
            l->id = row.integer(0);
            l->name = row.text(1);
            l->lines = datatext::intList(row.text(2));
            l->text = row.text(3);
            l->methods = datatext::intList(row.text(4));
            readSlots(row.text(5), l->showPositions);
            readSlots(row.text(6), l->readyPositions);
            addLayoutType(l);
        } else if (e->ValueStr() == "layoutMethod") {
            LayoutMethod* m = new LayoutMethod();
            m->id = row.integer(0);
            m->name = row.text(1);
            m->desc = row.text(2);
            m_methods.push_back(m);
        }
    }
}
