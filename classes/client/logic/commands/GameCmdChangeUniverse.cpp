/*
 * Asks the data manager to change the universe and waits for its answer, which sets the final
 * state and code.
 */
#include "logic/commands/GameCmdChangeUniverse.h"

#include "data/GameDataMgr.h"
#include "system/core/VexaLogger.h"

// Destroyed while still waiting, the command takes its delegate back, so the change cannot call a
// deleted object.
CGameCmdChangeUniverse::~CGameCmdChangeUniverse()
{
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, &CGameCmdChangeUniverse::OnUniverseChangedCB);
}

bool CGameCmdChangeUniverse::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const TInitInfo* own = dynamic_cast<const TInitInfo*>(&info);
    m_universe = own != nullptr ? own->universe : std::string();
    return IsInitialised();
}

bool CGameCmdChangeUniverse::CanExecute() const
{
    return IsInitialised() && !m_universe.empty();
}

void CGameCmdChangeUniverse::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (data == nullptr)
    {
        VexaLogger("ERROR", "CGameCmdChangeUniverse:: no data manager");
        ChangeState(eStateFailed, -1);
        return;
    }
    CVexaLatentObject* change = data->ChangeUniverse(m_universe);
    // Remembered only while pending, and before the delegate is added, so the callback is what
    // clears it and the destructor touches no answered change.
    if (change->IsPending())
        m_pWaiting = change;
    change->AddOnReadyDelegate(this, &CGameCmdChangeUniverse::OnUniverseChangedCB);
}

void CGameCmdChangeUniverse::OnUniverseChangedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, 0);
    else
        ChangeState(eStateFailed, latent->GetErrorCode());
}
