/*
 * Keeps a player's inbox: one page of mails in memory, plus the operator mails of the universe,
 * which it copies into the player's own mailbox. Start runs a chain of storage calls, each
 * callback launching the next: operator mails, delivery of pending mails, first page, cloning, the
 * check of unconfirmed claims, and the unread count that resolves the start. SendMail, ReadPage
 * and CountMails go through a queue that runs one operation at a time and moves only when
 * UpdateOperations is called; the start chain reads its page through that queue, so it stalls
 * without those calls. Each latent waited for goes through _Wait and _Forget, so End can detach
 * from whatever is still pending. Gifts handed out are remembered by mail id until the server has
 * stored the claimed mark.
 */
#include "data/MailMgrData.h"

#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/SponsorHandler.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/ServersConfig.h"
#include "system/SystemMgr.h"
#include "system/Terms.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

using VexaServer::TQueryBuilder;

// Static, so handlers are shared by every instance of the manager.
CMailMgrData::TEvents CMailMgrData::ms_events;
// When set, these terms take precedence over the ones of CSystemMgr in BaseQuery.
const CTerms* CMailMgrData::ms_pTerms = nullptr;

namespace
{
const char* const kFindError = "CMailMgrData:: Parametros incorrectos del Find Entity SENTITYTYPE_MAILINBOX";

CMainData* Main()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

// Points into the config singleton and is not owned by the caller; null when there is no config,
// so each caller brings its own fallback.
const CGlobalConfig::SGameSettings* Settings()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? &config->GetGameSettings() : nullptr;
}

// Falls back to one day (86400 s) without a config. BaseQuery and CloneInternalMails both use it,
// so the value shifts the expiry filter and the expiry given to copies alike.
int ExpireAdditionalSeconds()
{
    const CGlobalConfig::SGameSettings* settings = Settings();
    return settings != nullptr ? settings->m_mailExpireAdditionalSeconds : 86400;
}

// The mail's record as the entity body.
std::string RecordText(const CMailData& mail)
{
    // The JSON node is reached through the snapshot, so the text is printed before the snapshot
    // leaves scope. Any failure on the way gives an empty string.
    CDataSnapshot snapshot;
    if (!snapshot.SaveKeyObject(mail))
        return std::string();
    CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(CMailData::kStorageKey);
    if (record == nullptr || record->GetNode() == nullptr)
        return std::string();
    char* text = cJSON_PrintUnformatted(record->GetNode());
    std::string out = text != nullptr ? text : "";
    // cJSON_PrintUnformatted allocates the text, so it is freed here once copied into a
    // std::string.
    cJSON_free(text);
    return out;
}

// A decimal operator-mail id; -1 when it is not one.
long long IdNumber(const std::string& id)
{
    // Eighteen digits is the longest length that fits a long long for certain: 999999999999999999
    // is below the limit of about 9.22e18, while some 19-digit numbers are not. "42" gives 42; "",
    // "-5" and "4a" give -1.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::strtoll(id.c_str(), nullptr, 10);
}

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Reverses the comma joining done in SaveToSnapshot. Empty pieces are dropped, so an empty
// property loads as an empty list and not as a list with one empty id; ids themselves must not
// contain a comma.
std::vector<std::string> SplitIds(const std::string& text)
{
    std::vector<std::string> ids;
    for (const std::string& id : Utils::SplitString(text, ','))
        if (!id.empty())
            ids.push_back(id);
    return ids;
}

// Deletes the mails as well as emptying the list, so it fits only lists that own their mails. A
// mail moved to another list must be dropped with a plain clear() instead.
void FreeMails(std::vector<CMailData*>& mails)
{
    for (CMailData* mail : mails)
        delete mail;
    mails.clear();
}
} // namespace

// ---------------------------------------------------------------- life cycle

bool CMailMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaKeyValueStore* store = data != nullptr ? data->GetKeyValueStore() : nullptr;
    const std::string user = CDataServices::GetLoggedUserId();
    // A user other than the one remembered in the key-value store is written back at once, and
    // mailboxReady is raised with no mail. The flag prevents a second raise until Start resets it.
    if (store != nullptr && store->GetStringForKey("lastMailUser", "") != user)
    {
        store->SetValueForKey("lastMailUser", user);
        store->SaveToFile();
        if (!m_readyRaised)
        {
            m_readyRaised = true;
            ms_events.mailboxReady(nullptr);
        }
    }
    return true;
}

// Detaches from everything pending before anything is freed, so no callback of this object runs on
// deleted mails or operations.
void CMailMgrData::End()
{
    // Must come before the operations are deleted: the result of a queued ReadPage can be in
    // m_waiting too, and it belongs to its operation.
    for (CVexaLatentObject* latent : m_waiting)
        latent->RemoveOnReadyDelegatesOf(this);
    m_waiting.clear();
    std::deque<TMailOperation*> operations;
    // Swapped into a local so that a handler run by Resolve below cannot change the deque being
    // walked.
    operations.swap(m_operations);
    for (TMailOperation* op : operations)
    {
        // The start chain listens to its own page read; without this, resolving the result would
        // call OnStartPageCB and carry the chain on during shutdown.
        op->result->RemoveOnReadyDelegatesOf(this);
        op->result->Resolve(false, -1);
        delete op->result;
        delete op->mail;
        delete op;
    }
    // Callers hold pointers to these member results, so those still open are resolved as failed
    // and not left pending.
    for (CVexaLatentResult* result : {&m_startResult, &m_deleteResult, &m_claimResult})
        if (result->IsPending())
            result->Resolve(false, -1);
    // Page mails and clones can point into m_internalMails through m_internalMail, so the operator
    // mails are freed last.
    FreeMails(m_pageMails);
    FreeMails(m_clonesToSend);
    FreeMails(m_internalMails);
    m_claimedMail = nullptr;
    CGameObjectData::End();
}

