/*
 * Shows a team's line-up as one button per formation slot and guides the player through changing
 * who fills a slot. A tap opens a card picker; the pick may raise questions about formation or
 * position and ends in SetupPlayerChange, which prepares a match change, a loan or a line-up
 * command. The buttons are static: End parks them on the back stage, and the next field takes them
 * over if team and formation still match. m_pressed, m_chosenCard and m_preparedSlot carry a
 * change from callback to callback; -2 in m_preparedSlot means nothing is prepared.
 */
#include "view/screens/cards/Field.h"

#include "content/CardDefs.h"
#include "data/CardData.h"
#include "data/EventMgrData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdLineUp.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/LocalizationMgr.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/SceneDirector.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/MatchCardsLayer.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/cards/TeamCardsLayer.h"

#include "kengine/IntervalActions.h"
#include "kengine/Sprite.h"

#include <map>
#include <set>
#include <string>

namespace
{
// The first delay separates the card pick from the first question; the shorter one applies when
// the position question directly follows the formation question.
constexpr float kWarningDelay = 0.5f;
constexpr float kSecondWarningDelay = 0.1f;

std::string L(const char* id)
{
    return popupopener::Localized(id);
}

void Notice(const char* title, const char* text)
{
    COneButtonPopup::TBPInitInfo info;
    info.title = L(title);
    info.text = L(text);
    CBasicPopup::AddPopUp(info);
}

// The callers in this file put the refusing text on the accept button, so a true answer means "do
// not go on" and false means "continue".
TVexaLatentResult<bool>* Question(const char* title, const std::string& text, const char* accept,
                                  const char* cancel)
{
    CConfirmationPopup::TBPInitInfo info;
    info.title = L(title);
    info.text = text;
    info.acceptText = L(accept);
    info.cancelText = L(cancel);
    return CConfirmationPopup::AddPopUp(info);
}

bool TutorialRunning()
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->IsAnyTutorialRunning();
}

bool Answer(CVexaLatentObject* result, bool& answer)
{
    // A result of another type or one that did not succeed leaves the answer untouched, so the
    // caller's starting value stands.
    auto* question = dynamic_cast<TVexaLatentResult<bool>*>(result);
    if (question == nullptr || !question->IsSucceeded())
        return false;
    answer = question->GetResult();
    return true;
}

// Position type of a button → the carousel's position filter.
int FilterOf(int positionType)
{
    // Filters are the position types moved up by one, with 0 for a type out of range: type 0 gives
    // 1, type 3 gives 4, type 7 gives 0.
    return positionType >= 0 && positionType <= 3 ? positionType + 1 : 0;
}
} // namespace

// Shared by all fields. The list owns one reference to each button, and the formation and team
// data id record what the buttons were built for; -1 stands for no team.
std::vector<CFieldButton*> CField::ms_vPlayerSlots;
const CFormationDef* CField::ms_pTeamFormation = nullptr;
int CField::ms_teamDataID = -1;
CField::TEvents CField::m_events;

// ---------------------------------------------------------------- field

void CField::ReleaseButtons()
{
    // A button may sit in a field or on the back stage, so it is removed from whichever parent it
    // has. The release gives back the reference SetupFormation took and comes last, since it may
    // destroy the button.
    for (CFieldButton* button : ms_vPlayerSlots)
    {
        button->End();
        button->removeFromParentAndCleanup(true);
        button->release();
    }
    ms_vPlayerSlots.clear();
    ms_pTeamFormation = nullptr;
    ms_teamDataID = -1;
}

CField::~CField()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CField::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("eventoCompeticionNode", &CField::m_eventNode),
    };
    return &kMembers;
}

bool CField::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TFieldInitInfo*>(&info);
    if (record == nullptr)
    {
        // A caller's programming error: the field stays empty.
        CVexaException::ThrowException("CField::Init: the init info is not a TFieldInitInfo", 0);
        // m_initialised is still false, so the field's own End would return at once; the base is
        // ended directly to undo its Init.
        CBaseCCBLayer::End();
        return false;
    }
    m_initialised = true;
    m_match = record->match;
    m_eventData = record->eventData;
    m_assocTransfer = record->assocTransfer;
    m_team = nullptr;
    if (record->team != nullptr)
        SetTeam(record->team, record->keepFormation, false);
    setTouchEnabled(false);
    m_inputLock = false;
    m_autoFormation = false;
    if (m_eventNode != nullptr)
        m_eventNode->setVisible(m_eventData);
    return true;
}

