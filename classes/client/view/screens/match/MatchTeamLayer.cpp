/*
 * Takes a substitution from request to confirmation for the match's home team. Init sets up the
 * field, bars and buttons and listens to the team's events; a change request then fills the out
 * and in slots, stores the slot to confirm in m_preparedSlot and enables the change button.
 * Confirming or cancelling puts m_preparedSlot back to -2, which stands for no change waiting.
 * m_currentFormation keeps the confirmed formation so that a pending one can be shown against it.
 * Both onExit and End go through _Leave, which resumes the match and cancels what was not
 * confirmed.
 */
#include "view/screens/match/MatchTeamLayer.h"

#include "system/core/VexaLogger.h"
#include "content/TeamDefs.h"
#include "data/TeamData.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "system/Utils.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ScreenHeaders.h"

#include "kengine/Label.h"

#include <string>

using layoutmembers::Is;

namespace
{
// A missing formation gives an empty text, so the label is blanked instead of keeping an old name.
std::string FormationLabel(const CFormationDef* formation)
{
    return formation != nullptr ? popupopener::Localized(formation->GetLabel().c_str()) : std::string();
}

} // namespace

CMatchTeamLayer::~CMatchTeamLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchTeamLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("fieldScroll", &CMatchTeamLayer::m_fieldScroll),
        Member("title_lbl", &CMatchTeamLayer::m_titleLbl),
        Member("strategy_lbl", &CMatchTeamLayer::m_strategyLbl),
        Member("changeBtn", &CMatchTeamLayer::m_changeBtn),
        Member("graphBar", &CMatchTeamLayer::m_graphBar, eSub),
        Member("playerOut", &CMatchTeamLayer::m_playerOut, eSub),
        Member("playerIn", &CMatchTeamLayer::m_playerIn, eSub),
        Member("changesCounter", &CMatchTeamLayer::m_changesCounter),
        Member("headerBack", &CMatchTeamLayer::m_headerBack, eSub),
        Member("nodeFormacion", &CMatchTeamLayer::m_nodeFormacion),
        Member("nodeFormacionCambio", &CMatchTeamLayer::m_nodeFormacionCambio),
        Member("localFormacionLbl", &CMatchTeamLayer::m_localFormacionLbl),
        Member("localFormacionLblA", &CMatchTeamLayer::m_localFormacionLblA),
        Member("localFormacionLblB", &CMatchTeamLayer::m_localFormacionLblB),
    };
    return &kMembers;
}

// The list is rebuilt on each call because it copies the current label pointers; a static one
// would keep those of the first instance.
kengine::LabelTTF* CMatchTeamLayer::GetLabel(const char* member) const
{
    const std::pair<const char*, kengine::LabelTTF*> labels[] = {
        {"title_lbl", m_titleLbl},
        {"strategy_lbl", m_strategyLbl},
        {"changesCounter", m_changesCounter},
        {"localFormacionLbl", m_localFormacionLbl},
        {"localFormacionLblA", m_localFormacionLblA},
        {"localFormacionLblB", m_localFormacionLblB}};
    for (const auto& label : labels)
        if (Is(member, label.first))
            return label.second;
    return nullptr;
}

CSceneLayer::TDisplayConfig CMatchTeamLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMatchTeamLayer::GetHeaderDisplayConfig()
{
    // The screen carries its own back bar.
    return CHeaderCompMain::THeaderDisplayInfo::Hidden(CHeaderCompMain::eModeHome);
}

// The home team is taken as the local one. The result is null without a match, so callers test it
// before use.
CMatchTeam* CMatchTeamLayer::LocalTeam() const
{
    return m_match != nullptr ? &m_match->GetHomeTeam() : nullptr;
}

