// CChampionshipMgrData: the saved state of the championships (leagues, challenges, matches,
// duels). Only the record the city keeps under "champMgr" so far: its base keys.
#pragma once

#include "data/GameObjectData.h"

class CChampionshipMgrData : public CGameObjectData
{
public:
    ~CChampionshipMgrData() override { End(); }
};
