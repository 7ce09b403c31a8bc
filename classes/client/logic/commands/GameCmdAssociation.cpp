/*
 * Runs the association commands as chains of server calls. Each DoExecute enters the waiting state
 * and hands a latent object to _Wait together with the callback for the next step; each callback
 * calls _Answered before anything else, then waits for a further step or ends the command through
 * _Succeed or _Fail. The player's association is asked for again through PlayerAssoc() in each
 * step rather than kept across a wait. Saves that may be retried sit in methods of their own,
 * which repeat the change and the save together.
 */
#include "logic/commands/GameCmdAssociation.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/PlayerDef.h"
#include "data/AssocSupport.h"
#include "data/AssocBlackBoard.h"
#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/AssociationRequestData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/ChatMgr.h"
#include "logic/GameRandomizer.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

using GameCmd::kErrAssocClosed;
using GameCmd::kErrAssocRefused;
using GameCmd::kErrApplicantGone;
using GameCmd::kErrBackendDuplicate;
using GameCmd::kErrConflict;
using GameCmd::kErrMemberStatus;
using GameCmd::kErrNothingFound;
using GameCmd::kErrNotFound;
using VexaServer::TQueryBuilder;

namespace
{
// The city building that opens the associations.
const int kAssocBuildingType = 10;

CAssociationMgrData* AssocData()
{
    return GameCmd::AssociationState();
}

CAssociationData* PlayerAssoc()
{
    CAssociationMgrData* data = AssocData();
    return data != nullptr ? data->GetPlayerAssoc() : nullptr;
}

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

std::string User()
{
    return CDataServices::GetLoggedUserId();
}

// A null association has no officers, so callers may pass PlayerAssoc() unchecked and use the
// association once this has returned true.
bool IsOfficer(const CAssociationData* association, const std::string& user)
{
    return association != nullptr && association->IsAdmin(user);
}

std::string TeamName()
{
    const CGamePlayerData* player = GameCmd::Player();
    return player != nullptr ? player->GetProfile().teamName : std::string();
}

// The records of a search's reply, added to the association state; their ids in order.
std::vector<std::string> AddFound(const CVexaLatentObject* latent)
{
    std::vector<std::string> ids;
    const auto* reply = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    CAssociationMgrData* data = AssocData();
    // A reply of an unexpected type, or a missing association state, gives an empty list; the
    // searches treat that like a reply without hits.
    if (reply == nullptr || data == nullptr)
        return ids;
    for (const GameCmd::SFoundEntity& found : GameCmd::FoundEntities(reply->GetResult()))
    {
        auto* record = new CAssociationData();
        // An entity without an id or with a text that does not load is skipped, and the others
        // still count. Only records that were not handed to the association state are deleted in
        // this loop.
        if (found.id.empty() ||
            !CVexaStorageMgr::LoadObjectFromText(*record, CGameObjectData::kTransientOwner, found.text))
        {
            delete record;
            continue;
        }
        // The player's own record is the one the association state keeps up to date.
        if (record->GetId() == data->GetAssociationID() && data->GetPlayerAssoc() != nullptr)
        {
            delete record;
            ids.push_back(found.id);
            continue;
        }
        data->AddAsociation(record);
        ids.push_back(found.id);
    }
    return ids;
}
} // namespace

// --- Base -----------------------------------------------------------------------------------

CGameCmdAssocBase::~CGameCmdAssocBase() = default;

void CGameCmdAssocBase::_Signal(int action)
{
    SGameMetricDataAssocEvent record(action);
    GameCmd::Signal(record);
}

// The load writes into m_board, so the command has to keep that object until the answer is in. The
// callbacks read it only after a successful load. Each call replaces the board of an earlier one.
CVexaLatentObject* CGameCmdAssocBase::_LoadBoard(const std::string& userId, const std::string& boardId)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (data == nullptr || userId.empty() || boardId.empty())
        return CVexaLatentResult::FailedResult(-1);
    m_board = std::make_unique<CMPBlackBoardData>();
    return data->LoadEntity("mpBlackBoard", userId.c_str(), boardId.c_str(), m_board.get());
}

// Best effort: without a board, the texts or the server client nothing is sent, and the command's
// outcome does not depend on it.
void CGameCmdAssocBase::_Push(const CMPBlackBoardData* board, const char* stem, const std::vector<std::string>& args)
{
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (board == nullptr || texts == nullptr || server == nullptr)
        return;
    // The text id is built from the language on the receiver's board, so the receiver's language
    // counts and not the one of this client.
    const std::string id = GameCmd::PushTextId(stem, board->GetLanguage());
    server->SendPushNotification(texts->Localize(id.c_str(), args), {board->GetUserId()});
}

// Sent without waiting for an answer. What "related" holds depends on the type: the association's
// id for an accepted request, its name for a rejection, an expulsion or a change of rank.
void CGameCmdAssocBase::_Notify(const std::string& receiver, int type, const std::string& related)
{
    CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance();
    if (notifications == nullptr)
        return;
    CSocialNotificationMgr::TNotification note;
    note.m_strSenderId = User();
    note.m_strReceiverId = receiver;
    note.m_nType = type;
    note.m_strRelatedEntityId = related;
    notifications->SendNotification(note);
}

