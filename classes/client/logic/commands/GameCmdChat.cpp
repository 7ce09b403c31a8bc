/*
 * Runs the chat operations against the entity storage: finding, joining, creating and refreshing
 * rooms, posting to rooms and associations, and keeping private conversations. Each DoExecute
 * enters eStateWaiting, checks the managers it needs and normally starts a request whose callback
 * either ends the command or starts the next request. Callbacks fetch the managers and the current
 * room again, because these can change while a request is out. Where a save can be retried, the
 * stored entity is loaded over the local one, the change is made again and the save repeated, for
 * as long as m_retry allows.
 */
#include "logic/commands/GameCmdChat.h"

#include "data/AssocChatData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "logic/ChatMgr.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

namespace
{
const int kForbidden = 403;

std::string Universe()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetUniverse() : std::string();
}

std::string OwnMainDataId()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

// Text that does not parse gives a null tree, which cJSON reports as no array and accepts for
// deletion, so bad text is simply not a list.
bool IsList(const std::string& reply)
{
    cJSON* json = cJSON_Parse(reply.c_str());
    const bool list = cJSON_IsArray(json);
    cJSON_Delete(json);
    return list;
}

// The reference points into the latent object and is good only as long as that object lives. A
// latent without a text result gives the shared empty string.
const std::string& ReplyOf(const CVexaLatentObject* latent)
{
    static const std::string kNone;
    const auto* text = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    return text != nullptr ? text->GetResult() : kNone;
}

// Whether a creation was refused because the entity exists already.
bool IsCollision(int code)
{
    return code == GameCmd::kErrBackendDuplicate || code == GameCmd::kErrConflict;
}

// Paired with CommitBatch around requests that belong together. Without a server both do nothing.
void BeginBatch()
{
    if (VexaServer::CVexaServer* server = CDataServices::GetServer())
        server->BeginEntityBatch();
}

void CommitBatch()
{
    if (VexaServer::CVexaServer* server = CDataServices::GetServer())
        server->CommitEntityBatch();
}

// The search of the universe's open public rooms.
TVexaLatentResult<std::string>* FindOpenRooms(CVexaStorageMgr& storage)
{
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query._Add("open", VexaServer::TQueryBuilder::TValue(true));
    return GameCmd::FindEntities(storage, CChatData::kEntityType, query);
}

// Builds a log entry for a message already in the chat. The association is empty for a public
// room. Callers keep the entry in m_log, so it outlives the call that starts its creation.
std::unique_ptr<CChatLogData> LogOf(const CChatMsgData& message, const std::string& association)
{
    auto log = std::make_unique<CChatLogData>();
    CChatLogData::TChatLogDataInitInfo info;
    info.transient = true;
    info.message = &message;
    info.universe = Universe();
    info.association = association;
    log->Init(info);
    return log;
}
} // namespace

// --- base ------------------------------------------------------------------------------------

void CGameCmdChatBase::_FailPost(int code)
{
    // Only a 403 reaches the caller as its own code, and it also marks the player's main data as
    // blocked from chat. Other codes are reduced to kErrFailed.
    if (code != kForbidden)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (CMainData* main = data != nullptr ? data->GetMainData() : nullptr)
        main->SetChatBlocked(true);
    _Fail(kForbidden);
}

CVexaStorageMgr* CGameCmdChatBase::_Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

bool CGameCmdChatRefreshBase::Init(const TInitInfoBase& info)
{
    if (!CGameCmdChatBase::Init(info))
        return false;
    // An info of another type means a plain reload, without refreshing the timestamp.
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_refresh = own != nullptr && own->refresh;
    return true;
}

bool CGameCmdChatTextBase::Init(const TInitInfoBase& info)
{
    if (!CGameCmdChatBase::Init(info))
        return false;
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    // An info of another type leaves the text empty, which the sending commands refuse.
    m_text = own != nullptr ? own->text : std::string();
    m_log.reset();
    return true;
}

// --- rooms -----------------------------------------------------------------------------------

