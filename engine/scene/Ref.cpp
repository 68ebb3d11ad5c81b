/*
 * Counts references and defers releases: autorelease queues one release in a function-local static
 * list, and drain pays out what is queued. An object queued twice is released twice.
 */
#include "engine/scene/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Node.h"

namespace eng {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_refCount > 0);
    ++m_refCount;
}

void Ref::release() {
    assert(m_refCount > 0);
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    // Lists of children still holding removed nodes let go of them first.
    Node::closeUpAllChildren();
    std::vector<Ref*>& objects = pool();
    while (!objects.empty()) {
        std::vector<Ref*> batch;
        // Releasing may run destructors that queue more objects. Swapping the list out keeps that
        // from disturbing the loop below; the outer loop then takes them as a new batch.
        batch.swap(objects);
        for (Ref* r : batch) r->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) {
    const std::vector<Ref*>& objects = pool();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace eng