bool CMailMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("lastInternalMailCloned", m_lastInternalMailCloned);
    handler.SaveProperty("mailGiftsGranted", Utils::JoinStrings(m_giftsGranted, ','));
    // Written only when there is something in it; a missing property loads as an empty list.
    if (!m_internalGiftsGiven.empty())
        handler.SaveProperty("internalMailGiftsGiven", Utils::JoinStrings(m_internalGiftsGiven, ','));
    return true;
}

bool CMailMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    // An empty handler leaves the three fields as they are and does not reset them.
    if (handler.IsEmpty())
        return loaded;
    m_lastInternalMailCloned = DataReader::ReadString(handler, "lastInternalMailCloned", "");
    m_giftsGranted = SplitIds(DataReader::ReadString(handler, "mailGiftsGranted", ""));
    m_internalGiftsGiven = SplitIds(DataReader::ReadString(handler, "internalMailGiftsGiven", ""));
    return loaded;
}

// An explicitly set m_pStorage wins over the storage manager of CGameDataMgr. The result can be
// null.
CVexaStorageMgr* CMailMgrData::_Storage() const
{
    if (m_pStorage != nullptr)
        return m_pStorage;
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

// Subscribes a callback and records the latent for End. The latent is listed before the delegate
// is added, so the callback's _Forget finds it however early it runs; one that is already resolved
// is not listed, since nothing is left to detach from.
void CMailMgrData::_Wait(CVexaLatentObject* latent, void (CMailMgrData::*cb)(CVexaLatentObject*))
{
    if (latent->IsPending())
        m_waiting.push_back(latent);
    latent->AddOnReadyDelegate(this, cb);
}

// Each callback calls this first, so that m_waiting does not keep a pointer to a latent that is
// finished and may be deleted by its owner.
void CMailMgrData::_Forget(CVexaLatentObject* latent)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), latent), m_waiting.end());
}

// ---------------------------------------------------------------- queries and mails

TQueryBuilder CMailMgrData::TMailQueryBuilder::BaseQuery()
{
    // A mail drops out of the results this many seconds before its stored expiry. With the clock
    // at 1700000000 and 86400 extra seconds, t is 1700086400.
    const long long t = static_cast<long long>(CDataServices::Now()) + ExpireAdditionalSeconds();
    TQueryBuilder query;
    query._Add("user_id", TQueryBuilder::TValue(CDataServices::GetLoggedUserId()));
    TQueryBuilder delivered;
    delivered._Add("deliveryPending", TQueryBuilder::TValue(false));
    TQueryBuilder noDelivery;
    noDelivery.Field("deliveryPending", TQueryBuilder::TSelector()._Add("$exists:", TQueryBuilder::TValue(false)));
    // A mail without the deliveryPending field counts as delivered, just like one where it is
    // false.
    query.OR(delivered, noDelivery);
    TQueryBuilder later;
    // The clock counts seconds and the stored field is compared in milliseconds, hence the factor
    // 1000: a t of 1700086400 becomes a bound of 1700086400000.
    later.Field("expireAtCustom",
                TQueryBuilder::TSelector().GT(TQueryBuilder::TValue(static_cast<double>(t) * 1000.0)));
    TQueryBuilder noExpiry;
    noExpiry.Field("expireAtCustom", TQueryBuilder::TSelector()._Add("$exists:", TQueryBuilder::TValue(false)));
    query.OR(later, noExpiry);
    CSystemMgr* system = CSystemMgr::GetInstance();
    const CTerms* terms = ms_pTerms != nullptr ? ms_pTerms : system != nullptr ? system->GetTerms() : nullptr;
    // Without any terms to ask, the user is treated as under age, and mails of the player type are
    // left out.
    if (terms == nullptr || terms->IsUnderAge())
        query.Field("type", TQueryBuilder::TSelector()._Add("$ne:", TQueryBuilder::TValue(CMailData::kTypePlayer)));
    return query;
}

// Builds a mail from one JSON record; the caller owns it. The link to the operator mail is looked
// up in m_internalMails at this moment, so those must be loaded first, otherwise it stays null.
CMailData* CMailMgrData::_NewMail(const cJSON* record) const
{
    CMailData* mail = new CMailData();
    mail->Init(CMailData::TMailDataInitInfo());
    mail->FillDataFromSnapshot(DataReader::HandlerOf(record));
    mail->m_internalMail = FindInternalMailByID(mail->m_internalMailId);
    return mail;
}

