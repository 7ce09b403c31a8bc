/*
 * Creates, updates, completes and pays out the city's quests, and runs the daily set that groups
 * some of them. A quest enters through AddNewQuest, waits in an active list, is moved on by
 * UpdateActiveQuest, passes through CompleteQuest and ends in CollectQuest, which deletes it.
 * Quests are raw pointers with one owner at a time: the active lists, the completed list or the
 * daily set's done list. The set's pending list only points at quests the active lists own.
 * Loading fills the active lists before the daily set and completes finished quests last, because
 * each step looks up what the one before it stored.
 */
#include "data/QuestMgrData.h"

#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/QuestDefs.h"
#include "data/AchievementMgrData.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"
#include "server/VexaServer.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>

// Static, so handlers are not tied to one book object. End clears both events, and a handler still
// wanted after that has to be added again.
CQuestMgrData::TEvents CQuestMgrData::m_sEvents;

namespace
{
typedef CDataSnapshot::CObjectItemHandler THandler;

const CGameContentMgr* Content()
{
    return CityServices::Content();
}

const CQuestDef* QuestDefOf(int id)
{
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->FindDefinition<CQuestDef>(id) : nullptr;
}

// A null quest, or one without a definition, counts as eFuncInvalid. CompleteQuest and
// AddQuestToCompleted rely on this to delete such a quest instead of keeping it in a list.
int FuncOf(const CQuestData* quest)
{
    const CQuestDef* def = quest != nullptr ? quest->GetQuestDef() : nullptr;
    return def != nullptr ? def->GetFuncType() : CQuestDef::eFuncInvalid;
}

// A saved quest object of the book, or null (logged) when it is not one.
CQuestData* InstanceQuest(const cJSON* element)
{
    if (!cJSON_IsObject(element))
    {
        VexaLogger("WARN", "Invalid quest data detected!");
        return nullptr;
    }
    const THandler handler = DataReader::HandlerOf(element);
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    IStorableObject* object = mgr != nullptr ? mgr->InstanceStorableObj(handler.GetObjType()) : nullptr;
    // The stored type decides which class is created, so the object may turn out not to be a
    // quest. Its data is loaded only after the cast has succeeded.
    auto* quest = dynamic_cast<CQuestData*>(object);
    if (quest == nullptr)
    {
        // Covers both a storable of another type and no object at all, as deleting null does
        // nothing.
        delete object;
        VexaLogger("WARN", "Invalid quest data detected!");
        return nullptr;
    }
    quest->LoadFromSnapshot(handler);
    // Success is judged by IsInitialised, not by the value the load returns. A quest that failed
    // is deleted here, before a list can hold it.
    if (!quest->IsInitialised())
    {
        VexaLogger("WARN", "Invalid quest data detected!");
        delete quest;
        return nullptr;
    }
    return quest;
}

void SaveQuests(THandler& handler, const char* key, const std::list<CQuestData*>& quests)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(key, nullptr);
    for (const CQuestData* quest : quests)
        array.SaveElement(*quest);
}
} // namespace

// --- CDailyQuestData --------------------------------------------------------------------------

const CGameObjectDef* CDailyQuestData::_FindDefinition() const
{
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->FindDefinition<CDailyQuestDef>(GetDefID()) : nullptr;
}

const CDailyQuestDef* CDailyQuestData::GetDQuestDef() const
{
    return dynamic_cast<const CDailyQuestDef*>(GetDef());
}

// Starts an empty running set. The quests are not made here: CreateDailyQuest calls AddNewQuest
// afterwards, which enters each daily quest through AddPendingQuest.
bool CDailyQuestData::Init(const TInitInfo& info)
{
    _DeleteDone();
    m_pending.clear();
    if (!CGameObjectData::Init(info))
        return false;
    m_state = eRunning;
    m_createdAt = CityServices::Now();
    return IsInitialised();
}

void CDailyQuestData::End()
{
    _DeleteDone();
    // The pending quests are dropped without being deleted because the book's active lists own
    // them; a delete here would free them twice.
    m_pending.clear();
    CGameObjectData::End();
}

