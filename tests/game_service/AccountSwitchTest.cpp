// Logging the device into another account from the account popups: the new credentials log in
// first; only then the old user is forgotten and the new credentials stored. A refused login
// leaves the device's account, its stored progress and its session as they were.
#include "GameServiceTestSupport.h"

#include "view/screens/startup/AccountFamily.h"

#include "server/GameService.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "support/LogCapture.h"
#include "support/LoopbackBackend.h"
#include "support/MemoryStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace
{
using VexaServer::CVexaServer;

class AccountSwitch : public servicetest::GameServiceTest
{
protected:
    void SetUp() override
    {
        servicetest::GameServiceTest::SetUp();
        ASSERT_TRUE(LogIn());
        m_device = Service().GetLoginCredentials();
        m_deviceUser = Service().GetStoredUserId();
        // Another player's account with an e-mail login, made through the server client.
        ASSERT_TRUE(Settled(Server()->CreateUser({"internal", "brennet-device", "pw"})));
        ASSERT_TRUE(Settled(Server()->Login({"internal", "brennet-device", ""})));
        m_otherUser = Server()->GetLoggedUserInfo().m_strId;
        ASSERT_TRUE(Settled(Server()->SetUserEmailAuth("brennet@example.invalid", "goodsecret1", "000000")));
        ASSERT_TRUE(Settled(Server()->Login(m_device)));
        ASSERT_EQ(Server()->GetLoggedUserInfo().m_strId, m_deviceUser);
        Store().SetValueForKey("mainData", "progress of this device");
        Store().SaveToFile();
    }
    CVexaKeyValueStore& Store() { return *Service().GetKeyValueStore(); }
    bool Settled(CVexaLatentObject* result)
    {
        servicetest::CResultWatch watch(result);
        return Pump(watch) && watch.status == eLatentSucceeded;
    }
    servicetest::CResultWatch* Switch(const std::string& password)
    {
        m_watch = std::make_unique<servicetest::CResultWatch>(accountfamily::SwitchAccount(
            {"email", "brennet@example.invalid", password}, "CAccountAssociatePopup"));
        Pump(*m_watch);
        return m_watch.get();
    }

    CGameService::SLoginCredentials m_device;
    std::string m_deviceUser;
    std::string m_otherUser;
    std::unique_ptr<servicetest::CResultWatch> m_watch;
};

TEST_F(AccountSwitch, AWrongPasswordChangesNothingOnTheDevice)
{
    testsupport::LogCapture log;
    servicetest::CResultWatch* watch = Switch("wrongsecret");
    ASSERT_TRUE(watch->fired);
    EXPECT_EQ(watch->status, eLatentFailed);
    Frames(10);
    EXPECT_EQ(Store().GetStringForKey("mainData", ""), "progress of this device");
    EXPECT_EQ(Store().GetStringForKey("lastUserID", ""), m_deviceUser);
    EXPECT_EQ(Store().GetStringForKey("authType", ""), m_device.m_strAuthType);
    EXPECT_EQ(Store().GetStringForKey("authID", ""), m_device.m_strAuthId);
    EXPECT_EQ(Service().GetLoginCredentials().m_strAuthId, m_device.m_strAuthId);
    EXPECT_EQ(Server()->GetLoggedUserInfo().m_strId, m_deviceUser) << "the running game keeps its session";
    EXPECT_FALSE(log.Contains("wrongsecret"));
}

TEST_F(AccountSwitch, TheRightPasswordLogsInAndOnlyThenForgetsTheOldUser)
{
    testsupport::LogCapture log;
    servicetest::CResultWatch* watch = Switch("goodsecret1");
    ASSERT_TRUE(watch->fired);
    ASSERT_EQ(watch->status, eLatentSucceeded);
    EXPECT_EQ(Server()->GetLoggedUserInfo().m_strId, m_otherUser);
    EXPECT_EQ(Store().GetStringForKey("mainData", "<absent>"), "");
    EXPECT_EQ(Store().GetStringForKey("lastUserID", "<absent>"), "");
    EXPECT_EQ(Store().GetStringForKey("authType", ""), "email");
    EXPECT_EQ(Store().GetStringForKey("authID", ""), "brennet@example.invalid");
    EXPECT_TRUE(log.Contains("CAccountAssociatePopup: logged in; the previous user forgotten"));
    EXPECT_FALSE(log.Contains("goodsecret1"));
}

TEST_F(AccountSwitch, OneSwitchAtATime)
{
    CVexaLatentObject* first = accountfamily::SwitchAccount({"email", "brennet@example.invalid", "x1234567"}, "a");
    CVexaLatentObject* second = accountfamily::SwitchAccount({"email", "brennet@example.invalid", "x1234567"}, "b");
    EXPECT_TRUE(first->IsPending());
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    servicetest::CResultWatch watch(first);
    Pump(watch);
}

// --- The loopback backend: a reset with a mailed code, then the switch ---------------------------

// A game service over an in-memory "GameData.dat" on the REST client.
class CRestService : public CGameService
{
public:
    CRestService() : m_store(std::make_unique<MemoryStore>()) { m_pKeyValueStore = m_store.get(); }
    ~CRestService() override { m_pKeyValueStore = nullptr; }

private:
    std::unique_ptr<MemoryStore> m_store;
};

class AccountSwitchRest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_backend.Start()); }
    void TearDown() override { m_backend.Stop(); }
    // Runs the client until the result fired (ten seconds at most); the client may delete its
    // results once they fired, so a watch copies what it said.
    static bool Done(CVexaLatentObject* result)
    {
        servicetest::CResultWatch watch(result);
        for (int i = 0; i < 20000 && !watch.fired; ++i)
        {
            CVexaServer::GetInstance()->Update();
            if (!watch.fired)
                usleep(500);
        }
        return watch.fired && watch.status == eLatentSucceeded;
    }
    // The code of the newest mail of that kind in the backend's outbox.
    std::string MailedCode(const std::string& operation) const
    {
        std::string code;
        std::string newest;
        for (const auto& entry : std::filesystem::directory_iterator(m_backend.Dir() + "/outbox"))
        {
            std::ifstream in(entry.path());
            const std::string mail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string key = "\"code\":\"";
            const std::size_t at = mail.find(key);
            if (mail.find(operation) == std::string::npos || at == std::string::npos || entry.path().string() < newest)
                continue;
            newest = entry.path().string();
            code = mail.substr(at + key.size(), mail.find('"', at + key.size()) - at - key.size());
        }
        return code;
    }

    testsupport::CLoopbackBackend m_backend{"switch", "4e5f60718293a4b5c6d7e8f9"};
};

