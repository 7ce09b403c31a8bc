/*
 * Loads the league, prestige and association rankings and works out the place of the player's
 * association. The first two are left to their own data objects; the association table is a chain
 * of storage requests that ends in m_result. LoadAssocsRanking takes the local copy or reads the
 * shared table; a stale or absent table is rebuilt from the association rows and written back,
 * then stored locally, and FindPositionAssoc settles the place. Each request is noted by _Wait and
 * struck off by _Done, so that End can cut the ones still open. Every path of the chain has to
 * finish in _Succeed or _Fail, or the caller waits for good.
 */
#include "logic/RankingMgr.h"

#include "content/ItemDefs.h"
#include "data/AssocRankingEntityData.h"
#include "data/AssociationData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/RankingData.h"
#include "data/RankingEventData.h"
#include "logic/AssociationMgr.h"
#include "logic/GameWorld.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <memory>

using VexaServer::TQueryBuilder;

namespace
{
const char* const kAssocRowType = "assocRankigEntityData";
const char* const kFindFailedLog =
    "RankingMgr::OnGetRankingAssocCB Parametros incorrectos del Find Entity SENTITYTYPE_RANKING";
const char* const kRebuildFailedLog = "RankingMgr::OnGetRankingDataNewEntityCB Error al actualizar con la nueva entidad";

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

// The printed text is allocated by cJSON and has to be released with cJSON_free, so it is copied
// first. Printing can fail with null, which becomes an empty string.
std::string Text(const cJSON* node)
{
    char* text = cJSON_PrintUnformatted(node);
    std::string out(text != nullptr ? text : "");
    cJSON_free(text);
    return out;
}

bool InAssociation()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr && associations->IsInAssociation();
}

// Matches strictly greater prestige. Asked with 0 it leaves out associations without prestige;
// asked with the player's own value it matches those ahead, so associations with equal prestige
// share a place.
std::string PrestigeAboveQuery(int prestige)
{
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query.Field("prestige", TQueryBuilder::TSelector()._Add("$gt:", prestige));
    return query.GetText();
}
} // namespace

CRankingMgr* CRankingMgr::GetInstance()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetRankingMgr() : nullptr;
}

int CRankingMgr::GetAssocPosition()
{
    const CVexaKeyValueStore* store = ranking::Store();
    // -1 means that no place is stored; FindPositionAssoc takes the same value as a reason to
    // count.
    return store != nullptr ? store->GetIntegerForKey(kAssocPositionKey, -1) : -1;
}

CRankingMgr::~CRankingMgr()
{
    End();
}

bool CRankingMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    m_leagueRanking = new CRankingLeagueData();
    m_prestigeRanking = new CRankingPrestigeData();
    m_assocRanking = nullptr;
    m_assocPosition = 0;
    m_assocNeedsCreate = false;
    m_assocPrestigeChanged = false;
    // Gains and losses share one handler, since either can move the association's prestige.
    m_itemAddedLink.Link(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CRankingMgr::OnItemsUpdatedCB);
    m_itemRemovedLink.Link(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CRankingMgr::OnItemsUpdatedCB);
    m_eventNeedsCreate = false;
    // Installs a lookup function for the event rankings, so that code outside the manager can ask
    // for a table that is loaded.
    eventranking::SetFinder(&CRankingMgr::_FindLoadedEvent);
    return true;
}

// Takes everything down in order: links and delegates first, so no reply reaches a half-emptied
// manager, then the tables. Pointers are set to null and the maps cleared, which lets the
// destructor call it again after an explicit End.
void CRankingMgr::End()
{
    m_itemAddedLink.Unlink();
    m_itemRemovedLink.Unlink();
    for (auto& wait : m_waits)
        wait.first->RemoveOnReadyDelegatesOf(this);
    m_waits.clear();
    CGameObject::End();
    delete m_leagueRanking;
    m_leagueRanking = nullptr;
    delete m_prestigeRanking;
    m_prestigeRanking = nullptr;
    // The storage manager has to drop its reference before the object is deleted, or it would be
    // left with a dangling pointer. The event tables below follow the same order.
    if (m_assocRanking != nullptr && Storage() != nullptr)
        Storage()->ForgetObject(m_assocRanking);
    delete m_assocRanking;
    m_assocRanking = nullptr;
    for (auto& table : m_eventRankings)
    {
        if (Storage() != nullptr)
            Storage()->ForgetObject(table.second);
        delete table.second;
    }
    m_eventRankings.clear();
    // Whoever still waits for the association ranking gets a failure instead of no answer.
    if (m_result.IsPending())
        m_result.Resolve(false, -1);
}

