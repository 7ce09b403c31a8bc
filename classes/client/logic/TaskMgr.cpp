/*
 * Turns completed tasks into CGameCmdFinishTask commands by two routes: Tick polls the tasks of
 * every area, and OnAcceleratedTask reacts to the city's acceleration event. Both test for a
 * progress ratio of 1.0 or more and meet in _RunFinish. Init must run first, since it enables the
 * tick and makes the event link that End removes.
 */
#include "logic/TaskMgr.h"

#include "data/CityData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdTasks.h"

#include <vector>

CTaskMgr* CTaskMgr::GetInstance()
{
    CCity* city = CCity::GetInstance();
    return city != nullptr ? city->GetTaskMgr() : nullptr;
}

CTaskMgr::~CTaskMgr()
{
    CTaskMgr::End();
}

bool CTaskMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    EnableTick(true);
    m_acceleratedLink.Link(CCityData::ms_events.eOnTaskAccelerated, this, &CTaskMgr::OnAcceleratedTask);
    return IsInitialised();
}

void CTaskMgr::End()
{
    m_acceleratedLink.Unlink();
    CGameObject::End();
}

CTaskMgrData* CTaskMgr::GetTaskMgrData() const
{
    return dynamic_cast<CTaskMgrData*>(GetData());
}

void CTaskMgr::Tick()
{
    CTaskMgrData* data = GetTaskMgrData();
    if (data == nullptr)
        return;
    for (const auto& area : data->GetAreas())
    {
        // Finishing takes the task out of its area: the walk goes over a copy.
        const std::vector<CTaskData*> tasks = area.second.tasks;
        for (const CTaskData* task : tasks)
        {
            if (task->GetProgressRatio() >= 1.0f)
                _RunFinish(task);
        }
    }
}

void CTaskMgr::OnAcceleratedTask(const CTaskData* task)
{
    // An acceleration that only brings the ratio to 0.9 does nothing here; Tick finishes that task
    // later.
    if (task != nullptr && task->GetProgressRatio() >= 1.0f)
        _RunFinish(task);
}

void CTaskMgr::_RunFinish(const CTaskData* task)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Without a command manager the task stays in its area, and the next tick tries again.
    if (commands == nullptr)
        return;
    CGameCmdFinishTask::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    info.taskDataID = task->GetDataID();
    commands->RunCommand<CGameCmdFinishTask>(info);
}
