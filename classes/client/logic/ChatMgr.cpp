/*
 * Runs a general chat room, the association's room and private conversations. The two room
 * managers share a base whose Tick counts down to an update, runs it as a command and appends the
 * new lines of the room's record to the shown list; the derived classes supply the record and the
 * commands. Requests are asynchronous: a latent result gets a callback and is kept in m_waits
 * while pending, and the callback starts the next step or resolves the result the caller was
 * given. End takes the callbacks off the waiting results. The private chat manager works on
 * request and looks its records up by pair of users.
 */
#include "logic/ChatMgr.h"

#include "data/AssocChatData.h"
#include "data/AssociationMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdChat.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <string>

namespace
{
const CGlobalConfig::SGameSettings* Settings()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? &config->GetGameSettings() : nullptr;
}

int TicksInside()
{
    const auto* s = Settings();
    return s != nullptr ? s->m_chat_ticksToUpdateInside : 5;
}

int TicksOutside()
{
    const auto* s = Settings();
    return s != nullptr ? s->m_chat_ticksToUpdateOutside : 20;
}

std::string PlayerAssocID()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CAssociationMgrData* associations = world != nullptr ? world->GetAssociationMgrData() : nullptr;
    return associations != nullptr ? associations->GetAssociationID() : std::string();
}

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

// A missing command manager yields the shared failed result (-1) instead of null, so callers
// handle it through the same callback path as a command that failed.
template <class T> CGameCommand::TResult* Run(const CGameCommand::TInitInfoBase& info)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    return commands != nullptr ? commands->RunCommand<T>(info) : CGameCommand::TResult::FailedResult(-1);
}

// Clears the static pointer only if it still names this object. If a second manager was
// constructed meanwhile, it has taken the pointer over, and destroying the first must not
// unregister it.
template <class T> void Leave(T*& instance, T* self)
{
    if (instance == self)
        instance = nullptr;
}
} // namespace

// --- CChatRoomMgr ----------------------------------------------------------------------------

CChatRoomMgr::TCityShownQuery CChatRoomMgr::ms_cityShown = nullptr;

CChatRoomMgr::~CChatRoomMgr()
{
    CChatRoomMgr::End();
}

bool CChatRoomMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    EnableTick(true);
    m_intensive = false;
    m_refreshTicks = ChatLines::TicksToRefresh();
    m_updateTicks = TicksOutside();
    return true;
}

void CChatRoomMgr::End()
{
    // The listed results belong to others and may finish after this object has ended, so the
    // delegates come off before the list is emptied.
    for (CVexaLatentObject* wait : m_waits)
        wait->RemoveOnReadyDelegatesOf(this);
    m_waits.clear();
    m_pUpdating = nullptr;
    m_messages.clear();
    m_dropped = 0;
    CGameObject::End();
}

// The result is listed before the delegate is added, so that _Forget in the callback can find it.
// A result that is already finished is not listed, as End has nothing to detach from it.
void CChatRoomMgr::_Wait(CVexaLatentObject* latent, void (CChatRoomMgr::*cb)(CVexaLatentObject*))
{
    if (latent->IsPending())
        m_waits.push_back(latent);
    latent->AddOnReadyDelegate(this, cb);
}

void CChatRoomMgr::_Forget(CVexaLatentObject* latent)
{
    m_waits.erase(std::remove(m_waits.begin(), m_waits.end(), latent), m_waits.end());
}

// The update countdown starts afresh on each call, the refresh countdown only once it has run out.
// Frequent updates therefore do not push the refresh back: with 3 refresh ticks left, a reset
// leaves them at 3.
void CChatRoomMgr::ResetTimers()
{
    m_updateTicks = m_intensive ? TicksInside() : TicksOutside();
    if (m_refreshTicks < 1)
        m_refreshTicks = ChatLines::TicksToRefresh();
}

void CChatRoomMgr::IntensiveUpdate(bool on)
{
    // Repeating the current mode must not restart the countdown, or a caller that sets it often
    // would keep putting the update off.
    if (on == m_intensive)
        return;
    m_intensive = on;
    ResetTimers();
}