void CGameCmdFindChatRoom::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CVexaStorageMgr* storage = _Storage();
    if (storage == nullptr || CChatMgr::GetInstance() == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Wait(FindOpenRooms(*storage), &CGameCmdFindChatRoom::OnFoundCB);
}

void CGameCmdFindChatRoom::OnFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    CChatMgr* mgr = CChatMgr::GetInstance();
    if (latent->GetErrorCode() == GameCmd::kErrNothingFound)
    {
        // No open room: the manager makes one. Nothing to warn about.
        ChangeState(eStateFailed, GameCmd::kErrFailed);
        return;
    }
    // A reply that is no list counts as a failure, unlike the "nothing found" code above, which
    // ends the command without going through _Fail.
    if (!latent->IsSucceeded() || mgr == nullptr || !IsList(ReplyOf(latent)))
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    for (const GameCmd::SFoundEntity& found : GameCmd::FoundEntities(ReplyOf(latent)))
    {
        // Each room is allocated here and passes to the manager's list when it loads and has an
        // id; otherwise it is deleted at once. Later requests address the room by that id. The
        // command succeeds even if no entry was usable.
        auto* room = new CChatData();
        if (CVexaStorageMgr::LoadObjectFromText(*room, CGameObjectData::kTransientOwner, found.text) &&
            !room->GetId().empty())
            mgr->GetRooms().push_back(room);
        else
            delete room;
    }
    _Succeed();
}

void CGameCmdJoinChatRoom::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CChatMgr* mgr = CChatMgr::GetInstance();
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (mgr == nullptr || data == nullptr || mgr->GetRooms().empty() || _Storage() == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    m_room = mgr->GetRooms().front();
    // Made the current room before joining: the callbacks compare CurrentRoom() with m_room and
    // give up when they differ.
    data->SetChatData(m_room);
    _Join();
}

// Changes the local room and then saves it. It runs again after a conflict, because the reload
// brings in the stored room without this join. A refusal by JoinChat fails at once, with no retry.
// Callers must have set m_room and checked the storage.
void CGameCmdJoinChatRoom::_Join()
{
    if (!m_room->JoinChat())
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Wait(_Storage()->SaveEntity(CChatData::kEntityType, m_room->GetId(), m_room, nullptr),
          &CGameCmdJoinChatRoom::OnSavedCB);
}

void CGameCmdJoinChatRoom::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        _Succeed();
        return;
    }
    // m_room is used again only while it is still the current room; the pointer is not followed
    // once another room has taken its place.
    if (!m_retry.Retry(latent->GetErrorCode()) || CChatMgr::CurrentRoom() != m_room)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Wait(_Storage()->LoadEntity(CChatData::kEntityType, CGameObjectData::kTransientOwner, m_room->GetId(), m_room),
          &CGameCmdJoinChatRoom::OnReloadedCB);
}

void CGameCmdJoinChatRoom::OnReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded() || CChatMgr::CurrentRoom() != m_room)
        _Fail(GameCmd::kErrFailed);
    else
        _Join();
}

void CGameCmdInitializeAssocChat::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CVexaStorageMgr* storage = _Storage();
    // Sent, and its answer left alone.
    if (storage != nullptr)
        FindOpenRooms(*storage);
    // Joins the room that is already current instead of the first one found, then shares _Join and
    // its retry path.
    m_room = CChatMgr::CurrentRoom();
    if (storage == nullptr || m_room == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Join();
}

void CGameCmdCreateChatRoom::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    CVexaStorageMgr* storage = _Storage();
    if (data == nullptr || storage == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    m_room = new CChatData();
    CChatData::TChatDataInitInfo info;
    info.transient = true;
    info.universe = Universe();
    m_room->Init(info);
    // Joined before the entity is created, so the creation already carries the player and no
    // second save is needed.
    m_room->JoinChat();
    data->SetChatData(m_room);
    CVexaStorageMgr::SEntityPermissions permissions;
    // Joining and posting save the room entity from the player's own client, so write access is
    // given to all.
    permissions.m_readWrite = permissions.m_admin = {"ALL"};
    _Wait(storage->CreateEntity(CChatData::kEntityType, *m_room, &permissions), &CGameCmdCreateChatRoom::OnCreatedCB);
}

