/*
 * Runs the training screen as a small state machine: m_state says whether a card is present,
 * ready, in a timed step or in an instant one, and UpdateVisualState redraws the widgets from it.
 * Init takes the building and task from the opener, and _ReadTaskCard derives the first state from
 * that task. Button handlers change the card or the skill, then DoTrain tests a command and starts
 * it directly or after an offer. Callbacks move the state on success or refusal, while Tick
 * notices the end of a step by polling the task. End drops the borrowed pointers and answers the
 * static result the opener waits on.
 */
#include "view/screens/city/CardsTrainingLayer.h"

#include "content/CardDefs.h"
#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/TaskDefs.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "logic/Building.h"
#include "logic/Card.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/commands/GameCmdTasks.h"
#include "system/GameUtils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/progress/OpportunityPopup.h"
#include "view/screens/shop/BuyResourcesPopUp.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include <kengine/RGBAProtocol.h>
#include <kengine/Sprite.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// These tables run in parallel and are indexed by ESkill: 0 defence, 1 control, 2 attack.
// Reordering one alone would bind a label, button or bar to the wrong skill. The strings are the
// node names looked up in the layout, so they must match it exactly.
const char* const kNames[3] = {"lbl_defense", "lbl_control", "lbl_attack"};
const char* const kValues[3] = {"lbl_defenseValue", "lbl_controlValue", "lbl_attackValue"};
const char* const kMaxima[3] = {"lbl_defenseValueB", "lbl_controlValueB", "lbl_attackValueB"};
const char* const kButtons[3] = {"btn_defense", "btn_control", "btn_attack"};
const char* const kIcons[3] = {"icon_defense", "icon_control", "icon_attack"};
const char* const kLeds[3] = {"defenseLed", "controlLed", "attackLed"};
const char* const kLedsOn[3] = {"defenseLedOn", "controlLedOn", "attackLedOn"};
const char* const kBars[3] = {"barDefensa", "barControl", "barAtaque"};
const char* const kTaskLines[3] = {"##IDS_REQ_BAR_TRAIN_DEF##", "##IDS_REQ_BAR_TRAIN_CONTROL##",
                                   "##IDS_REQ_BAR_TRAIN_ATK##"};

// The cast yields null for a null node as well as for one without RGBA support, so both are
// skipped. The value is narrowed to a byte; callers must stay within 0 to 255.
void SetOpacity(kengine::Node* node, int opacity)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
        rgba->setOpacity(static_cast<kengine::GLubyte>(opacity));
}

void SetEnabled(CCustomButton* button, bool enabled)
{
    if (button != nullptr)
        button->setEnabled(enabled);
}

// Gives an empty string when the task or its definition is null, which lets FillRequirements call
// it before a camp has a task.
std::string TaskIcon(const CTaskData* task)
{
    const CTaskDef* def = task != nullptr ? task->GetTaskDef() : nullptr;
    return def != nullptr ? def->GetTaskReqIconID() : std::string();
}

// A missing task or definition counts as not affected.
bool AffectedByPowerup(const CTaskData* task)
{
    const CTaskDef* def = task != nullptr ? task->GetTaskDef() : nullptr;
    return def != nullptr && def->IsAffectedByPowerup();
}
} // namespace

// One result serves every opening of this screen, so only one opening can be waited on at a time.
// It is static and outlives the layer, which lets the opener read the answer after the layer is
// gone.
TVexaLatentResult<bool> CCardsTrainingLayer::ms_openLResult;

// The returned pointer refers to the static result and must not be deleted by the caller.
CVexaLatentResult* CCardsTrainingLayer::OpenTrainingLayer(const TCTInitInfo& info)
{
    // An opening still waiting for its answer keeps the shared result; a second request gets a
    // separate failure and leaves the first one untouched.
    if (ms_openLResult.IsPending())
        return TVexaLatentResult<bool>::FailedResult(-1);
    // The result is reset before the layer is created, because the layer's End may answer it.
    // Resetting afterwards could wipe an answer already given.
    ms_openLResult.End();
    ms_openLResult.Init();
    if (OpenLayer<CCardsTrainingLayer>(info) == nullptr)
    {
        // No layer exists to answer later, so the failure is recorded here; otherwise the result
        // would stay pending and block later openings at the check above.
        ms_openLResult.SetErrorCode(-1);
        ms_openLResult.SetStatus(eLatentFailed);
    }
    return &ms_openLResult;
}

