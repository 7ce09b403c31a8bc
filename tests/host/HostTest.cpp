#include "BackendLauncher.h"
#include "HostRun.h"
#include "support/LocalHttpServer.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

namespace
{
using namespace hosttest;

// The README's run: from the splash to the city, tapping the new player's popups.
const std::string kToTheCity = std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/to-the-city.txt'";

// The first string member of that name in a JSON text ("" when there is none).
std::string JsonString(const std::string& body, const std::string& name)
{
    const std::string key = "\"" + name + "\":\"";
    const std::size_t at = body.find(key);
    if (at == std::string::npos)
        return std::string();
    const std::size_t begin = at + key.size();
    return body.substr(begin, body.find('"', begin) - begin);
}
// The request headers of one more player, signed up and logged in on the loopback backend by
// name: the forger or outsider of the two-client tests.
httplib::Headers SignedInPlayer(httplib::Client& client, const std::string& name)
{
    httplib::Headers headers = {{"Corvane-App-Id", "0d3c7f1a9b2e6c5d8f4a1e07"}, {"Accept", "application/json"}};
    const std::string secret = "{\"accessToken\":\"pass-" + name + "\",\"userId\":\"device-" + name + "\"}";
    client.Post("/users", headers, "{\"authentication\":{\"internalToken\":" + secret + "}}", "application/json");
    httplib::Result login = client.Post("/session/internalToken", headers, secret, "application/json");
    headers.emplace("Corvane-Session-Token", login && login->status == 201 ? JsonString(login->body, "sessionToken") : "");
    return headers;
}
} // namespace

TEST(HostTest, TheReadmesRunEndsInTheCity)
{
    HostRun run = RunHost(kToTheCity + " --unpaced");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: backend local")) << run.log;
    EXPECT_TRUE(HasLineWith(run, "kestrova-host: ran ", " frames, exiting cleanly")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: ligue_btn reached after ")) << run.log;
    EXPECT_FALSE(HasLineWith(run, "CSystemMgr::Init:", " failed")) << run.log;
    // The boot: the local backend chosen, the splash played, the start-up scene entered.
    EXPECT_TRUE(Has(run, "CBackendSetting: local emulated backend")) << run.log;
    EXPECT_TRUE(Has(run, "CSplashScreenVexa: splash finished, opening the start-up scene")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: start-up scene entered")) << run.log;
    // Then the road: a device account, the design tables, a new game in "limbo", started.
    EXPECT_TRUE(Has(run, "CStartupScene: logging in with a new device account")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: design tables loaded")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: game started in universe \"limbo\"")) << run.log;
    // The new player is made from the sample design tables.
    EXPECT_TRUE(Has(run, "CStartupScene: player at level 1 with 5000 coins, 50 premium and team "
                         "\"Atletico Brisamar\" (11 cards lined up)"))
        << run.log;
    // Its city holds the stadium, built.
    EXPECT_TRUE(Has(run, "CStartupScene: city with 1 building(s)")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: building \"stadium\" (definition 0) on plot 7011 at level 1")) << run.log;
    // The loading steps, the terms the script accepted, the universe it played in, the city.
    EXPECT_TRUE(Has(run, "CStartupScene: resources preloaded")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: terms accepted")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: universe \"english00\" chosen")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: opening the city")) << run.log;
    EXPECT_TRUE(Has(run, "CCityScene: city entered")) << run.log;
    EXPECT_FALSE(Has(run, "the start-up stops here")) << run.log;
    EXPECT_FALSE(Has(run, "cannot read")) << "the sample resource root is complete: " << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");
}

TEST(HostTest, EachLineShowsOnceAndDetailOnlyWhenVerbose)
{
    HostRun run = RunHost("--seconds 3 --unpaced");
    EXPECT_EQ(Count(run, "CStartupScene: start-up scene entered"), 1) << run.log;
    EXPECT_EQ(Count(run, "CSystemMgr::Init: analytics are off"), 1) << "information reaches the log: " << run.log;
    EXPECT_FALSE(Has(run, "Calling SetStringForKey")) << run.log;
    EXPECT_FALSE(Has(run, "\nD/")) << "no debug line without --verbose: " << run.log;
    EXPECT_FALSE(Has(run, "\n\n")) << "no empty line: " << run.log;

    HostRun verbose = RunHost("--seconds 20 --unpaced --verbose");
    EXPECT_EQ(verbose.exitCode, 0) << verbose.log;
    EXPECT_TRUE(Has(verbose, "D/main: Java_org_kengine_lib_KEngineRenderer_nativeInit")) << verbose.log;
    EXPECT_TRUE(Has(verbose, "Calling SetStringForKey")) << verbose.log;
    EXPECT_EQ(Count(verbose, "CStartupScene: start-up scene entered"), 1) << verbose.log;
}

TEST(HostTest, FramesArePacedToTheClockUnlessUnpaced)
{
    const auto start = std::chrono::steady_clock::now();
    HostRun paced = RunHost("--seconds 1.5");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(paced.exitCode, 0) << paced.log;
    EXPECT_TRUE(Has(paced, "kestrova-host: ran 90 frames, exiting cleanly")) << paced.log;
    EXPECT_GE(seconds, 1.45) << "90 frames at 60 per second";
}

TEST(HostTest, ASecondRunLogsTheSameAccountInAndLoadsItsGame)
{
    HostRun first = RunHost(kToTheCity + " --unpaced");
    ASSERT_TRUE(Has(first, "CCityScene: city entered")) << first.log;
    HostRun second = RunHost(kToTheCity + " --unpaced", true);
    EXPECT_EQ(second.exitCode, 0) << second.log;
    EXPECT_TRUE(Has(second, "CStartupScene: game started in universe \"english00\"")) << second.log;
    EXPECT_FALSE(Has(second, "tapped infoCheck")) << "no terms again" << second.log;
    EXPECT_TRUE(Has(second, "CCityScene: city entered")) << second.log;
    EXPECT_TRUE(Has(second, "CStartupScene: player at level 1 with 5500 coins")) << "the saved player, the first "
                                                                                     "tutorial's gift kept"
                                                                                  << second.log;
    EXPECT_FALSE(Has(second, "new device account")) << second.log;
    EXPECT_FALSE(Has(second, "no game yet")) << second.log;
}

TEST(HostTest, TheLoopbackBackendStartsTheGameAsTheReadmeSays)
{
    // The README's example: a fresh loopback backend serves the sample configuration itself.
    const std::string dir = DataDir() + "-backend";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "120"}))
        << backend.Error();
    HostRun run = RunHost(kToTheCity + " --backend " + backend.BaseUrl());
    backend.Stop();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "CBackendSetting: REST backend at " + backend.BaseUrl())) << run.log;
    EXPECT_TRUE(Has(run, "CVexaServerBrask::Init. Server URL: " + backend.BaseUrl())) << run.log;
    EXPECT_FALSE(Has(run, "Server URL: http://127.0.0.1:8087")) << "not the environment's address: " << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: no maintenance document")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: game started in universe \"limbo\"")) << run.log;
    EXPECT_TRUE(Has(run, "CStartupScene: terms accepted")) << run.log;
    EXPECT_TRUE(Has(run, "CCityScene: city entered")) << run.log;
}

TEST(HostTest, TwoClientsPlayTheirWholeRunsOnOneLoopbackBackend)
{
    // Each client keeps its connections open between requests: neither may hold the other back.
    const std::string dir = DataDir() + "-shared-backend";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "180"}))
        << backend.Error();
    const std::string options = kToTheCity + " --backend " + backend.BaseUrl();
    std::future<HostRun> other = std::async(std::launch::async, [&]
                                            { return RunHost(options, false, KESTROVA_ASSETS_DIR, dir + "/second"); });
    const HostRun first = RunHost(options, false, KESTROVA_ASSETS_DIR, dir + "/first");
    const HostRun second = other.get();
    backend.Stop();
    std::filesystem::remove_all(dir);
    for (const HostRun* run : {&first, &second})
    {
        EXPECT_EQ(run->exitCode, 0) << run->log;
        EXPECT_TRUE(Has(*run, "CStartupScene: terms accepted")) << run->log;
        EXPECT_TRUE(Has(*run, "CCityScene: city entered")) << run->log;
    }
}

// The mail script twice on one data directory, against a loopback backend that publishes an
// operator mail with a gift for the universe: the first run claims the gift and mails the player
// himself; the second finds the gift claimed (no claim button) and its own mail in the inbox.
TEST(HostTest, TheMailScriptClaimsTheOperatorsGiftOnceAndMailsThePlayerHimself)
{
    const std::string dir = DataDir() + "-mail-backend";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "120", "--max-lifetime", "600", "--seed",
                               std::string("internalMailOCC=") + KESTROVA_HOST_SEEDS + "/internalMailOCC.json"}))
        << backend.Error();
    const std::string options =
        std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/read-the-mail.txt' --backend " + backend.BaseUrl();
    HostRun first = RunHost(options);
    HostRun second = RunHost(options, true);
    backend.Stop();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(Has(first, "CMailInboxLayer: page 1/1, 1 mails")) << first.log;
    EXPECT_EQ(Count(first, "CGameCmdClaimMailReward: mail "), 1) << first.log;
    EXPECT_TRUE(HasLineWith(first, "CGameCmdClaimMailReward: mail ", "gifts given (5001 x1)")) << first.log;
    EXPECT_TRUE(HasLineWith(first, "CGameCmdSendMail: mail to ", " sent")) << first.log;
    EXPECT_TRUE(Has(first, "CMailInboxLayer: page 1/1, 2 mails")) << "the mail to himself arrived" << first.log;

    EXPECT_EQ(second.exitCode, 0) << second.log;
    EXPECT_TRUE(Has(second, "kestrova-host: CCButtonReenviar is not shown; skipped to line ")) << second.log;
    EXPECT_FALSE(Has(second, "CGameCmdClaimMailReward: mail ")) << "the gift is given once" << second.log;
    EXPECT_TRUE(Has(second, "CMailInboxLayer: page 1/1, 2 mails")) << second.log;
    EXPECT_TRUE(Has(second, "CMailInboxLayer: page 1/1, 3 mails")) << second.log;
}

