/*
 * Supplies the shortcuts that need more than a forwarding call: a relative scale action, and
 * parallel or sequential groups built from argument lists of any length.
 */
#include "widgets/MActions.h"

#include <cstdarg>

#include "eng/Node.h"

namespace {

// The engine has no relative scale action; this one scales from the node's
// scale at start to that scale times (sx, sy).
class ScaleByAction : public eng::ActionInterval {
public:
    static ScaleByAction* create(float d, float sx, float sy) {
        auto* a = new ScaleByAction();
        a->initWithDuration(d);
        a->mSx = sx;
        a->mSy = sy;
        a->autorelease();
        return a;
    }
    // The start scale is read here, not in create(), so the action works from whatever scale the
    // node has when it begins, and a second run multiplies again.
    void startWithTarget(eng::Node* target) override {
        eng::ActionInterval::startWithTarget(target);
        mStartX = target->getScaleX();
        mStartY = target->getScaleY();
    }
    void update(float t) override {
        if (!_target) return;
        // Linear from start to start times factor: a scale of 2 with factor 1.5 is 2.5 at t = 0.5
        // and 3 at the end.
        _target->setScaleX(mStartX + (mStartX * mSx - mStartX) * t);
        _target->setScaleY(mStartY + (mStartY * mSy - mStartY) * t);
    }
    // Copies the duration and factors only; the clone reads its own start scale when it is
    // started.
    ScaleByAction* clone() const override { return create(_duration, mSx, mSy); }

private:
    float mSx = 1.f, mSy = 1.f, mStartX = 1.f, mStartY = 1.f;
};

// Folds a null-terminated list from the left, two at a time.
template <class Pair>
eng::FiniteTimeAction* foldLeft(eng::FiniteTimeAction* first, va_list ap, Pair pair) {
    // For a, b, c the result is pair(pair(a, b), c); a single action comes back unwrapped. The
    // list must end with a null pointer, or va_arg reads past the arguments.
    eng::FiniteTimeAction* acc = first;
    for (auto* a = va_arg(ap, eng::FiniteTimeAction*); a; a = va_arg(ap, eng::FiniteTimeAction*)) acc = pair(acc, a);
    return acc;
}

}  // namespace

eng::ActionInterval* MActions::MScaleBy(float d, float sx, float sy) { return ScaleByAction::create(d, sx, sy); }

eng::FiniteTimeAction* MActions::MSpawn(eng::FiniteTimeAction* first, ...) {
    if (!first) return nullptr;
    va_list ap;
    va_start(ap, first);
    eng::FiniteTimeAction* all =
        foldLeft(first, ap, [](eng::FiniteTimeAction* a, eng::FiniteTimeAction* b) { return eng::Spawn::create(a, b); });
    va_end(ap);
    return all;
}

eng::FiniteTimeAction* MActions::MSequence(eng::FiniteTimeAction* first, ...) {
    if (!first) return nullptr;
    va_list ap;
    va_start(ap, first);
    eng::FiniteTimeAction* all = foldLeft(
        first, ap, [](eng::FiniteTimeAction* a, eng::FiniteTimeAction* b) { return eng::Sequence::create(a, b); });
    va_end(ap);
    return all;
}