void CRankingMgr::_Wait(CVexaLatentObject* latent, void (CRankingMgr::*cb)(CVexaLatentObject*))
{
    // Noted before the delegate is added, so that _Done finds the entry even if the callback
    // should run at once.
    m_waits.emplace_back(latent, cb);
    latent->AddOnReadyDelegate(this, cb);
}

// Every callback calls this first. An entry left behind would make End call into a latent object
// that may be gone by then.
void CRankingMgr::_Done(CVexaLatentObject* latent)
{
    for (auto it = m_waits.begin(); it != m_waits.end(); ++it)
        if (it->first == latent)
        {
            m_waits.erase(it);
            return;
        }
}

// Ends the request with code -1. A null log keeps it silent, and without a pending request only
// the log is written.
void CRankingMgr::_Fail(const char* log)
{
    if (log != nullptr)
        VexaLogger("ERROR", "%s", log);
    if (m_result.IsPending())
        m_result.Resolve(false, -1);
}

void CRankingMgr::_Succeed()
{
    if (m_result.IsPending())
        m_result.Resolve(true);
}

const CAssociationData* CRankingMgr::_PlayerAssoc()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr && associations->IsInAssociation() ? associations->GetPlayerAssoc() : nullptr;
}

void CRankingMgr::OnItemsUpdatedCB(CGamePlayerData::TItemEventData* item)
{
    // Only the prestige item counts, and only while the player is in an association. The flag
    // makes FindPositionAssoc count again instead of trusting the stored place.
    if (item != nullptr && item->itemDef != nullptr && item->itemDef->GetID() == kPrestigeItem && InAssociation())
        m_assocPrestigeChanged = true;
}

CVexaLatentObject* CRankingMgr::LoadLeagueRanking()
{
    // The table exists only between Init and End; outside that the caller gets a failed result
    // instead of null.
    return m_leagueRanking != nullptr ? m_leagueRanking->CheckStatus() : CVexaLatentResult::FailedResult(-1);
}

CVexaLatentObject* CRankingMgr::LoadPrestigeRanking()
{
    return m_prestigeRanking != nullptr ? m_prestigeRanking->CheckStatus() : CVexaLatentResult::FailedResult(-1);
}

bool CRankingMgr::ResetLeagueRankingCache()
{
    return m_leagueRanking != nullptr && m_leagueRanking->ResetCache();
}

bool CRankingMgr::ResetPrestigeRankingCache()
{
    return m_prestigeRanking != nullptr && m_prestigeRanking->ResetCache();
}

bool CRankingMgr::GetRankingFromUserDataStorage(const std::string& key, CGameObjectData* object)
{
    const CVexaKeyValueStore* store = ranking::Store();
    const std::string text = store != nullptr ? store->GetStringForKey(key, "") : std::string();
    // False means there is no usable local copy, and the caller goes on to the shared table.
    if (text.empty() || object == nullptr)
        return false;
    return CVexaStorageMgr::LoadObjectFromText(*object, CGameObjectData::kTransientOwner, text);
}

// Stores the table locally, then moves the request on to its end. A null object writes no new
// text, yet the file is saved and the chain still continues.
void CRankingMgr::UpdateRankingUserDataStorage(const std::string& key, CGameObjectData* object)
{
    if (CVexaKeyValueStore* store = ranking::Store())
    {
        if (object != nullptr)
        {
            CDataSnapshot::CObjectItemHandler handler(*object);
            if (handler.GetNode() != nullptr)
                store->SetValueForKey(key, Text(handler.GetNode()));
        }
        store->SaveToFile();
    }
    // The association is placed whenever the player has one: in the table by its row, outside
    // it by a count only when its prestige changed or no place is stored.
    if (InAssociation())
        FindPositionAssoc();
    else
        _Succeed();
}

CVexaLatentObject* CRankingMgr::LoadAssocsRanking()
{
    // A second call during a load gets the same result object and starts no new requests. This
    // also protects m_assocRanking, which is replaced below and would otherwise be deleted while a
    // step of the chain still uses it. The returned pointer is a member of the manager.
    if (m_result.IsPending())
        return &m_result;
    m_result.Init();
    if (m_assocRanking != nullptr && Storage() != nullptr)
        Storage()->ForgetObject(m_assocRanking);
    delete m_assocRanking;
    m_assocRanking = new CRankingAssocData();
    // The local copy saves the network read only while it is up to date. Even then the player's
    // association has to be placed before the request succeeds.
    if (GetRankingFromUserDataStorage(kAssocTableKey, m_assocRanking) && m_assocRanking->IsUpToDate())
    {
        if (InAssociation())
            FindPositionAssoc();
        else
            _Succeed();
        return &m_result;
    }
    _FindAssocTable(&CRankingMgr::OnGetRankingAssocCB);
    return &m_result;
}

