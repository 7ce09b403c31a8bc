#include "data/SponsorHandler.h"

#include "data/DataReader.h"
#include "system/Utils.h"

#include <cjson/cJSON.h>

void CSponsorHandler::Init()
{
    m_data = SSponsorData();
    m_codeLength = kFirstCodeLength;
}

void CSponsorHandler::SetSponsor(const std::string& code, const std::string& sponsorUserId,
                                 const std::string& sponsorNick, int)
{
    m_data.friendCode = code;
    m_data.sponsorUID = sponsorUserId;
    m_data.sponsorNick = sponsorNick;
}

cJSON* CSponsorHandler::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    const std::pair<const char*, const std::string*> texts[] = {{"friendCode", &m_data.friendCode},
                                                                {"sponsorUID", &m_data.sponsorUID},
                                                                {"sponsorNick", &m_data.sponsorNick}};
    for (const auto& text : texts)
    {
        if (!text.second->empty())
            cJSON_AddStringToObject(object, text.first, text.second->c_str());
    }
    if (m_data.notified)
        cJSON_AddNumberToObject(object, "notified", 1);
    if (!m_data.myCode.empty())
        cJSON_AddStringToObject(object, "myCode", m_data.myCode.c_str());
    if (m_data.invitations > 0)
        cJSON_AddNumberToObject(object, "invitations", m_data.invitations);
    if (m_data.rewardsClaimed > 0)
        cJSON_AddNumberToObject(object, "rewardsClaimed", m_data.rewardsClaimed);
    return object;
}

void CSponsorHandler::LoadFromJSON(const cJSON* object)
{
    m_codeLength = kFirstCodeLength;
    if (!cJSON_IsObject(object))
    {
        Init();
        return;
    }
    const CDataSnapshot::CObjectItemHandler handler = DataReader::HandlerOf(object);
    m_data.friendCode = DataReader::ReadString(handler, "friendCode", "");
    m_data.sponsorUID = DataReader::ReadString(handler, "sponsorUID", "");
    m_data.sponsorNick = DataReader::ReadString(handler, "sponsorNick", "");
    // Saved as 1; a true flag reads the same.
    m_data.notified = DataReader::ReadInt(handler, "notified", 0) != 0 || DataReader::ReadBool(handler, "notified", false);
    m_data.myCode = DataReader::ReadString(handler, "myCode", "");
    m_data.invitations = DataReader::ReadInt(handler, "invitations", 0);
    m_data.rewardsClaimed = DataReader::ReadInt(handler, "rewardsClaimed", 0);
}

std::map<int, int> CSponsorHandler::ParseRewards(const std::string& text)
{
    std::map<int, int> rewards;
    for (const std::string& pair : Utils::SplitString(text, ','))
    {
        const std::vector<std::string> parts = Utils::SplitString(pair, ':');
        int item = 0;
        int amount = 0;
        if (parts.size() == 2 && Utils::ParseInt(parts[0], item) && Utils::ParseInt(parts[1], amount))
            rewards[item] = amount;
    }
    return rewards;
}