// --- Asking to join -------------------------------------------------------------------------

CGameCmdAskJoinAssoc::~CGameCmdAskJoinAssoc()
{
    delete m_request;
}

bool CGameCmdAskJoinAssoc::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_assocID = own->assocID;
    return IsInitialised();
}

bool CGameCmdAskJoinAssoc::CanExecute() const
{
    const CCityData* city = CityServices::City();
    return city != nullptr && city->GetMaxLvlBuildingFromType(kAssocBuildingType) != nullptr;
}

void CGameCmdAskJoinAssoc::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssocData();
    const CAssociationData* association = data != nullptr ? data->GetAssociation(m_assocID) : nullptr;
    CVexaStorageMgr* storage = Storage();
    // The association has to be in the association state already, as nothing is loaded here. An
    // unknown id therefore fails with -1, just like a closed association.
    if (association == nullptr || !association->IsOpen() || storage == nullptr)
    {
        _Fail(-1);
        return;
    }
    // Kept in a member so that it outlives this method while the creation is out; the destructor
    // deletes it.
    m_request = new CAssociationRequestData();
    CAssociationRequestData::TARDInitInfo info;
    info.transient = true;
    info.assocID = m_assocID;
    if (!m_request->Init(info))
    {
        _Fail(-1);
        return;
    }
    // The association's officers delete it when they resolve it: everybody holds the right, the
    // backend tells who may use it.
    CVexaStorageMgr::SEntityPermissions permissions;
    permissions.m_read = permissions.m_readWrite = permissions.m_admin = {"ALL"};
    _Wait(storage->CreateEntity(CAssociationRequestData::kEntityType, *m_request, &permissions),
          &CGameCmdAskJoinAssoc::OnCreatedCB);
}

// A duplicate counts as success, since the request the player wants already exists. That way goes
// straight to _Done, so the president gets no second push.
void CGameCmdAskJoinAssoc::OnCreatedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        // Asked before: the request is there.
        if (latent->GetErrorCode() == kErrBackendDuplicate)
            _Done();
        else
            _Fail(FailureCode(latent));
        return;
    }
    CAssociationMgrData* data = AssocData();
    const CAssociationData* association = data != nullptr ? data->GetAssociation(m_assocID) : nullptr;
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    // The request is stored by now. A missing association or championship manager costs only the
    // push to the president, so the command still succeeds.
    if (association == nullptr || championships == nullptr)
    {
        _Done();
        return;
    }
    const auto& admins = association->GetAdmins();
    // The admins map leads from a user id to the data id needed to fetch that user's board. A
    // president who is not in it is asked for with an empty data id.
    const auto president = admins.find(association->GetPresident());
    _Wait(championships->GetMPBlackBoardData(association->GetPresident(),
                                             president != admins.end() ? president->second : std::string()),
          &CGameCmdAskJoinAssoc::OnPresidentBoardCB);
}

void CGameCmdAskJoinAssoc::OnPresidentBoardCB(CVexaLatentObject* latent)
{
    _Answered();
    const auto* result = dynamic_cast<CChampionshipMgr::TBlackBoardResult*>(latent);
    // A failed fetch only skips the push.
    if (result != nullptr && latent->IsSucceeded())
        _Push(result->GetResult(), "##IDS_NOTIF_ASSOC_APPLY", {TeamName()});
    _Done();
}

// Shared end of the successful ways, so the metric is also signalled for a request that had been
// made before and when the push is skipped.
void CGameCmdAskJoinAssoc::_Done()
{
    _Signal(SGameMetricDataAssocEvent::eAskJoin);
    _Succeed();
}

// --- Resolving a request --------------------------------------------------------------------

bool CGameCmdResolveRequestAssoc::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_userID = own->userID;
        m_userDataID = own->userDataID;
        m_requestID = own->requestID;
        m_accept = own->accept;
    }
    return IsInitialised();
}

bool CGameCmdResolveRequestAssoc::CanExecute() const
{
    return IsOfficer(PlayerAssoc(), User());
}

// A rejection only notifies the applicant and deletes the request. An acceptance loads the
// applicant's board, saves the member, refreshes the rights, writes the board and deletes the
// request last. Unless the applicant is gone or belongs elsewhere, a failure on the way leaves the
// request in place, so that an officer can resolve it again.
void CGameCmdResolveRequestAssoc::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationData* association = PlayerAssoc();
    if (association == nullptr)
    {
        _Fail(-1);
        return;
    }
    if (!m_accept)
    {
        _Notify(m_userID, CSocialNotificationMgr::eTypeAssocRequestRejected, association->GetOriginalName());
        _RemoveRequest();
        return;
    }
    _Wait(_LoadBoard(m_userID, m_userDataID), &CGameCmdResolveRequestAssoc::OnBoardCB);
}

