// CGamePlayerData: the player's own data (currencies, items, cards, teams, league progress); only the base
// record so far.
#pragma once

#include "data/GameObjectData.h"

class CGamePlayerData : public CGameObjectData
{
public:
    CGamePlayerData() = default;
    ~CGamePlayerData() override { End(); }
};
