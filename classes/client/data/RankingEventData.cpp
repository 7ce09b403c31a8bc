/*
 * Builds and stores the rankings of a single event: a score record per player, a record per
 * association with the scores of its members, and the table made from either kind. The table keeps
 * the order in which the caller passes the records. Player rows also need public profiles, which
 * load asynchronously and are joined by index to the amounts set aside meanwhile, while
 * association rows are copied at once. Both updates report through the same result object, so a
 * new one cannot start while a profile load is running. The types save to and load from JSON
 * snapshots, and the universe is mapped again on each load.
 */
#include "data/RankingEventData.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "content/ChampionshipDefs.h"
#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/RankingData.h"
#include "data/SharedProfileData.h"
#include "system/core/VexaException.h"

#include <cjson/cJSON.h>

#include <algorithm>

namespace
{
// Falls back to 0 while the game content or the player definition is not there, so a player record
// created then expires at its own creation time.
double RankingDuration()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    return def != nullptr ? def->rankingDuration : 0.0;
}

const CAssociationMgrData* Associations()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetAssociationMgrData() : nullptr;
}

std::string MainUniverse()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetUniverse() : std::string();
}

// The universe rule is applied to the default as well, so a record stored without a universe is
// mapped in the same way as one that has it.
std::string LoadedUniverse(const CDataSnapshot::CObjectItemHandler& handler, const char* def)
{
    return ranking::UniverseRule(DataReader::ReadString(handler, "universe", def));
}

// Each element a compact item text; malformed ones are skipped.
void ItemsFromJSON(const cJSON* array, std::vector<Profile::TProfileItem>& items)
{
    CAssociationData::ShieldFromJSON(array, items);
}
} // namespace

namespace eventranking
{
namespace
{
// Hook through which FindLoaded reaches tables held elsewhere; this code keeps no list of its own.
// Until SetFinder is called every lookup gives null, so callers of FindLoaded must handle null.
TFinder s_finder = nullptr;
}

void SetFinder(TFinder finder)
{
    s_finder = finder;
}

const CRankingEventData* FindLoaded(const std::string& eventID)
{
    return s_finder != nullptr ? s_finder(eventID) : nullptr;
}
} // namespace eventranking

// ------------------------------------------------------------------ CRankingEventEntityData

bool CRankingEventEntityData::Init(const TInitInfo& info)
{
    // The event id exists only in the derived init info, so the type is checked before the base
    // Init runs; a wrong type leaves the record as it was.
    const auto* own = dynamic_cast<const TRERDInitInfo*>(&info);
    if (own == nullptr)
    {
        CVexaException::ThrowException("CRankingEventEntityData::Init: the init info is not a TRERDInitInfo", 0);
        return false;
    }
    if (!CGameObjectData::Init(info))
        return false;
    m_universe = MainUniverse();
    m_eventDataId = own->eventDataId;
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    m_userDataID = data != nullptr ? data->GetMainDataID() : std::string();
    // Now() counts seconds, while this field and the duration added to it are in milliseconds.
    // 1,700,000,000 s becomes 1,700,000,000,000 ms, which is beyond a 32-bit int, hence the
    // double.
    m_expireAt = static_cast<double>(CDataServices::Now()) * 1000.0 + RankingDuration();
    m_amount = 0;
    return true;
}

bool CRankingEventEntityData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("eventDataId", m_eventDataId);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("expireAt", m_expireAt);
    handler.SaveProperty("amount", m_amount);
    handler.SaveProperty("userDataID", m_userDataID);
    return true;
}

bool CRankingEventEntityData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Anything but a JSON object is refused before a field is touched. Past this point all fields
    // are overwritten, missing ones with their defaults, even when the base load reports failure.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_id = ReadString(handler, "id", "");
    m_eventDataId = ReadString(handler, "eventDataId", "");
    m_universe = LoadedUniverse(handler, "international00");
    m_expireAt = ReadDouble(handler, "expireAt", 0.0);
    m_userDataID = ReadString(handler, "userDataID", "");
    m_amount = ReadInt(handler, "amount", 0);
    return loaded;
}