void CGameCmdResolveRequestAssoc::OnBoardCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        // Without a board there is no applicant left to accept, so the request goes too. After
        // another error the board may still exist, and the request stays.
        if (latent->GetErrorCode() == kErrNotFound)
        {
            _DropRequest();
            _Fail(kErrApplicantGone);
        }
        else
            _Fail(-1);
        return;
    }
    CAssociationData* association = PlayerAssoc();
    const std::string& named = m_board->GetAssocID();
    // In another association meanwhile: never saved as a member here.
    if (association == nullptr || (!named.empty() && named != association->GetId()))
    {
        _DropRequest();
        _Fail(kErrMemberStatus);
        return;
    }
    // Reset here and not in _AddMember, because that method is also the retried step: resetting
    // there would renew the allowance on each attempt and the retries might never end.
    m_retry.Reset();
    _AddMember();
}

// One attempt to add and save the member. OnMemberSavedCB calls it again for a retry, so the
// association is fetched anew, its openness is tested again and the member is added again before
// each save.
void CGameCmdResolveRequestAssoc::_AddMember()
{
    CAssociationData* association = PlayerAssoc();
    if (association == nullptr)
    {
        _Fail(-1);
        return;
    }
    // A full association takes nobody more; the request stays for a place to come free.
    if (!association->IsOpen())
    {
        _Fail(kErrAssocClosed);
        return;
    }
    association->AddMember(m_userID, m_userDataID);
    _Wait(association->SaveEntity(), &CGameCmdResolveRequestAssoc::OnMemberSavedCB);
}

void CGameCmdResolveRequestAssoc::OnMemberSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    CAssociationData* association = PlayerAssoc();
    if (!latent->IsSucceeded())
    {
        const int code = FailureCode(latent);
        // After a conflict the association may turn out to be closed. That is reported as such,
        // without spending a retry on it.
        if (code == kErrConflict && association != nullptr && !association->IsOpen())
            _Fail(kErrAssocClosed);
        else if (m_retry.Retry(code))
            _AddMember();
        else
            _Fail(code);
        return;
    }
    // Bundles the permission updates of the association and its chat into one latent object to
    // wait for. The set is a member because it must live until OnRightsCB; without a chat manager
    // it holds the association's update alone.
    m_rights = std::make_unique<CVexaLatentSet>();
    m_rights->Init();
    m_rights->AddPendingLObj(association->UpdatePermissions());
    if (CAssocChatMgr* chat = CAssocChatMgr::GetInstance())
        m_rights->AddPendingLObj(chat->RefreshEntityPermissions());
    _Wait(m_rights.get(), &CGameCmdResolveRequestAssoc::OnRightsCB);
}

// The outcome of the rights update is not looked at: the member is already saved, so the
// acceptance goes on to the board either way.
void CGameCmdResolveRequestAssoc::OnRightsCB(CVexaLatentObject*)
{
    _Answered();
    CAssociationData* association = PlayerAssoc();
    if (association == nullptr)
    {
        _Fail(-1);
        return;
    }
    // m_board is the copy loaded at the start. If it already named this association, the applicant
    // needs no further write, push or notification, and the command succeeds without waiting for
    // the deletion.
    if (m_board->GetAssocID() == association->GetId())
    {
        // Written before: nothing left but the request.
        _DropRequest();
        _Succeed();
        return;
    }
    m_boardWrite = std::make_unique<CAssocBlackBoardWrite>();
    _Wait(m_boardWrite->Start(m_board.get(), m_userID, association->GetId(), association->GetOriginalName(), true),
          &CGameCmdResolveRequestAssoc::OnBoardSavedCB);
}

void CGameCmdResolveRequestAssoc::OnBoardSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    CAssociationData* association = PlayerAssoc();
    if (!latent->IsSucceeded())
    {
        // OnBoardCB tested a copy loaded before the member was saved, so the applicant may have
        // joined elsewhere since then. The save that takes him out again is not waited for, as the
        // command fails with kErrMemberStatus in any case.
        if (latent->GetErrorCode() == CAssocBlackBoardWrite::kForeignAssociation && association != nullptr)
        {
            // He joined another association meanwhile: he is taken out again.
            association->RemoveMember(m_userID);
            association->SaveEntity();
            _DropRequest();
            _Fail(kErrMemberStatus);
            return;
        }
        _Fail(-1);
        return;
    }
    _Push(m_board.get(), "##IDS_NOTIF_ASSOC_ACCEPTED", {association != nullptr ? association->GetOriginalName() : ""});
    _Notify(m_userID, CSocialNotificationMgr::eTypeAssocRequestAccepted,
            association != nullptr ? association->GetId() : std::string());
    _RemoveRequest();
}

// For endings that are already decided: the request leaves the local list at once and the storage
// in the background. When the deletion itself decides the outcome, _RemoveRequest is used instead.
void CGameCmdResolveRequestAssoc::_DropRequest()
{
    if (CAssociationData* association = PlayerAssoc())
        association->RemoveRequest(m_requestID);
    // Not waited for.
    if (CVexaStorageMgr* storage = Storage())
        if (!m_requestID.empty())
            storage->DeleteEntity(CAssociationRequestData::kEntityType, m_requestID, "");
}

