// The loan operations of the association state: the player's slots, the loans of one lender,
// the candidates reserved before a match, and starting and finishing a hire.
#include "data/AssocSupport.h"
#include "data/AssociationMgrData.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/CardData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/TransferCardData.h"
#include "server/QueryBuilder.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <memory>

using VexaServer::TQueryBuilder;

namespace
{
// Reply codes the callbacks treat specially: a search for one lender's loans that ends with
// kNothingFound counts as an empty list, and a write refused with kConflict is tried again a
// limited number of times.
const int kNothingFound = 204;
const int kConflict = 409;

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

const CCardDef* DefOf(const CTransferCardData* loan)
{
    const CCardData* card = loan != nullptr ? loan->GetCard() : nullptr;
    return card != nullptr ? card->GetCardDef() : nullptr;
}

// A loan without a card or definition gets -1, which puts it behind every real category when
// OnReserveBatchCB sorts in descending order.
int CategoryOf(const CTransferCardData* loan)
{
    const CCardDef* def = DefOf(loan);
    return def != nullptr ? def->GetCategory() : -1;
}

// The player's own record of a card, as opposed to the copy a loaded loan carries. Experience and
// the lent mark must reach this record, so the callers swap it into the loan. Null without a local
// player.
CCardData* OwnCard(int cardDefID)
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetCard(cardDefID) : nullptr;
}

void SignalTransfer(int action, const CCardData* card)
{
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    SGameMetricDataCardTransfer record(action, def != nullptr ? def->GetCategory() : 0);
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->Signal(record);
}

// Every element of a search's reply as a loan loaded under the owner (the element's
// "ownerUserID" when owner is empty); an element that does not load is left out.
std::vector<CTransferCardData*> LoansOf(const CVexaLatentObject* latent, const std::string& owner)
{
    // The caller owns the returned loans and must store or delete each one. A failed search, a
    // result of another type and text that is no JSON array all give an empty list, so a caller
    // that must tell failure from emptiness checks the latent object itself.
    std::vector<CTransferCardData*> loans;
    const auto* reply = dynamic_cast<const TVexaLatentResult<std::string>*>(latent);
    if (reply == nullptr || !latent->IsSucceeded())
        return loans;
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> list(cJSON_Parse(reply->GetResult().c_str()), cJSON_Delete);
    const cJSON* element = nullptr;
    const cJSON* elements = cJSON_IsArray(list.get()) ? list.get() : nullptr;
    cJSON_ArrayForEach(element, elements)
    {
        if (!cJSON_IsObject(element))
            continue;
        std::string from = owner;
        if (from.empty())
        {
            // The valuestring is read only after the string check, and a missing or empty lender
            // falls back to the transient owner, so the loan is never loaded under an empty one.
            const cJSON* lender = cJSON_GetObjectItem(element, "ownerUserID");
            from = cJSON_IsString(lender) && lender->valuestring[0] != '\0' ? lender->valuestring
                                                                            : CGameObjectData::kTransientOwner;
        }
        // The element is printed back to text because the storage loader takes text. The printed
        // buffer belongs to cJSON and is released on both paths, whether or not the loan loaded.
        char* text = cJSON_PrintUnformatted(element);
        auto* loan = new CTransferCardData();
        if (text != nullptr && CVexaStorageMgr::LoadObjectFromText(*loan, from, text))
            loans.push_back(loan);
        else
            delete loan;
        cJSON_free(text);
    }
    return loans;
}
} // namespace

// Rebuilds the slots from the association parameters, one for each configured value and all empty.
// The loans are not deleted here: a slot only points at a loan, while the lists in m_transfers own
// it.
void CAssociationMgrData::_InitTransferSlots()
{
    for (TTransferSlot& slot : m_transferSlots)
        slot.transfer = nullptr;
    m_transferSlots.clear();
    for (int value : AssocParams().transferSlots)
    {
        TTransferSlot slot;
        slot.value = value;
        m_transferSlots.push_back(slot);
    }
}

void CAssociationMgrData::_FailTransfer(int code)
{
    m_transferResult.Resolve(false, code);
}

// Counts the slots whose loan has earned experience that was not collected yet. With three loans
// holding 0, 40 and 15 the answer is 2.
int CAssociationMgrData::GetPendingTransfers() const
{
    int pending = 0;
    for (const TTransferSlot& slot : m_transferSlots)
        if (slot.transfer != nullptr && slot.transfer->GetXP() > 0)
            ++pending;
    return pending;
}

