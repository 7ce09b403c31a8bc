// The event record's server side: its "gameEventData" (ranked events) or the association's
// "assocEventData" (association events), found, loaded, created and saved as a small state
// machine, and the cached ranking position.
#include "data/EventData.h"

#include "content/ChampionshipDefs.h"
#include "data/AssociationMgrData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/RankingData.h"
#include "data/RankingEventData.h"
#include "server/QueryBuilder.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <memory>

using VexaServer::TQueryBuilder;

namespace
{
// Both create callbacks read this code as "the record is there already" and turn from creating to
// finding, for the player's record as well as the association's.
const int kErrAssocExists = 40000058;
// Saves of an association record retried after a 409 before the update fails.
const int kMaxAssocRetries = 5;

// Null when there is no game data manager, so the callers test the pointer before they use it.
CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

std::string MainDataID()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

// Any link of the chain may be absent; the association steps read the empty string as "the player
// is in no association".
std::string PlayerAssocID()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CAssociationMgrData* associations = world != nullptr ? world->GetAssociationMgrData() : nullptr;
    return associations != nullptr ? associations->GetAssociationID() : std::string();
}

// The id replaces the first "%s" as plain text, with no printf call, so a percent sign in an id
// does no harm. "PosRankedEvent: %s" with the id "ev7" gives "PosRankedEvent: ev7". A format
// without "%s" comes back unchanged, and all events would then share one key.
std::string Key(const char* format, const std::string& id)
{
    std::string out(format);
    const size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, id);
    return out;
}

// The first element of a reply's array, as text; empty when there is none.
std::string FirstElement(CVexaLatentObject* latent)
{
    // A result of another type gives null here and reads as an empty reply, which the find
    // callbacks report as kErrUnreadable.
    const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    if (found == nullptr)
        return std::string();
    // The pointer owns the whole parsed tree and frees it on every return; the first element is
    // only borrowed from it. Text that doesn't parse gives a null list, which fails the array
    // test.
    std::unique_ptr<cJSON, void (*)(cJSON*)> list(cJSON_Parse(found->GetResult().c_str()), cJSON_Delete);
    const cJSON* first = cJSON_IsArray(list.get()) ? cJSON_GetArrayItem(list.get(), 0) : nullptr;
    if (!cJSON_IsObject(first))
        return std::string();
    // The printed text is a separate allocation from the tree: it is copied into the string first
    // and then freed with cJSON_free.
    char* text = cJSON_PrintUnformatted(first);
    std::string out(text != nullptr ? text : "");
    cJSON_free(text);
    return out;
}

// A load or a save that ends with one of these codes leads to a create. A find is stricter:
// _CreateAfterMiss takes 204 alone, so a find that ends with 404 fails the update.
bool Missing(int code)
{
    return code == 204 || code == 404;
}
} // namespace

void CEventData::_Wait(CVexaLatentObject* latent, void (CEventData::*cb)(CVexaLatentObject*))
{
    // The wait is noted before the delegate is added, so that _Done finds the entry even if the
    // callback runs at once. m_waits thus lists the requests whose callbacks are still due.
    m_waits.emplace_back(latent, cb);
    latent->AddOnReadyDelegate(this, cb);
}

void CEventData::_Done(CVexaLatentObject* latent)
{
    for (auto it = m_waits.begin(); it != m_waits.end(); ++it)
        if (it->first == latent)
        {
            // Erasing makes the iterator invalid, so the loop must end here.
            m_waits.erase(it);
            return;
        }
}

void CEventData::_ClearServerRecords()
{
    // The delegates go first: a reply that comes in later must not reach callbacks that work on
    // the records deleted below.
    for (auto& wait : m_waits)
        wait.first->RemoveOnReadyDelegatesOf(this);
    m_waits.clear();
    // The storage has to drop the record while the pointer is still valid, so this comes before
    // the delete; the same holds for the association's record.
    if (m_rankingEventEntity != nullptr && Storage() != nullptr)
        Storage()->ForgetObject(m_rankingEventEntity);
    delete m_rankingEventEntity;
    m_rankingEventEntity = nullptr;
    if (m_assocRecord != nullptr && Storage() != nullptr)
        Storage()->ForgetObject(m_assocRecord);
    delete m_assocRecord;
    m_assocRecord = nullptr;
    // An update that was still out fails with -1, so that whoever waits for it gets an answer
    // although its callbacks are gone.
    if (m_entityResult.IsPending())
        m_entityResult.Resolve(false, -1);
}

