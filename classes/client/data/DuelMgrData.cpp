/*
 * Owns the player's duels and duel reports and moves a duel through its life. InstanceNewDuel
 * keeps one pending offer per rival, StartDuel turns an offer into the current duel and counts it,
 * FinishDuel marks it, and CollectDuel deletes it along with the remaining offers. Duels and daily
 * counts travel in the snapshot, while reports are kept as text in the key-value store. Because
 * Init and LoadFromSnapshot empty everything, the stored reports have to be loaded after them. The
 * raw pointers handed out stay owned here.
 */
#include "data/DuelMgrData.h"

#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <algorithm>

// One set of events for all managers; CDuelData::UpdateDuel fires its updated event through it
// too.
CDuelMgrData::TEvents CDuelMgrData::ms_events;

CDuelMgrData* CDuelMgrData::GetPlayers()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    CChampionshipMgrData* champs = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    return champs != nullptr ? champs->GetDuelMgrData() : nullptr;
}

bool CDuelMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    _DeleteAll();
    return IsInitialised();
}

// A duel is either pending or current, never both, since StartDuel takes it out of m_pending
// first. That is why nothing is deleted twice here.
void CDuelMgrData::_DeleteAll()
{
    for (auto& duel : m_pending)
        delete duel.second;
    m_pending.clear();
    delete m_current;
    m_current = nullptr;
    for (CDuelReportData* report : m_reports)
        delete report;
    m_reports.clear();
    m_playedPerRival.clear();
    m_playedToday = 0;
}

void CDuelMgrData::End()
{
    _DeleteAll();
    CGameObjectData::End();
}

bool CDuelMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_current != nullptr)
        handler.SaveProperty("currentDuel", m_current);
    // The reports are not written here; SaveDuelsInStorage stores them separately.
    handler.SaveProperty("duelsPlayed", m_playedToday);
    CDataSnapshot::CArrayItemHandler pending = handler.SaveInnerArray("pendingDuels", nullptr);
    for (const auto& duel : m_pending)
        pending.SaveElement(duel.second);
    CDataSnapshot::CArrayItemHandler played = handler.SaveInnerArray("duelUsersPlayed", nullptr);
    for (const auto& rival : m_playedPerRival)
    {
        // Each rival becomes a pair of id and count, such as ["u7", 2] for two duels against u7.
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateString(rival.first.c_str()));
        cJSON_AddItemToArray(pair, cJSON_CreateNumber(rival.second));
        played.SaveInnerArray(pair);
    }
    return true;
}

bool CDuelMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Runs before any check, so a node that is not an object leaves the manager empty, reports
    // included, and the load returns false.
    _DeleteAll();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const cJSON* current = cJSON_GetObjectItem(handler.GetNode(), "currentDuel");
    if (cJSON_IsObject(current))
    {
        std::unique_ptr<CDuelData> duel(new CDuelData());
        // The unique_ptr frees a duel that fails to load; release hands it over only once it is
        // usable.
        if (duel->LoadFromSnapshot(DataReader::HandlerOf(current)) && duel->IsInitialised())
            m_current = duel.release();
    }
    m_playedToday = std::max(0, DataReader::ReadInt(handler, "duelsPlayed", 0));
    const cJSON* pending = cJSON_GetObjectItem(handler.GetNode(), "pendingDuels");
    const cJSON* item = nullptr;
    if (cJSON_IsArray(pending))
    {
        cJSON_ArrayForEach(item, pending)
        {
            std::unique_ptr<CDuelData> duel(new CDuelData());
            // An offer without a rival id could not be filed in m_pending, and for a repeated
            // rival the first entry wins, as overwriting its pointer would leak the earlier duel.
            if (!cJSON_IsObject(item) || !duel->LoadFromSnapshot(DataReader::HandlerOf(item)) ||
                !duel->IsInitialised() || duel->GetRivalUserId().empty() || m_pending.count(duel->GetRivalUserId()) != 0)
                continue;
            // Copied before release empties the unique_ptr, because reading the id through it in
            // the same statement could dereference null.
            const std::string rival = duel->GetRivalUserId();
            m_pending[rival] = duel.release();
        }
    }
    const cJSON* played = cJSON_GetObjectItem(handler.GetNode(), "duelUsersPlayed");
    if (cJSON_IsArray(played))
    {
        cJSON_ArrayForEach(item, played)
        {
            const cJSON* user = cJSON_GetArrayItem(item, 0);
            int count = 0;
            // The array test matters although an element was already fetched: cJSON_GetArrayItem
            // also returns the first child of an object. Negative counts are raised to 0.
            if (cJSON_IsArray(item) && cJSON_IsString(user) && DataReader::ReadIntAt(item, 1, count))
                m_playedPerRival[user->valuestring] = std::max(0, count);
        }
    }
    return loaded;
}

