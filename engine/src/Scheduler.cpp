/*
 * Calls per-frame updates in priority order, then timers that have become due, and lets callbacks
 * schedule or unschedule while that happens. During a frame _running is set: removal just marks
 * entries dead, new updates wait in _pendingUpdates, and new timers are appended beyond the range
 * being walked. Once the frame is over, the waiting updates are merged and compact frees what is
 * dead. The rule to keep is that no entry is freed or moved within the lists while _running is
 * set.
 */
#include "eng/Scheduler.h"

#include "eng/FrameStats.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/Node.h"
#include "FrameTime.h"

namespace eng {
namespace {
// Slack for rounding in summed time: ten steps of 0.1 add up to just under 1.0 in a double, and
// without it a timer of 1.0 would run a frame late.
constexpr double kEps = 1e-6;
}

// target is compared as an identity; retain, which may be null, is the object held during the
// call.
struct Scheduler::UpdateEntry {
    void* target;
    Ref* retain;
    Callback fn;
    int priority;
    bool paused;
    bool dead = false;
};

// Calls either a selector on retain or fn. elapsed counts first towards the delay, then towards
// the interval.
struct Scheduler::Timer {
    void* target = nullptr;
    Ref* retain = nullptr;
    SEL_SCHEDULE selector = nullptr;
    Callback fn;
    std::string key;
    double interval = 0.0;
    unsigned repeat = kRepeatForever;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned executed = 0;
    bool useDelay = false;
    bool paused = false;
    bool dead = false;
    bool owns = false;  // holds a reference to a target that is not a node

    void fire(float dt) {
        if (selector) {
            if (retain) (retain->*selector)(dt);
        } else if (fn) {
            fn(dt);
        }
    }
    // repeat counts the runs after the first: 0 means one run, and 2 means three, as executed must
    // reach 3.
    bool finished() const { return repeat != kRepeatForever && executed > repeat; }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto* u : _updates) delete u;
    for (auto* u : _pendingUpdates) delete u;
    for (auto* t : _timers) delete t;
}

Scheduler* Scheduler::getInstance() { return Director::getInstance()->getScheduler(); }

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& callback,
                               Ref* retainTarget) {
    if (!target || !callback) return;
    // One update per target: a second call only changes nothing but the callback.
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry* u : *list) {
            if (u->target == target && !u->dead) {
                // With the same priority the entry keeps its place and its paused state, and the
                // paused argument is not applied.
                if (u->priority == priority) {
                    u->fn = callback;
                    return;
                }
                // The priority fixes the place in the list, so a change retires this entry and
                // adds a new one. During a frame the new one waits for the merge, so a target not
                // yet reached misses that frame.
                u->dead = true;
                _dirty = true;
            }
        }
    }
    auto* e = new UpdateEntry{target, retainTarget, callback, priority, paused};
    if (_running) {
        // An insertion into _updates now would shift the entries that update is walking by index.
        _pendingUpdates.push_back(e);
        return;
    }
    compact();
    // Lower priorities run first. upper_bound places the entry after its equals, so among equal
    // priorities the earlier one scheduled runs first.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const UpdateEntry* u) { return p < u->priority; });
    _updates.insert(pos, e);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target && !u->dead) {
                u->dead = true;
                _dirty = true;
            }
    if (!_running) compact();
}

namespace {
// The timing a new timer starts with, whichever kind it calls.
void startTiming(Scheduler::Timer* t, float interval, unsigned repeat, float delay, bool paused) {
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    // Without a delay the first run waits for a full interval; with one, the delay replaces that
    // first wait.
    t->useDelay = delay > 0.f;
    t->paused = paused;
}
}  // namespace

// Marked now, freed at the next compaction (at once when no frame is running).
void Scheduler::retire(Timer* t) {
    t->dead = true;
    _dirty = true;
    if (!_running) compact();
}

Scheduler::Timer* Scheduler::findTimer(SEL_SCHEDULE selector, const void* target) const {
    for (Timer* t : _timers)
        if (!t->dead && t->target == target && t->selector == selector) return t;
    return nullptr;
}