void CEventData::_Succeed()
{
    // The test makes a second resolve harmless: the first outcome of an update stands.
    if (m_entityResult.IsPending())
        m_entityResult.Resolve(true);
}

void CEventData::_Fail(int code)
{
    if (m_entityResult.IsPending())
        m_entityResult.Resolve(false, code);
}

CVexaLatentObject* CEventData::UpdateEntities()
{
    // One update runs at a time. A call made meanwhile gets the same result object, which is a
    // member of this record and must not be deleted by the caller.
    if (m_entityResult.IsPending())
        return &m_entityResult;
    // The result must be pending before the steps start, because _Succeed and _Fail do nothing
    // otherwise. A step that needs no server resolves it before this method returns.
    m_entityResult.Init();
    // The retry count and the refusal hold for one update only; the m_needs flags stay from one
    // update to the next.
    m_assocRetries = 0;
    m_createRefused = false;
    if (IsAssociation())
        CheckUpdateAssocEventEntity();
    else
        CheckUpdateRankingEntity();
    return &m_entityResult;
}

bool CEventData::_CreateAfterMiss(CVexaLatentObject* latent)
{
    // A miss after the backend said the record exists fails: no second create.
    if (latent->GetErrorCode() == 204 && !m_createRefused)
    {
        // Only the flags change here; the caller has to run its check method again to send the
        // create.
        m_needsCreate = true;
        m_needsFind = false;
        return true;
    }
    // Without the m_createRefused test, a backend that refuses the create and also misses the find
    // would send the two steps round without end.
    _Fail(latent->GetErrorCode());
    return false;
}

// ----------------------------------------------------------------- player's ranking entity

void CEventData::CheckUpdateRankingEntity()
{
    CVexaStorageMgr* storage = Storage();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    const std::string user = CDataServices::GetLoggedUserId();
    // The last part matches the test before the save below. An event with nothing to send can
    // therefore succeed without storage, while later steps may use both pointers untested.
    const bool needsServer = m_needsCreate || m_needsFind || m_needsLoad || (IsRanked() && m_amountChanged && m_entityReady);
    if (needsServer && (storage == nullptr || data == nullptr))
    {
        _Fail(-1);
        return;
    }
    // The steps are tried in the order create, find, load, save, and one pass sends at most one
    // request. Its callback changes the flags and, where another step is due, calls this method
    // again.
    if (m_needsCreate)
    {
        if (m_rankingEventEntity != nullptr)
            storage->ForgetObject(m_rankingEventEntity);
        delete m_rankingEventEntity;
        m_rankingEventEntity = new CRankingEventEntityData();
        CRankingEventEntityData::TRERDInitInfo init;
        init.transient = true;
        init.eventDataId = m_entityID;
        m_rankingEventEntity->Init(init);
        // Points won before the record existed reach the server with the create itself.
        m_rankingEventEntity->SetAmount(m_amount);
        CVexaStorageMgr::SEntityPermissions permissions;
        // All players may read the record, which the ranking count needs; only its owner
        // administers it.
        permissions.m_read.push_back("ALL");
        permissions.m_admin.push_back(user);
        _Wait(storage->CreateEntity(CRankingEventEntityData::kEntityType, *m_rankingEventEntity, &permissions),
              &CEventData::OnRankingEntityCreatedCB);
        return;
    }
    if (m_needsFind)
    {
        TQueryBuilder query;
        // Player records are queried by "eventDataId", association records by "eventDataID"; the
        // last letter differs, so the two queries can't share the key.
        query._Add("eventDataId", TQueryBuilder::TValue(m_entityID));
        query._Add("userDataID", TQueryBuilder::TValue(MainDataID()));
        _Wait(storage->FindEntities(CRankingEventEntityData::kEntityType, query.GetText(), -1, -1, "", "ASC"),
              &CEventData::OnRankingEntityFoundCB);
        return;
    }
    if (m_needsLoad)
    {
        if (m_rankingEventEntity != nullptr)
            storage->ForgetObject(m_rankingEventEntity);
        delete m_rankingEventEntity;
        // The reply is read into this object, so it must live until the callback has run or been
        // removed.
        m_rankingEventEntity = new CRankingEventEntityData();
        _Wait(data->LoadEntity(CRankingEventEntityData::kEntityType, CGameObjectData::kTransientOwner,
                               m_rankingEntityID.c_str(), m_rankingEventEntity),
              &CEventData::OnRankingEntityLoadedCB);
        return;
    }
    // Nothing to send counts as success. Unranked events end here once no flag asks for a server
    // step.
    if (!IsRanked() || !m_amountChanged || !m_entityReady || m_rankingEventEntity == nullptr)
    {
        _Succeed();
        return;
    }
    // The record keeps the amount as it was sent; the save's callback compares it with m_amount to
    // notice points won meanwhile.
    m_rankingEventEntity->SetAmount(m_amount);
    _Wait(storage->SaveEntity(CRankingEventEntityData::kEntityType, m_rankingEntityID, m_rankingEventEntity, nullptr),
          &CEventData::OnRankingEntitySavedCB);
}

