/*
 * Creates task records of the right kind, runs them, saves and loads them, and builds their texts.
 * Fixed values come from the definition through the level index; the run's own state is two
 * stamps, the acceleration and the bonus map. Start writes that state, AddAccelTime and
 * ApplyPowerup add to it, and the timing getters work out the real end from it when asked. Finish
 * pays the rewards before it clears the run and calls the kind's hooks, while Abort clears the run
 * and lets the kind undo its start.
 */
#include "data/TaskData.h"

#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/TaskKinds.h"
#include "data/TaskMgrData.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cjson/cJSON.h>

namespace
{
// GetCosts returns a reference, so its fallback must outlive the call; a local object there would
// leave the caller with a dangling reference.
const STaskCosts kNoCosts;

const char* const kNotPercentage = "Modificador no porcentual de reduccion de tiempo de tarea";

// The player statistic a finished run of the type raises; null for types 0-4.
int* StatisticOf(SPlayerStats& stats, int type)
{
    // The result points into the caller's stats, so Finish can raise the counter in place without
    // knowing which one it is.
    switch (type)
    {
    case CTaskDef::eTaskShop:
        return &stats.shopTks;
    case CTaskDef::eTaskCardSearch:
        return &stats.pSearch;
    case CTaskDef::eTaskCardHire:
        return &stats.pPromo;
    case CTaskDef::eTaskTraining:
        return &stats.pTrain;
    case CTaskDef::eTaskMarketing:
        return &stats.marketTks;
    case CTaskDef::eTaskCommunication:
        return &stats.commTks;
    case CTaskDef::eTaskTravel:
        return &stats.travels;
    default:
        return nullptr;
    }
}

// The task-name text of a type, built with the localiser given (game texts or analytics texts).
template <typename TLocalize> std::string TaskName(int type, int level, TLocalize localize)
{
    // Levels count from 0 but are shown from 1, so a research at level 2 reads as level 3.
    // Construction at level 0 is a new building and gets a text without a level. Types with no
    // case give an empty string.
    switch (type)
    {
    case CTaskDef::eTaskConstruction:
        if (level > 0)
            return localize("##IDS_REQ_BAR_UPGRADE_BUILDING##", std::string()) + " " +
                   localize("##IDS_BUILD_LVL##", std::to_string(level + 1));
        return localize("##IDS_REQ_BAR_BUILDING##", std::string());
    case CTaskDef::eTaskDemolition:
    case CTaskDef::eTaskDemolitionNow:
        return localize("##IDS_BUILD_SMASH##", std::string());
    case CTaskDef::eTaskResearch:
        return localize("##IDS_REQ_BAR_TEC##", std::string()) + " " +
               localize("##IDS_BUILD_LVL##", std::to_string(level + 1));
    case CTaskDef::eTaskShop:
        return localize("##IDS_REQ_BAR_SHOP_TASK##", std::string());
    case CTaskDef::eTaskCardSearch:
        return localize("##IDS_REQ_BAR_SEARCH##", std::string());
    case CTaskDef::eTaskCardHire:
        return localize("##IDS_REQ_BAR_SIGN##", std::string());
    case CTaskDef::eTaskMarketing:
    case CTaskDef::eTaskCommunication:
        return localize("##IDS_REQ_BAR_PARTNER_TASK##", std::string());
    default:
        return std::string();
    }
}
} // namespace

// --- Start infos ------------------------------------------------------------------------------

bool CTaskData::TStartInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (handler.IsEmpty())
        return false;
    // The task id is written even at its default, while premium is left out when false; the
    // loader's defaults of -1 and false have to stay in step with this.
    handler.SaveProperty("taskID", taskID);
    if (premium)
        handler.SaveProperty("premium", premium);
    return true;
}

bool CTaskData::TStartInfo::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (handler.IsEmpty())
        return false;
    taskID = DataReader::ReadInt(handler, "taskID", -1);
    premium = DataReader::ReadBool(handler, "premium", false);
    return true;
}

// --- Creation ---------------------------------------------------------------------------------