// Inside a destructor the virtual call resolves to this class's own End, so ticking stops and a
// pending opener is answered even if nobody ended the layer before.
CCardsTrainingLayer::~CCardsTrainingLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardsTrainingLayer::GetMemberTable() const
{
    // Built once, on the first call, and shared by all instances; it holds member pointers rather
    // than node pointers, so it does not depend on a particular layer.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("headerBack", &CCardsTrainingLayer::m_headerBack, eSub),
            Member("titleLabel", &CCardsTrainingLayer::m_title),
            Member("cardSlot", &CCardsTrainingLayer::m_cardSlot, eSub),
            Member("reqList", &CCardsTrainingLayer::m_reqList, eSub),
            Member("skillSelected", &CCardsTrainingLayer::m_selected),
            Member("trainButtons", &CCardsTrainingLayer::m_trainButtons),
            Member("btn_train", &CCardsTrainingLayer::m_train),
            Member("btn_trainNow", &CCardsTrainingLayer::m_trainNow),
            Member("lbl_trainNow", &CCardsTrainingLayer::m_trainNowLabel),
            Member("lbl_trainNowPrice", &CCardsTrainingLayer::m_trainNowPrice),
            Member("btn_accel", &CCardsTrainingLayer::m_accel),
        };
        // The three skill rows bind to array slots, so i = 1 ties "lbl_controlValue" to
        // m_values[1].
        for (int i = 0; i < 3; ++i)
        {
            members.push_back(Member(kNames[i], &CCardsTrainingLayer::m_names, i));
            members.push_back(Member(kValues[i], &CCardsTrainingLayer::m_values, i));
            members.push_back(Member(kMaxima[i], &CCardsTrainingLayer::m_maxima, i));
            members.push_back(Member(kButtons[i], &CCardsTrainingLayer::m_buttons, i));
            members.push_back(Member(kIcons[i], &CCardsTrainingLayer::m_icons, i));
            members.push_back(Member(kLeds[i], &CCardsTrainingLayer::m_leds, i));
            members.push_back(Member(kLedsOn[i], &CCardsTrainingLayer::m_ledsOn, i));
            members.push_back(Member(kBars[i], &CCardsTrainingLayer::m_bars, i));
        }
        return members;
    }();
    return &kMembers;
}

// The order matters: fields are reset, components and handlers are set up, and only then is the
// task read and the screen drawn, since drawing uses the prepared requirement list, buttons and
// bar widths.
bool CCardsTrainingLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // With an init record of another type both pointers become null and the screen opens in the
    // no-card state.
    const auto* record = dynamic_cast<const TCTInitInfo*>(&info);
    m_building = record != nullptr ? record->building : nullptr;
    m_task = record != nullptr ? record->task : nullptr;
    m_card = nullptr;
    m_skill = eSkillNone;
    m_state = eStateNoCard;
    m_premium = false;
    m_accelItem = 0;

    CRequisitesList::SRLInitInfo list;
    list.showHeader = true;
    list.showWarnNode = false;
    InitComponent(m_reqList, list);
    for (int i = 0; i < 3; ++i)
    {
        SetText(m_names[i], GameUtils::GetSkillName(i));
        SetText(m_values[i], "-");
        SetText(m_maxima[i], "-");
        // The full width is taken before the first drawing, because FillCardData shrinks the bars.
        // Measuring from an already shrunk bar would make each redraw scale the previous result.
        m_barWidths[i] = m_bars[i] != nullptr ? m_bars[i]->getContentSize().width : 0.0f;
    }
    const kengine::SEL_ControlHandler skills[3] = {kengine::cccontrol_selector(&CCardsTrainingLayer::OnDef),
                                                   kengine::cccontrol_selector(&CCardsTrainingLayer::OnCtrl),
                                                   kengine::cccontrol_selector(&CCardsTrainingLayer::OnAtk)};
    for (int i = 0; i < 3; ++i)
        InitComponent(m_buttons[i], CCustomButton::TCustomButtonInitInfo(this, "", skills[i]));
    InitComponent(m_train, CCustomButton::TCustomButtonInitInfo(
                               this, "##IDS_BT_TRAIN##", kengine::cccontrol_selector(&CCardsTrainingLayer::OnTrain)));
    InitComponent(m_trainNow, CCustomButton::TCustomButtonInitInfo(
                                  this, "", kengine::cccontrol_selector(&CCardsTrainingLayer::OnTrainNow)));
    InitComponent(m_accel, CCustomButton::TCustomButtonInitInfo(
                               this, "##IDS_BT_ACELERATE##",
                               kengine::cccontrol_selector(&CCardsTrainingLayer::OnTrainAccel)));
    SetLocalizedText(m_trainNowLabel, "##IDS_BT_TRAIN_PREMIUM##");

    CFieldPlayerSlot::TSlotInitInfo slot;
    slot.pressable = true;
    if (InitComponent(m_cardSlot, slot))
        Listen(m_cardSlot->GetPressedEvent(), this, &CCardsTrainingLayer::OnPlayerSlotPressed);
    // Player changes can alter which requirements are met, so the screen listens and redraws
    // through UpdateVisualState.
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CCardsTrainingLayer::OnModifiyPlayerData);

    // Must come before the redraw: this sets m_card, m_state and m_skill, which UpdateVisualState
    // reads.
    _ReadTaskCard();
    UpdateVisualState();

    CHeaderCompBack::THCBInitInfo back;
    back.popOnBack = true;
    if (InitComponent(m_headerBack, back))
        m_headerBack->setVisible(true);
    // Ticking starts last, once state and widgets are ready. The same m_registered flag is passed
    // again in End to stop it.
    CGameTimeMgr::SetTicking(this, true, m_registered);
    return IsInitialised();
}

