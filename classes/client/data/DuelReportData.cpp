/*
 * Builds, stores and reads back the record of one duel between an attacker and an attacked player,
 * and limits what it may pay. Init fills the local side from the running game and the visitor side
 * from the init info, while LoadFromSnapshot fills both from a stored record; each calls _Clear
 * before filling. The expiry is derived from the duel time, so the time is set first: GetDeadTS
 * works in seconds and m_expireAt holds milliseconds. Rewards are kept and saved as given, and
 * clamped when GetPayableRewards is asked.
 */
#include "data/DuelReportData.h"

#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/SharedProfileData.h"
#include "data/TeamData.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>

#include <algorithm>

namespace DuelRewards
{
// Each entry becomes its own two-number array in ascending item order: {100: 50, 106: 3} is
// written as [[100,50],[106,3]].
void Save(CDataSnapshot::CObjectItemHandler& handler, const std::map<int, int>& rewards)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray("rewards", nullptr);
    for (const auto& reward : rewards)
    {
        const int values[2] = {reward.first, reward.second};
        array.SaveInnerArray(cJSON_CreateIntArray(values, 2));
    }
}

// Adds to the map without clearing it, so the caller empties it first, as LoadFromSnapshot does
// through _Clear. A missing or non-array member leaves the map as it was, and when an item id
// appears twice the later pair wins.
void Load(const CDataSnapshot::CObjectItemHandler& handler, std::map<int, int>& rewards)
{
    const cJSON* array = cJSON_GetObjectItem(handler.GetNode(), "rewards");
    if (!cJSON_IsArray(array))
        return;
    const cJSON* pair = nullptr;
    cJSON_ArrayForEach(pair, array)
    {
        int item = 0;
        int amount = 0;
        if (cJSON_IsArray(pair) && DataReader::ReadIntAt(pair, 0, item) && DataReader::ReadIntAt(pair, 1, amount))
            rewards[item] = amount;
    }
}
} // namespace DuelRewards

// Returns a newly allocated node; the caller has to attach it to a parent or delete it.
cJSON* CDuelReportData::TDuelPlayer::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "formation", formation.c_str());
    cJSON_AddStringToObject(object, "strategy", strategy.c_str());
    cJSON_AddNumberToObject(object, "strategyType", strategyType);
    cJSON_AddNumberToObject(object, "qAtk", qAtk);
    cJSON_AddNumberToObject(object, "qDef", qDef);
    cJSON_AddNumberToObject(object, "qMid", qMid);
    return object;
}

void CDuelReportData::TDuelPlayer::LoadFromJSON(const cJSON* object)
{
    *this = TDuelPlayer();
    // cJSON_IsObject is false for null too, so a record without this member ends with the defaults
    // set above, not with the values of an earlier load.
    if (!cJSON_IsObject(object))
        return;
    const CDataSnapshot::CObjectItemHandler handler = DataReader::HandlerOf(object);
    formation = DataReader::ReadString(handler, "formation", "");
    strategy = DataReader::ReadString(handler, "strategy", "");
    strategyType = DataReader::ReadInt(handler, "strategyType", -1);
    qAtk = DataReader::ReadInt(handler, "qAtk", 0);
    qDef = DataReader::ReadInt(handler, "qDef", 0);
    qMid = DataReader::ReadInt(handler, "qMid", 0);
}

CDuelReportData::TDuelPlayer CDuelReportData::TDuelPlayer::OfTeam(const CTeamData* team, bool withoutPowerUps,
                                                                  bool withBench, bool hideShielded)
{
    TDuelPlayer player;
    if (team == nullptr)
        return player;
    const CTeamDef::TQuality quality = CTeamData::GetTeamQuality(team, withoutPowerUps, withBench);
    player.qDef = quality.values[0];
    player.qMid = quality.values[1];
    player.qAtk = quality.values[2];
    if (team->GetFormation() != nullptr)
        player.formation = team->GetFormation()->GetName();
    if (const CStrategyDef* strategy = team->GetStrategy())
    {
        player.strategy = hideShielded && team->HasTacticShield() ? "?????" : strategy->GetName();
        player.strategyType = strategy->GetType();
    }
    return player;
}

// Puts the members back to their declared defaults. Loading depends on it: the profile is read
// only when the record has one and rewards are added to the map, so leftovers would survive in a
// reused report.
void CDuelReportData::_Clear()
{
    m_collected = false;
    m_revenged = false;
    m_expireAt = 0;
    m_duelTS = -1;
    m_localResult = -1;
    m_visitorResult = -1;
    m_id.clear();
    m_localId.clear();
    m_localDataId.clear();
    m_localNick.clear();
    m_localPlayer = TDuelPlayer();
    m_localProfile = Profile::TProfileInfo();
    m_visitorId.clear();
    m_visitorPlayer = TDuelPlayer();
    m_rewards.clear();
    m_creatorId.clear();
}

