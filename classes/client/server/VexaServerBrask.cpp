/*
 * Turns the operations of the CVexaServer base into HTTP requests and the answers back into the
 * base's _On...CB calls. Each _Do method builds a request through m_config, sends it with _Send
 * and records the returned job id, either in one of six single slots (login, batch, time, session,
 * token, notification), in m_pendingJobs or in m_metricJobs. onResponse finds the job by that id,
 * sorts out lost connections and session-wide answers, then hands the rest to a Perform method.
 * While a batch is open, store requests collect in m_batchedRequests until _DoCommitBatch sends
 * them as one.
 */
#include "server/VexaServerBrask.h"

#include "server/JsonMember.h"
#include "system/core/JsonNumbers.h"
#include "system/core/VexaLogger.h"

#include "BraskCoreLib/BraskCore.h"
#include "BraskCoreLib/Metric.h"

#include <cjson/cJSON.h>

#include <iterator>
#include <sstream>

using BraskCoreLib::BraskCore;
using BraskCoreLib::Metric;
using BraskCoreLib::TBraskRequest;

namespace VexaServer
{
namespace
{
// Longest part of an answer that _LogAnswer writes out, in characters.
const size_t kLoggedBodyLimit = 2048;

struct JsonDeleter
{
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
// Owns a parsed tree and frees it on every path out of a scope. Trees that are handed on to
// another cJSON tree stay raw pointers instead, because the parent then frees them.
typedef std::unique_ptr<cJSON, JsonDeleter> TJson;

// Gives a null pointer when the text is not JSON. Callers may pass that null straight to
// cJSON_GetObjectItem and the cJSON_Is... tests, which take null and answer null or false.
TJson Parse(const std::string& text)
{
    return TJson(cJSON_Parse(text.c_str()));
}

// A missing member, one that is not a string, a null object and an empty string all come back as
// "", so a caller cannot tell them apart. The text is copied and outlives the tree.
std::string StringMember(const cJSON* object, const char* name)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : "";
}

// Takes ownership of the tree, so the caller must not use or free it afterwards. A null tree, or
// one that cannot be printed, gives an empty string.
std::string PrintAndDelete(cJSON* json)
{
    char* text = json ? cJSON_PrintUnformatted(json) : nullptr;
    std::string out = text ? text : "";
    // The printed text comes from cJSON's allocator, so it goes back through cJSON_free rather
    // than delete; it has been copied into out by now.
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

// Text of the method for the batch entries and the log. A value outside the four cases reads as
// GET.
const char* MethodName(int method)
{
    switch (method)
    {
    case TBraskRequest::kGet:
        return "GET";
    case TBraskRequest::kPost:
        return "POST";
    case TBraskRequest::kDelete:
        return "DELETE";
    case TBraskRequest::kPut:
        return "PUT";
    default:
        return "GET";
    }
}

// True when the text is one object whose braces, brackets and strings all close exactly at
// its end, so that inserting it as it stands cannot change the text around it.
bool IsOneBalancedObject(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t\r\n");
    size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos || text[i] != '{')
        return false;
    // Closing characters still owed, innermost last. For {a:[1]} it grows to } then ], and each
    // closer met in the text must equal the last entry.
    std::vector<char> closers;
    bool inString = false;
    for (; i <= end; ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. A backslash as the last character moves i past end, and the text is then
            // refused below.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            else if (static_cast<unsigned char>(c) < 0x20)
                return false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{')
            closers.push_back('}');
        else if (c == '[')
            closers.push_back(']');
        else if (c == '}' || c == ']')
        {
            if (closers.empty() || closers.back() != c)
                return false;
            closers.pop_back();
            // The outermost brace has closed, which must happen on the last character that is not
            // white space. In {"a":1},{"b":2} it closes at index 6 while end is 14, so the text is
            // refused.
            if (closers.empty())
                return i == end;
        }
    }
    // The text ran out with a brace, bracket or string still open.
    return false;
}

// Why an HTTP answer cannot be the backend's, or null when it can be. The backend answers JSON
// (204 carries nothing; a file is whatever it holds) and signals maintenance itself (503 with
// code 79); redirects, gateway failures and captive portals (511) come from something between.
const char* ForeignAnswer(long status, const std::string& body, bool isFile)
{
    // The tests on status come before the exemption for files: a redirect or a gateway page in
    // place of a file is foreign too.
    if (status >= 300 && status < 400)
        return "a redirect";
    if (status == 502 || status == 504 || status == 511)
        return "a gateway or network page";
    // A 503 is the backend's own only with code 79. GetResponseCode gives -1 for a page that is
    // not JSON, so such a page is caught here.
    if (status == 503 && CVexaServerBrask::GetResponseCode(body) != 79)
        return "a gateway or network page";
    if (status == 204 || isFile)
        return nullptr;
    const bool success = status >= 200 && status < 300;
    // A failure without a body is accepted, since its status says enough: an empty 404 passes,
    // while an empty 200 is reported as "an empty answer".
    if (!success && body.empty())
        return nullptr;
    // Parsed only to learn whether it can be read; the tree is dropped at once and the Perform
    // methods parse the body again. The length is passed, so the parser does not rely on a
    // terminator.
    cJSON* json = cJSON_ParseWithLength(body.data(), body.size());
    const bool readable = json != nullptr;
    cJSON_Delete(json);
    if (readable)
        return nullptr;
    return body.empty() ? "an empty answer" : "not JSON";
}

// Name of the operation as the validation code request carries it. The default shares the
// registration case, so an unlisted value asks for a registration code.
const char* ValidationOperationType(CVexaServer::EValidationCodeType type)
{
    switch (type)
    {
    case CVexaServer::eValidationResetPassword:
        return "resetPassword";
    case CVexaServer::eValidationChangeEmailAuth:
        return "changeEmailAuth";
    case CVexaServer::eValidationRegisterNewEmailAuth:
    default:
        return "registerNewEmailAuth";
    }
}
} // namespace

// The generator is seeded once here; _DoGetFile draws a number from it for each file request.
CVexaServerBrask::CVexaServerBrask() : m_random(std::random_device{}()) {}

// End returns at once when the server is not initialised, so destroying an object whose Init was
// never called does nothing here.
CVexaServerBrask::~CVexaServerBrask()
{
    End();
}

// --- Life -----------------------------------------------------------------------------------

bool CVexaServerBrask::Init(const SServerConfig& config)
{
    // The base goes first, and nothing of the client or the metrics is started when it refuses.
    if (!CVexaServer::Init(config))
        return false;
    m_nBatchMax = 50;
    m_loggedUser.m_strId.clear();
    // All six slots must start at kNoJob, because onResponse compares each incoming job id with
    // them.
    m_nLoginJob = m_nTimeJob = m_nBatchJob = m_nSessionJob = m_nTokenJob = m_nNotificationJob = kNoJob;
    m_nBatchMax = config.m_nMaxBatchOps;
    BraskCore::init(true, 3, "curl-ca-bundle.crt");
    m_config.SetAppId(config.m_strAppId);
    // An empty URL in the configuration keeps the base URL that m_config already has.
    if (!config.m_strURL.empty())
        m_config.SetBaseURL(config.m_strURL);
    // Built after the application id is set, so the headers are made from the new configuration.
    m_config.setupDefaultHeaders();
    VexaLogger("INFO", "CVexaServerBrask::Init. Server URL: %s", m_config.DecryptBaseURL().c_str());
    Metric::init();
    // Tells End that the metrics and the client were started and have to be taken down.
    m_bStarted = true;
    return IsInitialised();
}

// Order matters: pending operations are flushed while the client still exists, then the metrics
// and the client go, then the job records, and the base ends last.
void CVexaServerBrask::End()
{
    if (!IsInitialised())
        return;
    FlushPendingOperations();
    if (m_bStarted)
    {
        Metric::destroy();
        if (BraskCore* core = BraskCore::getSingleton())
            core->destroy();
        m_bStarted = false;
    }
    // Nothing is answered any more.
    m_pendingJobs.clear();
    // Forgetting the ids means an answer to one of these jobs would match no record, so no
    // operation would be completed by it.
    m_metricJobs.clear();
    m_batchedRequests.clear();
    m_nLoginJob = m_nTimeJob = m_nBatchJob = m_nSessionJob = m_nTokenJob = m_nNotificationJob = kNoJob;
    CVexaServer::End();
}

// Runs the base's step first and then lets the client do its own; without a client only the base
// is updated.
void CVexaServerBrask::Update()
{
    CVexaServer::Update();
    if (BraskCore* core = BraskCore::getSingleton())
        core->update();
}

// Setting the URL already in use changes nothing and logs nothing. Otherwise the new address
// applies to requests built from now on.
void CVexaServerBrask::SetURLServer(const std::string& url)
{
    if (url == m_config.DecryptBaseURL())
        return;
    m_config.SetBaseURL(url);
    VexaLogger("INFO", "CVexaServerBrask::SetURLServer. Server URL: %s", url.c_str());
}

// Takes over a known user id and session token without asking the backend. Only the id of
// m_loggedUser changes, its other fields stay, and the headers are rebuilt because the token has
// changed.
void CVexaServerBrask::ReLogin(const std::string& userId, const std::string& sessionToken)
{
    m_loggedUser.m_strId = userId;
    m_config.SetSessionToken(sessionToken);
    m_config.setupDefaultHeaders();
}

// Returns a tree that the caller owns and must free. It starts from the metrics' own header and
// adds the logged user's email and internal id, each only when the user has that authentication.
cJSON* CVexaServerBrask::GetMetricsHeader() const
{
    Metric* metric = Metric::getSingletonPtr();
    cJSON* header = metric ? cJSON_Parse(metric->getHeader().c_str()) : nullptr;
    // Also true for null, so a missing Metric, unreadable text and JSON that is not an object all
    // end as a fresh empty object.
    if (!cJSON_IsObject(header))
    {
        cJSON_Delete(header);
        header = cJSON_CreateObject();
    }
    if (const SUserAuthentication* email = m_loggedUser.FindAuthentication(CUserInfo::kAuthEmail))
    {
        // cJSON_AddStringToObject appends without looking for the name, so an "email" already in
        // the header would otherwise appear twice.
        DeleteJsonMembers(header, "email");
        cJSON_AddStringToObject(header, "email", email->m_strId.c_str());
    }
    const SUserAuthentication* internal = m_loggedUser.FindAuthentication(CUserInfo::kAuthInternal);
    // Without an internal id the header is still usable and is returned without "corvane_id".
    if (!internal)
    {
        VexaLogger("ERROR", "CVexaServerBrask::GetMetricsHeader. No internal Id found on Loggeduserinfo");
        return header;
    }
    SetJsonMember(header, "corvane_id", cJSON_CreateString(internal->m_strId.c_str()));
    return header;
}

// Reads the backend's own code, which is separate from the HTTP status: {"code":79} gives 79. Text
// that is not JSON, or a code that is missing or not a number, gives -1.
int CVexaServerBrask::GetResponseCode(const std::string& body)
{
    TJson json = Parse(body);
    const cJSON* code = cJSON_GetObjectItem(json.get(), "code");
    return cJSON_IsNumber(code) ? code->valueint : -1;
}

// --- Sending --------------------------------------------------------------------------------

CVexaServerBrask::TJobId CVexaServerBrask::_Send(const TBraskRequest& request, const std::string& body)
{
    BraskCore* core = BraskCore::getSingleton();
    if (!core)
    {
        VexaLogger("ERROR", "CVexaServerBrask. No backend client to send %s", MethodName(request.method));
        return kNoJob;
    }
    // onResponse casts the raw id in the same way, so the two values compare equal.
    return static_cast<TJobId>(core->request(this, request, body));
}

// Sends a user operation at once, open batch or not, and remembers its kind so that
// PerformUserOperation can pick the callback.
void CVexaServerBrask::_SendUserRequest(TOpId op, CUserInfoOp::EOpType kind, const TBraskRequest& request,
                                        const std::string& body)
{
    const TJobId job = _Send(request, body);
    if (job == kNoJob)
    {
        // Nothing was sent, so the operation goes to the retry path directly. The false says that
        // no change of settings came before it, unlike the resend after compression is turned off.
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    // The first field selects the Perform method in onResponse: 0 is a user operation, 1 a store
    // operation and 2 a message.
    m_pendingJobs.push_back(TPendingJob{0, static_cast<int>(kind), job, op});
    VexaLogger("INFO", "CVexaServerBrask. User operation %d. JobID: %lld", static_cast<int>(kind),
               static_cast<long long>(job));
}

// Takes ownership of the request. With a batch open it is queued and the operation reported as
// batched, with no traffic yet; otherwise it is sent and waits in m_pendingJobs. The last two
// arguments serve the log alone.
void CVexaServerBrask::_SendStoreRequest(TOpId op, std::unique_ptr<TBatchedRequest> request, const char* name,
                                         const std::string& what)
{
    if (m_bBatchOpen)
    {
        VexaLogger("INFO", "CVexaServerBrask::%s --> Batched. %s", name, what.c_str());
        // The order of this list is the order of the entries in the batch body.
        m_batchedRequests.push_back(std::move(request));
        _OnCurrentStoreOpBatched(op);
        return;
    }
    const TJobId job = _Send(request->m_request, request->m_strBody);
    if (job == kNoJob)
    {
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    // The second field stays 0 because the kind of a store operation is read from its
    // SStoreEntityOp when the answer comes.
    m_pendingJobs.push_back(TPendingJob{1, 0, job, op});
    VexaLogger("INFO", "CVexaServerBrask::%s. JobID: %lld. %s", name, static_cast<long long>(job),
               what.c_str());
}

namespace
{
// Text for the log, for example "EntityType = guild. EntityId = 7".
std::string TypeAndId(const std::string& type, const std::string& id)
{
    return "EntityType = " + type + ". EntityId = " + id;
}

std::string TypeAndQuery(const std::string& type, const std::string& query)
{
    return "EntityType = " + type + ". Query = " + query;
}
} // namespace

std::unique_ptr<CVexaServerBrask::TBatchedRequest>
CVexaServerBrask::CreateReqGetEntity(bool occ, const std::string& type, const std::string& id)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqReadEntity(occ, type, id);
    return request;
}

std::unique_ptr<CVexaServerBrask::TBatchedRequest>
CVexaServerBrask::CreateReqChangeEntity(bool occ, const std::string& type, const std::string& id,
                                        const std::string& body)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqWriteEntity(occ, type, id);
    request->m_strBody = body;
    return request;
}

// Returns null when permissions are given and the body cannot take an access list, which
// AddAccessList shows by an empty result. Without permissions the body is passed on unread.
std::unique_ptr<CVexaServerBrask::TBatchedRequest>
CVexaServerBrask::CreateReqCreateEntity(bool occ, const std::string& type, const std::string& body,
                                        const SEntityPermissions* permissions)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqCreateEntity(occ, type);
    request->m_strBody = permissions ? BraskCoreConfig::AddAccessList(body, *permissions) : body;
    if (permissions && request->m_strBody.empty())
        return nullptr;
    return request;
}

std::unique_ptr<CVexaServerBrask::TBatchedRequest>
CVexaServerBrask::CreateReqDeleteEntity(bool occ, const std::string& type, const std::string& id,
                                        const std::string& version)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqDeleteEntity(occ, type, id, version);
    return request;
}