// Null means no list was ever made for this lender; a finished load that found nothing leaves an
// empty list instead. The loans in it are deleted by the next LoadTransfers for the same lender,
// so callers must not keep the pointers across one.
const CAssociationMgrData::TTransferList* CAssociationMgrData::GetTransfers(const std::string& ownerUserId) const
{
    const auto found = m_transfers.find(ownerUserId);
    return found != m_transfers.end() ? &found->second : nullptr;
}

// Takes ownership: the loan is deleted with the other reserved ones, either by
// _ClearReservedTransfers or when ReserveTransfers finds its reservation lapsed.
void CAssociationMgrData::AddReservedTransfer(CTransferCardData* loan)
{
    if (loan != nullptr)
        m_reservedTransfers.push_back(loan);
}

void CAssociationMgrData::_ClearReservedTransfers()
{
    for (CTransferCardData* loan : m_reservedTransfers)
        delete loan;
    m_reservedTransfers.clear();
    // FindTransfer leaves an index into this list in m_currentSlot, which would point past the end
    // once the list is empty.
    m_currentSlot = -1;
}

int CAssociationMgrData::_FindReservedTransfer(int cardDefID) const
{
    for (size_t i = 0; i < m_reservedTransfers.size(); ++i)
    {
        const CCardData* card = m_reservedTransfers[i]->GetCard();
        if (card != nullptr && card->GetDefID() == cardDefID)
            return static_cast<int>(i);
    }
    return -1;
}

// Looks only among the reserved loans, and leaves the position found, or -1, in m_currentSlot.
// Here that field is an index into m_reservedTransfers, whereas the slot operations below use it
// as an index into m_transferSlots.
CTransferCardData* CAssociationMgrData::FindTransfer(int cardDefID)
{
    m_currentSlot = _FindReservedTransfer(cardDefID);
    return m_currentSlot >= 0 ? m_reservedTransfers[static_cast<size_t>(m_currentSlot)] : nullptr;
}

// Reserves an already reserved loan again for this player as the hire begins. The caller gets the
// loan's own result, not m_transferResult, so this does not pass through the _Busy check.
CVexaLatentObject* CAssociationMgrData::StartTransfer(int cardDefID)
{
    CTransferCardData* loan = FindTransfer(cardDefID);
    if (loan == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    return loan->ReserveTransfer(_User());
}

namespace
{
// Only the hire the player holds is finished, and once.
bool CanFinish(const CTransferCardData* loan, const std::string& user)
{
    // An empty hirer together with an XP of 0 marks a hire that nobody has finished. A loan
    // reserved by another player fails on the first comparison of names.
    return loan != nullptr && loan->GetReserveUserID() == user && loan->GetHirerUserID().empty() && loan->GetXP() == 0;
}
} // namespace

// Runs inside SaveEntityApplying on the entity it is handed, which can be a fresh copy from the
// server after a conflict. The conditions are therefore tested again here, although FinishTransfer
// has tested them on the local loan. The experience comes through m_finishXP because the callback
// receives nothing but the entity.
bool CAssociationMgrData::ApplyFinish(CSharedEntityData* entity)
{
    auto* loan = dynamic_cast<CTransferCardData*>(entity);
    if (!CanFinish(loan, _User()))
        return false;
    loan->FinishTransfer(_User(), _UserDataID(), m_finishXP);
    return true;
}

// Two refusals can be told apart by code: -1 when no reserved loan has this card, and kConflict
// when there is one but it is not the player's to finish. Neither sends anything to the server.
CVexaLatentObject* CAssociationMgrData::FinishTransfer(int cardDefID, int xp)
{
    CTransferCardData* loan = FindTransfer(cardDefID);
    if (loan == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    if (!CanFinish(loan, _User()))
    {
        VexaLogger("WARN", "CAssociationMgrData: the loan %s of card %d is not held to finish", loan->GetId().c_str(),
                   cardDefID);
        return CVexaLatentResult::FailedResult(kConflict);
    }
    m_finishXP = xp;
    return loan->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CAssociationMgrData::ApplyFinish));
}

// --- One lender's loans ---------------------------------------------------------------------

