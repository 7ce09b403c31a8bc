// CChampionshipMgr: the leagues, challenges, matches and duels of the city. Only the object the
// city creates over its record so far; the championships themselves come later.
#pragma once

#include "system/core/GameObject.h"

class CChampionshipMgr : public CGameObject
{
public:
    // The game world's city's, or null.
    static CChampionshipMgr* GetInstance();
    ~CChampionshipMgr() override { End(); }
};
