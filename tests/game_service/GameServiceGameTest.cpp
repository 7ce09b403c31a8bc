/*
 * Takes a connected service through the life of a game: creating, starting, saving, changing
 * universe, chatting, leaving and reporting an issue. Most tests log a user in on the server
 * client, create game data and then start the game, in that order, because StartGame() refuses to
 * run without loaded data. CEventLog and CRecordingMetrics note what the service announces along
 * the way, so the tests can compare the order of events as well as the end state. Saving also
 * depends on whether a tutorial manager exists and permits it. Time moves only through Frames()
 * and Pump().
 */
#include "GameServiceTestSupport.h"

#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChatMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameWorld.h"
#include "logic/OffersMgr.h"
#include "logic/TutorialMgr.h"
#include "server/VexaKeyValueStore.h"
#include "support/LogCapture.h"
#include "system/GlobalConfig.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/core/GameTimeMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using servicetest::CResultWatch;

// What the service's events said, in order.
class CEventLog
{
public:
    // Recording begins with construction, so where a test creates its log decides which events it
    // sees. Anything fired earlier, such as by creating the game, is missing from m_lines.
    explicit CEventLog(CGameService& service)
    {
        m_started.Link(service.m_events.eOnGameStarted, this, &CEventLog::OnGameStarted);
        m_saveStarted.Link(service.m_events.eOnSaveGameStarted, this, &CEventLog::OnSaveStarted);
        m_saveFinished.Link(service.m_events.eOnSaveGameFinished, this, &CEventLog::OnSaveFinished);
    }
    void OnGameStarted(void*) { m_lines.push_back("game started"); }
    // The flag is the argument given to SaveGameData(), so "forced" stands for true and "plain"
    // for false.
    void OnSaveStarted(bool* force)
    {
        m_lines.push_back(std::string("save started ") + (*force ? "forced" : "plain"));
    }
    void OnSaveFinished(bool* ok)
    {
        m_lines.push_back(std::string("save finished ") + (*ok ? "ok" : "failed"));
    }

    std::vector<std::string> m_lines;

private:
    TVexaEvent<void>::TLink m_started;
    TVexaEvent<bool>::TLink m_saveStarted;
    TVexaEvent<bool>::TLink m_saveFinished;
};

class GameServiceGame : public servicetest::GameServiceTest
{
protected:
    // A device user logged in on the server client itself.
    void LogInOnServer()
    {
        // The user has to exist before it can log in. The outcome of the creation is not asserted
        // here; the login status is what callers rely on.
        CResultWatch created(Server()->CreateUser({"internal", "device-ostra", "pw-1"}));
        ASSERT_TRUE(Pump(created));
        CResultWatch login(Server()->Login({"internal", "device-ostra", "pw-1"}));
        ASSERT_TRUE(Pump(login));
        ASSERT_EQ(login.status, eLatentSucceeded);
    }

    // Uses fatal assertions, which return from this helper but not from the calling test. Callers
    // wrap it in ASSERT_NO_FATAL_FAILURE so that they stop too instead of going on without a game.
    void NewGame(const char* universe)
    {
        LogInOnServer();
        CResultWatch created(Service().CreateNewGameData(universe));
        ASSERT_TRUE(Pump(created));
        ASSERT_EQ(created.status, eLatentSucceeded);
        ASSERT_TRUE(Service().IsGameLoaded());
    }

    // Goes through the current connection's data manager, which is null after a disconnect, so it
    // needs a connected service.
    const std::vector<COffersMgr::SOffer>& Offers()
    {
        return Service().GetDataMgr()->GetOffersMgr()->GetAllOffers();
    }
};

TEST_F(GameServiceGame, StartGameBeforeAnyGameDataReturnsFalseAndChangesNothing)
{
    CEventLog events(Service());
    EXPECT_FALSE(Service().StartGame());
    EXPECT_FALSE(Service().IsGameStarted());
    EXPECT_FALSE(Service().IsSessionTimeRunning());
    EXPECT_FALSE(Service().GetCmdMgr()->IsStarted());
    EXPECT_FALSE(Service().GetGameTimeMgr()->IsRunning());
    EXPECT_TRUE(events.m_lines.empty());
    // Leaving a game that never started is harmless too.
    Service().ExitGame();
    EXPECT_FALSE(Service().IsGameLoaded());
}

