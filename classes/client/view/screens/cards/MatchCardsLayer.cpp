/*
 * Lets the player pick one card from a list and hands the answer back through a latent result that
 * the whole class shares. Init reads the mode, fills the card flow and chooses between the pickup
 * hint and the "no players" tip, then links the header and the flow to their handlers. A picked-up
 * card resolves the result, while the back bar, leaving the scene and End go through the pending
 * check that fails it. The cards must be stored before the flow is set up, and the flow before the
 * hints, because each step reads what the one before it left.
 */
#include "view/screens/cards/MatchCardsLayer.h"

#include "logic/TutorialMgr.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/LayoutNodes.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/city/ScreenHeaders.h"

#include "kengine/Label.h"

namespace
{
bool TutorialRunning()
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->IsAnyTutorialRunning();
}

// The -1 check comes first, so the current action is asked for only when a tutorial is current.
bool TutorialActionRunning(int actionId)
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->GetCurrentTutorial() != -1 &&
           tutorials->GetCurrentAction(tutorials->GetCurrentTutorial()) == actionId;
}
} // namespace

// Static, so it outlives any single picker; it also means two pickers of this class would share
// one answer.
TVexaLatentResult<CCard*> CMatchCardsLayer::ms_selectLResult;

TVexaLatentResult<CCard*>* CMatchCardsLayer::OpenForSelection(const SMCInitInfo& info)
{
    return cardpickers::OpenForSelection<CMatchCardsLayer>(ms_selectLResult, info);
}

// End returns at once if it has already run, so an explicit End followed by destruction tears down
// only once.
CMatchCardsLayer::~CMatchCardsLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchCardsLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cardFlow", &CMatchCardsLayer::m_cardFlow, eSub),
        Member("pickupHint", &CMatchCardsLayer::m_pickupHint, eSub),
        Member("bottomLabel", &CMatchCardsLayer::m_bottomLabel),
        Member("headerBack", &CMatchCardsLayer::m_header, eSub),
        Member("lbl_tip", &CMatchCardsLayer::m_tip),
    };
    return &kMembers;
}

bool CMatchCardsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type casts to null, and the defaults then stand in for it.
    const auto* record = dynamic_cast<const SMCInitInfo*>(&info);
    const SMCInitInfo defaults;
    const SMCInitInfo& picker = record != nullptr ? *record : defaults;
    // Set only once the base Init has succeeded; after a failed one, End does nothing.
    m_initialised = true;
    m_cards = picker.cards;
    if (m_pickupHint != nullptr)
        m_pickupHint->setVisible(false);
    // Any other mode leaves the flow without cards and the pickup hint hidden.
    if (picker.mode == eModeMatchChange)
        _SetupForMatchChange();
    else if (picker.mode == eModeAssocTransfer)
        _SetupForAssocTransfer();
    if (m_header != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        InitComponent(m_header, header);
        // Evaluated once, at Init: a tutorial step that changes later does not update the block
        // here. End clears it.
        m_header->m_bBlocked = TutorialActionRunning(kBlockingTutorialAction);
        Listen(m_header->GetBackEvent(), this, &CMatchCardsLayer::OnBack);
    }
    if (m_cardFlow != nullptr)
        Listen(m_cardFlow->GetEvents().cardPickedUp, this, &CMatchCardsLayer::OnCardPickup);
    return true;
}

void CMatchCardsLayer::_InitCardFlow()
{
    if (m_cardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    flow.cards = m_cards;
    flow.selectedCardId = -1;
    flow.slotSpacing = 30;
    flow.rowOffset = 30;
    flow.scale = 1.0f;
    flow.highlightedPerk = -1;
    flow.groupAll = false;
    flow.pickupEnabled = true;
    flow.showStatus = true;
    flow.statusRecovery = false;
    flow.showTooltips = true;
    flow.sort = false;
    flow.effectiveValues = true;
    flow.hideMaxValues = true;
    flow.hideDuplicatesMark = true;
    flow.hideNewMark = true;
    flow.noPenaltyDisplay = false;
    InitComponent(m_cardFlow, flow);
}

// Shows either the tip or the pickup hint, never both. It asks the flow whether it is empty, so
// _InitCardFlow has to run first.
void CMatchCardsLayer::ShowHints(const char* emptyTip, bool tutorialAnim)
{
    if (cardpickers::IsEmpty(m_cardFlow))
    {
        if (m_pickupHint != nullptr)
            m_pickupHint->setVisible(false);
        if (m_tip != nullptr)
        {
            m_tip->setString(popupopener::Localized(emptyTip));
            m_tip->setVisible(true);
        }
        return;
    }
    if (m_pickupHint != nullptr)
    {
        m_pickupHint->setVisible(true);
        // "anim" needs both the flag and a running tutorial; a loan picker passes false and so
        // gets "animDelay" even during one.
        m_pickupHint->RunAnimation(tutorialAnim && TutorialRunning() ? "anim" : "animDelay");
    }
    if (m_tip != nullptr)
        m_tip->setVisible(false);
}

void CMatchCardsLayer::_SetupForMatchChange()
{
    _InitCardFlow();
    ShowHints("##IDS_NO_PLAYER_BENCH##", true);
    if (m_bottomLabel != nullptr)
        m_bottomLabel->setString(popupopener::Localized("##IDS_GEN_LAB_BENCH##"));
}

// Unlike the match change, this leaves the bottom label as it was.
void CMatchCardsLayer::_SetupForAssocTransfer()
{
    _InitCardFlow();
    ShowHints("##IDS_NO_PLAYER_TO_HIRE##", false);
}

void CMatchCardsLayer::OnCardPickup(CCardFlowCard* view)
{
    // A null view is passed on as a null card rather than ignored.
    cardpickers::ResolvePick(ms_selectLResult, view != nullptr ? view->GetCard() : nullptr, this);
}

void CMatchCardsLayer::OnBack(CHeaderCompBack*)
{
    // The back bar pops the picker itself.
    cardpickers::FailIfPending(ms_selectLResult);
}

void CMatchCardsLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
}

void CMatchCardsLayer::onExit()
{
    // Covers a picker that leaves the scene by some way other than the back bar.
    cardpickers::FailIfPending(ms_selectLResult);
    CBaseCCBLayer::onExit();
}

CSceneLayer::TDisplayConfig CMatchCardsLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMatchCardsLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Hidden(CHeaderCompMain::eModeHome);
}

void CMatchCardsLayer::End()
{
    if (!m_initialised)
        return;
    // Cleared before the teardown, so a nested call to End returns early.
    m_initialised = false;
    if (m_header != nullptr)
        m_header->m_bBlocked = false;
    m_cards.clear();
    cardpickers::FailIfPending(ms_selectLResult);
    CBaseCCBLayer::End();
}
