/*
 * Runs the card loan commands as asynchronous requests on the association state. A command enters
 * the waiting state, gets a latent object from that state and attaches a callback, which turns the
 * outcome into executed or failed. While the latent is pending, m_pWaiting points to it so that
 * the destructor can unhook the callback; the callback clears it first. Starting a loan may repeat
 * its request, and finishing one chains two waits: the save, then the fetch of the lender's
 * blackboard for the push text.
 */
#include "logic/commands/GameCmdTransfers.h"

#include "content/CardDefs.h"
#include "data/AssocSupport.h"
#include "data/AssociationMgrData.h"
#include "data/CardData.h"
#include "data/DataServices.h"
#include "data/GameObjectData.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/QuestData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/commands/GameCmdConventions.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaServer.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"

namespace
{
// Quest type of the loans.
const int kQuestLoans = 14;
// Codes compared with a latent's GetErrorCode. Starting a hire retries on a conflict and accepts a
// missing record; finishing one accepts both as already settled.
const int kConflict = 409;
const int kNotFound = 404;

// May be null, so callers test it each time. The callbacks ask again instead of keeping the
// pointer across the wait.
CAssociationMgrData* AssociationData()
{
    return GameCmd::AssociationState();
}
} // namespace

namespace
{
// Unhooks the owner from a latent it still waits for and clears the caller's pointer, which is why
// that is taken by reference. The latent itself is not deleted here.
void Leave(CVexaLatentObject*& waiting, const void* owner)
{
    if (waiting != nullptr)
        waiting->RemoveOnReadyDelegatesOf(owner);
    waiting = nullptr;
}
} // namespace

CGameCmdModifyTransfer::~CGameCmdModifyTransfer()
{
    // The latent holds a callback into this object, so a command destroyed while it waits must
    // unhook, or the callback would run on a dead command.
    Leave(m_pWaiting, this);
}

bool CGameCmdModifyTransfer::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    // A payload of another type refuses the command, which keeps its default slot and operation.
    const auto* own = GameCmd::OwnPayload<TInitInfo>(info, "CGameCmdModifyTransfer");
    if (own == nullptr)
        return false;
    m_slot = own->slot;
    m_operation = own->operation;
    m_cardDataID = own->cardDataID;
    return IsInitialised();
}

void CGameCmdModifyTransfer::DoExecute()
{
    // The waiting state comes before the request: set any later, it could overwrite the final
    // state of a request that is answered at once.
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssociationData();
    // A card without a record passes -1 as its definition id. Clearing needs only the slot and
    // ignores the card.
    const CCardData* card = GameCmd::FindOwnData<CCardData>(m_cardDataID);
    const int cardDefID = card != nullptr ? card->GetDefID() : -1;
    CVexaLatentObject* done = nullptr;
    if (data != nullptr)
    {
        switch (m_operation)
        {
        case eSetup:
            done = data->SetupTransferSlot(m_slot, cardDefID);
            break;
        case eClear:
            done = data->ClearTransferSlot(m_slot);
            break;
        case eCollect:
        {
            // The category is noted now because the callback has only the members to count the
            // loan by; it is 0 when the card has no definition.
            const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
            m_category = def != nullptr ? def->GetCategory() : 0;
            done = data->CollectTransferSlot(m_slot);
            break;
        }
        default:
            break;
        }
    }
    // No association state, an operation outside the enum or a null answer from the state becomes
    // a failed latent, so the callback is the single place where the command ends.
    if (done == nullptr)
        done = CVexaLatentResult::FailedResult(-1);
    // Remembered before the delegate is attached: a callback that ran during the attachment would
    // clear the pointer, and setting it afterwards would leave it stale.
    if (done->IsPending())
        m_pWaiting = done;
    done->AddOnReadyDelegate(this, &CGameCmdModifyTransfer::OnDoneCB);
}

void CGameCmdModifyTransfer::OnDoneCB(CVexaLatentObject* latent)
{
    // The latent has reported, so the destructor must no longer touch it.
    m_pWaiting = nullptr;
    CAssociationMgrData* data = AssociationData();
    if (latent->IsSucceeded() && m_operation == eCollect && data != nullptr && data->CollectedAHire())
    {
        // Only a collection that took a finished hire counts it: a failed one is tried again,
        // and a second one finds nothing left to take.
        if (CGamePlayerData* player = GameCmd::Player())
            player->GetStats().SetPlayerLoans(m_category, 1);
        // The quests get the same category as the statistics above. Both are updated before the
        // state changes, so whoever reacts to the executed state finds the loan counted.
        CPlayerLoanQuestData::TQuestUpdateInfo quest(CPlayerLoanQuestData::eKindLoan, m_category);
        GameCmd::UpdateQuests(kQuestLoans, &quest);
    }
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        ChangeState(eStateFailed, FailureCode(latent));
}

CGameCmdReserveTransfers::~CGameCmdReserveTransfers()
{
    Leave(m_pWaiting, this);
}

