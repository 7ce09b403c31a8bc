#include "data/EventMgrData.h"

#include "data/CityData.h"
#include "data/EventData.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"

CEventMgrData::~CEventMgrData()
{
    End();
}

void CEventMgrData::End()
{
    std::map<std::string, CEventData*> records;
    records.swap(m_events);
    for (auto& entry : records)
        delete entry.second;
    CGameObjectData::End();
}

CEventData* CEventMgrData::GetEventData(const std::string& id)
{
    const auto it = m_events.find(id);
    return it != m_events.end() ? it->second : nullptr;
}

const CEventData* CEventMgrData::GetEventData(const std::string& id) const
{
    const auto it = m_events.find(id);
    return it != m_events.end() ? it->second : nullptr;
}

bool CEventMgrData::AddEventData(CEventData* record)
{
    if (record == nullptr)
        return false;
    if (record->GetEventID().empty() || m_events.count(record->GetEventID()) != 0)
    {
        delete record;
        return false;
    }
    m_events[record->GetEventID()] = record;
    return true;
}

CEventMgrData* CEventMgrData::GetInstance()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    return city != nullptr ? city->GetEventMgrData() : nullptr;
}
