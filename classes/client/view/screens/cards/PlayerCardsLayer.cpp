/*
 * Lets the player pick one of their cards from a filtered carousel and answers through a result
 * shared by the openings. The extended filter given at opening doubles as the mode, which decides
 * whether training times are shown and which reason is given for a disabled card. When opened for
 * a line-up slot, it also compares the present team with the team as it would be with the selected
 * card, using a private copy of the line-up. Selection changes drive these panels; a pickup
 * resolves the result, and closing without one fails it.
 */
#include "view/screens/cards/PlayerCardsLayer.h"

#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "data/TaskKinds.h"
#include "data/TeamData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "system/Utils.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/LayoutNodes.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/city/ScreenHeaders.h"

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// Extended filters that choose the picker's behaviour.
constexpr int kModeLineUp = 1;
constexpr int kModeBench = 2;
constexpr int kModeTraining = 3;
constexpr int kModeLoan = 4;
// Active modifiers that shorten training.
constexpr int kTrainingBoostProperties[] = {5, 23};

CTeam* SelectedTeam()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetSelectedTeam() : nullptr;
}

bool TutorialRunning()
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->IsAnyTutorialRunning();
}

bool TrainingBoostActive()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    const CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    if (data == nullptr)
        return false;
    // One active modifier of either property is enough.
    for (int property : kTrainingBoostProperties)
    {
        CGamePlayerData::TModifiers found;
        if (data->FindActiveModifiersWithProperty(property, found) > 0)
            return true;
    }
    return false;
}

// The first reason that applies to a disabled card in a mode, or null.
const char* DisabledReason(const CCard* card, int mode)
{
    // The order of the tests decides which text wins when several apply. For training, a card both
    // injured and tired reads as hurt; for the line-up, a card both on loan and injured reads as
    // on loan.
    if (card == nullptr)
        return nullptr;
    if (mode == kModeTraining || mode == kModeLoan)
    {
        if (card->IsInjured())
            return "##IDS_TRAIN_PLAYER_HURT##";
        if (card->IsTraining())
            return "##IDS_TRAIN_PLAYER_TRAINING##";
        if (card->IsTired())
            return "##IDS_TRAIN_PLAYER_TIRED##";
        // For a loan this state has no text of its own, so such a card ends with null.
        if (mode == kModeTraining && card->IsTransfered())
            return "##IDS_TRAIN_PLAYER_LOAN##";
        return nullptr;
    }
    if (mode == kModeLineUp || mode == kModeBench)
    {
        if (card->IsTransfered())
            return "##IDS_TRAIN_PLAYER_LOAN##";
        if (card->IsInjured())
            return "##IDS_TRAIN_PLAYER_HURT##";
    }
    return nullptr;
}
} // namespace

// One result serves the whole class, so a single pick can be pending at a time.
TVexaLatentResult<CCard*> CPlayerCardsLayer::ms_selectLResult;

TVexaLatentResult<CCard*>* CPlayerCardsLayer::OpenForSelection(const SPCInitInfo& info)
{
    return cardpickers::OpenForSelection<CPlayerCardsLayer>(ms_selectLResult, info);
}

