// The task kinds that change the building itself: construction and upgrade, and demolition.
#include "content/CityDefs.h"
#include "content/PlayerDef.h"
#include "data/BuildingData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TaskKinds.h"

#include <algorithm>

namespace
{
// The building definition's first level name, localised; empty without one.
std::string BuildingName(const CBuildingData* building)
{
    const CBuildingDef* def = building != nullptr ? building->GetBuildingDef() : nullptr;
    return def != nullptr && def->GetNumLevels() > 0 ? CityServices::Localize(def->GetUpgradeName(0)) : std::string();
}

CTaskData* ConstructionTaskOf(const CBuildingData* building)
{
    return building != nullptr ? building->FindTaskDatasByType(CTaskDef::eTaskConstruction, nullptr) : nullptr;
}
} // namespace

// --- Construction and upgrade -----------------------------------------------------------------

bool CConstructionTaskData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CTaskData::LoadFromSnapshot(handler);
    // The target level is not read from the record but worked out again after the base load, which
    // must come first. A running task loaded with level 2 targets 3; an idle one gets 0.
    m_targetLevel = IsRunning() ? m_level + 1 : 0;
    return loaded;
}

// The building's level decides the kind of work: at level 0 it is a first construction, above that
// an upgrade. An upgrading building still counts as operational, one under first construction does
// not.
void CConstructionTaskData::DoStartTask(const TStartInfo*)
{
    CBuildingData* building = GetOuterBuilding();
    if (building == nullptr)
        return;
    m_targetLevel = building->GetLevel() + 1;
    building->SetConstructionState(building->GetLevel() > 0 ? CBuildingData::eStateUpgrading
                                                            : CBuildingData::eStateBuilding);
}

// Building and task each keep a level of their own, and both go up here so that they stay in step.
// LoadFromSnapshot relies on this, since it derives the target from the task's level, while
// DoStartTask uses the building's.
void CConstructionTaskData::DoFinishTask()
{
    if (CBuildingData* building = GetOuterBuilding())
    {
        building->SetConstructionState(CBuildingData::eStateBuilt);
        building->IncUpgradeLevel();
    }
    IncUpgradeLevel();
}

std::string CConstructionTaskData::_Desc(const char* built, const char* upgraded) const
{
    const std::string name = BuildingName(GetOuterBuilding());
    // Target 1 is the first construction and shows the bare name; an upgrade adds the text of the
    // level being reached. The target is left in place by DoFinishTask, so the completed text can
    // still use it.
    if (m_targetLevel == 1)
        return CityServices::Localize(built, name);
    return CityServices::Localize(upgraded, name + " " + _LevelText(m_targetLevel));
}

std::string CConstructionTaskData::GetProgressDesc() const
{
    return _Desc("##IDS_PROCANDNOT_TEXT_BUILDING##", "##IDS_PROCANDNOT_TEXT_UPGRADING_B##");
}

std::string CConstructionTaskData::GetCompletedDesc() const
{
    return _Desc("##IDS_PROCANDNOT_TEXT_BUILDING_COMPLETE##", "##IDS_PROCANDNOT_TEXT_UPGRADING_B_COMPLETE##");
}

// --- Demolition -------------------------------------------------------------------------------

int CDemolishTaskData::GetDuration() const
{
    // Demolition takes the base time plus the duration of the building's construction task.
    // Whichever of the two is not available counts as 0.
    const CPlayerDef* player = CityServices::PlayerDef();
    const CTaskData* construction = ConstructionTaskOf(GetOuterBuilding());
    return (player != nullptr ? player->demolitionBaseTime : 0) +
           (construction != nullptr ? construction->GetDuration() : 0);
}

int CDemolishTaskData::CalcBonusedDuration() const
{
    const CTaskDef* def = GetTaskDef();
    // The time bonus applies to the whole sum from GetDuration, base time included.
    return def != nullptr ? CTaskDef::CalcBonusedDuration(GetDuration(), def->GetTimeBonus()) : GetDuration();
}

void CDemolishTaskData::DoStartTask(const TStartInfo*)
{
    if (CBuildingData* building = GetOuterBuilding())
        building->SetConstructionState(CBuildingData::eStateDemolishing);
}

void CDemolishTaskData::DoFinishTask()
{
    CBuildingData* building = GetOuterBuilding();
    if (building == nullptr)
        return;
    if (building->GetBuildingType() == CBuildingData::eTypeFans)
    {
        // The fans each level brought go back with the building.
        const CTaskData* construction = ConstructionTaskOf(building);
        const CTaskDef* def = construction != nullptr ? construction->GetTaskDef() : nullptr;
        CGamePlayerData* player = CityServices::Player();
        // Rewards are indexed from 0, so a building at level 3 takes back entries 0, 1 and 2. The
        // cap keeps the index inside the definition when the building's level is higher than its
        // table.
        const int levels = def != nullptr ? std::min(building->GetLevel(), def->GetNumLevels()) : 0;
        for (int index = 0; player != nullptr && index < levels; ++index)
        {
            const int fans = def->GetRewards(index).fans;
            if (fans != 0)
                player->AddFans(-fans);
        }
    }
    building->SetConstructionState(CBuildingData::eStateDemolished);
    // This comes last because it hands the record over to the city's removed buildings; the fans
    // and the state are settled before that.
    building->Demolish();
}

std::string CDemolishTaskData::GetProgressDesc() const
{
    return CityServices::Localize("##IDS_PROCANDNOT_TEXT_BUILDING_DOWN##", BuildingName(GetOuterBuilding()));
}

std::string CDemolishTaskData::GetCompletedDesc() const
{
    return CityServices::Localize("##IDS_PROCANDNOT_TEXT_BUILDING_FIN##", BuildingName(GetOuterBuilding()));
}
