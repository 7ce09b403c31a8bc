/*
 * Plays successive lives of the app against one of two backends. SetUp prepares a clean data
 * directory, a fixed clock and a running main scene; then BeginRun builds a service, BootToGame
 * takes it through connect, login, design tables, load and start, and EndRun or KillRun finishes
 * the life. Requests are wrapped in a CResultWatch and handed to Pump, which steps frames until
 * they fire. The data directory, the preferences, the backend's directory and port, and
 * m_singletonsStored outlast a run, which lets a second one find what the first one saved.
 */
#include "E2ETestSupport.h"

#include "content/GameContentMgr.h"

#include "data/GameDataMgr.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "system/GlobalConfig.h"
#include "view/gui/GameMainScene.h"
#include "view/gui/GameScene.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace e2etest
{
const char* const E2ETest::kAppId = "7ac0e2e0aa11bb22cc33dd44";
const char* const E2ETest::kUniverse = "international03";

namespace
{
// The local build and the versions the backend's configuration allows.
const int kBuild = 100;

// Minimum and current build are both 100, the number SetUp also writes to the local
// m_buildVersion, so a change to kBuild moves both sides together.
std::string AppConfigBody()
{
    return "{\"id\":\"singleton\",\"client_versions\":{\"default\":{\"min_build_version\":" +
           std::to_string(kBuild) + ",\"cur_build_version\":" + std::to_string(kBuild) +
           "}},\"game_settings\":{\"default\":{}}}";
}

// One text feeds both backends: StartBackend writes it to a file for REST, and
// _StoreSingletonsLocal creates an entity from it.
std::string ServersConfigBody()
{
    return "{\"id\":\"singleton\",\"servers\":[{\"id\":\"es01\",\"language\":1,\"activeUsers\":12}]}";
}
} // namespace

void E2ETest::SetUp()
{
    JvmTest::SetUp();
    // Stored accounts live in the preferences, and FirstRunWithChange expects a login with no game
    // behind it, so nothing may remain from an earlier test.
    testsupport::JavaPreferences::Clear();
    kengine::FileUtils* files = kengine::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    // The trailing slash matters: tests append file names directly, as in m_dataDir +
    // "GameData.dat", and KillRun relies on it when it takes the parent path.
    m_dataDir = testsupport::Jvm::DataDir() + "/game_e2e/";
    std::filesystem::remove_all(m_dataDir);
    std::filesystem::create_directories(m_dataDir);
    files->setWritablePath(m_dataDir);
    files->setResourceRoot(std::string(KESTROVA_SOURCE_DIR) + "/assets/");
    CGlobalConfig::GetInstance()->GetAppConfig() = CGlobalConfig::SAppConfig();
    CGlobalConfig::GetInstance()->GetLocalConfig().m_buildVersion = kBuild;
    // The device clock stands still: only the backends' answers move the game on.
    VexaServer::CVexaServer::SetClock([] { return int64_t(1767225600); });

    // A 320 x 480 screen with one running main scene, where the connection popups open.
    ASSERT_TRUE(m_screen.Start());
    m_screen.StartMainScene();
    kengine::TestDriver::step(2, kFrame);
}

void E2ETest::TearDown()
{
    // The service goes first, while the screen, the backend and the writable path it worked with
    // are still there. After EndRun the pointer is already empty and this does nothing.
    m_service.reset();
    m_screen.Stop();
    m_backend.Stop();
    if (!m_backendDir.empty())
    {
        // With an error_code, remove_all reports a failure here instead of throwing, so a leftover
        // file cannot break off the rest of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(m_backendDir, ignored);
    }
    CGlobalConfig::GetInstance()->GetAppConfig() = CGlobalConfig::SAppConfig();
    CGlobalConfig::GetInstance()->GetLocalConfig().m_buildVersion = 0;
    VexaServer::CVexaServer::SetClock(nullptr);
    kengine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    testsupport::JavaPreferences::Clear();
    JvmTest::TearDown();
}

// Can be called again after StopBackend: the directory and its data.sqlite are kept, while the two
// configuration files are written anew.
void E2ETest::StartBackend()
{
    if (m_backendDir.empty())
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kestrova-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_backendDir = pattern;
        std::filesystem::create_directory(m_backendDir + "/outbox");
    }
    // The public configuration of this game's build, served by the backend from files.
    std::ofstream(m_backendDir + "/appconfig.json", std::ios::trunc) << AppConfigBody();
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the process starts.
    std::ofstream(m_backendDir + "/serversconfig.json", std::ios::trunc) << ServersConfigBody();
    std::vector<std::string> options = {"--db", m_backendDir + "/data.sqlite", "--app-id", kAppId, "--outbox",
                                        m_backendDir + "/outbox",
                                        "--app-config", m_backendDir + "/appconfig.json",
                                        "--servers-config", m_backendDir + "/serversconfig.json",
                                        // A crashed test never leaves a server behind for long.
                                        "--idle-timeout", "60", "--max-lifetime", "300"};
    // Zero means no backend has started yet and the launcher's port is accepted. If the first
    // start got 40001, each later one asks for 40001 and the check below insists on it.
    if (m_port > 0)
    {
        options.push_back("--port");
        options.push_back(std::to_string(m_port));
    }
    ASSERT_TRUE(m_backend.Start(options)) << m_backend.Error();
    ASSERT_TRUE(m_port == 0 || m_backend.Port() == m_port);
    m_port = m_backend.Port();
}

