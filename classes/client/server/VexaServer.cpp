#include "server/VexaServer.h"

#include "server/VexaServerBrask.h"
#include "server/VexaServerDummy.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <thread>

namespace VexaServer
{
CVexaServer::TEvents CVexaServer::m_events;
CVexaServer* CVexaServer::ms_pInstance = nullptr;
CVexaServer::TClockFn CVexaServer::ms_clock;
int64_t CVexaServer::ms_nLargestTimestamp = 0;

namespace
{
// Fails a result that is about to be deleted unanswered, so that its owner hears of it.
void FailIfPending(CVexaLatentResult* result)
{
    if (result && result->IsPending())
        result->Resolve(false, -1);
}

int CountFromReply(const std::string& text)
{
    cJSON* json = cJSON_Parse(text.c_str());
    const cJSON* count = cJSON_GetObjectItem(json, "count");
    const int n = cJSON_IsNumber(count) ? count->valueint : 0;
    cJSON_Delete(json);
    return n;
}

std::string StringMemberOf(const std::string& text, const char* name)
{
    cJSON* json = cJSON_Parse(text.c_str());
    const cJSON* item = cJSON_GetObjectItem(json, name);
    std::string out = cJSON_IsString(item) && item->valuestring ? item->valuestring : "";
    cJSON_Delete(json);
    return out;
}

} // namespace

// --- Answers the game keeps -----------------------------------------------------------------

bool CVexaServer::IsValidId(const std::string& id)
{
    if (id.empty() || id.size() > kMaxIdLength)
        return false;
    for (const char c : id)
    {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '_')
            return false;
    }
    return true;
}

bool CVexaServer::IsValidSessionToken(const std::string& token)
{
    if (token.empty() || token.size() > kMaxTokenLength)
        return false;
    for (const char c : token)
    {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && std::string("-._~+/=").find(c) == std::string::npos)
            return false;
    }
    return true;
}

// --- Operations -----------------------------------------------------------------------------

CVexaServer::SStoreEntityOp::SStoreEntityOp(EOpType kind, CVexaLatentResult* result)
    : m_eKind(kind), m_pResult(result)
{
}

CVexaServer::SStoreEntityOp::~SStoreEntityOp()
{
    // Batched operations first, in order, then this one.
    m_batchOps.clear();
    FailIfPending(m_pResult);
    delete m_pResult;
}

CVexaServer::SMessageOp::~SMessageOp()
{
    FailIfPending(m_pResult);
    delete m_pResult;
}

CVexaServer::CUserInfoOp::~CUserInfoOp()
{
    FailIfPending(m_pResult);
    delete m_pResult;
}

std::string CVexaServer::TMessage::GetExpireAtText() const
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%" PRId64, m_nExpiry * 1000);
    return buf;
}

// --- Clock ----------------------------------------------------------------------------------

void CVexaServer::SetClock(TClockFn clock)
{
    ms_clock = std::move(clock);
    ms_nLargestTimestamp = 0;
}

int64_t CVexaServer::ReadClock()
{
    if (ms_clock)
        return ms_clock();
    return static_cast<int64_t>(std::time(nullptr));
}

// --- Life -----------------------------------------------------------------------------------

bool CVexaServer::Startup(const SServerConfig& config)
{
    VexaLogger("INFO", "--- CVexaServer::Startup  ---");
    if (ms_pInstance)
        Shutdown();
    switch (config.m_nType)
    {
    case 1:
        ms_pInstance = new CVexaServerBrask();
        break;
    case 3:
        ms_pInstance = new CVexaServerDummy();
        break;
    default:
        VexaLogger("ERROR", "CVexaServer::Startup. No backend for server type %d", config.m_nType);
        return false;
    }
    return ms_pInstance->Init(config);
}

void CVexaServer::Shutdown()
{
    if (!ms_pInstance)
        return;
    ms_pInstance->End();
    VexaLogger("INFO", "--- CVexaServer::Shutdown ---");
    delete ms_pInstance;
    ms_pInstance = nullptr;
}

CVexaServer::CVexaServer() = default;