CTaskData* CTaskData::CreateAndInit(const TTaskInitInfo& info)
{
    // The cast gives null both for an unknown id and for a definition that is not a task
    // definition, so one test covers both.
    const CTaskDef* def = dynamic_cast<const CTaskDef*>(CDataServices::FindDefinition(info.defID));
    if (def == nullptr)
        return nullptr;
    CTaskData* task = nullptr;
    // Six definition types share the generic kind, and both demolition types share one kind; what
    // tells them apart afterwards is the definition's type, not the class. A new definition type
    // needs a case here, or creation returns null.
    switch (def->GetType())
    {
    case CTaskDef::eTaskConstruction:
        task = new CConstructionTaskData();
        break;
    case CTaskDef::eTaskDemolition:
    case CTaskDef::eTaskDemolitionNow:
        task = new CDemolishTaskData();
        break;
    case CTaskDef::eTaskNone:
    case CTaskDef::eTaskResearch:
    case CTaskDef::eTaskShop:
    case CTaskDef::eTaskMarketing:
    case CTaskDef::eTaskCommunication:
    case CTaskDef::eTaskTravel:
        task = new CGenericTaskData();
        break;
    case CTaskDef::eTaskCardHire:
        task = new CPromoteTaskData();
        break;
    case CTaskDef::eTaskCardSearch:
        task = new CSearchTaskData();
        break;
    case CTaskDef::eTaskTraining:
        task = new CTrainingTaskData();
        break;
    default:
        return nullptr;
    }
    // Init is virtual and must run on the finished object, since a call from the base constructor
    // would not reach a kind's override. The caller owns the returned task.
    task->Init(info);
    return task;
}

// Takes storable object types, which are a different numbering from the definition types in
// CreateAndInit. Init is not called, so the caller has to fill the object, and also owns it.
CTaskData* CTaskData::NewOfObjectType(int objectType)
{
    switch (objectType)
    {
    case 101:
        return new CConstructionTaskData();
    case 102:
        return new CDemolishTaskData();
    case 103:
        return new CGenericTaskData();
    case 104:
        return new CPromoteTaskData();
    case 105:
        return new CSearchTaskData();
    case 106:
        return new CTrainingTaskData();
    default:
        return nullptr;
    }
}

CTaskData::CTaskData(int objectType) : m_objectType(objectType)
{
    // A wrong type is only logged; the object is still built and reports -1 as its storable type.
    if (objectType == -1)
        VexaLogger("ERROR", "Invalid storable object type for task data");
}

CTaskData::~CTaskData()
{
    // While a base destructor runs, the derived part is already gone, so an override of End in a
    // kind is not reached from here. The qualified call makes that plain.
    CTaskData::End();
}

bool CTaskData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // An init info of another type gives null here instead of throwing, and the task then belongs
    // to no building (-1).
    const TTaskInitInfo* taskInfo = dynamic_cast<const TTaskInitInfo*>(&info);
    m_buildingDataID = taskInfo != nullptr ? taskInfo->buildingDataID : -1;
    m_level = 0;
    m_premium = false;
    // Clearing the stamps is what makes the task idle, because IsRunning looks at the finish stamp
    // alone.
    _ResetRun();
    m_outerBuilding = nullptr;
    return IsInitialised();
}

void CTaskData::End()
{
    m_outerBuilding = nullptr;
    m_bonuses.clear();
    CGameObjectData::End();
}

// --- Snapshot ---------------------------------------------------------------------------------

bool CTaskData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Zero values are left out, which works because LoadFromSnapshot falls back to 0 for the same
    // keys.
    if (m_level != 0)
        handler.SaveProperty("level", m_level);
    if (m_startTS != 0)
        handler.SaveProperty("startTS", m_startTS);
    if (m_finishTS != 0)
        handler.SaveProperty("finishTS", m_finishTS);
    if (m_accelTime != 0)
        handler.SaveProperty("accelTime", m_accelTime);
    if (!m_bonuses.empty())
    {
        CDataSnapshot::CArrayItemHandler bonuses = handler.SaveInnerArray("bonuses", nullptr);
        for (const auto& entry : m_bonuses)
        {
            // The order is id, percent, span, whereas TModifierBonus declares span first. The
            // loader reads by position, so both sides must change together.
            const int values[3] = {entry.first, entry.second.percent, entry.second.span};
            bonuses.SaveInnerArray(cJSON_CreateIntArray(values, 3));
        }
    }
    return true;
}

