/*
 * Spends and grants the player's resources: cards, shop packs, accelerators, power-ups and locker
 * packs, plus the upkeep of tickets, energy, modifiers and promotion. Where a command takes a
 * payload, Init copies it and turns ids into definitions or data. CanExecute compares the price or
 * the held units with what the player has, and DoExecute then pays and applies without testing
 * again, so the check has to come first. The commands end as executed within DoExecute and wait
 * for no save.
 */
#include "logic/commands/GameCmdResources.h"
#include "data/QuestData.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/TaskData.h"
#include "logic/commands/GameCmdConventions.h"

namespace
{
// Gives null both when the content manager is absent and when the id is unknown, so callers need a
// single test.
template <typename T> const T* Def(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->FindDefinition<T>(id) : nullptr;
}

} // namespace

// --- Card purchase ---

bool CGameCmdBuyCard::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

int CGameCmdBuyCard::_Price() const
{
    // The 0 for an unknown card never becomes a free purchase, because CanExecute tests the
    // definition separately.
    const CCardDef* def = Def<CCardDef>(m_info.cardDefId);
    if (def == nullptr)
        return 0;
    return m_info.offer ? def->GetOfferPrice() : def->GetPremium();
}

bool CGameCmdBuyCard::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    return player != nullptr && m_info.cardDefId != -1 && Def<CCardDef>(m_info.cardDefId) != nullptr &&
           player->GetPremium() >= _Price();
}

void CGameCmdBuyCard::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    // The price goes in negated, so a card costing 30 adds -30. The label keeps offer and album
    // purchases apart in the metrics.
    player->AddPremiumCoins(-_Price(), CMetricsMgr::eItemCards, m_info.offer ? "OFFER" : "ALBUM");
    m_result.card = player->AddCard(m_info.cardDefId, false);
    // Ends the promotion with the same call that CGameCmdCancelPromote makes.
    if (m_info.endPromotion)
        player->FinishPlayerBasePromo(nullptr);
    ChangeState(eStateExecuted, -1);
}

// --- Shop pack purchase ---

bool CGameCmdBuyItem::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_pack = own != nullptr ? Def<CShopPackDef>(own->packId) : nullptr;
    m_free = own != nullptr && own->free;
    m_price = own != nullptr ? own->price : 0;
    m_amount = own != nullptr ? own->amount : 0;
    // A price or amount below 1 means the caller gave none, and the pack's own value is used. With
    // price 0 and amount 3, a pack priced 20 is charged at 20 and gives 3 units: the price is
    // charged once, not per unit.
    if (m_pack != nullptr && m_price < 1)
        m_price = static_cast<int>(m_pack->GetPrice());
    if (m_pack != nullptr && m_amount < 1)
        m_amount = m_pack->GetQuantity();
    return IsInitialised();
}

bool CGameCmdBuyItem::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (m_pack == nullptr || player == nullptr)
        return false;
    // A free pack skips the currency tests, so it passes even when its currency is neither premium
    // nor coins.
    if (m_free)
        return true;
    if (m_pack->GetCurrencyType() == CShopPackDef::eCurrencyPremium)
        return player->GetPremium() >= m_price;
    if (m_pack->GetCurrencyType() == CShopPackDef::eCurrencyCoins)
        return player->GetCoins() >= m_price;
    return false;
}

void CGameCmdBuyItem::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    if (!m_free)
    {
        const std::string label = m_pack->GetLabel();
        // The else branch can only mean coins, as CanExecute has refused a paid pack in any other
        // currency.
        if (m_pack->GetCurrencyType() == CShopPackDef::eCurrencyPremium)
            player->AddPremiumCoins(-m_price, m_pack->GetMetricItemType(), label.c_str());
        else
            player->AddCoins(-m_price, m_pack->GetMetricItemType(), label.c_str());
    }
    // A kept pack enters the locker as one pack and m_amount plays no part; any other pack is
    // turned into m_amount units of its item straight away.
    if (m_pack->IsKeptAsPack())
    {
        player->AddPack(m_pack, 1);
        // The division leaves a whole day number: a time of 1000000 seconds gives 11, as does any
        // other time in the same 86400-second day.
        if (IsDailyBoosterPack(m_pack->GetID()))
            player->SetLastBDBDay(static_cast<int>(CDataServices::Now() / 86400));
    }
    else
    {
        player->AddItems(m_pack->GetObjectId(), m_amount, CMetricsMgr::eItemMisc, "SHOP PACK");
    }
    ChangeState(eStateExecuted, -1);
}