void CChatRoomMgr::Tick()
{
    // Both counters run even while nothing is shown, and the update counter may fall far below 1.
    // Starting from the fallback of 20, it stands at -30 after 50 hidden ticks, so the first tick
    // with the city shown updates at once.
    --m_updateTicks;
    --m_refreshTicks;
    const bool shown = m_intensive || (ms_cityShown != nullptr && ms_cityShown());
    if (!shown || m_updateTicks >= 1)
        return;
    // UpdateChat looks at whether the refresh countdown has run out, so it has to come before
    // ResetTimers, which fills that countdown again.
    UpdateChat();
    ResetTimers();
}

void CChatRoomMgr::UpdateChat()
{
    if (m_pUpdating != nullptr)
        return;
    CVexaLatentObject* latent = _RunUpdate(m_refreshTicks < 1);
    // Set before the delegate is added, because OnUpdatedCB clears it. A pointer left on a
    // finished update would make UpdateChat return early from then on.
    if (latent->IsPending())
        m_pUpdating = latent;
    _Wait(latent, &CChatRoomMgr::OnUpdatedCB);
}

void CChatRoomMgr::OnUpdatedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    m_pUpdating = nullptr;
    if (latent->IsSucceeded())
        UpdateChatMessages();
}

CVexaLatentObject* CChatRoomMgr::SendChatMessage(const std::string& text)
{
    CVexaLatentObject* latent = _RunSend(text);
    _Wait(latent, &CChatRoomMgr::OnSentCB);
    return latent;
}

void CChatRoomMgr::OnSentCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded())
        ResetTimers();
}

// Appends only what the shown list lacks; a null or empty source leaves the list as it is. The
// last shown line is searched for from the newest end, and base() of a reverse hit is the line
// after it: with A B C D in the room and B shown last, C and D are added. With D shown last, start
// is the end and nothing is added.
void CChatRoomMgr::UpdateChatMessages()
{
    const std::vector<CChatMsgData>* source = _Source();
    if (source == nullptr || source->empty())
        return;
    auto start = source->begin();
    if (!m_messages.empty())
    {
        const CChatMsgData& last = m_messages.back();
        auto found = std::find_if(source->rbegin(), source->rend(),
                                  [&](const CChatMsgData& message) { return _SameLine(message, last); });
        // When the line is gone, times decide: with the last shown line at time 100 and the room
        // holding lines at 105 and 110, both are added. If none is newer, start is the end and the
        // insert adds nothing.
        if (found != source->rend())
            start = found.base();
        else
            // The last shown line rotated out of the room: only what is newer than it is new.
            start = std::find_if(source->begin(), source->end(),
                                 [&](const CChatMsgData& message) { return message.GetTime() > last.GetTime(); });
    }
    m_messages.insert(m_messages.end(), start, source->end());
    // The size before the cap gives the number of lines it cut: if 103 lines become 100, m_dropped
    // grows by 3. The total runs on until End sets it back to 0.
    const size_t before = m_messages.size();
    ChatLines::Cap(m_messages);
    m_dropped += static_cast<int>(before - m_messages.size());
}

// --- CChatMgr --------------------------------------------------------------------------------

TVexaEvent<void> CChatMgr::ms_events;
CChatMgr* CChatMgr::ms_pInstance = nullptr;

CChatMgr::CChatMgr()
{
    ms_pInstance = this;
}

CChatMgr::~CChatMgr()
{
    CChatMgr::End();
    Leave(ms_pInstance, this);
}

void CChatMgr::End()
{
    _ClearRooms();
    m_startResult.End();
    m_started = false;
    CChatRoomMgr::End();
}

CChatData* CChatMgr::CurrentRoom()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetChatData() : nullptr;
}

void CChatMgr::_ClearRooms()
{
    while (!m_rooms.empty())
        RemoveChatRoom();
}

