/*
 * Spawns the backend with its standard output on a pipe, reads the port from what it prints, and
 * later ends or reaps the child. A positive m_pid marks a child not yet collected. Stop,
 * WaitForExit and Kill set it back to -1 once waitpid has taken the child, so a pid the kernel may
 * have reused gets no signal. The child picks the port, so BaseUrl is of use only after Start has
 * returned true.
 */
#include "BackendLauncher.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kestrova
{
const char* BackendProcess::Binary()
{
    return KESTROVA_BACKEND_BIN;
}

std::string BackendProcess::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

bool BackendProcess::Start(const std::vector<std::string>& options, const std::string& workingDir)
{
    // m_pid can follow one child, so a second Start ends the earlier one first.
    Stop();
    m_error.clear();
    int out[2];
    if (pipe(out) != 0)
    {
        m_error = "pipe failed";
        return false;
    }
    // A later option replaces an earlier one.
    std::vector<std::string> args = {Binary(), "--port", "0", "--idle-timeout", "600", "--max-lifetime", "3600"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        // The argument vector points into the strings of args, so args must stay unchanged until
        // the spawn call returns.
        argv.push_back(&a[0]);
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Duplicating comes before closing: the child runs these actions in order and needs the write
    // end still open here.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    if (!workingDir.empty())
    {
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    }
    // The child must not inherit blocked termination signals from a test thread.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // With the parent's copy closed, read returns 0 when the child dies early, instead of the loop
    // waiting out its deadline.
    close(out[1]);
    if (rc != 0)
    {
        close(out[0]);
        m_error = std::string("cannot run ") + Binary() + ": " + strerror(rc);
        return false;
    }
    m_pid = pid;

    // First line: "kestrova-backend listening on 127.0.0.1:PORT".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        pollfd p{out[0], POLLIN, 0};
        // The 100 ms limit lets the loop look at its deadline even when the child prints nothing.
        if (poll(&p, 1, 100) <= 0)
        {
            continue;
        }
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof(buffer));
        if (n <= 0)
        {
            break;
        }
        line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    const size_t colon = line.rfind(':');
    m_port = colon == std::string::npos ? 0 : atoi(line.c_str() + colon + 1);
    if (m_port <= 0)
    {
        m_error = "the backend did not report its port: " + line;
        Kill();
        return false;
    }
    return true;
}

int BackendProcess::Stop()
{
    if (m_pid <= 0)
    {
        return -1;
    }
    kill(m_pid, SIGTERM);
    int status = 0;
    // 500 polls 10 ms apart make the five seconds of grace.
    for (int i = 0; i < 500; ++i)
    {
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
        {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill();
    return -1;
}

int BackendProcess::WaitForExit(int timeoutMs)
{
    if (m_pid <= 0)
    {
        return -1;
    }
    // The time is counted in sleeps: 0 checks once, and 25 sleeps three times before giving -2.
    for (int waited = 0;; waited += 10)
    {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (waited >= timeoutMs)
        {
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void BackendProcess::Kill()
{
    if (m_pid <= 0)
    {
        return;
    }
    kill(m_pid, SIGKILL);
    int status = 0;
    // A signal to the parent can interrupt the wait, which is then repeated so that no zombie
    // stays behind.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    m_pid = -1;
}
} // namespace kestrova
