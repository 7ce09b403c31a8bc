/*
 * Implements the rows of the strategy and formation lists, which show one definition each and
 * apply it when touched. OnTouch sends a command through RunTacticsChange for the player's or an
 * event's team, and its result comes back to the row, where OnChangeResult closes the popup on
 * success. The command carries both a formation and a strategy, so a row passes its own and the
 * other is filled in from the team's data. Highlighting is purely visual and goes through the
 * owning scroll list.
 */
#include "view/screens/team/TeamSlots.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "logic/commands/GameCmdEventTeam.h"
#include "logic/commands/GameCmdLineUp.h"
#include "system/SoundMgr.h"
#include "system/core/VexaException.h"
#include "view/gui/BarGraph.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/match/MiniFieldComp.h"

#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <vector>

namespace
{
CTeam* SelectedTeam()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetSelectedTeam() : nullptr;
}

CTeamData* SelectedTeamData()
{
    CTeam* team = SelectedTeam();
    return team != nullptr ? team->GetTeamData() : nullptr;
}

// The event's own team, or null when the player holds no record of the event.
CTeamData* EventTeamData(const std::string& eventId)
{
    CEventMgrData* events = CEventMgrData::GetInstance();
    CEventData* record = events != nullptr ? events->GetEventData(eventId) : nullptr;
    return record != nullptr ? record->GetEventTeam() : nullptr;
}

// -1 stands for having no definition, so a team without a formation or strategy still yields a
// filled command record.
int DefId(const CGameObjectDef* def)
{
    return def != nullptr ? def->GetID() : -1;
}

// Runs the tactics change of the player's team (empty event id) or of the event's team, and
// calls the row back with its result.
template <class Row>
void RunTacticsChange(Row* row, void (Row::*callback)(CVexaLatentObject*), const std::string& eventId,
                      const CFormationDef* formation, const CStrategyDef* strategy)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return;
    CGameCommand::TResult* result = nullptr;
    if (eventId.empty())
    {
        CGameCmdChangeFormation::TInitInfo info;
        info.saveMode = 0;
        info.lockInput = true;
        CTeamData* team = SelectedTeamData();
        info.teamDataId = team != nullptr ? team->GetDataID() : -1;
        // The row's choice wins, and a null choice keeps what the team has. A strategy row passes
        // no formation, so a team with formation 7 sends 7 along with the new strategy; with no
        // team data it sends -1.
        info.formationId = DefId(formation != nullptr ? formation : team != nullptr ? team->GetFormation() : nullptr);
        info.strategyId = DefId(strategy != nullptr ? strategy : team != nullptr ? team->GetStrategy() : nullptr);
        result = commands->RunCommand<CGameCmdChangeFormation>(info);
    }
    else
    {
        CGameCmdChangeFormationEventTeam::TInitInfo info;
        info.saveMode = 0;
        info.lockInput = true;
        // Same filling rule as above, but from the event's own team. The event is identified by
        // its id, so this record carries no team data id.
        CTeamData* team = EventTeamData(eventId);
        info.formationId = DefId(formation != nullptr ? formation : team != nullptr ? team->GetFormation() : nullptr);
        info.strategyId = DefId(strategy != nullptr ? strategy : team != nullptr ? team->GetStrategy() : nullptr);
        info.eventId = eventId;
        result = commands->RunCommand<CGameCmdChangeFormationEventTeam>(info);
    }
    // The outcome arrives later through the row's callback. Without a result object nothing is
    // linked, and the popup stays open.
    if (result != nullptr)
        result->AddOnReadyDelegate(row, callback);
}

// A succeeded change: the click and the popup (the front layer) closes. A failed one leaves it.
void OnChangeResult(CVexaLatentObject* result)
{
    if (result == nullptr || !result->IsSucceeded())
        return;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_BUTTON_001, false);
    if (CGameScene* scene = cardpickers::PickerScene())
        scene->PopLayer(scene->GetCurrentLayer());
}