// Last step of both a rejection and an acceptance. Unlike _DropRequest it waits for the answer,
// and the local list keeps the request until OnRequestDeletedCB has seen the deletion confirmed.
void CGameCmdResolveRequestAssoc::_RemoveRequest()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr || m_requestID.empty())
    {
        _Fail(-1);
        return;
    }
    _Wait(storage->DeleteEntity(CAssociationRequestData::kEntityType, m_requestID, ""),
          &CGameCmdResolveRequestAssoc::OnRequestDeletedCB);
}

void CGameCmdResolveRequestAssoc::OnRequestDeletedCB(CVexaLatentObject* latent)
{
    _Answered();
    // A request that is not found counts as deleted, for instance when another officer resolved it
    // in the meantime. Other errors fail the command and leave the request in the local list.
    if (!latent->IsSucceeded() && latent->GetErrorCode() != kErrNotFound)
    {
        _Fail(-1);
        return;
    }
    if (CAssociationData* association = PlayerAssoc())
        association->RemoveRequest(m_requestID);
    _Signal(m_accept ? SGameMetricDataAssocEvent::eAcceptMember : SGameMetricDataAssocEvent::eRejectMember);
    _Succeed();
}

// --- Requests -------------------------------------------------------------------------------

void CGameCmdLoadAssocRequests::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationData* association = PlayerAssoc();
    if (association == nullptr)
    {
        _Fail(-1);
        return;
    }
    _Wait(association->LoadRequests(), &CGameCmdLoadAssocRequests::OnLoadedCB);
}

void CGameCmdLoadAssocRequests::OnLoadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
        _Succeed();
    else
        _Fail(FailureCode(latent));
}

// --- Member status --------------------------------------------------------------------------

bool CGameCmdChangeMemberStatusAssoc::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_userID = own->userID;
        m_userDataID = own->userDataID;
        m_action = own->action;
    }
    return IsInitialised();
}

bool CGameCmdChangeMemberStatusAssoc::CanExecute() const
{
    const CAssociationData* association = PlayerAssoc();
    const std::string user = User();
    if (!IsOfficer(association, user))
        return false;
    // The presidency and the administrators' ranks are the president's to change.
    const bool officerTarget = association->IsAdmin(m_userID);
    // An administrator may expel or promote a plain member. Expelling or promoting another
    // administrator needs the president, because the target is an officer, and so does every
    // demotion, whatever the target's rank.
    const bool needsPresident = officerTarget || m_action == eDemote;
    return !needsPresident || association->IsPresident(user);
}

void CGameCmdChangeMemberStatusAssoc::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    _Wait(_LoadBoard(m_userID, m_userDataID), &CGameCmdChangeMemberStatusAssoc::OnBoardCB);
}

// A board that is not found does not stop the change: the membership is still altered and _Finish
// merely skips the push. Other load errors end the command before anything has changed.
void CGameCmdChangeMemberStatusAssoc::OnBoardCB(CVexaLatentObject* latent)
{
    _Answered();
    m_boardFound = latent->IsSucceeded();
    if (!latent->IsSucceeded() && latent->GetErrorCode() != kErrNotFound)
    {
        _Fail(FailureCode(latent));
        return;
    }
    m_retry.Reset();
    CAssociationData* association = PlayerAssoc();
    // An expelled member's board is cleared before the association is saved, but only while it
    // still names this association. If he has moved on, the board belongs to his new membership
    // and must not be emptied.
    if (m_boardFound && m_action == eExpel && association != nullptr && m_board->GetAssocID() == association->GetId())
    {
        m_boardWrite = std::make_unique<CAssocBlackBoardWrite>();
        _Wait(m_boardWrite->Start(m_board.get(), m_userID, "", "", false),
              &CGameCmdChangeMemberStatusAssoc::OnBoardClearedCB);
        return;
    }
    _ChangeAssociation();
}

void CGameCmdChangeMemberStatusAssoc::OnBoardClearedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    _ChangeAssociation();
}

