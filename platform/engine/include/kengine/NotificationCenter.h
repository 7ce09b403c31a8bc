// Named notifications posted to observers (member functions of engine objects).
#pragma once

#include "kengine/Selectors.h"

#include <string>
#include <vector>

namespace kengine
{
class Object;

class NotificationCenter
{
public:
    static NotificationCenter* getInstance();

    // The observer is not held; it leaves the centre when it is deleted. With a sender, only
    // notifications posted with that object (or with none) reach it.
    void addObserver(Object* target, SEL_CallFuncO selector, const std::string& name, Object* sender);
    void removeObserver(Object* target, const std::string& name);
    // Returns how many observations were removed.
    int removeAllObservers(Object* target);
    // Observers registered for the name, in registration order; each gets the posted object.
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Object* object);
    std::size_t observerCount(const std::string& name) const;
    // Every name posted so far, in order (tests read it).
    const std::vector<std::string>& postedNames() const { return m_posted; }
    void clearPostedNames() { m_posted.clear(); }

    static void forgetObserver(const Object* target);

private:
    struct Observer
    {
        Object* target = nullptr;
        SEL_CallFuncO selector = nullptr;
        std::string name;
        Object* sender = nullptr;
        bool dead = false;
    };
    std::vector<Observer> m_observers;
    std::vector<std::string> m_posted;
    int m_posting = 0;
};
} // namespace kengine