void CAssociationMgrData::_ClearTransfersOf(const std::string& ownerUserId)
{
    // Slots that point at a loan are emptied before it is deleted, since they share the pointer
    // with this list. The lender's entry itself stays, with an empty list.
    auto found = m_transfers.find(ownerUserId);
    if (found == m_transfers.end())
        return;
    for (CTransferCardData* loan : found->second)
    {
        for (TTransferSlot& slot : m_transferSlots)
            if (slot.transfer == loan)
                slot.transfer = nullptr;
        delete loan;
    }
    found->second.clear();
}

void CAssociationMgrData::_PlaceOwnLoan(CTransferCardData* loan)
{
    const int slot = loan->GetSlot();
    // A loan whose slot is not one of the player's stays in his list and fills no slot.
    if (slot >= 0 && slot < static_cast<int>(m_transferSlots.size()))
        m_transferSlots[static_cast<size_t>(slot)].transfer = loan;
    // The loaded loan holds a copy of the card; replacing it with the player's own record makes a
    // later collection add experience to the real card. A card the player does not have leaves the
    // copy in place.
    const CCardData* copy = loan->GetCard();
    if (CCardData* own = copy != nullptr ? OwnCard(copy->GetDefID()) : nullptr)
        loan->UpdateCard(own);
}

// Replaces the list of one lender with what the server holds. All operations that answer through
// m_transferResult exclude one another: while one is pending, a caller gets a separate failed
// result and the running one is left alone. The old loans go before the search starts, so a failed
// search leaves the list empty.
CVexaLatentResult* CAssociationMgrData::LoadTransfers(const std::string& ownerUserId)
{
    if (_Busy(m_transferResult))
        return CVexaLatentResult::FailedResult(-1);
    m_transferResult.Init();
    _ClearTransfersOf(ownerUserId);
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr || m_assocID.empty())
    {
        _FailTransfer(-1);
        return &m_transferResult;
    }
    // Kept for the callback, which receives only the reply and needs to know whose list to fill.
    m_loadingOwner = ownerUserId;
    TQueryBuilder query;
    query._Add("assocID", TQueryBuilder::TValue(m_assocID));
    query._Add("ownerUserID", TQueryBuilder::TValue(ownerUserId));
    _Wait(storage->FindEntities(CTransferCardData::kEntityType, query.GetText(), -1, -1, "", "ASC"),
          &CAssociationMgrData::OnTransfersLoadedCB);
    return &m_transferResult;
}

void CAssociationMgrData::OnTransfersLoadedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    // kNothingFound is let through: LoansOf then returns nothing and the load resolves as a
    // success with an empty list. Any other failure ends the operation with its code.
    if (!latent->IsSucceeded() && latent->GetErrorCode() != kNothingFound)
    {
        _FailTransfer(FailureCode(latent));
        return;
    }
    const std::string owner = m_loadingOwner;
    const bool own = owner == _User();
    // Indexing creates the lender's entry even when no loan follows, which is how GetTransfers can
    // tell a loaded empty list from one never loaded.
    TTransferList& list = m_transfers[owner];
    for (CTransferCardData* loan : LoansOf(latent, CGameObjectData::kTransientOwner))
    {
        list.push_back(loan);
        if (own)
            _PlaceOwnLoan(loan);
    }
    m_transferResult.Resolve(true);
}

// One step of a longer chain: whatever happens, control goes on to OnChainReservedCB. Without
// storage it is called at once with a failed result, so the chain never waits for a search that
// was not sent.
void CAssociationMgrData::_LoadReservedTransfers()
{
    _ClearReservedTransfers();
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        CVexaLatentResult* failed = CVexaLatentResult::FailedResult(-1);
        OnChainReservedCB(failed);
        return;
    }
    TQueryBuilder query;
    query._Add("assocID", TQueryBuilder::TValue(m_assocID));
    query._Add("reserveUserID", TQueryBuilder::TValue(_User()));
    _Wait(storage->FindEntities(CTransferCardData::kEntityType, query.GetText(), -1, -1, "", "ASC"),
          &CAssociationMgrData::OnReservedLoadedCB);
}

void CAssociationMgrData::OnReservedLoadedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    // A failed search yields no loans here, and the same latent object is handed on, so the next
    // step still sees the failure.
    for (CTransferCardData* loan : LoansOf(latent, CGameObjectData::kTransientOwner))
        m_reservedTransfers.push_back(loan);
    OnChainReservedCB(latent);
}