// Both the access list and the version travel in the body here, whereas a delete puts its version
// into the request itself.
std::unique_ptr<CVexaServerBrask::TBatchedRequest>
CVexaServerBrask::CreateReqSetPermissions(bool occ, const std::string& type, const std::string& id,
                                          const SEntityPermissions& permissions, const std::string& version)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqSetPermissions(occ, type, id);
    request->m_strBody = BraskCoreConfig::getDataSetPermissions(permissions, version);
    return request;
}

// The query is the body, while paging and order belong to the request. The query mark lets
// _BuildBatchBody accept text that is not strict JSON.
std::unique_ptr<CVexaServerBrask::TBatchedRequest>
CVexaServerBrask::CreateReqFindEntities(bool occ, const std::string& type, const std::string& query,
                                        int pageIndex, int pageSize, const std::string& orderField,
                                        const std::string& order)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqQueryEntities(occ, type, pageIndex, pageSize, orderField, order);
    request->m_strBody = query;
    request->m_bQueryBody = true;
    return request;
}

// Marked as a query for the same reason as a find: its text may use operator names without quotes.
std::unique_ptr<CVexaServerBrask::TBatchedRequest>
CVexaServerBrask::CreateReqCountEntities(bool occ, const std::string& type, const std::string& query)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqQueryCount(occ, type);
    request->m_strBody = query;
    request->m_bQueryBody = true;
    return request;
}