// The task holds card data, whereas the screen works with the player's CCard; the definition id
// links the two. A null task, no chosen card or no player gives null.
CCard* CCardsTrainingLayer::_ChosenCardOf(const CTrainingTaskData* task) const
{
    const CCardData* data = task != nullptr ? task->GetTrainCardData() : nullptr;
    CGamePlayer* player = CGamePlayer::GetInstance();
    return data != nullptr && player != nullptr ? player->FindCardByDefID(data->GetDefID()) : nullptr;
}

// Derives the state from the task: no card found gives eStateNoCard, a running step gives
// eStateTraining, and an idle task with a trainable card gives eStateReady. An idle task whose
// card is not trainable is cleared and also ends in eStateNoCard.
void CCardsTrainingLayer::_ReadTaskCard()
{
    m_card = _ChosenCardOf(m_task);
    if (m_card == nullptr)
    {
        m_skill = eSkillNone;
        m_state = eStateNoCard;
        return;
    }
    // m_task needs no null check from here on: _ChosenCardOf returns a card only for a non-null
    // task.
    if (_Valid(m_task->GetStartInfo().skillID) && m_card->GetCardDef() != nullptr)
        VexaLogger("INFO", "CCardsTrainingLayer: card %d skill %d is now %d", m_card->GetCardDef()->GetID(),
                   m_task->GetStartInfo().skillID, m_card->GetSkillPoints(m_task->GetStartInfo().skillID, false));
    // Running is tested before trainability, so a card in the middle of a step is kept whatever
    // IsTrainable says about it.
    if (m_task->IsRunning())
    {
        m_state = eStateTraining;
        m_skill = m_task->GetStartInfo().skillID;
        return;
    }
    if (m_card->IsTrainable())
    {
        m_state = eStateReady;
        // The skill stored in the task is selected again, so the player returns to the earlier
        // choice.
        m_skill = m_task->GetStartInfo().skillID;
        return;
    }
    // The card cannot train any more (injured, tired, lent): the camp lets it go.
    m_task->SelectTrainCard(-1);
    // The task's choice and the screen's card are cleared together; keeping one would show a card
    // that the task no longer holds.
    m_card = nullptr;
    m_skill = eSkillNone;
    m_state = eStateNoCard;
}

void CCardsTrainingLayer::End()
{
    // Init ends a previous use first: only a screen in use answers its opener.
    const bool inUse = IsInitialised();
    // Ticking is stopped before the pointers are cleared, so Tick does not run on a layer that has
    // been ended.
    CGameTimeMgr::SetTicking(this, false, m_registered);
    // These pointers are borrowed from the city and the player; they are dropped here, not
    // deleted.
    m_building = nullptr;
    m_task = nullptr;
    m_card = nullptr;
    m_state = eStateNoCard;
    m_skill = eSkillNone;
    // Taken away by any road: the opener is told.
    if (inUse && ms_openLResult.IsPending())
    {
        ms_openLResult.SetErrorCode(-1);
        ms_openLResult.SetStatus(eLatentFailed);
    }
    // The base End comes last because inUse had to be read while the layer still counted as
    // initialised.
    CBaseCCBLayer::End();
}

// Answers the opener when the pop completes. If End has already answered, the result is no longer
// pending and is left alone.
void CCardsTrainingLayer::OnPopFinished()
{
    if (ms_openLResult.IsPending())
    {
        ms_openLResult.SetErrorCode(-1);
        ms_openLResult.SetStatus(eLatentFailed);
    }
}

CSceneLayer::TDisplayConfig CCardsTrainingLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

// Besides returning the header settings, this refills the power-up list when the hub's footer
// currently shows one. Each link from scene to footer content may be absent, and then the refill
// is skipped.
CHeaderCompMain::THeaderDisplayInfo CCardsTrainingLayer::GetHeaderDisplayConfig()
{
    auto* hub = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    CFooterNode* footer = hub != nullptr && hub->m_pHeader != nullptr ? hub->m_pHeader->GetFooter() : nullptr;
    auto* powerUps = dynamic_cast<CBuildingPowerUps*>(footer != nullptr ? footer->GetContent() : nullptr);
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    if (powerUps != nullptr)
    {
        const CGameContentMgr* content = CityServices::Content();
        // This is a vector with one element whose value is 3, not three elements. It stays in use
        // when the building definition or the content manager is missing.
        std::vector<int> ambits(1, 3);
        if (def != nullptr && content != nullptr)
            ambits = content->GetAmbitsByBuildingDefID(def->GetID());
        powerUps->PopulatePowerupsList(ambits);
    }
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Context(
        m_building != nullptr ? m_building->GetBuildingName() : std::string(), Localized("##IDS_BT_TRAIN##"));
    header.visible = true;
    header.showFooter = true;
    header.animateFooter = true;
    header.showEventNode = false;
    header.disableHome = false;
    return header;
}