namespace
{
// A stand-in for the backend, answering every request as the handler says.
class CFakeBackend
{
public:
    explicit CFakeBackend(std::function<void(const httplib::Request&, httplib::Response&)> handler)
    {
        for (auto route : {&httplib::Server::Get, &httplib::Server::Post, &httplib::Server::Put})
            (m_http.Server().*route)(".*", handler);
    }
    bool Start() { return m_http.Start(); }
    std::string Url() const { return m_http.Url(""); }

private:
    testsupport::LocalHttpServer m_http;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(HostTest, AFailedBootLoginOrConnectionEndsTheRunWithAFailureStatus)
{
    struct TCase
    {
        const char* name;
        // Options, or a fake backend answering every request.
        std::string options;
        std::function<void(const httplib::Request&, httplib::Response&)> fake;
        std::string message;
    };
    const std::string server = std::string(KESTROVA_ASSETS_DIR) + "/common/server/";
    const std::string batch = "[{\"code\":200,\"body\":" + ReadFile(server + "appconfig.json") +
                              "},{\"code\":200,\"body\":" + ReadFile(server + "serversconfig.json") + "}]";
    const std::string unreachable = " --backend http://127.0.0.1:" + std::to_string(testsupport::UnusedLocalPort());
    const std::string toTheCity = std::string(KESTROVA_HOST_SCRIPTS) + "/to-the-city.txt";
    const std::string waitForTerms = std::string(KESTROVA_HOST_FIXTURES) + "/wait-for-terms.txt";
    const TCase cases[] = {
        {"unreachable backend", "--seconds 17" + unreachable, nullptr,
         "the run ended with the connection-lost popup open"},
        // No step taps the popup away: a step that waits for the city or the terms stops at once
        // instead of at the end of its time (exit 3, a node not in the scene).
        {"unreachable backend, the city awaited", "--unpaced --script '" + toTheCity + "'" + unreachable, nullptr,
         "the game failed: the connection-lost popup is open (" + toTheCity + ": line 5 waited for ligue_btn)"},
        {"unreachable backend, the terms awaited", "--unpaced --script '" + waitForTerms + "'" + unreachable, nullptr,
         "the game failed: the connection-lost popup is open (" + waitForTerms + ": line 2 waited for infoCheck)"},
        {"a captive portal instead of the backend", "--seconds 17",
         [](const httplib::Request&, httplib::Response& res)
         { res.set_content("<html><title>Sign in to the network</title></html>", "text/html"); },
         "the run ended with the connection-lost popup open"},
        {"login refused", "--seconds 17",
         [batch](const httplib::Request& req, httplib::Response& res)
         {
             if (req.path == "/batch")
                 res.set_content(batch, "application/json");
             else if (req.path.rfind("/files/", 0) == 0)
             {
                 res.status = 404;
                 res.set_content("{\"code\":70,\"message\":\"no such file\"}", "application/json");
             }
             else
             {
                 res.status = 403;
                 res.set_content("{\"code\":46,\"message\":\"refused\"}", "application/json");
             }
         },
         "the run ended with the start-up error popup open"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFakeBackend> fake;
        std::string options = c.options;
        if (c.fake)
        {
            fake = std::make_unique<CFakeBackend>(c.fake);
            ASSERT_TRUE(fake->Start());
            options += " --backend " + fake->Url();
        }
        HostRun run = RunHost(options);
        EXPECT_EQ(run.exitCode, 4) << run.log;
        EXPECT_TRUE(Has(run, "kestrova-host: the game failed: ")) << run.log;
        EXPECT_TRUE(Has(run, c.message)) << run.log;
        EXPECT_FALSE(Has(run, "exiting cleanly")) << run.log;
    }
}

TEST(HostTest, ABackendThatKeepsRefusingTheNewGameAsADuplicateIsAskedOnceMoreThenTheErrorShows)
{
    // The loopback backend behind a proxy that answers every new game "entity exists" (code 58).
    const std::string dir = DataDir() + "-collision";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "120"}))
        << backend.Error();
    std::atomic<int> refused{0};
    CFakeBackend proxy(
        [&](const httplib::Request& req, httplib::Response& res)
        {
            const std::string suffix = "/mainData";
            if (req.method == "POST" && req.path.size() >= suffix.size() &&
                req.path.compare(req.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            {
                ++refused;
                res.status = 409;
                res.set_content("{\"code\":58,\"message\":\"an entity with this id exists\"}", "application/json");
                return;
            }
            httplib::Client upstream("127.0.0.1", backend.Port());
            httplib::Headers headers;
            for (const auto& header : req.headers)
            {
                // The body arrives decoded; the client sets its own length and host.
                if (header.first != "Content-Length" && header.first != "Content-Encoding" &&
                    header.first != "Host" && header.first != "REMOTE_ADDR" && header.first != "REMOTE_PORT" &&
                    header.first != "LOCAL_ADDR" && header.first != "LOCAL_PORT")
                    headers.emplace(header.first, header.second);
            }
            const std::string target = req.path + (req.params.empty() ? "" : "?" + httplib::detail::params_to_query_str(req.params));
            const std::string type = req.get_header_value("Content-Type");
            httplib::Result answer = req.method == "GET"    ? upstream.Get(target.c_str(), headers)
                                     : req.method == "POST" ? upstream.Post(target, headers, req.body, type)
                                                            : upstream.Put(target, headers, req.body, type);
            if (!answer)
            {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            res.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
        });
    ASSERT_TRUE(proxy.Start());
    HostRun run = RunHost("--seconds 20 --backend " + proxy.Url());
    backend.Stop();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(refused, 2) << "the first refusal and one retry: " << run.log;
    EXPECT_EQ(Count(run, "the new game collides with one the backend has; logging in again"), 1) << run.log;
    EXPECT_TRUE(HasLineWith(run, "creating the game failed (code 40000058)", "##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##"))
        << run.log;
    EXPECT_EQ(run.exitCode, 4) << run.log;
    EXPECT_TRUE(Has(run, "the run ended with the start-up error popup open")) << run.log;
}

TEST(HostTest, AShippedTableThatCannotBeReadEndsTheRunNamingTheFile)
{
    const std::string root = DataDir() + "-root";
    std::filesystem::remove_all(root);
    std::filesystem::copy(KESTROVA_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
    std::filesystem::resize_file(root + "/common/content/design/CardDefs.json", 300);
    std::filesystem::remove(root + "/common/content/design/PlayerDefs.json");
    HostRun run = RunHost("--seconds 20 --unpaced", false, root);
    std::filesystem::remove_all(root);
    EXPECT_EQ(run.exitCode, 4) << run.log;
    EXPECT_TRUE(HasLineWith(run, "kestrova-host: the game failed: a fatal error", "EXCEPTION")) << run.log;
    EXPECT_TRUE(Has(run, "common/content/design/CardDefs.json is not a JSON array")) << run.log;
    EXPECT_TRUE(Has(run, "cannot read common/content/design/PlayerDefs.json")) << run.log;
    EXPECT_FALSE(Has(run, "game started")) << run.log;
}

// One step takes a new player (the terms, the universe, the first tutorial) and a returning one
// (the starter pack his second start offers) to the city, each popup closed with a tap on its
// own button; the footer's button it waited for then takes the finger.
TEST(HostTest, ClosePopupsTakesANewAndAReturningPlayerToTheCityWithTapsOnWhatOpens)
{
    const std::string script = std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/close-popups.txt'";
    const HostRun first = RunHost(script);
    const HostRun second = RunHost(script, true);
    for (const HostRun* run : {&first, &second})
    {
        ASSERT_EQ(run->exitCode, 0) << run->log;
        EXPECT_TRUE(Has(*run, "kestrova-host: tapped ligue_btn\n")) << run->log;
        EXPECT_TRUE(Has(*run, "kestrova-host: the stadium's menu")) << run->log;
        EXPECT_EQ(WarningsAndErrors(*run), "");
    }
    EXPECT_EQ(MissingInOrder(first, {"kestrova-host: tapped infoCheck\n", "kestrova-host: tapped continuarBtn\n",
                                     "kestrova-host: tapped playButton\n", "kestrova-host: tapped tutorialPopup\n",
                                     "kestrova-host: tapped tutorialPopupEdit/nodeToAnim/btnContinuar\n",
                                     "kestrova-host: tapped tutorialTooltip\n", "CTutorialMgr: tutorial 56000 finished",
                                     "kestrova-host: ligue_btn reached after "}),
              "")
        << first.log;
    EXPECT_FALSE(Has(first, "starterPackPopup")) << first.log;
    // The second start offers the starter pack: closed, and nothing of the new player's.
    EXPECT_TRUE(Has(second, "kestrova-host: tapped starterPackPopup/closeBtn\n")) << second.log;
    EXPECT_TRUE(Has(second, "kestrova-host: ligue_btn reached after ")) << second.log;
    EXPECT_TRUE(HasLineWith(second, "kestrova-host: ligue_btn reached after ", ", 1 popups closed")) << second.log;
    EXPECT_FALSE(Has(second, "tapped infoCheck")) << second.log;
    EXPECT_FALSE(Has(second, "tapped tutorialPopup")) << second.log;
}

TEST(HostTest, AScriptWaitsForANodeUntilTheRunningSceneShowsIt)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/wait-for-terms.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // It waited through the splash: the popup came with the start-up scene, and the tap after it.
    const std::size_t shown = run.log.find("kestrova-host: infoCheck shown after ");
    ASSERT_NE(shown, std::string::npos) << run.log;
    EXPECT_FALSE(Has(run, "kestrova-host: infoCheck shown after 0.00 s")) << run.log;
    EXPECT_LT(run.log.find("CStartupScene: start-up scene entered"), shown) << run.log;
    EXPECT_LT(shown, run.log.find("kestrova-host: tapped infoCheck")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: terms ticked")) << run.log;
    // The tap is logged once, by the host.
    EXPECT_EQ(Count(run, "tapped infoCheck"), 1) << run.log;
}

TEST(HostTest, ANewGameReplaysItsFirstTutorialUntilItIsPlayedToTheActionThatAllowsSaving)
{
    HostRun quit = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/to-the-first-tutorial.txt'");
    ASSERT_EQ(quit.exitCode, 0) << quit.log;
    EXPECT_TRUE(Has(quit, "CTutorialMgr: tutorial 56000 at action 56000 (tuto_first_welcome)")) << quit.log;

    // Quit in the middle: the next run starts it again, and plays it to its end.
    HostRun played = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/first-tutorial.txt'", true);
    EXPECT_EQ(played.exitCode, 0) << played.log;
    EXPECT_TRUE(Has(played, "CTutorialMgr: tutorial 56000 started")) << played.log;
    EXPECT_TRUE(Has(played, "CTutorialMgr: tutorial 56000 at action 56004 (tuto_first_done)")) << played.log;
    EXPECT_TRUE(Has(played, "CTutorialMgr: tutorial 56000 finished")) << played.log;
    EXPECT_FALSE(Has(played, "nothing took the touch")) << "every step took its tap: " << played.log;
    EXPECT_FALSE(Has(played, "Design error")) << played.log;
    // The naming step stored the proposed club; the reload below finds it in the saved profile.
    const std::string named = "CTutorialEditPopup: club named \"";
    const size_t at = played.log.find(named);
    ASSERT_NE(at, std::string::npos) << played.log;
    const std::string name = played.log.substr(at + named.size(), played.log.find('"', at + named.size()) - at - named.size());
    EXPECT_EQ(name.rfind("F.Club ", 0), 0u) << "the place-holder of an empty box: " << name;
    const std::string look = "CTutorialEditPopup: shield ";
    const size_t lookAt = played.log.find(look);
    ASSERT_NE(lookAt, std::string::npos) << played.log;
    const std::string proposed = played.log.substr(lookAt + look.size(), played.log.find('\n', lookAt) - lookAt - look.size());

    // The action that allows saving saved the game: the tutorial is done and its gift kept.
    HostRun after = RunHost("--seconds 20 --unpaced", true);
    EXPECT_EQ(after.exitCode, 0) << after.log;
    EXPECT_FALSE(Has(after, "CTutorialMgr: tutorial 56000 started")) << after.log;
    EXPECT_TRUE(Has(after, "CStartupScene: player at level 1 with 5500 coins, 60 premium")) << after.log;
    EXPECT_TRUE(Has(after, "CStartupScene: club \"" + name + "\" with shield " + proposed)) << proposed << "\n" << after.log;
}

TEST(HostTest, ANewPlayerNamesTheClubInTheFirstTutorialAndTheNameIsSaved)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/name-the-club.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "CTutorialEditPopup: club named \"Los Halcones\"")) << run.log;
    EXPECT_TRUE(Has(run, "CTutorialMgr: tutorial 56000 finished")) << run.log;
    HostRun after = RunHost("--seconds 20 --unpaced", true);
    EXPECT_EQ(after.exitCode, 0) << after.log;
    EXPECT_TRUE(Has(after, "CStartupScene: club \"Los Halcones\" with shield")) << after.log;
}

TEST(HostTest, ATutorialStepWhoseTagIsMissingShowsTheDesignErrorAndCancelsTheTutorial)
{
    // The sample resources with the first tutorial's tooltip pointing at a tag the city lacks.
    const std::filesystem::path root = DataDir() + "-resources";
    std::filesystem::remove_all(root);
    std::filesystem::copy(KESTROVA_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
    const std::filesystem::path table = root / "common/content/design/TutorialActions.json";
    std::ifstream in(table);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string json = text.str();
    const std::string tooltip = "\"tags\": [1]";
    const size_t at = json.find(tooltip);
    ASSERT_NE(at, std::string::npos) << json;
    json.replace(at, tooltip.size(), "\"tags\": [1, 99]");
    std::ofstream(table) << json;

    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/tutorial-design-error.txt'",
                          false, root.string());
    std::filesystem::remove_all(root);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "ITutorialLayer::GetTaggedLayer - taget with tag 1:99 not found for action 56002")) << run.log;
    EXPECT_TRUE(Has(run, "CTutorialMgr: tutorial 56000 cancelled")) << run.log;
    EXPECT_FALSE(Has(run, "at action 56003")) << "the chain stopped: " << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tutorial cancelled")) << run.log;
}

// The city's task bar from the footer: the process button, a tab that switches, the same tab
// that only closes, and a construction started the normal way that opens the bar on the city
// list by itself; every tap reaches its button.
TEST(HostTest, AScriptOpensTheTaskBarSwitchesItsTabsAndANewConstructionOpensItOnTheCityList)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/task-bar.txt'");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");
    const char* const inOrder[] = {
        "CCityTaskList: open on category 1 with 1 rows",
        "kestrova-host: task bar open",
        "CCityTaskList: closed",
        "CCityTaskList: open on category 2 with 1 rows",
        "CCityTaskList: closed",
        "kestrova-host: task bar closed",
        "CCityTaskList: open on category 0 with 1 rows",
        "kestrova-host: built building 1007",
        "CCityTaskList: closed",
        "kestrova-host: task bar done",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << ":\n" << run.log;
        at = found + 1;
    }
    EXPECT_EQ(Count(run, "CCityTaskList: open on"), 3) << run.log;
}

TEST(HostTest, AScriptOpensTheFusionScreenFromTheFooterPicksThreeCardsAndFusesThem)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/fuse-three.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: gave 1 copies of card 3005")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tapped footerPage1/fusion_btn\n")) << run.log;
    EXPECT_EQ(Count(run, "kestrova-host: dragged cardFlow by (0.0, 120.0)\n"), 3) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tapped nodeItemButton/button\n")) << run.log;
    EXPECT_TRUE(Has(run, "CCardsFussion: fused into card ")) << run.log;
    EXPECT_FALSE(Has(run, "fused into card -1")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: fusion done")) << run.log;
}

// The "N" of each "CCardAlbum: N/M cards owned" line, in order.
std::vector<int> AlbumCounts(const HostRun& run)
{
    std::vector<int> counts;
    const std::string mark = "CCardAlbum: ";
    for (std::size_t at = run.log.find(mark); at != std::string::npos; at = run.log.find(mark, at + 1))
        counts.push_back(std::atoi(run.log.c_str() + at + mark.size()));
    return counts;
}

