// The line-up field's association loan mode: before a match the player hires one of the lent
// cards the association offers. A hire is paid first and then started; a start that fails gives
// the payment back and lines nothing up.
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/cards/Field.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/Card.h"
#include "logic/GameCmdMgr.h"
#include "logic/Team.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "logic/commands/GameCmdTransfers.h"
#include "logic/match/MatchTeam.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/TeamCardsLayer.h"

#include <string>
#include <vector>

namespace
{
// Seconds between picking a loan card and the question about hiring it.
constexpr float kConfirmDelay = 0.5f;
// The analytics item type and label of a loan's payment.
constexpr int kLoanMetricItemType = 8;
constexpr const char* kLoanMetricLabel = "TRANSFER";
constexpr int kCoinShopCategory = 1;

std::string L(const char* id)
{
    return popupopener::Localized(id);
}

// Takes the wait popup down before raising the error, so a step that fails after the payment began
// can end here without closing it itself.
void ShowError()
{
    CWaitPopup::ClosePopUp();
    CErrorPopup::TBPInitInfo info;
    info.text = L("##IDS_ERROR_GARRAFAL##");
    CErrorPopup::CreateAndAddPopUp(info);
}

// The price terms hang on a card's quality, which a CCard works out and the bare record is not
// asked for. A temporary card is therefore wrapped around the record, read and ended again. Gives
// null when there is no content, no record or the card cannot be initialised.
const CAssocTransferDef* LoanDefOf(const CCardData* card)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr || card == nullptr)
        return nullptr;
    CCard probe;
    if (!probe.Init(CCard::TInitInfo(const_cast<CCardData*>(card))))
        return nullptr;
    const CAssocTransferDef* def = content->GetAssocTransferByQuality(probe.GetQuality(false));
    probe.End();
    return def;
}
} // namespace

// A negative m_loanDefID means that no loan is chosen. Null also comes back when the offer no
// longer holds the definition, so each step of the hire has to check the result and must not keep
// the pointer while it waits for a command.
const CTransferCardData* CField::GetChosenLoan() const
{
    const CAssociationMgr* associations = CAssociationMgr::GetInstance();
    if (associations == nullptr || m_loanDefID < 0)
        return nullptr;
    // Looked up again at every step by the card's definition (one loan per definition is
    // offered): a new search replaces the offered loans, and a reservation that met a conflict
    // reloads its record with a new card.
    for (const CTransferCardData* loan : associations->GetMatchTransfers())
        if (loan != nullptr && loan->GetCard() != nullptr && loan->GetCard()->GetDefID() == m_loanDefID)
            return loan;
    return nullptr;
}

// Frees the cards built by ShowAssocTransfers. A chosen card taken from that list must not be read
// afterwards.
void CField::_ClearLoanCards()
{
    for (CCard* card : m_loanCards)
        delete card;
    m_loanCards.clear();
}

// Resets the whole choice, so GetChosenLoan returns null until a new card is picked. Whatever
// still needs the slot, the price or the currency has to read it before this call.
void CField::_ForgetLoan()
{
    m_pressed = nullptr;
    m_chosenCard = nullptr;
    m_loanDefID = -1;
    m_loanPrice = 0;
    m_loanPremium = false;
}

void CField::ShowAssocTransfers()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    _ClearLoanCards();
    CTeamCardsLayer::SMCInitInfo info;
    info.mode = CTeamCardsLayer::eModeLoan;
    const CTeamData* data = m_team != nullptr ? m_team->GetTeamData() : nullptr;
    info.isEvent = data != nullptr && data->IsEvent();
    if (associations != nullptr)
        for (const CTransferCardData* loan : associations->GetMatchTransfers())
        {
            CCard* card = CAssociationMgr::NewLoanCard(loan);
            if (card == nullptr)
                continue;
            // The list's size before the push is the key: three usable loans get 0, 1 and 2, and a
            // loan that yields no card leaves no gap.
            info.cards[static_cast<int>(m_loanCards.size())] = card;
            info.ownerProfiles[card] = loan->GetProfile();
            info.transferSlots[card] = loan->GetSlot();
            m_loanCards.push_back(card);
        }
    TVexaLatentResult<CCard*>* result = CTeamCardsLayer::OpenForSelection(info);
    // Only a result still pending is waited on; one that is already settled starts no hire.
    if (result->IsPending())
        Await(result, this, &CField::OnPlayerCardSelection);
}

