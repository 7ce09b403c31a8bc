/*
 * Shows the condition of the carousel's selected card (energy or injury, sanctions, position) and
 * starts its recovery or healing. A new selection and a change of the card's data both lead to
 * FillFromCard, which rewrites the whole panel. Tick, registered with the game clock while the
 * layer is on stage, refreshes only the rows that depend on time. The card, its view and the
 * carousel are borrowed: End forgets them and deletes none. Buttons run commands or open a shop,
 * and the panel follows through the cardChanged event.
 */
#include "view/screens/cards/CardStatus.h"

#include "content/CardDefs.h"
#include "content/ItemDefs.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/Card.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "logic/commands/GameCmdCardCare.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLatentObject.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
const kengine::Color3B kWhite(255, 255, 255);
const kengine::Color3B kGrey(166, 166, 166);

CGamePlayerData* PlayerData()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}

int ItemsOwned(int item)
{
    const CGamePlayerData* data = PlayerData();
    // Without player data the amount is 0, so a caller treats the player as owning none.
    return data != nullptr ? data->GetItemAmount(item) : 0;
}

int HealCost(const CCard* card)
{
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    // The cost depends on the injury days left, so it is worked out afresh at each call. A card
    // without data or definition costs 0.
    return data != nullptr && def != nullptr ? def->GetHealCost(data->GetInjuryDaysLeft()) : 0;
}
} // namespace

CCardStatus* CCardStatus::CreateAndInit(const TStatusInitInfo& info)
{
    // The layer is only taken and initialised here; it is not added to a parent or a scene.
    CCardStatus* status = TakeLayer<CCardStatus>();
    if (status == nullptr || !status->Init(info))
        return nullptr;
    return status;
}

CCardStatus::~CCardStatus()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardStatus::GetMemberTable() const
{
    // The five position marks share one array indexed by the ePosition values, which lets
    // FillFromCard switch them in a loop.
    static const TMemberTable kMembers = {
        Member("estadoJugador", &CCardStatus::m_name),
        Member("nodeenergia", &CCardStatus::m_energyNode),
        Member("barraverde", &CCardStatus::m_bar),
        Member("porcentaje", &CCardStatus::m_percentage),
        Member("energyDownNode", &CCardStatus::m_energyDown),
        Member("nodeinjured", &CCardStatus::m_injuredNode),
        Member("tiempoinjured", &CCardStatus::m_injuryTime),
        Member("premiumNode", &CCardStatus::m_premiumNode),
        Member("recoverBtn", &CCardStatus::m_recoverBtn),
        Member("recoverLbl", &CCardStatus::m_recoverLbl),
        Member("priceLbl", &CCardStatus::m_priceLbl),
        Member("coinSprite", &CCardStatus::m_coinSprite),
        Member("cantidad_v2", &CCardStatus::m_drinks),
        Member("healNode", &CCardStatus::m_healNode),
        Member("healButton", &CCardStatus::m_healBtn),
        Member("healLbl", &CCardStatus::m_healLbl),
        Member("price", &CCardStatus::m_healPrice),
        Member("yellowcard", &CCardStatus::m_yellowCard),
        Member("redcard", &CCardStatus::m_redCard),
        Member("PositionGK", &CCardStatus::m_positions, ePositionGK),
        Member("PositionDF", &CCardStatus::m_positions, ePositionDF),
        Member("PositionMF", &CCardStatus::m_positions, ePositionMF),
        Member("PositionFW", &CCardStatus::m_positions, ePositionFW),
        Member("PositionNone", &CCardStatus::m_positions, ePositionNone),
    };
    return &kMembers;
}

kengine::Node* CCardStatus::GetPositionMark(int position) const
{
    return position >= 0 && position < ePositions ? m_positions[position] : nullptr;
}

