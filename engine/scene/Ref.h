#pragma once
#include <cstddef>
#include <vector>

namespace eng {

// Intrusive reference count shared by nodes, textures, actions and listeners.
//
// Ownership rules:
//  - `new` gives a count of 1 that belongs to the caller, who may `delete`
//    the object directly as long as nobody else retained it.
//  - The `create` functions hand that first reference to the autorelease
//    pool; whoever keeps the object (a parent node, a cache, the action
//    manager) retains it. The pool drops its reference at a fixed point of
//    the frame (see Director::stepFrame), so an object that nobody took is
//    freed there, and an object removed during a frame lives until then.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Frees the object when the count reaches 0.
    void release();
    // Moves one reference into the autorelease pool; returns this.
    Ref* autorelease();
    int getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int m_refCount = 1;
};

// The pending releases of the current frame.
class AutoreleasePool {
public:
    static void add(Ref* object);
    // Releases every object added so far (objects added while draining are
    // released in the same call).
    static void drain();
    static bool contains(const Ref* object);
    static size_t size();
};

// Helper for the engine's create pattern: new, init, autorelease; null (and
// the object freed) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace eng
