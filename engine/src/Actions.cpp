/*
 * Animates nodes over time: an action captures a start state from its target, then writes an
 * interpolated state to it as time passes. ActionManager::update() steps each unpaused action; an
 * interval action adds the frame time to its elapsed seconds and turns them into a fraction from 0
 * to 1 for update(). Sequences, spawns and repeats pass seconds on to their children, and easings
 * bend the fraction before their inner action sees it. startWithTarget() has to come before
 * stepping, and stop() clears the target, which running composites check to notice that a callback
 * ended them. Objects from create() are autoreleased, so the manager and the composites retain
 * what they hold.
 */
#include "eng/Actions.h"

#include <algorithm>
#include <cmath>

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "FrameTime.h"

namespace eng {
namespace {
constexpr double kEps = kActionTimeEpsilon;

// Leaves the new object owned by the autorelease pool alone, so whoever keeps it must retain it,
// as Sequence::init() and ActionManager::addAction() do.
template <class T>
T* autoreleased(T* obj) {
    obj->autorelease();
    return obj;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    v = std::round(std::clamp(v, 0.f, 255.f));
    return static_cast<uint8_t>(v);
}

// Clones each action; empty when one cannot be cloned.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& in) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : in) {
        auto* c = static_cast<FiniteTimeAction*>(a->clone());
        // The empty result is ambiguous for an empty input, so callers compare sizes: 0 of 0 is a
        // successful clone, 0 of 3 a failure. Clones already made are left to the autorelease
        // pool.
        if (!c) return {};
        out.push_back(c);
    }
    return out;
}
}  // namespace

// ---- Action ----

Action::~Action() = default;
void Action::startWithTarget(Node* target) { _target = _originalTarget = target; }
void Action::stop() { _target = nullptr; }
void Action::step(float) {}
void Action::update(float) {}
// An action that does not override this is finished after its first step, and
// ActionManager::update() then removes it.
bool Action::isDone() const { return true; }

// ---- ActionInterval / ActionInstant ----

bool ActionInterval::initWithDuration(float d) {
    // A negative duration becomes 0, which updateAtTime() treats as already complete.
    _duration = d < 0.f ? 0.f : d;
    _elapsed = 0.0;
    return true;
}

// Resetting the elapsed time lets the same object run again, which Repeat and RepeatForever rely
// on for each round.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

// Maps seconds to the fraction given to update(). Within kEps of the end, or with a zero duration,
// the fraction is exactly 1, so the target lands on its final value without rounding error and
// nothing is divided by zero. With a duration of 2, 0.5 seconds give 0.25; negative seconds give
// 0.
void FiniteTimeAction::updateAtTime(double seconds) {
    float t = 1.f;
    if (_duration > 0.f && seconds + kEps < _duration) t = static_cast<float>(std::max(0.0, seconds / _duration));
    update(t);
}

// Time is added before the update, so the first step already moves the target: with a duration of
// 1, a first step of 0.25 shows t = 0.25, not 0.
void ActionInterval::step(float dt) {
    _elapsed += preciseDelta(dt);
    updateAtTime(_elapsed);
}

// Uses the same tolerance as updateAtTime(), so an action counts as done only once its update has
// received the full fraction of 1.
bool ActionInterval::isDone() const { return _elapsed + kEps >= _duration; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

// Runs the effect at once when the manager steps it directly. Inside a composite the effect is
// reached through updateAtTime() instead, so step() and _done play no part there.
void ActionInstant::step(float) {
    _done = true;
    update(1.f);
}

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->init(duration, delta);
    return autoreleased(a);
}
bool MoveBy::init(float duration, const Vec2& delta) {
    initWithDuration(duration);
    _delta = delta;
    return true;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}
// The position is computed from _start each time rather than added to the current one, so no error
// builds up, but position changes made elsewhere while this runs are overwritten.
void MoveBy::update(float t) {
    if (_target) _target->setPosition(_start + _delta * t);
}
MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->init(duration, position);
    return autoreleased(a);
}
bool MoveTo::init(float duration, const Vec2& position) {
    initWithDuration(duration);
    _end = position;
    return true;
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs _start, so the base call comes first. The delta is worked out on every start: a
    // repeated MoveTo finds the node already at _end in its second round and gets a delta of zero.
    _delta = _end - _start;
}
MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _end); }

// ---- ScaleTo ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    a->init(duration, sx, sy);
    return autoreleased(a);
}
bool ScaleTo::init(float duration, float sx, float sy) {
    initWithDuration(duration);
    _endX = sx;
    _endY = sy;
    return true;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!_target) return;
    float sx = _startX + (_endX - _startX) * t;
    float sy = _startY + (_endY - _startY) * t;
    if (sx == sy)
        _target->setScale(sx);
    else {
        _target->setScaleX(sx);
        _target->setScaleY(sy);
    }
}
ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endX, _endY); }

