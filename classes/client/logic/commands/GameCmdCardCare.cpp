/*
 * Changes a single card of the player: refilling energy, injuring or healing, renaming with
 * experience, and selling copies. Init looks the card up by its data id and leaves null when the
 * record has the wrong type; CanExecute refuses that null. DoExecute has no failure path and uses
 * card and player unchecked, so it may run only after CanExecute has returned true.
 */
#include "logic/commands/GameCmdCardCare.h"

#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "data/PlayerStats.h"
#include "logic/commands/GameCmdConventions.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"

namespace
{
const int kEnergyItem = 132;
} // namespace

// --- Recover ---

bool CGameCmdRecoverCard::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_card = own != nullptr ? GameCmd::FindOwnData<CCardData>(own->cardDataId) : nullptr;
    return IsInitialised();
}

bool CGameCmdRecoverCard::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    return m_card != nullptr && player != nullptr && !m_card->IsInjured() && player->HasEnoughItems(kEnergyItem, 1);
}

void CGameCmdRecoverCard::DoExecute()
{
    // One item fills the energy to the maximum, whatever the level was before.
    m_card->SetEnergyLevel(CCardData::kMaxEnergy);
    GameCmd::Player()->RemoveItems(kEnergyItem, 1);
    ChangeState(eStateExecuted, -1);
}

// --- Injury ---

bool CGameCmdModifyInjury::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_card = own != nullptr ? GameCmd::FindOwnData<CCardData>(own->cardDataId) : nullptr;
    if (own != nullptr)
    {
        m_heal = own->heal;
        m_free = own->free;
        m_price = own->price;
    }
    return IsInitialised();
}

// The first rule that fits wins: free gives 0, then a given price of 1 or more, then the
// definition's cost for the days left. With free unset and 3 days left, price 5 costs 5, while
// price 0 costs GetHealCost(3).
int CGameCmdModifyInjury::_HealPrice() const
{
    if (m_free)
        return 0;
    if (m_price >= 1)
        return m_price;
    const CCardDef* def = m_card != nullptr ? m_card->GetCardDef() : nullptr;
    return def != nullptr ? def->GetHealCost(m_card->GetInjuryDaysLeft()) : 0;
}

bool CGameCmdModifyInjury::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (m_card == nullptr || player == nullptr)
        return false;
    // Coins matter only for healing; injuring a card needs no balance.
    return !m_heal || player->GetPremium() >= _HealPrice();
}

void CGameCmdModifyInjury::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    if (m_heal)
    {
        // The cost is read before healing: it is that of the days the injury still lasts.
        const int price = _HealPrice();
        m_card->HealInjury();
        if (price > 0)
            player->AddPremiumCoins(-price, CMetricsMgr::eItemGameplay, "INJURY");
    }
    else
    {
        // The days rolled into the card are kept as the command's result and also go into the
        // metric.
        m_result.days = m_card->ApplyInjury();
        ++player->GetStats().injCards;
        SGameMetricDataInjury record(m_result.days);
        GameCmd::Signal(record);
    }
    ChangeState(eStateExecuted, -1);
}

// --- Rename and experience ---

bool CGameCmdModifyCard::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TGCMCInitInfo*>(&info);
    if (own != nullptr)
        m_info = *own;
    m_card = own != nullptr ? GameCmd::FindOwnData<CCardData>(own->cardDataId) : nullptr;
    return IsInitialised();
}

bool CGameCmdModifyCard::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (m_card == nullptr || player == nullptr)
        return false;
    // An item id of -1 means that nothing is paid.
    return m_info.payItemId == -1 || player->HasEnoughItems(m_info.payItemId, 1);
}

void CGameCmdModifyCard::DoExecute()
{
    // Names and experience are written on each run, so a caller who only adds experience must
    // still pass the current name and surname.
    m_card->SetName(m_info.name);
    m_card->SetSurname(m_info.surname);
    m_card->AddXP(m_info.xp);
    if (m_info.payItemId != -1)
        GameCmd::Player()->RemoveItems(m_info.payItemId, 1);
    const CCardDef* def = m_card->GetCardDef();
    SGameMetricDataCustomizeCard record(def != nullptr ? def->GetCategory() : 0);
    GameCmd::Signal(record);
    ChangeState(eStateExecuted, -1);
}

// --- Sell ---

bool CGameCmdSellCards::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_card = own != nullptr ? GameCmd::FindOwnData<CCardData>(own->cardDataId) : nullptr;
    m_number = own != nullptr ? own->number : 0;
    return IsInitialised();
}

bool CGameCmdSellCards::CanExecute() const
{
    // At least one copy must remain: of 5 copies, 1 to 4 can be sold, and a single copy cannot be.
    return m_card != nullptr && GameCmd::Player() != nullptr && m_number >= 1 && m_number < m_card->GetCopyCounter();
}

void CGameCmdSellCards::DoExecute()
{
    // The sale goes by definition id, not by the card record.
    GameCmd::Player()->SellCard(m_card->GetDefID(), m_number);
    ChangeState(eStateExecuted, -1);
}
