/*
 * Polls the storage for the logged user's notifications, turns each reply into events and deletes
 * what was read. Update counts frames down to RetrieveNotifications, whose result calls
 * OnNotificationsRetrievedCB; that parses the reply, fires through _Fire and hands the collected
 * ids to DeleteNotifications. Ids already told are remembered, because a deletion may not have
 * taken effect when the next poll reads. Listeners may shut the manager down from inside an event,
 * so its deletion is then put off until the reply is finished.
 */
#include "server/SocialNotificationMgr.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "server/QueryBuilder.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/SystemMgr.h"
#include "system/Terms.h"
#include "system/core/JsonNumbers.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>

const char* const CSocialNotificationMgr::kEntityType = "socialNotification";
CSocialNotificationMgr* CSocialNotificationMgr::ms_pInstance = nullptr;

namespace
{
std::string ReadText(const cJSON* object, const char* name)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (cJSON_IsString(item) && item->valuestring != nullptr)
        return item->valuestring;
    return std::string();
}

// The backend's ids are texts; a whole number is taken as its decimal text, and one that is not
// (1e300, 2.5) reads as no id.
std::string ReadId(const cJSON* object, const char* name)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (cJSON_IsNumber(item))
    {
        int64_t id = 0;
        if (!JsonNumbers::ReadInt64(item, id) || static_cast<double>(id) != item->valuedouble)
            return std::string();
        return std::to_string(id);
    }
    return ReadText(object, name);
}
} // namespace

void CSocialNotificationMgr::Startup()
{
    // When a listener restarts the manager during a reply, the old object lives on beside the new
    // one until that reply is done.
    Shutdown();
    ms_pInstance = new CSocialNotificationMgr();
    ms_pInstance->Init();
}

void CSocialNotificationMgr::Shutdown()
{
    if (ms_pInstance == nullptr)
        return;
    CSocialNotificationMgr* mgr = ms_pInstance;
    // Cleared before the deletion, so a second Shutdown during the same reply finds no instance
    // and cannot delete the object twice.
    ms_pInstance = nullptr;
    // A listener may shut down from inside a reply: the events being fired must outlive it.
    if (mgr->m_bReadingReply)
        mgr->m_bDeleteAfterReply = true;
    else
        delete mgr;
}

CSocialNotificationMgr::CSocialNotificationMgr() = default;

// Takes this object's delegates off the queries still pending, so that a reply arriving later does
// not call into a deleted object.
CSocialNotificationMgr::~CSocialNotificationMgr()
{
    // The storage manager fails what is pending when it ends, so these results are still alive.
    for (CVexaLatentObject* query : m_pendingQueries)
        query->RemoveOnReadyDelegatesOf(this);
    m_pendingQueries.clear();
    // After a restart from inside a reply the pointer already names the new manager, which the old
    // one must not clear.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
    End();
}

bool CSocialNotificationMgr::Init()
{
    CGameObject::Init(TInitInfoBase());
    m_nPollInterval = CGlobalConfig::GetInstance()->GetGameSettings().m_socialNotifications_UpdateTicks;
    // Starting at the full interval puts the first poll a whole interval after Init: with 3, on
    // the third Update, then the sixth.
    m_nCountdown = m_nPollInterval;
    return true;
}

void CSocialNotificationMgr::Update()
{
    // An interval of 0 or less leaves the countdown here for good, which turns automatic polling
    // off; RetrieveNotifications can still be called directly.
    if (m_nCountdown <= 0)
        return;
    --m_nCountdown;
    if (m_nCountdown == 0)
    {
        // Reset ahead of the poll, so no member is touched after it should the reply be handled
        // within the call and end this object.
        m_nCountdown = m_nPollInterval;
        RetrieveNotifications();
    }
}