// The shop from the city: the album, a coin pack bought, torn open, its cards swiped off and
// stored, the album again with the new cards; a second run's album shows what the first kept.
TEST(HostTest, AScriptBuysAPackOpensItAndTheAlbumKeepsItsCards)
{
    const std::string script = std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/buy-a-pack.txt'";
    HostRun run = RunHost(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(Has(run, "nothing took the touch")) << run.log;
    EXPECT_TRUE(Has(run, "CShopCardPackSlot: bought pack 5201")) << run.log;
    const std::string opened = "COpenCardPackLayer: pack 5201 opened: cards ";
    const std::size_t at = run.log.find(opened);
    ASSERT_NE(at, std::string::npos) << run.log;
    const std::string cards = run.log.substr(at + opened.size(), run.log.find('\n', at) - at - opened.size());
    const int drawn = static_cast<int>(std::count(cards.begin(), cards.end(), ',')) + 1;
    EXPECT_TRUE(Has(run, "kestrova-host: dragged packContainer by (200.0, 0.0)")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tapped btn/button")) << run.log;
    const std::vector<int> counts = AlbumCounts(run);
    ASSERT_GE(counts.size(), 2u) << run.log;
    EXPECT_GT(counts.back(), counts.front()) << run.log;
    EXPECT_LE(counts.back() - counts.front(), drawn) << "the album grew by at most the cards drawn\n" << run.log;

    HostRun again = RunHost(script, true);
    ASSERT_EQ(again.exitCode, 0) << again.log;
    const std::vector<int> later = AlbumCounts(again);
    ASSERT_FALSE(later.empty()) << again.log;
    EXPECT_EQ(later.front(), counts.back()) << "the cards were saved\n" << again.log;
}

TEST(HostTest, AScriptPlaysAChallengeMatchFromTheKickOffToTheFinishScreen)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/play-a-match.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // Each tap of the road found the button on top, not one of a screen below it.
    EXPECT_FALSE(Has(run, "nothing took the touch")) << run.log;
    // What the player did, each in the log after the one before.
    const char* const inOrder[] = {
        "kestrova-host: bench card picked",
        "CMatchMainLayer: kick-off",
        "kestrova-host: dragged cardFlow by (0.0, 120.0)\n",
        " picked for the clash\n",
        "CMatchTeamLayer: substitution confirmed, 2 left",
        "CPowerMoveButton: power move requested",
        "CMatchMainLayer: power move of the local team, ",
        " picked for the power move\n",
        "CMatchPausePopup: the match is skipped to its end",
        "CMatchMainLayer: final whistle, ",
        "CMatchFinish: the match ended ",
        "kestrova-host: finish screen",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << " after " << at << ":\n" << run.log;
        at = found;
    }
    EXPECT_TRUE(HasLineWith(run, "CMatchMainLayer: final whistle, ", "(skipped)")) << run.log;
    EXPECT_FALSE(Has(run, "CPlayerCardsPopup: card -1")) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");
}

namespace
{
// The challenge's stars as the result screen and the reward command log them, one run at a time.
struct ChallengeRunLog
{
    int newStars = -1;
    int previousBest = -1;
    std::set<int> collected;
    std::set<int> alreadyCollected;
};

ChallengeRunLog ReadChallengeRun(const HostRun& run)
{
    ChallengeRunLog out;
    const std::string result = "CChallengeFinsihInfo: challenge 6701, ";
    const std::size_t at = run.log.find(result);
    if (at != std::string::npos)
        std::sscanf(run.log.c_str() + at + result.size(), "%*d-%*d, %d new stars over %d", &out.newStars,
                    &out.previousBest);
    const std::string star = "CGameCmdGiveChallengeReward: challenge 6701: star ";
    for (std::size_t from = run.log.find(star); from != std::string::npos; from = run.log.find(star, from + 1))
    {
        int number = 0;
        char word[16] = {};
        if (std::sscanf(run.log.c_str() + from + star.size(), "%d %15s", &number, word) != 2)
            continue;
        (std::string(word) == "already" ? out.alreadyCollected : out.collected).insert(number);
    }
    return out;
}
} // namespace

TEST(HostTest, AScriptCollectsAChallengesStarsAndASecondRunFindsThemCollected)
{
    const std::string script = std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/challenge-stars.txt'";
    HostRun first = RunHost(script);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(Has(first, "CTutorialMgr: tutorial 56000 finished")) << "a new player plays it first: " << first.log;
    EXPECT_TRUE(Has(first, "CMainChallenge: episode 1, stars 0/9, won 0/3")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped challenge6701/playbtn")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped skipBtn")) << first.log;
    // The seeded match is won: its stars are new, each revealed and collected once.
    const ChallengeRunLog won = ReadChallengeRun(first);
    ASSERT_GE(won.newStars, 1) << "the seeded match no longer earns a star: " << first.log;
    EXPECT_EQ(won.previousBest, 0) << first.log;
    std::set<int> earned;
    for (int star = 1; star <= won.newStars; ++star)
        earned.insert(star);
    EXPECT_EQ(won.collected, earned) << first.log;
    EXPECT_TRUE(won.alreadyCollected.empty()) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: back on the episode")) << first.log;
    // What the script's comments and the README say of the seeded match.
    EXPECT_TRUE(Has(first, "CChallengeFinsihInfo: challenge 6701, 2-1, 2 new stars over 0")) << first.log;

    // The same account and game: the episode shows the stars, and none is collected again,
    // whatever the second match gives.
    HostRun second = RunHost(script, true);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_FALSE(Has(second, "tapped infoCheck")) << second.log;
    EXPECT_TRUE(Has(second, "CMainChallenge: episode 1, stars " + std::to_string(won.newStars) + "/9, won 1/3"))
        << second.log;
    const ChallengeRunLog again = ReadChallengeRun(second);
    EXPECT_EQ(again.previousBest, won.newStars) << second.log;
    EXPECT_EQ(again.alreadyCollected, earned) << second.log;
    for (int star : again.collected)
        EXPECT_EQ(earned.count(star), 0u) << "star " << star << " collected twice: " << second.log;
    EXPECT_EQ(static_cast<int>(again.collected.size()), again.newStars) << second.log;
    EXPECT_TRUE(Has(second, "CChallengeFinsihInfo: challenge 6701, 2-0, 0 new stars over 2"))
        << "the tired team wins, and its stars are collected: " << second.log;
    EXPECT_TRUE(Has(second, "kestrova-host: tapped confirmationpopup/cancelBtn"))
        << "the tired team is warned of: " << second.log;
    EXPECT_EQ(WarningsAndErrors(second), "") << "a returning player's run is clean too";
}

TEST(HostTest, AScriptPausesResumesAndRecreatesTheSurface)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/pause-resume.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: back in the foreground")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: ran 120 frames, exiting cleanly")) << run.log;
}

TEST(HostTest, AnIfShownBlockRunsItsElseStepsWhenItsNodeIsNotShown)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/if-shown-else.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: popup/okBtn is not shown; skipped to line 5")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: the popup is not shown")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: after the block")) << run.log;
    EXPECT_FALSE(Has(run, "never reached")) << run.log;
}

