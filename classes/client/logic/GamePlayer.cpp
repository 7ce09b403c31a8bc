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
    return std::string();
}

CVexaLatentObject* CGamePlayer::ChangeTeamName(const std::string&)
{
    // No rename item can be owned before the player's items exist.
    return nullptr;
}
