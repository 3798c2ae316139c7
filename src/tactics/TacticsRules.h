#pragma once
// The tactics department's rules as plain functions, apart from the screens
// that draw them: the entry's option count, a skill panel's state, the
// turntable's pointer, the glory-area button, the formation lights, the
// experience bars and the training countdown.

namespace tactics {

constexpr int kBuildingId = 106;  // the tactics department in the city

// How many options the entry lists: formation research always, skill
// research from the level of function 20, the position guide from the
// level of function 23.
int optionCount(int managerLevel, int level20, int level23);
// The same from the function-open table and the manager level now.
int optionCountNow();

// A skill panel: 2 researched; 0 when its prerequisite is not researched
// or the department is below the level it asks; else 1 researchable.
enum SkillState { kSkillLocked = 0, kSkillOpen = 1, kSkillResearched = 2 };
SkillState skillState(bool researched, bool prerequisiteResearched, int departmentLevel, int requiredLevel);

// The long middle turn of the pointer (degrees) for a draw onto slot t
// after a draw onto slot p with offset q; the ramps around it add 1500.
float pointerLongAngle(int turns, int t, int p, float q, float offset);
// What the whole sequence turns: the ramps and the long turn.
float pointerTotalTurn(int turns, int t, int p, float q, float offset);
constexpr float kPointerRest = 40.f;  // rotation 40 + 36 i points at slot i
constexpr float kSlotDegrees = 36.f;

// The glory-area button and its VIP text.
struct GloryButton {
    bool enabled;
    bool limitTextShown;
};
GloryButton gloryButton(int vip, int flyLimit, int mid);

// The light frame prefix of ball slot k (0..10) of a formation; null when
// the formation or the slot has none.
const char* lightPrefix(int formationId, int slot);
// The centre of ball slot k on the effect picture (x right, y down from its
// top-left); false when the formation has no table.
bool lightPosition(int formationId, int slot, float* x, float* y);
// The picture of a formation on the research panels and on the effect
// screen; null for a formation without one.
const char* developPicture(int formationId);
const char* effectPicture(int formationId);

// An experience bar's fraction: 0 for a maximum of 0, else clamped to 0..1.
float barFraction(int exp, int maxexp);

// The gain shown after a match: exp + exp * extra / 100, in single
// precision, integer part.
int shownGain(int exp, int extra);

// The countdown to the renewal of the opponents: one goUp per renewal time.
// A time is armed when an answer brings it while it still lies ahead; it is
// due once the server clock has reached it, unless a goUp is already queued
// or on the wire. A time of 0, one already past when it arrived, and one
// already sent for, are never due.
class GoUpCountdown {
public:
    void seen(int time, int now);
    bool due(int now, bool busy);
    int armed() const { return mArmed; }

private:
    int mArmed = 0;
    int mFired = 0;
};

}  // namespace tactics