// The three skill handlers share one pattern: select first, then redraw, because the cost,
// duration and price are computed from m_skill.
void CCardsTrainingLayer::OnDef(kengine::Object*, unsigned int)
{
    SelectSkill(eSkillDefense);
    UpdateVisualState();
}

void CCardsTrainingLayer::OnCtrl(kengine::Object*, unsigned int)
{
    SelectSkill(eSkillControl);
    UpdateVisualState();
}

void CCardsTrainingLayer::OnAtk(kengine::Object*, unsigned int)
{
    SelectSkill(eSkillAttack);
    UpdateVisualState();
}

// Stores the choice and updates frame, labels and lit LEDs; it does not refresh costs. Any value
// outside 0 to 2 becomes eSkillNone, which hides the frame and unlights the three LEDs.
void CCardsTrainingLayer::SelectSkill(int skill)
{
    m_skill = _Valid(skill) ? skill : eSkillNone;
    Show(m_selected, m_skill != eSkillNone);
    // The test against eSkillNone must precede the array access, since that value is -1.
    if (m_selected != nullptr && m_skill != eSkillNone && m_buttons[m_skill] != nullptr)
        m_selected->setPosition(m_buttons[m_skill]->getPosition());
    for (int i = 0; i < 3; ++i)
    {
        const bool enabled = m_buttons[i] != nullptr && m_buttons[i]->isEnabled();
        // The chosen row wins over the enabled test. With control chosen and the other two buttons
        // enabled, the label opacities are 180, 255, 180; a disabled row that is not chosen gets
        // 100.
        const int opacity = i == m_skill ? kOpacityChosen : enabled ? kOpacityEnabled : kOpacityDisabled;
        SetOpacity(m_names[i], opacity);
        SetOpacity(m_values[i], opacity);
        SetOpacity(m_maxima[i], opacity);
        Show(m_ledsOn[i], i == m_skill);
    }
}

// Disabling the chosen skill also clears the choice through SelectSkill, so a disabled skill
// cannot remain the one to train.
void CCardsTrainingLayer::EnableSkill(int skill, bool enabled)
{
    if (!_Valid(skill))
        return;
    int opacity = kOpacityDisabled;
    if (enabled)
        opacity = skill == m_skill ? kOpacityChosen : kOpacityEnabled;
    else if (skill == m_skill)
        SelectSkill(eSkillNone);
    // Applied after the possible SelectSkill call, which sets opacities from the button's old
    // enabled state; these lines then give this row its proper look.
    SetOpacity(m_names[skill], opacity);
    SetOpacity(m_values[skill], opacity);
    SetOpacity(m_maxima[skill], opacity);
    // Icons know two levels only: 255 when enabled and 100 when disabled, without the middle level
    // used for labels.
    SetOpacity(m_icons[skill], enabled ? kOpacityChosen : kOpacityDisabled);
    Show(m_leds[skill], enabled);
    SetEnabled(m_buttons[skill], enabled);
}

// Without a card the values become dashes and the bars are hidden; with one, the slot, the numbers
// and the bars are refreshed.
void CCardsTrainingLayer::FillCardData()
{
    if (m_card == nullptr)
    {
        for (int i = 0; i < 3; ++i)
        {
            SetText(m_values[i], "-");
            SetText(m_maxima[i], "");
            Show(m_bars[i], false);
        }
        return;
    }
    if (m_cardSlot != nullptr)
        m_cardSlot->LineUpPlayer(m_card, false, false, true);
    for (int i = 0; i < 3; ++i)
    {
        const int current = m_card->GetSkillPoints(i, true);
        const int maximum = m_card->GetMaxSkillPoints(i);
        SetText(m_values[i], std::to_string(current) + "/");
        SetText(m_maxima[i], std::to_string(maximum));
        if (m_bars[i] == nullptr)
            continue;
        // A maximum of zero gives an empty bar instead of a division by zero. The ratio is then
        // limited to 0..1: 45 of 60 points on a bar 200 wide gives 0.75 and a width of 150, while
        // 70 of 60 still gives 200.
        const float ratio = maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
        const float clamped = ratio < 0.0f ? 0.0f : ratio > 1.0f ? 1.0f : ratio;
        kengine::Size size = m_bars[i]->getContentSize();
        size.width = clamped * m_barWidths[i];
        m_bars[i]->setContentSize(size);
        m_bars[i]->setVisible(true);
    }
}