CMatchTeam* CField::LocalMatchTeam() const
{
    // The home side of the match is treated as the local team.
    return m_match != nullptr ? &m_match->GetHomeTeam() : nullptr;
}

const CFormationDef* CField::MatchFormation() const
{
    CMatchTeam* local = LocalMatchTeam();
    return local != nullptr ? local->GetConfirmedFormation() : nullptr;
}

void CField::SetTeam(CTeam* team, bool keepFormation, bool forceRebuild)
{
    // A rebuild below may release the button m_pressed points to, so the state of an unfinished
    // change is dropped first.
    m_pressed = nullptr;
    m_chosenCard = nullptr;
    m_preparedSlot = -2;
    m_team = team;
    if (team == nullptr)
        return;
    // Outside a match each team counts as the own team; in a match only the home side does.
    // InitButton mirrors the others.
    m_ownTeam = m_match == nullptr || team == LocalMatchTeam();
    const CFormationDef* formation = team->GetFormation();
    // In a match the confirmed formation replaces the team's current one, which may belong to a
    // change not yet confirmed; keepFormation asks for the current one instead.
    if (m_match != nullptr && !keepFormation && m_ownTeam && MatchFormation() != nullptr)
        formation = MatchFormation();
    const CTeamData* data = team->GetTeamData();
    bool rebuild = true;
    // The existing buttons can be kept only for a local team with the data id they were built for,
    // and then only if the formation is the same and no rebuild is forced. For other teams rebuild
    // stays true.
    if (data != nullptr && data->IsLocal() && data->GetDataID() == ms_teamDataID)
        rebuild = formation != ms_pTeamFormation || forceRebuild;
    SetupFormation(formation, rebuild);
    FillPlayerButtons(keepFormation);
    if (m_match == nullptr)
        Relink();
}

void CField::Relink()
{
    // The links to the former team go first, so that its updates no longer refill this field.
    StopListening(kTeamLinks);
    if (m_team != nullptr && m_team->GetEvents() != nullptr)
        Listen(m_team->GetEvents()->teamUpdated, this, &CField::OnTeamUpdated, kTeamLinks);
    Listen(CGamePlayerData::ms_PlayerEvent.teamSelected, this, &CField::OnTeamChanged, kTeamLinks);
}

void CField::SetupFormation(const CFormationDef* formation, bool rebuild)
{
    if (!ms_vPlayerSlots.empty() && !rebuild)
    {
        ms_pTeamFormation = formation;
        std::vector<CFieldButton*> buttons = ms_vPlayerSlots;
        for (CFieldButton* button : buttons)
        {
            button->retain();
            // A node has one parent at a time, so the button leaves the back stage or its former
            // field before it is added here. Passing false keeps its actions and schedules running
            // through the move.
            button->removeFromParentAndCleanup(false);
            addChild(button);
            button->release();
            // End clears a parked button's field, so taps reach this field only after it is set
            // again.
            button->SetField(this);
            if (CFieldPlayerSlot* slot = button->GetPlayerSlot())
                slot->ReinitButton(this);
        }
        return;
    }
    // This also clears the static formation and team data id, so both must be set after it.
    ReleaseButtons();
    ms_pTeamFormation = formation;
    const CTeamData* data = m_team != nullptr ? m_team->GetTeamData() : nullptr;
    ms_teamDataID = data != nullptr ? data->GetDataID() : -1;
    if (formation == nullptr)
        return;
    CFieldButton::TButtonInitInfo info;
    info.touchPriority = getTouchPriority();
    info.field = this;
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (m_ownTeam && player != nullptr && player->GetPlayerData() != nullptr)
        info.profile = player->GetPlayerData()->GetProfile();
    // The index in this list is the slot number. A 4-4-2 gives 0, four 1s, four 2s and two 3s: the
    // keeper in slot 0, defenders in 1 to 4, midfielders in 5 to 8 and forwards in 9 and 10.
    std::vector<int> types(1, 0);
    types.insert(types.end(), static_cast<std::size_t>(formation->GetNumDFs()), 1);
    types.insert(types.end(), static_cast<std::size_t>(formation->GetNumMFs()), 2);
    types.insert(types.end(), static_cast<std::size_t>(formation->GetNumFWs()), 3);
    for (std::size_t slot = 0; slot < types.size(); ++slot)
    {
        info.positionType = types[slot];
        CFieldButton* button = CBaseCCBLayer::CreateAndInit<CFieldButton>(this, info);
        if (button == nullptr)
            continue;
        // The static list holds the buttons across fields.
        button->retain();
        InitButton(button, static_cast<int>(slot));
    }
}

