#include "GameSessionTestSupport.h"

#include "data/GameDataMgr.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/Terms.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using sessiontest::ScriptedServerTest;
typedef CSocialNotificationMgr::TNotification TNotification;

class CTestTerms : public CTerms
{
public:
    void SetUnderAge(bool on) { m_bUnderAge = on; }
};

// What the nine events said, as "<event>:<argument>" lines.
class CEventLog
{
public:
    explicit CEventLog(CSocialNotificationMgr& mgr)
    {
        auto& e = mgr.m_events;
        m_n[0].Link(e.eOnNotification, this, &CEventLog::On0);
        m_n[1].Link(e.eOnNewMail, this, &CEventLog::On1);
        m_n[2].Link(e.eOnNewDuelReport, this, &CEventLog::On2);
        m_s[0].Link(e.eOnAssocRequestAccepted, this, &CEventLog::OnAccepted);
        m_s[1].Link(e.eOnAssocRequestRejected, this, &CEventLog::OnRejected);
        m_s[2].Link(e.eOnAssocExpelled, this, &CEventLog::OnExpelled);
        m_s[3].Link(e.eOnAssocPromoted, this, &CEventLog::OnPromoted);
        m_s[4].Link(e.eOnAssocDemoted, this, &CEventLog::OnDemoted);
        m_s[5].Link(e.eOnTransferFinished, this, &CEventLog::OnTransfer);
    }

    std::vector<std::string> m_lines;

private:
    void Note(const char* name, const TNotification* n)
    {
        m_lines.push_back(std::string(name) + ":" + n->m_strReceiverId + "/" + std::to_string(n->m_nType) +
                          "/" + n->m_strRelatedEntityId + "/" + n->m_strSenderId);
    }
    void Note(const char* name, const std::string* id) { m_lines.push_back(std::string(name) + ":" + *id); }
    void On0(TNotification* n) { Note("none", n); }
    void On1(TNotification* n) { Note("mail", n); }
    void On2(TNotification* n) { Note("duel", n); }
    void OnAccepted(std::string* id) { Note("accepted", id); }
    void OnRejected(std::string* id) { Note("rejected", id); }
    void OnExpelled(std::string* id) { Note("expelled", id); }
    void OnPromoted(std::string* id) { Note("promoted", id); }
    void OnDemoted(std::string* id) { Note("demoted", id); }
    void OnTransfer(std::string* id) { Note("transfer", id); }

    TVexaEvent<TNotification>::TLink m_n[3];
    TVexaEvent<std::string>::TLink m_s[6];
};

// One stored notification as the backend lists it.
std::string Entity(const std::string& id, int type, const std::string& related)
{
    return R"({"id":")" + id + R"(","senderId":"u-7","receiverId":"u-100","expireAt":1800043200000,)" +
           R"("data":{"type":)" + std::to_string(type) + R"(,"relatedEntityId":")" + related + R"("}})";
}

class SocialNotificationTest : public ScriptedServerTest
{
protected:
    void SetUp() override
    {
        ScriptedServerTest::SetUp();
        m_server.RegisterEntityType(CSocialNotificationMgr::kEntityType, false, false);
        m_server.m_bBatching = true;
        LogIn("u-100");
        CVexaStorageMgr::TInitInfoBase info;
        ASSERT_TRUE(m_storage.Init(info));
        m_storage.SetServer(&m_server);
        CSocialNotificationMgr::Startup();
        m_mgr = CSocialNotificationMgr::GetInstance();
        ASSERT_NE(m_mgr, nullptr);
        m_mgr->SetStorageMgr(&m_storage);
        m_mgr->SetTerms(&m_terms);
        m_log = std::make_unique<CEventLog>(*m_mgr);
    }
    void TearDown() override
    {
        m_log.reset();
        CSocialNotificationMgr::Shutdown();
        m_storage.End();
        ScriptedServerTest::TearDown();
    }