// --- Accelerator ---

bool CGameCmdUseAccelerator::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    // A price of 0 with an item means the caller left it open. The first accelerator pack selling
    // that item sets it; a non-zero price from the caller is kept.
    if (m_info.itemId != -1 && m_info.price == 0)
    {
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        if (content != nullptr)
        {
            for (const CShopPackDef* pack : content->GetShopPackDefs())
            {
                if (pack->GetCategory() == CItemDef::eCategoryAccelerators && pack->GetObjectId() == m_info.itemId)
                {
                    m_info.price = static_cast<int>(pack->GetPrice());
                    break;
                }
            }
        }
    }
    m_task = GameCmd::FindOwnData<CTaskData>(m_info.taskDataId);
    return IsInitialised();
}

bool CGameCmdUseAccelerator::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (player == nullptr || m_task == nullptr)
        return false;
    // Premium can pay with or without an item. Otherwise one unit is the payment, so an id of -1
    // is refused.
    if (m_info.payWithPremium)
        return player->GetPremium() >= m_info.price;
    return m_info.itemId != -1 && player->HasEnoughItems(m_info.itemId, 1);
}

void CGameCmdUseAccelerator::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    // A task already past its end counts as 0 seconds left, not as a negative time.
    const int left = m_task->GetTimeLeft() > 0 ? m_task->GetTimeLeft() : 0;
    int seconds = left;
    // Without an item the whole remaining time is skipped; with one, the power-up's duration is
    // used.
    if (m_info.itemId != -1)
    {
        const CPowerupDef* powerup = Def<CPowerupDef>(m_info.itemId);
        seconds = powerup != nullptr ? powerup->GetDuration() : 0;
    }
    // Cut to what the task still needs: a 3600-second accelerator on a task with 900 seconds left
    // gives 900. The statistics, the task and the quests all receive this cut value.
    if (seconds > left)
        seconds = left;
    if (seconds < 0)
        seconds = 0;
    m_accelerated = seconds;
    player->GetStats().accsecs += seconds;
    if (seconds > 0)
    {
        m_task->AddAccelTime(seconds);
        CAcelTimeQuestData::SATQInitInfo quest(seconds);
        GameCmd::UpdateQuests(5, &quest);
    }
    if (m_info.payWithPremium)
        player->AddPremiumCoins(-m_info.price, CMetricsMgr::eItemTask, "ACCELERATE");
    else
        player->RemoveItems(m_info.itemId, 1);
    ChangeState(eStateExecuted, -1);
}

// --- Power-up ---

bool CGameCmdUsePowerup::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_powerup = own != nullptr ? Def<CPowerupDef>(own->powerupId) : nullptr;
    // A payment of 0 means premium at the shop pack's price and 1 means one held unit. A missing
    // payload falls back to 1.
    m_payment = own != nullptr ? own->payment : 1;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    m_pack = content != nullptr && own != nullptr ? content->GetShopPackByItemId(own->powerupId) : nullptr;
    return IsInitialised();
}

int CGameCmdUsePowerup::_Price() const
{
    return m_pack != nullptr ? static_cast<int>(m_pack->GetPrice()) : 0;
}

bool CGameCmdUsePowerup::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (player == nullptr || m_powerup == nullptr)
        return false;
    // The pack is needed only here, for the price; DoExecute also takes the metric type and label
    // from it, so it must not be null.
    if (m_payment == 0)
        return m_pack != nullptr && player->GetPremium() >= _Price();
    if (m_payment == 1)
        return player->HasEnoughItems(m_powerup->GetID(), 1);
    // Other payment values need nothing from the player, and DoExecute charges nothing for them.
    return true;
}

void CGameCmdUsePowerup::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    player->ApplyPowerup(m_powerup);
    if (m_payment == 0)
        player->AddPremiumCoins(-_Price(), m_pack->GetMetricItemType(), m_pack->GetLabel().c_str());
    else if (m_payment == 1)
        player->RemoveItems(m_powerup->GetID(), 1);
    ChangeState(eStateExecuted, -1);
}

// --- Packs ---

bool CGameCmdUsePack::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_pack = own != nullptr ? Def<CShopPackDef>(own->packId) : nullptr;
    return IsInitialised();
}

