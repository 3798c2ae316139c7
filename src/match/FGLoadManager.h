#pragma once
// The match's sprite sheets for the staged loader: the four phase-animation
// sheets, one skill sheet per loader frame, and the region table of the small
// interface atlas (the bars over the players' heads).
#include <map>
#include <string>

#include "match/MatchAssets.h"

class FGLoadManager {
public:
    static FGLoadManager* share();
    static void destroy();

    void loadAnimation();
    void loadOffAnimation();
    // One sheet per call, in the order of the replay store's skill ids.
    void loadSkillAnimation();
    void loadOffSkillAnimation();
    // Every skill sheet at once (tools and tests).
    void loadAllSkillAnimations();

    void loadFrameData() { loadFrameDataByPath("ground/pack_ui_componentsV4.xml", 1); }
    void loadFrameDataByPath(const std::string& path, int keep);
    void loadOffFrameData();
    const Frame_Data* getFrameData(const std::string& name) const;
    void addFrameData(const std::string& name, const Frame_Data& data);
    const std::string& getAtlasPath() const { return mAtlas; }
    size_t skillIndex() const { return mSkillIndex; }

    static std::string skillSheet(int id) { return "ground/skill/skill_" + std::to_string(id) + ".plist"; }

private:
    FGLoadManager() = default;
    std::map<std::string, Frame_Data> mFrames;
    std::string mAtlas;
    size_t mSkillIndex = 0;
};
