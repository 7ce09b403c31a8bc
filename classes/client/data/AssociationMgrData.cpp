/*
 * Keeps the player's association in step with the backend through chains of asynchronous requests.
 * An operation marks its latent result as pending, hands the first request to _Wait and returns
 * the result; the callbacks then either start the next request or resolve that result with a code.
 * A record in flight belongs to m_pLoading or m_pRankingLoading and passes to the maps or to
 * m_rankingEntity once its request succeeds. The three load methods share m_loadResult, so one of
 * them runs at a time. A result must be resolved on each way out of a chain, or its operation
 * stays busy.
 */
#include "data/AssociationMgrData.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/AssocSupport.h"
#include "data/AssocBlackBoard.h"
#include "data/AssocRankingEntityData.h"
#include "data/CardData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "data/TransferCardData.h"
#include "logic/ChatMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <memory>

namespace
{
// As an answer to a list request in the loading chain, this code means an empty list and lets the
// chain go on.
const int kNothingFound = 204;
const int kUnauthorised = 401;
// Its meaning depends on the step: it ends the membership when the player's association is loaded,
// has a missing ranking row created, and counts as done when something is deleted.
const int kNotFound = 404;
const int kConflict = 409;

// Everyone may read and administer in both cases. Founding an association passes false and leaves
// m_readWrite as the struct sets it; the ranking row passes true and opens it to all.
CAssociationData::SEntityPermissions AllPermissions(bool readWrite)
{
    CAssociationData::SEntityPermissions permissions;
    permissions.m_read = {"ALL"};
    if (readWrite)
        permissions.m_readWrite = {"ALL"};
    permissions.m_admin = {"ALL"};
    return permissions;
}
} // namespace

CAssociationMgrData::~CAssociationMgrData()
{
    // Inside a destructor this runs the End of this class. An earlier End does no harm, because
    // End nulls or empties what it frees.
    End();
}

bool CAssociationMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // The record belongs to m_associations, so the pointer is just dropped, while the ranking row
    // is owned here and has to be deleted.
    m_playerAssoc = nullptr;
    delete m_rankingEntity;
    m_rankingEntity = nullptr;
    _InitTransferSlots();
    return true;
}

void CAssociationMgrData::End()
{
    // Nothing waited on calls back any more; the records still loading go too.
    for (auto& wait : m_waits)
        wait.first->RemoveOnReadyDelegate(this, wait.second);
    m_waits.clear();
    m_boardWrite.reset();
    // The exit set and the board write can themselves be objects waited on, so they go after the
    // loop that removes the delegates from them.
    m_pExitSet.reset();
    delete m_pLoading;
    m_pLoading = nullptr;
    delete m_pRankingLoading;
    m_pRankingLoading = nullptr;
    delete m_pNewLoan;
    m_pNewLoan = nullptr;
    for (CTransferCardData* loan : m_candidates)
        delete loan;
    m_candidates.clear();
    m_pReserveBatch = nullptr;
    for (auto& entry : m_associations)
        delete entry.second;
    m_associations.clear();
    // The name map points at the records just deleted through m_associations, which is the owner;
    // deleting here as well would free them twice.
    m_associationsByName.clear();
    delete m_rankingEntity;
    m_rankingEntity = nullptr;
    for (auto& entry : m_transfers)
        for (CTransferCardData* loan : entry.second)
            delete loan;
    m_transfers.clear();
    // The slots survive with their values and lose just their pointers, since the loans they
    // showed were freed with m_transfers.
    for (TTransferSlot& slot : m_transferSlots)
        slot.transfer = nullptr;
    _ClearReservedTransfers();
    m_playerAssoc = nullptr;
    CGameObjectData::End();
}

bool CAssociationMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("assocID", m_assocID);
    cJSON* slots = cJSON_CreateArray();
    // Slots are written as bare numbers in slot order: values 1, 5 and 10 give [1,5,10]. The loans
    // in them are not saved.
    for (const TTransferSlot& slot : m_transferSlots)
        cJSON_AddItemToArray(slots, cJSON_CreateNumber(slot.value));
    handler.SaveInnerArray("transferSlots", slots);
    return true;
}