bool CCardStatus::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TStatusInitInfo*>(&info);
    m_carousel = record != nullptr ? record->carousel : nullptr;
    // This flag decides whether the drinks count, the premium node and the energy tooltip are
    // offered.
    m_recovery = record != nullptr && record->recovery;
    m_card = nullptr;
    m_view = nullptr;
    m_tooltip = nullptr;
    SetLocalizedText(m_recoverLbl, "##IDS_PLAYER_RECOVER##");
    Show(m_drinks, m_recovery);
    Show(m_premiumNode, m_recovery);
    Show(m_energyDown, false);
    // Hidden until a card is selected; FillFromCard makes the panel visible.
    setVisible(false);
    // The event reports changes of any card, so OnCardUpdated filters out those that are not on
    // show.
    Listen(CGamePlayerData::ms_PlayerEvent.cardChanged, this, &CCardStatus::OnCardUpdated);
    SetLocalizedText(m_healLbl, "##IDS_BTN_HEAL##");
    if (m_healBtn != nullptr)
        InitComponent(m_healBtn, CCustomButton::TCustomButtonInitInfo(
                                     this, "", kengine::cccontrol_selector(&CCardStatus::OnHeal)));
    if (m_recoverBtn != nullptr)
        InitComponent(m_recoverBtn, CCustomButton::TCustomButtonInitInfo(
                                        this, "", kengine::cccontrol_selector(&CCardStatus::OnRecover)));
    Show(m_healNode, false);
    UpdateEnergyDrinksAmout();
    setTouchEnabled(true);
    return IsInitialised();
}

void CCardStatus::End()
{
    RemoveTooltip();
    // The layer can be ended with or without a preceding onExit. m_ticking makes whichever comes
    // first take the layer off the clock, and the other skip it.
    if (m_ticking)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
        m_ticking = false;
    }
    // A bar animation started by FillFromCard must not run on into the layer's next use.
    if (m_bar != nullptr)
        m_bar->stopAllActions();
    m_card = nullptr;
    m_view = nullptr;
    m_carousel = nullptr;
    CBaseCCBLayer::End();
}

void CCardStatus::onEnter()
{
    CBaseCCBLayer::onEnter();
    CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
    // The flag prevents a second registration when onEnter runs again without an onExit or End
    // between.
    if (clock != nullptr && !m_ticking)
    {
        clock->AddTickableObj(this);
        m_ticking = true;
    }
}

void CCardStatus::onExit()
{
    RemoveTooltip();
    if (m_ticking)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
        // Cleared even when the clock is already gone, so a later onEnter can register again.
        m_ticking = false;
    }
    CBaseCCBLayer::onExit();
}

void CCardStatus::RemoveTooltip()
{
    CTooltipResources::Dismiss(m_tooltip);
}

void CCardStatus::OnChangeSelection(CCardFlowCard* view)
{
    if (view == nullptr)
    {
        // Both pointers are cleared, so Tick, the touch handler and the buttons do nothing while
        // no card is selected.
        m_view = nullptr;
        m_card = nullptr;
        setVisible(false);
        return;
    }
    // The same view needs no refill: changes to its card's data arrive through OnCardUpdated
    // instead.
    if (view == m_view)
        return;
    m_view = view;
    FillFromCard(view->GetCard(), false);
}

