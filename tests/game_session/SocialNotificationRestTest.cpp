// Social notifications end to end over the REST backend and the loopback backend: one player
// sends, the receiver polls, hears each event once and the notifications are gone; a third
// player hears nothing.
#include "RestTestSupport.h"

#include "data/DataServices.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaStorageMgr.h"
#include "system/Terms.h"

#include "support/LoopbackBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using resttest::PumpUntil;
using VexaServer::CVexaServer;

const char* const kAppId = "5c4d3e2f1a0b99887766ccdd";

class SocialNotificationRestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_backend.Start());
        m_server = CVexaServer::GetInstance();
        m_server->RegisterEntityType(CSocialNotificationMgr::kEntityType, false, false);
        CVexaStorageMgr::TInitInfoBase info;
        ASSERT_TRUE(m_storage.Init(info));
        m_storage.SetServer(m_server);

        for (const char* device : {"dev-sender", "dev-third", "dev-receiver"})
        {
            auto& created =
                m_spies.Watch(m_server->CreateUser({"internal", device, std::string("pw-") + device}));
            ASSERT_TRUE(Wait(created));
            ASSERT_TRUE(created.Succeeded());
            m_ids.push_back(created.m_value.m_strId);
        }
        CSocialNotificationMgr::Startup();
        m_mgr = CSocialNotificationMgr::GetInstance();
        m_mgr->SetStorageMgr(&m_storage);
        m_mgr->SetTerms(&m_terms);
        m_expelled.Link(m_mgr->m_events.eOnAssocExpelled, this, &SocialNotificationRestTest::OnExpelled);
        m_mail.Link(m_mgr->m_events.eOnNewMail, this, &SocialNotificationRestTest::OnMail);
    }
    void TearDown() override
    {
        m_expelled.Unlink();
        m_mail.Unlink();
        CSocialNotificationMgr::Shutdown();
        m_storage.End();
        m_backend.Stop();
    }

    template <typename S> bool Wait(const S& spy)
    {
        return PumpUntil(*m_server, [&] { return spy.Fired(); });
    }
    void LogIn(const char* device)
    {
        auto& login = m_spies.Watch(m_server->Login({"internal", device, std::string("pw-") + device}));
        ASSERT_TRUE(Wait(login));
        ASSERT_TRUE(login.Succeeded());
    }
    // Polls and waits until the reply and its deletions went through.
    std::string Poll()
    {
        auto& found = m_spies.Watch(m_mgr->RetrieveNotifications());
        EXPECT_TRUE(Wait(found));
        EXPECT_TRUE(PumpUntil(*m_server, [&] { return !m_server->HasPendingOperations(); }));
        return found.m_value;
    }
    void OnExpelled(std::string* id) { m_heard.push_back("expelled:" + *id); }
    void OnMail(CSocialNotificationMgr::TNotification* n)
    {
        m_heard.push_back("mail:" + n->m_strRelatedEntityId);
    }

    testsupport::CLoopbackBackend m_backend{"social", kAppId};
    CVexaServer* m_server = nullptr;
    CVexaStorageMgr m_storage;
    CTerms m_terms;
    CSocialNotificationMgr* m_mgr = nullptr;
    resttest::CSpies m_spies;
    std::vector<std::string> m_ids; // sender, third, receiver
    std::vector<std::string> m_heard;
    TVexaEvent<std::string>::TLink m_expelled;
    TVexaEvent<CSocialNotificationMgr::TNotification>::TLink m_mail;
};

TEST_F(SocialNotificationRestTest, ReceiverHearsEachNotificationOnceAndNobodyElseDoes)
{
    LogIn("dev-sender");
    const std::string receiver = m_ids[2];
    for (const auto& n : {CSocialNotificationMgr::TNotification{m_ids[0], receiver, 7, "assoc-41"},
                          CSocialNotificationMgr::TNotification{m_ids[0], receiver, 1, "mail-\"7\""}})
    {
        auto& sent = m_spies.Watch(m_mgr->SendNotification(n));
        ASSERT_TRUE(Wait(sent));
        ASSERT_TRUE(sent.Succeeded());
    }

    LogIn("dev-third");
    Poll();
    EXPECT_TRUE(m_heard.empty());

    LogIn("dev-receiver");
    Poll();
    EXPECT_EQ(m_heard, (std::vector<std::string>{"expelled:assoc-41", "mail:mail-\"7\""}));

    // Deleted in the same step: the next poll finds nothing, which is the 204 failure.
    m_heard.clear();
    auto& none = m_spies.Watch(m_mgr->RetrieveNotifications());
    ASSERT_TRUE(Wait(none));
    EXPECT_TRUE(none.Failed());
    EXPECT_EQ(none.m_nError, 204);
    EXPECT_TRUE(m_heard.empty());
}

// More than a batch holds: the backend refuses a batch above its size whole, so they go as
// several; every one is heard once and gone.
TEST_F(SocialNotificationRestTest, ThreeHundredAndTwoNotificationsAreHeardOnceAndAllDeleted)
{
    LogIn("dev-sender");
    const std::string receiver = m_ids[2];
    const int kSent = 302;
    for (int i = 0; i < kSent; ++i)
        m_spies.Watch(m_mgr->SendNotification({m_ids[0], receiver, 1, "mail-" + std::to_string(i)}));
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return !m_server->HasPendingOperations(); }));

    LogIn("dev-receiver");
    Poll();
    ASSERT_EQ(static_cast<int>(m_heard.size()), kSent);
    EXPECT_EQ(m_heard.front(), "mail:mail-0");
    EXPECT_EQ(m_heard.back(), "mail:mail-301");

    m_heard.clear();
    auto& none = m_spies.Watch(m_mgr->RetrieveNotifications());
    ASSERT_TRUE(Wait(none));
    EXPECT_EQ(none.m_nError, 204) << "every notification was deleted";
    EXPECT_TRUE(m_heard.empty()) << "none is told twice";
}
} // namespace
