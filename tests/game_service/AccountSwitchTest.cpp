// Logging the device into another account from the account popups: the new credentials log in
// first; only then the old user is forgotten and the new credentials stored. A refused login
// leaves the device's account, its stored progress and its session as they were.
#include "GameServiceTestSupport.h"

#include "view/screens/startup/AccountFamily.h"

#include "server/GameService.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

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
} // namespace