bool CMatchTeamLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TLayerInitInfo*>(&info);
    // Without a matching record the screen opens with no match and no tutorial: zero changes left,
    // empty strategy and formation texts, and no pause to give back.
    const TLayerInitInfo defaults;
    const TLayerInitInfo& screen = record != nullptr ? *record : defaults;
    // From here on End has work to undo. An Init that failed above leaves the flag as it was, and
    // End on a fresh layer returns at once.
    m_initialised = true;
    m_match = screen.match;
    m_tutorial = screen.tutorial;
    m_holdsPause = false;
    CMatchTeam* local = LocalTeam();
    if (m_match != nullptr)
    {
        // The live screen paused the match before the push; this screen gives that pause back.
        m_holdsPause = true;
    }
    // Zero also stands for a missing team, which then gets the same title as a team that has used
    // up its changes.
    const int changesLeft = local != nullptr ? local->GetChangesLeft() : 0;
    SetText(m_titleLbl,
            popupopener::Localized(changesLeft > 0 ? "##IDS_CHANGE_PLAYER_TITLE##" : "##IDS_OUTOF_SUB##"));

    const CStrategyDef* strategy = local != nullptr ? local->GetStrategy() : nullptr;
    SetText(m_strategyLbl, strategy != nullptr ? popupopener::Localized(strategy->GetLabel().c_str()) : std::string());
    const CTeamData* data = local != nullptr ? local->GetTeamData() : nullptr;
    if (m_strategyLbl != nullptr && data != nullptr && data->HasTacticShield())
        m_spark = AddComponent<CPowerupSpark>(m_strategyLbl, CPowerupSpark::TPSInfo(m_strategyLbl));

    m_currentFormation = local != nullptr ? local->GetFormation() : nullptr;
    _ShowCurrentFormation();

    // Reset first, so that a missing scroll or a content layer that is not a CField leaves null,
    // which the later users of m_field check for.
    m_field = nullptr;
    if (m_fieldScroll != nullptr)
    {
        CCCBScroll::TCCBScrollInitInfo scroll;
        scroll.bounceMargin = kengine::Point(30.0f, 30.0f);
        InitComponent(m_fieldScroll, scroll);
        m_field = dynamic_cast<CField*>(m_fieldScroll->GetContentLayer());
        if (m_field != nullptr)
        {
            CField::TFieldInitInfo field;
            field.team = local;
            field.match = m_match;
            InitComponent(m_field, field);
        }
    }

    if (m_changeBtn != nullptr)
    {
        m_changeBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, popupopener::Localized("##IDS_CHANGE_PLAYER_BUTTON##"),
            static_cast<kengine::SEL_ControlHandler>(&CMatchTeamLayer::OnChangeButton)));
        // Stays disabled until _SetupChangeRequest has prepared something to confirm.
        m_changeBtn->setEnabled(false);
    }
    m_preparedSlot = -2;
    SetText(m_changesCounter, std::to_string(changesLeft));

    InitComponent(m_graphBar, CBarGraph::BGInitInfo(0, true, 1, 1, 1, 2));
    RefreshBars();
    _ClearPlayers();

    if (local != nullptr)
    {
        // The cancel listener gets its own link number so that _Leave can drop it alone and leave
        // the request listener in place.
        CMatchTeam::TMEvents* events = local->GetMatchEvents();
        Listen(events->changeRequested, this, &CMatchTeamLayer::OnChangeRequest);
        Listen(events->changeCancelled, this, &CMatchTeamLayer::OnChangeCanceled, kCancelLink);
    }
    // Must follow the field setup above, because the tutorial tags are put on slots reached
    // through the field's buttons.
    if (m_tutorial)
        _SetupTutorial();
    if (m_headerBack != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        // The screen decides whether back may leave (unconfirmed changes ask first).
        header.popOnBack = false;
        InitComponent(m_headerBack, header);
        Listen(m_headerBack->GetBackEvent(), this, &CMatchTeamLayer::_OnHeaderBack);
    }
    return true;
}

// Reads m_currentFormation, so a caller that changes the formation has to store the new one first.
void CMatchTeamLayer::_ShowCurrentFormation()
{
    Show(m_nodeFormacionCambio, false);
    Show(m_nodeFormacion, true);
    SetText(m_localFormacionLbl, FormationLabel(m_currentFormation));
}

void CMatchTeamLayer::_ClearPlayers()
{
    for (CFieldPlayerSlot* slot : {m_playerOut, m_playerIn})
        if (slot != nullptr)
        {
            // Initialising with no card empties the slot, and these two slots only display, so
            // they are not pressable.
            CFieldPlayerSlot::TSlotInitInfo empty;
            empty.pressable = false;
            InitComponent(slot, empty);
        }
}

