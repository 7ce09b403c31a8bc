#include "ConnectionThreads.h"

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>

namespace backend
{
bool WidenListenQueue(int port)
{
    rlimit files{};
    const int last = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? static_cast<int>(files.rlim_cur) : 65536;
    for (int fd = 0; fd < last; ++fd)
    {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != port)
            continue;
        // Listening again on a listening socket only sets its queue.
        return ::listen(fd, static_cast<int>(kMaxConnections)) == 0;
    }
    return false;
}

ConnectionThreads::ConnectionThreads(size_t initial, size_t limit) : m_limit(std::max<size_t>(1, limit))
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < std::min(initial, m_limit); ++i)
        Start();
}

ConnectionThreads::~ConnectionThreads()
{
    shutdown();
}

void ConnectionThreads::Start()
{
    m_threads.emplace_back([this] { Work(); });
}

void ConnectionThreads::enqueue(std::function<void()> task)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopping)
    {
        // No thread is left to take it: served here, so that its connection is closed.
        lock.unlock();
        task();
        return;
    }
    m_tasks.push_back(std::move(task));
    // Each waiting task has a free thread or gets a new one while there is room.
    if (m_tasks.size() > m_idle && m_threads.size() < m_limit)
        Start();
    m_ready.notify_one();
}

void ConnectionThreads::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        threads.swap(m_threads);
    }
    m_ready.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

size_t ConnectionThreads::Threads()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads.size();
}

void ConnectionThreads::Work()
{
    for (;;)
    {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_idle;
            m_ready.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            --m_idle;
            // Connections accepted before the stop are still served.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}
} // namespace backend