TEST_F(AccountSwitchRest, AResetPasswordLogsInAndTheOldPasswordWipesNothing)
{
    CRestService service;
    service.SetLoginCredentials({"internal", "", service.GetDefaultDevicePassword()});
    ASSERT_TRUE(Done(service.Login()));
    CVexaServer* server = CVexaServer::GetInstance();
    const std::string user = server->GetLoggedUserInfo().m_strId;
    const char* const email = "nadia@example.invalid";
    ASSERT_TRUE(Done(server->SendValidationCodeToEmail(email, CVexaServer::eValidationRegisterNewEmailAuth, "welcome", "en")));
    ASSERT_TRUE(Done(server->SetUserEmailAuth(email, "first-secret1", MailedCode("registerNewEmailAuth"))));
    ASSERT_TRUE(Done(server->SendValidationCodeToEmail(email, CVexaServer::eValidationResetPassword, "reset_password", "en")));
    ASSERT_TRUE(Done(server->ResetPassword(email, "second-secret2", MailedCode("resetPassword"))));
    CVexaKeyValueStore& store = *service.GetKeyValueStore();
    store.SetValueForKey("mainData", "progress of this device");

    // The old password no longer logs in: nothing changes on the device.
    CVexaLatentObject* refused = accountfamily::SwitchAccount({"email", email, "first-secret1"}, "CChangePasswordWithCodePopup");
    EXPECT_FALSE(Done(refused));
    EXPECT_EQ(store.GetStringForKey("mainData", ""), "progress of this device");
    EXPECT_EQ(store.GetStringForKey("lastUserID", ""), user);
    EXPECT_EQ(store.GetStringForKey("authType", ""), "internal2");
    for (int i = 0; i < 200; ++i)
    {
        server->Update();
        usleep(500);
    }
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, user);

    CVexaLatentObject* switched = accountfamily::SwitchAccount({"email", email, "second-secret2"}, "CChangePasswordWithCodePopup");
    ASSERT_TRUE(Done(switched));
    EXPECT_EQ(server->GetLoggedUserInfo().m_strId, user) << "the account's own e-mail login";
    EXPECT_EQ(store.GetStringForKey("mainData", "<absent>"), "");
    EXPECT_EQ(store.GetStringForKey("lastUserID", "<absent>"), "");
    EXPECT_EQ(store.GetStringForKey("authType", ""), "email");
}
} // namespace
