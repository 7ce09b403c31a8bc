/*
 * Holds the player's city as three sets of building records plus six manager records, made fresh
 * by Init or read back by LoadFromSnapshot, and deleted by End. A building starts in the standing
 * set, the one that is saved and searched; RemoveBuilding moves it to the removed set, and
 * CheckOnLoad, run after a load, moves those without an enabled definition to the disabled set.
 * Construction and upgrades both go through the building's construction task, which the task
 * manager's record starts. The events are static, so their subscribers are shared by every city
 * object.
 */
#include "data/CityData.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/EventMgrData.h"
#include "data/HintsMgrData.h"
#include "data/PlayerTaskTimeBonus.h"
#include "data/QuestMgrData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "data/TutorialMgrData.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cjson/cJSON.h>

CCityData::TEvents CCityData::ms_events;

namespace
{
// A fresh manager record: definition -1, not transient.
template <typename T> T* NewManagerRecord(const CGameObjectData::TInitInfo& info = CGameObjectData::TInitInfo(-1, false))
{
    // The caller owns the returned record; for the city's managers _DeleteManagers frees it.
    T* record = new T();
    record->Init(info);
    return record;
}

} // namespace

void CCityData::TEvents::Clear()
{
    eOnBuildingAdded.Clear();
    eOnBuildingRemoved.Clear();
    eOnBuildingStateChanged.Clear();
    eOnBuildingLevelUp.Clear();
    eOnTaskFinished.Clear();
    eOnTaskStarted.Clear();
    eOnTaskAccelerated.Clear();
}

bool CCityData::TByDataID::operator()(const CBuildingData* a, const CBuildingData* b) const
{
    // The set knows a building by this id alone: two records with the same id count as one
    // element, and erase matches by id, not by address. A building's id must therefore not change
    // while it sits in a set.
    return a->GetDataID() < b->GetDataID();
}

CCityData::~CCityData()
{
    // After an earlier End the sets are empty and the manager pointers null, so the deletes then
    // find nothing left.
    CCityData::End();
}

bool CCityData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    CPlayerTaskTimeBonus::Install();
    CBuildingData* first = new CBuildingData();
    if (first->Init(CBuildingData::TBuildingInitInfo(kFirstBuildingDef, false, kFirstBuildingPlot)) &&
        first->GetBuildingDef() != nullptr)
    {
        // No task ever runs for the first building, so its level, its built state and the level of
        // its construction task are all set by hand. The task needs its own level because
        // GetTechLevel reads tasks, not buildings.
        first->IncUpgradeLevel();
        // The capacity a load of the stadium fixes, so that a city made new (inside a load too)
        // saves what its next load reads.
        if (first->GetBuildingType() == CBuildingData::eTypeStadium)
            first->_FixMaxTickets();
        first->SetConstructionState(CBuildingData::eStateBuilt);
        if (CTaskData* construction = first->FindTaskDatasByType(CTaskDef::eTaskConstruction, nullptr))
            construction->IncUpgradeLevel();
        m_buildings.insert(first);
    }
    else
    {
        // A missing first building is only logged: the city goes on with no buildings but with all
        // its managers.
        VexaLogger("ERROR", "CCityData:: the first building (definition %d) cannot be created", kFirstBuildingDef);
        delete first;
    }
    _InitMissingManagers();
    return IsInitialised();
}

void CCityData::_InitMissingManagers()
{
    // Only null pointers are filled, so a record the city already holds is kept with its contents.
    if (m_taskMgrData == nullptr)
        m_taskMgrData = NewManagerRecord<CTaskMgrData>();
    if (m_champMgrData == nullptr)
        m_champMgrData = NewManagerRecord<CChampionshipMgrData>();
    if (m_questMgrData == nullptr)
        m_questMgrData = NewManagerRecord<CQuestMgrData>(CQuestMgrData::QMDInitInfo());
    if (m_tutorialMgrData == nullptr)
        m_tutorialMgrData = NewManagerRecord<CTutorialMgrData>();
    if (m_hintsMgrData == nullptr)
        m_hintsMgrData = NewManagerRecord<CHintsMgrData>();
    if (m_eventMgrData == nullptr)
        m_eventMgrData = NewManagerRecord<CEventMgrData>();
    // Must come after the hints record exists, since this publishes the pointer as the current
    // instance.
    CHintsMgrData::SetInstance(m_hintsMgrData);
}

void CCityData::End()
{
    // Only an initialised city clears the shared events and uninstalls the time bonus. Without
    // this test, the end of a record that was never initialised would cut off the subscribers of
    // the city in play.
    const bool wasInitialised = m_initialised;
    _DeleteBuildings();
    if (wasInitialised)
    {
        ms_events.Clear();
        CPlayerTaskTimeBonus::Uninstall();
    }
    _DeleteManagers();
    CGameObjectData::End();
}