TEST_F(GameServiceGame, ANewGameStartsRunsSavesAndExits)
{
    ASSERT_NO_FATAL_FAILURE(NewGame("es01"));
    EXPECT_EQ(Service().GetUniverse(), "es01");

    // Created after the new game, so the log starts empty and its first line comes from
    // StartGame().
    CEventLog events(Service());
    ASSERT_TRUE(Service().StartGame());
    EXPECT_TRUE(Service().IsGameStarted());
    ASSERT_NE(Service().GetGameWorld(), nullptr);
    EXPECT_EQ(CGameWorld::GetInstance(), Service().GetGameWorld());
    EXPECT_EQ(Service().GetGameWorld()->GetWorldData(), Service().GetDataMgr()->GetGameWorldData());
    EXPECT_TRUE(Service().IsSessionTimeRunning());
    EXPECT_TRUE(Service().GetCmdMgr()->IsStarted());
    EXPECT_EQ(Service().GetLastSaveTimeSeconds(), 0);
    EXPECT_EQ(events.m_lines, std::vector<std::string>({"game started"}));
    // Starting the game also starts the session clock, and that is what counts this session in the
    // main data.
    EXPECT_EQ(Service().GetDataMgr()->GetMainData()->GetGameStats().numSessionsStarted, 1);

    // Game time runs only while the game is started.
    Frames(90);
    const float played = Service().GetGameTimeMgr()->GetTotalElapsedTime();
    // Ninety frames give about 3 seconds, so a frame lasts roughly 1/30 of a second. The tolerance
    // of 0.1 allows for about three frames.
    EXPECT_NEAR(played, 3.0f, 0.1f);

    CVexaLatentResult* save = Service().SaveGameData(true);
    ASSERT_NE(save, nullptr);
    CResultWatch saved(save);
    ASSERT_TRUE(Pump(saved));
    EXPECT_EQ(saved.status, eLatentSucceeded);
    EXPECT_EQ(events.m_lines,
              std::vector<std::string>({"game started", "save started forced", "save finished ok"}));
    // The save time is measured on the game clock, not the wall clock, and is cut to whole
    // seconds: 3.4 seconds played is kept as 3. Before the first save it is 0.
    EXPECT_EQ(Service().GetLastSaveTimeSeconds(),
              static_cast<int>(Service().GetGameTimeMgr()->GetTotalElapsedTime()));
    EXPECT_FALSE(Service().GetKeyValueStore()->GetStringForKey("mainData", "").empty());

    // Leaving drops the game world and the loaded data and stops both the command manager and the
    // game clock. Those two managers belong to the connection, so they still exist and can be
    // queried below.
    Service().ExitGame();
    EXPECT_FALSE(Service().IsGameStarted());
    EXPECT_FALSE(Service().IsGameLoaded());
    EXPECT_EQ(Service().GetGameWorld(), nullptr);
    EXPECT_EQ(CGameWorld::GetInstance(), nullptr);
    EXPECT_FALSE(Service().IsSessionTimeRunning());
    EXPECT_FALSE(Service().GetCmdMgr()->IsStarted());
    EXPECT_FALSE(Service().GetGameTimeMgr()->IsRunning());
    EXPECT_FALSE(Service().StartGame()) << "a left game must be loaded again";
}

// Keeps the start-of-session records it is given.
class CRecordingMetrics : public CMetricsMgr
{
public:
    // Sorts records by their dynamic type and copies the numbers out during the call, keeping no
    // reference to the record. It does not call the base class, so nothing is passed on from here.
    void Signal(SGameMetric& record) override
    {
        if (auto* init = dynamic_cast<SGameMetricDataInitSession*>(&record))
        {
            m_sessionsStarted.push_back(init->m_nNumSessionsStarted);
            m_player = {init->m_nPlayerXP, init->m_nPlayerLevel, init->m_nLeagueDefId};
        }
        else
            ++m_others;
    }
    std::vector<int> m_sessionsStarted;
    // Experience, level and league of the last start-of-session record.
    std::vector<int> m_player;
    int m_others = 0;
};

