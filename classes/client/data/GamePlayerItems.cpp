// The player's counters, the locker, packs, the level rule, tickets and the spender rank.
#include "content/GameContentMgr.h"
#include "data/AssociationMgrData.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/QuestMgrData.h"
#include "data/SharedProfileData.h"
#include "logic/GamePlayer.h"
#include "system/GlobalConfig.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <climits>

// Changes the player's counters and locker and derives level, ticket timing and spender rank from
// them. AddItems is the hub: a counter goes through _ApplyCounter, a pack through AddPack and
// perhaps UsePack, and other items are applied at once or stored through _ChangeLocker. These
// helpers return the signed change that really took place, and _FireItemEvents reports that figure
// to ms_PlayerEvent. UsePack feeds a pack's contents back into AddItems, so the two are mutually
// recursive and share a depth counter. AddXp, AddPrestige and AddTickets add their own rules
// around AddItems, which therefore do not run when AddItems is called directly.
CGamePlayerData::TEvents CGamePlayerData::ms_PlayerEvent;

namespace
{
const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

// Packs that give packs: opening stops this deep, so a table whose pack gives itself cannot
// recurse for ever.
const int kMaxPackDepth = 8;
// Shared by all UsePack calls in the process; each call that gets past the limit check must raise
// and lower it exactly once.
int g_packDepth = 0;

// An item type of -1 marks a change that is not to be measured, which is how RemoveItems and
// refunds stay out of the currency metrics. Changes clamped to 0 are not signalled either.
void SignalCurrencyFlow(int currency, int amount, int itemType, const char* label)
{
    if (itemType == -1 || amount == 0)
        return;
    CMetricsMgr* metrics = CMetricsMgr::GetInstance();
    if (metrics == nullptr)
        return;
    SGameMetricDataCurrencyFlow record(currency, amount, itemType, label != nullptr ? label : "");
    metrics->Signal(record);
}

bool IsPowerupCategory(int category)
{
    return category >= 4 && category <= 7;
}
} // namespace

// Has to name every event of TEvents: one added to the struct but left out here would keep its
// listeners after the others are cleared.
void CGamePlayerData::TEvents::Clear()
{
    playerChanged.Clear();
    levelUp.Clear();
    packRemoved.Clear();
    packAdded.Clear();
    itemsRemoved.Clear();
    itemsAdded.Clear();
    cardAdded.Clear();
    teamSelected.Clear();
    offersClosed.Clear();
    cardChanged.Clear();
    cardInjured.Clear();
    cardHealed.Clear();
    cardRenamed.Clear();
    teamModifiersChanged.Clear();
}

CGamePlayerData* CGamePlayerData::GetLocalPlayerData()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

CCityData* CGamePlayerData::_City() const
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetCityData() : nullptr;
}

void CGamePlayerData::_CheckRootQuests()
{
    CCityData* city = _City();
    if (CQuestMgrData* quests = city != nullptr ? city->GetQuestMgrData() : nullptr)
        quests->CheckRootQuests();
}

void CGamePlayerData::_UpdateActiveQuests(int kind)
{
    CCityData* city = _City();
    if (CQuestMgrData* quests = city != nullptr ? city->GetQuestMgrData() : nullptr)
        quests->UpdateActiveQuest(kind, nullptr, false);
}

void CGamePlayerData::_MarkAssociationPopularity()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    if (CAssociationMgrData* association = world != nullptr ? world->GetAssociationMgrData() : nullptr)
        association->MarkPopularityChanged();
}

void CGamePlayerData::_UpdatePublicMembers()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    CSharedProfileData* profile = mgr != nullptr ? mgr->GetSharedProfile() : nullptr;
    if (profile == nullptr)
        return;
    // The profile gets the new member count first, because the ranking's popularity is then
    // calculated from that profile.
    profile->UpdateMembers(m_members);
    if (CRankingEntity* ranking = mgr->GetRankingEntity())
        ranking->UpdatePopularity(profile->CalcPopularity());
}

// --- Counters -------------------------------------------------------------------------------