    // Polls now and answers the query.
    void Poll(bool ok, const std::string& reply)
    {
        m_mgr->RetrieveNotifications();
        Frames(1);
        const servertest::SRequest* find = m_server.Last("find");
        ASSERT_NE(find, nullptr);
        m_server._OnFindEntitiesCB(find->m_nOp, ok, reply, ok ? 200 : 500);
        Frames(12);
    }
    // The ids of the delete requests sent.
    std::vector<std::string> Deleted() const
    {
        std::vector<std::string> ids;
        for (const servertest::SRequest& r : m_server.m_requests)
            if (r.m_strName == "delete")
                ids.push_back(r.m_args[1]);
        return ids;
    }

    CTestTerms m_terms;
    CVexaStorageMgr m_storage;
    CSocialNotificationMgr* m_mgr = nullptr;
    std::unique_ptr<CEventLog> m_log;
};

struct SKindCase
{
    const char* name;
    int type;
    const char* line; // null: no event
};

class SocialNotificationKindTest : public SocialNotificationTest,
                                   public ::testing::WithParamInterface<SKindCase>
{
};

TEST_P(SocialNotificationKindTest, FiresTheEventOfItsTypeAndIsDeleted)
{
    Poll(true, "[" + Entity("sn-1", GetParam().type, "rel-9") + "]");
    const std::vector<std::string> expected =
        GetParam().line != nullptr ? std::vector<std::string>{GetParam().line} : std::vector<std::string>{};
    EXPECT_EQ(m_log->m_lines, expected);
    EXPECT_EQ(Deleted(), std::vector<std::string>{"sn-1"});
}

INSTANTIATE_TEST_SUITE_P(
    Types, SocialNotificationKindTest,
    ::testing::Values(
        SKindCase{"None", 0, "none:u-100/0/rel-9/"}, SKindCase{"NewMail", 1, "mail:u-100/1/rel-9/"},
        SKindCase{"NewDuelReport", 2, "duel:u-100/2/rel-9/"}, SKindCase{"Promoted", 3, "promoted:rel-9"},
        SKindCase{"Demoted", 4, "demoted:rel-9"}, SKindCase{"RequestAccepted", 5, "accepted:rel-9"},
        SKindCase{"RequestRejected", 6, "rejected:rel-9"}, SKindCase{"Expelled", 7, "expelled:rel-9"},
        SKindCase{"TransferFinished", 8, "transfer:rel-9"}, SKindCase{"UnknownType", 9, nullptr},
        SKindCase{"NegativeType", -1, nullptr}),
    [](const ::testing::TestParamInfo<SKindCase>& info) { return std::string(info.param.name); });

// Mail and plain notifications are kept from under-age players and from a game without the terms
// bridge; everything read is deleted all the same.
struct SAudienceCase
{
    const char* name;
    bool terms;
    bool underAge;
    std::vector<std::string> lines;
};

class SocialNotificationAudienceTest : public SocialNotificationTest,
                                       public ::testing::WithParamInterface<SAudienceCase>
{
};

TEST_P(SocialNotificationAudienceTest, MailAndPlainNotificationsNeedAnAdultPlayer)
{
    m_terms.SetUnderAge(GetParam().underAge);
    m_mgr->SetTerms(GetParam().terms ? &m_terms : nullptr); // no system manager in this test
    Poll(true,
         "[" + Entity("sn-1", 0, "a") + "," + Entity("sn-2", 1, "m") + "," + Entity("sn-3", 2, "d") + "]");
    EXPECT_EQ(m_log->m_lines, GetParam().lines);
    EXPECT_EQ(Deleted(), (std::vector<std::string>{"sn-1", "sn-2", "sn-3"}));
}