// Applies the action and saves. It runs again for each retry, so the rank tests below are made
// against the association as it stands at that moment and not as it was when the command started.
void CGameCmdChangeMemberStatusAssoc::_ChangeAssociation()
{
    CAssociationData* association = PlayerAssoc();
    if (association == nullptr)
    {
        _Fail(-1);
        return;
    }
    switch (m_action)
    {
    case eExpel:
        association->RemoveMember(m_userID);
        break;
    case ePromote:
        if (!association->IsMember(m_userID))
        {
            _Fail(kErrMemberStatus);
            return;
        }
        // Promotion goes one rank at a time: a member becomes administrator, and an administrator
        // becomes president. Only the first step is bound by MaxAdmins(): with one administrator
        // fewer than that it goes through, with exactly that many it fails with kErrAssocClosed.
        if (association->IsAdmin(m_userID))
            association->SetPresident(m_userID, m_userDataID);
        else if (static_cast<int>(association->GetAdmins().size()) >= CAssociationData::MaxAdmins())
        {
            _Fail(kErrAssocClosed);
            return;
        }
        else
            association->AddAdmin(m_userID, m_userDataID);
        break;
    case eDemote:
        // The president is tested first because he passes IsAdmin as well; CanExecute relies on
        // that when it asks the acting user for both. In the other order he would be removed as a
        // plain administrator.
        if (association->IsPresident(m_userID))
            association->DegradePresident();
        else if (association->IsAdmin(m_userID))
            association->RemoveAdmin(m_userID);
        else
        {
            _Fail(kErrMemberStatus);
            return;
        }
        break;
    // An action outside the three fails before the save, so nothing is written for it.
    default:
        _Fail(kErrMemberStatus);
        return;
    }
    _Wait(association->SaveEntity(), &CGameCmdChangeMemberStatusAssoc::OnSavedCB);
}

void CGameCmdChangeMemberStatusAssoc::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        // The whole change is repeated, not just the save. When no retry is left the command fails
        // with the code of the last answer.
        if (m_retry.Retry(FailureCode(latent)))
            _ChangeAssociation();
        else
            _Fail(FailureCode(latent));
        return;
    }
    CAssocChatMgr* chat = CAssocChatMgr::GetInstance();
    if (chat == nullptr)
    {
        _Finish();
        return;
    }
    _Wait(chat->RefreshEntityPermissions(), &CGameCmdChangeMemberStatusAssoc::OnRightsCB);
}

void CGameCmdChangeMemberStatusAssoc::OnRightsCB(CVexaLatentObject* latent)
{
    _Answered();
    // The new rank or the expulsion is already saved at this point. A failed refresh of the chat
    // rights still fails the command, and then no push, notification or metric goes out, since all
    // of them are sent by _Finish.
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    _Finish();
}

void CGameCmdChangeMemberStatusAssoc::_Finish()
{
    const CAssociationData* association = PlayerAssoc();
    const std::string name = association != nullptr ? association->GetOriginalName() : std::string();
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    // A null board makes _Push do nothing, while the notification below is still sent because it
    // needs only the user id.
    CMPBlackBoardData* board = m_boardFound ? m_board.get() : nullptr;
    int type = CSocialNotificationMgr::eTypeNone;
    int action = -1;
    if (m_action == eExpel)
    {
        _Push(board, "##IDS_NOTIF_ASSOC_FIRED", {name});
        type = CSocialNotificationMgr::eTypeAssocExpelled;
        action = SGameMetricDataAssocEvent::eKickout;
    }
    else
    {
        // The ranks are read after the change, so they name the new position. A promoted user who
        // is now president gets the president's text, any other promoted user the administrator's;
        // a demoted user who is still an administrator gets that rank, otherwise the member's.
        const bool president = association != nullptr && association->IsPresident(m_userID);
        const bool admin = association != nullptr && association->IsAdmin(m_userID);
        const char* rank = m_action == ePromote ? (president ? "##IDS_ASSOCIATION_RANK_PRESI##" : "##IDS_ASSOCIATION_RANK_ADMIN##")
                                                : (admin ? "##IDS_ASSOCIATION_RANK_ADMIN##" : "##IDS_ASSOCIATION_RANK_MEMBER##");
        _Push(board, "##IDS_NOTIF_ASSOC_RANK_CHANGED", {name, texts != nullptr ? texts->Localize(rank) : rank});
        type = m_action == ePromote ? CSocialNotificationMgr::eTypeAssocPromoted : CSocialNotificationMgr::eTypeAssocDemoted;
        action = m_action == ePromote ? SGameMetricDataAssocEvent::ePromote : SGameMetricDataAssocEvent::eDegrade;
    }
    _Notify(m_userID, type, name);
    _Signal(action);
    _Succeed();
}

// --- Purge ----------------------------------------------------------------------------------

bool CGameCmdPurgeAssocMembers::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_userIDs = own->userIDs;
    return IsInitialised();
}

bool CGameCmdPurgeAssocMembers::CanExecute() const
{
    return IsOfficer(PlayerAssoc(), User());
}

// The retry allowance is reset once for the whole command, outside _Save, since _Save is what the
// retries repeat.
void CGameCmdPurgeAssocMembers::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    m_retry.Reset();
    _Save();
}

void CGameCmdPurgeAssocMembers::_Save()
{
    CAssociationData* association = PlayerAssoc();
    if (association == nullptr)
    {
        _Fail(-1);
        return;
    }
    // All removals go into a single save, so the purge succeeds or fails as a whole. On a retry
    // the full list is removed again before the next save; an empty list still saves the
    // association.
    for (const std::string& user : m_userIDs)
        association->RemoveMember(user);
    _Wait(association->SaveEntity(), &CGameCmdPurgeAssocMembers::OnSavedCB);
}

void CGameCmdPurgeAssocMembers::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
        _Succeed();
    else if (m_retry.Retry(FailureCode(latent)))
        _Save();
    else
        _Fail(FailureCode(latent));
}