// Card packs are refused because they are opened through CGameCmdOpenCardPack, which draws no item
// lists.
bool CGameCmdUsePack::CanExecute() const
{
    // Only a pack the locker holds gives its contents.
    return m_pack != nullptr && GameCmd::Player() != nullptr && m_pack->GetCategory() != CItemDef::eCategoryCardPacks &&
           GameCmd::Player()->GetLockerPackAmount(m_pack) > 0;
}

void CGameCmdUsePack::DoExecute()
{
    // The player's data fills both lists in m_result, so the caller can show fixed and random
    // items apart.
    GameCmd::Player()->UsePack(m_pack, &m_result.items, &m_result.randomItems);
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdOpenCardPack::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_pack = own != nullptr && GameCmd::Player() != nullptr ? Def<CShopPackDef>(own->packId) : nullptr;
    return IsInitialised();
}

bool CGameCmdOpenCardPack::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (m_pack == nullptr || player == nullptr)
        return false;
    // The locker keeps one map per category, from pack id to the number held; a category may have
    // no map at all.
    const std::map<int, int>* packs = player->GetLockerPacksByCategory(m_pack->GetCategory());
    const auto held = packs != nullptr ? packs->find(m_pack->GetID()) : std::map<int, int>::const_iterator();
    // The null test has to stay first: without a map, held is an empty iterator that must not be
    // compared or read.
    return packs != nullptr && held != packs->end() && held->second > 0;
}

void CGameCmdOpenCardPack::DoExecute()
{
    GameCmd::Player()->OpenCardPack(m_pack);
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdPreOpenCardPack::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_pack = own != nullptr && GameCmd::Player() != nullptr ? Def<CShopPackDef>(own->packId) : nullptr;
    m_addAndOpen = own != nullptr && own->addAndOpen;
    m_count = own != nullptr ? own->count : 0;
    return IsInitialised();
}

void CGameCmdPreOpenCardPack::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    // Two ways to run. With m_addAndOpen the packs are added to the locker, then drawn and opened
    // one by one: a count of 3 adds 3 packs and runs 3 rounds. Otherwise the cards are only drawn,
    // and OpenCardPack is not called here.
    if (m_addAndOpen)
    {
        player->AddPack(m_pack, m_count);
        for (int i = 0; i < m_count; ++i)
        {
            // A new list for each round, so the result gathers the cards of successful draws
            // without repeating those of earlier rounds.
            std::vector<CCardData*> drawn;
            if (player->PreOpenCardPack(m_pack, drawn))
                m_result.cards.insert(m_result.cards.end(), drawn.begin(), drawn.end());
            player->OpenCardPack(m_pack);
        }
    }
    else
    {
        player->PreOpenCardPack(m_pack, m_result.cards);
    }
    ChangeState(eStateExecuted, -1);
}

// --- Timers ---

bool CGameCmdGenerateTickets::CanExecute() const
{
    // The player's data is all this command needs, and DoExecute uses it unchecked; the energy,
    // modifier and promotion commands below follow the same pattern.
    return GameCmd::Player() != nullptr;
}

void CGameCmdGenerateTickets::DoExecute()
{
    GameCmd::Player()->GenerateTickets();
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdUpdateEnergyLevels::CanExecute() const
{
    return GameCmd::Player() != nullptr;
}

void CGameCmdUpdateEnergyLevels::DoExecute()
{
    GameCmd::Player()->UpdateEnergyLevels();
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdPurgeModifiers::CanExecute() const
{
    return GameCmd::Player() != nullptr;
}

void CGameCmdPurgeModifiers::DoExecute()
{
    // The player's data purges its own modifiers and those of the selected team.
    GameCmd::Player()->PurgeExpiredModifiers();
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdCancelPromote::CanExecute() const
{
    return GameCmd::Player() != nullptr;
}

void CGameCmdCancelPromote::DoExecute()
{
    GameCmd::Player()->FinishPlayerBasePromo(nullptr);
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdChangeLastNewShown::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_newsId = own != nullptr ? own->newsId : 0;
    return IsInitialised();
}

bool CGameCmdChangeLastNewShown::CanExecute() const
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    // The mark of the last news shown is kept in the main data, not the player's, so that is what
    // must exist before DoExecute writes to it.
    return data != nullptr && data->GetMainData() != nullptr;
}

void CGameCmdChangeLastNewShown::DoExecute()
{
    CGameDataMgr::GetInstance(this)->GetMainData()->SetLastNewShown(m_newsId);
    ChangeState(eStateExecuted, -1);
}
