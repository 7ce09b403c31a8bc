// The game world builds its parts over the world data's records and takes them down with it.
#include "logic/GameWorld.h"
#include "data/AssociationMgrData.h"
#include "data/CityData.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "logic/AssociationMgr.h"
#include "logic/City.h"
#include "logic/DebugTeamEditorMgr.h"
#include "logic/GamePlayer.h"
#include "logic/RankingMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class GameWorldTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_data.Init(CGameObjectData::TInitInfo(-1, false))); }

    CGameWorldData m_data;
};

TEST_F(GameWorldTest, InitBuildsEachPartOverItsOwnRecord)
{
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, &m_data)));

    EXPECT_EQ(&world, CGameWorld::GetInstance());
    EXPECT_EQ(&m_data, world.GetWorldData());
    ASSERT_NE(nullptr, world.GetPlayer());
    EXPECT_TRUE(world.GetPlayer()->IsInitialised());
    EXPECT_EQ(m_data.GetPlayerData(), world.GetPlayer()->GetPlayerData());
    EXPECT_EQ(world.GetPlayer(), CGamePlayer::GetInstance());
    ASSERT_NE(nullptr, world.GetCity());
    EXPECT_EQ(m_data.GetCityData(), world.GetCity()->GetCityData());
    ASSERT_NE(nullptr, world.GetRankingMgr());
    EXPECT_TRUE(world.GetRankingMgr()->IsInitialised());
    EXPECT_EQ(nullptr, world.GetRankingMgr()->GetData());
    ASSERT_NE(nullptr, world.GetAssociationMgr());
    EXPECT_EQ(m_data.GetAssociationMgrData(), world.GetAssociationMgr()->GetAssociationMgrData());
    EXPECT_EQ(nullptr, world.GetAssociationMgr()->GetPlayerAssoc());
    ASSERT_NE(nullptr, world.GetDebugTeamEditorMgr());
    EXPECT_EQ(world.GetDebugTeamEditorMgr(), CDebugTeamEditorMgr::GetInstance());
    EXPECT_TRUE(world.GetDebugTeamEditorMgr()->IsReady());
    EXPECT_FALSE(world.GetDebugTeamEditorMgr()->IsActive());
}

TEST_F(GameWorldTest, EndDeletesThePartsAndCanRunTwice)
{
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, &m_data)));
    world.End();
    EXPECT_FALSE(world.IsInitialised());
    EXPECT_EQ(nullptr, world.GetPlayer());
    EXPECT_EQ(nullptr, world.GetCity());
    EXPECT_EQ(nullptr, world.GetRankingMgr());
    EXPECT_EQ(nullptr, world.GetAssociationMgr());
    EXPECT_EQ(nullptr, world.GetDebugTeamEditorMgr());
    EXPECT_EQ(nullptr, CGamePlayer::GetInstance());
    EXPECT_EQ(nullptr, CDebugTeamEditorMgr::GetInstance());
    world.End();
    // The data belongs to the main data: ending the world leaves it whole.
    EXPECT_NE(nullptr, m_data.GetPlayerData());

    // A second Init builds a fresh set over the same records.
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, &m_data)));
    EXPECT_EQ(m_data.GetPlayerData(), world.GetPlayer()->GetPlayerData());
}

TEST_F(GameWorldTest, InitWithoutWorldDataFailsAndBuildsNothing)
{
    CGamePlayerData notAWorld;
    for (CGameObjectData* data :
         {static_cast<CGameObjectData*>(nullptr), static_cast<CGameObjectData*>(&notAWorld)})
    {
        CGameWorld world;
        EXPECT_FALSE(world.Init(CGameObject::TInitInfoBase(nullptr, data)));
        EXPECT_FALSE(world.IsInitialised());
        EXPECT_EQ(nullptr, world.GetPlayer());
        EXPECT_EQ(nullptr, CGamePlayer::GetInstance());
    }
}

TEST_F(GameWorldTest, DeletingTheWorldLeavesNoInstanceBehind)
{
    {
        auto world = std::make_unique<CGameWorld>();
        ASSERT_TRUE(world->Init(CGameObject::TInitInfoBase(nullptr, &m_data)));
    }
    EXPECT_EQ(nullptr, CGameWorld::GetInstance());
    EXPECT_EQ(nullptr, CGamePlayer::GetInstance());
    EXPECT_EQ(nullptr, CDebugTeamEditorMgr::GetInstance());
}
} // namespace