// Every row of the list deselected, through its own class.
template <class Row> void DeselectAll(CScrollList* list)
{
    if (list == nullptr)
        return;
    // Elements of another class fail the cast and are passed over, so the list may hold mixed
    // rows.
    for (int i = 0; i < list->GetNumElements(); ++i)
        if (Row* row = dynamic_cast<Row*>(list->GetElement(i)))
            row->Select(false);
}

// The reference points into the caller's record, so Init must copy what it needs before returning.
// For a wrong type the fallback is a static default record, which keeps the reference valid after
// this function ends.
template <class Record> const Record& RowRecord(const CSceneLayer::TInitInfo& info, const char* what)
{
    const auto* record = dynamic_cast<const Record*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException(what, 0);
        static const Record empty;
        return empty;
    }
    return *record;
}
} // namespace

// ---------------------------------------------------------------- strategy row

int CStrategySlot::LineValue(const CStrategyDef& strategy, int line)
{
    const auto kind = static_cast<CStrategyDef::ELineType>(line);
    int value = 0;
    // Each product is cut to a whole number before it is added. Modifiers of 0.25 and 0.5, with 0
    // elsewhere, give 25 + 50 = 75, while two of 0.125 give 12 + 12 = 24 and not 25.
    for (int position = CCardDef::eTypeGoalkeeper; position <= CCardDef::eTypeForward; ++position)
        value += static_cast<int>(100.0f * strategy.GetLineModifier(kind, static_cast<CCardDef::EType>(position)));
    return value;
}

CStrategySlot::~CStrategySlot()
{
    // Needed here because the base destructor can no longer reach this class's End; a row already
    // ended is left alone.
    End();
}

const CBaseCCBLayer::TMemberTable* CStrategySlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombre_v2", &CStrategySlot::m_name),
        Member("nombre_v3", &CStrategySlot::m_vs1),
        Member("nombre_v4", &CStrategySlot::m_vs2),
        Member("graph", &CStrategySlot::m_graph, eSub),
        Member("checkbox_light", &CStrategySlot::m_checkLight),
        Member("gradienteAzul", &CStrategySlot::m_gradient),
    };
    return &kMembers;
}

bool CStrategySlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const TSSInitInfo& record = RowRecord<TSSInitInfo>(info, "CStrategySlot::Init: the init info is not a TSSInitInfo");
    m_initialised = true;
    m_strategy = record.strategy;
    m_eventId = record.eventId;
    // Cleared before the loop below, which may find fewer than two strategies to name and would
    // then leave a label with its former text.
    SetText(m_vs1, "");
    SetText(m_vs2, "");
    // A row without a strategy is still a valid row: blank, unlit and, through the test in
    // OnTouch, without effect when touched.
    if (m_strategy == nullptr)
    {
        SetText(m_name, "");
        Select(false);
        return true;
    }
    SetText(m_name, popupopener::Localized(m_strategy->GetName().c_str()));
    CTeam* selected = SelectedTeam();
    // Compared by address, so the record must carry the same definition object the team refers to;
    // a copy with equal contents would not light the row.
    Select(selected != nullptr && selected->GetStrategy() == m_strategy);
    if (m_graph != nullptr)
        InitComponent(
            m_graph, CBarGraph::BGInitInfo(0, false, LineValue(*m_strategy, CStrategyDef::eLineDefense),
                                           LineValue(*m_strategy, CStrategyDef::eLineControl),
                                           LineValue(*m_strategy, CStrategyDef::eLineAttack), kGraphMaximum));
    // Compare's -1: this strategy prevails over the other. The first goes in the first row, the
    // last of the others in the second.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // Turns false after the first match, which moves all later names to m_vs2. With one match
    // m_vs2 stays empty.
    bool first = true;
    if (content != nullptr)
        for (const CStrategyDef* other : content->GetStrategyDefs())
        {
            if (other == nullptr ||
                CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(m_strategy->GetType()),
                                      static_cast<CStrategyDef::EStrategyType>(other->GetType())) != -1)
                continue;
            SetText(first ? m_vs1 : m_vs2, "Vs  " + popupopener::Localized(other->GetName().c_str()));
            first = false;
        }
    return true;
}