TEST_F(GameServiceGame, StartingAGameSendsOneStartOfSessionRecord)
{
    // Created before the game, so that a record sent while creating it would be caught; the check
    // after NewGame() shows that none is.
    CRecordingMetrics metrics;
    ASSERT_NO_FATAL_FAILURE(NewGame("es01"));
    EXPECT_TRUE(metrics.m_sessionsStarted.empty());
    CGamePlayerData* player = Service().GetDataMgr()->GetGameWorldData()->GetPlayerData();
    ASSERT_NE(player, nullptr);
    // Gives the player 40 experience, a value that differs from an untouched player's, so the
    // record checked below can only match if it was filled from this player. The level stays at 1.
    player->AddItems(105, 40, -1, "");
    ASSERT_TRUE(Service().StartGame());
    // Sent after the session clock started, so it counts this session.
    EXPECT_EQ(metrics.m_sessionsStarted, std::vector<int>({1}));
    EXPECT_EQ(metrics.m_player, (std::vector<int>{40, 1, player->GetLeagueDefID()})) << "the player's own values";
    EXPECT_EQ(metrics.m_others, 0);
}

TEST_F(GameServiceGame, AFailedSaveIsLoggedReportedAndKeepsTheLastSaveTime)
{
    ASSERT_NO_FATAL_FAILURE(NewGame("es01"));
    ASSERT_TRUE(Service().StartGame());
    CResultWatch first(Service().SaveGameData(false));
    ASSERT_TRUE(Pump(first));
    // Lets the game clock run about two seconds past the first save. If the failing save below
    // stored its own time, the value would then differ from lastSave.
    Frames(60);
    const int lastSave = Service().GetLastSaveTimeSeconds();

    // The user is gone from the server client: the data manager refuses the save.
    Server()->SessionInvalidated(true);
    CEventLog events(Service());
    // Has to exist before the save, since the message is looked up in what was logged while this
    // capture was alive.
    testsupport::LogCapture log;
    CVexaLatentResult* save = Service().SaveGameData(false);
    // Losing the user still gives a result that fails, not a null one. Null is the answer when
    // saving is forbidden, as the tutorial test shows.
    ASSERT_NE(save, nullptr);
    CResultWatch failed(save);
    ASSERT_TRUE(Pump(failed));
    EXPECT_EQ(failed.status, eLatentFailed);
    EXPECT_EQ(events.m_lines, std::vector<std::string>({"save started plain", "save finished failed"}));
    EXPECT_TRUE(log.Contains("SaveGame Failed: Unable to save game state!"));
    EXPECT_EQ(Service().GetLastSaveTimeSeconds(), lastSave);
}

TEST_F(GameServiceGame, ASaveRefusedAtOnceStillReportsStartedBeforeFinished)
{
    ASSERT_NO_FATAL_FAILURE(NewGame("es01"));
    ASSERT_TRUE(Service().StartGame());
    // The data manager is busy with the first save: the second gets its shared failed result.
    CResultWatch first(Service().SaveGameData(true));
    // Created once the first save is under way, so the "save started forced" of that save is not
    // in this log.
    CEventLog events(Service());
    CVexaLatentResult* busy = Service().SaveGameData(false);
    ASSERT_NE(busy, nullptr);
    // Both events fire inside the call, before any frame runs. A listener that shows a saving
    // indicator on the first event thus gets the second one to hide it, even for a save refused at
    // once.
    EXPECT_TRUE(busy->IsFailed());
    EXPECT_EQ(events.m_lines, std::vector<std::string>({"save started plain", "save finished failed"}));
    ASSERT_TRUE(Pump(first));
    EXPECT_EQ(first.status, eLatentSucceeded);
}