// -------------------------------------------------------------------- CSharedAssocEventData

bool CSharedAssocEventData::Init(const TInitInfo& info)
{
    const auto* own = dynamic_cast<const TSharedInitInfo*>(&info);
    if (own == nullptr)
    {
        CVexaException::ThrowException("CSharedAssocEventData::Init: the init info is not a TSharedInitInfo", 0);
        return false;
    }
    if (!CSharedEntityData::Init(info))
        return false;
    m_universe = MainUniverse();
    m_eventDataID = own->eventDataID;
    const CAssociationMgrData* associations = Associations();
    m_assocID = associations != nullptr ? associations->GetAssociationID() : std::string();
    SetExpirateDuration(RankingDuration());
    // The members stay, so a record created with its creator's entry carries his points.
    CalcInternalRanking();
    CalcTotalAmount();
    return true;
}

// Replaces the member's amount instead of adding to it, so callers pass the new total. The ranking
// is rebuilt first because the total is summed from it.
void CSharedAssocEventData::SetMemberAmount(const std::string& userID, int amount)
{
    m_members[userID] = amount;
    CalcInternalRanking();
    CalcTotalAmount();
}

int CSharedAssocEventData::GetMemberAmount(const std::string& userID) const
{
    const auto it = m_members.find(userID);
    return it != m_members.end() ? it->second : 0;
}

// Keeps the scores of those who are both in the player's current association and in m_members.
// With A=50, B=30 and C=20 where C has left, the ranking is A 50, B 30; C stays in m_members and
// is still saved, so the score counts again if C returns. A member with no score gets no entry,
// and without a player association the ranking is empty.
void CSharedAssocEventData::CalcInternalRanking()
{
    m_internalRanking.clear();
    const CAssociationMgrData* associations = Associations();
    const CAssociationData* own = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    if (own == nullptr)
        return;
    for (const auto& member : own->GetMembers())
    {
        const auto it = m_members.find(member.first);
        if (it != m_members.end())
            m_internalRanking.push_back({it->first, it->second});
    }
    // Highest amount first. std::sort is not stable, so members with equal amounts have no
    // guaranteed order among themselves.
    std::sort(m_internalRanking.begin(), m_internalRanking.end(),
              [](const SInternalRankEntry& a, const SInternalRankEntry& b) { return a.amount > b.amount; });
}

// Sums m_internalRanking, not m_members, so CalcInternalRanking has to run first and members who
// left do not count.
void CSharedAssocEventData::CalcTotalAmount()
{
    long long total = 0;
    for (const SInternalRankEntry& entry : m_internalRanking)
        total += entry.amount;
    // Summed in 64 bits and then clamped to the int range from 0 up: two members with
    // 2,000,000,000 each give 2,147,483,647 instead of wrapping to a negative number, and a sum of
    // -5 gives 0.
    m_totalAmount = static_cast<int>(std::min<long long>(std::max<long long>(total, 0), 0x7fffffff));
}

bool CSharedAssocEventData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    const CAssociationMgrData* associations = Associations();
    const CAssociationData* own = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    // Name and badge are refreshed from the live association just before they are written, but
    // only when the record belongs to it. A record of another association keeps the values it was
    // loaded with.
    if (own != nullptr && own->GetId() == m_assocID)
    {
        m_assocName = own->GetOriginalName();
        m_badge = own->GetShield();
    }
    if (!CSharedEntityData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("eventDataID", m_eventDataID);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("assocID", m_assocID);
    handler.SaveProperty("totalAmount", m_totalAmount);
    handler.SaveProperty("assocName", m_assocName);
    handler.SaveInnerArray("badge", CAssociationData::ShieldToJSON(m_badge));
    // Members are written as an array of [user id, amount] pairs, such as [["u1",50],["u2",30]].
    // LoadFromSnapshot reads by these positions, so the order inside a pair must not change.
    cJSON* members = cJSON_CreateArray();
    for (const auto& member : m_members)
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateString(member.first.c_str()));
        cJSON_AddItemToArray(pair, cJSON_CreateNumber(member.second));
        cJSON_AddItemToArray(members, pair);
    }
    handler.SaveInnerArray("members", members);
    return true;
}

