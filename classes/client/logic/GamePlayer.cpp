#include "logic/GamePlayer.h"

#include "data/GamePlayerData.h"
#include "logic/GameWorld.h"

CGamePlayer* CGamePlayer::GetInstance()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetPlayer() : nullptr;
}

CGamePlayerData* CGamePlayer::GetPlayerData() const
{
    return dynamic_cast<CGamePlayerData*>(GetData());
}

std::string CGamePlayer::GetTeamName() const
{
    const CGamePlayerData* player = GetPlayerData();
    return player != nullptr ? player->GetProfile().teamName : std::string();
}

CVexaLatentObject* CGamePlayer::ChangeTeamName(const std::string&)
{
    // Without a rename item there is nothing to pay with; with one, the profile change command
    // that renames the club does not exist yet.
    return nullptr;
}

int CGamePlayer::GetPowerupNewAmount(int itemId) const
{
    auto it = m_powerupNewAmounts.find(itemId);
    return it != m_powerupNewAmounts.end() ? it->second : 0;
}
