/*
 * Routes touch events, one id at a time, to registered delegates. Targeted delegates are asked
 * first: one that accepts a touch's beginning claims its id and receives the later phases, and one
 * that swallows hides the event from those behind it and from the standard delegates. Lists are
 * sorted by descending priority and walked backwards, so lower numbers are served first. Callbacks
 * may add or remove delegates freely because dispatch walks a copy of the list and removal just
 * marks the shared handler dead.
 */
#include "eng/Touch.h"

#include <algorithm>

#include "eng/FrameStats.h"
#include "eng/Log.h"

namespace eng {

void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    // The old location must be saved before it is overwritten. After a start at (10, 10) and a
    // move to (15, 10), previous is (10, 10) and location (15, 10), while the start point stays
    // put.
    _previous = _location;
    _location = Vec2(x, y);
}

void Touch::startAt(int id, float x, float y) {
    _id = id;
    // All three points are set alike, so a new touch shows no movement, even when the object is
    // reused for an id that begins again.
    _location = _previous = _start = Vec2(x, y);
}

// One registration, shared by its list, the _live map and the copies that running dispatches hold.
// It can therefore outlive its removal, and dead tells such a copy to skip it.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    Ref* ref = nullptr;  // the handler as a Ref, kept alive while it is being called
    int priority = 0;
    bool swallows = false;
    bool dead = false;
    bool givesWay = false;
    // Ids of the touches whose beginning this delegate accepted; later phases reach a targeted
    // delegate through these alone.
    std::vector<int> claimed;

    bool claims(int id) const { return std::find(claimed.begin(), claimed.end(), id) != claimed.end(); }
    void unclaim(int id) { claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end()); }
};

namespace {
std::shared_ptr<TouchDispatcher::Handler> makeHandler(TouchDelegate* d, int priority, bool swallows) {
    auto h = std::make_shared<TouchDispatcher::Handler>();
    h->delegate = d;
    // Null when the delegate is not also a Ref; dispatch then cannot keep it alive during a call.
    h->ref = dynamic_cast<Ref*>(d);
    h->priority = priority;
    h->swallows = swallows;
    return h;
}

// The handlers served after one that gives way, and that it gives way to,
// move to just before it, in their order; the others keep theirs. Walked
// from the back, a move never shifts a handler still to be looked at.
void giveWay(std::vector<std::shared_ptr<TouchDispatcher::Handler>>& order) {
    for (size_t i = order.size(); i-- > 0;) {
        // Refers to the handler itself, not to its slot in the vector, so it stays valid while the
        // pointers are moved about.
        const TouchDispatcher::Handler& h = *order[i];
        if (h.dead || !h.givesWay) continue;
        const auto after = order.begin() + static_cast<std::ptrdiff_t>(i) + 1;
        const auto ahead = std::stable_partition(after, order.end(), [&h](const auto& later) {
            return !later->dead && h.delegate->givesWayTo(later->delegate);
        });
        // With A, B, C where A gives way to C, the partition turns B, C into C, B, and the
        // rotation then puts C before A: C, A, B.
        std::rotate(order.begin() + static_cast<std::ptrdiff_t>(i), after, ahead);
    }
}
}  // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
    // Allocated once and never deleted, so it can still be used while other static objects are
    // being destroyed.
    static TouchDispatcher* instance = new TouchDispatcher();
    return instance;
}

void TouchDispatcher::insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> h) {
    // After every handler of the same priority: served in reverse, the
    // newest comes first.
    auto pos = std::upper_bound(list.begin(), list.end(), h->priority,
                                [](int p, const std::shared_ptr<Handler>& a) { return p > a->priority; });
    list.insert(pos, std::move(h));
}

void TouchDispatcher::add(std::vector<std::shared_ptr<Handler>>& list, TouchDelegate* d, int priority, bool swallows) {
    if (!d) return;
    // Covers both lists, so a delegate is either targeted or standard; to switch, it must be
    // removed first.
    if (isRegistered(d)) {
        ENG_LOGW("TouchDispatcher", "handler %p registered twice; kept the first", static_cast<void*>(d));
        return;
    }
    auto h = makeHandler(d, priority, swallows);
    _live.emplace(d, h);
    insertSorted(list, std::move(h));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallowsTouches) {
    add(_targeted, d, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) { add(_standard, d, priority, false); }

void TouchDispatcher::compact() {
    for (auto* list : {&_targeted, &_standard})
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& h) { return h->dead; }), list->end());
    _dead = 0;
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    auto it = _live.find(d);
    if (it == _live.end()) return;
    it->second->dead = true;
    _live.erase(it);
    // Dead handlers are swept once they outnumber the live ones, which spreads the cost of the
    // sweep over many removals. From three live, the first removal leaves 1 dead to 2 live, the
    // second 2 to 1 and sweeps.
    if (++_dead > _live.size()) compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&_targeted, &_standard}) {
        // Marked before the lists are cleared, since a dispatch under way may still hold these
        // handlers in its copy.
        for (auto& h : *list) h->dead = true;
        list->clear();
    }
    _live.clear();
    _dead = 0;
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* d) {
    auto found = _live.find(d);
    if (found == _live.end()) return;
    // The same handler is reinserted, so its claims and its givesWay setting survive; among equals
    // of the new priority it now counts as the newest.
    std::shared_ptr<Handler> h = found->second;
    for (auto* list : {&_targeted, &_standard}) {
        auto it = std::find(list->begin(), list->end(), h);
        if (it == list->end()) continue;
        list->erase(it);
        h->priority = priority;
        insertSorted(*list, h);
        return;
    }
}

void TouchDispatcher::setGivesWay(TouchDelegate* d, bool on) {
    auto found = _live.find(d);
    if (found != _live.end()) found->second->givesWay = on;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* d) const { return _live.count(d) > 0; }

