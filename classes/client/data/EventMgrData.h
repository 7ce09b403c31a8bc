// CEventMgrData: the player's timed-event records, kept by the city under "eventMgr" and keyed
// by event id. It finds the current server events ("gameEvent"), sorts the records into the
// four lists the screens show (upcoming, active, collectable, closed) and refreshes every
// record's server record and position.
#pragma once

#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaLatentSet.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CCardData;
class CTeamData;
class CEventData;
class CServerActiveEventData;

class CEventMgrData : public CGameObjectData
{
public:
    struct TEvents
    {
        // The lists were rebuilt.
        TVexaEvent<CGameObjectData const> listsChanged;
        // The server-event check finished.
        TVexaEvent<CGameObjectData const> serverChecked;
    };
    // Seconds past its finish after which a load drops a record ("eventsMaxLifetime").
    static const int kDefaultMaxLifetime = 1209600;
    static constexpr const char* kFindFailedLog =
        "CEventMgr::OnGetEventsCB Parametros incorrectos del Find Entity SENTITYTYPE_RANKING";

    ~CEventMgrData() override;

    // Deletes every record.
    void End() override;
    // Base keys, then "eventDatas": [{"eventID", "eventData"}] in id order.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Records more than "eventsMaxLifetime" past their finish are dropped.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The "gameEvent"s starting within a day and not ended; a call while one runs gets it.
    CVexaLatentObject* CheckServerEvents();
    void AddServerEvent(const CServerActiveEventData* event);
    // Every record's server record, and a last position search of each that is not running.
    CVexaLatentObject* UpdateEvents();
    void FillLists();
    // Collects and moves the record to the closed list; nothing for an unknown id.
    void CollectEvent(const std::string& id);
    bool ThereAreNewEvents(bool activeOnly) const;
    void MarkAllSeen();

    // The record of the event id; null when the player has none.
    CEventData* GetEventData(const std::string& id);
    const CEventData* GetEventData(const std::string& id) const;
    // Takes the initialised record under its event id; false (and the record deleted) when the
    // id is empty or already held.
    bool AddEventData(CEventData* record);
    const std::map<std::string, CEventData*>& GetEvents() const { return m_events; }
    // The record whose team is this one; null for a team of no record.
    const CEventData* FindEventOfTeam(const CTeamData* team) const;
    // The card categories a team takes: those of its own event, every one (empty) for a team of
    // no event.
    static const std::set<int>& CardCategoriesOf(const CTeamData* team);
    // Whether the team of any record holds the card: in its line-up, or also on its bench.
    bool IsCardInEventTeams(const CCardData* card, bool withBench) const;
    // Takes the card out of the team of every record.
    void ClearCardFromEventTeams(const CCardData* card);

    const std::vector<CEventData*>& GetUpcomingList() const { return m_upcomingList; }
    const std::vector<CEventData*>& GetActiveList() const { return m_activeList; }
    const std::vector<CEventData*>& GetCollectableList() const { return m_collectableList; }
    const std::vector<CEventData*>& GetClosedList() const { return m_closedList; }
    TEvents& GetEventsOf() { return m_sEvents; }

    // The city's record of the game world, or null.
    static CEventMgrData* GetInstance();

private:
    void _Unhook();
    void OnGetEventsCB(CVexaLatentObject* latent);
    void OnEventUpdatesReadyCB(CVexaLatentObject* latent);

    CVexaLatentResult m_checkResult;
    CVexaLatentResult m_updateResult;
    CVexaLatentSet m_pendingSet;
    TEvents m_sEvents;
    std::map<std::string, CEventData*> m_events;
    std::vector<CEventData*> m_upcomingList;
    std::vector<CEventData*> m_activeList;
    std::vector<CEventData*> m_collectableList;
    std::vector<CEventData*> m_closedList;
    CVexaLatentObject* m_pFind = nullptr;
};