// --- Candidates -----------------------------------------------------------------------------

CVexaLatentResult* CAssociationMgrData::ReserveTransfers()
{
    if (_Busy(m_transferResult))
        return CVexaLatentResult::FailedResult(-1);
    m_transferResult.Init();
    // Lapsed reservations are dropped first. OnCandidatesCB refuses a card that is already among
    // the reserved loans, so a lapsed one left here would keep its card from being offered again.
    // Active reservations survive and the new ones join them.
    for (auto it = m_reservedTransfers.begin(); it != m_reservedTransfers.end();)
        if (!(*it)->IsReserveActive())
        {
            delete *it;
            it = m_reservedTransfers.erase(it);
        }
        else
            ++it;
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr || m_assocID.empty())
    {
        _FailTransfer(-1);
        return &m_transferResult;
    }
    TQueryBuilder query;
    query._Add("assocID", TQueryBuilder::TValue(m_assocID));
    // Candidates are loans of the same association lent by others, whose reservation time has
    // passed and which have no XP stored. The random order spreads the choice when more loans
    // match than the configured maximum.
    query.Field("ownerUserID", TQueryBuilder::TSelector()._Add("$ne:", TQueryBuilder::TValue(_User())));
    // A number: a reservation time is stored as one, and numbers compare only with numbers.
    query.Field("reserveTS", TQueryBuilder::TSelector()._Add("$lt:", TQueryBuilder::TValue(CDataServices::Now())));
    query.Field("XP", TQueryBuilder::TSelector()._Add("$exists:", TQueryBuilder::TValue(false)));
    _Wait(storage->FindEntities(CTransferCardData::kEntityType, query.GetText(), 0, AssocParams().transferMaxCandidates,
                                "random", "ASC"),
          &CAssociationMgrData::OnCandidatesCB);
    return &m_transferResult;
}

void CAssociationMgrData::OnCandidatesCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        _FailTransfer(FailureCode(latent));
        return;
    }
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CLeagueDef* league = player != nullptr ? player->GetLeagueDef() : nullptr;
    // The highest category allowed is one above the player's league type: for type 2 a card of
    // category 3 is kept and one of category 4 is dropped. Without a league the limit is 1.
    const int top = (league != nullptr ? league->GetLeagueType() : 0) + 1;
    for (CTransferCardData* loan : m_candidates)
        delete loan;
    m_candidates.clear();
    // The empty owner makes LoansOf load each loan under its own lender, since these candidates
    // come from different players.
    for (CTransferCardData* loan : LoansOf(latent, std::string()))
    {
        const CCardDef* def = DefOf(loan);
        if (def == nullptr || def->GetCategory() > top || _FindReservedTransfer(def->GetID()) >= 0)
            delete loan;
        else
            m_candidates.push_back(loan);
    }
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    m_reservationsOut = 0;
    m_pReserveBatch = nullptr;
    // With nothing to reserve the final step runs directly. It does not look at the failed result
    // it is given, so the operation still succeeds with the reservations the player already had.
    if (m_candidates.empty() || server == nullptr)
    {
        OnReserveBatchCB(CVexaLatentResult::FailedResult(-1));
        return;
    }
    server->BeginEntityBatch();
    // OnReservationCB erases from m_candidates, so the loop walks a copy that answers cannot
    // change. The counter is set to the full number before the first request: with three
    // candidates, an early first answer leaves 2 outstanding rather than ending the operation.
    const std::vector<CTransferCardData*> candidates = m_candidates;
    m_reservationsOut = static_cast<int>(candidates.size());
    for (CTransferCardData* loan : candidates)
    {
        _Wait(loan->ReserveTransfer(_User()), &CAssociationMgrData::OnReservationCB);
    }
    m_pReserveBatch = server->CommitEntityBatch();
    _Wait(m_pReserveBatch, &CAssociationMgrData::OnReserveBatchCB);
}

