/*
 * Runs each mail operation as a chain of waits. DoExecute enters the waiting state and passes a
 * latent result to _Wait; the callback calls _Arrived, then either starts the next wait or settles
 * the command as executed or failed. Sending can go through a profile search, the send itself and
 * a blackboard lookup, while claiming goes through a game save and then the claim record. Reading
 * a mail is the exception and ends at once. The base keeps one pending latent and its delegate, so
 * a command must not start a second wait before the first has arrived.
 */
#include "logic/commands/GameCmdMail.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "server/GameService.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaServer.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"

namespace
{
// The game service is preferred and the data manager is the fallback. With neither, a failed
// latent is returned instead of null, so the caller can wait on it like a real save and its
// callback handles the failure.
CVexaLatentObject* SaveGame()
{
    if (CGameService* service = CGameService::GetInstance())
        return service->SaveGameData(true);
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->SaveGameData(true) : CVexaLatentResult::FailedResult(-1);
}

// Gives a failure a non-zero code: an error code of 7 stays 7, but 0 becomes -1.
int CodeOf(const CVexaLatentObject* latent)
{
    return latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1;
}
} // namespace

// ---------------------------------------------------------------- base

CGameCmdMailBase::~CGameCmdMailBase()
{
    // A latent can outlive the command that waits on it. Without this removal it would later call
    // into a deleted object.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(m_waitingCB);
}

void CGameCmdMailBase::_Wait(CVexaLatentObject* latent, const TVexaDelegate<void(CVexaLatentObject*)>& delegate)
{
    // Only a pending latent is remembered, since a finished one leaves nothing to detach. The
    // fields are set before the delegate is added: if the callback runs inside that call and
    // starts another wait, the newer record is not overwritten.
    if (latent->IsPending())
    {
        m_pWaiting = latent;
        m_waitingCB = delegate;
    }
    latent->AddOnReadyDelegate(delegate);
}

// Follows data manager, main data and mailbox, and gives null as soon as one link is missing, so
// callers have to test the result.
CMailMgrData* CGameCmdMailBase::Mailbox()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr ? main->GetMailMgr() : nullptr;
}

// ---------------------------------------------------------------- send

CChampionshipLookups* CGameCmdSendMail::ms_pLookups = nullptr;

bool CGameCmdSendMail::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    // Info of another type is ignored. Subject and text then stay empty and CanExecute refuses the
    // command.
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

bool CGameCmdSendMail::CanExecute() const
{
    return !m_info.subject.empty() && !m_info.text.empty();
}

void CGameCmdSendMail::DoExecute()
{
    // Waiting is entered before any step that can settle the command; set later, it could
    // overwrite a final state.
    ChangeState(eStateWaiting, -1);
    CLocalizationMgr::CheckProfanity(m_info.subject, nullptr);
    CLocalizationMgr::CheckProfanity(m_info.text, nullptr);
    // A known user id skips the profile search. m_receiverBlackBoardId stays empty on this path,
    // so the later blackboard lookup has only the user id to go by.
    if (!m_info.receiverUserId.empty())
    {
        m_receiverUserId = m_info.receiverUserId;
        _Send();
        return;
    }
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    if (storage == nullptr || m_info.receiverNick.empty())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query._Add("nick", VexaServer::TQueryBuilder::TValue(m_info.receiverNick));
    _Wait(GameCmd::FindEntities(*storage, "sharedProfile", query), &CGameCmdSendMail::OnProfilesFoundCB);
}

// Success is checked before the cast, because a failed latent need not carry a string result. The
// size test also comes before front(), which must not be called on an empty list: no match fails
// the command just as two matches do.
void CGameCmdSendMail::OnProfilesFoundCB(CVexaLatentObject* latent)
{
    _Arrived();
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    const std::vector<GameCmd::SFoundEntity> found =
        GameCmd::FoundEntities(static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult());
    // Only a nick that names one player: with several the mail could reach the wrong one.
    if (found.size() != 1 || found.front().userId.empty())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Both ids come from the same profile: the user id addresses the mail, and the entity id is
    // kept for the blackboard lookup after the send.
    m_receiverUserId = found.front().userId;
    m_receiverBlackBoardId = found.front().id;
    _Send();
}