void CChatMgr::RemoveChatRoom()
{
    if (m_rooms.empty())
        return;
    CChatData* room = m_rooms.front();
    m_rooms.pop_front();
    // A refused join left it as the current room: the data manager owns it then.
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    // Deleting the current room here would leave the data manager with a dangling pointer, so that
    // room is released through the data manager instead.
    if (data != nullptr && data->GetChatData() == room)
        data->SetChatData(nullptr);
    else
        delete room;
}

CVexaLatentResult* CChatMgr::StartChat()
{
    if (!IsInitialised() || m_startResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_startResult.Init();
    // Candidates of an earlier start go before the search, so that OnFoundCB does not take them
    // for rooms just found.
    _ClearRooms();
    _WaitFor(Run<CGameCmdFindChatRoom>(CGameCommand::TInitInfoBase()), &CChatMgr::OnFoundCB);
    return &m_startResult;
}

void CChatMgr::OnFoundCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded() && !m_rooms.empty())
        TryJoinChat();
    else
        CreateChat();
}

void CChatMgr::TryJoinChat()
{
    _WaitFor(Run<CGameCmdJoinChatRoom>(CGameCommand::TInitInfoBase()), &CChatMgr::OnJoinedCB);
}

// A refused room is dropped and the next one tried, until the empty list leads to a room being
// created. If R1 and R2 both refuse, R1 is removed and R2 tried, then R2 is removed and CreateChat
// runs. m_startResult stays pending throughout.
void CChatMgr::OnJoinedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        RemoveChatRoom();
        if (m_rooms.empty())
            CreateChat();
        else
            TryJoinChat();
        return;
    }
    UpdateChatMessages();
    // The front room is the current chat now.
    m_rooms.pop_front();
    // The joined room has to be off the list by now: RemoveChatRoom would recognise it as the
    // current one and take it away from the data manager. What remains are unused candidates,
    // which are deleted.
    _ClearRooms();
    _Joined();
    ms_events(nullptr);
}

void CChatMgr::CreateChat()
{
    _WaitFor(Run<CGameCmdCreateChatRoom>(CGameCommand::TInitInfoBase()), &CChatMgr::OnCreatedCB);
}

void CChatMgr::OnCreatedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    // Creating a room is the last step of the chain, so its failure ends the whole start with -1,
    // whatever code the command gave.
    if (!latent->IsSucceeded())
    {
        m_startResult.Resolve(false, -1);
        return;
    }
    UpdateChatMessages();
    _Joined();
}

void CChatMgr::_Joined()
{
    const CChatData* room = CurrentRoom();
    VexaLogger("INFO", "CChatMgr: joined room %s (%d users)", room != nullptr ? room->GetId().c_str() : "",
               room != nullptr ? room->GetNumUsers() : 0);
    // Set before the result resolves, so that whoever waits on the result already finds the chat
    // started.
    m_started = true;
    m_startResult.Resolve(true);
}

const std::vector<CChatMsgData>* CChatMgr::_Source() const
{
    const CChatData* room = CurrentRoom();
    return room != nullptr ? &room->GetMessages() : nullptr;
}

CVexaLatentObject* CChatMgr::_RunUpdate(bool refresh)
{
    CGameCmdUpdateChatRoom::TInitInfo info;
    info.refresh = refresh;
    return Run<CGameCmdUpdateChatRoom>(info);
}

CVexaLatentObject* CChatMgr::_RunSend(const std::string& text)
{
    CGameCmdChatSendMessage::TInitInfo info;
    info.text = text;
    return Run<CGameCmdChatSendMessage>(info);
}

// --- CAssocChatMgr ---------------------------------------------------------------------------

TVexaEvent<void> CAssocChatMgr::ms_events;
CAssocChatMgr* CAssocChatMgr::ms_pInstance = nullptr;

CAssocChatMgr::CAssocChatMgr()
{
    ms_pInstance = this;
}

CAssocChatMgr::~CAssocChatMgr()
{
    CAssocChatMgr::End();
    Leave(ms_pInstance, this);
}

void CAssocChatMgr::FillPermissions(VexaServer::CVexaServer::SEntityPermissions& permissions)
{
    permissions.m_read = permissions.m_readWrite = permissions.m_admin = {"ALL"};
}

