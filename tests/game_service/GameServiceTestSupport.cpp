/*
 * Builds the world a service test runs in and takes it down again. SetUp redirects files to an
 * empty directory, fixes the clock, connects a service and stores two configuration entities
 * through the connected server client. Requests finish only while frames run, so a helper wraps
 * the latent result in a CResultWatch and calls Pump, which updates the service until the watch
 * has fired.
 */
#include "GameServiceTestSupport.h"

#include "kengine/FileUtils.h"
#include "system/GlobalConfig.h"

#include <filesystem>

namespace servicetest
{
// A null result is accepted: the watch then stays unfired and Pump gives false after its last
// frame.
CResultWatch::CResultWatch(CVexaLatentObject* result) : m_result(result)
{
    if (m_result != nullptr)
        m_result->AddOnReadyDelegate(this, &CResultWatch::OnReady);
}

CResultWatch::~CResultWatch()
{
    // A fired result may already be deleted by its issuer; only a waiting one is touched.
    if (m_result != nullptr && !fired)
        m_result->RemoveOnReadyDelegatesOf(this);
}

void CResultWatch::OnReady(CVexaLatentObject* result)
{
    fired = true;
    // Counts the firings, so a result that fires twice can be told from one that fired once.
    ++count;
    status = result->GetStatus();
    error = result->GetErrorCode();
}

VexaServer::SServerConfig GameServiceTest::LocalConfig()
{
    VexaServer::SServerConfig config;
    config.m_nType = 3;
    config.m_strAppId = "kestrova-local";
    return config;
}

void GameServiceTest::SetUp()
{
    JvmTest::SetUp();
    testsupport::JavaPreferences::Clear();
    kengine::FileUtils* files = kengine::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    m_dataDir = testsupport::Jvm::DataDir() + "/game_service/";
    // Removes what an earlier test left behind, so no stored data leaks into this one.
    std::filesystem::remove_all(m_dataDir);
    std::filesystem::create_directories(m_dataDir);
    files->setWritablePath(m_dataDir);
    VexaServer::CVexaServer::SetClock([] { return kNow; });
    CGlobalConfig::GetInstance()->GetAppConfig() = CGlobalConfig::SAppConfig();
    SetLocalBuild(100);

    m_service = std::make_unique<CGameService>();
    ASSERT_TRUE(m_service->Init(CGameControllerBase::TInitInfoBase()));
    ASSERT_TRUE(m_service->Connect(LocalConfig()));
    // Both entities go through the server client, so they have to follow Connect.
    StoreAppConfig(100, 100);
    StoreServersConfig();
}

void GameServiceTest::TearDown()
{
    // The service goes first, while the clock and the data directory are still the test's own.
    m_service.reset();
    CGlobalConfig::GetInstance()->GetAppConfig() = CGlobalConfig::SAppConfig();
    SetLocalBuild(0);
    VexaServer::CVexaServer::SetClock(nullptr);
    kengine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    testsupport::JavaPreferences::Clear();
    JvmTest::TearDown();
}

void GameServiceTest::SetLocalBuild(int build)
{
    CGlobalConfig::GetInstance()->GetLocalConfig().m_buildVersion = build;
}

void GameServiceTest::StoreAppConfig(int minBuild, int curBuild, const std::string& gameSettings)
{
    // The game settings text is pasted between braces, so it must be bare members such as "a":1,
    // or empty.
    const std::string body =
        "{\"id\":\"singleton\",\"client_versions\":{\"default\":{\"min_build_version\":" +
        std::to_string(minBuild) + ",\"cur_build_version\":" + std::to_string(curBuild) +
        "}},\"game_settings\":{\"default\":{" + gameSettings + "}}}";
    CResultWatch watch(Server()->CreateEntity("appConfig", body, nullptr));
    ASSERT_TRUE(Pump(watch));
    ASSERT_EQ(watch.status, eLatentSucceeded);
}

void GameServiceTest::StoreServersConfig()
{
    const std::string body =
        "{\"id\":\"singleton\",\"servers\":[{\"id\":\"es01\",\"language\":1,\"activeUsers\":12}]}";
    CResultWatch watch(Server()->CreateEntity("serversConfig", body, nullptr));
    ASSERT_TRUE(Pump(watch));
    ASSERT_EQ(watch.status, eLatentSucceeded);
}

bool GameServiceTest::Pump(const CResultWatch& watch, int maxFrames)
{
    // A watch that has already fired costs no frame. The default of 300 frames is 10 seconds of
    // service time.
    for (int i = 0; i < maxFrames && !watch.fired; ++i)
        m_service->Update(kFrame);
    return watch.fired;
}

void GameServiceTest::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        m_service->Update(kFrame);
}

bool GameServiceTest::ConnectService(int* versionStatus)
{
    CGameService::TConnectLatentResult* result = CGameService::ConnectService("http://127.0.0.1:1/");
    CResultWatch watch(result);
    if (!Pump(watch))
        return false;
    if (versionStatus != nullptr)
        *versionStatus = result->GetResult().m_nVersionStatus;
    return watch.status == eLatentSucceeded;
}
} // namespace servicetest
