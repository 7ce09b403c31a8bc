// CTaskMgrData: the city's running tasks, grouped in task areas (one per family of task types,
// plus area 7 for every premium run). Tasks start and finish only through it; it also spreads a
// power-up over the running tasks it reaches. The building records own the tasks.
#pragma once

#include "content/TaskDefs.h"
#include "data/GameObjectData.h"
#include "data/TaskData.h"

#include <map>
#include <set>
#include <vector>

class CModifierDef;

class CTaskMgrData : public CGameObjectData
{
public:
    enum ETaskAreaType
    {
        eAreaConstruction = 0,
        eAreaResearch = 1,
        eAreaPartners = 2,
        eAreaShop = 3,
        eAreaTraining = 4,
        eAreaScouting = 5,
        eAreaGeneric = 6,
        eAreaPremium = 7
    };
    static const int kNumAreas = 8;

    // One area: the task types it runs and its running tasks in start order ("area", "active").
    struct TTaskAreaData : public IStorableObject
    {
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        // Reads "area" only: the task ids are resolved by the task manager data's load.
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        int area = -1;
        std::set<int> taskTypes;
        std::vector<CTaskData*> tasks;
    };

    CTaskMgrData();
    ~CTaskMgrData() override;

    void End() override;
    // "taskAreas": every area with a running task, in area order.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Tasks that are gone or no longer ok are dropped (the latter aborted).
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Takes ownership of info and deletes it on every path. True when the task started; a
    // missing task, a task type without an area or an unknown type starts nothing.
    bool InitTask(CTaskData* task, CTaskData::TStartInfo* info);
    // False (and the task keeps its run) when no area holds the task.
    bool FinishTask(CTaskData* task);
    // Ends a run without its rewards or finish work and unregisters it (a demolition ends what
    // runs in its building so); false when no area holds the task.
    bool CancelTask(CTaskData* task);
    // Gives the modifier's time bonus to every running non-premium task it reaches.
    void ApplyPowerup(const CModifierDef* modifier, int start, int duration);
    // Whether some area other than the premium one runs the type (2 and 11 have none).
    static bool HasAreaForType(int taskType);
    // Whether a modifier shortens tasks of that type.
    static bool ModifierReaches(const CModifierDef* modifier, int taskType);

    TTaskAreaData* FindTaskAreaByTask(const CTaskData* task);
    const TTaskAreaData* FindTaskAreaByTaskType(int taskType) const;
    TTaskAreaData* FindTaskAreaByTaskType(int taskType);
    // Every area 0-7 exists; null outside that range.
    const TTaskAreaData* GetTaskAreaByType(int area) const;
    TTaskAreaData* GetTaskAreaByType(int area);
    const CTaskData* FindActiveTaskByArea(int area, std::vector<const CTaskData*>* out) const;
    // The running tasks of the type in its area, then the premium ones of that type.
    CTaskData* FindActiveTasksByType(int taskType, std::vector<CTaskData*>* out) const;
    static void PlayTaskTypeSound(int taskType);

    const std::map<int, TTaskAreaData>& GetAreas() const { return m_areas; }
    // The non-premium running tasks, in start order (rebuilt from the areas after a load).
    const std::vector<CTaskData*>& GetActiveTasks() const { return m_activeTasks; }

private:
    void _ClearRuns();

    std::map<int, TTaskAreaData> m_areas;
    std::vector<CTaskData*> m_activeTasks;
};