void CGameCmdCreateChatRoom::OnCreatedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded() || CChatMgr::CurrentRoom() != m_room)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    // A creation answers with the new entity's id. The room needs it because later loads and saves
    // go by GetId().
    m_cmdResult.id = ReplyOf(latent);
    m_room->SetId(m_cmdResult.id);
    // A new entity starts at version 1.
    m_room->UpdateVersionNumber(1);
    _Succeed();
}

// Reloads the current room in place. Without m_refresh the command ends there; with it, the
// timestamp is renewed and the room saved.
void CGameCmdUpdateChatRoom::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CChatData* room = CChatMgr::CurrentRoom();
    if (room == nullptr || _Storage() == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Wait(_Storage()->LoadEntity(CChatData::kEntityType, CGameObjectData::kTransientOwner, room->GetId(), room),
          &CGameCmdUpdateChatRoom::OnReloadedCB);
}

void CGameCmdUpdateChatRoom::OnReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    CChatData* room = CChatMgr::CurrentRoom();
    if (!latent->IsSucceeded() || room == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    if (!m_refresh)
    {
        _Succeed();
        return;
    }
    // Done after every reload, since a retry loads the stored room and with it the stored
    // timestamp.
    room->RefreshTimestamp();
    _Wait(_Storage()->SaveEntity(CChatData::kEntityType, room->GetId(), room, nullptr),
          &CGameCmdUpdateChatRoom::OnSavedCB);
}

void CGameCmdUpdateChatRoom::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    // The room is fetched before the result is judged, because a retry needs it; without a room a
    // failed save ends the command.
    CChatData* room = CChatMgr::CurrentRoom();
    if (latent->IsSucceeded())
        _Succeed();
    else if (room != nullptr && m_retry.Retry(latent->GetErrorCode()))
        _Wait(_Storage()->LoadEntity(CChatData::kEntityType, CGameObjectData::kTransientOwner, room->GetId(), room),
              &CGameCmdUpdateChatRoom::OnReloadedCB);
    else
        _Fail(GameCmd::kErrFailed);
}

void CGameCmdUpdateAssocChatRoom::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssocChatMgr* mgr = CAssocChatMgr::GetInstance();
    CAssocChatData* chat = mgr != nullptr ? mgr->GetChat() : nullptr;
    if (chat == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    // A copy, so the pointer given to the load does not depend on the object being loaded.
    const std::string id = chat->GetId();
    _Wait(chat->DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str()), &CGameCmdUpdateAssocChatRoom::OnReloadedCB);
}

void CGameCmdUpdateAssocChatRoom::OnReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    CAssocChatMgr* mgr = CAssocChatMgr::GetInstance();
    // Asked for again instead of being kept from DoExecute, as the player may have no association
    // chat by the time the answer comes.
    CAssocChatData* chat = mgr != nullptr ? mgr->GetChat() : nullptr;
    if (!latent->IsSucceeded() || chat == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    if (m_refresh)
        chat->RefreshTimestamp();
    _Succeed();
}

// --- sending ---------------------------------------------------------------------------------

void CGameCmdChatSendMessage::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    if (CChatMgr::CurrentRoom() == nullptr || _Storage() == nullptr || m_text.empty())
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Send(true);
}

// The first try passes true and retries pass false, so a message that needs several saves is still
// logged once. Expects a current room and storage, which DoExecute and OnReloadedCB check before
// calling.
void CGameCmdChatSendMessage::_Send(bool withLog)
{
    CChatData* room = CChatMgr::CurrentRoom();
    CVexaStorageMgr* storage = _Storage();
    BeginBatch();
    // Has to come before the save, which sends the room as it stands, and before LogOf, which
    // takes the last message of the room as the one just sent.
    room->SendChatMessage(m_text);
    _Wait(storage->SaveEntity(CChatData::kEntityType, room->GetId(), room, nullptr), &CGameCmdChatSendMessage::OnSavedCB);
    if (withLog)
    {
        m_log = LogOf(room->GetMessages().back(), std::string());
        // The command does not wait for this answer: the outcome depends on the room's save alone.
        storage->CreateEntity(CChatLogData::kEntityType, *m_log, nullptr);
    }
    CommitBatch();
}