// ---- RotateBy / RotateTo ----

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = new RotateBy();
    a->init(duration, deltaAngle);
    return autoreleased(a);
}
bool RotateBy::init(float duration, float deltaAngle) {
    initWithDuration(duration);
    _delta = deltaAngle;
    return true;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}
void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}
RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_delta); }

RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = new RotateTo();
    a->init(duration, angle);
    return autoreleased(a);
}
bool RotateTo::init(float duration, float angle) {
    initWithDuration(duration);
    _end = angle;
    return true;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // Drops whole turns but keeps the sign, so 730 becomes 10 and -730 becomes -10. The node's
    // rotation therefore jumps to this equivalent angle on the first update.
    _start = _start > 0 ? std::fmod(_start, 360.f) : std::fmod(_start, -360.f);
    _diff = _end - _start;
    // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes +20, and
    // the node turns through 370 instead of back through 180.
    if (_diff > 180.f) _diff -= 360.f;
    if (_diff < -180.f) _diff += 360.f;
}
void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}
RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _end); }

// ---- fades ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->init(duration, opacity);
    return autoreleased(a);
}
bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    _to = opacity;
    return true;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A _fixedFrom of 0 or more overrides the node's opacity as the starting value; a negative one
    // means the opacity is read from the node at each start.
    _from = _fixedFrom >= 0 ? static_cast<uint8_t>(_fixedFrom) : target->getOpacity();
}
void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}
FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }

// A fade-in always runs from transparent and a fade-out from opaque,
// whatever the node's opacity was.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->init(duration, 255);
    a->_fixedFrom = 0;
    return autoreleased(a);
}
// Goes through FadeIn::create() so that the fixed start value is set again; FadeTo::clone()
// carries only the duration and the end opacity.
FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->init(duration, 0);
    a->_fixedFrom = 255;
    return autoreleased(a);
}
FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// ---- Blink ----

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    a->init(duration, blinks);
    return autoreleased(a);
}
bool Blink::init(float duration, int blinks) {
    initWithDuration(duration);
    _times = blinks < 0 ? 0 : blinks;
    return true;
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}
// Each blink takes an equal slice of the run, hidden in the first half and visible in the second.
// With 2 blinks the slice is 0.5: t = 0.1 hides the node and t = 0.3 shows it. Zero blinks return
// early, which also avoids the division by zero.
void Blink::update(float t) {
    if (!_target || _times == 0) return;
    float slice = 1.f / static_cast<float>(_times);
    float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2.f);
}
// Puts back the visibility found at the start, since the last update can leave the node in either
// state. It must happen before the base stop(), which clears _target; a second stop() then does
// nothing.
void Blink::stop() {
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}
Blink* Blink::clone() const { return Blink::create(_duration, _times); }

// ---- JumpBy / JumpTo ----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->init(duration, delta, height, jumps);
    return autoreleased(a);
}
bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return true;
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}
void JumpBy::update(float t) {
    if (!_target) return;
    // frac is the position within the current jump. The parabola 4 * frac * (1 - frac) is 0 at
    // both ends and 1 in the middle: with 2 jumps, t = 0.25 gives frac 0.5 and the full height,
    // while t = 1 gives frac 0 and leaves just the delta.
    float frac = std::fmod(t * static_cast<float>(_jumps), 1.f);
    float y = _height * 4.f * frac * (1.f - frac) + _delta.y * t;
    float x = _delta.x * t;
    _target->setPosition(_start + Vec2(x, y));
}
JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }
JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->init(duration, position, height, jumps);
    return autoreleased(a);
}
bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    // The delta is left at zero here because it depends on where the node stands;
    // startWithTarget() fills it in.
    JumpBy::init(duration, Vec2(), height, jumps);
    _end = position;
    return true;
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _end - _start;
}
JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _end, _height, _jumps); }

// ---- OrbitCamera / DelayTime ----

OrbitCamera* OrbitCamera::create(float duration, float, float, float angleZ, float deltaAngleZ, float angleX,
                                 float deltaAngleX) {
    auto* a = new OrbitCamera();
    a->init(duration, angleZ, deltaAngleZ, angleX, deltaAngleX);
    return autoreleased(a);
}
bool OrbitCamera::init(float duration, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX) {
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    return initWithDuration(duration);
}
// The angles run from the given start values, not from the node's present orbit: a start of 0 and
// a delta of 90 give 45 at t = 0.5.
void OrbitCamera::update(float t) {
    if (_target) _target->setOrbitEye(_angleZ + _deltaAngleZ * t, _angleX + _deltaAngleX * t);
}
OrbitCamera* OrbitCamera::clone() const {
    return OrbitCamera::create(_duration, 0, 0, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}
DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }
DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// ---- Sequence ----

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Sequence();
    a->init(actions);
    return autoreleased(a);
}