int CGamePlayerData::_AddClamped(int& counter, int amount)
{
    // Summed in 64 bits so that neither end can wrap. A counter of 30 changed by -50 becomes 0 and
    // reports -30, the amount really taken.
    const long long sum = static_cast<long long>(counter) + amount;
    const int next = static_cast<int>(std::min<long long>(INT_MAX, std::max<long long>(0, sum)));
    const int applied = next - counter;
    counter = next;
    return applied;
}

int* CGamePlayerData::_Counter(int itemId)
{
    return const_cast<int*>(static_cast<const CGamePlayerData*>(this)->_Counter(itemId));
}

// The single mapping from item id to counter field. Null tells callers that the id is not a
// counter and has to be looked up in the locker. The level is listed so that it can be read like
// any other amount, although _ApplyCounter refuses to change it.
const int* CGamePlayerData::_Counter(int itemId) const
{
    switch (itemId)
    {
    case CItemDef::eItemCoins:
        return &m_coins;
    case CItemDef::eItemPremium:
        return &m_premium;
    case CItemDef::eItemTickets:
        return &m_tickets;
    case CItemDef::eItemFans:
        return &m_fans;
    case CItemDef::eItemMembers:
        return &m_members;
    case CItemDef::eItemXP:
        return &m_xp;
    case CItemDef::eItemPrestige:
        return &m_prestige;
    case CItemDef::eItemTravelPoints:
        return &m_travelPoints;
    case CItemDef::eItemLeaguePoints:
        return &m_leaguePoints;
    case eItemLevel:
        return &m_level;
    default:
        return nullptr;
    }
}

int CGamePlayerData::_ApplyCounter(int itemId, int amount, int analyticsItemType, const char* label)
{
    switch (itemId)
    {
    case CItemDef::eItemCoins:
    {
        const int applied = _AddClamped(m_coins, amount);
        SignalCurrencyFlow(CMetricsMgr::eCurrencyCoins, applied, analyticsItemType, label);
        return applied;
    }
    case CItemDef::eItemPremium:
    {
        // The applied amount, not the requested one, feeds metrics and statistics: taking 80 from
        // a balance of 50 records 50 spent.
        const int applied = _AddClamped(m_premium, amount);
        SignalCurrencyFlow(CMetricsMgr::eCurrencyDiamonds, applied, analyticsItemType, label);
        if (applied < 0)
            m_stats.gemsSpent += -applied;
        else
            m_stats.gemsObtained += applied;
        // Must follow the statistics update, since the rank is computed from gemsSpent and
        // gemsObtained.
        UpdatePremiumRank();
        return applied;
    }
    case CItemDef::eItemTickets:
        return _AddClamped(m_tickets, amount);
    case CItemDef::eItemXP:
        return _AddClamped(m_xp, amount);
    case CItemDef::eItemTravelPoints:
        return _AddClamped(m_travelPoints, amount);
    case CItemDef::eItemFans:
    {
        const int applied = _AddClamped(m_fans, amount);
        // Members are a subset of fans, so losing fans can take members along: with 90 members, a
        // fall from 100 to 80 fans leaves 80 members.
        m_members = std::min(m_members, m_fans);
        return applied;
    }
    case CItemDef::eItemMembers:
    {
        const int before = m_members;
        const long long sum = static_cast<long long>(m_members) + amount;
        // Members stay between 0 and the number of fans. With 100 fans and 95 members, adding 10
        // gives 100 and returns 5.
        m_members = static_cast<int>(std::max<long long>(0, std::min<long long>(sum, m_fans)));
        _UpdatePublicMembers();
        _MarkAssociationPopularity();
        return m_members - before;
    }
    case CItemDef::eItemPrestige:
    {
        const int applied = _AddClamped(m_prestige, amount);
        CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
        if (CSharedProfileData* profile = mgr != nullptr ? mgr->GetSharedProfile() : nullptr)
            profile->UpdatePrestige(m_prestige);
        _MarkAssociationPopularity();
        return applied;
    }
    case CItemDef::eItemLeaguePoints:
    {
        // _AddLeaguePoints applies its own rule and returns nothing, so the real change is
        // measured from the values before and after.
        const int before = m_leaguePoints;
        _AddLeaguePoints(amount);
        return m_leaguePoints - before;
    }
    default:
        // The level changes only through AddXp.
        return 0;
    }
}

