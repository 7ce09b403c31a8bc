/*
 * Keeps one building of the city: its plot, level, construction state, tasks and, for a shop, the
 * coins it earns over time. The tasks come from the content definitions at Init or from the save,
 * with CheckOnLoad adding those a save lacks; the building owns them and deletes them on End or
 * before a reload. Changes of level, and the start of an upgrade or demolition, are announced
 * through the events of CCityData. Income is worked out from the time since m_rewardTS, so
 * whatever moves that stamp decides which minutes are paid.
 */
#include "data/BuildingData.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/GamePlayerData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <climits>
#include <cjson/cJSON.h>
#include <cmath>

CBuildingData::~CBuildingData()
{
    CBuildingData::End();
}

bool CBuildingData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // Tasks of an earlier Init go first, as the definitions below create a full new set.
    _DeleteTasks();
    const TBuildingInitInfo* building = dynamic_cast<const TBuildingInitInfo*>(&info);
    m_plot = building != nullptr ? building->plot : 0;
    m_level = 0;
    m_state = eStateNone;
    m_rewardRemainder = 0.0f;
    m_rewardTS = CityServices::Now();
    if (const CGameContentMgr* content = CityServices::Content())
    {
        for (const CTaskDef* def : content->GetTaskDefsByBuilding(GetDefID()))
            _AddTask(def->GetID());
    }
    return IsInitialised();
}

void CBuildingData::End()
{
    _DeleteTasks();
    CGameObjectData::End();
}

void CBuildingData::_DeleteTasks()
{
    for (auto& entry : m_tasks)
        delete entry.second;
    m_tasks.clear();
}

void CBuildingData::_AddTask(int taskDefId)
{
    // The new task is created before the old one is touched, so a failed creation keeps what was
    // there. For a new id the map gives a null pointer, which delete accepts.
    CTaskData* task = CTaskData::CreateAndInit(CTaskData::TTaskInitInfo(taskDefId, false, GetDataID()));
    if (task == nullptr)
        return;
    task->SetOuterBuilding(this);
    delete m_tasks[taskDefId];
    m_tasks[taskDefId] = task;
}

bool CBuildingData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("slot", m_plot);
    handler.SaveProperty("level", m_level);
    handler.SaveProperty("rewardTS", m_rewardTS);
    handler.SaveProperty("rewardRemaind", m_rewardRemainder);
    // The finished state is left out of the save; LoadFromSnapshot reads a missing state as built,
    // so the two defaults must stay the same.
    if (m_state != eStateBuilt)
        handler.SaveProperty("state", static_cast<int>(m_state));
    CDataSnapshot::CArrayItemHandler tasks = handler.SaveInnerArray("tasks", nullptr);
    for (const auto& entry : m_tasks)
        tasks.SaveElement(*entry.second);
    return true;
}

bool CBuildingData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Tasks are deleted before the snapshot is examined, so even an empty one leaves the building
    // without them.
    _DeleteTasks();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    using namespace DataReader;
    m_plot = ReadInt(handler, "slot", 0);
    m_level = std::max(0, ReadInt(handler, "level", 0));
    m_rewardTS = ReadInt(handler, "rewardTS", 0);
    // The remainder is a fraction of a coin: anything else a damaged save holds is dropped.
    const float remainder = ReadFloat(handler, "rewardRemaind", 0.0f);
    // Written so that NaN also fails the test: 0.4 is kept, while 1.5, -0.2 and NaN become 0.
    m_rewardRemainder = remainder >= 0.0f && remainder < 1.0f ? remainder : 0.0f;
    const int state = ReadInt(handler, "state", eStateBuilt);
    m_state = state >= eStateNone && state <= eStateDemolished ? static_cast<EConstructionState>(state) : eStateBuilt;

    const cJSON* tasks = cJSON_GetObjectItem(handler.GetNode(), "tasks");
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(tasks))
    {
        if (!cJSON_IsObject(element))
            continue;
        const CDataSnapshot::CObjectItemHandler item = HandlerOf(element);
        // Only task records are made here, whatever type a damaged save names.
        CTaskData* task = CTaskData::NewOfObjectType(ReadInt(item, "OBJTYPE", -1));
        if (task != nullptr)
            task->LoadFromSnapshot(item);
        // The first record of a definition wins and a later duplicate is dropped; replacing the
        // entry in the map would lose the pointer to the first task.
        if (task == nullptr || !task->IsInitialised() || m_tasks.count(task->GetDefID()) != 0)
        {
            VexaLogger("WARN", "CBuildingData:: a saved task of building %d is dropped", m_dataID);
            delete task;
            continue;
        }
        task->SetOuterBuilding(this);
        m_tasks[task->GetDefID()] = task;
    }
    // Pays for the time since the save, so it has to follow the reading of level, stamp and
    // remainder, which all enter the sum.
    GivePeriodicReward();
    if (GetBuildingType() == eTypeStadium)
        _FixMaxTickets();
    return loaded;
}