void CAssociationMgrData::OnReservationCB(CVexaLatentObject* latent)
{
    _Done(latent);
    --m_reservationsOut;
    const auto* saved = dynamic_cast<const TVexaLatentResult<CSharedEntityData*>*>(latent);
    auto* loan = saved != nullptr ? dynamic_cast<CTransferCardData*>(saved->GetResult()) : nullptr;
    // The loan leaves m_candidates before its fate is decided, so exactly one place owns it: the
    // reserved list if the write was accepted, otherwise it is deleted. A refused reservation
    // costs only that candidate, not the whole operation.
    auto it = std::find(m_candidates.begin(), m_candidates.end(), loan);
    if (it != m_candidates.end())
    {
        m_candidates.erase(it);
        if (latent->IsSucceeded())
            m_reservedTransfers.push_back(loan);
        else
            delete loan;
    }
    // Answers may come after the batch's own. The last of them then has to finish the operation,
    // as no other callback is left to do it.
    if (m_reservationsOut <= 0 && m_pReserveBatch == nullptr)
        OnReserveBatchCB(latent);
}

void CAssociationMgrData::OnReserveBatchCB(CVexaLatentObject* latent)
{
    // Reached from the batch's answer, from the last reservation and from OnCandidatesCB when
    // there is nothing to send. Only the batch's own answer was waited for under this callback, so
    // only that one is marked done here.
    if (latent == m_pReserveBatch)
    {
        _Done(latent);
        m_pReserveBatch = nullptr;
    }
    // The batch and every reservation in it must have answered.
    if (m_reservationsOut > 0 || m_pReserveBatch != nullptr || !m_transferResult.IsPending())
        return;
    // Candidates still here were never reserved, for instance because there was no server, and are
    // deleted with the list.
    for (CTransferCardData* loan : m_candidates)
        delete loan;
    m_candidates.clear();
    // Highest category first, keeping the existing order among equals: categories 1, 3, 2, 3
    // become 3, 3, 2, 1 with the two 3s in their former order.
    std::stable_sort(m_reservedTransfers.begin(), m_reservedTransfers.end(),
                     [](const CTransferCardData* a, const CTransferCardData* b) { return CategoryOf(a) > CategoryOf(b); });
    m_transferResult.Resolve(true);
}

// --- The player's slots ---------------------------------------------------------------------

bool CAssociationMgrData::ApplyChangeCard(CSharedEntityData* entity)
{
    // Applied to the entity about to be written, so the XP test below also catches a hire that was
    // finished on the server after the local copy was loaded.
    auto* loan = dynamic_cast<CTransferCardData*>(entity);
    CCardData* card = OwnCard(m_currentCardDefID);
    if (loan == nullptr || card == nullptr)
        return false;
    // The experience a hire earned belongs to the card that earned it: collected first.
    if (loan->GetXP() > 0)
        return false;
    // The server's copy carries a copy of the old card: the player's own record takes its place.
    if (const CCardData* old = loan->GetCard())
        if (CCardData* own = OwnCard(old->GetDefID()))
            loan->UpdateCard(own);
    loan->ChangeCard(card);
    return true;
}

CVexaLatentResult* CAssociationMgrData::SetupTransferSlot(int slot, int cardDefID)
{
    if (_Busy(m_transferResult))
        return CVexaLatentResult::FailedResult(-1);
    m_transferResult.Init();
    // The slot and card are kept in members because _SetupSlot runs again from OnSlotSetupCB after
    // a conflict, with no arguments. The retry count starts over for each request.
    m_currentSlot = slot;
    m_currentCardDefID = cardDefID;
    m_retries = 0;
    _SetupSlot();
    return &m_transferResult;
}

void CAssociationMgrData::_SetupSlot()
{
    CCardData* card = OwnCard(m_currentCardDefID);
    const bool inRange = m_currentSlot >= 0 && m_currentSlot < static_cast<int>(m_transferSlots.size());
    // Only a card of the player's own is lent.
    if (card == nullptr || !inRange || m_assocID.empty())
    {
        _FailTransfer(-1);
        return;
    }
    // A filled slot keeps its stored record and only changes the card in it; an empty slot gets a
    // new record. Both ways end in OnSlotSetupCB, which tells them apart by m_pNewLoan.
    CTransferCardData* loan = m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer;
    if (loan != nullptr)
    {
        _Wait(loan->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CAssociationMgrData::ApplyChangeCard)),
              &CAssociationMgrData::OnSlotSetupCB);
        return;
    }
    // The card is marked as lent before the server has agreed. OnSlotSetupCB takes the mark back
    // if the creation fails.
    card->SetTransfered(true);
    CTransferCardData::TTransferInitInfo info;
    info.transient = true;
    info.assocID = m_assocID;
    info.ownerUserID = _User();
    if (const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData())
        info.profile = player->GetProfile();
    info.card = card;
    info.slot = m_currentSlot;
    CSharedEntityData::SEntityPermissions permissions;
    // Hirers write their reservation and finished hire into the lender's record, so everyone needs
    // write access; only the lender administers it.
    permissions.m_read = permissions.m_readWrite = {"ALL"};
    permissions.m_admin = {_User()};
    delete m_pNewLoan;
    // Held in m_pNewLoan until the answer arrives. On success it passes to the slot and the
    // lender's list, on failure it is deleted.
    m_pNewLoan = new CTransferCardData();
    _Wait(m_pNewLoan->DoCreateEntity(info, &permissions), &CAssociationMgrData::OnSlotSetupCB);
}