void CCardStatus::FillFromCard(CCard* card, bool animate)
{
    setVisible(true);
    // An unanimated call for the card already shown has nothing new to draw. An animated call
    // means that the card's data changed, so it goes on even for the same card.
    if (card == m_card && !animate)
        return;
    m_card = card;
    if (card == nullptr)
        return;
    const CCardData* data = card->GetCardData();
    // The stored energy: a team player's own level already takes the match's share off.
    const float energyLevel = card->CCard::GetEnergyLevel();
    // At full energy there is nothing to recover: the button is disabled, and the coin and the
    // label shadows turn grey.
    const bool canRecover = energyLevel < 100.0f;
    if (m_recoverBtn != nullptr)
        m_recoverBtn->setEnabled(canRecover);
    const kengine::Color3B shade = canRecover ? kWhite : kGrey;
    SetColour(m_coinSprite, shade);
    if (m_recoverLbl != nullptr)
        m_recoverLbl->setShadowColor(shade);
    if (m_priceLbl != nullptr)
        m_priceLbl->setShadowColor(shade);
    // Recovering costs one drink. The injured branch below replaces this text with the healing
    // cost, so it has to be set first.
    SetText(m_priceLbl, "1");
    SetText(m_name, data != nullptr ? data->GetCompactName() : "");

    // An injured card shows the remaining time and the healing price where a fit one shows its
    // energy bar. Each branch sets the other's nodes too, because the panel is reused from card to
    // card.
    if (card->IsInjured())
    {
        Show(m_drinks, m_recovery);
        Show(m_injuredNode, true);
        Show(m_energyNode, false);
        Show(m_bar, false);
        Show(m_premiumNode, false);
        Show(m_healNode, true);
        const int cost = HealCost(card);
        SetText(m_healPrice, std::to_string(cost));
        ShowInjury();
        SetText(m_priceLbl, Utils::FormatNumber(cost, true));
    }
    else
    {
        Show(m_energyNode, true);
        Show(m_bar, true);
        Show(m_injuredNode, false);
        Show(m_healNode, false);
        Show(m_premiumNode, m_recovery);
        // Clamped to 0 to 100 and rounded down, so 72.9 shows as 72 and 99.9 as 99: the panel
        // reads 100 only at full energy.
        const int energy = static_cast<int>(std::floor(std::max(0.0f, std::min(100.0f, energyLevel))));
        // Only a team player carries match fatigue; for other cards the cast gives null and
        // nothing counts as spent.
        const auto* player = dynamic_cast<const CTeamPlayer*>(card);
        int spent = player != nullptr ? static_cast<int>(std::floor(std::max(0.0f, player->GetMatchFatigue()))) : 0;
        // Fatigue above the energy left is cut to it, which keeps the bar's scale from going below
        // 0.
        spent = std::min(spent, energy);
        Show(m_energyDown, spent > 0);
        // With energy 72 and 10 spent in the match, this node is scaled to 0.72 and the bar to
        // 0.62. The difference is the spent part, while the percentage still reads 72.
        if (m_energyDown != nullptr)
            m_energyDown->setScaleX(static_cast<float>(energy) / 100.0f);
        SetText(m_percentage, std::to_string(energy));
        const float scale = static_cast<float>(energy - spent) / 100.0f;
        if (m_bar != nullptr)
        {
            // An earlier scaling is stopped first; left running, it would overwrite the new scale.
            m_bar->stopAllActions();
            if (animate)
                m_bar->runAction(kengine::EaseSineOut::create(kengine::ScaleTo::create(kBarTime, scale, m_bar->getScaleY())));
            else
                m_bar->setScaleX(scale);
            const kengine::Color3B colour = card->IsTired() ? Utils::GetYellowLightColor() : Utils::GetGreenLightColor();
            // Both ends of the gradient get the same colour, so the bar is drawn plain: yellow for
            // a tired card, green otherwise.
            m_bar->setStartColor(colour);
            m_bar->setEndColor(colour);
        }
    }

    // Level 2 shows the red mark and level 1 the yellow one; with other levels both are hidden.
    Show(m_redCard, card->GetSanctionLevel() == 2);
    Show(m_yellowCard, card->GetSanctionLevel() == 1);

    const int type = PositionOf(card);
    // Anything outside goalkeeper to forward, including the -1 of a card with no slot in the team,
    // falls to the "none" mark, so the loop shows exactly one.
    const int shown = type >= ePositionGK && type <= ePositionFW ? type : ePositionNone;
    for (int i = 0; i < ePositions; ++i)
        Show(m_positions[i], i == shown);
}

int CCardStatus::PositionOf(const CCard* card)
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    const CTeam* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    if (team == nullptr || card == nullptr || card->GetCardData() == nullptr)
        return -1;
    // The slot is found by card data, not by the CCard object, so a separate CCard over the same
    // data gives the same position. The formation then turns the slot into a position type.
    const int slot = team->FindCardSlot(card->GetCardData());
    const CFormationDef* formation = team->GetFormation();
    if (slot < 0 || formation == nullptr)
        return -1;
    return static_cast<int>(formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot)));
}

void CCardStatus::ShowInjury()
{
    const CCardData* data = m_card != nullptr ? m_card->GetCardData() : nullptr;
    SetText(m_injuryTime, Utils::FormatTime(data != nullptr ? data->GetInjuryTimeLeft() : 0, true, 3, 0));
}

// Runs on the game clock to keep the injury countdown moving and to swap the injury row for the
// energy row when the injury ends. The energy figures themselves are written by FillFromCard.
void CCardStatus::Tick()
{
    if (m_card == nullptr)
        return;
    const bool injured = m_card->IsInjured();
    Show(m_drinks, m_recovery);
    Show(m_injuredNode, injured);
    Show(m_energyNode, !injured);
    Show(m_bar, !injured);
    if (injured)
        ShowInjury();
}

void CCardStatus::OnCardUpdated(const CCardData* data)
{
    // Compares data pointers, so only a change to the very data behind the shown card goes
    // further.
    if (m_card == nullptr || data == nullptr || m_card->GetCardData() != data)
        return;
    if (m_view != nullptr)
        m_view->RefreshCard(nullptr);
    // The animated form is required here: the card is the one already shown, and an unanimated
    // call would return early.
    FillFromCard(m_card, true);
}