TEST(HostTest, BadOptionsScriptsAndStepsStopTheHostWithAClearMessage)
{
    struct TCase
    {
        const char* name;
        std::string options;
        int exitCode;
        std::string message;
        // Refused before the library is loaded.
        bool beforeStart;
    };
    const std::string fixtures = std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES;
    // A later --data replaces the one RunHost gives.
    const std::string aFile = DataDir() + "-a-file";
    std::ofstream(aFile) << "not a directory\n";
    const TCase cases[] = {
        {"a script that does not exist", "--script /nonexistent/kestrova-script.txt", 2,
         "kestrova-host: cannot read the script /nonexistent/kestrova-script.txt: no such file or directory", true},
        {"a data directory that is a file", "--data '" + aFile + "'", 2,
         "kestrova-host: the data directory " + aFile + " is a file, not a directory", true},
        {"a data directory that cannot be created", "--data '" + aFile + "/data'", 2,
         "kestrova-host: cannot create the data directory " + aFile + "/data: not a directory\n", true},
        // A later --resources replaces the sample root RunHost gives.
        {"a resource directory that does not exist", "--resources /nonexistent", 2,
         "kestrova-host: the resource directory /nonexistent does not exist\n", true},
        {"a resource directory that is a file", "--resources '" + aFile + "'", 2,
         "kestrova-host: the resource directory " + aFile + " is a file, not a directory\n", true},
        {"a resource directory without the game's files", "--resources '" + std::string(KESTROVA_HOST_FIXTURES) + "'",
         2, "kestrova-host: the resource directory " + std::string(KESTROVA_HOST_FIXTURES) + " has no common directory\n",
         true},
        {"tap on a node nothing takes", fixtures + "/tap-nothing.txt'", 3,
         "line 4: tap: nothing took the touch on node \"logo\"", false},
        {"tap on a node under a popup", fixtures + "/tap-under-popup.txt'", 3,
         "line 9: tap: the touch on node \"ligue_btn\" was taken by \"tutorialPopup\"", false},
        {"tap on a node beside the screen", fixtures + "/tap-off-screen.txt'", 3,
         "line 9: tap: node \"footerPage1/fusion_btn\" is off the screen: its centre (570, 34) is outside the "
         "screen of 320 x 480",
         false},
        {"unknown step", fixtures + "/bad-step.txt'", 2, "line 2: unknown step \"tap-everything\"", true},
        {"else without its if-shown", fixtures + "/bad-else.txt'", 2, "line 2: else without an if-shown", true},
        {"bad node path", fixtures + "/bad-tap.txt'", 2, "line 2: not a node name or path: \"popup//okBtn\"",
         true},
        {"drag without its distances", fixtures + "/bad-drag.txt'", 2,
         "line 2: drag wants a node, two distances and maybe \"from\" and two offsets: \"cardFlow 0\"", true},
        {"wait-for without its time-out", fixtures + "/bad-wait-for.txt'", 2,
         "line 2: wait-for wants a node and a number of seconds: \"infoCheck\"", true},
        {"remote backend", "--backend http://198.51.100.7:80", 2, "loopback URL", true},
        {"no such port", "--backend http://127.0.0.1:99999", 2, "no port between 1 and 65535", true},
        {"negative seconds", "--seconds -1", 2, "the seconds lie between 0 and 86400", true},
        {"seconds not a number", "--seconds soon", 2, "not a number of seconds", true},
        {"unknown option", "--fast 1", 2, "unknown option --fast", true},
        {"tap on a missing node", fixtures + "/tap-missing.txt'", 3,
         "line 2: tap: no node \"popup/okBtn\" in the running scene", false},
        {"wait-for a node that never shows", fixtures + "/wait-for-missing.txt'", 3,
         "line 2: wait-for: node \"popup/okBtn\" was not shown within 0.50 s", false},
        {"close-popups for a node that never shows", fixtures + "/close-popups-missing.txt'", 3,
         "line 2: close-popups: node \"popup/okBtn\" was not reached within 0.50 s (\"popup/okBtn\": it is not in the "
         "running scene)",
         false},
        {"close-popups without its time-out", fixtures + "/bad-close-popups.txt'", 2,
         "line 2: close-popups wants a node and a number of seconds: \"ligue_btn\"", true},
        {"type with no text field", fixtures + "/type-nowhere.txt'", 3,
         "line 2: type: no text field has the keyboard", false},
        {"copies of a card that does not exist", fixtures + "/give-unknown-card.txt'", 3,
         "line 2: give-cards: no player, or no card definition 999999", false},
        {"seed that is not one", fixtures + "/bad-seed.txt'", 2, "line 2: not a seed (0 to 4294967295): \"-3\"", true},
        {"seed before the game has a random generator", fixtures + "/seed-too-early.txt'", 3,
         "line 2: seed: the game has no random generator yet", false},
        {"daily quests before the game has a daily set", fixtures + "/daily-quests-too-early.txt'", 3,
         "line 2: daily-quests-done: the game has no daily set", false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostRun run = RunHost(c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.log;
        EXPECT_TRUE(Has(run, c.message)) << run.log;
        // The library's first line: it read the host's backend choice.
        EXPECT_EQ(Has(run, "CBackendSetting:"), !c.beforeStart) << run.log;
        EXPECT_FALSE(Has(run, "exiting cleanly")) << run.log;
        EXPECT_FALSE(Has(run, "never reached")) << run.log;
        EXPECT_FALSE(Has(run, "Exception")) << "a clear line, not a Java stack trace: " << run.log;
    }
    std::filesystem::remove(aFile);
}

// A run whose saves could not be written ends with a failure status naming the files, though
// the game played on: a device whose storage refuses writes keeps nothing of the run. The data
// directory refuses them as a read-only one would, even to root: a directory stands where each
// save's temporary file goes.
TEST(HostTest, ARunWhoseSavesFailedEndsWithAFailureStatusNamingThem)
{
    const std::string data = DataDir();
    std::filesystem::remove_all(data);
    for (const char* blocked : {"GameData.dat.tmp", "preferences.properties.tmp"})
        std::filesystem::create_directories(data + "/" + blocked);
    HostRun run = RunHost(kToTheCity + " --unpaced", true);
    EXPECT_EQ(run.exitCode, 5) << run.log;
    EXPECT_TRUE(Has(run, "CCityScene: city entered")) << "the game plays on: " << run.log;
    EXPECT_TRUE(HasLineWith(run, "kestrova-host: saving failed: ", data + "/GameData.dat")) << run.log;
    EXPECT_TRUE(HasLineWith(run, "kestrova-host: saving failed: ", data + "/preferences.properties")) << run.log;
    EXPECT_FALSE(Has(run, "exiting cleanly")) << run.log;
    EXPECT_FALSE(std::filesystem::exists(data + "/GameData.dat")) << "nothing was saved";
}

// Two hosts on one data directory would overwrite each other's saves: the first holds the
// directory's lock while it runs, a second one started meanwhile is refused with one clear line,
// and once the first has ended the directory is free again.
TEST(HostTest, ASecondHostOnADataDirectoryInUseIsRefusedAndTheFirstPlaysOn)
{
    const std::string data = DataDir();
    std::filesystem::remove_all(data);
    // Paced: the first run lasts its four seconds of frames in real time.
    std::future<HostRun> first = std::async(std::launch::async, [] { return RunHost("--seconds 4", true); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(data + "/kestrova-host.lock") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The lock is taken right after its file is made, long before the first second of frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    HostRun second = RunHost(kToTheCity + " --unpaced", true);
    HostRun done = first.get();
    EXPECT_EQ(second.exitCode, 2) << second.log;
    EXPECT_TRUE(Has(second, "kestrova-host: the data directory " + data + " is in use by another host\n")) << second.log;
    EXPECT_FALSE(Has(second, "CBackendSetting:")) << "refused before the game starts: " << second.log;
    EXPECT_EQ(done.exitCode, 0) << done.log;
    EXPECT_EQ(WarningsAndErrors(done), "") << done.log;
    HostRun after = RunHost("--seconds 1 --unpaced", true);
    EXPECT_EQ(after.exitCode, 0) << after.log;
}

// A read-only data directory would lose every save of the run: it is refused at the lock before
// the game starts, also when an earlier run left its lock file there (a file the host can open).
TEST(HostTest, AReadOnlyDataDirectoryIsRefusedAtItsLock)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only directory";
    const std::string data = DataDir();
    for (const bool lockFileLeft : {false, true})
    {
        SCOPED_TRACE(lockFileLeft ? "the lock file left" : "no lock file");
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (lockFileLeft)
            std::ofstream(data + "/kestrova-host.lock");
        std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        HostRun run = RunHost(kToTheCity + " --unpaced", true);
        std::filesystem::permissions(data, std::filesystem::perms::owner_all);
        EXPECT_EQ(run.exitCode, 2) << run.log;
        EXPECT_TRUE(Has(run, "kestrova-host: cannot lock the data directory " + data + ": ")) << run.log;
        EXPECT_FALSE(Has(run, "CBackendSetting:")) << "refused before the game starts: " << run.log;
    }
}

// Each screen's back bar goes back one screen, not to the city (three of them lay under the
// hub header's home button): the script fails when a screen it expects back is not shown.
TEST(HostTest, AScriptTapsEachBackBarAndReturnsOneScreen)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/back-bars.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const char* const inOrder[] = {
        "kestrova-host: statistics open",
        "kestrova-host: player-card picker open",
        "kestrova-host: back on the team screen from the player-card picker",
        "kestrova-host: card-set browser open",
        "kestrova-host: back on the team screen from the card-set browser",
        "kestrova-host: back on the statistics",
        "kestrova-host: back on the challenge screen from the statistics",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << ":\n" << run.log;
        at = found;
    }
}

TEST(HostTest, TwoPlayersDuelThroughOneLoopbackBackendAndTheAttackedOneCollectsTheReport)
{
    const std::string dir = DataDir() + "-duel-backend";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    // Four paced runs: on a loaded machine they outlast a five-minute backend.
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "900"}))
        << backend.Error();
    auto script = [&](const char* name)
    { return std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/" + name + "' --backend " + backend.BaseUrl(); };
    // A reaches the duel level and publishes his team; B finds him, plays and collects.
    const HostRun a = RunHost(script("duel-reports.txt"), false, KESTROVA_ASSETS_DIR, dir + "/a");
    const HostRun b = RunHost(script("duel-a-rival.txt"), false, KESTROVA_ASSETS_DIR, dir + "/b");
    // A's second run: the city's popup collects the report B's duel wrote.
    const HostRun again = RunHost(script("duel-reports.txt"), true, KESTROVA_ASSETS_DIR, dir + "/a");
    // A's third run: the report's row on the duel screen, its revenge, played to the end.
    const HostRun revenge = RunHost(script("duel-revenge.txt"), true, KESTROVA_ASSETS_DIR, dir + "/a");
    backend.Stop();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(a.exitCode, 0) << a.log;
    EXPECT_FALSE(Has(a, "tapped popupDuelos")) << "no report yet: " << a.log;
    // A's team reached the backend with his background save, or B finds no rival.
    EXPECT_FALSE(Has(a, "FlushPendingOperations. Giving up")) << a.log;
    ASSERT_EQ(b.exitCode, 0) << b.log << "\nA's run:\n" << a.log;
    EXPECT_TRUE(Has(b, "CDuelRivalSlot: duel against ")) << b.log;
    EXPECT_TRUE(Has(b, "CGameCmdFinishDuelMatch: report ")) << b.log;
    EXPECT_TRUE(Has(b, "CDuelFinishLayer: rewards collected")) << b.log;
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_TRUE(Has(again, "kestrova-host: tapped popupDuelos/aceptarBtn")) << again.log;
    EXPECT_TRUE(Has(again, "CDuelReportPopup: 1 reports collected")) << again.log;
    ASSERT_EQ(revenge.exitCode, 0) << revenge.log;
    EXPECT_TRUE(Has(revenge, "kestrova-host: tapped duelReport0")) << revenge.log;
    EXPECT_TRUE(Has(revenge, "CDuelReportSlotInfo: revenge against ")) << revenge.log;
    EXPECT_TRUE(Has(revenge, "CGameCmdFinishDuelMatch: report ")) << revenge.log;
    EXPECT_TRUE(Has(revenge, "CDuelFinishLayer: rewards collected")) << revenge.log;
}

TEST(HostTest, TwoClientsChatOnOneLoopbackBackendAndTheSecondReadsTheFirstsLine)
{
    const std::string dir = DataDir() + "-chat-backend";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "300"}))
        << backend.Error();
    const std::string options = std::string("--verbose --script '") + KESTROVA_HOST_SCRIPTS +
                                "/chat.txt' --backend " + backend.BaseUrl();
    const HostRun first = RunHost(options, false, KESTROVA_ASSETS_DIR, dir + "/first");
    const HostRun second = RunHost(options, false, KESTROVA_ASSETS_DIR, dir + "/second");
    backend.Stop();
    std::filesystem::remove_all(dir);
    for (const HostRun* run : {&first, &second})
    {
        EXPECT_EQ(run->exitCode, 0) << run->log;
        EXPECT_TRUE(Has(*run, "CChatMgr: joined room ")) << run->log;
        EXPECT_TRUE(Has(*run, "kestrova-host: tapped chatBtn\n")) << run->log;
        EXPECT_TRUE(Has(*run, "kestrova-host: tapped CCButtonEditar\n")) << run->log;
        EXPECT_TRUE(Has(*run, "CGameCmdChatSendMessage: sent to room ")) << run->log;
        EXPECT_TRUE(Has(*run, "kestrova-host: back in the city")) << run->log;
    }
    // The first player's nick, from his own ticker.
    const std::string lineStart = "CCityFooter: chat line ";
    const std::size_t at = first.log.find(lineStart);
    ASSERT_NE(at, std::string::npos) << first.log;
    const std::string nick = first.log.substr(at + lineStart.size(), first.log.find(':', at + lineStart.size()) -
                                                                         (at + lineStart.size()));
    ASSERT_FALSE(nick.empty());
    // The second joined the same room: its ticker and its chat list show the first's line.
    EXPECT_TRUE(Has(second, lineStart + nick + ":")) << second.log;
    EXPECT_TRUE(Has(second, "CChatLayer: line " + nick + ":Hola desde el faro")) << second.log;
    EXPECT_TRUE(Has(second, "CChatMgr: joined room ")) << second.log;
    EXPECT_FALSE(Has(second, "(1 users)")) << "the second player made a room of his own: " << second.log;
}

TEST(HostTest, AScriptSendsAChatLineFromTheCityAndComesBack)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/chat.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "") << run.log;
    EXPECT_TRUE(Has(run, "ChatMainLayer: opened on the hub")) << run.log;
    EXPECT_TRUE(Has(run, "CGameCmdChatSendMessage: sent to room ")) << run.log;
    EXPECT_TRUE(Has(run, ":Hola de...")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: back in the city")) << run.log;
}

namespace
{
// The league id and the clubs of the league screen's last "filling" line ("" and -1 without one).
std::pair<std::string, int> FillingLeague(const HostRun& run)
{
    static const std::string kLine = "CLeagueMainLayer: league ";
    std::pair<std::string, int> found{"", -1};
    for (std::size_t at = run.log.find(kLine); at != std::string::npos; at = run.log.find(kLine, at + 1))
    {
        const std::size_t end = run.log.find('\n', at);
        const std::string line = run.log.substr(at + kLine.size(), end == std::string::npos ? end : end - at - kLine.size());
        const std::size_t filling = line.find(" filling, ");
        if (filling == std::string::npos)
            continue;
        found.first = line.substr(0, filling);
        found.second = std::atoi(line.c_str() + filling + 10);
    }
    return found;
}
} // namespace

TEST(HostTest, AScriptBuildsTheLabOnAPlotOfTheMapFinishesItsResearchAndUpgradesIt)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/build-in-the-city.txt'");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const char* const inOrder[] = {
        "kestrova-host: tapped cityMap/slot7012",
        "CBuildingGeneral: building 1005 started on plot 7012",
        "CListPopUp: task 2005 finished now for ",
        // The ready lab's screen starts its tutorial; its city step lifts the stadium's plot, and
        // the tap on it opens the stadium's screen before the tutorial moves on.
        "CTutorialMgr: tutorial 7601 started",
        "CTutorialMgr: tutorial 7601 at action 7603 (tuto_open_stadium)",
        "buildingLayer: opened on the hub",
        "CTutorialMgr: tutorial 7601 at action 7604 (tuto_first_pack)",
        "kestrova-host: tapped tutorialCityInput/slot7011",
        "CTutorialMgr: tutorial 7601 finished",
        "CBuildingGeneral: task 2011 started",
        "CListPopUp: task 2011 finished now for ",
        "CBuildingGeneral: building 1005 upgrade to level 2 started",
        "CListPopUp: task 2005 finished now for ",
        "kestrova-host: lab upgraded",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << " after " << at << ":\n" << run.log;
        at = found;
    }
    EXPECT_EQ(WarningsAndErrors(run), "");
    EXPECT_EQ(Count(run, "CTutorialMgr: tutorial 7601 started"), 1)
        << "the lab's screen starts it once: " << run.log;
    // The saved city has the lab on its plot at its new level.
    HostRun second = RunHost("--seconds 20 --unpaced", true);
    EXPECT_EQ(second.exitCode, 0) << second.log;
    EXPECT_TRUE(Has(second, "building \"research_lab\" (definition 1005) on plot 7012 at level 2")) << second.log;
}