// Keeps the locker's rule that no entry holds 0 or less by erasing an entry that would fall that
// far. With 3 held, a change of -5 erases the entry and returns -3; removing something not held
// returns 0.
int CGamePlayerData::_ChangeLocker(TLocker& locker, int category, int id, int amount)
{
    std::map<int, int>& entries = locker[category];
    auto it = entries.find(id);
    const int before = it != entries.end() ? it->second : 0;
    const long long sum = static_cast<long long>(before) + amount;
    if (sum <= 0)
    {
        if (it != entries.end())
            entries.erase(it);
        return -before;
    }
    const int next = static_cast<int>(std::min<long long>(INT_MAX, sum));
    entries[id] = next;
    return next - before;
}

void CGamePlayerData::_FireItemEvents(const CItemDef* def, int itemId, int applied)
{
    if (applied == 0)
        return;
    // The event lives on the stack and listeners receive its address, so they must copy whatever
    // they need later.
    TItemEventData event;
    event.itemDef = def;
    if (applied < 0)
    {
        event.amount = -applied;
        ms_PlayerEvent.itemsRemoved(&event);
    }
    else
    {
        event.amount = applied;
        ms_PlayerEvent.itemsAdded(&event);
        // Only gains are added, so this total counts what was received over time and does not fall
        // when items are spent.
        int& total = m_accumItems[itemId];
        total = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(total) + applied));
    }
    ms_PlayerEvent.playerChanged(this);
}

// The id decides the route. Packs announce themselves through the pack events and return early;
// the other routes end in _FireItemEvents, which stays silent when nothing changed, as for an item
// that is neither applied nor storable.
void CGamePlayerData::AddItems(int itemId, int amount, int analyticsItemType, const char* analyticsLabel)
{
    if (amount == 0)
        return;
    const bool isCounter = _Counter(itemId) != nullptr;
    // Events and totals report what actually changed, never more than was there to remove.
    int applied = isCounter ? _ApplyCounter(itemId, amount, analyticsItemType, analyticsLabel) : 0;
    const CGameContentMgr* content = Content();
    const CItemDef* def = content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr;
    // A counter has already been changed by now; without a definition only its event and running
    // total are left out.
    if (def == nullptr)
        return;
    const auto* pack = def->IsItemPack() ? dynamic_cast<const CShopPackDef*>(def) : nullptr;
    if (pack != nullptr && !isCounter)
    {
        if (amount < 0)
        {
            // Taking packs away removes at most the packs held.
            const auto held = [this, pack]()
            {
                const std::map<int, int>* packs = GetLockerPacksByCategory(pack->GetCategory());
                const std::map<int, int>* items = GetLockerItemsByCategory(pack->GetCategory());
                int n = 0;
                if (packs != nullptr && packs->count(pack->GetID()) != 0)
                    n += packs->at(pack->GetID());
                if (items != nullptr && items->count(pack->GetID()) != 0)
                    n += items->at(pack->GetID());
                return n;
            };
            // Limiting the rounds to the held amount keeps RemovePack from warning and firing for
            // packs that are not there. Asked to take 5 with 2 in the pack locker and 1 in the
            // item locker, it runs 3 times. The negation is done in 64 bits because the lowest int
            // has no positive counterpart.
            for (int i = std::min(-static_cast<long long>(amount), static_cast<long long>(held())); i > 0; --i)
                RemovePack(pack);
            return;
        }
        // Comes before UsePack, which ends by removing one pack from the locker; a pack not kept
        // as such passes through the locker and is gone after its round.
        AddPack(pack, amount);
        if (!pack->IsKeptAsPack())
        {
            for (int i = 0; i < amount; ++i)
                UsePack(pack, nullptr, nullptr);
        }
        return;
    }
    if (!isCounter)
    {
        const auto* powerup = dynamic_cast<const CPowerupDef*>(def);
        const CModifierDef* modifier = powerup != nullptr ? powerup->GetModifierDef() : nullptr;
        if (modifier != nullptr && modifier->GetKind() == 1)
        {
            // Applied at once, one unit at a time; a power-up cannot be taken back.
            if (amount > 0)
            {
                // ApplyPowerup takes no amount, hence one call for each unit.
                for (int i = 0; i < amount; ++i)
                    ApplyPowerup(powerup);
                applied = amount;
            }
        }
        else if (def->IsStorable())
        {
            if (IsPowerupCategory(def->GetCategory()) && amount > 0)
            {
                if (CGamePlayer* player = CGamePlayer::GetInstance())
                    player->AddPowerupNewAmount(itemId, amount);
            }
            applied = _ChangeLocker(m_lockerItems, def->GetCategory(), itemId, amount);
        }
    }
    _FireItemEvents(def, itemId, applied);
}