void CStrategySlot::End()
{
    // Makes a repeated End harmless, such as the one from the destructor after the list has
    // already ended the row.
    if (!m_initialised)
        return;
    m_initialised = false;
    m_strategy = nullptr;
    m_eventId.clear();
    CBaseCCBSlot::End();
}

// Changes only the look of the row; the team changes through OnTouch.
void CStrategySlot::Select(bool on)
{
    Show(m_checkLight, on);
    Show(m_gradient, on);
}

void CStrategySlot::HighlightSlot()
{
    // The whole list is cleared first, this row included, so the order matters: selecting before
    // clearing would leave no row lit.
    DeselectAll<CStrategySlot>(GetScrollList());
    Select(true);
}

void CStrategySlot::RemoveHighlight()
{
    DeselectAll<CStrategySlot>(GetScrollList());
    // Covers a row that is in no list, where DeselectAll returns without touching anything.
    Select(false);
}

void CStrategySlot::OnTouch()
{
    if (m_strategy != nullptr)
        RunTacticsChange(this, &CStrategySlot::OnStrategyChanged, m_eventId, nullptr, m_strategy);
}

void CStrategySlot::OnStrategyChanged(CVexaLatentObject* result)
{
    OnChangeResult(result);
}

// ---------------------------------------------------------------- formation row

CTeamFormationSlot::~CTeamFormationSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTeamFormationSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombre_v2", &CTeamFormationSlot::m_name),
        Member("fieldPlayerComp", &CTeamFormationSlot::m_miniField, eSub),
        Member("checkbox_light", &CTeamFormationSlot::m_checkLight),
        Member("gradienteAzul", &CTeamFormationSlot::m_gradient),
    };
    return &kMembers;
}

bool CTeamFormationSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const TSlotInitInfo& record =
        RowRecord<TSlotInitInfo>(info, "CTeamFormationSlot::Init: the init info is not a TSlotInitInfo");
    m_initialised = true;
    m_formation = record.formation;
    m_eventId = record.eventId;
    SetText(m_name, m_formation != nullptr ? popupopener::Localized(m_formation->GetName().c_str()) : "");
    // The small pitch is initialised even when the formation is null, as the footer page does for
    // a missing team.
    if (m_miniField != nullptr)
        InitComponent(m_miniField, CMiniFieldComp::TMFCInitInfo(m_formation));
    CTeam* selected = SelectedTeam();
    // The null test on the formation matters: a row without one would otherwise match a team that
    // has no formation and light up.
    Select(m_formation != nullptr && selected != nullptr && selected->GetFormation() == m_formation);
    return true;
}

void CTeamFormationSlot::End()
{
    if (!m_initialised)
        return;
    // Cleared before the base End, so a nested End returns at once.
    m_initialised = false;
    m_formation = nullptr;
    m_eventId.clear();
    CBaseCCBSlot::End();
}

void CTeamFormationSlot::Select(bool on)
{
    Show(m_checkLight, on);
    Show(m_gradient, on);
}

void CTeamFormationSlot::HighlightSlot()
{
    // Clears the rows of this class in the list before lighting this one, which leaves a single
    // formation lit.
    DeselectAll<CTeamFormationSlot>(GetScrollList());
    Select(true);
}

void CTeamFormationSlot::RemoveHighlight()
{
    DeselectAll<CTeamFormationSlot>(GetScrollList());
}

void CTeamFormationSlot::OnTouch()
{
    if (m_formation != nullptr)
        RunTacticsChange(this, &CTeamFormationSlot::OnFormationChanged, m_eventId, m_formation, nullptr);
}

void CTeamFormationSlot::OnFormationChanged(CVexaLatentObject* result)
{
    // The row keeps its look on failure as well as on success; a succeeded change is shown by the
    // popup closing.
    OnChangeResult(result);
}