// The lab's tutorial lifts the stadium's plot: a tap on another plot of the map is swallowed by
// the city step, and the script stops there.
TEST(HostTest, ATapOnAPlotTheCityStepDidNotLiftFailsTheScript)
{
    std::ifstream in(std::string(KESTROVA_HOST_SCRIPTS) + "/build-in-the-city.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string lifted = "tap tutorialCityInput/slot7011";
    const size_t at = script.find(lifted);
    ASSERT_NE(at, std::string::npos) << script;
    script.replace(at, lifted.size(), "tap cityMap/slot7016");
    const std::string path = DataDir() + "-wrong-plot.txt";
    std::ofstream(path) << script;

    HostRun run = RunHost("--unpaced --script '" + path + "'");
    std::filesystem::remove(path);
    EXPECT_EQ(run.exitCode, 3) << run.log;
    EXPECT_TRUE(Has(run, "tap: the touch on node \"cityMap/slot7016\" was taken by \"tutorialCityInput\""))
        << run.log;
    const size_t step = run.log.find("CTutorialMgr: tutorial 7601 at action 7603 (tuto_open_stadium)");
    ASSERT_NE(step, std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("buildingLayer: opened", step), std::string::npos)
        << "no screen opened: " << run.log;
    EXPECT_FALSE(Has(run, "CTutorialMgr: tutorial 7601 at action 7604")) << run.log;
}

// The "C S V" of each "CCardsTrainingLayer: card C skill S is now V" line, in order.
std::vector<std::array<int, 3>> TrainedValues(const HostRun& run)
{
    std::vector<std::array<int, 3>> values;
    const std::string mark = "CCardsTrainingLayer: card ";
    for (std::size_t at = run.log.find(mark); at != std::string::npos; at = run.log.find(mark, at + 1))
    {
        std::array<int, 3> value{};
        if (std::sscanf(run.log.c_str() + at + mark.size(), "%d skill %d is now %d", &value[0], &value[1],
                        &value[2]) == 3)
            values.push_back(value);
    }
    return values;
}

TEST(HostTest, AScriptTrainsACardInTheTrainingCampAndASecondStartShowsTheRaisedSkill)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/train-a-card.txt'");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const char* const inOrder[] = {
        "CBuildingGeneral: building 1003 started on plot 7013",
        "kestrova-host: tapped building7013",
        "CCardsTrainingLayer: card ",
        "kestrova-host: tapped btn_train",
        "kestrova-host: tapped premiumbtn/button",
        "CBuyResourcesPopUp: 1 items bought for ",
        " trains skill 1 from ",
        "kestrova-host: tapped tareas/accelButton",
        "CListPopUp: task 2030 finished now for ",
        "kestrova-host: camp shown",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << " after " << at << ":\n" << run.log;
        at = found;
    }
    int card = 0;
    int skill = 0;
    int from = 0;
    const std::string mark = "CCardsTrainingLayer: card ";
    const std::size_t started = run.log.find(" trains skill ");
    ASSERT_NE(started, std::string::npos) << run.log;
    ASSERT_EQ(std::sscanf(run.log.c_str() + run.log.rfind(mark, started) + mark.size(), "%d trains skill %d from %d",
                          &card, &skill, &from),
              3)
        << run.log;
    EXPECT_EQ(skill, 1) << "the control skill was chosen";
    // The camp shown again after the step: the card with one point more.
    const std::vector<std::array<int, 3>> trained = TrainedValues(run);
    ASSERT_FALSE(trained.empty()) << run.log;
    EXPECT_EQ(trained.back(), (std::array<int, 3>{card, skill, from + 1})) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");

    HostRun second = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_FIXTURES + "/open-the-camp.txt'", true);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    const std::vector<std::array<int, 3>> kept = TrainedValues(second);
    ASSERT_FALSE(kept.empty()) << "the camp lost its card\n" << second.log;
    EXPECT_EQ(kept.back(), (std::array<int, 3>{card, skill, from + 1})) << second.log;
}

TEST(HostTest, AScriptScoutsFromTheCityHiresACandidateAndFinishesASearchNow)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/scout-a-player.txt'");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const char* const inOrder[] = {
        "CBuildingGeneral: building 1004 started on plot 7015",
        "CPlayerBase: state 2",
        "kestrova-host: tapped cabeceraTabs/tab02Btn",
        "CHirePlayerLayer: hiring card ",
        "CPlayerBase: state 3",
        "CSelectCategoryLayer: search of category 1 started",
        "CPlayerBase: state 1",
        "CListPopUp: task 2044 finished now for ",
        "CPlayerBase: state 2",
        "kestrova-host: search finished",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << " after " << at << ":\n" << run.log;
        at = found;
    }
    EXPECT_EQ(WarningsAndErrors(run), "");
}

TEST(HostTest, AScriptPlaysALeagueDayFromTheCity)
{
    const std::string script = std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/play-a-league-day.txt'";
    HostRun run = RunHost(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(Has(run, "nothing took the touch")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tapped ligaSlot/playLeagueButton")) << run.log;
    // What the player did, each in the log after the one before.
    const char* const inOrder[] = {
        "kestrova-host: the held league's day 1 began 60 s ago",
        " filling, 1 of 4 clubs",
        " running, day 1, 4 clubs",
        "kestrova-host: tapped leagueDayPlaySlot/CCButtonCambiar",
        "CLeagueDayPlaySlot: the match moved to now",
        // The header's clock counts the match's window down while it can be played, and goes
        // once the match is played.
        "CHeaderCompMain: league clock ",
        "kestrova-host: tiempoLiga shown after ",
        "kestrova-host: the header's league clock shows",
        "kestrova-host: tapped playButton",
        "CMatchFinish: the match ended ",
        "CHeaderCompMain: league clock hidden",
        "CFinishLeagueLayer: day 1, ",
        "kestrova-host: tapped btn_finish",
        "CLeagueBoardSlotRow: ",
        "kestrova-host: back on the table",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << " after " << at << ":\n" << run.log;
        at = found;
    }
    // The player's row after the finish shows the one match played.
    const std::size_t finish = run.log.find("kestrova-host: tapped btn_finish");
    const std::size_t row = run.log.find("CLeagueBoardSlotRow: ", finish);
    ASSERT_NE(row, std::string::npos) << run.log;
    EXPECT_NE(run.log.substr(row, run.log.find('\n', row) - row).find(" played 1, "), std::string::npos) << run.log;
    EXPECT_TRUE(HasLineWith(run, "CFinishLeagueLayer: day 1, ", " league points")) << run.log;
    EXPECT_TRUE(HasLineWith(run, "CHeaderCompMain: league clock ", "s left")) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");

    // The league's clock goes on to each next day: the second and third runs play days 2 and 3,
    // the fourth finds every day played and plays none.
    for (int day = 2; day <= 3; ++day)
    {
        const HostRun next = RunHost(script, true);
        ASSERT_EQ(next.exitCode, 0) << next.log;
        EXPECT_TRUE(Has(next, "kestrova-host: the held league's day " + std::to_string(day) + " began 60 s ago"))
            << next.log;
        EXPECT_TRUE(Has(next, "CFinishLeagueLayer: day " + std::to_string(day) + ", ")) << next.log;
        EXPECT_EQ(WarningsAndErrors(next), "");
    }
    const HostRun done = RunHost(script, true);
    ASSERT_EQ(done.exitCode, 0) << done.log;
    EXPECT_TRUE(Has(done, "kestrova-host: the held league has no day left to play: the player has played every one"))
        << done.log;
    EXPECT_FALSE(Has(done, "CFinishLeagueLayer: ")) << done.log;
    EXPECT_TRUE(Has(done, "kestrova-host: back on the table")) << done.log;
}

TEST(HostTest, TwoClientsJoinOneLeagueOnALoopbackBackend)
{
    const std::string dir = DataDir() + "-league-backend";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "240"}))
        << backend.Error();
    // Paced: the script's waits give the backend's answers their wall time.
    const std::string options = std::string("--script '") + KESTROVA_HOST_FIXTURES +
                                "/join-a-league.txt' --backend " + backend.BaseUrl();
    // The first creates the league, the second joins it, the first comes back and finds both.
    const HostRun created = RunHost(options, false, KESTROVA_ASSETS_DIR, dir + "/first");
    const HostRun joined = RunHost(options, false, KESTROVA_ASSETS_DIR, dir + "/second");
    const HostRun back = RunHost(options, true, KESTROVA_ASSETS_DIR, dir + "/first");
    backend.Stop();
    std::filesystem::remove_all(dir);
    for (const HostRun* run : {&created, &joined, &back})
        ASSERT_EQ(run->exitCode, 0) << run->log;
    const auto first = FillingLeague(created);
    ASSERT_FALSE(first.first.empty()) << created.log;
    EXPECT_EQ(first.second, 1) << created.log;
    EXPECT_EQ(FillingLeague(joined), std::make_pair(first.first, 2)) << joined.log;
    EXPECT_EQ(FillingLeague(back), std::make_pair(first.first, 2)) << back.log;
}

TEST(HostTest, TwoClientsFoundJoinLendBorrowAndCollectThroughTheAssociationScreens)
{
    // Two installations, in turns, on one loopback backend: A founds, B asks, A accepts, B is
    // welcomed and lends a card, A hires it for a challenge and B collects what it earned.
    const std::string dir = DataDir() + "-association";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "600"}))
        << backend.Error();
    auto play = [&](const char* script, const char* client) {
        return RunHost(std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/association-" + script + ".txt' --backend " +
                           backend.BaseUrl(),
                       true, KESTROVA_ASSETS_DIR, dir + "/" + client);
    };
    const HostRun found = play("found", "A");
    const HostRun join = found.exitCode == 0 ? play("join", "B") : HostRun();
    const HostRun accept = join.exitCode == 0 ? play("accept", "A") : HostRun();
    const HostRun lend = accept.exitCode == 0 ? play("lend", "B") : HostRun();
    const HostRun borrow = lend.exitCode == 0 ? play("borrow", "A") : HostRun();
    const HostRun collect = borrow.exitCode == 0 ? play("collect", "B") : HostRun();
    const HostRun again = collect.exitCode == 0 ? play("collect", "B") : HostRun();
    // A player outside the association writes its motto: the backend refuses him.
    const std::string asked = "CAssocProfileLayer: asked to join ";
    const std::size_t idAt = join.log.find(asked);
    const std::string assocId =
        idAt == std::string::npos ? std::string() : join.log.substr(idAt + asked.size(), join.log.find('\n', idAt) - idAt - asked.size());
    httplib::Client client("127.0.0.1", backend.Port());
    const httplib::Headers headers = SignedInPlayer(client, "intruder");
    httplib::Result read = client.Get(("/entities/association/" + assocId).c_str(), headers);
    std::string forged = read ? read->body : std::string();
    const std::string motto = "\"motto\":\"Siempre adelante\"";
    if (forged.find(motto) != std::string::npos)
        forged.replace(forged.find(motto), motto.size(), "\"motto\":\"forged\"");
    httplib::Result written = client.Put(("/entities/association/" + assocId).c_str(), headers, forged, "application/json");
    backend.Stop();
    std::filesystem::remove_all(dir);
    for (const HostRun* run : {&found, &join, &accept, &lend, &borrow, &collect, &again})
    {
        ASSERT_EQ(run->exitCode, 0) << run->log;
        EXPECT_FALSE(Has(*run, "nothing took the touch")) << run->log;
    }
    EXPECT_TRUE(Has(found, "CCreateAssocLayer: association Farola FC founded")) << found.log;
    EXPECT_TRUE(Has(join, "kestrova-host: tapped associationRow")) << join.log;
    EXPECT_TRUE(Has(join, "CAssocProfileLayer: asked to join ")) << join.log;
    EXPECT_TRUE(HasLineWith(accept, "CAssocMembersList: request of ", " accepted")) << accept.log;
    EXPECT_TRUE(Has(lend, "kestrova-host: tapped popupAdmitidoAsociacion/btn\n")) << "the welcome: " << lend.log;
    EXPECT_TRUE(Has(lend, "CTransferCardSlot: card 3013 lent in slot 0")) << lend.log;
    // The experience the finish settled is what B collects.
    const std::string settled = "CGameCmdFinishTransfer: the loan of card 3013 earned ";
    const std::size_t at = borrow.log.find(settled);
    ASSERT_NE(at, std::string::npos) << borrow.log;
    const int xp = std::atoi(borrow.log.c_str() + at + settled.size());
    EXPECT_GE(xp, 10) << borrow.log;
    EXPECT_TRUE(Has(collect, "CTransferCardSlot: slot 0 waiting")) << collect.log;
    EXPECT_TRUE(Has(collect, "CTransferCardSlot: collected " + std::to_string(xp) + " xp")) << collect.log;
    EXPECT_TRUE(Has(again, "CTransferCardSlot: slot 0 available")) << again.log;
    EXPECT_FALSE(Has(again, "CTransferCardSlot: collected")) << again.log;
    ASSERT_FALSE(headers.find("Corvane-Session-Token")->second.empty()) << "the intruder was not logged in";
    ASSERT_TRUE(read && read->status == 200 && forged.find("\"motto\":\"forged\"") != std::string::npos)
        << assocId << " " << (read ? read->body : std::string("no answer"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 403) << written->body;
    EXPECT_NE(written->body.find("\"code\":45"), std::string::npos) << written->body;
}

namespace
{
// One record file for the backend's --seed, named after its type and id.
std::string SeedFile(const std::string& dir, const std::string& type, const std::string& id, std::string body)
{
    const std::string path = dir + "/" + type + "-" + id + ".json";
    // Readable by every player, as the game publishes them.
    body.insert(body.rfind('}'), ",\"acl\":{\"read\":{\"user\":[\"ALL\"],\"groups\":[]},\"rw\":{\"user\":[],\"groups\":[]},"
                                 "\"admin\":{\"user\":[],\"groups\":[]}}");
    std::ofstream(path) << body;
    return type + "=" + path;
}
} // namespace

