#pragma once
// Reference counting, the autorelease pool and the callback selector types.
#include <cstddef>
#include <utility>

namespace eng {

class Node;

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches 0.
    void release();
    // Hands one reference to the pool, which releases it when the frame ends.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

private:
    friend class PoolManager;
    unsigned _referenceCount = 1;
    unsigned _pooled = 0;  // references held by the autorelease pool
};

// The pool of autoreleased objects, drained at the end of every frame.
class PoolManager {
public:
    static void add(Ref* obj);
    // Releases every pooled reference (objects pooled while draining are
    // released in the same drain).
    static void drain();
    static size_t pendingCount();
};

// Owning pointer: retains what it holds, releases on reset/destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(const RefPtr& o) { reset(o._p); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { if (this != &o) { if (_p) _p->release(); _p = o._p; o._p = nullptr; } return *this; }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    void reset(T* p = nullptr) { if (p) p->retain(); if (_p) _p->release(); _p = p; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }

private:
    T* _p = nullptr;
};

// The create pattern with any init step: construct, init(obj), autorelease;
// null when init fails. For named inits:
//   createAutoreleasedWith<Label>([&](Label* l) { return l->initWithString(...); })
template <class T, class Init>
T* createAutoreleasedWith(Init&& init) {
    T* obj = new T();
    if (init(obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// The create pattern: construct, init(args...), autorelease; null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>([&](T* obj) { return obj->init(std::forward<Args>(args)...); });
}

// Target + member-function callbacks. A null target means no call.
typedef void (Ref::*SEL_SCHEDULE)(float);
typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncN)(Node*);
typedef void (Ref::*SEL_CallFuncND)(Node*, void*);
typedef void (Ref::*SEL_CallFuncO)(Ref*);
typedef void (Ref::*SEL_MenuHandler)(Ref*);

}  // namespace eng

#define schedule_selector(_SELECTOR) static_cast<::eng::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<::eng::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<::eng::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<::eng::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<::eng::SEL_CallFuncO>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<::eng::SEL_MenuHandler>(&_SELECTOR)

// Declares `static T* create()` for a class with `bool init()`.
#define ENG_CREATE_FUNC(T) \
    static T* create() { return ::eng::createAutoreleased<T>(); }