void CField::_SetupLoanHire()
{
    const CCardData* card = m_chosenCard != nullptr ? m_chosenCard->GetCardData() : nullptr;
    m_loanDefID = card != nullptr ? card->GetDefID() : -1;
    const CTransferCardData* loan = GetChosenLoan();
    // The records themselves are compared, not just their definitions. If the offer was reloaded
    // with a new record of the same definition while the browser was open, the old choice is
    // dropped.
    if (loan == nullptr || loan->GetCard() != card)
    {
        VexaLogger("WARNING", "CField: the chosen card is not an offered loan");
        _ForgetLoan();
        return;
    }
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CField::OnShowConfirmTransfer), kConfirmDelay);
}

void CField::OnShowConfirmTransfer(float)
{
    const CTransferCardData* loan = GetChosenLoan();
    const CAssocTransferDef* def = loan != nullptr ? LoanDefOf(loan->GetCard()) : nullptr;
    if (def == nullptr)
    {
        VexaLogger("WARNING", "CField: no loan price for the chosen card");
        _ForgetLoan();
        return;
    }
    // Slot -1 marks a loan paid in premium currency; any other slot is paid in coins. Price and
    // currency are stored here so that the question, the payment and a possible refund use the
    // same amount, even if the offer changes in between.
    m_loanPremium = loan->GetSlot() == -1;
    m_loanPrice = m_loanPremium ? def->GetPremiumCost() : def->GetCost();
    const std::string price =
        std::to_string(m_loanPrice) + " " + L(m_loanPremium ? "##IDS_RES_PREMIUM##" : "##IDS_RES_MONEDA##");
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    const std::string name = loan->GetCard()->GetName();
    const std::string text = texts != nullptr ? texts->Localize("##IDS_ASSOCIATION_HIRE_LABEL##", {name, price})
                                              : "##IDS_ASSOCIATION_HIRE_LABEL##";
    CConfirmationPopup::TBPInitInfo info;
    info.title = L("##IDS_ASSOCIATION_HIRE_TITLE##");
    info.text = text;
    info.acceptText = L("##IDS_BT_ACCEPT##");
    info.cancelText = L("##IDS_BT_CANCEL##");
    Await(CConfirmationPopup::AddPopUp(info), this, &CField::ConfirmUseTransfer);
}

