// Whether the player may start a task and what it costs; the player's timed modifiers and
// permanent improvements, and the bonuses computed from them.
#include "content/GameContentMgr.h"
#include "data/ActiveModifiers.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "data/TeamData.h"
#include "system/MetricsMgr.h"

#include <algorithm>
#include <climits>
#include <map>

namespace
{
// The player's entries, then the squad's, that are running and pass the test.
template <typename TTest>
int AppendActive(const CGamePlayerData::TModifiers& player, const CTeamData* team, TTest test,
                 CGamePlayerData::TModifiers& out)
{
    const int now = CDataServices::Now();
    int count = 0;
    for (const CGamePlayerData::TModifiers* list : {&player, team != nullptr ? &team->GetActiveModifiers() : nullptr})
    {
        if (list == nullptr)
            continue;
        for (const CModifierDef::TActiveModifier& entry : *list)
        {
            // An entry whose definition is gone counts for nothing.
            if (entry.modifier != nullptr && entry.IsActive(now) && test(*entry.modifier))
            {
                out.push_back(entry);
                ++count;
            }
        }
    }
    return count;
}
} // namespace

// --- Task requisites --------------------------------------------------------------------------

bool CGamePlayerData::CheckTaskRequisites(const CTaskDef* def, int level, bool payWithPremium,
                                          const STaskCosts* costs) const
{
    if (def == nullptr || level < 0 || level >= def->GetNumLevels())
        return false;
    const STaskCosts& cost = costs != nullptr ? *costs : def->GetCosts(static_cast<unsigned>(level));
    const CTaskDef::SRequisites& requisites = def->GetRequisites(static_cast<unsigned>(level));
    if (payWithPremium)
        return m_premium >= cost.premium;
    if (m_coins < cost.coins || m_prestige < cost.prestige || m_level < requisites.playerLevelReq)
        return false;
    const CCityData* city = _City();
    if (requisites.buildingLevel > 0)
    {
        const CBuildingData* building = city != nullptr ? city->FindBuildingByDefId(def->GetBuildingID()) : nullptr;
        if (building == nullptr || building->GetLevel() < requisites.buildingLevel)
            return false;
    }
    // Buying takes the required items and the cost items alike, so both must be there, and an
    // item named in both must be there twice over.
    // Both lists are maps by item id: each id once with its two amounts (no allocation, the
    // hints check this every tick).
    for (const auto& item : requisites.itemsReqs)
    {
        const auto inCost = cost.items.find(item.first);
        const long long total = static_cast<long long>(item.second) + (inCost != cost.items.end() ? inCost->second : 0);
        if (!HasEnoughItems(item.first, static_cast<int>(std::min<long long>(INT_MAX, total))))
            return false;
    }
    for (const auto& item : cost.items)
    {
        if (requisites.itemsReqs.count(item.first) == 0 && !HasEnoughItems(item.first, item.second))
            return false;
    }
    for (const auto& tech : requisites.taskTechReqs)
    {
        if (city == nullptr ? tech.second > 0 : !city->CheckTech(tech.first, tech.second))
            return false;
    }
    return true;
}

bool CGamePlayerData::CanBuyTask(const CTaskData* task, bool payWithPremium, const STaskCosts* costs) const
{
    if (task == nullptr)
        return false;
    const CTaskDef* def = task->GetTaskDef();
    if (!CheckTaskRequisites(def, task->GetLevel(), payWithPremium, costs))
        return false;
    if (payWithPremium)
        return true;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    const CBuildingData* building =
        mgr != nullptr ? mgr->FindObjData<CBuildingData>(CDataServices::GetLoggedUserId(), task->GetBuildingDataID())
                       : nullptr;
    const int needed = def->GetRequisites(static_cast<unsigned>(task->GetLevel())).buildingLevel;
    return building != nullptr && building->GetLevel() >= needed;
}

bool CGamePlayerData::HaveLevelForTask(const CTaskDef* def, const CBuildingData* building) const
{
    if (def == nullptr || def->GetNumLevels() <= 0)
        return false;
    if (building != nullptr)
    {
        const CTaskData* task = building->GetTaskDataById(def->GetID());
        if (task != nullptr)
        {
            if (task->IsTopLevel())
                return true;
            const int level = std::max(0, std::min(task->GetLevel(), def->GetNumLevels() - 1));
            return m_level >= def->GetRequisites(static_cast<unsigned>(level)).playerLevelReq;
        }
    }
    return m_level >= def->GetRequisites(0).playerLevelReq;
}

void CGamePlayerData::BuyTask(const CTaskData* task, bool payWithPremium)
{
    const CTaskDef* def = task != nullptr ? task->GetTaskDef() : nullptr;
    const CTaskDef::SRequisites* required = task != nullptr ? task->GetRequisites() : nullptr;
    if (def == nullptr || required == nullptr)
        return;
    // The task's own costs: a training's are those of the card's step.
    const STaskCosts& costs = task->GetCosts();
    const CTaskDef::SRequisites& requisites = *required;
    const std::string label = def->GetMetricsItemID();
    if (payWithPremium)
    {
        AddPremiumCoins(-costs.premium, CMetricsMgr::eItemTask, label.c_str());
        return;
    }
    if (costs.coins != 0)
        AddCoins(-costs.coins, CMetricsMgr::eItemTask, label.c_str());
    AddPrestige(-costs.prestige);
    for (const auto& item : costs.items)
        RemoveItems(item.first, item.second);
    for (const auto& item : requisites.itemsReqs)
        RemoveItems(item.first, item.second);
}

