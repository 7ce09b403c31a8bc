// Two players on the loopback backend: one reads what the other published (public profile,
// team, blackboard), and both count themselves as fans of one favourite team, the second
// writer's fan added on the fresh copy after its save met the first one's.
#include "RestPlayersSupport.h"

#include "data/CardData.h"
#include "data/FavoriteTeamData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "data/TeamData.h"
#include "logic/commands/GameCmdProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace restplayers;

class PublishedRecordsRestTest : public RestPlayersTest
{
protected:
    PublishedRecordsRestTest() : RestPlayersTest("published") {}
};

TEST_F(PublishedRecordsRestTest, AnotherPlayerReadsWhatThePlayerPublished)
{
    const SPlayer first = NewPlayer("dev-first");
    ASSERT_FALSE(first.mainData.empty());
    const std::string nick = m_mgr->GetMainData()->GetNick();
    const int cards = static_cast<int>(m_mgr->GetGameWorldData()->GetPlayerData()->GetCards().size());
    const SPlayer second = NewPlayer("dev-second");
    ASSERT_NE(second.user, first.user);

    auto profile = Load<CSharedProfileData>("sharedProfile", first);
    EXPECT_EQ(profile->GetNick(), nick);
    EXPECT_EQ(profile->GetUserID(), first.user);
    EXPECT_EQ(profile->GetUniverse(), "international03");
    EXPECT_EQ(profile->GetNumCards(), cards);

    auto team = Load<CSharedTeamData>("sharedTeam", first);
    ASSERT_NE(team->GetTeam(), nullptr);
    EXPECT_EQ(team->GetTeam()->GetLineUp().size(), 11u);
    ASSERT_NE(team->GetTeam()->GetSlotCard(0), nullptr);
    EXPECT_EQ(team->GetTeam()->GetSlotCard(0)->GetDefID(), 3001);

    auto board = Load<CMPBlackBoardData>("mpBlackBoard", first);
    EXPECT_EQ(board->GetUserId(), first.user);
    EXPECT_EQ(board->GetUniverse(), "international03");
    EXPECT_GT(board->GetExpireAt(), 0.0);
}

TEST_F(PublishedRecordsRestTest, TwoFansOfOneTeamAreBothCounted)
{
    NewPlayer("dev-first");
    // The team's record, writable by every player.
    CFavoriteTeamData created;
    CFavoriteTeamData::FTInitInfo info;
    info.teamName = "Blue Harbour FC";
    info.profile.teamName = "Blue Harbour FC";
    CSharedEntityData::SEntityPermissions everyone;
    everyone.m_readWrite.push_back("ALL");
    ASSERT_TRUE(Succeeds(created.DoCreateEntity(info, &everyone)));
    const std::string id = created.GetId();
    ASSERT_FALSE(id.empty());

    CFavoriteTeamData firstCopy; // the first player's list, read before anyone joined
    ASSERT_TRUE(Succeeds(firstCopy.DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str())));

    NewPlayer("dev-second");
    CFavoriteTeamData secondCopy;
    ASSERT_TRUE(Succeeds(secondCopy.DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str())));
    CGameCmdSetFavTeam::TInitInfo join;
    join.team = &secondCopy;
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdSetFavTeam>(join)));

    LogIn("dev-first");
    // The first player's own data has no favourite yet (one player data stands for both here).
    m_mgr->GetGameWorldData()->GetPlayerData()->SetFavTeam(nullptr);
    join.team = &firstCopy; // stale: its save meets the second player's
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdSetFavTeam>(join)));
    EXPECT_EQ(firstCopy.GetFans(), 2);

    CFavoriteTeamData stored;
    ASSERT_TRUE(Succeeds(stored.DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str())));
    EXPECT_EQ(stored.GetFans(), 2);
}
} // namespace