std::string CSocialNotificationMgr::BuildBody(const TNotification& notification)
{
    // Printing the id through cJSON escapes quotes and backslashes in it. If that yields null, an
    // empty id is written and the body stays valid JSON.
    cJSON* related = cJSON_CreateString(notification.m_strRelatedEntityId.c_str());
    char* quoted = cJSON_PrintUnformatted(related);
    std::string body = "{\"type\":" + std::to_string(notification.m_nType) + ",\"relatedEntityId\":";
    body += quoted != nullptr ? quoted : "\"\"";
    body += "}";
    cJSON_free(quoted);
    cJSON_Delete(related);
    return body;
}

// Without a server the caller gets a failed result rather than null. The sender id in the
// notification is not passed on.
CVexaLatentResult* CSocialNotificationMgr::SendNotification(const TNotification& notification)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    const int lifetime =
        CGlobalConfig::GetInstance()->GetGameSettings().m_socialNotifications_ExpirationSeconds;
    return server->SendGameMessage(notification.m_strReceiverId, BuildBody(notification), lifetime);
}

CVexaStorageMgr* CSocialNotificationMgr::_Storage() const
{
    if (m_pStorage != nullptr)
        return m_pStorage;
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

CTerms* CSocialNotificationMgr::_Terms() const
{
    if (m_pTerms != nullptr)
        return m_pTerms;
    CSystemMgr* system = CSystemMgr::GetInstance();
    return system != nullptr ? system->GetTerms() : nullptr;
}

TVexaLatentResult<std::string>* CSocialNotificationMgr::RetrieveNotifications()
{
    CVexaStorageMgr* storage = _Storage();
    if (storage == nullptr)
        return TVexaLatentResult<std::string>::FailedResult(-1);
    VexaServer::TQueryBuilder query;
    // The explicit TValue matters: a bare std::string would pick the _Add overload that writes its
    // text as it stands, without quotes.
    query._Add("receiverId", VexaServer::TQueryBuilder::TValue(CDataServices::GetLoggedUserId()));
    TVexaLatentResult<std::string>* result =
        storage->FindEntities(kEntityType, query.GetText(), -1, -1, std::string(), "ASC");
    // Listed before the delegate is added, so the callback finds the entry to remove. A result
    // that is already finished is not listed, as the destructor has nothing to wait for there.
    if (result->IsPending())
        m_pendingQueries.push_back(result);
    result->AddOnReadyDelegate(this, &CSocialNotificationMgr::OnNotificationsRetrievedCB);
    return result;
}

void CSocialNotificationMgr::OnNotificationsRetrievedCB(CVexaLatentObject* object)
{
    // Done for failures too, before any return: the destructor walks this list and must not reach
    // a query that has ended.
    m_pendingQueries.erase(std::remove(m_pendingQueries.begin(), m_pendingQueries.end(), object),
                           m_pendingQueries.end());
    if (object->GetStatus() != eLatentSucceeded)
        return;
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(object)->GetResult();
    cJSON* root = cJSON_ParseWithLength(reply.data(), reply.size());
    if (root == nullptr)
    {
        VexaLogger("WARN", "CSocialNotificationMgr::OnNotificationsRetrievedCB. Unreadable reply");
        return;
    }
    if (!cJSON_IsArray(root))
    {
        VexaLogger("WARN", "CSocialNotificationMgr::OnNotificationsRetrievedCB. The reply is not a list");
        cJSON_Delete(root);
        return;
    }

    CTerms* terms = _Terms();
    // Settled once for the whole reply. Without a terms bridge the answer is no, so types 0 and 1
    // stay silent.
    const bool allowed = terms != nullptr && !terms->IsUnderAge();
    m_bReadingReply = true;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, root)
    {
        TNotification notification;
        notification.m_strReceiverId = ReadText(element, "receiverId");
        const std::string id = ReadId(element, "id");
        const cJSON* data = cJSON_GetObjectItem(element, "data");
        if (cJSON_IsObject(data))
        {
            const cJSON* type = cJSON_GetObjectItem(data, "type");
            // A number beyond the int range is a kind nobody knows: it fires nothing.
            int kind = -1;
            // A missing or non-numeric type counts as eTypeNone, the same as an element without a
            // data object.
            notification.m_nType =
                cJSON_IsNumber(type) ? (JsonNumbers::ReadInt(type, kind) ? kind : -1) : eTypeNone;
            notification.m_strRelatedEntityId = ReadId(data, "relatedEntityId");
        }
        // An empty id would address the whole collection.
        if (!id.empty())
            m_idsToDelete.push_back(id);
        // One already told (its deletion failed or had not gone through when this poll read it)
        // is deleted again but not told again.
        const bool told = !id.empty() && !_Remember(id);
        // Once shut down, nothing more is told, but everything read is still deleted.
        if (!m_bDeleteAfterReply && !told)
            _Fire(notification, allowed);
    }
    cJSON_Delete(root);
    m_bReadingReply = false;

    // Runs even after a shutdown request, while the members are still alive.
    if (!m_idsToDelete.empty())
        DeleteNotifications(m_idsToDelete);
    // Has to stay the last statement, since no member may be used after it.
    if (m_bDeleteAfterReply)
        delete this;
}

