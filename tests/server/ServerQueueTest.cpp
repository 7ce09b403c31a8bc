// The server client's queues, batches and retries, against a backend the test answers by hand.
#include "ServerTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace servertest;
using VexaServer::CVexaServer;

namespace
{
class ServerQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        ASSERT_TRUE(m_server.Init(config));
        m_server.RegisterEntityType("mainData", false, false);
        m_server.RegisterEntityType("LEAGUE", true, false);
    }

    CSpies m_spies;
    SFakeClock m_clock{1700000000};
    CScriptedServer m_server;
};

TEST_F(ServerQueue, ThreeGetsGoOutOneAfterAnotherEachAfterThePreviousAnswer)
{
    SSpy* spies[3];
    for (int i = 0; i < 3; ++i)
        spies[i] = &m_spies.Watch(m_server.GetEntity("mainData", "e" + std::to_string(i)));
    EXPECT_TRUE(m_server.m_requests.empty()) << "nothing is sent inside the call that queues";

    for (int i = 0; i < 3; ++i)
    {
        m_server.Update();
        ASSERT_EQ(m_server.Count("get"), i + 1) << "the next request starts only after the previous resolved";
        const SRequest req = m_server.m_requests.back();
        EXPECT_EQ(req.m_args[1], "e" + std::to_string(i));
        m_server.Update(); // in flight: nothing more goes out
        EXPECT_EQ(m_server.Count("get"), i + 1);
        m_server._OnGetEntityCB(req.m_nOp, true, "{\"n\":" + std::to_string(i) + "}", 200);
        EXPECT_EQ(spies[i]->m_nFired, 0) << "answers resolve in the next update, not inside the callback";
        m_server.Update();
        EXPECT_TRUE(spies[i]->Succeeded());
    }
    EXPECT_EQ(m_server.GetStoreQueueSize(), 0u);
}

TEST_F(ServerQueue, UnregisteredTypeFailsWithCodeZeroAndSendsNothing)
{
    auto& spy = m_spies.Watch(m_server.ChangeEntity("nobody", "1", "{}"));
    auto& bunch = m_spies.Watch(m_server.DeleteEntities("LEAGUE", {"1", "2"}));
    m_server.Update();
    m_server.Update();
    EXPECT_TRUE(spy.Failed());
    EXPECT_EQ(spy.m_nError, 0);
    EXPECT_TRUE(bunch.Failed()) << "delete-several is refused for versioned types";
    EXPECT_TRUE(m_server.m_requests.empty());
}

TEST_F(ServerQueue, CreateCountAndChangeConflictCarryTheirValues)
{
    auto& create = m_spies.Watch(m_server.CreateEntity("mainData", "{\"a\":1}", nullptr));
    auto& count = m_spies.Watch(m_server.CountEntities("mainData", "{}"));
    auto& change = m_spies.Watch(m_server.ChangeEntity("LEAGUE", "7", "{\"version\":2}"));
    m_server.Update();
    m_server._OnCreateEntityCB(m_server.Last("create")->m_nOp, true,
                               "{\"id\":\"8001\",\"entityType\":\"mainData\"}", 201);
    m_server.Update();
    m_server.Update();
    m_server._OnCountEntitiesCB(m_server.Last("count")->m_nOp, true, "{\"total\":3}", 200);
    m_server.Update();
    m_server.Update();
    m_server._OnChangeEntityCB(m_server.Last("change")->m_nOp, false, "{\"version\":5}", 409);
    m_server.Update();

    EXPECT_TRUE(create.Succeeded());
    EXPECT_EQ(create.m_value, "8001");
    EXPECT_TRUE(count.Succeeded());
    EXPECT_EQ(count.m_value, 0) << "a reply without \"count\" counts 0";
    EXPECT_TRUE(change.Failed());
    EXPECT_EQ(change.m_nError, 409);
    EXPECT_EQ(change.m_value, "{\"version\":5}") << "a conflict carries the server's copy";
}

