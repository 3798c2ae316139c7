#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Sends the back and menu keys to every registered handler, in order of
// registration. Removal during a dispatch is safe.
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();
    void addDelegate(KeypadDelegate* d);
    void removeDelegate(KeypadDelegate* d);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* d) const;
    size_t delegateCount() const;

    void dispatchBack();
    void dispatchMenu();

    struct Entry;

private:
    void dispatch(bool back);
    // In registration order; a removed handler is marked dead and dropped
    // once the dead outnumber the living.
    std::vector<std::shared_ptr<Entry>> _delegates;
    std::unordered_map<const KeypadDelegate*, std::shared_ptr<Entry>> _live;
    size_t _dead = 0;
};

}  // namespace eng
