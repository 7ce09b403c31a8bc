/*
 * Tracks quests, each with an amount, a goal and a state, where a subclass per quest kind decides
 * how the amount grows. Init resets the fields, then runs InitRequisite and OnCreated; a load
 * restores the saved fields and runs _LoadExtra before InitRequisite. Later events go through
 * Update, which calls the kind's UpdateAmount, reports a changed amount and lets CheckCompleted
 * close an active quest that has reached its goal. Some kinds add up event records, others recount
 * from statistics, buildings or cards, and some subtract a baseline taken at the start.
 */
#include "data/QuestData.h"

#include "content/CardDefs.h"
#include "content/ChampionshipDefs.h"
#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "content/TaskDefs.h"
#include "data/AchievementMgrData.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/GamePlayerData.h"
#include "data/QuestMgrData.h"
#include "data/TaskData.h"

#include <cjson/cJSON.h>

#include <cmath>

namespace
{
typedef CDataSnapshot::CObjectItemHandler THandler;

// "qType": "Now" 0, "Counter" 1.
const int kNow = 0;
// Counter quests draw on the running totals in SPlayerStats, while Now quests count what happens
// after they begin.
const int kCounter = 1;

CGamePlayerData* Player()
{
    return CityServices::Player();
}

const CGameContentMgr* Content()
{
    return CityServices::Content();
}

// Null when any link from the city to the challenges is missing, so callers have one pointer to
// test.
CChallengeMgrData* Challenges()
{
    CCityData* city = CityServices::City();
    CChampionshipMgrData* champs = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    return champs != nullptr ? champs->GetChallengeMgrData() : nullptr;
}

// With no player or no league the answer is -1, which lies below any required category from 0 up.
int LeagueCategory()
{
    const CGamePlayerData* player = Player();
    const CLeagueDef* league = player != nullptr ? player->GetLeagueDef() : nullptr;
    return league != nullptr ? league->GetLeagueType() : -1;
}

std::string CategoryLabel(int category)
{
    return CCardDef::GetCategoryLabel(category, true);
}

// The challenge episode of that "ord", or null.
const CChallengeEpisodeDef* EpisodeOfOrder(int order)
{
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->GetChallengeEpByOrder(order) : nullptr;
}
} // namespace

// --- CQuestData -------------------------------------------------------------------------------

const CGameObjectDef* CQuestData::_FindDefinition() const
{
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->FindDefinition<CQuestDef>(GetDefID()) : nullptr;
}

// Null both when no definition is found and when the one found is of another type.
const CQuestDef* CQuestData::GetQuestDef() const
{
    return dynamic_cast<const CQuestDef*>(GetDef());
}

// The pointer leads into the definition and is not a copy, so the methods fetch it anew on each
// call instead of storing it.
const CQuestDef::SRequisites* CQuestData::Req() const
{
    const CQuestDef* def = GetQuestDef();
    return def != nullptr ? &def->GetRequisites() : nullptr;
}

bool CQuestData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // Cleared before InitRequisite, because its overrides may already take an amount from the
    // statistics or complete the quest. OnCreated comes last so that a kind can replace that
    // start, as the match and loan quests do.
    m_reqText.clear();
    m_state = eStateActive;
    m_amount = 0;
    m_isNew = false;
    m_goal = 0;
    InitRequisite();
    OnCreated();
    return IsInitialised();
}

void CQuestData::InitRequisite()
{
    const CQuestDef::SRequisites* req = Req();
    m_goal = req != nullptr ? req->quantity : 0;
}

bool CQuestData::SaveToSnapshot(THandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Values equal to the loader's defaults are left out: a missing key reads back as active, not
    // new, or amount 0.
    if (m_state != eStateActive)
        handler.SaveProperty("state", m_state);
    if (m_isNew)
        handler.SaveProperty("new", 1);
    if (m_amount > 0)
        handler.SaveProperty("amount", m_amount);
    return true;
}

bool CQuestData::LoadFromSnapshot(const THandler& handler)
{
    // The base result is kept instead of returned at once: the fields below are filled even when
    // it is false, and it counts again in the final answer.
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    const int state = DataReader::ReadInt(handler, "state", 0);
    // A number outside the known states falls back to active instead of being kept.
    m_state = state >= eStateActive && state <= eStateCollected ? state : eStateActive;
    m_isNew = DataReader::ReadInt(handler, "new", 0) != 0;
    m_amount = std::max(0, DataReader::ReadInt(handler, "amount", 0));
    m_reqText.clear();
    // Must come before InitRequisite: a match quest needs its saved unlock order there, or it
    // would choose a new one from the current episode.
    _LoadExtra(handler);
    // A quest whose definition is gone stays uninitialised; the book drops it.
    if (GetQuestDef() == nullptr)
    {
        CGameObjectData::End();
        return false;
    }
    InitRequisite();
    return loaded && IsInitialised();
}