// Two installations read the rankings from the city on one loopback backend seeded with 30
// ranking entries, their public profiles and 3 association rows: the first builds the tables
// from the records and creates them, the second reads them; a table forged by a third player is
// refused.
TEST(HostTest, TwoClientsReadTheRankingsTheFirstBuiltAndAForgedTableIsRefused)
{
    const std::string dir = DataDir() + "-rankings";
    std::filesystem::create_directories(dir + "/seeds");
    std::vector<std::string> options = {"--db", dir + "/data.sqlite", "--idle-timeout", "120", "--max-lifetime", "600"};
    for (int i = 0; i < 30; ++i)
    {
        const std::string id = "md-rival" + std::to_string(i);
        options.push_back("--seed");
        options.push_back(SeedFile(dir + "/seeds", "rankingEntity", id,
                                   "{\"id\":\"" + id + "\",\"universe\":\"english00\",\"leaguePoints\":" +
                                       std::to_string(900 - i * 10) + ",\"popularityPoints\":" + std::to_string(5000 - i) + "}"));
        options.push_back("--seed");
        options.push_back(SeedFile(dir + "/seeds", "sharedProfile", id,
                                   "{\"id\":\"" + id + "\",\"universe\":\"english00\",\"nick\":\"Rival " +
                                       std::to_string(i) + "\",\"profile\":{\"teamName\":\"Club Rival " + std::to_string(i) + "\"}}"));
    }
    const char* const associations[3][2] = {{"a-faro", "Faro Unido"}, {"a-niebla", "Club Niebla"}, {"a-brisa", "Union Brisa"}};
    for (int i = 0; i < 3; ++i)
    {
        options.push_back("--seed");
        options.push_back(SeedFile(dir + "/seeds", "assocRankigEntityData", associations[i][0],
                                   std::string("{\"id\":\"") + associations[i][0] + "\",\"universe\":\"english00\",\"name\":\"" +
                                       associations[i][1] + "\",\"prestige\":" + std::to_string(300 - i * 50) + "}"));
    }
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start(options)) << backend.Error();
    auto play = [&](const char* client) {
        return RunHost(std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/rankings.txt' --backend " + backend.BaseUrl(),
                       true, KESTROVA_ASSETS_DIR, dir + "/" + client);
    };
    const HostRun first = play("A");
    const HostRun second = first.exitCode == 0 ? play("B") : HostRun();

    // A third player rewrites the stored league table with himself on top.
    httplib::Client client("127.0.0.1", backend.Port());
    const httplib::Headers headers = SignedInPlayer(client, "forger");
    httplib::Result tables = client.Post("/entities/ranking/query", headers, "{\"param\":\"leaguePoints\"}", "application/json");
    std::string id;
    std::string forged;
    if (tables && tables->status == 200)
    {
        id = JsonString(tables->body, "id");
        forged = tables->body.substr(tables->body.find('{'), tables->body.rfind('}') - tables->body.find('{') + 1);
        const std::string points = "\"leaguePoints\":900";
        if (forged.find(points) != std::string::npos)
            forged.replace(forged.find(points), points.size(), "\"leaguePoints\":99999");
    }
    httplib::Result written = client.Put(("/entities/ranking/" + id).c_str(), headers, forged, "application/json");
    backend.Stop();
    std::filesystem::remove_all(dir);

    for (const HostRun* run : {&first, &second})
    {
        ASSERT_EQ(run->exitCode, 0) << run->log;
        EXPECT_FALSE(Has(*run, "nothing took the touch")) << run->log;
        EXPECT_TRUE(Has(*run, "kestrova-host: back in the city")) << run->log;
        EXPECT_TRUE(Has(*run, "CRankingLeagueLayer: page 2/2, 5 rows")) << run->log;
        EXPECT_TRUE(Has(*run, "CRankingAssociationsLayer: 3 associations")) << run->log;
    }
    EXPECT_TRUE(Has(first, "CRankingData: ranking leaguePoints built from 30 entries")) << first.log;
    EXPECT_TRUE(Has(second, "CRankingData: ranking leaguePoints read")) << second.log;
    EXPECT_FALSE(Has(second, "CRankingData: ranking leaguePoints built from")) << second.log;
    ASSERT_FALSE(id.empty()) << (tables ? tables->body : std::string("no answer"));
    ASSERT_NE(forged.find("99999"), std::string::npos) << forged;
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 403) << written->body;
    EXPECT_NE(written->body.find("\"code\":45"), std::string::npos) << written->body;
}

// Two installations in one timed event on one loopback backend: a ranked event counting matches
// started an hour ago. A plays two challenges and B one (the skip road of the challenge script),
// then each opens the event's ranking from the city: the first builds the event's table, the
// second reads it, both see the two players in their order. A forged total of another player is
// refused.
TEST(HostTest, TwoPlayersOfOneTimedEventSeeTheirRankingAndAForgedAmountIsRefused)
{
    const std::string dir = DataDir() + "-events";
    std::filesystem::create_directories(dir + "/seeds");
    const long long now = static_cast<long long>(std::time(nullptr));
    const std::string event = "ev-sample-week";
    std::vector<std::string> options = {"--db", dir + "/data.sqlite", "--idle-timeout", "300", "--max-lifetime", "900"};
    options.push_back("--seed");
    options.push_back(SeedFile(dir + "/seeds", "gameEvent", event,
                               "{\"id\":\"" + event + "\",\"eventDefID\":8702,\"universe\":\"english00\",\"startTime\":" +
                                   std::to_string((now - 3600) * 1000) + ",\"endTime\":" +
                                   std::to_string((now + 7 * 86400) * 1000) + "}"));
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start(options)) << backend.Error();
    auto play = [&](const char* script, const char* client) {
        return RunHost(std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/" + script + "' --backend " + backend.BaseUrl(),
                       true, KESTROVA_ASSETS_DIR, dir + "/" + client);
    };
    std::vector<HostRun> challenges;
    challenges.push_back(play("challenge-stars.txt", "A"));
    challenges.push_back(play("challenge-stars.txt", "A"));
    challenges.push_back(play("challenge-stars.txt", "B"));
    const HostRun a = play("event-ranking.txt", "A");
    const HostRun b = play("event-ranking.txt", "B");

    // A third player writes A's points as his own, and raises them.
    httplib::Client client("127.0.0.1", backend.Port());
    const httplib::Headers headers = SignedInPlayer(client, "forger");
    httplib::Result records =
        client.Post("/entities/gameEventData/query", headers, "{\"eventDataId\":\"" + event + "\"}", "application/json");
    std::string id;
    std::string forged;
    if (records && records->status == 200)
    {
        id = JsonString(records->body, "id");
        forged = records->body.substr(records->body.find('{'), records->body.find('}') - records->body.find('{') + 1);
        const std::size_t amount = forged.find("\"amount\":");
        if (amount != std::string::npos)
            forged.replace(amount, forged.find_first_of(",}", amount) - amount, "\"amount\":9999");
    }
    httplib::Result written = client.Put(("/entities/gameEventData/" + id).c_str(), headers, forged, "application/json");
    backend.Stop();
    std::filesystem::remove_all(dir);

    for (const HostRun& run : challenges)
    {
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_FALSE(Has(run, "nothing took the touch")) << run.log;
    }
    for (const HostRun* run : {&a, &b})
    {
        ASSERT_EQ(run->exitCode, 0) << run->log;
        EXPECT_FALSE(Has(*run, "nothing took the touch")) << run->log;
        EXPECT_TRUE(Has(*run, "kestrova-host: back in the city")) << run->log;
        EXPECT_TRUE(Has(*run, "CRankingEventLayer: event " + event + ", 2 rows")) << run->log;
    }
    EXPECT_TRUE(Has(a, "CEventInfo: position 1, event " + event)) << a.log;
    EXPECT_TRUE(Has(b, "CEventInfo: position 2, event " + event)) << b.log;
    EXPECT_EQ(Count(a, "CRankingMgr: event table " + event + " rebuilt") +
                  Count(b, "CRankingMgr: event table " + event + " rebuilt"),
              1)
        << a.log << b.log;
    EXPECT_TRUE(Has(b, "CRankingMgr: event table " + event + " read")) << "A's table, not yet old: " << b.log;
    ASSERT_FALSE(id.empty()) << (records ? records->body : std::string("no answer"));
    ASSERT_NE(forged.find("9999"), std::string::npos) << forged;
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 403) << written->body;
    EXPECT_NE(written->body.find("\"code\":45"), std::string::npos) << written->body;
}

// A challenge event from the city on a loopback backend that publishes its sample events: a new
// player fills and registers the event's team, plays the first of its three challenges, wins its
// first star and comes back to the event's challenges with the second one open.
TEST(HostTest, TheSampleChallengeEventIsPlayedFromTheCity)
{
    const std::string dir = DataDir() + "-event-challenge";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "120", "--max-lifetime", "600",
                               "--sample-events", std::string(KESTROVA_ASSETS_DIR) + "/common/server/gameevents.json"}))
        << backend.Error();
    const HostRun run = RunHost(std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/event-challenge.txt' --backend " +
                                    backend.BaseUrl(),
                                true, KESTROVA_ASSETS_DIR, dir + "/A");
    backend.Stop();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(Has(run, "nothing took the touch")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: team filled")) << run.log;
    EXPECT_TRUE(Has(run, "CMainChallenge: event sample-rival-cup, 3 challenges, stars 0/9")) << run.log;
    EXPECT_TRUE(Has(run, "CChallengeFinsihInfo: event sample-rival-cup challenge 1, 1-0, 1 new stars over 0")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: second challenge open")) << run.log;
}

// Two members of one association in a ranked association event, on one loopback backend seeded
// with the event started an hour ago: A founds, B joins, A accepts; each plays a challenge (a
// match for the association) and opens the event's two ranking tabs from the city: the
// associations' table holds their association, and its members' tab shows both with their
// public profiles, read from the other's records. A player outside the association who writes
// the association's record is refused.
TEST(HostTest, TwoMembersSeeTheirAssociationEventTabsAndAnOutsiderCannotWriteTheirRecord)
{
    const std::string dir = DataDir() + "-assoc-event";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/seeds");
    const long long now = static_cast<long long>(std::time(nullptr));
    const std::string event = "ev-assoc-cup";
    std::vector<std::string> options = {"--db", dir + "/data.sqlite", "--idle-timeout", "300", "--max-lifetime", "900"};
    options.push_back("--seed");
    options.push_back(SeedFile(dir + "/seeds", "gameEvent", event,
                               "{\"id\":\"" + event + "\",\"eventDefID\":8703,\"universe\":\"english00\",\"startTime\":" +
                                   std::to_string((now - 3600) * 1000) + ",\"endTime\":" +
                                   std::to_string((now + 7 * 86400) * 1000) + "}"));
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start(options)) << backend.Error();
    auto play = [&](const char* script, const char* client) {
        return RunHost(std::string("--script '") + KESTROVA_HOST_SCRIPTS + "/" + script + "' --backend " + backend.BaseUrl(),
                       true, KESTROVA_ASSETS_DIR, dir + "/" + client);
    };
    const HostRun found = play("association-found.txt", "A");
    const HostRun join = found.exitCode == 0 ? play("association-join.txt", "B") : HostRun();
    const HostRun accept = join.exitCode == 0 ? play("association-accept.txt", "A") : HostRun();
    const HostRun b = accept.exitCode == 0 ? play("event-association.txt", "B") : HostRun();
    const HostRun a = b.exitCode == 0 ? play("event-association.txt", "A") : HostRun();

    // An outsider writes the association's record with a forged total.
    httplib::Client client("127.0.0.1", backend.Port());
    const httplib::Headers headers = SignedInPlayer(client, "outsider");
    httplib::Result records =
        client.Post("/entities/assocEventData/query", headers, "{\"eventDataID\":\"" + event + "\"}", "application/json");
    std::string id;
    std::string forged;
    if (records && records->status == 200)
    {
        id = JsonString(records->body, "id");
        forged = records->body.substr(1, records->body.size() - 2);
        const std::size_t total = forged.find("\"totalAmount\":");
        if (total != std::string::npos)
            forged.replace(total, forged.find_first_of(",}", total) - total, "\"totalAmount\":9999");
    }
    httplib::Result written = client.Put(("/entities/assocEventData/" + id).c_str(), headers, forged, "application/json");
    backend.Stop();
    std::filesystem::remove_all(dir);

    for (const HostRun* run : {&found, &join, &accept, &b, &a})
    {
        ASSERT_EQ(run->exitCode, 0) << run->log;
        EXPECT_FALSE(Has(*run, "nothing took the touch")) << run->log;
    }
    for (const HostRun* run : {&b, &a})
    {
        EXPECT_TRUE(Has(*run, "kestrova-host: back in the city")) << run->log;
        EXPECT_TRUE(Has(*run, "CGenericTabsLayer: rankings of event " + event)) << run->log;
        EXPECT_TRUE(Has(*run, "CRankingEventLayer: event " + event + ", 1 rows")) << run->log;
        EXPECT_TRUE(Has(*run, "CRankingEventLayer: event " + event + ", 2 members' profiles")) << run->log;
    }
    EXPECT_TRUE(Has(a, "CEventInfo: position 1, event " + event)) << a.log;
    ASSERT_FALSE(id.empty()) << (records ? records->body : std::string("no answer"));
    ASSERT_NE(forged.find("9999"), std::string::npos) << forged;
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 403) << written->body;
    EXPECT_NE(written->body.find("\"code\":45"), std::string::npos) << written->body;
}

namespace
{
// The user id of the last good login of a run ("" when there was none).
std::string LoggedUser(const HostRun& run)
{
    const std::string key = "CGameService::Login. Logged in as user ";
    const std::size_t at = run.log.rfind(key);
    if (at == std::string::npos)
        return std::string();
    return run.log.substr(at + key.size(), run.log.find('\n', at) - at - key.size());
}

// Whether the digits stand in the log as a number of their own.
bool HasNumber(const HostRun& run, const std::string& digits)
{
    for (std::size_t at = run.log.find(digits); at != std::string::npos; at = run.log.find(digits, at + 1))
    {
        const bool before = at > 0 && std::isdigit(static_cast<unsigned char>(run.log[at - 1]));
        const std::size_t end = at + digits.size();
        const bool after = end < run.log.size() && std::isdigit(static_cast<unsigned char>(run.log[end]));
        if (!before && !after)
            return true;
    }
    return false;
}
} // namespace

