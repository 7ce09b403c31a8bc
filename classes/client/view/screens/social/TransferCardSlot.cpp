/*
 * Runs one loan slot, which lends a card, takes it back or collects the experience it earned with
 * a hirer. The state follows from two pointers, the transfer and its hirer, and UpdateVisualState
 * redraws the slot from them. Each action sends a CGameCmdModifyTransfer with the slot's number,
 * and its callback changes those pointers after success. Lending passes through the card picker, a
 * confirmation for a lined-up card and SetupTransfer; collecting passes through an animation
 * before OnXpAnimated frees the slot from its hirer.
 */
#include "view/screens/social/TransferCardSlot.h"

#include "data/AssociationMgrData.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "data/SharedProfileData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "logic/commands/GameCmdTransfers.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/CardsLevelUpPopup.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/social/AssocScreens.h"

#include "kengine/Geometry.h"

namespace
{
const kengine::Color3B kInactiveColour(166, 166, 166);
const kengine::Color3B kAvailableColour(255, 255, 255);

// The cast turns a handler of this class into the general control handler type, so the handler
// must be run on a CTransferCardSlot; passing the slot as the target ensures that.
template <class H> CCustomButton::TCustomButtonInitInfo ButtonOf(CTransferCardSlot* slot, const char* title, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(slot, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

CAssociationMgrData* AssocState()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
}

// The player's own card of that definition.
CCardData* OwnCard(int defId)
{
    // A negative id, such as the -1 used for "no card", gives null without a lookup.
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr && defId >= 0 ? player->GetCard(defId) : nullptr;
}
} // namespace

CTransferCardSlot::~CTransferCardSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTransferCardSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("iconShield", &CTransferCardSlot::m_badge),
        Member("cardSlot", &CTransferCardSlot::m_cardSlot, eSub),
        Member("equipoLbl", &CTransferCardSlot::m_club),
        Member("XPTituloLbl", &CTransferCardSlot::m_xpCaption),
        Member("XPLbl", &CTransferCardSlot::m_xp),
        Member("estadoTituoLbl", &CTransferCardSlot::m_stateCaption),
        Member("estadoLbl", &CTransferCardSlot::m_state),
        Member("recolectarBtn", &CTransferCardSlot::m_collect, eSub),
        Member("quitarBtn", &CTransferCardSlot::m_remove, eSub),
        Member("pressedEffect", &CTransferCardSlot::m_pressedEffect),
    };
    return &kMembers;
}

bool CTransferCardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // Stands in when the record is of another type, so r refers to a valid record either way; it
    // has to live as long as r is used.
    const TSlotInitInfo defaults;
    const TSlotInitInfo& r = record != nullptr ? *record : defaults;
    m_unlockLevel = r.unlockLevel;
    m_slot = r.slot;
    setName("loanSlot" + std::to_string(m_slot));
    m_transfer = r.transfer;
    m_hirer = r.hirer;
    m_chosen = nullptr;
    m_waitShown = false;
    // Init may run again on the same slot, so the loan card of the earlier run is deleted before a
    // new one is made.
    _DeleteCard();
    if (m_transfer != nullptr)
        m_card = CAssociationMgr::NewLoanCard(m_transfer);
    _InitCardSlot(m_card, true, 0);
    if (m_cardSlot != nullptr)
        Listen(m_cardSlot->GetPressedEvent(), this, &CTransferCardSlot::OnPlayerSlotPressed);
    if (m_remove != nullptr)
        m_remove->Init(ButtonOf(this, "##IDS_ASSOCIATION_QUIT_BUTTON##", &CTransferCardSlot::OnRemovePressed));
    if (m_collect != nullptr)
        m_collect->Init(ButtonOf(this, "##IDS_BT_GET##", &CTransferCardSlot::OnCollectPressed));
    Show(m_badge, false);
    Show(m_club, false);
    SetLocalizedText(m_xpCaption, "##IDS_ASSOCIATION_EXP_LABEL##");
    Show(m_xpCaption, false);
    Show(m_xp, false);
    // Both labels get the caption here; UpdateVisualState below then replaces the text of m_state
    // with the state itself, so it has to come later.
    for (CShadowLabel* label : {m_stateCaption, m_state})
    {
        SetLocalizedText(label, "##IDS_SHOP_LAB_ESTADO##");
        Show(label, true);
    }
    UpdateVisualState();
    // Indexed by the value of EState, so the names must keep the order of its values.
    static const char* const kStates[] = {"inactive", "available", "waiting"};
    VexaLogger("INFO", "CTransferCardSlot: slot %d %s", m_slot, kStates[GetState()]);
    return IsInitialised();
}