void CQuestData::Update(const SUpdateInfo* info)
{
    CCityData* city = CityServices::City();
    if (city == nullptr)
        return;
    const CQuestDef* def = GetQuestDef();
    // A daily quest moves only while its day is open; with no daily record, or once that record's
    // state is past eAllDone, the event is dropped.
    if (def != nullptr && def->GetFuncType() == CQuestDef::eFuncDaily)
    {
        const CQuestMgrData* book = city->GetQuestMgrData();
        const CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
        if (daily == nullptr || daily->GetState() > CDailyQuestData::eAllDone)
            return;
    }
    const int before = m_amount;
    UpdateAmount(info);
    // Raised before the completion check below, so a listener sees the new amount with the state
    // as UpdateAmount left it.
    if (m_amount != before)
        amountChanged(this);
    CheckCompleted();
}

void CQuestData::CheckCompleted()
{
    // The state moves only forward from active: a collected quest is not turned back to completed,
    // and a completed one stays so if its amount later falls.
    if (m_state == eStateActive && m_amount >= m_goal)
    {
        m_state = eStateCompleted;
        m_isNew = false;
    }
}

// Progress from 0 to the goal lowers the number by up to half the priority, rounded to the nearest
// whole. Priority 10 with 3 of 4 done gives 5 * 0.75 = 3.75, rounded to 4, so the result is 6.
int CQuestData::ListOrder(int priority, int amount, int goal)
{
    // A goal of 0 or less counts as done: no division by zero.
    const float ratio = goal > 0 ? static_cast<float>(amount) / static_cast<float>(goal) : 1.0f;
    const float moved = static_cast<float>(priority / 2) * ratio;
    return priority - static_cast<int>(std::floor(moved + 0.5f));
}

int CQuestData::GetListOrder() const
{
    const CQuestDef* def = GetQuestDef();
    return ListOrder(def != nullptr ? def->GetPriority() : 0, m_amount, m_goal);
}

// --- 1 tasks ----------------------------------------------------------------------------------

void CTaskQuestData::InitRequisite()
{
    // Sorts the quest into one of three kinds, tested in this order: 0 for a technology to bring
    // to a level, 1 for one given task, 2 for any task of a type. UpdateAmount and
    // GetRequisiteIcon go by m_subKind afterwards.
    m_iconFlag = true;
    m_countDisplay = true;
    m_taskDef = nullptr;
    const CQuestDef::SRequisites* req = Req();
    const CGameContentMgr* content = Content();
    if (req == nullptr)
        return;
    m_goal = req->quantity;
    if (req->techId != 0)
    {
        m_subKind = 0;
        m_countDisplay = false;
        // The goal is a level here and not a number of times, so it replaces the quantity set
        // above, and the count display is off.
        m_goal = req->lvl;
        m_taskDef = content != nullptr ? content->GetTaskDefByTechId(req->techId) : nullptr;
        m_amount = GetTaskLvl();
        if (m_taskDef != nullptr && m_taskDef->GetType() == 0)
            m_iconFlag = false;
    }
    else if (req->taskId != 0)
    {
        m_subKind = 1;
        m_taskDef = content != nullptr ? content->FindDefinition<CTaskDef>(req->taskId) : nullptr;
        // A task of type 0 is measured by the buildings in the city, any other type by its
        // statistic.
        if (m_taskDef != nullptr && m_taskDef->GetType() != 0)
            m_amount = _StatOfTaskType(m_taskDef->GetType());
        else if (m_taskDef != nullptr)
        {
            m_amount = GetBuildingCount();
            m_iconFlag = false;
        }
    }
    else
    {
        m_subKind = 2;
        m_amount = _StatOfTaskType(req->taskType);
    }
    InitialCheck();
    CheckCompleted();
}

// Gives a statistic for Counter quests alone. Otherwise, and for a type without a statistic here,
// it returns the present amount, so assigning the result changes nothing.
int CTaskQuestData::_StatOfTaskType(int taskType) const
{
    const CQuestDef::SRequisites* req = Req();
    const CGamePlayerData* player = Player();
    if (req == nullptr || req->qType != kCounter || player == nullptr)
        return m_amount;
    const SPlayerStats& s = player->GetStats();
    switch (taskType)
    {
    case 5:
        return s.shopTks;
    case 6:
        return s.pSearch;
    case 7:
        return s.pPromo;
    case 8:
        return s.pTrain;
    case 9:
        return s.marketTks;
    case 10:
        return s.commTks;
    case 11:
        return s.travels;
    default:
        return m_amount;
    }
}