void E2ETest::BeginRun(EBackend backend)
{
    m_kind = backend;
    if (backend == EBackend::Rest && !m_backend.Running())
    {
        // A failed ASSERT leaves only the function it stands in; the wrapper makes BeginRun stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(StartBackend());
    }
    if (!m_singletonsStored && backend == EBackend::Rest)
    {
        ASSERT_NO_FATAL_FAILURE(_StoreSingletonsRest());
    }

    // The previous run must have been ended: the assignment constructs the new service before it
    // destroys an old one.
    m_service = std::make_unique<CGameService>();
    ASSERT_TRUE(m_service->Init(CGameControllerBase::TInitInfoBase()));
    VexaServer::SServerConfig config;
    config.m_nType = backend == EBackend::Rest ? 1 : 3;
    config.m_strAppId = backend == EBackend::Rest ? kAppId : "kestrova-local";
    CGameService::PrepareConnectionService(config);
    ASSERT_TRUE(m_service->IsConnected());
    // Local singletons are created through CVexaServer, so this waits for the connection service.
    // After a REST start the flag is already set and the step is skipped.
    if (!m_singletonsStored)
    {
        ASSERT_NO_FATAL_FAILURE(_StoreSingletonsLocal());
    }
    m_singletonsStored = true;
}

void E2ETest::EndRun()
{
    // The service is destroyed before the preferences restart, so what its exit stores is part of
    // what the next run reads.
    m_service.reset();
    testsupport::JavaPreferences::Restart();
}

// Copies the files as they are now, lets the service exit in the normal way, then puts the copies
// back over whatever that exit wrote.
void E2ETest::KillRun()
{
    namespace fs = std::filesystem;
    testsupport::JavaPreferences::Flush();
    // parent_path only strips the trailing slash: "/x/game_e2e/" becomes "/x/game_e2e", so the
    // copy goes to the sibling "/x/game_e2e.killed" and not into the directory being copied.
    const fs::path data = fs::path(m_dataDir).parent_path();
    const fs::path prefs = testsupport::JavaPreferences::FilePath();
    const fs::path keptData = data.string() + ".killed";
    const fs::path keptPrefs = prefs.string() + ".killed";
    fs::remove_all(keptData);
    fs::copy(data, keptData, fs::copy_options::recursive);
    const bool hadPrefs = fs::exists(prefs);
    if (hadPrefs)
        fs::copy_file(prefs, keptPrefs, fs::copy_options::overwrite_existing);
    // The screens go with the app; the exit's save and flush are undone: the files go back as
    // the kill left them.
    if (CGameScene* scene = CGameScene::GetRunningScene())
        scene->PopToRootLayer();
    kengine::TestDriver::step(2, kFrame);
    m_service.reset();
    // A directory cannot be renamed onto one that still has files, so the exit's version is
    // removed first.
    fs::remove_all(data);
    fs::rename(keptData, data);
    // Removed even when there was no file before: one that the exit created must not survive the
    // kill.
    fs::remove(prefs);
    if (hadPrefs)
        fs::rename(keptPrefs, prefs);
    testsupport::JavaPreferences::Kill();
}

void E2ETest::_StoreSingletonsLocal()
{
    // The local emulated backend lets anyone create the two public singletons.
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    for (const auto& entity :
         {std::make_pair("appConfig", AppConfigBody()), std::make_pair("serversConfig", ServersConfigBody())})
    {
        CResultWatch watch(server->CreateEntity(entity.first, entity.second, nullptr));
        ASSERT_TRUE(Pump(watch));
        ASSERT_EQ(watch.status, eLatentSucceeded) << entity.first;
    }
}

void E2ETest::_StoreSingletonsRest()
{
    // The loopback backend loads them from the files StartBackend gave it: players cannot.
    m_singletonsStored = true;
}

