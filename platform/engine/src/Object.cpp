#include "kengine/Object.h"

#include "kengine/Log.h"
#include "kengine/NotificationCenter.h"
#include "kengine/Scheduler.h"

#include <cassert>
#include <cstdlib>

namespace kengine
{
namespace
{
std::size_t g_liveObjects = 0;
}

Object::Object()
{
    ++g_liveObjects;
}

Object::~Object()
{
    --g_liveObjects;
    if (m_registered)
    {
        Scheduler::forgetTarget(this);
        NotificationCenter::forgetObserver(this);
    }
}

void Object::retain()
{
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Object::release()
{
    if (m_referenceCount == 0)
    {
        Log("Object::release on a dead object");
        std::abort();
    }
    if (--m_referenceCount == 0)
        delete this;
}

Object* Object::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

void Object::update(float) {}

std::size_t Object::liveObjectCount()
{
    return g_liveObjects;
}

AutoreleasePool* AutoreleasePool::getInstance()
{
    // Never destroyed: what is still pooled when the process exits (a frame's pending releases)
    // stays reachable instead of being dropped by a static destructor.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Object* object)
{
    m_objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // The objects of this frame leave; the pool keeps its room for the next one.
    std::vector<Object*> objects;
    objects.swap(m_objects);
    for (Object* object : objects)
        object->release();
    if (m_objects.empty())
    {
        objects.clear();
        m_objects.swap(objects);
    }
}
} // namespace kengine
