// Every host script of the README, run twice on one data directory, and all of them in the
// README's order on one data directory: each run ends cleanly, with no warning or error line but
// those the README names. Each run reports its paced time (its frames at 60 a second), the
// figures of the README's table. The runs go unpaced; a backend's answers still take their
// frames, which the host paces while the game awaits them.
#include "BackendLauncher.h"
#include "HostRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace hosttest;

// The warning and error lines the README names: a loopback backend has no push to tell a lender of
// his settled loan (404, then the borrower's warning). Every other one fails.
const char* const kNamedLines[] = {
    "httpcode  404. Response = {\"code\":1,\"message\":\"no such endpoint\"}",
    "was not told (404)",
};

std::string UnnamedWarningsAndErrors(const HostRun& run)
{
    std::string found;
    std::istringstream lines(WarningsAndErrors(run));
    for (std::string line; std::getline(lines, line);)
    {
        bool named = false;
        for (const char* text : kNamedLines)
            named = named || line.find(text) != std::string::npos;
        if (!named)
            found += line + "\n";
    }
    return found;
}

// The frames a run drew ("ran N frames"), or -1.
long Frames(const HostRun& run)
{
    const std::string mark = "kestrova-host: ran ";
    const std::size_t at = run.log.rfind(mark);
    return at == std::string::npos ? -1 : std::atol(run.log.c_str() + at + mark.size());
}

struct SScriptRun
{
    const char* script;
    // The installation that plays it: each has its own data directory.
    const char* client;
};

// The README's seeded backend command, as the README writes it: its arguments after the binary,
// without the port (each scenario takes a free one) and the "&".
std::vector<std::string> ReadmeSeededBackend()
{
    const std::string binary = "build/release/tools/backend/kestrova-backend";
    std::ifstream readme(KESTROVA_README);
    for (std::string line; std::getline(readme, line);)
    {
        if (line.rfind(binary, 0) != 0)
            continue;
        std::string command = line;
        while (!command.empty() && command.back() == '\\' && std::getline(readme, line))
            command = command.substr(0, command.size() - 1) + line;
        if (command.find("--outbox") == std::string::npos)
            continue;
        std::vector<std::string> args;
        std::istringstream words(command.substr(binary.size()));
        for (std::string word; words >> word;)
        {
            if (word == "--port")
                words >> word;
            else if (word != "&")
                args.push_back(word);
        }
        return args;
    }
    return {};
}

// The value of an option among the arguments, or "".
std::string OptionValue(const std::vector<std::string>& args, const std::string& name)
{
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name)
            return args[i + 1];
    return std::string();
}

// Scripts that play alone run on the local emulated backend; the others on the README's seeded
// loopback backend (the ranked players, the timed events, the operator mail, a mail outbox),
// started as the README writes it in a tree as a fresh clone has it once built: the host's
// seeds, a build directory and no outbox yet.
class CScriptPlayer
{
public:
    CScriptPlayer(const std::string& name, bool loopback) : m_dir(DataDir() + "-" + name)
    {
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        if (!loopback)
            return;
        const std::string clone = m_dir + "/clone";
        std::filesystem::create_directories(clone + "/build/release");
        std::filesystem::create_directory_symlink(std::filesystem::path(KESTROVA_HOST_SCRIPTS).parent_path(),
                                                  clone + "/host");
        std::vector<std::string> args = ReadmeSeededBackend();
        m_outbox = clone + "/" + OptionValue(args, "--outbox");
        args.insert(args.end(), {"--idle-timeout", "900", "--max-lifetime", "3000"});
        m_started = !OptionValue(args, "--outbox").empty() && m_backend.Start(args, clone);
        m_loopback = true;
    }
    ~CScriptPlayer()
    {
        m_backend.Stop();
        std::filesystem::remove_all(m_dir);
    }

    bool Ready() const { return !m_loopback || m_started; }
    std::string Error() const { return m_backend.Error() + " (the README's seeded backend command)"; }