TEST_F(GameServiceGame, WhileTheTutorialForbidsSavingNothingIsSavedAndNothingFires)
{
    // A tutorial manager before its first action allows no save.
    CTutorialMgr tutorial;
    // The tutorial manager is never handed to the service: having one alive is enough to change
    // the answer of IsSaveAllowed().
    ASSERT_FALSE(tutorial.IsSaveAllowed());
    CEventLog events(Service());
    EXPECT_FALSE(Service().IsSaveAllowed());
    // Forbidden saves return null instead of a failed result, so a caller must test the pointer
    // before watching it. Forcing the save makes no difference.
    EXPECT_EQ(Service().SaveGameData(true), nullptr);
    EXPECT_EQ(Service().SaveGameData(false), nullptr);
    EXPECT_TRUE(events.m_lines.empty());
    EXPECT_FALSE(Service().GetDataMgr()->IsBusy());
}

// Before the start the start-up scene picks the universe; after it the command does. Both answer.
class GameServiceUniverse : public GameServiceGame, public ::testing::WithParamInterface<bool>
{
};

TEST_P(GameServiceUniverse, ChangeUniverseAnswersAndRefusesAnEmptyUniverse)
{
    ASSERT_NO_FATAL_FAILURE(NewGame("es01"));
    // Both ways of changing the universe go through the same ChangeUniverse() call, and the
    // expectations below are the same for each.
    if (GetParam())
    {
        ASSERT_TRUE(Service().StartGame());
    }
    CVexaLatentResult* refused = Service().ChangeUniverse("");
    // The refusal is immediate, with code -1, and leaves the universe as it was, so no pumping is
    // needed before checking it.
    EXPECT_TRUE(refused->IsFailed());
    EXPECT_EQ(refused->GetErrorCode(), -1);
    EXPECT_EQ(Service().GetUniverse(), "es01");

    CResultWatch moved(Service().ChangeUniverse("es03"));
    ASSERT_TRUE(Pump(moved));
    EXPECT_EQ(moved.status, eLatentSucceeded);
    EXPECT_EQ(Service().GetUniverse(), "es03");
}

INSTANTIATE_TEST_SUITE_P(GameStarted, GameServiceUniverse, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "AfterStart" : "BeforeStart"; });

TEST_F(GameServiceGame, StartChatWithoutAnAssociationStartsOnlyTheGlobalChat)
{
    ASSERT_NO_FATAL_FAILURE(NewGame("es01"));
    ASSERT_TRUE(Service().StartGame());
    // Makes sure the new player has no association, the condition the rest of the test depends on.
    ASSERT_EQ(Service().GetGameWorld()->GetAssociationMgr()->GetPlayerAssoc(), nullptr);
    CResultWatch chat(Service().StartChat());
    ASSERT_TRUE(Pump(chat));
    EXPECT_EQ(chat.status, eLatentSucceeded);
    EXPECT_TRUE(Service().GetChatMgr()->IsStarted());
    EXPECT_NE(Service().GetDataMgr()->GetChatData(), nullptr);
    // The association chat manager itself exists; it just holds no chat.
    EXPECT_EQ(Service().GetAssocChatMgr()->GetChat(), nullptr);
    EXPECT_TRUE(Service().GetPrivateChatMgr()->GetChats().empty());
}

struct SExitCase
{
    const char* name;
    bool tutorialForbidsSaving;
    bool saved;
};

const SExitCase kExitCases[] = {
    {"SavesTheGameOfTheLoggedUser", false, true},
    {"SavesNothingWhileTheTutorialForbidsIt", true, false},
};

class LeavingAGame : public GameServiceGame, public ::testing::WithParamInterface<SExitCase>
{
};

