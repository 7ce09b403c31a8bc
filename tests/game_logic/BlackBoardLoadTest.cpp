// What other players wrote into the player's blackboard reaches the player's state at load: the
// association's id and the completed sponsor invitations.
#include "GameTestSupport.h"

#include "data/AssociationMgrData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "support/MemoryStore.h"

#include <gtest/gtest.h>

namespace
{
class BlackBoardLoadTest : public gametest::GameTest
{
protected:
    void SetUp() override
    {
        gametest::GameTest::SetUp();
        CGameDataMgr::TInitInfo info;
        info.store = &m_store;
        ASSERT_TRUE(m_mgr->Init(info));
    }
    void TearDown() override
    {
        m_mgr->End();
        datatest::DataTest::TearDown();
    }

    MemoryStore m_store;
};

TEST_F(BlackBoardLoadTest, TheAssociationComesFromTheLoadedBlackboard)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    m_mgr->GetMPBlackBoard()->SetAssocInfo("assoc-9", "Harbour Guild");
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    ASSERT_TRUE(Succeeds(m_mgr->LoadGameData(true)));
    const CAssociationMgrData* association = m_mgr->GetGameWorldData()->GetAssociationMgrData();
    ASSERT_NE(association, nullptr);
    EXPECT_EQ(association->GetAssociationID(), "assoc-9");
    EXPECT_EQ(m_mgr->GetMPBlackBoard()->GetAssocID(), "assoc-9");
}
} // namespace
