// Users and entities of the local emulated backend live in the platform preferences and are
// found again after the app is killed and started anew.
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

    bool Run(CVexaLatentResult* result)
    {
        SReady ready;
        result->AddOnReadyDelegate(&ready, &SReady::OnReadyCB);
        for (int i = 0; i < 5 && ready.fired == 0; ++i)
            server->Update();
        return ready.status == eLatentSucceeded;
    }

    std::unique_ptr<CVexaUserDefaults> defaults;
    std::unique_ptr<CVexaServerDummy> server;
};

TEST_F(DummyPreferences, UsersEntitiesAndIdsSurviveARestart)
{
    ASSERT_TRUE(Run(server->CreateUser({"internal", "device-9", ""})));
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, "8001");
    ASSERT_TRUE(Run(server->CreateEntity("mainData", "{\"nick\":\"Tomasa\"}", nullptr)));
    ASSERT_TRUE(Run(server->SetUserEmailAuth("tomasa@example.test", "pa55", "")));
    server->Update();
    EXPECT_EQ(JavaPreferences::Get("nextEntityID"), "8002");
    EXPECT_EQ(JavaPreferences::Get("USERS").find("pa55"), std::string::npos);

    Restart();
    ASSERT_TRUE(Run(server->Login({"internal", "device-9", ""})));
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, "8001");
    const CVexaServerDummy::TEntityItem* item = server->FindEntity("mainData", "8002");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->m_strData.find("Tomasa"), std::string::npos);
    EXPECT_TRUE(Run(server->Login({"email", "tomasa@example.test", "pa55"})));
    EXPECT_FALSE(Run(server->Login({"email", "tomasa@example.test", "pa56"})));
    ASSERT_TRUE(Run(server->CreateUser({"internal", "device-10", ""})));
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, "8003");
}
} // namespace
