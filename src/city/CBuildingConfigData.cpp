#include "city/CBuildingConfigData.h"

#include <cstdlib>
#include <vector>

#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"

namespace {

constexpr const char* kTag = "CBuildingConfigData";

// "kind:key:count,kind:key:count": entry i is the cost of level i + 2. An
// entry of fewer than three parts stores nothing but keeps its level.
template <class Store>
void readCosts(const std::string& text, Store store) {
    std::vector<std::string> entries = Utils::split(text, ",");
    for (size_t i = 0; i < entries.size(); ++i) {
        std::vector<std::string> parts = Utils::split(entries[i], ":");
        if (parts.size() < 3) continue;
        store(static_cast<int>(i) + 2, parts);
    }
}

}  // namespace

SBuildingConfig* CBuildingConfigData::getBuildingConfig(int id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : it->second;
}

void CBuildingConfigData::clear() { DeletePointerFromMap<int, SBuildingConfig>(m_rows); }

void CBuildingConfigData::readRoot(const TiXmlElement* root) {
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(root, 0))) {
        XmlRow row(e);
        // The id, the name and the three cost lists are what the row is for.
        if (row.text(0).empty() || row.text(1).empty() || !row.child(5) || !row.child(6) || !row.child(7)) {
            ENG_LOGW(kTag, "building row '%s' lacks its id, name or cost lists: skipped", row.text(0).c_str());
            continue;
        }
        auto* c = new SBuildingConfig();
        c->id = datatext::toIntTrunc(row.text(0));
        c->name = row.text(1);
        c->value1 = std::atoi(row.text(2).c_str());
        c->value2 = std::atoi(row.text(3).c_str());
        readCosts(row.text(5), [c](int lv, const std::vector<std::string>& p) { c->qiubiCost[lv] = std::atoi(p[2].c_str()); });
        readCosts(row.text(6), [c](int lv, const std::vector<std::string>& p) { c->yanjiuCost[lv] = std::atoi(p[2].c_str()); });
        readCosts(row.text(7), [c](int lv, const std::vector<std::string>& p) {
            c->itemCost[lv] = std::make_pair(std::atoi(p[1].c_str()), std::atoi(p[2].c_str()));
        });
        auto it = m_rows.find(c->id);
        if (it != m_rows.end()) {
            delete it->second;  // a later row of the same id replaces the earlier one
            it->second = c;
        } else {
            m_rows[c->id] = c;
        }
    }
}