// Selector timers are passed over, since their key is empty and would otherwise match a lookup for
// an empty key.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (Timer* t : _timers)
        if (!t->dead && t->target == target && !t->selector && t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    if (Timer* t = findTimer(selector, target)) {
        // Rescheduling changes the timing but keeps elapsed time, run count and pause state; the
        // new delay and paused arguments are not applied.
        t->interval = interval;
        t->repeat = repeat;
        return;
    }
    auto* t = new Timer();
    t->target = target;
    t->retain = target;
    // A node drops its timers when it is destroyed; any other target is
    // kept alive while its timer exists.
    if (!dynamic_cast<Node*>(target)) {
        target->retain();
        t->owns = true;
    }
    t->selector = selector;
    startTiming(t, interval, repeat, delay, paused);
    _timers.push_back(t);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Timer* t = findTimer(selector, target)) retire(t);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return findTimer(selector, target) != nullptr;
}

void Scheduler::schedule(const Callback& callback, void* owner, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key, Ref* retainOwner) {
    if (!callback || !owner) return;
    if (Timer* t = findTimer(key, owner)) {
        t->interval = interval;
        t->repeat = repeat;
        t->fn = callback;
        return;
    }
    auto* t = new Timer();
    t->target = owner;
    // Not owned, unlike a non-node target of the selector form: a reference is held just while the
    // callback runs. The owner has to unschedule before it is destroyed.
    t->retain = retainOwner;
    t->fn = callback;
    t->key = key;
    startTiming(t, interval, repeat, delay, paused);
    _timers.push_back(t);
}

void Scheduler::unschedule(const std::string& key, void* owner) {
    if (Timer* t = findTimer(key, owner)) retire(t);
}

bool Scheduler::isScheduled(const std::string& key, const void* owner) const {
    return findTimer(key, owner) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Timer* t : _timers)
        if (t->target == target && !t->dead) {
            t->dead = true;
            _dirty = true;
        }
    // Also compacts when no frame is running, which frees the timers marked above.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (Timer* t : _timers) t->dead = true;
    for (auto* u : _updates) u->dead = true;
    for (auto* u : _pendingUpdates) u->dead = true;
    _dirty = true;
    if (!_running) compact();
}

void Scheduler::pauseTarget(void* target) {
    for (Timer* t : _timers)
        if (t->target == target) t->paused = true;
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target) u->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (Timer* t : _timers)
        if (t->target == target) t->paused = false;
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target) u->paused = false;
}

// The first live timer answers for the target, then the first live update. A target with nothing
// scheduled is not paused.
bool Scheduler::isTargetPaused(void* target) const {
    for (Timer* t : _timers)
        if (t->target == target && !t->dead) return t->paused;
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target && !u->dead) return u->paused;
    return false;
}