// The callback decides what a stale table leads to: OnGetRankingAssocCB rebuilds it, while
// OnGetRankingAssocUpdatedCB takes it as it is.
void CRankingMgr::_FindAssocTable(void (CRankingMgr::*cb)(CVexaLatentObject*))
{
    CVexaStorageMgr* storage = Storage();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (storage == nullptr || data == nullptr)
    {
        _Fail(kFindFailedLog);
        return;
    }
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery(data->GetUniverse());
    _Wait(storage->FindEntities(CRankingAssocData::kEntityType, query.GetText(), -1, -1, "", "ASC"), cb);
}

bool CRankingMgr::_LoadAssocFromReply(CVexaLatentObject* latent)
{
    const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    if (!latent->IsSucceeded() || found == nullptr || m_assocRanking == nullptr)
        return false;
    // The list owns the parsed tree, and the first element below is only borrowed from it. A text
    // that does not parse gives null, which the cJSON type tests answer with false.
    std::unique_ptr<cJSON, void (*)(cJSON*)> list(cJSON_Parse(found->GetResult().c_str()), cJSON_Delete);
    const cJSON* first = cJSON_IsArray(list.get()) ? cJSON_GetArrayItem(list.get(), 0) : nullptr;
    return cJSON_IsObject(first) &&
           CVexaStorageMgr::LoadObjectFromText(*m_assocRanking, CGameObjectData::kTransientOwner, Text(first));
}

void CRankingMgr::OnGetRankingAssocCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (_LoadAssocFromReply(latent))
    {
        const CGlobalConfig* config = CGlobalConfig::GetInstance();
        const int interval = config != nullptr ? config->GetGameSettings().m_rankingAssoc_updateTime : 3600;
        // With an update time of 10000 and an interval of 3600 the table still holds at 13600 and
        // is rebuilt from 13601. The sum is made in long long so that it cannot overflow an int.
        if (static_cast<long long>(m_assocRanking->GetUpdate()) + interval < CDataServices::Now())
        {
            UpdateRankingAssoc();
            // After a rebuild the stored place may be out of date, so an association outside the
            // table is counted anew.
            m_assocPrestigeChanged = InAssociation();
        }
        else
            UpdateRankingUserDataStorage(kAssocTableKey, m_assocRanking);
        return;
    }
    // Code 204 is taken as no table stored yet: an empty one is set up here and filled from the
    // rows, and m_assocNeedsCreate makes the later write create the entity instead of saving it.
    if (!latent->IsSucceeded() && latent->GetErrorCode() == 204 && m_assocRanking != nullptr)
    {
        CSharedEntityData::TEntityInitInfo init;
        init.transient = true;
        m_assocRanking->Init(init);
        UpdateRankingAssoc();
        m_assocNeedsCreate = true;
        return;
    }
    _Fail(kFindFailedLog);
}

void CRankingMgr::UpdateRankingAssoc()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail(kRebuildFailedLog);
        return;
    }
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const int maxRows = config != nullptr ? config->GetGameSettings().m_rankingAssoc_maxUsers : 50;
    // Rows come highest prestige first, because a row's index gives its place. At least one row is
    // asked for: a setting of 0 or -5 becomes 1, and without a configuration the limit is 50.
    _Wait(storage->FindEntities(kAssocRowType, PrestigeAboveQuery(0), 0, maxRows > 0 ? maxRows : 1, "prestige", "DESC"),
          &CRankingMgr::OnGetRankingAssocEntitiesCB);
}

