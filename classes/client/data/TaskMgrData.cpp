/*
 * Starts, finishes, cancels, saves and restores the running tasks, sorting them into areas by a
 * fixed table of task types. A started task is listed in an area and, unless its run is premium,
 * also in the flat list that power-ups walk; starting, finishing and cancelling keep the two in
 * step. The lists hold plain pointers, and nothing here deletes a task. A load empties both lists,
 * turns the saved ids back into tasks through the game data manager, and then rebuilds the flat
 * list from the areas.
 */
#include "data/TaskMgrData.h"

#include "content/ItemDefs.h"
#include "data/DataReader.h"
#include "data/GameDataMgr.h"
#include "system/SoundMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cjson/cJSON.h>

namespace
{
// The task types each area runs; area 7 takes every premium run instead.
const std::map<int, std::set<int>>& AreaTypes()
{
    // A type belongs under one area only, because FindTaskAreaByTaskType returns the first match
    // in area order. The premium set stays empty so that a lookup by type cannot end there; a type
    // missing from the table can run only as premium.
    static const std::map<int, std::set<int>> types = {
        {CTaskMgrData::eAreaConstruction, {CTaskDef::eTaskConstruction, CTaskDef::eTaskDemolition}},
        {CTaskMgrData::eAreaResearch, {CTaskDef::eTaskResearch}},
        {CTaskMgrData::eAreaPartners, {CTaskDef::eTaskMarketing, CTaskDef::eTaskCommunication}},
        {CTaskMgrData::eAreaShop, {CTaskDef::eTaskShop}},
        {CTaskMgrData::eAreaTraining, {CTaskDef::eTaskTraining}},
        {CTaskMgrData::eAreaScouting, {CTaskDef::eTaskCardSearch, CTaskDef::eTaskCardHire}},
        {CTaskMgrData::eAreaGeneric, {CTaskDef::eTaskNone}},
        {CTaskMgrData::eAreaPremium, {}},
    };
    return types;
}

// Modifier ambits that reach one task type.
const int kAmbitConstruction = 3;
const int kAmbitResearch = 4;
const int kAmbitTraining = 5;
const int kAmbitScouting = 6;
// A modifier property that reaches every task.
const int kPropAllTasks = 23;
} // namespace

bool CTaskMgrData::TTaskAreaData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (handler.IsEmpty())
        return false;
    handler.SaveProperty("area", area);
    if (!tasks.empty())
    {
        // Only the ids are written, as the area does not own its tasks. An area without tasks gets
        // no "active" key at all.
        CDataSnapshot::CArrayItemHandler active = handler.SaveInnerArray("active", nullptr);
        for (const CTaskData* task : tasks)
            active.SaveElement(task->GetDataID());
    }
    return true;
}

bool CTaskMgrData::TTaskAreaData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (handler.IsEmpty())
        return false;
    // A missing number becomes -1, which matches no area, so the manager's load skips that
    // element.
    area = DataReader::ReadInt(handler, "area", -1);
    return true;
}

CTaskMgrData::CTaskMgrData()
{
    // All areas are created here and none is removed later, so pointers to them stay valid while
    // tasks come and go.
    for (const auto& entry : AreaTypes())
    {
        TTaskAreaData& area = m_areas[entry.first];
        area.area = entry.first;
        area.taskTypes = entry.second;
    }
}

CTaskMgrData::~CTaskMgrData()
{
    CTaskMgrData::End();
}

void CTaskMgrData::End()
{
    // The runs are only forgotten: no task is finished or aborted by this.
    _ClearRuns();
    CGameObjectData::End();
}

void CTaskMgrData::_ClearRuns()
{
    // The area numbers and type sets must survive, since only the constructor fills them.
    for (auto& entry : m_areas)
        entry.second.tasks.clear();
    m_activeTasks.clear();
}

bool CTaskMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler areas = handler.SaveInnerArray("taskAreas", nullptr);
    for (const auto& entry : m_areas)
    {
        // Idle areas can be left out because a load starts with every area empty.
        if (!entry.second.tasks.empty())
            areas.SaveElement(entry.second);
    }
    return true;
}

