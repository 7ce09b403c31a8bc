/*
 * Calls per-frame updates and timers on targets, keeping one live entry per target that holds both
 * kinds. m_storage owns the entries, m_entries finds them by target, m_order keeps the order of
 * registration and m_updates is sorted by priority. While update() runs, removal just marks
 * timers, update slots and entries as dead; purge() frees them once the outermost pass is over, so
 * pointers held by the running pass stay valid. Schedulers also list themselves in a shared
 * vector, which lets forgetTarget() drop a target from all of them.
 */
#include "kengine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace kengine
{
namespace
{
// Frame steps are floats; sums of them may fall short of an interval by rounding alone.
constexpr double kTimeEpsilon = 1e-6;
// Calls of one timer in one frame, at most.
constexpr unsigned int kMaxTimerCallsPerFrame = 1000;

// A local static is built on first use, so a scheduler constructed during static initialisation
// finds the list ready.
std::vector<Scheduler*>& Instances()
{
    static std::vector<Scheduler*> instances;
    return instances;
}
} // namespace

Scheduler::Scheduler()
{
    Instances().push_back(this);
}

Scheduler::~Scheduler()
{
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Scheduler::forgetTarget(const Object* target)
{
    for (Scheduler* scheduler : Instances())
        scheduler->unscheduleAllForTarget(target);
}

Scheduler::Entry* Scheduler::findEntry(const Object* target) const
{
    auto it = m_entries.find(target);
    return it == m_entries.end() ? nullptr : it->second;
}

// The paused flag counts only for a new entry. A target that is already known keeps its own state,
// whatever a later schedule call passes.
Scheduler::Entry* Scheduler::entryFor(Object* target, bool paused)
{
    if (Entry* entry = findEntry(target))
        return entry;
    auto entry = std::make_unique<Entry>();
    // No reference is taken here, so a target must be unscheduled before it is destroyed;
    // forgetTarget() does that for every scheduler.
    entry->target = target;
    entry->paused = paused;
    Entry* raw = entry.get();
    m_storage.push_back(std::move(entry));
    m_entries[target] = raw;
    m_order.push_back(raw);
    target->markRegistered();
    return raw;
}

void Scheduler::scheduleUpdateForTarget(Object* target, int priority, bool paused)
{
    if (target == nullptr)
        return;
    Entry* entry = entryFor(target, paused);
    if (entry->hasUpdate && !entry->updateDead)
    {
        if (entry->priority == priority)
            return;
        unscheduleUpdateForTarget(target);
        // Unscheduling may have freed the entry, or marked it dead during a pass, so the old
        // pointer must not be used again.
        entry = entryFor(target, paused);
    }
    if (entry->hasUpdate)
    {
        // A dead update slot of this pass: make a fresh entry so that order stays by priority.
        entry->updateDead = false;
        entry->priority = priority;
        // The old slot is still in the list; without this the entry would stand there twice and be
        // updated twice a frame.
        m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), entry), m_updates.end());
    }
    entry->hasUpdate = true;
    entry->updateDead = false;
    entry->priority = priority;
    // Lower priorities run first, and upper_bound puts a newcomer behind its equals: with 0, 0 and
    // 5 in the list, another 0 goes third.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const Entry* e) { return p < e->priority; });
    m_updates.insert(pos, entry);
}

void Scheduler::unscheduleUpdateForTarget(const Object* target)
{
    Entry* entry = findEntry(target);
    if (entry == nullptr || !entry->hasUpdate || entry->updateDead)
        return;
    // The slot stays in m_updates until the purge, and update() skips it by its flag.
    if (m_inUpdate)
    {
        entry->updateDead = true;
        m_needsPurge = true;
    }
    else
    {
        entry->hasUpdate = false;
        m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), entry), m_updates.end());
    }
    removeEntryIfEmpty(entry);
}

bool Scheduler::isUpdateScheduled(const Object* target) const
{
    Entry* entry = findEntry(target);
    return entry != nullptr && entry->hasUpdate && !entry->updateDead;
}

// A selector is matched by itself and a callback by its key, the null selector telling the two
// apart. Dead timers are passed over, so one that was unscheduled during a pass can be scheduled
// again before the purge.
Scheduler::Timer* Scheduler::findTimer(Entry* entry, SEL_SCHEDULE selector, const std::string& key) const
{
    if (entry == nullptr)
        return nullptr;
    for (auto& timer : entry->timers)
    {
        if (timer->dead)
            continue;
        if (selector != nullptr ? timer->selector == selector
                                : (timer->selector == nullptr && timer->key == key))
            return timer.get();
    }
    return nullptr;
}

void Scheduler::addTimer(Object* target, std::unique_ptr<Timer> timer, bool paused)
{
    Entry* entry = entryFor(target, paused);
    // The new timer is thrown away together with its callback, repeat count and delay; the
    // existing one keeps its own, and its elapsed time as well.
    if (Timer* existing = findTimer(entry, timer->selector, timer->key))
    {
        // Scheduling again only changes the interval, so a timer re-armed every frame still fires.
        existing->interval = timer->interval;
        return;
    }
    entry->timers.push_back(std::move(timer));
}

