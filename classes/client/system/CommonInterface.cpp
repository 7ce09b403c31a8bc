/*
 * Answers questions about the running game by walking from the singletons to the data and giving a
 * neutral value as soon as a link is null. Four of the integer questions pass their result through
 * Ask, which prefers a replacement held in g_state. The day count and the e-mail check ask the
 * server client directly, so SetGameState does not affect them.
 */
#include "system/CommonInterface.h"

#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/GamePlayerData.h"
#include "logic/GamePlayer.h"
#include "server/UserInfo.h"
#include "server/VexaServer.h"

namespace
{
CommonInterface::SGameState g_state;

// An empty std::function must not be called (it throws), so it selects the game's own answer.
int Ask(const std::function<int()>& query, int answer)
{
    return query ? query() : answer;
}
} // namespace

namespace CommonInterface
{
CGamePlayerData* GetPlayerData()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}

// The pointer leads into the player's data, so it must not be kept beyond the life of that data.
const SPlayerStats* GetPlayerStats()
{
    const CGamePlayerData* player = GetPlayerData();
    return player != nullptr ? &player->GetStats() : nullptr;
}

const CMainData::SGameStats* GetGameStats()
{
    const CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CMainData* main = mgr != nullptr ? mgr->GetMainData() : nullptr;
    return main != nullptr ? &main->GetGameStats() : nullptr;
}

// Replaces all four answers at once: a member left empty here drops a replacement set earlier.
void SetGameState(const SGameState& state)
{
    g_state = state;
}

void ClearGameState()
{
    g_state = SGameState();
}

int GetCurrentSession()
{
    const CMainData::SGameStats* stats = GetGameStats();
    return Ask(g_state.sessionsStarted, stats != nullptr ? stats->numSessionsStarted : 0);
}

int GetCurrentLevel()
{
    const CGamePlayerData* player = GetPlayerData();
    return Ask(g_state.currentLevel, player != nullptr ? player->GetLevel() : 0);
}

int GetStadiumLevel()
{
    const CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    const CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    // Stays -1 without a city or a matching building, which keeps "no stadium" apart from level 0.
    int level = -1;
    if (city != nullptr)
    {
        // The first building of type 0 in the city's order.
        for (const CBuildingData* building : city->GetBuildings())
        {
            if (building->GetBuildingType() == CBuildingData::eTypeStadium)
            {
                level = building->GetLevel();
                break;
            }
        }
    }
    return Ask(g_state.stadiumLevel, level);
}

int GetSpenderRank()
{
    const CGamePlayerData* player = GetPlayerData();
    return Ask(g_state.spenderRank, player != nullptr ? player->GetPremiumRank() : 0);
}

int DaysSinceCreation()
{
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
        return 0;
    const long long now = server->GetCurrentTimestamp();
    const long long created = server->GetLoggedUserInfo().m_uCreatedAt;
    // An unknown creation time (0, as the local backend's users have) is no answer; counting
    // from 1970 would make every account decades old.
    if (created == 0 || now < created)
        return 0;
    // Both times are in seconds and the division drops the part day: 172799 seconds give 1, 172800
    // give 2.
    return static_cast<int>((now - created) / 86400);
}

bool Is_KVA_Account()
{
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
        return false;
    return server->GetLoggedUserInfo().FindAuthentication(VexaServer::CUserInfo::kAuthEmail) != nullptr;
}
} // namespace CommonInterface
