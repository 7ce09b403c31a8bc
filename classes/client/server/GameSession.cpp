#include "server/GameSession.h"

#include "data/DataServices.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaServer.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

CGameSession* CGameSession::ms_pInstance = nullptr;

CGameSession::CGameSession()
{
    ms_pInstance = this;
}

CGameSession::~CGameSession()
{
    // The server client fails its synchronisation when it ends, so a result still held here
    // belongs to a live server client.
    if (m_pSyncResult != nullptr)
    {
        m_pSyncResult->RemoveOnReadyDelegatesOf(this);
        m_pSyncResult = nullptr;
    }
    CloseGameSession();
    if (m_openResult.IsPending())
        m_openResult.Resolve(false, -1);
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

CVexaLatentResult* CGameSession::OpenGameSession()
{
    if (m_openResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_openResult.Init();
    CloseGameSession();

    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr || !server->IsLoggedIn())
    {
        VexaLogger("ERROR", "User needs to be logged in on VexaServer before opening a new game session!");
        m_openResult.Resolve(false, 1);
        return &m_openResult;
    }
    const VexaServer::CUserInfo user = server->GetLoggedUserInfo();
    if (user.m_strId.empty())
    {
        m_openResult.Resolve(false, 1002);
        return &m_openResult;
    }
    if (user.m_strAvatarURL.empty())
        VexaLogger("INFO", "Not user image available. It will show default image");

    const int tolerance = CGlobalConfig::GetInstance()->GetGameSettings().m_maxServerTimeDiscrepancy;
    CVexaLatentResult* sync = server->SynchronizeTimestamp(tolerance);
    m_pSyncResult = sync;
    sync->AddOnReadyDelegate(this, &CGameSession::OnSynchronizeTimeCB);
    return &m_openResult;
}

void CGameSession::OnSynchronizeTimeCB(CVexaLatentObject* result)
{
    m_pSyncResult = nullptr;
    const bool ok = result->GetStatus() == eLatentSucceeded;
    m_bSessionValid = ok;
    if (m_openResult.IsPending())
        m_openResult.Resolve(ok, result->GetErrorCode());
}

void CGameSession::CloseGameSession()
{
    m_bSessionValid = false;
    CSocialNotificationMgr::Shutdown();
}

int64_t CGameSession::GetGameTime() const
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    return server != nullptr ? server->GetCurrentTimestamp() : 0;
}
