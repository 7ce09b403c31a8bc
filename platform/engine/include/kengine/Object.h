// Reference-counted base of every engine object, and the pool of deferred releases.
#pragma once

#include <cstddef>
#include <vector>

namespace kengine
{
class Object
{
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    // Drops one reference; the object is deleted when none is left.
    virtual void release();
    // Hands one reference to the pool, released when the director's frame ends.
    Object* autorelease();
    unsigned int retainCount() const { return m_referenceCount; }
    bool isSingleReference() const { return m_referenceCount == 1; }

    // Called by the scheduler for targets scheduled per frame.
    virtual void update(float dt);

    // Objects alive now (constructed and not yet deleted).
    static std::size_t liveObjectCount();

    // Set by the scheduler and the notification centre so that a deleted object leaves them.
    void markRegistered() { m_registered = true; }

private:
    unsigned int m_referenceCount = 1;
    bool m_registered = false;
};

// Deferred releases, drained once per frame by the director.
class AutoreleasePool
{
public:
    static AutoreleasePool* getInstance();

    void addObject(Object* object);
    // Releases every pooled reference; objects autoreleased meanwhile wait for the next drain.
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Object*> m_objects;
};

// Hands a newly made object to the pool and returns it (null stays null).
template <class T> T* createAutoreleased(T* object)
{
    if (object != nullptr)
        object->autorelease();
    return object;
}

// Sets *slot to value, retaining the new object and releasing the old one.
template <class T> void setRetained(T*& slot, T* value)
{
    if (slot == value)
        return;
    if (value != nullptr)
        value->retain();
    if (slot != nullptr)
        slot->release();
    slot = value;
}
} // namespace kengine
