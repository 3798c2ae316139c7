#include "eng/Keypad.h"

#include <algorithm>

#include "eng/Ref.h"

namespace eng {

struct KeypadDispatcher::Entry {
    KeypadDelegate* delegate;
    Ref* ref;
    bool dead = false;
};

KeypadDispatcher* KeypadDispatcher::getInstance() {
    static KeypadDispatcher* instance = new KeypadDispatcher();
    return instance;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (!d || isRegistered(d)) return;
    _delegates.push_back(std::make_shared<Entry>(Entry{d, dynamic_cast<Ref*>(d)}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    for (auto it = _delegates.begin(); it != _delegates.end(); ++it) {
        if ((*it)->delegate == d) {
            (*it)->dead = true;
            _delegates.erase(it);
            return;
        }
    }
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& e : _delegates) e->dead = true;
    _delegates.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* d) const {
    return std::any_of(_delegates.begin(), _delegates.end(), [d](const auto& e) { return e->delegate == d; });
}

size_t KeypadDispatcher::delegateCount() const { return _delegates.size(); }

void KeypadDispatcher::dispatchBack() { dispatch(true); }
void KeypadDispatcher::dispatchMenu() { dispatch(false); }

void KeypadDispatcher::dispatch(bool back) {
    const std::vector<std::shared_ptr<Entry>> list = _delegates;
    for (const auto& e : list) {
        if (e->dead) continue;
        if (e->ref) e->ref->retain();
        if (back)
            e->delegate->keyBackClicked();
        else
            e->delegate->keyMenuClicked();
        if (e->ref) e->ref->release();
    }
}

}  // namespace eng
