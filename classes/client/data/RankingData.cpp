/*
 * Keeps ranking tables: it reads them from the local cache or the database, rebuilds them when
 * they are out of date and works out the player's own place. CheckStatus starts the work and
 * returns m_result. The steps are chained by callbacks: find the table, find the best entries,
 * load their profiles in batches, save, cache, then find the position. A path started there ends
 * in _Succeed or _Fail, which resolve m_result. The league and prestige classes supply the points,
 * while the association ranking only stores rows handed to it.
 */
#include "data/RankingData.h"

#include "data/AssocRankingEntityData.h"
#include "data/AssociationData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/RankingMgr.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <memory>

using VexaServer::TQueryBuilder;

namespace
{
const char* const kRankingType = "ranking";
const char* const kEntryType = "rankingEntity";
const char* const kProfileType = "sharedProfile";

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

const CGlobalConfig::SGameSettings* Settings()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? &config->GetGameSettings() : nullptr;
}

std::string MainUniverse()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetUniverse() : std::string();
}

std::string MainDataID()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

// The text comes from cJSON's allocator and so is released with cJSON_free after being copied. A
// failed print gives an empty string.
std::string Text(const cJSON* node)
{
    char* text = cJSON_PrintUnformatted(node);
    std::string out(text != nullptr ? text : "");
    cJSON_free(text);
    return out;
}

// A snapshot of the object as unformatted JSON; empty when it does not save.
std::string SnapshotText(const IStorableObject& object)
{
    CDataSnapshot::CObjectItemHandler handler(object);
    return handler.GetNode() != nullptr ? Text(handler.GetNode()) : std::string();
}

// The parameter's condition: {"param": {"$gt": points}} on the universe query.
std::string AboveQuery(const char* param, int points)
{
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query.Field(param, TQueryBuilder::TSelector()._Add("$gt:", points));
    return query.GetText();
}
} // namespace

namespace ranking
{
std::string UniverseRule(const std::string& universe)
{
    return CAssociationData::UniverseRule(universe);
}

// Expects points in descending order and returns the last index whose value is above p, or 0 when
// there is none. For 90, 70, 50 and p = 60 the loop passes 70, stops at 50 and returns 1; p = 95
// returns 0 and p = 10 returns 2. An empty list gives -1.
int FindByPoints(const std::vector<int>& points, int p)
{
    if (points.empty())
        return -1;
    size_t i = 1;
    while (i < points.size() && points[i] > p)
        ++i;
    return static_cast<int>(i) - 1;
}

CVexaKeyValueStore* Store()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetKeyValueStore() : nullptr;
}
} // namespace ranking

// ---------------------------------------------------------------- CRankingData

CRankingData::~CRankingData()
{
    End();
    // Answers may still arrive after this object is gone, so its delegates are taken off each
    // awaited latent. m_profilesResult is a member and not in m_waits, so it is handled
    // separately.
    for (auto& wait : m_waits)
        wait.first->RemoveOnReadyDelegatesOf(this);
    m_waits.clear();
    m_profilesResult.RemoveOnReadyDelegatesOf(this);
}

// Records the latent before adding the delegate, so _Done finds the entry even if the callback
// runs immediately.
void CRankingData::_Wait(CVexaLatentObject* latent, void (CRankingData::*cb)(CVexaLatentObject*))
{
    m_waits.emplace_back(latent, cb);
    latent->AddOnReadyDelegate(this, cb);
}

// Each server callback calls this first. A finished latent left in m_waits would still be touched
// by the destructor.
void CRankingData::_Done(CVexaLatentObject* latent)
{
    for (auto it = m_waits.begin(); it != m_waits.end(); ++it)
        if (it->first == latent)
        {
            m_waits.erase(it);
            return;
        }
}

void CRankingData::_DeleteRows()
{
    CVexaStorageMgr* storage = Storage();
    for (TRankingPosition& row : m_rows)
    {
        // A profile still loading is forgotten by its load before it goes.
        if (storage != nullptr && row.profile != nullptr)
            storage->ForgetObject(row.profile);
        delete row.profile;
        delete row.entity;
    }
    m_rows.clear();
}

bool CRankingData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    m_universe = data != nullptr ? data->GetUniverse() : std::string();
    // An update time of 0 marks the new table as out of date, so a rebuild is due.
    m_update = 0;
    return true;
}

// Also run by every load (the base load ends first): the pending server answers stay awaited.
void CRankingData::End()
{
    _DeleteRows();
    CGameObjectData::End();
}

