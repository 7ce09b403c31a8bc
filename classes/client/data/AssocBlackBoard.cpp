/*
 * Runs a save, reload and save-again loop over one blackboard, one asynchronous step at a time.
 * Start keeps the arguments and calls _Save; OnSavedCB ends the run or, on a conflict, asks for a
 * reload, and OnReloadedCB leads back to _Save. m_pPending names the latent object being waited
 * on, and m_result carries the single answer to the caller.
 */
#include "data/AssocBlackBoard.h"

#include "data/GameDataMgr.h"
#include "data/PlayerSharedData.h"
#include "data/SharedEntityData.h"
#include "server/VexaStorageMgr.h"

namespace
{
const char* const kBoardType = "mpBlackBoard";

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}
} // namespace

CAssocBlackBoardWrite::~CAssocBlackBoardWrite()
{
    // An answer arriving after the writer is gone would call into a destroyed object.
    if (m_pPending != nullptr)
        m_pPending->RemoveOnReadyDelegatesOf(this);
}

CVexaLatentResult* CAssocBlackBoardWrite::Start(CMPBlackBoardData* board, const std::string& owner,
                                                const std::string& assocId, const std::string& assocName,
                                                bool stopOnForeign)
{
    if (m_result.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_result.Init();
    m_board = board;
    m_owner = owner;
    m_assocId = assocId;
    m_assocName = assocName;
    m_stopOnForeign = stopOnForeign;
    m_retries = 0;
    _Save();
    return &m_result;
}

void CAssocBlackBoardWrite::_Save()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr || m_board == nullptr || m_board->GetId().empty())
    {
        m_result.Resolve(false, -1);
        return;
    }
    // Set again on each pass, because a reload has filled the board from the server's copy.
    m_board->SetAssocInfo(m_assocId, m_assocName);
    CVexaLatentObject* saved = storage->SaveEntity(kBoardType, m_board->GetId(), m_board, nullptr);
    m_pPending = saved;
    saved->AddOnReadyDelegate(this, &CAssocBlackBoardWrite::OnSavedCB);
}

void CAssocBlackBoardWrite::OnSavedCB(CVexaLatentObject* latent)
{
    m_pPending = nullptr;
    if (latent->IsSucceeded())
    {
        m_board->SetChanged(false);
        m_result.Resolve(true);
        return;
    }
    const int code = latent->GetErrorCode();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    // m_retries counts the reloads asked for, so a limit of 3 would allow four saves in all; any
    // code but 409 ends the run at once.
    if (code != 409 || m_retries >= CSharedEntityData::kMaxConflictRetries || data == nullptr)
    {
        m_result.Resolve(false, code != 0 ? code : -1);
        return;
    }
    ++m_retries;
    CVexaLatentObject* loaded = data->LoadEntity(kBoardType, m_owner.c_str(), m_board->GetId().c_str(), m_board);
    m_pPending = loaded;
    loaded->AddOnReadyDelegate(this, &CAssocBlackBoardWrite::OnReloadedCB);
}

void CAssocBlackBoardWrite::OnReloadedCB(CVexaLatentObject* latent)
{
    m_pPending = nullptr;
    if (!latent->IsSucceeded())
    {
        m_result.Resolve(false, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    // A copy with no association, or already with ours, is written over even when m_stopOnForeign
    // is set.
    if (m_stopOnForeign && !m_board->GetAssocID().empty() && m_board->GetAssocID() != m_assocId)
    {
        m_result.Resolve(false, kForeignAssociation);
        return;
    }
    _Save();
}
