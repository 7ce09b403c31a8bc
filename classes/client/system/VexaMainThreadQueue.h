// Work that Java hands over on its own threads, run later on the game's thread. Post may be
// called from any thread; Drain runs, on the game thread, everything posted before it began.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

class CVexaMainThreadQueue
{
public:
    using TTask = std::function<void()>;

    static CVexaMainThreadQueue* GetInstance();

    void Post(TTask task);
    // Runs the queued tasks in the order they were posted. Tasks posted while it runs wait
    // for the next Drain. Answers how many ran.
    int Drain();
    bool IsEmpty() const;

private:
    CVexaMainThreadQueue() = default;

    mutable std::mutex m_mutex;
    std::vector<TTask> m_tasks;
};