void CAssociationMgrData::OnSlotSetupCB(CVexaLatentObject* latent)
{
    _Done(latent);
    // Null when an existing loan changed its card. The member is cleared at once so that a retry,
    // which may create another record, does not delete this one a second time.
    CTransferCardData* created = m_pNewLoan;
    m_pNewLoan = nullptr;
    if (!latent->IsSucceeded())
    {
        // The result may be the new record's own: its code is read before the record goes.
        const int code = FailureCode(latent);
        if (created != nullptr)
        {
            if (CCardData* card = created->GetCard())
                card->SetTransfered(false);
            delete created;
        }
        // The count is compared before it grows, and only on a conflict. If the limit were 3, the
        // counts 0, 1 and 2 would each allow another attempt and the fourth conflict would fail
        // the operation.
        if (code == kConflict && m_retries++ < CSharedEntityData::kMaxConflictRetries)
        {
            _SetupSlot();
            return;
        }
        _FailTransfer(code);
        return;
    }
    CTransferCardData* loan = created != nullptr ? created : m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer;
    m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer = loan;
    TTransferList& list = m_transfers[_User()];
    // A loan that only changed its card is already in the list. Adding it twice would make
    // _ClearTransfersOf delete it twice.
    if (std::find(list.begin(), list.end(), loan) == list.end())
        list.push_back(loan);
    m_transferResult.Resolve(true);
    SignalTransfer(SGameMetricDataCardTransfer::eSetup, loan != nullptr ? loan->GetCard() : nullptr);
}

CVexaLatentResult* CAssociationMgrData::ClearTransferSlot(int slot)
{
    if (_Busy(m_transferResult))
        return CVexaLatentResult::FailedResult(-1);
    m_transferResult.Init();
    m_currentSlot = slot;
    m_retries = 0;
    if (slot < 0 || slot >= static_cast<int>(m_transferSlots.size()))
    {
        _FailTransfer(-1);
        return &m_transferResult;
    }
    CTransferCardData* loan = m_transferSlots[static_cast<size_t>(slot)].transfer;
    // An empty slot is already what the caller wants, so it succeeds without a request; only a
    // slot out of range fails.
    if (loan == nullptr)
    {
        m_transferResult.Resolve(true);
        return &m_transferResult;
    }
    loan->ChangeCard(nullptr);
    _Wait(loan->DeleteEntity(), &CAssociationMgrData::OnSlotClearedCB);
    return &m_transferResult;
}

void CAssociationMgrData::OnSlotClearedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    CTransferCardData* loan = m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer;
    // The tests are ordered so that a retry is counted only for a conflict. The slot still points
    // at the loan at this stage, which lets the same deletion be sent again.
    if (!latent->IsSucceeded() && latent->GetErrorCode() == kConflict &&
        m_retries++ < CSharedEntityData::kMaxConflictRetries && loan != nullptr)
    {
        loan->ChangeCard(nullptr);
        _Wait(loan->DeleteEntity(), &CAssociationMgrData::OnSlotClearedCB);
        return;
    }
    if (!latent->IsSucceeded())
    {
        _FailTransfer(FailureCode(latent));
        return;
    }
    // The slot and the list both point at the loan, so both let go of it before it is deleted.
    m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer = nullptr;
    TTransferList& list = m_transfers[_User()];
    list.erase(std::remove(list.begin(), list.end(), loan), list.end());
    delete loan;
    m_transferResult.Resolve(true);
}

