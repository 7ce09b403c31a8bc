/*
 * Runs one building's live behaviour on top of its stored record. Init reads the record and starts
 * the tick; after that, two chains of asynchronous commands can run. In a shop, Tick counts down
 * and sends a reward command whose answer arrives in OnCommandReady. In a scouting building, a
 * level-up event leads through OnCreateBuilding, OnPlayerModified and OnSearchTaskCreated, each
 * step starting once the one before has answered. Both chains attach their callbacks through
 * _Await, and End detaches those still pending, so End has to run before the object goes away.
 */
#include "logic/Building.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/TaskData.h"
#include "data/TaskKinds.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "logic/commands/GameCmdTasks.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

namespace
{
// Analytics of the free scouting's coins.
const int kFreeTaskItemType = 13;
const char* const kFreeTaskLabel = "FREE TASK";

// Gives null for a null object as well as for one that is not a command result, so a caller needs
// a single test after its own cast.
const CGameCommand::TCmdResultBase* ResultOf(CVexaLatentObject* latent)
{
    auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
    return result != nullptr ? result->GetResult() : nullptr;
}
} // namespace

// The definition comes from the record, so a null record hands the base a null definition too.
CBuilding::TInitInfo::TInitInfo(CBuildingData* record, CCity* owner)
    : CGameObject::TInitInfoBase(record != nullptr ? record->GetDef() : nullptr, record), city(owner)
{
}

CBuilding::~CBuilding()
{
    // Once the base destructor runs, a virtual call no longer reaches this class's End, so the
    // delegates and the event link are dropped here.
    CBuilding::End();
}

float CBuilding::_NewCountdown()
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    // Without a randomizer the middle of the range is used, and the timer still works.
    return random != nullptr ? random->RandomFloat(30.0f, 70.0f) : 50.0f;
}

bool CBuilding::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // A caller may pass the plain base info; m_city then stays null and _City falls back to the
    // world's city.
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_city = own != nullptr ? own->city : nullptr;
    EnableTick(true);
    m_levelUpLink.Link(CCityData::ms_events.eOnBuildingLevelUp, this, &CBuilding::OnUpgradeFinishCB);
    m_rewardCountdown = _NewCountdown();
    m_freeCoins = 0;
    m_freeTaskID = -1;
    m_currentTrainingTask = nullptr;
    if (const CBuildingData* record = GetBuildingData())
    {
        std::vector<CTaskData*> trainings;
        record->FindTaskDatasByType(CTaskDef::eTaskTraining, &trainings);
        // A running training wins over one that merely holds a card, so this pass goes first and
        // stops at the first running task.
        for (CTaskData* task : trainings)
            if (task != nullptr && task->IsRunning())
            {
                m_currentTrainingTask = dynamic_cast<CTrainingTaskData*>(task);
                break;
            }
        // Else the one that still holds the camp's card (a finished step keeps it).
        for (CTaskData* task : trainings)
        {
            auto* training = dynamic_cast<CTrainingTaskData*>(task);
            // The null test keeps the first match: with nothing running and cards in the second
            // and third trainings, the second is chosen.
            if (m_currentTrainingTask == nullptr && training != nullptr && training->GetTrainCardData() != nullptr)
                m_currentTrainingTask = training;
        }
    }
    return IsInitialised();
}

void CBuilding::End()
{
    // A command may still be pending when the building ends; its answer would otherwise call a
    // method of an ended or deleted object.
    for (CVexaLatentObject* result : m_pending)
        result->RemoveOnReadyDelegatesOf(this);
    m_pending.clear();
    m_levelUpLink.Unlink();
    m_currentTrainingTask = nullptr;
    CGameObject::End();
}

void CBuilding::_Await(CVexaLatentObject* result, void (CBuilding::*fn)(CVexaLatentObject*))
{
    // A result that is already done is not listed: its delegate can run inside AddOnReadyDelegate,
    // which leaves nothing for End to detach.
    if (result->IsPending())
        m_pending.push_back(result);
    result->AddOnReadyDelegate(this, fn);
}

