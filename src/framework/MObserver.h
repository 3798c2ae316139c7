#pragma once
// A minimal observer pair. The list is not locked: an observer must not be
// registered or removed while a notification runs.
#include <string>
#include <vector>

class MObserver {
public:
    virtual ~MObserver() = default;
    virtual void update() {}
    virtual void updateWithString(std::string text) {}
};

class MObservable {
public:
    virtual ~MObservable() = default;

    // Appends unless null or already registered.
    void registerObserver(MObserver* o);
    // Removes the entry; null does nothing.
    void removeObserver(MObserver* o);
    bool isObserverExits(MObserver* o) const;
    void notifyObservers();
    void notifyObserversWithString(const std::string& text);

private:
    std::vector<MObserver*> mObservers;  // not owned, registration order
};