INSTANTIATE_TEST_SUITE_P(
    Players, SocialNotificationAudienceTest,
    ::testing::Values(
        SAudienceCase{"Adult", true, false, {"none:u-100/0/a/", "mail:u-100/1/m/", "duel:u-100/2/d/"}},
        SAudienceCase{"UnderAge", true, true, {"duel:u-100/2/d/"}},
        SAudienceCase{"NoTermsBridge", false, false, {"duel:u-100/2/d/"}}),
    [](const ::testing::TestParamInfo<SAudienceCase>& info) { return std::string(info.param.name); });

TEST_F(SocialNotificationTest, UnderAgeMailFiresNothingButIsDeleted)
{
    m_terms.SetUnderAge(true);
    Poll(true, "[" + Entity("sn-4", 1, "mail-3") + "]");
    EXPECT_TRUE(m_log->m_lines.empty());
    EXPECT_EQ(Deleted(), std::vector<std::string>{"sn-4"});
}

TEST_F(SocialNotificationTest, ThreeNotificationsAreDeletedInOneBatchOfThree)
{
    Poll(true, "[" + Entity("sn-1", 5, "as-1") + "," + Entity("sn-2", 3, "as-1") + "," +
                   Entity("sn-3", 8, "tr-4") + "]");
    EXPECT_EQ(m_log->m_lines, (std::vector<std::string>{"accepted:as-1", "promoted:as-1", "transfer:tr-4"}));
    EXPECT_EQ(m_server.Count("begin"), 1);
    EXPECT_EQ(m_server.Count("commit"), 1);
    EXPECT_EQ(Deleted(), (std::vector<std::string>{"sn-1", "sn-2", "sn-3"}));
    for (const servertest::SRequest& r : m_server.m_requests)
    {
        if (r.m_strName == "delete")
        {
            EXPECT_EQ(r.m_args[0], "socialNotification");
        }
    }
    EXPECT_TRUE(m_mgr->GetIdsToDelete().empty());
}

// Two polls in flight read the same notifications (as a poll after a failed deletion reads
// them again): each is told once and deleted by both.
TEST_F(SocialNotificationTest, ANotificationReadByTwoPollsIsToldOnceAndDeletedByBoth)
{
    m_mgr->RetrieveNotifications();
    m_mgr->RetrieveNotifications();
    const std::string reply = "[" + Entity("sn-1", 5, "as-1") + "," + Entity("sn-2", 3, "as-1") + "]";
    // Both answers, then the first poll's deletions' batch (the second's waits behind it).
    Frames(1);
    m_server._OnFindEntitiesCB(m_server.Last("find")->m_nOp, true, reply, 200);
    Frames(12);
    ASSERT_EQ(m_server.Count("find"), 2);
    m_server._OnFindEntitiesCB(m_server.Last("find")->m_nOp, true, reply, 200);
    Frames(12);
    const servertest::SRequest* commit = m_server.Last("commit");
    ASSERT_NE(commit, nullptr);
    m_server._OnCommitBatchCB(commit->m_nOp, true, "[{\"code\":204},{\"code\":204}]", 200);
    Frames(12);
    EXPECT_EQ(m_log->m_lines, (std::vector<std::string>{"accepted:as-1", "promoted:as-1"}));
    EXPECT_EQ(Deleted(), (std::vector<std::string>{"sn-1", "sn-2", "sn-1", "sn-2"}));
}

TEST_F(SocialNotificationTest, ElementWithoutDataIsPlainAndDeleted)
{
    Poll(true, R"([{"id":"sn-5","receiverId":"u-100"}])");
    EXPECT_EQ(m_log->m_lines, std::vector<std::string>{"none:u-100/0//"});
    EXPECT_EQ(Deleted(), std::vector<std::string>{"sn-5"});
}

TEST_F(SocialNotificationTest, ElementWithoutIdFiresButNothingAddressesTheCollection)
{
    Poll(true, "[" + std::string(R"({"receiverId":"u-100","data":{"type":7,"relatedEntityId":"as-2"}})") +
                   "," + Entity("sn-6", 6, "as-3") + "]");
    EXPECT_EQ(m_log->m_lines, (std::vector<std::string>{"expelled:as-2", "rejected:as-3"}));
    EXPECT_EQ(Deleted(), std::vector<std::string>{"sn-6"});
}

