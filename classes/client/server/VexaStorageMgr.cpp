#include "server/VexaStorageMgr.h"

#include "server/DataSnapshot.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <cstdint>

int CVexaStorageMgr::ms_nDataVersion = 0;

namespace
{
void* IdToUserData(int id)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

int UserDataToId(const CVexaLatentObject* result)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(result->GetUserData()));
}

// Takes the record of a finished server result out of its map (it is erased whatever happens
// in the delegates that follow); false when the record is gone.
template <typename TInfo>
bool TakeInfo(std::map<int, TInfo>& map, const CVexaLatentObject* result, TInfo& out)
{
    auto it = map.find(UserDataToId(result));
    if (it == map.end() || it->second.m_pServerResult != result)
        return false;
    out = it->second;
    map.erase(it);
    return true;
}

// Resolves a text result with the server's answer: creates, finds and files answer alike.
template <typename TInfo> void ForwardTextAnswer(std::map<int, TInfo>& map, CVexaLatentObject* object)
{
    TInfo info;
    if (!TakeInfo(map, object, info))
        return;
    auto* server = static_cast<TVexaLatentResult<std::string>*>(object);
    if (server->IsSucceeded())
        info.m_pResult->ResolveWithResult(true, server->GetResult(), 0);
    else
        info.m_pResult->ResolveWithResult(false, std::string(), server->GetErrorCode());
    delete info.m_pResult;
}
} // namespace

CVexaStorageMgr::CVexaStorageMgr() = default;

CVexaStorageMgr::~CVexaStorageMgr()
{
    CVexaStorageMgr::End();
}

bool CVexaStorageMgr::Init(TInitInfoBase& info)
{
    End();
    ms_nDataVersion = info.m_nDataVersion;
    m_nNextLoadId = 0;
    m_nNextSaveId = 0;
    m_nNextCreateId = 0;
    m_nNextQueryId = 0;
    m_bInitialised = true;
    return true;
}

void CVexaStorageMgr::End()
{
    _FailAll();
    m_bInitialised = false;
}

size_t CVexaStorageMgr::GetNumPending() const
{
    return m_loads.size() + m_saves.size() + m_creates.size() + m_queries.size() + m_counts.size() +
           m_permissions.size();
}

VexaServer::CVexaServer* CVexaStorageMgr::_Server() const
{
    return m_pServer ? m_pServer : VexaServer::CVexaServer::GetInstance();
}

void CVexaStorageMgr::_FailAll()
{
    // Resolving may start new operations from the owners' delegates; they are failed as well.
    for (int round = 0; round < 8 && GetNumPending() > 0; ++round)
    {
        auto loads = std::move(m_loads);
        auto saves = std::move(m_saves);
        auto creates = std::move(m_creates);
        auto queries = std::move(m_queries);
        auto counts = std::move(m_counts);
        auto permissions = std::move(m_permissions);
        m_loads.clear();
        m_saves.clear();
        m_creates.clear();
        m_queries.clear();
        m_counts.clear();
        m_permissions.clear();

        // The server keeps its own results; it must not call back into a manager that forgot them.
        auto detach = [this](CVexaLatentResult* server)
        {
            if (server)
                server->RemoveOnReadyDelegatesOf(this);
        };
        for (auto& e : loads)
        {
            detach(e.second.m_pServerResult);
            e.second.m_pResult->ResolveWithResult(false, e.second.m_pObject, -1);
            delete e.second.m_pResult;
        }
        for (auto& e : saves)
        {
            detach(e.second.m_pServerResult);
            e.second.m_pResult->ResolveWithResult(false, std::string(), -1);
            delete e.second.m_pResult;
        }
        for (auto& e : creates)
        {
            detach(e.second.m_pServerResult);
            e.second.m_pResult->ResolveWithResult(false, std::string(), -1);
            delete e.second.m_pResult;
        }
        for (auto& e : queries)
        {
            detach(e.second.m_pServerResult);
            e.second.m_pResult->ResolveWithResult(false, std::string(), -1);
            delete e.second.m_pResult;
        }
        for (auto& e : counts)
        {
            detach(e.second.m_pServerResult);
            e.second.m_pResult->ResolveWithResult(false, 0, -1);
            delete e.second.m_pResult;
        }
        for (auto& e : permissions)
        {
            detach(e.second.m_pServerResult);
            e.second.m_pResult->Resolve(false, -1);
            delete e.second.m_pResult;
        }
    }
}