void CBuilding::_Answered(CVexaLatentObject* result)
{
    // Does nothing for a result that was done before _Await saw it, since that one was not listed.
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), result), m_pending.end());
}

CCity* CBuilding::_City() const
{
    return m_city != nullptr ? m_city : CCity::GetInstance();
}

CBuildingData* CBuilding::GetBuildingData() const
{
    return dynamic_cast<CBuildingData*>(GetData());
}

const CBuildingDef* CBuilding::GetBuildingDef() const
{
    const CBuildingData* data = GetBuildingData();
    return data != nullptr ? data->GetBuildingDef() : nullptr;
}

bool CBuilding::IsDemolished() const
{
    const CBuildingData* data = GetBuildingData();
    // A building without a record counts as not demolished.
    return data != nullptr && data->GetConstructionState() == CBuildingData::eStateDemolished;
}

std::vector<const CTaskDef*> CBuilding::GetTaskDefs() const
{
    const CGameContentMgr* content = CityServices::Content();
    const CBuildingData* data = GetBuildingData();
    return content != nullptr && data != nullptr ? content->GetTaskDefsByBuilding(data->GetDefID())
                                                 : std::vector<const CTaskDef*>();
}

std::string CBuilding::_LevelText(bool description, bool metric) const
{
    const CBuildingDef* def = GetBuildingDef();
    const CBuildingData* data = GetBuildingData();
    if (def == nullptr || def->GetNumLevels() == 0)
        return std::string();
    // The level is used as an index, so a record past the last defined level shows the last text:
    // level 5 with 3 levels gives index 2. The data needs no null test, because the definition was
    // reached through it.
    const int level = std::min(data->GetLevel(), def->GetNumLevels() - 1);
    const std::string id = description ? def->GetUpgradeDesc(level) : def->GetUpgradeName(level);
    return metric ? CityServices::LocalizeMetric(id) : CityServices::Localize(id);
}

std::string CBuilding::GetBuildingName() const
{
    return _LevelText(false, false);
}

std::string CBuilding::GetBuildingDesc() const
{
    return _LevelText(true, false);
}

std::string CBuilding::GetMetricBuildingName() const
{
    return _LevelText(false, true);
}

// --- Passive income ---------------------------------------------------------------------------

void CBuilding::Tick()
{
    CCity* city = _City();
    const CBuildingData* data = GetBuildingData();
    // This return comes before the countdown is reduced, so a shop's timer stands still while a
    // payout is pending in the city.
    if (city == nullptr || data == nullptr || city->IsRewardPending() ||
        data->GetBuildingType() != CBuildingData::eTypeShop)
        return;
    // One unit goes per tick: a countdown of 30.5 is at 0.5 after 30 ticks and runs out on the
    // 31st.
    m_rewardCountdown -= 1.0f;
    if (m_rewardCountdown > 0.0f)
        return;
    CGameCmdGiveReward::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    info.buildingDataID = data->GetDataID();
    // Built just to ask whether a payout is possible, then deleted without being run; RunCommand
    // gets the same info for the real one.
    CGameCmdGiveReward* probe = CGameCommand::CreateAndInit<CGameCmdGiveReward>(info);
    const bool can = probe->CanExecute();
    delete probe;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (can && commands != nullptr)
    {
        // Set first: a result that is ready at once clears it again in its delegate.
        city->SetRewardPending(true);
        _Await(commands->RunCommand<CGameCmdGiveReward>(info), &CBuilding::OnCommandReady);
    }
    // Drawn even when the payout was refused, so a shop that cannot pay asks again after a whole
    // new wait and not on the next tick.
    m_rewardCountdown = _NewCountdown();
}