// Takes the best level among the buildings that have the task. The search starts from the present
// amount, so the result never falls: with 3 reached and a building now at level 2, it stays 3.
int CTaskQuestData::GetTaskLvl() const
{
    int best = m_amount;
    const CCityData* city = CityServices::City();
    if (city == nullptr || m_taskDef == nullptr)
        return best;
    for (const CBuildingData* building : city->GetBuildings())
    {
        const CBuildingDef* def = building->GetBuildingDef();
        if (def == nullptr || def->GetID() != m_taskDef->GetBuildingID())
            continue;
        if (const CTaskData* task = building->GetTaskDataById(m_taskDef->GetID()))
            best = std::max(best, task->GetLevel());
    }
    return best;
}

int CTaskQuestData::GetBuildingCount() const
{
    const CCityData* city = CityServices::City();
    if (city == nullptr || m_taskDef == nullptr)
        return 0;
    int count = 0;
    for (const CBuildingData* building : city->GetBuildings())
    {
        const CBuildingDef* def = building->GetBuildingDef();
        // Buildings whose construction state is eStateNone are left out of the count.
        if (def != nullptr && def->GetID() == m_taskDef->GetBuildingID() &&
            building->GetConstructionState() != CBuildingData::eStateNone)
            ++count;
    }
    return count;
}

// Finds the highest card category among the tasks of the wanted type that the player could start
// now. It looks at the highest-level building of that type and accepts a task when the building's
// level and all the technologies meet its needs. With no building or no fitting task the answer is
// 0.
int CTaskQuestData::GetMaxAvailableTaskCat(int buildingType) const
{
    const CCityData* city = CityServices::City();
    const CQuestDef::SRequisites* req = Req();
    const CBuildingData* building = city != nullptr ? city->GetMaxLvlBuildingFromType(buildingType) : nullptr;
    if (building == nullptr || req == nullptr)
        return 0;
    int best = 0;
    for (const auto& entry : building->GetTasks())
    {
        const CTaskData* task = entry.second;
        const CTaskDef* def = task != nullptr ? task->GetTaskDef() : nullptr;
        if (def == nullptr || def->GetType() != req->taskType || def->GetNumLevels() == 0)
            continue;
        // These are the needs of the first level, which is why a task without levels is skipped
        // above.
        const CTaskDef::SRequisites& needs = def->GetRequisites(0);
        if (needs.buildingLevel > building->GetLevel())
            continue;
        bool techOk = true;
        for (const auto& tech : needs.taskTechReqs)
            techOk = techOk && city->CheckTech(tech.first, tech.second);
        if (techOk)
            best = std::max(best, def->GetCardCat());
    }
    return best;
}

void CTaskQuestData::InitialCheck()
{
    const CQuestDef::SRequisites* req = Req();
    // A text already there means the category has been chosen, so it is not raised by what the
    // player unlocks later. Init and a load clear the text, and the choice is then made again.
    if (CityServices::City() != nullptr && req != nullptr && req->vIndx >= 0 && m_reqText.empty())
    {
        int best = 0;
        // Task types 6 and 7 are looked up in building type 4 and task type 8 in building type 3;
        // for other types best stays 0.
        if (req->taskType == 6 || req->taskType == 7)
            best = GetMaxAvailableTaskCat(4);
        else if (req->taskType == 8)
            best = GetMaxAvailableTaskCat(3);
        // vIndx steps down from the best category: best 3 with vIndx 1 asks for 2 or higher, and
        // best 0 with vIndx 1 is held at 0.
        m_minCategory = std::max(0, best - req->vIndx);
        m_reqText = CategoryLabel(m_minCategory);
    }
    CheckCompleted();
}

void CTaskQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const auto* record = dynamic_cast<const SHTUpdateInfo*>(info);
    const CQuestDef::SRequisites* req = Req();
    // A record counts only at the moment the quest asks for, and a quest that is no longer active
    // keeps its amount.
    if (record == nullptr || req == nullptr || m_state != eStateActive || record->moment != req->cType)
        return;
    const CGameContentMgr* content = Content();
    const CTaskDef* task = content != nullptr ? content->FindDefinition<CTaskDef>(record->taskDefId) : nullptr;
    switch (m_subKind)
    {
    case 0:
        // The level is read from the city and not added up, so a repeated record cannot count
        // twice.
        if (task != nullptr && task == m_taskDef)
            m_amount = GetTaskLvl();
        break;
    case 1:
        // An ordinary task adds one for a record that names it. For a type 0 task the buildings
        // are recounted, whichever task the record names.
        if (m_taskDef != nullptr && m_taskDef->GetType() != 0)
            m_amount += task != nullptr && task == m_taskDef ? 1 : 0;
        else if (m_taskDef != nullptr)
            m_amount = GetBuildingCount();
        break;
    default:
        if (task == nullptr || task->GetType() != req->taskType)
            break;
        // A fixed category must match exactly. With taskTypeCat -1 the minimum chosen in
        // InitialCheck applies, so a minimum of 2 accepts category 3 and refuses 1; a negative
        // vIndx lifts that limit too.
        if (req->taskTypeCat != -1 ? req->taskTypeCat == task->GetCardCat()
                                   : (req->vIndx < 0 || task->GetCardCat() >= m_minCategory))
            ++m_amount;
        break;
    }
}