void CVexaStorageMgr::OnSessionInvalidated()
{
    _FailAll();
    if (VexaServer::CVexaServer* server = _Server())
        server->SessionInvalidated(true);
}

bool CVexaStorageMgr::_Serialise(const IStorableObject& object, bool keepVersion, std::string& out)
{
    const char* key = object.GetStorageKey();
    if (!key)
        return false;
    CDataSnapshot snapshot;
    if (!snapshot.SaveKeyObject(object))
        return false;
    CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(key);
    if (!record || !record->GetNode())
        return false;
    if (!keepVersion)
        cJSON_DeleteItemFromObject(record->GetNode(), "version");
    char* text = cJSON_PrintUnformatted(record->GetNode());
    if (!text)
        return false;
    out = text;
    cJSON_free(text);
    return true;
}

void CVexaStorageMgr::_ApplyReplyVersion(IStorableObject* object, const std::string& reply)
{
    if (!object || reply.empty())
        return;
    cJSON* json = cJSON_Parse(reply.c_str());
    const cJSON* version = cJSON_GetObjectItem(json, "version");
    if (cJSON_IsNumber(version))
        object->UpdateVersionNumber(version->valueint);
    cJSON_Delete(json);
}

// --- Create ---------------------------------------------------------------------------------

TVexaLatentResult<std::string>* CVexaStorageMgr::CreateEntity(const std::string& type,
                                                              const IStorableObject& object,
                                                              const SEntityPermissions* permissions)
{
    VexaServer::CVexaServer* server = _Server();
    std::string body;
    if (!server || !_Serialise(object, false, body))
        return TVexaLatentResult<std::string>::FailedResult(-1);
    const int id = m_nNextCreateId++;
    SCreateObjInfo& info = m_creates[id];
    info.m_pResult = TVexaLatentResult<std::string>::CreateAndInit();
    info.m_pServerResult = server->CreateEntity(type, body, permissions);
    TVexaLatentResult<std::string>* result = info.m_pResult;
    info.m_pServerResult->SetUserData(IdToUserData(id));
    info.m_pServerResult->AddOnReadyDelegate(this, &CVexaStorageMgr::OnCreateReadyCB);
    return result;
}

void CVexaStorageMgr::OnCreateReadyCB(CVexaLatentObject* object)
{
    ForwardTextAnswer(m_creates, object);
}

// --- Save -----------------------------------------------------------------------------------

TVexaLatentResult<std::string>* CVexaStorageMgr::SaveEntity(const std::string& type, const std::string& id,
                                                            IStorableObject* object, const std::string* text)
{
    VexaServer::CVexaServer* server = _Server();
    std::string body;
    if (text)
        body = *text;
    if (!server || (!text && (!object || !_Serialise(*object, true, body))))
        return TVexaLatentResult<std::string>::FailedResult(-1);
    const int opId = m_nNextSaveId++;
    SSaveObjInfo& info = m_saves[opId];
    info.m_pObject = object;
    info.m_pResult = TVexaLatentResult<std::string>::CreateAndInit();
    info.m_pServerResult = server->ChangeEntity(type, id, body);
    TVexaLatentResult<std::string>* result = info.m_pResult;
    info.m_pServerResult->SetUserData(IdToUserData(opId));
    info.m_pServerResult->AddOnReadyDelegate(this, &CVexaStorageMgr::OnSaveReadyCB);
    return result;
}

void CVexaStorageMgr::OnSaveReadyCB(CVexaLatentObject* object)
{
    SSaveObjInfo info;
    if (!TakeInfo(m_saves, object, info))
        return;
    auto* server = static_cast<TVexaLatentResult<std::string>*>(object);
    const std::string reply = server->GetResult();
    if (server->IsSucceeded())
    {
        // The new version first, so the delegates see the object as the server has it.
        _ApplyReplyVersion(info.m_pObject, reply);
        info.m_pResult->ResolveWithResult(true, reply, 0);
    }
    else
    {
        info.m_pResult->ResolveWithResult(false, reply, server->GetErrorCode());
    }
    delete info.m_pResult;
}

// --- Load -----------------------------------------------------------------------------------

