/*
 * Carries a shared server record through create, load, save and delete. Each operation starts a
 * request, keeps its latent in a pending pointer and reports through a result member once the
 * callback has run. Create, load and save share m_entityResult, so one of them at a time can be
 * out; delete has its own result and pointer. Code 409 marks a conflict: the object then takes
 * over the server's state, and a save that was given a change function may apply it again and
 * resend.
 */
#include "data/SharedEntityData.h"

#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

namespace
{
// Null when the object has no data manager or the manager has no storage; the callers turn that
// into a failed result with code -1.
CVexaStorageMgr* StorageOf(const CSharedEntityData* obj)
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(obj);
    return mgr ? mgr->GetStorageMgr() : nullptr;
}
} // namespace

// Defined here so the limit can be bound to a reference (std::min, EXPECT_EQ).
const int CSharedEntityData::kMaxConflictRetries;

CSharedEntityData::CSharedEntityData()
{
    m_sharedCopy = true;
}

// Both requests are detached first, so a late reply can't call into a destroyed object. The End
// call here runs this class's version, since the derived part is already gone; a subclass that
// overrides End has to call it from its own destructor.
CSharedEntityData::~CSharedEntityData()
{
    _Detach(m_pEntityPending);
    _Detach(m_pDeletePending);
    End();
}

void CSharedEntityData::_Detach(CVexaLatentObject*& pending)
{
    if (pending)
        pending->RemoveOnReadyDelegatesOf(this);
    pending = nullptr;
}

bool CSharedEntityData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // An info of another type is accepted and simply leaves the id empty.
    const TEntityInitInfo* entityInfo = dynamic_cast<const TEntityInitInfo*>(&info);
    m_id = entityInfo ? entityInfo->id : std::string();
    m_expireAt = 0;
    m_version = 1;
    m_changed = false;
    return true;
}

void CSharedEntityData::End()
{
    CGameObjectData::End();
}

bool CSharedEntityData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("version", m_version);
    // An empty id and an expiry of 0 are left out; loading reads the missing keys back as the same
    // values.
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    if (m_expireAt > 0)
        handler.SaveProperty("expireAt", m_expireAt);
    return true;
}

bool CSharedEntityData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // A failure of the base load doesn't stop the fields below from being read; it only decides
    // the return value.
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    m_version = DataReader::ReadInt(handler, "version", 0);
    m_id = DataReader::ReadString(handler, "id", "");
    // The id may also arrive as "_id", which is used only when "id" is missing or empty.
    if (m_id.empty())
        m_id = DataReader::ReadString(handler, "_id", "");
    m_expireAt = DataReader::ReadDouble(handler, "expireAt", 0);
    return loaded;
}

void CSharedEntityData::SetExpirateDuration(double ms)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    const double now = server ? static_cast<double>(server->GetCurrentTimestamp()) : 0.0;
    // The server clock counts seconds while the expiry is in milliseconds: at time 1000 a duration
    // of 5000 gives 1005000. Without a server the clock counts as 0 and the expiry is just the
    // duration.
    m_expireAt = now * 1000.0 + ms;
}

// --- Create ---------------------------------------------------------------------------------