CVexaServer::~CVexaServer()
{
    CVexaServer::End();
    _DropEverything();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CVexaServer::Init(const SServerConfig& config)
{
    End();
    m_bInitialised = true;
    m_bLoggedIn = false;
    m_bPaused = false;
    m_bPendingTimeResync = false;
    m_nSyncCount = 0;
    m_nServerTimeAtSync = 0;
    m_nLocalTimeAtSync = 0;
    m_nLargestLocalTime = 0;
    m_nDebugForwardTime = 0;
    m_nHourOffset = 0;
    m_bLastSyncOk = false;
    m_config = config;
    return m_bInitialised;
}

void CVexaServer::End()
{
    if (!m_bInitialised)
        return;
    _DropEverything();
    m_bInitialised = false;
}

void CVexaServer::_DropEverything()
{
    // Resolving may queue more work from the owners' delegates; a few rounds drain it.
    for (int round = 0; round < 8; ++round)
    {
        if (m_storeQueue.empty() && !m_pCurrentBatch && m_messageQueue.empty() && m_userQueue.empty() &&
            m_pendingResults.empty() && !m_timeSyncResult.IsPending() && !m_resetUserResult.IsPending() &&
            !m_notificationTokenResult.IsPending() && !m_pushNotificationResult.IsPending())
            return;

        std::vector<SPendingLResult> pending;
        pending.swap(m_pendingResults);
        auto store = std::move(m_storeQueue);
        m_storeQueue.clear();
        auto batch = std::move(m_pCurrentBatch);
        auto messages = std::move(m_messageQueue);
        m_messageQueue.clear();
        auto users = std::move(m_userQueue);
        m_userQueue.clear();
        m_bBatchOpen = false;
        m_nTimeSyncOp = kNoOp;

        // Answers that came in are delivered as they came; everything else fails with -1.
        for (SPendingLResult& entry : pending)
        {
            if (entry.m_pResult->IsPending())
                entry.m_pResult->Resolve(entry.m_bSuccess, entry.m_nErrorCode);
            if (entry.m_bDeleteAfter)
                delete entry.m_pResult;
        }
        for (CVexaLatentResult* own :
             {&m_timeSyncResult, &m_resetUserResult, &m_notificationTokenResult, &m_pushNotificationResult})
            FailIfPending(own);
        store.clear();
        batch.reset();
        messages.clear();
        users.clear();
    }
    VexaLogger("ERROR", "CVexaServer::End. Operations still queued after dropping");
}

// --- Frame ----------------------------------------------------------------------------------

void CVexaServer::Update()
{
    if (m_bPaused)
        return;
    if (m_bPendingTimeResync)
    {
        m_bPendingTimeResync = false;
        if (m_timeSyncResult.IsPending())
        {
            m_nTimeSyncOp = _NextOpId();
            _DoSynchronizeTimestamp(m_nTimeSyncOp);
        }
    }
    _StepStoreQueue();
    _StepMessageQueue();
    _StepUserQueue();
    _ResolvePendingResults();
}

bool CVexaServer::HasPendingOperations() const
{
    return m_timeSyncResult.IsPending() || !m_storeQueue.empty() || !m_messageQueue.empty() ||
           !m_userQueue.empty() || !m_pendingResults.empty();
}

void CVexaServer::FlushPendingOperations()
{
    if (!m_bLoggedIn)
        return;
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(m_flushSeconds);
    int updates = 0;
    while (!m_bPaused && HasPendingOperations())
    {
        if (std::chrono::steady_clock::now() - start >= limit)
        {
            VexaLogger("WARN",
                       "CVexaServer::FlushPendingOperations. Giving up after %.1f s (%d updates): %zu entity, "
                       "%zu message, %zu user operations pending",
                       m_flushSeconds, updates, m_storeQueue.size(), m_messageQueue.size(), m_userQueue.size());
            return;
        }
        Update();
        ++updates;
        // The answers come from the network threads: give them the processor.
        if (HasPendingOperations())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CVexaServer::_AddPendingResult(CVexaLatentResult* result, bool success, int errorCode, bool deleteAfter)
{
    m_pendingResults.push_back(SPendingLResult{success, result, deleteAfter, errorCode});
}

void CVexaServer::_ResolvePendingResults()
{
    std::vector<SPendingLResult> pending;
    pending.swap(m_pendingResults);
    for (SPendingLResult& entry : pending)
    {
        if (entry.m_pResult->IsPending())
            entry.m_pResult->Resolve(entry.m_bSuccess, entry.m_nErrorCode);
        if (entry.m_bDeleteAfter)
            delete entry.m_pResult;
    }
}

// --- Storage queue --------------------------------------------------------------------------

void CVexaServer::RegisterEntityType(const std::string& type, bool occ, bool isPublic)
{
    SEntityTypeInfo& info = m_entityTypes[type];
    info.m_bOcc = occ;
    info.m_bPublic = isPublic;
}

const CVexaServer::SEntityTypeInfo* CVexaServer::FindEntityType(const std::string& type) const
{
    auto it = m_entityTypes.find(type);
    return it == m_entityTypes.end() ? nullptr : &it->second;
}

CVexaServer::SStoreEntityOp* CVexaServer::_QueueStoreOp(SStoreEntityOp::EOpType kind,
                                                        CVexaLatentResult* result, const std::string& type,
                                                        bool checkType)
{
    auto op = std::make_unique<SStoreEntityOp>(kind, result);
    op->m_nId = _NextOpId();
    op->m_strEntityType = type;
    if (checkType)
    {
        const SEntityTypeInfo* info = FindEntityType(type);
        if (info)
            op->m_bOcc = info->m_bOcc;
        if (!info || (kind == SStoreEntityOp::eDeleteBunch && info->m_bOcc))
        {
            op->m_bRejected = true;
            op->m_bSuccess = false;
            op->m_nState = 2;
        }
    }
    SStoreEntityOp* raw = op.get();
    m_storeQueue.push_back(std::move(op));
    return raw;
}

TVexaLatentResult<std::string>* CVexaServer::GetEntity(const std::string& type, const std::string& id)
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    _QueueStoreOp(SStoreEntityOp::eGet, result, type, true)->m_strEntityId = id;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::GetEntityIfAny(const std::string& type, const std::string& id)
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    SStoreEntityOp* op = _QueueStoreOp(SStoreEntityOp::eGet, result, type, true);
    op->m_strEntityId = id;
    op->m_bAbsentAwaited = true;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::ChangeEntity(const std::string& type, const std::string& id,
                                                          const std::string& body)
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    SStoreEntityOp* op = _QueueStoreOp(SStoreEntityOp::eChange, result, type, true);
    op->m_strEntityId = id;
    op->m_strData = body;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::CreateEntity(const std::string& type, const std::string& body,
                                                          const SEntityPermissions* permissions)
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    SStoreEntityOp* op = _QueueStoreOp(SStoreEntityOp::eCreate, result, type, true);
    op->m_strData = body;
    if (permissions)
    {
        op->m_permissions = *permissions;
        op->m_bHasPermissions = true;
    }
    return result;
}

CVexaLatentResult* CVexaServer::DeleteEntity(const std::string& type, const std::string& id,
                                             const std::string& version)
{
    auto* result = CVexaLatentResult::CreateAndInit();
    SStoreEntityOp* op = _QueueStoreOp(SStoreEntityOp::eDelete, result, type, true);
    op->m_strEntityId = id;
    if (op->m_bOcc)
        op->m_strVersion = version;
    return result;
}

CVexaLatentResult* CVexaServer::DeleteEntities(const std::string& type, const std::vector<std::string>& ids)
{
    auto* result = CVexaLatentResult::CreateAndInit();
    _QueueStoreOp(SStoreEntityOp::eDeleteBunch, result, type, true)->m_entityIds = ids;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::SetEntityPermissions(const std::string& type,
                                                                  const std::string& id,
                                                                  const SEntityPermissions* permissions,
                                                                  const std::string& version)
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    SStoreEntityOp* op = _QueueStoreOp(SStoreEntityOp::eSetPermissions, result, type, true);
    op->m_strEntityId = id;
    if (permissions)
    {
        op->m_permissions = *permissions;
        op->m_bHasPermissions = true;
    }
    if (op->m_bOcc)
        op->m_strVersion = version;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::FindEntities(const std::string& type, const std::string& query,
                                                          int pageIndex, int pageSize,
                                                          const std::string& orderField,
                                                          const std::string& order)
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    SStoreEntityOp* op = _QueueStoreOp(SStoreEntityOp::eFind, result, type, true);
    op->m_strData = query;
    op->m_nPageIndex = pageIndex;
    op->m_nPageSize = pageSize;
    op->m_strOrderField = orderField;
    op->m_strOrder = order;
    return result;
}

TVexaLatentResult<int>* CVexaServer::CountEntities(const std::string& type, const std::string& query)
{
    auto* result = TVexaLatentResult<int>::CreateAndInit();
    _QueueStoreOp(SStoreEntityOp::eCount, result, type, true)->m_strData = query;
    return result;
}

CVexaLatentResult* CVexaServer::DeleteAllData()
{
    auto* result = CVexaLatentResult::CreateAndInit();
    _QueueStoreOp(SStoreEntityOp::eDelete, result, std::string(), false)->m_strEntityId =
        GetLoggedUserInfo().m_strId;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::_QueueGetFile(const std::string& path, bool SStoreEntityOp::*mark)
{
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    SStoreEntityOp* op = _QueueStoreOp(SStoreEntityOp::eGetFile, result, std::string(), false);
    op->m_strData = path;
    if (mark != nullptr)
        op->*mark = true;
    return result;
}

TVexaLatentResult<std::string>* CVexaServer::GetFile(const std::string& path)
{
    return _QueueGetFile(path, nullptr);
}

TVexaLatentResult<std::string>* CVexaServer::GetOptionalFile(const std::string& path)
{
    return _QueueGetFile(path, &SStoreEntityOp::m_bFailAtOnce);
}

TVexaLatentResult<std::string>* CVexaServer::GetFileIfAny(const std::string& path)
{
    return _QueueGetFile(path, &SStoreEntityOp::m_bAbsentAwaited);
}

CVexaLatentResult* CVexaServer::BeginEntityBatch()
{
    auto* result = CVexaLatentResult::CreateAndInit();
    _QueueStoreOp(SStoreEntityOp::eBeginBatch, result, std::string(), false);
    return result;
}

TVexaLatentResult<CVexaServer::SBatchResponse>* CVexaServer::CommitEntityBatch()
{
    auto* result = TVexaLatentResult<SBatchResponse>::CreateAndInit();
    _QueueStoreOp(SStoreEntityOp::eCommitBatch, result, std::string(), false);
    return result;
}

void CVexaServer::_StepStoreQueue()
{
    if (m_storeQueue.empty())
        return;
    SStoreEntityOp* op = m_storeQueue.front().get();
    const bool batchMember = m_bBatchOpen && m_pCurrentBatch && op->m_eKind != SStoreEntityOp::eBeginBatch &&
                             op->m_eKind != SStoreEntityOp::eCommitBatch;
    switch (op->m_nState)
    {
    case 0:
        op->m_nState = 1;
        if (batchMember)
        {
            // It lives on in the batch; the next operation starts on the next frame.
            m_pCurrentBatch->m_batchOps.push_back(std::move(m_storeQueue.front()));
            m_storeQueue.pop_front();
        }
        _SendStoreOp(*op);
        return;
    case 1:
        return;
    default:
        break;
    }

    std::unique_ptr<SStoreEntityOp> owned = std::move(m_storeQueue.front());
    m_storeQueue.pop_front();
    if (batchMember)
    {
        // A rejected operation joins the batch and fails at the commit.
        m_pCurrentBatch->m_batchOps.push_back(std::move(owned));
        return;
    }
    if (owned->m_eKind == SStoreEntityOp::eBeginBatch && m_bBatchOpen && !m_pCurrentBatch)
    {
        // The backend opened a batch with this begin: it collects what follows until the commit.
        m_pCurrentBatch = std::move(owned);
        return;
    }
    _ResolveStoreOperation(*owned);
}

void CVexaServer::_SendStoreOp(SStoreEntityOp& op)
{
    // Copies: a backend that answers inside the call writes the reply into the operation.
    const TOpId id = op.m_nId;
    const bool occ = op.m_bOcc;
    const std::string type = op.m_strEntityType;
    const std::string entityId = op.m_strEntityId;
    const std::string data = op.m_strData;
    const std::string version = op.m_strVersion;
    switch (op.m_eKind)
    {
    case SStoreEntityOp::eGet:
        _DoGetEntity(id, occ, type, entityId);
        break;
    case SStoreEntityOp::eChange:
        _DoChangeEntity(id, occ, type, entityId, data);
        break;
    case SStoreEntityOp::eCreate:
    {
        const SEntityPermissions permissions = op.m_permissions;
        _DoCreateEntity(id, occ, type, data, op.m_bHasPermissions ? &permissions : nullptr);
        break;
    }
    case SStoreEntityOp::eDelete:
        _DoDeleteEntity(id, occ, type, entityId, version);
        break;
    case SStoreEntityOp::eDeleteBunch:
    {
        const std::vector<std::string> ids = op.m_entityIds;
        _DoDeleteEntityBunch(id, type, ids);
        break;
    }
    case SStoreEntityOp::eSetPermissions:
    {
        const SEntityPermissions permissions = op.m_permissions;
        _DoSetPermissions(id, occ, type, entityId, permissions, version);
        break;
    }
    case SStoreEntityOp::eFind:
    {
        const std::string field = op.m_strOrderField;
        const std::string order = op.m_strOrder;
        _DoFindEntities(id, occ, type, data, op.m_nPageIndex, op.m_nPageSize, field, order);
        break;
    }
    case SStoreEntityOp::eCount:
        _DoCountEntities(id, occ, type, data);
        break;
    case SStoreEntityOp::eBeginBatch:
        _DoBeginBatch(id);
        break;
    case SStoreEntityOp::eCommitBatch:
        _DoCommitBatch(id);
        break;
    case SStoreEntityOp::eGetFile:
        _DoGetFile(id, data);
        break;
    }
}

void CVexaServer::_ResolveStoreOperation(SStoreEntityOp& op)
{
    CVexaLatentResult* result = op.m_pResult;
    if (!result || !result->IsPending())
        return;
    switch (op.m_eKind)
    {
    case SStoreEntityOp::eGet:
    case SStoreEntityOp::eChange:
    case SStoreEntityOp::eCreate:
    case SStoreEntityOp::eSetPermissions:
    case SStoreEntityOp::eFind:
    case SStoreEntityOp::eGetFile:
        static_cast<TVexaLatentResult<std::string>*>(result)->ResolveWithResult(op.m_bSuccess, op.m_strData,
                                                                                op.m_nErrorCode);
        break;
    case SStoreEntityOp::eCount:
        static_cast<TVexaLatentResult<int>*>(result)->ResolveWithResult(
            op.m_bSuccess, op.m_bSuccess ? CountFromReply(op.m_strData) : 0, op.m_nErrorCode);
        break;
    case SStoreEntityOp::eDelete:
    case SStoreEntityOp::eDeleteBunch:
        result->Resolve(op.m_bSuccess, op.m_nErrorCode);
        break;
    case SStoreEntityOp::eBeginBatch:
        // Only when the backend opened no batch.
        result->Resolve(op.m_bSuccess, -1);
        break;
    case SStoreEntityOp::eCommitBatch:
        _ResolveCommit(op);
        break;
    }
}

void CVexaServer::_FailStoreOp(SStoreEntityOp& op)
{
    op.m_bSuccess = false;
    op.m_nState = 2;
    if (op.m_eKind != SStoreEntityOp::eChange)
        op.m_strData.clear();
    _ResolveStoreOperation(op);
}

void CVexaServer::_ResolveCommit(SStoreEntityOp& commit)
{
    SBatchResponse response;
    response.m_bAllSucceeded = true;
    response.m_strReply = commit.m_strData;

    static const std::vector<std::unique_ptr<SStoreEntityOp>> kNoOps;
    const auto& ops = m_pCurrentBatch ? m_pCurrentBatch->m_batchOps : kNoOps;
    size_t sent = 0;
    for (const auto& op : ops)
        sent += (op->m_nState == 1) ? 1 : 0;

    cJSON* reply = cJSON_Parse(commit.m_strData.c_str());
    const bool isArray = cJSON_IsArray(reply);
    const size_t answers = isArray ? static_cast<size_t>(cJSON_GetArraySize(reply)) : 0;
    // A batch that sent nothing needs no answers (the local backend answers with nothing).
    const bool replyOk = sent == 0 || (isArray && answers >= sent);
    const int noAnswerCode = commit.m_nErrorCode != 0 ? commit.m_nErrorCode : -1;
    bool rejectedMet = false;

    const cJSON* element = isArray ? reply->child : nullptr;
    for (const auto& owned : ops)
    {
        SStoreEntityOp& op = *owned;
        if (op.m_bRejected)
        {
            rejectedMet = true;
            response.m_results.push_back(false);
            response.m_bAllSucceeded = false;
            _FailStoreOp(op);
            continue;
        }
        if (op.m_nState != 1)
        {
            // Answered outside the batch.
            response.m_results.push_back(op.m_bSuccess);
            response.m_bAllSucceeded = response.m_bAllSucceeded && op.m_bSuccess;
            _ResolveStoreOperation(op);
            continue;
        }
        if (!element)
        {
            if (isArray)
                response.m_results.push_back(false);
            response.m_bAllSucceeded = false;
            op.m_nErrorCode = noAnswerCode;
            _FailStoreOp(op);
            continue;
        }
        const cJSON* codeItem = cJSON_GetObjectItem(element, "code");
        const int code = cJSON_IsNumber(codeItem) ? codeItem->valueint : 0;
        const bool ok = code == 200 || code == 201 || code == 204;
        response.m_results.push_back(ok);
        response.m_bAllSucceeded = response.m_bAllSucceeded && ok;
        std::string body;
        const cJSON* bodyItem = cJSON_GetObjectItem(element, "body");
        // A list too: a query answers with one.
        if (cJSON_IsObject(bodyItem) || cJSON_IsArray(bodyItem))
        {
            char* text = cJSON_PrintUnformatted(bodyItem);
            body = text ? text : "";
            cJSON_free(text);
        }
        PerformStoreOperation(op, code, body);
        if (op.m_nState == 1)
        {
            // The backend left it unanswered: answer from the code.
            op.m_bSuccess = ok;
            op.m_nErrorCode = code;
            op.m_strData = body;
            op.m_nState = 2;
        }
        _ResolveStoreOperation(op);
        element = element->next;
    }
    cJSON_Delete(reply);

    if (!replyOk)
    {
        response.m_bAllSucceeded = false;
        VexaLogger("ERROR", "CVexaServer::CommitEntityBatch. Reply holds %zu answers for %zu operations",
                   answers, sent);
    }
    const bool success = commit.m_bSuccess && !rejectedMet && replyOk;

    std::unique_ptr<SStoreEntityOp> begin = std::move(m_pCurrentBatch);
    m_bBatchOpen = false;
    static_cast<TVexaLatentResult<SBatchResponse>*>(commit.m_pResult)
        ->ResolveWithResult(success, response, success ? commit.m_nErrorCode : noAnswerCode);
    if (begin && begin->m_pResult && begin->m_pResult->IsPending())
        begin->m_pResult->Resolve(success, success ? 0 : noAnswerCode);
}

void CVexaServer::PerformStoreOperation(SStoreEntityOp& op, int httpCode, const std::string& reply)
{
    const bool ok = httpCode == 200 || httpCode == 201 || httpCode == 204;
    switch (op.m_eKind)
    {
    case SStoreEntityOp::eGet:
        _OnGetEntityCB(op.m_nId, ok, reply, httpCode);
        break;
    case SStoreEntityOp::eChange:
        _OnChangeEntityCB(op.m_nId, ok, reply, httpCode);
        break;
    case SStoreEntityOp::eCreate:
        _OnCreateEntityCB(op.m_nId, ok, reply, httpCode);
        break;
    case SStoreEntityOp::eDelete:
        _OnDeleteEntityCB(op.m_nId, ok, httpCode);
        break;
    case SStoreEntityOp::eDeleteBunch:
        _OnDeleteEntityBunchCB(op.m_nId, ok, httpCode);
        break;
    case SStoreEntityOp::eSetPermissions:
        _OnEntitySetPermissionsCB(op.m_nId, ok, reply, httpCode);
        break;
    case SStoreEntityOp::eFind:
        _OnFindEntitiesCB(op.m_nId, ok, reply, httpCode);
        break;
    case SStoreEntityOp::eCount:
        _OnCountEntitiesCB(op.m_nId, ok, reply, httpCode);
        break;
    case SStoreEntityOp::eGetFile:
        _OnGetFileCB(op.m_nId, ok, reply, httpCode);
        break;
    case SStoreEntityOp::eBeginBatch:
    case SStoreEntityOp::eCommitBatch:
        break;
    }
}

CVexaServer::SStoreEntityOp* CVexaServer::_FindSentStoreOp(TOpId id)
{
    if (id == kNoOp)
        return nullptr;
    if (!m_storeQueue.empty() && m_storeQueue.front()->m_nId == id && m_storeQueue.front()->m_nState == 1)
        return m_storeQueue.front().get();
    if (m_pCurrentBatch)
    {
        for (auto& op : m_pCurrentBatch->m_batchOps)
        {
            if (op->m_nId == id)
                return op->m_nState == 1 ? op.get() : nullptr;
        }
    }
    return nullptr;
}

namespace
{
void Answer(CVexaServer::SStoreEntityOp* op, bool success, const std::string& data, int code)
{
    op->m_bSuccess = success;
    op->m_strData = data;
    op->m_nErrorCode = code;
    op->m_nState = 2;
}
} // namespace

void CVexaServer::_OnGetEntityCB(TOpId id, bool success, const std::string& reply, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, success ? reply : std::string(), code);
}

void CVexaServer::_OnChangeEntityCB(TOpId id, bool success, const std::string& reply, int code)
{
    // A 409 carries the server's copy, so the caller can reload.
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, (success || code == 409) ? reply : std::string(), code);
}

void CVexaServer::_OnCreateEntityCB(TOpId id, bool success, const std::string& reply, int code)
{
    SStoreEntityOp* op = _FindSentStoreOp(id);
    if (op == nullptr)
        return;
    const std::string created = success ? StringMemberOf(reply, "id") : std::string();
    if (success && !IsValidId(created))
    {
        // Kept, such an id would be written into the records that name this one.
        VexaLogger("ERROR", "CVexaServer:: the backend created an entity under an id that is not one (%zu "
                            "characters); the creation fails",
                   created.size());
        Answer(op, false, std::string(), kErrBadCreatedId);
        return;
    }
    Answer(op, success, created, code);
}

void CVexaServer::_OnDeleteEntityCB(TOpId id, bool success, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, std::string(), code);
}