TEST_F(ServerQueue, AnswerForAnotherOperationIsIgnored)
{
    auto& first = m_spies.Watch(m_server.GetEntity("mainData", "a"));
    auto& second = m_spies.Watch(m_server.GetEntity("mainData", "b"));
    m_server.Update();
    const CScriptedServer::TOpId sent = m_server.Last("get")->m_nOp;
    // An answer with the id of the operation still waiting (or of one long gone) reaches nobody.
    m_server._OnGetEntityCB(sent + 1, true, "{\"wrong\":1}", 200);
    m_server._OnGetEntityCB(sent + 1000, true, "{\"wrong\":2}", 200);
    m_server.Update();
    EXPECT_EQ(first.m_nFired, 0);
    m_server._OnGetEntityCB(sent, true, "{\"right\":1}", 200);
    m_server.Update();
    EXPECT_TRUE(first.Succeeded());
    EXPECT_EQ(first.m_value, "{\"right\":1}");
    EXPECT_EQ(second.m_nFired, 0);
}

struct SBatchCase
{
    const char* name;
    const char* reply;
    bool commitSucceeds;
    std::vector<bool> results;
    bool firstSucceeds;
    bool secondSucceeds;
};

class ServerBatch : public ServerQueue, public ::testing::WithParamInterface<SBatchCase>
{
};

