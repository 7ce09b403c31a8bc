/*
 * Owns the timed-event records and sorts them into four lists for display. The map m_events holds
 * the owning pointers; the lists only borrow them, so FillLists must run after a change to the map
 * or to a record's state. New records come from a snapshot, from AddEventData, or from the storage
 * query that CheckServerEvents starts and OnGetEventsCB reads. UpdateEvents refreshes the records
 * through one latent set and answers when that set is ready. Both operations return a member
 * result, so a call made while one is pending shares it, and End fails whatever still waits.
 */
#include "data/EventMgrData.h"

#include "data/CityData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/EventData.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <memory>

using VexaServer::TQueryBuilder;

namespace
{
// cJSON allocates the printed text, so it is copied and then freed here; a failed print gives an
// empty string.
std::string Text(const cJSON* node)
{
    char* text = cJSON_PrintUnformatted(node);
    std::string out(text != nullptr ? text : "");
    cJSON_free(text);
    return out;
}

// Seconds a finished record is kept. Without a configuration the default applies: 1209600 s, which
// is 14 * 86400, or 14 days.
int MaxLifetime()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings().m_eventsMaxLifetime : CEventMgrData::kDefaultMaxLifetime;
}
} // namespace

CEventMgrData::~CEventMgrData()
{
    // The base destructor can no longer reach this override, so the records must be released here.
    End();
}

void CEventMgrData::_Unhook()
{
    // The find is only unhooked and forgotten, not deleted. Without this its answer would call
    // back into an ended manager.
    if (m_pFind != nullptr)
    {
        m_pFind->RemoveOnReadyDelegatesOf(this);
        m_pFind = nullptr;
    }
    m_pendingSet.RemoveOnReadyDelegatesOf(this);
}

void CEventMgrData::End()
{
    _Unhook();
    m_upcomingList.clear();
    m_activeList.clear();
    m_collectableList.clear();
    m_closedList.clear();
    // The map is emptied before the first delete, so a lookup made while the records are destroyed
    // finds nothing instead of a dangling pointer.
    std::map<std::string, CEventData*> records;
    records.swap(m_events);
    for (auto& entry : records)
        delete entry.second;
    // Callers still waiting get a failure (-1) rather than no answer at all; by now the records
    // and lists are already empty.
    if (m_checkResult.IsPending())
        m_checkResult.Resolve(false, -1);
    if (m_updateResult.IsPending())
        m_updateResult.Resolve(false, -1);
    CGameObjectData::End();
}

bool CEventMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler list = handler.SaveInnerArray("eventDatas", nullptr);
    for (const auto& entry : m_events)
    {
        // Each record is written into a handler of its own; one that yields no node is left out
        // without failing the whole save.
        CDataSnapshot::CObjectItemHandler record(*entry.second);
        if (record.GetNode() == nullptr)
            continue;
        cJSON* element = cJSON_CreateObject();
        cJSON_AddStringToObject(element, "eventID", entry.first.c_str());
        // The list gets its own deep copy, independent of the handler, which goes away at the end
        // of this pass.
        cJSON_AddItemToObject(element, "eventData", cJSON_Duplicate(record.GetNode(), 1));
        cJSON_AddItemToArray(list.GetNode(), element);
    }
    return true;
}

bool CEventMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Loading replaces everything: old records are deleted and pending results fail first. An
    // empty handler therefore leaves the manager without records.
    End();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return loaded;
    const int now = CDataServices::Now();
    const long long lifetime = MaxLifetime();
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(handler.GetNode(), "eventDatas")))
    {
        const cJSON* id = cJSON_GetObjectItem(element, "eventID");
        const cJSON* data = cJSON_GetObjectItem(element, "eventData");
        // Elements without a usable id or an object as data are skipped, and of two elements with
        // one id the first wins.
        if (!cJSON_IsString(id) || id->valuestring[0] == '\0' || !cJSON_IsObject(data) || m_events.count(id->valuestring) != 0)
            continue;
        auto* record = new CEventData();
        record->LoadFromSnapshot(DataReader::HandlerOf(data));
        // The sum is made in long long because a late finish plus the lifetime could overflow an
        // int. With a finish at 1000000 and the default lifetime, the record is kept while now is
        // below 2209600 and dropped from that second on.
        if (record->IsInitialised() && now < static_cast<long long>(record->GetFinishTimeStamp()) + lifetime)
            m_events[id->valuestring] = record;
        else
            delete record;
    }
    FillLists();
    return loaded;
}

