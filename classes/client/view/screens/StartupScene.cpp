#include "view/screens/StartupScene.h"

#include "content/GameContentMgr.h"
#include "content/CityDefs.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "logic/TutorialMgr.h"
#include "server/GameService.h"
#include "system/BackendSetting.h"
#include "system/BootFailure.h"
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
    m_retryLink.Unlink();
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
    m_retryLink.Unlink();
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

namespace
{
const void* OwnerObject(const CGameService* service, int owner)
{
    if (service == nullptr)
        return nullptr;
    switch (owner)
    {
    case 1:
        return service->GetDataMgr();
    case 2:
        return service->GetContentMgr();
    default:
        return service;
    }
}
} // namespace

void CStartupScene::_Wait(CVexaLatentObject* result, void (CStartupScene::*handler)(CVexaLatentObject*),
                          EOwner owner)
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
    m_waitOwner = owner;
    m_pWaitOwner = OwnerObject(service, owner);
    result->AddOnReadyDelegate(this, handler);
}

void CStartupScene::_Done()
{
    CGameService* service = CGameService::GetInstance();
    const bool ownerAlive = service != nullptr && service == m_pWaitService &&
                            OwnerObject(service, m_waitOwner) == m_pWaitOwner;
    if (m_pWaiting != nullptr && ownerAlive)
        m_pWaiting->RemoveOnReadyDelegatesOf(this);
    m_pWaiting = nullptr;
    m_pWaitService = nullptr;
    m_pWaitOwner = nullptr;
}

void CStartupScene::_Fail(const char* what, int code)
{
    m_step = eStepFailed;
    m_failureCode = code;
    VexaLogger("ERROR", "%s: %s failed (code %d); the start-up stops here", kLogPrefix, what, code);
    CBootFailure::Report(std::string("the start-up stopped: ") + what + " failed (code " + std::to_string(code) +
                         ")");
}

bool CStartupScene::_AskForRetry()
{
    CGameService* service = CGameService::GetInstance();
    if (service == nullptr)
        return false;
    service->ConnectionInterrupted();
    if (service->GetPopupScope() != CGameService::ePopupScopeConnectionLost)
        return false;
    m_step = eStepWaitingForRetry;
    m_retryLink.Link(service->m_events.eOnCriticalPopupClosed, this, &CStartupScene::OnConnectionRetryCB);
    return true;
}

void CStartupScene::OnConnectionRetryCB(void*)
{
    m_retryLink.Unlink();
    VexaLogger("INFO", "%s: connecting again", kLogPrefix);
    StartConnection();
}

void CStartupScene::StartConnection()
{
    CGameService* service = CGameService::GetInstance();
    if (service == nullptr)
    {
        _Fail("connecting (no game service)", -1);
        return;
    }
    if (CBackendSetting::IsRefused())
    {
        _Fail("connecting (the backend choice was refused)", -1);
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
        const int code = result->GetErrorCode();
        if (code == CGameService::kErrVersionRejected)
            VexaLogger("ERROR", "%s: this client version is %s", kLogPrefix,
                       version == CGameService::eVersionUpdateRequired ? "too old, an update is required"
                                                                       : "blocked");
        // The backend answered, but not with a configuration the game can use: the player can try
        // again, as after a lost connection.
        if (code == CGameService::kErrConfigNotLoaded)
        {
            VexaLogger("ERROR", "%s: the backend's answer to the connection is not usable (code %d)", kLogPrefix,
                       code);
            if (_AskForRetry())
                return;
        }
        _Fail("connecting", code);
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
    LoadDynamicContent();
}

void CStartupScene::LoadDynamicContent()
{
    CGameContentMgr* content = CGameService::GetInstance()->GetContentMgr();
    if (content == nullptr)
    {
        _Fail("loading the design tables (no content manager)", -1);
        return;
    }
    m_step = eStepLoadingContent;
    VexaLogger("INFO", "%s: loading the design tables", kLogPrefix);
    _Wait(content->LoadDynamicContent(), &CStartupScene::OnContentUpdateDownloadedCB, eOwnerContentMgr);
}

void CStartupScene::OnContentUpdateDownloadedCB(CVexaLatentObject* result)
{
    m_pWaiting = nullptr;
    if (!result->IsSucceeded())
    {
        _Fail("loading the design tables", result->GetErrorCode());
        return;
    }
    const CGameContentMgr* content = CGameService::GetInstance()->GetContentMgr();
    // A shipped table that cannot be used raised the fatal error: no game is loaded or created
    // with the tables that are left.
    if (content->HasRefusedTable())
    {
        _Fail("loading the design tables (a shipped table cannot be used)", -1);
        return;
    }
    VexaLogger("INFO", "%s: design tables loaded (content version %d, %u definitions)", kLogPrefix,
               content->GetCurrentContentVersion(), static_cast<unsigned>(content->GetDefinitions().size()));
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
          &CStartupScene::OnCreateNewGameReadyCB, eOwnerDataMgr);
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
    // The city scene would start the first tutorial; it does not exist yet, so the start-up does.
    if (CTutorialMgr* tutorial = CTutorialMgr::GetInstance())
        tutorial->InitFirstTutorial();
    CGameDataMgr* data = service->GetDataMgr();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    if (const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr)
    {
        const CTeamData* team = player->GetSelectedTeam();
        VexaLogger("INFO", "%s: player at level %d with %d coins, %d premium and team \"%s\" (%d cards lined up)",
                   kLogPrefix, player->GetLevel(), player->GetCoins(), player->GetPremium(),
                   team != nullptr ? team->GetName().c_str() : "", team != nullptr ? static_cast<int>(team->GetLineUp().size()) : 0);
    }
    if (const CCityData* city = world != nullptr ? world->GetCityData() : nullptr)
    {
        VexaLogger("INFO", "%s: city with %d building(s)", kLogPrefix, static_cast<int>(city->GetBuildings().size()));
        for (const CBuildingData* building : city->GetBuildings())
        {
            const CBuildingDef* def = building->GetBuildingDef();
            VexaLogger("INFO", "%s: building \"%s\" (definition %d) on plot %d at level %d", kLogPrefix,
                       def != nullptr ? def->GetLabel().c_str() : "", building->GetDefID(), building->GetPlot(),
                       building->GetLevel());
        }
    }
}