// --- Entity operations ----------------------------------------------------------------------

void CVexaServerBrask::_DoGetEntity(TOpId op, bool occ, const std::string& type, const std::string& id)
{
    _SendStoreRequest(op, CreateReqGetEntity(occ, type, id), "_DoGetEntity", TypeAndId(type, id));
}

void CVexaServerBrask::_DoChangeEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                                       const std::string& body)
{
    _SendStoreRequest(op, CreateReqChangeEntity(occ, type, id, body), "_DoChangeEntity", TypeAndId(type, id));
}

void CVexaServerBrask::_DoCreateEntity(TOpId op, bool occ, const std::string& type, const std::string& body,
                                       const SEntityPermissions* permissions)
{
    std::unique_ptr<TBatchedRequest> request = CreateReqCreateEntity(occ, type, body, permissions);
    // The operation is answered on the spot with -1 in place of an HTTP status, since no request
    // exists. It is not retried, because the same body would fail again.
    if (!request)
    {
        VexaLogger("ERROR",
                   "CVexaServerBrask::_DoCreateEntity. EntityType = %s. The body is not a JSON object",
                   type.c_str());
        _OnCreateEntityCB(op, false, std::string(), -1);
        return;
    }
    _SendStoreRequest(op, std::move(request), "_DoCreateEntity", "EntityType = " + type);
}

void CVexaServerBrask::_DoDeleteEntity(TOpId op, bool occ, const std::string& type, const std::string& id,
                                       const std::string& version)
{
    _SendStoreRequest(op, CreateReqDeleteEntity(occ, type, id, version), "_DoDeleteEntity",
                      TypeAndId(type, id));
}

// One request for many entities. The ids a and b give the body {"ids":["a","b"]}, and an empty
// list gives an empty array. PerformStoreOperation later reports success only when none of them is
// listed as left over.
void CVexaServerBrask::_DoDeleteEntityBunch(TOpId op, const std::string& type,
                                            const std::vector<std::string>& ids)
{
    auto request = std::make_unique<TBatchedRequest>();
    request->m_request = m_config.getReqDeleteEntityBunch(type);
    cJSON* body = cJSON_CreateObject();
    cJSON* list = cJSON_AddArrayToObject(body, "ids");
    for (const std::string& id : ids)
        cJSON_AddItemToArray(list, cJSON_CreateString(id.c_str()));
    request->m_strBody = PrintAndDelete(body);
    _SendStoreRequest(op, std::move(request), "_DoDeleteEntityBunch",
                      "EntityType = " + type + ". Entities = " + std::to_string(ids.size()));
}

void CVexaServerBrask::_DoSetPermissions(TOpId op, bool occ, const std::string& type, const std::string& id,
                                         const SEntityPermissions& permissions, const std::string& version)
{
    // An empty version is allowed through. Any other must be a whole number, and is checked before
    // the request is built because it goes into the body; a refusal is answered with -1 and
    // nothing is sent.
    if (!version.empty() && !BraskCoreConfig::IsIntegerText(version))
    {
        VexaLogger("ERROR", "CVexaServerBrask::_DoSetPermissions. %s. The version is not a whole number",
                   TypeAndId(type, id).c_str());
        _OnEntitySetPermissionsCB(op, false, std::string(), -1);
        return;
    }
    _SendStoreRequest(op, CreateReqSetPermissions(occ, type, id, permissions, version), "_DoSetPermissions",
                      TypeAndId(type, id));
}

void CVexaServerBrask::_DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query,
                                       int pageIndex, int pageSize, const std::string& orderField,
                                       const std::string& order)
{
    _SendStoreRequest(op, CreateReqFindEntities(occ, type, query, pageIndex, pageSize, orderField, order),
                      "_DoFindEntities", TypeAndQuery(type, query));
}

void CVexaServerBrask::_DoCountEntities(TOpId op, bool occ, const std::string& type, const std::string& query)
{
    _SendStoreRequest(op, CreateReqCountEntities(occ, type, query), "_DoCountEntities",
                      TypeAndQuery(type, query));
}

