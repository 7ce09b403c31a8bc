/*
 * Applies one operation to a hint in the player's hint state, all within DoExecute. CanExecute
 * filters the operation first, which matters because DoExecute treats whatever is not a completion
 * as a switch of the active flag.
 */
#include "logic/commands/GameCmdModifyHint.h"

#include "data/HintsMgrData.h"
#include "server/VexaServer.h"

bool CGameCmdModifyHint::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // Info of another type gives operation -1, which CanExecute refuses.
    m_hintId = record != nullptr ? record->hintId : -1;
    m_operation = record != nullptr ? record->operation : -1;
    return IsInitialised();
}

bool CGameCmdModifyHint::CanExecute() const
{
    const CHintsMgrData* hints = CHintsMgrData::GetInstance();
    if (hints == nullptr)
        return false;
    if (m_operation == eOpComplete)
        return true;
    if (m_operation != eOpDeactivate && m_operation != eOpActivate)
        return false;
    // The flag must be set for deactivating and activating alike; a hint without a record is
    // refused.
    const CHintsMgrData::CHintData* data = hints->GetActiveHintData(m_hintId);
    return data != nullptr && data->active;
}

void CGameCmdModifyHint::DoExecute()
{
    CHintsMgrData* hints = CHintsMgrData::GetInstance();
    if (hints == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    if (m_operation == eOpComplete)
        hints->CompleteHint(m_hintId);
    else
    {
        VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
        // Without a server the hint gets timestamp 0 instead of the current server time.
        hints->ActiveHint(m_hintId, m_operation == eOpActivate, server != nullptr ? server->GetCurrentTimestamp() : 0);
    }
    CGameCommand::DoExecute();
}