CVexaLatentObject* CSharedEntityData::DoCreateEntity(const TEntityInitInfo& info,
                                                     const SEntityPermissions* permissions)
{
    // The refusal goes out on a separate result, so whoever waits for the running request isn't
    // disturbed.
    if (m_entityResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_entityResult.Init();
    CVexaStorageMgr* storage = StorageOf(this);
    // Init comes before the storage check, so the object is reset even when nothing can be sent.
    if (!Init(info) || storage == nullptr)
    {
        m_entityResult.ResolveWithResult(false, this, -1);
        return &m_entityResult;
    }
    CVexaLatentObject* pending = storage->CreateEntity(GetEntityType(), *this, permissions);
    // Stored before the delegate is added: if the callback ran at once, a later assignment would
    // undo its clearing of the pointer.
    m_pEntityPending = pending;
    pending->AddOnReadyDelegate(this, &CSharedEntityData::OnCreateCB);
    return &m_entityResult;
}

void CSharedEntityData::OnCreateCB(CVexaLatentObject* result)
{
    m_pEntityPending = nullptr;
    auto* created = static_cast<TVexaLatentResult<std::string>*>(result);
    if (created->IsSucceeded())
    {
        // The id exists only from here on, as the server's reply supplies it.
        m_id = created->GetResult();
        m_entityResult.ResolveWithResult(true, this, -1);
    }
    else
    {
        m_entityResult.ResolveWithResult(false, this, created->GetErrorCode());
    }
}

// --- Load -----------------------------------------------------------------------------------

CVexaLatentObject* CSharedEntityData::DoLoadEntity(const char* owner, const char* id)
{
    if (m_entityResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_entityResult.Init();
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    if (mgr == nullptr || owner == nullptr || id == nullptr)
    {
        m_entityResult.ResolveWithResult(false, this, -1);
        return &m_entityResult;
    }
    CVexaLatentObject* pending = mgr->LoadEntity(GetEntityType(), owner, id, this);
    m_pEntityPending = pending;
    pending->AddOnReadyDelegate(this, &CSharedEntityData::OnLoadCB);
    return &m_entityResult;
}

void CSharedEntityData::OnLoadCB(CVexaLatentObject* result)
{
    m_pEntityPending = nullptr;
    m_entityResult.ResolveWithResult(result->IsSucceeded(), this, result->GetErrorCode());
}

// --- Save -----------------------------------------------------------------------------------

CVexaLatentObject* CSharedEntityData::SaveEntity()
{
    if (m_entityResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_entityResult.Init();
    // With no change function bound, a conflict ends the save at once with 409, leaving the object
    // with the loaded server copy.
    m_apply.Reset();
    m_retries = 0;
    _StartSave();
    return &m_entityResult;
}

CVexaLatentObject* CSharedEntityData::SaveEntityApplying(const TApplyChange& apply)
{
    if (m_entityResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_entityResult.Init();
    m_apply = apply;
    m_retries = 0;
    // The change runs here once and again on each server copy after a conflict, so it must work
    // from the object's current values. Adding 5 to a local 10 sends 15; if the server copy then
    // holds 12, the next attempt sends 17. Returning false here fails with -1 before anything is
    // sent.
    if (m_apply.IsBound() && !m_apply(this))
    {
        m_apply.Reset();
        m_entityResult.ResolveWithResult(false, this, -1);
        return &m_entityResult;
    }
    _StartSave();
    return &m_entityResult;
}

void CSharedEntityData::_StartSave()
{
    CVexaStorageMgr* storage = StorageOf(this);
    if (storage == nullptr)
    {
        m_apply.Reset();
        m_entityResult.ResolveWithResult(false, this, -1);
        return;
    }
    // The storage manager gets the text, not the object: an object destroyed while its save is
    // out is then never touched (the reply's version is applied here).
    std::string text;
    if (!_SnapshotText(text))
    {
        m_apply.Reset();
        m_entityResult.ResolveWithResult(false, this, -1);
        return;
    }
    CVexaLatentObject* pending = storage->SaveEntity(GetEntityType(), m_id, nullptr, &text);
    m_pEntityPending = pending;
    pending->AddOnReadyDelegate(this, &CSharedEntityData::OnSaveEntityCB);
}

bool CSharedEntityData::_SnapshotText(std::string& out) const
{
    const char* key = GetStorageKey();
    CDataSnapshot snapshot;
    if (key == nullptr || !snapshot.SaveKeyObject(*this))
        return false;
    CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(key);
    // cJSON allocates this text, so it is copied out and released with cJSON_free; on failure the
    // caller's string stays untouched.
    char* text = record ? cJSON_PrintUnformatted(record->GetNode()) : nullptr;
    if (text == nullptr)
        return false;
    out = text;
    cJSON_free(text);
    return true;
}

void CSharedEntityData::_ApplyReplyVersion(const std::string& reply)
{
    // Text that doesn't parse gives null, which the cJSON calls below accept, so the version then
    // stays as it was.
    cJSON* json = cJSON_Parse(reply.c_str());
    const cJSON* version = cJSON_GetObjectItem(json, "version");
    if (cJSON_IsNumber(version))
        UpdateVersionNumber(version->valueint);
    cJSON_Delete(json);
}

bool CSharedEntityData::_LoadServerCopy(const std::string& text)
{
    // A copy, so that the load isn't handed a reference to a member of the object it is filling.
    const std::string owner = m_owner;
    return CVexaStorageMgr::LoadObjectFromText(*this, owner, text);
}

void CSharedEntityData::OnSaveEntityCB(CVexaLatentObject* result)
{
    m_pEntityPending = nullptr;
    auto* saved = static_cast<TVexaLatentResult<std::string>*>(result);
    if (saved->IsSucceeded())
    {
        _ApplyReplyVersion(saved->GetResult());
        m_changed = false;
        // Cleared before resolving, so a listener that starts another save from its callback keeps
        // its new change function.
        m_apply.Reset();
        m_entityResult.ResolveWithResult(true, this, 0);
        return;
    }
    const int code = saved->GetErrorCode();
    if (code != 409)
    {
        m_apply.Reset();
        m_entityResult.ResolveWithResult(false, this, code);
        return;
    }
    const std::string copy = saved->GetResult();
    if (!_LoadServerCopy(copy))
    {
        VexaLogger("ERROR", "CSharedEntityData::SaveEntity. The server copy of [%s] did not load",
                   m_id.c_str());
        m_apply.Reset();
        m_entityResult.ResolveWithResult(false, this, 409);
        return;
    }
    // Listeners run after the server copy is loaded and before the change is applied again, so
    // they see the server's state.
    m_conflictEvent(this);
    // The first save isn't counted: with a limit of N, at most N + 1 saves go out. A change that
    // returns false on the server copy ends the retries early, also with 409.
    if (m_apply.IsBound() && m_retries < kMaxConflictRetries)
    {
        ++m_retries;
        if (m_apply(this))
        {
            _StartSave();
            return;
        }
    }
    else if (m_apply.IsBound())
    {
        VexaLogger("WARN", "CSharedEntityData::SaveEntity. [%s] still refused after %d retries", m_id.c_str(),
                   m_retries);
    }
    m_apply.Reset();
    m_entityResult.ResolveWithResult(false, this, 409);
}

// --- Delete ---------------------------------------------------------------------------------

CVexaLatentObject* CSharedEntityData::DeleteEntity()
{
    if (m_deleteResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_deleteResult.Init();
    CVexaStorageMgr* storage = StorageOf(this);
    if (storage == nullptr)
    {
        m_deleteResult.ResolveWithResult(false, this, -1);
        return &m_deleteResult;
    }
    CVexaLatentObject* pending = storage->DeleteEntity(GetEntityType(), m_id, std::to_string(m_version));
    m_pDeletePending = pending;
    pending->AddOnReadyDelegate(this, &CSharedEntityData::OnDeleteCB);
    return &m_deleteResult;
}

void CSharedEntityData::OnDeleteCB(CVexaLatentObject* result)
{
    m_pDeletePending = nullptr;
    if (result->IsSucceeded())
    {
        // The object is ended before listeners hear of the success, so they must not expect its
        // data to be intact.
        End();
        m_deleteResult.ResolveWithResult(true, this, 0);
        return;
    }
    const int code = result->GetErrorCode();
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    // Only a conflict leads to a reload; other failures are reported as they are and leave the
    // object unchanged.
    if (code != 409 || mgr == nullptr)
    {
        m_deleteResult.ResolveWithResult(false, this, code);
        return;
    }
    const std::string owner = m_owner;
    const std::string id = m_id;
    CVexaLatentObject* pending = mgr->LoadEntity(GetEntityType(), owner.c_str(), id.c_str(), this);
    m_pDeletePending = pending;
    pending->AddOnReadyDelegate(this, &CSharedEntityData::OnDeleteReloadCB);
}

void CSharedEntityData::OnDeleteReloadCB(CVexaLatentObject* result)
{
    m_pDeletePending = nullptr;
    // The delete has failed even if the reload worked and isn't repeated here. Code 409 tells the
    // caller that the object now holds the reloaded record and a new DeleteEntity would send its
    // version; another code is the reload's own error.
    m_deleteResult.ResolveWithResult(false, this, result->IsSucceeded() ? 409 : result->GetErrorCode());
}
