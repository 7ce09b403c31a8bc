#include "data/SharedProfileData.h"

#include "content/GameContentMgr.h"
#include "data/DataReader.h"

#include <cjson/cJSON.h>

CSharedProfileData::CSharedProfileData()
{
    m_sharedCopy = true;
}

CSharedProfileData::~CSharedProfileData()
{
    End();
    cJSON_Delete(m_profile);
}

void CSharedProfileData::_Clear()
{
    m_id.clear();
    m_universe.clear();
    m_nick.clear();
    m_userID.clear();
    m_favTeamName.clear();
    m_favTeamId.clear();
    m_sCode.clear();
    cJSON_Delete(m_profile);
    m_profile = nullptr;
    m_leaguePoints = m_lastLeagueTime = m_prestige = m_members = m_level = m_leagueDefID = m_numCards = 0;
}

bool CSharedProfileData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (!m_id.empty())
        handler.SaveProperty("id", m_id);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("nick", m_nick);
    handler.SaveProperty("userID", m_userID);
    handler.SaveProperty("favTeamName", m_favTeamName);
    handler.SaveProperty("favTeamId", m_favTeamId);
    handler.SaveProperty("sCode", m_sCode);
    if (m_profile)
        handler.SaveInnerObject("profile", cJSON_Duplicate(m_profile, 1), -1);
    handler.SaveProperty("leaguePoints", m_leaguePoints);
    handler.SaveProperty("lastLeagueTime", m_lastLeagueTime);
    handler.SaveProperty("prestige", m_prestige);
    handler.SaveProperty("members", m_members);
    handler.SaveProperty("level", m_level);
    handler.SaveProperty("leagueDefID", m_leagueDefID);
    handler.SaveProperty("numCards", m_numCards);
    return true;
}

bool CSharedProfileData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    _Clear();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    using namespace DataReader;
    m_id = ReadString(handler, "id", "");
    m_universe = ReadString(handler, "universe", "");
    m_nick = ReadString(handler, "nick", "");
    m_userID = ReadString(handler, "userID", "");
    m_favTeamName = ReadString(handler, "favTeamName", "");
    m_favTeamId = ReadString(handler, "favTeamId", "");
    m_sCode = ReadString(handler, "sCode", "");
    const cJSON* profile = cJSON_GetObjectItem(handler.GetNode(), "profile");
    if (cJSON_IsObject(profile))
        m_profile = cJSON_Duplicate(profile, 1);
    m_leaguePoints = ReadInt(handler, "leaguePoints", 0);
    m_lastLeagueTime = ReadInt(handler, "lastLeagueTime", 0);
    m_prestige = ReadInt(handler, "prestige", 0);
    m_members = ReadInt(handler, "members", 0);
    m_level = ReadInt(handler, "level", 0);
    m_leagueDefID = ReadInt(handler, "leagueDefID", 0);
    m_numCards = ReadInt(handler, "numCards", 0);
    return loaded;
}

int CSharedProfileData::CalcPopularity() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    const int multiplier = player != nullptr ? player->assocParams.popularityMembersMult : 5;
    return m_members * multiplier + m_prestige;
}
