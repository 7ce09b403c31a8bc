#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
struct HostRun
{
    int exitCode = -1;
    std::string log;
};

// Runs the host with the given options, its log (standard output and error) collected.
HostRun RunHost(const std::string& options)
{
    const std::string data =
        std::filesystem::temp_directory_path() / ("kestrova-host-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::string command = std::string("'") + KESTROVA_HOST + "' --resources '" + KESTROVA_ASSETS_DIR +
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
    std::filesystem::remove_all(data);
    return run;
}

bool Has(const HostRun& run, const std::string& piece)
{
    return run.log.find(piece) != std::string::npos;
}
} // namespace

TEST(HostTest, RunsTheGameForTheGivenTimeAndExitsCleanly)
{
    HostRun run = RunHost("--seconds 3");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: backend local")) << run.log;
    EXPECT_TRUE(Has(run, "D/main: Java_org_kengine_lib_KEngineRenderer_nativeInit")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: ran 180 frames, exiting cleanly")) << run.log;
    EXPECT_FALSE(Has(run, "CSystemMgr::Init:") && Has(run, "failed")) << run.log;
}

TEST(HostTest, AScriptPausesResumesAndRecreatesTheSurface)
{
    HostRun run = RunHost(std::string("--script '") + KESTROVA_HOST_FIXTURES + "/pause-resume.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: back in the foreground")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: ran 120 frames, exiting cleanly")) << run.log;
}

TEST(HostTest, BadOptionsAndScriptsAreRefusedBeforeTheGameStarts)
{
    struct TCase
    {
        const char* name;
        std::string options;
        const char* message;
    };
    const TCase cases[] = {
        {"unknown step", std::string("--script '") + KESTROVA_HOST_FIXTURES + "/bad-step.txt'",
         "line 2: unknown step \"tap-everything\""},
        {"remote backend", "--backend http://198.51.100.7:80", "loopback URL"},
        {"seconds not a number", "--seconds soon", "not a number of seconds"},
        {"unknown option", "--fast 1", "unknown option --fast"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostRun run = RunHost(c.options);
        EXPECT_EQ(run.exitCode, 2) << run.log;
        EXPECT_TRUE(Has(run, c.message)) << run.log;
        EXPECT_FALSE(Has(run, "nativeInit")) << run.log;
    }
}
