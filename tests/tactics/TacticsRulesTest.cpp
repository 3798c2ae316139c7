// The department's rules apart from its screens: option counts, panel
// states, the turntable pointer, the glory-area button, the light prefixes,
// the bars and the training countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tactics/TacticsRules.h"

using namespace tactics;

TEST(TacticsRules, OptionCountByManagerLevel) {
    struct Case {
        int lv, l20, l23, n;
    } cases[] = {
        {9, 10, 20, 1}, {10, 10, 20, 2}, {19, 10, 20, 2}, {20, 10, 20, 3},
        {15, 20, 12, 3},  // open function 23 below 20's level: the guide still opens the third row
        {1, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        EXPECT_EQ(optionCount(c.lv, c.l20, c.l23), c.n);
    }
}

TEST(TacticsRules, SkillPanelState) {
    struct Case {
        const char* name;
        bool researched, prereq;
        int dept, required;
        SkillState state;
    } cases[] = {
        {"researched", true, false, 0, 9, kSkillResearched},  // the researched test comes first
        {"open", false, true, 3, 3, kSkillOpen},
        {"prerequisite missing", false, false, 5, 1, kSkillLocked},
        {"department too low", false, true, 2, 3, kSkillLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(skillState(c.researched, c.prereq, c.dept, c.required), c.state);
    }
}

TEST(TacticsRules, PointerComesToRestOnTheDrawnSlot) {
    struct Case {
        int turns, t, p;
        float q, offset;
    } cases[] = {
        {2, 0, 0, 0, 0}, {5, 9, 0, 0, 15.5f}, {3, 3, 0, 0, -15}, {4, 7, 3, -15, 12}, {2, 0, 9, 15.9f, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " after " + std::to_string(c.p));
        const float total = pointerTotalTurn(c.turns, c.t, c.p, c.q, c.offset);
        EXPECT_FLOAT_EQ(total, 360.f * (c.turns + 4) + 36.f * (c.t - c.p) + c.offset - c.q);
        EXPECT_GT(pointerLongAngle(c.turns, c.t, c.p, c.q, c.offset), 0.f);  // always clockwise
        // From slot p's rest (with its offset), the pointer ends on slot t's.
        const float start = kPointerRest + 36.f * c.p + c.q;
        const float end = std::fmod(start + total, 360.f);
        EXPECT_NEAR(end, std::fmod(kPointerRest + 36.f * c.t + c.offset + 720.f, 360.f), 1e-3);
    }
    // Targets 3 then 7: the second draw turns 144 more than whole turns.
    EXPECT_FLOAT_EQ(pointerTotalTurn(2, 7, 3, 4, 9), 360.f * 6 + 144 + 5);
}

TEST(TacticsRules, GloryAreaButton) {
    struct Case {
        int vip, limit, mid;
        bool enabled, text;
    } cases[] = {
        {2, 3, 1, false, true}, {3, 3, 1, true, false}, {3, 3, 5, false, false}, {9, 0, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vip) + "/" + std::to_string(c.limit) + " in " + std::to_string(c.mid));
        const GloryButton g = gloryButton(c.vip, c.limit, c.mid);
        EXPECT_EQ(g.enabled, c.enabled);
        EXPECT_EQ(g.limitTextShown, c.text);
    }
}

TEST(TacticsRules, LightPrefixByLine) {
    const char* o = "formation_effect_light_orange_";
    const char* b = "formation_effect_light_blue_";
    const char* g = "formation_effect_light_green_";
    const char* r = "formation_effect_light_red_";
    struct Case {
        int formation;
        const char* bySlot[11];
    } cases[] = {
        {1, {o, b, b, b, b, g, g, g, g, r, r}},  {5, {o, b, b, b, b, g, g, g, r, r, r}},
        {8, {o, b, b, b, b, g, g, g, g, g, r}},  {12, {o, b, b, b, g, g, g, g, g, r, r}},
        {13, {o, b, b, b, b, b, g, g, g, r, r}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 11; ++k) {
            SCOPED_TRACE(std::to_string(c.formation) + " slot " + std::to_string(k));
            ASSERT_NE(lightPrefix(c.formation, k), nullptr);
            EXPECT_STREQ(lightPrefix(c.formation, k), c.bySlot[k]);
        }
    EXPECT_EQ(lightPrefix(2, 0), nullptr);  // a formation without lights
    EXPECT_EQ(lightPrefix(1, 11), nullptr);
    EXPECT_EQ(lightPrefix(1, -1), nullptr);
}

TEST(TacticsRules, BarFractionGuardsZeroAndClamps) {
    EXPECT_FLOAT_EQ(barFraction(5, 0), 0.f);
    EXPECT_FLOAT_EQ(barFraction(50, 100), 0.5f);
    EXPECT_FLOAT_EQ(barFraction(150, 100), 1.f);
    EXPECT_FLOAT_EQ(barFraction(-5, 100), 0.f);
    EXPECT_FLOAT_EQ(barFraction(5, -10), 0.f);
    EXPECT_EQ(shownGain(15, 50), 22);
    EXPECT_EQ(shownGain(15, 0), 15);
}

TEST(TacticsRules, CountdownSendsOncePerRenewalTime) {
    GoUpCountdown c;
    c.seen(0, 100);
    EXPECT_FALSE(c.due(200, false));  // 0: nothing
    c.seen(90, 100);
    EXPECT_FALSE(c.due(100, false));  // already past when it came
    c.seen(101, 100);
    EXPECT_FALSE(c.due(100, false));  // one second ahead
    EXPECT_FALSE(c.due(101, true));   // a goUp already on its way
    EXPECT_TRUE(c.due(101, false));
    EXPECT_FALSE(c.due(102, false));
    c.seen(101, 101);  // the same time again
    EXPECT_FALSE(c.due(105, false));
    c.seen(200, 150);  // a new one
    EXPECT_TRUE(c.due(200, false));
}
