// The ranking manager's event tables: one "rankingEvent" per event, read when first asked for,
// rebuilt from the records with points when older than the definition's "rankingUpdateTime",
// and written back; a write that loses reads the stored table.
#include "logic/RankingMgr.h"

#include "content/ChampionshipDefs.h"
#include "data/DataServices.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/GameDataMgr.h"
#include "data/RankingEventData.h"
#include "server/QueryBuilder.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <memory>

using VexaServer::TQueryBuilder;

namespace
{
const char* const kEventFindLog =
    "RankingMgr::OnGetRankingEventCB Parametros incorrectos del Find Entity SENTITYTYPE_RANKINGEVENT";
const char* const kEventRowsLog =
    "RankingMgr::OnGetRankingEventDataCB Parametros incorrectos del Find Entity SENTITYTYPE_EVENTRANKINGENTDATA";
const char* const kEventRebuildLog = "RankingMgr::OnRankingEventDataUpdated error al obtener los datos de la nueva entidad";
const char* const kEventReloadLog = "RankingMgr::OnGetRankingEventUpdatedCB error al obtener los datos de la nueva entidad";

// Null while the game has no data manager. Each step of a load asks again instead of keeping the
// pointer, because the manager may have gone while a request was running.
CVexaStorageMgr* EventStorage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

const CEventData* PlayerRecord(const std::string& eventID)
{
    const CEventMgrData* events = CEventMgrData::GetInstance();
    return events != nullptr ? events->GetEventData(eventID) : nullptr;
}

// Prints one node back to JSON text, since LoadObjectFromText takes text and not a parsed tree.
// cJSON allocates the printed buffer, so it is copied into the string and then released here.
std::string ElementText(const cJSON* node)
{
    char* text = cJSON_PrintUnformatted(node);
    std::string out(text != nullptr ? text : "");
    cJSON_free(text);
    return out;
}

typedef std::unique_ptr<cJSON, void (*)(cJSON*)> TJson;

// Parses a reply's text and hands the tree to the caller, whose TJson frees it. Null means no
// usable list: not a string result, not JSON, or JSON that is not an array. An empty array is not
// null, so callers can tell "no rows" from a bad reply.
TJson ReplyList(CVexaLatentObject* latent)
{
    const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    TJson list(cJSON_Parse(found != nullptr ? found->GetResult().c_str() : ""), cJSON_Delete);
    if (!cJSON_IsArray(list.get()))
        list.reset();
    return list;
}
} // namespace

const CRankingEventData* CRankingMgr::_FindLoadedEvent(const std::string& eventID)
{
    const CRankingMgr* manager = GetInstance();
    return manager != nullptr ? manager->GetRankingEventData(eventID) : nullptr;
}

// An entry is in the map from the moment its load starts, before its table holds anything. The
// IsInitialised test hides such an entry, so callers see null until the table is filled.
CRankingEventData* CRankingMgr::GetRankingEventData(const std::string& eventID) const
{
    const auto it = m_eventRankings.find(eventID);
    return it != m_eventRankings.end() && it->second->IsInitialised() ? it->second : nullptr;
}

// Starts a load, or returns the running one, even when that is for another event or the
// association table; the new event is then not queued. The result can be finished before this
// returns, as when the held table is recent enough.
CVexaLatentObject* CRankingMgr::LoadRankingEventData(const std::string& eventID)
{
    if (m_result.IsPending())
        return &m_result;
    m_result.Init();
    // Every later step finds its table through this ID, so it changes only here, after the pending
    // test.
    m_currentEventID = eventID;
    if (GetRankingEventData(eventID) != nullptr)
    {
        _RebuildEventWhenOld();
        return &m_result;
    }
    // The reference is to the map's own slot: a new ID inserts a null pointer, and the assignment
    // below stores the table in the map.
    CRankingEventData*& table = m_eventRankings[eventID];
    if (table == nullptr)
        table = new CRankingEventData();
    m_eventNeedsCreate = false;
    _FindEventTable(&CRankingMgr::OnGetRankingEventCB);
    return &m_result;
}

// The callback decides what a reply leads to: OnGetRankingEventCB on the first read, which may
// create or rebuild the table, or OnGetRankingEventUpdatedCB after a write that failed.
void CRankingMgr::_FindEventTable(void (CRankingMgr::*cb)(CVexaLatentObject*))
{
    CVexaStorageMgr* storage = EventStorage();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (storage == nullptr || data == nullptr)
    {
        _Fail(kEventFindLog);
        return;
    }
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery(data->GetUniverse());
    query._Add("eventDataID", TQueryBuilder::TValue(m_currentEventID));
    _Wait(storage->FindEntities(CRankingEventData::kEntityType, query.GetText(), -1, -1, "", "ASC"), cb);
}