CDuelData* CDuelMgrData::InstanceNewDuel(const CDuelData::TDDInitInfo& info)
{
    auto found = m_pending.find(info.rivalUserId);
    if (found != m_pending.end())
    {
        // The existing duel is updated in place, so pointers to it stay valid and its drawn
        // candidate prizes are kept.
        found->second->UpdateDuel(static_cast<CDuelData::EDuelType>(info.duelType), info.rivalQuality, info.rivalJackpot,
                                  info.revengeId);
        return found->second;
    }
    CDuelData* duel = new CDuelData();
    // Init already fires the updated event, at which point the duel is not in m_pending yet and a
    // listener will not find it there.
    duel->Init(info);
    m_pending[info.rivalUserId] = duel;
    return duel;
}

bool CDuelMgrData::StartDuel(int duelDataId)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CDuelData* duel = data != nullptr ? data->FindObjData<CDuelData>(CDataServices::GetLoggedUserId(), duelDataId) : nullptr;
    if (duel == nullptr)
        return false;
    auto pending = m_pending.find(duel->GetRivalUserId());
    // A duel that is not this manager's offer is not started. Repeating the call for the running
    // duel returns true without counting it a second time.
    if (pending == m_pending.end() || pending->second != duel)
        return duel == m_current && duel->GetDuelState() == CDuelData::eDuelStateStarted;
    // Ownership passes from m_pending to m_current; the entry goes first so that the duel is never
    // held in both places.
    m_pending.erase(pending);
    if (m_current != nullptr && m_current != duel)
        delete m_current;
    m_current = duel;
    duel->StartDuel();
    ++m_playedPerRival[duel->GetRivalUserId()];
    ++m_playedToday;
    ms_events.eOnDuelStarted(duel);
    return true;
}

void CDuelMgrData::FinishDuel()
{
    if (m_current == nullptr)
        return;
    // The duel stays current after this, so its result can still be read until CollectDuel deletes
    // it.
    m_current->FinishDuel();
    ms_events.eOnDuelFinished(m_current);
}

void CDuelMgrData::CollectDuel()
{
    if (m_current != nullptr)
    {
        // The event comes before the delete, so listeners can still read the duel, but they must
        // not keep the pointer.
        ms_events.eOnDuelRemoved(m_current);
        delete m_current;
        m_current = nullptr;
    }
    std::map<std::string, CDuelData*> pending;
    // With the offers swapped out, m_pending is already empty while the events run. An offer that
    // a listener adds goes into the emptied map and neither disturbs this loop nor gets deleted by
    // it.
    pending.swap(m_pending);
    for (auto& duel : pending)
    {
        ms_events.eOnDuelRemoved(duel.second);
        delete duel.second;
    }
}

// Resets the counts only; the current duel and the pending offers stay.
void CDuelMgrData::ResetDailyDuels()
{
    m_playedToday = 0;
    m_playedPerRival.clear();
}

CDuelData* CDuelMgrData::FindPendingDuelByRival(const std::string& rivalUserId) const
{
    auto found = m_pending.find(rivalUserId);
    return found != m_pending.end() ? found->second : nullptr;
}

int CDuelMgrData::GetNumDuelsPlayed(const std::string& rivalUserId) const
{
    auto found = m_playedPerRival.find(rivalUserId);
    return found != m_playedPerRival.end() ? found->second : 0;
}

CDuelReportData* CDuelMgrData::FindDuelReportByID(int dataId) const
{
    for (CDuelReportData* report : m_reports)
    {
        if (report->GetDataID() == dataId)
            return report;
    }
    return nullptr;
}

CDuelReportData* CDuelMgrData::FindDuelReportByRival(const std::string& visitorId) const
{
    // The report of a duel the rival played against the player names the rival as its attacker.
    for (CDuelReportData* report : m_reports)
    {
        // Several reports can name the same rival; the one nearest the front of the list is
        // returned.
        if (report->GetLocalId() == visitorId)
            return report;
    }
    return nullptr;
}