TEST_F(SocialNotificationTest, NumericIdsOutOfRangeReadAsNoId)
{
    // Whole numbers are ids in decimal; 1e300 and fractions are no id at all, and a type beyond
    // the int range is an unknown kind.
    Poll(true, R"([{"id":1e300,"receiverId":"u-100","data":{"type":7,"relatedEntityId":1e300}},)"
               R"({"id":42,"receiverId":"u-100","data":{"type":7,"relatedEntityId":8001}},)"
               R"({"id":2.5,"receiverId":"u-100","data":{"type":1e300,"relatedEntityId":-2.5}}])");
    EXPECT_EQ(m_log->m_lines, (std::vector<std::string>{"expelled:", "expelled:8001"}));
    EXPECT_EQ(Deleted(), std::vector<std::string>{"42"});
}

struct SBadPollCase
{
    const char* name;
    bool ok;
    const char* reply;
};

class SocialNotificationBadPollTest : public SocialNotificationTest,
                                      public ::testing::WithParamInterface<SBadPollCase>
{
};

TEST_P(SocialNotificationBadPollTest, FiresNothingAndDeletesNothing)
{
    Poll(GetParam().ok, GetParam().reply);
    EXPECT_TRUE(m_log->m_lines.empty());
    EXPECT_EQ(m_server.Count("begin"), 0);
    EXPECT_TRUE(Deleted().empty());

    // The next poll asks again and reads normally.
    Poll(true, "[" + Entity("sn-1", 4, "as-1") + "]");
    EXPECT_EQ(m_log->m_lines, std::vector<std::string>{"demoted:as-1"});
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SocialNotificationBadPollTest,
    ::testing::Values(SBadPollCase{"QueryFailed", false, ""},
                      SBadPollCase{"FailedWithAList", false, R"([{"id":"sn-1","data":{"type":7}}])"},
                      SBadPollCase{"Unparsable", true, R"([{"id":"sn-1","data":)"},
                      SBadPollCase{"NotAList", true, R"({"id":"sn-1","data":{"type":7}})"}),
    [](const ::testing::TestParamInfo<SBadPollCase>& info) { return std::string(info.param.name); });

TEST_F(SocialNotificationTest, ListenerThatShutsTheManagerDownStillGetsTheReadIdsDeleted)
{
    struct SQuitter
    {
        void OnExpelled(std::string*) { CSocialNotificationMgr::Shutdown(); }
        TVexaEvent<std::string>::TLink link;
    } quitter;
    quitter.link.Link(m_mgr->m_events.eOnAssocExpelled, &quitter, &SQuitter::OnExpelled);
    m_log.reset();
    Poll(true, "[" + Entity("sn-1", 7, "as-1") + "," + Entity("sn-2", 7, "as-1") + "]");
    EXPECT_EQ(CSocialNotificationMgr::GetInstance(), nullptr);
    EXPECT_EQ(Deleted(), (std::vector<std::string>{"sn-1", "sn-2"}));
}

TEST_F(SocialNotificationTest, AnswerAfterShutdownReachesNobody)
{
    m_mgr->RetrieveNotifications();
    Frames(1);
    const servertest::SRequest* find = m_server.Last("find");
    ASSERT_NE(find, nullptr);
    CSocialNotificationMgr::Shutdown();
    m_server._OnFindEntitiesCB(find->m_nOp, true, "[" + Entity("sn-1", 7, "as-1") + "]", 200);
    Frames(12);
    EXPECT_TRUE(Deleted().empty());
}

TEST_F(SocialNotificationTest, ShutdownWithoutAnInstanceDoesNothing)
{
    CSocialNotificationMgr::Shutdown();
    EXPECT_EQ(CSocialNotificationMgr::GetInstance(), nullptr);
    CSocialNotificationMgr::Shutdown();
    EXPECT_EQ(CSocialNotificationMgr::GetInstance(), nullptr);
}

