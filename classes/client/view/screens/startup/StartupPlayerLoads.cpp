/*
 * Starts one numbered load of player data and reports who owns the latent result. The caller
 * counts through the indices, takes the name for its messages from the same number, and waits on
 * the result when there is one. A load that cannot start leaves the result null and gives the
 * reason instead.
 */
#include "view/screens/startup/StartupPlayerLoads.h"

#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "logic/AssociationMgr.h"
#include "logic/DuelMgr.h"
#include "logic/EventMgr.h"
#include "logic/RankingMgr.h"
#include "system/ServersConfig.h"

namespace
{
// The position in this table is the load's number, so the order must match the cases in Start:
// entry 4, the duel reports, belongs to case 4. Changing one side alone would log the wrong name.
const char* const kNames[startuploads::kLoadCount] = {
    "the league ranking", "the association",     "the card transfers",       "the association ranking",
    "the duel reports",   "the server events",   "the universe's active users", "the favourite team",
};

CGamePlayerData* PlayerData()
{
    // Each step may be missing early in the start-up, so a null at any of them ends in a null
    // player.
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}
} // namespace

namespace startuploads
{
const char* Name(int index)
{
    return index >= 0 && index < kLoadCount ? kNames[index] : "";
}

SLoad Start(int index, const std::string& universe)
{
    // The defaults describe a load that did not start. The owner then still reads eOwnerSystem, so
    // it means something only when the result is set.
    SLoad load;
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    switch (index)
    {
    case 0:
    case 3:
        if (CRankingMgr* rankings = CRankingMgr::GetInstance())
        {
            load.result = index == 0 ? rankings->LoadLeagueRanking() : rankings->LoadAssocsRanking();
            load.owner = eOwnerService;
        }
        else
            load.why = "no ranking manager";
        break;
    case 1:
    case 2:
        if (associations == nullptr)
            load.why = "no association manager";
        else if (!associations->IsInAssociation())
            load.why = "the player belongs to no association";
        else
        {
            // Both arms are cast to the common base because a conditional expression needs a
            // single type.
            load.result = index == 1 ? static_cast<CVexaLatentObject*>(associations->LoadPlayerAssocData())
                                     : static_cast<CVexaLatentObject*>(associations->LoadPlayerTransfers());
            load.owner = eOwnerService;
        }
        break;
    case 4:
        if (CDuelMgr* duels = CDuelMgr::GetInstance())
        {
            load.result = duels->LoadDuelReports();
            load.owner = eOwnerService;
        }
        else
            load.why = "no duel manager";
        break;
    case 6:
        if (CServersConfig* servers = CServersConfig::GetInstance())
        {
            // The only load that uses the universe argument.
            load.result = servers->RecalcActiveUsers(universe);
            load.owner = eOwnerSystem;
        }
        else
            load.why = "no servers configuration";
        break;
    case 7:
        if (CGamePlayerData* player = PlayerData())
        {
            load.result = player->LoadPlayerFavTeam();
            load.owner = eOwnerDataMgr;
        }
        else
            load.why = "no player data";
        break;
    case 5:
        if (CEventMgr* events = CEventMgr::GetInstance())
        {
            load.result = events->Start();
            load.owner = eOwnerCommand;
        }
        else
            load.why = "no event manager";
        break;
    default:
        load.why = "no such load";
        break;
    }
    return load;
}
} // namespace startuploads