void CField::ConfirmUseTransfer(CVexaLatentObject* result)
{
    auto* question = dynamic_cast<TVexaLatentResult<bool>*>(result);
    const CTransferCardData* loan = GetChosenLoan();
    // A failed question counts as a refusal, and so does a loan that left the offer while the
    // question was open. Nothing has been paid yet, so forgetting the choice is enough.
    if (question == nullptr || !question->IsSucceeded() || !question->GetResult() || loan == nullptr)
    {
        _ForgetLoan();
        return;
    }
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // The match team is checked before money moves, because the loan is lined up in that team once
    // it has started.
    if (player == nullptr || commands == nullptr || associations == nullptr ||
        associations->GetMatchTransfersTeam() == nullptr)
    {
        // Nothing to pay into: no match is being prepared.
        VexaLogger("WARNING", "CField: no match team to hire a loan for");
        _ForgetLoan();
        return;
    }
    // A balance equal to the price is enough: with a price of 50, 50 passes and 49 opens the shop.
    // The choice is dropped as well, so after buying currency the player picks the loan again.
    if (m_loanPremium && player->GetPremium() < m_loanPrice)
    {
        CPremiumShopPopUp::AddPremiumShopPopUp();
        _ForgetLoan();
        return;
    }
    if (!m_loanPremium && player->GetCoins() < m_loanPrice)
    {
        CListPopUp::OpenShopItemList(L("##IDS_RES_MONEDA##"), kCoinShopCategory, 0, CPopupItemSlot::eModeBuy);
        _ForgetLoan();
        return;
    }
    // Stays up through payment and start; OnStartTransferReadyCB closes it on success and
    // ShowError on failure.
    CWaitPopup::TPopupInitInfo wait;
    wait.text = L("##IDS_GENERIC_UPDATE_LABEL##");
    CWaitPopup::ShowPopUp(wait);
    // Paid first, then started: a start that fails gives the payment back.
    CGameCmdModifyPlayer::TInitInfo pay;
    (m_loanPremium ? pay.premium : pay.coins) = -m_loanPrice;
    pay.metricItemType = kLoanMetricItemType;
    pay.label = kLoanMetricLabel;
    // A price of 300 goes in as -300, in just one of the two currencies.
    Await(commands->RunCommand<CGameCmdModifyPlayer>(pay), this, &CField::OnPaymentDone);
}

void CField::OnPaymentDone(CVexaLatentObject* result)
{
    const CTransferCardData* loan = GetChosenLoan();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Tested before the loan itself: a failed payment needs no refund, while a loan that vanished
    // after a successful one does.
    if (result == nullptr || !result->IsSucceeded())
    {
        ShowError();
        _ForgetLoan();
        return;
    }
    if (loan == nullptr || commands == nullptr)
    {
        // Paid for a loan that is gone: the payment goes back.
        _Refund();
        return;
    }
    CGameCmdStartTransfer::TInitInfo start;
    start.cardDefID = m_loanDefID;
    start.slot = loan->GetSlot();
    Await(commands->RunCommand<CGameCmdStartTransfer>(start), this, &CField::OnStartTransferReadyCB);
}

void CField::OnStartTransferReadyCB(CVexaLatentObject* result)
{
    const CTransferCardData* loan = GetChosenLoan();
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CMatchTeam* team = associations != nullptr ? associations->GetMatchTransfersTeam() : nullptr;
    // From here on the payment has gone through, so every way out except a completed line-up goes
    // through _Refund.
    if (result == nullptr || !result->IsSucceeded() || loan == nullptr || team == nullptr || m_pressed == nullptr)
    {
        _Refund();
        return;
    }
    const int slot = m_pressed->GetSlot();
    CCardData* card = loan->GetCard();
    if (!team->LineUpTransfer(card, slot))
    {
        _Refund();
        return;
    }
    // After the line-up: on the kick-off's pitch the shown team is the match team, whose player of
    // the slot the loan has just replaced (and deleted).
    if (m_team != nullptr)
        m_pressed->LineUpPlayer(m_team->GetTeamPlayer(slot), true, false, true);
    // Raised while the choice is still set; _ForgetLoan follows.
    m_events.loanLinedUp(card);
    _ForgetLoan();
    CWaitPopup::ClosePopUp();
}

// Gives back the stored price in the currency it was paid in, so 300 coins return as +300 coins.
// The command's result is not waited for, and a price of 0 sends none.
void CField::_Refund()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands != nullptr && m_loanPrice > 0)
    {
        CGameCmdModifyPlayer::TInitInfo refund;
        (m_loanPremium ? refund.premium : refund.coins) = m_loanPrice;
        refund.metricItemType = kLoanMetricItemType;
        refund.label = kLoanMetricLabel;
        commands->RunCommand<CGameCmdModifyPlayer>(refund);
    }
    VexaLogger("WARNING", "CField: the loan could not be started; its payment is given back");
    ShowError();
    // Comes last, since the refund above reads the price and currency that this clears.
    _ForgetLoan();
}
