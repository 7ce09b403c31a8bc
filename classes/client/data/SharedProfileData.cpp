/*
 * Fills the public profile from the game data manager and the local player's data, and turns such
 * records into snapshots and back. Init copies the values at one moment; later the Update and
 * Change methods replace single fields and mark the record changed. A load clears the record
 * before reading, so nothing of an earlier profile survives in it. The popularity figure is worked
 * out on demand from members and prestige and is not stored.
 */
#include "data/SharedProfileData.h"

#include "content/GameContentMgr.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/FavoriteTeamData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"

#include <cjson/cJSON.h>

CSharedProfileData::CSharedProfileData()
{
    m_sharedCopy = true;
}

CSharedProfileData::~CSharedProfileData()
{
    // In a destructor a virtual call goes no further down than this class, so an override of End
    // in a derived class would not run here.
    End();
}

// When the base refuses, no field of the profile is touched. Without main data the universe and
// nick become empty; without a local player the numbers, sponsor code, team and club profile keep
// the values they had.
bool CSharedProfileData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    const CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CMainData* main = mgr != nullptr ? mgr->GetMainData() : nullptr;
    if (mgr != nullptr)
        m_id = mgr->GetMainDataID();
    m_universe = main != nullptr ? main->GetUniverse() : std::string();
    m_nick = main != nullptr ? main->GetNick() : std::string();
    m_userID = CDataServices::GetLoggedUserId();
    if (CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData())
    {
        m_profile = player->GetProfile();
        m_hasProfile = true;
        m_lastLeagueTime = player->GetLeaguePlayed();
        m_leagueDefID = player->GetLeagueDefID();
        m_numCards = static_cast<int>(player->GetCards().size());
        m_sCode = player->GetSponsor().GetData().myCode;
        m_leaguePoints = player->GetLeaguePoints();
        m_level = player->GetLevel();
        m_members = player->GetMembers();
        m_prestige = player->GetPrestige();
        // Goes through the setter so that the team id is made from the name and the two cannot
        // disagree.
        ChangeFavTeamName(player->GetFavTeamName());
    }
    m_changed = true;
    return true;
}

// Takes the code from the local player's sponsor handler, so the handler must hold its new code
// before calling this. Without a local player the old code stays, yet the record is still marked
// changed.
void CSharedProfileData::UpdateSponsorCode()
{
    if (CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData())
        m_sCode = player->GetSponsor().GetData().myCode;
    m_changed = true;
}

void CSharedProfileData::UpdateNick(const std::string& nick)
{
    m_nick = nick;
    m_changed = true;
}

void CSharedProfileData::ChangeUniverse(const std::string& universe)
{
    m_universe = universe;
    m_changed = true;
}

void CSharedProfileData::ChangeFavTeamName(const std::string& name)
{
    m_favTeamName = name;
    m_favTeamId = CFavoriteTeamData::GetIdFromTeamName(name);
    m_changed = true;
}

void CSharedProfileData::UpdateProfile(const Profile::TProfileInfo& profile)
{
    m_profile = profile;
    m_hasProfile = true;
    m_changed = true;
}

// Leaves m_changed alone: clearing belongs to a load, not to an edit by the player.
void CSharedProfileData::_Clear()
{
    m_id.clear();
    m_universe.clear();
    m_nick.clear();
    m_userID.clear();
    m_favTeamName.clear();
    m_favTeamId.clear();
    m_sCode.clear();
    m_profile = Profile::TProfileInfo();
    m_hasProfile = false;
    m_leaguePoints = m_lastLeagueTime = m_prestige = m_members = m_level = m_leagueDefID = m_numCards = 0;
}

bool CSharedProfileData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // An empty id is left out of the record, and so is a club profile that was never read or set;
    // the other members are written even when empty or 0.
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("nick", m_nick);
    handler.SaveProperty("userID", m_userID);
    handler.SaveProperty("favTeamName", m_favTeamName);
    handler.SaveProperty("favTeamId", m_favTeamId);
    handler.SaveProperty("sCode", m_sCode);
    if (m_hasProfile)
        handler.SaveInnerObject("profile", m_profile.SaveToJSON(), -1);
    handler.SaveProperty("numCards", m_numCards);
    handler.SaveProperty("leaguePoints", m_leaguePoints);
    handler.SaveProperty("prestige", m_prestige);
    handler.SaveProperty("members", m_members);
    handler.SaveProperty("level", m_level);
    handler.SaveProperty("leagueDefID", m_leagueDefID);
    handler.SaveProperty("lastLeagueTime", m_lastLeagueTime);
    return true;
}

bool CSharedProfileData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // A record that is not an object changes nothing.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    _Clear();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_id = ReadString(handler, "id", "");
    m_universe = ReadString(handler, "universe", "international00");
    // While the universes are merged, a stored universe other than "qa00" reads as
    // "international00"; "qa00" stays separate.
    if (m_universe != "qa00" && CDataServices::IsUniverseFussion())
        m_universe = "international00";
    m_nick = ReadString(handler, "nick", "");
    m_userID = ReadString(handler, "userID", "");
    m_favTeamName = ReadString(handler, "favTeamName", "");
    m_favTeamId = ReadString(handler, "favTeamId", "");
    m_sCode = ReadString(handler, "sCode", "");
    const cJSON* profile = cJSON_GetObjectItem(handler.GetNode(), "profile");
    // m_hasProfile becomes true only for an object here. Since _Clear reset it, a record without
    // "profile" does not show the previous club's look.
    if (cJSON_IsObject(profile))
    {
        m_profile.LoadFromJSON(profile);
        m_hasProfile = true;
    }
    m_leaguePoints = ReadInt(handler, "leaguePoints", 0);
    m_lastLeagueTime = ReadInt(handler, "lastLeagueTime", 0);
    m_prestige = ReadInt(handler, "prestige", 0);
    m_members = ReadInt(handler, "members", 0);
    m_level = ReadInt(handler, "level", 0);
    m_leagueDefID = ReadInt(handler, "leagueDefID", 0);
    m_numCards = ReadInt(handler, "numCards", 0);
    // A failure of the base part does not stop the reading above; it is only reported to the
    // caller.
    return loaded;
}

int CSharedProfileData::CalcPopularity() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    // Without content or a player definition the multiplier is 5: 100 members and 30 prestige give
    // 100 * 5 + 30 = 530.
    const int multiplier = player != nullptr ? player->assocParams.popularityMembersMult : 5;
    return m_members * multiplier + m_prestige;
}
