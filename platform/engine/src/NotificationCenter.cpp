/*
 * Delivers named notifications to registered observers, synchronously and in order of
 * registration. Removal marks an entry as dead, and dead entries are erased only when no post is
 * under way, so a handler may add or remove observers or post again without shifting the indexes a
 * running loop relies on.
 */
#include "kengine/NotificationCenter.h"

#include "kengine/Object.h"

#include <algorithm>

namespace kengine
{
NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter centre;
    return &centre;
}

void NotificationCenter::addObserver(Object* target, SEL_CallFuncO selector, const std::string& name,
                                     Object* sender)
{
    if (target == nullptr || selector == nullptr)
        return;
    // A target has at most one live entry per name; a second registration is ignored even if its
    // selector or sender differs.
    for (const Observer& o : m_observers)
        if (!o.dead && o.target == target && o.name == name)
            return;
    // The flag makes the Object destructor call forgetObserver(), which matters because the target
    // is held here as an unretained pointer.
    target->markRegistered();
    m_observers.push_back(Observer{target, selector, name, sender, false});
}

void NotificationCenter::removeObserver(Object* target, const std::string& name)
{
    for (Observer& o : m_observers)
        if (o.target == target && o.name == name)
            o.dead = true;
    if (m_posting == 0)
        m_observers.erase(
            std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.dead; }),
            m_observers.end());
}

int NotificationCenter::removeAllObservers(Object* target)
{
    int removed = 0;
    for (Observer& o : m_observers)
    {
        if (!o.dead && o.target == target)
        {
            o.dead = true;
            ++removed;
        }
    }
    if (m_posting == 0)
        m_observers.erase(
            std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.dead; }),
            m_observers.end());
    return removed;
}

void NotificationCenter::forgetObserver(const Object* target)
{
    getInstance()->removeAllObservers(const_cast<Object*>(target));
}

void NotificationCenter::postNotification(const std::string& name)
{
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Object* object)
{
    m_posted.push_back(name);
    // A counter rather than a flag, because handlers may post too. A nested post raises it from 1
    // to 2 and back to 1, so only the outermost one erases dead entries.
    ++m_posting;
    // Observers added while posting hear the next notification only.
    std::size_t count = m_observers.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Copied because the handler may add observers and make the vector reallocate. An entry
        // killed by an earlier handler is seen as dead here and skipped.
        Observer o = m_observers[i];
        if (o.dead || o.name != name)
            continue;
        // The sender filter applies only when both sides name an object; a post with a null object
        // reaches all observers of that name.
        if (o.sender != nullptr && object != nullptr && o.sender != object)
            continue;
        (o.target->*o.selector)(object);
    }
    if (--m_posting == 0)
        m_observers.erase(
            std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.dead; }),
            m_observers.end());
}

std::size_t NotificationCenter::observerCount(const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(m_observers.begin(), m_observers.end(),
                                                  [&](const Observer& o)
                                                  { return !o.dead && o.name == name; }));
}
} // namespace kengine
