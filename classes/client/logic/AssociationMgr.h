// The associations at run time, created by the game world over the association state. The
// player's association, its members and the social-notification links come with the
// associations' own logic; until then the player belongs to none.
#pragma once

#include "system/core/GameObject.h"

class CAssociationMgrData;
class CAssociationData;

class CAssociationMgr : public CGameObject
{
public:
    CAssociationMgr() = default;
    ~CAssociationMgr() override = default;

    CAssociationMgrData* GetAssociationMgrData() const;
    // The player's association; null while the player has none (always, in this build).
    CAssociationData* GetPlayerAssoc() const { return nullptr; }
};