bool CTaskData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    // The base result is kept and returned at the end, so a failed base load still fills the
    // task's fields when the handler has data.
    if (handler.IsEmpty())
        return false;
    using namespace DataReader;
    // A negative saved level is raised to 0 here; a level that is too high is kept and limited
    // later by GetLevelIndex.
    m_level = std::max(0, ReadInt(handler, "level", 0));
    m_startTS = ReadInt(handler, "startTS", 0);
    m_finishTS = ReadInt(handler, "finishTS", 0);
    m_accelTime = ReadInt(handler, "accelTime", 0);
    // The map is emptied first, so bonuses from before the load cannot mix with the saved ones.
    m_bonuses.clear();
    const cJSON* bonuses = cJSON_GetObjectItem(handler.GetNode(), "bonuses");
    if (bonuses != nullptr)
    {
        const cJSON* entry = nullptr;
        cJSON_ArrayForEach(entry, DataReader::AsArray(bonuses))
        {
            int id = -1;
            TModifierBonus bonus;
            ReadIntAt(entry, 0, id);
            ReadIntAt(entry, 1, bonus.percent);
            ReadIntAt(entry, 2, bonus.span);
            // Assignment rather than adding: if an id appears twice in the array, the later entry
            // wins.
            m_bonuses[id] = bonus;
        }
    }
    else
    {
        // The older form: one bonus of the player's modifiers (id 0) and one of the global ones (1).
        const int percent = ReadInt(handler, "modifierPercent", 0);
        const int globalPercent = ReadInt(handler, "globalModifierPercent", 0);
        // The braces follow the field order of TModifierBonus, span first and then percent. A
        // percentage of 0 or less makes no entry.
        if (percent > 0)
            m_bonuses[0] = TModifierBonus{ReadInt(handler, "baseTimeAcceleratedByModifier", 0), percent};
        if (globalPercent > 0)
            m_bonuses[1] = TModifierBonus{ReadInt(handler, "baseTimeAcceleratedByGlobalModifier", 0), globalPercent};
    }
    // The cached pointer may belong to the state before the load, so it is dropped and
    // GetOuterBuilding looks the building up again by its data id.
    m_outerBuilding = nullptr;
    m_premium = false;
    return loaded;
}

// --- Definition values ------------------------------------------------------------------------

const CTaskDef* CTaskData::GetTaskDef() const
{
    return dynamic_cast<const CTaskDef*>(GetDef());
}

int CTaskData::GetTaskType() const
{
    const CTaskDef* def = GetTaskDef();
    return def != nullptr ? def->GetType() : CTaskDef::eTaskInvalid;
}

bool CTaskData::IsMaxLvl() const
{
    // True when the level equals the number of entries, so nothing is left to run. With 3 entries
    // IsTopLevel holds from level 2 on, while this holds at level 3 only.
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && m_level == def->GetNumLevels();
}

bool CTaskData::IsTopLevel() const
{
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && m_level >= def->GetNumLevels() - 1;
}

int CTaskData::GetLevelIndex() const
{
    // At the last level the last entry repeats; a level beyond the entries (a save from a
    // longer table) reads the last one too instead of past the end.
    const CTaskDef* def = GetTaskDef();
    // With 3 entries, level 1 gives index 1 and level 3 gives 2. Without entries the result is
    // still 0, which is no valid index, so callers test GetNumLevels() > 0 before they use it.
    const int entries = def != nullptr ? def->GetNumLevels() : 0;
    return std::max(0, std::min(m_level, entries - 1));
}

const CTaskDef::SRequisites* CTaskData::GetRequisites() const
{
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && def->GetNumLevels() > 0 ? &def->GetRequisites(GetLevelIndex()) : nullptr;
}

const CTaskDef::SRewards* CTaskData::GetRewards() const
{
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && def->GetNumLevels() > 0 ? &def->GetRewards(GetLevelIndex()) : nullptr;
}

void CTaskData::IncUpgradeLevel()
{
    // There is no upper limit here; the level can reach the number of entries, and GetLevelIndex
    // keeps the lookups in range.
    const CTaskDef* def = GetTaskDef();
    if (def != nullptr && def->HasUpgrades())
        ++m_level;
}

const STaskCosts& CTaskData::GetCosts() const
{
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && def->GetNumLevels() > 0 ? def->GetCosts(GetLevelIndex()) : kNoCosts;
}

