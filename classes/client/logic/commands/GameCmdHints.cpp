/*
 * Runs the two local commands on the player's hint state: one starts tracking a hint, the other
 * activates, deactivates or completes one. Both copy their parameters in Init, check the state in
 * CanExecute, change CHintsMgrData in DoExecute and finish through the base class.
 */
#include "logic/commands/GameCmdHints.h"

#include "content/GuideDefs.h"
#include "data/DataServices.h"
#include "data/HintsMgrData.h"

namespace
{
// The cast turns a definition of another class into null, so callers treat its id as no hint.
const CHintDef* HintDef(int id)
{
    return dynamic_cast<const CHintDef*>(CDataServices::FindDefinition(id));
}
} // namespace

bool CGameCmdCreateHint::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    // Parameters of another type reset the id to -1, so an earlier hint is not kept.
    m_hintId = record != nullptr ? record->hintId : -1;
    return IsInitialised();
}

bool CGameCmdCreateHint::CanExecute() const
{
    const CHintsMgrData* hints = CHintsMgrData::GetInstance();
    return hints != nullptr && HintDef(m_hintId) != nullptr && !hints->IsCompletedHint(m_hintId) &&
           hints->GetActiveHintData(m_hintId) == nullptr;
}

void CGameCmdCreateHint::DoExecute()
{
    CHintsMgrData* hints = CHintsMgrData::GetInstance();
    const CHintDef* def = HintDef(m_hintId);
    if (hints == nullptr || def == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    hints->CreateHint(def);
    CGameCommand::DoExecute();
}

bool CGameCmdModifyHint::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_hintId = record != nullptr ? record->hintId : -1;
    // -1 is none of the three operations, so CanExecute refuses the command.
    m_operation = record != nullptr ? record->operation : -1;
    return IsInitialised();
}

bool CGameCmdModifyHint::CanExecute() const
{
    const CHintsMgrData* hints = CHintsMgrData::GetInstance();
    if (hints == nullptr)
        return false;
    // Completing needs no tracked record, so a hint that was never created can be completed too.
    if (m_operation == eOpComplete)
        return true;
    if (m_operation != eOpDeactivate && m_operation != eOpActivate)
        return false;
    // A tracked record is enough: the hints manager arms records that are not armed yet, and the
    // popup re-arms the hint it showed, which was disarmed when it was queued.
    return hints->GetActiveHintData(m_hintId) != nullptr;
}

void CGameCmdModifyHint::DoExecute()
{
    CHintsMgrData* hints = CHintsMgrData::GetInstance();
    if (hints == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Any operation other than complete or activate would deactivate here; CanExecute is what
    // keeps unknown values out.
    if (m_operation == eOpComplete)
        hints->CompleteHint(m_hintId);
    else
        hints->ActiveHint(m_hintId, m_operation == eOpActivate);
    CGameCommand::DoExecute();
}