// Turns a JSON list into mails owned by the caller. A reply that does not parse or is not an array
// gives an empty vector, the same as an empty list, so a caller that must tell them apart has to
// check the reply beforehand.
std::vector<CMailData*> CMailMgrData::_MailsOfReply(const std::string& reply) const
{
    std::vector<CMailData*> mails;
    cJSON* root = cJSON_ParseWithLength(reply.data(), reply.size());
    cJSON* list = cJSON_IsArray(root) ? root : nullptr;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, list)
    {
        if (cJSON_IsObject(element))
            mails.push_back(_NewMail(element));
    }
    cJSON_Delete(root);
    return mails;
}

CMailData* CMailMgrData::FindMailByID(const std::string& id) const
{
    // An empty id matches nothing, so mails that have no id yet cannot be confused with one
    // another.
    for (CMailData* mail : m_pageMails)
        if (!id.empty() && mail->m_id == id)
            return mail;
    return nullptr;
}

std::vector<CMailData*>::iterator CMailMgrData::FindMailIteratorByID(const std::string& id)
{
    return std::find_if(m_pageMails.begin(), m_pageMails.end(),
                        [&id](const CMailData* mail) { return !id.empty() && mail->m_id == id; });
}

const CMailData* CMailMgrData::FindInternalMailByID(const std::string& id) const
{
    if (id.empty())
        return nullptr;
    for (const CMailData* mail : m_internalMails)
        if (mail->m_id == id)
            return mail;
    return nullptr;
}

void CMailMgrData::ClearMailsInMemory()
{
    FreeMails(m_pageMails);
}

// ---------------------------------------------------------------- operation queue

TVexaLatentResult<std::string>* CMailMgrData::SendMail(const std::string& recipientUserId,
                                                        const std::string& subject, const std::string& text,
                                                        const CMailData::TGifts& gifts)
{
    CMailData::TMailDataInitInfo info;
    const CMainData* main = Main();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    info.fromNick = main != nullptr ? main->GetNick() : "";
    info.fromUserId = CDataServices::GetLoggedUserId();
    info.fromUserDataId = data != nullptr ? data->GetMainDataID() : "";
    info.recipientId = recipientUserId;
    info.subject = subject;
    info.text = text;
    info.date = CDataServices::Now();
    info.type = CMailData::kTypePlayer;
    info.gifts = gifts;
    auto* op = new TMailOperation();
    op->kind = TMailOperation::eSend;
    op->mail = new CMailData();
    op->mail->Init(info);
    auto* result = TVexaLatentResult<std::string>::CreateAndInit();
    op->result = result;
    _Queue(op);
    return result;
}

CVexaLatentResult* CMailMgrData::ReadPage(int page)
{
    auto* op = new TMailOperation();
    op->kind = TMailOperation::eReadPage;
    op->page = page;
    op->result = CVexaLatentResult::CreateAndInit();
    // Taken before queueing, because the operation and its result have their lifetime managed by
    // the queue from then on.
    CVexaLatentResult* result = op->result;
    _Queue(op);
    return result;
}

TVexaLatentResult<int>* CMailMgrData::CountMails()
{
    auto* op = new TMailOperation();
    op->kind = TMailOperation::eCount;
    auto* result = TVexaLatentResult<int>::CreateAndInit();
    op->result = result;
    _Queue(op);
    return result;
}

void CMailMgrData::_Queue(TMailOperation* op)
{
    m_operations.push_back(op);
}

// Gives the operation a storage callback belongs to, or null if the front one is not running.
// Callbacks also compare the kind, so a reply that does not match the running operation is
// ignored.
CMailMgrData::TMailOperation* CMailMgrData::_Running()
{
    if (m_operations.empty() || m_operations.front()->status != TMailOperation::eRunning)
        return nullptr;
    return m_operations.front();
}

// Needs at least two calls per operation: one starts it, and a later one, once a callback has set
// it to eDone, resolves and frees it. A call while it is running does nothing, which keeps
// operations strictly one after another.
void CMailMgrData::UpdateOperations()
{
    if (m_operations.empty())
        return;
    TMailOperation* op = m_operations.front();
    if (op->status == TMailOperation::eQueued)
    {
        op->status = TMailOperation::eRunning;
        _StartOperation(*op);
        return;
    }
    if (op->status == TMailOperation::eRunning)
        return;
    // Popped before the result is resolved, so a handler may queue another operation without
    // disturbing this one.
    m_operations.pop_front();
    const int code = op->success ? 0 : -1;
    switch (op->kind)
    {
    case TMailOperation::eSend:
        static_cast<TVexaLatentResult<std::string>*>(op->result)->ResolveWithResult(op->success, op->mail->m_id, code);
        break;
    case TMailOperation::eCount:
        static_cast<TVexaLatentResult<int>*>(op->result)->ResolveWithResult(op->success, op->count, code);
        break;
    default:
        // For a failed page read, count holds the error code set by OnPageCB or _StartOperation,
        // not a number of mails.
        op->result->Resolve(op->success, op->success ? 0 : op->count);
        break;
    }
    delete op->result;
    delete op->mail;
    delete op;
}

