/*
 * Splits frame time into fixed ticks and then passes the whole frame time to the updatables.
 * Update filters dt and calls AdvanceTime, which adds it to the accumulator, lets ProcessTick
 * spend it in whole ticks and then runs the update pass. While m_advancing is set, removals go to
 * side lists, because erasing from a set under iteration would invalidate the loop's iterator.
 */
#include "system/core/VexaTimeMgr.h"

#include <algorithm>
#include <cmath>

namespace
{
template <class T> bool Has(const std::vector<T*>& list, T* obj)
{
    return std::find(list.begin(), list.end(), obj) != list.end();
}

template <class T> void AddOnce(std::vector<T*>& list, T* obj)
{
    if (!Has(list, obj))
        list.push_back(obj);
}

template <class T> void Drop(std::vector<T*>& list, T* obj)
{
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

const std::size_t kRemovalRoom = 32;
} // namespace

float ClampFrameTime(float dt, float maxStep)
{
    // With a maxStep of 0.1, a dt of 5 gives 0.1 and a dt of -1 gives 0.
    if (!(dt > 0.0f)) // NaN included
        return 0.0f;
    return dt < maxStep ? dt : maxStep;
}

CVexaTimeMgr::~CVexaTimeMgr()
{
    CVexaTimeMgr::End();
}

bool CVexaTimeMgr::Init(const TInitInfo& info)
{
    End();
    m_initialised = true;
    m_totalElapsedTime = 0.0;
    m_accumulator = 0.0;
    m_advancing = false;
    m_running = false;
    SetTicksPerSecond(info.ticksPerSecond);
    m_tickablesToRemove.reserve(kRemovalRoom);
    m_updatablesToRemove.reserve(kRemovalRoom);
    return true;
}

void CVexaTimeMgr::End()
{
    if (!m_initialised)
        return;
    if (m_running)
        Stop();
    m_tickables.clear();
    m_tickablesToRemove.clear();
    m_updatables.clear();
    m_updatablesToRemove.clear();
    m_initialised = false;
}

void CVexaTimeMgr::Start()
{
    m_running = true;
    m_totalElapsedTime = 0.0;
    m_accumulator = 0.0;
}

void CVexaTimeMgr::Stop()
{
    m_running = false;
}

void CVexaTimeMgr::SetTicksPerSecond(int ticksPerSecond)
{
    m_ticksPerSecond = ticksPerSecond;
    // 20 ticks per second give a length of 0.05; a length of 0 is the mark for no ticks.
    m_tickLength = ticksPerSecond > 0 ? 1.0f / static_cast<float>(ticksPerSecond) : 0.0f;
}

void CVexaTimeMgr::AddTickableObj(IVexaTickable* obj)
{
    if (obj == nullptr)
        return;
    // Cancels a removal still deferred; otherwise the next pass would erase the object just added
    // again.
    Drop(m_tickablesToRemove, obj);
    m_tickables.insert(obj);
}

void CVexaTimeMgr::RemoveTickableObj(IVexaTickable* obj)
{
    if (m_advancing)
    {
        // Only registered objects are listed, and once each, so the subtraction in GetNumTickables
        // can't go below zero.
        if (m_tickables.count(obj) != 0)
            AddOnce(m_tickablesToRemove, obj);
        return;
    }
    m_tickables.erase(obj);
}

void CVexaTimeMgr::AddUpdatableObj(IVexaUpdatable* obj)
{
    if (obj == nullptr)
        return;
    Drop(m_updatablesToRemove, obj);
    m_updatables.insert(obj);
}

void CVexaTimeMgr::RemoveUpdatableObj(IVexaUpdatable* obj)
{
    if (m_advancing)
    {
        if (m_updatables.count(obj) != 0)
            AddOnce(m_updatablesToRemove, obj);
        return;
    }
    m_updatables.erase(obj);
}

bool CVexaTimeMgr::IsTickable(IVexaTickable* obj) const
{
    return m_tickables.count(obj) != 0 && !Has(m_tickablesToRemove, obj);
}

bool CVexaTimeMgr::IsUpdatable(IVexaUpdatable* obj) const
{
    return m_updatables.count(obj) != 0 && !Has(m_updatablesToRemove, obj);
}

void CVexaTimeMgr::Update(float dt)
{
    // A bad dt becomes 0 but the pass still runs, so updatables are called with 0.
    if (m_running)
        AdvanceTime(std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
}

void CVexaTimeMgr::AdvanceTime(float dt)
{
    m_advancing = true;
    // Ticks move the clock themselves, so the frame's end is computed from the saved start. At 4
    // ticks per second, from a total of 1.0 and an empty accumulator, a dt of 0.625 runs ticks at
    // 1.25 and 1.5. The updates read 1.5, the total ends at 1.625 and 0.125 is carried over.
    const double totalBefore = m_totalElapsedTime;
    m_accumulator += dt;
    if (m_tickLength > 0.0f && m_accumulator >= m_tickLength)
        ProcessTick();

    for (IVexaUpdatable* obj : m_updatablesToRemove)
        m_updatables.erase(obj);
    m_updatablesToRemove.clear();
    // A std::set keeps its iterators through inserts, so handlers may add objects.
    for (IVexaUpdatable* obj : m_updatables)
    {
        if (m_updatablesToRemove.empty() || !Has(m_updatablesToRemove, obj))
            obj->Update(dt);
    }

    m_advancing = false;
    m_totalElapsedTime = totalBefore + dt;
}

void CVexaTimeMgr::ProcessTick()
{
    // Without this test, a tick length of 0 would keep the loop below running forever.
    if (m_tickLength <= 0.0f)
        return;
    while (m_accumulator >= m_tickLength)
    {
        // A tick handler reads the time of its own tick.
        m_totalElapsedTime += m_tickLength;
        for (IVexaTickable* obj : m_tickablesToRemove)
            m_tickables.erase(obj);
        m_tickablesToRemove.clear();
        // The set is ordered by address, not by registration, so an object added by a handler is
        // reached in this pass only if it sorts after the current one.
        for (IVexaTickable* obj : m_tickables)
        {
            if (m_tickablesToRemove.empty() || !Has(m_tickablesToRemove, obj))
                obj->Tick();
        }
        m_accumulator -= m_tickLength;
    }
}
