// Runs of the host for the host tests: the host started on a script with a data directory, its
// log collected, and what the tests ask of a log.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>

namespace hosttest
{
struct HostRun
{
    int exitCode = -1;
    std::string log;
};

inline std::string DataDir()
{
    return std::filesystem::temp_directory_path() / ("kestrova-host-test-" + std::to_string(getpid()));
}

// The data directory goes when the test process ends.
struct DataDirCleanUp
{
    ~DataDirCleanUp() { std::filesystem::remove_all(DataDir()); }
};
inline DataDirCleanUp g_cleanUp;

// Runs the host with the given options, its log (standard output and error) collected. The data
// directory starts empty unless kept from the run before.
inline HostRun RunHost(const std::string& options, bool keepData = false,
                       const std::string& resources = KESTROVA_ASSETS_DIR,
                       const std::string& data = DataDir())
{
    if (!keepData)
        std::filesystem::remove_all(data);
    // A later --resources replaces the first.
    const std::string command = std::string("'") + KESTROVA_HOST + "' --resources '" + resources +
                                "' --data '" + data + "' " + options + " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.log.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

inline bool Has(const HostRun& run, const std::string& text)
{
    return run.log.find(text) != std::string::npos;
}

inline int Count(const HostRun& run, const std::string& text)
{
    int n = 0;
    for (std::size_t at = run.log.find(text); at != std::string::npos; at = run.log.find(text, at + 1))
        ++n;
    return n;
}

// Whether one line of the log holds both texts.
inline bool HasLineWith(const HostRun& run, const std::string& first, const std::string& second)
{
    for (std::size_t at = run.log.find(first); at != std::string::npos; at = run.log.find(first, at + 1))
    {
        const std::size_t end = run.log.find('\n', at);
        if (run.log.substr(at, end == std::string::npos ? std::string::npos : end - at).find(second) !=
            std::string::npos)
            return true;
    }
    return false;
}
// The warning and error lines of the log (none in a clean run: what a later screen brings, a new
// player's missing game or a build without analytics keys is no warning).
inline std::string WarningsAndErrors(const HostRun& run)
{
    std::string found;
    std::istringstream lines(run.log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("W/", 0) == 0 || line.rfind("E/", 0) == 0 || line.rfind("F/", 0) == 0)
            found += line + "\n";
    return found;
}
// The code of the registration mail the loopback backend wrote to its outbox ("" without one).
inline std::string MailedRegistrationCode(const std::string& outbox)
{
    std::string code;
    for (const auto& entry : std::filesystem::directory_iterator(outbox))
    {
        std::ifstream in(entry.path());
        const std::string mail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string key = "\"code\":\"";
        const std::size_t at = mail.find(key);
        if (mail.find("registerNewEmailAuth") != std::string::npos && at != std::string::npos)
            code = mail.substr(at + key.size(), mail.find('"', at + key.size()) - at - key.size());
    }
    return code;
}
// The first of the texts that the log does not hold after the one before it, or "" when it holds
// them all in that order.
inline std::string MissingInOrder(const HostRun& run, std::initializer_list<const char*> texts)
{
    std::size_t at = 0;
    for (const char* text : texts)
    {
        at = run.log.find(text, at);
        if (at == std::string::npos)
            return text;
    }
    return std::string();
}
} // namespace hosttest
