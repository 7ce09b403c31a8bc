// A small HTTP server on 127.0.0.1 and a free port, running on its own thread while it lives.
// Suites that use it link cpp-httplib.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace testsupport
{
class LocalHttpServer
{
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Register routes on Server() first, then Start(). False when no port could be bound.
    httplib::Server& Server() { return m_server; }

    bool Start()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
        {
            return false;
        }
        m_thread = std::thread(
            [this]
            {
                m_server.listen_after_bind();
                m_ended = true;
            });
        while (!m_server.is_running() && !m_ended)
        {
            std::this_thread::yield();
        }
        return !m_ended;
    }

    void Stop()
    {
        if (m_thread.joinable())
        {
            m_server.stop();
            m_thread.join();
        }
    }

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    std::atomic<bool> m_ended{false};
    int m_port = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedLocalPort();
} // namespace testsupport
