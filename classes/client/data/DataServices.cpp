/*
 * Answers the data code's questions about server, time, definitions and configuration from static
 * state that is either set by the caller or left empty. Each call looks its source up afresh, so a
 * replacement takes effect from the next call on, and nothing has to be set before the first one.
 * The server pointer is borrowed: it is never deleted here.
 */
#include "data/DataServices.h"

#include "content/GameContentMgr.h"
#include "server/VexaServer.h"
#include "system/GlobalConfig.h"

VexaServer::CVexaServer* CDataServices::ms_pServer = nullptr;
CDataServices::TDefinitionFinder CDataServices::ms_finder;
CDataServices::TIntSource CDataServices::ms_playerDefID;

VexaServer::CVexaServer* CDataServices::GetServer()
{
    return ms_pServer ? ms_pServer : VexaServer::CVexaServer::GetInstance();
}

std::string CDataServices::GetLoggedUserId()
{
    VexaServer::CVexaServer* server = GetServer();
    return server ? server->GetLoggedUserInfo().m_strId : std::string();
}

int CDataServices::Now()
{
    VexaServer::CVexaServer* server = GetServer();
    return server ? server->GetCurrentTimestamp() : 0;
}

const CGameObjectDef* CDataServices::FindDefinition(int id)
{
    // A finder that is set replaces the lookup entirely: when it returns null, the content manager
    // is not asked as well.
    if (ms_finder)
        return ms_finder(id);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content ? content->FindDefinition(id) : nullptr;
}

int CDataServices::GetPlayerDefID()
{
    if (ms_playerDefID)
        return ms_playerDefID();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content ? content->GetPlayerDef() : nullptr;
    return player ? player->GetID() : -1;
}

bool CDataServices::IsUniverseFussion()
{
    return CGlobalConfig::GetInstance()->GetGameSettings().m_universeFussion;
}

std::string CDataServices::GetClientVersionText()
{
    return CGlobalConfig::GetInstance()->GetLocalConfig().m_clientVersion.ToString();
}

void CDataServices::SetDefinitionFinder(TDefinitionFinder finder)
{
    ms_finder = std::move(finder);
}

void CDataServices::SetPlayerDefIDSource(TIntSource source)
{
    ms_playerDefID = std::move(source);
}

void CDataServices::Reset()
{
    // Clears all three replacements together, so none of them outlives the caller that set it.
    ms_pServer = nullptr;
    ms_finder = nullptr;
    ms_playerDefID = nullptr;
}
