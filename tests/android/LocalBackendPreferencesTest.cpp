// The local emulated backend keeps its users and entities in the real preferences: they
// survive a restart, and so does a reset.
#include "support/JvmSupport.h"

#include "server/VexaServerDummy.h"
#include "server/VexaUserDefaults.h"

#include <memory>
#include <string>

namespace
{
using VexaServer::CVexaServer;
using VexaServer::CVexaServerDummy;

// Whether a result fired, and how (results are deleted right after their delegates).
struct TOutcome
{
    void OnReadyCB(CVexaLatentObject* result)
    {
        ++fired;
        succeeded = result->GetStatus() == eLatentSucceeded;
    }
    int fired = 0;
    bool succeeded = false;
};

class LocalBackendPreferences : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        CVexaServer::SetClock([]() -> int64_t { return 1700000000; });
        testsupport::JavaPreferences::Clear();
        Start();
    }
    void TearDown() override
    {
        server.reset();
        defaults.reset();
        CVexaServer::SetClock(nullptr);
        testsupport::JvmTest::TearDown();
    }

    // The app starts: fresh preferences object and backend over what Java has on disk.
    void Start()
    {
        server.reset();
        defaults.reset(CVexaUserDefaults::CreateAndInit(CVexaUserDefaults::TInitInfo()));
        server = std::make_unique<CVexaServerDummy>();
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        ASSERT_TRUE(server->Init(config));
        server->SetUserDefaults(defaults.get());
        server->RegisterEntityType("mainData", false, false);
    }
    void Restart()
    {
        server.reset();
        defaults.reset();
        testsupport::JavaPreferences::Restart();
        Start();
    }

    template <class TResult> bool Run(TResult* result)
    {
        outcomes.push_back(std::make_unique<TOutcome>());
        TOutcome* outcome = outcomes.back().get();
        result->AddOnReadyDelegate(outcome, &TOutcome::OnReadyCB);
        for (int frame = 0; frame < 10 && outcome->fired == 0; ++frame)
            server->Update();
        server->Update(); // what changed is written at the latest in the next update
        return outcome->fired == 1 && outcome->succeeded;
    }

    std::vector<std::unique_ptr<TOutcome>> outcomes; // outlive the servers
    std::unique_ptr<CVexaUserDefaults> defaults;
    std::unique_ptr<CVexaServerDummy> server;
};

TEST_F(LocalBackendPreferences, UsersAndEntitiesSurviveARestart)
{
    ASSERT_TRUE(Run(server->CreateUser({"internal", "device-kv1", "pw"})));
    ASSERT_TRUE(Run(server->Login({"internal", "device-kv1", ""})));
    ASSERT_TRUE(Run(server->CreateEntity("mainData", "{\"nick\":\"Brannoch \xE2\x9A\xBD\"}", nullptr)));
    const size_t entities = server->GetNumEntities();

    Restart();
    EXPECT_EQ(server->GetUsers().size(), 1u);
    EXPECT_EQ(server->GetNumEntities(), entities);
    EXPECT_TRUE(Run(server->Login({"internal", "device-kv1", ""})));
}

TEST_F(LocalBackendPreferences, ResetOfAllUsersDoesNotComeBackAfterARestart)
{
    ASSERT_TRUE(Run(server->CreateUser({"internal", "device-kv2", "pw"})));
    ASSERT_TRUE(Run(server->Login({"internal", "device-kv2", ""})));
    ASSERT_TRUE(Run(server->CreateEntity("mainData", "{\"coins\":5}", nullptr)));
    ASSERT_TRUE(Run(server->ResetAllUsers()));

    Restart();
    EXPECT_TRUE(server->GetUsers().empty());
    EXPECT_EQ(server->GetNumEntities(), 0u);
}
} // namespace
