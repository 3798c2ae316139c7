/*
 * Fills a table of skills from an XML asset and serves its rows by id through one shared object
 * made on first use. load() must succeed before getSkill can find a row, and the row pointers it
 * returns die with destroy().
 */
#include "match/SkillConfig.h"

#include <cstdlib>

#include <tinyxml.h>

#include "framework/XmlUtil.h"
#include "match/MatchAssets.h"

namespace {
SkillConfig* gShared = nullptr;
}

bool SkillSC::anyEnabledFrom(int first) const {
    for (int g = first; g < kGroups; ++g)
        if (enabled(g)) return true;
    return false;
}

SkillConfig* SkillConfig::share() {
    if (!gShared) gShared = new SkillConfig();
    return gShared;
}

void SkillConfig::destroy() {
    delete gShared;
    gShared = nullptr;
}

void SkillConfig::load() {
    // Only a successful parse sets mLoaded, so a failed load can be retried, while a repeated call
    // after success leaves row pointers valid.
    if (mLoaded) return;
    std::string bytes;
    if (!matchassets::loadXml("ground/skill/skills_config.xml", bytes, "SkillConfig")) return;
    TiXmlDocument doc;
    if (!xmlutil::parse(doc, bytes, "ground/skill/skills_config.xml")) return;
    mSkills.clear();
    for (const TiXmlElement* row : xmlutil::children(xmlutil::childAt(doc.RootElement(), 1))) {
        SkillSC s;
        s.id = std::atoi(xmlutil::attrAt(row, 0).c_str());
        s.name = xmlutil::attrAt(row, 1);
        // Value i is attribute i + 2, after id and name: the frame count of group 2, values[7], is
        // attribute 9.
        for (int i = 0; i < 33; ++i) s.values[i] = std::atoi(xmlutil::attrAt(row, i + 2).c_str());
        mSkills.push_back(s);
    }
    mLoaded = true;
}

const SkillSC* SkillConfig::getSkill(int id) const {
    for (const SkillSC& s : mSkills)
        if (s.id == id) return &s;
    return nullptr;
}