// --- Queries ----------------------------------------------------------------------------------

const CBuildingDef* CBuildingData::GetBuildingDef() const
{
    return dynamic_cast<const CBuildingDef*>(GetDef());
}

int CBuildingData::GetBuildingType() const
{
    const CBuildingDef* def = GetBuildingDef();
    return def != nullptr ? def->GetType() : -1;
}

CTaskData* CBuildingData::GetTaskDataById(int taskDefId) const
{
    auto found = m_tasks.find(taskDefId);
    return found != m_tasks.end() ? found->second : nullptr;
}

// Returns the first match and, if a list is given, appends every match to it without clearing it.
// Null means none was found.
CTaskData* CBuildingData::FindTaskDatasByType(CTaskDef::ETaskType type, std::vector<CTaskData*>* out) const
{
    CTaskData* first = nullptr;
    for (const auto& entry : m_tasks)
    {
        if (entry.second->GetTaskType() != type)
            continue;
        if (first == nullptr)
            first = entry.second;
        if (out != nullptr)
            out->push_back(entry.second);
    }
    return first;
}

// A finish time above 0 marks a task as running. If several of the type run, the last one in the
// order of m_tasks is returned.
CTaskData* CBuildingData::FindActiveTaskByType(CTaskDef::ETaskType type) const
{
    CTaskData* last = nullptr;
    for (const auto& entry : m_tasks)
    {
        if (entry.second->GetTaskType() == type && entry.second->GetFinishTS() > 0)
            last = entry.second;
    }
    return last;
}

// Construction is left out on purpose of the test: a building that is only being built or upgraded
// counts as having no active task.
bool CBuildingData::HasActiveTask() const
{
    for (const auto& entry : m_tasks)
    {
        if (entry.second->GetFinishTS() > 0 && entry.second->GetTaskType() != CTaskDef::eTaskConstruction)
            return true;
    }
    return false;
}

bool CBuildingData::CanBeUpgraded(bool premium) const
{
    const CGameContentMgr* content = CityServices::Content();
    const CGamePlayerData* player = CityServices::Player();
    if (content == nullptr || player == nullptr)
        return false;
    const std::vector<const CTaskDef*> defs =
        content->GetTaskDefsByBuildingAndType(GetDefID(), CTaskDef::eTaskConstruction);
    // Only the first construction definition is consulted; the player's data decides from it and
    // the current level.
    return !defs.empty() && player->CanConstruction(defs.front(), m_level, premium);
}

bool CBuildingData::CanDemolish(bool useItem) const
{
    const CBuildingDef* def = GetBuildingDef();
    if (def == nullptr || !def->IsDestructible())
        return false;
    // Without the item, being destructible is enough. With it, the player must hold at least one;
    // nothing is spent here.
    if (!useItem)
        return true;
    const CGamePlayerData* player = CityServices::Player();
    return player != nullptr && player->GetItemAmount(kDemolitionItem) >= 1;
}

int CBuildingData::GetMoneyPerMinute() const
{
    const CBuildingDef* def = GetBuildingDef();
    if (def == nullptr || def->GetNumLevels() == 0)
        return 0;
    // A level beyond the table uses its last row: level 7 with five rows reads index 4.
    return def->GetMoneyPerMinute(std::min(m_level, def->GetNumLevels() - 1));
}

int CBuildingData::GetProductionPerHour() const
{
    return GetMoneyPerMinute() * 60;
}

float CBuildingData::_MembersMultiplier() const
{
    const CBuildingDef* def = GetBuildingDef();
    const CPlayerDef* playerDef = CityServices::PlayerDef();
    const CGamePlayerData* player = CityServices::Player();
    if (def == nullptr || def->GetNumLevels() == 0 || playerDef == nullptr || player == nullptr ||
        playerDef->optimalSupporters == 0)
        return 0.0f;
    const float members = static_cast<float>(player->GetItemAmount(CItemDef::eItemMembers));
    // The arctangent makes extra members count for less and less. At the optimal number it gives
    // about 0.785 times the level's multiplier, and it never reaches 1.571 times. An optimum of 0
    // was turned away above, as it would divide by zero.
    return def->GetMoneyMultiplier(std::min(m_level, def->GetNumLevels() - 1)) *
           std::atan(members / static_cast<float>(playerDef->optimalSupporters));
}

float CBuildingData::GetMembersPeriodicMultiplierReward() const
{
    const CPlayerDef* playerDef = CityServices::PlayerDef();
    const float share = playerDef != nullptr ? playerDef->intervalMembersReward : 0.6f;
    // The multiplier is split in two parts that add up to the whole: with a share of 0.6, 40% is
    // paid over time here and 60% belongs to GetMembersActiveMultiplierReward. Both must use the
    // same fallback share.
    return _MembersMultiplier() * (1.0f - share);
}