// Draws the building icon for type 0 tasks. It starts as null, and until it is set
// GetRequisiteIcon answers null for them.
CTaskQuestData::TLevelIconMaker CTaskQuestData::ms_levelIconMaker = nullptr;

kengine::Node* CTaskQuestData::GetRequisiteIcon() const
{
    if (m_subKind == 2 || m_taskDef == nullptr)
        return nullptr;
    if (m_taskDef->GetType() != 0)
        return m_taskDef->GetTaskRewIcon();
    const CGameContentMgr* content = Content();
    const CBuildingDef* building =
        content != nullptr ? content->FindDefinition<CBuildingDef>(m_taskDef->GetBuildingID()) : nullptr;
    if (building == nullptr || ms_levelIconMaker == nullptr)
        return nullptr;
    // A level quest shows the building at the level to reach, a building count quest shows it at
    // level 1.
    return ms_levelIconMaker(building, m_subKind == 0 ? m_goal : 1);
}

// --- 2 items ----------------------------------------------------------------------------------

void CItemsQuestData::InitRequisite()
{
    const CQuestDef::SRequisites* req = Req();
    const CGameContentMgr* content = Content();
    m_itemDef = req != nullptr && content != nullptr ? content->FindDefinition<CItemDef>(req->itemId) : nullptr;
    m_goal = req != nullptr ? req->quantity : 0;
    m_iconFlag = false;
    m_countDisplay = true;
    InitialCheck();
    CheckCompleted();
}

void CItemsQuestData::InitialCheck()
{
    const CQuestDef::SRequisites* req = Req();
    const CGamePlayerData* player = Player();
    // Limited to an active quest, so a completed one keeps its saved amount even if the items have
    // been spent since.
    if (m_state == eStateActive && req != nullptr && req->adType == 1 && player != nullptr)
        m_amount = player->GetItemAmount(req->itemId);
    CheckCompleted();
}

void CItemsQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const auto* record = dynamic_cast<const SHIQDupdateInfo*>(info);
    const CQuestDef::SRequisites* req = Req();
    if (record == nullptr || req == nullptr || record->itemId != req->itemId)
        return;
    // adType chooses what is measured: 1 the stock the player holds, 0 the sum of what comes in, 2
    // the sum of what goes out. When 5 arrive and the stock becomes 12, type 1 reads 12, type 0
    // adds 5 and type 2 ignores the record. A removal does not refresh type 1, so its amount is
    // not lowered here.
    if (req->adType == 1 && record->added)
    {
        const CGamePlayerData* player = Player();
        m_amount = player != nullptr ? player->GetItemAmount(req->itemId) : m_amount;
    }
    else if (req->adType == 0 && record->added)
        m_amount += record->amount;
    else if (req->adType == 2 && !record->added)
        m_amount += record->amount;
}

kengine::Node* CItemsQuestData::GetRequisiteIcon() const
{
    return m_itemDef != nullptr ? m_itemDef->GetItemIcon() : nullptr;
}

// --- 3 matches --------------------------------------------------------------------------------

void CMatchQuestData::InitRequisite()
{
    const CQuestDef::SRequisites* req = Req();
    const int cond = req != nullptr ? req->matchCond : -1;
    // GetCurrentStoredAmount chooses its statistic by these flags. They are set here, before
    // OnCreated takes its baseline, so that the baseline and later readings use the same
    // statistic.
    m_needsWin = cond == CQuestDef::eCondWin || cond == CQuestDef::eCondWinStrike;
    m_countsGoals = cond == CQuestDef::eCondGoals;
    m_countsChanges = cond == CQuestDef::eCondChanges;
    m_countDisplay = true;
    m_goal = req != nullptr ? req->quantity : 0;
    InitialCheck();
}

void CMatchQuestData::OnCreated()
{
    // Init runs the start with the unlock order cleared, then fixes where counting starts.
    const CQuestDef::SRequisites* req = Req();
    m_challengeIds.clear();
    // A Now quest starts from the total as it stands, a Counter quest from 0, so earlier matches
    // count for the latter. With 12 wins on record, one more win gives the first an amount of 1
    // and the second 13.
    m_initialAmount = req != nullptr && req->qType == kNow ? GetCurrentStoredAmount() : 0;
    m_amount = 0;
    m_state = eStateActive;
}