void CEventData::OnRankingEntityCreatedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* created = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    // The turn to a find happens once per update; a second refusal falls through to the failure
    // below.
    if (!latent->IsSucceeded() && latent->GetErrorCode() == kErrAssocExists && !m_createRefused)
    {
        // The player's record of the event exists already (a save that lost its id): it is found.
        m_createRefused = true;
        m_needsCreate = false;
        m_needsFind = true;
        CheckUpdateRankingEntity();
        return;
    }
    // A success without an id is a failure too, since later saves address the record by it. An
    // error code of 0 becomes -1 so that the failure carries a code.
    if (!latent->IsSucceeded() || created == nullptr || created->GetResult().empty())
    {
        _Fail(latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    m_entityReady = true;
    m_needsCreate = false;
    m_rankingEntityID = created->GetResult();
    if (m_rankingEventEntity != nullptr)
        m_rankingEventEntity->SetId(m_rankingEntityID);
    _Succeed();
}

void CEventData::OnRankingEntityFoundCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        if (_CreateAfterMiss(latent))
            CheckUpdateRankingEntity();
        return;
    }
    const std::string text = FirstElement(latent);
    // The text is read into a new object, so the record held so far survives an unreadable reply.
    auto* entity = new CRankingEventEntityData();
    if (text.empty() || !CVexaStorageMgr::LoadObjectFromText(*entity, CGameObjectData::kTransientOwner, text))
    {
        delete entity;
        _Fail(CVexaStorageMgr::kErrUnreadable);
        return;
    }
    delete m_rankingEventEntity;
    m_rankingEventEntity = entity;
    m_rankingEntityID = entity->GetId();
    m_entityReady = true;
    m_needsFind = false;
    _Succeed();
}

void CEventData::OnRankingEntityLoadedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        // A loaded record that brings no id of its own takes the one it was asked for by.
        if (m_rankingEventEntity != nullptr && m_rankingEventEntity->GetId().empty())
            m_rankingEventEntity->SetId(m_rankingEntityID);
        m_entityReady = true;
        m_needsLoad = false;
        _Succeed();
        return;
    }
    if (Missing(latent->GetErrorCode()))
    {
        // The stored id names a record the backend no longer has: a new one is made.
        m_needsCreate = true;
        m_needsLoad = false;
        CheckUpdateRankingEntity();
        return;
    }
    // m_needsLoad is still set after any other error, so the next update tries the load again.
    _Fail(latent->GetErrorCode());
}