    HostRun Play(const SScriptRun& run)
    {
        std::string script = std::string(KESTROVA_HOST_SCRIPTS) + "/" + run.script + ".txt";
        // The confirmation types the code the backend mailed to the registration's address.
        if (std::string(run.script) == "account-confirm")
            script = WithMailedCode(script);
        std::string options = "--unpaced --script '" + script + "'";
        if (m_loopback)
            options += " --backend " + m_backend.BaseUrl();
        return RunHost(options, true, KESTROVA_ASSETS_DIR, m_dir + "/" + run.client);
    }

private:
    std::string WithMailedCode(const std::string& script) const
    {
        const std::string code = MailedRegistrationCode(m_outbox);
        std::ifstream in(script);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string placeholder = "type-secret CODE";
        const std::size_t at = text.find(placeholder);
        if (at != std::string::npos && !code.empty())
            text.replace(at, placeholder.size(), "type-secret " + code);
        const std::string written = m_dir + "/account-confirm.txt";
        std::ofstream(written) << text;
        return written;
    }

    std::string m_dir;
    std::string m_outbox;
    kestrova::BackendProcess m_backend;
    bool m_loopback = false;
    bool m_started = false;
};

// One run's outcome, checked and reported ("the frames it ran / 60" is its paced time).
void CheckRun(const SScriptRun& run, int attempt, const HostRun& result)
{
    SCOPED_TRACE(std::string(run.script) + " (" + run.client + "), run " + std::to_string(attempt));
    EXPECT_EQ(result.exitCode, 0) << result.log;
    EXPECT_EQ(UnnamedWarningsAndErrors(result), "") << result.log;
    const long frames = Frames(result);
    std::printf("kestrova-host test: %s (%s) run %d: %ld frames, paced %.0f s\n", run.script, run.client,
                attempt, frames, frames / 60.0);
    std::fflush(stdout);
}

// What a run of a script shows on fresh clients, by run on its data directory: lines its log
// holds, and lines it must not (a loan lent or hired again).
struct SPromise
{
    const char* script;
    int attempt;
    std::vector<const char*> shown;
    std::vector<const char*> notShown;
};

const SPromise kPromises[] = {
    {"association-lend", 1, {"CTransferCardSlot: card 3013 lent in slot 0"}, {}},
    {"association-lend", 2, {"kestrova-host: the card lent waits for its loan to end"}, {"lent in slot"}},
    {"association-borrow", 1, {"kestrova-host: loan hired", "CGameCmdFinishTransfer: the loan of card 3013 earned"}, {}},
    {"association-borrow", 2, {"kestrova-host: no member's loan offered"}, {"kestrova-host: loan hired", "earned"}},
    {"association-collect", 1, {"CTransferCardSlot: collected"}, {}},
    {"association-collect", 2, {}, {"CTransferCardSlot: collected"}},
};

void CheckPromises(const SScriptRun& run, int attempt, const HostRun& result)
{
    for (const SPromise& promise : kPromises)
    {
        if (std::string(promise.script) != run.script || promise.attempt != attempt)
            continue;
        SCOPED_TRACE(std::string(run.script) + " (" + run.client + "), run " + std::to_string(attempt));
        for (const char* line : promise.shown)
            EXPECT_NE(result.log.find(line), std::string::npos) << line << "\n" << result.log;
        for (const char* line : promise.notShown)
            EXPECT_EQ(result.log.find(line), std::string::npos) << line << "\n" << result.log;
    }
}

bool Skipped()
{
    // The sanitizer tree runs each script once in the tests of its feature; these runs are the
    // optimised tree's.
    return KESTROVA_HOST_SANITIZED != 0;
}

struct SScenario
{
    const char* name;
    bool loopback;
    // Each run twice on its client's data directory, in this order.
    std::vector<SScriptRun> runs;
};

