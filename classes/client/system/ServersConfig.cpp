/*
 * Holds the universe list in memory and refreshes one universe's active-player count in the stored
 * copy. A load fills the list through LoadFromSnapshot. A recount is a chain of storage calls,
 * each started by the callback of the one before: count the players, reload the stored list, patch
 * one entry, save, then take the saved tree over as the list in memory. _Wait and _Done bracket
 * each storage call, and _FinishRecount ends a started chain. One load and one recount can be
 * pending at a time, since each has a single result object.
 */
#include "system/ServersConfig.h"

#include "server/JsonMember.h"
#include "server/QueryBuilder.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/ConfigJson.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstring>

namespace
{
CServersConfig* s_pInstance = nullptr;

const char* const kEntityType = "serversConfig";
const char* const kEntityId = "singleton";
const int kNothingFound = 204;

// Sets a number member, adding it when absent.
void SetNumber(cJSON* object, const char* name, double value)
{
    SetJsonMember(object, name, cJSON_CreateNumber(value));
}
} // namespace

CServersConfig::CServersConfig() = default;

CServersConfig::~CServersConfig()
{
    // Storage results can outlive this object; a delegate left attached would call into freed
    // memory.
    for (CVexaLatentObject* result : m_waiting)
        result->RemoveOnReadyDelegatesOf(this);
    End();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CServersConfig* CServersConfig::GetInstance()
{
    if (s_pInstance != nullptr)
        return s_pInstance;
    // Callers get an object even when no instance is set. The fallback is created on first use and
    // starts uninitialised, with an empty list and no storage manager.
    static CServersConfig fallback;
    return &fallback;
}

void CServersConfig::SetInstance(CServersConfig* instance)
{
    s_pInstance = instance;
}

bool CServersConfig::Init()
{
    End();
    m_initialised = true;
    return true;
}

void CServersConfig::End()
{
    // Only the flag changes: the list, the storage manager and pending results stay as they are,
    // also when Init calls this.
    m_initialised = false;
}

bool CServersConfig::_SaveServers(CDataSnapshot::CObjectItemHandler& handler,
                                  const std::vector<SServer>& servers)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray("servers", nullptr);
    for (const SServer& server : servers)
    {
        CDataSnapshot::CObjectItemHandler item = array.SaveInnerObject(nullptr, -1);
        // The member names must match those read in _LoadServers.
        item.SaveProperty("id", server.m_id);
        item.SaveProperty("language", server.m_language);
        item.SaveProperty("activeUsers", server.m_activeUsers);
        item.SaveProperty("priority", server.m_priority);
        item.SaveProperty("updatedAt", server.m_updatedAt);
        item.SaveProperty("hidden", server.m_hidden);
        item.SaveProperty("newId", server.m_newId);
        item.SaveProperty("newURL", server.m_newURL);
    }
    return true;
}

void CServersConfig::_LoadServers(const CDataSnapshot::CObjectItemHandler& handler,
                                  std::vector<SServer>& servers)
{
    servers.clear();
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray("servers");
    if (array.IsEmpty())
        return;
    const int count = array.Length();
    for (int i = 0; i < count; ++i)
    {
        CDataSnapshot::CObjectItemHandler item = array.LoadInnerObject(i);
        SServer server;
        // An empty element still adds a default server, so the list keeps the length and order of
        // the stored array. A missing "updatedAt" reads as 0, which makes the entry look long
        // overdue for a recount.
        if (!item.IsEmpty())
        {
            item.LoadProperty("id", server.m_id, std::string());
            item.LoadProperty("language", server.m_language, 0);
            item.LoadProperty("activeUsers", server.m_activeUsers, 0);
            item.LoadProperty("priority", server.m_priority, 0);
            item.LoadProperty("updatedAt", server.m_updatedAt, 0);
            item.LoadProperty("hidden", server.m_hidden, false);
            item.LoadProperty("newId", server.m_newId, 0);
            item.LoadProperty("newURL", server.m_newURL, std::string());
        }
        servers.push_back(server);
    }
}

bool CServersConfig::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    return _SaveServers(handler, m_servers);
}

bool CServersConfig::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    _LoadServers(handler, m_servers);
    return true;
}

CServersConfig::SStoredList::~SStoredList()
{
    Clear();
}

void CServersConfig::SStoredList::Clear()
{
    cJSON_Delete(m_pTree);
    m_pTree = nullptr;
}

bool CServersConfig::SStoredList::SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const
{
    return false; // written back as text
}