CVexaLatentObject* CEventMgrData::CheckServerEvents()
{
    if (m_checkResult.IsPending())
        return &m_checkResult;
    m_checkResult.Init();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    if (storage == nullptr)
    {
        VexaLogger("ERROR", "%s", kFindFailedLog);
        m_checkResult.Resolve(false, -1);
        return &m_checkResult;
    }
    // The clock counts seconds while the query compares milliseconds, hence the factor 1000. With
    // now = 1000, it asks for startTime below 87400000 (a day ahead) and endTime above 1000000.
    const double now = static_cast<double>(CDataServices::Now());
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery(data->GetUniverse());
    query.Field("startTime", TQueryBuilder::TSelector()._Add("$lt:", now * 1000.0 + 86400000.0));
    query.Field("endTime", TQueryBuilder::TSelector()._Add("$gt:", now * 1000.0));
    CVexaLatentObject* find = storage->FindEntities("gameEvent", query.GetText(), -1, -1, "", "ASC");
    // Stored before the delegate is added: OnGetEventsCB clears m_pFind, so a callback arriving at
    // once must not be followed by this assignment.
    m_pFind = find;
    find->AddOnReadyDelegate(this, &CEventMgrData::OnGetEventsCB);
    return &m_checkResult;
}

void CEventMgrData::OnGetEventsCB(CVexaLatentObject* latent)
{
    m_pFind = nullptr;
    // Error code 204 counts as an answer without events: nothing is parsed, but the lists are
    // rebuilt and the check succeeds. Any other failure leaves the records as they are and does
    // not fire serverChecked.
    if (!latent->IsSucceeded() && latent->GetErrorCode() != 204)
    {
        VexaLogger("ERROR", "%s", kFindFailedLog);
        m_checkResult.Resolve(false, -1);
        return;
    }
    if (latent->IsSucceeded())
    {
        const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
        std::unique_ptr<cJSON, void (*)(cJSON*)> list(
            cJSON_Parse(found != nullptr ? found->GetResult().c_str() : ""), cJSON_Delete);
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, DataReader::AsArray(list.get()))
        {
            if (!cJSON_IsObject(item))
                continue;
            // A local is enough, since AddServerEvent copies the id, definition and times into a
            // new record and keeps no pointer to it.
            CServerActiveEventData event;
            if (CVexaStorageMgr::LoadObjectFromText(event, CGameObjectData::kTransientOwner, Text(item)))
                AddServerEvent(&event);
        }
    }
    // The lists are rebuilt before the result and the event go out, so listeners already see the
    // new records.
    FillLists();
    m_checkResult.Resolve(true);
    m_sEvents.serverChecked(this);
}

void CEventMgrData::AddServerEvent(const CServerActiveEventData* event)
{
    if (event == nullptr || event->GetId().empty())
        return;
    // Only one active or incoming record per definition is allowed. If "a" of definition 7 is
    // active, event "b" of definition 7 is ignored; once "a" is neither active nor incoming, "b"
    // can be added.
    for (const auto& entry : m_events)
        if (entry.second->GetDefID() == event->GetEventDefID() && (entry.second->IsActive() || entry.second->IsIncoming()))
            return;
    // A known id keeps its record whatever its state, so an event already closed is not started
    // again.
    if (m_events.count(event->GetId()) != 0)
        return;
    CEventData::TEDInitInfo info(event->GetEventDefID(), false);
    info.start = event->GetStartTimeStamp();
    info.end = event->GetEndTimeStamp();
    info.eventID = event->GetId();
    auto* record = new CEventData();
    if (record->Init(info) && record->GetEventDef() != nullptr)
        m_events[event->GetId()] = record;
    else
    {
        // A "gameEvent" of a definition this client does not have is not the player's.
        VexaLogger("WARN", "CEventMgrData: server event %s names no event definition (%d)", event->GetId().c_str(),
                   event->GetEventDefID());
        delete record;
    }
}

CVexaLatentObject* CEventMgrData::UpdateEvents()
{
    if (m_updateResult.IsPending())
        return &m_updateResult;
    m_updateResult.Init();
    FillLists();
    m_sEvents.listsChanged(this);
    // The previous round's callback is removed before the set is reset, so it cannot answer for
    // this one.
    m_pendingSet.RemoveOnReadyDelegatesOf(this);
    m_pendingSet.End();
    m_pendingSet.Init();
    for (auto& entry : m_events)
    {
        CEventData* record = entry.second;
        m_pendingSet.AddPendingLObj(record->UpdateEntities());
        if (!record->IsActive() && !record->IsLastFindPos())
            m_pendingSet.AddPendingLObj(record->FindRankingPos(true));
    }
    // Hooked up last, once the work of every record is in the set.
    m_pendingSet.AddOnReadyDelegate(this, &CEventMgrData::OnEventUpdatesReadyCB);
    return &m_updateResult;
}

