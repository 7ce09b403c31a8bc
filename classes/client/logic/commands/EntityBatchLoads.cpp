/*
 * Loads a list of records in consecutive server batches and reports a single overall result. Start
 * stores the list and opens the first batch; _NextBatch queues loads from m_next onwards and
 * commits them. Each load's answer ends in OnLoadedCB, while the commit's answer in OnCommittedCB
 * opens the next batch or resolves m_result. _Forget detaches the loader from whatever is still
 * out, and runs on destruction, before a new run and after a failed commit.
 */
#include "logic/commands/EntityBatchLoads.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GameObjectData.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"

#include <algorithm>

CEntityBatchLoads::~CEntityBatchLoads()
{
    _Forget();
}

void CEntityBatchLoads::_Forget()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    for (SLoad& load : m_loads)
    {
        if (load.pending == nullptr)
            continue;
        // The storage manager answers every load it still holds, even when it ends, so a
        // pending one is alive here.
        load.pending->RemoveOnReadyDelegate(this, &CEntityBatchLoads::OnLoadedCB);
        load.pending = nullptr;
        if (storage != nullptr)
            storage->ForgetObject(load.object);
    }
    if (m_pCommit != nullptr)
        m_pCommit->RemoveOnReadyDelegate(this, &CEntityBatchLoads::OnCommittedCB);
    m_pCommit = nullptr;
}

CVexaLatentResult* CEntityBatchLoads::Start(std::vector<SLoad> loads)
{
    // Tested before anything is touched: OnLoadedCB of the running batch still searches the
    // current m_loads.
    if (m_result.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    _Forget();
    m_result.Init();
    m_loads = std::move(loads);
    for (SLoad& load : m_loads)
    {
        load.loaded = false;
        load.pending = nullptr;
    }
    m_next = 0;
    if (m_loads.empty())
        m_result.Resolve(true, 0);
    else
        _NextBatch();
    return &m_result;
}

void CEntityBatchLoads::_NextBatch()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (server == nullptr || data == nullptr)
    {
        m_result.Resolve(false, -1);
        return;
    }
    // At least one load per batch, so m_next advances even when the server client reports zero.
    // With 7 loads and a size of 3 the batches take 3, 3 and 1.
    const size_t batch = static_cast<size_t>(std::max(1, server->GetBatchMaxOperations()));
    server->BeginEntityBatch();
    for (size_t n = 0; n < batch && m_next < m_loads.size(); ++n, ++m_next)
    {
        SLoad& load = m_loads[m_next];
        CVexaLatentObject* latent =
            data->LoadEntity(load.type.c_str(), load.owner.c_str(), load.id.c_str(), load.object);
        // Noted before the delegate is added, because OnLoadedCB finds its load by this pointer.
        if (latent->IsPending())
            load.pending = latent;
        latent->AddOnReadyDelegate(this, &CEntityBatchLoads::OnLoadedCB);
    }
    CVexaLatentObject* commit = server->CommitEntityBatch();
    if (commit->IsPending())
        m_pCommit = commit;
    commit->AddOnReadyDelegate(this, &CEntityBatchLoads::OnCommittedCB);
}

void CEntityBatchLoads::OnLoadedCB(CVexaLatentObject* latent)
{
    // A load refused at once (the shared failed result) was never marked pending: not loaded.
    for (SLoad& load : m_loads)
    {
        if (load.pending == latent)
        {
            load.pending = nullptr;
            load.loaded = latent->IsSucceeded();
            return;
        }
    }
}

void CEntityBatchLoads::OnCommittedCB(CVexaLatentObject* latent)
{
    // Cleared first: _Forget must not touch a commit that has answered, and _NextBatch may store a
    // new one.
    m_pCommit = nullptr;
    if (!latent->IsSucceeded())
    {
        const int code = latent->GetErrorCode();
        _Forget();
        m_result.Resolve(false, code);
        return;
    }
    if (m_next < m_loads.size())
    {
        _NextBatch();
        return;
    }
    m_result.Resolve(true, 0);
}
