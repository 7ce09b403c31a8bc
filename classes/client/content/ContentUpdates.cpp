/*
 * Brings the design tables from the stored or shipped content version up to the latest one, one
 * update at a time. LoadDynamicContent works out the starting version and tables; then
 * _DoLoadDynamicContent and the download callback call each other until no newer version is left
 * or an update fails. An accepted update is merged into m_downloaded and stored before the next is
 * requested. Once a load has started, its paths end in _FinishWithTables, which hands the tables
 * to the target and resolves the result that callers wait on. Init must have succeeded first.
 */
#include "content/ContentUpdates.h"

#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/ConfigJson.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

const char* const CContentUpdates::kCacheVersionKey = "dynamicContentCacheVersion";
const char* const CContentUpdates::kTablesKey = "content_versions";
const char* const CContentUpdates::kCurrentVersionKey = "currentContentVersion";

CContentUpdates::~CContentUpdates()
{
    // m_pWaiting is set only while a download is under way. Its delegate points at this object, so
    // it has to be removed before the object goes away.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegatesOf(this);
    End();
}

// Succeeds only with all three collaborators present. They are kept as plain pointers and not
// freed here, so they must outlive this object's use of them.
bool CContentUpdates::Init(const TInitInfo& info)
{
    End();
    m_pStore = info.store;
    m_pStorage = info.storage;
    m_pTarget = info.target;
    m_initialised = m_pStore != nullptr && m_pStorage != nullptr && m_pTarget != nullptr;
    return m_initialised;
}

void CContentUpdates::End()
{
    m_initialised = false;
    m_downloaded.clear();
}

// No separator is added, so base has to end with its own: "content/" and 12 give
// "content/gameContent12.json.gz".
std::string CContentUpdates::GetUpdatePath(const std::string& base, int version)
{
    return base + "gameContent" + std::to_string(version) + ".json.gz";
}

// Writes one [name, text] pair per table. The table's JSON is stored as a string, not as nested
// JSON, so it comes back from TablesFromText character for character.
std::string CContentUpdates::TablesToText(const TTables& tables)
{
    cJSON* root = cJSON_CreateObject();
    cJSON* pairs = cJSON_AddArrayToObject(root, "mapFileVersions");
    for (const auto& table : tables) // std::map: ascending names
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateString(table.first.c_str()));
        cJSON_AddItemToArray(pair, cJSON_CreateString(table.second.c_str()));
        cJSON_AddItemToArray(pairs, pair);
    }
    std::string text = ConfigJson::PrintCompact(root);
    cJSON_Delete(root);
    return text;
}

// Adds to tables, replacing entries of the same name. False means only that the text is not JSON;
// a missing list gives no tables, and a pair that is not two strings is skipped.
bool CContentUpdates::TablesFromText(const std::string& text, TTables& tables)
{
    cJSON* root = cJSON_Parse(text.c_str());
    if (root == nullptr)
        return false;
    const cJSON* pair = nullptr;
    const cJSON* pairs = cJSON_GetObjectItem(root, "mapFileVersions");
    cJSON_ArrayForEach(pair, (cJSON_IsArray(pairs) ? pairs : nullptr))
    {
        const cJSON* name = cJSON_GetArrayItem(pair, 0);
        const cJSON* table = cJSON_GetArrayItem(pair, 1);
        if (cJSON_IsString(name) && cJSON_IsString(table))
            tables[name->valuestring] = table->valuestring;
    }
    cJSON_Delete(root);
    return true;
}

// All or nothing: tables is changed only once the whole update has been accepted. An accepted
// table replaces the earlier one of that name completely; rows are not merged.
bool CContentUpdates::ReadUpdate(const std::string& text, TTables& tables, std::string& error)
{
    cJSON* root = cJSON_Parse(text.c_str());
    if (root == nullptr)
    {
        error = "not valid JSON";
        return false;
    }
    // Collects the update on the side, so an error in the third table does not leave the first two
    // in the caller's map.
    TTables read;
    const cJSON* updates = cJSON_GetObjectItem(root, "updates");
    bool ok = cJSON_IsObject(root) && cJSON_IsArray(updates);
    if (!ok)
        error = "\"updates\" is not an array";
    const cJSON* update = nullptr;
    cJSON_ArrayForEach(update, (ok ? updates : nullptr))
    {
        const std::string name = ConfigJson::ReadString(update, "name", "");
        const cJSON* content = cJSON_GetObjectItem(update, "content");
        if (!cJSON_IsObject(update) || name.empty())
        {
            error = "an update names no table";
            ok = false;
            break;
        }
        if (!cJSON_IsArray(content))
        {
            error = "the content of " + name + " is not an array";
            ok = false;
            break;
        }
        const cJSON* row = nullptr;
        // An empty array passes, which lets an update empty a table. A bad row only clears ok
        // here; the check after the loop sets the message and stops.
        cJSON_ArrayForEach(row, content)
        {
            if (!cJSON_IsObject(row))
                ok = false;
        }
        if (!ok)
        {
            error = "a row of " + name + " is not an object";
            break;
        }
        // If an update names a table twice, the later content wins.
        read[name] = ConfigJson::PrintCompact(content);
    }
    cJSON_Delete(root);
    if (!ok)
        return false;
    for (auto& table : read)
        tables[table.first] = std::move(table.second);
    return true;
}

bool CContentUpdates::CheckDynamicContent() const
{
    return m_currentVersion < m_latestVersion;
}