void CCardsTrainingLayer::FillRequirements()
{
    // The buttons start hidden and reappear on one path only: card present, no step running, valid
    // skill and points below the maximum. Every early return therefore leaves them hidden.
    Show(m_trainButtons, false);
    if (m_reqList == nullptr)
        return;
    if (m_task == nullptr || m_card == nullptr)
    {
        m_reqList->Clear();
        // The skill line can be shown even without a card. Its "+1" matches the increment set in
        // _StartInfo, so the two must change together.
        if (_Valid(m_skill))
            m_reqList->SetTaskDesc(Localized(kTaskLines[m_skill]) + " (+1)", TaskIcon(m_task));
        return;
    }
    if (_Valid(m_skill))
        m_reqList->SetTaskDesc(Localized(kTaskLines[m_skill]) + " (+1)", TaskIcon(m_task));
    if (m_task->IsRunning())
    {
        m_reqList->ShowInfoText(m_task->GetProgressDesc());
        // Time left is held at zero or above, so a step past its end does not show a negative
        // duration.
        const int left = m_task->GetTimeLeft();
        m_reqList->SetTaskDuration(left > 0 ? left : 0, AffectedByPowerup(m_task));
        return;
    }
    m_reqList->Clear();
    if (!_Valid(m_skill))
        return;
    // The description is set again because the list was just cleared.
    m_reqList->SetTaskDesc(Localized(kTaskLines[m_skill]) + " (+1)", TaskIcon(m_task));
    // A card at 59 of 60 gets costs, duration and buttons; at 60 of 60 it gets the maximum-level
    // text instead.
    if (m_card->GetSkillPoints(m_skill, true) < m_card->GetMaxSkillPoints(m_skill))
    {
        const CCardData* data = m_card->GetCardData();
        m_reqList->FillCostbyTaskAndDetails(m_task, m_task->CalcDynamicCost(data, m_skill),
                                            CTrainingTaskData::CalcDynamicDuration(data, m_skill),
                                            AffectedByPowerup(m_task));
        Show(m_trainButtons, true);
        return;
    }
    m_reqList->ShowInfoText(Localized("##IDS_GEN_MAX_LVL_TRAIN##"));
}

// Safe to call repeatedly, as it redraws from the current fields. The requirements must be filled
// before the switch, because the ready case asks the list whether all of them are met.
void CCardsTrainingLayer::UpdateVisualState()
{
    FillCardData();
    FillRequirements();
    switch (m_state)
    {
    case eStateNoCard:
        if (m_cardSlot != nullptr)
            m_cardSlot->SetPressable(true);
        Show(m_title, true);
        SetLocalizedText(m_title, "##IDS_TRAINING_LAB_SELECCIONA##");
        for (int i = 0; i < 3; ++i)
            EnableSkill(i, false);
        Show(m_accel, false);
        break;
    case eStateReady:
    {
        if (m_cardSlot != nullptr)
            m_cardSlot->SetPressable(true);
        Show(m_title, true);
        SetLocalizedText(m_title, "##IDS_TRAINING_LAB_SELECCIONA_SKILL##");
        for (int i = 0; i < 3; ++i)
            EnableSkill(i, true);
        Show(m_accel, false);
        const CCardData* data = m_card != nullptr ? m_card->GetCardData() : nullptr;
        // With no task or no valid skill the price shown is 0, and CalcDynamicCost is not called
        // with an invalid index.
        const int premium = m_task != nullptr && _Valid(m_skill) ? m_task->CalcDynamicCost(data, m_skill).premium : 0;
        SetText(m_trainNowPrice, std::to_string(premium));
        // The normal button depends on the requirements; the instant one is not switched here, and
        // DoTrain decides whether it may run.
        SetEnabled(m_train, m_reqList != nullptr && m_reqList->IsAllMet());
        break;
    }
    case eStateTraining:
    {
        if (m_cardSlot != nullptr)
            m_cardSlot->SetPressable(false);
        Show(m_title, false);
        // Only the skill being trained stays enabled. If another one was chosen, EnableSkill drops
        // that choice.
        const int trained = m_task != nullptr ? m_task->GetStartInfo().skillID : eSkillNone;
        for (int i = 0; i < 3; ++i)
            EnableSkill(i, i == trained);
        Show(m_accel, true);
        break;
    }
    // eStateInstant lands here: the controls keep their last setting while the wait popup is up.
    default:
        break;
    }
    // Re-applied after enabling: a skill enabled above takes its chosen look.
    SelectSkill(m_skill);
}

void CCardsTrainingLayer::OnPlayerSlotPressed(CBaseCCBLayer*)
{
    // The card cannot be swapped while a timed or instant step depends on it.
    if (m_state == eStateTraining || m_state == eStateInstant)
        return;
    CPlayerCardsLayer::SPCInitInfo picker;
    // The picker preselects by definition id.
    picker.selectedCardId = m_card != nullptr && m_card->GetCardDef() != nullptr ? m_card->GetCardDef()->GetID() : -1;
    picker.filter = 0;
    picker.filterEx = 3;
    picker.showExcluded = true;
    picker.isEvent = false;
    picker.pickupEnabled = true;
    picker.effectiveValues = true;
    picker.hideDuplicates = false;
    picker.showStatus = true;
    picker.slot = -2;
    Await(CPlayerCardsLayer::OpenForSelection(picker), this, &CCardsTrainingLayer::OnPlayerCardSelected);
}