TVexaLatentResult<IStorableObject*>* CVexaStorageMgr::LoadEntity(const std::string& type,
                                                                 const std::string& owner,
                                                                 const std::string& id,
                                                                 IStorableObject* object, bool ifAny)
{
    VexaServer::CVexaServer* server = _Server();
    if (!server || !object || !object->GetStorageKey())
        return TVexaLatentResult<IStorableObject*>::FailedResult(-1);
    const int opId = m_nNextLoadId++;
    SLoadObjInfo& info = m_loads[opId];
    info.m_strStorageKey = object->GetStorageKey();
    info.m_strOwner = owner;
    info.m_pObject = object;
    info.m_pResult = TVexaLatentResult<IStorableObject*>::CreateAndInit();
    info.m_pResult->SetResult(object);
    info.m_pServerResult = ifAny ? server->GetEntityIfAny(type, id) : server->GetEntity(type, id);
    TVexaLatentResult<IStorableObject*>* result = info.m_pResult;
    info.m_pServerResult->SetUserData(IdToUserData(opId));
    info.m_pServerResult->AddOnReadyDelegate(this, &CVexaStorageMgr::OnLoadReadyCB);
    return result;
}

void CVexaStorageMgr::OnLoadReadyCB(CVexaLatentObject* object)
{
    SLoadObjInfo info;
    if (!TakeInfo(m_loads, object, info))
        return;
    auto* server = static_cast<TVexaLatentResult<std::string>*>(object);
    if (info.m_pObject == nullptr)
    {
        info.m_pResult->ResolveWithResult(false, nullptr, -1);
        delete info.m_pResult;
        return;
    }
    if (!server->IsSucceeded())
    {
        info.m_pResult->ResolveWithResult(false, info.m_pObject, server->GetErrorCode());
        delete info.m_pResult;
        return;
    }
    const bool loaded = LoadObjectFromText(*info.m_pObject, info.m_strOwner, server->GetResult());
    info.m_pResult->ResolveWithResult(loaded, info.m_pObject, loaded ? 0 : kErrUnreadable);
    delete info.m_pResult;
}

void CVexaStorageMgr::ForgetObject(const IStorableObject* object)
{
    if (object == nullptr)
        return;
    for (auto& load : m_loads)
        if (load.second.m_pObject == object)
        {
            load.second.m_pObject = nullptr;
            load.second.m_pResult->SetResult(nullptr);
        }
}

bool CVexaStorageMgr::LoadObjectFromText(IStorableObject& object, const std::string& owner,
                                         const std::string& text)
{
    const char* key = object.GetStorageKey();
    if (key == nullptr)
        return false;
    CVexaException::CCaptureScope capture;
    CDataSnapshot before;
    const bool saved = before.SaveKeyObject(object);
    CDataSnapshot snapshot;
    // The snapshot checks the object type, runs the data fixes and reads every member; whatever
    // it raises on the way fails this load.
    const bool loaded =
        snapshot.SetStorageItem(key, text) && snapshot.LoadKeyObject(object, owner) && !capture.HasCaptured();
    if (loaded)
        return true;
    VexaLogger("ERROR", "CVexaStorageMgr::LoadEntity. Entity for key [%s] did not load%s%s", key,
               capture.HasCaptured() ? ": " : "", capture.GetFirstMessage().c_str());
    if (saved)
    {
        const CDataSnapshot::SDataRecord* record = before.GetStorageItem(key);
        if (record != nullptr && cJSON_IsObject(record->GetNode()))
            object.RestoreAfterFailedLoad(
                owner, CDataSnapshot::CObjectItemHandler(key, record->GetNode(), &before, false));
    }
    return false;
}

// --- Find, get file, count ------------------------------------------------------------------

TVexaLatentResult<std::string>* CVexaStorageMgr::FindEntities(const std::string& type,
                                                              const std::string& query, int pageIndex,
                                                              int pageSize, const std::string& orderField,
                                                              const std::string& order)
{
    VexaServer::CVexaServer* server = _Server();
    if (!server)
        return TVexaLatentResult<std::string>::FailedResult(-1);
    const int id = m_nNextQueryId++;
    SQueryObjsInfo& info = m_queries[id];
    info.m_pResult = TVexaLatentResult<std::string>::CreateAndInit();
    info.m_pServerResult = server->FindEntities(type, query, pageIndex, pageSize, orderField, order);
    TVexaLatentResult<std::string>* result = info.m_pResult;
    info.m_pServerResult->SetUserData(IdToUserData(id));
    info.m_pServerResult->AddOnReadyDelegate(this, &CVexaStorageMgr::OnQueryReadyCB);
    return result;
}

TVexaLatentResult<std::string>* CVexaStorageMgr::GetFile(const std::string& path, bool optional)
{
    return _GetFile(path, optional ? &VexaServer::CVexaServer::GetOptionalFile : &VexaServer::CVexaServer::GetFile);
}