int CTaskData::GetDuration() const
{
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && def->GetNumLevels() > 0 ? def->GetDuration(GetLevelIndex()) : 0;
}

int CTaskData::CalcBonusedDuration() const
{
    // Depends on the definition and the level alone; the bonuses stored for a current run in
    // m_bonuses play no part.
    const CTaskDef* def = GetTaskDef();
    return def != nullptr && def->GetNumLevels() > 0 ? def->CalcBonusedDuration(GetLevelIndex()) : 0;
}

// --- Starting and finishing -------------------------------------------------------------------

bool CTaskData::CanStart(const TStartInfo* info) const
{
    if (IsRunning())
        return false;
    // A missing start info counts as a normal, non-premium start, here and in Start.
    const bool premium = info != nullptr && info->premium;
    // Only premium runs have an area for every type: the others need their type's area.
    if (!premium && !CTaskMgrData::HasAreaForType(GetTaskType()))
        return false;
    const CGamePlayerData* player = CityServices::Player();
    return player != nullptr && player->CanBuyTask(this, premium, nullptr);
}

void CTaskData::Start(const TStartInfo* info)
{
    // GetDuration is virtual, so a kind can supply its own length. The improvement is cut from it
    // before the stamps are set: 600 seconds with 10 percent plans a run of 540. It is therefore
    // part of the finish stamp, unlike the modifiers, which go into m_bonuses.
    int duration = GetDuration();
    const CTaskDef* def = GetTaskDef();
    const CTaskDef::TTimeBonus bonus =
        def != nullptr ? def->GetTimeBonus() : CTaskDef::TTimeBonus();
    const int percentage = bonus.improvement.second;
    if (percentage > 0)
        duration -= static_cast<int>(static_cast<float>(duration) * static_cast<float>(percentage) / 100.0f);

    // Old bonuses must go before the loop below, since it adds to the spans and would otherwise
    // continue from an earlier run.
    _ResetRun();
    m_startTS = CityServices::Now();
    m_finishTS = m_startTS + duration;
    m_premium = info != nullptr && info->premium;
    // A premium run replaces the planned finish with the instant length and records no bonuses, so
    // neither the improvement nor active modifiers change it.
    if (m_premium)
        m_finishTS = m_startTS + GetInstantDuration();
    else
    {
        for (const CModifierDef::TActiveModifier& active : bonus.modifiers)
        {
            const CModifierDef* modifier = active.modifier;
            if (modifier == nullptr)
                continue;
            if (modifier->GetModifierType() != CModifierDef::eTypePercentage)
                VexaLogger("WARN", "%s", kNotPercentage);
            // The entry is created with zeros when the id is new. If one modifier is active twice,
            // its spans add up under one id and the later percentage applies to the whole span.
            TModifierBonus& entry = m_bonuses[modifier->GetID()];
            entry.percent = modifier->GetValue();
            const long long end = active.start + active.duration;
            // Covers the run up to the modifier's end, or all of it. For a run from 1000 to 1540,
            // a modifier ending at 1200 covers 200 seconds, and one ending at 1600 covers 540. At
            // 50 percent these save 100 and 270 seconds.
            entry.span += end <= m_finishTS ? static_cast<int>(end - m_startTS) : duration;
        }
    }
    // Costs, the kind's start work and the event come after the stamps are set, so code called
    // from here on already sees the task as running.
    ApplyTaskCosts(m_premium);
    DoStartTask(info);
    CCityData::ms_events.eOnTaskStarted(this);
}

void CTaskData::ApplyTaskCosts(bool premium)
{
    if (CGamePlayerData* player = CityServices::Player())
        player->BuyTask(this, premium);
}

void CTaskData::Finish()
{
    // Rewards are read at the current level, so they must be given before DoFinishTask; if a kind
    // raises the level there, the next entry would be paid instead. Whether the time is up is not
    // checked here.
    GiveTaskRewards();
    // The run is cleared before the kind's hook and the event, so both see an idle task that can
    // be started again.
    _ResetRun();
    DoFinishTask();
    if (CGamePlayerData* player = CityServices::Player())
    {
        if (int* statistic = StatisticOf(player->GetStats(), GetTaskType()))
            ++*statistic;
    }
    // Listeners are told before DoTaskCleanup, so they still see what a kind drops in its cleanup.
    CCityData::ms_events.eOnTaskFinished(this);
    DoTaskCleanup();
}