// --- Modifiers --------------------------------------------------------------------------------

const CModifierDef::TActiveModifier* CGamePlayerData::GetActiveModifier(const CModifierDef* modifier) const
{
    if (modifier == nullptr)
        return nullptr;
    if (modifier->GetAmbit() == 0)
        return m_selectedTeam != nullptr ? m_selectedTeam->GetActiveModifier(modifier) : nullptr;
    for (auto it = m_activeModifiers.rbegin(); it != m_activeModifiers.rend(); ++it)
    {
        if (it->modifierId == modifier->GetID())
            return &*it;
    }
    return nullptr;
}

void CGamePlayerData::PurgeExpiredModifiers()
{
    const int now = CDataServices::Now();
    m_activeModifiers.erase(std::remove_if(m_activeModifiers.begin(), m_activeModifiers.end(),
                                           [now](const CModifierDef::TActiveModifier& m) { return !m.IsActive(now); }),
                            m_activeModifiers.end());
    if (m_selectedTeam != nullptr)
        m_selectedTeam->PurgeExpiredModifiers();
}

int CGamePlayerData::FindActiveModifiers(int ambit, TModifiers& out) const
{
    return AppendActive(m_activeModifiers, m_selectedTeam,
                        [ambit](const CModifierDef& m) { return m.GetAmbit() == ambit; }, out);
}

int CGamePlayerData::FindActiveModifiersWithProperty(int prop, TModifiers& out) const
{
    return AppendActive(m_activeModifiers, m_selectedTeam,
                        [prop](const CModifierDef& m) { return m.GetProperty() == prop; }, out);
}

int CGamePlayerData::FindGlobalActiveModifiers(TModifiers& out) const
{
    return FindActiveModifiersWithProperty(CModifierDef::ePropAllTasksTime, out);
}

namespace
{
// Each running shop modifier in turn, on the value the previous ones raised.
template <typename T> T ApplyShopBonuses(const CGamePlayerData& player, T value)
{
    CGamePlayerData::TModifiers shop;
    player.FindActiveModifiers(8, shop);
    for (const CModifierDef::TActiveModifier& entry : shop)
        value += entry.modifier->CalcBonus(value);
    return value;
}
} // namespace

int CGamePlayerData::ApplyShopBonusModifiers(int value) const
{
    return ApplyShopBonuses(*this, value);
}

float CGamePlayerData::ApplyShopBonusModifiers(float value) const
{
    return ApplyShopBonuses(*this, value);
}

CGamePlayerData::TBonus CGamePlayerData::CalcInstantPropertyBonus(int prop) const
{
    TBonus bonus;
    TModifiers running;
    FindActiveModifiersWithProperty(prop, running);
    for (const CModifierDef::TActiveModifier& entry : running)
    {
        if (entry.modifier->GetModifierType() == CModifierDef::eTypePercentage)
            bonus.percent += entry.modifier->GetValue();
        else
            bonus.absolute += entry.modifier->GetValue();
    }
    const TBonus improvement = GetImprovement(prop);
    bonus.absolute += improvement.absolute;
    bonus.percent += improvement.percent;
    return bonus;
}

CGamePlayerData::TBonus CGamePlayerData::GetImprovement(int prop) const
{
    auto it = m_improvements.find(prop);
    return it != m_improvements.end() ? it->second : TBonus();
}

void CGamePlayerData::ApplyImprovement(const CModifierDef* modifier)
{
    if (modifier == nullptr)
        return;
    TBonus& bonus = m_improvements[modifier->GetProperty()];
    if (modifier->GetModifierType() == CModifierDef::eTypeAbsolute)
        bonus.absolute += modifier->GetValue();
    else
        bonus.percent += modifier->GetValue();
}

void CGamePlayerData::ApplyPowerup(const CPowerupDef* powerup)
{
    const CModifierDef* modifier = powerup != nullptr ? powerup->GetModifierDef() : nullptr;
    if (modifier == nullptr)
        return;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    if (modifier->GetAmbit() == 0)
    {
        if (m_selectedTeam == nullptr)
            return;
        m_selectedTeam->ApplyPowerup(powerup);
        if (CSharedTeamData* team = mgr != nullptr ? mgr->GetSharedTeam() : nullptr)
            team->UpdateTeamData(m_selectedTeam);
        return;
    }
    const int now = CDataServices::Now();
    ActiveModifiers::Apply(m_activeModifiers, *powerup, now);
    CCityData* city = _City();
    if (CTaskMgrData* tasks = city != nullptr ? city->GetTaskMgrData() : nullptr)
        tasks->ApplyPowerup(modifier, now, powerup->GetDuration());
}
