// The backend process: data survives a kill, it stops by itself and on SIGTERM.
#include "BackendFixture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/wait.h>
#include <thread>

using namespace backendtest;

namespace
{
TEST_F(BackendTest, AKilledServerRestartsWithItsDataAndSessions)
{
    const Session s = NewUser("device-k");
    Reply created = Call("POST", "/entities-occ/mainData", R"({"coins":300})", s.token);
    ASSERT_EQ(created.status, 201);
    const std::string path = "/entities-occ/mainData/" + created.Text("id");
    ASSERT_EQ(Call("PUT", path, R"({"coins":301,"version":1})", s.token).status, 200);

    Restart(true);
    Reply after = Call("GET", path, "", s.token);
    ASSERT_EQ(after.status, 200) << "the session and the entity survive";
    EXPECT_EQ(after.Number("coins"), 301);
    EXPECT_EQ(after.Number("version"), 2);
    EXPECT_EQ(Call("PUT", path, R"({"coins":302,"version":2})", s.token).status, 200);

    Restart(false);
    EXPECT_EQ(Call("GET", path, "", s.token).Number("coins"), 302);
}

TEST_F(BackendTest, SigtermStopsTheServerCleanly)
{
    EXPECT_EQ(m_backend.Stop(), 0);
}

TEST(BackendProcess, StopsByItselfWhenIdle)
{
    char pattern[] = "/tmp/kestrova-idle-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string db = std::string(pattern) + "/data.sqlite";
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", db, "--idle-timeout", "1", "--max-lifetime", "60"}))
        << backend.Error();
    EXPECT_EQ(backend.WaitForExit(5000), 0) << "an idle backend ends by itself";
    backend.Stop();
    std::remove(db.c_str());
}

// Runs the backend's command to its end; its exit status (-1 when it did not exit) and output.
int RunToEnd(const std::string& arguments, std::string& output)
{
    const std::string command = std::string(kestrova::BackendProcess::Binary()) + " " + arguments + " 2>&1";
    FILE* run = popen(command.c_str(), "r");
    if (run == nullptr)
        return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, run) != nullptr)
        output += buffer;
    const int status = pclose(run);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A backend left running keeps its port: a second one on it refuses to start, so the two never
// share the port and split one game's connections between two databases.
TEST(BackendProcess, ATakenPortStopsTheStartWithAClearLine)
{
    char pattern[] = "/tmp/kestrova-port-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    kestrova::BackendProcess first;
    ASSERT_TRUE(first.Start({"--db", dir + "/first.sqlite", "--idle-timeout", "30", "--max-lifetime", "60"}))
        << first.Error();
    std::string output;
    EXPECT_EQ(RunToEnd("--db " + dir + "/second.sqlite --idle-timeout 3 --max-lifetime 10 --port " +
                           std::to_string(first.Port()),
                       output),
              1)
        << output;
    EXPECT_NE(output.find("port " + std::to_string(first.Port()) + " of 127.0.0.1 is taken"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("listening"), std::string::npos) << output;
    EXPECT_EQ(first.Stop(), 0) << "the first one served on";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// An outbox that cannot be made would fail every mailed code with 500 once a player asks: the
// start stops instead, with one line naming it, and nothing is stored.
TEST(BackendProcess, AnOutboxThatCannotBeMadeStopsTheStartWithAClearLine)
{
    char pattern[] = "/tmp/kestrova-outbox-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::ofstream(dir + "/file") << "not a directory";
    struct TCase
    {
        const char* outbox;
        const char* why;
    } const cases[] = {
        {"/file", "a file is in the way"},
        {"/file/outbox", "Not a directory"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.outbox);
        std::string output;
        EXPECT_EQ(RunToEnd("--db " + dir + "/data.sqlite --idle-timeout 3 --max-lifetime 10 --outbox " + dir + c.outbox,
                           output),
                  1)
            << output;
        EXPECT_EQ(output, "kestrova-backend: --outbox " + dir + c.outbox + ": cannot make the directory: " + c.why +
                              "; not started\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/data.sqlite")) << "refused before the database is opened";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

TEST(BackendProcess, RefusesBadOptions)
{
    kestrova::BackendProcess backend;
    EXPECT_FALSE(backend.Start({"--port-typo", "1"}));
    EXPECT_FALSE(backend.Start({"--idle-timeout", "-4"}));
}
} // namespace
