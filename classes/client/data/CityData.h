// CCityData: the city (buildings, tasks and the city's managers). Only the base record so far,
// and what the player's data asks of it: the city holds no building, no research and no
// manager record yet, and answers as such.
#pragma once

#include "data/GameObjectData.h"

#include "system/core/VexaEvent.h"

class CBuildingData;
class CQuestMgrData;
class CTaskData;
class CTaskMgrData;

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

    // The building of that definition with the highest level, or null.
    const CBuildingData* FindBuildingByDefId(int buildingDefId) const
    {
        (void)buildingDefId;
        return nullptr;
    }
    // A research has reached the level (a level of 0 or less needs no research).
    bool CheckTech(int techId, int level) const
    {
        (void)techId;
        return level <= 0;
    }
    // The managers' records, null while the city holds none.
    CQuestMgrData* GetQuestMgrData() const { return nullptr; }
    CTaskMgrData* GetTaskMgrData() const { return nullptr; }
};
