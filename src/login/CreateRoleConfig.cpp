/*
 * Fills the avatar list, the name parts and the forbidden words from XML, and answers the lookups
 * of the creation screen. The avatar entries are allocated in readRoot and owned by the config
 * until clear.
 */
#include "login/CreateRoleConfig.h"

#include <cstdlib>
#include <cstring>

#include "framework/Utils.h"

namespace {
// The sign is tested before the cast, since -1 as a size_t would be a huge index.
std::string at(const std::vector<std::string>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : std::string();
}

// A random index into a list of n (n > 0).
int randomIndex(size_t n) {
    // For n = 3 the draw lies between 0 and 2. The clamp below holds the result inside the list;
    // an empty list has no valid index, so callers test for that first.
    int i = static_cast<int>(Utils::random(0, static_cast<double>(n) - 1));
    return i < 0 ? 0 : (static_cast<size_t>(i) >= n ? static_cast<int>(n) - 1 : i);
}
}  // namespace

void CreateRoleConfig::clear() {
    DeletePointerFromVector(mPlayers);
    mSurnames.clear();
    mNames.clear();
}

void CreateRoleConfig::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        const char* tag = e->Value();
        if (std::strcmp(tag, "member") == 0) {
            XmlRow row(e);
            auto* p = new IniPlayer();
            p->id = row.integer(0);
            p->name = row.text(1);
            p->text1 = row.text(2);
            p->text2 = row.text(3);
            p->type = row.integer(4);
            mPlayers.push_back(p);
        } else if (std::strcmp(tag, "xing") == 0) {
            mSurnames = Utils::split(xmlutil::text(e), ",");
        } else if (std::strcmp(tag, "ming") == 0) {
            mNames = Utils::split(xmlutil::text(e), ",");
        }
    }
}

std::string CreateRoleConfig::getSurname(int i) const { return at(mSurnames, i); }

std::string CreateRoleConfig::getName(int i) const { return at(mNames, i); }

std::string CreateRoleConfig::getRandomName() const {
    // An empty list adds nothing, so the name may be one part alone or "".
    std::string name;
    if (!mSurnames.empty()) name += mSurnames[static_cast<size_t>(randomIndex(mSurnames.size()))];
    if (!mNames.empty()) name += mNames[static_cast<size_t>(randomIndex(mNames.size()))];
    return name;
}

std::string CreateRoleConfig::getIniPlayerName(int id) const {
    for (const IniPlayer* p : mPlayers)
        if (p->id == id) return p->name;
    return std::string();
}

void MaskWords::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(root)) {
        // Clearing for every child makes the last one win; a root without children leaves the
        // former words in place.
        mWords.clear();
        for (const std::string& w : Utils::split(xmlutil::text(e), ","))
            if (!w.empty()) mWords.push_back(w);
    }
}

const std::string* MaskWords::findIn(const std::string& name) const {
    // The result points into mWords and is valid only until the list is cleared or read again.
    for (const std::string& w : mWords)
        if (name.find(w) != std::string::npos) return &w;
    return nullptr;
}