// --- Founding -------------------------------------------------------------------------------

CGameCmdCreateAssociation::~CGameCmdCreateAssociation()
{
    delete m_old;
}

bool CGameCmdCreateAssociation::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    // A payload of another type is refused here. The other Init methods in this group keep their
    // present members in that case and answer with IsInitialised().
    const auto* own = GameCmd::OwnPayload<TInitInfo>(info, "CGameCmdCreateAssociation");
    if (own == nullptr)
        return false;
    m_name = own->name;
    m_motto = own->motto;
    m_shield = own->shield;
    return IsInitialised();
}

bool CGameCmdCreateAssociation::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    const CAssociationMgrData* data = AssocData();
    // Founding needs the full price in coins and no current association. The coins are only tested
    // here; _Pay takes them at the very end.
    return player != nullptr && data != nullptr && player->GetCoins() >= AssocParams().createCost &&
           data->GetAssociationID().empty();
}

// Creates the association, then its chat entity, then writes the player's board, and pays last. A
// failure in one of the earlier steps therefore costs the player no coins.
void CGameCmdCreateAssociation::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssocData();
    if (data == nullptr)
    {
        _Fail(-1);
        return;
    }
    CAssociationData::TADInitInfo info;
    info.transient = true;
    info.name = m_name;
    info.motto = m_motto;
    info.shield = m_shield;
    _Wait(data->CreateAssociation(info), &CGameCmdCreateAssociation::OnCreatedCB);
}

void CGameCmdCreateAssociation::OnCreatedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        // A duplicate reported by the backend becomes kErrAssocRefused, so the caller can tell a
        // refused association from other failures.
        _Fail(latent->GetErrorCode() == kErrBackendDuplicate ? kErrAssocRefused : FailureCode(latent));
        return;
    }
    CAssocChatMgr* chat = CAssocChatMgr::GetInstance();
    if (chat == nullptr)
    {
        _WriteBoard();
        return;
    }
    _Wait(chat->CreateAssocChatEntity(), &CGameCmdCreateAssociation::OnChatCB);
}

void CGameCmdCreateAssociation::OnChatCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    _WriteBoard();
}

// Reached after the chat entity was created, directly when there is no chat manager, and once more
// after the player has left an older association. Each pass starts a fresh write on the player's
// own board, not on a loaded copy.
void CGameCmdCreateAssociation::_WriteBoard()
{
    const CAssociationData* association = PlayerAssoc();
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    if (association == nullptr || board == nullptr)
    {
        _Fail(-1);
        return;
    }
    m_boardWrite = std::make_unique<CAssocBlackBoardWrite>();
    _Wait(m_boardWrite->Start(board, User(), association->GetId(), association->GetOriginalName(), true),
          &CGameCmdCreateAssociation::OnBoardSavedCB);
}

void CGameCmdCreateAssociation::OnBoardSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        _Pay();
        return;
    }
    // Only a board that names another association can be resolved here, by leaving that
    // association. Other errors end the command before the payment.
    if (latent->GetErrorCode() != CAssocBlackBoardWrite::kForeignAssociation)
    {
        _Fail(FailureCode(latent));
        return;
    }
    // The board named an older association: the player leaves it first.
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    const CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    // The way through an older association can be taken more than once, so a record from an
    // earlier pass is deleted and the pointer cleared before LoadAssoc receives it. The destructor
    // deletes the last one.
    delete m_old;
    m_old = nullptr;
    _Wait(CAssociationData::LoadAssoc(board != nullptr ? board->GetAssocID().c_str() : "", m_old),
          &CGameCmdCreateAssociation::OnOldLoadedCB);
}

void CGameCmdCreateAssociation::OnOldLoadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    m_retry.Reset();
    _LeaveOld();
}

// Repeated for each retry, so the player is removed again before every save. m_old must have been
// loaded, which OnOldLoadedCB ensures by coming here only after success.
void CGameCmdCreateAssociation::_LeaveOld()
{
    m_old->RemoveMember(User());
    _Wait(m_old->SaveEntity(), &CGameCmdCreateAssociation::OnOldSavedCB);
}

void CGameCmdCreateAssociation::OnOldSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        // The new association goes on the board now.
        _WriteBoard();
        return;
    }
    if (m_retry.Retry(FailureCode(latent)))
        _LeaveOld();
    else
        _Fail(FailureCode(latent));
}

void CGameCmdCreateAssociation::_Pay()
{
    // The negative amount takes the coins away: a cost of 500 is booked as -500.
    if (CGamePlayerData* player = GameCmd::Player())
        player->AddItems(CItemDef::eItemCoins, -AssocParams().createCost, 8, "CREATE ASSOC");
    _Signal(SGameMetricDataAssocEvent::eCreate);
    _Succeed();
}

// --- Editing --------------------------------------------------------------------------------

bool CGameCmdEditAssociation::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_motto = own->motto;
        m_shield = own->shield;
    }
    return IsInitialised();
}

