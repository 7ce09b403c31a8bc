// CBuildingData: one building of the city. Only what the player's task requisites read so far:
// its level and the task records it holds (owned), found by task definition. Building records
// come with the city.
#pragma once

#include "data/GameObjectData.h"

#include <vector>

class CTaskData;

class CBuildingData : public CGameObjectData
{
public:
    CBuildingData() = default;
    ~CBuildingData() override;

    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    // Takes ownership.
    void AddTask(CTaskData* task);
    // The task of that definition, or null.
    CTaskData* GetTaskDataById(int taskDefId) const;

private:
    int m_level = 1;
    std::vector<CTaskData*> m_tasks;
};