bool CAssociationMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    // Written directly and not through SetPlayerAssocID, so restoring a saved game does not count
    // as joining an association.
    m_assocID = DataReader::ReadString(handler, "assocID", "");
    const cJSON* slots = cJSON_GetObjectItem(handler.GetNode(), "transferSlots");
    if (cJSON_IsArray(slots))
    {
        m_transferSlots.clear();
        const cJSON* value = nullptr;
        cJSON_ArrayForEach(value, slots)
        {
            TTransferSlot slot;
            // A value that is not a number or lies outside 0 to 1000 leaves the slot at 0, and a
            // fraction is cut off: 12.7 becomes 12, 1001 becomes 0. The slot is added either way,
            // so the later ones keep their index.
            if (cJSON_IsNumber(value) && value->valuedouble >= 0 && value->valuedouble <= 1000)
                slot.value = static_cast<int>(value->valuedouble);
            m_transferSlots.push_back(slot);
        }
    }
    else
        _InitTransferSlots();
    // After loading, the id may be known while its record is not; LoadPlayerAssoc fetches the
    // record.
    m_playerAssoc = nullptr;
    delete m_rankingEntity;
    m_rankingEntity = nullptr;
    return true;
}

std::string CAssociationMgrData::_User()
{
    return CDataServices::GetLoggedUserId();
}

std::string CAssociationMgrData::_UserDataID()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

CMPBlackBoardData* CAssociationMgrData::_BlackBoard() const
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    return data != nullptr ? data->GetMPBlackBoard() : nullptr;
}

// Pairs with _Done, which the callback calls first. A wait left in the list would make End call
// RemoveOnReadyDelegate on an object that may be gone by then.
void CAssociationMgrData::_Wait(CVexaLatentObject* latent, void (CAssociationMgrData::*cb)(CVexaLatentObject*))
{
    // Remembered before the delegate is added, so that the entry is already there for _Done should
    // the callback come at once.
    m_waits.emplace_back(latent, cb);
    latent->AddOnReadyDelegate(this, cb);
}

void CAssociationMgrData::_Done(CVexaLatentObject* latent)
{
    for (auto it = m_waits.begin(); it != m_waits.end(); ++it)
        if (it->first == latent)
        {
            // One entry goes per call, and the loop must stop here because erasing invalidates the
            // iterator.
            m_waits.erase(it);
            return;
        }
}

// --- Records --------------------------------------------------------------------------------

void CAssociationMgrData::SetPlayerAssocID(const std::string& id)
{
    if (id == m_assocID)
        return;
    m_assocID = id;
    // Raised by a new id and lowered by an empty one. The early return keeps a reload of the same
    // association from raising it again after ClearJoinedAssociation.
    m_joinedAssociation = !id.empty();
}

// Takes ownership of the record through AddAsociation. Null ends the membership: the ranking row
// and the id go, but the old record stays in m_associations and can still be found by its id.
void CAssociationMgrData::SetPlayerAssoc(CAssociationData* record)
{
    m_playerAssoc = record;
    if (record != nullptr)
    {
        SetPlayerAssocID(record->GetId());
        AddAsociation(record);
    }
    else
    {
        delete m_rankingEntity;
        m_rankingEntity = nullptr;
        SetPlayerAssocID("");
    }
    // Sent last, so that listeners already see the new id, record and maps.
    m_events.ePlayerAssoc(record);
}

CAssociationData* CAssociationMgrData::GetAssociation(const std::string& id) const
{
    const auto found = m_associations.find(id);
    return found != m_associations.end() ? found->second : nullptr;
}

CAssociationData* CAssociationMgrData::GetAssocByName(const std::string& originalName) const
{
    const auto found = m_associationsByName.find(originalName);
    return found != m_associationsByName.end() ? found->second : nullptr;
}

// Stores the record under its id and its original name. Adding the same record twice is harmless,
// but a different record under the same id frees the old one, so pointers to that one must not be
// kept across a reload.
void CAssociationMgrData::AddAsociation(CAssociationData* record)
{
    if (record == nullptr)
        return;
    CAssociationData*& slot = m_associations[record->GetId()];
    if (slot != nullptr && slot != record)
    {
        // The name entries are searched by pointer, because the old record may be filed under
        // another name than the new one. This must come before the delete, or the map would keep a
        // dangling pointer.
        for (auto it = m_associationsByName.begin(); it != m_associationsByName.end();)
            it = it->second == slot ? m_associationsByName.erase(it) : std::next(it);
        if (m_playerAssoc == slot)
            m_playerAssoc = record;
        delete slot;
    }
    slot = record;
    // If two associations share an original name, the one added last is found by it; both stay
    // reachable by id.
    m_associationsByName[record->GetOriginalName()] = record;
}