void CMailMgrData::_StartOperation(TMailOperation& op)
{
    CVexaStorageMgr* storage = _Storage();
    // Finished here without a callback; success is left unset, and the next UpdateOperations
    // reports the failure with -1.
    if (storage == nullptr)
    {
        op.status = TMailOperation::eDone;
        op.count = -1;
        return;
    }
    switch (op.kind)
    {
    case TMailOperation::eSend:
    {
        CVexaStorageMgr::SEntityPermissions permissions;
        // The sender may only read the mail, while the recipient can write and administer it,
        // which marking it read, claiming it and deleting it depend on.
        permissions.m_read = {op.mail->m_fromUserId};
        permissions.m_readWrite = {op.mail->m_recipientId};
        permissions.m_admin = {op.mail->m_recipientId};
        _Wait(storage->CreateEntity(kEntityType, *op.mail, &permissions), &CMailMgrData::OnSendCB);
        break;
    }
    case TMailOperation::eReadPage:
        _Wait(storage->FindEntities(kEntityType, TMailQueryBuilder::BaseQuery().GetText(), op.page, kPageSize,
                                    "date", "DESC"),
              &CMailMgrData::OnPageCB);
        break;
    default:
        _Wait(storage->CountEntities(kEntityType, TMailQueryBuilder::BaseQuery().GetText()),
              &CMailMgrData::OnCountCB);
        break;
    }
}

void CMailMgrData::OnSendCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    TMailOperation* op = _Running();
    if (op == nullptr || op->kind != TMailOperation::eSend)
        return;
    if (latent->IsSucceeded())
        op->mail->m_id = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    // A send counts as done only with a non-empty id, since the id is what the caller receives.
    op->success = latent->IsSucceeded() && !op->mail->m_id.empty();
    op->status = TMailOperation::eDone;
}

void CMailMgrData::OnPageCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    TMailOperation* op = _Running();
    if (op == nullptr || op->kind != TMailOperation::eReadPage)
        return;
    op->status = TMailOperation::eDone;
    if (!latent->IsSucceeded())
    {
        // A failure must not carry code 0, which UpdateOperations uses for success.
        op->count = latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1;
        // Finding nothing still fails the operation, but it is an ordinary outcome and is not
        // logged.
        if (latent->GetErrorCode() != kErrNothingFound)
            VexaLogger("WARN", "%s", kFindError);
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    // Parsed once just to check its shape, before the page in memory is cleared: a malformed reply
    // then leaves the mails already shown in place.
    cJSON* root = cJSON_ParseWithLength(reply.data(), reply.size());
    const bool list = cJSON_IsArray(root);
    cJSON_Delete(root);
    if (!list)
    {
        VexaLogger("WARN", "CMailMgrData: a page of the inbox that is not a list was refused");
        op->count = -1;
        return;
    }
    ClearMailsInMemory();
    const CMainData* main = Main();
    for (CMailData* mail : _MailsOfReply(reply))
    {
        // Mails of blocked senders are dropped after loading, so a page can hold fewer than
        // kPageSize mails although more pages follow.
        if (main != nullptr && main->IsUserBlocked(mail->m_fromUserId, mail->m_fromNick))
            delete mail;
        else
            m_pageMails.push_back(mail);
    }
    op->success = true;
}

void CMailMgrData::OnCountCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    TMailOperation* op = _Running();
    if (op == nullptr || op->kind != TMailOperation::eCount)
        return;
    op->status = TMailOperation::eDone;
    op->success = latent->IsSucceeded();
    op->count = op->success ? std::max(0, static_cast<TVexaLatentResult<int>*>(latent)->GetResult()) : 0;
}

// ---------------------------------------------------------------- read, delete, claim

void CMailMgrData::ReadMail(const std::string& id)
{
    CMailData* mail = FindMailByID(id);
    if (mail == nullptr || mail->m_read)
        return;
    mail->m_read = true;
    m_unreadCount = std::max(0, m_unreadCount - 1);
    // Taken after m_read is set, because the whole record is sent, not just the changed field.
    const std::string text = RecordText(*mail);
    if (CVexaStorageMgr* storage = _Storage())
        storage->SaveEntity(kEntityType, id, nullptr, &text);
    ms_events.mailRead(mail);
}

// Deletes in batches and reports through a single member result, so a second call while one is
// pending gets a failed result. Only mails of the page in memory are deleted; with no page loaded
// it succeeds at once.
CVexaLatentResult* CMailMgrData::DeleteMails(const std::vector<std::string>& ids)
{
    if (m_deleteResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_deleteResult.Init();
    m_pendingDeletes = ids;
    if (m_pageMails.empty())
    {
        m_pendingDeletes.clear();
        m_deleteResult.Resolve(true);
        return &m_deleteResult;
    }
    _DeleteBatch();
    return &m_deleteResult;
}

// Sends as many deletions as the server accepts in one batch; OnDeleteBatchCB calls it again for
// the rest. With a limit of 2 and ids a, b, c, d where c is not on the page, the first batch
// deletes a and b, the second skips c and deletes d.
void CMailMgrData::_DeleteBatch()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    CVexaStorageMgr* storage = _Storage();
    if (server == nullptr || storage == nullptr)
    {
        m_pendingDeletes.clear();
        m_deleteResult.Resolve(false, -1);
        return;
    }
    const int limit = std::max(1, server->GetBatchMaxOperations());
    int handled = 0;
    while (handled < limit && !m_pendingDeletes.empty())
    {
        // Copied, because the next line erases the element it comes from.
        const std::string id = m_pendingDeletes.front();
        m_pendingDeletes.erase(m_pendingDeletes.begin());
        auto it = FindMailIteratorByID(id);
        // Unknown ids are skipped without counting towards the limit. This also covers duplicates,
        // since the first occurrence has already removed the mail from the page.
        if (it == m_pageMails.end())
            continue;
        CMailData* mail = *it;
        ms_events.mailDeleted(mail);
        // The batch is opened at the first real deletion, so a list of unknown ids opens none and
        // needs no commit.
        if (handled == 0)
            server->BeginEntityBatch();
        storage->DeleteEntity(kEntityType, id, "");
        if (!mail->m_read)
            m_unreadCount = std::max(0, m_unreadCount - 1);
        // The handler may have changed the page: look the mail up again.
        it = FindMailIteratorByID(id);
        if (it != m_pageMails.end())
        {
            delete *it;
            m_pageMails.erase(it);
        }
        ++handled;
    }
    // Nothing was sent, so no callback will arrive to resolve the result.
    if (handled == 0)
    {
        m_deleteResult.Resolve(true);
        return;
    }
    _Wait(server->CommitEntityBatch(), &CMailMgrData::OnDeleteBatchCB);
}