void CBuilding::OnCommandReady(CVexaLatentObject* latent)
{
    _Answered(latent);
    CCity* city = _City();
    const auto* result = dynamic_cast<const CGameCmdGiveReward::TCmdResult*>(ResultOf(latent));
    // A failed command and a result of another type both count as zero coins, which leads to the
    // release of the flag below.
    const int coins = latent != nullptr && latent->IsSucceeded() && result != nullptr ? result->coins : 0;
    if (coins > 0)
    {
        // The flag stays set until the city screen's coin animation ends; with no screen
        // listening nobody would clear it, and every shop would wait for ever.
        if (!m_eOnReward.IsEmpty())
        {
            m_eOnReward(&coins);
            return;
        }
    }
    // Reached when nothing was paid or nobody listens; the shops' countdowns can then go on.
    if (city != nullptr)
        city->SetRewardPending(false);
}

// --- Free first scouting ----------------------------------------------------------------------

void CBuilding::OnUpgradeFinishCB(const CBuildingData* building)
{
    // The event is shared by all buildings, so the record's address picks out this one. Level 1
    // limits the gift to the first construction; later upgrades pass by.
    if (building != nullptr && building == GetBuildingData() && building->GetLevel() == 1)
        OnCreateBuilding();
}

void CBuilding::OnCreateBuilding()
{
    CBuildingData* data = GetBuildingData();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (data == nullptr || commands == nullptr || data->GetBuildingType() != CBuildingData::eTypeScouting)
        return;
    const CTaskData* search = data->FindTaskDatasByType(CTaskDef::eTaskCardSearch, nullptr);
    if (search == nullptr)
        return;
    // The task's ID and price are kept in members because the later steps run in callbacks, after
    // this method has returned.
    m_freeTaskID = search->GetDataID();
    m_freeCoins = search->GetCosts().coins;
    CGameCmdModifyPlayer::TInitInfo info;
    info.coins = m_freeCoins;
    info.metricItemType = kFreeTaskItemType;
    info.label = kFreeTaskLabel;
    _Await(commands->RunCommand<CGameCmdModifyPlayer>(info), &CBuilding::OnPlayerModified);
}

void CBuilding::OnPlayerModified(CVexaLatentObject* latent)
{
    _Answered(latent);
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (latent == nullptr || !latent->IsSucceeded() || commands == nullptr)
    {
        // Nothing was granted: the chain stops here.
        VexaLogger("WARN", "CBuilding:: the free scouting's coins were not granted");
        // Zero marks that there is nothing to take back.
        m_freeCoins = 0;
        return;
    }
    CGameCmdInitTask::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = true;
    // The task is named by the ID stored in OnCreateBuilding.
    info.startInfo.reset(new CTaskData::TStartInfo(m_freeTaskID, false));
    _Await(commands->RunCommand<CGameCmdInitTask>(info), &CBuilding::OnSearchTaskCreated);
}

void CBuilding::OnSearchTaskCreated(CVexaLatentObject* latent)
{
    _Answered(latent);
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (latent == nullptr || !latent->IsSucceeded() || commands == nullptr)
    {
        VexaLogger("WARN", "CBuilding:: the free scouting did not start; its coins are taken back");
        _GiveBackFreeCoins();
        return;
    }
    // The scouting was paid with the granted coins: from here on it is the player's.
    m_freeCoins = 0;
    // The started scouting is finished straight away. No delegate is attached, so the chain ends
    // with this command.
    CGameCmdFinishTask::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    info.taskDataID = m_freeTaskID;
    commands->RunCommand<CGameCmdFinishTask>(info);
}

void CBuilding::_GiveBackFreeCoins()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (m_freeCoins == 0 || commands == nullptr)
        return;
    CGameCmdModifyPlayer::TInitInfo info;
    // The same amount with the sign turned: a grant of 200 is taken back as -200, under the same
    // analytics type and label.
    info.coins = -m_freeCoins;
    info.metricItemType = kFreeTaskItemType;
    info.label = kFreeTaskLabel;
    // Cleared before the command runs, so a second call stops at the zero test and cannot take the
    // coins twice.
    m_freeCoins = 0;
    commands->RunCommand<CGameCmdModifyPlayer>(info);
}