bool CServersConfig::SStoredList::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    Clear();
    // A deep copy, owned by this object until Clear, so the tree does not depend on the snapshot's
    // lifetime. A null node gives a null tree, which the type check below reports as failure.
    m_pTree = cJSON_Duplicate(handler.GetNode(), true);
    return cJSON_IsObject(m_pTree);
}

void CServersConfig::_Wait(CVexaLatentObject* result, void (CServersConfig::*callback)(CVexaLatentObject*))
{
    // Recorded before the delegate is attached, so that even a callback fired at once finds its
    // entry to remove in _Done.
    m_waiting.push_back(result);
    result->AddOnReadyDelegate(this, callback);
}

void CServersConfig::_Done(CVexaLatentObject* result)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), result), m_waiting.end());
}

int64_t CServersConfig::_ServerTime() const
{
    // A client set with SetServer takes precedence over the shared instance; with neither, the
    // time is 0.
    VexaServer::CVexaServer* server =
        m_pServer != nullptr ? m_pServer : VexaServer::CVexaServer::GetInstance();
    return server != nullptr ? server->GetCurrentTimestamp() : 0;
}

// The pointer refers into m_servers, so it is valid only until the list is next loaded, which a
// successful recount also does.
CServersConfig::SServer* CServersConfig::FindServer(const std::string& id)
{
    for (SServer& server : m_servers)
    {
        if (server.m_id == id)
            return &server;
    }
    return nullptr;
}

CServersConfig::EOccupancy CServersConfig::GetOccupancy(int activeUsers)
{
    // The comparisons are strict, so a count equal to a threshold belongs to the higher level:
    // with thresholds 100, 200 and 300, 99 is low, 100 is medium and 300 is full. The thresholds
    // must ascend for each level to be reachable.
    const CGlobalConfig::SGameSettings& settings = CGlobalConfig::GetInstance()->GetGameSettings();
    if (activeUsers < settings.m_occupancyMedium)
        return eOccupancyLow;
    if (activeUsers < settings.m_occupancyHigh)
        return eOccupancyMedium;
    if (activeUsers < settings.m_occupancyFull)
        return eOccupancyHigh;
    return eOccupancyFull;
}

const char* CServersConfig::GetOccupancyLabel(int activeUsers)
{
    switch (GetOccupancy(activeUsers))
    {
    case eOccupancyLow:
        return "##IDS_OCCUPANCY_LOW##";
    case eOccupancyMedium:
        return "##IDS_OCCUPANCY_MEDIUM##";
    case eOccupancyHigh:
        return "##IDS_OCCUPANCY_HIGH##";
    default:
        return "##IDS_OCCUPANCY_FULL##";
    }
}

std::string CServersConfig::BuildActiveUsersQuery(const std::string& universeId, int64_t serverTime,
                                                  int activeUserTimeInSeconds)
{
    // The threshold is the start of the activity window, turned from seconds into milliseconds:
    // time 1000 with a window of 300 gives 700000. A window reaching back before zero gives 0;
    // without that clamp the negative value would wrap to a huge unsigned number.
    long long since = static_cast<long long>(serverTime) - activeUserTimeInSeconds;
    unsigned long long threshold = since > 0 ? static_cast<unsigned long long>(since) * 1000ULL : 0ULL;
    VexaServer::TQueryBuilder query;
    query._Add("universe", VexaServer::TQueryBuilder::TValue(universeId));
    query.Field("updatedAt",
                VexaServer::TQueryBuilder::TSelector().GT(VexaServer::TQueryBuilder::TValue(threshold)));
    return query.GetText();
}