TEST(HostTest, AnEmailAccountIsRegisteredConfirmedThroughTheOutboxAndLoggedIntoFromANewDevice)
{
    // Device A registers and confirms later with the mailed code; device C tries a wrong password
    // and keeps its own game; device B logs in and plays A's club.
    const std::string dir = DataDir() + "-account";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--outbox", dir + "/outbox", "--idle-timeout", "60",
                               "--max-lifetime", "900"}))
        << backend.Error();
    auto play = [&](const std::string& script, const char* client) {
        return RunHost("--script '" + script + "' --backend " + backend.BaseUrl(), true, KESTROVA_ASSETS_DIR,
                       dir + "/" + client);
    };
    const std::string scripts = KESTROVA_HOST_SCRIPTS;
    const HostRun registered = play(scripts + "/account-register.txt", "A");
    // The mail the backend wrote for the registration code.
    const std::string code = MailedRegistrationCode(dir + "/outbox");
    std::ifstream templ(scripts + "/account-confirm.txt");
    std::string confirmScript((std::istreambuf_iterator<char>(templ)), std::istreambuf_iterator<char>());
    const std::size_t placeholder = confirmScript.find("type-secret CODE");
    if (placeholder != std::string::npos)
        confirmScript.replace(placeholder, 16, "type-secret " + code);
    std::ofstream(dir + "/account-confirm.txt") << confirmScript;
    const HostRun confirmed = !code.empty() ? play(dir + "/account-confirm.txt", "A") : HostRun();
    const HostRun wrong = play(std::string(KESTROVA_HOST_FIXTURES) + "/account-login-wrong-password.txt", "C");
    const HostRun loggedIn = play(scripts + "/account-login.txt", "B");
    backend.Stop();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(registered.exitCode, 0) << registered.log;
    EXPECT_TRUE(Has(registered, "CAccountCreatePopup: code sent")) << registered.log;
    ASSERT_EQ(code.size(), 6u) << "the outbox holds the registration mail";
    ASSERT_EQ(confirmed.exitCode, 0) << confirmed.log;
    EXPECT_TRUE(Has(confirmed, "CConfirmRegisterPopup: e-mail login confirmed")) << confirmed.log;
    EXPECT_TRUE(Has(confirmed, "kestrova-host: tapped atrasButton")) << "the nick popup: " << confirmed.log;
    ASSERT_EQ(wrong.exitCode, 0) << wrong.log;
    EXPECT_TRUE(Has(wrong, "the new credentials were refused")) << wrong.log;
    EXPECT_FALSE(Has(wrong, "the previous user forgotten")) << wrong.log;
    EXPECT_TRUE(Has(wrong, "CCityScene: city entered")) << wrong.log;
    ASSERT_EQ(loggedIn.exitCode, 0) << loggedIn.log;
    EXPECT_TRUE(Has(loggedIn, "CAccountAssociatePopup: logged in; the previous user forgotten")) << loggedIn.log;
    EXPECT_TRUE(Has(loggedIn, "CCityScene: city entered")) << loggedIn.log;
    const std::string account = LoggedUser(registered);
    ASSERT_FALSE(account.empty()) << registered.log;
    EXPECT_EQ(LoggedUser(loggedIn), account) << "the new device plays the first one's club";
    EXPECT_NE(LoggedUser(wrong), account) << "the wrong password kept the device's own game";
    for (const HostRun* run : {&registered, &confirmed, &wrong, &loggedIn})
    {
        EXPECT_FALSE(Has(*run, "lerin-secret-7")) << run->log;
        EXPECT_FALSE(Has(*run, "not-the-password")) << run->log;
        EXPECT_FALSE(HasNumber(*run, code)) << run->log;
        EXPECT_FALSE(Has(*run, "nothing took the touch")) << run->log;
    }
}

TEST(HostTest, AScriptCollectsTheDaysDailyQuestsIntoTheDailyBoxAndASecondRunTheSameDayFindsThemCollected)
{
    const std::string script = std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/daily-quest.txt'";
    HostRun first = RunHost(script);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_EQ(Count(first, "CQuestMgr: daily set 7501 created with quests 7006, 7007, 7008, 7010"), 1) << first.log;
    EXPECT_EQ(Count(first, "CQuestMgr: quest 7007 completed"), 1) << first.log;
    EXPECT_TRUE(Has(first, "HostDriver: 3 quests of the daily set 7501 done")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped footerPage0/mission_btn\n")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped dailyBriefcase\n")) << first.log;
    // Each info screen lists its quest's requisite, met once the quest is done.
    EXPECT_TRUE(Has(first, "CQuestInfo: quest 7007, completed; 1 requisite rows, met")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped btn_cobrar\n")) << first.log;
    for (int quest : {7006, 7007, 7008, 7010})
        EXPECT_EQ(Count(first, "CGameCmdModifyQuest: quest " + std::to_string(quest) + " collected"), 1)
            << quest << ": " << first.log;
    // The last collection brings the daily box notice; its button, the daily box.
    const std::size_t last = first.log.find("CGameCmdModifyQuest: quest 7010 collected");
    const std::size_t notice = first.log.find("DailyBoxNotifPopup: opened");
    ASSERT_NE(notice, std::string::npos) << first.log;
    EXPECT_GT(notice, last) << first.log;
    EXPECT_EQ(Count(first, "DailyBoxNotifPopup: opened"), 1) << first.log;
    EXPECT_TRUE(Has(first, "DailyBoxPopup: opened")) << first.log;
    EXPECT_TRUE(Has(first, "CPremiumBoxGroup: suitcase opened, prize ")) << first.log;
    EXPECT_TRUE(Has(first, "CPremiumBoxGroup: prize accepted")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped footerPage2/logros_btn\n")) << first.log;
    // The screen's own visit obtains its achievement (after its obtained tab was built).
    EXPECT_EQ(Count(first, "CQuestMgr: quest 7200 completed"), 1) << first.log;
    const auto obtained = [](const HostRun& run) {
        const std::string key = "CAchievementGottenList: ";
        const std::size_t at = run.log.find(key);
        return at == std::string::npos ? -1 : std::atoi(run.log.c_str() + at + key.size());
    };
    const int before = obtained(first);
    ASSERT_GE(before, 0) << first.log;
    EXPECT_TRUE(Has(first, " of 39 achievements obtained")) << first.log;
    EXPECT_EQ(WarningsAndErrors(first), "");

    HostRun second = RunHost(script, true);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_FALSE(Has(second, "CQuestMgr: daily set")) << "made today already: " << second.log;
    EXPECT_TRUE(Has(second, "HostDriver: the daily set 7501 has no quest left to do")) << second.log;
    EXPECT_FALSE(Has(second, "quest 7007")) << second.log;
    EXPECT_TRUE(Has(second, "kestrova-host: quest7007 is not shown; skipped to line ")) << second.log;
    EXPECT_FALSE(Has(second, "DailyBoxNotifPopup")) << "the day's box was taken: " << second.log;
    EXPECT_EQ(WarningsAndErrors(second), "");
    EXPECT_TRUE(Has(second, "CQuestList: ")) << second.log;
    EXPECT_EQ(obtained(second), before + 1) << "the screen's achievement stays obtained: " << second.log;
    EXPECT_FALSE(Has(second, "CQuestMgr: quest 7200 completed")) << second.log;
}

namespace
{
// Runs the host as RunHost does and kills it with SIGKILL delayMs after its log shows the marker
// (or at the end of the run when it never does); the log up to the kill.
HostRun KillHostAfter(const std::string& options, const std::string& marker, int delayMs)
{
    const std::string command = std::string("exec '") + KESTROVA_HOST + "' --resources '" + KESTROVA_ASSETS_DIR +
                                "' --data '" + DataDir() + "' " + options + " 2>&1";
    int fds[2];
    HostRun run;
    if (pipe(fds) != 0)
        return run;
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (run.log.find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.log.append(buffer, static_cast<size_t>(n));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        run.log.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
} // namespace

// A paid challenge match killed before its result: the next start counts it as a loss, once,
// and keeps no match pending; over repeated kills at different moments of the match.
TEST(HostTest, APaidMatchKilledBeforeItsResultCountsAsALossOnTheNextStartOverRepeatedKills)
{
    // Paced: the match runs in real time, so the kill lands while it is played.
    const std::string script = std::string("--script '") + KESTROVA_HOST_FIXTURES + "/killed-in-a-match.txt'";
    const char* const resolved = "was interrupted before its result; it counts as a loss";
    // A player past the first tutorial, which saves nothing until it is played through.
    HostRun first = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/play-a-match.txt'");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    int kills = 0;
    for (const int delayMs : {0, 1000, 4000})
    {
        SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms into the match");
        HostRun run = KillHostAfter(script, "kestrova-host: the paid match runs", delayMs);
        ASSERT_TRUE(Has(run, "kestrova-host: the paid match runs")) << run.log;
        EXPECT_EQ(run.exitCode, 128 + SIGKILL) << run.log;
        // The match the kill before interrupted is resolved by this start, once, before it plays
        // another (the first start resolves the first tutorial's match, which never ends).
        if (kills > 0)
        {
            EXPECT_EQ(Count(run, resolved), 1) << run.log;
            EXPECT_LT(run.log.find(resolved), run.log.find("kestrova-host: in the city")) << run.log;
        }
        ++kills;
    }
    // The last one too, and none stays: the start after finds nothing pending.
    HostRun next = RunHost("--unpaced --seconds 20", true);
    EXPECT_EQ(Count(next, resolved), 1) << next.log;
    EXPECT_FALSE(Has(next, "was prepared and never started")) << next.log;
    HostRun after = RunHost("--unpaced --seconds 20", true);
    EXPECT_EQ(Count(after, resolved), 0) << after.log;
    EXPECT_EQ(after.exitCode, 0) << after.log;
}

// A new player's first start on a loopback backend killed as it makes his records: the next start
// enters the city with no warning or error, making what the killed one never made (a blackboard
// not found is what that start goes on from, logged as such).
TEST(HostTest, AStartAfterAKillAmongTheNewPlayersRecordsLogsNoWarningOrError)
{
    const std::string dir = DataDir() + "-killed-backend";
    std::filesystem::create_directories(dir);
    kestrova::BackendProcess backend;
    ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "120", "--max-lifetime", "600"}))
        << backend.Error();
    const std::string options = kToTheCity + " --unpaced --backend " + backend.BaseUrl();
    int recreated = 0;
    for (const char* record : {"mainData", "sharedProfile", "sharedTeam", "mpBlackBoard"})
    {
        SCOPED_TRACE(std::string("killed as it makes its ") + record);
        std::filesystem::remove_all(DataDir());
        // Only the creation's line ends with the record's type.
        HostRun killed = KillHostAfter(options, std::string("EntityType = ") + record + "\n", 0);
        ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.log;
        HostRun next = RunHost(options, true);
        EXPECT_EQ(next.exitCode, 0) << next.log;
        EXPECT_TRUE(Has(next, "CCityScene: city entered")) << next.log;
        EXPECT_EQ(WarningsAndErrors(next), "") << next.log;
        recreated += HasLineWith(next, "mpBlackBoard", "not found, an answer its caller goes on from");
    }
    EXPECT_GT(recreated, 0) << "no start made a blackboard a killed one never made";
    backend.Stop();
    std::filesystem::remove_all(dir);
}

