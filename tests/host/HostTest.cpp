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

std::string DataDir()
{
    return std::filesystem::temp_directory_path() / ("kestrova-host-test-" + std::to_string(getpid()));
}

// The data directory goes when the test process ends.
struct DataDirCleanUp
{
    ~DataDirCleanUp() { std::filesystem::remove_all(DataDir()); }
} g_cleanUp;

// Runs the host with the given options, its log (standard output and error) collected. The data
// directory starts empty unless kept from the run before.
HostRun RunHost(const std::string& options, bool keepData = false)
{
    const std::string data = DataDir();
    if (!keepData)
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
    return run;
}

bool Has(const HostRun& run, const std::string& text)
{
    return run.log.find(text) != std::string::npos;
}

// Whether one line of the log holds both texts.
bool HasLineWith(const HostRun& run, const std::string& first, const std::string& second)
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
} // namespace

TEST(HostTest, RunsTheGameForTheGivenTimeAndExitsCleanly)
{
    HostRun run = RunHost("--seconds 3");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: backend local")) << run.log;
    EXPECT_TRUE(Has(run, "D/main: Java_org_kengine_lib_KEngineRenderer_nativeInit")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: ran 180 frames, exiting cleanly")) << run.log;
    EXPECT_FALSE(HasLineWith(run, "CSystemMgr::Init:", " failed")) << run.log;
    // The boot: the local backend chosen, the splash played, the start-up scene entered.
    EXPECT_TRUE(Has(run, "CBackendSetting: local emulated backend")) << run.log;
    EXPECT_TRUE(Has(run, "CSplashScreenVexa: splash finished, opening the start-up scene")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: start-up scene entered")) << run.log;
    // Then the road: a device account, a new game in "limbo", started.
    EXPECT_TRUE(Has(run, "CStartupScene: logging in with a new device account")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: game started in universe \"limbo\"")) << run.log;
    EXPECT_FALSE(Has(run, "the start-up stops here")) << run.log;
}

TEST(HostTest, ASecondRunLogsTheSameAccountInAndLoadsItsGame)
{
    HostRun first = RunHost("--seconds 3");
    ASSERT_TRUE(Has(first, "CStartupScene: game started")) << first.log;
    HostRun second = RunHost("--seconds 3", true);
    EXPECT_EQ(second.exitCode, 0) << second.log;
    EXPECT_TRUE(Has(second, "CStartupScene: game started in universe \"limbo\"")) << second.log;
    EXPECT_FALSE(Has(second, "new device account")) << second.log;
    EXPECT_FALSE(Has(second, "no game yet")) << second.log;
}

TEST(HostTest, ALoopbackBackendIsTheRestBackendTheGameUses)
{
    HostRun run = RunHost("--seconds 0.2 --backend http://127.0.0.1:8087/api");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "CBackendSetting: REST backend at http://127.0.0.1:8087/api")) << run.log;
}

TEST(HostTest, AScriptTapsANodeOfTheRunningScene)
{
    HostRun run = RunHost(std::string("--script '") + KESTROVA_HOST_FIXTURES + "/tap-splash.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "HostDriver: tapped \"logo\"")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tapped logo")) << run.log;
    // The tap came before the splash ended, the start-up scene after it.
    EXPECT_LT(run.log.find("kestrova-host: tapped logo"),
              run.log.find("CStartupScene: start-up scene entered"))
        << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: after the splash")) << run.log;
}

TEST(HostTest, AScriptPausesResumesAndRecreatesTheSurface)
{
    HostRun run = RunHost(std::string("--script '") + KESTROVA_HOST_FIXTURES + "/pause-resume.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: back in the foreground")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: ran 120 frames, exiting cleanly")) << run.log;
}

TEST(HostTest, BadOptionsScriptsAndStepsStopTheHostWithAClearMessage)
{
    struct TCase
    {
        const char* name;
        std::string options;
        int exitCode;
        const char* message;
        // Refused before the library is loaded.
        bool beforeStart;
    };
    const std::string fixtures = std::string("--script '") + KESTROVA_HOST_FIXTURES;
    const TCase cases[] = {
        {"unknown step", fixtures + "/bad-step.txt'", 2, "line 2: unknown step \"tap-everything\"", true},
        {"bad node path", fixtures + "/bad-tap.txt'", 2, "line 2: not a node name or path: \"popup//okBtn\"",
         true},
        {"remote backend", "--backend http://198.51.100.7:80", 2, "loopback URL", true},
        {"seconds not a number", "--seconds soon", 2, "not a number of seconds", true},
        {"unknown option", "--fast 1", 2, "unknown option --fast", true},
        {"tap on a missing node", fixtures + "/tap-missing.txt'", 3,
         "line 2: tap: no node \"popup/okBtn\" in the running scene", false},
        {"type with no text field", fixtures + "/type-nowhere.txt'", 3,
         "line 2: type: no text field has the keyboard", false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostRun run = RunHost(c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.log;
        EXPECT_TRUE(Has(run, c.message)) << run.log;
        EXPECT_EQ(Has(run, "nativeInit"), !c.beforeStart) << run.log;
        EXPECT_FALSE(Has(run, "exiting cleanly")) << run.log;
        EXPECT_FALSE(Has(run, "never reached")) << run.log;
    }
}