// Stops at the first step that fails, so the flags show how far it came. A timeout or a failure in
// the design tables leaves loadError at 0 too, so check started before taking 0 for a loaded game.
SBoot E2ETest::BootToGame()
{
    SBoot boot;
    const std::string url = m_kind == EBackend::Rest ? m_backend.BaseUrl() : "http://127.0.0.1:1/";
    CResultWatch connect(CGameService::ConnectService(url));
    boot.connected = Pump(connect) && connect.status == eLatentSucceeded;
    if (!boot.connected)
        return boot;
    CResultWatch login(Service().Login());
    boot.loggedIn = Pump(login) && login.status == eLatentSucceeded;
    if (!boot.loggedIn)
        return boot;
    // The design tables, as the start-up scene loads them once logged in.
    if (CGameContentMgr* content = Service().GetContentMgr())
    {
        CResultWatch tables(content->LoadDynamicContent());
        if (!Pump(tables) || tables.status != eLatentSucceeded)
            return boot;
    }
    CResultWatch load(Service().LoadGameData());
    if (!Pump(load))
        return boot;
    if (load.status != eLatentSucceeded)
    {
        boot.loadError = load.error;
        // Any other code ends the boot here, so a load that failed for another reason is never
        // answered with a new game.
        if (load.error != 1004 && load.error != 1006)
            return boot;
        // No game for this user yet: a new one waits in "limbo" for the universe choice.
        CResultWatch create(Service().CreateNewGameData("limbo"));
        boot.created = Pump(create) && create.status == eLatentSucceeded;
        if (!boot.created)
            return boot;
    }
    boot.started = Service().StartGame();
    return boot;
}

std::string E2ETest::FirstRunWithChange(EBackend backend)
{
    BeginRun(backend);
    // BeginRun's fatal assertions return only from BeginRun, so the failure has to be asked for
    // before the service is used.
    if (::testing::Test::HasFatalFailure())
        return std::string();
    const SBoot boot = BootToGame();
    EXPECT_TRUE(boot.connected);
    EXPECT_TRUE(boot.loggedIn);
    EXPECT_EQ(boot.loadError, CGameDataMgr::kErrNoMainDataID) << "a new account has no game";
    EXPECT_TRUE(boot.created);
    EXPECT_TRUE(boot.started);
    if (!boot.started)
        return std::string();
    EXPECT_EQ(Service().GetUniverse(), "limbo");

    CResultWatch change(Service().ChangeUniverse(kUniverse));
    EXPECT_TRUE(Pump(change));
    EXPECT_EQ(change.status, eLatentSucceeded);
    EXPECT_EQ(Service().GetUniverse(), kUniverse);
    return VexaServer::CVexaServer::GetInstance()->GetLoggedUserInfo().m_strId;
}

// A save that never answers is a fatal failure, one that answers with an error is not: the test
// then goes on and reports both the code and what follows from it.
void E2ETest::SaveToServer()
{
    CResultWatch save(Service().SaveGameData(true));
    ASSERT_TRUE(Pump(save));
    EXPECT_EQ(save.status, eLatentSucceeded) << "code " << save.error;
}

void E2ETest::SecondRunLoadsTheSavedGame(EBackend backend, const std::string& userId, bool fromServer)
{
    BeginRun(backend);
    if (::testing::Test::HasFatalFailure())
        return;
    // Done between BeginRun and BootToGame: the store belongs to the new service, and the load has
    // not looked at it yet.
    if (fromServer)
    {
        // Without the local copy the game can only come from the backend.
        Service().GetKeyValueStore()->SetValueForKey("mainData", "");
    }
    const SBoot boot = BootToGame();
    EXPECT_TRUE(boot.loggedIn);
    EXPECT_FALSE(Service().IsUserJustCreated()) << "the stored account is used again";
    EXPECT_EQ(VexaServer::CVexaServer::GetInstance()->GetLoggedUserInfo().m_strId, userId);
    EXPECT_EQ(boot.loadError, 0) << "the saved game loads";
    EXPECT_FALSE(boot.created);
    EXPECT_TRUE(boot.started);
    EXPECT_EQ(Service().GetUniverse(), kUniverse);
}

void E2ETest::Frame()
{
    // Each frame advances the game by 1/30 s whatever the real time spent: 60 frames are two game
    // seconds.
    m_service->Update(kFrame);
    kengine::TestDriver::step(1, kFrame);
    // The REST backend answers from another process: give it a moment per frame.
    if (m_kind == EBackend::Rest)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

bool E2ETest::Pump(const CResultWatch& watch)
{
    return PumpUntil([&watch] { return watch.fired; });
}

bool E2ETest::PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPumpLimitSeconds);
    // The condition is checked before the deadline, so a result that fired in the last frame still
    // counts, and one that has already fired costs no frame.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Frame();
    }
    return true;
}

kengine::Node* E2ETest::Find(const std::string& name)
{
    return kengine::TestDriver::findByName(kengine::Director::getInstance()->getRunningScene(), name);
}
} // namespace e2etest