void CCityData::_DeleteBuildings()
{
    for (TBuildings* set : {&m_buildings, &m_removedBuildings, &m_disabledBuildings})
    {
        // Taken out first: a building's end must not find itself in a set being emptied.
        TBuildings buildings;
        buildings.swap(*set);
        for (CBuildingData* building : buildings)
            delete building;
    }
}

void CCityData::_DeleteManagers()
{
    // Each pointer is nulled after its delete, so a second End is harmless and
    // _InitMissingManagers sees the record as missing.
    delete m_taskMgrData;
    m_taskMgrData = nullptr;
    delete m_champMgrData;
    m_champMgrData = nullptr;
    delete m_questMgrData;
    m_questMgrData = nullptr;
    delete m_tutorialMgrData;
    m_tutorialMgrData = nullptr;
    delete m_hintsMgrData;
    m_hintsMgrData = nullptr;
    delete m_eventMgrData;
    m_eventMgrData = nullptr;
}

bool CCityData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Only the standing set is written, in data id order; removed and disabled buildings do not
    // reach the save.
    CDataSnapshot::CArrayItemHandler buildings = handler.SaveInnerArray("buildings", nullptr);
    for (const CBuildingData* building : m_buildings)
        buildings.SaveElement(*building);
    handler.SaveProperty("taskMgr", m_taskMgrData);
    handler.SaveProperty("champMgr", m_champMgrData);
    handler.SaveProperty("questMgr", m_questMgrData);
    handler.SaveProperty("tutoMgr", m_tutorialMgrData);
    handler.SaveProperty("hintsMgr", m_hintsMgrData);
    handler.SaveProperty("eventMgr", m_eventMgrData);
    return true;
}

bool CCityData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // A false result from the base does not stop the load: buildings and managers are still read
    // and the result is returned at the end. Only an empty handler ends it early, before anything
    // is allocated.
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    CPlayerTaskTimeBonus::Install();
    m_taskMgrData = new CTaskMgrData();
    m_champMgrData = new CChampionshipMgrData();
    m_questMgrData = new CQuestMgrData();
    m_tutorialMgrData = new CTutorialMgrData();
    m_hintsMgrData = new CHintsMgrData();
    m_eventMgrData = new CEventMgrData();

    // The buildings first: the task manager's record finds their tasks by id.
    const cJSON* buildings = cJSON_GetObjectItem(handler.GetNode(), "buildings");
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(buildings))
    {
        if (!cJSON_IsObject(element))
            continue;
        CBuildingData* building = new CBuildingData();
        const bool ok = building->LoadFromSnapshot(DataReader::HandlerOf(element));
        // The insert is tried last, so a building that failed to load or has no definition never
        // enters the set and can be deleted. The insert also refuses a repeated id: of two saved
        // buildings with id 12, the first stays and the second is dropped.
        if (!ok || building->GetBuildingDef() == nullptr || !m_buildings.insert(building).second)
        {
            VexaLogger("WARN", "CCityData:: saved building %d (definition %d) is dropped", building->GetDataID(),
                       building->GetDefID());
            delete building;
        }
    }
    const CGameObjectData::TInitInfo fresh(-1, false);
    DataReader::LoadOrInit(handler, "taskMgr", *m_taskMgrData, fresh);
    DataReader::LoadOrInit(handler, "champMgr", *m_champMgrData, fresh);
    DataReader::LoadOrInit(handler, "questMgr", *m_questMgrData, CQuestMgrData::QMDInitInfo());
    // The upgrade of older saves writes "tutoMgr" without an id but with the tutorials done; the
    // record takes a fresh id itself and keeps them.
    const cJSON* tutorial = cJSON_GetObjectItem(handler.GetNode(), "tutoMgr");
    if (cJSON_IsObject(tutorial))
        m_tutorialMgrData->LoadFromSnapshot(DataReader::HandlerOf(tutorial));
    else
        m_tutorialMgrData->Init(fresh);
    DataReader::LoadOrInit(handler, "hintsMgr", *m_hintsMgrData, fresh);
    DataReader::LoadOrInit(handler, "eventMgr", *m_eventMgrData, fresh);
    CHintsMgrData::SetInstance(m_hintsMgrData);
    return loaded;
}

