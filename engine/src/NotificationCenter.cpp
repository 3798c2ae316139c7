/*
 * Keeps one flat list of observers and calls the matching ones synchronously, in the order they
 * were added, when a name is posted. A post first copies shared pointers to the matches, so a
 * callback may add or remove observers while it runs. Removal takes an entry off the list and also
 * marks it dead, which is how a post already under way learns to skip it.
 */
#include "eng/NotificationCenter.h"

#include <algorithm>

namespace eng {

// Holds either a ref with a selector or an fn; a post uses fn when it is set. target is the
// identity that removal compares.
struct NotificationCenter::Observer {
    void* target;
    Ref* ref;
    SEL_CallFuncO selector;
    std::function<void(Ref*)> fn;
    std::string name;
    Ref* sender;
    bool dead = false;
};

NotificationCenter* NotificationCenter::getInstance() {
    // Allocated once and not deleted, so destructors that run at exit can still reach it.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender) {
    if (!target || !selector) return;
    // The sender is not compared: a second registration that differs in sender alone is ignored
    // and the first sender filter stays.
    for (const auto& o : _observers)
        if (o->target == target && o->selector == selector && o->name == name) return;
    _observers.push_back(std::make_shared<Observer>(Observer{target, target, selector, {}, name, sender}));
}

void NotificationCenter::addObserver(void* owner, const std::string& name, const std::function<void(Ref*)>& fn) {
    if (!fn) return;
    // No duplicate test here, so one owner may hold several callbacks for the same name, and each
    // is called.
    _observers.push_back(std::make_shared<Observer>(Observer{owner, nullptr, nullptr, fn, name, nullptr}));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                    [&](const std::shared_ptr<Observer>& o) {
                                        if (o->target != target || o->name != name) return false;
                                        // A running post may still hold this entry in its own
                                        // list; the flag keeps it from being called after removal.
                                        o->dead = true;
                                        return true;
                                    }),
                     _observers.end());
}

int NotificationCenter::removeAllObservers(void* target) {
    int n = 0;
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                    [&](const std::shared_ptr<Observer>& o) {
                                        if (o->target != target) return false;
                                        o->dead = true;
                                        ++n;
                                        return true;
                                    }),
                     _observers.end());
    return n;
}

void NotificationCenter::removeAll() {
    for (auto& o : _observers) o->dead = true;
    _observers.clear();
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> list;
    for (const auto& o : _observers)
        if (o->name == name) list.push_back(o);
    for (const auto& o : list) {
        if (o->dead) continue;
        // A null sender accepts any object; otherwise the posted object must be the same pointer.
        if (o->sender && o->sender != object) continue;
        if (o->fn) {
            auto fn = o->fn;  // the observer may be removed inside the call
            fn(object);
        } else {
            Ref* keep = o->ref;
            // The list owns no reference to the target, so it is held here in case the selector
            // drops the last one.
            keep->retain();
            (keep->*(o->selector))(object);
            keep->release();
        }
    }
}

size_t NotificationCenter::observerCount() const { return _observers.size(); }

}  // namespace eng
