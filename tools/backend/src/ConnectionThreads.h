// The server's task queue: one thread per open connection, so that a keep-alive connection
// waiting for its next request or a client sending its headers slowly holds only its own
// thread and never delays another client. Threads are started as connections come and stay
// for later ones; past `limit` connections at once, new ones wait for a thread to be free.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend
{
// Connections served at once.
constexpr size_t kMaxConnections = 1024;

// The server library listens with a queue of 5 connections not yet accepted: a burst of clients
// connecting at once has its connections refused and tried again a second later. This finds the
// process's listening socket of the port and lets its queue hold kMaxConnections; false when there
// is none.
bool WidenListenQueue(int port);

class ConnectionThreads : public httplib::TaskQueue
{
public:
    ConnectionThreads(size_t initial, size_t limit);
    ~ConnectionThreads() override;
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

    // Threads started so far.
    size_t Threads();

private:
    void Start();
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    size_t m_limit;
    bool m_stopping = false;
};
} // namespace backend