void CAssocChatMgr::End()
{
    // The base goes first because it touches the waiting results, and one of them may belong to
    // the record in m_pLoading, which is deleted below.
    CChatRoomMgr::End();
    if (CVexaStorageMgr* storage = Storage())
    {
        storage->ForgetObject(m_chat);
        storage->ForgetObject(m_pLoading);
    }
    delete m_chat;
    m_chat = nullptr;
    delete m_pLoading;
    m_pLoading = nullptr;
    m_startResult.End();
}

const std::vector<CChatMsgData>* CAssocChatMgr::_Source() const
{
    return m_chat != nullptr ? &m_chat->GetMessages() : nullptr;
}

CVexaLatentObject* CAssocChatMgr::_RunUpdate(bool refresh)
{
    CGameCmdUpdateAssocChatRoom::TInitInfo info;
    info.refresh = refresh;
    return Run<CGameCmdUpdateAssocChatRoom>(info);
}

CVexaLatentObject* CAssocChatMgr::_RunSend(const std::string& text)
{
    CGameCmdAssocChatSendMessage::TInitInfo info;
    info.text = text;
    return Run<CGameCmdAssocChatSendMessage>(info);
}

CVexaLatentResult* CAssocChatMgr::StartChat()
{
    if (!IsInitialised() || m_startResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_startResult.Init();
    const std::string id = PlayerAssocID();
    // m_pLoading is the single slot for a record in transit, shared by starting, creating,
    // deleting and setting rights. While it is taken the start fails with -1, since overwriting
    // the pointer would lose a record whose request is still out.
    if (id.empty() || m_pLoading != nullptr)
    {
        m_startResult.Resolve(false, -1);
        return &m_startResult;
    }
    m_pLoading = new CAssocChatData();
    _WaitFor(m_pLoading->DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str()), &CAssocChatMgr::OnLoadedCB);
    return &m_startResult;
}

void CAssocChatMgr::OnLoadedCB(CVexaLatentObject* latent)
{
    int code = 0;
    if (!_TakeLoaded(latent, code))
    {
        // 404 means that the association has no chat entity yet, so one is created and the start
        // goes on in OnStartCreatedCB. This relies on _TakeLoaded having emptied m_pLoading
        // already, as CreateAssocChatEntity refuses to run while the slot is taken.
        if (code == 404)
            _WaitFor(CreateAssocChatEntity(), &CAssocChatMgr::OnStartCreatedCB);
        else
            m_startResult.Resolve(false, -1);
        return;
    }
    _ClearShown();
    UpdateChatMessages();
    VexaLogger("INFO", "CAssocChatMgr: joined the chat of association %s", m_chat->GetId().c_str());
    ms_events(nullptr);
    m_startResult.Resolve(true);
}

// Empties the m_pLoading slot: a loaded record replaces m_chat, a failed one is destroyed. When
// this returns false the latent has gone with its record, so callers go by code and must not touch
// the latent again.
bool CAssocChatMgr::_TakeLoaded(CVexaLatentObject* latent, int& code)
{
    _Forget(latent);
    // The result is the loading record's own: read it before the record goes.
    code = latent->GetErrorCode();
    if (!latent->IsSucceeded())
    {
        delete m_pLoading;
        m_pLoading = nullptr;
        return false;
    }
    delete m_chat;
    m_chat = m_pLoading;
    m_pLoading = nullptr;
    return true;
}

void CAssocChatMgr::OnStartCreatedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    m_startResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

CVexaLatentResult* CAssocChatMgr::CreateAssocChatEntity()
{
    if (m_createResult.IsPending() || m_pLoading != nullptr)
        return CVexaLatentResult::FailedResult(-1);
    m_createResult.Init();
    const std::string id = PlayerAssocID();
    if (id.empty())
    {
        m_createResult.Resolve(false, -1);
        return &m_createResult;
    }
    // The old record and its shown lines go before the request is sent, so a failed creation
    // leaves no chat held.
    delete m_chat;
    m_chat = nullptr;
    _ClearShown();
    m_pLoading = new CAssocChatData();
    CAssocChatData::TAssocChatDataInitInfo info;
    info.transient = true;
    info.id = id;
    VexaServer::CVexaServer::SEntityPermissions permissions;
    FillPermissions(permissions);
    _WaitFor(m_pLoading->DoCreateEntity(info, &permissions), &CAssocChatMgr::OnCreatedCB);
    return &m_createResult;
}