TEST_P(LeavingAGame, SavesLocallyOnlyWhenTheTutorialAllowsIt)
{
    const SExitCase& c = GetParam();
    ASSERT_TRUE(LogIn());
    CResultWatch created(Service().CreateNewGameData("es01"));
    ASSERT_TRUE(Pump(created));
    ASSERT_EQ(created.status, eLatentSucceeded);
    ASSERT_TRUE(Service().StartGame());
    // Blanks the local copy after the game has been created and started. A value found there at
    // the end must therefore have been written by leaving the game, not by an earlier step.
    Service().GetKeyValueStore()->SetValueForKey("mainData", "");

    // Held by pointer so that the manager exists just for the row that forbids saving, and stays
    // alive through ExitGame() and the frames after it.
    std::unique_ptr<CTutorialMgr> tutorial;
    if (c.tutorialForbidsSaving)
        tutorial = std::make_unique<CTutorialMgr>();
    Service().ExitGame();
    // ExitGame() returns no result to wait on, so a fixed number of frames, about one second,
    // gives its save time to finish.
    Frames(30);
    EXPECT_FALSE(Service().IsGameStarted());
    EXPECT_EQ(Service().GetKeyValueStore()->GetStringForKey("mainData", "").empty(), !c.saved);
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingAGame, ::testing::ValuesIn(kExitCases),
                         [](const ::testing::TestParamInfo<SExitCase>& info) { return info.param.name; });

// --- Starter-pack offer -------------------------------------------------------------------------

struct SStarterCase
{
    const char* name;
    bool hasExpiration;    // false: the property stays 0
    int expirationFromNow; // seconds after the server time
    bool added;
    // The absolute end time of the added offer in seconds, not an offset; it is not compared when
    // added is false.
    int endTime;
};

// The test clock in whole seconds, so that the table can state absolute end times.
const int kNowSeconds = static_cast<int>(servicetest::GameServiceTest::kNow);

// The expiration must lie strictly after the server time: 3600 seconds ahead adds an offer ending
// at kNowSeconds + 3600, while an offset of 0 or -60 adds nothing. Without an expiration the end
// is 2147483647, the largest signed 32-bit value.
const SStarterCase kStarterCases[] = {
    {"WithoutAnExpirationItNeverEnds", false, 0, true, 2147483647},
    {"AFutureExpirationEndsTheOffer", true, 3600, true, kNowSeconds + 3600},
    {"AnExpirationNowIsOver", true, 0, false, 0},
    {"APastExpirationIsOver", true, -60, false, 0},
};

class StarterPackOffer : public GameServiceGame, public ::testing::WithParamInterface<SStarterCase>
{
};

TEST_P(StarterPackOffer, IsAppendedOnlyWhileTheExpirationLiesAhead)
{
    const SStarterCase& c = GetParam();
    // The two starter pack values come back below as the offer's itemId (5451) and offerPrice
    // (75). They must be loaded by ConnectService() before the game is created, because creating
    // it already runs the first check.
    StoreAppConfig(100, 100, "\"starterPackId\":5451,\"starterPackOffer\":75");
    ASSERT_TRUE(ConnectService());
    ASSERT_NO_FATAL_FAILURE(NewGame("es02"));
    // The new game already checked with the property at 0.
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0].endTime, 2147483647);

    CMainData* main = Service().GetDataMgr()->GetMainData();
    // Turns the offset into an absolute server time. A stored 0 means that there is no expiration,
    // which is why rows without one do not use the clock.
    const int expiration = c.hasExpiration ? Server()->GetCurrentTimestamp() + c.expirationFromNow : 0;
    main->SetPropInt("starterPackExpiration", expiration);
    Service().CheckAndInsertStarterPackOffer();

    // One starter pack at most: a check that adds it replaces the earlier one.
    ASSERT_EQ(Offers().size(), 1u);
    const COffersMgr::SOffer& offer = Offers().back();
    EXPECT_EQ(offer.itemId, 5451);
    EXPECT_EQ(offer.offerPrice, 75);
    EXPECT_EQ(offer.startTime, 0);
    // A check that adds nothing also removes nothing. With an expiration 60 seconds in the past,
    // the offer from the new game stays in the list, still with the end time 2147483647.
    EXPECT_EQ(offer.endTime, c.added ? c.endTime : 2147483647);
    EXPECT_EQ(offer.universe, "es02");
}

