// CEventMgrData: the saved state of the timed events. Only the record the city keeps under
// "eventMgr" so far: its base keys.
#pragma once

#include "data/GameObjectData.h"

class CEventMgrData : public CGameObjectData
{
public:
    ~CEventMgrData() override { End(); }
};