void CRankingMgr::OnGetRankingAssocEntitiesCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    if (!latent->IsSucceeded())
    {
        if (latent->GetErrorCode() == 204)
        {
            // No association has prestige yet: the table stays as it was.
            m_assocNeedsCreate = false;
            _Succeed();
        }
        else
            _Fail(kRebuildFailedLog);
        return;
    }
    std::unique_ptr<cJSON, void (*)(cJSON*)> list(
        cJSON_Parse(found != nullptr ? found->GetResult().c_str() : ""), cJSON_Delete);
    // A reply of another type was parsed as "" and ends up here too, since null is no array.
    if (!cJSON_IsArray(list.get()) || m_assocRanking == nullptr)
    {
        _Fail(kRebuildFailedLog);
        return;
    }
    std::vector<CAssocRankingEntityData*> rows;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, list.get())
    {
        if (!cJSON_IsObject(item))
            continue;
        // A row that does not load is deleted at once and skipped, so one bad entry does not spoil
        // the table. The others are handed to UpdateRanking and not released here.
        auto* row = new CAssocRankingEntityData();
        if (CVexaStorageMgr::LoadObjectFromText(*row, CGameObjectData::kTransientOwner, Text(item)))
            rows.push_back(row);
        else
            delete row;
    }
    VexaLogger("INFO", "CRankingMgr: association ranking built from %d rows", static_cast<int>(rows.size()));
    m_assocRanking->UpdateRanking(rows);
    if (m_assocNeedsCreate)
    {
        CVexaStorageMgr::SEntityPermissions permissions;
        // Whichever client finds the table stale saves it again, so reading and writing are open
        // to ALL.
        permissions.m_read.push_back("ALL");
        permissions.m_readWrite.push_back("ALL");
        _Wait(Storage()->CreateEntity(CRankingAssocData::kEntityType, *m_assocRanking, &permissions),
              &CRankingMgr::OnRankingAssocUpdatedCB);
        return;
    }
    _Wait(m_assocRanking->SaveEntity(), &CRankingMgr::OnRankingAssocUpdatedCB);
}

void CRankingMgr::OnRankingAssocUpdatedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        m_assocNeedsCreate = false;
        UpdateRankingUserDataStorage(kAssocTableKey, m_assocRanking);
        return;
    }
    // Another client wrote first (or the backend refused the rebuild): its copy is read.
    VexaLogger("WARN", "CRankingMgr: the association ranking was not written (%d): reading the stored one",
               latent->GetErrorCode());
    m_assocNeedsCreate = false;
    // A refused write does not fail the request. The second read goes to a callback that does not
    // rebuild, so clients writing at the same time cannot send each other round in a loop.
    _FindAssocTable(&CRankingMgr::OnGetRankingAssocUpdatedCB);
}

void CRankingMgr::OnGetRankingAssocUpdatedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    // The stored copy is accepted whatever its age; only a copy that cannot be read ends the
    // request in failure.
    if (_LoadAssocFromReply(latent))
        UpdateRankingUserDataStorage(kAssocTableKey, m_assocRanking);
    else
        _Fail(nullptr);
}

// Looks for the place in three steps, cheapest first: the row in the table, then the stored place,
// and a count on the server only when that is needed.
void CRankingMgr::FindPositionAssoc()
{
    const CAssociationData* own = _PlayerAssoc();
    if (own == nullptr || m_assocRanking == nullptr)
    {
        // With no association or no table there is nothing to place, which is a success, not an
        // error.
        _Succeed();
        return;
    }
    const std::vector<CAssocRankingEntityData*>& rows = m_assocRanking->GetRows();
    // The row is matched by name against the association's original name. Places start at 1, so
    // the row at index 0 gives place 1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] != nullptr && rows[i]->GetName() == own->GetOriginalName())
        {
            m_assocPosition = static_cast<int>(i) + 1;
            _Succeed();
            return;
        }
    CVexaKeyValueStore* store = ranking::Store();
    const int stored = store != nullptr ? store->GetIntegerForKey(kAssocPositionKey, -1) : -1;
    CVexaStorageMgr* storage = Storage();
    // Without storage no count can be made, and the stored value stands even if it is -1.
    if ((m_assocPrestigeChanged || stored == -1) && storage != nullptr)
    {
        _Wait(storage->CountEntities(kAssocRowType, PrestigeAboveQuery(own->GetPrestige())),
              &CRankingMgr::OnGetPosRankingAssocCB);
        return;
    }
    m_assocPosition = stored;
    if (store != nullptr)
    {
        store->SetValueForKey(kAssocPositionKey, m_assocPosition);
        store->SaveToFile();
    }
    _Succeed();
}

void CRankingMgr::OnGetPosRankingAssocCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* counted = dynamic_cast<const TVexaLatentResult<int>*>(latent);
    // A reply that failed, has another type or holds a negative count cannot give a place.
    if (!latent->IsSucceeded() || counted == nullptr || counted->GetResult() < 0)
    {
        _Fail(nullptr);
        return;
    }
    // The count covers the associations strictly ahead: with 120 of them the player's is in place
    // 121, and with none it is in place 1.
    m_assocPosition = counted->GetResult() + 1;
    if (CVexaKeyValueStore* store = ranking::Store())
    {
        store->SetValueForKey(kAssocPositionKey, m_assocPosition);
        store->SaveToFile();
    }
    _Succeed();
}
