/*
 * Keeps a duplicate-free list of observer pointers and calls them in the order they registered;
 * the list owns nothing, so an observer must be removed before it is destroyed.
 */
#include "framework/MObserver.h"

#include <algorithm>

void MObservable::registerObserver(MObserver* o) {
    if (!o || isObserverExits(o)) return;
    mObservers.push_back(o);
}

void MObservable::removeObserver(MObserver* o) {
    if (!o) return;
    auto it = std::find(mObservers.begin(), mObservers.end(), o);
    if (it != mObservers.end()) mObservers.erase(it);
}

bool MObservable::isObserverExits(MObserver* o) const {
    return o && std::find(mObservers.begin(), mObservers.end(), o) != mObservers.end();
}

void MObservable::notifyObservers() {
    for (MObserver* o : mObservers) o->update();
}

// Each observer receives its own copy of the text.
void MObservable::notifyObserversWithString(const std::string& text) {
    for (MObserver* o : mObservers) o->updateWithString(text);
}