// The swap empties m_done before the first delete, so the member list holds no deleted pointer
// while a quest's destructor runs.
void CDailyQuestData::_DeleteDone()
{
    std::list<CQuestData*> done;
    done.swap(m_done);
    for (CQuestData* quest : done)
        delete quest;
}

bool CDailyQuestData::SaveToSnapshot(THandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Running is left out of the snapshot because the load reads a missing state as 0, which is
    // eRunning.
    if (m_state != eRunning)
        handler.SaveProperty("state", m_state);
    handler.SaveProperty("ctime", m_createdAt);
    SaveQuests(handler, "completedQuest", m_done);
    // Pending quests are written as data ids only. The book saves the objects themselves under
    // "activeQuests", and the load matches these ids against them.
    CDataSnapshot::CArrayItemHandler ids = handler.SaveInnerArray("questIds", nullptr);
    for (const CQuestData* quest : m_pending)
        ids.SaveElement(quest->GetDataID());
    return true;
}

bool CDailyQuestData::LoadFromSnapshot(const THandler& handler)
{
    // Without active quests to search, no pending id can be matched, so a set saved as running
    // comes out closed.
    return LoadFromSnapshot(handler, {});
}

bool CDailyQuestData::LoadFromSnapshot(const THandler& handler, const std::map<int, std::list<CQuestData*>>& active)
{
    _DeleteDone();
    m_pending.clear();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty() || !IsInitialised())
        return false;
    const int state = DataReader::ReadInt(handler, "state", 0);
    // A stored state outside 0 to 3 becomes eClosed: a 7, for instance, is read as 3.
    m_state = state >= eRunning && state <= eClosed ? state : eClosed;
    m_createdAt = DataReader::ReadInt(handler, "ctime", 0);
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(handler.GetNode(), "completedQuest")))
    {
        if (CQuestData* quest = InstanceQuest(element))
            m_done.push_back(quest);
    }
    // The pointers found are shared with the book, not copied. An id without a matching active
    // quest is dropped silently, which happens when the book refused the quest because its
    // definition is deprecated.
    DataReader::ForEachInt(cJSON_GetObjectItem(handler.GetNode(), "questIds"), [this, &active](int id) {
        for (const auto& category : active)
        {
            for (CQuestData* quest : category.second)
            {
                if (quest->GetDataID() == id)
                {
                    m_pending.push_back(quest);
                    return;
                }
            }
        }
    });
    // Sets that can no longer progress are closed.
    if ((m_state == eRunning && m_pending.empty()) || m_state == eAllCollected || (m_state == eAllDone && m_done.empty()))
        m_state = eClosed;
    return loaded;
}

// Works by subtraction, so an id with no pending quest counts as completed even if its quest could
// not be loaded: 5 ids with 2 pending give 3. Without a definition the result is 0.
int CDailyQuestData::GetCompletedCount() const
{
    const CDailyQuestDef* def = GetDQuestDef();
    const int ids = def != nullptr ? static_cast<int>(def->GetQuestIds().size()) : 0;
    return std::max(0, ids - static_cast<int>(m_pending.size()));
}

// Compares local day numbers, not elapsed time. With an offset of 2 hours, createdAt 79200 and now
// 90000 become 86400 and 97200, both day 1, although they lie on different UTC days. The result is
// 172800 - 97200 = 75600 seconds, or 21 hours. The sums are done in 64 bits so that adding the
// shift cannot overflow an int.
int CDailyQuestData::TimeToCreateNext(int createdAt, int now, int hourOffset)
{
    const long long shift = 3600LL * hourOffset;
    const long long day = (createdAt + shift) / 86400;
    const long long today = (now + shift) / 86400;
    if (day != today)
        return 0;
    return static_cast<int>(86400LL * (day + 1) - (now + shift));
}

int CDailyQuestData::GetTimeToCreateNext() const
{
    const VexaServer::CVexaServer* server = CDataServices::GetServer();
    int offset = server != nullptr ? server->GetHourOffset() : 0;
    // An offset outside 0 to 23 is treated as 0, so the day then changes at UTC midnight.
    offset = offset >= 0 && offset <= 23 ? offset : 0;
    return TimeToCreateNext(m_createdAt, CityServices::Now(), offset);
}