bool TouchDispatcher::getPriority(const TouchDelegate* d, int* priority) const {
    auto it = _live.find(d);
    if (it == _live.end()) return false;
    if (priority) *priority = it->second->priority;
    return true;
}

size_t TouchDispatcher::handlerCount() const { return _live.size(); }

bool TouchDispatcher::isTouchDown(const Touch* touch) const {
    // Compares addresses without reading through the pointer.
    return touch && std::any_of(_touches.begin(), _touches.end(), [touch](const auto& p) { return p.second == touch; });
}

std::vector<const TouchDelegate*> TouchDispatcher::claimantsOf(int id) const {
    std::vector<const TouchDelegate*> out;
    for (auto it = _targeted.rbegin(); it != _targeted.rend(); ++it)
        if (!(*it)->dead && (*it)->claims(id)) out.push_back((*it)->delegate);
    return out;
}

void TouchDispatcher::touchesBegan(int id, float x, float y) { dispatch(Phase::Began, id, x, y); }
void TouchDispatcher::touchesMoved(int id, float x, float y) { dispatch(Phase::Moved, id, x, y); }
void TouchDispatcher::touchesEnded(int id, float x, float y) { dispatch(Phase::Ended, id, x, y); }
void TouchDispatcher::touchesCancelled(int id, float x, float y) { dispatch(Phase::Cancelled, id, x, y); }

void TouchDispatcher::dispatch(Phase phase, int id, float x, float y) {
    framestats::Scope timed("touch");
    const bool finishing = phase == Phase::Ended || phase == Phase::Cancelled;
    auto found = std::find_if(_touches.begin(), _touches.end(), [id](const auto& p) { return p.first == id; });
    Touch* touch = found == _touches.end() ? nullptr : found->second;

    if (phase == Phase::Began) {
        // A touch id that begins again drops whatever the old touch left.
        for (auto* list : {&_targeted, &_standard})
            for (auto& h : *list) h->unclaim(id);
        if (!touch) {
            touch = new Touch();
            _touches.emplace_back(id, touch);
        }
        touch->startAt(id, x, y);
    } else {
        if (!touch) return;  // never began (or began while dispatch was off)
        touch->setTouchInfo(id, x, y);
    }

    // Looks the id up again instead of using the iterator found earlier, because callbacks may
    // have changed _touches by the time this runs.
    auto forget = [this, id]() {
        for (auto* list : {&_targeted, &_standard})
            for (auto& h : *list) h->unclaim(id);
        auto it = std::find_if(_touches.begin(), _touches.end(), [id](const auto& p) { return p.first == id; });
        if (it != _touches.end()) {
            it->second->release();
            _touches.erase(it);
        }
    };

    if (!_dispatchEvents) {
        // A touch begun while dispatch is off is forgotten at once, so its later moves and end are
        // ignored even if dispatch is turned on meanwhile. A touch already known keeps its
        // position up to date through moves.
        if (phase == Phase::Began || finishing) forget();
        return;
    }

    // A callback may call reset, which releases the touches in _touches; this reference keeps the
    // touch valid until the loops are done.
    touch->retain();
    ++_dispatchDepth;
    bool swallowed = false;
    std::vector<std::shared_ptr<Handler>> targeted(_targeted.rbegin(), _targeted.rend());
    // The reordering applies to this copy and to beginnings; later phases follow the plain order
    // among the claimants.
    if (phase == Phase::Began) giveWay(targeted);
    for (const auto& h : targeted) {
        if (h->dead) continue;
        if (phase != Phase::Began && !h->claims(id)) continue;
        Ref* keep = h->ref;
        // The delegate may remove and release itself inside its own callback.
        if (keep) keep->retain();
        switch (phase) {
        case Phase::Began:
            if (h->delegate->dispatchTouchBegan(touch)) {
                // A delegate removed during its callback gets no claim, since it will not be
                // called again.
                if (!h->dead) h->claimed.push_back(id);
                swallowed = h->swallows;
            }
            break;
        case Phase::Moved:
            h->delegate->dispatchTouchMoved(touch);
            swallowed = h->swallows;
            break;
        case Phase::Ended:
            // The claim goes before the call, so claimantsOf no longer names this delegate while
            // it handles the end.
            h->unclaim(id);
            h->delegate->dispatchTouchEnded(touch);
            swallowed = h->swallows;
            break;
        case Phase::Cancelled:
            h->unclaim(id);
            h->delegate->dispatchTouchCancelled(touch);
            swallowed = h->swallows;
            break;
        }
        if (keep) keep->release();
        if (swallowed) break;
    }

    if (!swallowed) {
        const std::vector<std::shared_ptr<Handler>> standard(_standard.rbegin(), _standard.rend());
        const std::vector<Touch*> touches{touch};
        // No claims here: standard delegates receive any phase that was not swallowed, whether or
        // not they saw the beginning.
        for (const auto& h : standard) {
            if (h->dead) continue;
            Ref* keep = h->ref;
            if (keep) keep->retain();
            switch (phase) {
            case Phase::Began: h->delegate->onTouchesBegan(touches); break;
            case Phase::Moved: h->delegate->onTouchesMoved(touches); break;
            case Phase::Ended: h->delegate->onTouchesEnded(touches); break;
            case Phase::Cancelled: h->delegate->onTouchesCancelled(touches); break;
            }
            if (keep) keep->release();
        }
    }
    --_dispatchDepth;
    touch->release();
    if (finishing) forget();
}

void TouchDispatcher::reset() {
    removeAllDelegates();
    for (auto& p : _touches) p.second->release();
    _touches.clear();
    _dispatchEvents = true;
}

}  // namespace eng
