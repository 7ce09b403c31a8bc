// The daily bonus on the loopback backend: the reward writes the player's own public profile and
// ranking entry, which a second player then reads; that second player's forged write of the
// first one's ranking entry is refused with 403 and changes nothing.
#include "RestPlayersSupport.h"

#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/commands/GameCmdDailyBonus.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "server/VexaStorageMgr.h"

#include <gtest/gtest.h>

namespace
{
using namespace restplayers;

class DailyBonusRestTest : public RestPlayersTest
{
protected:
    DailyBonusRestTest() : RestPlayersTest("dailybonus") {}
};

TEST_F(DailyBonusRestTest, TheBonusPublishesThePlayersOwnRecordsAndAnotherPlayersForgedRankingWriteIsRefused)
{
    const SPlayer first = NewPlayer("dev-bonus-first");
    ASSERT_NE(m_mgr->GetSharedProfile(), nullptr);
    ASSERT_NE(m_mgr->GetRankingEntity(), nullptr);
    CGameCmdModifyPlayer::TInitInfo gain;
    gain.leaguePoints = 40;
    gain.prestige = 25;
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdModifyPlayer>(gain)));
    CGamePlayerData* player = m_mgr->GetGameWorldData()->GetPlayerData();
    const int keys = player->GetItemAmount(CGamePlayerData::eItemDailyReward);
    // The popup's save goes through the game's host; here the data manager saves it.
    ASSERT_TRUE(RunCommand(m_cmds.RunCommand<CGameCmdGiveDailyBonus>(CGameCommand::TInitInfoBase())));
    EXPECT_EQ(player->GetItemAmount(CGamePlayerData::eItemDailyReward), keys + 1);
    ASSERT_TRUE(Succeeds(m_mgr->SaveGameData(true)));
    const int points = player->GetLeaguePoints();
    const int prestige = player->GetPrestige();
    ASSERT_EQ(points, 40);

    const SPlayer second = NewPlayer("dev-bonus-second");
    ASSERT_NE(second.user, first.user);
    auto profile = Load<CSharedProfileData>("sharedProfile", first);
    EXPECT_EQ(profile->GetLeaguePoints(), points);
    EXPECT_EQ(profile->GetPrestige(), prestige);
    auto ranking = Load<CRankingEntity>("rankingEntity", first);
    EXPECT_EQ(ranking->GetLeaguePoints(), points);
    EXPECT_EQ(ranking->GetPopularityPoints(), profile->CalcPopularity());

    ranking->UpdateLeaguePoints(99999);
    const testsupport::SSpy forged =
        Pump(m_mgr->GetStorageMgr()->SaveEntity("rankingEntity", first.mainData, ranking.get(), nullptr));
    EXPECT_FALSE(forged.Succeeded());
    EXPECT_EQ(forged.m_nError, 403) << "only the player writes his ranking entry";
    EXPECT_EQ(Load<CRankingEntity>("rankingEntity", first)->GetLeaguePoints(), points) << "nothing changed";
}
} // namespace
