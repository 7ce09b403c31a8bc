// CHintsMgr: creates hints as their conditions arise. Only the object the city creates over the
// hint state so far; the hints' conditions come later.
#pragma once

#include "system/core/GameObject.h"

class CHintsMgr : public CGameObject
{
public:
    // The game world's city's, or null.
    static CHintsMgr* GetInstance();
    ~CHintsMgr() override { End(); }
};