void CEventMgrData::OnEventUpdatesReadyCB(CVexaLatentObject*)
{
    // Nobody waits any more, for instance after End has failed the result.
    if (!m_updateResult.IsPending())
        return;
    // Positions found by the refresh may have made records collectable.
    FillLists();
    m_sEvents.listsChanged(this);
    // One failed member fails the whole update, though the lists already show whatever did
    // succeed.
    if (m_pendingSet.AllSucceeded())
        m_updateResult.Resolve(true);
    else
        m_updateResult.Resolve(false, -1);
}

// Puts each record in exactly one list, in id order; the order of the tests matters. A finished
// record that can be collected and is not yet collected goes to collectable; once IsCollected
// holds, the first test sends it to closed. Fires no event itself, so callers signal listsChanged
// where needed.
void CEventMgrData::FillLists()
{
    m_upcomingList.clear();
    m_activeList.clear();
    m_collectableList.clear();
    m_closedList.clear();
    for (auto& entry : m_events)
    {
        CEventData* record = entry.second;
        const bool over = record->IsFinished() || record->IsCompleted();
        if ((over && !record->CanCollect()) || record->IsCollected())
            m_closedList.push_back(record);
        else if (over)
            m_collectableList.push_back(record);
        else if (record->IsActive())
            m_activeList.push_back(record);
        else
            m_upcomingList.push_back(record);
    }
}

void CEventMgrData::CollectEvent(const std::string& id)
{
    CEventData* record = GetEventData(id);
    if (record == nullptr)
        return;
    record->Collect();
    // The move between lists comes from rereading the record's state, so this must follow Collect.
    FillLists();
    m_sEvents.listsChanged(this);
}

bool CEventMgrData::ThereAreNewEvents(bool activeOnly) const
{
    for (const auto& entry : m_events)
        if (entry.second->IsNew() && (!activeOnly || entry.second->IsActive()))
            return true;
    return false;
}

void CEventMgrData::MarkAllSeen()
{
    for (auto& entry : m_events)
        entry.second->SetNew(false);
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

// Ownership passes with the call: after a false the pointer is dead and the caller must neither
// use nor delete it.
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
    FillLists();
    return true;
}

// Looks at all records, closed ones included, so a card in an old event's team still counts.
bool CEventMgrData::IsCardInEventTeams(const CCardData* card, bool withBench) const
{
    for (const auto& entry : m_events)
    {
        const CTeamData* team = entry.second != nullptr ? entry.second->GetEventTeam() : nullptr;
        if (team != nullptr && team->IsLinedUp(card, withBench))
            return true;
    }
    return false;
}

void CEventMgrData::ClearCardFromEventTeams(const CCardData* card)
{
    // The bench is included in the test, so a card that only sits there is taken out too.
    for (const auto& entry : m_events)
        if (CTeamData* team = entry.second != nullptr ? entry.second->GetEventTeam() : nullptr)
            if (team->IsLinedUp(card, true))
                team->ClearCardLineUp(card);
}

const CEventData* CEventMgrData::FindEventOfTeam(const CTeamData* team) const
{
    // Needed because a record without a team returns null too and would otherwise match a null
    // argument.
    if (team == nullptr)
        return nullptr;
    for (const auto& entry : m_events)
        if (entry.second->GetEventTeam() == team)
            return entry.second;
    return nullptr;
}

const std::set<int>& CEventMgrData::CardCategoriesOf(const CTeamData* team)
{
    // Static, so the returned reference stays valid when there is no event. A reference to an
    // event's own set lasts only as long as its record.
    static const std::set<int> kEvery;
    const CEventMgrData* events = team != nullptr && team->IsEvent() ? GetInstance() : nullptr;
    const CEventData* event = events != nullptr ? events->FindEventOfTeam(team) : nullptr;
    return event != nullptr ? event->GetCardCategories() : kEvery;
}

// Walks from the data manager through world and city; a missing link, such as no main data yet,
// gives null, so callers must check.
CEventMgrData* CEventMgrData::GetInstance()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    return city != nullptr ? city->GetEventMgrData() : nullptr;
}
