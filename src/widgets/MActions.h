#pragma once
// Shortcuts that return the engine action of the same meaning.
#include "eng/Actions.h"

class MActions {
public:
    static eng::MoveTo* MMoveTo(float d, const eng::Vec2& p) { return eng::MoveTo::create(d, p); }
    static eng::MoveBy* MMoveBy(float d, const eng::Vec2& p) { return eng::MoveBy::create(d, p); }
    static eng::ScaleTo* MScaleTo(float d, float s) { return eng::ScaleTo::create(d, s); }
    // Multiplies the scale the node has when the action starts.
    static eng::ActionInterval* MScaleBy(float d, float sx, float sy);
    static eng::RotateTo* MRotateTo(float d, float angle) { return eng::RotateTo::create(d, angle); }
    static eng::RotateBy* MRotateBy(float d, float angle) { return eng::RotateBy::create(d, angle); }
    static eng::JumpTo* MJumpTo(float d, const eng::Vec2& p, float height, int jumps) {
        return eng::JumpTo::create(d, p, height, jumps);
    }
    static eng::JumpBy* MJumpBy(float d, const eng::Vec2& p, float height, int jumps) {
        return eng::JumpBy::create(d, p, height, jumps);
    }
    static eng::DelayTime* MDelayTime(float d) { return eng::DelayTime::create(d); }
    static eng::OrbitCamera* MOrbitCamera(float d, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                          float angleX, float deltaAngleX) {
        return eng::OrbitCamera::create(d, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    }
    static eng::RepeatForever* MRepeatForever(eng::ActionInterval* a) { return eng::RepeatForever::create(a); }

    // Lists end with a null action; a null first action gives null. The
    // actions are folded from the left, two at a time.
    static eng::FiniteTimeAction* MSpawn(eng::FiniteTimeAction* first, ...);
    static eng::FiniteTimeAction* MSequence(eng::FiniteTimeAction* first, ...);
};