void CTransferCardSlot::_DeleteCard()
{
    // The slot owns m_card. Clearing the pointer makes a second call harmless and lets the other
    // methods test for an empty slot.
    delete m_card;
    m_card = nullptr;
}

void CTransferCardSlot::End()
{
    // The destructor calls End as well, so a slot that is not initialised leaves here before
    // anything is released.
    if (!IsInitialised())
        return;
    // The callbacks of remove and collect close the wait themselves; this covers a slot that ends
    // while its command is still out.
    assocscreens::CloseWait(m_waitShown);
    // Stops a pending OnXpAnimated, which would otherwise run on a slot whose card and transfer
    // are gone.
    unscheduleAllSelectors();
    // The card slot was given m_card to show, so it is disabled before the card is deleted.
    if (m_cardSlot != nullptr)
        m_cardSlot->Disable();
    _DeleteCard();
    // The cards made for the level-up popup belong to this slot too and are kept until here, or
    // until the same card levels up again.
    for (auto& entry : m_levelled)
        delete entry.second;
    m_levelled.clear();
    assocscreens::ClearBadge(m_badge);
    m_transfer = nullptr;
    m_hirer = nullptr;
    CBaseCCBSlot::End();
}

void CTransferCardSlot::_InitCardSlot(CCard* card, bool touchable, int earnedXp)
{
    if (m_cardSlot == nullptr)
        return;
    CFieldPlayerSlot::TSlotInitInfo slot;
    slot.card = card;
    slot.pressable = touchable;
    // Zero experience hides the earned amount, so callers pass 0 for a plain card.
    slot.showEarnedXp = earnedXp > 0;
    slot.earnedXp = earnedXp;
    m_cardSlot->Init(slot);
}

CTransferCardSlot::EState CTransferCardSlot::GetState() const
{
    // The transfer is tested first, so a slot without one is inactive whatever m_hirer holds. In
    // eWaiting both pointers are therefore set, and the code for that state uses them without a
    // check.
    if (m_transfer == nullptr)
        return eInactive;
    return m_hirer != nullptr ? eWaiting : eAvailable;
}

void CTransferCardSlot::RefreshButtons()
{
    // The two conditions exclude each other: a lent card without a hirer can be removed, a hired
    // one can be collected, and an empty slot offers neither.
    const bool canRemove = m_transfer != nullptr && m_hirer == nullptr;
    const bool canCollect = m_transfer != nullptr && m_hirer != nullptr;
    for (auto pair : {std::make_pair(m_remove, canRemove), std::make_pair(m_collect, canCollect)})
        if (pair.first != nullptr)
        {
            pair.first->setVisible(pair.second);
            pair.first->setEnabled(pair.second);
        }
}

void CTransferCardSlot::UpdateVisualState()
{
    RefreshButtons();
    // The hirer's details are hidden first in every state and shown again in the waiting case, so
    // nothing of a former hirer remains after a change of state.
    for (kengine::Node* node : {static_cast<kengine::Node*>(m_xpCaption), static_cast<kengine::Node*>(m_xp),
                                static_cast<kengine::Node*>(m_club), m_badge})
        Show(node, false);
    _InitCardSlot(m_card, true, 0);
    switch (GetState())
    {
    case eInactive:
        SetLocalizedText(m_state, "##IDS_ASSOCIATION_INACTIVE_LABEL##");
        SetColour(m_state, kInactiveColour);
        break;
    case eAvailable:
        SetLocalizedText(m_state, "##IDS_ASSOCIATION_AVAILABLE_LABEL##");
        SetColour(m_state, kAvailableColour);
        break;
    case eWaiting:
    {
        // A hired card stays until its experience is collected.
        _InitCardSlot(m_card, false, 0);
        Show(m_xpCaption, true);
        SetText(m_xp, std::to_string(m_transfer->GetXP()));
        Show(m_xp, true);
        SetText(m_club, m_hirer->GetProfileInfo().teamName);
        Show(m_club, true);
        assocscreens::SetBadge(m_badge, m_hirer->GetProfileInfo().shieldItems);
        Show(m_badge, true);
        SetLocalizedText(m_state, "##IDS_ASSOCIATION_WAITING_LABEL##");
        SetColour(m_state, Utils::GetOkColor());
        break;
    }
    }
}

