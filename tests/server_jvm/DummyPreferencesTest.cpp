// Users and entities of the local emulated backend live in the platform preferences (the Java
// side's file) and are found again after the app is killed and started anew; so is a reset.
#include "support/JvmSupport.h"

#include "server/VexaServerDummy.h"
#include "server/VexaUserDefaults.h"

#include <memory>
#include <string>

namespace
{
using testsupport::JavaPreferences;
using VexaServer::CVexaServerDummy;

struct SReady
{
    int fired = 0;
    int status = 0;
    std::string id;
    void OnReadyCB(CVexaLatentObject* r)
    {
        ++fired;
        status = r->GetStatus();
    }
};

class DummyPreferences : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        testsupport::JvmTest::SetUp();
        JavaPreferences::Clear();
        Start();
    }
    void TearDown() override
    {
        server.reset();
        defaults.reset();
        testsupport::JvmTest::TearDown();
    }

    void Start()
    {
        defaults.reset(CVexaUserDefaults::CreateAndInit(CVexaUserDefaults::TInitInfo()));
        server = std::make_unique<CVexaServerDummy>();
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        ASSERT_TRUE(server->Init(config));
        server->SetUserDefaults(defaults.get());
        server->RegisterEntityType("mainData", false, false);
    }

    // The process dies: nothing in memory survives, Java reads its file anew.
    void Restart()
    {
        server.reset();
        defaults.reset();
        JavaPreferences::Restart();
        Start();
    }

    // Runs the operation to its answer; fired once and succeeded.
    bool Run(CVexaLatentResult* result)
    {
        SReady ready;
        result->AddOnReadyDelegate(&ready, &SReady::OnReadyCB);
        for (int i = 0; i < 5 && ready.fired == 0; ++i)
            server->Update();
        if (ready.fired == 0)
            result->RemoveOnReadyDelegatesOf(&ready);
        return ready.fired == 1 && ready.status == eLatentSucceeded;
    }

    std::unique_ptr<CVexaUserDefaults> defaults;
    std::unique_ptr<CVexaServerDummy> server;
};

TEST_F(DummyPreferences, UsersEntitiesAndIdsSurviveARestart)
{
    ASSERT_TRUE(Run(server->CreateUser({"internal", "device-9", ""})));
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, "8001");
    // Text beyond ASCII crosses the Java side unchanged.
    ASSERT_TRUE(Run(server->CreateEntity("mainData", "{\"nick\":\"Tomasa \xE2\x9A\xBD\"}", nullptr)));
    ASSERT_TRUE(Run(server->SetUserEmailAuth("tomasa@example.test", "pa55", "")));
    server->Update();
    EXPECT_EQ(JavaPreferences::Get("nextEntityID"), "8002");
    EXPECT_EQ(JavaPreferences::Get("USERS").find("pa55"), std::string::npos);

    Restart();
    EXPECT_EQ(server->GetUsers().size(), 1u);
    EXPECT_EQ(server->GetNumEntities(), 1u);
    ASSERT_TRUE(Run(server->Login({"internal", "device-9", ""})));
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, "8001");
    const CVexaServerDummy::TEntityItem* item = server->FindEntity("mainData", "8002");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->m_strData.find("Tomasa \xE2\x9A\xBD"), std::string::npos);
    EXPECT_TRUE(Run(server->Login({"email", "tomasa@example.test", "pa55"})));
    EXPECT_FALSE(Run(server->Login({"email", "tomasa@example.test", "pa56"})));
    ASSERT_TRUE(Run(server->CreateUser({"internal", "device-10", ""})));
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, "8003");
}

TEST_F(DummyPreferences, ResetOfAllUsersDoesNotComeBackAfterARestart)
{
    ASSERT_TRUE(Run(server->CreateUser({"internal", "device-11", ""})));
    ASSERT_TRUE(Run(server->CreateEntity("mainData", "{\"coins\":5}", nullptr)));
    server->Update();
    ASSERT_TRUE(Run(server->ResetAllUsers()));
    server->Update();

    Restart();
    EXPECT_TRUE(server->GetUsers().empty());
    EXPECT_EQ(server->GetNumEntities(), 0u);
    EXPECT_FALSE(Run(server->Login({"internal", "device-11", ""})));
}
} // namespace