// Needs no payload, hence no Init of its own. Missing association state ends in the callback as a
// failed latent, like a refused request.
void CGameCmdReserveTransfers::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssociationData();
    CVexaLatentObject* done = data != nullptr ? data->ReserveTransfers() : CVexaLatentResult::FailedResult(-1);
    if (done->IsPending())
        m_pWaiting = done;
    done->AddOnReadyDelegate(this, &CGameCmdReserveTransfers::OnDoneCB);
}

void CGameCmdReserveTransfers::OnDoneCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        ChangeState(eStateFailed, FailureCode(latent));
}

CGameCmdGetTransfers::~CGameCmdGetTransfers()
{
    Leave(m_pWaiting, this);
}

// A payload of another type is not refused here: it leaves the owner id empty, and CanExecute then
// refuses the command.
bool CGameCmdGetTransfers::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_ownerUserID = own->ownerUserID;
    return IsInitialised();
}

void CGameCmdGetTransfers::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CAssociationMgrData* data = AssociationData();
    CVexaLatentObject* done = data != nullptr ? data->LoadTransfers(m_ownerUserID) : CVexaLatentResult::FailedResult(-1);
    if (done->IsPending())
        m_pWaiting = done;
    done->AddOnReadyDelegate(this, &CGameCmdGetTransfers::OnDoneCB);
}

void CGameCmdGetTransfers::OnDoneCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    CAssociationMgrData* data = AssociationData();
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, FailureCode(latent));
        return;
    }
    // Read only now, after loading has succeeded. The result borrows the association state's list
    // rather than copying it, so it must not be used after that list is gone. It is set before the
    // state change so that listeners can read it.
    m_resultInfo.transfers = data != nullptr ? data->GetTransfers(m_ownerUserID) : nullptr;
    ChangeState(eStateExecuted, -1);
}

CGameCmdStartTransfer::~CGameCmdStartTransfer()
{
    // Only a pending latent is kept in m_pWaiting, so a command that never waited or was already
    // answered has nothing to unhook.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, &CGameCmdStartTransfer::OnStartedCB);
}

bool CGameCmdStartTransfer::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = GameCmd::OwnPayload<TInitInfo>(info, "CGameCmdStartTransfer");
    if (own == nullptr)
        return false;
    m_cardDefID = own->cardDefID;
    m_slot = own->slot;
    return IsInitialised();
}

void CGameCmdStartTransfer::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    // The hire counts whatever the reservation's outcome.
    const auto* def = dynamic_cast<const CCardDef*>(CDataServices::FindDefinition(m_cardDefID));
    // An id that finds no definition, or one that is not a card, gives category 0, and the hire is
    // still counted.
    const int category = def != nullptr ? def->GetCategory() : 0;
    if (CGamePlayerData* player = GameCmd::Player())
        player->GetStats().SetPLayerHires(category, 1);
    CPlayerLoanQuestData::TQuestUpdateInfo quest(CPlayerLoanQuestData::eKindHire, category);
    GameCmd::UpdateQuests(kQuestLoans, &quest);
    // No member lends this card, so there is no reservation to renew and the command is done once
    // the hire is counted.
    if (m_slot == -1)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    // Reset here and not in _Start, which runs again for each retry; a reset there would lift the
    // retry limit.
    m_retries = 0;
    _Start();
}

// Sends one request for the reservation. DoExecute makes the first call and OnStartedCB the
// repeats, so it must not count the hire again.
void CGameCmdStartTransfer::_Start()
{
    CAssociationMgrData* data = AssociationData();
    CVexaLatentObject* started = data != nullptr ? data->StartTransfer(m_cardDefID) : nullptr;
    if (started == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    if (started->IsPending())
        m_pWaiting = started;
    started->AddOnReadyDelegate(this, &CGameCmdStartTransfer::OnStartedCB);
}

void CGameCmdStartTransfer::OnStartedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    // A missing reservation counts as success: there is nothing left to renew.
    if (latent->IsSucceeded() || latent->GetErrorCode() == kNotFound)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    // The limit counts repeats, not requests: with a limit of 3, the fourth conflict falls through
    // to the failure below.
    if (latent->GetErrorCode() == kConflict && m_retries < GameCmd::kMaxConflictRetries)
    {
        // Counted before the call, since _Start may come back into this callback if its latent is
        // already finished.
        ++m_retries;
        _Start();
        return;
    }
    // An error code of 0 is replaced by -1 so that a failure does not carry a code that reads as
    // none.
    ChangeState(eStateFailed, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
}

CGameCmdFinishTransfer::~CGameCmdFinishTransfer()
{
    // This command waits with two different callbacks in turn, so it removes the one that was
    // recorded with the latent.
    if (m_pWaiting != nullptr && m_waitingCB != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, m_waitingCB);
}

bool CGameCmdFinishTransfer::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = GameCmd::OwnPayload<SFTInitInfo>(info, "CGameCmdFinishTransfer");
    if (own == nullptr)
        return false;
    m_ownerUserID = own->ownerUserID;
    m_cardDefID = own->cardDefID;
    m_xp = own->xp;
    return IsInitialised();
}