void CTransferCardSlot::OnPlayerSlotPressed(CBaseCCBLayer*)
{
    if (GetState() == eWaiting)
        return;
    CPlayerCardsLayer::SPCInitInfo picker;
    // The picker starts on the card now on loan, or on none (-1) when the slot is empty. An
    // available card can be exchanged this way without being removed first.
    picker.selectedCardId = m_card != nullptr && m_card->GetCardData() != nullptr ? m_card->GetCardData()->GetDefID() : -1;
    picker.filterEx = eCFFilterExTransferable;
    picker.showExcluded = true;
    picker.pickupEnabled = true;
    picker.hideDuplicates = true;
    Await(CPlayerCardsLayer::OpenForSelection(picker), this, &CTransferCardSlot::OnPlayerCardSelected);
}

void CTransferCardSlot::OnPlayerCardSelected(CVexaLatentObject* result)
{
    auto* picked = dynamic_cast<TVexaLatentResult<CCard*>*>(result);
    if (picked == nullptr || !result->IsSucceeded() || picked->GetResult() == nullptr)
        return;
    // Kept in a member because the confirmation answers later, in OnPlayerCardConfirmed. The slot
    // does not own this card and never deletes it.
    m_chosen = picked->GetResult();
    // The team in use with its bench, and every event team: lending takes the card out of all.
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (player != nullptr && player->IsCardLinedUp(m_chosen))
    {
        CConfirmationPopup::TBPInitInfo confirm;
        confirm.title = Localized("##IDS_WARNING_HEADER##");
        confirm.text = Localized("#IDS_LOAN_MAIN_PLAYER##");
        // The buttons are turned round: accept means "back" and cancel means "continue", so an
        // answer of false is the one that lends the card.
        confirm.acceptText = Localized("##IDS_BT_BACK##");
        confirm.cancelText = Localized("##IDS_BT_CONTINUE##");
        Await(CConfirmationPopup::AddPopUp(confirm, CConfirmationPopup::kShowDelay), this,
              &CTransferCardSlot::OnPlayerCardConfirmed);
        return;
    }
    SetupTransfer(m_chosen);
}

void CTransferCardSlot::OnPlayerCardConfirmed(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    // Lending goes on with the cancel button ("continue").
    if (answer != nullptr && result->IsSucceeded() && !answer->GetResult() && m_chosen != nullptr)
        SetupTransfer(m_chosen);
}

void CTransferCardSlot::SetupTransfer(CCard* card)
{
    if (card == nullptr || card->GetCardData() == nullptr)
        return;
    // The picked card is shown before the command has answered, while m_card and m_transfer keep
    // their old values; that lets a failure restore the former picture.
    _InitCardSlot(nullptr, true, 0);
    if (m_cardSlot != nullptr)
        m_cardSlot->LineUpPlayer(card, false, false, false);
    CGameCmdModifyTransfer::TInitInfo modify;
    modify.slot = m_slot;
    modify.operation = CGameCmdModifyTransfer::eSetup;
    modify.cardDataID = card->GetCardData()->GetDataID();
    // On this path the id is only read by the log line in OnPlayerCardSetup; OnCollectPressed sets
    // it anew before collecting.
    m_collectDefID = card->GetCardData()->GetDefID();
    Await(assocscreens::Run<CGameCmdModifyTransfer>(modify, CGameCommand::eSaveNow, true), this,
          &CTransferCardSlot::OnPlayerCardSetup);
}

void CTransferCardSlot::OnPlayerCardSetup(CVexaLatentObject* result)
{
    const CAssociationMgrData* state = AssocState();
    // The slot number must index the current list: with three slots 0 to 2 pass and 3 is refused.
    // On any failure the redraw brings back the card shown before the pick.
    if (!result->IsSucceeded() || state == nullptr || m_slot < 0 ||
        m_slot >= static_cast<int>(state->GetTransferSlots().size()))
    {
        assocscreens::ShowError();
        UpdateVisualState();
        return;
    }
    // The transfer is read again from the association's data, since the command's result is used
    // only for success. The loan card is then rebuilt from it, and with no hirer the slot becomes
    // available.
    m_transfer = state->GetTransferSlots()[static_cast<size_t>(m_slot)].transfer;
    m_hirer = nullptr;
    _DeleteCard();
    if (m_transfer != nullptr)
        m_card = CAssociationMgr::NewLoanCard(m_transfer);
    VexaLogger("INFO", "CTransferCardSlot: card %d lent in slot %d", m_collectDefID, m_slot);
    UpdateVisualState();
}

