// CCityData: the city (buildings, tasks and the city's managers); only the base record so far.
#pragma once

#include "data/GameObjectData.h"

#include "system/core/VexaEvent.h"

class CTaskData;

class CCityData : public CGameObjectData
{
public:
    struct TEvents
    {
        // A running task was sped up (an accelerator used on it).
        TVexaEvent<const CTaskData> eOnTaskAccelerated;
    };
    static TEvents ms_events;

    CCityData() = default;
    ~CCityData() override { End(); }

    // Checks the city after a load; nothing to check in the base record.
    void CheckOnLoad() {}
};
