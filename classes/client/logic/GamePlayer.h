// The local player at run time, held by the game world over the player's data. The cards, the
// team, the badges and the player's periodic work come with the player's own logic; so far it
// only carries its data.
#pragma once

#include "system/core/GameObject.h"

class CGamePlayerData;

class CGamePlayer : public CGameObject
{
public:
    // The game world's player; null when no game world exists.
    static CGamePlayer* GetInstance();

    CGamePlayer() = default;
    ~CGamePlayer() override = default;

    // The player's data; null before Init.
    CGamePlayerData* GetPlayerData() const;
};