CVexaLatentObject* CServersConfig::LoadServersConfig()
{
    // A second call must not re-initialise the member result that the first caller is still
    // waiting on, so it gets a separate failed one.
    if (m_loadResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_loadResult.Init();
    if (m_pStorage == nullptr)
    {
        VexaLogger("ERROR", "CServersConfig::LoadServersConfig: no storage manager");
        m_loadResult.Resolve(false, -1);
        return &m_loadResult;
    }
    // This object is passed as the target, so LoadFromSnapshot fills the list; the callback only
    // reports the outcome.
    _Wait(m_pStorage->LoadEntity(kEntityType, "", kEntityId, this), &CServersConfig::_OnLoadedCB);
    return &m_loadResult;
}

void CServersConfig::_OnLoadedCB(CVexaLatentObject* result)
{
    _Done(result);
    bool ok = result->GetStatus() == eLatentSucceeded;
    m_loadResult.Resolve(ok, ok ? 0 : -1);
}

CVexaLatentObject* CServersConfig::RecalcActiveUsers(const std::string& universeId)
{
    if (m_recountResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_recountResult.Init();

    const SServer* server = FindServer(universeId);
    if (server == nullptr || m_pStorage == nullptr)
    {
        m_recountResult.Resolve(false, -1);
        return &m_recountResult;
    }

    const CGlobalConfig::SGameSettings& settings = CGlobalConfig::GetInstance()->GetGameSettings();
    const int64_t now = _ServerTime();
    // A recent enough count is a success without any storage call. With a limit of 600 and a stamp
    // of 5000, time 5600 still returns here and 5601 starts a recount.
    if (now - server->m_updatedAt <= settings.m_recalculateActiveUsersSeconds)
    {
        m_recountResult.Resolve(true);
        return &m_recountResult;
    }

    // The id is kept rather than the server pointer, because the list may be replaced before the
    // later callbacks run.
    m_recountUniverse = universeId;
    const std::string query = BuildActiveUsersQuery(universeId, now, settings.m_activeUserTimeInSeconds);
    _Wait(m_pStorage->CountEntities("mainData", query), &CServersConfig::_OnCountedCB);
    return &m_recountResult;
}

void CServersConfig::_OnCountedCB(CVexaLatentObject* result)
{
    _Done(result);
    if (result->GetStatus() != eLatentSucceeded)
    {
        // Nothing found counts as a finished recount that stores nothing.
        _FinishRecount(result->GetErrorCode() == kNothingFound);
        return;
    }
    // The cast is unchecked: it relies on CountEntities delivering an int result.
    m_recountActiveUsers = static_cast<TVexaLatentResult<int>*>(result)->GetResult();
    // Write over the list as it is stored now, not over the copy loaded at start-up.
    m_storedList.Clear();
    _Wait(m_pStorage->LoadEntity(kEntityType, "", kEntityId, &m_storedList), &CServersConfig::_OnReloadedCB);
}

void CServersConfig::_OnReloadedCB(CVexaLatentObject* result)
{
    _Done(result);
    cJSON* entry = nullptr;
    if (result->GetStatus() == eLatentSucceeded)
    {
        cJSON* element = nullptr;
        // After a failed load the tree is not searched. Elements that are not objects or lack a
        // string id are skipped, and the first match wins, as in FindServer.
        cJSON_ArrayForEach(element, cJSON_GetObjectItem(m_storedList.m_pTree, "servers"))
        {
            const cJSON* id = cJSON_GetObjectItem(element, "id");
            if (cJSON_IsObject(element) && cJSON_IsString(id) && m_recountUniverse == id->valuestring)
            {
                entry = element;
                break;
            }
        }
    }
    if (entry == nullptr)
    {
        VexaLogger("ERROR", "CServersConfig::RecalcActiveUsers: universe %s not in the stored list",
                   m_recountUniverse.c_str());
        _FinishRecount(false);
        return;
    }
    SetNumber(entry, "activeUsers", m_recountActiveUsers);
    // The new stamp is what makes later calls return early until the interval has passed again.
    SetNumber(entry, "updatedAt", static_cast<double>(_ServerTime()));
    // The whole tree is printed, so other universes and members unknown to SServer are written
    // back too.
    const std::string text = ConfigJson::PrintCompact(m_storedList.m_pTree);
    _Wait(m_pStorage->SaveEntity(kEntityType, kEntityId, &m_storedList, &text), &CServersConfig::_OnSavedCB);
}

void CServersConfig::_OnSavedCB(CVexaLatentObject* result)
{
    _Done(result);
    bool ok = result->GetStatus() == eLatentSucceeded;
    // The list in memory changes only once the save has succeeded, and it then also picks up
    // whatever else the reloaded list contained. This must come before _FinishRecount, which frees
    // the tree.
    if (ok)
        _LoadServers(CDataSnapshot::CObjectItemHandler(nullptr, m_storedList.m_pTree, nullptr, false),
                     m_servers);
    _FinishRecount(ok);
}

void CServersConfig::_FinishRecount(bool success)
{
    // The recount's state is cleared before the result resolves, so a listener that starts another
    // recount does not have its new state wiped.
    m_recountUniverse.clear();
    m_storedList.Clear();
    m_recountResult.Resolve(success, success ? 0 : -1);
}