void CEventData::OnRankingEntitySavedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        // Points added while the save was out go with the next update.
        m_amountChanged = m_rankingEventEntity != nullptr && m_rankingEventEntity->GetAmount() != m_amount;
        // If 120 was sent and 30 more came in meanwhile, the record says 120 and m_amount 150: the
        // flag stays true, yet this update succeeds.
        _Succeed();
        return;
    }
    if (Missing(latent->GetErrorCode()))
    {
        // The create puts the current m_amount into the new record, so no separate save remains
        // due and the flag is cleared.
        m_needsCreate = true;
        m_amountChanged = false;
        CheckUpdateRankingEntity();
        return;
    }
    _Fail(latent->GetErrorCode());
}

// -------------------------------------------------------------------- association's record

void CEventData::CheckUpdateAssocEventEntity()
{
    CVexaStorageMgr* storage = Storage();
    const std::string user = CDataServices::GetLoggedUserId();
    const std::string assoc = PlayerAssocID();
    // The order is create, find, a check that the record fits the player's association, save, and
    // last the totals. Storage is tested inside the branches because the last step works without
    // it.
    if (m_needsCreate)
    {
        if (storage == nullptr)
        {
            _Fail(-1);
            return;
        }
        if (m_assocRecord != nullptr)
            storage->ForgetObject(m_assocRecord);
        delete m_assocRecord;
        m_assocRecord = new CSharedAssocEventData();
        CSharedAssocEventData::TSharedInitInfo init;
        init.transient = true;
        init.eventDataID = m_entityID;
        m_assocRecord->Init(init);
        // The new record starts with this player as a member, holding his present amount.
        m_assocRecord->SetMemberAmount(user, m_amount);
        CSharedEntityData::SEntityPermissions permissions;
        // Unlike the player's record, this one is writable by all, since each member's game saves
        // its own amount into the same record.
        permissions.m_readWrite.push_back("ALL");
        permissions.m_admin.push_back("ALL");
        _Wait(m_assocRecord->DoCreateEntity(init, &permissions), &CEventData::OnAssocEntityCreatedCB);
        return;
    }
    if (m_needsFind)
    {
        // Without an association there is nothing to look up: the old record goes, and
        // m_entityReady turns false so that no save is tried.
        if (assoc.empty())
        {
            delete m_assocRecord;
            m_assocRecord = nullptr;
            m_needsFind = false;
            m_entityReady = false;
            _Succeed();
            return;
        }
        if (storage == nullptr)
        {
            _Fail(-1);
            return;
        }
        TQueryBuilder query;
        query._Add("eventDataID", TQueryBuilder::TValue(m_entityID));
        query._Add("assocID", TQueryBuilder::TValue(assoc));
        _Wait(storage->FindEntities(CSharedAssocEventData::kEntityType, query.GetText(), -1, -1, "", "ASC"),
              &CEventData::OnAssocEntityFoundCB);
        return;
    }
    // Two cases need a find: the record belongs to another association, or the player has one and
    // no record is held. If he moved from "A" to "B", B's record is fetched; if he left, the find
    // branch just drops A's.
    if ((m_assocRecord != nullptr && m_assocRecord->GetAssocID() != assoc) || (m_assocRecord == nullptr && !assoc.empty()))
    {
        m_needsFind = true;
        // The call goes one level deep, as the find branch returns before it can come back to this
        // test.
        CheckUpdateAssocEventEntity();
        return;
    }
    if (m_amountChanged && m_entityReady && m_assocRecord != nullptr)
    {
        m_assocRecord->SetMemberAmount(user, m_amount);
        _Wait(m_assocRecord->SaveEntity(), &CEventData::OnAssocEntitySavedCB);
        return;
    }
    if (m_assocRecord != nullptr)
    {
        m_assocRecord->CalcInternalRanking();
        m_assocRecord->CalcTotalAmount();
        m_assocTotal = m_assocRecord->GetTotalAmount();
    }
    else
    {
        // Here the player has neither record nor association, so the total and his own amount both
        // go to 0.
        m_assocTotal = 0;
        UpdateAmount(0);
    }
    _Succeed();
}