void CMatchQuestData::_LoadExtra(const THandler& handler)
{
    m_initialAmount = DataReader::ReadInt(handler, "iAmnt", 0);
    m_unlockOrder = DataReader::ReadInt(handler, "unlOrd", 0);
    m_challengeIds.clear();
    DataReader::ForEachInt(cJSON_GetObjectItem(handler.GetNode(), "chalIds"),
                           [this](int id) { m_challengeIds.insert(id); });
}

bool CMatchQuestData::SaveToSnapshot(THandler& handler) const
{
    if (!CQuestData::SaveToSnapshot(handler))
        return false;
    // Zero is what the loader assumes for a missing key, so neither number is written at 0.
    if (m_initialAmount > 0)
        handler.SaveProperty("iAmnt", m_initialAmount);
    if (m_unlockOrder > 0)
        handler.SaveProperty("unlOrd", m_unlockOrder);
    if (!m_challengeIds.empty())
    {
        CDataSnapshot::CArrayItemHandler ids = handler.SaveInnerArray("chalIds", nullptr);
        for (int id : m_challengeIds)
            ids.SaveElement(id);
    }
    return true;
}

// Reads the running total that fits the quest: goals first, then changes, then wins, and plain
// matches played when no flag is set. UpdateAmount subtracts m_initialAmount from it.
int CMatchQuestData::GetCurrentStoredAmount() const
{
    const CQuestDef::SRequisites* req = Req();
    const CGamePlayerData* player = Player();
    if (req == nullptr || player == nullptr)
        return 0;
    const SPlayerStats& s = player->GetStats();
    const int comp = req->compType;
    // The arguments go in the order challenge, league, duel, matching compType 0, 1 and 2. With 4,
    // 7 and 2, compType 1 gives 7 and -1 gives the sum, 13.
    auto pick = [comp](int challenge, int league, int duel) {
        switch (comp)
        {
        case 0:
            return challenge;
        case 1:
            return league;
        case 2:
            return duel;
        case -1:
            return challenge + league + duel;
        default:
            return 0;
        }
    };
    if (m_countsGoals)
        return pick(s.cGoals, s.lGoals, s.dGoals);
    if (m_countsChanges)
        return pick(s.challengeChanges, s.leagueChanges, s.duelChanges);
    // Challenge quests with difChall set have totals of their own, cwdm here and cpdm below, so
    // they are singled out before pick.
    if (m_needsWin)
        return comp == 0 ? (req->difChall ? s.cwdm : s.MCWIN) : pick(s.MCWIN, s.MLWIN, s.MDWIN);
    return comp == 0 ? (req->difChall ? s.cpdm : s.MCPlayed) : pick(s.MCPlayed, s.MLPlayed, s.MDPlayed);
}

void CMatchQuestData::InitialCheck()
{
    const CQuestDef::SRequisites* req = Req();
    CChallengeMgrData* challenges = Challenges();
    if (CityServices::City() != nullptr && req != nullptr && req->compType == 0 && req->vIndx >= 0)
    {
        const CChallengeEpData* current = challenges != nullptr ? challenges->GetCurrentEpisode() : nullptr;
        const auto* currentDef =
            current != nullptr ? dynamic_cast<const CChallengeEpisodeDef*>(current->GetDef()) : nullptr;
        // An unlock order of 0 means none has been chosen yet. Episode order 6 with vIndx 2 gives
        // 4, and order 1 with vIndx 2 is held at 1. The number is saved with the quest, so the
        // player's later progress does not move it.
        if (m_unlockOrder == 0 && currentDef != nullptr)
            m_unlockOrder = std::max(1, currentDef->GetOrder() - req->vIndx);
        if (m_reqText.empty() && m_unlockOrder > 0)
        {
            if (const CChallengeEpisodeDef* ep = EpisodeOfOrder(m_unlockOrder))
                m_reqText = CityServices::Localize(ep->GetName());
        }
    }
    CheckCompleted();
}

