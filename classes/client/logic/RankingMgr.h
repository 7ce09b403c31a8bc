// The rankings at run time, created by the game world with an empty record. The ranking loads
// and positions come with the rankings' own logic.
#pragma once

#include "system/core/GameObject.h"

class CRankingMgr : public CGameObject
{
public:
    CRankingMgr() = default;
    ~CRankingMgr() override = default;
};
