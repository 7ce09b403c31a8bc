/*
 * Turns happenings in the game into points for the running timed events. Init links handlers to
 * shared event sources; each handler picks the active records whose definition counts the
 * happening and passes them to UpdateEvent, which runs a command to change the record. Matches are
 * first reduced to a plain SMatchHappening, which MatchPoints scores without touching live
 * objects. Tick separately watches for events that start or end and has the records refreshed. The
 * manager also owns the challenge being played and deletes it when replaced or at End.
 */
#include "logic/EventMgr.h"

#include "content/ChampionshipDefs.h"
#include "content/ItemDefs.h"
#include "content/PackDefs.h"
#include "content/TaskDefs.h"
#include "data/AssociationData.h"
#include "data/CityData.h"
#include "data/DuelData.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/TaskData.h"
#include "logic/AssociationMgr.h"
#include "logic/Championship.h"
#include "logic/EventChallenge.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdEvents.h"
#include "logic/match/Match.h"

#include <vector>

namespace
{
// A null definition counts nothing. Callers test this before InLimits, which reads the definition
// without a check.
bool Counts(const CEventDef* def, int type)
{
    return def != nullptr && def->GetType() == type;
}

// An empty limit list matches no id here, while MatchPoints takes an empty list as no restriction.
bool InLimits(const CEventDef* def, int id)
{
    return def->GetLimitValues().count(id) != 0;
}
} // namespace

// End unlinks as well, so the links are dropped twice here, and Unlink has to accept a link that
// is already gone.
CEventMgr::~CEventMgr()
{
    _Unlink();
    End();
}

// Null when the object holds no data or data of another class, which the handlers and Tick test
// for before use.
CEventMgrData* CEventMgr::GetEventMgrData() const
{
    return dynamic_cast<CEventMgrData*>(GetData());
}

bool CEventMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    m_eventActive = nullptr;
    // The sources are static and can outlive this manager, so a link made here must be removed
    // before the object goes. Linking only after the base Init succeeded means a failed Init
    // leaves nothing to undo.
    m_taskFinishedLink.Link(CCityData::ms_events.eOnTaskFinished, this, &CEventMgr::CheckFinishTask);
    CGamePlayerData::TEvents& player = CGamePlayerData::ms_PlayerEvent;
    m_itemAddedLink.Link(player.itemsAdded, this, &CEventMgr::CheckAddItem);
    m_itemRemovedLink.Link(player.itemsRemoved, this, &CEventMgr::CheckRemoveItem);
    m_packUsedLink.Link(player.packRemoved, this, &CEventMgr::CheckUseItem);
    m_matchFinishedLink.Link(CChampionship::m_sEvents.eOnMatchFinished, this, &CEventMgr::CheckMatchFinish);
    EnableTick(true);
    return true;
}

void CEventMgr::_Unlink()
{
    m_taskFinishedLink.Unlink();
    m_itemAddedLink.Unlink();
    m_itemRemovedLink.Unlink();
    m_packUsedLink.Unlink();
    m_matchFinishedLink.Unlink();
}

void CEventMgr::End()
{
    // The manager goes with its city: nothing it heard may reach it after.
    _Unlink();
    m_eventActive = nullptr;
    delete m_challenge;
    // Set to null because the destructor calls End again; the second delete then does nothing.
    m_challenge = nullptr;
    CGameObject::End();
}

// The previous challenge is deleted before the new one is made, so pointers taken from
// GetChallenge earlier become invalid. This holds even when Create fails, and the manager is then
// left with no challenge.
CEventChallenge* CEventMgr::StartChallenge(CEventData* event, int challengeIndex)
{
    delete m_challenge;
    m_challenge = CEventChallenge::Create(event, challengeIndex);
    return m_challenge;
}

void CEventMgr::Tick()
{
    CEventMgrData* data = GetEventMgrData();
    if (data == nullptr)
        return;
    // The lists were sorted at an earlier moment, while the records' state is asked for now. A
    // mismatch, such as an upcoming record that is already active, shows that an event has crossed
    // a boundary.
    bool changed = false;
    for (const CEventData* record : data->GetActiveList())
        if (record->IsCompleted() || record->IsFinished())
        {
            changed = true;
            break;
        }
    for (const CEventData* record : data->GetUpcomingList())
        if (record->IsActive())
            changed = true;
    if (!changed)
        return;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Returning before FillLists keeps the mismatch in place, so the next tick tries again once a
    // command manager exists.
    if (commands == nullptr)
        return;
    CGameCmdUpdateEvents::TMAESInitInfo info;
    commands->RunCommand<CGameCmdUpdateEvents>(info);
    // The lists are rebuilt at once, so the next second does not ask again.
    data->FillLists();
}

// Without a command manager the caller gets a failed result and not null, so it can handle both
// outcomes in the same way.
CGameCommand::TResult* CEventMgr::Start()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return CGameCommand::TResult::FailedResult(-1);
    CGameCmdCheckServerEvents::TMAESInitInfo info;
    return commands->RunCommand<CGameCmdCheckServerEvents>(info);
}

// The points are lost without notice when there is no command manager. The amount is passed on
// unchecked, so callers decide what is worth sending.
void CEventMgr::UpdateEvent(const std::string& eventID, int amount)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return;
    CGameCmdModifyEvent::SGCMEInitInfo info;
    info.eventID = eventID;
    info.amount = amount;
    commands->RunCommand<CGameCmdModifyEvent>(info);
}

