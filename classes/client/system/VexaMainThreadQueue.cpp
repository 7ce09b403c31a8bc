/*
 * Passes tasks between threads through one vector guarded by a mutex, which Post appends to and
 * Drain empties.
 */
#include "system/VexaMainThreadQueue.h"

#include <utility>

CVexaMainThreadQueue* CVexaMainThreadQueue::GetInstance()
{
    static CVexaMainThreadQueue* s_instance = new CVexaMainThreadQueue();
    return s_instance;
}

void CVexaMainThreadQueue::Post(TTask task)
{
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

int CVexaMainThreadQueue::Drain()
{
    std::vector<TTask> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping under the lock and running after it lets a task call Post without deadlocking
        // on the non-recursive mutex.
        tasks.swap(m_tasks);
    }
    for (TTask& task : tasks)
        task();
    return static_cast<int>(tasks.size());
}

bool CVexaMainThreadQueue::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.empty();
}
