// CBuildingData: one building of the player's city: its plot, upgrade level, construction
// state, the stamp and fractional remainder of its passive income (shops only), and one task
// record (owned) per task definition of its building definition, by task definition id.
#pragma once

#include "content/TaskDefs.h"
#include "data/GameObjectData.h"

#include <map>
#include <vector>

class CBuildingDef;
class CTaskData;

class CBuildingData : public CGameObjectData
{
public:
    enum EConstructionState
    {
        eStateNone = -1,
        eStateBuilding = 0,
        eStateBuilt = 1,
        eStateUpgrading = 2,
        eStateDemolishing = 3,
        eStateDemolished = 4
    };

    // Building types with a role of their own.
    enum EBuildingType
    {
        eTypeStadium = 0,
        eTypeTraining = 3,
        eTypeScouting = 4,
        eTypeFans = 5,
        eTypeShop = 6,
        eTypeLoans = 10
    };

    // The item a demolition may use.
    static const int kDemolitionItem = 126;

    struct TBuildingInitInfo : public CGameObjectData::TInitInfo
    {
        TBuildingInitInfo() = default;
        TBuildingInitInfo(int def, bool isTransient, int plotId)
            : CGameObjectData::TInitInfo(def, isTransient), plot(plotId)
        {
        }
        int plot = 0;
    };

    typedef std::map<int, CTaskData*> TTasks;

    CBuildingData() = default;
    ~CBuildingData() override;

    // Level 0, no state, income stamp now, and a task record for every task definition.
    bool Init(const TInitInfo& info) override;
    // Deletes the task records.
    void End() override;
    // "slot", "level", "rewardTS", "rewardRemaind", "state" (not when 1), "tasks".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Then one passive-income payout and, for the stadium, the ticket capacity fix.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // --- Queries ---
    const CBuildingDef* GetBuildingDef() const;
    // The definition's type; -1 without a definition.
    int GetBuildingType() const;
    bool IsOperational() const { return m_state == eStateBuilt || m_state == eStateUpgrading; }
    CTaskData* GetTaskDataById(int taskDefId) const;
    // Appends the tasks of that type (map order) when out is given; the first, or null.
    CTaskData* FindTaskDatasByType(CTaskDef::ETaskType type, std::vector<CTaskData*>* out) const;
    // The last running task of that type, or null.
    CTaskData* FindActiveTaskByType(CTaskDef::ETaskType type) const;
    // A task other than the construction runs.
    bool HasActiveTask() const;
    bool CanBeUpgraded(bool premium) const;
    // The definition allows it, and with the flag the player holds an item 126.
    bool CanDemolish(bool useItem) const;
    int GetProductionPerHour() const;
    float GetMembersPeriodicReward() const;
    float GetMembersPeriodicMultiplierReward() const;
    float GetMembersActiveMultiplierReward() const;
    // The money per minute at the current level; 0 without a definition entry.
    int GetMoneyPerMinute() const;

    // --- Changes ---
    // States 2 and 3 raise the city's building-state event.
    void SetConstructionState(EConstructionState state);
    // Level + 1, income stamp now; the stadium raises the ticket capacity by one.
    void IncUpgradeLevel();
    // Starts the first demolition task (type 1) through the city's task manager data.
    void StartDemolishing(bool premium);
    // Moves the record to the city's removed buildings.
    void Demolish();
    // Passive income of a shop; the coins paid.
    int GivePeriodicReward();
    // Creates the task records that the definition gained since the save.
    void CheckOnLoad();
    // The ticket capacity is at least "initTickets" + the level.
    void _FixMaxTickets();

    int GetPlot() const { return m_plot; }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    float GetRewardRemainder() const { return m_rewardRemainder; }
    EConstructionState GetConstructionState() const { return m_state; }
    const TTasks& GetTasks() const { return m_tasks; }
    int GetRewardTS() const { return m_rewardTS; }
    void SetRewardTS(int ts) { m_rewardTS = ts; }

private:
    void _DeleteTasks();
    // A new task record for the definition, stored under its id.
    void _AddTask(int taskDefId);
    // The members multiplier at the current level, before its split.
    float _MembersMultiplier() const;

    int m_plot = 0;
    int m_level = 0;
    float m_rewardRemainder = 0.0f;
    EConstructionState m_state = eStateNone;
    TTasks m_tasks;
    int m_rewardTS = 0;
};
