#pragma once
// One fuzz run of a static table: a fresh table reads the bytes, the lookups
// run on whatever it kept, and the table is dropped again.
#include <string>

template <class T, class F>
static void run(const std::string& bytes, F lookups) {
    T::destroy();
    T* t = T::share();
    t->loadFromBytes(bytes);
    lookups(t);
    T::destroy();
}