// --- Loads ----------------------------------------------------------------------------------

void CAssociationMgrData::_ResolveLoad(bool success, const CAssociationData* record, int code)
{
    // Success forces the code to 0, so callers may pass a failure code that counts just when
    // success is false.
    m_loadResult.ResolveWithResult(success, record, success ? 0 : code);
}

// Having no association is a success with a null record, so callers must check the record as well
// as the outcome.
CAssociationMgrData::TAssocResult* CAssociationMgrData::LoadPlayerAssoc()
{
    if (_Busy(m_loadResult))
        return TAssocResult::FailedResult(-1);
    m_loadResult.Init();
    if (m_assocID.empty())
    {
        _ResolveLoad(true, nullptr, 0);
        return &m_loadResult;
    }
    _StartPlayerChain(m_assocID);
    return &m_loadResult;
}

CAssociationMgrData::TAssocResult* CAssociationMgrData::LoadAssocData(const std::string& id, bool asPlayerAssoc)
{
    if (_Busy(m_loadResult))
        return TAssocResult::FailedResult(-1);
    m_loadResult.Init();
    if (asPlayerAssoc)
    {
        // The id is set before the answer arrives and stays after a passing failure, so
        // LoadPlayerAssoc can try again with it; a 404 clears it.
        SetPlayerAssocID(id);
        _StartPlayerChain(id);
        return &m_loadResult;
    }
    delete m_pLoading;
    // LoadAssoc receives this pointer empty, and the callback takes the record from it.
    m_pLoading = nullptr;
    _Wait(CAssociationData::LoadAssoc(id.c_str(), m_pLoading), &CAssociationMgrData::OnOtherAssocLoadedCB);
    return &m_loadResult;
}

CAssociationMgrData::TAssocResult* CAssociationMgrData::LoadAssocDataByName(const std::string& name)
{
    if (_Busy(m_loadResult))
        return TAssocResult::FailedResult(-1);
    m_loadResult.Init();
    delete m_pLoading;
    m_pLoading = new CAssociationData();
    _Wait(m_pLoading->DoLoadAssocByName(name.c_str()), &CAssociationMgrData::OnOtherAssocLoadedCB);
    return &m_loadResult;
}

void CAssociationMgrData::OnOtherAssocLoadedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    CAssociationData* record = m_pLoading;
    // Ownership moves to the local variable. If the member kept the pointer, the next load would
    // delete a record that the maps hold by then.
    m_pLoading = nullptr;
    if (!latent->IsSucceeded() || record == nullptr)
    {
        // The result is the record's own: its code is read before the record goes.
        const int code = FailureCode(latent);
        delete record;
        _ResolveLoad(false, nullptr, code);
        return;
    }
    // The player's own association may also be loaded by this way. It then has to go through
    // SetPlayerAssoc, so that m_playerAssoc follows the fresh copy and listeners are told.
    if (!m_assocID.empty() && record->GetId() == m_assocID)
        SetPlayerAssoc(record);
    else
        AddAsociation(record);
    _ResolveLoad(true, record, 0);
}

// First step of the chain: record, ranking row, popularity, reserved loans and, for
// administrators, join requests. Expects m_loadResult to be pending already.
void CAssociationMgrData::_StartPlayerChain(const std::string& id)
{
    delete m_pLoading;
    m_pLoading = nullptr;
    _Wait(CAssociationData::LoadAssoc(id.c_str(), m_pLoading), &CAssociationMgrData::OnPlayerAssocLoadedCB);
}