bool CRankingData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("update", m_update);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("version", m_version);
    handler.SaveProperty("param", GetRankingParameter());
    CDataSnapshot::CArrayItemHandler profiles = handler.SaveInnerArray("rankingDatas", cJSON_CreateArray());
    for (const TRankingPosition& row : m_rows)
        if (row.profile != nullptr)
            profiles.SaveElement(*row.profile);
    CDataSnapshot::CArrayItemHandler entries = handler.SaveInnerArray("rankingEntities", cJSON_CreateArray());
    for (const TRankingPosition& row : m_rows)
        if (row.profile != nullptr && row.entity != nullptr)
            entries.SaveElement(*row.entity);
    return true;
}

bool CRankingData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Anything but a JSON object is refused before the base load runs, which leaves the table in
    // memory as it was.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_update = ReadInt(handler, "update", 0);
    m_universe = ranking::UniverseRule(ReadString(handler, "universe", ""));
    m_version = ReadInt(handler, "version", 0);
    m_id = ReadString(handler, "id", "");
    _DeleteRows();
    const cJSON* profiles = AsArray(cJSON_GetObjectItem(handler.GetNode(), "rankingDatas"));
    const cJSON* entries = AsArray(cJSON_GetObjectItem(handler.GetNode(), "rankingEntities"));
    const int count = profiles != nullptr ? cJSON_GetArraySize(profiles) : 0;
    for (int i = 0; i < count; ++i)
    {
        // Profile and entry are paired by index, so a profile that is not an object is skipped
        // together with the entry at the same place and the later pairs still match.
        const cJSON* one = cJSON_GetArrayItem(profiles, i);
        if (!cJSON_IsObject(one))
            continue;
        TRankingPosition row;
        row.profile = new CSharedProfileData();
        row.entity = new CRankingEntity();
        // Initialised first so that the row has a usable entry even when the stored array has none
        // at this index.
        row.entity->Init(TInitInfo(-1, true));
        CVexaStorageMgr::LoadObjectFromText(*row.profile, kTransientOwner, Text(one));
        const cJSON* entry = entries != nullptr ? cJSON_GetArrayItem(entries, i) : nullptr;
        if (cJSON_IsObject(entry))
            CVexaStorageMgr::LoadObjectFromText(*row.entity, kTransientOwner, Text(entry));
        m_rows.push_back(row);
    }
    return loaded;
}

int CRankingData::GetRankingUpdateTime() const
{
    const CGlobalConfig::SGameSettings* settings = Settings();
    return settings != nullptr ? settings->m_ranking_updateTime : 86400;
}

bool CRankingData::IsRankingUpToDate() const
{
    // The sum is done in 64 bits because an int timestamp plus a long period could overflow. The
    // table is out of date from the very second the period ends: with m_update 1000 and a period
    // of 500 it is current at 1499 but not at 1500.
    return static_cast<long long>(CDataServices::Now()) <
           static_cast<long long>(m_update) + static_cast<long long>(GetRankingUpdateTime());
}

// Relies on the rows being in descending order of this ranking's points, which the sorted query
// behind _CreateRankingFromResult provides. An empty table gives -1.
int CRankingData::FindPlayerByPoints(int points) const
{
    std::vector<int> values;
    values.reserve(m_rows.size());
    for (const TRankingPosition& row : m_rows)
        values.push_back(GetPoints(row.entity));
    return ranking::FindByPoints(values, points);
}

// One request at a time: while m_result is pending, a second caller gets a failed result and the
// running request goes on. The returned object may already be resolved, as a good table in memory
// or in the cache needs no server answer.
CVexaLatentObject* CRankingData::CheckStatus()
{
    if (m_result.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_result.Init();
    if (IsRankingOk())
        _Succeed();
    else
        Load();
    return &m_result;
}

// The cache's return value is not used. IsRankingOk decides whether what is now in memory will do,
// and otherwise the database is asked.
void CRankingData::Load()
{
    LoadFromCache();
    if (IsRankingOk())
        _Succeed();
    else
        LoadFromDB();
}

bool CRankingData::LoadFromCache()
{
    CVexaKeyValueStore* store = ranking::Store();
    const std::string text = store != nullptr ? store->GetStringForKey(GetStorageName(), "") : std::string();
    if (text.empty())
        return false;
    m_loaded = CVexaStorageMgr::LoadObjectFromText(*this, kTransientOwner, text);
    // The store cannot be null here, since without one the text would have been empty. The
    // player's place has its own key because it is not part of the table's snapshot.
    m_position = store->GetIntegerForKey(GetUserStorageKey(), 0);
    return m_loaded;
}

void CRankingData::LoadFromDB()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail(kFindFailedLog);
        return;
    }
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery(MainUniverse());
    query._Add("param", TQueryBuilder::TValue(std::string(GetRankingParameter())));
    _Wait(storage->FindEntities(kRankingType, query.GetText(), -1, -1, "", "ASC"), &CRankingData::OnLoadCB);
}