void CGameCmdChatSendMessage::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    CChatData* room = CChatMgr::CurrentRoom();
    if (room == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    if (latent->IsSucceeded())
    {
        VexaLogger("INFO", "CGameCmdChatSendMessage: sent to room %s", room->GetId().c_str());
        if (CChatMgr* mgr = CChatMgr::GetInstance())
            mgr->UpdateChatMessages();
        _Succeed();
        return;
    }
    // Retry decides from the error code whether another attempt is allowed. Otherwise _FailPost
    // sees the original code, so that a 403 can block the chat.
    if (!m_retry.Retry(latent->GetErrorCode()))
    {
        _FailPost(latent->GetErrorCode());
        return;
    }
    // The room still holds the message of the failed save. Loading the stored room first lets
    // _Send append it to the current contents instead of adding it a second time.
    _Wait(_Storage()->LoadEntity(CChatData::kEntityType, CGameObjectData::kTransientOwner, room->GetId(), room),
          &CGameCmdChatSendMessage::OnReloadedCB);
}

void CGameCmdChatSendMessage::OnReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded() || CChatMgr::CurrentRoom() == nullptr)
        _Fail(GameCmd::kErrFailed);
    else
        _Send(false);
}

void CGameCmdAssocChatSendMessage::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssocChatMgr* mgr = CAssocChatMgr::GetInstance();
    if (mgr == nullptr || mgr->GetChat() == nullptr || _Storage() == nullptr || m_text.empty())
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Send(true);
}

// The message is added by _Apply, which SaveEntityApplying is given to call. LogOf reads the last
// message right afterwards, so _Apply has to run before that call returns. Unlike the room
// command, this one has no retry of its own: a failed save goes straight to _FailPost.
void CGameCmdAssocChatSendMessage::_Send(bool withLog)
{
    CAssocChatData* chat = CAssocChatMgr::GetInstance()->GetChat();
    BeginBatch();
    _Wait(chat->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CGameCmdAssocChatSendMessage::_Apply)),
          &CGameCmdAssocChatSendMessage::OnSavedCB);
    if (withLog)
    {
        m_log = LogOf(chat->GetMessages().back(), chat->GetId());
        _Storage()->CreateEntity(CChatLogData::kEntityType, *m_log, nullptr);
    }
    CommitBatch();
}

bool CGameCmdAssocChatSendMessage::_Apply(CSharedEntityData* entity)
{
    auto* chat = dynamic_cast<CAssocChatData*>(entity);
    if (chat == nullptr)
        return false;
    chat->SendChatMessage(m_text);
    return true;
}

void CGameCmdAssocChatSendMessage::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    CAssocChatMgr* mgr = CAssocChatMgr::GetInstance();
    if (!latent->IsSucceeded() || mgr == nullptr || mgr->GetChat() == nullptr)
    {
        _FailPost(latent->GetErrorCode());
        return;
    }
    VexaLogger("INFO", "CGameCmdAssocChatSendMessage: sent to association %s", mgr->GetChat()->GetId().c_str());
    mgr->UpdateChatMessages();
    _Succeed();
}

// --- private conversations -------------------------------------------------------------------

CGameCmdChatSendPrivateMessage::~CGameCmdChatSendPrivateMessage()
{
    // While m_held is false the conversation belongs to this command; once it is true the private
    // chat manager has it and it must not be deleted here.
    if (!m_held)
        delete m_chat;
}

bool CGameCmdChatSendPrivateMessage::Init(const TInitInfoBase& info)
{
    if (!CGameCmdChatBase::Init(info))
        return false;
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_nick = own != nullptr ? own->nick : std::string();
    m_text = own != nullptr ? own->text : std::string();
    return true;
}

