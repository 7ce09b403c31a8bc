/*
 * Drives a game session against a scripted server that answers when the test says so. Opening a
 * session sends a time request; its answer makes the session valid and sets the game time, or
 * fails the opening. The tests log in first, open, then answer through AnswerTime, and cover
 * refusals, a second opening, reopening and deletion in between.
 */
#include "GameSessionTestSupport.h"

#include "server/GameSession.h"
#include "server/SocialNotificationMgr.h"

#include <memory>

namespace
{
using sessiontest::ScriptedServerTest;

class GameSessionTest : public ScriptedServerTest
{
protected:
    // Answers the pending time request.
    void AnswerTime(bool ok, int serverTime)
    {
        // The answer must carry the operation number of the latest time request, or it would not
        // match the one that is waiting.
        const servertest::SRequest* time = m_server.Last("time");
        ASSERT_NE(time, nullptr);
        m_server._OnSynchronizeTimestampCB(time->m_nOp, ok, serverTime);
        Frames(1);
    }
};

TEST_F(GameSessionTest, OpeningSynchronisesTheTimeAndMakesTheSessionValid)
{
    LogIn("u-100");
    CGameSession session;
    // Constructing a session is enough to make it the current instance.
    EXPECT_EQ(CGameSession::GetInstance(), &session);
    servertest::SSpy& open = m_spies.Watch(session.OpenGameSession());
    EXPECT_EQ(m_server.Count("time"), 1);
    EXPECT_FALSE(session.IsSessionValid());

    AnswerTime(true, 1900000000);
    EXPECT_TRUE(open.Succeeded());
    EXPECT_TRUE(session.IsSessionValid());
    EXPECT_EQ(session.GetGameTime(), 1900000000);
    // The game time runs on from the synchronised value with the local clock, without a new
    // request: 1900000000 plus 42 seconds.
    servertest::SFakeClock::ms_now += 42;
    EXPECT_EQ(session.GetGameTime(), 1900000042);

    session.CloseGameSession();
    EXPECT_FALSE(session.IsSessionValid());
}

TEST_F(GameSessionTest, FailedSynchronisationLeavesTheSessionInvalid)
{
    LogIn("u-100");
    CGameSession session;
    servertest::SSpy& open = m_spies.Watch(session.OpenGameSession());
    AnswerTime(false, 0);
    EXPECT_TRUE(open.Failed());
    EXPECT_FALSE(session.IsSessionValid());
}

struct SRefusedCase
{
    const char* name;
    bool logIn;        // a login happened...
    bool dropLoggedId; // ...but the backend's user record lost its id
    int code;
};

class GameSessionRefusedTest : public GameSessionTest, public ::testing::WithParamInterface<SRefusedCase>
{
};

TEST_P(GameSessionRefusedTest, FailsAtOnceWithoutAskingTheTime)
{
    if (GetParam().logIn)
        LogIn("u-100");
    // The login itself stands, but the user record has no id, which is refused with a code of its
    // own, 1002 instead of 1.
    if (GetParam().dropLoggedId)
        m_server.m_logged.m_strId.clear();
    CGameSession session;
    servertest::SSpy& open = m_spies.Watch(session.OpenGameSession());
    // No frame has run and no answer was given, so the refusal comes from the opening call itself.
    EXPECT_TRUE(open.Failed());
    EXPECT_EQ(open.m_nError, GetParam().code);
    EXPECT_EQ(m_server.Count("time"), 0);
    EXPECT_FALSE(session.IsSessionValid());
}

INSTANTIATE_TEST_SUITE_P(Cases, GameSessionRefusedTest,
                         ::testing::Values(SRefusedCase{"NobodyLoggedIn", false, false, 1},
                                           SRefusedCase{"LoggedUserWithoutId", true, true, 1002}),
                         [](const ::testing::TestParamInfo<SRefusedCase>& info)
                         { return std::string(info.param.name); });

TEST_F(GameSessionTest, SecondOpeningWhilePendingGetsTheSharedFailureAndTheFirstCompletes)
{
    LogIn("u-100");
    CGameSession session;
    CVexaLatentResult* first = session.OpenGameSession();
    servertest::SSpy& firstSpy = m_spies.Watch(first);
    CVexaLatentResult* second = session.OpenGameSession();
    // The refused call gets a different result object, already failed, so the pending first one is
    // left untouched.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);

    AnswerTime(true, 1900000000);
    EXPECT_TRUE(firstSpy.Succeeded());
    EXPECT_TRUE(session.IsSessionValid());
}

TEST_F(GameSessionTest, ReopeningReusesTheResultAndClosesTheSocialNotificationsFirst)
{
    LogIn("u-100");
    CGameSession session;
    CVexaLatentResult* first = session.OpenGameSession();
    AnswerTime(true, 1900000000);
    ASSERT_TRUE(session.IsSessionValid());

    CSocialNotificationMgr::Startup();
    ASSERT_NE(CSocialNotificationMgr::GetInstance(), nullptr);
    session.CloseGameSession();
    EXPECT_EQ(CSocialNotificationMgr::GetInstance(), nullptr);

    // Started once more, to show that opening shuts it down as closing did.
    CSocialNotificationMgr::Startup();
    CVexaLatentResult* again = session.OpenGameSession();
    // The same object is returned and set back to pending, so a pointer kept from the first
    // opening now describes the second.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->IsPending());
    EXPECT_EQ(CSocialNotificationMgr::GetInstance(), nullptr);
    EXPECT_FALSE(session.IsSessionValid());
    AnswerTime(true, 1900000100);
    EXPECT_TRUE(session.IsSessionValid());
}

TEST_F(GameSessionTest, DeletingASessionWhileOpeningFailsTheOpeningAndIgnoresTheLateAnswer)
{
    LogIn("u-100");
    // Held by pointer so that the test can delete it while its time request is still open.
    auto session = std::make_unique<CGameSession>();
    servertest::SSpy& open = m_spies.Watch(session->OpenGameSession());
    CSocialNotificationMgr::Startup();
    session.reset();
    EXPECT_EQ(CGameSession::GetInstance(), nullptr);
    EXPECT_EQ(CSocialNotificationMgr::GetInstance(), nullptr);
    EXPECT_TRUE(open.Failed());
    EXPECT_EQ(open.m_nError, -1);

    AnswerTime(true, 1900000000); // reaches nobody
    // The failure on deletion was the one firing; the late answer adds no second.
    EXPECT_EQ(open.m_nFired, 1);
}
} // namespace