// Types 0 and 1 depend on allowed; the others fire regardless. Listeners get pointers to objects
// local to the reply handling, so they must copy whatever they keep. An unknown type fires
// nothing, yet its id has already been queued for deletion.
void CSocialNotificationMgr::_Fire(TNotification& notification, bool allowed)
{
    std::string related = notification.m_strRelatedEntityId;
    switch (notification.m_nType)
    {
    case eTypeNone:
        if (allowed)
            m_events.eOnNotification(&notification);
        break;
    case eTypeNewMail:
        if (allowed)
            m_events.eOnNewMail(&notification);
        break;
    case eTypeNewDuelReport:
        m_events.eOnNewDuelReport(&notification);
        break;
    case eTypeAssocPromoted:
        m_events.eOnAssocPromoted(&related);
        break;
    case eTypeAssocDemoted:
        m_events.eOnAssocDemoted(&related);
        break;
    case eTypeAssocRequestAccepted:
        m_events.eOnAssocRequestAccepted(&related);
        break;
    case eTypeAssocRequestRejected:
        m_events.eOnAssocRequestRejected(&related);
        break;
    case eTypeAssocExpelled:
        m_events.eOnAssocExpelled(&related);
        break;
    case eTypeTransferFinished:
        m_events.eOnTransferFinished(&related);
        break;
    default:
        break;
    }
}

bool CSocialNotificationMgr::_Remember(const std::string& id)
{
    // The set answers whether an id is known and the deque keeps the order of arrival; both hold
    // the same ids. Once 1024 are held, a new one pushes out the oldest.
    if (!m_told.insert(id).second)
        return false;
    m_toldOrder.push_back(id);
    // Bounded: the oldest are long deleted (or expired) by then.
    while (m_toldOrder.size() > kMaxRemembered)
    {
        m_told.erase(m_toldOrder.front());
        m_toldOrder.pop_front();
    }
    return true;
}

void CSocialNotificationMgr::DeleteNotifications(const std::vector<std::string>& ids)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    CVexaStorageMgr* storage = _Storage();
    if (storage != nullptr && server != nullptr && !ids.empty())
    {
        // The backend refuses a batch above its size whole: as many batches as it takes.
        const size_t perBatch = static_cast<size_t>(server->GetMaxBatchOps());
        // With a batch size of 25, 60 ids go out as batches of 25, 25 and 10.
        for (size_t first = 0; first < ids.size(); first += perBatch)
        {
            server->BeginEntityBatch();
            for (size_t i = first; i < ids.size() && i < first + perBatch; ++i)
                storage->DeleteEntity(kEntityType, ids[i], std::string());
            server->CommitEntityBatch();
        }
    }
    // Cleared last because ids may be a reference to this very list. It is emptied even when
    // nothing could be sent: an entity that survives is queued again when a later poll reads it.
    m_idsToDelete.clear();
}