void CMatchTeamLayer::RefreshBars()
{
    CMatchTeam* local = LocalTeam();
    if (m_graphBar == nullptr || local == nullptr)
        return;
    // Calculated afresh on each call, so it has to run again after a request, a confirmation or a
    // cancellation. The maximum is set to this team's own total before the bars are filled.
    const CTeamDef::TQuality quality = local->CalcTeamQualityWithChanges();
    m_graphBar->SetMaxValue(quality.GetTotal(), true);
    m_graphBar->SetBars(quality.values[0], quality.values[1], quality.values[2], true, local->HasPowerups());
}

void CMatchTeamLayer::_SetupTutorial()
{
    CMatchTeam* local = LocalTeam();
    if (local == nullptr)
        return;
    // The line-up pairs a slot number with a player, and the slot number finds the button on the
    // pitch. Empty entries, fit players and slots without a button are passed over, so only
    // injured players on the pitch get the tag.
    for (const auto& entry : local->GetLineUp())
    {
        CTeamPlayer* player = entry.second;
        CFieldButton* button = m_field != nullptr ? m_field->GetButton(static_cast<CTeamDef::ETeamSlot>(entry.first))
                                                  : nullptr;
        if (player != nullptr && player->IsInjured() && button != nullptr && button->GetPlayerSlot() != nullptr)
            button->GetPlayerSlot()->setTag(kTutorialInjuredTag);
    }
}

void CMatchTeamLayer::OnChangeRequest(CMatchTeam::SChangeRequest* request)
{
    if (request != nullptr)
        _SetupChangeRequest(*request);
}

void CMatchTeamLayer::_SetupChangeRequest(const CMatchTeam::SChangeRequest& request)
{
    CMatchTeam* local = LocalTeam();
    if (local == nullptr)
        return;
    // While a change is pending the team reports the prepared formation here; m_currentFormation
    // still holds the confirmed one, and the comparison further down depends on that difference.
    const CFormationDef* formation = local->GetFormation();
    // An automatic formation change may put the incoming player in another slot of the new
    // formation; the outgoing one leaves his slot of the current one.
    const int incomingSlot = request.incoming != nullptr ? request.incoming->GetTeamSlot() : request.slot;
    // Gives -1 when there is no formation to look the slot up in.
    const auto positionType = [](const CFormationDef* in, int slot) {
        return in != nullptr ? static_cast<int>(in->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot))) : -1;
    };
    // A request that names no outgoing player means whoever the team has in the requested slot.
    CTeamPlayer* outgoing = request.outgoing != nullptr ? request.outgoing : local->GetTeamPlayer(request.slot);
    // Each player is shown with the position type from his own formation. If the request is for
    // slot 4 and the incoming player gets slot 7, the outgoing one uses slot 4 of the confirmed
    // formation and the incoming one slot 7 of the prepared formation, and 7 is the slot later
    // passed to ConfirmPlayerChange.
    const struct
    {
        CFieldPlayerSlot* slot;
        CTeamPlayer* player;
        int positionType;
    } shown[] = {{m_playerOut, outgoing, positionType(m_currentFormation, request.slot)},
                 {m_playerIn, request.incoming, positionType(formation, incomingSlot)}};
    for (const auto& entry : shown)
        if (entry.slot != nullptr)
        {
            CFieldPlayerSlot::TSlotInitInfo info;
            info.card = entry.player;
            info.positionType = entry.positionType;
            info.pressable = false;
            InitComponent(entry.slot, info);
        }
    // The two-label view, old formation in A and new one in B, appears only when the change alters
    // the formation.
    if (formation != m_currentFormation)
    {
        Show(m_nodeFormacion, false);
        Show(m_nodeFormacionCambio, true);
        SetText(m_localFormacionLblA, FormationLabel(m_currentFormation));
        SetText(m_localFormacionLblB, FormationLabel(formation));
    }
    RefreshBars();
    // Confirmed by the slot the incoming player takes.
    m_preparedSlot = incomingSlot;
    if (m_changeBtn != nullptr)
        m_changeBtn->setEnabled(true);
}