// The repeat count excludes the first call, so repeat 2 means three calls. A delay takes the place
// of the first interval: with interval 1 and delay 3 the calls come at 3, 4, 5 and so on. A delay
// of zero or less means none.
void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, unsigned int repeat,
                                 float delay, bool paused)
{
    if (selector == nullptr || target == nullptr)
        return;
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0.0f;
    addTimer(target, std::move(timer), paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, bool paused)
{
    scheduleSelector(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::schedule(const std::function<void(float)>& callback, Object* target, const std::string& key,
                         float interval, unsigned int repeat, float delay, bool paused)
{
    if (!callback || target == nullptr)
        return;
    auto timer = std::make_unique<Timer>();
    timer->callback = callback;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0.0f;
    addTimer(target, std::move(timer), paused);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Object* target)
{
    Entry* entry = findEntry(target);
    if (Timer* timer = findTimer(entry, selector, std::string()))
    {
        timer->dead = true;
        m_needsPurge = true;
        // Outside a pass this may already free both the entry and the timer, so neither is touched
        // afterwards.
        removeEntryIfEmpty(entry);
        // Needed when the entry lives on with other work, since removeEntryIfEmpty() then returns
        // without purging.
        if (!m_inUpdate)
            purge();
    }
}

void Scheduler::unschedule(const std::string& key, Object* target)
{
    Entry* entry = findEntry(target);
    if (Timer* timer = findTimer(entry, nullptr, key))
    {
        timer->dead = true;
        m_needsPurge = true;
        removeEntryIfEmpty(entry);
        if (!m_inUpdate)
            purge();
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Object* target) const
{
    return findTimer(findEntry(target), selector, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Object* target) const
{
    return findTimer(findEntry(target), nullptr, key) != nullptr;
}

std::size_t Scheduler::timerCount(const Object* target) const
{
    Entry* entry = findEntry(target);
    if (entry == nullptr)
        return 0;
    return static_cast<std::size_t>(std::count_if(entry->timers.begin(), entry->timers.end(),
                                                  [](const std::unique_ptr<Timer>& t) { return !t->dead; }));
}

void Scheduler::unscheduleAllForTarget(const Object* target)
{
    Entry* entry = findEntry(target);
    if (entry == nullptr)
        return;
    for (auto& timer : entry->timers)
        timer->dead = true;
    if (entry->hasUpdate)
        entry->updateDead = true;
    // Leaving the map at once means that scheduling the same target again in this pass makes a new
    // entry instead of reviving the dead one.
    entry->dead = true;
    m_entries.erase(target);
    m_needsPurge = true;
    if (!m_inUpdate)
        purge();
}

void Scheduler::unscheduleAll()
{
    // The targets are collected first because each removal may purge m_order, which would break a
    // loop over it. An entry whose update has the system priority is left alone, its timers
    // included.
    std::vector<const Object*> targets;
    for (Entry* entry : m_order)
        if (!entry->dead && !(entry->hasUpdate && entry->priority == kPrioritySystem))
            targets.push_back(entry->target);
    for (const Object* target : targets)
        unscheduleAllForTarget(target);
}

// Retires an entry that has neither a live update nor a live timer. Outside a pass it is freed
// right here, so a caller must look the target up again before going on with it.
void Scheduler::removeEntryIfEmpty(Entry* entry)
{
    if (entry->dead)
        return;
    if (entry->hasUpdate && !entry->updateDead)
        return;
    for (auto& timer : entry->timers)
        if (!timer->dead)
            return;
    entry->dead = true;
    m_entries.erase(entry->target);
    m_needsPurge = true;
    if (!m_inUpdate)
        purge();
}

void Scheduler::pauseTarget(Object* target)
{
    if (Entry* entry = findEntry(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(Object* target)
{
    if (Entry* entry = findEntry(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(const Object* target) const
{
    Entry* entry = findEntry(target);
    return entry != nullptr && entry->paused;
}

std::vector<Object*> Scheduler::pauseAllTargets()
{
    return pauseAllTargetsWithMinPriority(kPrioritySystem);
}

std::vector<Object*> Scheduler::pauseAllTargetsWithMinPriority(int minPriority)
{
    std::vector<Object*> paused;
    for (Entry* entry : m_order)
    {
        // Targets that were paused before are left out of the result, so handing it to
        // resumeTargets() does not wake them.
        if (entry->dead || entry->paused)
            continue;
        // Timer-only targets count as priority 0.
        int priority = entry->hasUpdate ? entry->priority : 0;
        if (priority < minPriority)
            continue;
        entry->paused = true;
        paused.push_back(entry->target);
    }
    return paused;
}

void Scheduler::resumeTargets(const std::vector<Object*>& targets)
{
    // Each pointer is just looked up, so a target unscheduled in the meantime does no harm.
    for (Object* target : targets)
        resumeTarget(target);
}

bool Scheduler::runTimer(Entry* entry, Timer* timer, double dt)
{
    timer->elapsed += dt;
    // A timer with an interval fires once for every whole interval that has passed, so a long
    // frame fires it several times (each call passing the interval); an every-frame timer fires
    // once per frame, passing the frame's time. The calls of one frame are bounded: the rest
    // stays in the elapsed time and comes in the next frames.
    for (unsigned int calls = 0; calls < kMaxTimerCallsPerFrame; ++calls)
    {
        // Checked before every call, since the previous one may have unscheduled the timer or
        // paused the target; unspent time stays in elapsed.
        if (timer->dead || entry->dead || entry->paused)
            return false;
        double fired = 0.0;
        if (timer->useDelay)
        {
            if (timer->elapsed + kTimeEpsilon < timer->delay)
                return false;
            timer->useDelay = false;
            // Time beyond the delay counts towards the first interval: delay 2 with 2.5 elapsed
            // passes 2 and keeps 0.5. An every-frame timer passes all of it.
            if (timer->interval > 0.0)
            {
                fired = timer->delay;
                timer->elapsed = std::max(0.0, timer->elapsed - timer->delay);
            }
            else
            {
                fired = timer->elapsed;
                timer->elapsed = 0.0;
            }
        }
        else if (timer->interval > 0.0)
        {
            if (timer->elapsed + kTimeEpsilon < timer->interval)
                return false;
            fired = timer->interval;
            // The tolerance can let a timer fire slightly early, at 0.9999995 of 1 say, and the
            // difference would then be negative.
            timer->elapsed = std::max(0.0, timer->elapsed - timer->interval);
        }
        else
        {
            if (calls > 0)
                return false;
            fired = timer->elapsed;
            timer->elapsed = 0.0;
        }
        ++timer->executed;
        const bool last = timer->repeat != kRepeatForever && timer->executed > timer->repeat;
        // Marked before the call, so the target can schedule the same selector or key from inside
        // its last call and get a new timer.
        if (last)
            timer->dead = true;
        if (timer->selector != nullptr)
            (entry->target->*timer->selector)(static_cast<float>(fired));
        else
        {
            // The callback may unschedule itself; keep it alive while it runs.
            std::function<void(float)> callback = timer->callback;
            callback(static_cast<float>(fired));
        }
        if (last)
            return true;
    }
    return false;
}

void Scheduler::update(float dt)
{
    // A frame run from inside a frame works on copies of its own; otherwise the snapshots reuse
    // their room, so that a frame allocates nothing.
    std::vector<Entry*> ownUpdates;
    std::vector<Entry*> ownOrder;
    std::vector<Entry*>& updates = m_inUpdate ? ownUpdates : m_updatesSnapshot;
    std::vector<Entry*>& order = m_inUpdate ? ownOrder : m_orderSnapshot;
    const bool outer = !m_inUpdate;
    m_inUpdate = true;
    // Work on snapshots: what is scheduled during this pass starts with the next frame.
    updates.assign(m_updates.begin(), m_updates.end());
    for (Entry* entry : updates)
    {
        // Tested at the moment of the call, because an update earlier in this pass may have
        // removed or paused this entry.
        if (entry->dead || entry->updateDead || !entry->hasUpdate || entry->paused)
            continue;
        entry->target->update(dt);
    }
    order.assign(m_order.begin(), m_order.end());
    for (Entry* entry : order)
    {
        // A timer added to this target by one of its own timers lies beyond the count and waits
        // for the next frame. The index stays good because nothing is erased during a pass, and it
        // survives the vector growing.
        std::size_t count = entry->timers.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (entry->dead || entry->paused)
                break;
            Timer* timer = entry->timers[i].get();
            if (timer->dead)
                continue;
            if (runTimer(entry, timer, dt))
            {
                m_needsPurge = true;
                if (!entry->dead)
                    removeEntryIfEmpty(entry);
            }
        }
    }
    // The snapshots point at entries a purge may delete.
    updates.clear();
    order.clear();
    // A nested pass must not purge or reset the flag: the outer one still holds pointers to the
    // same entries.
    if (!outer)
        return;
    m_inUpdate = false;
    if (m_needsPurge)
        purge();
}

// Must not run during a pass. The order matters: m_updates and m_order drop their plain pointers
// to dead entries before m_storage frees them.
void Scheduler::purge()
{
    m_needsPurge = false;
    for (Entry* entry : m_order)
    {
        entry->timers.erase(std::remove_if(entry->timers.begin(), entry->timers.end(),
                                           [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                            entry->timers.end());
        if (entry->updateDead)
        {
            entry->hasUpdate = false;
            entry->updateDead = false;
        }
    }
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [](const Entry* e) { return e->dead || !e->hasUpdate; }),
                    m_updates.end());
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(), [](const Entry* e) { return e->dead; }),
                  m_order.end());
    m_storage.erase(std::remove_if(m_storage.begin(), m_storage.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                    m_storage.end());
}
} // namespace kengine
