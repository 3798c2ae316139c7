/*
 * Loads the commentary table from XML once and looks entries up by id. Elements and attributes are
 * read by position, so their order in the file matters and their names do not.
 */
#include "match/ReportConfig.h"

#include <cstdlib>

#include <tinyxml.h>

#include "framework/XmlUtil.h"
#include "match/MatchAssets.h"

namespace {
ReportConfig* gShared = nullptr;
}

ReportConfig* ReportConfig::share() {
    if (!gShared) gShared = new ReportConfig();
    return gShared;
}

void ReportConfig::destroy() {
    delete gShared;
    gShared = nullptr;
}

void ReportConfig::load() {
    if (mLoaded) return;
    std::string bytes;
    if (!matchassets::loadXml("ground/turist_report.xml", bytes, "ReportConfig")) return;
    TiXmlDocument doc;
    if (!xmlutil::parse(doc, bytes, "ground/turist_report.xml")) return;
    mItems.clear();
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(doc.RootElement(), 0))) {
        ReportItem item;
        item.id = std::atoi(xmlutil::attrAt(e, 0).c_str());
        item.second = std::atoi(xmlutil::attrAt(e, 1).c_str());
        item.firstMarker = xmlutil::attrAt(e, 2);
        item.secondMarker = xmlutil::attrAt(e, 3);
        for (const TiXmlElement* line : xmlutil::children(e)) item.lines.push_back({xmlutil::attrAt(line, 0)});
        // With a repeated id the later entry replaces the earlier one.
        mItems[item.id] = item;
    }
    // Set only after a full read, so the early returns above leave a retry open.
    mLoaded = true;
}

// Null for an unknown id; otherwise the pointer stays valid until destroy.
const ReportItem* ReportConfig::getReportItem(int id) const {
    auto it = mItems.find(id);
    return it == mItems.end() ? nullptr : &it->second;
}