// A zero wait means the set was made on another local day. Even then a set that is all done or all
// collected is not reported, so only running and closed sets are.
bool CDailyQuestData::IsInvalid() const
{
    return GetTimeToCreateNext() == 0 && m_state != eAllDone && m_state != eAllCollected;
}

// Moves a quest from pending to done. Daily quests that are not pending in this set are ignored,
// and CompleteQuest then deletes them as having no owner.
void CDailyQuestData::OnQuestCompleted(CQuestData* quest)
{
    if (FuncOf(quest) != CQuestDef::eFuncDaily)
        return;
    const auto it = std::find(m_pending.begin(), m_pending.end(), quest);
    if (it == m_pending.end())
        return;
    // The set becomes the owner here, so the quest must already be out of the book's active lists;
    // otherwise both would delete it.
    m_pending.erase(it);
    m_done.push_back(quest);
    const CDailyQuestDef* def = GetDQuestDef();
    // The two numbers are equal only when nothing is pending. The state is changed before allDone
    // is raised, so a handler sees the set as eAllDone, and the eRunning test keeps a later call
    // from raising it again.
    if (m_state == eRunning && def != nullptr && GetCompletedCount() == static_cast<int>(def->GetQuestIds().size()))
    {
        m_state = eAllDone;
        allDone(this);
    }
}

// Only unlinks the quest; CollectQuest deletes it afterwards. The set becomes eAllCollected only
// from eAllDone, so collecting the single done quest of a set with 2 still pending leaves it
// running.
void CDailyQuestData::RemoveQuest(CQuestData* quest)
{
    m_done.remove(quest);
    if (m_state == eAllDone && m_done.empty())
        m_state = eAllCollected;
}

// --- CQuestMgrData ----------------------------------------------------------------------------

bool CQuestMgrData::Init(const TInitInfo& info)
{
    _DeleteAll();
    if (!CGameObjectData::Init(info))
        return false;
    CheckRootQuests();
    m_achievements = new CAchievementMgrData();
    m_achievements->Init(CAchievementMgrData::SAMInitInfo(this));
    return IsInitialised();
}

// The members are emptied first and the objects deleted from local copies, so code reached from a
// destructor finds an empty book instead of half-deleted lists. The daily set's pending quests go
// with the active lists, and its done quests go with the set itself.
void CQuestMgrData::_DeleteAll()
{
    TActive active;
    active.swap(m_activeQuests);
    std::list<CQuestData*> completed;
    completed.swap(m_completedQuests);
    CDailyQuestData* daily = m_dailyQuest;
    m_dailyQuest = nullptr;
    CAchievementMgrData* achievements = m_achievements;
    m_achievements = nullptr;
    for (auto& category : active)
    {
        for (CQuestData* quest : category.second)
            delete quest;
    }
    for (CQuestData* quest : completed)
        delete quest;
    delete daily;
    delete achievements;
}

void CQuestMgrData::End()
{
    _DeleteAll();
    m_sEvents.questCompleted.Clear();
    m_sEvents.questCollected.Clear();
    CGameObjectData::End();
}

bool CQuestMgrData::SaveToSnapshot(THandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler active = handler.SaveInnerArray("activeQuests", nullptr);
    for (const auto& category : m_activeQuests)
    {
        for (const CQuestData* quest : category.second)
            active.SaveElement(*quest);
    }
    if (!m_completedQuests.empty())
        SaveQuests(handler, "completedQuests", m_completedQuests);
    // Completed quests are saved as whole objects because they still wait to be collected.
    // Collected ones have been deleted, and their definition ids are what keeps AddNewQuest from
    // making them again.
    if (!m_collectedIds.empty())
    {
        CDataSnapshot::CArrayItemHandler ids = handler.SaveInnerArray("collectedQuest", nullptr);
        for (int id : m_collectedIds)
            ids.SaveElement(id);
    }
    if (m_dailyQuest != nullptr)
        handler.SaveProperty("daily", *m_dailyQuest);
    if (m_achievements != nullptr)
        handler.SaveProperty("achievMgr", *m_achievements);
    return true;
}