TEST_P(ServerBatch, CommitAnswersEveryBatchedOperation)
{
    const SBatchCase& c = GetParam();
    m_server.m_bBatching = true;
    m_server.BeginEntityBatch();
    auto& first = m_spies.Watch(m_server.ChangeEntity("mainData", "1", "{\"a\":1}"));
    auto& second = m_spies.Watch(m_server.ChangeEntity("mainData", "2", "{\"a\":2}"));
    auto& commit = m_spies.Watch(m_server.CommitEntityBatch());
    for (int i = 0; i < 6 && !m_server.Last("commit"); ++i)
        m_server.Update();
    ASSERT_NE(m_server.Last("commit"), nullptr);
    EXPECT_EQ(m_server.Count("change"), 2);
    EXPECT_EQ(first.m_nFired + second.m_nFired, 0);

    m_server._OnCommitBatchCB(m_server.Last("commit")->m_nOp, true, c.reply, 200);
    m_server.Update();
    ASSERT_EQ(commit.m_nFired, 1);
    EXPECT_EQ(commit.m_nStatus == eLatentSucceeded, c.commitSucceeds);
    EXPECT_EQ(commit.m_value.m_results, c.results);
    const bool allOk = c.commitSucceeds && c.firstSucceeds && c.secondSucceeds;
    EXPECT_EQ(commit.m_value.m_bAllSucceeded, allOk);
    EXPECT_EQ(first.m_nStatus == eLatentSucceeded, c.firstSucceeds);
    EXPECT_EQ(second.m_nStatus == eLatentSucceeded, c.secondSucceeds);
    EXPECT_EQ(first.m_nFired + second.m_nFired, 2) << "every batched operation is answered";
    EXPECT_FALSE(m_server.IsBatchOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ServerBatch,
    ::testing::Values(
        SBatchCase{"SuccessAndConflict",
                   "[{\"code\":200,\"body\":{\"version\":3}},{\"code\":409,\"body\":{\"version\":9}}]",
                   true,
                   {true, false},
                   true,
                   false},
        SBatchCase{"BothSucceed", "[{\"code\":200},{\"code\":204}]", true, {true, true}, true, true},
        SBatchCase{"ReplyDoesNotParse", "<html>", false, {}, false, false},
        SBatchCase{"FewerAnswersThanOperations", "[{\"code\":200}]", false, {true, false}, true, false},
        SBatchCase{"EmptyReplyForTwoOperations", "", false, {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerQueue, ConflictInBatchCarriesServerCopy)
{
    m_server.m_bBatching = true;
    m_server.BeginEntityBatch();
    auto& first = m_spies.Watch(m_server.ChangeEntity("mainData", "1", "{}"));
    auto& second = m_spies.Watch(m_server.ChangeEntity("mainData", "2", "{}"));
    m_server.CommitEntityBatch();
    for (int i = 0; i < 6 && !m_server.Last("commit"); ++i)
        m_server.Update();
    m_server._OnCommitBatchCB(m_server.Last("commit")->m_nOp, true,
                              "[{\"code\":200,\"body\":{\"v\":3}},{\"code\":409,\"body\":{\"v\":9}}]", 200);
    m_server.Update();
    EXPECT_EQ(first.m_value, "{\"v\":3}");
    EXPECT_EQ(second.m_nError, 409);
    EXPECT_EQ(second.m_value, "{\"v\":9}");
}

TEST_F(ServerQueue, RejectedOperationInBatchFailsTheCommit)
{
    m_server.m_bBatching = true;
    m_server.BeginEntityBatch();
    auto& good = m_spies.Watch(m_server.ChangeEntity("mainData", "1", "{}"));
    auto& bad = m_spies.Watch(m_server.ChangeEntity("unknownType", "2", "{}"));
    auto& commit = m_spies.Watch(m_server.CommitEntityBatch());
    for (int i = 0; i < 6 && !m_server.Last("commit"); ++i)
        m_server.Update();
    EXPECT_EQ(m_server.Count("change"), 1) << "the rejected operation sends no request";
    m_server._OnCommitBatchCB(m_server.Last("commit")->m_nOp, true, "[{\"code\":200}]", 200);
    m_server.Update();
    EXPECT_TRUE(good.Succeeded());
    EXPECT_TRUE(bad.Failed());
    EXPECT_TRUE(commit.Failed());
    EXPECT_EQ(commit.m_value.m_results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(commit.m_value.m_bAllSucceeded);
}

TEST_F(ServerQueue, TransportFailurePausesAndResendsTheSameOperation)
{
    int lost = 0;
    struct SListener
    {
        int* count;
        void OnLostCB(CVexaServer*) { ++*count; }
    } listener{&lost};
    TVexaEvent<CVexaServer>::TLink link;
    link.Link(CVexaServer::m_events.eOnConnectionLost, &listener, &SListener::OnLostCB);

    auto& create = m_spies.Watch(m_server.CreateEntity("mainData", "{\"a\":1}", nullptr));
    m_server.Update();
    const CScriptedServer::TOpId op = m_server.Last("create")->m_nOp;
    m_server._OnPrepareRetryLastOperationCB(op, false);
    EXPECT_TRUE(m_server.m_bPaused);
    EXPECT_EQ(lost, 1);
    m_server.Update();
    m_server.Update();
    EXPECT_EQ(m_server.Count("create"), 1) << "nothing goes out while paused";
    m_server.m_bPaused = false;
    m_server.Update();
    ASSERT_EQ(m_server.Count("create"), 2);
    EXPECT_EQ(m_server.Last("create")->m_nOp, op);
    m_server._OnCreateEntityCB(op, true, "{\"id\":\"9\"}", 201);
    m_server.Update();
    EXPECT_TRUE(create.Succeeded());
    EXPECT_EQ(create.m_value, "9");
}

TEST_F(ServerQueue, RetryResendsOnlyTheOperationWhoseRequestFailed)
{
    VexaServer::CVexaServer::SLoginCredentials credentials{"internal", "dev-1", ""};
    m_spies.Watch(m_server.CreateEntity("mainData", "{}", nullptr));
    m_spies.Watch(m_server.Login(credentials));
    m_spies.Watch(m_server.SendGameMessage("42", "{}", 60));
    m_server.Update(); // one of each queue in flight
    ASSERT_EQ(m_server.Count("create") + m_server.Count("login") + m_server.Count("message"), 3);

    // The message's request failed: it alone goes out again; the create is not sent twice.
    m_server._OnPrepareRetryLastOperationCB(m_server.Last("message")->m_nOp, true);
    EXPECT_FALSE(m_server.m_bPaused) << "retry at once does not pause";
    m_server.Update();
    EXPECT_EQ(m_server.Count("message"), 2);
    EXPECT_EQ(m_server.Count("create"), 1);
    EXPECT_EQ(m_server.Count("login"), 1);
}

TEST_F(ServerQueue, TimeSyncFailureAsksForTheTimeAgain)
{
    auto& spy = m_spies.Watch(m_server.SynchronizeTimestamp(0));
    const CScriptedServer::TOpId op = m_server.Last("time")->m_nOp;
    m_server._OnPrepareRetryLastOperationCB(op, true);
    m_server.Update();
    ASSERT_EQ(m_server.Count("time"), 2);
    m_server._OnSynchronizeTimestampCB(op, true, 5); // stale answer of the failed request
    m_server._OnSynchronizeTimestampCB(m_server.Last("time")->m_nOp, true, 1800000000);
    m_server.Update();
    EXPECT_TRUE(spy.Succeeded());
    EXPECT_EQ(m_server.GetCurrentTimestamp(), 1800000000);
}

TEST_F(ServerQueue, MessageExpiryIsNowPlusLifetimeSeconds)
{
    m_server.SendGameMessage("42", "{\"msgType\":1}", 30 * 86400);
    m_server.Update();
    const SRequest* req = m_server.Last("message");
    ASSERT_NE(req, nullptr);
    // 1700000000 + 2592000 seconds, in milliseconds: past 32 bits, kept whole.
    EXPECT_EQ(req->m_args[3], "1702592000000");
}

TEST_F(ServerQueue, FlushGivesUpOnABackendThatNeverAnswers)
{
    testsupport::LogCapture log;
    m_server._OnLoginCB(0, VexaServer::CUserInfo(), VexaServer::eUserStateLoggedIn); // ignored: no login sent
    VexaServer::CVexaServer::SLoginCredentials credentials{"internal", "dev-1", ""};
    m_server.Login(credentials);
    m_server.Update();
    VexaServer::CUserInfo user;
    user.m_strId = "8001";
    m_server._OnLoginCB(m_server.Last("login")->m_nOp, user, VexaServer::eUserStateLoggedIn);
    m_server.Update();
    ASSERT_TRUE(m_server.IsLoggedIn());

    m_server.GetEntity("mainData", "x");
    m_server.SetFlushTimeLimit(0.05);
    m_server.FlushPendingOperations();
    EXPECT_EQ(m_server.GetStoreQueueSize(), 1u);
    EXPECT_TRUE(log.Contains("FlushPendingOperations. Giving up"));
}

TEST_F(ServerQueue, EndFailsEverythingPending)
{
    auto& get = m_spies.Watch(m_server.GetEntity("mainData", "x"));
    auto& queued = m_spies.Watch(m_server.GetEntity("mainData", "y"));
    auto& user = m_spies.Watch(m_server.GetUserInfo("8001"));
    auto& time = m_spies.Watch(m_server.SynchronizeTimestamp(0));
    m_server.Update();
    m_server.End();
    for (SSpy* spy : std::vector<SSpy*>{&get, &queued, &user, &time})
    {
        EXPECT_TRUE(spy->Failed());
        EXPECT_EQ(spy->m_nError, -1);
    }
}

TEST_F(ServerQueue, SavedNotificationTokenResolvesSoTheNextSaveIsAccepted)
{
    auto& first = m_spies.Watch(m_server.SaveNotificationToken("tok", "gcm"));
    EXPECT_EQ(m_server.SaveNotificationToken("tok", "gcm"), CVexaLatentResult::FailedResult(-1));
    m_server._OnSaveNotificationTokenCB(true);
    m_server.Update();
    EXPECT_TRUE(first.Succeeded());
    EXPECT_NE(m_server.SaveNotificationToken("tok2", "gcm"), CVexaLatentResult::FailedResult(-1));
    EXPECT_EQ(m_server.Count("token"), 2);
}

TEST_F(ServerQueue, ResetWhileTheLastResetIsPendingIsRefused)
{
    CVexaLatentResult* first = m_server.ResetUser();
    EXPECT_EQ(m_server.ResetAllUsers(), CVexaLatentResult::FailedResult(-1));
    EXPECT_EQ(m_server.Count("resetUser"), 1);
    auto& spy = m_spies.Watch(first);
    m_server.End();
    EXPECT_TRUE(spy.Failed()) << "ending the client answers the reset it never got back";
}

TEST_F(ServerQueue, SessionInvalidatedLogsOutWithItsReason)
{
    std::vector<int> reasons;
    struct SListener
    {
        std::vector<int>* out;
        void OnLogoutCB(VexaServer::ELogoutReason* r) { out->push_back(*r); }
    } listener{&reasons};
    TVexaEvent<VexaServer::ELogoutReason>::TLink link;
    link.Link(CVexaServer::m_events.eOnLogout, &listener, &SListener::OnLogoutCB);
    m_server.SessionInvalidated(true);
    m_server.SessionInvalidated(false);
    EXPECT_EQ(reasons, (std::vector<int>{0, 1}));
    EXPECT_FALSE(m_server.IsLoggedIn());
}
} // namespace
