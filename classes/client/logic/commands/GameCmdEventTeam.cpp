/*
 * Two commands on the team of a player's event: one marks it saved, the other changes its
 * formation and strategy. Init resolves the ids to pointers and DoExecute uses them, finishing
 * within the call. Both end as executed even when the event was not found.
 */
#include "logic/commands/GameCmdEventTeam.h"

#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/TeamData.h"

namespace
{
// Null for an empty id or when there is no event manager; callers treat that as nothing to do.
CEventData* FindEvent(const std::string& id)
{
    CEventMgrData* events = CEventMgrData::GetInstance();
    return events != nullptr && !id.empty() ? events->GetEventData(id) : nullptr;
}

template <typename T> const T* Def(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->FindDefinition<T>(id) : nullptr;
}
} // namespace

bool CGameCmdSaveEventTeam::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TSTInitInfo*>(&info);
    m_event = own != nullptr ? FindEvent(own->eventId) : nullptr;
    return IsInitialised();
}

void CGameCmdSaveEventTeam::DoExecute()
{
    if (m_event != nullptr)
        m_event->SetTeamSaved(true);
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdChangeFormationEventTeam::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_event = own != nullptr ? FindEvent(own->eventId) : nullptr;
    // Each id resolves on its own, and a null here means "keep the current one" in DoExecute.
    m_formation = own != nullptr ? Def<CFormationDef>(own->formationId) : nullptr;
    m_strategy = own != nullptr ? Def<CStrategyDef>(own->strategyId) : nullptr;
    return IsInitialised();
}

void CGameCmdChangeFormationEventTeam::DoExecute()
{
    // Without the record (an event the player does not hold) there is no team to change.
    CTeamData* team = m_event != nullptr ? m_event->GetEventTeam() : nullptr;
    // With a known formation id and an unknown strategy id, the team gets the new formation and
    // keeps its strategy.
    if (team != nullptr)
        team->ChangeTacticConfig(m_formation != nullptr ? m_formation : team->GetFormation(),
                                 m_strategy != nullptr ? m_strategy : team->GetStrategy());
    ChangeState(eStateExecuted, -1);
}
