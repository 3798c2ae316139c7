#pragma once
// Per-frame updates and interval timers. Work per frame is proportional to
// what is scheduled. Entries added while the scheduler runs take effect on
// the next frame; entries removed while it runs are not called again.
#include <functional>
#include <string>
#include <vector>

#include "eng/Ref.h"

namespace eng {

constexpr unsigned kRepeatForever = 0xfffffffeu;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    // The director's scheduler.
    static Scheduler* getInstance();

    // Per-frame update of `target` (lower priority runs first; equal
    // priorities in order of scheduling). One per target.
    void scheduleUpdate(void* target, int priority, bool paused, const Callback& callback,
                        Ref* retainTarget = nullptr);
    void unscheduleUpdate(void* target);

    // Selector timer on a Ref target; scheduling the same selector again
    // only changes its interval and repeat count. A target that is not a
    // Node is retained until its timer ends or is unscheduled.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0.f, paused);
    }
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // Function timer under (owner, key); same key again replaces the timing.
    void schedule(const Callback& callback, void* owner, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key, Ref* retainOwner = nullptr);
    void unschedule(const std::string& key, void* owner);
    bool isScheduled(const std::string& key, const void* owner) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // One frame: per-frame updates, then timers.
    void update(float dt);
    // Timers and updates currently registered (live ones only).
    size_t timerCount() const;
    size_t updateCount() const;

    struct Timer;
    struct UpdateEntry;

private:
    void compact();
    void retire(Timer* t);
    Timer* findTimer(SEL_SCHEDULE selector, const void* target) const;
    Timer* findTimer(const std::string& key, const void* target) const;

    std::vector<UpdateEntry*> _updates;        // sorted by priority, stable
    std::vector<UpdateEntry*> _pendingUpdates;  // added while running
    std::vector<Timer*> _timers;
    bool _running = false;
    bool _dirty = false;
};

}  // namespace eng