void CField::InitButton(CFieldButton* button, int slot)
{
    button->SetSlot(slot);
    // "fieldSlot0" (the keeper) to "fieldSlot10", for the host's taps.
    button->setName("fieldSlot" + std::to_string(slot));
    ms_vPlayerSlots.push_back(button);
    const kengine::Point percent =
        ms_pTeamFormation != nullptr
            ? ms_pTeamFormation->GetPositionForSlot(static_cast<CTeamDef::ETeamSlot>(slot))
            : kengine::Point();
    const kengine::Size size = getContentSize();
    const float x = size.width * percent.x / 100.0f;
    // Formation positions are percentages of the field, and the other team is mirrored left to
    // right. On a field 600 wide, 30 percent puts an own player at x 180 and an opponent at 420; y
    // is the same for both.
    button->setPosition(kengine::Point(m_ownTeam ? x : size.width - x, size.height * percent.y / 100.0f));
    if (CFieldPlayerSlot* player = button->GetPlayerSlot())
        player->setTag(kSlotTagBase + slot);
    addChild(button);
}

void CField::FillPlayerButtons(bool animate)
{
    if (m_team == nullptr)
        return;
    const CTeam::TLineUp* lineUp = &m_team->GetLineUp();
    std::set<const CTeamPlayer*> tired;
    if (m_match != nullptr)
    {
        if (CMatchTeam* local = dynamic_cast<CMatchTeam*>(m_team))
        {
            // While a change is prepared, the players an automatic formation change moves.
            const bool preparing = m_preparedSlot != -2 && local->HasUnconfirmedChanges() &&
                                   !local->GetPreparedLineUp().empty();
            lineUp = preparing ? &local->GetPreparedLineUp() : &local->GetEffectiveLineUp();
        }
        // This empties the match's queue, so a notice marks its player in this one fill and not in
        // the next.
        while (CTeamPlayer* player = m_match->PopNextTiredNotif())
            tired.insert(player);
    }
    // An entry whose slot has no button is skipped, because GetButton returns null outside the
    // list.
    for (const auto& entry : *lineUp)
        if (CFieldButton* button = GetButton(static_cast<CTeamDef::ETeamSlot>(entry.first)))
            button->LineUpPlayer(entry.second, animate, tired.count(entry.second) != 0, false);
}

CFieldButton* CField::GetButton(CTeamDef::ETeamSlot slot) const
{
    if (slot < 0 || slot >= static_cast<int>(ms_vPlayerSlots.size()))
        return nullptr;
    return ms_vPlayerSlots[static_cast<std::size_t>(slot)];
}

int CField::GetPosition() const
{
    return m_pressed != nullptr ? m_pressed->GetSlot() : -1;
}

void CField::HideTeam(float time)
{
    for (CFieldButton* button : ms_vPlayerSlots)
        if (button->getParent() == this)
            button->HideSlot(time);
}

void CField::OnTeamUpdated(CTeam* team)
{
    // A new formation moves the slots and may change their types, so the buttons are built again
    // before they are filled.
    if (team != nullptr && team->GetFormation() != ms_pTeamFormation)
        SetupFormation(team->GetFormation(), true);
    FillPlayerButtons(true);
}

void CField::OnTeamChanged(const CTeamData* team)
{
    if (team != nullptr && team->GetFormation() != ms_pTeamFormation)
        SetupFormation(team->GetFormation(), true);
    FillPlayerButtons(true);
}