// Takes the first element only and loads it into the object already in the map, so pointers given
// out by GetRankingEventData stay valid. A failed request, an empty list or a first element that
// is not an object gives false.
bool CRankingMgr::_LoadEventFromReply(CVexaLatentObject* latent)
{
    const auto it = m_eventRankings.find(m_currentEventID);
    if (!latent->IsSucceeded() || it == m_eventRankings.end())
        return false;
    TJson list = ReplyList(latent);
    const cJSON* first = list != nullptr ? cJSON_GetArrayItem(list.get(), 0) : nullptr;
    return cJSON_IsObject(first) &&
           CVexaStorageMgr::LoadObjectFromText(*it->second, CGameObjectData::kTransientOwner, ElementText(first));
}

// With an update time of 1000 and a period of 300, the table is kept up to and including 1300 and
// rebuilt from 1301. The sum is made in long long so that it can't overflow an int. Without a
// player record there is no definition to give the period, and the table is served as it is.
void CRankingMgr::_RebuildEventWhenOld()
{
    const CRankingEventData* table = GetRankingEventData(m_currentEventID);
    const CEventData* record = PlayerRecord(m_currentEventID);
    const CEventDef* def = record != nullptr ? record->GetEventDef() : nullptr;
    if (table != nullptr && def != nullptr &&
        static_cast<long long>(table->GetUpdate()) + def->GetRankingUpdateTime() < CDataServices::Now())
        UpdateRankingEvent();
    else
        _Succeed();
}

void CRankingMgr::OnGetRankingEventCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (_LoadEventFromReply(latent))
    {
        VexaLogger("INFO", "CRankingMgr: event table %s read", m_currentEventID.c_str());
        _RebuildEventWhenOld();
        return;
    }
    const auto it = m_eventRankings.find(m_currentEventID);
    // Error 204 is taken as "no table stored yet" and starts a new one; other errors end the load.
    if (!latent->IsSucceeded() && latent->GetErrorCode() == 204 && it != m_eventRankings.end())
    {
        CRankingEventData::TREDInitInfo init;
        init.transient = true;
        init.eventDataID = m_currentEventID;
        it->second->Init(init);
        // Set before the rebuild starts: it makes _FailEvent drop the table if a step fails, and
        // OnRankingEventDataUpdated create an entity instead of saving one.
        m_eventNeedsCreate = true;
        UpdateRankingEvent();
        return;
    }
    // A table that never loaded is not kept: the next load asks again.
    if (it != m_eventRankings.end() && !it->second->IsInitialised())
    {
        delete it->second;
        m_eventRankings.erase(it);
    }
    _Fail(kEventFindLog);
}

// Ends the load with an error. When the table came from the backend it stays in the map, so the
// older ranking can still be shown after a failed rebuild.
void CRankingMgr::_FailEvent(const char* log)
{
    // A table that was never stored is not kept: the next load reads the backend again.
    const auto it = m_eventRankings.find(m_currentEventID);
    if (m_eventNeedsCreate && it != m_eventRankings.end())
    {
        // The storage manager is told while the object still exists; after the delete the pointer
        // would dangle.
        if (EventStorage() != nullptr)
            EventStorage()->ForgetObject(it->second);
        delete it->second;
        m_eventRankings.erase(it);
        m_eventNeedsCreate = false;
    }
    _Fail(log);
}

void CRankingMgr::UpdateRankingEvent()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr)
    {
        _FailEvent(kEventRebuildLog);
        return;
    }
    _Wait(server->SynchronizeTimestamp(0), &CRankingMgr::OnRankingEventSyncCB);
}

// Asks for the best rows, highest points first, from one of two entity types: associations ranked
// by totalAmount, or players ranked by amount. Rows without points are left out by the query.
void CRankingMgr::OnRankingEventSyncCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const CEventData* record = PlayerRecord(m_currentEventID);
    const CEventDef* def = record != nullptr ? record->GetEventDef() : nullptr;
    CVexaStorageMgr* storage = EventStorage();
    if (!latent->IsSucceeded() || def == nullptr || storage == nullptr)
    {
        _FailEvent(kEventRebuildLog);
        return;
    }
    // At least one row is requested: a maximum of 0 gives 1, a maximum of 50 stays 50.
    const int size = std::max(1, def->GetRankingMaxEntities());
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    if (def->IsAssociation())
    {
        query._Add("eventDataID", TQueryBuilder::TValue(m_currentEventID));
        query.Field("totalAmount", TQueryBuilder::TSelector().GT(0));
        _Wait(storage->FindEntities(CSharedAssocEventData::kEntityType, query.GetText(), 0, size, "totalAmount", "DESC"),
              &CRankingMgr::OnGetRankingAssocEventDataCB);
        return;
    }
    // The player rows use the key eventDataId, while the association rows and the table itself use
    // eventDataID.
    query._Add("eventDataId", TQueryBuilder::TValue(m_currentEventID));
    query.Field("amount", TQueryBuilder::TSelector().GT(0));
    _Wait(storage->FindEntities(CRankingEventEntityData::kEntityType, query.GetText(), 0, size, "amount", "DESC"),
          &CRankingMgr::OnGetRankingEventDataCB);
}

