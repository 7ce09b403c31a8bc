/*
 * Builds the running city over its data record. Init makes the managers and one object per
 * building record, then links to the data's added and removed events, which keep the building list
 * in step from then on. Lookups walk that list and compare the records' ids or types. End undoes
 * all of it and may run repeatedly, since Init and the destructor both call it.
 */
#include "logic/City.h"

#include "data/BuildingData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/EventMgrData.h"
#include "data/HintsMgrData.h"
#include "data/QuestMgrData.h"
#include "data/TaskMgrData.h"
#include "data/TutorialMgrData.h"
#include "logic/Building.h"
#include "logic/BulletinMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/EventMgr.h"
#include "logic/GameWorld.h"
#include "logic/HintsMgr.h"
#include "logic/QuestMgr.h"
#include "logic/TaskMgr.h"
#include "logic/TutorialMgr.h"

#include <algorithm>

namespace
{
// A manager initialised over its record.
template <typename T> T* NewManager(CGameObjectData* record)
{
    // A null record still gives a manager, initialised with a null definition and null data; the
    // result of its Init is not looked at.
    T* manager = new T();
    manager->Init(CGameObject::TInitInfoBase(record != nullptr ? record->GetDef() : nullptr, record));
    return manager;
}
} // namespace

CCity* CCity::GetInstance()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetCity() : nullptr;
}

CCity::~CCity()
{
    CCity::End();
}

CCityData* CCity::GetCityData() const
{
    return dynamic_cast<CCityData*>(GetData());
}

bool CCity::Init(const TInitInfoBase& info)
{
    // A second Init starts from an empty city; without this the old managers would leak and the
    // buildings would be doubled.
    End();
    if (!CGameObject::Init(info))
        return false;
    m_bRewardPending = false;
    CCityData* data = GetCityData();
    // Each manager is kept before the next is made: later ones reach earlier ones.
    m_pTaskMgr = NewManager<CTaskMgr>(data != nullptr ? data->GetTaskMgrData() : nullptr);
    m_pChampionshipMgr = NewManager<CChampionshipMgr>(data != nullptr ? data->GetChampionshipMgrData() : nullptr);
    m_pQuestMgr = NewManager<CQuestMgr>(data != nullptr ? data->GetQuestMgrData() : nullptr);
    m_pTutorialMgr = NewManager<CTutorialMgr>(data != nullptr ? data->GetTutorialMgrData() : nullptr);
    m_pHintsMgr = NewManager<CHintsMgr>(data != nullptr ? data->GetHintsMgrData() : nullptr);
    m_pEventMgr = NewManager<CEventMgr>(data != nullptr ? data->GetEventMgrData() : nullptr);
    // Must come before the links below and run once per Init: it adds to the list without looking
    // for objects already there.
    InitBuildings();
    m_pBulletinMgr = new CBulletinMgr();
    m_pBulletinMgr->Init(CBulletinMgr::TInitInfo());
    m_addedLink.Link(CCityData::ms_events.eOnBuildingAdded, this, &CCity::OnNewBuilding);
    m_removedLink.Link(CCityData::ms_events.eOnBuildingRemoved, this, &CCity::OnBuildingRemoved);
    return IsInitialised();
}

void CCity::End()
{
    // Unlinked first, so a record event cannot touch the lists while they are being deleted.
    m_addedLink.Unlink();
    m_removedLink.Unlink();
    for (std::vector<CBuilding*>* list : {&m_buildings, &m_removedBuildings})
    {
        for (CBuilding* building : *list)
            delete building;
        list->clear();
    }
    // Runs with the buildings gone but the managers still alive. Each pointer is nulled after its
    // delete, so a further End deletes nothing twice.
    CGameObject::End();
    delete m_pTaskMgr;
    m_pTaskMgr = nullptr;
    delete m_pChampionshipMgr;
    m_pChampionshipMgr = nullptr;
    delete m_pQuestMgr;
    m_pQuestMgr = nullptr;
    delete m_pTutorialMgr;
    m_pTutorialMgr = nullptr;
    delete m_pBulletinMgr;
    m_pBulletinMgr = nullptr;
    delete m_pHintsMgr;
    m_pHintsMgr = nullptr;
    delete m_pEventMgr;
    m_pEventMgr = nullptr;
}

void CCity::_AddBuilding(CBuildingData* record)
{
    CBuilding* building = new CBuilding();
    building->Init(CBuilding::TInitInfo(record, this));
    m_buildings.push_back(building);
}

void CCity::InitBuildings()
{
    const CCityData* data = GetCityData();
    if (data == nullptr)
        return;
    for (CBuildingData* record : data->GetBuildings())
        _AddBuilding(record);
}

void CCity::OnNewBuilding(const CBuildingData* building)
{
    if (building != nullptr)
        _AddBuilding(const_cast<CBuildingData*>(building));
}

void CCity::OnBuildingRemoved(const CBuildingData* building)
{
    // The match is by record address, not by id.
    auto found = std::find_if(m_buildings.begin(), m_buildings.end(),
                              [building](const CBuilding* b) { return b->GetBuildingData() == building; });
    if (found == m_buildings.end())
        return;
    CBuilding* removed = *found;
    // Off the list before End, so lookups no longer find it while it ends. The object is kept, so
    // pointers to it stay valid until the city's End.
    m_buildings.erase(found);
    removed->End();
    m_removedBuildings.push_back(removed);
}

CBuilding* CCity::FindBuildingByBuildDataID(int dataId) const
{
    for (CBuilding* building : m_buildings)
    {
        const CBuildingData* data = building->GetBuildingData();
        if (data != nullptr && data->GetDataID() == dataId)
            return building;
    }
    return nullptr;
}

bool CCity::FindBuildingsByType(int buildingType, std::vector<CBuilding*>* out) const
{
    // Matches are appended to out, which is not cleared, and the result tells whether the vector
    // holds anything: pass an empty one to learn of a match. With a null out the local vector
    // collects instead.
    std::vector<CBuilding*> local;
    std::vector<CBuilding*>& found = out != nullptr ? *out : local;
    for (CBuilding* building : m_buildings)
    {
        const CBuildingData* data = building->GetBuildingData();
        if (data != nullptr && data->GetBuildingType() == buildingType)
            found.push_back(building);
    }
    return !found.empty();
}

bool CCity::FindBuildingsByBuildDefID(int buildingDefId, std::vector<CBuilding*>* out) const
{
    // With definition ids 4, 7 and 7, a search for 7 appends two buildings to out.
    std::vector<CBuilding*> local;
    std::vector<CBuilding*>& found = out != nullptr ? *out : local;
    for (CBuilding* building : m_buildings)
    {
        const CBuildingData* data = building->GetBuildingData();
        if (data != nullptr && data->GetDefID() == buildingDefId)
            found.push_back(building);
    }
    return !found.empty();
}