void CVexaServer::_OnDeleteEntityBunchCB(TOpId id, bool success, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, std::string(), code);
}

void CVexaServer::_OnEntitySetPermissionsCB(TOpId id, bool success, const std::string& reply, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, success ? reply : std::string(), code);
}

void CVexaServer::_OnFindEntitiesCB(TOpId id, bool success, const std::string& reply, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, reply, code);
}

void CVexaServer::_OnCountEntitiesCB(TOpId id, bool success, const std::string& reply, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, reply, code);
}

void CVexaServer::_OnGetFileCB(TOpId id, bool success, const std::string& reply, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id))
        Answer(op, success, reply, code);
}

void CVexaServer::_OnBeginBatchCB(TOpId id, bool success, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id); op && op->m_eKind == SStoreEntityOp::eBeginBatch)
        Answer(op, success, std::string(), code);
}

void CVexaServer::_OnCommitBatchCB(TOpId id, bool success, const std::string& reply, int code)
{
    if (SStoreEntityOp* op = _FindSentStoreOp(id); op && op->m_eKind == SStoreEntityOp::eCommitBatch)
        Answer(op, success, reply, code);
}

void CVexaServer::_OnCurrentStoreOpBatched(TOpId)
{
    // The step already moved the operation into the batch before calling the backend.
}

