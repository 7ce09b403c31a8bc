// Runs kestrova-backend as a child process on a free port of 127.0.0.1 (tests, benchmarks).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrova
{
class BackendProcess
{
public:
    BackendProcess() = default;
    ~BackendProcess() { Stop(); }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // Starts the backend with "--port 0" and the given options and waits for the port it
    // prints. False (with the reason in Error()) when it did not come up. Unless the options set
    // them, it stops after 10 minutes without a request or an hour in all, so that a test that
    // dies leaves no backend behind for long. Relative paths of the options are read from
    // workingDir when one is given.
    bool Start(const std::vector<std::string>& options, const std::string& workingDir = std::string());
    // SIGTERM and wait; a backend that does not end within five seconds is killed.
    // Returns the exit status (-1 when it was killed or not running).
    int Stop();
    // SIGKILL and wait: the backend gets no chance to tidy up.
    void Kill();
    // Waits up to timeoutMs for the backend to end by itself; its exit status, or -2 while it runs.
    int WaitForExit(int timeoutMs);

    bool Running() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    const std::string& Error() const { return m_error; }

    // The binary that Start runs.
    static const char* Binary();

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_error;
};
} // namespace kestrova