CVexaLatentResult* CAssociationMgrData::ClearTransferSlots()
{
    if (_Busy(m_transferResult))
        return CVexaLatentResult::FailedResult(-1);
    m_transferResult.Init();
    m_retries = 0;
    _ClearNextSlot();
    return &m_transferResult;
}

// Clears one slot per call and always searches from the start, since emptied slots are skipped.
// With slots 0 and 2 filled, the first call deletes 0, the callback's call deletes 2, and the next
// finds none and resolves. After a conflict the same search finds the same slot again.
void CAssociationMgrData::_ClearNextSlot()
{
    for (size_t i = 0; i < m_transferSlots.size(); ++i)
        if (CTransferCardData* loan = m_transferSlots[i].transfer)
        {
            m_currentSlot = static_cast<int>(i);
            loan->ChangeCard(nullptr);
            _Wait(loan->DeleteEntity(), &CAssociationMgrData::OnSlotsClearedCB);
            return;
        }
    m_transferResult.Resolve(true);
}

void CAssociationMgrData::OnSlotsClearedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        if (latent->GetErrorCode() == kConflict && m_retries++ < CSharedEntityData::kMaxConflictRetries)
        {
            _ClearNextSlot();
            return;
        }
        // A lasting failure stops the sequence: slots cleared before it stay empty, and the later
        // ones keep their loans.
        _FailTransfer(FailureCode(latent));
        return;
    }
    CTransferCardData* loan = m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer;
    m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer = nullptr;
    TTransferList& list = m_transfers[_User()];
    list.erase(std::remove(list.begin(), list.end(), loan), list.end());
    delete loan;
    // Each slot has its own allowance of retries, so conflicts on one do not use up those of the
    // next.
    m_retries = 0;
    _ClearNextSlot();
}

bool CAssociationMgrData::ApplyCollect(CSharedEntityData* entity)
{
    auto* loan = dynamic_cast<CTransferCardData*>(entity);
    if (loan == nullptr)
        return false;
    if (const CCardData* copy = loan->GetCard())
        if (CCardData* own = OwnCard(copy->GetDefID()))
            loan->UpdateCard(own);
    // The card takes the experience once the freed loan is stored (OnSlotCollectedCB); a write
    // again after a conflict takes what the stored copy holds.
    m_collectHire = loan->GetHire();
    loan->CollectTransfer(false);
    return true;
}

CVexaLatentResult* CAssociationMgrData::CollectTransferSlot(int slot)
{
    if (_Busy(m_transferResult))
        return CVexaLatentResult::FailedResult(-1);
    m_transferResult.Init();
    m_currentSlot = slot;
    m_collectedHire = false;
    CTransferCardData* loan =
        slot >= 0 && slot < static_cast<int>(m_transferSlots.size()) ? m_transferSlots[static_cast<size_t>(slot)].transfer
                                                                     : nullptr;
    if (loan == nullptr)
    {
        _FailTransfer(-1);
        return &m_transferResult;
    }
    // Starts from an empty hire, so the callback cannot pay out one left from an earlier
    // collection.
    m_collectHire = CTransferCardData::THire();
    _Wait(loan->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CAssociationMgrData::ApplyCollect)),
          &CAssociationMgrData::OnSlotCollectedCB);
    return &m_transferResult;
}

void CAssociationMgrData::OnSlotCollectedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    CTransferCardData* loan = m_transferSlots[static_cast<size_t>(m_currentSlot)].transfer;
    if (!latent->IsSucceeded())
    {
        // Still the hirer's as stored: nothing taken, a later collection takes it.
        if (loan != nullptr)
            loan->SetHire(m_collectHire);
        _FailTransfer(FailureCode(latent));
        return;
    }
    // The card is paid only now that the freed loan is stored. The hire must be read for the
    // experience and for m_collectedHire before it is reset below.
    if (CCardData* card = loan != nullptr ? loan->GetCard() : nullptr)
        card->AddXP(m_collectHire.XP);
    // False when the loan was collected without anyone having hired it, although the operation
    // itself succeeded.
    m_collectedHire = !m_collectHire.hirerUserID.empty();
    m_collectHire = CTransferCardData::THire();
    m_transferResult.Resolve(true);
    SignalTransfer(SGameMetricDataCardTransfer::eCollect, loan != nullptr ? loan->GetCard() : nullptr);
}
