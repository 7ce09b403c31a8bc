/*
 * Covers loading a stored game: the normal path, repeated calls, a missing user, missing game data
 * and a disconnect in the middle. A load first opens a game session and then lets the data manager
 * read the data, and the error code tells which of the two steps failed. Just one load may be
 * pending at a time, and a loaded game has to be left before it can be loaded again. To have
 * something to read, StoredGame() creates a game and leaves it while its user stays logged in.
 */
#include "GameServiceTestSupport.h"

#include "content/GameContentMgr.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "logic/OffersMgr.h"
#include "server/GameSession.h"
#include "server/ServicePlatform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using servicetest::CResultWatch;

// Both texts are looked up in the captured log, so they must match what the service writes
// character for character.
const char* const kLoadTwice =
    "CUIDADO!!!: Esto antes ocasionaba un reseteo de usuario. NO se debiera haber llamado "
    "varias veces a LoadGameData... CUIDADO!";
const char* const kLoadLoaded =
    "CUIDADO!!!: No se debiera llamar a LoadGameData si el juego ya esta Loaded... CUIDADO!";

class GameServiceLoad : public servicetest::GameServiceTest
{
protected:
    // The owner's side: counts the push registrations asked of it.
    struct SPlatform : IGameServicePlatform
    {
        int registrations = 0;
        void RegisterForRemoteNotifications() override { ++registrations; }
        CTerms* GetTerms() const override { return nullptr; }
    };

    // The platform objects are locals of the tests and are already gone at this point. The
    // service's pointer is cleared before the base class tears down, so that nothing called from
    // there can reach a destroyed object.
    void TearDown() override
    {
        Service().SetPlatform(nullptr);
        servicetest::GameServiceTest::TearDown();
    }

    void LogInOnServer()
    {
        CResultWatch created(Server()->CreateUser({"internal", "device-vela", "pw-2"}));
        ASSERT_TRUE(Pump(created));
        CResultWatch login(Server()->Login({"internal", "device-vela", "pw-2"}));
        ASSERT_TRUE(Pump(login));
        ASSERT_EQ(login.status, eLatentSucceeded);
    }

    // A game created on the server, then left, so that the next load reads it back.
    void StoredGame()
    {
        LogInOnServer();
        CResultWatch created(Service().CreateNewGameData("es01"));
        ASSERT_TRUE(Pump(created));
        ASSERT_EQ(created.status, eLatentSucceeded);
        // Leaving unloads the game but does not log the user out, so the tests can call
        // LoadGameData() straight away.
        Service().ExitGame();
        ASSERT_FALSE(Service().IsGameLoaded());
    }
};

TEST_F(GameServiceLoad, LoadsTheStoredGameThroughANewGameSession)
{
    ASSERT_NO_FATAL_FAILURE(StoredGame());
    SPlatform platform;
    // Set before the load, because the registration is asked for while the load is running.
    Service().SetPlatform(&platform);
    CVexaLatentResult* load = Service().LoadGameData();
    CResultWatch watch(load);
    ASSERT_TRUE(Pump(watch));
    EXPECT_EQ(watch.status, eLatentSucceeded);
    EXPECT_TRUE(Service().IsGameLoaded());
    EXPECT_TRUE(Service().GetGameSession()->IsSessionValid());
    EXPECT_EQ(platform.registrations, 1) << "push registration starts once the session is open";
    EXPECT_EQ(Service().GetUniverse(), "es01");
    // The starter pack is offered again with the loaded data.
    const auto& offers = Service().GetDataMgr()->GetOffersMgr()->GetAllOffers();
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(offers.back().endTime, 2147483647);
    EXPECT_TRUE(Service().StartGame());
}