void CMatchTeamLayer::OnChangeButton(kengine::Object*, unsigned int)
{
    CMatchTeam* local = LocalTeam();
    // -2 means nothing is prepared, so a press that arrives without a pending request changes
    // nothing.
    if (local == nullptr || m_preparedSlot == -2)
        return;
    local->ConfirmPlayerChange(m_preparedSlot);
    VexaLogger("INFO", "CMatchTeamLayer: substitution confirmed, %d left", local->GetChangesLeft());
    if (m_field != nullptr)
        m_field->OnChangeConfirmed();
    // Read after the confirmation, when the prepared formation has become the confirmed one.
    // _ShowCurrentFormation below would otherwise display the old name.
    m_currentFormation = local->GetFormation();
    SetText(m_changesCounter, std::to_string(local->GetChangesLeft()));
    m_preparedSlot = -2;
    _ClearPlayers();
    // The title switches as soon as the last change is used, matching what Init shows when it
    // opens with none left.
    if (local->GetChangesLeft() <= 0)
        SetText(m_titleLbl, popupopener::Localized("##IDS_OUTOF_SUB##"));
    _ShowCurrentFormation();
    RefreshBars();
    if (m_changeBtn != nullptr)
        m_changeBtn->setEnabled(false);
}

// m_currentFormation was not touched by the request, so showing it again is enough to take back a
// previewed formation.
void CMatchTeamLayer::OnChangeCanceled(CMatchTeam::SChangeRequest*)
{
    _ClearPlayers();
    _ShowCurrentFormation();
    m_preparedSlot = -2;
    RefreshBars();
    if (m_changeBtn != nullptr)
        m_changeBtn->setEnabled(false);
}

void CMatchTeamLayer::_OnHeaderBack(CHeaderCompBack* header)
{
    OnBackButton(header);
}

void CMatchTeamLayer::OnBackButton(CBaseCCBLayer*)
{
    // With unconfirmed changes the screen stays open and the decision moves to
    // OnCancelChangesConfirm; otherwise it is popped at once.
    CMatchTeam* local = LocalTeam();
    if (local != nullptr && local->HasUnconfirmedChanges())
    {
        CConfirmationPopup::TBPInitInfo ask;
        ask.title = popupopener::Localized("##IDS_WARNING_CHANGES_HEADER##");
        ask.text = popupopener::Localized("##IDS_WARNING_CHANGES_BODY##");
        // Staying is the first button; leaving is the cancel answer.
        ask.acceptText = popupopener::Localized("##IDS_BT_BACK##");
        ask.cancelText = popupopener::Localized("##IDS_WARNING_CHANGES_BUTTON##");
        CVexaLatentResult* answer = CConfirmationPopup::AddPopUp(ask);
        if (answer != nullptr)
            Await(answer, this, &CMatchTeamLayer::OnCancelChangesConfirm);
        return;
    }
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(this);
}

void CMatchTeamLayer::OnCancelChangesConfirm(CVexaLatentObject* result)
{
    // Only a successful answer of false leaves the screen. True means the player chose to stay,
    // and a failed result or one of another type also keeps the screen open. The changes
    // themselves are dropped in _Leave once the pop takes effect.
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    if (answer == nullptr || !answer->IsSucceeded() || answer->GetResult())
        return;
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(this);
}

void CMatchTeamLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
}

void CMatchTeamLayer::onExit()
{
    _Leave();
    CBaseCCBLayer::onExit();
}

void CMatchTeamLayer::_Leave()
{
    // The scene ends a popped layer before it takes it off the stage: whichever comes first
    // lets the match go on, once.
    if (!m_holdsPause)
        return;
    // Cleared before the calls below, so a further pass through here, from End after onExit or the
    // other way round, stops at the check above.
    m_holdsPause = false;
    if (m_match == nullptr)
        return;
    m_match->ResumeMatch();
    // The live screen's warning stays off until a player tires again.
    while (m_match->PopNextTiredNotif() != nullptr)
    {
    }
    // Its own cancelling below is not a change the screen shows.
    StopListening(kCancelLink);
    // Runs while m_match is still set, since LocalTeam reaches the team through it.
    if (CMatchTeam* local = LocalTeam())
        local->CancelUnconfirmedChanges();
}

void CMatchTeamLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // Has to come before m_match is cleared, or the match would stay paused and its unconfirmed
    // changes would remain.
    _Leave();
    ReleaseOwned();
    // The spark and field pointers are dropped together with the owned objects, so the getters
    // return null after End.
    m_spark = nullptr;
    m_field = nullptr;
    m_match = nullptr;
    m_preparedSlot = -2;
    m_currentFormation = nullptr;
    CBaseCCBLayer::End();
}
