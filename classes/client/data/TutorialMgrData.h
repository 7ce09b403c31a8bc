// CTutorialMgrData: the saved state of the tutorial. Only the record the city keeps under
// "tutoMgr" so far: its base keys.
#pragma once

#include "data/GameObjectData.h"

class CTutorialMgrData : public CGameObjectData
{
public:
    ~CTutorialMgrData() override { End(); }
};