void CTransferCardSlot::OnRemovePressed(kengine::Object*, unsigned int)
{
    // Checked again although the button is hidden in other states: a hired card must be collected
    // first, and an empty slot has nothing to clear.
    if (GetState() != eAvailable)
        return;
    assocscreens::Wait("##IDS_GENERIC_LOADING##", m_waitShown);
    CGameCmdModifyTransfer::TInitInfo modify;
    modify.slot = m_slot;
    modify.operation = CGameCmdModifyTransfer::eClear;
    modify.cardDataID = -1;
    Await(assocscreens::Run<CGameCmdModifyTransfer>(modify, CGameCommand::eSaveNow, true), this,
          &CTransferCardSlot::OnPlayerCardRemoved);
}

void CTransferCardSlot::OnPlayerCardRemoved(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    // After a failure the transfer and the card are left as they were, so the slot still shows the
    // loan and the player can try again.
    if (!result->IsSucceeded())
    {
        assocscreens::ShowError();
        return;
    }
    m_transfer = nullptr;
    _DeleteCard();
    UpdateVisualState();
}

void CTransferCardSlot::OnCollectPressed(kengine::Object*, unsigned int)
{
    if (GetState() != eWaiting || m_card == nullptr || m_card->GetCardData() == nullptr)
        return;
    assocscreens::Wait("##IDS_GENERIC_LOADING##", m_waitShown);
    // Amount, card and level are noted before the command goes out, because the later steps need
    // the values from before the collection.
    m_collectXp = m_transfer->GetXP();
    m_collectDefID = m_card->GetCardData()->GetDefID();
    const CCardData* own = OwnCard(m_collectDefID);
    // A card the player does not own counts as level 0, so owning it afterwards at level 1 would
    // count as a rise.
    m_levelBefore = own != nullptr ? own->GetLevel() : 0;
    CGameCmdModifyTransfer::TInitInfo modify;
    modify.slot = m_slot;
    modify.operation = CGameCmdModifyTransfer::eCollect;
    // The player's own card is named if there is one, otherwise the loan copy.
    modify.cardDataID = own != nullptr ? own->GetDataID() : m_card->GetCardData()->GetDataID();
    Await(assocscreens::Run<CGameCmdModifyTransfer>(modify, CGameCommand::eSaveNow, true), this,
          &CTransferCardSlot::OnPlayerCardCollect);
}

void CTransferCardSlot::OnPlayerCardCollect(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (!result->IsSucceeded())
    {
        assocscreens::ShowError();
        return;
    }
    VexaLogger("INFO", "CTransferCardSlot: collected %d xp", m_collectXp);
    // The hirer stays set during the animation, so the state is still waiting; disabling the
    // button keeps a second press from sending another collection.
    if (m_collect != nullptr)
        m_collect->setEnabled(false);
    _InitCardSlot(m_card, false, m_collectXp);
    if (m_cardSlot != nullptr)
        m_cardSlot->AnimateXp(kXpAnimTime);
    // The delay equals the length of the animation, so the slot changes state just as the
    // experience has finished counting.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CTransferCardSlot::OnXpAnimated), kXpAnimTime);
}

void CTransferCardSlot::OnXpAnimated(float)
{
    _InitCardSlot(m_card, false, m_collectXp);
    // Clearing the hirer alone turns waiting into available: the transfer remains, and the card
    // stays on loan for the next hirer.
    m_hirer = nullptr;
    UpdateVisualState();
    CCardData* own = OwnCard(m_collectDefID);
    // Compares with the level noted in OnCollectPressed: 3 before and 4 now opens the popup, 3 and
    // 3 ends here.
    if (own == nullptr || own->GetLevel() <= m_levelBefore)
        return;
    auto* card = new CCard();
    if (!card->Init(CCard::TInitInfo(own)))
    {
        delete card;
        return;
    }
    // A card that levelled up earlier in this slot has its old copy replaced. For a new id the
    // lookup adds a null entry, and deleting null does nothing.
    delete m_levelled[m_collectDefID];
    m_levelled[m_collectDefID] = card;
    CCardsLevelUpPopup::Open(CCardsLevelUpPopup::TCLUInitInfo(m_levelled));
}
