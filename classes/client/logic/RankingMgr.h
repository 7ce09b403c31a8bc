// The rankings at run time, created by the game world with an empty record. The ranking loads
// and positions come with the rankings' own logic; the association position is read from where
// that logic keeps it.
#pragma once

#include "system/core/GameObject.h"

class CRankingMgr : public CGameObject
{
public:
    // The key-value store key of the association's last ranking position.
    static constexpr const char* kAssocPositionKey = "posRankingAssoc";

    CRankingMgr() = default;
    ~CRankingMgr() override = default;

    // The game world's manager, or null.
    static CRankingMgr* GetInstance();
    // The association's stored ranking position; -1 when none is stored (or no store).
    static int GetAssocPosition();
};