void CGameCmdChatSendPrivateMessage::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CVexaStorageMgr* storage = _Storage();
    if (storage == nullptr || CPrivateChatMgr::GetInstance() == nullptr || m_nick.empty() || m_text.empty())
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    // The recipient is known only by nick, so the shared profile is looked up first, within the
    // player's universe.
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query._Add("nick", VexaServer::TQueryBuilder::TValue(m_nick));
    _Wait(GameCmd::FindEntities(*storage, "sharedProfile", query), &CGameCmdChatSendPrivateMessage::OnProfileFoundCB);
}

void CGameCmdChatSendPrivateMessage::OnProfileFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    const std::vector<GameCmd::SFoundEntity> found =
        latent->IsSucceeded() ? GameCmd::FoundEntities(ReplyOf(latent)) : std::vector<GameCmd::SFoundEntity>();
    // The nick has to match exactly one profile: with none or several there is no telling who is
    // meant. The user id is required as well, since a new conversation grants its permissions by
    // user id.
    if (found.size() != 1 || found.front().userId.empty())
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    m_profile = std::make_unique<CSharedProfileData>();
    if (!CVexaStorageMgr::LoadObjectFromText(*m_profile, CGameObjectData::kTransientOwner, found.front().text))
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    m_peerId = found.front().id;
    m_peerUserId = found.front().userId;
    // Compared with the player's own main data id, so nobody opens a conversation with themselves.
    if (m_peerId.empty() || m_peerId == OwnMainDataId())
    {
        m_profile.reset();
        _Fail(GameCmd::kErrFailed);
        return;
    }
    // A conversation the manager already holds is sent on directly. Otherwise the server is
    // searched, and one is created only if the search finds nothing.
    m_chat = CPrivateChatMgr::GetInstance()->GetPrivateChatData(m_peerId);
    m_held = m_chat != nullptr;
    if (m_held)
        _Send();
    else
        _Search();
}

// The query names the two ids in one order only, so it relies on OrderPair giving both players the
// same order. m_searches counts the rounds and bounds the loop between searching and colliding in
// OnCreatedCB.
void CGameCmdChatSendPrivateMessage::_Search()
{
    ++m_searches;
    std::string user1, user2;
    CPrivateChatData::OrderPair(m_peerId, OwnMainDataId(), user1, user2);
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query._Add("user1MaindataID", VexaServer::TQueryBuilder::TValue(user1));
    query._Add("user2MaindataID", VexaServer::TQueryBuilder::TValue(user2));
    _Wait(GameCmd::FindEntities(*_Storage(), CPrivateChatData::kEntityType, query),
          &CGameCmdChatSendPrivateMessage::OnChatFoundCB);
}

void CGameCmdChatSendPrivateMessage::OnChatFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    // Only the "nothing found" code leads to a creation. Any other error fails, because a
    // conversation might exist that the search could not report.
    if (!latent->IsSucceeded())
    {
        if (latent->GetErrorCode() == GameCmd::kErrNothingFound)
            _Create();
        else
            _Fail(GameCmd::kErrFailed);
        return;
    }
    const std::vector<GameCmd::SFoundEntity> found = GameCmd::FoundEntities(ReplyOf(latent));
    // Several conversations for one pair are refused instead of picking one.
    if (found.size() != 1)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    m_chat = new CPrivateChatData();
    if (!CVexaStorageMgr::LoadObjectFromText(*m_chat, CGameObjectData::kTransientOwner, found.front().text))
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Send();
}