Sequence::~Sequence() {
    for (auto* a : _actions) a->release();
}

// Records when each child begins, as the sum of the durations before it: 0.5, 0 and 1 give starts
// of 0, 0.5 and 0.5 and a total of 1.5. The first null ends the list, and anything after it is
// dropped. Each child is retained until the destructor.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        a->retain();
        _actions.push_back(a);
        _starts.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

// Reached when a wrapper such as an easing supplies a fraction. It is turned back into seconds,
// using _duration itself at the end so that no product can fall short of it.
void Sequence::update(float t) { updateAtTime(t >= 1.f ? _duration : static_cast<double>(t) * _duration); }

// Catches up with `now` by finishing every child whose time has passed, in order, before updating
// the current one. With durations 1, 0 and 2, a jump from 0.9 to 1.5 completes the first child,
// starts and completes the second, and starts the third at 0.5, so a long frame skips no callback.
// Time is expected to move forward: a finished child is not reopened until the next start.
void Sequence::updateAtTime(double now) {
    // At the end all remaining children are completed regardless of their own times, because
    // _duration is a float and may round slightly below the last child's start plus duration.
    const bool end = now + kEps >= _duration;
    // _target is read each round: a step (a CallFunc) may stop this sequence.
    while (_current < _actions.size() && _target) {
        FiniteTimeAction* a = _actions[_current];
        const double start = _starts[_current];
        const double d = a->getDuration();
        if (!_currentStarted) {
            if (!end && now + kEps < start) break;
            // Children start only when their turn comes, so a MoveTo reads the position its
            // predecessor left behind.
            a->startWithTarget(_target);
            _currentStarted = true;
        }
        if (end || now + kEps >= start + d) {
            a->updateAtTime(d);
            a->stop();
            _currentStarted = false;
            ++_current;
            continue;
        }
        a->updateAtTime(now - start);
        break;
    }
}

void Sequence::stop() {
    // Only the current child can be running; earlier ones were stopped when they finished and
    // later ones have not started.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> c = cloneAll(_actions);
    if (c.size() != _actions.size()) return nullptr;
    Sequence* s = createWithVector(c);
    // Keeps the tag, so getActionByTag() and removeActionByTag() can find the clone once it runs.
    s->setTag(_tag);
    return s;
}

// Reverses the order as well as each child. One child without a reverse makes the whole result
// null, so callers must check it.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* a = (*it)->reverse();
        if (!a) return nullptr;
        r.push_back(a);
    }
    return createWithVector(r);
}

// ---- Spawn ----

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Spawn();
    a->init(actions);
    return autoreleased(a);
}

Spawn::~Spawn() {
    for (auto* a : _actions) a->release();
}

// The spawn lasts as long as its longest child: 1 and 3 seconds give 3. As in Sequence, the first
// null ends the list and each child is retained.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        a->retain();
        _actions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    _finished.assign(_actions.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (auto* a : _actions) a->startWithTarget(target);
}

void Spawn::update(float t) { updateAtTime(t >= 1.f ? _duration : static_cast<double>(t) * _duration); }

// All children share the same clock, and each gets its final update and its stop() once. With
// children of 1 and 3 seconds, the first is finished at 1 and skipped from then on while the
// second continues.
void Spawn::updateAtTime(double now) {
    const bool end = now + kEps >= _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions[i];
        const double d = a->getDuration();
        if (end || now + kEps >= d) {
            // Marked before the update because the child may stop this spawn from a callback;
            // Spawn::stop() then passes over it and the stop() below ends it.
            _finished[i] = true;
            a->updateAtTime(d);
            a->stop();
        } else {
            a->updateAtTime(now);
        }
    }
}

