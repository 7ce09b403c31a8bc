// The player's data inside the game on the local emulated backend: a server save checks the
// daily reward, a universe change the spender rank, and the game-state queries answer from the
// player.
#include "PlayerTestSupport.h"

#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "logic/OffersMgr.h"
#include "system/CommonInterface.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
class PlayerGame : public PlayerDataTest
{
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        UseLocalBackend(m_store, [] { return PlayerDataTest::Now(); });
    }
    void TearDown() override
    {
        ReleaseLocalBackend();
        PlayerDataTest::TearDown();
    }
    CGamePlayerData* Player() { return m_mgr->GetGameWorldData()->GetPlayerData(); }

    MemoryStore m_store;
};

TEST_F(PlayerGame, AServerSaveChecksTheDailyReward)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    EXPECT_FALSE(Player()->IsRewardReady());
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
    ASSERT_TRUE(Succeeds(m_mgr->ChangeUniverse("qa00")));
    EXPECT_EQ(Player()->GetPremiumRank(), CPlayerDef::eDevelopez);
    EXPECT_EQ(m_metrics.m_ranks.back(), "DEVELOPEZ");
}

TEST_F(PlayerGame, TheGameStateQueriesAnswerFromThePlayer)
{
    CommonInterface::ClearGameState();
    EXPECT_EQ(CommonInterface::GetCurrentLevel(), 0) << "no game world yet";
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    m_mgr->OnSessionStarted();
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    Player()->AddXp(260);
    EXPECT_EQ(CommonInterface::GetCurrentLevel(), 3);
    EXPECT_EQ(CommonInterface::GetCurrentSession(), 1);
    EXPECT_EQ(CommonInterface::GetSpenderRank(), CPlayerDef::ePlancton);
    EXPECT_EQ(CommonInterface::GetStadiumLevel(), -1) << "the city holds no stadium yet";
    EXPECT_EQ(CommonInterface::GetPlayerData(), Player());
    ASSERT_NE(CommonInterface::GetPlayerStats(), nullptr);
    EXPECT_EQ(CommonInterface::GetPlayerStats()->gemsObtained, 50);
}
} // namespace