bool CGameCmdEditAssociation::CanExecute() const
{
    const CAssociationData* association = PlayerAssoc();
    const CGamePlayerData* player = GameCmd::Player();
    // Only the president may edit, and one edit item must be in stock. It is used up in OnSavedCB
    // after a successful save, so a failed edit costs nothing.
    return association != nullptr && association->IsPresident(User()) && player != nullptr &&
           player->GetItemAmount(kEditItem) >= 1;
}

// Handed to SaveEntityApplying as the change to make, so DoExecute itself does not alter the
// association. It sets fixed values from the command's members and thus gives the same result
// however often it is applied. False tells the save that the entity is no association.
bool CGameCmdEditAssociation::ApplyEdit(CSharedEntityData* entity)
{
    auto* association = dynamic_cast<CAssociationData*>(entity);
    if (association == nullptr)
        return false;
    association->SetMotto(m_motto);
    association->SetBadgeItems(m_shield);
    return true;
}

void CGameCmdEditAssociation::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationData* association = PlayerAssoc();
    if (association == nullptr)
    {
        _Fail(-1);
        return;
    }
    _Wait(association->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CGameCmdEditAssociation::ApplyEdit)),
          &CGameCmdEditAssociation::OnSavedCB);
}

void CGameCmdEditAssociation::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    if (CGamePlayerData* player = GameCmd::Player())
        player->RemoveItems(kEditItem, 1);
    _Succeed();
}

// --- Leaving --------------------------------------------------------------------------------

bool CGameCmdExitAssociation::CanExecute() const
{
    const CAssociationMgrData* data = AssocData();
    return data != nullptr && !data->GetAssociationID().empty();
}

void CGameCmdExitAssociation::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssocData();
    _Wait(data != nullptr ? data->ExitAssociation() : nullptr, &CGameCmdExitAssociation::OnLeftCB);
}

void CGameCmdExitAssociation::OnLeftCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    _Signal(SGameMetricDataAssocEvent::eLeave);
    _Succeed();
}

// --- Loading --------------------------------------------------------------------------------

bool CGameCmdGetAssociation::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_id = own->id;
        m_name = own->name;
        m_asPlayerAssoc = own->asPlayerAssoc;
    }
    return IsInitialised();
}

void CGameCmdGetAssociation::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssocData();
    CVexaLatentObject* loaded = nullptr;
    if (data != nullptr)
    {
        // The player's own id takes LoadPlayerAssoc, another id takes LoadAssocData, and the name
        // counts only when the id is empty. With both an id and a name given, the id wins.
        if (!m_id.empty() && m_id == data->GetAssociationID())
            loaded = data->LoadPlayerAssoc();
        else if (!m_id.empty())
            loaded = data->LoadAssocData(m_id, m_asPlayerAssoc);
        else
            loaded = data->LoadAssocDataByName(m_name);
    }
    _Wait(loaded, &CGameCmdGetAssociation::OnLoadedCB);
}

void CGameCmdGetAssociation::OnLoadedCB(CVexaLatentObject* latent)
{
    _Answered();
    const auto* result = dynamic_cast<CAssociationMgrData::TAssocResult*>(latent);
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    // An answer of another type still succeeds but leaves the association null, so whoever reads
    // the result must allow for that.
    m_resultInfo.association = result != nullptr ? result->GetResult() : nullptr;
    _Succeed();
}

// --- Searching ------------------------------------------------------------------------------

bool CGameCmdSearchAssociation::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    // Hits of an earlier run are dropped, so a search that then fails does not show old ids.
    m_resultInfo.ids.clear();
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_text = own->text;
    return IsInitialised();
}

void CGameCmdSearchAssociation::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail(-1);
        return;
    }
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    // The player's text is matched as text, never as a pattern.
    query.Field("name", GameCmd::ContainsText(m_text));
    _Wait(GameCmd::FindEntities(*storage, CAssociationData::kEntityType, query), &CGameCmdSearchAssociation::OnFoundCB);
}

void CGameCmdSearchAssociation::OnFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    // No hits reported as kErrNothingFound fail this command, whereas the search for candidates
    // below takes the same code as a reason to widen its query or to succeed with nothing.
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    m_resultInfo.ids = AddFound(latent);
    _Succeed();
}

void CGameCmdFindCandidatesAssoc::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    _Search();
}