TVexaLatentResult<std::string>* CVexaStorageMgr::GetFileIfAny(const std::string& path)
{
    return _GetFile(path, &VexaServer::CVexaServer::GetFileIfAny);
}

TVexaLatentResult<std::string>* CVexaStorageMgr::_GetFile(const std::string& path, TFileRequest request)
{
    VexaServer::CVexaServer* server = _Server();
    if (!server)
        return TVexaLatentResult<std::string>::FailedResult(-1);
    const int id = m_nNextQueryId++;
    SQueryObjsInfo& info = m_queries[id];
    info.m_pResult = TVexaLatentResult<std::string>::CreateAndInit();
    info.m_pServerResult = (server->*request)(path);
    TVexaLatentResult<std::string>* result = info.m_pResult;
    info.m_pServerResult->SetUserData(IdToUserData(id));
    info.m_pServerResult->AddOnReadyDelegate(this, &CVexaStorageMgr::OnQueryReadyCB);
    return result;
}

void CVexaStorageMgr::OnQueryReadyCB(CVexaLatentObject* object)
{
    ForwardTextAnswer(m_queries, object);
}

TVexaLatentResult<int>* CVexaStorageMgr::CountEntities(const std::string& type, const std::string& query)
{
    VexaServer::CVexaServer* server = _Server();
    if (!server)
        return TVexaLatentResult<int>::FailedResult(-1);
    const int id = m_nNextCountId++;
    SCountObjsInfo& info = m_counts[id];
    info.m_pResult = TVexaLatentResult<int>::CreateAndInit();
    info.m_pServerResult = server->CountEntities(type, query);
    TVexaLatentResult<int>* result = info.m_pResult;
    info.m_pServerResult->SetUserData(IdToUserData(id));
    info.m_pServerResult->AddOnReadyDelegate(this, &CVexaStorageMgr::OnCountReadyCB);
    return result;
}

void CVexaStorageMgr::OnCountReadyCB(CVexaLatentObject* object)
{
    SCountObjsInfo info;
    if (!TakeInfo(m_counts, object, info))
        return;
    auto* server = static_cast<TVexaLatentResult<int>*>(object);
    if (server->IsSucceeded())
        info.m_pResult->ResolveWithResult(true, server->GetResult(), 0);
    else
        info.m_pResult->ResolveWithResult(false, 0, server->GetErrorCode());
    delete info.m_pResult;
}

// --- Permissions and deletes ----------------------------------------------------------------

CVexaLatentResult* CVexaStorageMgr::SetEntityPermissions(const std::string& type, const std::string& id,
                                                         IStorableObject* object,
                                                         const SEntityPermissions* permissions,
                                                         const std::string& version)
{
    VexaServer::CVexaServer* server = _Server();
    if (!server)
        return CVexaLatentResult::FailedResult(-1);
    const int opId = m_nNextPermissionsId++;
    SSetPermissionInfo& info = m_permissions[opId];
    info.m_pObject = object;
    info.m_pResult = CVexaLatentResult::CreateAndInit();
    info.m_pServerResult = server->SetEntityPermissions(type, id, permissions, version);
    CVexaLatentResult* result = info.m_pResult;
    info.m_pServerResult->SetUserData(IdToUserData(opId));
    info.m_pServerResult->AddOnReadyDelegate(this, &CVexaStorageMgr::OnPermissionsReadyCB);
    return result;
}

void CVexaStorageMgr::OnPermissionsReadyCB(CVexaLatentObject* object)
{
    SSetPermissionInfo info;
    if (!TakeInfo(m_permissions, object, info))
        return;
    auto* server = static_cast<TVexaLatentResult<std::string>*>(object);
    if (server->IsSucceeded())
    {
        _ApplyReplyVersion(info.m_pObject, server->GetResult());
        info.m_pResult->Resolve(true, 0);
    }
    else
    {
        info.m_pResult->Resolve(false, server->GetErrorCode());
    }
    delete info.m_pResult;
}

CVexaLatentResult* CVexaStorageMgr::DeleteEntity(const std::string& type, const std::string& id,
                                                 const std::string& version)
{
    VexaServer::CVexaServer* server = _Server();
    return server ? server->DeleteEntity(type, id, version) : CVexaLatentResult::FailedResult(-1);
}

CVexaLatentResult* CVexaStorageMgr::DeleteEntities(const std::string& type,
                                                   const std::vector<std::string>& ids)
{
    VexaServer::CVexaServer* server = _Server();
    return server ? server->DeleteEntities(type, ids) : CVexaLatentResult::FailedResult(-1);
}