void CAssocChatMgr::OnCreatedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        delete m_pLoading;
        m_pLoading = nullptr;
        m_createResult.Resolve(false, -1);
        return;
    }
    m_chat = m_pLoading;
    m_pLoading = nullptr;
    UpdateChatMessages();
    ms_events(nullptr);
    m_createResult.Resolve(true);
}

// Deleting needs the entity's version, which a held record supplies. m_chat may belong to another
// association, hence the comparison of ids; if it does, or none is held, the record is loaded
// first and becomes m_chat. A player without an association has nothing to delete, which counts as
// success.
CVexaLatentResult* CAssocChatMgr::DeleteAssocChatEntity()
{
    if (m_deleteResult.IsPending() || m_pLoading != nullptr)
        return CVexaLatentResult::FailedResult(-1);
    m_deleteResult.Init();
    const std::string id = PlayerAssocID();
    if (id.empty())
    {
        m_deleteResult.Resolve(true);
        return &m_deleteResult;
    }
    // Tested up front because _Delete uses the storage directly.
    if (Storage() == nullptr)
    {
        m_deleteResult.Resolve(false, -1);
        return &m_deleteResult;
    }
    if (m_chat != nullptr && m_chat->GetId() == id)
    {
        _Delete();
        return &m_deleteResult;
    }
    // No record held: its version comes from the backend first (404 when it is gone).
    m_pLoading = new CAssocChatData();
    _WaitFor(m_pLoading->DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str()), &CAssocChatMgr::OnLoadedForDeleteCB);
    return &m_deleteResult;
}

void CAssocChatMgr::OnLoadedForDeleteCB(CVexaLatentObject* latent)
{
    int code = 0;
    if (_TakeLoaded(latent, code))
        _Delete();
    else
        m_deleteResult.Resolve(false, code == 404 ? 404 : -1);
}

void CAssocChatMgr::_Delete()
{
    _WaitFor(Storage()->DeleteEntity(CAssocChatData::kEntityType, m_chat->GetId(), std::to_string(m_chat->GetVersion())),
             &CAssocChatMgr::OnDeletedCB);
}

void CAssocChatMgr::OnDeletedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded())
    {
        delete m_chat;
        m_chat = nullptr;
        _ClearShown();
        m_deleteResult.Resolve(true);
        return;
    }
    // 404 and 409 reach the caller as they are and other codes become -1, so a 500 is reported as
    // -1. After a failure the record and the shown lines stay in place.
    const int code = latent->GetErrorCode();
    m_deleteResult.Resolve(false, code == 404 || code == 409 ? code : -1);
}

CVexaLatentResult* CAssocChatMgr::RefreshEntityPermissions()
{
    if (m_permissionsResult.IsPending() || m_pLoading != nullptr)
        return CVexaLatentResult::FailedResult(-1);
    m_permissionsResult.Init();
    const std::string id = PlayerAssocID();
    if (id.empty())
    {
        m_permissionsResult.Resolve(false, -1);
        return &m_permissionsResult;
    }
    if (m_chat != nullptr && m_chat->GetId() == id)
    {
        _SetPermissions();
        return &m_permissionsResult;
    }
    // Not held yet: loaded first; a chat that does not exist has no rights to set.
    m_pLoading = new CAssocChatData();
    _WaitFor(m_pLoading->DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str()), &CAssocChatMgr::OnLoadedForRightsCB);
    return &m_permissionsResult;
}

// A missing entity counts as done: 404 resolves as success with code 0, while another load error
// resolves as failure with -1.
void CAssocChatMgr::OnLoadedForRightsCB(CVexaLatentObject* latent)
{
    int code = 0;
    if (_TakeLoaded(latent, code))
        _SetPermissions();
    else
        m_permissionsResult.Resolve(code == 404, code == 404 ? 0 : -1);
}