void Spawn::stop() {
    // Finished children were already stopped, so only the others are stopped here.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> c = cloneAll(_actions);
    if (c.size() != _actions.size()) return nullptr;
    return createWithVector(c);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (FiniteTimeAction* a : _actions) {
        FiniteTimeAction* rev = a->reverse();
        if (!rev) return nullptr;
        r.push_back(rev);
    }
    return createWithVector(r);
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* a = new Repeat();
    a->init(action, times);
    return autoreleased(a);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    action->retain();
    _inner = action;
    _times = times;
    // Zero times give a zero duration, and updateAtTime() then never starts the inner action.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::update(float t) { updateAtTime(t >= 1.f ? _duration : static_cast<double>(t) * _duration); }

// Completes every round that has passed, then updates the open one with its local time. With an
// inner duration of 0.5 and 3 times, now = 1.2 finishes two rounds and starts the third at 1.2 -
// 1.0 = 0.2. An inner action of zero length runs all its rounds in a single call.
void Repeat::updateAtTime(double now) {
    const bool end = now + kEps >= _duration;
    const double d = _inner->getDuration();
    // _target is read each round: a step may stop this action.
    while (_completed < _times && _target) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        if (end || d <= 0 || now + kEps >= (_completed + 1) * d) {
            _inner->updateAtTime(d);
            _inner->stop();
            _innerRunning = false;
            ++_completed;
            continue;
        }
        _inner->updateAtTime(now - _completed * d);
        break;
    }
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    auto* c = static_cast<FiniteTimeAction*>(_inner->clone());
    return c ? Repeat::create(c, _times) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    return r ? Repeat::create(r, _times) : nullptr;
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* a = new RepeatForever();
    a->init(action);
    return autoreleased(a);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

bool RepeatForever::init(ActionInterval* action) {
    action->retain();
    _inner = action;
    // There is no total length to give. The loop lives in step(), while Sequence, Spawn and Repeat
    // drive their children through updateAtTime() and never call step().
    return initWithDuration(0.f);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    // Kept in a local for the restart below, while _target is read again after the inner step to
    // see whether a callback stopped this action.
    Node* target = _target;
    if (!target) return;
    _inner->step(dt);
    if (_target && _inner->isDone()) {  // not when the step stopped this action
        // Carry the overshoot into the next round so the loop keeps time.
        double over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(target);
        // With an inner duration of 0.5 and 0.53 elapsed, the new round begins with 0.03. The
        // duration check means a zero-length inner action runs once per call and is not stepped a
        // second time.
        if (over > kEps && _inner->getDuration() > 0.f) _inner->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const {
    auto* c = static_cast<ActionInterval*>(_inner->clone());
    return c ? RepeatForever::create(c) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

// ---- easing ----

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

// Takes the inner action's duration, so the easing changes only the pace within it. On null it
// returns false without retaining anything, and create() deletes the new object directly because
// it is not yet in the autorelease pool.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// The inner action is driven by fraction alone and its own elapsed time is not advanced. An eased
// Sequence turns the fraction back into seconds in its update().
void ActionEase::update(float t) { _inner->update(ease(t)); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* a = new EaseExponentialOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    return autoreleased(a);
}
// Quick at first, then slowing: t = 0.1 gives 0.5 and t = 0.2 gives 0.75. The formula reaches only
// about 0.999 at t = 1, so the end is returned as exactly 1 to land on the final value.
float EaseExponentialOut::ease(float t) const { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }
EaseExponentialOut* EaseExponentialOut::clone() const {
    auto* c = static_cast<ActionInterval*>(_inner->clone());
    return c ? create(c) : nullptr;
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* a = new EaseIn();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    a->_rate = rate;
    return autoreleased(a);
}
// A rate above 1 starts slowly: rate 2 maps 0.5 to 0.25.
float EaseIn::ease(float t) const { return std::pow(t, _rate); }
EaseIn* EaseIn::clone() const {
    auto* c = static_cast<ActionInterval*>(_inner->clone());
    return c ? create(c, _rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    a->_rate = rate;
    return autoreleased(a);
}
// The inverse curve of EaseIn: rate 2 maps 0.5 to about 0.71. A rate of 0 would divide by zero and
// is treated as linear.
float EaseOut::ease(float t) const { return _rate == 0.f ? t : std::pow(t, 1.f / _rate); }
EaseOut* EaseOut::clone() const {
    auto* c = static_cast<ActionInterval*>(_inner->clone());
    return c ? create(c, _rate) : nullptr;
}

// ---- instants ----

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}
Show* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
// This can drop the node's last owner in the middle of a step, which is one reason
// ActionManager::update() retains the target around step().
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(true);
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(); }

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* a = new CallFunc();
    // Retained until the destructor, so the receiver outlives the action however long the call is
    // delayed.
    if (target) target->retain();
    a->_selTarget = target;
    a->_selector = selector;
    return autoreleased(a);
}
CallFunc* CallFunc::create(const std::function<void()>& fn) {
    auto* a = new CallFunc();
    a->_fn = fn;
    return autoreleased(a);
}
CallFunc::~CallFunc() {
    if (_selTarget) _selTarget->release();
}
// A function takes precedence over the selector pair; with neither set, the action does nothing.
// The call may remove the action that contains this one, so composites check _target again
// afterwards.
void CallFunc::update(float) {
    if (_fn)
        _fn();
    else if (_selTarget && _selector)
        (_selTarget->*_selector)();
}
CallFunc* CallFunc::clone() const { return _fn ? create(_fn) : create(_selTarget, _selector); }
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* a = new CallFuncN();
    if (target) target->retain();
    a->_selTarget = target;
    a->_selector = selector;
    return autoreleased(a);
}
CallFuncN* CallFuncN::create(const std::function<void(Node*)>& fn) {
    auto* a = new CallFuncN();
    a->_fn = fn;
    return autoreleased(a);
}
CallFuncN::~CallFuncN() {
    if (_selTarget) _selTarget->release();
}
void CallFuncN::update(float) {
    if (_fn)
        _fn(_target);
    else if (_selTarget && _selector)
        (_selTarget->*_selector)(_target);
}
CallFuncN* CallFuncN::clone() const { return _fn ? create(_fn) : create(_selTarget, _selector); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

// ---- ActionManager ----

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Slots emptied during an update hold null and are skipped.
    for (Entry& e : _entries)
        if (e.action) e.action->release();
}

ActionManager* ActionManager::getInstance() { return Director::getInstance()->getActionManager(); }

// A null action or target is ignored, and an action that is already listed is refused, since one
// object holds the state of one run. The entry retains the action but not the target.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& e : _entries) {
        if (e.action == action) {
            ENG_LOGE("ActionManager", "action %p is already running", static_cast<void*>(action));
            return;
        }
    }
    action->retain();
    _entries.push_back(Entry{action, target, paused});
    // Started last, once the entry is in the list, so code reached from the start can already find
    // or remove the action.
    action->startWithTarget(target);
}