void CCityData::CheckOnLoad()
{
    if (m_questMgrData != nullptr)
        m_questMgrData->CheckOnLoad();
    TBuildings standing;
    // The set is emptied and refilled, so no building is moved out of a set that is being walked.
    standing.swap(m_buildings);
    for (CBuildingData* building : standing)
    {
        const CBuildingDef* def = building->GetBuildingDef();
        if (def != nullptr && def->IsEnabled())
        {
            // Inserted before its own check, so a search of the city during that check finds this
            // building and the enabled ones with smaller ids, but not those still to come.
            m_buildings.insert(building);
            building->CheckOnLoad();
        }
        else
            m_disabledBuildings.insert(building);
    }
}

bool CCityData::_StartConstruction(CBuildingData* building, bool premium)
{
    // A null building is treated like one without a construction task: nothing starts and the
    // result is false.
    CTaskData* task = building != nullptr ? building->FindTaskDatasByType(CTaskDef::eTaskConstruction, nullptr) : nullptr;
    if (task == nullptr || m_taskMgrData == nullptr)
        return false;
    return m_taskMgrData->InitTask(task, new CTaskData::TStartInfo(task->GetDataID(), premium));
}

CBuildingData* CCityData::AddNewBuilding(int plot, int buildingDefId, bool premium)
{
    CBuildingData* building = new CBuildingData();
    if (!building->Init(CBuildingData::TBuildingInitInfo(buildingDefId, false, plot)) ||
        building->GetBuildingDef() == nullptr)
    {
        VexaLogger("ERROR", "CCityData:: building definition %d not found", buildingDefId);
        delete building;
        return nullptr;
    }
    _StartConstruction(building, premium);
    m_buildings.insert(building);
    // Raised after the insert, so a subscriber that searches the city finds the new building.
    ms_events.eOnBuildingAdded(building);
    return building;
}

bool CCityData::UpgradeBuilding(CBuildingData* building, bool premium)
{
    return _StartConstruction(building, premium);
}

void CCityData::RemoveBuilding(CBuildingData* building)
{
    // The erase doubles as the test that the building is standing, so removing it twice raises the
    // event once.
    if (building == nullptr || m_buildings.erase(building) == 0)
        return;
    ms_events.eOnBuildingRemoved(building);
    // Kept until End instead of deleted, so pointers to it held elsewhere stay valid.
    m_removedBuildings.insert(building);
}

CBuildingData* CCityData::GetBuildingDataByID(int dataId) const
{
    // A plain walk, because the set's own find would need a building record as its key, not a
    // number.
    for (CBuildingData* building : m_buildings)
    {
        if (building->GetDataID() == dataId)
            return building;
    }
    return nullptr;
}

bool CCityData::FindBuildingDatasByBuildDefID(int buildingDefId, std::set<CBuildingData*>* out) const
{
    std::set<CBuildingData*> local;
    // Matches are added to what the caller's set already holds, and the result tells whether that
    // set is non-empty, so pass an empty one. With null the call only answers whether such a
    // building stands.
    std::set<CBuildingData*>& found = out != nullptr ? *out : local;
    for (CBuildingData* building : m_buildings)
    {
        if (building->GetDefID() == buildingDefId)
            found.insert(building);
    }
    return !found.empty();
}

const CBuildingData* CCityData::FindBuildingByDefId(int buildingDefId) const
{
    const CBuildingData* best = nullptr;
    for (const CBuildingData* building : m_buildings)
    {
        // The strict comparison keeps the smallest data id on a tie: ids 4, 9 and 15 at levels 2,
        // 3 and 3 give building 9.
        if (building->GetDefID() == buildingDefId && (best == nullptr || building->GetLevel() > best->GetLevel()))
            best = building;
    }
    return best;
}

CBuildingData* CCityData::GetMaxLvlBuildingFromType(int buildingType) const
{
    CBuildingData* best = nullptr;
    for (CBuildingData* building : m_buildings)
    {
        // Compares the type, not the definition, so buildings of different definitions can
        // compete; a tie again goes to the smallest data id.
        if (building->GetBuildingType() == buildingType && (best == nullptr || building->GetLevel() > best->GetLevel()))
            best = building;
    }
    return best;
}

int CCityData::GetTechLevel(int techId) const
{
    const CGameContentMgr* content = CityServices::Content();
    const CTaskDef* def = content != nullptr ? content->GetTaskDefByTechId(techId) : nullptr;
    // An unknown tech counts as level 0, so CheckTech passes for it only when the level asked is 0
    // or less.
    if (def == nullptr)
        return 0;
    int level = 0;
    for (const CBuildingData* building : m_buildings)
    {
        if (building->GetDefID() != def->GetBuildingID())
            continue;
        // The best level among all buildings of the definition counts: with the task at level 1 in
        // one and 3 in another the result is 3, so CheckTech passes for 3 and fails for 4.
        if (const CTaskData* task = building->GetTaskDataById(def->GetID()))
            level = std::max(level, task->GetLevel());
    }
    return level;
}
