#include "data/BuildingData.h"

#include "data/TaskData.h"

CBuildingData::~CBuildingData()
{
    End();
    for (CTaskData* task : m_tasks)
        delete task;
}

void CBuildingData::AddTask(CTaskData* task)
{
    if (task != nullptr)
        m_tasks.push_back(task);
}

CTaskData* CBuildingData::GetTaskDataById(int taskDefId) const
{
    for (CTaskData* task : m_tasks)
    {
        if (task->GetDefID() == taskDefId)
            return task;
    }
    return nullptr;
}
