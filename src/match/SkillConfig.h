#pragma once
// Per skill: its banner name and which of the effect kinds exist, with their
// frame counts and whether they draw above or below the players. Read from
// "ground/skill/skills_config.xml" by attribute position.
#include <array>
#include <string>
#include <vector>

struct SkillSC {
    // Effect groups of three ints (enabled, frame count, on top).
    enum Group { JQ = 0, FLY, FLY_OVER, FO_KEEP, TARGET_PLAYER, KEEP, KEEP_OVER, D_KEEP, G9, AFFECT, G11, kGroups };
    int id = 0;
    std::string name;
    std::array<int, 33> values{};

    bool enabled(int g) const { return values[g * 3] != 0; }
    int frames(int g) const { return values[g * 3 + 1]; }
    bool onTop(int g) const { return g == KEEP_OVER ? values[g * 3 + 1] != 0 : values[g * 3 + 2] != 0; }
    // Whether any group from `first` to the last is enabled.
    bool anyEnabledFrom(int first) const;
};

class SkillConfig {
public:
    static SkillConfig* share();
    static void destroy();
    void load();
    const SkillSC* getSkill(int id) const;
    void clear() {}
    bool isLoaded() const { return mLoaded; }

private:
    SkillConfig() = default;
    bool mLoaded = false;
    std::vector<SkillSC> mSkills;
};