// Decides whether a finished match counts, and is more than a test: for an episode below the
// required one it also moves the baseline.
bool CMatchQuestData::NeedUpdate(const SPMUpdateInfo& info)
{
    const CQuestDef::SRequisites* req = Req();
    if (req == nullptr)
        return false;
    if (req->compType != -1 && req->compType != info.competition)
        return false;
    if (req->compType == 0 && req->vIndx >= 0)
    {
        const CGameContentMgr* content = Content();
        const auto* challenge = content != nullptr ? content->FindDefinition<CChallengeDef>(info.challengeId) : nullptr;
        const auto* ep =
            challenge != nullptr ? content->FindDefinition<CChallengeEpisodeDef>(challenge->GetEpisodeId()) : nullptr;
        if (ep == nullptr || ep->GetOrder() < m_unlockOrder)
        {
            // The total may include this match although it must not count. Moving the baseline
            // keeps total minus baseline equal to the present amount: total 21 and amount 3 give
            // 18, and the next match that counts makes 22 - 18 = 4.
            m_initialAmount = GetCurrentStoredAmount() - m_amount;
            return false;
        }
    }
    // An id of 0 in the requisites accepts any strategy, and likewise any formation below.
    if (req->straId != 0 && req->straId != info.strategyId)
        return false;
    if (req->formId != 0 && req->formId != info.formationId)
        return false;
    return !m_needsWin || info.result == 2;
}

void CMatchQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const auto* record = dynamic_cast<const SPMUpdateInfo*>(info);
    const CQuestDef::SRequisites* req = Req();
    if (record == nullptr || req == nullptr)
        return;
    const bool ofCompetition = req->compType == -1 || req->compType == record->competition;
    // A result other than 2 breaks the streak only in a competition the quest covers. Elsewhere
    // the record goes on to NeedUpdate, which turns it down for its competition.
    if (req->matchCond == CQuestDef::eCondWinStrike && record->result != 2 && ofCompetition)
    {
        m_challengeIds.clear();
        m_amount = 0;
        // The streak counts from here: wins before the break are not counted again.
        m_initialAmount = GetCurrentStoredAmount();
        return;
    }
    if (!NeedUpdate(*record))
        return;
    // Taken as a difference from the baseline and not by adding one, so goals or changes count by
    // their number, not once per match. A total below the baseline reads as 0.
    if (!req->difChall || req->qType == kCounter)
        m_amount = std::max(0, GetCurrentStoredAmount() - m_initialAmount);
    else
    {
        // The set makes each challenge count once: matches in challenges 5, 5 and 8 give an amount
        // of 2.
        m_challengeIds.insert(record->challengeId);
        m_amount = static_cast<int>(m_challengeIds.size());
    }
}

// --- 4 competitions ---------------------------------------------------------------------------

void CCompetitionQuestData::InitRequisite()
{
    CQuestData::InitRequisite();
    const CQuestDef::SRequisites* req = Req();
    const CGamePlayerData* player = Player();
    // Only a Counter quest about league wins starts from the statistics; the others keep the
    // amount they came with.
    if (req == nullptr || player == nullptr || req->qType != kCounter || req->compType != 1 ||
        req->matchCond != CQuestDef::eCondWin)
        return;
    const SPlayerStats& s = player->GetStats();
    // Placed so that cardCat is the index: 2 reads slvLegWin, and -1 takes all five together.
    const int wins[] = {s.stdLegWin, s.brzLegWin, s.slvLegWin, s.gldLegWin, s.dmnLegWin};
    if (req->cardCat >= 0 && req->cardCat < 5)
        m_amount = wins[req->cardCat];
    else if (req->cardCat == -1)
        m_amount = wins[0] + wins[1] + wins[2] + wins[3] + wins[4];
}

void CCompetitionQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const CQuestDef::SRequisites* req = Req();
    if (req == nullptr)
        return;
    if (req->compType == 0 && req->challEpId != 0)
    {
        CChallengeMgrData* challenges = Challenges();
        if (challenges != nullptr && challenges->IsEpUnlocked(req->challEpId))
            ++m_amount;
    }
    if (req->matchCond == CQuestDef::eCondAscend && LeagueCategory() >= req->cardCat)
        ++m_amount;
    if (const auto* record = dynamic_cast<const SCCQInitInfo*>(info))
    {
        // The conditions narrow step by step: the competition, a win where one is asked for, the
        // league category for compType 1 and 2, and the episode for compType 0. A cardCat of -1
        // accepts any league category.
        bool counts = record->competition == req->compType;
        counts = counts && (req->matchCond != CQuestDef::eCondWin || record->result == 2);
        if ((req->compType == 1 || req->compType == 2) && req->cardCat != -1)
            counts = counts && record->leagueCategory == req->cardCat;
        if (req->compType == 0 && req->challEpId != -1 && req->challEpId != 0)
            counts = counts && record->episodeId == req->challEpId;
        if (counts)
            ++m_amount;
    }
    CheckCompleted();
}

// --- 5 acceleration ---------------------------------------------------------------------------

void CAcelTimeQuestData::InitRequisite()
{
    CQuestData::InitRequisite();
    const CQuestDef::SRequisites* req = Req();
    const CGamePlayerData* player = Player();
    // This also runs after a load, where the running total replaces the saved amount.
    if (req != nullptr && req->qType == kCounter && player != nullptr)
        m_amount = player->GetStats().accsecs;
}