// --- Transport failures ---------------------------------------------------------------------

void CVexaServer::_OnPrepareRetryLastOperationCB(TOpId id, bool retryAtOnce)
{
    if (id != kNoOp && id == m_nTimeSyncOp && m_timeSyncResult.IsPending())
    {
        m_nTimeSyncOp = kNoOp;
        m_bPendingTimeResync = true;
    }
    else if (SStoreEntityOp* op = _FindSentStoreOp(id);
             op && !m_storeQueue.empty() && m_storeQueue.front().get() == op)
        op->m_nState = 0;
    else if (CUserInfoOp* user = _FindSentUserOp(id))
        user->m_nState = 0;
    else if (SMessageOp* message = _FindSentMessageOp(id))
        message->m_nState = 0;

    if (retryAtOnce)
        return;
    m_bPaused = true;
    m_events.eOnConnectionLost(this);
}

void CVexaServer::_OnSessionExpiredCB()
{
    m_events.eOnSessionExpired(this);
}

void CVexaServer::_OnServerMaintenanceCB()
{
    m_events.eOnServerMaintenance(this);
}

// --- Messages -------------------------------------------------------------------------------

CVexaLatentResult* CVexaServer::SendGameMessage(const std::string& recipientId, const std::string& body,
                                                int lifetimeSeconds)
{
    auto op = std::make_unique<SMessageOp>();
    op->m_nId = _NextOpId();
    op->m_pResult = CVexaLatentResult::CreateAndInit();
    op->m_message.m_strSenderId = GetLoggedUserInfo().m_strId;
    op->m_message.m_strRecipientId = recipientId;
    op->m_message.m_strBody = body;
    op->m_message.m_nExpiry = static_cast<int64_t>(GetCurrentTimestamp()) + lifetimeSeconds;
    CVexaLatentResult* result = op->m_pResult;
    m_messageQueue.push_back(std::move(op));
    return result;
}