CPlayerCardsLayer::~CPlayerCardsLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPlayerCardsLayer::GetMemberTable() const
{
    // The skill labels are bound to indices 0, 1 and 2, the same numbers _UpdateTrainigComp() uses
    // for the skills; the two orders must stay in step.
    static const TMemberTable kMembers = {
        Member("cardFlow", &CPlayerCardsLayer::m_cardFlow, eSub),
        Member("header", &CPlayerCardsLayer::m_header, eSub),
        Member("pickupHint", &CPlayerCardsLayer::m_pickupHint, eSub),
        Member("lbl_tip", &CPlayerCardsLayer::m_tip),
        Member("text", &CPlayerCardsLayer::m_text),
        Member("bargraphA", &CPlayerCardsLayer::m_bargraphA, eSub),
        Member("bargraphB", &CPlayerCardsLayer::m_bargraphB, eSub),
        Member("panelinferior", &CPlayerCardsLayer::m_panelInferior),
        Member("campoEntrenamiento", &CPlayerCardsLayer::m_trainingNode),
        Member("titleLabel", &CPlayerCardsLayer::m_titleLabel),
        Member("lblDefense", &CPlayerCardsLayer::m_skillLabels, 0),
        Member("lblControl", &CPlayerCardsLayer::m_skillLabels, 1),
        Member("lblAttack", &CPlayerCardsLayer::m_skillLabels, 2),
        Member("eventoCompeticionNode", &CPlayerCardsLayer::m_eventNode),
    };
    return &kMembers;
}

// Sets up the carousel first, since the hints depend on whether it is empty, and the bar graphs
// after the slot is known. The listeners come last.
bool CPlayerCardsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SPCInitInfo*>(&info);
    const SPCInitInfo defaults;
    // Init data of another type falls back to the default settings instead of failing.
    const SPCInitInfo& picker = record != nullptr ? *record : defaults;
    m_initialised = true;
    m_sparks.clear();
    m_pickupHintEnabled = picker.pickupEnabled;
    m_mode = picker.filterEx;
    m_isEvent = picker.isEvent;
    Show(m_trainingNode, m_mode == kModeTraining);

    _SetupCardFlow(picker);

    Show(m_eventNode, picker.isEvent);
    SetText(m_text, "");
    if (m_text != nullptr)
        m_text->setColor(Utils::GetWrongColor());

    if (m_header != nullptr)
    {
        CHeaderCompFilter::THFTInitInfo header;
        header.filter = picker.filter;
        InitComponent(m_header, header);
    }

    SetText(m_tip, popupopener::Localized("##IDS_NO_PLAYER_POSITION##"));
    Show(m_pickupHint, false);
    _SetupHints();

    m_slot = picker.slot;
    _SetupBarGraphs();

    if (m_header != nullptr)
    {
        CHeaderCompFilter::TEvents& events = m_header->m_events;
        Listen(events.back, this, &CPlayerCardsLayer::OnBack);
        Listen(events.goalkeepers, this, &CPlayerCardsLayer::OnGk);
        Listen(events.defenders, this, &CPlayerCardsLayer::OnDf);
        Listen(events.midfielders, this, &CPlayerCardsLayer::OnMc);
        Listen(events.forwards, this, &CPlayerCardsLayer::OnFc);
        Listen(events.all, this, &CPlayerCardsLayer::OnAll);
    }
    if (m_cardFlow != nullptr)
    {
        CCardFlow::TEvents& events = m_cardFlow->GetEvents();
        Listen(events.cardPickedUp, this, &CPlayerCardsLayer::OnCardPickup);
        Listen(events.selectionChanged, this, &CPlayerCardsLayer::OnCardSelected, kSelectedLink);
        Listen(events.cardEnabled, this, &CPlayerCardsLayer::OnCardEnabled);
    }
    // A selection made while the carousel was being set up came before the listener, so it is
    // reported here by hand; otherwise the panels would stay blank until the player moved the
    // carousel.
    if (CCardFlowCard* single = cardpickers::SelectedSingleCard(m_cardFlow))
        OnCardSelected(single);
    return true;
}

