// CAssociationMgrData: the player's association state; only the base record so far.
#pragma once

#include "data/GameObjectData.h"

class CAssociationMgrData : public CGameObjectData
{
public:
    CAssociationMgrData() = default;
    ~CAssociationMgrData() override { End(); }
};