void CAssociationMgrData::OnPlayerAssocLoadedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    CAssociationData* record = m_pLoading;
    m_pLoading = nullptr;
    if (!latent->IsSucceeded() || record == nullptr)
    {
        const int code = FailureCode(latent);
        delete record;
        // Only an association that is gone ends the membership; a passing failure keeps it.
        if (code == kNotFound)
        {
            SetPlayerAssoc(nullptr);
            if (CMPBlackBoardData* board = _BlackBoard())
                board->SetAssocInfo("", "");
        }
        _ResolveLoad(false, nullptr, code);
        return;
    }
    // Stored before the membership check, so that a player who was removed still has a record for
    // ExitAssociation to work on.
    SetPlayerAssoc(record);
    if (!record->IsMember(_User()))
    {
        // Removed while away: the caller leaves on the player's side; nothing of the association
        // is his to write any more.
        _ResolveLoad(true, record, 0);
        return;
    }
    if (CMPBlackBoardData* board = _BlackBoard())
        board->SetAssocInfo(record->GetId(), record->GetOriginalName());
    delete m_pRankingLoading;
    m_pRankingLoading = new CAssocRankingEntityData();
    _Wait(m_pRankingLoading->DoLoadEntity(kTransientOwner, record->GetId().c_str()),
          &CAssociationMgrData::OnRankingLoadedCB);
}

void CAssociationMgrData::_CreateRankingRow(CAssociationData* record,
                                           void (CAssociationMgrData::*cb)(CVexaLatentObject*))
{
    delete m_pRankingLoading;
    m_pRankingLoading = new CAssocRankingEntityData();
    CAssocRankingEntityData::TARDInitInfo info;
    info.transient = true;
    info.id = record->GetId();
    info.name = record->GetOriginalName();
    info.prestige = record->GetPrestige();
    info.shield = record->GetShield();
    const CAssociationData::SEntityPermissions permissions = AllPermissions(true);
    _Wait(m_pRankingLoading->DoCreateEntity(info, &permissions), cb);
}

// Serves both the load of the row and its creation: after a 404 the row is created with this same
// callback, and the success branch then adopts it as if it had been loaded.
void CAssociationMgrData::OnRankingLoadedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    // The association can be dropped while the request is out, and the following steps need it.
    if (m_playerAssoc == nullptr)
    {
        _ResolveLoad(false, nullptr, -1);
        return;
    }
    if (latent->IsSucceeded())
    {
        delete m_rankingEntity;
        m_rankingEntity = m_pRankingLoading;
        m_pRankingLoading = nullptr;
        // Forced, so that each full load recomputes the popularity, even if it is neither due nor
        // marked as changed. An update already running answers with the failed result, and the
        // load then fails too.
        m_pChainPopularity = UpdatePopularity(true);
        _Wait(m_pChainPopularity, &CAssociationMgrData::OnChainPopularityCB);
        return;
    }
    if (latent->GetErrorCode() == kNotFound)
    {
        _CreateRankingRow(m_playerAssoc, &CAssociationMgrData::OnRankingLoadedCB);
        return;
    }
    _ResolveLoad(false, nullptr, FailureCode(latent));
}

void CAssociationMgrData::OnChainPopularityCB(CVexaLatentObject* latent)
{
    _Done(latent);
    m_pChainPopularity = nullptr;
    if (!latent->IsSucceeded())
    {
        _ResolveLoad(false, nullptr, FailureCode(latent));
        return;
    }
    _LoadReservedTransfers();
}

// An empty list of reserved loans is no failure. For a player who is not an administrator the
// chain ends here with success, as join requests are loaded for administrators alone.
void CAssociationMgrData::OnChainReservedCB(CVexaLatentObject* latent)
{
    if (!latent->IsSucceeded() && latent->GetErrorCode() != kNothingFound)
    {
        _ResolveLoad(false, nullptr, FailureCode(latent));
        return;
    }
    if (m_playerAssoc == nullptr)
    {
        _ResolveLoad(false, nullptr, -1);
        return;
    }
    if (!m_playerAssoc->IsAdmin(_User()))
    {
        _ResolveLoad(true, m_playerAssoc, 0);
        return;
    }
    _Wait(m_playerAssoc->LoadRequests(), &CAssociationMgrData::OnChainRequestsCB);
}

void CAssociationMgrData::OnChainRequestsCB(CVexaLatentObject* latent)
{
    _Done(latent);
    // The -1 is used just when the association went away during the request; with a record present
    // the code becomes 0.
    if (latent->IsSucceeded() || latent->GetErrorCode() == kNothingFound)
        _ResolveLoad(m_playerAssoc != nullptr, m_playerAssoc, -1);
    else
        _ResolveLoad(false, nullptr, FailureCode(latent));
}

