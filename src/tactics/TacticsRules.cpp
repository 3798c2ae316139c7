/*
 * Pure decisions and arithmetic behind the tactics screens, kept free of drawing. Nearly all of it
 * depends on its arguments alone; optionCountNow reads the live manager level and function table,
 * and GoUpCountdown keeps state between calls. The formation functions all look their id up in one
 * constant table and report failure through null or false. For the countdown, seen() has to be
 * given a renewal time before due() can report it.
 */
#include "tactics/TacticsRules.h"

#include <algorithm>

#include "city/OpenFuncConfig.h"
#include "data/MNetData.h"

namespace tactics {

// The higher threshold is tested first, so reaching level23 gives 3 whatever level20 is. With
// thresholds 10 and 15, level 9 gives 1, level 12 gives 2 and level 15 gives 3.
int optionCount(int lv, int level20, int level23) {
    if (lv >= level23) return 3;
    if (lv >= level20) return 2;
    return 1;
}

int optionCountNow() {
    OpenFuncConfig* f = OpenFuncConfig::share();
    return optionCount(MNetData::share()->mUserInfo.lv, f->openLevel(20), f->openLevel(23));
}

SkillState skillState(bool researched, bool prerequisiteResearched, int departmentLevel, int requiredLevel) {
    if (researched) return kSkillResearched;
    if (!prerequisiteResearched || departmentLevel < requiredLevel) return kSkillLocked;
    return kSkillOpen;
}

// The ramps' 1500 degrees are four whole turns plus 60, so the 60 is taken off here to make the
// full sequence end on a slot. For turns 2, t 3, p 0, q 0 and offset 5 this gives 720 - 60 + 108 +
// 5 = 773; with the ramps 2273, which is six turns and 113 degrees. From rest at 40 the pointer
// stops at 153, 5 past slot 3's 148.
float pointerLongAngle(int turns, int t, int p, float q, float offset) {
    return static_cast<float>((turns * 360 + 1500 - 60) - 1500) +
           (static_cast<float>(t) * kSlotDegrees - (static_cast<float>(p) * kSlotDegrees + q)) + offset;
}

float pointerTotalTurn(int turns, int t, int p, float q, float offset) {
    return 1500.f + pointerLongAngle(turns, t, p, q, offset);
}

// Below the limit the button is off and the text explains why. At or above it the text goes, and
// the button is still off while mid is 5.
GloryButton gloryButton(int vip, int flyLimit, int mid) {
    if (vip < flyLimit) return {false, true};
    return {mid != 5, false};
}

namespace {

struct FormationArt {
    int id;
    const char* develop;
    const char* effect;
    // Last slot of the keeper, backs and midfield; the rest are forwards.
    int lastBack, lastMid;
    float pos[11][2];
};

const FormationArt kFormations[] = {
    {1, "formationDevelop_formation_4_4_2A.png", "formation_effect_4_4_2.png", 4, 8,
     {{78, 202}, {131, 155}, {102, 177}, {56, 179}, {29, 157}, {130, 85}, {100, 106}, {55, 105}, {25, 87},
      {98, 42}, {60, 43}}},
    {5, "formationDevelop_formation_4_3_3.png", "formation_effect_4_3_3.png", 4, 7,
     {{79, 202}, {131, 156}, {102, 179}, {56, 179}, {29, 157}, {131, 104}, {79, 104}, {29, 104}, {131, 43},
      {79, 43}, {29, 43}}},
    {8, "formationDevelop_formation_4_5_1A.png", "formation_effect_4_5_1.png", 4, 9,
     {{79, 202}, {131, 156}, {102, 179}, {56, 179}, {29, 157}, {140, 84}, {116, 104}, {77, 111}, {41, 105},
      {18, 84}, {79, 53}}},
    {12, "formationDevelop_formation_3_5_2.png", "formation_effect_3_5_2.png", 3, 8,
     {{78, 202}, {119, 160}, {79, 175}, {40, 162}, {125, 111}, {79, 113}, {36, 111}, {104, 79}, {56, 79},
      {99, 43}, {60, 43}}},
    {13, "formationDevelop_formation_5_3_2.png", "formation_effect_5_3_2.png", 5, 8,
     {{78, 202}, {139, 160}, {111, 169}, {79, 177}, {47, 171}, {19, 160}, {122, 102}, {77, 111}, {32, 102},
      {103, 53}, {54, 53}}},
};

const FormationArt* art(int id) {
    for (const FormationArt& f : kFormations)
        if (f.id == id) return &f;
    return nullptr;
}

}  // namespace

const char* lightPrefix(int formationId, int slot) {
    const FormationArt* f = art(formationId);
    if (!f || slot < 0 || slot > 10) return nullptr;
    if (slot == 0) return "formation_effect_light_orange_";
    // The bounds are inclusive: in formation 8 slots 1 to 4 are blue, 5 to 9 green, and only slot
    // 10 is red.
    if (slot <= f->lastBack) return "formation_effect_light_blue_";
    if (slot <= f->lastMid) return "formation_effect_light_green_";
    return "formation_effect_light_red_";
}

bool lightPosition(int formationId, int slot, float* x, float* y) {
    const FormationArt* f = art(formationId);
    // On false, x and y are left untouched, so the caller must check the result before using them.
    if (!f || slot < 0 || slot > 10) return false;
    *x = f->pos[slot][0];
    *y = f->pos[slot][1];
    return true;
}

const char* developPicture(int formationId) {
    const FormationArt* f = art(formationId);
    return f ? f->develop : nullptr;
}

const char* effectPicture(int formationId) {
    const FormationArt* f = art(formationId);
    return f ? f->effect : nullptr;
}

float barFraction(int exp, int maxexp) {
    // Tested before the division, since 0 / 0 in float is not a number and clamp would not repair
    // it.
    if (maxexp == 0) return 0.f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(maxexp), 0.f, 1.f);
}

int shownGain(int exp, int extra) {
    const float e = static_cast<float>(exp);
    // The cast drops the fraction: 55 with an extra of 10 is 60.5 and shows 60.
    return static_cast<int>(e + e * (static_cast<float>(extra) / 100.f));
}

void GoUpCountdown::seen(int time, int now) {
    // A future time not yet sent for replaces the armed one. Otherwise a differing time disarms,
    // while the armed time arriving again after it has passed stays armed, so a late due() can
    // still report it.
    if (time > now && time != mFired)
        mArmed = time;
    else if (time != mArmed)
        mArmed = 0;
}

bool GoUpCountdown::due(int now, bool busy) {
    // While busy the time stays armed, so the request is only put off. Armed at 100, it is not due
    // at 99 and is due at 100.
    if (mArmed == 0 || busy || mArmed - now >= 1) return false;
    // Remembering the time stops seen() from arming it again if an answer repeats it.
    mFired = mArmed;
    mArmed = 0;
    return true;
}

}  // namespace tactics
