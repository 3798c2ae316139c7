#pragma once
// Named notifications. Observers removed while a notification is being
// posted get no further calls; observers added meanwhile get the next post.
// A node that is destroyed is removed as an observer (other targets must
// remove themselves).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/Ref.h"

namespace eng {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    // target->selector(object) on each post of `name`; when `sender` is not
    // null only posts with that object reach it. The same target, selector
    // and name twice is ignored.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender = nullptr);
    // fn(object) on each post of `name`, grouped under `owner` for removal.
    void addObserver(void* owner, const std::string& name, const std::function<void(Ref*)>& fn);
    void removeObserver(void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(void* target);
    void removeAll();
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);
    size_t observerCount() const;

    struct Observer;

private:
    std::vector<std::shared_ptr<Observer>> _observers;
};

}  // namespace eng