// --- Founding -------------------------------------------------------------------------------

CAssociationMgrData::TAssocResult* CAssociationMgrData::CreateAssociation(const CAssociationData::TADInitInfo& info)
{
    if (_Busy(m_createResult))
        return TAssocResult::FailedResult(-1);
    m_createResult.Init();
    const CAssociationData::SEntityPermissions permissions = AllPermissions(false);
    delete m_pLoading;
    m_pLoading = new CAssociationData();
    _Wait(m_pLoading->DoCreateEntity(info, &permissions), &CAssociationMgrData::OnCreatedCB);
    return &m_createResult;
}

void CAssociationMgrData::OnCreatedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    CAssociationData* record = m_pLoading;
    m_pLoading = nullptr;
    if (!latent->IsSucceeded() || record == nullptr)
    {
        const int code = FailureCode(latent);
        delete record;
        m_createResult.ResolveWithResult(false, nullptr, code);
        return;
    }
    // The player belongs to the association from here on, before its ranking row exists. If
    // creating the row fails, the founding is reported as failed but the membership stays; the
    // next LoadPlayerAssoc creates a row that is missing.
    SetPlayerAssoc(record);
    _CreateRankingRow(record, &CAssociationMgrData::OnCreatedRankingCB);
}

void CAssociationMgrData::OnCreatedRankingCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        m_createResult.ResolveWithResult(false, nullptr, FailureCode(latent));
        return;
    }
    delete m_rankingEntity;
    m_rankingEntity = m_pRankingLoading;
    m_pRankingLoading = nullptr;
    m_createResult.ResolveWithResult(true, m_playerAssoc, 0);
}

// --- Leaving --------------------------------------------------------------------------------

CVexaLatentResult* CAssociationMgrData::ExitAssociation()
{
    if (_Busy(m_exitResult))
        return CVexaLatentResult::FailedResult(-1);
    m_exitResult.Init();
    if (m_playerAssoc == nullptr)
    {
        m_exitResult.Resolve(true);
        return &m_exitResult;
    }
    m_exitRetries = 0;
    _ExitStep();
    return &m_exitResult;
}

void CAssociationMgrData::_FailExit(int code)
{
    VexaLogger("WARN", "CAssociationMgrData: leaving the association failed (%d)", code);
    m_exitResult.Resolve(false, code);
}

void CAssociationMgrData::_ExitRetryOrFail(int code)
{
    // After a 409 the server's copy is loaded: the player leaves it again.
    if (code == kConflict && m_exitRetries++ < CSharedEntityData::kMaxConflictRetries)
        _ExitStep();
    else
        _FailExit(code);
}

void CAssociationMgrData::_ExitStep()
{
    // A record that no longer lists the player is not his to write: only his side is left.
    if (!m_playerAssoc->IsMember(_User()))
    {
        _ExitClearSlots();
        return;
    }
    // Kept for OnExitSavedCB, which has rights to update if this is true. A retry removes the
    // player again and so sets it anew from the server's copy.
    m_wasLeader = m_playerAssoc->RemoveMember(_User());
    // The last member to leave takes the association with him, then its chat and its ranking row;
    // otherwise the shortened member list is saved.
    if (m_playerAssoc->GetMembers().empty())
        _Wait(m_playerAssoc->DeleteEntity(), &CAssociationMgrData::OnExitDeletedCB);
    else
        _Wait(m_playerAssoc->SaveEntity(), &CAssociationMgrData::OnExitSavedCB);
}

void CAssociationMgrData::OnExitDeletedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        CAssocChatMgr* chat = CAssocChatMgr::GetInstance();
        // m_retries counts the conflicts of one step. It is reset here for the chat and again
        // before the ranking row, so each gets its full number of tries.
        m_retries = 0;
        if (chat == nullptr)
            _ExitDeleteRanking();
        else
            _Wait(chat->DeleteAssocChatEntity(), &CAssociationMgrData::OnExitChatDeletedCB);
        return;
    }
    _ExitRetryOrFail(FailureCode(latent));
}