void CMailMgrData::OnDeleteBatchCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        m_pendingDeletes.clear();
        m_deleteResult.Resolve(false, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    if (!m_pendingDeletes.empty())
    {
        _DeleteBatch();
        return;
    }
    m_deleteResult.Resolve(true);
}

// An id leaves m_giftsGranted when its claimed mark is stored or its mail is gone from the server.
// Being a saved list, it flags the data for saving.
bool CMailMgrData::_RemoveGranted(const std::string& id)
{
    auto it = std::find(m_giftsGranted.begin(), m_giftsGranted.end(), id);
    if (it == m_giftsGranted.end())
        return false;
    m_giftsGranted.erase(it);
    m_needsSave = true;
    return true;
}

// Stores the claimed mark of a mail on the server. It hands out no gifts; ClaimableGifts tells
// what is due and RecordGiftsGiven notes what was given. One claim runs at a time.
CVexaLatentResult* CMailMgrData::MailRewardClaim(const std::string& id)
{
    if (m_claimResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_claimResult.Init();
    CMailData* mail = FindMailByID(id);
    CVexaStorageMgr* storage = _Storage();
    if (mail == nullptr || storage == nullptr)
    {
        m_claimResult.Resolve(false, -1);
        return &m_claimResult;
    }
    m_claimedMail = mail;
    mail->m_claimed = true;
    const std::string text = RecordText(*mail);
    m_claimingId = id;
    _Wait(storage->SaveEntity(kEntityType, id, nullptr, &text), &CMailMgrData::OnClaimSavedCB);
    return &m_claimResult;
}

void CMailMgrData::OnClaimSavedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    const std::string id = m_claimingId;
    m_claimedMail = nullptr;
    // A mail that no longer exists needs no mark, so not found closes the claim as a success too,
    // but without the mailClaimed event. On other errors the id stays in m_giftsGranted, and the
    // check of the next start tries the mark again.
    if (latent->IsSucceeded() || latent->GetErrorCode() == kErrNotFound)
    {
        _RemoveGranted(id);
        if (latent->IsSucceeded())
            if (CMailData* mail = FindMailByID(id))
                ms_events.mailClaimed(mail);
        m_claimResult.Resolve(true);
        return;
    }
    m_claimResult.Resolve(false, -1);
}

// Returns the gifts still due for a mail, empty when there are none. Copies of operator mails pay
// what their loaded source says, and other mails can pay only the sponsor reward.
CMailData::TGifts CMailMgrData::ClaimableGifts(const CMailData& mail) const
{
    // An id in m_giftsGranted has been paid although its mark may not be stored yet, so it is
    // refused even if m_claimed is false.
    if (mail.m_claimed || mail.m_id.empty() || Contains(m_giftsGranted, mail.m_id))
        return CMailData::TGifts();
    const std::string me = CDataServices::GetLoggedUserId();
    if (!mail.m_internalMailId.empty())
    {
        // A copy the player made himself of an operator mail still loaded; its gifts come from there.
        const CMailData* source = FindInternalMailByID(mail.m_internalMailId);
        // The source id is checked as well as the mail's own, so a second copy of the same
        // operator mail pays nothing. An empty creator is accepted; a filled one must be the
        // logged user.
        if (source == nullptr || source->m_deleted || Contains(m_internalGiftsGiven, source->m_id) ||
            (!mail.m_creatorId.empty() && mail.m_creatorId != me))
            return CMailData::TGifts();
        return source->m_gifts;
    }
    if (!mail.IsSenderGenuine())
        return CMailData::TGifts();
    const CGlobalConfig::SGameSettings* settings = Settings();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    if (settings == nullptr || player == nullptr || !player->GetSponsor().HasRewardsLeft())
        return CMailData::TGifts();
    const CMailData::TGifts reward = CSponsorHandler::ParseRewards(settings->m_sponsorReward);
    // The gifts written in the mail are not paid as such: they must equal the configured reward,
    // and it is the parsed reward that is returned.
    return !reward.empty() && mail.m_gifts == reward ? reward : CMailData::TGifts();
}

