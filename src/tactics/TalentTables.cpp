/*
 * Loads the talent tree and the effect texts into objects owned by their configs. Talents are
 * sorted by family into three vectors as they are read, so a screen can take one family in file
 * order or search all of them by id. Each readRoot checks the row's length first and allocates
 * only for rows it keeps. Returned pointers last until clear() or the config's end.
 */
#include "tactics/TalentTables.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"

GAME_LOADER_WORK(SkillTalentConfig, [] { SkillTalentConfig::share()->load(); });
GAME_LOADER_WORK(TalentLevelDescConfig, [] { TalentLevelDescConfig::share()->load(); });

namespace {

int number(const XmlRow& row, size_t n) { return datatext::toIntTrunc(row.text(n)); }

// Part `n` of a colon text as a number, 0 when the text is "0" or too short.
int colonPart(const std::string& cell, size_t n) {
    // Parts count from 0: part 2 of "4:7:12" is 12, and part 2 of "4:7" is 0.
    if (cell == "0") return 0;
    const std::vector<std::string> parts = Utils::split(cell, ":");
    return parts.size() > n ? datatext::toIntTrunc(parts[n]) : 0;
}

// One more than the highest cell index read below, so it has to grow if a further cell is read.
constexpr size_t kTalentCells = 10;
constexpr size_t kDescCells = 4;

}  // namespace

const std::vector<SkillTalentItem*>& SkillTalentConfig::family(int f) const {
    // An out-of-range family still needs something a reference can bind to; the static empty
    // vector outlives every call.
    static const std::vector<SkillTalentItem*> kNone;
    return f >= 1 && f <= kFamilies ? m_families[f - 1] : kNone;
}

// If an id occurs twice, the lower family wins, and within a family the earlier row.
SkillTalentItem* SkillTalentConfig::getSkillTalentItem(int id) const {
    for (const std::vector<SkillTalentItem*>& v : m_families)
        for (SkillTalentItem* t : v)
            if (t->id == id) return t;
    return nullptr;
}

void SkillTalentConfig::clear() {
    for (std::vector<SkillTalentItem*>& v : m_families) DeletePointerFromVector(v);
}

void SkillTalentConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < kTalentCells) {
            ENG_LOGW("SkillTalentConfig", "talent row with %d cells skipped (%d needed)", static_cast<int>(row.size()),
                     static_cast<int>(kTalentCells));
            continue;
        }
        const int type = number(row, 2);
        // Checked before the allocation, so a dropped row leaks nothing, and before type - 1 is
        // used as an index: family 4 would lie past the end of the array.
        if (type < 1 || type > kFamilies) {
            ENG_LOGW("SkillTalentConfig", "talent %s of family %d dropped", row.text(0).c_str(), type);
            continue;
        }
        auto* t = new SkillTalentItem();
        t->id = number(row, 0);
        t->name = row.text(1);
        t->type = type;
        t->icon = row.text(3);
        t->text = row.text(4);
        t->needLevel = colonPart(row.text(5), 2);
        const std::string pre = row.text(6);
        // Both parts must be there for a prerequisite to count. "1005:2" asks for talent 1005 at
        // value 2; "0" or a lone id leaves both fields at 0, meaning none.
        if (Utils::split(pre, ":").size() >= 2) {
            t->preId = colonPart(pre, 0);
            t->preLevel = colonPart(pre, 1);
        }
        t->maxValue = number(row, 7);
        t->gridPos = number(row, 8);
        t->step = number(row, 9);
        m_families[type - 1].push_back(t);
    }
}

TalentLevelDescSC* TalentLevelDescConfig::getTalentLevelDesc(int id) const {
    for (TalentLevelDescSC* r : m_rows)
        if (r->id == id) return r;
    return nullptr;
}

void TalentLevelDescConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        XmlRow row(e);
        if (row.size() < kDescCells) {
            ENG_LOGW("TalentLevelDescConfig", "effect row with %d cells skipped (%d needed)",
                     static_cast<int>(row.size()), static_cast<int>(kDescCells));
            continue;
        }
        auto* r = new TalentLevelDescSC();
        r->id = number(row, 0);
        // Cells 1 to 3 go to indexes 0 to 2, so the text for value v is text[v - 1].
        for (size_t i = 0; i < 3; ++i) r->text[i] = row.text(i + 1);
        m_rows.push_back(r);
    }
}
