/*
 * Starts and finishes tasks and pays out a building's periodic reward, leaving the work itself to
 * the city data. Init keeps ids or a copy of the start record, and DoExecute fails the command
 * when its target cannot be found or a task call is refused; otherwise it ends in the base class's
 * DoExecute.
 */
#include "logic/commands/GameCmdTasks.h"

#include "data/BuildingData.h"
#include "data/CityServices.h"
#include "data/CityData.h"
#include "data/TaskMgrData.h"


// --- InitTask ---------------------------------------------------------------------------------

bool CGameCmdInitTask::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // The command holds its own clone, so the caller's record need not outlive Init. Without a
    // start record m_task stays null too, and CanExecute refuses before it asks CanStart.
    m_startInfo.reset(record != nullptr && record->startInfo != nullptr ? record->startInfo->Clone() : nullptr);
    m_task = m_startInfo != nullptr ? dynamic_cast<CTaskData*>(CityServices::FindOwnData(m_startInfo->taskID)) : nullptr;
    return IsInitialised();
}

bool CGameCmdInitTask::CanExecute() const
{
    return m_task != nullptr && m_task->CanStart(m_startInfo.get());
}

// The release comes last in the condition: with no task manager or no task, the record stays with
// this command and is deleted with it.
void CGameCmdInitTask::DoExecute()
{
    CTaskMgrData* tasks = CityServices::TaskMgrData();
    // The task manager data takes the record (and deletes it) whether it starts the task or not.
    if (tasks == nullptr || m_task == nullptr || !tasks->InitTask(m_task, m_startInfo.release()))
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    CGameCommand::DoExecute();
}

// --- FinishTask -------------------------------------------------------------------------------

bool CGameCmdFinishTask::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_taskDataID = record != nullptr ? record->taskDataID : -1;
    return IsInitialised();
}

void CGameCmdFinishTask::DoExecute()
{
    CTaskMgrData* tasks = CityServices::TaskMgrData();
    // Looked up only now, so a task that went away after Init makes the command fail.
    CTaskData* task = dynamic_cast<CTaskData*>(CityServices::FindOwnData(m_taskDataID));
    if (tasks == nullptr || task == nullptr || !tasks->FinishTask(task))
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    CityServices::CheckRootQuests();
    CGameCommand::DoExecute();
}

// --- GiveReward -------------------------------------------------------------------------------

bool CGameCmdGiveReward::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_buildingDataID = record != nullptr ? record->buildingDataID : -1;
    // Reset here so that an execution that finds no building reports 0 coins.
    m_result.coins = 0;
    return IsInitialised();
}

void CGameCmdGiveReward::DoExecute()
{
    CCityData* city = CityServices::City();
    CBuildingData* building = city != nullptr ? city->GetBuildingDataByID(m_buildingDataID) : nullptr;
    if (building == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    m_result.coins = building->GivePeriodicReward();
    CGameCommand::DoExecute();
}
