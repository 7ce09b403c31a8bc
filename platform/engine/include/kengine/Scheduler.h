// Per-frame updates by priority and timed selectors, driven by the director's frame.
#pragma once

#include "kengine/Object.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kengine
{
using SEL_SCHEDULE = void (Object::*)(float);

template <class T> SEL_SCHEDULE schedule_selector(void (T::*selector)(float))
{
    return static_cast<SEL_SCHEDULE>(selector);
}

// A repeat count meaning "until unscheduled".
constexpr unsigned int kRepeatForever = UINT_MAX - 1;
// The priority of the engine's own updates (the action manager), ahead of every other.
constexpr int kPrioritySystem = INT_MIN;

class Scheduler : public Object
{
public:
    Scheduler();
    ~Scheduler() override;

    // Calls target->update(dt) every frame; lower priorities first, equal ones in scheduling order.
    void scheduleUpdateForTarget(Object* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const Object* target);
    bool isUpdateScheduled(const Object* target) const;

    // Calls the selector every interval seconds (0: every frame). The first call comes after
    // delay when delay > 0, else after one interval; repeat counts the calls after the first.
    void scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, bool paused);
    // The same with a callback identified by a key.
    void schedule(const std::function<void(float)>& callback, Object* target, const std::string& key,
                  float interval, unsigned int repeat, float delay, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Object* target);
    void unschedule(const std::string& key, Object* target);
    bool isScheduled(SEL_SCHEDULE selector, const Object* target) const;
    bool isScheduled(const std::string& key, const Object* target) const;
    // Timers and update of one target.
    void unscheduleAllForTarget(const Object* target);
    // Every target except the engine's own (system priority).
    void unscheduleAll();

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(const Object* target) const;
    // Pauses every target not yet paused and returns them, so that they can be resumed later.
    std::vector<Object*> pauseAllTargets();
    std::vector<Object*> pauseAllTargetsWithMinPriority(int minPriority);
    void resumeTargets(const std::vector<Object*>& targets);

    void update(float dt) override;

    std::size_t timerCount(const Object* target) const;

    // Called when a registered object is deleted: drops everything scheduled for it.
    static void forgetTarget(const Object* target);

private:
    struct Timer
    {
        SEL_SCHEDULE selector = nullptr;
        std::function<void(float)> callback;
        std::string key;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned int repeat = kRepeatForever;
        unsigned int executed = 0;
        bool useDelay = false;
        bool dead = false;
    };
    struct Entry
    {
        Object* target = nullptr;
        bool paused = false;
        bool dead = false;
        bool hasUpdate = false;
        bool updateDead = false;
        int priority = 0;
        std::vector<std::unique_ptr<Timer>> timers;
    };

    Entry* findEntry(const Object* target) const;
    Entry* entryFor(Object* target, bool paused);
    Timer* findTimer(Entry* entry, SEL_SCHEDULE selector, const std::string& key) const;
    void addTimer(Object* target, std::unique_ptr<Timer> timer, bool paused);
    void removeEntryIfEmpty(Entry* entry);
    bool runTimer(Entry* entry, Timer* timer, double dt);
    void purge();

    std::unordered_map<const Object*, Entry*> m_entries;
    std::vector<std::unique_ptr<Entry>> m_storage;
    // Entries with an update, ordered by priority then scheduling order.
    std::vector<Entry*> m_updates;
    // Entries in the order they were first scheduled.
    std::vector<Entry*> m_order;
    bool m_inUpdate = false;
    // The frame's copies of m_updates and m_order, kept for their room.
    std::vector<Entry*> m_updatesSnapshot;
    std::vector<Entry*> m_orderSnapshot;
    bool m_needsPurge = false;
};
} // namespace kengine
