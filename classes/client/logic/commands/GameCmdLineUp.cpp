/*
 * Applies the player's changes to a team: its formation and strategy, the cards in its slots and
 * on its bench, and the clearing of its line-up. Each Init turns the ids it receives into pointers
 * to game data, and DoExecute then works on those pointers and finishes in the same call. Changes
 * to the player's own teams are followed by the update of the public team, and tactic and card
 * changes also by a quest update. The command for event teams does neither.
 */
#include "logic/commands/GameCmdLineUp.h"
#include "data/QuestData.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/commands/GameCmdConventions.h"

namespace
{
// Quest types of the line-up and of the tactics.
const int kQuestLineUp = 11;
const int kQuestStrategy = 12;

// A missing content manager gives null just like a lookup that finds nothing.
// CGameCmdChangeFormation takes null to mean that the team keeps what it has.
template <typename T> const T* Def(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->FindDefinition<T>(id) : nullptr;
}
} // namespace

bool CGameCmdChangeFormation::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_team = own != nullptr ? GameCmd::FindOwnData<CTeamData>(own->teamDataId) : nullptr;
    m_formation = own != nullptr ? Def<CFormationDef>(own->formationId) : nullptr;
    m_strategy = own != nullptr ? Def<CStrategyDef>(own->strategyId) : nullptr;
    return IsInitialised();
}

bool CGameCmdChangeFormation::CanExecute() const
{
    return m_team != nullptr && GameCmd::Player() != nullptr;
}

void CGameCmdChangeFormation::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    // Both values are always filled in, since ChangeTacticConfig takes the pair: a request for a
    // new strategy alone passes the team's present formation along.
    const CFormationDef* formation = m_formation != nullptr ? m_formation : m_team->GetFormation();
    const CStrategyDef* strategy = m_strategy != nullptr ? m_strategy : m_team->GetStrategy();
    // Neither changed: the quests hear of a formation change (kind 0).
    int kind = 0;
    // Compared by address, and before ChangeTacticConfig: once the team has the new values, both
    // tests would find no change and the counters would stay still.
    if (formation != m_team->GetFormation())
    {
        ++player->GetStats().formChng;
        kind = 0;
    }
    // When both change, both counters go up, but this later test wins and the quests get kind 1
    // only.
    if (strategy != m_team->GetStrategy())
    {
        ++player->GetStats().straChng;
        kind = 1;
    }
    m_team->ChangeTacticConfig(formation, strategy);
    GameCmd::UpdatePublicTeamIf(m_team);
    CChangeStrategyQuestData::TCSQInitInfo quest(kind);
    GameCmd::UpdateQuests(kQuestStrategy, &quest);
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdSetCardToTeam::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    if (own != nullptr)
    {
        CGameDataMgr* data = CGameDataMgr::GetInstance();
        // An empty owner stands for the logged-in player. The card may thus come from another
        // user's data, while the team is looked up among the player's own.
        const std::string owner = own->cardOwner.empty() ? CDataServices::GetLoggedUserId() : own->cardOwner;
        m_card = data != nullptr ? data->FindObjData<CCardData>(owner, own->cardDataId) : nullptr;
        m_team = GameCmd::FindOwnData<CTeamData>(own->teamDataId);
        m_slot = own->slot;
        m_benchPosition = own->benchPosition;
        m_lineUp = own->lineUp;
    }
    return IsInitialised();
}

bool CGameCmdSetCardToTeam::CanExecute() const
{
    // Slot -1 means the bench, and 0 up to kNumSlots - 1 are the team's slots; kNumSlots itself is
    // refused.
    return m_card != nullptr && m_team != nullptr && m_slot >= -1 && m_slot < CTeamData::kNumSlots;
}

void CGameCmdSetCardToTeam::DoExecute()
{
    int kind = 0;
    // The bench position counts only for slot -1 and the lineUp flag only for a real slot. The
    // quests hear kind 1 for the bench and 0 for a slot.
    if (m_slot == -1)
    {
        m_team->LineUpBenchCard(m_card, m_benchPosition);
        kind = 1;
    }
    else
    {
        m_team->LineUpCard(m_card, m_slot, m_lineUp);
    }
    CLineUpQuestData::TLUQInitInfo quest(kind);
    GameCmd::UpdateQuests(kQuestLineUp, &quest);
    GameCmd::UpdatePublicTeamIf(m_team);
    ChangeState(eStateExecuted, -1);
}

// Gives an empty string when there is no event manager or no event has this team; Init in turn
// looks up no event for an empty id.
std::string CGameCmdUpdateCardEventTeam::EventIdOf(const CTeamData* team)
{
    const CEventMgrData* events = CEventMgrData::GetInstance();
    const CEventData* event = events != nullptr ? events->FindEventOfTeam(team) : nullptr;
    return event != nullptr ? event->GetEventID() : std::string();
}

bool CGameCmdUpdateCardEventTeam::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TSTInitInfo*>(&info);
    if (own != nullptr)
    {
        m_card = GameCmd::FindOwnData<CCardData>(own->cardDataId);
        CEventMgrData* events = CEventMgrData::GetInstance();
        const CEventData* event = events != nullptr && !own->eventId.empty() ? events->GetEventData(own->eventId) : nullptr;
        m_team = event != nullptr ? event->GetEventTeam() : nullptr;
        m_slot = own->slot;
        m_benchPosition = own->benchPosition;
    }
    return IsInitialised();
}

void CGameCmdUpdateCardEventTeam::DoExecute()
{
    // If a test fails, the team stays as it is and the command still ends as executed.
    if (m_card != nullptr && m_team != nullptr && m_team->IsEvent() && m_slot >= -1 &&
        m_slot < CTeamData::kNumSlots)
    {
        if (m_slot == -1)
            m_team->LineUpBenchCard(m_card, m_benchPosition);
        else
            m_team->LineUpCard(m_card, m_slot, false);
    }
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdClearLineUp::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_team = own != nullptr ? GameCmd::FindOwnData<CTeamData>(own->teamDataId) : nullptr;
    return IsInitialised();
}

void CGameCmdClearLineUp::DoExecute()
{
    // Cleared first, so that the public team is updated from the emptied line-up.
    m_team->ClearLineUp();
    GameCmd::UpdatePublicTeamIf(m_team);
    ChangeState(eStateExecuted, -1);
}
