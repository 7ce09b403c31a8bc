/*
 * Tracks achievements through quests: each pending achievement is linked to a quest in the quest
 * book, and the completion of that quest makes it obtained. AddAchievement finds or creates the
 * quest and stores the link, OnQuestcompleted follows the link back, and SetcompletedAchiev
 * records the result and drops a category from the pending map once all its entries are done. Init
 * fills this state from the content definitions. For saved progress, LoadFromSnapshot restores the
 * maps and CheckOnLoad then matches them with the current definitions. The quest book is only
 * pointed to, and without it no achievement can be added.
 */
#include "data/AchievementMgrData.h"

#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "data/CityServices.h"
#include "data/DataReader.h"
#include "data/QuestMgrData.h"

#include <cjson/cJSON.h>

namespace
{
const CGameContentMgr* Content()
{
    return CityServices::Content();
}
} // namespace

bool CAchievementMgrData::Init(const TInitInfo& info)
{
    // Cleared before the base class runs, so a failed Init leaves no earlier progress behind.
    m_pending.clear();
    m_obtained.clear();
    m_questToAchievement.clear();
    if (!CGameObjectData::Init(info))
        return false;
    // Init information of another type gives a null quest book, and AddAchievement then returns
    // without adding anything.
    const auto* record = dynamic_cast<const SAMInitInfo*>(&info);
    m_questBook = record != nullptr ? record->questBook : nullptr;
    const CGameContentMgr* content = Content();
    if (content == nullptr)
        return IsInitialised();
    for (int category = kFirstCategory; category <= kLastCategory; ++category)
    {
        for (const CAchievementDef* def : content->GetAchievementsByCategory(category))
            AddAchievement(def);
    }
    return IsInitialised();
}

// Ignores a null or IsDep definition, and adds nothing when the quest book or the quest's
// definition is missing, so an entry is not made pending without a quest that could complete it.
void CAchievementMgrData::AddAchievement(const CAchievementDef* def)
{
    if (def == nullptr || def->IsDep())
        return;
    const CGameContentMgr* content = Content();
    const CQuestDef* questDef = content != nullptr ? content->FindDefinition<CQuestDef>(def->GetQuestId()) : nullptr;
    const int category = def->GetCategory();
    if (m_questBook == nullptr || questDef == nullptr)
        return;
    // A quest of that definition already running tracks the achievement; it is obtained only
    // when that quest completes.
    CQuestData* quest = m_questBook->GetActiveQuestByQuestDefId(questDef->GetID());
    bool completedNow = false;
    if (quest == nullptr)
    {
        // The new quest may complete inside AddNewQuest, before its link exists. These two members
        // let OnQuestcompleted recognise that case, so they must be set before the call, and
        // m_trackingNow goes back to -1 right after it.
        m_trackingNow = def->GetID();
        m_trackingCompleted = false;
        quest = m_questBook->AddNewQuest(questDef, true);
        completedNow = m_trackingCompleted;
        m_trackingNow = -1;
    }
    auto& entries = m_pending[category];
    // emplace leaves an existing entry alone, so adding an achievement again does not reset a true
    // flag. The entry has to exist before SetcompletedAchiev is called below, because that method
    // searches only m_pending.
    entries.emplace(def->GetID(), false);
    if (quest != nullptr)
    {
        quest->SetNew(false);
        m_questToAchievement[quest->GetDataID()] = def->GetID();
    }
    else if (completedNow && !entries[def->GetID()])
        SetcompletedAchiev(def->GetID());
}

// A linked quest completes its achievement at once. The link stays in the map afterwards, so
// GetAchievDefFromQuest still finds the achievement of a finished quest.
void CAchievementMgrData::OnQuestcompleted(const CQuestData* quest)
{
    if (quest == nullptr)
        return;
    const auto it = m_questToAchievement.find(quest->GetDataID());
    if (it != m_questToAchievement.end())
    {
        SetcompletedAchiev(it->second);
        return;
    }
    // The quest of the achievement being added completed at its creation.
    const CGameContentMgr* content = Content();
    const auto* tracked = m_trackingNow != -1 && content != nullptr
                              ? content->FindDefinition<CAchievementDef>(m_trackingNow)
                              : nullptr;
    // Other quests may complete while the new one is being created, so only one with the tracked
    // achievement's quest definition counts. The flag is merely noted here; AddAchievement acts on
    // it once the pending entry exists.
    if (tracked != nullptr && tracked->GetQuestId() == quest->GetDefID())
        m_trackingCompleted = true;
}