void CTaskData::Abort()
{
    // What the start cost is not given back in this method; only DoTaskAbort can do more than
    // clear the run.
    _ResetRun();
    DoTaskAbort();
}

void CTaskData::_ResetRun()
{
    // m_premium is left alone, so it keeps the last run's value until the next Start sets it.
    m_startTS = 0;
    m_finishTS = 0;
    m_accelTime = 0;
    m_bonuses.clear();
}

// --- Timing -----------------------------------------------------------------------------------

int CTaskData::GetBonusReduction() const
{
    int reduction = 0;
    for (const auto& entry : m_bonuses)
        reduction += entry.second.Reduction();
    return reduction;
}

int CTaskData::GetFinishTimestamp() const
{
    return m_finishTS - m_accelTime - GetBonusReduction();
}

int CTaskData::GetTimeLeft() const
{
    // Without this test an idle task would return minus the current time, which looks like a run
    // long overdue.
    if (m_startTS == 0 && m_finishTS == 0)
        return 0;
    return GetFinishTimestamp() - CityServices::Now();
}

float CTaskData::GetProgressRatio() const
{
    if (m_startTS == 0 && m_finishTS == 0)
        return 0.0f;
    // Bonuses shorten the length, while acceleration counts as time already passed. With start
    // 1000, finish 1540, bonuses of 100 and acceleration of 40, the length is 440 and the ratio is
    // 1 at 1400, the same moment GetFinishTimestamp gives.
    const int length = m_finishTS - GetBonusReduction() - m_startTS;
    // A run whose bonuses leave it no time is complete.
    if (length <= 0)
        return 1.0f;
    return static_cast<float>(CityServices::Now() + m_accelTime - m_startTS) / static_cast<float>(length);
}

void CTaskData::AddAccelTime(int seconds)
{
    // The sum is not limited to the time left, so GetTimeLeft can turn negative and the progress
    // ratio can pass 1.
    m_accelTime += seconds;
    CCityData::ms_events.eOnTaskAccelerated(this);
}

void CTaskData::ApplyPowerup(const CModifierDef* modifier, int modifierStart, int modifierDuration)
{
    if (modifier == nullptr)
        return;
    if (modifier->GetModifierType() != CModifierDef::eTypePercentage)
    {
        VexaLogger("WARN", "%s", kNotPercentage);
        return;
    }
    const int end = modifierStart + modifierDuration;
    TModifierBonus& bonus = m_bonuses[modifier->GetID()];
    // The new percentage also applies to the span this modifier had already collected, and it is
    // set before the time left is read, so that value takes it into account.
    bonus.percent = modifier->GetValue();
    const int timeLeft = GetTimeLeft();
    int covered = timeLeft < end - m_startTS ? timeLeft : end - m_startTS;
    // Keeps the span of one modifier within the full duration, however often it is activated: with
    // a duration of 600 and 500 already covered, at most 100 more can be added.
    if (GetDuration() - bonus.span <= covered)
        covered = GetDuration() - bonus.span;
    // A run whose time is already up gains nothing (a negative cover would lengthen it).
    bonus.span += std::max(0, covered);
}

// --- Rewards ----------------------------------------------------------------------------------

int CTaskData::GetBaseCoinsReward() const
{
    const CTaskDef::SRewards* rewards = GetRewards();
    const int coins = rewards != nullptr ? rewards->coins : 0;
    const CGamePlayerData* player = CityServices::Player();
    const CGamePlayerData::TBonus bonus = player != nullptr ? player->CalcMoneyProdBonus() : CGamePlayerData::TBonus();
    // The percentage applies to the task's own coins and the absolute part is added on top: 200
    // coins with 15 percent and 10 absolute give 10 + 30 + 200 = 240.
    return bonus.absolute +
           static_cast<int>(static_cast<float>(bonus.percent) * static_cast<float>(coins) / 100.0f) + coins;
}

int CTaskData::GetMembersCoinsReward() const
{
    if (GetTaskType() != CTaskDef::eTaskShop)
        return 0;
    const CBuildingData* building = GetOuterBuilding();
    const float multiplier = building != nullptr ? building->GetMembersActiveMultiplierReward() : 0.0f;
    // The multiplier works on the coins after the player's bonus, so 240 with a multiplier of 0.5
    // adds 120. Without a building it is 0 and nothing is added.
    return static_cast<int>(static_cast<float>(GetBaseCoinsReward()) * multiplier);
}

