// CBulletinMgr: the city's news ticker and the local notifications scheduled in the background.
// Only the object the city creates last (it is not saved) so far; the ticker and notifications
// come later.
#pragma once

#include "system/core/GameObject.h"

class CBulletinMgr : public CGameObject
{
public:
    // Carries no record.
    struct TInitInfo : CGameObject::TInitInfoBase
    {
    };

    // The game world's city's, or null.
    static CBulletinMgr* GetInstance();
    ~CBulletinMgr() override { End(); }
};