void CGameCmdFinishTransfer::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    // The premium loan has no lender: nothing is saved and nobody is notified.
    if (m_ownerUserID == CGameObjectData::kTransientOwner)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    CAssociationMgrData* data = AssociationData();
    const CTransferCardData* loan = data != nullptr ? data->FindTransfer(m_cardDefID) : nullptr;
    // Kept from before the save because the push text needs it two callbacks later, when the loan
    // may no longer be found. It stays empty for an unknown loan or one without a card.
    m_cardName = loan != nullptr && loan->GetCard() != nullptr ? loan->GetCard()->GetCompactName() : std::string();
    CVexaLatentObject* saved = data != nullptr ? data->FinishTransfer(m_cardDefID, m_xp) : nullptr;
    if (saved == nullptr)
    {
        _Fail(-1);
        return;
    }
    _Wait(saved, &CGameCmdFinishTransfer::OnSavedCB);
}

// Records the latent and its callback as a pair, which the destructor needs together, and then
// attaches the callback. The second wait of the command replaces the first pair.
void CGameCmdFinishTransfer::_Wait(CVexaLatentObject* latent, void (CGameCmdFinishTransfer::*cb)(CVexaLatentObject*))
{
    if (latent->IsPending())
    {
        m_pWaiting = latent;
        m_waitingCB = cb;
    }
    latent->AddOnReadyDelegate(this, cb);
}

void CGameCmdFinishTransfer::OnSavedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (!latent->IsSucceeded())
    {
        // Already finished or gone: nothing is left to settle.
        if (latent->GetErrorCode() == kConflict || latent->GetErrorCode() == kNotFound)
            ChangeState(eStateExecuted, -1);
        else
            _Fail(-1);
        return;
    }
    CAssociationMgrData* data = AssociationData();
    const CTransferCardData* loan = data != nullptr ? data->FindTransfer(m_cardDefID) : nullptr;
    // Logs the loan's own experience when it can still be found, otherwise the amount the command
    // was given.
    VexaLogger("INFO", "CGameCmdFinishTransfer: the loan of card %d earned %d xp", m_cardDefID,
               loan != nullptr ? loan->GetXP() : m_xp);
    // Sent before the blackboard is fetched, so the lender's notification does not depend on that
    // fetch.
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
    {
        CSocialNotificationMgr::TNotification note;
        note.m_strSenderId = CDataServices::GetLoggedUserId();
        note.m_strReceiverId = m_ownerUserID;
        note.m_nType = CSocialNotificationMgr::eTypeTransferFinished;
        notifications->SendNotification(note);
    }
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    CVexaLatentObject* blackboard =
        championships != nullptr ? championships->GetMPBlackBoardData(m_ownerUserID, std::string()) : nullptr;
    // Without a championship manager or a request, a failed latent takes the same route, so
    // OnBlackBoardCB handles that case too.
    if (blackboard == nullptr)
        blackboard = CVexaLatentResult::FailedResult(-1);
    _Wait(blackboard, &CGameCmdFinishTransfer::OnBlackBoardCB);
}

void CGameCmdFinishTransfer::OnBlackBoardCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    const auto* result = dynamic_cast<CChampionshipMgr::TBlackBoardResult*>(latent);
    const CMPBlackBoardData* blackboard = result != nullptr && latent->IsSucceeded() ? result->GetResult() : nullptr;
    // The command ends as failed here although the save succeeded, so a caller must not take this
    // failure to mean that the loan is still open.
    if (blackboard == nullptr)
    {
        // The loan is finished; only its lender was not told.
        const int code = latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1;
        VexaLogger("WARN", "CGameCmdFinishTransfer: the loan of card %d is settled, its lender %s was not told (%d)",
                   m_cardDefID, m_ownerUserID.c_str(), code);
        ChangeState(eStateFailed, code);
        return;
    }
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    const CGamePlayerData* player = GameCmd::Player();
    // A missing localization or server drops only the push text; the command still succeeds.
    if (localization != nullptr && server != nullptr)
    {
        // The text follows the lender's language, not the player's. The arguments go in a fixed
        // order: card name, then the player's team name, which is empty without a player.
        const std::string id = GameCmd::PushTextId("##IDS_NOTIF_ASSOC_LOAN", blackboard->GetLanguage());
        const std::vector<std::string> args = {m_cardName, player != nullptr ? player->GetProfile().teamName : ""};
        server->SendPushNotification(localization->Localize(id.c_str(), args), {blackboard->GetUserId()});
    }
    ChangeState(eStateExecuted, -1);
}

// Ends the command for failures up to and including the save; a failed blackboard fetch logs its
// own message, since the loan is settled by then.
void CGameCmdFinishTransfer::_Fail(int code)
{
    VexaLogger("WARN", "CGameCmdFinishTransfer: the loan of card %d was not settled (%d)", m_cardDefID, code);
    ChangeState(eStateFailed, code);
}