void CTaskData::GiveTaskRewards()
{
    CGamePlayerData* player = CityServices::Player();
    const CTaskDef::SRewards* rewards = GetRewards();
    if (player == nullptr || rewards == nullptr)
        return;
    const int coins = GetTotalCoinsReward();
    // The amounts are tested against 0, not for being positive, so a negative reward would reach
    // the player too.
    if (coins != 0)
        player->AddCoins(coins, 7, "ACTIVE");
    if (rewards->XP != 0)
        player->AddXp(rewards->XP);
    if (rewards->members != 0)
        player->AddMembers(rewards->members);
    if (rewards->fans != 0)
        player->AddFans(rewards->fans);
    const CGameContentMgr* content = CityServices::Content();
    if (rewards->modId != -1 && content != nullptr)
    {
        if (const CModifierDef* modifier = content->GetModifierByID(rewards->modId))
            player->ApplyImprovement(modifier);
    }
    for (const CTaskDef::SRewards::SItem& item : rewards->items)
        player->AddItems(item.id, item.amount, 7, "ACTIVE");
}

// --- Owning building --------------------------------------------------------------------------

CBuildingData* CTaskData::GetOuterBuilding() const
{
    // A lookup that finds nothing leaves the pointer null and is repeated on the next call, so
    // asking before the building exists does no lasting harm.
    if (m_outerBuilding == nullptr && m_buildingDataID != -1)
    {
        if (CGameDataMgr* mgr = CGameDataMgr::GetInstance(this))
            m_outerBuilding = mgr->FindObjData<CBuildingData>(GetOwner(), m_buildingDataID);
    }
    return m_outerBuilding;
}

void CTaskData::SetOuterBuilding(CBuildingData* building)
{
    m_outerBuilding = building;
    // Id and pointer change together; a stale id would bring back the former building once the
    // cache is cleared.
    m_buildingDataID = building != nullptr ? building->GetDataID() : -1;
}

void CTaskData::SetBuildingDataID(int id)
{
    m_buildingDataID = id;
    m_outerBuilding = nullptr;
}

// --- Texts ------------------------------------------------------------------------------------

std::string CTaskData::_LevelText(int level)
{
    return CityServices::Localize("##IDS_BUILD_LVL##", std::to_string(level));
}

std::string CTaskData::GetTaskTitle() const
{
    const CTaskDef* def = GetTaskDef();
    if (def == nullptr)
        return std::string();
    std::string title = CityServices::Localize(def->GetDescription().title);
    if (def->GetType() == CTaskDef::eTaskResearch)
        title += " " + _LevelText(m_level);
    return title;
}

std::string CTaskData::GetDescriptionText() const
{
    const CTaskDef* def = GetTaskDef();
    if (def == nullptr)
        return std::string();
    const CTaskDef::SRewards* rewards = GetRewards();
    // -1 is formatted into the text for types without a number of their own and when the rewards
    // or the modifier are missing.
    int value = -1;
    switch (def->GetType())
    {
    case CTaskDef::eTaskResearch:
    {
        const CGameContentMgr* content = CityServices::Content();
        const CModifierDef* modifier =
            content != nullptr && rewards != nullptr ? content->GetModifierByID(rewards->modId) : nullptr;
        value = modifier != nullptr ? modifier->GetValue() : -1;
        break;
    }
    case CTaskDef::eTaskShop:
        value = GetTotalCoinsReward();
        break;
    case CTaskDef::eTaskMarketing:
    case CTaskDef::eTaskCommunication:
        value = rewards != nullptr ? rewards->members : -1;
        break;
    default:
        break;
    }
    return CityServices::Localize(def->GetDescription().description, Utils::FormatNumber(value, false));
}

std::string CTaskData::GetSummaryText() const
{
    const CTaskDef* def = GetTaskDef();
    if (def == nullptr)
        return std::string();
    const CTaskDef::SRewards* rewards = GetRewards();
    int value = -1;
    if (def->GetType() == CTaskDef::eTaskShop)
        value = GetTotalCoinsReward();
    else if (def->GetType() == CTaskDef::eTaskMarketing || def->GetType() == CTaskDef::eTaskCommunication)
        value = rewards != nullptr ? rewards->members : -1;
    return CityServices::Localize(def->GetDescription().summary, Utils::FormatNumber(value, false));
}