std::string CCardStatus::EnergyTooltipText(float energy, float ratePerSecond)
{
    // Zero stands for "no wait to show" and selects the second text at the end.
    int seconds = 0;
    // NaN and infinite inputs are kept out because converting such a result to int is undefined. A
    // rate of zero or less would never fill the energy, and at 100 there is nothing to wait for.
    if (std::isfinite(energy) && std::isfinite(ratePerSecond) && ratePerSecond > 0.0f && energy < 100.0f)
    {
        // A year caps the wait: a tiny rate would not fit an int.
        const double wait = std::min(static_cast<double>(100.0f - energy) / ratePerSecond, 86400.0 * 365);
        // Rounded down to whole minutes: energy 40 at 0.007 per second leaves 60 / 0.007, about
        // 8571 seconds, which becomes 8520. A wait under a minute becomes 0 and takes the second
        // text.
        seconds = static_cast<int>(wait) / 60 * 60;
    }
    if (seconds > 0)
        return Localized("##IDS_PLAYER_RECOVER_TIME##", Utils::FormatTime(seconds, true, 2, 1));
    return Localized("##IDS_PLAYER_RECOVER_TIME_2##");
}

bool CCardStatus::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    if (m_card == nullptr || !m_recovery || !HitTest(m_energyNode, touch))
        return false;
    const CGamePlayerData* data = PlayerData();
    // Without player data the rate is 0, which leads to the text without a time.
    const std::string text =
        EnergyTooltipText(m_card->CCard::GetEnergyLevel(), data != nullptr ? data->GetEnergyRecoveryRate() : 0.0f);
    CTooltipResources::ShowFor(m_tooltip, m_energyNode, text);
    // The touch goes on to whatever lies below.
    return false;
}

void CCardStatus::OnRecover(kengine::Object*, unsigned int)
{
    // The energy is read again because it may have changed since FillFromCard set the button. An
    // injured card goes through OnHeal instead.
    if (m_card == nullptr || m_card->IsInjured() || m_card->CCard::GetEnergyLevel() >= 100.0f)
        return;
    if (m_carousel != nullptr && m_card->GetCardDef() != nullptr)
        m_carousel->SelectCardFromID(m_card->GetCardDef()->GetID(), 0.0f);
    // Without a drink the press opens the item shop and ends there. Buying one only updates the
    // count, so the player has to press recover again.
    if (ItemsOwned(kEnergyDrinkItem) < 1)
    {
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->PlayEffectSound(CSoundMgr::FX_IN, false);
        CVexaLatentResult* result = CListPopUp::OpenShopItemList(Localized("##IDS_RES_RECUPERAR##"), 1, 5, 2);
        if (result != nullptr)
            Await(result, this, &CCardStatus::OnEnergyDrinkBoughtCB);
        return;
    }
    CGameCmdRecoverCard::TInitInfo info;
    info.cardDataId = m_card->GetCardData() != nullptr ? m_card->GetCardData()->GetDataID() : -1;
    // This trial object is there for CanExecute alone and is freed on return. When it refuses, the
    // press has no effect.
    std::unique_ptr<CGameCmdRecoverCard> trial(CGameCommand::CreateAndInit<CGameCmdRecoverCard>(info));
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (trial == nullptr || commands == nullptr || !trial->CanExecute())
        return;
    commands->RunCommand<CGameCmdRecoverCard>(info);
    // The card view and the drinks count are redrawn right after the call, without waiting on the
    // command's result.
    if (m_view != nullptr)
        m_view->RefreshCard(nullptr);
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_ENERGYDRINK, false);
    UpdateEnergyDrinksAmout();
}

void CCardStatus::OnEnergyDrinkBoughtCB(CVexaLatentObject* result)
{
    // A cancelled or failed purchase leaves the count as it was.
    if (result != nullptr && result->IsSucceeded())
        UpdateEnergyDrinksAmout();
}

void CCardStatus::OnHeal(kengine::Object*, unsigned int)
{
    // The state is checked at the press because the injury may have run out since the panel was
    // filled.
    if (m_card == nullptr || !m_card->IsInjured())
        return;
    if (ItemsOwned(CItemDef::eItemPremium) <= HealCost(m_card))
    {
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    // The carousel is brought to this card by its definition id before the healing starts.
    if (m_carousel != nullptr && m_card->GetCardDef() != nullptr)
        m_carousel->SelectCardFromID(m_card->GetCardDef()->GetID(), 0.0f);
    // Nothing is redrawn here; the panel refills when cardChanged reports this card's data.
    m_card->HealInjury();
}

void CCardStatus::UpdateEnergyDrinksAmout()
{
    // Gives the localised caption followed by the amount, such as ": 3" for three drinks.
    SetText(m_drinks, Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(ItemsOwned(kEnergyDrinkItem)));
}