// Notes that gifts were handed out, ahead of the server's confirmation. The mail id covers the
// time until the mark is stored, while the operator mail id is kept for good, since no code here
// removes it.
void CMailMgrData::RecordGiftsGiven(const CMailData& mail)
{
    if (!Contains(m_giftsGranted, mail.m_id))
        m_giftsGranted.push_back(mail.m_id);
    if (!mail.m_internalMailId.empty() && !Contains(m_internalGiftsGiven, mail.m_internalMailId))
        m_internalGiftsGiven.push_back(mail.m_internalMailId);
    else if (mail.m_internalMailId.empty() && mail.IsPlayerMail())
    {
        CGameDataMgr* data = CGameDataMgr::GetInstance();
        CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
        if (CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr)
            player->GetSponsor().AddRewardClaimed();
    }
    m_needsSave = true;
}

// ---------------------------------------------------------------- start

CVexaLatentResult* CMailMgrData::Start()
{
    if (m_startResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_startResult.Init();
    m_currentPage = 0;
    m_needsSave = false;
    m_readyRaised = false;
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr || _Storage() == nullptr)
    {
        m_startResult.Resolve(false, -1);
        return &m_startResult;
    }
    // This server type has no loading to do here: the start succeeds at once, with no mails read.
    if (server->GetServerType() == 3)
    {
        m_startResult.Resolve(true);
        return &m_startResult;
    }
    const CMainData* main = Main();
    CServersConfig* servers = CServersConfig::GetInstance();
    // Operator mails are fetched only for a universe known to the server configuration; otherwise
    // the chain begins one step later.
    if (main != nullptr && servers != nullptr && servers->FindServer(main->GetUniverse()) != nullptr)
        LoadInternalMails();
    else
        GetDeliveryPendingMails();
    return &m_startResult;
}

void CMailMgrData::_FailStart()
{
    // Clones not yet moved to the page are still owned by this list, so an aborted start has to
    // free them.
    FreeMails(m_clonesToSend);
    if (m_startResult.IsPending())
        m_startResult.Resolve(false, -1);
}

void CMailMgrData::LoadInternalMails()
{
    const CMainData* main = Main();
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery(main != nullptr ? main->GetUniverse() : "");
    _Wait(_Storage()->FindEntities(kInternalEntityType, query.GetText(), -1, -1, "", "ASC"),
          &CMailMgrData::OnInternalMailsCB);
}

void CMailMgrData::OnInternalMailsCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        // No operator mails for the universe is no failure.
        if (latent->GetErrorCode() == kErrNothingFound)
        {
            FreeMails(m_internalMails);
            GetDeliveryPendingMails();
        }
        else
            _FailStart();
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    cJSON* root = cJSON_ParseWithLength(reply.data(), reply.size());
    // The expected reply is an array whose first object holds the "mails" list; further elements
    // are not looked at.
    const cJSON* first = cJSON_IsArray(root) ? cJSON_GetArrayItem(root, 0) : nullptr;
    const cJSON* mails = cJSON_IsObject(first) ? cJSON_GetObjectItem(first, "mails") : nullptr;
    if (!cJSON_IsArray(mails))
    {
        VexaLogger("WARN", "CMailMgrData: the operator mails of the universe are not a list");
        cJSON_Delete(root);
        _FailStart();
        return;
    }
    FreeMails(m_internalMails);
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, mails)
    {
        if (!cJSON_IsObject(element))
            continue;
        CMailData* mail = new CMailData();
        mail->Init(CMailData::TMailDataInitInfo());
        mail->FillDataFromSnapshot(DataReader::HandlerOf(element));
        // An operator mail without an id could be neither numbered for cloning nor found again
        // from a copy.
        if (mail->m_id.empty())
            delete mail;
        else
            m_internalMails.push_back(mail);
    }
    cJSON_Delete(root);
    GetDeliveryPendingMails();
}

// Asks for mails waiting for their start time. This runs before the page is read, because
// BaseQuery leaves pending mails out and those delivered now should already appear.
void CMailMgrData::GetDeliveryPendingMails()
{
    TQueryBuilder query;
    query._Add("user_id", TQueryBuilder::TValue(CDataServices::GetLoggedUserId()));
    query._Add("deliveryPending", TQueryBuilder::TValue(true));
    _Wait(_Storage()->FindEntities(kEntityType, query.GetText(), -1, -1, "", "ASC"),
          &CMailMgrData::OnPendingMailsCB);
}