// The order matters: achievements, active quests, completed quests, collected ids, daily set, and
// only then the completion of quests that were saved as finished. Each later step searches lists
// filled by an earlier one.
bool CQuestMgrData::LoadFromSnapshot(const THandler& handler)
{
    _DeleteAll();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    m_collectedIds.clear();
    // End deletes both of these objects, so they are made after the base load and not before it.
    m_dailyQuest = new CDailyQuestData();
    m_achievements = new CAchievementMgrData();
    m_achievements->SetQuestBook(this);
    if (handler.IsEmpty())
        return false;
    const cJSON* node = handler.GetNode();
    if (const cJSON* achievements = cJSON_GetObjectItem(node, "achievMgr"))
        m_achievements->LoadFromSnapshot(DataReader::HandlerOf(achievements));
    // The daily set is read before the active quests complete, so a completed daily quest of
    // the set moves to its done list.
    std::vector<CQuestData*> completedAtLoad;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(node, "activeQuests")))
    {
        CQuestData* quest = InstanceQuest(element);
        const CQuestDef* def = quest != nullptr ? quest->GetQuestDef() : nullptr;
        if (quest == nullptr)
            continue;
        // A quest whose definition is missing or deprecated leaves the book here, without
        // completion or reward.
        if (def == nullptr || def->IsDeprecated())
        {
            delete quest;
            continue;
        }
        // A completed one stays listed until the daily set has found its quests.
        m_activeQuests[def->GetCatId()].push_back(quest);
        if (quest->GetState() != CQuestData::eStateActive)
            completedAtLoad.push_back(quest);
    }
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(node, "completedQuests")))
    {
        if (CQuestData* quest = InstanceQuest(element))
            AddQuestToCompleted(quest);
    }
    DataReader::ForEachInt(cJSON_GetObjectItem(node, "collectedQuest"), [this](int id) { m_collectedIds.push_back(id); });
    const cJSON* daily = cJSON_GetObjectItem(node, "daily");
    if (cJSON_IsObject(daily))
        m_dailyQuest->LoadFromSnapshot(DataReader::HandlerOf(daily), m_activeQuests);
    // With no usable "daily" object in the snapshot the new set stays uninitialised. It is
    // replaced by null, which the other methods take to mean that no set exists.
    if (!m_dailyQuest->IsInitialised())
    {
        delete m_dailyQuest;
        m_dailyQuest = nullptr;
    }
    // Completing can create child quests, so it waits until the completed quests and collected ids
    // are loaded; AddNewQuest then recognises children that already exist. Each quest leaves its
    // active list first, because CompleteQuest hands it to another owner or deletes it.
    for (CQuestData* quest : completedAtLoad)
    {
        _RemoveActive(quest);
        CompleteQuest(quest);
    }
    return loaded;
}

// Takes over the quest. Only ordinary quests are kept on this list; a daily or achievement quest,
// or one without a definition, is deleted.
void CQuestMgrData::AddQuestToCompleted(CQuestData* quest)
{
    if (FuncOf(quest) == CQuestDef::eFuncQuest)
        m_completedQuests.push_back(quest);
    else
        delete quest;
}

void CQuestMgrData::CheckOnLoad()
{
    UpdateActiveQuest(0, nullptr, true);
    if (m_achievements != nullptr)
        m_achievements->CheckOnLoad(this);
}

bool CQuestMgrData::_IsActive(int questDefId) const
{
    return GetActiveQuestByQuestDefId(questDefId) != nullptr;
}

bool CQuestMgrData::_IsCompleted(int questDefId) const
{
    return std::any_of(m_completedQuests.begin(), m_completedQuests.end(),
                       [questDefId](const CQuestData* q) { return q->GetDefID() == questDefId; });
}

bool CQuestMgrData::_IsCollected(int questDefId) const
{
    return std::find(m_collectedIds.begin(), m_collectedIds.end(), questDefId) != m_collectedIds.end();
}

