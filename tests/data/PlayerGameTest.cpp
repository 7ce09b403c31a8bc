// The player's data inside the game on the local emulated backend: a server save checks the
// daily reward, a universe change the spender rank (and a save when the mailbox start changed the
// game), and the game-state queries answer from the player.
#include "PlayerTestSupport.h"

#include "data/DataReader.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "logic/OffersMgr.h"
#include "support/ResultSpies.h"
#include "system/CommonInterface.h"
#include "system/ServersConfig.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

using namespace datatest;

namespace
{
// Adds a local backend to the player fixture. The backend is set up after the base fixture and
// released before it, so it does not outlive the game data it serves or the store it writes to.
class PlayerGame : public PlayerDataTest
{
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        // The backend reads the same clock that Advance moves, so game and server agree on the
        // time.
        UseLocalBackend(m_store, [] { return PlayerDataTest::Now(); });
    }
    void TearDown() override
    {
        ReleaseLocalBackend();
        PlayerDataTest::TearDown();
    }
    // Looked up on every call, so it follows the manager's current game and does not hold on to
    // data that a new game or a load has replaced.
    CGamePlayerData* Player() { return m_mgr->GetGameWorldData()->GetPlayerData(); }

    MemoryStore m_store;
};

TEST_F(PlayerGame, AServerSaveChecksTheDailyReward)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    EXPECT_FALSE(Player()->IsRewardReady());
    // Two full days, 172800 seconds. The local save that follows shows that passing time alone
    // does not make the reward ready; the check comes with the server save.
    Advance(2 * 86400);
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(false))) << "a local save only";
    EXPECT_FALSE(Player()->IsRewardReady());
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    EXPECT_TRUE(Player()->IsRewardReady());
}

TEST_F(PlayerGame, MovingToTheTestUniverseMakesTheSpenderADeveloper)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    EXPECT_EQ(Player()->GetPremiumRank(), CPlayerDef::ePlancton);
    // Has to stop the test here, because back may not be called on an empty list.
    ASSERT_FALSE(m_metrics.m_universes.empty());
    EXPECT_EQ(m_metrics.m_universes.back(), "international03") << "the analytics dimension of a new game";
    ASSERT_TRUE(Succeeds(m_mgr->ChangeUniverse("qa00")));
    EXPECT_EQ(Player()->GetPremiumRank(), CPlayerDef::eDevelopez);
    EXPECT_EQ(m_metrics.m_ranks.back(), "DEVELOPEZ");
    EXPECT_EQ(m_metrics.m_universes.back(), "qa00");
}

TEST_F(PlayerGame, TheGameStateQueriesAnswerFromThePlayer)
{
    // The queries are static and could still answer from a game world of an earlier test, so the
    // state is cleared first.
    CommonInterface::ClearGameState();
    EXPECT_EQ(CommonInterface::GetCurrentLevel(), 0) << "no game world yet";
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    m_mgr->OnSessionStarted();
    // The queries find the player through this world, so it must stay in scope until the last of
    // them.
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    Player()->AddXp(260);
    EXPECT_EQ(CommonInterface::GetCurrentLevel(), 3);
    EXPECT_EQ(CommonInterface::GetCurrentSession(), 1);
    EXPECT_EQ(CommonInterface::GetSpenderRank(), CPlayerDef::ePlancton);
    // Without a stadium the answer is -1 and not 0, so a caller can tell a missing building from a
    // level.
    EXPECT_EQ(CommonInterface::GetStadiumLevel(), -1) << "the city holds no stadium yet";
    EXPECT_EQ(CommonInterface::GetPlayerData(), Player());
    ASSERT_NE(CommonInterface::GetPlayerStats(), nullptr);
    // A new game already counts 50 gems as obtained, though nothing was earned in this test.
    EXPECT_EQ(CommonInterface::GetPlayerStats()->gemsObtained, 50);
}
TEST_F(PlayerGame, AUniverseChangeSavesTheGameWhenTheMailboxStartChangedIt)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    for (const char* type : {"mailInbox", "internalMailOCC"})
        m_server->RegisterEntityType(type, false, false);
    cJSON* json = cJSON_Parse("{\"servers\":[{\"id\":\"es03\",\"language\":1}]}");
    CServersConfig servers;
    servers.LoadFromSnapshot(DataReader::HandlerOf(json));
    // Can be deleted straight away only because the configuration keeps nothing that points into
    // it.
    cJSON_Delete(json);
    // The instance is a local variable, so it is taken back at the end of the test before the
    // object goes out of scope.
    CServersConfig::SetInstance(&servers);
    ASSERT_TRUE(Settle(m_server->CreateEntity(
        "internalMailOCC", "{\"universe\":\"es03\",\"mails\":[{\"id\":4,\"from\":\"Kestrova\",\"subject\":\"News\","
                           "\"text\":\"Hi\",\"type\":3,\"gifts\":\"5001,1\"}]}",
        nullptr)));
    // Operator mails are read on a hosted backend only.
    m_server->m_serverType = 1;
    CMailMgrData* mailbox = m_mgr->GetMainData()->GetMailMgr();
    // The game service's frames: the server and the mailbox's queue.
    const auto change = [&]
    {
        // Each call uses a fresh spy and turns the server and the mailbox by hand until the answer
        // comes. After 400 rounds without one it gives up and reports failure, so a stuck change
        // cannot hang the test.
        testsupport::SSpy spy;
        m_mgr->ChangeUniverse("es03")->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        for (int i = 0; i < 400 && !spy.Fired(); ++i)
        {
            m_server->Update();
            mailbox->Update();
        }
        return spy.Succeeded();
    };
    // Creating the game has already written this entity, so the later checks compare with this
    // count and not with zero.
    const int saves = m_server->m_changesOf["mainData"];
    ASSERT_TRUE(change());
    // The id of the copied mail is kept as a marker, and a later start copies only what is new
    // compared with it.
    EXPECT_EQ(mailbox->GetLastInternalMailCloned(), "4");
    EXPECT_FALSE(mailbox->HasUnsavedChanges());
    EXPECT_EQ(m_server->m_changesOf["mainData"], saves + 1) << "saved once the copy was made";
    // Reads the stored text itself, which proves that the marker was part of the save and not only
    // set in memory.
    EXPECT_NE(m_store.GetStringForKey("mainData", "").find("\"lastInternalMailCloned\":\"4\""), std::string::npos);

    // Nothing new to copy: nothing to save.
    ASSERT_TRUE(change());
    // The second change finds mail 4 already copied, so the mailbox has no changes and the count
    // stays where the first change left it.
    EXPECT_EQ(m_server->m_changesOf["mainData"], saves + 1);
    CServersConfig::SetInstance(nullptr);
}
} // namespace