// The new card is committed only after every lookup has succeeded. A cancelled pick, missing data
// or a camp without a matching task leaves the previous card and task in place.
void CCardsTrainingLayer::OnPlayerCardSelected(CVexaLatentObject* result)
{
    auto* picked = dynamic_cast<TVexaLatentResult<CCard*>*>(result);
    if (picked == nullptr || !result->IsSucceeded() || picked->GetResult() == nullptr)
        return;
    CCard* card = picked->GetResult();
    const CCardDef* cardDef = card->GetCardDef();
    CCardData* data = card->GetCardData();
    const CBuildingDef* campDef = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    const CBuildingData* camp = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    const CGameContentMgr* content = CityServices::Content();
    if (cardDef == nullptr || data == nullptr || campDef == nullptr || camp == nullptr || content == nullptr)
        return;
    // The card's category is used as a position in this list, so category 2 takes the third
    // training definition. The order of the list is therefore part of the contract.
    const std::vector<const CTaskDef*> trainings =
        content->GetTaskDefsByBuildingAndType(campDef->GetID(), CTaskDef::eTaskTraining);
    const int category = cardDef->GetCategory();
    const CTaskDef* trainingDef =
        category >= 0 && category < static_cast<int>(trainings.size()) ? trainings[static_cast<size_t>(category)] : nullptr;
    // The definition only identifies the task; the state that can be started belongs to this
    // camp's own data, looked up by the definition's id.
    auto* task = trainingDef != nullptr ? dynamic_cast<CTrainingTaskData*>(camp->GetTaskDataById(trainingDef->GetID()))
                                        : nullptr;
    if (task == nullptr)
    {
        // The camp has no training for this category: nothing is indexed past its list.
        VexaLogger("WARN", "CCardsTrainingLayer: camp %d has no training task for card category %d", campDef->GetID(),
                   category);
        CBasicPopup::TBPInitInfo info;
        info.title = Localized("##IDS_WTT_INFO##");
        info.text = Localized("##IDS_TRAIN_NO_TASK##");
        CBasicPopup::AddPopUp(info);
        return;
    }
    // The camp shows one card: a previous choice of another category is let go.
    if (m_task != nullptr && m_task != task && !m_task->IsRunning())
        m_task->SelectTrainCard(-1);
    m_card = card;
    task->SelectTrainCard(data->GetDataID());
    m_task = task;
    m_building->SetCurrentTrainingTask(task);
    // One card may wait in one camp only: other camps that hold it without a running step release
    // it. The comparison uses the data id, the same id given to SelectTrainCard, not the
    // definition id the picker uses.
    if (CCity* city = CCity::GetInstance())
    {
        std::vector<CBuilding*> camps;
        city->FindBuildingsByType(CBuildingData::eTypeTraining, &camps);
        for (CBuilding* other : camps)
        {
            CTrainingTaskData* held = other != nullptr && other != m_building ? other->GetCurrentTrainingTask() : nullptr;
            if (held != nullptr && !held->IsRunning() && held->GetStartInfo().cardID == data->GetDataID())
                held->SelectTrainCard(-1);
        }
    }
    VexaLogger("INFO", "CCardsTrainingLayer: card %d in camp %d", cardDef->GetID(), camp->GetPlot());
    // The skill is cleared before the redraw, so the new card does not show costs for a skill
    // picked for the old one.
    SelectSkill(eSkillNone);
    m_state = eStateReady;
    UpdateVisualState();
}

void CCardsTrainingLayer::OnModifiyPlayerData(const CGamePlayerData*)
{
    // Without a chosen skill there are no costs on screen that could go out of date, so the change
    // is ignored.
    if (m_task != nullptr && _Valid(m_skill))
        UpdateVisualState();
}

// Checks run from card to resources: an unfit card is explained in a popup before the player is
// asked to buy anything. DoTrain is reached only when nothing is missing.
void CCardsTrainingLayer::OnTrain(kengine::Object*, unsigned int)
{
    if (m_card == nullptr || !_Valid(m_skill))
        return;
    if (!m_card->IsTrainable())
    {
        CBasicPopup::TBPInitInfo info;
        info.title = Localized("##IDS_WTT_INFO##");
        // The first matching reason is shown, so a card both injured and tired is reported as
        // injured.
        if (m_card->IsInjured())
            info.text = Localized("##IDS_TRAIN_PLAYER_HURT##");
        else if (m_card->IsTired())
            info.text = Localized("##IDS_TRAIN_PLAYER_TIRED##");
        else if (m_card->IsTransferable())
            info.text = Localized("##IDS_TRAIN_PLAYER_LOAD##");
        CBasicPopup::AddPopUp(info);
        return;
    }
    if (m_reqList != nullptr && !m_reqList->GetMissingItems().empty())
    {
        // Missing items are bought first.
        if (CVexaLatentResult* bought = _BuyMissing())
            Await(bought, this, &CCardsTrainingLayer::OnBuyResourcesCB);
        return;
    }
    DoTrain(m_skill, false);
}