int CGamePlayerData::GetItemAmount(int itemId) const
{
    // Counters are answered first, so they can be read even when the game content is not
    // available.
    if (const int* counter = _Counter(itemId))
        return *counter;
    const CGameContentMgr* content = Content();
    return GetItemAmount(content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr);
}

int CGamePlayerData::GetItemAmount(const CItemDef* def) const
{
    if (def == nullptr)
        return 0;
    if (const int* counter = _Counter(def->GetID()))
        return *counter;
    // A pack lies among the category's packs even when the category holds items too.
    for (const std::map<int, int>* entries :
         {GetLockerItemsByCategory(def->GetCategory()), GetLockerPacksByCategory(def->GetCategory())})
    {
        // The default iterator only gives the conditional a value of the right type; it must not
        // be compared or read unless entries is set.
        const auto it = entries != nullptr ? entries->find(def->GetID()) : std::map<int, int>::const_iterator();
        if (entries != nullptr && it != entries->end())
            return it->second;
    }
    return 0;
}

// Looks in the item locker alone, without counters or packs. An unknown id counts as 0 held, so an
// amount of 0 passes even then.
bool CGamePlayerData::HasEnoughItems(int itemId, int amount) const
{
    const CGameContentMgr* content = Content();
    const CItemDef* def = content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr;
    int held = 0;
    if (def != nullptr)
    {
        const std::map<int, int>* entries = GetLockerItemsByCategory(def->GetCategory());
        auto it = entries != nullptr ? entries->find(itemId) : std::map<int, int>::const_iterator();
        if (entries != nullptr && it != entries->end())
            held = it->second;
    }
    return held >= amount;
}

int CGamePlayerData::GetCategoryItemAmount(int category) const
{
    const std::map<int, int>* entries = GetLockerItemsByCategory(category);
    int sum = 0;
    if (entries != nullptr)
    {
        for (const auto& entry : *entries)
            sum += entry.second;
    }
    return sum;
}

const std::map<int, int>* CGamePlayerData::GetLockerItemsByCategory(int category) const
{
    auto it = m_lockerItems.find(category);
    return it != m_lockerItems.end() ? &it->second : nullptr;
}

const std::map<int, int>* CGamePlayerData::GetLockerPacksByCategory(int category) const
{
    auto it = m_lockerPacks.find(category);
    return it != m_lockerPacks.end() ? &it->second : nullptr;
}

// --- Packs ------------------------------------------------------------------------------------

void CGamePlayerData::AddPack(const CShopPackDef* pack, int amount)
{
    if (pack == nullptr)
        return;
    // This total is kept apart from the locker and does not fall when packs are opened or removed.
    int& total = m_accumPacks[pack->GetID()];
    total = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(total) + amount));
    _ChangeLocker(m_lockerPacks, pack->GetCategory(), pack->GetID(), amount);
    TPackEventData event;
    event.packDef = pack;
    event.amount = amount;
    ms_PlayerEvent.packAdded(&event);
}

int CGamePlayerData::GetLockerPackAmount(const CShopPackDef* pack) const
{
    if (pack == nullptr)
        return 0;
    // Searches in the same order as RemovePack, pack locker first, and answers from the first one
    // that has an entry.
    for (const TLocker* locker : {&m_lockerPacks, &m_lockerItems})
    {
        const auto category = locker->find(pack->GetCategory());
        if (category == locker->end())
            continue;
        const auto entry = category->second.find(pack->GetID());
        if (entry != category->second.end())
            return entry->second;
    }
    return 0;
}