void CEventData::OnAssocEntityCreatedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        m_entityReady = true;
        m_needsCreate = false;
        m_assocTotal = m_assocRecord != nullptr ? m_assocRecord->GetTotalAmount() : 0;
        _Succeed();
        return;
    }
    // A conflict (409) means the same here as the "exists" code. Setting m_createRefused makes a
    // miss in the following find final.
    if (latent->GetErrorCode() == kErrAssocExists || latent->GetErrorCode() == 409)
    {
        // Another member created it first: his record is the association's.
        m_createRefused = true;
        m_needsCreate = false;
        m_needsFind = true;
        CheckUpdateAssocEventEntity();
        return;
    }
    _Fail(latent->GetErrorCode());
}

void CEventData::OnAssocEntityFoundCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        if (_CreateAfterMiss(latent))
            CheckUpdateAssocEventEntity();
        return;
    }
    const std::string text = FirstElement(latent);
    auto* record = new CSharedAssocEventData();
    if (text.empty() || !CVexaStorageMgr::LoadObjectFromText(*record, CGameObjectData::kTransientOwner, text))
    {
        delete record;
        _Fail(CVexaStorageMgr::kErrUnreadable);
        return;
    }
    // The old record is replaced only after the new one has been read, so a failed read leaves it
    // in place.
    if (m_assocRecord != nullptr && Storage() != nullptr)
        Storage()->ForgetObject(m_assocRecord);
    delete m_assocRecord;
    m_assocRecord = record;
    m_entityReady = true;
    m_needsFind = false;
    m_assocTotal = record->GetTotalAmount();
    // The association's record holds the player's own amount of this event.
    UpdateAmount(record->GetMemberAmount(CDataServices::GetLoggedUserId()));
    // The amount has just come from the server's record, so there is nothing to send back.
    m_amountChanged = false;
    _Succeed();
}

void CEventData::OnAssocEntitySavedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        // Points added while the save was out go with the next update.
        m_amountChanged = m_assocRecord != nullptr &&
                          m_assocRecord->GetMemberAmount(CDataServices::GetLoggedUserId()) != m_amount;
        m_assocTotal = m_assocRecord != nullptr ? m_assocRecord->GetTotalAmount() : 0;
        _Succeed();
        return;
    }
    // The count rises only on a 409 with a record at hand. Conflicts 1 to 5 each send the save
    // again; the sixth makes 6 <= 5 false and the update fails with 409.
    if (latent->GetErrorCode() == 409 && m_assocRecord != nullptr && ++m_assocRetries <= kMaxAssocRetries)
    {
        // The record holds the server's newer copy now: the amount goes in again.
        m_assocRecord->SetMemberAmount(CDataServices::GetLoggedUserId(), m_amount);
        _Wait(m_assocRecord->SaveEntity(), &CEventData::OnAssocEntitySavedCB);
        return;
    }
    _Fail(latent->GetErrorCode());
}

// ------------------------------------------------------------------------------- position

void CEventData::LoadPositionDevice() const
{
    const CVexaKeyValueStore* store = ranking::Store();
    if (store == nullptr)
        return;
    // Position and time are read as a pair. A time of 0 means that no position was ever stored for
    // this event; without a store the members keep their values.
    m_position = store->GetIntegerForKey(Key(kPositionKey, m_entityID), 0);
    m_positionTime = store->GetIntegerForKey(Key(kPositionTimeKey, m_entityID), 0);
}

int CEventData::GetPosRanking() const
{
    // Time 0 stands for "not loaded yet", so the device is read again on each call until a
    // position has been found.
    if (m_positionTime == 0)
        LoadPositionDevice();
    return m_position;
}

void CEventData::UpdatePosition(int position) const
{
    // A position of 0 means unranked: with no points there is no place, whatever the count said.
    m_position = GetTotalAmount() > 0 ? position : 0;
    // The time is set for an unranked result too, so the waiting interval applies to it as well.
    m_positionTime = CDataServices::Now();
    if (CVexaKeyValueStore* store = ranking::Store())
    {
        store->SetValueForKey(Key(kPositionKey, m_entityID), m_position);
        store->SetValueForKey(Key(kPositionTimeKey, m_entityID), m_positionTime);
        store->SaveToFile();
    }
    // The method also completes a search started by FindRankingPos; with none pending it only
    // updates the cache.
    if (m_positionResult.IsPending())
        m_positionResult.ResolveWithResult(true, m_position);
}

