#pragma once
#include <memory>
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
    std::vector<std::shared_ptr<Entry>> _delegates;
};

}  // namespace eng