CQuestData* CQuestMgrData::GetActiveQuestByQuestDefId(int questDefId) const
{
    for (const auto& category : m_activeQuests)
    {
        for (CQuestData* quest : category.second)
        {
            if (quest->GetDefID() == questDefId)
                return quest;
        }
    }
    return nullptr;
}

CQuestData* CQuestMgrData::FindQuest(int dataId) const
{
    for (const auto& category : m_activeQuests)
    {
        for (CQuestData* quest : category.second)
        {
            if (quest->GetDataID() == dataId)
                return quest;
        }
    }
    for (CQuestData* quest : m_completedQuests)
    {
        if (quest->GetDataID() == dataId)
            return quest;
    }
    // Only the done quests need a search here, because the set's pending ones are in the active
    // lists already searched above.
    if (m_dailyQuest != nullptr)
    {
        for (CQuestData* quest : m_dailyQuest->GetDoneQuests())
        {
            if (quest->GetDataID() == dataId)
                return quest;
        }
    }
    return nullptr;
}

// The caller owns the result and must test IsInitialised, as Init's outcome is not checked here.
// AddNewQuest does this and deletes a quest that failed.
CQuestData* CQuestMgrData::CreateQuestFromType(int questDefId, int kind)
{
    CQuestData* quest = nullptr;
    switch (kind)
    {
    case CQuestDef::eQuestTask:
        quest = new CTaskQuestData();
        break;
    case CQuestDef::eQuestItem:
        quest = new CItemsQuestData();
        break;
    case CQuestDef::eQuestMatch:
        quest = new CMatchQuestData();
        break;
    case CQuestDef::eQuestCompetition:
        quest = new CCompetitionQuestData();
        break;
    case CQuestDef::eQuestAcceleration:
        quest = new CAcelTimeQuestData();
        break;
    case CQuestDef::eQuestBuildingResearch:
        quest = new CTechQuestData();
        break;
    case CQuestDef::eQuestTrophies:
        quest = new CTrophyQuestData();
        break;
    case CQuestDef::eQuestCards:
        quest = new CCardQuestData();
        break;
    case CQuestDef::eQuestStars:
        quest = new CStarsQuestData();
        break;
    case CQuestDef::eQuestScreenVisit:
        quest = new CVisitScreenQuestData();
        break;
    case CQuestDef::eQuestLineUp:
        quest = new CLineUpQuestData();
        break;
    case CQuestDef::eQuestSFChange:
        quest = new CChangeStrategyQuestData();
        break;
    case CQuestDef::eQuestProfileChange:
        quest = new CChangeProfileQuestData();
        break;
    case CQuestDef::eQuestLoans:
        quest = new CPlayerLoanQuestData();
        break;
    default:
        VexaLogger("WARN", "CQuestMgrData::CreateQuestFromType -  type %d not found, basic QuestData will be created",
                   kind);
        return nullptr;
    }
    quest->Init(CGameObjectData::TInitInfo(questDefId, false));
    return quest;
}

// Returns null in several cases: the definition is missing, deprecated or already used, the quest
// could not be made, or it was completed and deleted at once. A quest that completes at once and
// is kept is returned too, although it is in no active list.
CQuestData* CQuestMgrData::AddNewQuest(const CQuestDef* def, bool)
{
    if (def == nullptr)
        return nullptr;
    // An ordinary or achievement quest is refused while it is active, completed or recorded as
    // collected. Daily quests skip these tests, so the same definition can be used again in a
    // later set.
    const bool may = def->GetFuncType() == CQuestDef::eFuncDaily ||
                     (!_IsActive(def->GetID()) && !_IsCompleted(def->GetID()) && !_IsCollected(def->GetID()));
    if (!may || def->IsDeprecated())
        return nullptr;
    CQuestData* quest = CreateQuestFromType(def->GetID(), def->GetQuestType());
    if (quest == nullptr)
        return nullptr;
    if (!quest->IsInitialised())
    {
        delete quest;
        return nullptr;
    }
    // A quest of the daily set being made is one of its pending quests from the start.
    if (def->GetFuncType() == CQuestDef::eFuncDaily && m_dailyQuest != nullptr)
        m_dailyQuest->AddPendingQuest(quest);
    // The first update runs before the quest is listed. One whose goal is already met therefore
    // goes straight to CompleteQuest, and no active list has to be cleaned up.
    quest->Update(nullptr);
    if (quest->IsCompleted())
        return CompleteQuest(quest);
    m_activeQuests[def->GetCatId()].push_back(quest);
    return quest;
}