bool CSharedAssocEventData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_eventDataID = ReadString(handler, "eventDataID", "");
    m_universe = LoadedUniverse(handler, "");
    m_assocID = ReadString(handler, "assocID", "");
    m_assocName = ReadString(handler, "assocName", "");
    // The total is taken as stored and not summed again after loading. The internal ranking covers
    // just the player's own association, so for a record of another association a new sum would
    // lose the points of its members.
    m_totalAmount = ReadInt(handler, "totalAmount", 0);
    ItemsFromJSON(cJSON_GetObjectItem(handler.GetNode(), "badge"), m_badge);
    m_members.clear();
    const cJSON* pair = nullptr;
    cJSON_ArrayForEach(pair, AsArray(cJSON_GetObjectItem(handler.GetNode(), "members")))
    {
        const cJSON* user = cJSON_GetArrayItem(pair, 0);
        int amount = 0;
        // A pair that is not an array, has no string id or has no readable amount is skipped
        // without failing the load. If an id appears twice, the later pair wins.
        if (cJSON_IsArray(pair) && cJSON_IsString(user) && ReadIntAt(pair, 1, amount))
            m_members[user->valuestring] = amount;
    }
    // The internal ranking is not part of the snapshot, so it is derived again here from the
    // loaded members and the player's association as it is now.
    CalcInternalRanking();
    return loaded;
}

// ------------------------------------------------------------------------ CRankingEventData

CRankingEventData::~CRankingEventData()
{
    End();
}

bool CRankingEventData::Init(const TInitInfo& info)
{
    const auto* own = dynamic_cast<const TREDInitInfo*>(&info);
    if (own == nullptr)
    {
        CVexaException::ThrowException("CRankingEventData::Init: the init info is not a TREDInitInfo", 0);
        return false;
    }
    if (!CGameObjectData::Init(info))
        return false;
    m_eventDataID = own->eventDataID;
    const CEventMgrData* events = CEventMgrData::GetInstance();
    // Whether this is an association event is settled here from the event's definition. An event
    // that is not found, or has no definition, is treated as a player event.
    const CEventData* record = events != nullptr ? events->GetEventData(m_eventDataID) : nullptr;
    const CEventDef* def = record != nullptr ? record->GetEventDef() : nullptr;
    m_isAssocEvent = def != nullptr && def->IsAssociation();
    m_universe = MainUniverse();
    m_update = CDataServices::Now();
    return true;
}

// Also called by the destructor, so it has to cope with running twice: the second time there is no
// pending load and no pending result left.
void CRankingEventData::End()
{
    if (m_pending != nullptr)
    {
        // The load belongs to the data manager and can finish after this table is gone; without
        // removing the delegate it would call OnEntitiesFound on a dead object.
        m_pending->RemoveOnReadyDelegatesOf(this);
        m_pending = nullptr;
    }
    m_playerRows.clear();
    m_assocRows.clear();
    m_entityAmounts.clear();
    // With the delegate removed nothing else would resolve this result, so whoever waits on it is
    // released here with a failure. The rows are cleared before that, so a listener finds an empty
    // table.
    if (m_result.IsPending())
        m_result.Resolve(false, -1);
    CGameObjectData::End();
}