namespace
{
// Sends the request on to the backend and gives its answer back (the body decoded).
void Forward(const kestrova::BackendProcess& backend, const httplib::Request& req, httplib::Response& res)
{
    httplib::Client upstream("127.0.0.1", backend.Port());
    httplib::Headers headers;
    for (const auto& header : req.headers)
    {
        if (header.first != "Content-Length" && header.first != "Content-Encoding" && header.first != "Host" &&
            header.first != "REMOTE_ADDR" && header.first != "REMOTE_PORT" && header.first != "LOCAL_ADDR" &&
            header.first != "LOCAL_PORT")
            headers.emplace(header.first, header.second);
    }
    const std::string target =
        req.path + (req.params.empty() ? "" : "?" + httplib::detail::params_to_query_str(req.params));
    const std::string type = req.get_header_value("Content-Type");
    httplib::Result answer = req.method == "GET"    ? upstream.Get(target.c_str(), headers)
                             : req.method == "POST" ? upstream.Post(target, headers, req.body, type)
                                                    : upstream.Put(target, headers, req.body, type);
    if (!answer)
    {
        res.status = 502;
        return;
    }
    res.status = answer->status;
    res.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
}

// The answer's member replaced (a JSON text).
std::string WithMember(const std::string& body, const char* name, const std::string& value)
{
    cJSON* json = cJSON_Parse(body.c_str());
    if (!cJSON_IsObject(json))
    {
        cJSON_Delete(json);
        return body;
    }
    cJSON_DeleteItemFromObjectCaseSensitive(json, name);
    cJSON_AddStringToObject(json, name, value.c_str());
    char* text = cJSON_PrintUnformatted(json);
    const std::string out = text;
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

// A fault proxy between the game and the loopback backend lies in one answer: the game refuses
// it and keeps nothing of it, the start fails with the popup, and the next start straight to the
// backend plays.
TEST(HostTest, AHostileAnswerFailsItsStartAndTheNextStartPlays)
{
    struct TCase
    {
        const char* name;
        const char* path; // the end of the lied-about request's path (a POST)
        const char* member;
        std::string value;
        const char* refused;
    };
    const TCase cases[] = {
        {"a session token of 100,000 characters", "/session/internalToken", "sessionToken", std::string(100000, 'a'),
         "is not one; the login fails"},
        {"a new game's id that names no game", "/entities/mainData", "id", "x", "names no game of the player"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string dir = DataDir() + "-hostile";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        kestrova::BackendProcess backend;
        ASSERT_TRUE(backend.Start({"--db", dir + "/data.sqlite", "--idle-timeout", "60", "--max-lifetime", "300"}))
            << backend.Error();
        std::atomic<int> lied{0};
        std::atomic<size_t> longestToken{0};
        CFakeBackend proxy(
            [&](const httplib::Request& req, httplib::Response& res)
            {
                const size_t token = req.get_header_value("Corvane-Session-Token").size();
                if (token > longestToken)
                    longestToken = token;
                Forward(backend, req, res);
                if (req.method == "POST" && EndsWith(req.path, c.path) && res.status / 100 == 2)
                {
                    ++lied;
                    res.set_content(WithMember(res.body, c.member, c.value), "application/json");
                }
            });
        ASSERT_TRUE(proxy.Start());
        HostRun lying = RunHost("--seconds 20 --backend " + proxy.Url());
        EXPECT_GE(lied, 1) << lying.log;
        EXPECT_TRUE(Has(lying, c.refused)) << lying.log;
        EXPECT_EQ(lying.exitCode, 4) << lying.log;
        EXPECT_LE(longestToken, 512u) << "no request carried what the lie said";
        EXPECT_FALSE(Has(lying, "game started")) << lying.log;

        HostRun next = RunHost(kToTheCity + " --backend " + backend.BaseUrl(), true);
        backend.Stop();
        std::filesystem::remove_all(dir);
        EXPECT_EQ(next.exitCode, 0) << next.log;
        EXPECT_TRUE(Has(next, "CStartupScene: game started")) << next.log;
        EXPECT_TRUE(Has(next, "CCityScene: city entered")) << next.log;
    }
}

// The club's profile from the header's profile button: a random shield applied for one change
// item, a favourite team created by name on a fresh backend, the own code shared, a code of
// nobody refused, and a league rival's public profile opened from its shield on the matchday.
TEST(HostTest, AScriptEditsTheClubsLookCreatesAFavouriteTeamAndOpensALeagueRivalsProfile)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/club-profile.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const char* const inOrder[] = {
        "profileTabs: opened on the hub",
        "kestrova-host: on the look page",
        "kitlayer: opened on the hub",
        "CProfileEditShield: random shield",
        "CTeamCustomizeSlot: look applied",
        "FavTeamListLayer: opened on the hub",
        "CFavTeamListLayer: no team found",
        "CCreateFavTeamLayer: team clubfarolaroja created and chosen",
        "kestrova-host: on the information page",
        "CProfileInfoSlotSponsorCode: code ",
        "popupCodigoAmigo: opened on the hub",
        "kestrova-host: a code of nobody refused",
        "kestrova-host: back in the city",
        "CPublicProfileLayer: league bot ",
        "kestrova-host: a rival's public profile",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n" << run.log;
        at = found;
    }
    EXPECT_EQ(Count(run, "CTeamCustomizeSlot: look applied"), 1) << run.log;
    EXPECT_FALSE(Has(run, "CSponsorCodePopup: code QQ7ZZ accepted")) << run.log;
}

// The club's trophies from the city: the information page wins a trophy, the look page's first
// trophy place picks it, the cabinet shows an unwon one's tooltip, and a design chosen in the
// shield's layer editor is applied for one change item.
TEST(HostTest, AScriptWinsATrophyPutsItOnTheProfileAndEditsAShieldLayer)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/club-trophies.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const char* const inOrder[] = {
        "kestrova-host: in the city",
        "CQuestMgr: quest 7240 completed",
        "kestrova-host: back in the city",
        "CTrophiesLayer: 3 trophies placed, 2 won, picking for place 0",
        "CTrophySlot: trophy 8104 picked for place 0",
        "CTrophySlot: trophy pick saved",
        "kestrova-host: in the trophy cabinet",
        "CTrophiesLayer: tooltip of \"Twenty wins\"",
        "CProfileEditShieldItem: layer 1 on tab ",
        "CProfileEditShieldItem: layer 1 changed to 7709",
        "CTeamCustomizeSlot: look applied",
        "kestrova-host: back in the city again",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n" << run.log;
        at = found;
    }
    EXPECT_EQ(Count(run, "CTeamCustomizeSlot: look applied"), 1) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");

    // The README's second run: the first place holds the trophy (its tooltip says so), the next
    // place picks the club's other won trophy, and the layer kept its design.
    HostRun second = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/club-trophies.txt'", true);
    EXPECT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(MissingInOrder(second, {"CTrophiesLayer: 3 trophies placed, 2 won, picking for place 0",
                                      "CTrophiesLayer: tooltip of \"Club photographer\"",
                                      "CTrophiesLayer: 3 trophies placed, 2 won, picking for place 1",
                                      "CTrophySlot: trophy 8101 picked for place 1", "CTrophySlot: trophy pick saved",
                                      "kestrova-host: back in the city again"}),
              "")
        << second.log;
    EXPECT_FALSE(Has(second, "CTeamCustomizeSlot: look applied")) << second.log;
    EXPECT_EQ(WarningsAndErrors(second), "");
}

// The developer menu's entry points show only in a build made with them (the optimised tree);
// the sanitizer tree is built without and its host refuses --debug-login.
TEST(HostTest, TheDeveloperMenuModifiesThePlayerAndMovesTheEventClockWhereTheBuildShowsIt)
{
    const std::string script = std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/developer-menu.txt'";
    if (!KESTROVA_HOST_DEV_TOOLS)
    {
        HostRun refused = RunHost("--debug-login --seconds 0");
        EXPECT_EQ(refused.exitCode, 2) << refused.log;
        EXPECT_TRUE(Has(refused, "unknown option --debug-login")) << refused.log;
        HostRun run = RunHost(script);
        EXPECT_EQ(run.exitCode, 3) << run.log;
        EXPECT_TRUE(Has(run, "no node \"debugBtn\" in the running scene")) << run.log;
        return;
    }
    HostRun run = RunHost(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto number = [&run](const std::string& key) {
        const std::size_t at = run.log.find(key);
        return at == std::string::npos ? -1 : std::atoi(run.log.c_str() + at + key.size());
    };
    const int before = number("CPlayerModifier: coins ");
    ASSERT_GE(before, 0) << run.log;
    EXPECT_EQ(number("CPlayerModifier: player modified, coins "), before + 500) << run.log;
    EXPECT_TRUE(Has(run, "CEventModifierDL: event offset 86400")) << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tapped debugBtn\n")) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");
}

TEST(HostTest, AScriptReadsTheBulletinFromTheTickerAndTheBackgroundSchedulesTheComeBackReminders)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/bulletin.txt'");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "") << run.log;
    const std::size_t published = run.log.find("CBulletinMgr: note 0 published");
    ASSERT_NE(published, std::string::npos) << run.log;
    EXPECT_EQ(Count(run, "CBulletinMgr: note 0 published"), 1) << "one note for one finished construction: " << run.log;
    // The ticker shows the construction's note before the tap opens the bulletin.
    const std::size_t tapped = run.log.find("kestrova-host: tapped ticker/btn_ticker");
    ASSERT_NE(tapped, std::string::npos) << run.log;
    const std::size_t shown = run.log.find("CBulletinTicker: ", published);
    EXPECT_LT(shown, tapped) << run.log;
    // Every note of the run lists: the start's offers note and the construction's.
    const int notes = Count(run, "CBulletinMgr: note ");
    EXPECT_TRUE(Has(run, "CBulletinPopup: " + std::to_string(notes) + " notes")) << run.log;
    EXPECT_TRUE(Has(run, "CCityFooterSlot: bulletin opened with badge 0")) << "closing marked them read: " << run.log;
    EXPECT_TRUE(Has(run, "kestrova-host: tapped headerPageB/draggerBar")) << run.log;
    // The trip to the background: the three reminders recorded, then everything cancelled.
    const std::size_t paused = run.log.find("kestrova-host: tapped headerPageB/draggerBar");
    const std::size_t comeBack = run.log.find("ScheduleNotification at ", paused);
    ASSERT_NE(comeBack, std::string::npos) << run.log;
    int reminders = 0;
    for (std::size_t at = run.log.find("I/VexaFrameworkNative: ScheduleNotification at ", paused); at != std::string::npos;
         at = run.log.find("I/VexaFrameworkNative: ScheduleNotification at ", at + 1))
    {
        const std::size_t end = run.log.find('\n', at);
        reminders += run.log.substr(at, end - at).find("come back soon") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reminders, 3) << run.log;
    EXPECT_NE(run.log.find("I/VexaFrameworkNative: CancelAllNotifications", comeBack), std::string::npos) << run.log;
}

TEST(HostTest, AScriptOpensThePowerupsFromTheCityIconAndBuysOneThatLightsItsRow)
{
    HostRun run = RunHost(std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/power-ups.txt'");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const char* const inOrder[] = {
        "powerups: opened on the hub",
        "kestrova-host: tapped powerupIcon/powerupBtn",
        "kestrova-host: tapped modifier5503",
        "CPowerupSelectionSlot: power-up 5603 bought and used",
        "CPowerupDisplaySlot: modifier 5503 active",
        "kestrova-host: back in the city",
    };
    std::size_t at = 0;
    for (const char* text : inOrder)
    {
        const std::size_t found = run.log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << " after " << at << ":\n" << run.log;
        at = found;
    }
    // The city's icon counts it, from the moment the command ran.
    EXPECT_TRUE(Has(run, "CPowerupsIcon: 1 active")) << run.log;
    EXPECT_EQ(WarningsAndErrors(run), "");
}

TEST(HostTest, AScriptTakesTheDailyBonusIntoTheBonusBoxesAndASecondRunTheSameDayShowsNone)
{
    const std::string script = std::string("--unpaced --script '") + KESTROVA_HOST_SCRIPTS + "/daily-bonus.txt'";
    HostRun first = RunHost(script);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(Has(first, "HostDriver: the daily bonus is due")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped footerPage0/bonus_btn\n")) << first.log;
    EXPECT_TRUE(Has(first, "CCityLayer: ShowDailyBonus")) << first.log;
    EXPECT_EQ(Count(first, "CDailyBonusPopup: day 0 rewarded"), 1) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped dailyBonusPopup/aceptarBtn\n")) << first.log;
    EXPECT_TRUE(Has(first, "CPremiumBoxLayer: 1 normal keys")) << "the bonus gave the key: " << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped CCButtonJugarKey\n")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped CCBFileMaletin5\n")) << first.log;
    EXPECT_TRUE(Has(first, "kestrova-host: tapped CCControlButtonAceptar\n")) << first.log;
    // The prize line, then the held amount before and after the opening's command.
    const std::string opened = "CPremiumBoxGroup: suitcase opened, prize ";
    const std::size_t at = first.log.find(opened);
    ASSERT_NE(at, std::string::npos) << first.log;
    int item = -1;
    int amount = -1;
    ASSERT_EQ(std::sscanf(first.log.c_str() + at + opened.size(), "%d x %d", &item, &amount), 2) << first.log;
    EXPECT_GT(amount, 0);
    const std::string held = "CPremiumBoxSlot: item " + std::to_string(item) + " held ";
    const std::size_t heldAt = first.log.find(held);
    ASSERT_NE(heldAt, std::string::npos) << first.log;
    int before = -1;
    int after = -1;
    ASSERT_EQ(std::sscanf(first.log.c_str() + heldAt + held.size(), "%d -> %d", &before, &after), 2) << first.log;
    EXPECT_EQ(after, before + amount) << "the prize reached the player: " << first.log;
    EXPECT_EQ(WarningsAndErrors(first), "");

    HostRun second = RunHost(script, true);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_TRUE(Has(second, "HostDriver: a daily bonus was given before (day 1)")) << second.log;
    EXPECT_TRUE(Has(second, "kestrova-host: tapped footerPage0/bonus_btn\n")) << second.log;
    EXPECT_FALSE(Has(second, "CDailyBonusPopup")) << "given today already: " << second.log;
    EXPECT_FALSE(Has(second, "tapped dailyBonusPopup")) << second.log;
    EXPECT_TRUE(Has(second, "CPremiumBoxLayer: 0 normal keys")) << "the key was spent: " << second.log;
}
