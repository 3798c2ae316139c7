#pragma once
// One skill use on the pitch: a name banner over the actor and the frame
// animations its table row enables (charge, a flight that follows the ball,
// the landing, lingering effects on the actor, effects on every target).
#include <vector>

#include "eng/Node.h"
#include "match/GameVideo.h"
#include "match/SkillConfig.h"

class SkillAnimation : public eng::Ref {
public:
    enum Slot { BANNER, JQ, FLY, FLY_OVER, FO_KEEP, TARGET_PLAYER, KEEP, D_KEEP, KEEP_OVER, AFFECT, kSlots };

    // Plain allocation; the pitch's list owns it.
    static SkillAnimation* create() { return new SkillAnimation(); }
    ~SkillAnimation() override;

    void setParentNode(eng::Node* parent) { mParent = parent; }
    void createAllNode() {}
    void setSkillEvent(const SkillEvent* e);
    void buildAllSkillAnimation();
    void logicUpdate(float dt);
    void aniOver();

    bool isFinished() const { return mFinished; }
    eng::Node* node(Slot s) const { return mNodes[s]; }
    int flightState() const { return mFlightState; }
    const SkillSC* skill() const { return mSkill; }

    // Times the per-target effects play: never divides by zero.
    static int repeatCount(int duration, int group4Frames, bool targetPlayer);
    // skill id + part + frame number ("00001"...) + ".png".
    static std::string frameName(int skillId, const char* part, int n);

private:
    SkillAnimation() = default;
    eng::Node* buildEffect(Slot slot, int group, float delay, int loops, bool forever, void (SkillAnimation::*done)());
    eng::Node* buildTargets(Slot slot, int group, int loops);
    void removeSlot(Slot s);
    void clearNodeJQ();
    void clearNodeKeepEffect();
    void clearNodeKeepEffectOver();
    void clearNodeFlyOver();
    void buildFlyOver();

    eng::Node* mParent = nullptr;
    const SkillEvent* mEvent = nullptr;
    const SkillSC* mSkill = nullptr;
    bool mFinished = false;
    float mElapsed = 0;
    bool mBannerOnly = false;
    eng::Node* mNodes[kSlots] = {};  // retained while shown
    int mLastFlying = 0;
    int mFlightState = 0;
};