CVexaLatentResult* CCardsTrainingLayer::_BuyMissing()
{
    return CBuyResourcesPopUp::ShowPopup(m_reqList);
}

void CCardsTrainingLayer::OnBuyResourcesCB(CVexaLatentObject* result)
{
    // The state is checked again because the screen may have changed while the popup was open; the
    // start goes ahead only if the card is still ready.
    if (result != nullptr && result->IsSucceeded() && m_state == eStateReady)
        DoTrain(m_skill, false);
}

// Skips the missing-items check of OnTrain, as this path is paid in premium currency. DoTrain
// rejects a missing card or skill.
void CCardsTrainingLayer::OnTrainNow(kengine::Object*, unsigned int)
{
    DoTrain(m_skill, true);
}

// Returns a fresh object per call because each command info takes ownership of its start info; one
// object could not serve both the trial and the real command. Missing task or card data is written
// as -1.
std::unique_ptr<CTrainingTaskData::TTTDStartInfo> CCardsTrainingLayer::_StartInfo(bool premium) const
{
    auto start = std::make_unique<CTrainingTaskData::TTTDStartInfo>();
    start->taskID = m_task != nullptr ? m_task->GetDataID() : -1;
    start->premium = premium;
    start->cardID = m_card != nullptr && m_card->GetCardData() != nullptr ? m_card->GetCardData()->GetDataID() : -1;
    start->skillID = m_skill;
    start->increment = 1;
    return start;
}

// Common entry for both ways of training. A trial command answers only whether the start is
// allowed and is destroyed on return without being executed here; a separate command does the
// work.
void CCardsTrainingLayer::DoTrain(int skill, bool premium)
{
    if (m_task == nullptr || m_card == nullptr || !_Valid(skill))
        return;
    m_skill = skill;
    m_premium = premium;
    CGameCmdInitTask::TInitInfo trialInfo;
    trialInfo.saveMode = CGameCommand::eSaveNow;
    trialInfo.lockInput = true;
    trialInfo.startInfo = _StartInfo(premium);
    std::unique_ptr<CGameCmdInitTask> trial(CGameCommand::CreateAndInit<CGameCmdInitTask>(trialInfo));
    const bool allowed = trial != nullptr && trial->CanExecute();
    if (premium)
    {
        // A refused premium start leads to the premium shop, with the state unchanged.
        if (!allowed)
        {
            CPremiumShopPopUp::AddPremiumShopPopUp();
            return;
        }
        CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
        if (commands == nullptr)
            return;
        CGameCmdInitTask::TInitInfo start;
        start.saveMode = CGameCommand::eSaveNow;
        start.lockInput = true;
        start.startInfo = _StartInfo(true);
        VexaLogger("INFO", "CCardsTrainingLayer: card %d trains skill %d from %d", m_card->GetCardDef()->GetID(), m_skill,
                   m_card->GetSkillPoints(m_skill, false));
        // Set before the command runs: a refusal handled in OnInstantCB puts the state back, and
        // setting it afterwards could overwrite that. It also makes Tick watch for the end of the
        // step.
        m_state = eStateInstant;
        CWaitPopup::TPopupInitInfo wait;
        wait.text = m_task->GetProgressDesc();
        CWaitPopup::ShowPopUp(wait);
        Await(commands->RunCommand<CGameCmdInitTask>(start), this, &CCardsTrainingLayer::OnInstantCB);
        return;
    }
    if (!allowed)
    {
        VexaLogger("WARN", "Unable to start training task!");
        return;
    }
    const int duration = CTrainingTaskData::CalcDynamicDuration(m_card->GetCardData(), m_skill);
    TVexaLatentResult<int>* offer = COpportunityPopup::LaunchAccOppPopUp(duration);
    // While the offer is pending nothing starts; OnOpportunityCB does it with the player's answer.
    // With no offer, the step starts now and the screen closes.
    if (offer != nullptr && offer->IsPending())
    {
        Await(offer, this, &CCardsTrainingLayer::OnOpportunityCB);
        return;
    }
    StartTrainingTask();
    _Pop();
}

// Sends the non-premium command using m_skill as set by DoTrain. The state does not change here;
// OnStartCB moves it once the answer arrives.
void CCardsTrainingLayer::StartTrainingTask()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_task == nullptr || m_card == nullptr)
        return;
    CGameCmdInitTask::TInitInfo start;
    // Saved with the command: a start is not left to the next autosave.
    start.saveMode = CGameCommand::eSaveNow;
    start.lockInput = true;
    start.startInfo = _StartInfo(false);
    VexaLogger("INFO", "CCardsTrainingLayer: card %d trains skill %d from %d", m_card->GetCardDef()->GetID(), m_skill,
               m_card->GetSkillPoints(m_skill, false));
    Await(commands->RunCommand<CGameCmdInitTask>(start), this, &CCardsTrainingLayer::OnStartCB);
}

