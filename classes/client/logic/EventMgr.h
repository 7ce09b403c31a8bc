// CEventMgr: the timed events of the city. Only the object the city creates over its record so
// far; the events themselves come later.
#pragma once

#include "system/core/GameObject.h"

class CEventMgr : public CGameObject
{
public:
    // The game world's city's, or null.
    static CEventMgr* GetInstance();
    ~CEventMgr() override { End(); }
};
