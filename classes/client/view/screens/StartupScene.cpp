#include "view/screens/StartupScene.h"

#include "server/GameService.h"
#include "system/BackendSetting.h"
#include "system/SystemMgr.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"

#include <string>

namespace
{
const char* const kLogPrefix = "CStartupScene";
}

CStartupScene::CStartupScene() = default;

CStartupScene::~CStartupScene()
{
    _Done();
}

bool CStartupScene::Init(const CGameScene::TInitInfo& info)
{
    _Done();
    m_enterCount = 0;
    m_step = eStepIdle;
    m_failureCode = 0;
    return CGameScene::Init(info);
}

void CStartupScene::End()
{
    _Done();
    CGameScene::End();
}

void CStartupScene::onEnter()
{
    CGameScene::onEnter();
    // Revealed again after a scene above it popped: the road is already under way.
    if (++m_enterCount > 1)
        return;
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->InitSession();
    VexaLogger("INFO", "%s: start-up scene entered", kLogPrefix);
    StartConnection();
}

void CStartupScene::_Wait(CVexaLatentObject* result, void (CStartupScene::*handler)(CVexaLatentObject*),
                          bool ownedByDataMgr)
{
    _Done();
    if (result == nullptr)
    {
        _Fail("no result", -1);
        return;
    }
    CGameService* service = CGameService::GetInstance();
    m_pWaiting = result;
    m_pWaitService = service;
    m_pWaitDataMgr = ownedByDataMgr && service != nullptr ? service->GetDataMgr() : nullptr;
    result->AddOnReadyDelegate(this, handler);
}

void CStartupScene::_Done()
{
    CGameService* service = CGameService::GetInstance();
    const bool ownerAlive = service != nullptr && service == m_pWaitService &&
                            (m_pWaitDataMgr == nullptr || service->GetDataMgr() == m_pWaitDataMgr);
    if (m_pWaiting != nullptr && ownerAlive)
        m_pWaiting->RemoveOnReadyDelegatesOf(this);
    m_pWaiting = nullptr;
    m_pWaitService = nullptr;
    m_pWaitDataMgr = nullptr;
}

void CStartupScene::_Fail(const char* what, int code)
{
    m_step = eStepFailed;
    m_failureCode = code;
    VexaLogger("ERROR", "%s: %s failed (code %d); the start-up stops here", kLogPrefix, what, code);
}

void CStartupScene::StartConnection()
{
    CGameService* service = CGameService::GetInstance();
    if (service == nullptr)
    {
        _Fail("connecting (no game service)", -1);
        return;
    }
    m_step = eStepConnecting;
    const VexaServer::SServerConfig config = CBackendSetting::MakeServerConfig();
    VexaLogger("INFO", "%s: connecting to the %s", kLogPrefix,
               config.m_nType == CBackendSetting::kRestServerType ? "REST backend"
                                                                  : "local emulated backend");
    CGameService::PrepareConnectionService(config);
    if (!service->IsConnected())
    {
        _Fail("connecting", -1);
        return;
    }
    _Wait(CGameService::ConnectService(CBackendSetting::GetConnectURL()),
          &CStartupScene::OnServiceConnectedCB);
}

void CStartupScene::OnServiceConnectedCB(CVexaLatentObject* result)
{
    m_pWaiting = nullptr;
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->OnGameConfigurationReceived();
    auto* connect = static_cast<CGameService::TConnectLatentResult*>(result);
    const int version = connect->GetResult().m_nVersionStatus;
    if (!result->IsSucceeded())
    {
        if (result->GetErrorCode() == CGameService::kErrVersionRejected)
            VexaLogger("ERROR", "%s: this client version is %s", kLogPrefix,
                       version == CGameService::eVersionUpdateRequired ? "too old, an update is required"
                                                                       : "blocked");
        _Fail("connecting", result->GetErrorCode());
        return;
    }
    VexaLogger("INFO", "%s: connected, client version %s", kLogPrefix,
               version == CGameService::eVersionUpdateAvailable ? "has an update available" : "is current");
    SetupLoginProcess();
}

void CStartupScene::SetupLoginProcess()
{
    CGameService* service = CGameService::GetInstance();
    if (service == nullptr)
    {
        _Fail("logging in (no game service)", -1);
        return;
    }
    // Stored credentials, or none: the service then creates a device account.
    DoLoginProcess(service->GetLoginCredentials());
}

void CStartupScene::DoLoginProcess(const VexaServer::CVexaServer::SLoginCredentials& credentials)
{
    CGameService* service = CGameService::GetInstance();
    m_step = eStepLoggingIn;
    service->SetLoginCredentials(credentials);
    VexaLogger("INFO", "%s: logging in%s", kLogPrefix,
               credentials.m_strAuthId.empty() ? " with a new device account" : "");
    _Wait(service->Login(), &CStartupScene::OnLoginReadyCB);
}

void CStartupScene::OnLoginReadyCB(CVexaLatentObject* result)
{
    m_pWaiting = nullptr;
    if (!result->IsSucceeded())
    {
        _Fail("logging in", result->GetErrorCode());
        return;
    }
    VexaLogger("INFO", "%s: logged in", kLogPrefix);
    DoLoadGame();
}

void CStartupScene::DoLoadGame()
{
    m_step = eStepLoadingGame;
    VexaLogger("INFO", "%s: loading the game", kLogPrefix);
    _Wait(CGameService::GetInstance()->LoadGameData(), &CStartupScene::OnLoadGameReadyCB);
}

void CStartupScene::OnLoadGameReadyCB(CVexaLatentObject* result)
{
    m_pWaiting = nullptr;
    if (result->IsSucceeded())
    {
        DoStartGame();
        return;
    }
    const int code = result->GetErrorCode();
    // 1004: the user record names no saved game; 1006: the backend does not have it.
    if (code != 1004 && code != 1006)
    {
        _Fail("loading the game", code);
        return;
    }
    m_step = eStepCreatingGame;
    VexaLogger("INFO", "%s: no game yet (code %d), creating one in \"%s\"", kLogPrefix, code, kLimboUniverse);
    _Wait(CGameService::GetInstance()->CreateNewGameData(kLimboUniverse),
          &CStartupScene::OnCreateNewGameReadyCB, true);
}

void CStartupScene::OnCreateNewGameReadyCB(CVexaLatentObject* result)
{
    m_pWaiting = nullptr;
    if (!result->IsSucceeded())
    {
        _Fail("creating the game", result->GetErrorCode());
        return;
    }
    DoStartGame();
}

void CStartupScene::DoStartGame()
{
    CGameService* service = CGameService::GetInstance();
    if (!service->StartGame())
    {
        _Fail("starting the game", -1);
        return;
    }
    m_step = eStepGameStarted;
    VexaLogger("INFO", "%s: game started in universe \"%s\"", kLogPrefix, service->GetUniverse().c_str());
}