void CAssocChatMgr::_SetPermissions()
{
    // The storage is looked up and tested here because neither path into this method has done so.
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        m_permissionsResult.Resolve(false, -1);
        return;
    }
    VexaServer::CVexaServer::SEntityPermissions permissions;
    FillPermissions(permissions);
    _WaitFor(storage->SetEntityPermissions(CAssocChatData::kEntityType, m_chat->GetId(), m_chat, &permissions,
                                           std::to_string(m_chat->GetVersion())),
             &CAssocChatMgr::OnPermissionsCB);
}

void CAssocChatMgr::OnPermissionsCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    m_permissionsResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

// --- CPrivateChatMgr -------------------------------------------------------------------------

CPrivateChatMgr* CPrivateChatMgr::ms_pInstance = nullptr;

CPrivateChatMgr::CPrivateChatMgr()
{
    ms_pInstance = this;
}

CPrivateChatMgr::~CPrivateChatMgr()
{
    CPrivateChatMgr::End();
    Leave(ms_pInstance, this);
}

void CPrivateChatMgr::End()
{
    for (CVexaLatentObject* wait : m_waits)
        wait->RemoveOnReadyDelegatesOf(this);
    m_waits.clear();
    // The list owns its records, so a pointer obtained from this manager must not be used after
    // End.
    for (CPrivateChatData* chat : m_chats)
        delete chat;
    m_chats.clear();
    CGameObject::End();
}

void CPrivateChatMgr::_Wait(CVexaLatentObject* latent, void (CPrivateChatMgr::*cb)(CVexaLatentObject*))
{
    if (latent->IsPending())
        m_waits.push_back(latent);
    latent->AddOnReadyDelegate(this, cb);
}

void CPrivateChatMgr::_Forget(CVexaLatentObject* latent)
{
    m_waits.erase(std::remove(m_waits.begin(), m_waits.end(), latent), m_waits.end());
}

CPrivateChatData* CPrivateChatMgr::GetPrivateChatData(const std::string& mainDataId) const
{
    // Both sides are compared because the peer may be stored as either user, depending on how
    // OrderPair arranged the two ids.
    for (CPrivateChatData* chat : m_chats)
        if (chat->GetUser2() == mainDataId || chat->GetUser1() == mainDataId)
            return chat;
    return nullptr;
}

std::vector<CPrivateChatData*>::iterator CPrivateChatMgr::GetChatDataIterator(const CPrivateChatData* record)
{
    return std::find_if(m_chats.begin(), m_chats.end(),
                        [record](const CPrivateChatData* chat) { return chat->SamePair(*record); });
}

// Takes the record over only when it returns true. For null, or for a pair already held, it
// returns false and the record remains the caller's.
bool CPrivateChatMgr::InsertChatData(CPrivateChatData* record)
{
    if (record == nullptr || GetChatDataIterator(record) != m_chats.end())
        return false;
    m_chats.push_back(record);
    return true;
}

// Takes ownership of the record, which must not be null because the lookup by pair dereferences
// it. A held record of the same pair is deleted and its place in the list reused, unless it is the
// very same object.
void CPrivateChatMgr::ReplaceChatData(CPrivateChatData* record)
{
    auto it = GetChatDataIterator(record);
    if (it == m_chats.end())
    {
        m_chats.push_back(record);
        return;
    }
    if (*it != record)
        delete *it;
    *it = record;
}

// The record is deleted even if the list did not hold it, so the caller's pointer is dead
// afterwards in either case.
void CPrivateChatMgr::RemovePrivateChatData(CPrivateChatData* record)
{
    m_chats.erase(std::remove(m_chats.begin(), m_chats.end(), record), m_chats.end());
    delete record;
}