// Common end of both receiver paths. m_receiverUserId must be set before the call, as it is read
// here and again in the later callbacks.
void CGameCmdSendMail::_Send()
{
    CMailMgrData* mailbox = Mailbox();
    if (mailbox == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    _Wait(mailbox->SendMail(m_receiverUserId, m_info.subject, m_info.text, m_info.gifts), &CGameCmdSendMail::OnSentCB);
}

// This is the last callback that can fail the command. Once the send has succeeded, the
// notification and the push are extras whose absence does not change the outcome.
void CGameCmdSendMail::OnSentCB(CVexaLatentObject* latent)
{
    _Arrived();
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    m_mailId = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    VexaLogger("INFO", "CGameCmdSendMail: mail to %s sent", m_receiverUserId.c_str());
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
    {
        CSocialNotificationMgr::TNotification note;
        note.m_strSenderId = CDataServices::GetLoggedUserId();
        note.m_strReceiverId = m_receiverUserId;
        note.m_nType = CSocialNotificationMgr::eTypeNewMail;
        note.m_strRelatedEntityId = m_mailId;
        notifications->SendNotification(note);
    }
    // A lookup source set through SetLookups takes precedence over the championship manager. With
    // neither, the failed latent still leads to OnBlackBoardCB, which ends the command as
    // executed.
    CChampionshipLookups* lookups = ms_pLookups != nullptr ? ms_pLookups : CChampionshipMgr::GetInstance();
    CVexaLatentObject* blackboard = lookups != nullptr
                                        ? lookups->GetMPBlackBoardData(m_receiverUserId, m_receiverBlackBoardId)
                                        : CVexaLatentResult::FailedResult(-1);
    _Wait(blackboard, &CGameCmdSendMail::OnBlackBoardCB);
}

void CGameCmdSendMail::OnBlackBoardCB(CVexaLatentObject* latent)
{
    _Arrived();
    // The latent may be a plain failed result of another type, so the cast is a checked one. A
    // wrong type, a failed lookup and a null blackboard all end in the same branch below.
    const auto* result = dynamic_cast<CChampionshipMgr::TBlackBoardResult*>(latent);
    const CMPBlackBoardData* blackboard = result != nullptr && latent->IsSucceeded() ? result->GetResult() : nullptr;
    if (blackboard == nullptr)
    {
        // The mail is sent and announced: failing now would make a retry send it twice.
        VexaLogger("WARN", "CGameCmdSendMail: mail %s sent, no push to %s (%d)", m_mailId.c_str(),
                   m_receiverUserId.c_str(), CodeOf(latent));
        ChangeState(eStateExecuted, -1);
        return;
    }
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    const CGamePlayerData* player = GameCmd::Player();
    // The text id follows the receiver's language, while the name filled into it is the sender's
    // team, or empty without a player. If localization or the server is missing, the push is
    // skipped and the command still counts as executed.
    if (localization != nullptr && server != nullptr)
    {
        const std::string id = GameCmd::PushTextId("##IDS_NOTIF_NEW_MAIL", blackboard->GetLanguage());
        const std::vector<std::string> args = {player != nullptr ? player->GetProfile().teamName : ""};
        server->SendPushNotification(localization->Localize(id.c_str(), args), {blackboard->GetUserId()});
    }
    ChangeState(eStateExecuted, -1);
}

// ---------------------------------------------------------------- read, delete, count, page

bool CGameCmdReadMail::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_mailId = own->mailId;
    return IsInitialised();
}

// Settles within the call, with no wait. Without a mailbox no mail is marked, yet the command
// still ends as executed.
void CGameCmdReadMail::DoExecute()
{
    if (CMailMgrData* mailbox = Mailbox())
        mailbox->ReadMail(m_mailId);
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdDeleteMail::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_mailIds = own->mailIds;
    return IsInitialised();
}

// A missing mailbox is turned into a failed latent, so OnDeletedCB is the one place that settles
// the command.
void CGameCmdDeleteMail::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CMailMgrData* mailbox = Mailbox();
    _Wait(mailbox != nullptr ? mailbox->DeleteMails(m_mailIds) : CVexaLatentResult::FailedResult(-1),
          &CGameCmdDeleteMail::OnDeletedCB);
}

// Unlike the send callbacks, this one passes the latent's own error code on to the command's
// state.
void CGameCmdDeleteMail::OnDeletedCB(CVexaLatentObject* latent)
{
    _Arrived();
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        ChangeState(eStateFailed, CodeOf(latent));
}

void CGameCmdCountMails::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CMailMgrData* mailbox = Mailbox();
    // The cast gives both arms of the conditional one pointer type, which the language requires
    // when neither type converts to the other.
    _Wait(mailbox != nullptr ? static_cast<CVexaLatentObject*>(mailbox->CountMails())
                             : CVexaLatentResult::FailedResult(-1),
          &CGameCmdCountMails::OnCountedCB);
}