// Error 204 counts as an event without rows: the list is null, the loop runs zero times and the
// table is rebuilt from no records. A success whose text is not an array is an error instead, so a
// bad reply can't empty the ranking.
void CRankingMgr::OnGetRankingEventDataCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto it = m_eventRankings.find(m_currentEventID);
    TJson list = ReplyList(latent);
    if (it == m_eventRankings.end() || (!latent->IsSucceeded() && latent->GetErrorCode() != 204) ||
        (latent->IsSucceeded() && list == nullptr))
    {
        _FailEvent(kEventRowsLog);
        return;
    }
    std::vector<CRankingEventEntityData*> records;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, list.get())
    {
        // Each record belongs to this function: it is either kept in the vector until the rebuild
        // has read it, or deleted at once when it does not load or has no points.
        auto* record = new CRankingEventEntityData();
        if (cJSON_IsObject(item) && CVexaStorageMgr::LoadObjectFromText(*record, CGameObjectData::kTransientOwner, ElementText(item)) &&
            record->GetAmount() > 0)
            records.push_back(record);
        else
            delete record;
    }
    CVexaLatentObject* rebuilt = it->second->UpdateRanking(records);
    // The table copied what it needs of the records.
    for (CRankingEventEntityData* record : records)
        delete record;
    _Wait(rebuilt, &CRankingMgr::OnRankingEventDataUpdated);
}

// The association counterpart of OnGetRankingEventDataCB, with the same reply rules but filtering
// on the total amount. Both continue in OnRankingEventDataUpdated.
void CRankingMgr::OnGetRankingAssocEventDataCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto it = m_eventRankings.find(m_currentEventID);
    TJson list = ReplyList(latent);
    if (it == m_eventRankings.end() || (!latent->IsSucceeded() && latent->GetErrorCode() != 204) ||
        (latent->IsSucceeded() && list == nullptr))
    {
        _FailEvent(kEventRowsLog);
        return;
    }
    std::vector<CSharedAssocEventData*> records;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, list.get())
    {
        auto* record = new CSharedAssocEventData();
        if (cJSON_IsObject(item) && CVexaStorageMgr::LoadObjectFromText(*record, CGameObjectData::kTransientOwner, ElementText(item)) &&
            record->GetTotalAmount() > 0)
            records.push_back(record);
        else
            delete record;
    }
    CVexaLatentObject* rebuilt = it->second->UpdateRanking(records);
    for (CSharedAssocEventData* record : records)
        delete record;
    _Wait(rebuilt, &CRankingMgr::OnRankingEventDataUpdated);
}

void CRankingMgr::OnRankingEventDataUpdated(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto it = m_eventRankings.find(m_currentEventID);
    CVexaStorageMgr* storage = EventStorage();
    if (!latent->IsSucceeded() || it == m_eventRankings.end() || storage == nullptr)
    {
        _FailEvent(kEventRebuildLog);
        return;
    }
    CRankingEventData* table = it->second;
    if (m_eventNeedsCreate)
    {
        // ALL may read and write the new entity, because later rebuilds are saved by whichever
        // player's client finds the table old.
        CVexaStorageMgr::SEntityPermissions permissions;
        permissions.m_read.push_back("ALL");
        permissions.m_readWrite.push_back("ALL");
        _Wait(storage->CreateEntity(CRankingEventData::kEntityType, *table, &permissions),
              &CRankingMgr::OnRankingEventUpdatedCB);
        return;
    }
    _Wait(storage->SaveEntity(CRankingEventData::kEntityType, table->GetId(), table, nullptr),
          &CRankingMgr::OnRankingEventUpdatedCB);
}

void CRankingMgr::OnRankingEventUpdatedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto it = m_eventRankings.find(m_currentEventID);
    if (latent->IsSucceeded() && it != m_eventRankings.end())
    {
        // The reply to a create carries the new entity's ID, which later rebuilds pass to
        // SaveEntity. It must be read before the flag is cleared below.
        const auto* created = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
        if (m_eventNeedsCreate && created != nullptr)
            it->second->SetId(created->GetResult());
        m_eventNeedsCreate = false;
        VexaLogger("INFO", "CRankingMgr: event table %s rebuilt", m_currentEventID.c_str());
        _Succeed();
        return;
    }
    // Another client wrote first (or the backend refused the rebuild): the stored table is read.
    VexaLogger("WARN", "CRankingMgr: the table of event %s was not written (%d): reading the stored one",
               m_currentEventID.c_str(), latent->GetErrorCode());
    m_eventNeedsCreate = false;
    _FindEventTable(&CRankingMgr::OnGetRankingEventUpdatedCB);
}

// Last step after a failed write. The age of the table is not checked again, so a reload can't
// start another rebuild and loop.
void CRankingMgr::OnGetRankingEventUpdatedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (_LoadEventFromReply(latent))
        _Succeed();
    else
        _FailEvent(kEventReloadLog);
}