void CAssociationMgrData::OnExitChatDeletedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    // A chat that no longer exists is as good as deleted, so a 404 goes on to the ranking row.
    if (latent->IsSucceeded() || latent->GetErrorCode() == kNotFound)
    {
        m_retries = 0;
        _ExitDeleteRanking();
        return;
    }
    // Fetched again, because the chat manager may have gone while the request was out; without it
    // a conflict cannot be retried and the exit fails.
    CAssocChatMgr* chat = CAssocChatMgr::GetInstance();
    if (latent->GetErrorCode() == kConflict && chat != nullptr && m_retries++ < CSharedEntityData::kMaxConflictRetries)
    {
        _Wait(chat->DeleteAssocChatEntity(), &CAssociationMgrData::OnExitChatDeletedCB);
        return;
    }
    _FailExit(FailureCode(latent));
}

void CAssociationMgrData::_ExitDeleteRanking()
{
    // A row never loaded is not deleted.
    if (m_rankingEntity == nullptr)
    {
        _ExitClearSlots();
        return;
    }
    _Wait(m_rankingEntity->DeleteEntity(), &CAssociationMgrData::OnExitRankingDeletedCB);
}

void CAssociationMgrData::OnExitRankingDeletedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded() || latent->GetErrorCode() == kNotFound)
    {
        _ExitClearSlots();
        return;
    }
    if (latent->GetErrorCode() == kConflict && m_retries++ < CSharedEntityData::kMaxConflictRetries)
    {
        _ExitDeleteRanking();
        return;
    }
    _FailExit(FailureCode(latent));
}

void CAssociationMgrData::OnExitSavedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
    {
        if (!m_wasLeader)
        {
            _ExitClearSlots();
            return;
        }
        // With the leader gone, the rights on the association and on its chat have to be renewed.
        // The set gathers both requests into one wait, and a failure of the set fails the exit.
        m_pExitSet = std::make_unique<CVexaLatentSet>();
        m_pExitSet->Init();
        m_pExitSet->AddPendingLObj(m_playerAssoc->UpdatePermissions());
        if (CAssocChatMgr* chat = CAssocChatMgr::GetInstance())
            m_pExitSet->AddPendingLObj(chat->RefreshEntityPermissions());
        _Wait(m_pExitSet.get(), &CAssociationMgrData::OnExitRightsCB);
        return;
    }
    _ExitRetryOrFail(FailureCode(latent));
}

void CAssociationMgrData::OnExitRightsCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        _FailExit(FailureCode(latent));
        return;
    }
    _ExitClearSlots();
}

// The ways of leaving meet here: a deleted association, a saved one, and a player who was no
// longer listed.
void CAssociationMgrData::_ExitClearSlots()
{
    _Wait(ClearTransferSlots(), &CAssociationMgrData::OnExitSlotsCB);
}

void CAssociationMgrData::OnExitSlotsCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded())
    {
        _FailExit(FailureCode(latent));
        return;
    }
    // Dropped only after the slots are cleared. If an earlier step fails, m_playerAssoc is still
    // set and another ExitAssociation runs the chain again instead of succeeding at once.
    SetPlayerAssoc(nullptr);
    CMPBlackBoardData* board = _BlackBoard();
    if (board == nullptr)
    {
        m_exitResult.Resolve(true);
        return;
    }
    if (m_boardWrite == nullptr)
        m_boardWrite = std::make_unique<CAssocBlackBoardWrite>();
    // The membership has already ended locally at this point, so a failed write is reported as a
    // failed exit although the player has no association any more.
    _Wait(m_boardWrite->Start(board, _User(), "", "", false), &CAssociationMgrData::OnExitBlackBoardCB);
}

void CAssociationMgrData::OnExitBlackBoardCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (latent->IsSucceeded())
        m_exitResult.Resolve(true);
    else
        _FailExit(FailureCode(latent));
}

// --- Popularity -----------------------------------------------------------------------------