void CGameCmdCountMails::OnCountedCB(CVexaLatentObject* latent)
{
    _Arrived();
    // On failure the result keeps its count of 0, so a caller must look at the command's state to
    // tell a failed count from an empty mailbox.
    const auto* count = dynamic_cast<TVexaLatentResult<int>*>(latent);
    if (!latent->IsSucceeded() || count == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    m_result.count = count->GetResult();
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdMailPageRead::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_page = own->page;
    return IsInitialised();
}

void CGameCmdMailPageRead::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CMailMgrData* mailbox = Mailbox();
    // Page numbers start at 0. A page of -1 becomes a failed latent here and does not reach the
    // mailbox.
    _Wait(mailbox != nullptr && m_page >= 0 ? mailbox->ReadPage(m_page) : CVexaLatentResult::FailedResult(-1),
          &CGameCmdMailPageRead::OnPageReadCB);
}

void CGameCmdMailPageRead::OnPageReadCB(CVexaLatentObject* latent)
{
    _Arrived();
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        ChangeState(eStateFailed, CodeOf(latent));
}

// ---------------------------------------------------------------- claim

bool CGameCmdClaimMailReward::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    // Only the id is kept, not the pointer. The mail is looked up again when needed, so the
    // caller's object need not live as long as the command.
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_mailId = own->mail != nullptr ? own->mail->m_id : "";
    return IsInitialised();
}

bool CGameCmdClaimMailReward::CanExecute() const
{
    const CMailMgrData* mailbox = Mailbox();
    const CMailData* mail = mailbox != nullptr ? mailbox->FindMailByID(m_mailId) : nullptr;
    // A non-null mail implies a non-null mailbox, which is why the mailbox is used here without a
    // test of its own.
    return mail != nullptr && !mailbox->ClaimableGifts(*mail).empty();
}

void CGameCmdClaimMailReward::DoExecute()
{
    CMailMgrData* mailbox = Mailbox();
    CMailData* mail = mailbox != nullptr ? mailbox->FindMailByID(m_mailId) : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (mail == nullptr || commands == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Asked again although CanExecute did so, and held in a local before RecordGiftsGiven changes
    // the mail's standing.
    const CMailData::TGifts gifts = mailbox->ClaimableGifts(*mail);
    if (gifts.empty())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Saved by the claim itself right after: a save of its own would only find the data manager busy.
    CGameCmdModifyPlayer::TInitInfo change;
    change.saveMode = eSaveNone;
    change.metricItemType = 13;
    change.label = "MAIL GIFT";
    for (const auto& gift : gifts)
    {
        const CShopPackDef* pack = content != nullptr ? content->FindDefinition<CShopPackDef>(gift.first) : nullptr;
        if (pack == nullptr)
        {
            VexaLogger("WARN", "No pudo encontrarse la definicion de un regalo al reclamar un email.");
            continue;
        }
        // Amounts for the same pack add up. For the log, gifts of 2 of pack 101 and 1 of pack 205
        // make m_given "101 x2, 205 x1".
        change.items[pack->GetID()] += gift.second;
        m_given += (m_given.empty() ? "" : ", ") + std::to_string(gift.first) + " x" + std::to_string(gift.second);
    }
    if (!change.items.empty())
        commands->RunCommand<CGameCmdModifyPlayer>(change);
    // Listed as given before the save: a claim cut short is completed at the next start.
    mailbox->RecordGiftsGiven(*mail);
    // The items and the record of them are both in place before the save starts, so one save
    // carries them together.
    ChangeState(eStateWaiting, -1);
    _Wait(SaveGame(), &CGameCmdClaimMailReward::OnSavedCB);
}

// The claim is recorded only after a successful save. If the save fails the command stops here, so
// the mailbox is not told of a claim that the saved game does not hold.
void CGameCmdClaimMailReward::OnSavedCB(CVexaLatentObject* latent)
{
    _Arrived();
    CMailMgrData* mailbox = Mailbox();
    if (!latent->IsSucceeded() || mailbox == nullptr)
    {
        VexaLogger("WARN", "CGameCmdClaimMailReward: mail %s: the game was not saved (%d)", m_mailId.c_str(),
                   CodeOf(latent));
        ChangeState(eStateFailed, -1);
        return;
    }
    VexaLogger("INFO", "CGameCmdClaimMailReward: mail %s: gifts given (%s)", m_mailId.c_str(), m_given.c_str());
    _Wait(mailbox->MailRewardClaim(m_mailId), &CGameCmdClaimMailReward::OnClaimRecordedCB);
}

// Only this answer makes the claim executed; a failure is reported as -1 whatever the latent's
// code was.
void CGameCmdClaimMailReward::OnClaimRecordedCB(CVexaLatentObject* latent)
{
    _Arrived();
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        ChangeState(eStateFailed, -1);
}
