/*
 * Loads the award texts into rows grouped by award type and finds them again by type and key.
 * readRoot turns a section's element name into its number through typeOfSection and stores the
 * rows under it, and getAwardItem scans those rows in file order. The table owns the rows, so
 * pointers handed out end with clear.
 */
#include "data/AwardConfig.h"

namespace {
// A name's position is its award type, "pei" being 3, so inserting or reordering entries would
// renumber the types.
const char* const kSections[] = {"member_exit", "pei_first",  "pei_s_upLv", "pei",        "chapt",
                                 "manager_upLv", "build",     "race",       "UpStar",     "sign_member",
                                 "cup_fail_1",  "cup_fail_2", "league_up",  "league_down", "formation_up"};
}

int AwardConfig::typeOfSection(const std::string& element) {
    for (int i = 0; i < static_cast<int>(sizeof(kSections) / sizeof(kSections[0])); ++i)
        if (element == kSections[i]) return i;
    return -1;
}

AC_AwardItem* AwardConfig::getAwardItem(int type, const std::string& key) const {
    auto it = m_sections.find(type);
    if (it == m_sections.end()) return nullptr;
    for (AC_AwardItem* row : it->second)
        if (row->key == key) return row;
    return nullptr;
}

void AwardConfig::clear() {
    for (auto& kv : m_sections) DeletePointerFromVector(kv.second);
    m_sections.clear();
}

void AwardConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* section : xmlutil::children(root)) {
        int type = typeOfSection(section->ValueStr());
        if (type < 0 || m_sections.count(type)) continue;  // the first section of a name stays
        // This creates the entry even when the section has no rows, so an empty section also
        // blocks a later one of its name.
        std::vector<AC_AwardItem*>& rows = m_sections[type];
        for (const TiXmlElement* e : xmlutil::children(section)) {
            XmlRow row(e);
            AC_AwardItem* item = new AC_AwardItem();
            item->key = row.text(0);
            item->text = row.text(1);
            rows.push_back(item);
        }
    }
}