void CField::OnSlotPressed(CFieldButton* button)
{
    if (m_inputLock || button == nullptr)
        return;
    // Set before the checks because the picker and question callbacks find the slot to change
    // through it.
    m_pressed = button;
    CMatchTeam* local = LocalMatchTeam();
    CFieldPlayerSlot* slot = button->GetPlayerSlot();
    CTeamPlayer* player = slot != nullptr ? slot->GetTeamPlayer() : nullptr;
    if (m_match != nullptr && local != nullptr)
    {
        // A player in a pending change cannot be picked again, except in the slot being prepared
        // now, where a tap replaces the choice.
        if (player != nullptr && local->IsPendingChange(player) && button->GetSlot() != m_preparedSlot)
        {
            Notice("##IDS_WTT_INFO##", "##IDS_PLAYER_PENDING_SUB##");
            return;
        }
        if (player != nullptr && player->GetSanctionLevel() == 2)
        {
            Notice("##IDS_WTT_INFO##", "##IDS_PLAYER_REDCARD_SUB##");
            return;
        }
        if (local->GetChangesLeft() <= 0)
        {
            Notice("##IDS_WTT_INFO##", "##IDS_OUTOF_SUB##");
            return;
        }
        if (m_preparedSlot != -2)
        {
            // The prepared change also altered the formation, so dropping it would move other
            // players: the player is asked first. A change within the same formation is dropped
            // without a question.
            if (ms_pTeamFormation != MatchFormation())
            {
                TVexaLatentResult<bool>* answer =
                    Question("##IDS_WARNING_HEADER##", L("##IDS_WARNING_CANCEL_CHANGE##"),
                             "##IDS_BT_CANCEL##", "##IDS_BT_CONTINUE##");
                Await(answer, this, &CField::OnCancelAutoFormationCB);
                return;
            }
            // m_preparedSlot stays set on purpose: OnPlayerCardSelection needs it to find the
            // button that still shows the cancelled player.
            local->CancelPlayerChange(m_preparedSlot);
        }
        ShowBenchCardFlow();
        return;
    }
    if (m_assocTransfer)
    {
        ShowAssocTransfers();
        return;
    }
    OpenCardFlow(FilterOf(button->GetPositionType()));
}

void CField::OnCancelAutoFormationCB(CVexaLatentObject* result)
{
    bool accepted = true;
    if (!Answer(result, accepted) || accepted)
        return;
    CMatchTeam* local = LocalMatchTeam();
    if (local == nullptr)
        return;
    // Only a "continue" answer gets here. The change is dropped and the confirmed formation comes
    // back, but no picker opens; the next tap does that.
    local->CancelPlayerChange(m_preparedSlot);
    m_preparedSlot = -2;
    if (MatchFormation() != ms_pTeamFormation)
    {
        SetupFormation(MatchFormation(), true);
        FillPlayerButtons(true);
    }
}

void CField::ShowBenchCardFlow()
{
    CMatchTeam* local = LocalMatchTeam();
    if (local == nullptr)
        return;
    CMatchCardsLayer::SMCInitInfo info;
    // Bench players the match does not accept for a change are not offered. The cards keep their
    // bench index as key.
    for (const auto& entry : local->GetBench())
        if (entry.second != nullptr && local->IsValidForChange(entry.second))
            info.cards[entry.first] = entry.second;
    info.mode = CMatchCardsLayer::eModeMatchChange;
    TVexaLatentResult<CCard*>* result = CMatchCardsLayer::OpenForSelection(info);
    // Only a result still pending is awaited; one already settled is ignored.
    if (result->IsPending())
    {
        Await(result, this, &CField::OnPlayerCardSelection);
    }
}

void CField::OpenCardFlow(int filter)
{
    CPlayerCardsLayer::SPCInitInfo info;
    CFieldPlayerSlot* slot = m_pressed != nullptr ? m_pressed->GetPlayerSlot() : nullptr;
    CCard* card = slot != nullptr ? slot->GetCard() : nullptr;
    // An empty slot has no card to preselect, which is passed as -1.
    info.selectedCardId = card != nullptr && card->GetCardDef() != nullptr ? card->GetCardDef()->GetID() : -1;
    info.filter = filter;
    info.filterEx = 1;
    const CTeamData* data = m_team != nullptr ? m_team->GetTeamData() : nullptr;
    info.isEvent = data != nullptr && data->IsEvent();
    // An event team takes only the card categories its event allows.
    info.categories = CEventMgrData::CardCategoriesOf(data);
    info.slot = GetPosition();
    info.showExcluded = true;
    info.pickupEnabled = true;
    info.effectiveValues = true;
    TVexaLatentResult<CCard*>* result = CPlayerCardsLayer::OpenForSelection(info);
    if (result->IsPending())
    {
        Await(result, this, &CField::OnPlayerCardSelection);
    }
}

