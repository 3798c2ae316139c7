#include "widgets/MActions.h"

#include <cstdarg>
#include <vector>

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
    void startWithTarget(eng::Node* target) override {
        eng::ActionInterval::startWithTarget(target);
        mStartX = target->getScaleX();
        mStartY = target->getScaleY();
    }
    void update(float t) override {
        if (!_target) return;
        _target->setScaleX(mStartX + (mStartX * mSx - mStartX) * t);
        _target->setScaleY(mStartY + (mStartY * mSy - mStartY) * t);
    }
    ScaleByAction* clone() const override { return create(_duration, mSx, mSy); }

private:
    float mSx = 1.f, mSy = 1.f, mStartX = 1.f, mStartY = 1.f;
};

std::vector<eng::FiniteTimeAction*> collect(eng::FiniteTimeAction* first, va_list ap) {
    std::vector<eng::FiniteTimeAction*> list;
    for (eng::FiniteTimeAction* a = first; a; a = va_arg(ap, eng::FiniteTimeAction*)) list.push_back(a);
    return list;
}

}  // namespace

eng::ActionInterval* MActions::MScaleBy(float d, float sx, float sy) { return ScaleByAction::create(d, sx, sy); }

eng::FiniteTimeAction* MActions::MSpawn(eng::FiniteTimeAction* first, ...) {
    if (!first) return nullptr;
    va_list ap;
    va_start(ap, first);
    std::vector<eng::FiniteTimeAction*> list = collect(first, ap);
    va_end(ap);
    eng::FiniteTimeAction* acc = list[0];
    for (size_t i = 1; i < list.size(); ++i) acc = eng::Spawn::create(acc, list[i]);
    return acc;
}

eng::FiniteTimeAction* MActions::MSequence(eng::FiniteTimeAction* first, ...) {
    if (!first) return nullptr;
    va_list ap;
    va_start(ap, first);
    std::vector<eng::FiniteTimeAction*> list = collect(first, ap);
    va_end(ap);
    eng::FiniteTimeAction* acc = list[0];
    for (size_t i = 1; i < list.size(); ++i) acc = eng::Sequence::create(acc, list[i]);
    return acc;
}
