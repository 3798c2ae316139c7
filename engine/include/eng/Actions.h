#pragma once
// Actions: timed changes of a node, run by the ActionManager once a frame.
// Elapsed time is kept in double; an interval ends when its elapsed time is
// within kActionTimeEpsilon of its duration, so a 0.5 s action ends exactly
// on the 30th frame at 1/60 s.
#include <functional>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Node;

constexpr double kActionTimeEpsilon = 1e-6;
constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    ~Action() override;
    // Called when the action starts on a node.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; the target is cleared.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t in [0, 1].
    virtual void update(float t);
    virtual bool isDone() const;
    // A fresh copy, not started (null when the action cannot be copied).
    virtual Action* clone() const { return nullptr; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTarget(Node* t) { _target = t; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kActionTagInvalid;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override { return nullptr; }
    // The opposite action (null when it has none).
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    // Applies the state `seconds` after the start; the default maps it to
    // update(t). Composite actions override it to keep time in double.
    virtual void updateAtTime(double seconds);

protected:
    float _duration = 0.f;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return _elapsed; }
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

protected:
    double _elapsed = 0.0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool _done = false;
};

// ---- intervals ----

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _delta, _start;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float _endX = 1.f, _endY = 1.f, _startX = 1.f, _startY = 1.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool init(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float _delta = 0.f, _start = 0.f;
};

// Turns the short way round to the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float _end = 0.f, _start = 0.f, _diff = 0.f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t _to = 255, _from = 255;
    int _fixedFrom = -1;  // FadeIn and FadeOut start from 0 and 255
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Toggles visibility `blinks` times; restores the original visibility at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;

private:
    int _times = 0;
    bool _originalVisible = true;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _delta, _start;
    float _height = 0.f;
    int _jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 _end;
};

// A 3-D camera orbit. The stand-in draws no perspective: it moves the eye
// the target keeps (Node::setOrbitEye), and a node seen from behind, the
// eye turned past a quarter turn, is drawn mirrored (the snapshot tool).
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool init(float duration, float angleZ = 0, float deltaAngleZ = 0, float angleX = 0, float deltaAngleX = 0);
    void update(float t) override;
    OrbitCamera* clone() const override;

private:
    float _angleZ = 0, _deltaAngleZ = 0, _angleX = 0, _deltaAngleX = 0;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float /*t*/) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Runs its actions one after the other.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c) or with a trailing nullptr; stops at the first null.
    template <class... Args>
    static Sequence* create(Args... args) {
        return createWithVector(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(args)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateAtTime(double seconds) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts;  // start time of each action
    size_t _current = 0;
    bool _currentStarted = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... Args>
    static Spawn* create(Args... args) {
        return createWithVector(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(args)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateAtTime(double seconds) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateAtTime(double seconds) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;
};

// ---- easing ----

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    virtual float ease(float t) const = 0;
    ActionInterval* _inner = nullptr;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;

protected:
    float ease(float t) const override;
};

// t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;

protected:
    float ease(float t) const override;
    float _rate = 1.f;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;

protected:
    float ease(float t) const override;
    float _rate = 1.f;
};

// ---- instants ----

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Removes the target from its parent with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override;
};

// Calls target->selector() or the function. The target is retained while
// the action lives; a null target means no call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(const std::function<void()>& fn);
    ~CallFunc() override;
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    Ref* _selTarget = nullptr;
    SEL_CallFunc _selector = nullptr;
    std::function<void()> _fn;
};

// Calls target->selector(node) or fn(node) with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(const std::function<void(Node*)>& fn);
    ~CallFuncN() override;
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    Ref* _selTarget = nullptr;
    SEL_CallFuncN _selector = nullptr;
    std::function<void(Node*)> _fn;
};

// ---- manager ----

// Runs actions once a frame, in order of adding. Only the actions that
// existed when the frame began run in it; an action removed during the frame
// is stopped and not stepped again. Targets are not retained between frames: a node
// drops its actions when it is destroyed.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    static ActionManager* getInstance();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    size_t actionCount() const;

    void update(float dt);

    struct Entry {
        Action* action;
        Node* target;
        bool paused;
    };

private:
    void removeAt(size_t i);
    void compact();

    std::vector<Entry> _entries;  // removed entries have action == nullptr until compacted
    bool _running = false;
    bool _dirty = false;
};

}  // namespace eng