bool CTaskMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Cleared before anything is read, so that even a load that fails on an empty handler leaves
    // no task of the earlier state registered.
    _ClearRuns();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    const cJSON* areas = cJSON_GetObjectItem(handler.GetNode(), "taskAreas");
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(areas))
    {
        if (!cJSON_IsObject(element))
            continue;
        // This temporary record only carries the area number. The type set comes from the table
        // and is not read from the save.
        TTaskAreaData read;
        read.LoadFromSnapshot(DataReader::HandlerOf(element));
        TTaskAreaData* area = GetTaskAreaByType(read.area);
        if (area == nullptr)
            continue;
        std::vector<CTaskData*> tasks;
        const cJSON* active = cJSON_GetObjectItem(element, "active");
        DataReader::ForEachInt(active, [&](int id)
        {
            CTaskData* task = mgr != nullptr ? mgr->FindObjData<CTaskData>(GetOwner(), id) : nullptr;
            if (task == nullptr)
            {
                VexaLogger("WARN", "Unable to find active task data: %d", id);
                return;
            }
            // A repeated id is kept once and a task that is no longer ok is ended instead of
            // listed. Saved ids 5, 5, 8, with 8 not ok, leave just task 5 in the area.
            if (!task->IsTaskOk())
                task->Abort();
            else if (std::find(tasks.begin(), tasks.end(), task) == tasks.end())
                tasks.push_back(task);
        });
        // This replaces the list, so if two elements name the same area, the later one wins.
        area->tasks = tasks;
    }
    // Power-ups used after the load reach the tasks that survived it: every non-premium run is
    // active again, in start order.
    for (const auto& entry : m_areas)
    {
        if (entry.first == eAreaPremium)
            continue;
        for (CTaskData* task : entry.second.tasks)
        {
            if (std::find(m_activeTasks.begin(), m_activeTasks.end(), task) == m_activeTasks.end())
                m_activeTasks.push_back(task);
        }
    }
    // The areas were walked in area order, so start order has to be restored. Starts of 300 in
    // construction and 100 in both research and training give research, training, construction;
    // the stable sort keeps area order between equal times.
    std::stable_sort(m_activeTasks.begin(), m_activeTasks.end(),
                     [](const CTaskData* a, const CTaskData* b) { return a->GetStartTS() < b->GetStartTS(); });
    return loaded;
}

bool CTaskMgrData::InitTask(CTaskData* task, CTaskData::TStartInfo* info)
{
    if (task == nullptr)
    {
        delete info;
        return false;
    }
    const int type = task->GetTaskType();
    TTaskAreaData* area = nullptr;
    // Kept in a local because info is deleted before the flag is needed for the last time.
    const bool premium = info != nullptr && info->premium;
    if (premium)
        area = GetTaskAreaByType(eAreaPremium);
    else
        area = FindTaskAreaByTaskType(type);
    if (area == nullptr)
    {
        VexaLogger("WARN", "Task area not found for task type: %d", type);
        delete info;
        return false;
    }
    PlayTaskTypeSound(type);
    // The task is registered before Start runs, so start work that asks this object for running
    // tasks already finds it in its area.
    area->tasks.push_back(task);
    task->Start(info);
    delete info;
    if (!premium)
        m_activeTasks.push_back(task);
    return true;
}

bool CTaskMgrData::FinishTask(CTaskData* task)
{
    TTaskAreaData* area = FindTaskAreaByTask(task);
    if (area == nullptr)
    {
        VexaLogger("WARN", "CTaskMgrData::FinishTask - Trying to end an unregisterdTask");
        return false;
    }
    // Unregistered first: the kind's finish work may start or finish other tasks.
    area->tasks.erase(std::remove(area->tasks.begin(), area->tasks.end(), task), area->tasks.end());
    m_activeTasks.erase(std::remove(m_activeTasks.begin(), m_activeTasks.end(), task), m_activeTasks.end());
    // A task that can no longer finish (its card is gone) ends without rewards.
    if (task->IsTaskOk())
        task->Finish();
    else
        task->Abort();
    // True says that the task was registered and its run has ended, even if it was aborted rather
    // than finished.
    return true;
}

bool CTaskMgrData::CancelTask(CTaskData* task)
{
    TTaskAreaData* area = FindTaskAreaByTask(task);
    if (area == nullptr)
        return false;
    // Taken out of both lists before Abort, so that abort work which looks at the running tasks no
    // longer meets this one.
    area->tasks.erase(std::remove(area->tasks.begin(), area->tasks.end(), task), area->tasks.end());
    m_activeTasks.erase(std::remove(m_activeTasks.begin(), m_activeTasks.end(), task), m_activeTasks.end());
    task->Abort();
    return true;
}

bool CTaskMgrData::HasAreaForType(int taskType)
{
    for (const auto& entry : AreaTypes())
    {
        if (entry.second.count(taskType) != 0)
            return true;
    }
    return false;
}