bool CDuelReportData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    _Clear();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (const CSharedProfileData* profile = data != nullptr ? data->GetSharedProfile() : nullptr)
    {
        m_localId = profile->GetUserID();
        m_localNick = profile->GetNick();
        m_localDataId = profile->GetId();
        m_localProfile = profile->GetProfileInfo();
    }
    // Without a shared profile, or with one that has no user id, the logged-in user's id stands
    // in, since IsAddressedTo refuses a report whose local id is empty.
    if (m_localId.empty())
        m_localId = CDataServices::GetLoggedUserId();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    m_localPlayer = TDuelPlayer::OfTeam(player != nullptr ? player->GetSelectedTeam() : nullptr, true, true, true);
    // A plain TInitInfo is accepted as well: the visitor side then stays empty and the results and
    // time stay -1.
    if (const auto* own = dynamic_cast<const TDRDInitInfo*>(&info))
    {
        m_visitorId = own->visitorId;
        m_visitorPlayer = own->visitorPlayer;
        m_localResult = own->localResult;
        m_visitorResult = own->visitorResult;
        m_duelTS = own->duelTS;
    }
    // Has to come after m_duelTS is set, because GetDeadTS adds to it. Milliseconds do not fit an
    // int, hence the double: 1700000000 + 259200 gives 1700259200 s, stored as 1700259200000.
    m_expireAt = static_cast<double>(GetDeadTS()) * 1000.0;
    return IsInitialised();
}

int CDuelReportData::GetDeadTS() const
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const long long dead =
        static_cast<long long>(m_duelTS) + (config != nullptr ? config->GetGameSettings().m_duelsMaxLifeTime : 259200);
    // The sum is made in 64 bits and clamped before narrowing: a duel time of 2147483647 plus
    // 259200 is 2147742847, which comes back as 2147483647.
    return static_cast<int>(std::max<long long>(std::min<long long>(dead, 2147483647LL), -2147483647LL));
}

const CDuelDef* CDuelReportData::GetDuelDef() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetDuelDef() : nullptr;
}

// The empty checks matter because two empty strings compare equal. A report made by Init has no
// creator, so it is addressed to nobody until it is loaded from a record that carries a "userID".
bool CDuelReportData::IsAddressedTo(const std::string& userId) const
{
    return !userId.empty() && m_visitorId == userId && !m_localId.empty() && m_creatorId == m_localId;
}

// Coins of 40000 become 25000 and coins of -5 become 0, while prestige of -30000 becomes -25000,
// as a loss is allowed there. An item the report does not hold stays out of the result instead of
// appearing as 0.
std::map<int, int> CDuelReportData::GetPayableRewards() const
{
    std::map<int, int> out;
    auto coins = m_rewards.find(kItemCoins);
    if (coins != m_rewards.end())
        out[kItemCoins] = std::max(0, std::min(coins->second, kMaxCoins));
    auto prestige = m_rewards.find(kItemPrestige);
    if (prestige != m_rewards.end())
        out[kItemPrestige] = std::max(-kMaxPrestige, std::min(prestige->second, kMaxPrestige));
    return out;
}

bool CDuelReportData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    // The backend sets its own creator; the device copy keeps the one it was given.
    if (!m_creatorId.empty())
        handler.SaveProperty("userID", m_creatorId);
    handler.SaveProperty("collected", m_collected);
    handler.SaveProperty("revenged", m_revenged);
    handler.SaveProperty("localResult", m_localResult);
    handler.SaveProperty("visitorResult", m_visitorResult);
    handler.SaveProperty("duelTS", m_duelTS);
    handler.SaveProperty("localID", m_localId);
    handler.SaveProperty("localDataID", m_localDataId);
    handler.SaveProperty("visitorID", m_visitorId);
    handler.SaveProperty("localNick", m_localNick);
    handler.SaveProperty("expireAt", m_expireAt);
    handler.SaveInnerObject("localProfile", m_localProfile.SaveToJSON(), -1);
    handler.SaveInnerObject("localPlayer", m_localPlayer.SaveToJSON(), -1);
    handler.SaveInnerObject("visitorPlayer", m_visitorPlayer.SaveToJSON(), -1);
    DuelRewards::Save(handler, m_rewards);
    return true;
}

bool CDuelReportData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Checked before _Clear, so a bad record leaves the report's present contents untouched.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    _Clear();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_id = ReadString(handler, "id", "");
    m_creatorId = ReadString(handler, "userID", "");
    m_collected = ReadBool(handler, "collected", false);
    m_revenged = ReadBool(handler, "revenged", false);
    m_localResult = ReadInt(handler, "localResult", -1);
    m_visitorResult = ReadInt(handler, "visitorResult", -1);
    m_duelTS = ReadInt(handler, "duelTS", -1);
    m_localId = ReadString(handler, "localID", "");
    m_localDataId = ReadString(handler, "localDataID", "");
    m_visitorId = ReadString(handler, "visitorID", "");
    m_localNick = ReadString(handler, "localNick", "");
    m_expireAt = ReadDouble(handler, "expireAt", 0.0);
    // Needs m_duelTS read above. A missing time counts as -1, so with a lifetime of 259200 the
    // expiry becomes 259199000.
    if (m_expireAt == 0.0)
        m_expireAt = static_cast<double>(GetDeadTS()) * 1000.0;
    const cJSON* profile = cJSON_GetObjectItem(handler.GetNode(), "localProfile");
    if (cJSON_IsObject(profile))
        m_localProfile.LoadFromJSON(profile);
    m_localPlayer.LoadFromJSON(cJSON_GetObjectItem(handler.GetNode(), "localPlayer"));
    m_visitorPlayer.LoadFromJSON(cJSON_GetObjectItem(handler.GetNode(), "visitorPlayer"));
    DuelRewards::Load(handler, m_rewards);
    return loaded;
}