void CVexaServer::_StepMessageQueue()
{
    if (m_messageQueue.empty())
        return;
    SMessageOp* op = m_messageQueue.front().get();
    if (op->m_nState == 0)
    {
        op->m_nState = 1;
        if (op->m_nKind == 2)
        {
            const TMessage message = op->m_message;
            _DoSendMessage(op->m_nId, message);
        }
        else
        {
            op->m_nState = 2; // nothing to send
        }
        return;
    }
    if (op->m_nState == 1)
        return;
    std::unique_ptr<SMessageOp> owned = std::move(m_messageQueue.front());
    m_messageQueue.pop_front();
    owned->m_pResult->Resolve(owned->m_bSuccess, owned->m_nErrorCode);
}

CVexaServer::SMessageOp* CVexaServer::_FindSentMessageOp(TOpId id)
{
    if (id != kNoOp && !m_messageQueue.empty() && m_messageQueue.front()->m_nId == id &&
        m_messageQueue.front()->m_nState == 1)
        return m_messageQueue.front().get();
    return nullptr;
}

void CVexaServer::_OnMessageSentCB(TOpId id, bool success, int code)
{
    if (SMessageOp* op = _FindSentMessageOp(id))
    {
        op->m_bSuccess = success;
        op->m_nErrorCode = code;
        op->m_nState = 2;
    }
}

// --- Notifications and analytics ------------------------------------------------------------

CVexaLatentResult* CVexaServer::SaveNotificationToken(const std::string& token, const std::string& service)
{
    if (m_notificationTokenResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_notificationTokenResult.Init();
    _DoSaveNotificationToken(token, service);
    return &m_notificationTokenResult;
}

void CVexaServer::_OnSaveNotificationTokenCB(bool success)
{
    // Answered, so the next save is not refused for ever.
    if (m_notificationTokenResult.IsPending())
        _AddPendingResult(&m_notificationTokenResult, success, -1, false);
}

void CVexaServer::SendPushNotification(const std::string& text, const std::vector<std::string>& userIds)
{
    if (!m_pushNotificationResult.IsPending())
        m_pushNotificationResult.Init();
    const std::vector<std::string> copy = userIds;
    _DoSendNotification(text, copy);
}

void CVexaServer::_OnSendNotificationCB(bool success)
{
    if (m_pushNotificationResult.IsPending())
        m_pushNotificationResult.Resolve(success, -1);
}

void CVexaServer::SignalMetric(const std::string& encodedEvent)
{
    _DoSignalMetric(encodedEvent);
}

} // namespace VexaServer
