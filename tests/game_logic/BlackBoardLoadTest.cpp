// What other players wrote into the player's blackboard reaches the player's state at load: the
// association's id and the completed sponsor invitations; and one they wrote that does not read
// as a blackboard never keeps the owner's game from loading.
#include "GameTestSupport.h"

#include "data/AssociationMgrData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "support/LogCapture.h"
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
// The player's own blackboard asked for through the lookups (a mail to himself pushes in his
// language) is the one the game holds: a second copy loaded from the backend would register under
// the player with the id his own takes.
TEST_F(BlackBoardLoadTest, ThePlayersOwnBlackboardAskedForIsTheOneTheGameHolds)
{
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    CGameCmdMgr commands;
    ASSERT_TRUE(commands.Init(CGameCmdMgr::TInitInfo()));
    commands.Start();
    CChampionshipMgr lookups;
    testsupport::LogCapture log;
    CChampionshipLookups::TBlackBoardResult* asked = lookups.GetMPBlackBoardData(m_user, m_mgr->GetMainDataID());
    for (int i = 0; i < 400 && asked->IsPending(); ++i)
    {
        Frames(1);
        commands.Update();
    }
    ASSERT_TRUE(asked->IsSucceeded());
    EXPECT_EQ(asked->GetResult(), m_mgr->GetMPBlackBoard());
    EXPECT_FALSE(log.Contains("RegisterObjData"));
    lookups.End();
    commands.End();
}

// Everyone writes the blackboard: one that is not a blackboard is set aside, a fresh one takes
// its place under the stored version and is written over the forged one at once, so the other
// players stop reading the forgery before the owner's next save.
TEST_F(BlackBoardLoadTest, AForgedBlackboardIsSetAsideAndTheOwnersGameLoads)
{
    const struct
    {
        const char* name;
        const char* body;
    } forged[] = {
        {"another object type", R"({"OBJTYPE":999,"userId":"u-9","association":"as-1",)"},
        {"an object type that is a text", R"({"OBJTYPE":"mpBlackBoard","userId":"u-9",)"},
        {"a data version that is a text", R"({"VERSION_DATA":"new","userId":"u-9",)"},
    };
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international00")));
    const std::string id = m_mgr->GetMainDataID();
    int version = 40;
    for (const auto& f : forged)
    {
        SCOPED_TRACE(f.name);
        // Written through the backend as another player would.
        const std::string body = std::string(f.body) + R"("version":)" + std::to_string(++version) + "}";
        ASSERT_TRUE(Succeeds(m_server->ChangeEntity("mpBlackBoard", id, body)));
        testsupport::LogCapture log;
        ASSERT_TRUE(Succeeds(m_mgr->LoadGameData(true))) << "the owner's game loads";
        EXPECT_TRUE(log.Contains("does not read as one; it is set aside and a fresh one is used"));
        CMPBlackBoardData* board = m_mgr->GetMPBlackBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->GetAssocID(), "");
        // Written over the forged one before any save of the game.
        const auto* stored = m_server->FindEntity("mpBlackBoard", id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->m_strData.find("u-9"), std::string::npos) << stored->m_strData;
        EXPECT_FALSE(board->IsChanged());
        ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
        // The next load reads it.
        log.Clear();
        ASSERT_TRUE(Succeeds(m_mgr->LoadGameData(true)));
        EXPECT_FALSE(log.Contains("set aside"));
        version = m_mgr->GetMPBlackBoard()->GetVersion();
    }
}
} // namespace