// Three ways on: a table was read and is either used or rebuilt depending on its age; code 204
// means there is none yet, so one is created; anything else fails the request.
void CRankingData::OnLoadCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    if (latent->IsSucceeded() && found != nullptr)
    {
        if (!_InitDataWithResult(found->GetResult()))
        {
            _Fail(kFindFailedLog);
            return;
        }
        VexaLogger("INFO", "CRankingData: ranking %s read", GetRankingParameter());
        if (IsRankingUpToDate())
            UpdateRankingUserDataStorage();
        else
            UpdateRankingEntities();
        return;
    }
    if (latent->GetErrorCode() == 204)
    {
        CreateInDB();
        return;
    }
    _Fail(kFindFailedLog);
}

// Uses only the first element of the reply and ignores the rest. That element belongs to the
// parsed list, which is freed on every return, so it is turned back into text and loaded from
// there.
bool CRankingData::_InitDataWithResult(const std::string& reply)
{
    std::unique_ptr<cJSON, void (*)(cJSON*)> list(cJSON_Parse(reply.c_str()), cJSON_Delete);
    const cJSON* first = cJSON_IsArray(list.get()) ? cJSON_GetArrayItem(list.get(), 0) : nullptr;
    if (!cJSON_IsObject(first))
        return false;
    m_loaded = CVexaStorageMgr::LoadObjectFromText(*this, kTransientOwner, Text(first));
    return m_loaded;
}

// Builds the rows first and stores nothing yet. m_needsCreate later makes SaveToDB create an
// entity instead of saving over an existing one.
void CRankingData::CreateInDB()
{
    Init(TInitInfo(-1, true));
    UpdateRankingEntities();
    m_needsCreate = true;
}

void CRankingData::UpdateRankingEntities()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail("CRankingData::OnUpdatedRankingEntitiesCB Error al actualizar con la nueva entidad");
        return;
    }
    const CGlobalConfig::SGameSettings* settings = Settings();
    // At least one entry is requested even if the setting is 0 or negative, and 200 are requested
    // without settings. The descending sort makes the row order the ranking order, on which the
    // later place calculation depends.
    const int maxUsers = std::max(1, settings != nullptr ? settings->m_ranking_maxUsers : 200);
    _Wait(storage->FindEntities(kEntryType, AboveQuery(GetRankingParameter(), 0), 0, maxUsers,
                                GetRankingParameter(), "DESC"),
          &CRankingData::OnUpdatedRankingEntitiesCB);
}

void CRankingData::OnUpdatedRankingEntitiesCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    if (latent->IsSucceeded() && found != nullptr && _CreateRankingFromResult(found->GetResult()))
        return;
    // This test must come before the general failure below, because code 204 also arrives as a
    // result that did not succeed.
    if (!latent->IsSucceeded() && latent->GetErrorCode() == 204)
    {
        // Nobody has points yet: the table stays as it was.
        m_needsCreate = false;
        _Succeed();
        return;
    }
    _Fail("CRankingData::OnUpdatedRankingEntitiesCB Error al actualizar con la nueva entidad");
}