// Sends directly instead of through _SendStoreRequest, so a file is fetched even while a batch is
// open and never becomes a batch entry.
void CVexaServerBrask::_DoGetFile(TOpId op, const std::string& url)
{
    const TJobId job = _Send(m_config.getReqFile(url, static_cast<unsigned>(m_random())), std::string());
    if (job == kNoJob)
    {
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    // Recorded as a store job so that onResponse finds its SStoreEntityOp, which tells it that the
    // body is a file and need not be JSON.
    m_pendingJobs.push_back(TPendingJob{1, 0, job, op});
    VexaLogger("INFO", "CVexaServerBrask::_DoGetFile. JobID: %lld. File = %s", static_cast<long long>(job),
               url.c_str());
}

// --- Batches --------------------------------------------------------------------------------

void CVexaServerBrask::_DoBeginBatch(TOpId op)
{
    // Batches do not nest: a second begin fails and leaves the requests queued so far untouched.
    if (m_bBatchOpen)
    {
        _OnBeginBatchCB(op, false, 0);
        return;
    }
    // Drops the requests that a failed commit left in the list, so they cannot slip into the new
    // batch.
    m_batchedRequests.clear();
    _OnBeginBatchCB(op, true, 0);
    m_bBatchOpen = true;
    VexaLogger("INFO", "CVexaServerBrask::_DoBeginBatch");
}

// Writes the queue as a JSON array with one object per request, such as
// {"method":"PUT","endpoint":"...","headers":{...},"body":{...}}. The queue itself is not changed,
// so a commit that has to be repeated can build the body again.
std::string CVexaServerBrask::_BuildBatchBody() const
{
    cJSON* batch = cJSON_CreateArray();
    for (const auto& request : m_batchedRequests)
    {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddStringToObject(entry, "method", MethodName(request->m_request.method));
        cJSON_AddStringToObject(entry, "endpoint", request->m_request.url.c_str());
        cJSON* headers = cJSON_AddObjectToObject(entry, "headers");
        // Every entry carries the headers m_config holds now, at the commit, not those from the
        // time the operation was queued.
        for (const auto& header : m_config.GetHeaders())
            cJSON_AddStringToObject(headers, header.first.c_str(), header.second.c_str());
        const std::string& body = request->m_strBody;
        // A request without a body, such as a read, gets no "body" member at all.
        if (!body.empty())
        {
            // The body is nested as JSON rather than as quoted text. It is tried in three steps:
            // strict JSON, then raw text for a query, then a plain string.
            cJSON* value = cJSON_Parse(body.c_str());
            // Raw text is printed unchecked, so it has to be one closed object. Otherwise a query
            // such as {a:1},{b:2} would spill over into the entry around it.
            if (!value && request->m_bQueryBody && IsOneBalancedObject(body))
                value = cJSON_CreateRaw(body.c_str()); // operator names without quotes
            if (!value)
                value = cJSON_CreateString(body.c_str()); // refused for itself, the rest stands
            cJSON_AddItemToObject(entry, "body", value);
        }
        cJSON_AddItemToArray(batch, entry);
    }
    return PrintAndDelete(batch);
}

// Sends the queued requests as one job. A commit without an open batch fails, and an empty batch
// succeeds at once with "[]" and status 0 without any request.
void CVexaServerBrask::_DoCommitBatch(TOpId op)
{
    if (!m_bBatchOpen)
    {
        _OnCommitBatchCB(op, false, std::string(), 0);
        return;
    }
    if (m_batchedRequests.empty())
    {
        _OnCommitBatchCB(op, true, "[]", 0);
        return;
    }
    const TJobId job = _Send(m_config.getReqBatch(), _BuildBatchBody());
    if (job == kNoJob)
    {
        // The queued requests are kept, so the retried commit still has everything to send.
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    m_nBatchJob = job;
    m_nBatchOp = op;
    VexaLogger("INFO", "CVexaServerBrask::_DoCommitBatch. JobID: %i", static_cast<int>(job));
}

// --- Users, login, time ---------------------------------------------------------------------

void CVexaServerBrask::_DoLogin(TOpId op, const SLoginCredentials& credentials)
{
    TBraskRequest request;
    std::string body;
    if (credentials.m_strAuthType == "email")
    {
        request = m_config.getReqLoginByEmail();
        body = BraskCoreConfig::getDataLoginByEmail(credentials.m_strAuthId, credentials.m_strPassword);
    }
    else if (credentials.m_strAuthType == "internal")
    {
        request = m_config.getReqLoginByInternalToken();
        body =
            BraskCoreConfig::getDataLoginByInternalToken(credentials.m_strAuthId, credentials.m_strPassword);
    }
    else if (credentials.m_strAuthType == "internal2")
    {
        request = m_config.getReqLoginByInternalToken2();
        body = BraskCoreConfig::getDataLoginByInternalToken2(credentials.m_strAuthId);
    }
    else
    {
        VexaLogger("ERROR", "CVexaServerBrask::_DoLogin. Unknown authentication type %s",
                   credentials.m_strAuthType.c_str());
        _OnLoginCB(op, CUserInfo(), eUserStateNotFound);
        return;
    }
    // The previous token is dropped before sending, so a login that fails leaves no old session in
    // the configuration. PerformLoginOperation stores the new one.
    m_config.SetSessionToken(std::string());
    m_config.setupDefaultHeaders();
    const TJobId job = _Send(request, body);
    if (job == kNoJob)
    {
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    // There is one login slot. The job id and operation id are kept together, since the answer
    // brings only the job id.
    m_nLoginJob = job;
    m_nLoginOp = op;
    VexaLogger("INFO", "CVexaServerBrask::_DoLogin. JobID: %lld. AuthType = %s", static_cast<long long>(job),
               credentials.m_strAuthType.c_str());
}

void CVexaServerBrask::_DoSynchronizeTimestamp(TOpId op)
{
    const TJobId job = _Send(m_config.getReqSynchronizeTimestamp(), std::string());
    if (job == kNoJob)
    {
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    m_nTimeJob = job;
    m_nTimeOp = op;
}

// The body is the session token itself, not a JSON object around it. The answer's "active" member
// says whether it still holds.
void CVexaServerBrask::_DoValidateSessionToken(TOpId op)
{
    const TJobId job = _Send(m_config.getReqValidateSessionToken(), m_config.GetSessionToken());
    if (job == kNoJob)
    {
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    m_nSessionJob = job;
    m_nSessionOp = op;
}

void CVexaServerBrask::_DoCreateUser(TOpId op, const std::string& accessToken, const std::string& userId)
{
    // Kept until the answer arrives, when PerformUserOperation writes it into the new user's
    // internal authentication.
    m_strCreatedUserToken = accessToken;
    _SendUserRequest(op, CUserInfoOp::eCreateUser, m_config.getReqCreateGuestUser(),
                     BraskCoreConfig::getDataCreateGuestUser(accessToken, userId));
}

// The id and the JSON text are needed again after the answer: PerformUserOperation reads them from
// the sent operation to update the logged user's copy.
void CVexaServerBrask::_DoChangeUser(TOpId op, const std::string& userId, const std::string& userJson)
{
    _SendUserRequest(op, CUserInfoOp::eChangeUser, m_config.getReqWriteUser(userId), userJson);
}

void CVexaServerBrask::_DoGetUserInfo(TOpId op, const std::string& userId)
{
    _SendUserRequest(op, CUserInfoOp::eGetUserInfo, m_config.getReqReadUser(userId), std::string());
}

void CVexaServerBrask::_DoGetUserInfoByEmail(TOpId op, const std::string& email)
{
    _SendUserRequest(op, CUserInfoOp::eGetUserInfoByEmail, m_config.getReqGetUserByEmail(),
                     BraskCoreConfig::getDataGetUserByEmail(email));
}

void CVexaServerBrask::_DoGetUserInfoByFullName(TOpId op, const std::string&)
{
    VexaLogger("FATAL", "TODO");
    // Answered, so the user queue moves on.
    _OnGetUserInfoCB(op, false, std::string(), -1);
}

void CVexaServerBrask::_DoGetLoggedUserInternalToken2(TOpId op)
{
    _SendUserRequest(op, CUserInfoOp::eGetInternalToken2,
                     m_config.getReqGetInternalToken2(m_loggedUser.m_strId), std::string());
}

void CVexaServerBrask::_DoSendValidationCodeToEmail(TOpId op, const std::string& email,
                                                    EValidationCodeType type, const std::string& templateName,
                                                    const std::string& language)
{
    _SendUserRequest(
        op, CUserInfoOp::eSendValidationCode,
        m_config.getReqRequestValidationCode(email, ValidationOperationType(type), templateName, language),
        std::string());
}

void CVexaServerBrask::_DoSetUserEmailAuth(TOpId op, const std::string& email, const std::string& password,
                                           const std::string& code)
{
    // The request is addressed by the logged user's id, so without one the operation fails here
    // with -1 and nothing is sent.
    if (m_loggedUser.m_strId.empty())
    {
        _OnSetUserEmailAuth(op, false, -1);
        return;
    }
    _SendUserRequest(op, CUserInfoOp::eSetEmailAuth, m_config.getReqSetEmailAuth(m_loggedUser.m_strId),
                     BraskCoreConfig::getDataSetEmailAuth(email, password, code));
}

// Uses the same request as setting the email for the first time, with a different body. The
// recorded kind is what leads the answer to the right callback.
void CVexaServerBrask::_DoChangeUserEmailAuth(TOpId op, const std::string& email,
                                              const std::string& newPassword, const std::string& password)
{
    if (m_loggedUser.m_strId.empty())
    {
        _OnChangeUserEmailAuth(op, false, -1);
        return;
    }
    _SendUserRequest(op, CUserInfoOp::eChangeEmailAuth, m_config.getReqSetEmailAuth(m_loggedUser.m_strId),
                     BraskCoreConfig::getDataChangeEmailAuth(email, newPassword, password));
}

void CVexaServerBrask::_DoResetPassword(TOpId op, const std::string& email, const std::string& newPassword,
                                        const std::string& code)
{
    _SendUserRequest(op, CUserInfoOp::eResetPassword, m_config.getReqResetPassword(),
                     BraskCoreConfig::getDataResetPassword(email, newPassword, code));
}

void CVexaServerBrask::_DoChangeUserInternalToken(TOpId op, const std::string& a, const std::string& b)
{
    _SendUserRequest(op, CUserInfoOp::eChangeInternalToken,
                     m_config.getReqUserChangeInternalToken(m_loggedUser.m_strId),
                     BraskCoreConfig::getDataUserChangeInternalToken(a, b));
}

void CVexaServerBrask::_DoResetUser()
{
    VexaLogger("FATAL", "TODO");
    // Answered, so a later reset is not refused for ever.
    _OnResetUserCB(false);
}

void CVexaServerBrask::_DoResetAllUsers()
{
    _OnResetAllUsersCB(false);
}

// --- Messages, notifications, analytics -----------------------------------------------------

void CVexaServerBrask::_DoSendMessage(TOpId op, const TMessage& message)
{
    cJSON* data = cJSON_Parse(message.m_strBody.c_str());
    if (!data)
    {
        VexaLogger("ERROR", "CVexaServerBrask::_DoSendMessage. The message body is not JSON");
        _OnMessageSentCB(op, false, -1);
        return;
    }
    cJSON* body = cJSON_CreateObject();
    cJSON_AddStringToObject(body, "senderId", message.m_strSenderId.c_str());
    cJSON_AddStringToObject(body, "receiverId", message.m_strRecipientId.c_str());
    cJSON_AddStringToObject(body, "expireAt", message.GetExpireAtText().c_str());
    // The parsed message becomes a nested object and belongs to body from here on, so it must not
    // be freed separately.
    cJSON_AddItemToObject(body, "data", data);
    // The access list names the recipient for both read-write and admin; the sender is not added
    // to it here.
    SEntityPermissions acl;
    acl.m_readWrite.push_back(message.m_strRecipientId);
    acl.m_admin.push_back(message.m_strRecipientId);
    cJSON_AddItemToObject(body, "acl", BraskCoreConfig::CreateAccessList(acl));

    const TJobId job = _Send(m_config.getReqCreateEntity(false, "socialNotification"), PrintAndDelete(body));
    if (job == kNoJob)
    {
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    // The second 2 is the message kind that PerformMessageOperation tests before it answers.
    m_pendingJobs.push_back(TPendingJob{2, 2, job, op});
    VexaLogger("INFO", "CVexaServerBrask::_DoSendMessage. JobID: %lld", static_cast<long long>(job));
}

// This job has no operation id, so its result is reported through the callback alone, at once when
// nothing could be sent. A later call overwrites the slot, and the answer to the earlier job then
// no longer matches it.
void CVexaServerBrask::_DoSaveNotificationToken(const std::string& token, const std::string& service)
{
    m_nTokenJob =
        _Send(m_config.getReqUploadNotifToken(), BraskCoreConfig::getDataUploadNotifToken(token, service));
    if (m_nTokenJob == kNoJob)
        _OnSaveNotificationTokenCB(false);
}

// Works like the notification token: one slot, no operation id, and an immediate false when there
// is no client.
void CVexaServerBrask::_DoSendNotification(const std::string& text, const std::vector<std::string>& userIds)
{
    m_nNotificationJob =
        _Send(m_config.getReqSendNotification(), BraskCoreConfig::getDataSendNotification(text, userIds));
    if (m_nNotificationJob == kNoJob)
        _OnSendNotificationCB(false);
}

// The endpoint takes a list, so the single event {"n":1} is sent as [{"n":1}]. No callback reports
// the outcome, and an event that is not JSON is logged and dropped.
void CVexaServerBrask::_DoSignalMetric(const std::string& encodedEvent)
{
    cJSON* event = cJSON_Parse(encodedEvent.c_str());
    if (!event)
    {
        VexaLogger("ERROR", "CVexaServerBrask::_DoSignalMetric. The event is not JSON");
        return;
    }
    cJSON* events = cJSON_CreateArray();
    cJSON_AddItemToArray(events, event);
    const TJobId job = _Send(m_config.getReqCreateEvent(), PrintAndDelete(events));
    // Recorded so that onResponse recognises the answer and ends there, before any retry or
    // session handling.
    if (job != kNoJob)
        m_metricJobs.insert(job);
    VexaLogger("INFO", "CVexaServerBrask::_DoSignalMetric. JobID: %lld", static_cast<long long>(job));
}

// --- Answers --------------------------------------------------------------------------------

void CVexaServerBrask::DeleteJobFromPending(TJobId jobId)
{
    for (auto it = m_pendingJobs.begin(); it != m_pendingJobs.end(); ++it)
    {
        if (it->m_nJobId == jobId)
        {
            m_pendingJobs.erase(it);
            // Returns at once, because the erase has made the iterator unusable.
            return;
        }
    }
}

// Logs at INFO for 200, 201 and 204 and at ERROR for other statuses, except a 404 its caller
// counted on, which is INFO and names what was absent. With secret set, the body is replaced by a
// fixed text.
void CVexaServerBrask::_LogAnswer(TJobId jobId, long status, const std::string& body, bool secret,
                                  const std::string& absent) const
{
    std::string shown = secret ? std::string("(not logged)") : body;
    // Cuts a long body to its first 2048 characters: one of 5000 loses 2952, and one of exactly
    // 2048 stays whole.
    if (shown.size() > kLoggedBodyLimit - 1)
        shown.resize(kLoggedBodyLimit);
    if (!absent.empty())
        VexaLogger("INFO",
                   "CVexaServerBrask::onResponse. JobId = %i. httpcode  %i: %s not found, an answer its caller goes "
                   "on from. Response = %s",
                   static_cast<int>(jobId), static_cast<int>(status), absent.c_str(), shown.c_str());
    else if (status == 200 || status == 201 || status == 204)
        VexaLogger("INFO", "CVexaServerBrask::onResponse. JobId = %i.  httpcode  %i. Response = %s",
                   static_cast<int>(jobId), static_cast<int>(status), shown.c_str());
    else
        VexaLogger("ERROR", "CVexaServerBrask::onResponse. JobId = %i. httpcode  %i. Response = %s",
                   static_cast<int>(jobId), static_cast<int>(status), shown.c_str());
}

// Entry point for the answer to every job. The order of the checks matters: analytics first, then
// files that may fail, then lost connections and status 500, the compression resend, expired
// session and maintenance, and only what is left reaches a Perform method.
void CVexaServerBrask::onResponse(uint32_t rawJobId, int transportError, long status, std::istream& stream)
{
    const TJobId jobId = static_cast<TJobId>(rawJobId);
    // Read once into a string, because the body is looked at several times below and the stream
    // can be consumed only once.
    const std::string body((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());

    // What the job was, and the operation that sent it.
    TOpId op = kNoOp;
    // Points at the matching slot, so the shared paths below can reset it without knowing which it
    // is, and the dispatch can compare addresses even after a slot has been cleared.
    TJobId* singular = nullptr;
    if (jobId == m_nLoginJob)
    {
        singular = &m_nLoginJob;
        op = m_nLoginOp;
    }
    else if (jobId == m_nBatchJob)
    {
        singular = &m_nBatchJob;
        op = m_nBatchOp;
    }
    else if (jobId == m_nTimeJob)
    {
        singular = &m_nTimeJob;
        op = m_nTimeOp;
    }
    else if (jobId == m_nSessionJob)
    {
        singular = &m_nSessionJob;
        op = m_nSessionOp;
    }
    else if (jobId == m_nTokenJob)
        singular = &m_nTokenJob;
    else if (jobId == m_nNotificationJob)
        singular = &m_nNotificationJob;
    // At most one of singular and pending is set. For the notification token and notification
    // slots op stays kNoOp.
    const TPendingJob* pending = nullptr;
    if (!singular)
    {
        for (const TPendingJob& job : m_pendingJobs)
        {
            if (job.m_nJobId == jobId)
            {
                pending = &job;
                op = job.m_nOp;
                break;
            }
        }
    }

    // Analytics are sent and forgotten: whatever their answer, no game traffic waits on them.
    if (m_metricJobs.erase(jobId) > 0)
    {
        if (transportError != 0 || status < 200 || status > 299)
            VexaLogger("WARN",
                       "CVexaServerBrask::onResponse. JobId = %i. Analytics event not delivered (transport error "
                       "%i, httpcode %i); dropped",
                       static_cast<int>(jobId), transportError, static_cast<int>(status));
        return;
    }

    // What reached us may not be the backend's answer: a gateway's error page, a captive portal,
    // garbage or nothing where the protocol sends JSON. It is a lost connection, not an answer.
    const SStoreEntityOp* storeOp = pending != nullptr && pending->m_nType == 1 ? _FindSentStoreOp(op) : nullptr;
    // A pending job alone does not tell a file from an entity; the store operation behind it does.
    // When isFile is true, storeOp is not null.
    const bool isFile = storeOp != nullptr && storeOp->m_eKind == SStoreEntityOp::eGetFile;
    // With a transport error the body is not judged, since that already counts as a lost
    // connection.
    const char* foreign = transportError == 0 ? ForeignAnswer(status, body, isFile) : nullptr;
    if (foreign != nullptr)
        VexaLogger("ERROR", "CVexaServerBrask::onResponse. JobId = %i. httpcode  %i: not the backend's answer (%s)",
                   static_cast<int>(jobId), static_cast<int>(status), foreign);

    if (isFile && storeOp->m_bFailAtOnce && (transportError != 0 || status == 500))
    {
        // A file the game starts without (a content update) that cannot be had fails its
        // download: the game goes on with what it has instead of waiting on the retry popup for
        // it. Its size is bounded as it arrives (getReqFile).
        VexaLogger("ERROR",
                   "CVexaServerBrask::onResponse. JobId = %i. The file did not arrive (transport error %i, httpcode "
                   "%i); the download fails",
                   static_cast<int>(jobId), transportError, static_cast<int>(status));
        // Removed before the callback, so the list no longer holds the job if the callback starts
        // another request.
        DeleteJobFromPending(jobId);
        // Transport error 23 is reported as 413. Otherwise the HTTP status is used when there is
        // one, and -1 when none arrived: status 500 gives 500, while a broken connection with
        // status 0 gives -1.
        _OnGetFileCB(op, false, std::string(), transportError == 23 ? 413 : (status > 0 ? static_cast<int>(status) : -1));
        return;
    }
    // A 500 is handled like a lost connection: the operation gets no failure callback here but
    // goes to the retry path.
    if (transportError != 0 || status == 500 || foreign != nullptr)
    {
        VexaLogger("ERROR", "CVexaServerBrask::onResponse. JobId = %i. Transport error %i. httpcode  %i",
                   static_cast<int>(jobId), transportError, static_cast<int>(status));
        // These two jobs have no operation that could be retried, so their callers learn of the
        // failure through the callback.
        if (singular == &m_nTokenJob)
            _OnSaveNotificationTokenCB(false);
        else if (singular == &m_nNotificationJob)
            _OnSendNotificationCB(false);
        // Cleared before the retry is prepared; done afterwards, it could wipe the id of a job
        // that a resend had just put in the slot.
        if (singular)
            *singular = kNoJob;
        if (pending)
            DeleteJobFromPending(jobId);
        _OnPrepareRetryLastOperationCB(op, false);
        return;
    }
    // The body is searched for a code only with the three statuses that are judged by one; for
    // others code stays -1 and none of the next three branches is taken.
    const bool mayCarryCode = status == 400 || status == 401 || status == 503;
    const int code = mayCarryCode ? GetResponseCode(body) : -1;
    if (status == 400 && code == 4003)
    {
        VexaLogger("ERROR",
                   "CVexaServerBrask::onResponse. JobId = %i. Error de datos comprimidos demasiado grandes. "
                   "Desactivando compresion y reenviando...",
                   static_cast<int>(jobId));
        if (singular)
            *singular = kNoJob;
        if (pending)
            DeleteJobFromPending(jobId);
        // Must come before the retry, so that the same operation is sent again without
        // compression. The true passed next marks this retry as different from one after a lost
        // connection.
        m_config.TurnCompressionOff();
        _OnPrepareRetryLastOperationCB(op, true);
        return;
    }
    // Concerns the whole session, so the session callback runs instead of the operation's own. A
    // 401 with another code goes on to the dispatch, where a login, for example, reads it as
    // unauthorised.
    if (status == 401 && code == 44)
    {
        _LogAnswer(jobId, status, body, false);
        _OnSessionExpiredCB();
        return;
    }
    // A 503 with any other code was already taken for a gateway's answer above, so only the
    // backend's own maintenance notice gets here.
    if (status == 503 && code == 79)
    {
        _LogAnswer(jobId, status, body, false);
        _OnServerMaintenanceCB();
        return;
    }

    // Named now: the operation is gone once its answer is given.
    std::string absent;
    if (status == 404 && storeOp != nullptr && storeOp->m_bAbsentAwaited)
        absent = storeOp->m_eKind == SStoreEntityOp::eGetFile
                     ? "file " + storeOp->m_strData
                     : storeOp->m_strEntityType + " " + storeOp->m_strEntityId;
    // Set for the answers that can carry tokens or session data, so that _LogAnswer hides their
    // bodies.
    bool secret = false;
    if (singular == &m_nLoginJob)
    {
        secret = true;
        PerformLoginOperation(status, body);
    }
    else if (singular == &m_nBatchJob)
        PerformBatchOperation(status, body);
    else if (singular == &m_nTimeJob)
        PerformSyncTimeOperation(status, body);
    else if (singular == &m_nSessionJob)
    {
        secret = true;
        PerformValidateSessionTokenOperation(status, body);
    }
    else if (singular == &m_nTokenJob)
        PerformSaveNotifTokenOperation(status, body);
    else if (singular == &m_nNotificationJob)
        PerformSendNotificationOperation(status, body);
    else if (pending)
    {
        // A copy, because pending points into the list and the next line erases that entry.
        const TPendingJob job = *pending;
        DeleteJobFromPending(jobId);
        if (job.m_nType == 1)
        {
            // Looked up again by id. When the operation no longer exists, the answer is only
            // logged.
            if (SStoreEntityOp* storeOp = _FindSentStoreOp(job.m_nOp))
                PerformStoreOperation(*storeOp, static_cast<int>(status), body);
        }
        else if (job.m_nType == 2)
            PerformMessageOperation(job, status, body);
        else
        {
            // Among user operations, these two have answers that bring a new user record or an
            // internal token.
            secret =
                job.m_nKind == CUserInfoOp::eCreateUser || job.m_nKind == CUserInfoOp::eGetInternalToken2;
            PerformUserOperation(job, status, body);
        }
    }
    // Logged after the dispatch, from values that do not depend on the operation, which may be
    // gone by now.
    _LogAnswer(jobId, status, body, secret, absent);
}

// Success is status 201 with a usable token and user id. The body is judged before the status, so
// a 401 with an empty body ends as eUserStateUnreadable, a 401 with JSON as
// eUserStateUnauthorised, and other statuses with JSON as eUserStateNotFound.
void CVexaServerBrask::PerformLoginOperation(long status, const std::string& body)
{
    const TOpId op = m_nLoginOp;
    // The slot is freed before the callback, so that a new login started from it can use the slot.
    // The other single-slot methods do the same.
    m_nLoginJob = kNoJob;
    m_nLoginOp = kNoOp;
    TJson json = Parse(body);
    EUserState state;
    if (!json)
        state = eUserStateUnreadable;
    else if (status == 201)
    {
        const std::string token = StringMember(json.get(), "sessionToken");
        const std::string userId = StringMember(json.get(), "userId");
        const bool untrusted = !IsValidSessionToken(token) || (!userId.empty() && !IsValidId(userId));
        // An answer with neither token nor user id is let through whatever the checks say; it goes
        // on to the branch for an empty id and ends as eUserStateNotFound.
        if (untrusted && !(token.empty() && userId.empty()))
        {
            // Kept, such a token would go out in every later request (and be refused for its
            // size each time): the login fails and nothing of the answer is stored.
            VexaLogger("ERROR",
                       "CVexaServerBrask::PerformLoginOperation. The session token (%zu characters) or the "
                       "user id (%zu characters) is not one; the login fails",
                       token.size(), userId.size());
            state = eUserStateUnreadable;
        }
        else
        {
            // The token is stored even when no user id came with it, and the headers are rebuilt
            // at once so that later requests carry it.
            m_config.SetSessionToken(token);
            m_config.setupDefaultHeaders();
            if (userId.empty())
            {
                m_loggedUser.m_strId = "userNotFound";
                state = eUserStateNotFound;
            }
            else
            {
                m_loggedUser.m_strId = userId;
                state = eUserStateLoggedIn;
            }
        }
    }
    else
        state = status == 401 ? eUserStateUnauthorised : eUserStateNotFound;
    // A copy: the client clears the logged user's id when the login failed.
    const CUserInfo user = m_loggedUser;
    _OnLoginCB(op, user, state);
}

void CVexaServerBrask::PerformSyncTimeOperation(long status, const std::string& body)
{
    const TOpId op = m_nTimeOp;
    m_nTimeJob = kNoJob;
    m_nTimeOp = kNoOp;
    TJson json = Parse(body);
    const cJSON* item = cJSON_GetObjectItem(json.get(), "timeInMillisFrom1970");
    // A time that is not a whole number of milliseconds since 1970 in range fails the sync.
    int64_t millis = -1;
    if (status == 200 && JsonNumbers::ReadInt64(item, millis) && millis >= 0)
        _OnSynchronizeTimestampCB(op, true, millis / 1000);
    else
        _OnSynchronizeTimestampCB(op, false, 0);
}

// The callback takes two results: whether the check took place, and whether the session is active.
// A 200 with {"active":false} gives true and false, and any other status gives false for both.
void CVexaServerBrask::PerformValidateSessionTokenOperation(long status, const std::string& body)
{
    const TOpId op = m_nSessionOp;
    m_nSessionJob = kNoJob;
    m_nSessionOp = kNoOp;
    TJson json = Parse(body);
    if (status == 200 && json)
        _OnValidateSessionTokenCB(op, true,
                                  cJSON_IsTrue(cJSON_GetObjectItem(json.get(), "active")));
    else
        _OnValidateSessionTokenCB(op, false, false);
}

// Needs 200 or 201 and a body that parses as JSON; a 204 therefore counts as a failure. The
// notification answer is judged in the same way.
void CVexaServerBrask::PerformSaveNotifTokenOperation(long status, const std::string& body)
{
    m_nTokenJob = kNoJob;
    _OnSaveNotificationTokenCB((status == 200 || status == 201) && Parse(body));
}

void CVexaServerBrask::PerformSendNotificationOperation(long status, const std::string& body)
{
    m_nNotificationJob = kNoJob;
    _OnSendNotificationCB((status == 200 || status == 201) && Parse(body));
}

void CVexaServerBrask::PerformBatchOperation(long status, const std::string& body)
{
    const TOpId op = m_nBatchOp;
    m_nBatchJob = kNoJob;
    m_nBatchOp = kNoOp;
    if (status == 200)
    {
        // Emptied before the callback runs, so a batch begun from there starts from a clean list.
        m_batchedRequests.clear();
        _OnCommitBatchCB(op, true, body, 200);
    }
    else
    {
        // The requests stay until the next begin.
        _OnCommitBatchCB(op, false, body, static_cast<int>(status));
    }
}

// Only 201 counts as sent, because a message is the creation of an entity.
void CVexaServerBrask::PerformMessageOperation(const TPendingJob& job, long status, const std::string&)
{
    if (job.m_nKind == 2)
        _OnMessageSentCB(job.m_nOp, status == 201, static_cast<int>(status));
}

// Success is 200 for all kinds except the creation of a user, which needs 201. On failure the
// reads pass an empty text instead of the error body, and the status tells the caller why.
void CVexaServerBrask::PerformUserOperation(const TPendingJob& job, long status, const std::string& body)
{
    const bool ok = status == 200;
    const int code = static_cast<int>(status);
    const TOpId op = job.m_nOp;
    switch (job.m_nKind)
    {
    case CUserInfoOp::eGetUserInfo:
    case CUserInfoOp::eGetUserInfoByEmail:
    case CUserInfoOp::eGetUserInfoByFullName:
        _OnGetUserInfoCB(op, ok, ok ? body : std::string(), code);
        break;
    case CUserInfoOp::eGetInternalToken2:
        _OnGetLoggedUserInternalToken2CB(op, ok, ok ? body : std::string(), code);
        break;
    case CUserInfoOp::eSendValidationCode:
        _OnSendValidationCodeToEmail(op, ok, code);
        break;
    case CUserInfoOp::eSetEmailAuth:
        _OnSetUserEmailAuth(op, ok, code);
        break;
    case CUserInfoOp::eChangeEmailAuth:
        _OnChangeUserEmailAuth(op, ok, code);
        break;
    case CUserInfoOp::eResetPassword:
        _OnResetPassword(op, ok, code);
        break;
    case CUserInfoOp::eChangeUser:
        if (ok)
        {
            // The logged user's own copy follows the record the backend took: the game reads
            // its custom properties ("mainDataID") right after a change, before any re-read.
            CUserInfoOp* sent = _FindSentUserOp(op);
            CUserInfo changed;
            // Only a change to the logged user's own record counts. The values come from the text
            // that was sent, not from the answer, and just three fields are copied, so the id and
            // authentications stay as they were.
            if (sent != nullptr && sent->m_strA == m_loggedUser.m_strId && changed.FromJSONText(sent->m_strB))
            {
                m_loggedUser.m_strFullName = changed.m_strFullName;
                m_loggedUser.m_strAvatarURL = changed.m_strAvatarURL;
                m_loggedUser.m_customProperties = changed.m_customProperties;
            }
        }
        _OnSetUserInfoCB(op, ok, code);
        break;
    case CUserInfoOp::eCreateUser:
    {
        TJson json = Parse(body);
        const std::string createdId = StringMember(json.get(), "id");
        // The id is checked before anything is stored, so an answer with a malformed id leaves the
        // current logged user untouched.
        if (status == 201 && cJSON_IsObject(json.get()) && !IsValidId(createdId))
        {
            VexaLogger("ERROR", "CVexaServerBrask:: the new user's id (%zu characters) is not one; the creation fails",
                       createdId.size());
            _OnCreateUserCB(op, CUserInfo(), eUserStateUnreadable);
        }
        else if (status == 201 && cJSON_IsObject(json.get()))
        {
            // Reset first, so that nothing of an earlier user survives in fields the new record
            // does not mention.
            m_loggedUser = CUserInfo();
            m_loggedUser.LoadFromJSON(json.get());
            // The internal authentication gets the token _DoCreateUser remembered, written after
            // the load, which would otherwise overwrite it.
            if (SUserAuthentication* internal = m_loggedUser.FindAuthentication(CUserInfo::kAuthInternal))
                internal->m_strSecond = m_strCreatedUserToken;
            // The callback gets a copy, so changes it makes to the logged user do not alter its
            // own argument.
            const CUserInfo user = m_loggedUser;
            _OnCreateUserCB(op, user, eUserStateLoggedIn);
        }
        else
        {
            // A 403 is told apart as forbidden; any other status, or a 201 whose body is not an
            // object, counts as unreadable.
            _OnCreateUserCB(op, CUserInfo(), status == 403 ? eUserStateForbidden : eUserStateUnreadable);
        }
        break;
    }
    case CUserInfoOp::eChangeInternalToken:
        _OnChangeInternalToken(op, ok, code);
        break;
    default:
        break;
    }
}

// The backend's code of a record whose name another player's record holds (409).
static const int kNameTakenCode = 59;

// Translates the status of one store operation into its callback. What counts as success differs
// by kind: 201 for a creation, 204 for a delete, 200 or 204 for a change and 200 for the reads.
void CVexaServerBrask::PerformStoreOperation(SStoreEntityOp& op, int status, const std::string& body)
{
    op.m_nErrorCode = status;
    // Copied because op may no longer exist once its callback has been called.
    const TOpId id = op.m_nId;
    switch (op.m_eKind)
    {
    case SStoreEntityOp::eGet:
        _OnGetEntityCB(id, status == 200, status == 200 ? body : std::string(), status);
        break;
    case SStoreEntityOp::eChange:
        if (status == 200 || status == 204)
            _OnChangeEntityCB(id, true, body, status);
        else if (status == 409)
        {
            // The server's copy, so the caller can reload.
            TJson json = Parse(body);
            const cJSON* code = cJSON_GetObjectItem(json.get(), "code");
            const cJSON* entity = cJSON_GetObjectItem(json.get(), "entity");
            std::string copy;
            // Code 50 brings the stored entity as a string that itself holds JSON:
            // {"code":50,"entity":"{...}"} hands over the inner text with status 409. With any
            // other code the copy stays empty, and code 59 turns the status into kErrNameTaken.
            if (cJSON_IsNumber(code) && code->valueint == 50 && cJSON_IsString(entity) && entity->valuestring)
                copy = entity->valuestring;
            _OnChangeEntityCB(id, false, copy, GetResponseCode(body) == kNameTakenCode ? kErrNameTaken : status);
        }
        else
            _OnChangeEntityCB(id, false, std::string(), status);
        break;
    case SStoreEntityOp::eCreate:
        if (status == 201)
            _OnCreateEntityCB(id, true, body, status);
        else
        {
            const int code = GetResponseCode(body);
            // Unlike a failed read, a failed creation passes on the error body. The backend's code
            // wins over the status: 58 becomes 40000058, 59 becomes kErrNameTaken, and otherwise
            // the HTTP status is reported.
            _OnCreateEntityCB(id, false, body, code == 58 ? 40000058 : code == kNameTakenCode ? kErrNameTaken : status);
        }
        break;
    case SStoreEntityOp::eDelete:
        _OnDeleteEntityCB(id, status == 204, status);
        break;
    case SStoreEntityOp::eDeleteBunch:
    {
        // Every listed entity must be gone.
        TJson json = Parse(body);
        const cJSON* notDeleted = cJSON_GetObjectItem(json.get(), "notDeleted");
        // A missing "notDeleted", or a body that is not JSON, counts as nothing left over. A 200
        // with {"notDeleted":["b"]} is a failure although the status is good.
        const bool allGone = !cJSON_IsArray(notDeleted) || cJSON_GetArraySize(notDeleted) == 0;
        _OnDeleteEntityBunchCB(id, (status == 200 || status == 204) && allGone, status);
        break;
    }
    case SStoreEntityOp::eSetPermissions:
        _OnEntitySetPermissionsCB(id, status == 200, status == 200 ? body : std::string(), status);
        break;
    case SStoreEntityOp::eFind:
        if (status == 200)
            _OnFindEntitiesCB(id, true, body, status);
        else if (status == 204)
            _OnFindEntitiesCB(id, false, std::string(), status); // nothing matched: a failure, as on every backend
        else
            _OnFindEntitiesCB(id, false, std::string(), status);
        break;
    case SStoreEntityOp::eCount:
        _OnCountEntitiesCB(id, status == 200, status == 200 ? body : std::string(), status);
        break;
    case SStoreEntityOp::eGetFile:
        _OnGetFileCB(id, status == 200, status == 200 ? body : std::string(), status);
        break;
    // Neither kind gets here: a begin sends no request, and a commit is answered through its own
    // slot by PerformBatchOperation.
    case SStoreEntityOp::eBeginBatch:
    case SStoreEntityOp::eCommitBatch:
        break;
    }
}
} // namespace VexaServer
