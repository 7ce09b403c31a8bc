/*
 * Builds, saves and restores a football team's shared record, whose team id is derived from the
 * name in Init but read back as stored on load.
 */
#include "data/FavoriteTeamData.h"

#include "data/DataReader.h"

#include <cjson/cJSON.h>

#include <cctype>

std::string CFavoriteTeamData::GetIdFromTeamName(const std::string& name)
{
    std::string id;
    for (char c : name)
    {
        // The character functions are undefined for negative values, so each char goes through
        // unsigned char. "Blue Town FC" becomes "bluetownfc".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (!std::isspace(byte))
            id += static_cast<char>(std::tolower(byte));
    }
    return id;
}

bool CFavoriteTeamData::Init(const TInitInfo& info)
{
    if (!CSharedEntityData::Init(info))
        return false;
    // A plain base init record is accepted too; it gives a default profile and an empty team id.
    const auto* record = dynamic_cast<const FTInitInfo*>(&info);
    m_profile = record != nullptr ? record->profile : Profile::TProfileInfo();
    m_fans = 0;
    m_teamId = GetIdFromTeamName(record != nullptr ? record->teamName : std::string());
    return true;
}

bool CFavoriteTeamData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CSharedEntityData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("teamId", m_teamId);
    handler.SaveProperty("fans", m_fans);
    handler.SaveInnerObject("profile", m_profile.SaveToJSON(), -1);
    return true;
}

bool CFavoriteTeamData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
    m_teamId = DataReader::ReadString(handler, "teamId", "");
    m_fans = DataReader::ReadInt(handler, "fans", 1);
    // Reset first, so nothing of an earlier profile survives a load that lacks some members.
    m_profile = Profile::TProfileInfo();
    m_profile.LoadFromJSON(cJSON_GetObjectItem(handler.GetNode(), "profile"));
    return loaded;
}
