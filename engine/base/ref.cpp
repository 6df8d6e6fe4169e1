/*
 * Destroys an object when its last reference is released, and holds deferred references in a
 * single pool until drain() releases them.
 */
#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/autorelease_pool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        // Swapping first lets a destructor autorelease more objects without disturbing this walk;
        // the outer loop then drains those too.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