TEST_F(GameServiceLoad, ASecondLoadWhilePendingAnswersThePendingResultItself)
{
    ASSERT_NO_FATAL_FAILURE(StoredGame());
    testsupport::LogCapture log;
    CVexaLatentResult* first = Service().LoadGameData();
    CResultWatch watch(first);
    // The same pointer comes back, so both callers share one outcome and the watch on it fires
    // once. The call is logged, but it neither fails nor starts a second load.
    EXPECT_EQ(Service().LoadGameData(), first);
    EXPECT_TRUE(log.Contains(kLoadTwice));
    ASSERT_TRUE(Pump(watch));
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(watch.status, eLatentSucceeded);

    // Loaded: a further call is refused with the shared failed result.
    CVexaLatentResult* refused = Service().LoadGameData();
    // Once the game is loaded there is no pending result to share, so the answer is a different
    // object that has already failed with code -1.
    EXPECT_NE(refused, first);
    EXPECT_TRUE(refused->IsFailed());
    EXPECT_EQ(refused->GetErrorCode(), -1);
    EXPECT_TRUE(log.Contains(kLoadLoaded));
}

TEST_F(GameServiceLoad, WithoutALoggedUserTheSessionDoesNotOpenAndTheLoadFails)
{
    testsupport::LogCapture log;
    SPlatform platform;
    Service().SetPlatform(&platform);
    CResultWatch watch(Service().LoadGameData());
    ASSERT_TRUE(Pump(watch));
    EXPECT_EQ(watch.status, eLatentFailed);
    // Code 1 stands for a game session that could not be opened. When the session opens but the
    // user has no data, the data manager's own code is passed on instead, as the next test shows.
    EXPECT_EQ(watch.error, 1);
    EXPECT_EQ(platform.registrations, 0) << "no session, no push registration";
    EXPECT_TRUE(log.Contains("StartGame Failed: Unable to open game session!"));
    EXPECT_FALSE(Service().IsGameLoaded());
}

TEST_F(GameServiceLoad, AUserWithoutGameDataFailsWithTheDataManagersCode)
{
    LogInOnServer();
    CResultWatch watch(Service().LoadGameData());
    ASSERT_TRUE(Pump(watch));
    EXPECT_EQ(watch.status, eLatentFailed);
    EXPECT_EQ(watch.error, CGameDataMgr::kErrNoMainDataID);
    // The start-up scene then creates a game in "limbo".
    CResultWatch created(Service().CreateNewGameData("limbo"));
    // The failed load must not block what follows: a game can be created on the same connection
    // without logging in again.
    ASSERT_TRUE(Pump(created));
    EXPECT_EQ(created.status, eLatentSucceeded);
    EXPECT_TRUE(Service().IsGameLoaded());
}

TEST_F(GameServiceLoad, ADisconnectDuringALoadLeavesNoDeadResultBehind)
{
    ASSERT_NO_FATAL_FAILURE(StoredGame());
    CVexaLatentResult* first = Service().LoadGameData();
    ASSERT_TRUE(first->IsPending());
    Service().Disconnect();
    // Disconnecting settles the pending result, so a caller still waiting for it is not left
    // hanging.
    EXPECT_FALSE(first->IsPending());

    ASSERT_TRUE(Service().Connect(LocalConfig()));
    // The new connection needs its own login before the stored game can be loaded.
    LogInOnServer();
    testsupport::LogCapture log;
    CResultWatch watch(Service().LoadGameData());
    // Checked right after the call. Had the service kept the result of the interrupted load, it
    // would have answered with that one and logged the warning instead of starting afresh.
    EXPECT_FALSE(log.Contains(kLoadTwice));
    ASSERT_TRUE(Pump(watch));
    EXPECT_EQ(watch.status, eLatentSucceeded);
}

TEST_F(GameServiceLoad, TheDeveloperCheckPutsTheConnectionsContentManagerBack)
{
    CGameContentMgr* connected = Service().GetContentMgr();
    ASSERT_NE(connected, nullptr);
    Service().ValidateDefinitions();
    // Compares addresses, not contents: the getter and the singleton must both lead to the very
    // object that was there before the check.
    EXPECT_EQ(Service().GetContentMgr(), connected);
    EXPECT_EQ(CGameContentMgr::GetInstance(), connected);
}
} // namespace