void Scheduler::update(float dt) {
    _running = true;
    // Timers add up this double, while updates are passed dt as it came in.
    const double exact = preciseDelta(dt);
    // Only what existed when the frame began runs in it.
    const size_t nUpdates = _updates.size();
    // Timers added by callbacks land past this count. They may make the vector reallocate, so the
    // loops use indexes instead of iterators.
    const size_t nTimers = _timers.size();

    for (size_t i = 0; i < nUpdates; ++i) {
        UpdateEntry* u = _updates[i];
        if (u->dead || u->paused) continue;
        Ref* keep = u->retain;
        // The callback may drop the last other reference to its target; this one keeps the object
        // alive until the call has returned.
        if (keep) keep->retain();
        {
            framestats::Scope timed("update", keep ? typeid(*keep) : typeid(void));
            u->fn(dt);
        }
        if (keep) keep->release();
    }

    for (size_t i = 0; i < nTimers; ++i) {
        Timer* t = _timers[i];
        if (t->dead || t->paused) continue;
        Ref* keep = t->retain;
        if (keep) keep->retain();
        auto fireTimed = [t, keep](float since) {
            framestats::Scope timed("timer", keep ? typeid(*keep) : typeid(void));
            t->fire(since);
        };
        t->elapsed += exact;
        if (t->useDelay) {
            if (t->elapsed + kEps >= t->delay) {
                float since = static_cast<float>(t->elapsed);
                // Time beyond the delay counts towards the interval: with a delay of 0.5 and 0.6
                // elapsed, 0.1 is carried over. The callback gets the full 0.6.
                t->elapsed -= t->delay;
                t->useDelay = false;
                // The delayed run counts as the first, and is counted before the call in all three
                // branches.
                ++t->executed;
                fireTimed(since);
                if (t->finished()) t->dead = true;
            }
        } else if (t->interval <= 0.0) {
            // An interval of zero or less means one run per frame, passed the time since the last
            // run, however long the frame was.
            float since = static_cast<float>(t->elapsed);
            t->elapsed = 0.0;
            ++t->executed;
            fireTimed(since);
            if (t->finished()) t->dead = true;
        } else {
            // A long frame may owe several runs.
            while (!t->dead && !t->paused && t->elapsed + kEps >= t->interval) {
                // With an interval of 0.1, an empty counter and a frame of 0.25, this runs twice,
                // passes 0.1 each time and leaves 0.05. The loop tests dead and paused again
                // because the callback may set either.
                t->elapsed -= t->interval;
                // The slack can let a run start slightly early, which would leave a tiny negative
                // remainder.
                if (t->elapsed < 0) t->elapsed = 0;
                ++t->executed;
                fireTimed(static_cast<float>(t->interval));
                if (t->finished()) t->dead = true;
            }
        }
        // Finished timers were marked without going through retire, and compact does nothing
        // unless _dirty is set.
        if (t->dead) _dirty = true;
        // This may destroy the target, whose destructor can unschedule. _running is still set, so
        // that only marks timers and the list stays intact.
        if (keep) keep->release();
    }

    // Has to be cleared before the compact below, which returns at once while it is set.
    _running = false;
    // Updates added during the frame join now, in priority order.
    if (!_pendingUpdates.empty()) {
        std::vector<UpdateEntry*> pending;
        pending.swap(_pendingUpdates);
        for (UpdateEntry* e : pending) {
            // Added and unscheduled within the same frame: freed without ever joining the list.
            if (e->dead) {
                delete e;
                continue;
            }
            auto pos = std::upper_bound(_updates.begin(), _updates.end(), e->priority,
                                        [](int p, const UpdateEntry* u) { return p < u->priority; });
            _updates.insert(pos, e);
        }
    }
    compact();
}

void Scheduler::compact() {
    if (!_dirty || _running) return;
    // Cleared before the releases at the end, which may retire more timers and run compact again;
    // clearing it later could hide entries marked there.
    _dirty = false;
    auto dropU = [](UpdateEntry* u) {
        if (!u->dead) return false;
        // Deleting inside the predicate works because remove_if applies it once to each element;
        // erase then drops the leftover pointers without reading through them.
        delete u;
        return true;
    };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), dropU), _updates.end());
    _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), dropU),
                          _pendingUpdates.end());
    std::vector<Ref*> owned;
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [&owned](Timer* t) {
                                     if (!t->dead) return false;
                                     if (t->owns) owned.push_back(t->retain);
                                     delete t;
                                     return true;
                                 }),
                  _timers.end());
    // Released last: a destructor may schedule or unschedule again.
    for (Ref* r : owned) r->release();
}

// Dead timers can remain in the list until the frame ends, so they are left out of the count.
size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(_timers.begin(), _timers.end(), [](Timer* t) { return !t->dead; }));
}

size_t Scheduler::updateCount() const {
    size_t n = 0;
    for (auto* u : _updates) n += !u->dead;
    // Updates waiting to join count as well, so one added during a frame shows up at once.
    for (auto* u : _pendingUpdates) n += !u->dead;
    return n;
}

}  // namespace eng