CVexaLatentResult* CPrivateChatMgr::SearchPrivateChats()
{
    // A call during a running search joins it and gets the same pending result. SendChatMessage
    // refuses with -1 in that situation, since each call carries its own nick and text.
    if (m_searchResult.IsPending())
        return &m_searchResult;
    m_searchResult.Init();
    CGameCommand::TInitInfoBase info;
    info.lockInput = true;
    _Wait(Run<CGameCmdFindPrivateChats>(info), &CPrivateChatMgr::OnSearchedCB);
    return &m_searchResult;
}

void CPrivateChatMgr::OnSearchedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    m_searchResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

CVexaLatentResult* CPrivateChatMgr::SendChatMessage(const std::string& nick, const std::string& text)
{
    if (m_sendResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_sendResult.Init();
    CGameCmdChatSendPrivateMessage::TInitInfo info;
    info.nick = nick;
    info.text = text;
    _Wait(Run<CGameCmdChatSendPrivateMessage>(info), &CPrivateChatMgr::OnSentCB);
    return &m_sendResult;
}

void CPrivateChatMgr::OnSentCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    m_sendResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

TVexaLatentResult<CPrivateChatData*>* CPrivateChatMgr::GetPrivateChatDataFromServer(const std::string& mainDataId)
{
    if (m_getResult.IsPending())
        return TVexaLatentResult<CPrivateChatData*>::FailedResult(-1);
    m_getResult.Init();
    // The previous answer is cleared because its record may have been deleted since. The peer's id
    // is kept for OnQueriedCB, which needs it to find the held record when the search comes back
    // empty.
    m_getResult.SetResult(nullptr);
    m_peerMainDataId = mainDataId;
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    CVexaStorageMgr* storage = Storage();
    if (data == nullptr || storage == nullptr || mainDataId.empty())
    {
        m_getResult.ResolveWithResult(false, nullptr, -1);
        return &m_getResult;
    }
    std::string user1, user2;
    // The query names the two ids by position, so they are first put into the order of a stored
    // pair; otherwise the same two users the other way round would not match.
    CPrivateChatData::OrderPair(mainDataId, data->GetMainDataID(), user1, user2);
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery(data->GetUniverse());
    query._Add("user1MaindataID", VexaServer::TQueryBuilder::TValue(user1));
    query._Add("user2MaindataID", VexaServer::TQueryBuilder::TValue(user2));
    _Wait(GameCmd::FindEntities(*storage, CPrivateChatData::kEntityType, query), &CPrivateChatMgr::OnQueriedCB);
    return &m_getResult;
}

void CPrivateChatMgr::OnQueriedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        // Only the nothing-found code shows that the conversation is gone from the storage, so
        // only then is the held record destroyed. After another error it stays, though the request
        // still fails with -1.
        if (latent->GetErrorCode() == GameCmd::kErrNothingFound)
            if (CPrivateChatData* held = GetPrivateChatData(m_peerMainDataId))
                RemovePrivateChatData(held);
        m_getResult.ResolveWithResult(false, nullptr, -1);
        return;
    }
    const auto* text = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    const std::vector<GameCmd::SFoundEntity> found =
        text != nullptr ? GameCmd::FoundEntities(text->GetResult()) : std::vector<GameCmd::SFoundEntity>();
    // Exactly one match is accepted. With none or two, chat stays null, the next test stops before
    // found.front() is read, and the request fails with -1.
    auto* chat = found.size() == 1 ? new CPrivateChatData() : nullptr;
    if (chat == nullptr || !CVexaStorageMgr::LoadObjectFromText(*chat, CGameObjectData::kTransientOwner, found.front().text))
    {
        delete chat;
        m_getResult.ResolveWithResult(false, nullptr, -1);
        return;
    }
    // A held record of the pair gives its peer profile to the fresh copy, which replaces it.
    auto held = GetChatDataIterator(chat);
    // The profile has to be moved before ReplaceChatData runs, as that deletes the held record.
    if (held != m_chats.end())
        chat->SetPeerProfile((*held)->ReleasePeerProfile());
    ReplaceChatData(chat);
    // The answer points to the record owned by m_chats, so it is valid only until that record is
    // replaced or removed, or the manager ends.
    m_getResult.ResolveWithResult(true, chat, 0);
}