void CAcelTimeQuestData::UpdateAmount(const SUpdateInfo* info)
{
    if (const auto* record = dynamic_cast<const SATQInitInfo*>(info))
        m_amount += std::max(0, record->seconds);
}

// --- 6 research -------------------------------------------------------------------------------

void CTechQuestData::InitRequisite()
{
    const CQuestDef::SRequisites* req = Req();
    const CGameContentMgr* content = Content();
    // The goal is derived from the content and not given as a quantity: it is the number of type 4
    // tasks that belong to the building, so it follows the content when tasks are added.
    m_goal = req != nullptr && content != nullptr
                 ? static_cast<int>(content->GetTaskDefsByBuildingAndType(req->building, 4).size())
                 : 0;
    m_countDisplay = true;
}

void CTechQuestData::OnCreated()
{
    // Research already done counts from the start. Going through Update also reports the amount
    // and completes a quest whose goal is already met.
    Update(nullptr);
}

// Counts the type 4 tasks at the required level or above in buildings of the given id: with lvl 3,
// levels 3, 1 and 4 give 2. Without a city or a definition it returns the present amount, so the
// callers' assignment changes nothing.
int CTechQuestData::GetMaxLvlTechs() const
{
    const CCityData* city = CityServices::City();
    const CQuestDef::SRequisites* req = Req();
    if (city == nullptr || req == nullptr)
        return m_amount;
    int count = 0;
    for (const CBuildingData* building : city->GetBuildings())
    {
        const CBuildingDef* def = building->GetBuildingDef();
        if (def == nullptr || def->GetID() != req->building)
            continue;
        std::vector<CTaskData*> research;
        building->FindTaskDatasByType(static_cast<CTaskDef::ETaskType>(4), &research);
        for (const CTaskData* task : research)
            count += task->GetLevel() >= req->lvl ? 1 : 0;
    }
    return count;
}

void CTechQuestData::InitialCheck()
{
    m_amount = GetMaxLvlTechs();
    CheckCompleted();
}

void CTechQuestData::UpdateAmount(const SUpdateInfo*)
{
    m_amount = GetMaxLvlTechs();
}

// --- 7 trophies -------------------------------------------------------------------------------

void CTrophyQuestData::InitRequisite()
{
    CQuestData::InitRequisite();
    // Trophies already won are read at once for a new or a loaded quest; the completion check
    // follows with the next Update.
    if (CityServices::City() != nullptr)
        UpdateAmount(nullptr);
}

void CTrophyQuestData::UpdateAmount(const SUpdateInfo*)
{
    CCityData* city = CityServices::City();
    const CQuestMgrData* book = city != nullptr ? city->GetQuestMgrData() : nullptr;
    const CAchievementMgrData* achievements = book != nullptr ? book->GetAchievements() : nullptr;
    // While the achievements cannot be reached the amount stays as it was, instead of dropping to
    // 0.
    if (achievements != nullptr)
        m_amount = static_cast<int>(achievements->GetCompletedTrophies().size());
}

// --- 8 cards ----------------------------------------------------------------------------------

void CCardQuestData::InitRequisite()
{
    const CQuestDef::SRequisites* req = Req();
    const CGameContentMgr* content = Content();
    m_goal = req != nullptr ? req->quantity : 0;
    // A quantity of -1 asks for the whole category, so the goal becomes the number of card
    // definitions in it.
    if (req != nullptr && req->quantity == -1)
        m_goal = content != nullptr ? static_cast<int>(content->GetCardDefsByCategory(req->cardCat).size()) : 0;
}

void CCardQuestData::OnCreated()
{
    Update(nullptr);
}

// Recounts the player's cards from scratch and ignores the record, so the amount can fall when
// cards leave.
void CCardQuestData::UpdateAmount(const SUpdateInfo*)
{
    const CQuestDef::SRequisites* req = Req();
    const CGamePlayerData* player = Player();
    if (req == nullptr || player == nullptr)
        return;
    int count = 0;
    for (const auto& entry : player->GetCards())
    {
        const CCardDef* def = entry.second != nullptr ? entry.second->GetCardDef() : nullptr;
        // With cardCat -1 an entry counts even if its card or definition is null; a given category
        // needs the definition to compare.
        count += req->cardCat == -1 || (def != nullptr && def->GetCategory() == req->cardCat) ? 1 : 0;
    }
    m_amount = count;
}

// --- 9 stars ----------------------------------------------------------------------------------

void CStarsQuestData::OnCreated()
{
    // The quest starts from the stars the player already has, and may complete at once.
    Update(nullptr);
}