bool CRankingData::_CreateRankingFromResult(const std::string& reply)
{
    std::unique_ptr<cJSON, void (*)(cJSON*)> list(cJSON_Parse(reply.c_str()), cJSON_Delete);
    if (!cJSON_IsArray(list.get()))
        return false;
    // Entries are collected apart from m_rows, so a reply that is not an array has returned before
    // the old table is touched. An entry that fails to load or has no id is dropped, since its
    // profile could not be requested.
    std::vector<CRankingEntity*> entries;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, list.get())
    {
        if (!cJSON_IsObject(item))
            continue;
        auto* entry = new CRankingEntity();
        if (!CVexaStorageMgr::LoadObjectFromText(*entry, kTransientOwner, Text(item)) || entry->GetId().empty())
        {
            delete entry;
            continue;
        }
        entries.push_back(entry);
    }
    _DeleteRows();
    m_pendingIds.clear();
    for (CRankingEntity* entry : entries)
    {
        TRankingPosition row;
        row.entity = entry;
        m_rows.push_back(row);
        // The ids are queued in row order. FindNextEntities depends on this, as it matches the
        // first waiting id with the next row by position alone.
        m_pendingIds.push_back(entry->GetId());
    }
    VexaLogger("INFO", "CRankingData: ranking %s built from %d entries", GetRankingParameter(),
               static_cast<int>(m_rows.size()));
    // The update period counts from the value GetZeroUTCHour gives for now, not from the moment of
    // the rebuild.
    m_update = Utils::GetZeroUTCHour(CDataServices::Now());
    m_profilesLoaded = 0;
    m_profilesResult.Init();
    // Added before FindNextEntities because that call can resolve the result immediately, for
    // example when no entry was usable.
    m_profilesResult.AddOnReadyDelegate(this, &CRankingData::OnCreatedRanking);
    FindNextEntities();
    return true;
}

// Loads one batch of profiles; OnEntitiesFound calls it again while ids are left. With 200 rows
// and a limit of 50 it commits four batches, and the fourth answer finds no ids waiting and
// resolves m_profilesResult.
void CRankingData::FindNextEntities()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (server == nullptr || data == nullptr)
    {
        m_profilesResult.Resolve(false, -1);
        return;
    }
    if (m_pendingIds.empty())
    {
        m_profilesResult.Resolve(true);
        return;
    }
    // A limit of 0 would queue nothing and leave the ids waiting after each commit, so at least
    // one load goes into a batch.
    const int batch = std::max(1, server->GetBatchMaxOperations());
    server->BeginEntityBatch();
    int queued = 0;
    while (queued < batch && !m_pendingIds.empty() && m_profilesLoaded < static_cast<int>(m_rows.size()))
    {
        TRankingPosition& row = m_rows[static_cast<size_t>(m_profilesLoaded)];
        delete row.profile;
        row.profile = new CSharedProfileData();
        data->LoadEntity(kProfileType, kTransientOwner, m_pendingIds.front().c_str(), row.profile);
        // The row index and the id queue advance together; moving only one would put profiles into
        // the wrong rows.
        ++m_profilesLoaded;
        m_pendingIds.erase(m_pendingIds.begin());
        ++queued;
    }
    _Wait(server->CommitEntityBatch(), &CRankingData::OnEntitiesFound);
}

// One failed commit ends the whole rebuild, and OnCreatedRanking then reports it without saving
// the table.
void CRankingData::OnEntitiesFound(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        m_profilesResult.Resolve(false, -1);
        return;
    }
    if (!m_pendingIds.empty())
        FindNextEntities();
    else
        m_profilesResult.Resolve(true);
}

// Has no _Done call because m_profilesResult is not registered through _Wait.
void CRankingData::OnCreatedRanking(CVexaLatentObject* latent)
{
    if (!latent->IsSucceeded())
    {
        _Fail("CRankingData::OnCreatedRanking error al obtener los sharedprofiles de la nueva entidad");
        return;
    }
    // Rows whose profile did not load (a player gone) leave the table.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [](TRankingPosition& row)
                                {
                                    // A profile that still has no id was not loaded. remove_if
                                    // tests each row exactly once, so the deletes below run once
                                    // per dropped row, and the rows behind it move up one place.
                                    if (row.profile != nullptr && !row.profile->GetId().empty())
                                        return false;
                                    delete row.profile;
                                    delete row.entity;
                                    return true;
                                }),
                 m_rows.end());
    SaveToDB();
}

// Chooses between creating and saving. A table without an id has no stored entity to write to, so
// it is created even when m_needsCreate is not set.
void CRankingData::SaveToDB()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail("CRankingData::OnSavedCB error al salvar la entidad");
        return;
    }
    if (m_needsCreate || m_id.empty())
    {
        m_needsCreate = false;
        CVexaStorageMgr::SEntityPermissions permissions;
        permissions.m_read.push_back("ALL");
        permissions.m_readWrite.push_back("ALL");
        _Wait(storage->CreateEntity(kRankingType, *this, &permissions), &CRankingData::OnSavedCB);
        return;
    }
    _Wait(storage->SaveEntity(kRankingType, m_id, this, nullptr), &CRankingData::OnSavedCB);
}