// Empties the slot instead of erasing it, so indexes stay valid for an update() in progress. The
// slot is cleared before stop() so that a nested removal cannot find the action again, and
// release() comes last because it may destroy it. Callers run compact() afterwards.
void ActionManager::removeAt(size_t i) {
    Action* a = _entries[i].action;
    _entries[i].action = nullptr;
    _dirty = true;
    // A removed action is stopped, so a composite that removed itself from a
    // callback does not go on to start or run its remaining steps.
    if (a->getTarget()) a->stop();
    a->release();
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].action == action) {
            removeAt(i);
            break;
        }
    }
    compact();
}

// The size is read on each round, so an action added for this target while another is being
// stopped is removed as well.
void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].action && _entries[i].target == target) removeAt(i);
    compact();
}

// Removes only the first match in the order of adding; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.action && e.target == target && e.action->getTag() == tag) {
            removeAt(i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].action) removeAt(i);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries)
        if (e.action && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    int n = 0;
    for (const Entry& e : _entries)
        if (e.action && e.target == target) ++n;
    return n;
}

// Flags the entries present now; an action added later follows its own `paused` argument.
void ActionManager::pauseTarget(Node* target) {
    for (Entry& e : _entries)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& e : _entries)
        if (e.target == target) e.paused = false;
}

// Counts filled slots, since the list can contain emptied ones until compact() runs.
size_t ActionManager::actionCount() const {
    size_t n = 0;
    for (const Entry& e : _entries) n += e.action != nullptr;
    return n;
}

// Steps the actions that were listed when the call began; those added meanwhile wait for the next
// update. A nested call leaves _running set, so just the outermost one compacts and no slot moves
// under a loop.
void ActionManager::update(float dt) {
    const bool outer = !_running;
    _running = true;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, not referenced, because a callback that adds an action can make the vector
        // reallocate.
        Entry e = _entries[i];
        if (!e.action || e.paused) continue;
        Action* a = e.action;
        Node* target = e.target;
        // The step may stop the action or free the node's last owner.
        a->retain();
        target->retain();
        a->step(dt);
        // The slot is compared again because the step may have removed the action, and once more
        // after stop() for the same reason. Without these checks it would be removed and released
        // twice.
        if (_entries[i].action == a && a->isDone()) {
            a->stop();
            if (_entries[i].action == a) removeAt(i);
        }
        a->release();
        target->release();
    }
    if (outer) {
        _running = false;
        compact();
    }
}

void ActionManager::compact() {
    // During an update this leaves _dirty set and returns; the outermost update() calls it again
    // once its loop is over.
    if (!_dirty || _running) return;
    _dirty = false;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.action; }),
                   _entries.end());
}

}  // namespace eng