void CStarsQuestData::UpdateAmount(const SUpdateInfo*)
{
    // The amount mirrors the current stars and is not added up; without challenge data it stays
    // unchanged.
    if (CChallengeMgrData* challenges = Challenges())
        m_amount = challenges->GetCurrentStars();
}

// --- 10 to 13 ---------------------------------------------------------------------------------

void CVisitScreenQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const auto* record = dynamic_cast<const TVSQInitInfo*>(info);
    const CQuestDef::SRequisites* req = Req();
    // Each matching record adds one, so repeated visits to the same screen count again.
    if (record != nullptr && req != nullptr && record->screen == req->screenId)
        ++m_amount;
}

void CLineUpQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const auto* record = dynamic_cast<const TLUQInitInfo*>(info);
    const CQuestDef::SRequisites* req = Req();
    if (record != nullptr && req != nullptr && record->place == req->luType)
        ++m_amount;
}

void CChangeStrategyQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const auto* record = dynamic_cast<const TCSQInitInfo*>(info);
    const CQuestDef::SRequisites* req = Req();
    if (record != nullptr && req != nullptr && record->change == req->sfcType)
        ++m_amount;
}

void CChangeProfileQuestData::InitRequisite()
{
    CQuestData::InitRequisite();
    const CQuestDef::SRequisites* req = Req();
    // Only 0 and 1 are kept as the change to wait for; any other cpType is stored as -1.
    m_profileChange = req != nullptr && (req->cpType == 0 || req->cpType == 1) ? req->cpType : -1;
}

void CChangeProfileQuestData::UpdateAmount(const SUpdateInfo* info)
{
    // The loan quests receive the same record type, so the cast alone does not show that the
    // profile changed; the change value has to match as well.
    const auto* record = dynamic_cast<const TQuestUpdateInfo*>(info);
    if (record != nullptr && record->change == m_profileChange)
        ++m_amount;
}

// --- 14 loans and hires -----------------------------------------------------------------------

void CPlayerLoanQuestData::InitRequisite()
{
    CQuestData::InitRequisite();
    InitialCheck();
}

void CPlayerLoanQuestData::OnCreated()
{
    // Runs after InitRequisite and has the last word on a new quest: it begins active at 0, with
    // the present total as baseline, so earlier loans or hires do not count.
    m_amount = 0;
    m_state = eStateActive;
    m_initialAmount = GetCurrentStoredAmount();
}

void CPlayerLoanQuestData::_LoadExtra(const THandler& handler)
{
    m_initialAmount = DataReader::ReadInt(handler, "iAmnt", GetCurrentStoredAmount());
}

bool CPlayerLoanQuestData::SaveToSnapshot(THandler& handler) const
{
    if (!CQuestData::SaveToSnapshot(handler))
        return false;
    if (m_initialAmount > 0)
        handler.SaveProperty("iAmnt", m_initialAmount);
    return true;
}

int CPlayerLoanQuestData::GetCurrentStoredAmount() const
{
    const CQuestDef::SRequisites* req = Req();
    const CGamePlayerData* player = Player();
    if (req == nullptr || player == nullptr)
        return 0;
    // A cardCat of -1 makes either getter return the sum over its five categories.
    return req->loanType == eKindLoan ? player->GetStats().GetPlayerLoans(req->cardCat)
                                      : player->GetStats().GetPlayerHires(req->cardCat);
}

void CPlayerLoanQuestData::InitialCheck()
{
    const CQuestDef::SRequisites* req = Req();
    m_reqText = req != nullptr ? CategoryLabel(req->cardCat) : std::string();
    CheckCompleted();
}

// All three conditions must hold, and -1 in a requisite accepts any value. With loanType -1,
// compType 1 and cardCat 2, both kinds count, but only in competition 1 and for category 2.
bool CPlayerLoanQuestData::CanUpdate(const TQuestUpdateInfo& info) const
{
    const CQuestDef::SRequisites* req = Req();
    return req != nullptr && (req->loanType == -1 || req->loanType == info.kind) &&
           (req->compType == -1 || req->compType == info.competition) &&
           (req->cardCat == -1 || req->cardCat == info.category);
}

void CPlayerLoanQuestData::UpdateAmount(const SUpdateInfo* info)
{
    const auto* record = dynamic_cast<const TQuestUpdateInfo*>(info);
    const CQuestDef::SRequisites* req = Req();
    if (record == nullptr || req == nullptr || !CanUpdate(*record))
        return;
    // A Counter quest reads its progress from the statistics: a total of 9 over a baseline of 4
    // gives 5. The other kind adds one for each record that CanUpdate accepts.
    if (req->qType == kCounter)
        m_amount = GetCurrentStoredAmount() - m_initialAmount;
    else
        ++m_amount;
}