// Passes the opening's settings on to the carousel, together with the cards the player owns.
// Without a player the carousel is still initialised, just empty.
void CPlayerCardsLayer::_SetupCardFlow(const SPCInitInfo& info)
{
    if (m_cardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        flow.cards = player->GetCards();
    flow.selectedCardId = info.selectedCardId;
    flow.filter = info.filter;
    flow.filterEx = info.filterEx;
    flow.showExcluded = info.showExcluded;
    flow.categories = info.categories;
    flow.countries = info.countries;
    flow.pickupEnabled = info.pickupEnabled;
    flow.showStatus = info.showStatus;
    flow.statusRecovery = true;
    flow.showTooltips = true;
    flow.effectiveValues = info.effectiveValues;
    flow.hideDuplicatesMark = info.hideDuplicates;
    flow.hideNewMark = false;
    InitComponent(m_cardFlow, flow);
}

// Shows either the "no player" tip or the pickup hint, depending on whether the current filter
// leaves a card.
void CPlayerCardsLayer::_SetupHints()
{
    if (cardpickers::IsEmpty(m_cardFlow))
    {
        Show(m_pickupHint, false);
        Show(m_tip, true);
        return;
    }
    Show(m_tip, false);
    if (m_pickupHintEnabled && m_pickupHint != nullptr)
    {
        m_pickupHint->setVisible(true);
        // A tutorial gets the other animation of the hint.
        m_pickupHint->RunAnimation(TutorialRunning() ? "anim" : "animDelay");
    }
}

// Prepares the comparison for a slot. Graph A keeps the present team; graph B is redrawn by
// _UpdateBarGraphs() for the candidate. Slots -1 and -2 stand for no comparison.
void CPlayerCardsLayer::_SetupBarGraphs()
{
    m_barsShown = m_slot != -1 && m_slot != -2;
    CTeam* team = m_barsShown ? SelectedTeam() : nullptr;
    if (team == nullptr)
    {
        // Without a team to compare there is nothing to show either.
        m_barsShown = false;
        Show(m_panelInferior, false);
        Show(m_bargraphA, false);
        Show(m_bargraphB, false);
        return;
    }
    ClearCandidate();
    // Copies the line-up map, but its players still belong to the team. The one entry this layer
    // owns is the one at m_slot, and ClearCandidate() relies on that.
    m_lineUp = team->GetLineUp();
    m_previousPlayer = team->GetTeamPlayer(m_slot);
    // Takes the team's own player out of the copy without deleting it. Left in place, it would be
    // deleted by the next ClearCandidate().
    m_lineUp.erase(m_slot);
    // A separate object for the same card starts as the candidate, so the comparison begins with
    // no change.
    if (m_previousPlayer != nullptr)
        m_lineUp[m_slot] = CGameObject::CreateAndInit<CTeamPlayer>(
            CTeamPlayer::TInitInfo(m_previousPlayer->GetCardData(), team, m_slot));
    // Both graphs start from the same maximum, so their bars can be compared by length.
    const int potential = CTeamData::GetMaxTeamPotential(team->GetTeamData());
    for (CBarGraph* graph : {m_bargraphA, m_bargraphB})
    {
        if (graph == nullptr)
            continue;
        graph->setVisible(true);
        InitComponent(graph, CBarGraph::BGInitInfo(0, true, 1, 1, 1, 2));
        graph->SetBars(team, false);
        graph->SetMaxValue(potential, false);
    }
    Show(m_panelInferior, true);
    // Drops an earlier link first, so that setting up again does not bring the event in twice.
    StopListening(kCardChangedLink);
    Listen(CGamePlayerData::ms_PlayerEvent.cardChanged, this, &CPlayerCardsLayer::OnCardUpdated, kCardChangedLink);
}

// Computes the quality of the copied line-up, candidate included, and draws it in graph B.
void CPlayerCardsLayer::_UpdateBarGraphs()
{
    CTeam* team = SelectedTeam();
    if (!m_barsShown || team == nullptr || m_bargraphB == nullptr)
        return;
    CTeamDef::TQuality quality;
    team->CalcTeamQuality(m_lineUp, quality);
    m_bargraphB->SetBars(quality.values[0], quality.values[1], quality.values[2], false, false);
    // Keeps the two scales equal when B needs the larger one: with A at 300 and B at 320, A is
    // raised to 320. It is not lowered again here.
    if (m_bargraphA != nullptr && m_bargraphB->GetMaxValue() > m_bargraphA->GetMaxValue())
        m_bargraphA->SetMaxValue(m_bargraphB->GetMaxValue(), false);
}

// Deletes the candidate and empties its slot. The other entries belong to the team and are left
// alone.
void CPlayerCardsLayer::ClearCandidate()
{
    auto it = m_lineUp.find(m_slot);
    if (it != m_lineUp.end())
    {
        delete it->second;
        m_lineUp.erase(it);
    }
}

// Puts the selected card into the slot and refreshes the panels. With no card the slot stays
// empty, and the quality is computed without a player there.
void CPlayerCardsLayer::OnCardSelected(CCardFlowCard* view)
{
    if (m_barsShown)
    {
        // The old candidate is freed before its entry is overwritten; the assignment alone would
        // lose it.
        ClearCandidate();
        CTeam* team = SelectedTeam();
        CCard* card = view != nullptr ? view->GetCard() : nullptr;
        if (card != nullptr && team != nullptr)
            m_lineUp[m_slot] = CGameObject::CreateAndInit<CTeamPlayer>(
                CTeamPlayer::TInitInfo(card->GetCardData(), team, m_slot));
        _UpdateBarGraphs();
    }
    _UpdateTrainigComp(view);
    _UpdateDisableLabel(view);
}

void CPlayerCardsLayer::OnCardEnabled(CCardFlowCard* view)
{
    // A card enabled again (healed) is the selection shown anew.
    OnCardSelected(view);
}

void CPlayerCardsLayer::OnCardUpdated(const CCardData* card)
{
    if (!m_barsShown)
        return;
    auto it = m_lineUp.find(m_slot);
    // Compares by address, so a change to a card other than the candidate does not cause a
    // recalculation.
    if (it != m_lineUp.end() && it->second != nullptr && it->second->GetCardData() == card)
        _UpdateBarGraphs();
}

// The bottom panel and the reason text take turns: an enabled card brings back the panel, if there
// are bars to show, and clears the text.
void CPlayerCardsLayer::_UpdateDisableLabel(CCardFlowCard* view)
{
    if (view == nullptr || !view->IsDisabled())
    {
        Show(m_panelInferior, m_barsShown);
        SetText(m_text, "");
        return;
    }
    Show(m_panelInferior, false);
    // Outside the four modes no reason is looked up; the text stays empty as Init() left it.
    if (m_mode < kModeLineUp || m_mode > kModeLoan)
        return;
    // A disabled card no reason covers shows no text: the last card's reason would be wrong.
    const char* reason = DisabledReason(view->GetCard(), m_mode);
    SetText(m_text, reason != nullptr ? popupopener::Localized(reason) : std::string());
}

// Shows how long training would take for each skill of the selected card. Hidden outside the
// training mode and for a disabled card.
void CPlayerCardsLayer::_UpdateTrainigComp(CCardFlowCard* view)
{
    const bool visible = m_mode == kModeTraining && view != nullptr && !view->IsDisabled();
    Show(m_trainingNode, visible);
    if (!visible)
        return;
    const CCard* card = view->GetCard();
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    SetText(m_titleLabel, popupopener::Localized("##IDS_TRAIN_TIME_LBL##"));
    const bool boosted = TrainingBoostActive();
    for (int skill = 0; skill < 3; ++skill)
    {
        CShadowLabel* label = m_skillLabels[skill];
        if (label == nullptr || data == nullptr)
            continue;
        // A skill at its ceiling, such as 70 of 70, cannot be trained further, so it shows the
        // maximum text and no time.
        if (data->GetSkill(skill) >= data->GetMaxSkill(skill))
        {
            label->setString(popupopener::Localized("##IDS_MAX_STAT##"));
            continue;
        }
        label->setString(Utils::FormatTime(CTrainingTaskData::CalcDynamicDuration(data, skill), true, 3, 0));
        // The sparkles mark a shortened time; their number is capped because this runs again with
        // each selection.
        if (!boosted || static_cast<int>(m_sparks.size()) >= kMaxSparks)
            continue;
        // Once per label: a label that already carries a sparkle gets no second one.
        bool covered = false;
        // A sparkle's parent tells which label it sits on.
        for (CPowerupSpark* spark : m_sparks)
            covered = covered || spark->getParent() == label;
        if (covered)
            continue;
        CPowerupSpark* spark = AddComponent<CPowerupSpark>(label, CPowerupSpark::TPSInfo(label));
        if (spark != nullptr)
            m_sparks.push_back(spark);
    }
}

int CPlayerCardsLayer::GetSparkCount() const
{
    return static_cast<int>(m_sparks.size());
}

// Applies a position filter: 1 goalkeepers, 2 defenders, 3 midfielders, 4 forwards, 0 no
// restriction. The hints follow, because the new filter may leave the carousel empty or fill it
// again.
void CPlayerCardsLayer::SetFilter(int filter)
{
    if (m_cardFlow != nullptr)
        m_cardFlow->SetFilter(filter);
    _SetupHints();
}

void CPlayerCardsLayer::OnBack(CHeaderCompFilter*)
{
    if (CGameScene* scene = cardpickers::PickerScene())
        scene->PopLayer(this);
}

void CPlayerCardsLayer::OnGk(CHeaderCompFilter*)
{
    SetFilter(1);
}

void CPlayerCardsLayer::OnDf(CHeaderCompFilter*)
{
    SetFilter(2);
}

void CPlayerCardsLayer::OnMc(CHeaderCompFilter*)
{
    SetFilter(3);
}

void CPlayerCardsLayer::OnFc(CHeaderCompFilter*)
{
    SetFilter(4);
}

void CPlayerCardsLayer::OnAll(CHeaderCompFilter*)
{
    SetFilter(0);
}

void CPlayerCardsLayer::OnCardPickup(CCardFlowCard* view)
{
    // Once a card has been picked the result is no longer pending, so another pickup during the
    // closing is ignored.
    if (!ms_selectLResult.IsPending())
        return;
    // The picked card's changes and selection are no longer shown.
    StopListening(kCardChangedLink);
    StopListening(kSelectedLink);
    cardpickers::ResolvePick(ms_selectLResult, view != nullptr ? view->GetCard() : nullptr, this);
}

// Fails a pick that was not made; after a successful one nothing is pending and the result stays
// as it is. Leaving the picker also clears the player's new-card marks.
void CPlayerCardsLayer::OnPopFinished()
{
    cardpickers::FailIfPending(ms_selectLResult);
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        player->ClearNewCardsNotifs();
}

void CPlayerCardsLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
}

void CPlayerCardsLayer::onExit()
{
    CBaseCCBLayer::onExit();
}

CSceneLayer::TDisplayConfig CPlayerCardsLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CPlayerCardsLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_GEN_LAB_CARDFLOW##"), Localized("##IDS_WTT_ALI##"));
    // Kept from Init(), since this method is not given the opening's settings.
    header.showEventNode = m_isEvent;
    return header;
}

void CPlayerCardsLayer::End()
{
    // The destructor calls End() as well; the flag keeps a second run from doing anything.
    if (!m_initialised)
        return;
    m_initialised = false;
    // Unlinked before the pending pick fails below.
    ReleaseOwned();
    // The candidate must be deleted before the map is cleared, because clearing drops pointers
    // without freeing them. For the team's players that is just what is wanted.
    if (m_barsShown)
        ClearCandidate();
    m_lineUp.clear();
    m_previousPlayer = nullptr;
    m_barsShown = false;
    m_sparks.clear();
    // Whatever road took the picker off the stack, a pick still pending fails.
    cardpickers::FailIfPending(ms_selectLResult);
    CBaseCCBLayer::End();
}
