/*
 * Carries out the building commands on the player's city record. Init turns the data id into a
 * building pointer, or copies the request when creating, CanExecute checks state and means, and
 * DoExecute makes the change. Upgrading and demolishing use the stored pointer unchecked in
 * DoExecute, so CanExecute must have passed first. A refusal by the city ends in eStateFailed;
 * success runs on into the base DoExecute, after a root quest check when building or upgrading.
 */
#include "logic/commands/GameCmdBuildings.h"

#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "system/core/VexaLogger.h"

#include <vector>

namespace
{
// The cast gives null for an id that belongs to another kind of record, and Stands later refuses
// that null.
CBuildingData* FindBuilding(int dataId)
{
    return dynamic_cast<CBuildingData*>(CityServices::FindOwnData(dataId));
}

// The building stands in the city (a demolished record is still registered until the city ends).
bool Stands(const CBuildingData* building)
{
    CCityData* city = CityServices::City();
    // Compares the pointers, not just the ids, so a record the city no longer lists under its id
    // does not count as standing.
    return building != nullptr && city != nullptr && city->GetBuildingDataByID(building->GetDataID()) == building;
}
} // namespace

// --- CreateBuilding ---------------------------------------------------------------------------

bool CGameCmdCreateBuilding::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    // A record of another type leaves the defaults in place, and plot 0 is then refused by
    // CanExecute.
    if (const auto* record = dynamic_cast<const TInitInfo*>(&info))
    {
        m_info.plot = record->plot;
        m_info.buildingDefID = record->buildingDefID;
        m_info.premium = record->premium;
        m_info.taskType = record->taskType;
    }
    return IsInitialised();
}

bool CGameCmdCreateBuilding::CanExecute() const
{
    const CGameContentMgr* content = CityServices::Content();
    // Without content the list stays empty, so this case takes the same refusal as a building
    // without the task.
    const std::vector<const CTaskDef*> defs =
        content != nullptr ? content->GetTaskDefsByBuildingAndType(m_info.buildingDefID, m_info.taskType)
                           : std::vector<const CTaskDef*>();
    if (defs.empty())
    {
        VexaLogger("WARN", "CBuildingGeneral::FillList - taskDef for buidling %d unfinded", m_info.buildingDefID);
        VexaLogger("ERROR", "ERROR: the building %d not have the task %d", m_info.buildingDefID, m_info.taskType);
    }
    const CGamePlayerData* player = CityServices::Player();
    if (m_info.plot <= 0 || defs.empty() || player == nullptr)
        return false;
    // Only the first definition found is priced, at level 0; the empty check above makes front()
    // valid.
    return player->CanConstruction(defs.front(), 0, m_info.premium);
}

void CGameCmdCreateBuilding::DoExecute()
{
    CCityData* city = CityServices::City();
    if (city == nullptr || city->AddNewBuilding(m_info.plot, m_info.buildingDefID, m_info.premium) == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    CityServices::CheckRootQuests();
    CGameCommand::DoExecute();
}

// --- UpgradeBuilding --------------------------------------------------------------------------

bool CGameCmdUpgradeBuilding::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // An unresolved building does not make Init fail; the null pointer is caught in CanExecute.
    m_building = record != nullptr ? FindBuilding(record->buildingDataID) : nullptr;
    m_premium = record != nullptr && record->premium;
    return IsInitialised();
}

bool CGameCmdUpgradeBuilding::CanExecute() const
{
    // Stands comes first because it covers null, so the calls on m_building after it are valid.
    if (!Stands(m_building) || m_building->GetConstructionState() != CBuildingData::eStateBuilt)
        return false;
    // A second start would restart the running upgrade and charge it again.
    const CTaskData* construction = m_building->FindTaskDatasByType(CTaskDef::eTaskConstruction, nullptr);
    return construction != nullptr && !construction->IsRunning() && m_building->CanBeUpgraded(m_premium);
}

void CGameCmdUpgradeBuilding::DoExecute()
{
    CCityData* city = CityServices::City();
    if (city == nullptr || !city->UpgradeBuilding(m_building, m_premium))
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Runs after the city has changed, so that the quests are checked against the upgraded state.
    CityServices::CheckRootQuests();
    CGameCommand::DoExecute();
}

// --- DemolishBuilding -------------------------------------------------------------------------

bool CGameCmdDemolishBuilding::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_building = record != nullptr ? FindBuilding(record->buildingDataID) : nullptr;
    m_useItem = record != nullptr && record->useItem;
    return IsInitialised();
}

bool CGameCmdDemolishBuilding::CanExecute() const
{
    // Refusing a building already being demolished keeps the item from being taken twice.
    if (!Stands(m_building) || m_building->GetConstructionState() == CBuildingData::eStateDemolishing)
        return false;
    const CTaskData* demolition = m_building->FindTaskDatasByType(CTaskDef::eTaskDemolition, nullptr);
    return demolition != nullptr && m_building->CanDemolish(m_useItem);
}

void CGameCmdDemolishBuilding::DoExecute()
{
    CTaskMgrData* tasks = CityServices::TaskMgrData();
    CGamePlayerData* player = CityServices::Player();
    // Checked before anything changes, so a failure here leaves tasks, item and building as they
    // were.
    if (tasks == nullptr || player == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // What runs in the building ends without its rewards: an upgrade cut short gives no level.
    for (const auto& entry : m_building->GetTasks())
    {
        if (entry.second->IsRunning())
            tasks->CancelTask(entry.second);
    }
    // The item is spent only when the flag asks for it, and the same flag goes on to
    // StartDemolishing.
    if (m_useItem)
        player->RemoveItems(CBuildingData::kDemolitionItem, 1);
    m_building->StartDemolishing(m_useItem);
    CGameCommand::DoExecute();
}