CDuelReportData* CDuelMgrData::FindDuelReportByEntityId(const std::string& id) const
{
    // Reports without an id never match each other, so they do not count as duplicates when
    // reports are added or loaded.
    if (id.empty())
        return nullptr;
    for (CDuelReportData* report : m_reports)
    {
        if (report->GetId() == id)
            return report;
    }
    return nullptr;
}

std::vector<CDuelReportData*> CDuelMgrData::GetPendingDuelReports() const
{
    std::vector<CDuelReportData*> out;
    for (CDuelReportData* report : m_reports)
    {
        if (!report->IsCollected())
            out.push_back(report);
    }
    return out;
}

void CDuelMgrData::RemoveDuelReport(int dataId)
{
    for (auto it = m_reports.begin(); it != m_reports.end(); ++it)
    {
        if ((*it)->GetDataID() == dataId)
        {
            delete *it;
            m_reports.erase(it);
            // Leaves at once, since erase has made the iterator invalid.
            return;
        }
    }
}

// Takes ownership in every case: a report whose id is already listed is deleted, so after false
// the caller must not use the pointer.
bool CDuelMgrData::AddDuelReportFront(CDuelReportData* report)
{
    if (report == nullptr)
        return false;
    if (FindDuelReportByEntityId(report->GetId()) != nullptr)
    {
        delete report;
        return false;
    }
    m_reports.push_front(report);
    return true;
}

// Takes ownership as well, but does not look for duplicates.
void CDuelMgrData::AddDuelReportBack(CDuelReportData* report)
{
    if (report != nullptr)
        m_reports.push_back(report);
}

bool CDuelMgrData::SaveDuelsInStorage() const
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaKeyValueStore* store = data != nullptr ? data->GetKeyValueStore() : nullptr;
    if (store == nullptr)
        return false;
    cJSON* root = cJSON_CreateObject();
    cJSON* list = cJSON_AddArrayToObject(root, kReportsKey);
    for (const CDuelReportData* report : m_reports)
    {
        CDataSnapshot::CObjectItemHandler handler(*report);
        // The list takes over the node it is given, so it gets a deep copy, and the handler's own
        // node is left alone.
        if (handler.GetNode() != nullptr)
            cJSON_AddItemToArray(list, cJSON_Duplicate(handler.GetNode(), true));
    }
    char* text = cJSON_PrintUnformatted(root);
    cJSON_Delete(root);
    // The same key names the store's entry and the array inside its JSON. If printing fails, an
    // empty text is stored, which LoadDuelsFromText reads as no reports.
    store->SetValueForKey(kReportsKey, std::string(text != nullptr ? text : ""));
    cJSON_free(text);
    return store->SaveToFile();
}

void CDuelMgrData::LoadDuelsInStorage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaKeyValueStore* store = data != nullptr ? data->GetKeyValueStore() : nullptr;
    if (store == nullptr)
        return;
    LoadDuelsFromText(store->GetStringForKey(kReportsKey, ""), CDataServices::Now());
}

// Appends to the reports already held and returns how many were added. Text that does not parse
// gives a null root, which the cJSON calls below accept, so the result is 0.
int CDuelMgrData::LoadDuelsFromText(const std::string& text, int now)
{
    if (text.empty())
        return 0;
    cJSON* root = cJSON_Parse(text.c_str());
    const cJSON* list = cJSON_GetObjectItem(root, kReportsKey);
    int kept = 0;
    const cJSON* item = nullptr;
    if (cJSON_IsArray(list))
    {
        cJSON_ArrayForEach(item, list)
        {
            if (!cJSON_IsObject(item))
                continue;
            // Each element is printed back to text because LoadObjectFromText takes text rather
            // than a node.
            char* one = cJSON_PrintUnformatted(item);
            std::unique_ptr<CDuelReportData> report(new CDuelReportData());
            const bool ok = one != nullptr &&
                            CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, one);
            cJSON_free(one);
            // A report whose time equals now is already dropped: with now at 100, one ending at
            // 100 goes and one ending at 101 stays.
            if (!ok || report->GetDeadTS() <= now)
                continue;
            // The report already in the list wins; the unique_ptr frees the newcomer.
            if (FindDuelReportByEntityId(report->GetId()) != nullptr)
                continue;
            m_reports.push_back(report.release());
            ++kept;
        }
    }
    cJSON_Delete(root);
    return kept;
}