CVexaLatentObject* CRankingEventData::UpdateRanking(const std::vector<CRankingEventEntityData*>& entities)
{
    // A call during a running load gets the result of that load, and the entities it passed are
    // not read.
    if (m_result.IsPending())
        return &m_result;
    m_result.Init();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (!IsInitialised() || data == nullptr)
    {
        m_result.Resolve(false, -1);
        return &m_result;
    }
    m_update = CDataServices::Now();
    m_playerRows.clear();
    m_entityAmounts.clear();
    std::vector<std::string> ids;
    for (const CRankingEventEntityData* entity : entities)
    {
        // Nulls are skipped for both lists together, so ids and m_entityAmounts stay parallel;
        // OnEntitiesFound depends on equal indexes.
        if (entity == nullptr)
            continue;
        ids.push_back(entity->GetUserDataID());
        m_entityAmounts.push_back(entity->GetAmount());
    }
    CVexaLatentObject* load = data->LoadSharedProfiles(ids);
    // Only an unfinished load is remembered, for End to detach from. It is set before the delegate
    // is added because OnEntitiesFound resets it; the other way round, a callback run during the
    // add would leave a stale pointer behind.
    m_pending = load->IsPending() ? load : nullptr;
    load->AddOnReadyDelegate(this, &CRankingEventData::OnEntitiesFound);
    return &m_result;
}

void CRankingEventData::OnEntitiesFound(CVexaLatentObject* latent)
{
    m_pending = nullptr;
    // A latent object of another type carries no profile list, so it is handled like a failed
    // load.
    const auto* loaded = dynamic_cast<const CGameDataMgr::TProfilesResult*>(latent);
    if (!latent->IsSucceeded() || loaded == nullptr)
    {
        m_playerRows.clear();
        if (m_result.IsPending())
            m_result.Resolve(false, -1);
        return;
    }
    const std::vector<CSharedProfileData*>& profiles = loaded->GetResult();
    // Profile i is paired with amount i, which relies on the profiles coming back in the order of
    // the requested ids, with a null in place of a missing one. For amounts 90, 70, 50 and a null
    // second profile the rows are 90 and 50, so later rows move up one place.
    for (size_t i = 0; i < profiles.size() && i < m_entityAmounts.size(); ++i)
    {
        const CSharedProfileData* profile = profiles[i];
        // A player whose public profile is gone cannot be shown.
        if (profile == nullptr || profile->GetId().empty())
            continue;
        TRankingPosition row;
        row.teamName = profile->GetProfileInfo().teamName;
        row.nick = profile->GetNick();
        row.userID = profile->GetUserID();
        row.userDataID = profile->GetId();
        row.shield = profile->GetProfileInfo().shieldItems;
        row.amount = m_entityAmounts[i];
        m_playerRows.push_back(row);
    }
    if (m_result.IsPending())
        m_result.Resolve(true);
}

// Needs no profiles, since each record carries its own name and badge, so the result is already
// resolved when it is returned. Rows are copies, and the records need not outlive the call.
CVexaLatentObject* CRankingEventData::UpdateRanking(const std::vector<CSharedAssocEventData*>& records)
{
    if (m_result.IsPending())
        return &m_result;
    m_result.Init();
    if (!IsInitialised())
    {
        m_result.Resolve(false, -1);
        return &m_result;
    }
    m_update = CDataServices::Now();
    m_assocRows.clear();
    for (const CSharedAssocEventData* record : records)
        if (record != nullptr)
            m_assocRows.push_back({record->GetAssocName(), record->GetAssocID(), record->GetTotalAmount(), record->GetBadge()});
    m_result.Resolve(true);
    return &m_result;
}

// Expects the rows best first, an order that comes from the caller of UpdateRanking, as nothing
// here sorts them. With rows 90, 70, 50 an amount of 70 gives index 1, since a tie takes the place
// of the equal row, and 60 gives index 2.
int CRankingEventData::FindPlayerByAmount(int amount) const
{
    std::vector<int> points;
    for (const TRankingPosition& row : m_playerRows)
        points.push_back(row.amount);
    return ranking::FindByPoints(points, amount);
}