void CField::OnPlayerCardSelection(CVexaLatentObject* result)
{
    m_proposedFormation = nullptr;
    // A change cancelled by the tap still shows on its button. The lined-up player is put back
    // before the pick is examined, so this also happens when the picker was closed without a
    // choice.
    if (m_preparedSlot != -2)
    {
        CMatchTeam* local = LocalMatchTeam();
        CFieldButton* prepared = GetButton(static_cast<CTeamDef::ETeamSlot>(m_preparedSlot));
        if (local != nullptr && prepared != nullptr)
            prepared->LineUpPlayer(local->GetTeamPlayer(m_preparedSlot), false, false, true);
        m_preparedSlot = -2;
    }
    auto* pick = dynamic_cast<TVexaLatentResult<CCard*>*>(result);
    if (pick == nullptr || !pick->IsSucceeded() || pick->GetResult() == nullptr || m_pressed == nullptr)
        return;
    m_chosenCard = pick->GetResult();
    const CCardDef* def = m_chosenCard->GetCardDef();
    const int slotType =
        ms_pTeamFormation != nullptr
            ? ms_pTeamFormation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(m_pressed->GetSlot()))
            : -1;
    // No question is asked when the types agree, during a tutorial or without a card definition. A
    // type 2 card goes straight into a type 2 slot; in a type 1 slot it leads to one of the
    // warnings below.
    if (TutorialRunning() || def == nullptr || slotType == def->GetType())
    {
        SetupPlayerChange();
        return;
    }
    const CFormationDef* automatic =
        m_team != nullptr
            ? m_team->CheckAutoFormation(ms_pTeamFormation, m_chosenCard->GetCardData(), m_pressed->GetSlot())
            : nullptr;
    // Getting the current formation back counts as no proposal, which leaves only the position
    // warning.
    if (automatic != nullptr && automatic != ms_pTeamFormation)
        m_proposedFormation = automatic;
    if (m_proposedFormation != nullptr)
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CField::OnShowAutoFormationWarning), kWarningDelay);
    else
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CField::OnShowChangeWarning), kWarningDelay);
}

void CField::OnShowAutoFormationWarning(float)
{
    const std::string name = m_proposedFormation != nullptr ? L(m_proposedFormation->GetName().c_str()) : "";
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    // The formation's localized name is filled into the text; without a localization manager the
    // bare text id is shown.
    const std::string text = texts != nullptr ? texts->Localize("##IDS_WARNING_FORMATION_CHANGE##", name)
                                              : "##IDS_WARNING_FORMATION_CHANGE##";
    TVexaLatentResult<bool>* answer =
        Question("##IDS_WARNING_HEADER##", text, "##IDS_NOTIFS_POPUP_NO##", "##IDS_NOTIFS_POPUP_YES##");
    Await(answer, this, &CField::OnAutoFormationCB);
}

void CField::OnAutoFormationCB(CVexaLatentObject* result)
{
    bool accepted = false;
    if (!Answer(result, accepted))
        return;
    // Refusing the new formation leaves the card out of position, so the position question
    // follows. Agreeing skips that question and goes on with the automatic formation.
    if (accepted)
    {
        m_autoFormation = false;
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CField::OnShowChangeWarning), kSecondWarningDelay);
        return;
    }
    m_autoFormation = true;
    SetupPlayerChange();
}

void CField::OnShowChangeWarning(float)
{
    TVexaLatentResult<bool>* answer = Question("##IDS_WARNING_HEADER##", L("##IDS_WARNING_PLAYER_POSITION##"),
                                               "##IDS_BT_CANCEL##", "##IDS_BT_CONTINUE##");
    Await(answer, this, &CField::OnMisalignCB);
}

void CField::OnMisalignCB(CVexaLatentObject* result)
{
    // Starting from true makes a failed question count as a refusal, so the change goes on only
    // after an explicit "continue".
    bool accepted = true;
    if (Answer(result, accepted) && !accepted)
        SetupPlayerChange();
}