void CGamePlayerData::RemovePack(const CShopPackDef* pack)
{
    if (pack == nullptr)
        return;
    bool removed = false;
    // Takes one unit from one locker: the break keeps a pack present in both from losing two.
    for (TLocker* locker : {&m_lockerPacks, &m_lockerItems})
    {
        auto category = locker->find(pack->GetCategory());
        if (category == locker->end())
            continue;
        auto entry = category->second.find(pack->GetID());
        if (entry == category->second.end())
            continue;
        // The last unit erases the entry rather than leaving a 0 behind, as the locker rule
        // demands.
        if (entry->second >= 2)
            --entry->second;
        else
            category->second.erase(entry);
        removed = true;
        break;
    }
    if (!removed)
        VexaLogger("WARN", "CGamePlayerData::RemovePack - there is no pack to remove");
    TPackEventData event;
    event.packDef = pack;
    event.amount = 1;
    ms_PlayerEvent.packRemoved(&event);
}

// Gives the contents first and removes the pack last. The output maps are added to, not reset, so
// a caller can collect several packs in one map; they record what the pack states, even where a
// counter's limit let less through.
void CGamePlayerData::UsePack(const CShopPackDef* pack, std::map<int, int>* fixedOut, std::map<int, int>* extraOut)
{
    if (pack == nullptr)
        return;
    // The check precedes the increment, so a refused call leaves the depth unchanged. Nested packs
    // open at depths 0 to 7; the ninth is refused, and because RemovePack is not reached it stays
    // in the locker.
    if (g_packDepth >= kMaxPackDepth)
    {
        VexaLogger("ERROR", "CGamePlayerData::UsePack: pack %d opens packs more than %d deep; not opened",
                   pack->GetID(), kMaxPackDepth);
        return;
    }
    ++g_packDepth;
    const auto* box = dynamic_cast<const CSafetyBoxDef*>(pack);
    // Both the type and the category must match; a box filed under another category is treated as
    // a plain pack with one object and a quantity.
    if (box != nullptr && pack->GetCategory() == CItemDef::eCategorySafetyBoxes)
    {
        const char* label = box->GetLabel().c_str();
        for (const CSafetyBoxDef::SPack& item : box->GetItems())
        {
            AddItems(item.itemId, item.amount, CMetricsMgr::eItemSafetyboxes, label);
            if (fixedOut != nullptr)
                (*fixedOut)[item.itemId] += item.amount;
        }
        for (const CSafetyBoxDef::SPack& item : box->DrawExtraItems())
        {
            AddItems(item.itemId, item.amount, CMetricsMgr::eItemSafetyboxes, label);
            if (extraOut != nullptr)
                (*extraOut)[item.itemId] += item.amount;
        }
    }
    else
    {
        AddItems(pack->GetObjectId(), pack->GetQuantity(), CMetricsMgr::eItemMisc, "SHOP PACK");
        if (fixedOut != nullptr)
            (*fixedOut)[pack->GetObjectId()] += pack->GetQuantity();
    }
    // Lowered before RemovePack, so listeners of the removal event that open another pack start
    // from the outer depth.
    --g_packDepth;
    RemovePack(pack);
}

// Writes the fields directly, so no events, metrics or running totals follow; the pack locker and
// the other counters keep their values.
void CGamePlayerData::RemoveAllItems()
{
    m_coins = 0;
    m_tickets = 0;
    m_lockerItems.clear();
}

// --- Level ------------------------------------------------------------------------------------