int CRankingEventData::FindAssocByAmount(int amount) const
{
    std::vector<int> points;
    for (const TAssocRankingPos& row : m_assocRows)
        points.push_back(row.amount);
    return ranking::FindByPoints(points, amount);
}

bool CRankingEventData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("update", m_update);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("version", m_version);
    handler.SaveProperty("eventDataID", m_eventDataID);
    handler.SaveProperty("isAssocEvent", m_isAssocEvent);
    cJSON* rows = cJSON_CreateArray();
    // Only the table that matches the event type is written, under the same key for both. Rows put
    // into the other table by the wrong UpdateRanking overload do not reach the snapshot.
    if (m_isAssocEvent)
    {
        for (const TAssocRankingPos& row : m_assocRows)
        {
            cJSON* item = cJSON_CreateObject();
            cJSON_AddStringToObject(item, "assocName", row.assocName.c_str());
            cJSON_AddStringToObject(item, "assocID", row.assocID.c_str());
            cJSON_AddNumberToObject(item, "amount", row.amount);
            cJSON_AddItemToObject(item, "badge", CAssociationData::ShieldToJSON(row.badge));
            cJSON_AddItemToArray(rows, item);
        }
    }
    else
    {
        for (const TRankingPosition& row : m_playerRows)
        {
            cJSON* item = cJSON_CreateObject();
            cJSON_AddStringToObject(item, "teamName", row.teamName.c_str());
            cJSON_AddStringToObject(item, "nick", row.nick.c_str());
            cJSON_AddStringToObject(item, "userID", row.userID.c_str());
            cJSON_AddStringToObject(item, "userDataID", row.userDataID.c_str());
            cJSON_AddNumberToObject(item, "amount", row.amount);
            cJSON_AddItemToObject(item, "shield", CAssociationData::ShieldToJSON(row.shield));
            cJSON_AddItemToArray(rows, item);
        }
    }
    handler.SaveInnerArray("rankingDatas", rows);
    return true;
}

bool CRankingEventData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_id = ReadString(handler, "id", "");
    m_update = ReadInt(handler, "update", 0);
    m_universe = LoadedUniverse(handler, "");
    m_version = ReadInt(handler, "version", 0);
    m_eventDataID = ReadString(handler, "eventDataID", "");
    // Must be read before the rows, as it decides which fields they are expected to have and which
    // table receives them. Both tables are emptied first, so the unused one ends up without rows.
    m_isAssocEvent = ReadBool(handler, "isAssocEvent", false);
    m_playerRows.clear();
    m_assocRows.clear();
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, AsArray(cJSON_GetObjectItem(handler.GetNode(), "rankingDatas")))
    {
        // Elements that are not objects are dropped, while an object with missing fields still
        // makes a row, with empty texts and amount 0.
        if (!cJSON_IsObject(element))
            continue;
        const CDataSnapshot::CObjectItemHandler row = HandlerOf(element);
        if (m_isAssocEvent)
        {
            TAssocRankingPos pos;
            pos.assocName = ReadString(row, "assocName", "");
            pos.assocID = ReadString(row, "assocID", "");
            pos.amount = ReadInt(row, "amount", 0);
            ItemsFromJSON(cJSON_GetObjectItem(element, "badge"), pos.badge);
            m_assocRows.push_back(pos);
        }
        else
        {
            TRankingPosition pos;
            pos.teamName = ReadString(row, "teamName", "");
            pos.nick = ReadString(row, "nick", "");
            pos.userID = ReadString(row, "userID", "");
            pos.userDataID = ReadString(row, "userDataID", "");
            pos.amount = ReadInt(row, "amount", 0);
            ItemsFromJSON(cJSON_GetObjectItem(element, "shield"), pos.shield);
            m_playerRows.push_back(pos);
        }
    }
    return loaded;
}