void CField::SetupPlayerChange()
{
    if (m_pressed == nullptr || m_chosenCard == nullptr)
        return;
    if (m_match != nullptr)
    {
        CMatchTeam* local = LocalMatchTeam();
        // In a match the picker offers bench players, so the chosen card must itself be a team
        // player; otherwise nothing is requested.
        auto* incoming = dynamic_cast<CTeamPlayer*>(m_chosenCard);
        if (local == nullptr || incoming == nullptr)
            return;
        m_preparedSlot = m_pressed->GetSlot();
        CMatchTeam::SChangeRequest request;
        request.slot = m_preparedSlot;
        request.incoming = incoming;
        // The change is only prepared here; OnChangeConfirmed completes it on the button.
        request.confirmed = false;
        request.autoFormation = m_autoFormation;
        // The pending formation: an automatic change the request prepared.
        if (local->RequestPlayerChange(request) && local->GetFormation() != ms_pTeamFormation)
        {
            SetupFormation(local->GetFormation(), true);
            FillPlayerButtons(true);
            // The new formation may give the incoming player another slot than the one tapped: a
            // tap on slot 4 may end with the player in slot 5. The prepared slot follows the
            // player.
            if (!local->GetChangeRequests().empty())
                m_preparedSlot = local->GetChangeRequests().back().incoming->GetTeamSlot();
            // The rebuild released the old buttons, so the pressed one has to be looked up again.
            m_pressed = GetButton(static_cast<CTeamDef::ETeamSlot>(m_preparedSlot));
        }
        if (m_pressed != nullptr)
            m_pressed->PreparePlayerChange(incoming);
        return;
    }
    if (m_assocTransfer)
        _SetupLoanHire();
    else
        LineUpCard();
}

void CField::LineUpCard()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CTeamData* data = m_team != nullptr ? m_team->GetTeamData() : nullptr;
    const CCardData* card = m_chosenCard != nullptr ? m_chosenCard->GetCardData() : nullptr;
    if (commands == nullptr || data == nullptr || card == nullptr || m_pressed == nullptr)
        return;
    CGameCommand::TResult* result = nullptr;
    // An event team is changed by its own command, which names the event; other teams use the
    // normal one, which also carries the choice of automatic formation.
    if (m_eventData || data->IsEvent())
    {
        CGameCmdUpdateCardEventTeam::TSTInitInfo info;
        info.cardDataId = card->GetDataID();
        info.slot = m_pressed->GetSlot();
        info.benchPosition = -1;
        info.eventId = CGameCmdUpdateCardEventTeam::EventIdOf(data);
        result = commands->RunCommand<CGameCmdUpdateCardEventTeam>(info);
    }
    else
    {
        CGameCmdSetCardToTeam::TInitInfo info;
        info.cardDataId = card->GetDataID();
        info.cardOwner = card->GetOwner();
        info.teamDataId = data->GetDataID();
        info.slot = m_pressed->GetSlot();
        info.benchPosition = -1;
        info.lineUp = m_autoFormation;
        result = commands->RunCommand<CGameCmdSetCardToTeam>(info);
    }
    // The button is not touched yet: it changes in OnLineUp, once the command has succeeded.
    Await(result, this, &CField::OnLineUp);
}

void CField::OnLineUp(CVexaLatentObject* result)
{
    // On failure the button keeps its former player.
    if (result == nullptr || !result->IsSucceeded() || m_pressed == nullptr || m_team == nullptr)
        return;
    // The team's players are made again from its data before a button keeps one.
    m_team->Update(0.0f);
    m_pressed->LineUpPlayer(m_team->GetTeamPlayer(m_pressed->GetSlot()), true, false, true);
    m_pressed = nullptr;
    m_chosenCard = nullptr;
}

void CField::OnChangeConfirmed()
{
    if (m_pressed != nullptr)
        m_pressed->ChangePlayer(dynamic_cast<CTeamPlayer*>(m_chosenCard));
    // With nothing prepared, the next fill reads the effective line-up again instead of the
    // prepared one.
    m_preparedSlot = -2;
}