void CMailMgrData::OnPendingMailsCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        if (latent->GetErrorCode() == kErrNothingFound)
        {
            LoadMailsPage(m_currentPage);
            return;
        }
        VexaLogger("WARN", "%s", kFindError);
        _FailStart();
        return;
    }
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    CVexaStorageMgr* storage = _Storage();
    const int now = CDataServices::Now();
    bool opened = false;
    std::vector<CMailData*> mails =
        _MailsOfReply(static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult());
    for (CMailData* mail : mails)
    {
        // With now at 1000: validFrom 1200 is left for a later start; validFrom 500 with validTo
        // 900 is deleted; validFrom 500 with validTo 0 is delivered with date 500, and validFrom 0
        // is delivered with date 1000.
        if (mail->m_id.empty() || now < mail->m_validFrom)
            continue;
        if (!opened)
        {
            server->BeginEntityBatch();
            opened = true;
        }
        if (mail->m_validTo > 0 && mail->m_validTo < now)
        {
            storage->DeleteEntity(kEntityType, mail->m_id, "");
            continue;
        }
        mail->m_date = mail->m_validFrom >= 1 ? mail->m_validFrom : now;
        mail->m_deliveryPending = false;
        const std::string text = RecordText(*mail);
        storage->SaveEntity(kEntityType, mail->m_id, nullptr, &text);
    }
    // These were only needed to write the records; the delivered ones come back through the page
    // read.
    FreeMails(mails);
    if (!opened)
    {
        LoadMailsPage(m_currentPage);
        return;
    }
    _Wait(server->CommitEntityBatch(), &CMailMgrData::OnPendingCommittedCB);
}

void CMailMgrData::OnPendingCommittedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded())
        LoadMailsPage(m_currentPage);
    else
        _FailStart();
}

void CMailMgrData::LoadMailsPage(int page)
{
    // ReadPage only queues the operation, so the chain resumes after later UpdateOperations calls.
    _Wait(ReadPage(page), &CMailMgrData::OnStartPageCB);
}

void CMailMgrData::OnStartPageCB(CVexaLatentObject* latent)
{
    // Whether the page came or not, the chain goes on.
    _Forget(latent);
    CloneInternalMails();
}

// Copies each operator mail not handled before into the player's mailbox. The stored id is a
// high-water mark: with 7 stored and ids 5, 8, 8, 9 loaded, 5 is skipped, 8 is handled once and 9
// follows, so the new mark is 9.
void CMailMgrData::CloneInternalMails()
{
    const int now = CDataServices::Now();
    // An empty or non-numeric stored id gives -1 and is raised to 0, so all positive ids count as
    // new.
    long long last = std::max(0LL, IdNumber(m_lastInternalMailCloned));
    long long highest = last;
    const CGlobalConfig::SGameSettings* settings = Settings();
    // The fallback lifetime is 30 days (2592000 s), to which the extra seconds are added.
    const long long expireSeconds =
        static_cast<long long>(settings != nullptr ? settings->m_mailDefaultExpireSeconds : 2592000) +
        ExpireAdditionalSeconds();
    for (const CMailData* source : m_internalMails)
    {
        const long long id = IdNumber(source->m_id);
        highest = std::max(highest, id);
        if (id <= last)
            continue;
        // Moved on before the checks below, so expired, deleted and already copied mails count as
        // handled and are not looked at again.
        last = id;
        if ((source->m_validTo > 0 && source->m_validTo <= now) || source->m_deleted)
            continue;
        const bool copied = std::any_of(m_pageMails.begin(), m_pageMails.end(), [source](const CMailData* mail) {
            return mail->m_internalMailId == source->m_id;
        });
        if (copied)
            continue;
        CMailData::TMailDataInitInfo info;
        info.source = source;
        auto* copy = new CMailData();
        copy->Init(info);
        copy->m_internalMail = source;
        copy->m_internalMailId = source->m_id;
        const bool pending = now < source->m_validFrom;
        if (!pending)
            copy->m_date = now;
        copy->m_deliveryPending = pending;
        // The lifetime runs from validTo, else from validFrom, else from now. With the fallback
        // values, a validTo of 1700000000 gives 1700000000 + 2592000 + 86400 = 1702678400. The sum
        // is made in long long and capped at INT_MAX, because the field is an int.
        const long long base = source->m_validTo > 0 ? source->m_validTo : source->m_validFrom > 0 ? source->m_validFrom : now;
        copy->m_expireAt = static_cast<int>(std::min<long long>(INT_MAX, base + expireSeconds));
        // The copy starts as a new, unread and unclaimed mail of this player; its own id comes
        // from the server in OnCloneCreatedCB.
        copy->m_id.clear();
        copy->m_recipientId = CDataServices::GetLoggedUserId();
        copy->m_read = false;
        copy->m_claimed = false;
        copy->m_creatorId.clear();
        m_clonesToSend.push_back(copy);
    }
    // Never lower than what was stored: a pass without the operator mails must not copy them again later.
    m_nextInternalMailCloned = std::to_string(highest);
    if (!m_clonesToSend.empty())
    {
        DumpMailsToServer();
        return;
    }
    _AfterClones();
}

void CMailMgrData::DumpMailsToServer()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    CVexaStorageMgr* storage = _Storage();
    server->BeginEntityBatch();
    for (CMailData* copy : m_clonesToSend)
    {
        CVexaLatentObject* created = storage->CreateEntity(kEntityType, *copy, nullptr);
        // Lets OnCloneCreatedCB know which clone the new id belongs to, since all creations share
        // one callback.
        created->SetUserData(copy);
        _Wait(created, &CMailMgrData::OnCloneCreatedCB);
    }
    _Wait(server->CommitEntityBatch(), &CMailMgrData::OnClonesCommittedCB);
}