// Looks for open associations updated within the active time. The first pass also asks for one
// randomly drawn randomIndex, so that different runs suggest different associations; the repeated
// pass leaves that condition out and so reaches more of them.
void CGameCmdFindCandidatesAssoc::_Search()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail(-1);
        return;
    }
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const int active = config != nullptr ? config->GetGameSettings().m_activeUserTimeInSeconds
                                         : CGlobalConfig::SGameSettings().m_activeUserTimeInSeconds;
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query._Add("open", TQueryBuilder::TValue(true));
    // Seconds are turned into milliseconds: with a time of 1000000 and an active span of 600 the
    // limit is 999400000. A span longer than the present time gives a negative value, which is
    // raised to 0 before the conversion to unsigned.
    const double since = (static_cast<double>(CDataServices::Now()) - active) * 1000.0;
    query.Field("updatedAt", TQueryBuilder::TSelector()._Add("$gt:", TQueryBuilder::TValue(
                                                                          static_cast<unsigned long long>(std::max(0.0, since)))));
    if (!m_repeated)
    {
        CGameRandomizer* random = CGameRandomizer::GetInstance();
        query._Add("randomIndex", TQueryBuilder::TValue(random != nullptr ? random->RandomInteger(0, 5) : 0));
    }
    _Wait(storage->FindEntities(CAssociationData::kEntityType, query.GetText(), 0, 20, "", "ASC"),
          &CGameCmdFindCandidatesAssoc::OnFoundCB);
}

void CGameCmdFindCandidatesAssoc::OnFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        if (latent->GetErrorCode() != kErrNothingFound)
            _Fail(FailureCode(latent));
        else if (!m_repeated)
        {
            // Set before _Search, which reads it to leave out the random index. It also limits the
            // search to one repetition: a second empty answer ends in success with no suggestions.
            m_repeated = true;
            _Search();
        }
        else
            _Succeed();
        return;
    }
    std::vector<std::string> ids = AddFound(latent);
    // Five or fewer hits on the first pass start the wider search, six are enough. The ids of the
    // first pass are discarded and the second answer is used whatever its size.
    if (ids.size() <= 5 && !m_repeated)
    {
        m_repeated = true;
        _Search();
        return;
    }
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    m_resultInfo.ids.clear();
    // Draws without repetition, as each picked id is erased. From a, b, c a pick of 1 takes b and
    // leaves a, c for the next draw. It ends at kMaxSuggestions or when no ids are left; without a
    // randomizer the ids are taken in their order.
    while (!ids.empty() && static_cast<int>(m_resultInfo.ids.size()) < kMaxSuggestions)
    {
        const int last = static_cast<int>(ids.size()) - 1;
        // The clamp keeps the pick a valid index, which both the access and the erase below depend
        // on.
        const int pick = random != nullptr && last > 0 ? std::clamp(random->RandomInteger(0, last), 0, last) : 0;
        m_resultInfo.ids.push_back(ids[static_cast<size_t>(pick)]);
        ids.erase(ids.begin() + pick);
    }
    _Succeed();
}

// --- Ranking position and popularity --------------------------------------------------------

bool CGameCmdUpdateAssociation::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_rankingPos = own->rankingPos;
    return IsInitialised();
}

// The ranking position is set on the player's association at once. A changed popularity requires
// the game to be saved before UpdatePopularity is called, so that step waits for the save.
void CGameCmdUpdateAssociation::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssocData();
    if (CAssociationData* association = PlayerAssoc())
        association->SetRankingPos(m_rankingPos);
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    if (data != nullptr && data->IsPopularityChanged() && mgr != nullptr)
    {
        _Wait(mgr->SaveGameData(true), &CGameCmdUpdateAssociation::OnGameSavedCB);
        return;
    }
    // Without anything to save the next step is called directly. Null stands for "no save took
    // place", which is why OnGameSavedCB tests the pointer before reading the outcome.
    OnGameSavedCB(nullptr);
}

void CGameCmdUpdateAssociation::OnGameSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent != nullptr && !latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    CAssociationMgrData* data = AssocData();
    _Wait(data != nullptr ? data->UpdatePopularity(false) : nullptr, &CGameCmdUpdateAssociation::OnPopularityCB);
}

void CGameCmdUpdateAssociation::OnPopularityCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
        _Succeed();
    else
        _Fail(FailureCode(latent));
}

// --- Invitation -----------------------------------------------------------------------------

bool CGameCmdSendAssocInvitation::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_userID = own->userID;
        m_userDataID = own->userDataID;
    }
    return IsInitialised();
}

// The board is loaded only to learn whether the user already belongs to an association; the mail
// itself needs just the user id.
void CGameCmdSendAssocInvitation::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    _Wait(_LoadBoard(m_userID, m_userDataID), &CGameCmdSendAssocInvitation::OnBoardCB);
}

void CGameCmdSendAssocInvitation::OnBoardCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail(FailureCode(latent));
        return;
    }
    // A user whose board names an association, this one included, gets no mail and the command
    // fails with -1.
    if (!m_board->GetAssocID().empty())
    {
        _Fail(-1);
        return;
    }
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    CMailMgrData* mailbox = data != nullptr && data->GetMainData() != nullptr ? data->GetMainData()->GetMailMgr() : nullptr;
    if (mailbox == nullptr)
    {
        _Fail(-1);
        return;
    }
    _Wait(mailbox->SendMail(m_userID, "Quiero que entres en mi asociacion", "Por favor entra"),
          &CGameCmdSendAssocInvitation::OnSentCB);
}

void CGameCmdSendAssocInvitation::OnSentCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
        _Succeed();
    else
        _Fail(FailureCode(latent));
}
