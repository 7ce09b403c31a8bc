/*
 * Pays the daily reward first, then passes its effects on to whichever of the duel manager,
 * blackboard, shared profile and ranking are loaded, in one run without waiting for a server.
 */
#include "logic/commands/GameCmdDailyBonus.h"

#include "data/DuelMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/commands/GameCmdConventions.h"

bool CGameCmdGiveDailyBonus::CanExecute() const
{
    return IsInitialised() && GameCmd::Player() != nullptr;
}

void CGameCmdGiveDailyBonus::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    player->GiveDailyReward();
    if (CDuelMgrData* duels = CDuelMgrData::GetPlayers())
        duels->ResetDailyDuels();
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (data != nullptr)
    {
        if (CMPBlackBoardData* board = data->GetMPBlackBoard())
            board->ResetDuelDayReports();
        CSharedProfileData* profile = data->GetSharedProfile();
        CRankingEntity* ranking = data->GetRankingEntity();
        if (profile != nullptr)
        {
            // Points and prestige are read after GiveDailyReward, so a change it makes to them
            // reaches the records.
            profile->UpdateLeaguePoints(player->GetLeaguePoints());
            profile->UpdatePrestige(player->GetPrestige());
        }
        if (ranking != nullptr)
        {
            ranking->UpdateLeaguePoints(player->GetLeaguePoints());
            // Popularity is worked out from the profile just updated, so the ranking gets none
            // without a profile.
            if (profile != nullptr)
                ranking->UpdatePopularity(profile->CalcPopularity());
        }
    }
    ChangeState(eStateExecuted, -1);
}
