// What the city tests share: the player tests' set-up with the city's tables of
// tests/fixtures/data/city laid over the player's (buildings, tasks, training steps, and the
// items, modifiers and power-ups that tasks use), a new city, and shortcuts to build, start and
// finish.
#pragma once

#include "PlayerTestSupport.h"

#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/TaskKinds.h"
#include "data/TaskMgrData.h"

#include <string>
#include <vector>

namespace datatest
{
// The city events, each as "name data-id".
class CCityEventLog
{
public:
    CCityEventLog();
    std::vector<std::string> m_events;
    int Count(const std::string& prefix) const;

private:
    void Building(const char* name, const CBuildingData* b);
    void Task(const char* name, const CTaskData* t);
    void OnAdded(const CBuildingData* b) { Building("added", b); }
    void OnRemoved(const CBuildingData* b) { Building("removed", b); }
    void OnState(const CBuildingData* b) { Building("state", b); }
    void OnLevelUp(const CBuildingData* b) { Building("levelUp", b); }
    void OnFinished(const CTaskData* t) { Task("finished", t); }
    void OnStarted(const CTaskData* t) { Task("started", t); }
    void OnAccelerated(const CTaskData* t) { Task("accelerated", t); }

    TVexaEvent<const CBuildingData>::TLink m_added, m_removed, m_state, m_levelUp;
    TVexaEvent<const CTaskData>::TLink m_finished, m_started, m_accelerated;
};

class CityDataTest : public PlayerDataTest
{
protected:
    // Buildings of the city fixture.
    static constexpr int kStadium = 0;
    static constexpr int kShop = 1002;
    static constexpr int kCamp = 1003;
    static constexpr int kScouting = 1004;
    static constexpr int kFans = 1005;
    static constexpr int kLab = 1006;

    void SetUp() override;
    void TearDown() override;

    // A new game; its city.
    CCityData& NewCity();
    // The main data saved and loaded back; the new city.
    CCityData& ReloadCity();
    CCityData& City();
    CTaskMgrData& Tasks() { return *City().GetTaskMgrData(); }
    CGamePlayerData& Player() { return *m_mgr->GetGameWorldData()->GetPlayerData(); }
    // A new building with its construction started (premium: 2 s); it gets the coins first.
    CBuildingData* Build(int buildingDefId, bool premium = false);
    // A new building whose first construction is over (level 1).
    CBuildingData* Built(int buildingDefId);
    // Starts the task through the task manager data; true when it started.
    bool Start(CTaskData* task, bool premium = false);
    // The building's first task of the type.
    static CTaskData* TaskOf(const CBuildingData* building, CTaskDef::ETaskType type)
    {
        return building->FindTaskDatasByType(type, nullptr);
    }
    // Moves the clock past the task's finish and finishes it.
    void FinishNow(CTaskData* task);

    int m_nextPlot = 8000;
};
} // namespace datatest