void CCardsTrainingLayer::OnStartCB(CVexaLatentObject* result)
{
    // Only a start that took place runs the step; a refused one leaves the camp ready.
    if (result == nullptr || !result->IsSucceeded() || m_task == nullptr || !m_task->IsRunning())
    {
        VexaLogger("WARN", "CCardsTrainingLayer: the training start was refused (%d)",
                   result != nullptr ? result->GetErrorCode() : -1);
        // The chosen accelerator is forgotten on refusal, so it is not spent on a later start that
        // did not ask for it.
        m_accelItem = 0;
        m_state = m_card != nullptr ? eStateReady : eStateNoCard;
        UpdateVisualState();
        return;
    }
    m_state = eStateTraining;
    // The accelerator chosen in the offer goes on the step that now runs.
    const int item = m_accelItem;
    m_accelItem = 0;
    if (item != 0)
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            player->UseAccelerator(item, m_task->GetDataID(), false);
    UpdateVisualState();
    // An accelerator may have finished the step already; ticking at once picks that up instead of
    // waiting for the next tick.
    Tick();
}

// Success needs no action here: Tick sees the task finish, returns to the ready state and closes
// the wait popup. Only a refusal must undo the waiting.
void CCardsTrainingLayer::OnInstantCB(CVexaLatentObject* result)
{
    if (result != nullptr && result->IsSucceeded())
        return;
    // Refused: nothing to wait for.
    VexaLogger("WARN", "CCardsTrainingLayer: the instant training was refused (%d)",
               result != nullptr ? result->GetErrorCode() : -1);
    CWaitPopup::ClosePopUp();
    m_state = m_card != nullptr ? eStateReady : eStateNoCard;
    UpdateVisualState();
}

// A failed or dismissed offer starts nothing. A result of 0 means no accelerator, so the step
// starts and the screen closes; any other value keeps the screen open for OnStartCB to apply the
// item.
void CCardsTrainingLayer::OnOpportunityCB(CVexaLatentObject* result)
{
    if (result == nullptr || !result->IsSucceeded())
        return;
    m_accelItem = static_cast<TVexaLatentResult<int>*>(result)->GetResult();
    // Decided before the start, because OnStartCB resets m_accelItem and could run before the
    // start call returns.
    const bool stay = m_accelItem != 0;
    StartTrainingTask();
    if (!stay)
        _Pop();
}

void CCardsTrainingLayer::_Pop()
{
    // The layer is removed through the scene that opened it; without a scene the call does
    // nothing.
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
}

void CCardsTrainingLayer::OnTrainAccel(kengine::Object*, unsigned int)
{
    if (m_task == nullptr)
        return;
    Await(CListPopUp::OpenAcceleratorsPopUp(m_task), this, &CCardsTrainingLayer::OnTrainAccelerated);
}

// The popup's result is not examined. Tick reads the task itself, so the display is right whether
// or not an accelerator was used.
void CCardsTrainingLayer::OnTrainAccelerated(CVexaLatentObject*)
{
    Tick();
}

// Changes only the state; callers redraw afterwards. m_skill is kept, so the same skill is ready
// for another step.
void CCardsTrainingLayer::_StepEnded()
{
    m_state = m_card != nullptr ? eStateReady : eStateNoCard;
    if (m_card != nullptr && m_card->GetCardDef() != nullptr && _Valid(m_skill))
        VexaLogger("INFO", "CCardsTrainingLayer: card %d skill %d is now %d", m_card->GetCardDef()->GetID(), m_skill,
                   m_card->GetSkillPoints(m_skill, false));
}

// Acts in the training and instant states only. The end of a step is read from the task's finish
// time, where zero or less counts as finished.
void CCardsTrainingLayer::Tick()
{
    if (m_state == eStateTraining)
    {
        // The finish time decides, not the time left: a step at zero seconds stays in training
        // until its finish time is cleared.
        if (m_task == nullptr || m_task->GetFinishTS() <= 0)
        {
            _StepEnded();
            UpdateVisualState();
            return;
        }
        if (m_reqList != nullptr)
        {
            m_reqList->ShowInfoText(m_task->GetProgressDesc());
            const int left = m_task->GetTimeLeft();
            m_reqList->SetTaskDuration(left > 0 ? left : 0, AffectedByPowerup(m_task));
        }
        return;
    }
    if (m_state == eStateInstant && (m_task == nullptr || m_task->GetFinishTS() <= 0))
    {
        // The screen is redrawn before the wait popup closes, so the new value is already in place
        // when the popup goes away.
        _StepEnded();
        UpdateVisualState();
        CWaitPopup::ClosePopUp();
    }
}