// Runs on completion and again on collection, and creates the children only when the quest's state
// equals the definition's GetCState. The preconditions are not tested for children;
// CheckRootQuests applies them to root quests only.
void CQuestMgrData::ExpandChildrenQuests(CQuestData* quest)
{
    const CQuestDef* def = quest != nullptr ? quest->GetQuestDef() : nullptr;
    const CGameContentMgr* content = Content();
    if (def == nullptr || content == nullptr || quest->GetState() != def->GetCState())
        return;
    for (const CQuestDef* child : content->GetQuestsByParentId(def->GetID()))
        AddNewQuest(child, true);
}

// The quest must be in no active list when this is called, since it may be deleted here. Callers
// must go on with the returned pointer and not the one they passed. Creating children can complete
// those children too, so this method may run again inside itself.
CQuestData* CQuestMgrData::CompleteQuest(CQuestData* quest)
{
    if (quest == nullptr)
        return nullptr;
    ExpandChildrenQuests(quest);
    if (m_dailyQuest != nullptr)
        m_dailyQuest->OnQuestCompleted(quest);
    const int func = FuncOf(quest);
    if (func == CQuestDef::eFuncQuest)
        m_completedQuests.push_back(quest);
    if (m_achievements != nullptr)
        m_achievements->OnQuestcompleted(quest);
    // Raised before the deletion below, so handlers receive a live quest. They must not keep the
    // pointer, because an achievement's quest is gone when this method returns.
    m_sEvents.questCompleted(quest);
    // A daily quest no set took (none runs) has no owner left: it goes like an achievement's.
    const bool orphanDaily =
        func == CQuestDef::eFuncDaily &&
        (m_dailyQuest == nullptr || std::find(m_dailyQuest->GetDoneQuests().begin(), m_dailyQuest->GetDoneQuests().end(),
                                              quest) == m_dailyQuest->GetDoneQuests().end());
    if (func == CQuestDef::eFuncAchievement || func == CQuestDef::eFuncInvalid || orphanDaily)
    {
        delete quest;
        return nullptr;
    }
    return quest;
}

void CQuestMgrData::CollectQuest(CQuestData* quest)
{
    if (quest == nullptr || !quest->IsCompleted())
        return;
    // The state is set before ExpandChildrenQuests runs, so children that wait for their parent to
    // be collected, not merely completed, are created now.
    quest->SetState(CQuestData::eStateCollected);
    m_completedQuests.remove(quest);
    const CQuestDef* def = quest->GetQuestDef();
    // Only ordinary quests are recorded. Achievement and daily quests leave no id behind.
    if (def != nullptr && def->GetFuncType() == CQuestDef::eFuncQuest)
        m_collectedIds.push_back(def->GetID());
    if (m_dailyQuest != nullptr)
        m_dailyQuest->RemoveQuest(quest);
    ExpandChildrenQuests(quest);
    // The quest is already out of the completed list and the daily set, but it still exists and
    // its rewards have not been paid yet. It is deleted at the end of this method.
    m_sEvents.questCollected(quest);
    if (CGamePlayerData* player = CityServices::Player(); player != nullptr && def != nullptr)
    {
        const CQuestDef::SRewards& rewards = def->GetRewards();
        if (rewards.coins > 0)
            player->AddCoins(rewards.coins, 12, "NORMAL");
        if (rewards.xp > 0)
            player->AddXp(rewards.xp);
        // The map keeps the items in ascending id order.
        for (const auto& item : rewards.items)
            player->AddItems(item.first, item.second, 12, "NORMAL");
    }
    delete quest;
}