void CRankingData::OnSavedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        UpdateRankingUserDataStorage();
        return;
    }
    // Refused (another client wrote first, or the backend found the rebuild stale): the stored
    // table is read instead.
    VexaLogger("WARN", "CRankingData::OnSavedCB error al salvar la entidad (%d): reading the stored table",
               latent->GetErrorCode());
    _ReadStored();
}

// Sends the same query as LoadFromDB but answers to another callback. OnStoredReadCB accepts the
// stored table whatever its age, whereas OnLoadCB could start a new rebuild and, after another
// refusal, repeat the cycle.
void CRankingData::_ReadStored()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail("CRankingData::OnSavedCB error al salvar la entidad");
        return;
    }
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery(MainUniverse());
    query._Add("param", TQueryBuilder::TValue(std::string(GetRankingParameter())));
    _Wait(storage->FindEntities(kRankingType, query.GetText(), -1, -1, "", "ASC"), &CRankingData::OnStoredReadCB);
}

void CRankingData::OnStoredReadCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* found = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    if (!latent->IsSucceeded() || found == nullptr || !_InitDataWithResult(found->GetResult()))
    {
        _Fail("CRankingData::OnSavedCB error al salvar la entidad");
        return;
    }
    VexaLogger("INFO", "CRankingData: ranking %s read", GetRankingParameter());
    UpdateRankingUserDataStorage();
}

// Common end of reading, rebuilding and saving. The place written here is still the previous one;
// FindPlayerPosInRanking works it out again and _WritePosition replaces it. Without a store the
// request still goes on.
void CRankingData::UpdateRankingUserDataStorage()
{
    if (CVexaKeyValueStore* store = ranking::Store())
    {
        store->SetValueForKey(GetStorageName(), SnapshotText(*this));
        store->SetValueForKey(GetUserStorageKey(), m_position);
        store->SaveToFile();
    }
    m_loaded = true;
    FindPlayerPosInRanking();
}

// Searches the table for the player's own profile id and stores a place counted from 1, so row 0
// gives 1. A player who is not in the table and has no points keeps -1.
void CRankingData::FindPlayerPosInRanking()
{
    m_position = -1;
    const std::string me = MainDataID();
    // An empty own id skips the search, because it would otherwise match a row whose profile is
    // missing or has no id.
    for (size_t i = 0; i < m_rows.size() && !me.empty(); ++i)
    {
        const TRankingPosition& row = m_rows[i];
        const std::string id = row.profile != nullptr ? row.profile->GetId() : std::string();
        if (id == me)
        {
            m_position = static_cast<int>(i) + 1;
            break;
        }
    }
    // Outside the table a place is counted for any points of this ranking's own kind.
    if (m_position < 0 && GetPlayerPoints() >= 1)
    {
        GetPositionFromDB();
        return;
    }
    _WritePosition();
    _Succeed();
}

void CRankingData::_WritePosition()
{
    if (CVexaKeyValueStore* store = ranking::Store())
    {
        store->SetValueForKey(GetUserStorageKey(), m_position);
        store->SaveToFile();
    }
}

void CRankingData::GetPositionFromDB()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail("CRankingData::OnGetPositionFromDBCB");
        return;
    }
    _Wait(storage->CountEntities(kEntryType, AboveQuery(GetRankingParameter(), GetPlayerPoints())),
          &CRankingData::OnGetPositionFromDBCB);
}

void CRankingData::OnGetPositionFromDBCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const auto* counted = dynamic_cast<const TVexaLatentResult<int>*>(latent);
    if (!latent->IsSucceeded() || counted == nullptr || counted->GetResult() < 0)
    {
        _Fail("CRankingData::OnGetPositionFromDBCB");
        return;
    }
    // The count covers entries above the player's points, so the place is one more: 41 players
    // ahead give place 42.
    m_position = counted->GetResult() + 1;
    _WritePosition();
    _Succeed();
}

// Empties the cached table, sets the cached place to -1 and marks the table as out of date with
// m_update 0. If the table has an id, that state is sent to the database as well. The save runs
// outside CheckStatus, so it may find no request to resolve.
bool CRankingData::ResetCache()
{
    if (!IsInitialised())
        return false;
    if (CVexaKeyValueStore* store = ranking::Store())
    {
        store->SetValueForKey(GetStorageName(), std::string());
        store->SetValueForKey(GetUserStorageKey(), -1);
    }
    m_loaded = false;
    m_update = 0;
    if (!m_id.empty())
        SaveToDB();
    if (CGameDataMgr* data = CGameDataMgr::GetInstance())
        data->SaveGameData(true);
    return true;
}

