// CTaskMgr: finishes the city's tasks whose time is up. Tasks only record their times; once per
// game second the manager walks the running tasks, area by area and each area in start order,
// and runs the FinishTask command for every complete one; an acceleration that completes a
// task finishes it at once. The city owns it.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

class CTaskData;
class CTaskMgrData;

class CTaskMgr : public CGameObject
{
public:
    // The game world's city's task manager, or null.
    static CTaskMgr* GetInstance();

    CTaskMgr() = default;
    ~CTaskMgr() override;

    // Ticks and follows the city's accelerations.
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Tick() override;

    CTaskMgrData* GetTaskMgrData() const;
    void OnAcceleratedTask(const CTaskData* task);

private:
    static void _RunFinish(const CTaskData* task);

    TVexaEvent<const CTaskData>::TLink m_acceleratedLink;
};