CVexaLatentResult* CContentUpdates::LoadDynamicContent()
{
    // A second call during a load gets a separate failed result. Initialising the shared one again
    // would disturb those already waiting on it.
    if (m_loadResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_loadResult.Init();
    if (!m_initialised)
    {
        VexaLogger("ERROR", "CContentUpdates::LoadDynamicContent: not initialised");
        m_loadResult.Resolve(false, -1);
        return &m_loadResult;
    }

    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const int buildVersion = config->GetLocalConfig().m_buildVersion;
    const int shippedVersion = config->GetLocalConfig().m_contentVersion;
    m_latestVersion = config->GetAppConfig().m_contentVersions.m_versionID;
    m_addressBase = config->GetGameSettings().GetContentAddressBase();

    m_downloaded.clear();
    // For example, a stored 40 with build 41 starts afresh. A missing key reads as 0, so a first
    // start with a positive build number takes this branch too.
    if (m_pStore->GetIntegerForKey(kCacheVersionKey, 0) < buildVersion)
    {
        // A new build ships its own tables: forget what older builds downloaded.
        m_currentVersion = shippedVersion;
        m_pStore->SetValueForKey(kCacheVersionKey, buildVersion);
        m_pStore->SetValueForKey(kTablesKey, std::string());
        m_pStore->SetValueForKey(kCurrentVersionKey, shippedVersion);
        m_pStore->SaveToFile();
    }
    else
    {
        // Serves as the fallback inside _RestoreContentVersions when the store holds no version
        // number.
        m_currentVersion = shippedVersion;
        if (!_RestoreContentVersions(m_downloaded))
        {
            // The downloaded tables are lost: fetch every update above the shipped tables again.
            m_downloaded.clear();
            m_currentVersion = shippedVersion;
        }
    }

    _DoLoadDynamicContent();
    return &m_loadResult;
}

// The stored version is taken over before the tables are parsed, so on false m_currentVersion may
// already have changed and the caller must set it back. An empty text is no error: nothing has
// been downloaded yet.
bool CContentUpdates::_RestoreContentVersions(TTables& tables)
{
    m_currentVersion = m_pStore->GetIntegerForKey(kCurrentVersionKey, m_currentVersion);
    const std::string text = m_pStore->GetStringForKey(kTablesKey, "");
    if (text.empty())
        return true;
    if (!TablesFromText(text, tables))
    {
        VexaLogger("ERROR",
                   "CContentUpdates: stored content tables are not valid JSON; the shipped tables are used");
        return false;
    }
    return true;
}

// The tables and their version are written together. A version stored without its tables would
// make the next start skip updates whose content it does not have.
void CContentUpdates::_StoreContentVersions(const TTables& tables)
{
    m_pStore->SetValueForKey(kTablesKey, TablesToText(tables));
    m_pStore->SetValueForKey(kCurrentVersionKey, m_currentVersion);
    m_pStore->SaveToFile();
}

void CContentUpdates::_DoLoadDynamicContent()
{
    // With current version 5 and latest 7, this requests 6, is called again by the callback to
    // request 7, and on the third call finishes.
    if (!CheckDynamicContent())
    {
        _FinishWithTables();
        return;
    }
    // Advanced before the request, so the path and the callback's messages use the number of the
    // update in flight; each failure branch takes the step back.
    ++m_currentVersion;
    m_pWaiting = m_pStorage->GetFile(GetUpdatePath(m_addressBase, m_currentVersion), true);
    m_pWaiting->AddOnReadyDelegate(this, &CContentUpdates::_OnGetContentUpdatesCB);
}

void CContentUpdates::_OnGetContentUpdatesCB(CVexaLatentObject* download)
{
    // Cleared first, because accepting this update may start the next download, which sets it
    // again.
    m_pWaiting = nullptr;
    if (download->GetStatus() != eLatentSucceeded)
    {
        // Unreachable, not gzip or too large: this update fails and the game starts on the
        // tables it has. The version advanced in memory is not stored: the next start asks for
        // it again.
        VexaLogger("ERROR", "CContentUpdates: content update %d not downloaded (%d); keeping content version %d",
                   m_currentVersion, download->GetErrorCode(), m_currentVersion - 1);
        --m_currentVersion;
        _FinishWithTables();
        return;
    }

    // Works on a copy that starts with the tables so far, as an update carries only the tables it
    // names. A rejected update leaves m_downloaded as it was.
    TTables candidate = m_downloaded;
    std::string error;
    const std::string& text = static_cast<TVexaLatentResult<std::string>*>(download)->GetResult();
    bool ok = ReadUpdate(text, candidate, error);
    // The trial compares against the current tables and runs only when the text could be read.
    if (ok && !m_pTarget->TrialLoad(m_downloaded, candidate))
    {
        error = "its tables do not load";
        ok = false;
    }
    if (!ok)
    {
        VexaLogger("ERROR", "CContentUpdates: content update %d rejected (%s); keeping content version %d",
                   m_currentVersion, error.c_str(), m_currentVersion - 1);
        // A rejected update ends the chain for this run: later versions are not requested, and the
        // game loads what was accepted before.
        --m_currentVersion;
        _FinishWithTables();
        return;
    }

    // Stored before the next request, so progress survives a later failure: going from 5 to 7, if
    // 6 is accepted and 7 fails, the next start resumes at 6.
    m_downloaded.swap(candidate);
    _StoreContentVersions(m_downloaded);
    _DoLoadDynamicContent();
}

void CContentUpdates::_FinishWithTables()
{
    // The target may erase tables that do not load. A smaller count reveals that, and the reduced
    // set is stored so the next start does not restore the dropped ones.
    const size_t before = m_downloaded.size();
    m_pTarget->LoadTables(m_downloaded);
    if (m_downloaded.size() != before)
        _StoreContentVersions(m_downloaded);
    // Resolves as a success even after a failed download or a rejected update, since the game can
    // run on the tables it has.
    m_loadResult.Resolve(true);
}
