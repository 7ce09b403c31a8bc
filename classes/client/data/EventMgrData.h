// CEventMgrData: the saved state of the timed events, kept by the city under "eventMgr", and the
// container of the player's event records by event id. The records are not found on the server
// nor written into the snapshot yet: the record saves only its base keys.
#pragma once

#include "data/GameObjectData.h"

#include <map>
#include <string>

class CEventData;

class CEventMgrData : public CGameObjectData
{
public:
    ~CEventMgrData() override;

    // Deletes every record.
    void End() override;

    // The record of the event id; null when the player has none.
    CEventData* GetEventData(const std::string& id);
    const CEventData* GetEventData(const std::string& id) const;
    // Takes the initialised record under its event id; false (and the record deleted) when the
    // id is empty or already held.
    bool AddEventData(CEventData* record);
    const std::map<std::string, CEventData*>& GetEvents() const { return m_events; }

    // The city's record of the game world, or null.
    static CEventMgrData* GetInstance();

private:
    std::map<std::string, CEventData*> m_events;
};
