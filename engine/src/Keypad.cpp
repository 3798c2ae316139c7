/*
 * Passes back and menu key presses to registered delegates in the order they were added. The list
 * and the lookup map share each entry, and a removal marks it dead, so a dispatch walking its own
 * copy of the list skips delegates removed by an earlier handler.
 */
#include "eng/Keypad.h"

#include <algorithm>

#include "eng/Ref.h"

namespace eng {

struct KeypadDispatcher::Entry {
    KeypadDelegate* delegate;
    // Null when the delegate is not a Ref; otherwise dispatch retains it so it survives its own
    // handler.
    Ref* ref;
    bool dead = false;
};

KeypadDispatcher* KeypadDispatcher::getInstance() {
    static KeypadDispatcher* instance = new KeypadDispatcher();
    return instance;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (!d || isRegistered(d)) return;
    auto e = std::make_shared<Entry>(Entry{d, dynamic_cast<Ref*>(d)});
    _live.emplace(d, e);
    _delegates.push_back(std::move(e));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    auto it = _live.find(d);
    if (it == _live.end()) return;
    it->second->dead = true;
    _live.erase(it);
    // Sweeps only once the dead outnumber the living: of five delegates, the third removal leaves
    // 3 dead against 2 live and compacts the list.
    if (++_dead <= _live.size()) return;
    _delegates.erase(std::remove_if(_delegates.begin(), _delegates.end(), [](const auto& e) { return e->dead; }),
                     _delegates.end());
    _dead = 0;
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& e : _delegates) e->dead = true;
    _delegates.clear();
    _live.clear();
    _dead = 0;
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* d) const { return _live.count(d) > 0; }

size_t KeypadDispatcher::delegateCount() const { return _live.size(); }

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