// Resolves only a pending request, so steps started without CheckStatus, such as the save in
// ResetCache, can fail without touching an old result.
void CRankingData::_Fail(const char* log)
{
    if (log != nullptr && *log != '\0')
        VexaLogger("ERROR", "%s", log);
    if (m_result.IsPending())
        m_result.Resolve(false, -1);
}

void CRankingData::_Succeed()
{
    if (m_result.IsPending())
        m_result.Resolve(true);
}

// ---------------------------------------------------------------- the two player rankings

CVexaLatentObject* CRankingLeagueData::LoadTable() const
{
    CRankingMgr* mgr = CRankingMgr::GetInstance();
    return mgr != nullptr ? mgr->LoadLeagueRanking() : CVexaLatentResult::FailedResult(-1);
}

int CRankingLeagueData::GetPoints(const CRankingEntity* entry) const
{
    return entry != nullptr ? entry->GetLeaguePoints() : 0;
}

// Read from the player's live data and not from the table, so it works for a player outside it.
// Any missing object gives 0, and FindPlayerPosInRanking then sends no count query.
int CRankingLeagueData::GetPlayerPoints() const
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    return player != nullptr ? player->GetLeaguePoints() : 0;
}

CVexaLatentObject* CRankingPrestigeData::LoadTable() const
{
    CRankingMgr* mgr = CRankingMgr::GetInstance();
    return mgr != nullptr ? mgr->LoadPrestigeRanking() : CVexaLatentResult::FailedResult(-1);
}

int CRankingPrestigeData::GetPoints(const CRankingEntity* entry) const
{
    return entry != nullptr ? entry->GetPopularityPoints() : 0;
}

// The player's value is calculated from the shared profile, while the rows use the points stored
// in their entries, so the two can differ until the player's entry is updated.
int CRankingPrestigeData::GetPlayerPoints() const
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CSharedProfileData* profile = data != nullptr ? data->GetSharedProfile() : nullptr;
    return profile != nullptr ? profile->CalcPopularity() : 0;
}

// ---------------------------------------------------------------- CRankingAssocData

bool CRankingAssocData::Init(const TInitInfo& info)
{
    if (!CSharedEntityData::Init(info))
        return false;
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    m_universe = data != nullptr ? data->GetUniverse() : std::string();
    m_update = 0;
    return true;
}

void CRankingAssocData::_DeleteRows()
{
    for (CAssocRankingEntityData* row : m_rows)
        delete row;
    m_rows.clear();
}

void CRankingAssocData::End()
{
    _DeleteRows();
    CSharedEntityData::End();
}

bool CRankingAssocData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CSharedEntityData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("update", m_update);
    handler.SaveProperty("universe", m_universe);
    CDataSnapshot::CArrayItemHandler rows = handler.SaveInnerArray("rankingEntities", cJSON_CreateArray());
    for (const CAssocRankingEntityData* row : m_rows)
        rows.SaveElement(*row);
    return true;
}

bool CRankingAssocData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // As in CRankingData, input that is not an object returns before the base load and the current
    // rows stay.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_update = ReadInt(handler, "update", 0);
    m_universe = ranking::UniverseRule(ReadString(handler, "universe", ""));
    _DeleteRows();
    const cJSON* rows = AsArray(cJSON_GetObjectItem(handler.GetNode(), "rankingEntities"));
    const cJSON* item = nullptr;
    if (rows != nullptr)
        cJSON_ArrayForEach(item, rows)
        {
            if (!cJSON_IsObject(item))
                continue;
            auto* row = new CAssocRankingEntityData();
            // A row joins the list only if it loads; one that fails is deleted and the remaining
            // rows close up without a gap.
            if (CVexaStorageMgr::LoadObjectFromText(*row, kTransientOwner, Text(item)))
                m_rows.push_back(row);
            else
                delete row;
        }
    return loaded;
}

bool CRankingAssocData::IsUpToDate() const
{
    return IsUpToDateAt(CDataServices::Now());
}

// Takes ownership of the pointers passed in. They must not be rows this object already holds,
// because those are deleted before the new list is stored. The age of the table counts from this
// call.
void CRankingAssocData::UpdateRanking(std::vector<CAssocRankingEntityData*> rows)
{
    _DeleteRows();
    m_rows = std::move(rows);
    m_update = CDataServices::Now();
}