struct SSendCase
{
    const char* name;
    int type;
    const char* related;
    const char* body;
};

class SocialNotificationSendTest : public SocialNotificationTest,
                                   public ::testing::WithParamInterface<SSendCase>
{
};

TEST_P(SocialNotificationSendTest, SendsTheBodyToTheReceiverWithTheExpirySetting)
{
    const TNotification n{"u-100", "u-200", GetParam().type, GetParam().related};
    servertest::SSpy& sent = m_spies.Watch(m_mgr->SendNotification(n));
    Frames(1);
    const servertest::SRequest* message = m_server.Last("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_args[1], "u-200");
    EXPECT_EQ(message->m_args[2], GetParam().body);
    // Server time (not yet synchronised: the device clock) plus the default 43200 s, in ms.
    EXPECT_EQ(message->m_args[3], "1800043200000");
    m_server._OnMessageSentCB(message->m_nOp, true, 0);
    Frames(1);
    EXPECT_TRUE(sent.Succeeded());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SocialNotificationSendTest,
    ::testing::Values(SSendCase{"Mail", 1, "mail-12", R"({"type":1,"relatedEntityId":"mail-12"})"},
                      SSendCase{"Transfer", 8, "tr-3", R"({"type":8,"relatedEntityId":"tr-3"})"},
                      SSendCase{"QuotedId", 5, "as\"1\\", R"({"type":5,"relatedEntityId":"as\"1\\"})"}),
    [](const ::testing::TestParamInfo<SSendCase>& info) { return std::string(info.param.name); });

// The poll cadence and the query go through the game data manager's storage by default.
class SocialNotificationPollTest : public ScriptedServerTest
{
protected:
    void SetUp() override
    {
        ScriptedServerTest::SetUp();
        m_server.RegisterEntityType(CSocialNotificationMgr::kEntityType, false, false);
        LogIn("u-100");
        m_data = std::make_unique<CGameDataMgr>();
        ASSERT_TRUE(m_data->Init(CGameDataMgr::TInitInfo()));
        m_saved =
            CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_socialNotifications_UpdateTicks;
    }
    void TearDown() override
    {
        CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_socialNotifications_UpdateTicks =
            m_saved;
        CSocialNotificationMgr::Shutdown();
        m_data.reset();
        ScriptedServerTest::TearDown();
    }

    std::unique_ptr<CGameDataMgr> m_data;
    int m_saved = 0;
};

TEST_F(SocialNotificationPollTest, DefaultIntervalIsTheSetting)
{
    CSocialNotificationMgr::Startup();
    EXPECT_EQ(CSocialNotificationMgr::GetInstance()->GetPollInterval(), 1800);
    EXPECT_EQ(CSocialNotificationMgr::GetInstance()->GetCountdown(), 1800);
}

TEST_F(SocialNotificationPollTest, PollsOnEveryNthUpdateForTheLoggedUser)
{
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_socialNotifications_UpdateTicks = 3;
    CSocialNotificationMgr::Startup();
    CSocialNotificationMgr* mgr = CSocialNotificationMgr::GetInstance();
    std::vector<int> pollsAfter;
    for (int i = 0; i < 7; ++i)
    {
        mgr->Update();
        Frames(1);
        const int polls = m_server.Count("find");
        if (polls > (pollsAfter.empty() ? 0 : pollsAfter.back()))
            m_server._OnFindEntitiesCB(m_server.Last("find")->m_nOp, true, "[]", 200);
        pollsAfter.push_back(polls);
    }
    EXPECT_EQ(pollsAfter, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(mgr->GetCountdown(), 2);
    const servertest::SRequest* find = m_server.Last("find");
    EXPECT_EQ(find->m_args[0], "socialNotification");
    EXPECT_EQ(find->m_args[1], R"({"receiverId":"u-100"})");
}
} // namespace