void CGamePlayerData::AddXp(int amount)
{
    // Listeners of the item events raised in here still see the old level, because the level is
    // raised only afterwards.
    AddItems(CItemDef::eItemXP, amount, -1, "");
    const CGameContentMgr* content = Content();
    const CLevelDef* next = content != nullptr ? content->GetLevelDefByLvl(m_level + 1) : nullptr;
    // No definition for the next level means the top is reached: experience keeps growing but the
    // level stays.
    if (next == nullptr)
    {
        ms_PlayerEvent.playerChanged(this);
        return;
    }
    const int old = m_level;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    CSharedProfileData* profile = mgr != nullptr ? mgr->GetSharedProfile() : nullptr;
    // One gain can pass several levels. If level 2 needs 100 and level 3 needs 250, going from 90
    // to 290 at level 1 ends at level 3. m_previousLevel keeps the level held before the gain,
    // here 1, and not the one just below.
    while (next != nullptr && m_xp >= next->GetExp())
    {
        ++m_level;
        m_previousLevel = old;
        if (profile != nullptr)
            profile->UpdateLevel(m_level);
        next = content->GetLevelDefByLvl(m_level + 1);
    }
    // Called once per gain, however many levels were passed.
    if (m_level != old)
        _OnLevelsGained();
    ms_PlayerEvent.playerChanged(this);
}

void CGamePlayerData::_OnLevelsGained()
{
    // The sponsor is updated before the event, so levelUp listeners find it already adjusted to
    // the new level.
    m_sponsor.OnLevelUp();
    ms_PlayerEvent.levelUp(this);
    _CheckRootQuests();
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
    {
        SGameMetricDataLevelUp record(m_level);
        metrics->Signal(record);
    }
}

// Pulls experience back into the range of the current level, leaving the level itself alone. For a
// level running from 100 to 250, a value of 40 becomes 101 and 300 becomes 249. At the last level
// there is no upper bound.
void CGamePlayerData::_FixLevelXP()
{
    const CGameContentMgr* content = Content();
    const CLevelDef* current = content != nullptr ? content->GetLevelDefByLvl(m_level) : nullptr;
    if (current == nullptr)
        return;
    const CLevelDef* next = content->GetLevelDefByLvl(m_level + 1);
    if (m_xp < current->GetExp())
        m_xp = current->GetExp() + 1;
    else if (next != nullptr && m_xp > next->GetExp())
        m_xp = next->GetExp() - 1;
}

// Progress within the current level as a fraction: at 175 between 100 and 250 it is 75 / 150 =
// 0.5. The last level, or two levels with equal thresholds, yields 1, which also avoids a division
// by zero.
float CGamePlayerData::GetXpPercentage() const
{
    const CGameContentMgr* content = Content();
    const CLevelDef* current = content != nullptr ? content->GetLevelDefByLvl(m_level) : nullptr;
    const CLevelDef* next = content != nullptr ? content->GetLevelDefByLvl(m_level + 1) : nullptr;
    if (next == nullptr)
        return 1.0f;
    const int base = current != nullptr ? current->GetExp() : 0;
    const int span = next->GetExp() - base;
    return span != 0 ? static_cast<float>(m_xp - base) / static_cast<float>(span) : 1.0f;
}

void CGamePlayerData::AddPrestige(int amount)
{
    if (amount > 0)
    {
        const TBonus bonus = CalcPrestigeGainBonus();
        // Only gains earn the bonus, and the percentage applies to the original amount: 50 with 5
        // absolute and 10 percent gives 50 + 5 + 5 = 60. Integer division drops fractions, so 10
        // percent of 9 adds nothing.
        amount = amount + bonus.absolute + amount * bonus.percent / 100;
    }
    AddItems(CItemDef::eItemPrestige, amount, -1, "");
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    CSharedProfileData* profile = mgr != nullptr ? mgr->GetSharedProfile() : nullptr;
    if (profile == nullptr)
        return;
    profile->UpdatePrestige(m_prestige);
    if (CRankingEntity* ranking = mgr->GetRankingEntity())
        ranking->UpdatePopularity(profile->CalcPopularity());
}

// --- Tickets ----------------------------------------------------------------------------------

void CGamePlayerData::AddTickets(int amount)
{
    const CPlayerDef* def = GetPlayerDef();
    const int period = def != nullptr ? static_cast<int>(def->ticketGenTime) : 3600;
    // The timer starts only when the count falls from full to below the maximum; further spending
    // must not restart a running wait. The test reads the old count, so it has to come before
    // AddItems.
    if (m_tickets >= m_maxTickets && static_cast<long long>(m_tickets) + amount < m_maxTickets)
        m_nextTicketTS = CDataServices::Now() + period;
    AddItems(CItemDef::eItemTickets, amount, -1, "");
}