void CMailMgrData::OnCloneCreatedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    auto* copy = static_cast<CMailData*>(latent->GetUserData());
    // The clones may have been freed by a failed start in the meantime. The pointer is therefore
    // only compared with the list, and dereferenced when it is still there.
    if (latent->IsSucceeded() &&
        std::find(m_clonesToSend.begin(), m_clonesToSend.end(), copy) != m_clonesToSend.end())
        copy->m_id = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
}

void CMailMgrData::OnClonesCommittedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        _FailStart();
        return;
    }
    for (CMailData* copy : m_clonesToSend)
    {
        // Ownership passes to the page here. Clones still pending delivery are dropped from
        // memory, as a later start asks the server for them; those without an id cannot be
        // addressed.
        if (!copy->m_id.empty() && !copy->m_deliveryPending)
            m_pageMails.push_back(copy);
        else
            delete copy;
    }
    // A plain clear, as each mail has been moved or deleted above; FreeMails would delete mails
    // now on the page.
    m_clonesToSend.clear();
    _AfterClones();
}

void CMailMgrData::_AfterClones()
{
    // The mark is taken over only here, after the clones were committed or none were needed. A
    // failed commit goes to _FailStart instead, so the old mark stays and the next start copies
    // those mails again.
    if (m_nextInternalMailCloned != m_lastInternalMailCloned)
    {
        m_lastInternalMailCloned = m_nextInternalMailCloned;
        m_needsSave = true;
    }
    if (!m_giftsGranted.empty())
        CheckClaimedGifts();
    else
        CountUnreadMails();
}

void CMailMgrData::CheckClaimedGifts()
{
    m_claimCheck = 0;
    _NextClaimCheck();
}

// One id at a time: a claim whose mark did not reach the server is marked again; the id stays
// for the next start unless the mark is saved or the mail is gone.
void CMailMgrData::_NextClaimCheck()
{
    CVexaStorageMgr* storage = _Storage();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    while (m_claimCheck < m_giftsGranted.size())
    {
        m_claimCheckId = m_giftsGranted[m_claimCheck];
        CMailData* mail = FindMailByID(m_claimCheckId);
        if (mail != nullptr && mail->m_claimed)
        {
            // Removal moves the next id into the same index, so m_claimCheck stays put; it
            // advances only past ids that are kept. With a, b, c: a is removed, b is then at index
            // 0, its save fails, and index 1 gives c. Each step shortens the list or advances, so
            // the loop ends.
            _RemoveGranted(m_claimCheckId);
            continue;
        }
        if (mail != nullptr)
        {
            mail->m_claimed = true;
            const std::string text = RecordText(*mail);
            _Wait(storage->SaveEntity(kEntityType, m_claimCheckId, nullptr, &text), &CMailMgrData::OnClaimCheckSavedCB);
            return;
        }
        // The mail is not on the loaded page, so its record is fetched to see whether the mark was
        // stored.
        _Wait(server->GetEntity(kEntityType, m_claimCheckId), &CMailMgrData::OnClaimCheckLoadedCB);
        return;
    }
    CountUnreadMails();
}

void CMailMgrData::OnClaimCheckLoadedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        // A mail that is gone needs no mark; any other error keeps the id for the next start.
        if (latent->GetErrorCode() == kErrNotFound)
            _RemoveGranted(m_claimCheckId);
        else
            ++m_claimCheck;
        _NextClaimCheck();
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    cJSON* root = cJSON_ParseWithLength(reply.data(), reply.size());
    if (!cJSON_IsObject(root))
    {
        cJSON_Delete(root);
        ++m_claimCheck;
        _NextClaimCheck();
        return;
    }
    // A temporary copy, deleted once its record is written.
    CMailData* copy = _NewMail(root);
    cJSON_Delete(root);
    copy->m_inPage = false;
    // Read before the mark is set, because it decides whether a save is needed at all.
    const bool claimed = copy->m_claimed;
    copy->m_claimed = true;
    const std::string text = RecordText(*copy);
    delete copy;
    if (claimed)
    {
        _RemoveGranted(m_claimCheckId);
        _NextClaimCheck();
        return;
    }
    _Wait(_Storage()->SaveEntity(kEntityType, m_claimCheckId, nullptr, &text), &CMailMgrData::OnClaimCheckSavedCB);
}

void CMailMgrData::OnClaimCheckSavedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded() || latent->GetErrorCode() == kErrNotFound)
        _RemoveGranted(m_claimCheckId);
    else
        ++m_claimCheck;
    _NextClaimCheck();
}

void CMailMgrData::CountUnreadMails()
{
    TQueryBuilder query = TMailQueryBuilder::BaseQuery();
    // Narrows the shared filter to unread mails, so the number covers the whole mailbox and not
    // just the loaded page.
    query._Add("read", TQueryBuilder::TValue(false));
    _Wait(_Storage()->CountEntities(kEntityType, query.GetText()), &CMailMgrData::OnUnreadCountCB);
}

void CMailMgrData::OnUnreadCountCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        _FailStart();
        return;
    }
    m_unreadCount = std::max(0, static_cast<TVexaLatentResult<int>*>(latent)->GetResult());
    if (!m_readyRaised)
    {
        // Raised before the start result resolves, with the unread count already set for the
        // handlers.
        m_readyRaised = true;
        ms_events.mailboxReady(nullptr);
    }
    m_startResult.Resolve(true);
}
