// The host's start, as a player waits for it: from starting the host program (frames unpaced, so
// the splash's 120 frames cost only what they compute) to "start-up scene entered" in its log,
// against a bare JVM with the same options that loads the game's library.
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const std::string& DataDir()
{
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("kestrova-boot-bench-" + std::to_string(getpid()))).string();
    return dir;
}

// The data folder goes when the benchmark ends.
struct SCleanUp
{
    std::string path = DataDir();
    ~SCleanUp()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
} g_cleanUp;

// Starts a shell command with its standard error (and output) on a pipe, waits for a line holding
// `awaited`, then kills it. False when the program ended without printing it.
bool RunUntil(const std::string& command, const std::string& awaited)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0)
    {
        setpgid(0, 0);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string seen;
    bool found = false;
    char buffer[4096];
    ssize_t n = 0;
    while (!found && (n = read(fds[0], buffer, sizeof buffer)) > 0)
    {
        seen.append(buffer, static_cast<std::size_t>(n));
        found = seen.find(awaited) != std::string::npos;
        // Only the tail can still hold the start of the awaited text.
        if (!found && seen.size() > awaited.size())
            seen.erase(0, seen.size() - awaited.size());
    }
    kill(-pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return found;
}

void BM_HostStartToStartupScene(benchmark::State& state)
{
    const std::string data = DataDir() + "/data";
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        // A first start: no account, no save; ten seconds of frames at most.
        const std::string command = std::string("exec '") + KESTROVA_HOST + "' --resources '" +
                                    KESTROVA_ASSETS_DIR + "' --data '" + data + "' --unpaced --seconds 10";
        if (!RunUntil(command, "CStartupScene: start-up scene entered"))
        {
            state.SkipWithError("the host never entered the start-up scene");
            break;
        }
    }
}
BENCHMARK(BM_HostStartToStartupScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_BareJvmLoadingTheLibraryBaseline(benchmark::State& state)
{
    // The host launcher's JVM options and preload, with a main that only loads the library.
    const std::string command = std::string("LD_PRELOAD='") + KESTROVA_JSIG_LIBRARY + "' exec '" +
                                KESTROVA_JAVA + "' -Xss4m -cp '" + KESTROVA_JAVA_JAR + ":" +
                                KESTROVA_BENCH_JAR + "' com.kestrova.bench.LoadLibraryOnly '" +
                                KESTROVA_LIB + "'";
    for (auto _ : state)
    {
        if (!RunUntil(command, "library loaded"))
        {
            state.SkipWithError("the JVM did not load the library");
            break;
        }
    }
}
BENCHMARK(BM_BareJvmLoadingTheLibraryBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
} // namespace