std::string ScenarioName(const testing::TestParamInfo<SScenario>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

class ScriptsRunTwice : public testing::TestWithParam<SScenario>
{
};

TEST_P(ScriptsRunTwice, OnOneDataDirectoryEachRunKeepsItsPromise)
{
    if (Skipped())
        GTEST_SKIP() << "the optimised tree's runs";
    CScriptPlayer player(GetParam().name, GetParam().loopback);
    ASSERT_TRUE(player.Ready()) << player.Error();
    for (const SScriptRun& run : GetParam().runs)
        for (int attempt = 1; attempt <= 2; ++attempt)
        {
            const HostRun result = player.Play(run);
            CheckRun(run, attempt, result);
            CheckPromises(run, attempt, result);
        }
}

// The README's first table: the scripts that play alone, in its order.
const char* const kAlone[] = {
    "to-the-city",       "fuse-three",  "play-a-match", "challenge-stars", "back-bars",
    "play-a-league-day", "chat",        "buy-a-pack",   "club-profile",    "build-in-the-city",
    "club-trophies",     "task-bar",    "train-a-card", "scout-a-player",  "name-the-club",
    "bulletin",          "daily-bonus", "daily-quest",
#if KESTROVA_HOST_DEV_TOOLS
    "developer-menu",
#endif
    "power-ups",
};

// The second table's clients of one loopback backend, each on his own data directory, in its
// order: the duel, the rankings, the timed events, the mail, the accounts (C is the device that
// logs into A's account) and the associations.
const std::vector<SScriptRun> kDuels = {
    {"duel-reports", "A"}, {"duel-a-rival", "B"}, {"duel-reports", "A"}, {"duel-revenge", "A"}};
const std::vector<SScriptRun> kEvents = {{"event-ranking", "A"}, {"event-challenge", "A"}};
const std::vector<SScriptRun> kAccounts = {
    {"account-register", "A"}, {"account-confirm", "A"}, {"account-login", "C"}};
const std::vector<SScriptRun> kAssociations = {{"association-found", "A"},  {"association-join", "B"},
                                               {"association-accept", "A"}, {"association-lend", "B"},
                                               {"association-borrow", "A"}, {"association-collect", "B"},
                                               {"event-association", "B"},  {"event-association", "A"}};

std::vector<SScenario> Scenarios()
{
    std::vector<SScenario> scenarios;
    // Each alone, on the local emulated backend.
    for (const char* script : kAlone)
        scenarios.push_back({script, false, {{script, "A"}}});
    scenarios.push_back({"duels", true, kDuels});
    scenarios.push_back({"rankings", true, {{"rankings", "A"}}});
    // A's challenge counts for the week's event before he looks at its ranking.
    std::vector<SScriptRun> events = {{"challenge-stars", "A"}};
    events.insert(events.end(), kEvents.begin(), kEvents.end());
    scenarios.push_back({"timed-events", true, events});
    scenarios.push_back({"mail", true, {{"read-the-mail", "A"}}});
    scenarios.push_back({"accounts", true, kAccounts});
    scenarios.push_back({"associations", true, kAssociations});
    return scenarios;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptsRunTwice, testing::ValuesIn(Scenarios()), ScenarioName);

// The README's tables from top to bottom on one data directory (A's), all on one loopback
// backend: A plays the first table, then the clients play the second.
TEST(ScriptsInTheReadmesOrder, OnOneDataDirectoryEachRunKeepsItsPromise)
{
    if (Skipped())
        GTEST_SKIP() << "the optimised tree's runs";
    std::vector<SScriptRun> order;
    for (const char* script : kAlone)
        order.push_back({script, "A"});
    order.insert(order.end(), kDuels.begin(), kDuels.end());
    order.push_back({"rankings", "A"});
    order.insert(order.end(), kEvents.begin(), kEvents.end());
    order.push_back({"read-the-mail", "A"});
    order.insert(order.end(), kAccounts.begin(), kAccounts.end());
    order.insert(order.end(), kAssociations.begin(), kAssociations.end());
    CScriptPlayer player("readme-order", true);
    ASSERT_TRUE(player.Ready()) << player.Error();
    for (const SScriptRun& run : order)
        CheckRun(run, 1, player.Play(run));
}
} // namespace