INSTANTIATE_TEST_SUITE_P(Table, StarterPackOffer, ::testing::ValuesIn(kStarterCases),
                         [](const ::testing::TestParamInfo<SStarterCase>& info) { return info.param.name; });

// --- Issue report -------------------------------------------------------------------------------

TEST_F(GameServiceGame, TheIssueReportEscapesEveryValueItAppends)
{
    // The support link becomes the base of the report URL, so it has to be loaded before the URL
    // is built.
    StoreAppConfig(100, 100, "\"support_link\":\"https://help.kestrova.example/report\"");
    ASSERT_TRUE(ConnectService());
    CGlobalConfig::GetInstance()->GetLocalConfig().m_clientVersion.FromString("1.4.2");
    LogInOnServer();
    const std::string id = Server()->GetLoggedUserInfo().m_strId;
    ASSERT_FALSE(id.empty());

    // Without game data only the id, version and system are sent.
    EXPECT_EQ(Service().BuildIssueReportURL(),
              "https://help.kestrova.example/report?id=" + id + "&version=1.4.2&os=Andorid");

    // A player's nick, club name and a backend's universe that try to add parameters of their own.
    CMainData* main = new CMainData();
    Service().GetDataMgr()->SetMainData(main);
    ASSERT_TRUE(main->Init(CMainData::TMainDataInitInfo()));
    // The nick contains a space, '&', '=', '#' and '?', characters that would split or cut the
    // query if appended as they are.
    main->SetNick("Ana & Bo=1#top?os=ios", false);
    main->SetUniverse("es01&underage=false");
    Profile::TProfileInfo club;
    club.teamName = "Lions & Co";
    main->GetWorldData()->GetPlayerData()->ChangeProfile(club);
    const std::string url = Service().BuildIssueReportURL();
    // Each value is percent-encoded on its own while the separators between parameters stay plain:
    // "Lions & Co" becomes "Lions%20%26%20Co", and the '&' and '=' inside the universe become %26
    // and %3D, so "underage" does not turn into a parameter. The nick, team and universe come
    // between the id and the version.
    EXPECT_EQ(url, "https://help.kestrova.example/report?id=" + id +
                       "&nick=Ana%20%26%20Bo%3D1%23top%3Fos%3Dios&team=Lions%20%26%20Co"
                       "&universe=es01%26underage%3Dfalse&version=1.4.2&os=Andorid");

    Service().ReportIssue();
    // Opening the link ends in a Java call, which the recorder keeps with its arguments; there
    // must be one call, holding exactly the URL built above.
    const auto opened = testsupport::JavaRecorder::Calls("VexaFrameworkNative.OpenURL");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(opened[0].size(), 1u);
    EXPECT_EQ(opened[0][0], url);
    // The configuration singleton outlives this test, so the version set above is put back to its
    // default.
    CGlobalConfig::GetInstance()->GetLocalConfig().m_clientVersion = CGlobalConfig::SVersionInfo();
}

TEST_F(GameServiceGame, TheSessionClockEndsIntoTheMainDataOnlyWithASynchronisedServerTime)
{
    ASSERT_NO_FATAL_FAILURE(NewGame("es01"));
    ASSERT_TRUE(Service().StartGame());
    const CMainData* main = Service().GetDataMgr()->GetMainData();
    Service().StartSessionTime(); // already running: not a second session
    EXPECT_EQ(main->GetGameStats().numSessionsStarted, 1);
    EXPECT_EQ(Service().GetSessionStartCount(), 1u);

    // Saving synchronised the server time, so the end of the session is counted.
    CResultWatch saved(Service().SaveGameData(false));
    ASSERT_TRUE(Pump(saved));
    ASSERT_TRUE(Server()->GetLastSyncResult());
    Service().EndSessionTime();
    Service().EndSessionTime();
    // Ending twice counts once: the second call finds no running session. The clock can then be
    // started again, which counts as session number 2.
    EXPECT_EQ(main->GetGameStats().numSessionsFinished, 1);
    Service().StartSessionTime();
    EXPECT_EQ(main->GetGameStats().numSessionsStarted, 2);
}
} // namespace
