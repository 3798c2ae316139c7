/*
 * Holds two lists read from one XML file, the level rows and the feature rows, and answers
 * questions about them by searching from the front. The gate rests on openLevel: isOpen compares
 * with it, and passGate adds the dialog for a closed feature. readRoot appends to both lists, so
 * they must be empty before a file is read again.
 */
#include "city/OpenFuncConfig.h"

#include <cstdlib>

#include "eng/Log.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "widgets/DialogOps.h"

namespace {
constexpr const char* kTag = "OpenFuncConfig";
// The fewest children a row needs to be read; further children are ignored.
constexpr size_t kLimitCells = 4;
constexpr size_t kFuncCells = 3;
}  // namespace

// The pointer leads into the vector, so it is good only until the table is cleared or rows are
// added.
OpenFunc* OpenFuncConfig::getOpenFunc(int id) {
    for (OpenFunc& f : m_funcs)
        if (f.id == id) return &f;
    return nullptr;
}

// The match is exact: with rows for levels 5 and 8, asking for 7 gives null, not the row for 5.
OpenFuncLimit* OpenFuncConfig::getOpenFuncLimit(int level) {
    for (OpenFuncLimit& l : m_limits)
        if (l.level == level) return &l;
    return nullptr;
}

int OpenFuncConfig::isLevelExsits(int level) const {
    for (const OpenFuncLimit& l : m_limits)
        if (l.level == level) return 1;
    return 0;
}

int OpenFuncConfig::openLevel(int id) {
    if (const OpenFunc* f = getOpenFunc(id)) return f->level;
    ENG_LOGW(kTag, "no function-open row for %d: taken as open", id);
    return 0;
}

// The row's own level counts as open: for a row at level 10, manager level 9 gives false and 10
// gives true.
bool OpenFuncConfig::isOpen(int id, int managerLevel) { return managerLevel >= openLevel(id); }

bool OpenFuncConfig::passGate(int id, int managerLevel) {
    if (isOpen(id, managerLevel)) return true;
    MLanguage* lang = MLanguage::share();
    // The level in the text comes from the same openLevel the gate used, so the dialog can't
    // disagree with the check.
    const std::string text = lang->getLocalLang("c_playerSkill_notOpen") + lang->getLocalLang("c_playerSkill_OpenLv") +
                             Utils::longtostr(openLevel(id)) + lang->getLocalLang("c_playerSkill_Lv");
    DialogOps::showDialogWithString(DialogOps::root(), text.c_str());
    return false;
}

void OpenFuncConfig::clear() {
    m_limits.clear();
    m_funcs.clear();
}

void OpenFuncConfig::readRoot(const TiXmlElement* root) {
    const TiXmlElement* levels = xmlutil::childAt(root, 0);
    // The feature list is found by its place, as the element right after the level list; the tag
    // names are not looked at.
    const TiXmlElement* features = levels ? levels->NextSiblingElement() : nullptr;
    for (const TiXmlElement* e : xmlutil::children(levels)) {
        XmlRow row(e);
        // Tested before any cell is read, since the code below takes cells 0 to 3 without further
        // checks. A short row costs only itself.
        if (row.size() < kLimitCells) {
            ENG_LOGW(kTag, "level row %d has %zu of %zu children: skipped", static_cast<int>(m_limits.size()),
                     row.size(), kLimitCells);
            continue;
        }
        OpenFuncLimit l;
        l.level = row.integer(0);
        // Empty pieces are dropped, so "3,,7" gives 3 and 7; without the test the gap would become
        // feature id 0.
        for (const std::string& id : Utils::split(row.text(1), ","))
            if (!id.empty()) l.ids.push_back(std::atoi(id.c_str()));
        l.wingImage = row.text(2);
        l.panelImage = row.text(3);
        m_limits.push_back(std::move(l));
    }
    for (const TiXmlElement* e : xmlutil::children(features)) {
        XmlRow row(e);
        if (row.size() < kFuncCells) {
            ENG_LOGW(kTag, "feature row %d has %zu of %zu children: skipped", static_cast<int>(m_funcs.size()),
                     row.size(), kFuncCells);
            continue;
        }
        OpenFunc f;
        f.id = row.integer(0);
        f.name = row.text(1);
        f.level = row.integer(2);
        m_funcs.push_back(std::move(f));
    }
}