void CGameCmdChatSendPrivateMessage::_Create()
{
    // Drops the conversation left by an earlier refused creation; on the first pass the pointer is
    // null. The manager's conversations never get here, because a held one goes straight to _Send.
    delete m_chat;
    m_chat = new CPrivateChatData();
    CPrivateChatData::TChatDataInitInfo info;
    info.transient = true;
    info.universe = Universe();
    info.mainDataId1 = OwnMainDataId();
    info.mainDataId2 = m_peerId;
    m_chat->Init(info);
    // The text travels inside the new entity, so a successful creation needs no further save.
    m_chat->AppendChatMessage(m_text);
    CVexaStorageMgr::SEntityPermissions permissions;
    // Only the two participants get access. These are user ids, whereas the conversation itself
    // names its players by main data id.
    permissions.m_read = permissions.m_readWrite = permissions.m_admin = {CDataServices::GetLoggedUserId(),
                                                                           m_peerUserId};
    _Wait(_Storage()->CreateEntity(CPrivateChatData::kEntityType, *m_chat, &permissions),
          &CGameCmdChatSendPrivateMessage::OnCreatedCB);
}

// On a collision the search is repeated to find the conversation the other side made. The first
// search counts as 1 and the test is "at most", so a limit of 3 would allow 4 searches before the
// collision is reported as a failure.
void CGameCmdChatSendPrivateMessage::OnCreatedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        m_chat->SetId(ReplyOf(latent));
        m_chat->UpdateVersionNumber(1);
        _Done();
        return;
    }
    // Another client made the pair's conversation meanwhile: send on that one.
    if (IsCollision(latent->GetErrorCode()) && m_searches <= GameCmd::kMaxConflictRetries)
        _Search();
    else
        _FailPost(latent->GetErrorCode());
}

// Runs for the first try and again after each reload, which is why the text is appended here and
// not in DoExecute.
void CGameCmdChatSendPrivateMessage::_Send()
{
    m_chat->AppendChatMessage(m_text);
    _Wait(_Storage()->SaveEntity(CPrivateChatData::kEntityType, m_chat->GetId(), m_chat, nullptr),
          &CGameCmdChatSendPrivateMessage::OnSavedCB);
}

void CGameCmdChatSendPrivateMessage::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        _Done();
        return;
    }
    if (!m_retry.Retry(latent->GetErrorCode()))
    {
        _FailPost(latent->GetErrorCode());
        return;
    }
    // Brings in the messages stored meanwhile, so the next save builds on them and the text is not
    // appended twice.
    _Wait(_Storage()->LoadEntity(CPrivateChatData::kEntityType, CGameObjectData::kTransientOwner, m_chat->GetId(),
                                 m_chat),
          &CGameCmdChatSendPrivateMessage::OnReloadedCB);
}

void CGameCmdChatSendPrivateMessage::OnReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
        _Send();
    else
        _Fail(GameCmd::kErrFailed);
}

// Hands over ownership: the conversation goes to the manager unless it came from there, and m_held
// then keeps the destructor from deleting it. The profile loaded at the start is released to the
// conversation.
void CGameCmdChatSendPrivateMessage::_Done()
{
    CPrivateChatMgr* mgr = CPrivateChatMgr::GetInstance();
    if (mgr == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    if (!m_held)
    {
        mgr->ReplaceChatData(m_chat);
        m_held = true;
    }
    m_chat->SetPeerProfile(m_profile.release());
    _Succeed();
}

CGameCmdFindPrivateChats::~CGameCmdFindPrivateChats() = default;

void CGameCmdFindPrivateChats::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CVexaStorageMgr* storage = _Storage();
    const std::string own = OwnMainDataId();
    // An empty own id is refused because it could not identify the player's conversations in the
    // query.
    if (storage == nullptr || CPrivateChatMgr::GetInstance() == nullptr || own.empty())
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    // The player can stand on either side of a pair, so both fields are searched and joined with
    // OR.
    VexaServer::TQueryBuilder first, second;
    first._Add("user1MaindataID", VexaServer::TQueryBuilder::TValue(own));
    second._Add("user2MaindataID", VexaServer::TQueryBuilder::TValue(own));
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query.OR(first, second);
    _Wait(GameCmd::FindEntities(*storage, CPrivateChatData::kEntityType, query), &CGameCmdFindPrivateChats::OnFoundCB);
}