int CGamePlayerData::GetTicketGenTimeLeft() const
{
    if (m_tickets >= m_maxTickets)
        return -1;
    return std::max(0, m_nextTicketTS - CDataServices::Now());
}

void CGamePlayerData::GenerateTickets()
{
    const CPlayerDef* def = GetPlayerDef();
    const int period = def != nullptr ? static_cast<int>(def->ticketGenTime) : 3600;
    // Each round adds one ticket, so the loop ends at the maximum.
    for (int guard = m_maxTickets; m_tickets < m_maxTickets && guard > 0; --guard)
    {
        // Any value but 0 ends the catch-up: -1 for a full stock, a positive number while the next
        // ticket is still pending.
        if (GetTicketGenTimeLeft() != 0)
            return;
        AddTickets(1);
        // Advances from the previous due time, not from now, so that time spent away counts. With
        // a period of 3600 and a due time 7300 seconds past, three tickets are added and the next
        // is due in 3500 seconds, provided the maximum allows it.
        m_nextTicketTS += period;
    }
}

void CGamePlayerData::SetMaxTickets(int maximum)
{
    // The maximum only ever grows here; a smaller or equal value changes nothing, not even the
    // timer.
    if (maximum <= m_maxTickets)
        return;
    m_maxTickets = maximum;
    // Raising the maximum also fills the stock up to it; a stock already above it is left as it
    // is.
    if (m_tickets < maximum)
        m_tickets = maximum;
    const CPlayerDef* def = GetPlayerDef();
    m_nextTicketTS = CDataServices::Now() + (def != nullptr ? static_cast<int>(def->ticketGenTime) : 3600);
}

// --- Spender rank -----------------------------------------------------------------------------

void CGamePlayerData::RefundPremiumCoins(int amount)
{
    if (amount <= 0)
        return;
    // AddPremiumCoins books the refund as premium obtained, so the old figure is kept and put back
    // below. With 500 obtained and 200 spent, a refund of 50 leaves 500 obtained and 150 spent.
    const int obtained = m_stats.gemsObtained;
    const int before = m_premium;
    AddPremiumCoins(amount, -1, "");
    // Measured from the balance, because the counter's upper limit may have let through less than
    // the amount asked for.
    const int refunded = m_premium - before;
    m_stats.gemsObtained = obtained;
    m_stats.gemsSpent = std::max(0, m_stats.gemsSpent - refunded);
    // The rank set during AddPremiumCoins was based on the inflated figure and must be computed
    // again from the restored ones.
    UpdatePremiumRank();
}

void CGamePlayerData::UpdatePremiumRank()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    const std::string universe = mgr != nullptr ? mgr->GetUniverse() : std::string();
    // Outside the "PRO" environment, or in the test universe, the player gets a fixed rank
    // whatever was spent.
    if (CGlobalConfig::GetInstance()->GetLocalConfig().m_environment != "PRO" || universe == CMainData::kTestUniverse)
        m_premiumRank = CPlayerDef::eDevelopez;
    else
    {
        const CPlayerDef::SPRankParams thresholds;
        const int obtained = m_stats.gemsObtained;
        const int spent = m_stats.gemsSpent;
        // Tested before the thresholds, because it overrides them: with 200 obtained, 1201 spent
        // gives the top rank while 1200 does not. The 64-bit sum keeps the added 1000 from
        // overflowing.
        if (static_cast<long long>(spent) > static_cast<long long>(obtained) + 1000)
            m_premiumRank = CPlayerDef::eKraken;
        else if (obtained < thresholds.planctonMaxGems)
            m_premiumRank = CPlayerDef::ePlancton;
        else if (obtained < thresholds.minnowMaxGems)
            m_premiumRank = CPlayerDef::eMinnow;
        else if (obtained < thresholds.dolphinMaxGems)
            m_premiumRank = CPlayerDef::eDolphin;
        else if (obtained < thresholds.whaleMaxGems)
            m_premiumRank = CPlayerDef::eWhale;
        else
            m_premiumRank = CPlayerDef::eKraken;
    }
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->SetPRankDimension(CPlayerDef::GetPremiumRankLabel(m_premiumRank));
}