TVexaLatentResult<int>* CAssociationMgrData::UpdatePopularity(bool force)
{
    if (m_popularityResult.IsPending())
        return TVexaLatentResult<int>::FailedResult(-1);
    m_popularityResult.Init();
    if (m_playerAssoc == nullptr)
    {
        m_popularityResult.ResolveWithResult(true, 0);
        return &m_popularityResult;
    }
    const int due = m_playerAssoc->GetPrestigeUpdateTS() + AssocParams().popularityUpdateTime;
    // With a last update at 1000 and an interval of 600, a call at 1600 still returns the stored
    // prestige and one at 1601 recomputes it, unless a change was marked or the caller forces it.
    if (!force && !m_popularityChanged && CDataServices::Now() <= due)
    {
        m_popularityResult.ResolveWithResult(true, m_playerAssoc->GetPrestige());
        return &m_popularityResult;
    }
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (data == nullptr)
    {
        m_popularityResult.ResolveWithResult(false, 0, -1);
        return &m_popularityResult;
    }
    std::vector<std::string> ids;
    // Members whose entry holds an empty id have no profile to ask for and add nothing to the sum.
    for (const auto& member : m_playerAssoc->GetMembers())
        if (!member.second.empty())
            ids.push_back(member.second);
    _Wait(data->LoadSharedProfiles(ids), &CAssociationMgrData::OnProfilesCB);
    return &m_popularityResult;
}

void CAssociationMgrData::OnProfilesCB(CVexaLatentObject* latent)
{
    _Done(latent);
    const CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (!latent->IsSucceeded() || data == nullptr || m_playerAssoc == nullptr)
    {
        m_popularityResult.ResolveWithResult(false, 0, FailureCode(latent));
        return;
    }
    // Cleared only once the profiles have arrived, so a failed load leaves the mark for the next
    // update.
    m_popularityChanged = false;
    m_popularitySum = 0;
    for (const CSharedProfileData* profile : data->GetLoadedProfiles())
        if (profile != nullptr)
            m_popularitySum += profile->CalcPopularity();
    // An unchanged sum needs no write: members worth 40, 25 and 35 against a stored prestige of
    // 100 end here, and neither record is saved.
    if (m_popularitySum == m_playerAssoc->GetPrestige())
    {
        m_popularityResult.ResolveWithResult(true, m_popularitySum);
        return;
    }
    _Wait(m_playerAssoc->SaveEntityApplying(
              CSharedEntityData::TApplyChange(this, &CAssociationMgrData::ApplyPopularity)),
          &CAssociationMgrData::OnPopularitySavedCB);
}

// Works from m_popularitySum, which stays the same while the save is out because UpdatePopularity
// refuses a second run until its result is resolved. An entity of another type is left alone and
// answered with false.
bool CAssociationMgrData::ApplyPopularity(CSharedEntityData* entity)
{
    auto* record = dynamic_cast<CAssociationData*>(entity);
    if (record != nullptr)
        record->UpdatePopularity(m_popularitySum);
    return record != nullptr;
}

bool CAssociationMgrData::ApplyRankingPrestige(CSharedEntityData* entity)
{
    auto* row = dynamic_cast<CAssocRankingEntityData*>(entity);
    if (row == nullptr)
        return false;
    // Sets the total instead of adding to it, so applying the change again on another copy of the
    // row gives the same prestige.
    row->SetPrestige(m_popularitySum);
    row->UpdateExpireTS();
    return true;
}

void CAssociationMgrData::OnPopularitySavedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded() || m_playerAssoc == nullptr)
    {
        m_popularityResult.ResolveWithResult(false, 0, FailureCode(latent));
        return;
    }
    // The row may not be loaded, for example after a failed founding step; the association's own
    // save is then enough for success.
    if (m_rankingEntity == nullptr)
    {
        m_popularityResult.ResolveWithResult(true, m_playerAssoc->GetPrestige());
        return;
    }
    // The association is saved first and the row follows it. If this second save fails, the update
    // is reported as failed although the association already holds the new prestige.
    _Wait(m_rankingEntity->SaveEntityApplying(
              CSharedEntityData::TApplyChange(this, &CAssociationMgrData::ApplyRankingPrestige)),
          &CAssociationMgrData::OnRankingSavedCB);
}

void CAssociationMgrData::OnRankingSavedCB(CVexaLatentObject* latent)
{
    _Done(latent);
    if (!latent->IsSucceeded() || m_playerAssoc == nullptr)
        m_popularityResult.ResolveWithResult(false, 0, FailureCode(latent));
    else
        m_popularityResult.ResolveWithResult(true, m_playerAssoc->GetPrestige());
}
