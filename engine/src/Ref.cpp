#include "eng/Ref.h"

#include <algorithm>
#include <vector>

#include "eng/Log.h"

namespace eng {
namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*>* p = new std::vector<Ref*>();
    return *p;
}
}  // namespace

Ref::Ref() = default;

Ref::~Ref() {
    if (_pooled > 0) {
        // Deleted with references still pooled (a release too many): take
        // them out so the drain does not touch freed memory.
        ENG_LOGE("Ref", "object %p deleted while autoreleased %u time(s)", static_cast<void*>(this), _pooled);
        auto& p = pool();
        p.erase(std::remove(p.begin(), p.end(), this), p.end());
    }
}

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    if (_referenceCount == 0) {
        ENG_LOGE("Ref", "release of %p with no reference left", static_cast<void*>(this));
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    PoolManager::add(this);
    return this;
}

void PoolManager::add(Ref* obj) {
    if (!obj) return;
    ++obj->_pooled;
    pool().push_back(obj);
}

void PoolManager::drain() {
    auto& p = pool();
    while (!p.empty()) {
        std::vector<Ref*> batch;
        batch.swap(p);
        for (size_t i = 0; i < batch.size(); ++i) {
            Ref* obj = batch[i];
            if (!obj) continue;
            // A later entry may be this object again; if this release deletes
            // it, the destructor cannot see the batch, so clear those first.
            --obj->_pooled;
            if (obj->_referenceCount == 1) {
                for (size_t j = i + 1; j < batch.size(); ++j) {
                    if (batch[j] == obj) {
                        batch[j] = nullptr;
                        --obj->_pooled;
                    }
                }
            }
            obj->release();
        }
    }
}

size_t PoolManager::pendingCount() { return pool().size(); }

}  // namespace eng