void CField::End()
{
    if (!m_initialised)
        return;
    // Cleared first, so that the destructor's call after an explicit End returns at once.
    m_initialised = false;
    // Nothing answers a field that is taking its buttons off.
    ReleaseOwned();
    unscheduleAllSelectors();
    _ForgetLoan();
    _ClearLoanCards();
    CSceneDirector* director = CSceneDirector::GetCurrent();
    kengine::Node* backStage = director != nullptr ? director->GetBackStage() : nullptr;
    for (CFieldButton* button : ms_vPlayerSlots)
    {
        // Another field may have taken the buttons over before this one ends; those must stay
        // where they are.
        if (button->getParent() != this)
            continue;
        if (CFieldPlayerSlot* slot = button->GetPlayerSlot())
            slot->Disable();
        // The buttons outlive this field, so they must not keep a pointer to it.
        button->SetField(nullptr);
        button->retain();
        button->removeFromParentAndCleanup(false);
        // Parked buttons wait here, uncleaned, for the next field. Without a back stage they have
        // no parent, and the static list's reference keeps them alive.
        if (backStage != nullptr)
            backStage->addChild(button);
        button->release();
    }
    m_team = nullptr;
    m_match = nullptr;
    m_pressed = nullptr;
    m_chosenCard = nullptr;
    m_preparedSlot = -2;
    CBaseCCBLayer::End();
}

// ---------------------------------------------------------------- button

CFieldButton::~CFieldButton()
{
    End();
}

bool CFieldButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TButtonInitInfo*>(&info);
    // Info of another type falls back to the default record instead of failing.
    const TButtonInitInfo defaults;
    const TButtonInitInfo& button = record != nullptr ? *record : defaults;
    m_initialised = true;
    m_positionType = button.positionType;
    m_field = button.field;
    m_slot = button.slot;
    Utils::ChangeTouchPriority(this, button.touchPriority);
    CFieldPlayerSlot::TSlotInitInfo slot;
    slot.card = nullptr;
    slot.positionType = m_positionType;
    slot.field = m_field;
    // The slot gets both its button and the field, so a button handed to another field must have
    // its slot updated too; SetupFormation does this with ReinitButton.
    slot.button = this;
    slot.profile = button.profile;
    m_playerSlot = AddComponent<CFieldPlayerSlot>(this, slot);
    return true;
}

void CFieldButton::End()
{
    // ReleaseButtons ends a button before releasing it and the destructor ends it again, so the
    // second call must do nothing.
    if (!m_initialised)
        return;
    m_initialised = false;
    // From here on the forwarding methods below do nothing.
    m_playerSlot = nullptr;
    if (m_fadeSprite != nullptr)
    {
        m_fadeSprite->removeFromParentAndCleanup(true);
        m_fadeSprite = nullptr;
    }
    CBaseCCBLayer::End();
}

void CFieldButton::HideSlot(float time)
{
    if (m_playerSlot == nullptr)
        return;
    CShaderMgr* shaders = CShaderMgr::GetInstance();
    // A picture of the slot fades out in its place while the slot itself is hidden at once. If no
    // sprite can be made, the slot simply disappears.
    if (kengine::Sprite* sprite = shaders != nullptr ? shaders->ConvertToSprite(m_playerSlot) : nullptr)
    {
        // A faded sprite stays attached at opacity 0, so the one from an earlier call is removed
        // before it is replaced.
        if (m_fadeSprite != nullptr)
            m_fadeSprite->removeFromParentAndCleanup(true);
        m_fadeSprite = sprite;
        sprite->runAction(kengine::FadeTo::create(time, 0));
        addChild(sprite);
    }
    m_playerSlot->setVisible(false);
}

void CFieldButton::LineUpPlayer(CTeamPlayer* player, bool animate, bool warning, bool delayed)
{
    if (m_playerSlot != nullptr)
        m_playerSlot->LineUpPlayer(player, animate, warning, delayed);
}

void CFieldButton::PreparePlayerChange(CTeamPlayer* player)
{
    if (m_playerSlot != nullptr)
        m_playerSlot->PreparePlayerChange(player);
}

void CFieldButton::ChangePlayer(CTeamPlayer* player)
{
    if (m_playerSlot != nullptr)
        m_playerSlot->ChangePlayer(player);
}