// Finds the achievement by searching the pending categories; an id that is in none of them changes
// nothing. With category 5 holding 10 and 11, completing 10 sets its flag and keeps the category,
// and completing 11 then removes the category, while both ids remain in m_obtained.
void CAchievementMgrData::SetcompletedAchiev(int achievementId)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
    {
        auto entry = it->second.find(achievementId);
        if (entry == it->second.end())
            continue;
        entry->second = true;
        // Copied out because the trophy update can change m_pending and leave the iterators
        // invalid; neither it nor entry may be used after that call.
        const int category = it->first;
        // Recorded before the trophy update, so code that asks for the completed trophies during
        // the update already finds this one.
        m_obtained[category].insert(achievementId);
        if (category == -1 && m_questBook != nullptr)
        {
            CQuestData::SUpdateInfo bare;
            m_questBook->UpdateActiveQuest(CQuestDef::eQuestTrophies, &bare, false);
        }
        // The trophy update may have changed the map: look the category up again.
        auto again = m_pending.find(category);
        // The category can be gone already if a nested completion during the trophy update
        // finished it.
        if (again == m_pending.end())
            return;
        bool all = true;
        for (const auto& value : again->second)
            all = all && value.second;
        if (all)
            m_pending.erase(again);
        return;
    }
}

const CAchievementDef* CAchievementMgrData::GetAchievDefFromQuest(const CQuestData* quest) const
{
    const CGameContentMgr* content = Content();
    if (quest == nullptr || content == nullptr)
        return nullptr;
    const auto it = m_questToAchievement.find(quest->GetDataID());
    return it != m_questToAchievement.end() ? content->FindDefinition<CAchievementDef>(it->second) : nullptr;
}

// Looks only in m_obtained, since a fully completed category no longer exists in m_pending.
bool CAchievementMgrData::IsCompleted(const CAchievementDef* def) const
{
    if (def == nullptr)
        return false;
    const auto it = m_obtained.find(def->GetCategory());
    return it != m_obtained.end() && it->second.count(def->GetID()) != 0;
}

bool CAchievementMgrData::IsTrophyCompleted(int achievementId) const
{
    const auto it = m_obtained.find(-1);
    return it != m_obtained.end() && it->second.count(achievementId) != 0;
}

std::set<int> CAchievementMgrData::GetCompletedTrophies() const
{
    const auto it = m_obtained.find(-1);
    return it != m_obtained.end() ? it->second : std::set<int>();
}

// Works in two passes: the first removes pending entries whose definition is now IsDep, the second
// adds achievements that are unknown or have lost their quest. The book is stored first because
// AddAchievement needs it.
void CAchievementMgrData::CheckOnLoad(CQuestMgrData* questBook)
{
    m_questBook = questBook;
    const CGameContentMgr* content = Content();
    if (content == nullptr)
        return;
    // Neither loop header advances its iterator, because erase invalidates the erased one and
    // returns the next. A category emptied this way is removed as well.
    for (auto category = m_pending.begin(); category != m_pending.end();)
    {
        for (auto entry = category->second.begin(); entry != category->second.end();)
        {
            const auto* def = content->FindDefinition<CAchievementDef>(entry->first);
            if (def != nullptr && def->IsDep())
                entry = category->second.erase(entry);
            else
                ++entry;
        }
        category = category->second.empty() ? m_pending.erase(category) : std::next(category);
    }
    for (int category = kFirstCategory; category <= kLastCategory; ++category)
    {
        for (const CAchievementDef* def : content->GetAchievementsByCategory(category))
        {
            // Obtained achievements must be skipped here: their category may have left m_pending,
            // so they would otherwise look new and get another quest.
            if (def->IsDep() || IsCompleted(def))
                continue;
            // Looked up afresh for each definition, since AddAchievement can add or erase
            // categories between two rounds.
            const auto cat = m_pending.find(def->GetCategory());
            const bool known = cat != m_pending.end() && cat->second.count(def->GetID()) != 0;
            if (known && cat->second.at(def->GetID()))
                continue;
            // Pending without its quest (or new in the design): tracked again; it is obtained
            // only if that quest completes.
            if (!known || m_questBook == nullptr || m_questBook->GetActiveQuestByQuestDefId(def->GetQuestId()) == nullptr)
                AddAchievement(def);
        }
    }
}