void CEventMgr::CheckFinishTask(const CTaskData* task)
{
    const CTaskDef* def = task != nullptr ? task->GetTaskDef() : nullptr;
    CEventMgrData* data = GetEventMgrData();
    if (def == nullptr || data == nullptr)
        return;
    // The loop runs over a copy of the list, so it stays valid if a command started by UpdateEvent
    // changes the manager's own list.
    const std::vector<CEventData*> active = data->GetActiveList();
    for (const CEventData* record : active)
    {
        const CEventDef* eventDef = record->GetEventDef();
        // A finished task is worth one point whatever its size, and every active event of the
        // matching type gets it.
        if ((Counts(eventDef, eTypeShopTasks) && def->GetType() == CTaskDef::eTaskShop) ||
            (Counts(eventDef, eTypeTrainingTasks) && def->GetType() == CTaskDef::eTaskTraining))
            UpdateEvent(record->GetEventID(), 1);
    }
}

// Adds the whole amount to each active event of the type that lists the id. Gaining 5 of item 12
// gives 5 points to an items-gained event with 12 in its limits, and nothing to one without it.
void CEventMgr::_CountItems(int itemId, int amount, int type)
{
    CEventMgrData* data = GetEventMgrData();
    if (data == nullptr)
        return;
    const std::vector<CEventData*> active = data->GetActiveList();
    for (const CEventData* record : active)
    {
        const CEventDef* def = record->GetEventDef();
        if (Counts(def, type) && InLimits(def, itemId))
            UpdateEvent(record->GetEventID(), amount);
    }
}

void CEventMgr::CheckAddItem(CGamePlayerData::TItemEventData* event)
{
    if (event != nullptr && event->itemDef != nullptr)
        _CountItems(event->itemDef->GetID(), event->amount, eTypeItemsGained);
}

void CEventMgr::CheckRemoveItem(CGamePlayerData::TItemEventData* event)
{
    if (event != nullptr && event->itemDef != nullptr)
        _CountItems(event->itemDef->GetID(), event->amount, eTypeItemsSpent);
}

// Opened packs count for the same event type as spent items, but by pack id. The limits of such an
// event can therefore hold pack ids beside item ids.
void CEventMgr::CheckUseItem(CGamePlayerData::TPackEventData* event)
{
    if (event != nullptr && event->packDef != nullptr)
        _CountItems(event->packDef->GetID(), event->amount, eTypeItemsSpent);
}

// Works only on its arguments. A won match with 3 goals gives 1 point to a matches or wins event
// and 3 to a goals event, if its championship type is listed or the list is empty.
int CEventMgr::MatchPoints(const CEventDef& def, const SMatchHappening& match)
{
    const bool isDuel = match.championshipType == CChampionshipDef::eTypeDuel;
    // An association event counts no duel without an association, nor one against a member.
    if (def.IsAssociation() && isDuel && (!match.inAssociation || match.rivalIsMember))
        return 0;
    const bool listed = def.GetLimitValues().empty() || InLimits(&def, match.championshipType);
    int points = 0;
    switch (def.GetType())
    {
    case eTypeMatches:
        points = listed ? 1 : 0;
        break;
    case eTypeWins:
        points = listed && match.result == 2 ? 1 : 0;
        break;
    case eTypeGoals:
        points = listed ? match.goals : 0;
        break;
    // Prestige events ignore the limit list and count only duels. A win takes prestigeWin, a draw
    // prestigeDraw, and a loss leaves 0.
    case eTypeDuelPrestige:
        if (isDuel && match.result == 2)
            points = match.prestigeWin;
        else if (isDuel && match.result == 1)
            points = match.prestigeDraw;
        break;
    // Task and item events get their points from the other handlers, so a match adds nothing to
    // them.
    default:
        break;
    }
    // Negative values become 0, which the caller takes as nothing to send.
    return points > 0 ? points : 0;
}

void CEventMgr::CheckMatchFinish(CChampionship* championship)
{
    const CChampionshipDef* def = championship != nullptr ? championship->GetChampionshipDef() : nullptr;
    const CMatch* match = championship != nullptr ? championship->GetMatch() : nullptr;
    CEventMgrData* data = GetEventMgrData();
    if (def == nullptr || match == nullptr || data == nullptr)
        return;
    SMatchHappening happening;
    happening.championshipType = def->GetType();
    happening.result = match->GetSummary().GetResult();
    happening.goals = match->GetScore(true);
    // Stays null for other competitions, so their prestige values keep the default 0 and the rival
    // is not treated as a member.
    const auto* duel = happening.championshipType == CChampionshipDef::eTypeDuel
                           ? dynamic_cast<const CDuelData*>(championship->GetChampionshipData())
                           : nullptr;
    if (duel != nullptr)
    {
        // A win brings the win bet and the revenge bet together, so 20 and 5 score 25; a draw
        // counts its own bet alone.
        happening.prestigeWin = duel->GetPrestigeBetWin() + duel->GetPrestigeBetRev();
        happening.prestigeDraw = duel->GetPrestigeBetDraw();
    }
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    // Membership counts only when the association's data is there too. Without it inAssociation is
    // false, and association events then give no points for a duel.
    const CAssociationData* own =
        associations != nullptr && associations->IsInAssociation() ? associations->GetPlayerAssoc() : nullptr;
    happening.inAssociation = own != nullptr;
    happening.rivalIsMember = own != nullptr && duel != nullptr && own->IsMember(duel->GetRivalUserId());
    const std::vector<CEventData*> active = data->GetActiveList();
    for (const CEventData* record : active)
    {
        const CEventDef* eventDef = record->GetEventDef();
        // An active record without a definition scores 0 and is skipped, as is one whose type does
        // not count this match.
        const int points = eventDef != nullptr ? MatchPoints(*eventDef, happening) : 0;
        if (points > 0)
            UpdateEvent(record->GetEventID(), points);
    }
}