CVexaLatentObject* CEventData::FindRankingPos(bool final)
{
    // The answer is sought in three places, cheapest first: the cached position, the loaded
    // ranking table, and a count on the server. A call during a search shares its result.
    if (m_positionResult.IsPending())
        return &m_positionResult;
    m_positionResult.Init();
    m_lastFindPos = final;
    const CEventDef* def = GetEventDef();
    const int interval = def != nullptr ? def->GetRankingUpdatePositionTime() : 1200;
    // Loading before the interval test lets a position found in an earlier run of the game still
    // count as fresh.
    if (m_positionTime == 0)
        LoadPositionDevice();
    // The sum is made in 64 bits so that it can't overflow an int. With a time of 10000 and an
    // interval of 1200 the cached position serves up to and including 11200; from 11201 on a new
    // one is sought.
    if (static_cast<long long>(m_positionTime) + interval >= CDataServices::Now())
    {
        m_positionResult.ResolveWithResult(true, m_position);
        return &m_positionResult;
    }
    const CRankingEventData* table = eventranking::FindLoaded(m_entityID);
    CVexaStorageMgr* storage = Storage();
    if (IsAssociation())
    {
        const std::string assoc = PlayerAssocID();
        if (table != nullptr && !assoc.empty())
        {
            const auto& rows = table->GetAssocRows();
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].assocID == assoc)
                {
                    // The row's index gives the place, so index 0 is place 1. An association that
                    // is not in the table falls through to the count.
                    UpdatePosition(static_cast<int>(i) + 1);
                    return &m_positionResult;
                }
        }
        if (storage == nullptr)
        {
            m_lastFindPos = false;
            m_positionResult.Resolve(false, -1);
            return &m_positionResult;
        }
        TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
        query._Add("eventDataID", TQueryBuilder::TValue(m_entityID));
        // Only strictly greater totals count, so equals share a place: among 900, 700 and 700, an
        // association with 700 has one above it and is second.
        query.Field("totalAmount", TQueryBuilder::TSelector().GT(m_assocTotal));
        _Wait(storage->CountEntities(CSharedAssocEventData::kEntityType, query.GetText()), &CEventData::OnPositionFoundCB);
        return &m_positionResult;
    }
    const std::string mainData = MainDataID();
    if (table != nullptr)
    {
        const auto& rows = table->GetPlayerRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].userDataID == mainData)
            {
                UpdatePosition(static_cast<int>(i) + 1);
                return &m_positionResult;
            }
    }
    if (storage == nullptr)
    {
        m_lastFindPos = false;
        m_positionResult.Resolve(false, -1);
        return &m_positionResult;
    }
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query._Add("eventDataId", TQueryBuilder::TValue(m_entityID));
    // The player's count works as the association's does, but compares his own amount instead of
    // the total.
    query.Field("amount", TQueryBuilder::TSelector().GT(m_amount));
    _Wait(storage->CountEntities(CRankingEventEntityData::kEntityType, query.GetText()), &CEventData::OnPositionFoundCB);
    return &m_positionResult;
}

void CEventData::OnPositionFoundCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* counted = dynamic_cast<const TVexaLatentResult<int>*>(latent);
    // A result of the wrong type or a negative count fails like an error. The cached position and
    // its time stay as they were, so the next call can search again.
    if (!latent->IsSucceeded() || counted == nullptr || counted->GetResult() < 0)
    {
        m_lastFindPos = false;
        if (m_positionResult.IsPending())
            m_positionResult.Resolve(false, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    // The count is of those ahead, so nobody ahead gives place 1. UpdatePosition stores the place
    // and resolves the pending result.
    UpdatePosition(counted->GetResult() + 1);
}