void CQuestMgrData::VisitQuest(CQuestData* quest)
{
    if (quest != nullptr)
        quest->SetNew(false);
}

bool CQuestMgrData::_RemoveActive(const CQuestData* quest)
{
    for (auto& category : m_activeQuests)
    {
        auto it = std::find(category.second.begin(), category.second.end(), quest);
        if (it != category.second.end())
        {
            category.second.erase(it);
            return true;
        }
    }
    return false;
}

// Quests that are already completed, or of another kind, are passed over. With a kind other than
// 0, a quest without a definition is passed over too, as its kind cannot be told.
void CQuestMgrData::UpdateActiveQuest(int kind, const CQuestData::SUpdateInfo* info, bool recheck)
{
    std::vector<CQuestData*> completed;
    for (auto& category : m_activeQuests)
    {
        for (auto it = category.second.begin(); it != category.second.end();)
        {
            CQuestData* quest = *it;
            const CQuestDef* def = quest->GetQuestDef();
            if ((kind != 0 && (def == nullptr || def->GetQuestType() != kind)) || quest->IsCompleted())
            {
                ++it;
                continue;
            }
            if (recheck)
                quest->InitialCheck();
            // The recheck alone may complete the quest. In that case the happening in info is not
            // passed to it.
            if (!quest->IsCompleted())
                quest->Update(info);
            if (quest->IsCompleted())
            {
                // The erase returns the next position, which keeps the loop valid, and the quest
                // is held only by the local vector until it is completed below.
                it = category.second.erase(it);
                completed.push_back(quest);
            }
            else
                ++it;
        }
    }
    // Completion waits until the loops are over because CompleteQuest can add child quests to
    // m_activeQuests, the container being walked.
    for (CQuestData* quest : completed)
        CompleteQuest(quest);
}

// The player level is always tested. A league, building or technology id of -1 means there is no
// such condition, and a missing city fails only when a building or technology is asked for. One
// building of the right definition at level blvl or higher is enough.
bool CQuestMgrData::_IsPrecondOk(const CQuestDef* def) const
{
    if (def == nullptr)
        return false;
    const CQuestDef::SPrecond& pre = def->GetPrecond();
    const CGamePlayerData* player = CityServices::Player();
    if (player == nullptr || player->GetLevel() < pre.lvl)
        return false;
    if (pre.lCat != -1)
    {
        const CLeagueDef* league = player->GetLeagueDef();
        if (league == nullptr || league->GetLeagueType() != pre.lCat)
            return false;
    }
    const CCityData* city = CityServices::City();
    if (pre.bId != -1)
    {
        if (city == nullptr)
            return false;
        const auto& buildings = city->GetBuildings();
        const bool built = std::any_of(buildings.begin(), buildings.end(), [&pre](const CBuildingData* b) {
            const CBuildingDef* bd = b->GetBuildingDef();
            return bd != nullptr && bd->GetID() == pre.bId && b->GetLevel() >= pre.blvl;
        });
        if (!built)
            return false;
    }
    if (pre.tId != -1 && (city == nullptr || city->GetTechLevel(pre.tId) < pre.tLvl))
        return false;
    return true;
}

// Restricts root creation to ordinary quests. Daily and achievement definitions may also have
// parent 0, but they are created by their own paths.
bool CQuestMgrData::_IsInitiable(const CQuestDef* def) const
{
    return def != nullptr && def->GetFuncType() == CQuestDef::eFuncQuest && def->GetParentID() == 0 && _IsPrecondOk(def);
}

// Can be called again whenever the player advances: AddNewQuest refuses quests that are active,
// completed or collected, so only newly permitted ones are added.
void CQuestMgrData::CheckRootQuests()
{
    const CGameContentMgr* content = Content();
    if (content == nullptr)
        return;
    for (const CQuestDef* def : content->GetQuestsByParentId(0))
    {
        if (_IsInitiable(def))
            AddNewQuest(def, false);
    }
}

