#pragma once
// Touches and the touch dispatcher. Locations are in design coordinates.
#include <memory>
#include <unordered_map>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Touch : public Ref {
public:
    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // Same as getLocation (the stand-in has no separate view space).
    Vec2 getLocationInView() const { return _location; }

    void setTouchInfo(int id, float x, float y);  // moves; previous = old location
    void startAt(int id, float x, float y);       // new touch: start = previous = location

private:
    int _id = 0;
    Vec2 _location, _previous, _start;
};

// What a touch handler implements; destroying one unregisters it.
// Single-touch (targeted) handlers get the first four; standard (all-touch)
// handlers get the vector forms.
class TouchDelegate {
public:
    virtual ~TouchDelegate();
    virtual bool onTouchBegan(Touch* /*touch*/) { return false; }
    virtual void onTouchMoved(Touch* /*touch*/) {}
    virtual void onTouchEnded(Touch* /*touch*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/) {}
    virtual void onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& /*touches*/) {}

    // What the dispatcher calls for a targeted handler: by default the four
    // handlers above. A kind of handler that adds one rule to the touches of
    // all its subclasses overrides these and calls the handlers itself.
    virtual bool dispatchTouchBegan(Touch* touch) { return onTouchBegan(touch); }
    virtual void dispatchTouchMoved(Touch* touch) { onTouchMoved(touch); }
    virtual void dispatchTouchEnded(Touch* touch) { onTouchEnded(touch); }
    virtual void dispatchTouchCancelled(Touch* touch) { onTouchCancelled(touch); }

    // For a handler that gives way (TouchDispatcher::setGivesWay): whether a
    // touch's beginning goes to `later`, a handler served after this one,
    // before it comes to this one.
    virtual bool givesWayTo(const TouchDelegate* /*later*/) const { return false; }
};

// Routing: targeted handlers in order of priority (lower first; at equal
// priority the handler registered last is served first); a handler claims a
// touch by returning true from onTouchBegan and then gets that touch's moves
// and end; a swallowing handler's claimed touch goes no further. Standard
// handlers then get what is left. Handlers added during a dispatch take part
// from the next event; a handler removed during a dispatch gets no further
// calls. A targeted handler that gives way is served a touch's beginning
// only after every handler served after it that it gives way to.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();

    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* d, int priority);
    // Removes the handler from both lists (unknown handlers are ignored).
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* d);
    // Whether the handler gives way (see TouchDelegate::givesWayTo).
    void setGivesWay(TouchDelegate* d, bool on);
    bool isRegistered(const TouchDelegate* d) const;
    // The handler's priority; false when it is not registered.
    bool getPriority(const TouchDelegate* d, int* priority) const;
    size_t handlerCount() const;
    // True while `touch` is down: it began and has not ended or been
    // cancelled (nor been dropped while dispatch was off).
    bool isTouchDown(const Touch* touch) const;
    // The targeted handlers that hold touch `id` now, in the order they are
    // served: whom a touch begun at a place reached.
    std::vector<const TouchDelegate*> claimantsOf(int id) const;

    // While off every touch event is dropped (a touch that ends meanwhile
    // drops its claims, so nobody waits for it).
    void setDispatchEvents(bool on) { _dispatchEvents = on; }
    bool isDispatchEvents() const { return _dispatchEvents; }

    // Feed-in from the host or a test, in design coordinates.
    void touchesBegan(int id, float x, float y);
    void touchesMoved(int id, float x, float y);
    void touchesEnded(int id, float x, float y);
    void touchesCancelled(int id, float x, float y);

    // Drops handlers, touches and claims and switches dispatch on.
    void reset();

    struct Handler;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase, int id, float x, float y);
    void insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> h);
    void add(std::vector<std::shared_ptr<Handler>>& list, TouchDelegate* d, int priority, bool swallows);
    void compact();

    // Each list is kept in the reverse of serving order (higher priority
    // first; at equal priority the oldest first), so a new handler mostly
    // goes at or near the end. A removed handler is marked dead and dropped
    // from both lists once the dead outnumber the living.
    std::vector<std::shared_ptr<Handler>> _targeted;
    std::vector<std::shared_ptr<Handler>> _standard;
    std::unordered_map<const TouchDelegate*, std::shared_ptr<Handler>> _live;
    size_t _dead = 0;
    std::vector<std::pair<int, Touch*>> _touches;
    bool _dispatchEvents = true;
    int _dispatchDepth = 0;
};

}  // namespace eng