float CBuildingData::GetMembersActiveMultiplierReward() const
{
    const CPlayerDef* playerDef = CityServices::PlayerDef();
    const float share = playerDef != nullptr ? playerDef->intervalMembersReward : 0.6f;
    return _MembersMultiplier() * share;
}

float CBuildingData::GetMembersPeriodicReward() const
{
    // For example, 10 coins a minute, a members multiplier of 0.5 and a share of 0.6 give 10 * 0.5
    // * 0.4 = 2 more coins a minute.
    return static_cast<float>(GetMoneyPerMinute()) * GetMembersPeriodicMultiplierReward();
}

// --- Changes ----------------------------------------------------------------------------------

void CBuildingData::SetConstructionState(EConstructionState state)
{
    // Stored before the event, so listeners already see the new state. Only the start of an
    // upgrade or a demolition is announced; other states change silently.
    m_state = state;
    if (state == eStateUpgrading || state == eStateDemolishing)
        CCityData::ms_events.eOnBuildingStateChanged(this);
}

void CBuildingData::IncUpgradeLevel()
{
    ++m_level;
    // Income is counted from the upgrade on, so earlier minutes are never paid at the new level's
    // rate.
    m_rewardTS = CityServices::Now();
    if (GetBuildingType() == eTypeStadium)
    {
        if (CGamePlayerData* player = CityServices::Player())
            player->SetMaxTickets(player->GetMaxTickets() + 1);
    }
    CCityData::ms_events.eOnBuildingLevelUp(this);
}

void CBuildingData::StartDemolishing(bool premium)
{
    CTaskData* task = FindTaskDatasByType(CTaskDef::eTaskDemolition, nullptr);
    CTaskMgrData* tasks = CityServices::TaskMgrData();
    // Without a demolition task or a task manager nothing starts, and the caller is not told.
    if (task == nullptr || tasks == nullptr)
        return;
    tasks->InitTask(task, new CTaskData::TStartInfo(task->GetDataID(), premium));
}

void CBuildingData::Demolish()
{
    if (CCityData* city = CityServices::City())
        city->RemoveBuilding(this);
}

int CBuildingData::GivePeriodicReward()
{
    if (GetBuildingType() != eTypeShop)
        return 0;
    const int now = CityServices::Now();
    // A stamp in the future (a clock that went back) pays nothing rather than taking coins.
    const float minutes = std::max(0.0f, static_cast<float>(now - m_rewardTS) / 60.0f);
    // Moved to now before the payment, so the same minutes cannot be paid by a second call.
    m_rewardTS = now;
    const CPlayerDef* playerDef = CityServices::PlayerDef();
    CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
        return 0;
    // At most shopRewardMaxDays of absence are paid, at 1440 minutes a day: with 2 days the limit
    // is 2880 minutes. Without a player definition the limit is 0 and no time counts.
    const float cap = static_cast<float>(playerDef != nullptr ? playerDef->shopRewardMaxDays : 0) * 1440.0f;
    const float used = minutes <= cap ? minutes : cap;
    float amount = used * (static_cast<float>(GetMoneyPerMinute()) + GetMembersPeriodicReward());
    amount = player->ApplyShopBonusModifiers(amount);
    // Fractions are carried over instead of being lost. An amount of 12.7 with a remainder of 0.5
    // makes 1.2, so the amount grows to 13.7, 13 coins are paid and 0.2 is kept.
    const float fraction = amount - std::floor(amount) + m_rewardRemainder;
    if (fraction >= 1.0f)
    {
        amount += 1.0f;
        m_rewardRemainder = fraction - 1.0f;
    }
    else
        m_rewardRemainder = fraction;
    // Range-checked before the conversion: a huge table value pays the most an int holds.
    const int coins = amount >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(amount);
    if (coins != 0)
        player->AddCoins(coins, 7, "PASSIVE");
    return coins;
}

void CBuildingData::CheckOnLoad()
{
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr)
        return;
    // Adds tasks for definitions the save did not contain; tasks already present keep their
    // progress.
    for (const CTaskDef* def : content->GetTaskDefsByBuilding(GetDefID()))
    {
        if (m_tasks.count(def->GetID()) == 0)
            _AddTask(def->GetID());
    }
}

void CBuildingData::_FixMaxTickets()
{
    CGamePlayerData* player = CityServices::Player();
    const CPlayerDef* playerDef = CityServices::PlayerDef();
    if (player == nullptr || playerDef == nullptr)
        return;
    const int initTickets =
        playerDef->initTickets > static_cast<unsigned>(INT_MAX) ? 0 : static_cast<int>(playerDef->initTickets);
    // Only ever raises the maximum: with 5 initial tickets and level 3 it becomes at least 8, and
    // a higher value is kept.
    if (player->GetMaxTickets() < initTickets + m_level)
        player->SetMaxTickets(initTickets + m_level);
}