// The lowest priority number wins, and a tie goes to the quest met first, in ascending category
// order. With priorities 3, 1 and 1 the second quest is returned.
CQuestData* CQuestMgrData::GetRecommendedQuest() const
{
    CQuestData* best = nullptr;
    int bestPriority = 0;
    for (const auto& category : m_activeQuests)
    {
        for (CQuestData* quest : category.second)
        {
            const CQuestDef* def = quest->GetQuestDef();
            if (def == nullptr || def->GetFuncType() != CQuestDef::eFuncQuest || quest->IsCompleted())
                continue;
            if (best == nullptr || def->GetPriority() < bestPriority)
            {
                best = quest;
                bestPriority = def->GetPriority();
            }
        }
    }
    return best;
}

int CQuestMgrData::GetCompletedQuestsCounter() const
{
    int count = static_cast<int>(m_completedQuests.size());
    // eRunning and eAllDone are the two states up to eAllDone, so done quests of a closed set are
    // not counted.
    if (m_dailyQuest != nullptr && m_dailyQuest->GetState() <= CDailyQuestData::eAllDone)
        count += static_cast<int>(m_dailyQuest->GetDoneQuests().size());
    return count;
}

bool CQuestMgrData::ThereAreNewQuests() const
{
    for (const auto& category : m_activeQuests)
    {
        for (const CQuestData* quest : category.second)
        {
            if (quest->IsNew())
                return true;
        }
    }
    return false;
}

void CQuestMgrData::CreateDailyQuest(int dailyDefId)
{
    // The old set's quests still running would count on, never complete and pile up in every
    // save: they go with it.
    if (m_dailyQuest != nullptr)
    {
        // Walks a copy of the pending list, so the loop stays valid if the set's own list changes
        // while quests are deleted. A quest is deleted only if it was really found in an active
        // list.
        for (CQuestData* quest : std::list<CQuestData*>(m_dailyQuest->GetPendingQuests()))
        {
            if (_RemoveActive(quest))
                delete quest;
        }
        delete m_dailyQuest;
        m_dailyQuest = nullptr;
    }
    const CGameContentMgr* content = Content();
    if (content == nullptr)
        return;
    const CDailyQuestDef* def = content->FindDefinition<CDailyQuestDef>(dailyDefId);
    // Reached for -1 and for any other id without a daily definition. If the tier's pool is empty
    // the book is left without a daily set, as the old one is already gone.
    if (def == nullptr)
    {
        const CGamePlayerData* player = CityServices::Player();
        const int tier = player != nullptr ? player->GetTier() : 1;
        const std::vector<const CDailyQuestDef*> pool = content->GetDailyQuestByTier(tier);
        if (pool.empty())
        {
            if (std::find(m_loggedTiers.begin(), m_loggedTiers.end(), tier) == m_loggedTiers.end())
            {
                m_loggedTiers.push_back(tier);
                VexaLogger("WARN", "CQuestMgrData: no daily quest definition for tier %d", tier);
            }
            return;
        }
        CGameRandomizer* random = CGameRandomizer::GetInstance();
        const int pick = random != nullptr ? random->RandomInteger(0, static_cast<int>(pool.size()) - 1) : 0;
        // The pick is clamped so that the index is valid whatever the randomizer returns: with 3
        // definitions it stays within 0 to 2.
        def = pool[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(pool.size()) - 1))];
    }
    // The new set must be in place before the first AddNewQuest, which registers each daily quest
    // as pending in m_dailyQuest.
    m_dailyQuest = new CDailyQuestData();
    m_dailyQuest->Init(CGameObjectData::TInitInfo(def->GetID(), false));
    for (int id : def->GetQuestIds())
    {
        if (const CQuestDef* questDef = QuestDefOf(id))
            AddNewQuest(questDef, false);
        else
            VexaLogger("WARN", "Invalid quest def ID in daily quest");
    }
}

// Falls back to tier 1 without a player, as CreateDailyQuest does, so a true answer means that
// method finds a pool that is not empty.
bool CQuestMgrData::HasDailyDefinitionForTier() const
{
    const CGameContentMgr* content = Content();
    const CGamePlayerData* player = CityServices::Player();
    return content != nullptr && !content->GetDailyQuestByTier(player != nullptr ? player->GetTier() : 1).empty();
}
