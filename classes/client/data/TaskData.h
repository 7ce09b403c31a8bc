// CTaskData: one timed job of a building (construction, demolition, research, campaigns,
// scouting, signing, training, travel) and the base of its six kinds (TaskKinds.h). A building
// record owns one task record per task definition of its building; the task manager data starts
// and finishes them. A run keeps its start and planned finish in game seconds, the seconds of
// acceleration bought and one time bonus per power-up modifier that shortened it; the bonuses
// count in the finish time, the time left and the progress, never in the stamps.
#pragma once

#include "content/TaskDefs.h"
#include "data/GameObjectData.h"

#include <map>
#include <string>

class CBuildingData;
class CModifierDef;

class CTaskData : public CGameObjectData
{
public:
    // How a task is started: the task's data id and whether it is paid with premium currency.
    struct TStartInfo : public IStorableObject
    {
        TStartInfo() = default;
        TStartInfo(int task, bool isPremium) : taskID(task), premium(isPremium) {}
        int GetStorableObjType() const override { return 107; }
        // A copy of the same kind, which the caller owns.
        virtual TStartInfo* Clone() const { return new TStartInfo(*this); }
        // "taskID", and "premium" only when set.
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        int taskID = -1;
        bool premium = false;
    };

    struct TTaskInitInfo : public CGameObjectData::TInitInfo
    {
        TTaskInitInfo() = default;
        TTaskInitInfo(int def, bool isTransient, int building)
            : CGameObjectData::TInitInfo(def, isTransient), buildingDataID(building)
        {
        }
        int buildingDataID = -1;
    };

    // The seconds of the run a modifier covers and its value: the run is shorter by
    // span × percent ÷ 100 (integer division).
    struct TModifierBonus
    {
        int span = 0;
        int percent = 0;
        int Reduction() const { return span * percent / 100; }
    };
    // By modifier definition id.
    typedef std::map<int, TModifierBonus> TBonuses;

    // The kind for the definition's type (0-11), initialised; null for an unknown definition or
    // a type outside 0-11.
    static CTaskData* CreateAndInit(const TTaskInitInfo& info);

    // A new, blank kind of that storable object type (101-106), or null.
    static CTaskData* NewOfObjectType(int objectType);

    explicit CTaskData(int objectType);
    ~CTaskData() override;

    int GetStorableObjType() const override { return m_objectType; }
    // Takes the building's data id from a TTaskInitInfo; the task starts idle at level 0.
    bool Init(const TInitInfo& info) override;
    void End() override;
    // "level", "startTS", "finishTS", "accelTime" each only when not 0, and "bonuses".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Reads the "bonuses" form or, without it, the older modifier keys.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // --- Definition values of the current level: index level, or level - 1 at the last level ---
    const CTaskDef* GetTaskDef() const;
    // The definition's type; -1 without a definition.
    int GetTaskType() const;
    bool IsMaxLvl() const;
    int GetLevelIndex() const;
    // Null without a definition entry.
    const CTaskDef::SRequisites* GetRequisites() const;
    const CTaskDef::SRewards* GetRewards() const;
    // Raises the level when the definition has upgrade entries.
    void IncUpgradeLevel();

    // --- Kind-specific (virtual, in this order) ---
    virtual const STaskCosts& GetCosts() const;
    virtual int GetDuration() const;
    virtual bool IsTaskOk() const { return true; }
    // The duration shortened by the bonuses active now (what screens show before a start).
    virtual int CalcBonusedDuration() const;
    // False while the task runs; else whether the player can buy it.
    virtual bool CanStart(const TStartInfo* info) const;
    // Only the task manager data starts tasks.
    virtual void Start(const TStartInfo* info);
    virtual std::string GetTaskTitle() const;
    virtual std::string GetDescriptionText() const;
    virtual std::string GetSummaryText() const;
    virtual std::string GetTaskName() const;
    virtual std::string GetProgressDesc() const;
    virtual std::string GetCompletedDesc() const;
    virtual std::string GetMetricTaskName() const;
    virtual std::string GetLastRewardsDesc() const;
    virtual void DoStartTask(const TStartInfo* info) = 0;
    virtual void DoFinishTask() = 0;
    virtual void DoTaskCleanup() {}
    virtual void ApplyTaskCosts(bool premium);
    virtual void GiveTaskRewards();
    // The length of a premium run.
    virtual int GetInstantDuration() const { return 2; }

    // --- Timing ---
    // Finish stamp - acceleration - the bonuses.
    int GetFinishTimestamp() const;
    // 0 when idle; otherwise GetFinishTimestamp() - now, negative once the time is up.
    int GetTimeLeft() const;
    // 1 or more once the run is complete (also for a run whose bonuses leave no time).
    float GetProgressRatio() const;
    // Raises the city's task-accelerated event.
    void AddAccelTime(int seconds);
    // A power-up activated while the task runs; only percentage modifiers count.
    void ApplyPowerup(const CModifierDef* modifier, int modifierStart, int modifierDuration);
    int GetBonusReduction() const;

    // Rewards, the kind's finish work, the statistic and the task-finished event.
    void Finish();
    // Back to idle without rewards or events (the kind undoes what its start marked).
    void Abort();

    // --- Rewards ---
    int GetBaseCoinsReward() const;
    // A shop campaign's share of the building's members multiplier; 0 for other types.
    int GetMembersCoinsReward() const;
    int GetTotalCoinsReward() const { return GetBaseCoinsReward() + GetMembersCoinsReward(); }

    // --- Owning building, looked up by the owner and the building's data id, then cached ---
    CBuildingData* GetOuterBuilding() const;
    void SetOuterBuilding(CBuildingData* building);

    bool IsRunning() const { return m_finishTS > 0; }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    // The level is the last of the definition's entries.
    bool IsTopLevel() const;
    int GetBuildingDataID() const { return m_buildingDataID; }
    void SetBuildingDataID(int id);
    bool IsPremium() const { return m_premium; }
    int GetStartTS() const { return m_startTS; }
    int GetFinishTS() const { return m_finishTS; }
    int GetAccelTime() const { return m_accelTime; }
    const TBonuses& GetBonuses() const { return m_bonuses; }

protected:
    // What a kind's start marked outside the task, undone when the run is aborted.
    virtual void DoTaskAbort() {}
    // The run's stamps, acceleration and bonuses back to 0.
    void _ResetRun();
    // "##IDS_BUILD_LVL##" with the level, localised.
    static std::string _LevelText(int level);

    int m_objectType = -1;
    int m_buildingDataID = -1;
    int m_level = 0;
    bool m_premium = false;
    int m_startTS = 0;
    int m_finishTS = 0;
    int m_accelTime = 0;
    TBonuses m_bonuses;
    mutable CBuildingData* m_outerBuilding = nullptr;
};