// Writes nested arrays, not objects. Category 5 with 10 done and 11 open becomes [5, [10, true],
// [11, false]] in "pending" and [5, [10]] in "completed"; a "questIds" pair is the quest id
// followed by the achievement id. LoadFromSnapshot relies on these positions, so both methods must
// change together.
bool CAchievementMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    cJSON* pending = cJSON_CreateArray();
    for (const auto& category : m_pending)
    {
        cJSON* row = cJSON_CreateArray();
        cJSON_AddItemToArray(row, cJSON_CreateNumber(category.first));
        for (const auto& entry : category.second)
        {
            cJSON* pair = cJSON_CreateArray();
            cJSON_AddItemToArray(pair, cJSON_CreateNumber(entry.first));
            cJSON_AddItemToArray(pair, cJSON_CreateBool(entry.second));
            cJSON_AddItemToArray(row, pair);
        }
        cJSON_AddItemToArray(pending, row);
    }
    handler.SaveInnerArray("pending", pending);
    cJSON* completed = cJSON_CreateArray();
    for (const auto& category : m_obtained)
    {
        cJSON* row = cJSON_CreateArray();
        cJSON_AddItemToArray(row, cJSON_CreateNumber(category.first));
        cJSON* ids = cJSON_CreateArray();
        for (int id : category.second)
            cJSON_AddItemToArray(ids, cJSON_CreateNumber(id));
        cJSON_AddItemToArray(row, ids);
        cJSON_AddItemToArray(completed, row);
    }
    handler.SaveInnerArray("completed", completed);
    cJSON* links = cJSON_CreateArray();
    for (const auto& link : m_questToAchievement)
    {
        const int pair[2] = {link.first, link.second};
        cJSON_AddItemToArray(links, cJSON_CreateIntArray(pair, 2));
    }
    handler.SaveInnerArray("questIds", links);
    return true;
}

bool CAchievementMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // The quest book is not part of the snapshot, so the pointer is kept across the base class
    // load and put back.
    CQuestMgrData* book = m_questBook;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    m_questBook = book;
    m_pending.clear();
    m_obtained.clear();
    m_questToAchievement.clear();
    // Checked after the maps are cleared, so an empty snapshot leaves no progress instead of the
    // previous one.
    if (handler.IsEmpty())
        return false;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(handler.GetNode(), "pending")))
    {
        int category = 0;
        if (!cJSON_IsArray(element) || !DataReader::ReadIntAt(element, 0, category))
            continue;
        auto& entries = m_pending[category];
        // Starts at 1 because element 0 is the category number.
        for (int i = 1, n = cJSON_GetArraySize(element); i < n; ++i)
        {
            const cJSON* pair = cJSON_GetArrayItem(element, i);
            int id = 0;
            if (!DataReader::ReadIntAt(pair, 0, id))
                continue;
            const cJSON* flag = cJSON_GetArrayItem(pair, 1);
            // Accepts a boolean or a number, with any number but 0 meaning done. A pair without a
            // flag reads as not done.
            entries[id] = cJSON_IsTrue(flag) || (cJSON_IsNumber(flag) && flag->valuedouble != 0);
        }
        // The index operator above created the category, so a row without usable pairs, such as
        // [5], would leave an empty one behind.
        if (entries.empty())
            m_pending.erase(category);
    }
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(handler.GetNode(), "completed")))
    {
        int category = 0;
        if (!cJSON_IsArray(element) || !DataReader::ReadIntAt(element, 0, category))
            continue;
        std::set<int> ids;
        DataReader::ForEachInt(cJSON_GetArrayItem(element, 1), [&ids](int id) { ids.insert(id); });
        // Inserts instead of assigning, so two rows of the same category are merged.
        if (!ids.empty())
            m_obtained[category].insert(ids.begin(), ids.end());
    }
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(handler.GetNode(), "questIds")))
    {
        int quest = 0;
        int achievement = 0;
        if (DataReader::ReadIntAt(element, 0, quest) && DataReader::ReadIntAt(element, 1, achievement))
            m_questToAchievement[quest] = achievement;
    }
    // The maps are read even if the base class load failed; the result reports only the base class
    // outcome.
    return loaded;
}
