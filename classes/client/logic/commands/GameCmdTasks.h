// The task commands: start a task (InitTask), finish one (FinishTask), and pay a shop's passive
// income (GiveReward). Local commands on the city's task manager data and buildings.
//
//   CGameCmdInitTask::TInitInfo info;
//   info.startInfo.reset(new CTaskData::TStartInfo(task->GetDataID(), false));
//   CGameCmdMgr::GetInstance()->RunCommand<CGameCmdInitTask>(info);
#pragma once

#include "data/TaskData.h"
#include "logic/GameCommand.h"

#include <memory>

class CTaskData;

class CGameCmdInitTask : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        // The caller's record; the command starts the task with its own copy.
        std::unique_ptr<CTaskData::TStartInfo> startInfo;
    };

    bool Init(const TInitInfoBase& info) override;
    // The task's own CanStart with the start record.
    bool CanExecute() const override;
    // Fails (-1) when the task manager data started nothing.
    void DoExecute() override;

    CTaskData* GetTask() const { return m_task; }

private:
    std::unique_ptr<CTaskData::TStartInfo> m_startInfo;
    CTaskData* m_task = nullptr;
};

class CGameCmdFinishTask : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int taskDataID = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // Finishes the task and rechecks the root quests; fails (-1) for a task in no area.
    void DoExecute() override;

private:
    int m_taskDataID = -1;
};

class CGameCmdGiveReward : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int buildingDataID = -1;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        // The coins the building paid.
        int coins = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // The building's passive income; fails (-1) for a building that does not stand.
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    int m_buildingDataID = -1;
    TCmdResult m_result;
};