void CGameCmdFindPrivateChats::OnFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    CPrivateChatMgr* mgr = CPrivateChatMgr::GetInstance();
    if (!latent->IsSucceeded())
    {
        // Having no conversations is a normal result and succeeds.
        if (latent->GetErrorCode() == GameCmd::kErrNothingFound)
            _Succeed();
        else
            _Fail(GameCmd::kErrFailed);
        return;
    }
    if (mgr == nullptr || !IsList(ReplyOf(latent)))
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    const std::string own = OwnMainDataId();
    std::vector<std::pair<CPrivateChatData*, std::string>> loads;
    for (const GameCmd::SFoundEntity& found : GameCmd::FoundEntities(ReplyOf(latent)))
    {
        auto* chat = new CPrivateChatData();
        // Entries that do not load or do not name the player are dropped. PeerOf below needs the
        // player to be one of the two.
        if (!CVexaStorageMgr::LoadObjectFromText(*chat, CGameObjectData::kTransientOwner, found.text) ||
            (chat->GetUser1() != own && chat->GetUser2() != own))
        {
            delete chat;
            continue;
        }
        mgr->ReplaceChatData(chat);
        // An empty profile is attached now and filled later by the load, which writes straight
        // into it through GetPeerProfile().
        auto* profile = new CSharedProfileData();
        chat->SetPeerProfile(profile);
        loads.emplace_back(chat, chat->PeerOf(own));
    }
    CVexaStorageMgr* storage = _Storage();
    if (loads.empty() || storage == nullptr)
    {
        _Succeed();
        return;
    }
    BeginBatch();
    // Set to the full count before any request starts, because an answer may arrive while the loop
    // is still running and counts down from it.
    m_out = static_cast<int>(loads.size());
    for (const auto& load : loads)
        storage
            ->LoadEntity("sharedProfile", CGameObjectData::kTransientOwner, load.second, load.first->GetPeerProfile())
            ->AddOnReadyDelegate(this, &CGameCmdFindPrivateChats::OnProfileCB);
    CommitBatch();
    // Until this is set _Finish does nothing. With two loads both answered inside the loop, m_out
    // is already 0 and no callback is left, so the call below is the one that ends the command.
    m_committed = true;
    _Finish();
}

// Counts one answer. A single failure makes the whole command fail, but only after the last
// answer, so no load is still out when it ends.
void CGameCmdFindPrivateChats::OnProfileCB(CVexaLatentObject* latent)
{
    --m_out;
    m_failed = m_failed || !latent->IsSucceeded();
    _Finish();
}

void CGameCmdFindPrivateChats::_Finish()
{
    // The state test keeps the command from ending twice, as both OnProfileCB and OnFoundCB call
    // this.
    if (!m_committed || m_out > 0 || GetState() != eStateWaiting)
        return;
    if (m_failed)
        _Fail(GameCmd::kErrFailed);
    else
        _Succeed();
}

bool CGameCmdGetPrivateChat::Init(const TInitInfoBase& info)
{
    if (!CGameCmdChatBase::Init(info))
        return false;
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    // An info of another type leaves the id empty; it is not checked here but passed on to the
    // manager.
    m_mainDataId = own != nullptr ? own->mainDataId : std::string();
    return true;
}

void CGameCmdGetPrivateChat::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CPrivateChatMgr* mgr = CPrivateChatMgr::GetInstance();
    if (mgr == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    _Wait(mgr->GetPrivateChatDataFromServer(m_mainDataId), &CGameCmdGetPrivateChat::OnLoadedCB);
}

void CGameCmdGetPrivateChat::OnLoadedCB(CVexaLatentObject* latent)
{
    _Answered();
    // The conversation comes as a typed result. A success of any other type has nothing to return
    // and is failed.
    const auto* loaded = dynamic_cast<const TVexaLatentResult<CPrivateChatData*>*>(latent);
    if (!latent->IsSucceeded() || loaded == nullptr)
    {
        _Fail(GameCmd::kErrFailed);
        return;
    }
    // Filled before _Succeed, so the result is complete when the state changes.
    m_cmdResult.chat = loaded->GetResult();
    _Succeed();
}