std::string CTaskData::GetTaskName() const
{
    // An empty argument marks a text without a placeholder value, which selects the one-argument
    // Localize.
    return TaskName(GetTaskType(), m_level,
                    [](const std::string& id, const std::string& arg)
                    { return arg.empty() ? CityServices::Localize(id) : CityServices::Localize(id, arg); });
}

std::string CTaskData::GetMetricTaskName() const
{
    // The analytics texts carry no arguments: the level is appended as a number.
    return TaskName(GetTaskType(), m_level,
                    [](const std::string& id, const std::string& arg)
                    { return CityServices::LocalizeMetric(id) + (arg.empty() ? std::string() : " " + arg); });
}

std::string CTaskData::GetProgressDesc() const
{
    const CTaskDef* def = GetTaskDef();
    if (def == nullptr)
        return std::string();
    const std::string title = CityServices::Localize(def->GetDescription().title);
    switch (def->GetType())
    {
    case CTaskDef::eTaskResearch:
        // Names the level being worked towards, one above the current one, whereas GetTaskTitle
        // shows the current level.
        return title + " " + _LevelText(m_level + 1);
    case CTaskDef::eTaskShop:
    case CTaskDef::eTaskMarketing:
    case CTaskDef::eTaskCommunication:
        return title;
    default:
        return std::string();
    }
}

std::string CTaskData::GetCompletedDesc() const
{
    const CTaskDef* def = GetTaskDef();
    if (def == nullptr)
        return std::string();
    const std::string title = CityServices::Localize(def->GetDescription().title);
    switch (def->GetType())
    {
    case CTaskDef::eTaskResearch:
        if (m_level == 0)
            return CityServices::Localize("##IDS_PROCANDNOT_TEXT_TEC_COMPLETE##", title) + ". ";
        return CityServices::Localize("##IDS_PROCANDNOT_TEXT_UPGRADING_T_COMPLETE##", title + " " + _LevelText(m_level));
    case CTaskDef::eTaskShop:
        return CityServices::Localize("##IDS_PROCANDNOT_TEXT_SHOPTASK_COMPLETE##");
    case CTaskDef::eTaskMarketing:
    case CTaskDef::eTaskCommunication:
        return CityServices::Localize("##IDS_PROCANDNOT_TEXT_MEMBERTASK_COMPLETE##");
    default:
        return std::string();
    }
}

std::string CTaskData::GetLastRewardsDesc() const
{
    const CTaskDef* def = GetTaskDef();
    if (def == nullptr || def->GetNumLevels() == 0)
        return std::string();
    // Picks the entry below the current level, the one just completed once the level has been
    // raised. With 3 entries, level 3 reads index 2, and level 0 stays at index 0.
    const int index = std::min(std::max(m_level - 1, 0), def->GetNumLevels() - 1);
    const CTaskDef::SRewards& rewards = def->GetRewards(index);
    std::vector<std::string> parts;
    if (rewards.fans >= 1)
        parts.push_back(CityServices::Localize("##IDS_RES_FAN##") + ": +" + std::to_string(rewards.fans));
    if (rewards.XP >= 1)
        parts.push_back(CityServices::Localize("##IDS_RES_EXP##") + ": +" + std::to_string(rewards.XP));
    if (rewards.coins > 0)
        parts.push_back(CityServices::Localize("##IDS_RES_MONEDA##") + ": +" + std::to_string(GetTotalCoinsReward()));
    if (rewards.members > 0)
        parts.push_back(CityServices::Localize("##IDS_RES_SOCIO##") + ": +" + std::to_string(rewards.members));
    if (rewards.modId > 0)
    {
        const CGameContentMgr* content = CityServices::Content();
        const CModifierDef* modifier = content != nullptr ? content->GetModifierByID(rewards.modId) : nullptr;
        const int value = modifier != nullptr ? modifier->GetValue() * index + 1 : index + 1;
        parts.push_back(CityServices::Localize("##IDS_TEC_IMPROV##") + " " + std::to_string(value) + "%");
    }
    std::string line;
    for (const std::string& part : parts)
        line += (line.empty() ? "" : ", ") + part;
    return line;
}