bool CTaskMgrData::ModifierReaches(const CModifierDef* modifier, int taskType)
{
    if (modifier == nullptr)
        return false;
    // Tested before the ambit, so a modifier with this property reaches a task type whatever its
    // ambit says.
    if (modifier->GetProperty() == kPropAllTasks)
        return true;
    switch (modifier->GetAmbit())
    {
    // Demolition shares the construction area but is not reached by this ambit; in the same way
    // the scouting ambit reaches the card search and not the hiring.
    case kAmbitConstruction:
        return taskType == CTaskDef::eTaskConstruction;
    case kAmbitResearch:
        return taskType == CTaskDef::eTaskResearch;
    case kAmbitScouting:
        return taskType == CTaskDef::eTaskCardSearch;
    case kAmbitTraining:
        return taskType == CTaskDef::eTaskTraining;
    // Shop, marketing and communication tasks end here, so only the property that covers all tasks
    // can shorten them.
    default:
        return false;
    }
}

void CTaskMgrData::ApplyPowerup(const CModifierDef* modifier, int start, int duration)
{
    // The loop walks a copy, because a bonus that leads to a task being finished or cancelled
    // would erase from m_activeTasks and invalidate the iterators.
    const std::vector<CTaskData*> tasks = m_activeTasks;
    for (CTaskData* task : tasks)
    {
        if (ModifierReaches(modifier, task->GetTaskType()))
            task->ApplyPowerup(modifier, start, duration);
    }
}

CTaskMgrData::TTaskAreaData* CTaskMgrData::FindTaskAreaByTask(const CTaskData* task)
{
    for (auto& entry : m_areas)
    {
        // Every area is searched, the premium one included, as a premium run is not in the area
        // that its type would suggest.
        const std::vector<CTaskData*>& tasks = entry.second.tasks;
        if (std::find(tasks.begin(), tasks.end(), task) != tasks.end())
            return &entry.second;
    }
    return nullptr;
}

const CTaskMgrData::TTaskAreaData* CTaskMgrData::FindTaskAreaByTaskType(int taskType) const
{
    for (const auto& entry : m_areas)
    {
        if (entry.second.taskTypes.count(taskType) != 0)
            return &entry.second;
    }
    return nullptr;
}

CTaskMgrData::TTaskAreaData* CTaskMgrData::FindTaskAreaByTaskType(int taskType)
{
    // The search is written once in the const overload. Dropping const again is valid because this
    // overload runs on a non-const object.
    return const_cast<TTaskAreaData*>(static_cast<const CTaskMgrData*>(this)->FindTaskAreaByTaskType(taskType));
}

const CTaskMgrData::TTaskAreaData* CTaskMgrData::GetTaskAreaByType(int area) const
{
    auto found = m_areas.find(area);
    return found != m_areas.end() ? &found->second : nullptr;
}

CTaskMgrData::TTaskAreaData* CTaskMgrData::GetTaskAreaByType(int area)
{
    auto found = m_areas.find(area);
    return found != m_areas.end() ? &found->second : nullptr;
}

const CTaskData* CTaskMgrData::FindActiveTaskByArea(int area, std::vector<const CTaskData*>* out) const
{
    const TTaskAreaData* data = GetTaskAreaByType(area);
    if (data == nullptr || data->tasks.empty())
        return nullptr;
    // Tasks are appended, so what the caller already had in the list stays. With no running task
    // the list is left untouched.
    if (out != nullptr)
        out->insert(out->end(), data->tasks.begin(), data->tasks.end());
    return data->tasks.front();
}

CTaskData* CTaskMgrData::FindActiveTasksByType(int taskType, std::vector<CTaskData*>* out) const
{
    CTaskData* first = nullptr;
    const TTaskAreaData* own = FindTaskAreaByTaskType(taskType);
    // The first lookup cannot yield the premium area, whose type set is empty, so no task is
    // reported twice. It is null for a type without an area, and then only premium runs are
    // searched.
    for (const TTaskAreaData* area : {own, GetTaskAreaByType(eAreaPremium)})
    {
        if (area == nullptr)
            continue;
        for (CTaskData* task : area->tasks)
        {
            // An area may run several types: the construction area, for one, holds demolitions as
            // well.
            if (task->GetTaskType() != taskType)
                continue;
            if (first == nullptr)
                first = task;
            if (out != nullptr)
                out->push_back(task);
        }
    }
    return first;
}

void CTaskMgrData::PlayTaskTypeSound(int taskType)
{
    const char* name = nullptr;
    if (taskType == CTaskDef::eTaskConstruction)
        name = CSoundMgr::FX_CONSTRUCTION;
    else if (taskType == CTaskDef::eTaskDemolition)
        name = CSoundMgr::FX_DEMOLITION;
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // Types other than construction and demolition have no sound and stop here.
    if (name == nullptr || name[0] == '\0' || sound == nullptr)
        return;
    sound->PlayEffectSound(name, false);
}
