/*
 * Runs the start-up road as a chain of asynchronous steps: preload, maintenance document,
 * connection, login, design tables, game data, terms, universe, creation gems, player data, chat
 * and city. A step starts a request and hands its latent result to _Wait with the callback that
 * goes on; the callback empties m_wait, reads the result and starts the next step. The error popup
 * and the demo question have wait records of their own beside m_wait. _Fail stops the road, while
 * _FailWithPopup shows an error popup whose retry goes back to StartConnection.
 */
#include "view/screens/StartupScene.h"

#include "view/screens/startup/DebugLoginPopup.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/NewsPopup.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/SplashScreen.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/startup/AccountManagePopups.h"
#include "view/screens/startup/RegisterPopups.h"
#include "view/screens/startup/StartupPlayerLoads.h"
#include "view/screens/startup/TermsPopups.h"
#include "view/screens/startup/UniversePopups.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdAccount.h"
#include "server/GameService.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/BackendSetting.h"
#include "system/BootFailure.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/SafeLink.h"
#include "system/SystemMgr.h"
#include "system/Terms.h"
#include "system/VexaNativeUIMgr.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"

#include "kengine/Log.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <vector>

using VexaServer::CUserInfo;
using VexaServer::SUserAuthentication;

namespace
{
const char* const kLogPrefix = "CStartupScene";
// The owner of the popups' class-wide results, which live as long as the program.
const int kStaticOwner = 0;
// The store entry compared with the server client's application id once the connection is up; an
// empty value skips the comparison.
const char* const kKeyServerAppId = "serverAppID";
const char* const kKeyEmail = "email";

CGameService* Service()
{
    return CGameService::GetInstance();
}

// Walks from the service to the data manager to the main data and gives null at the first missing
// link, so callers have one pointer to test.
CMainData* MainData()
{
    CGameService* service = Service();
    CGameDataMgr* data = service != nullptr ? service->GetDataMgr() : nullptr;
    return data != nullptr ? data->GetMainData() : nullptr;
}

CTerms* Terms()
{
    CSystemMgr* system = CSystemMgr::GetInstance();
    return system != nullptr ? system->GetTerms() : nullptr;
}

// The maintenance document's three values; anything missing or of the wrong type keeps its default.
struct SMaintenance
{
    bool maintenance = false;
    std::string maintenanceURL;
    std::string serverURL;
};

// A text that does not parse, or whose root is not an object, gives the defaults: no maintenance
// and no addresses, which sends the road on to the configured backend.
SMaintenance ReadMaintenance(const std::string& text)
{
    SMaintenance out;
    // The unique_ptr frees the tree on each way out; the strings are copied into out before that
    // happens.
    std::unique_ptr<cJSON, void (*)(cJSON*)> root(cJSON_Parse(text.c_str()), cJSON_Delete);
    if (!root || !cJSON_IsObject(root.get()))
        return out;
    const cJSON* flag = cJSON_GetObjectItem(root.get(), "maintenance");
    // Only a JSON true counts: the string "true" or the number 1 leaves the flag false. cJSON's
    // type tests answer false for a null item, so a missing key needs no test of its own.
    out.maintenance = cJSON_IsBool(flag) && cJSON_IsTrue(flag);
    const cJSON* page = cJSON_GetObjectItem(root.get(), "maintenanceURL");
    if (cJSON_IsString(page) && page->valuestring != nullptr)
        out.maintenanceURL = page->valuestring;
    const cJSON* server = cJSON_GetObjectItem(root.get(), "serverURL");
    if (cJSON_IsString(server) && server->valuestring != nullptr)
        out.serverURL = server->valuestring;
    return out;
}

// The maintenance document lives on the game's web host: the backend's own file service.
std::string MaintenanceAddress()
{
    return CBackendSetting::GetConnectURL() + "/files" + CStartupScene::kMaintenancePath;
}

std::string AppLink()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetAppConfig().m_clientVersions.m_appLink : std::string();
}
} // namespace

CStartupScene::CStartupScene() = default;

CStartupScene::~CStartupScene()
{
    // The results the scene waits on belong to other objects and can outlive it, so its delegates
    // must come off here; one left behind would call into a destroyed scene.
    End();
}

bool CStartupScene::Init(const CGameScene::TInitInfo& info)
{
    // The road's state is put back before the base class initialises, so a scene initialised again
    // starts from eStepIdle with no retries counted, no error popup noted and the player-data
    // loads back at the first one.
    _Done();
    _Drop(m_errorWait, this);
    m_enterCount = 0;
    m_step = eStepIdle;
    m_failureCode = 0;
    m_errorPopupShown = false;
    m_collisionRetries = 0;
    m_playerDataLoad = 0;
    if (!CGameScene::Init(info))
        return false;
    // The hidden move is a class-wide event of the error popups, not one of a single popup, so it
    // is listened to for the scene's whole life and taken off in End through the same link.
    Relisten(CErrorPopup::ms_events.eOnHiddenMove, this, &CStartupScene::OnErrorHiddenMove, kErrorPopupLink);
    return true;
}

// Takes the scene off results, events and timers before the resources and the base class are
// ended, so that a late callback does not meet a scene that is half taken down.
void CStartupScene::End()
{
    _Done();
    _Drop(m_errorWait, this);
    _Drop(m_demoWait, this);
    StopListening(kRetryLink);
    StopListening(kErrorPopupLink);
    if (m_preloadScheduled)
        unschedule(kengine::schedule_selector(&CStartupScene::OnPreloadResources));
    m_preloadScheduled = false;
    // This also removes the one-shot timers, such as the 0.3 s reopening of the update popups or
    // the 1 s wait before the city.
    unscheduleAllSelectors();
    // The open-popup note is cleared only when this scene has an error popup up, since it is set
    // together with m_errorPopupShown.
    if (m_errorPopupShown)
        CBootFailure::SetOpenPopup(std::string());
    m_errorPopupShown = false;
    m_resources.End();
    m_pLoadingLayer = nullptr;
    CGameScene::End();
}

// Asks the director for a layer by class first and loads the file when that gives null. A layer of
// another type fails the cast and counts as missing: the scene then runs on the base class's root
// layer, m_pLoadingLayer stays null and the progress helpers do nothing.
CSceneLayer* CStartupScene::InstanceRootLayer()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    CBaseCCBLayer* layer = nullptr;
    if (director != nullptr)
    {
        layer = director->_PullCCBLayerByClass(CSplashScreen::kCCBClassName);
        if (layer == nullptr)
            layer = director->_LoadCCBByFile(CSplashScreen::kCCBFile, CSplashScreen::kCCBClassName, nullptr);
    }
    m_pLoadingLayer = dynamic_cast<CSplashScreen*>(layer);
    if (m_pLoadingLayer == nullptr)
    {
        VexaLogger("ERROR", "%s: the loading screen cannot be read", kLogPrefix);
        return CGameScene::InstanceRootLayer();
    }
    m_pLoadingLayer->Init(CBaseCCBLayer::TCCBInitInfo());
    return m_pLoadingLayer;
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
    _ResetProgress();
    _SetProgress(kProgressConnect, "##IDS_PROGRESS_CONNECT##");
    // The chosen backend: the hosted one on a device, the host's choice otherwise.
    m_serverType = CBackendSetting::Get().serverType;
    PreloadResources();
}

// --- Waiting on results ---------------------------------------------------------------------

const void* CStartupScene::OwnerObject(EOwner owner)
{
    // Gives the object a result's life is tied to, as it stands at this moment. _Wait stores the
    // answer and _Drop asks again: a different answer means the owner was replaced or destroyed in
    // between.
    CGameService* service = Service();
    switch (owner)
    {
    case eOwnerStatic:
        return &kStaticOwner;
    case eOwnerDirector:
        return CGameViewDirector::GetInstance();
    case eOwnerServer:
        return VexaServer::CVexaServer::GetInstance();
    case eOwnerCmdMgr:
        return CGameCmdMgr::GetInstance();
    case eOwnerSystem:
        return CSystemMgr::GetInstance();
    default:
        break;
    }
    // The owners left are reached through the service or are the service itself, so without one
    // there is nothing to give. The singletons above do not depend on it and are answered before
    // this test.
    if (service == nullptr)
        return nullptr;
    switch (owner)
    {
    case eOwnerDataMgr:
        return service->GetDataMgr();
    case eOwnerContentMgr:
        return service->GetContentMgr();
    case eOwnerStorage:
        return service->GetDataMgr() != nullptr ? service->GetDataMgr()->GetStorageMgr() : nullptr;
    default:
        return service;
    }
}

// Makes result the road's main wait and registers handler on it. A null result fails the step at
// once with code -1, so callers can pass on what a request returned without testing it.
void CStartupScene::_Wait(CVexaLatentObject* result, void (CStartupScene::*handler)(CVexaLatentObject*),
                          EOwner owner)
{
    _Done();
    if (result == nullptr)
    {
        _Fail("waiting (no result)", -1);
        return;
    }
    // The record is filled before the delegate is added. If the handler were to run from inside
    // AddOnReadyDelegate, it would empty m_wait and perhaps start the next wait, and filling the
    // record afterwards would overwrite that.
    m_wait.result = result;
    m_wait.owner = owner;
    m_wait.ownerObject = OwnerObject(owner);
    // The service is noted beside the owner because an owner made by a new service could lie at
    // the old one's address; _Drop compares both for the owners that hang from the service.
    m_wait.service = Service();
    result->AddOnReadyDelegate(this, handler);
}

// Takes the scene's delegates off a result that still exists and empties the record. An empty
// record passes through unharmed, so it can be called whether or not something is pending.
void CStartupScene::_Drop(SWait& wait, const void* scene)
{
    // A result goes with its owner: when that is gone, so is the result, with nothing to take off.
    const bool ownerAlive = wait.result != nullptr && OwnerObject(wait.owner) == wait.ownerObject &&
                            (wait.owner == eOwnerStatic || wait.owner == eOwnerDirector ||
                             wait.owner == eOwnerServer || wait.owner == eOwnerCmdMgr || wait.owner == eOwnerSystem || Service() == wait.service);
    // For the static, director, server, command and system owners an unchanged owner object is
    // enough; for the others the service must be the same one too. When the test fails the
    // result's pointer is not touched, as it may dangle.
    if (ownerAlive)
        wait.result->RemoveOnReadyDelegatesOf(scene);
    wait = SWait();
}

// The dead end of the road: the step becomes eStepFailed and the reason goes to the log and to
// CBootFailure, with no popup and no retry. Callers return right after it.
void CStartupScene::_Fail(const char* what, int code)
{
    m_step = eStepFailed;
    m_failureCode = code;
    VexaLogger("ERROR", "%s: %s failed (code %d); the start-up stops here", kLogPrefix, what, code);
    CBootFailure::Report(std::string("the start-up stopped: ") + what + " failed (code " + std::to_string(code) +
                         ")");
}

// Records the code and leaves the step to ShowErrorPopup. The popup's retry restarts from
// StartConnection, so the resources are not preloaded a second time.
void CStartupScene::_FailWithPopup(const char* what, int code, const char* textId)
{
    m_failureCode = code;
    VexaLogger("ERROR", "%s: %s failed (code %d); the error popup (%s) offers to start again", kLogPrefix, what, code,
               textId);
    ShowErrorPopup(textId);
}

// A null textId moves the target and keeps the status text that is on the screen, as the preload
// ticks do. Without a loading layer nothing happens, so callers need no test.
void CStartupScene::_SetProgress(float value, const char* textId)
{
    if (m_pLoadingLayer == nullptr)
        return;
    if (textId == nullptr)
    {
        m_pLoadingLayer->SetProgress(value, nullptr);
        return;
    }
    const std::string text = popupopener::Localized(textId);
    m_pLoadingLayer->SetProgress(value, text.c_str());
}

void CStartupScene::_ResetProgress()
{
    if (m_pLoadingLayer != nullptr)
        m_pLoadingLayer->ResetProgress();
}

// Spreads 0 to 100 percent over a span of 0.3 that starts at kProgressPrepare: 50 percent gives
// kProgressPrepare + 0.15 and 100 percent gives kProgressPrepare + 0.3.
float CStartupScene::PreloadProgress(int percent)
{
    return kProgressPrepare + 0.3f * static_cast<float>(percent) / 100.0f;
}

// --- Preload --------------------------------------------------------------------------------

void CStartupScene::PreloadResources()
{
    m_step = eStepPreloading;
    m_resources.End();
    m_resources.Init();
    // The city's resources are loaded here, behind the loading screen, because the road ends by
    // opening that scene.
    CCityScene::AddResources(m_resources);
    m_resources.AddAtlas("GUI/loadingScreens.plist");
    m_resources.AddImage("GUI/background_loading.jpg");
    VexaLogger("INFO", "%s: preloading %u resources", kLogPrefix, static_cast<unsigned>(m_resources.GetCount()));
    // The loading is spread over timer ticks, so the loading screen can be drawn between two steps
    // instead of freezing until the list is done.
    schedule(kengine::schedule_selector(&CStartupScene::OnPreloadResources), kPreloadInterval);
    m_preloadScheduled = true;
    _SetProgress(kProgressPrepare, "##IDS_PROGRESS_PREPARE##");
}

// Does one unit of work per tick: a step of the resource list until it is loaded, then one of the
// director's cache steps while any are left. The tick that finds both finished takes the timer off
// and starts the connection. Without a director the cache steps are skipped.
void CStartupScene::OnPreloadResources(float)
{
    if (!m_resources.IsLoaded())
    {
        m_resources.LoadStep();
        _SetProgress(PreloadProgress(m_resources.GetLoadRatio()), nullptr);
        return;
    }
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director != nullptr && !director->GetPreloadSteps().empty())
    {
        director->PreloadCacheStep();
        return;
    }
    // The timer must go before StartConnection: a further tick would find everything loaded and
    // start a second connection over the first.
    unschedule(kengine::schedule_selector(&CStartupScene::OnPreloadResources));
    m_preloadScheduled = false;
    VexaLogger("INFO", "%s: resources preloaded", kLogPrefix);
    StartConnection();
}

// --- Maintenance document and connection ----------------------------------------------------

void CStartupScene::StartConnection()
{
    // Besides following the preload, this is where a restart comes in: after the error popup's
    // retry, after the lost-connection popup closes and after demo mode is accepted. It therefore
    // relies on nothing that a previous attempt left in m_wait.
    CGameService* service = Service();
    if (service == nullptr)
    {
        _Fail("connecting (no game service)", -1);
        return;
    }
    // Tested before PrepareConnectionService, so no connection is prepared with a refused choice.
    if (CBackendSetting::IsRefused())
    {
        _Fail("connecting (the backend choice was refused)", -1);
        return;
    }
    m_step = eStepMaintenanceDocument;
    VexaServer::SServerConfig config = CBackendSetting::MakeServerConfig();
    // The scene's own type replaces the one in the configuration: it was read from the backend
    // setting in onEnter, and demo mode changes it to kDemoServerType before coming back here.
    config.m_nType = m_serverType;
    VexaLogger("INFO", "%s: connecting to the %s", kLogPrefix,
               config.m_nType == CBackendSetting::kRestServerType ? "REST backend" : "local emulated backend");
    CGameService::PrepareConnectionService(config);
    CGameDataMgr* data = service->GetDataMgr();
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    // The storage manager is tested together with the connection because the very next request
    // goes through it.
    if (!service->IsConnected() || storage == nullptr)
    {
        _Fail("connecting", -1);
        return;
    }
    _Wait(storage->GetFileIfAny(MaintenanceAddress()), &CStartupScene::OnGetURLServerCB, eOwnerStorage);
}

void CStartupScene::OnGetURLServerCB(CVexaLatentObject* result)
{
    // The result has fired, so its record is emptied before anything else; a wait started further
    // down then has a clean record, and no later _Drop goes back to the finished result. The other
    // callbacks on m_wait begin the same way.
    m_wait = SWait();
    SMaintenance document;
    if (!result->IsSucceeded())
    {
        // No document at all (nothing found: 204, or the file service's 404) is no maintenance;
        // any other failure is the connection's.
        if (result->GetErrorCode() != 204 && result->GetErrorCode() != 404)
        {
            _FailWithPopup("reading the maintenance document", result->GetErrorCode(), "##IDS_CONNECTION_ERROR##");
            return;
        }
        VexaLogger("INFO", "%s: no maintenance document", kLogPrefix);
    }
    else
        document = ReadMaintenance(static_cast<TVexaLatentResult<std::string>*>(result)->GetResult());
    // After a 204 or 404 the document still holds its defaults, so the flag is false, serverURL is
    // empty and the road goes on to the configured address.
    if (document.maintenance)
    {
        m_step = eStepMaintenance;
        VexaLogger("WARN", "%s: the game is under maintenance", kLogPrefix);
        CNewsPopup::TNPInitInfo page;
        // An address that is not accepted leaves page.url unset and nothing more: the news popup
        // is still added and the road still stops, since maintenance holds with or without a page
        // to show.
        if (safelink::IsAccepted(document.maintenanceURL, safelink::LoopbackAllowed()))
            page.url = document.maintenanceURL;
        else if (!document.maintenanceURL.empty())
            VexaLogger("WARN", "%s: the maintenance page is not an https address; it is not opened", kLogPrefix);
        page.showAcceptButton = false;
        CNewsPopup::AddPopUp(page);
        CBootFailure::Report("the game is under maintenance");
        return;
    }
    // An address in the document takes the place of the configured one. If it is not accepted the
    // error popup comes up, with no falling back to the configured backend; an empty one is no
    // error and uses GetConnectURL.
    std::string url = document.serverURL;
    if (url.empty())
        url = CBackendSetting::GetConnectURL();
    else if (!safelink::IsAccepted(url, safelink::LoopbackAllowed()))
    {
        VexaLogger("ERROR", "%s: the maintenance document names a server address that is not https", kLogPrefix);
        _FailWithPopup("reading the maintenance document", -1, "##IDS_CONNECTION_ERROR##");
        return;
    }
    ConnectService(url);
}

void CStartupScene::ConnectService(const std::string& url)
{
    m_step = eStepConnecting;
    _Wait(CGameService::ConnectService(url), &CStartupScene::OnServiceConnectedCB);
}

void CStartupScene::OnServiceConnectedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    // Told to the system manager for a failed connection as well, as the outcome is tested further
    // down.
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->OnGameConfigurationReceived();
    auto* connect = static_cast<CGameService::TConnectLatentResult*>(result);
    // The version status is read before success is tested, because a rejected connection carries
    // it too and the branches below need it to tell a client that must be updated from one that is
    // blocked.
    const int version = connect->GetResult().m_nVersionStatus;
    if (!result->IsSucceeded())
    {
        const int code = result->GetErrorCode();
        if (code == CGameService::kErrVersionRejected && version == CGameService::eVersionUpdateRequired)
        {
            VexaLogger("ERROR", "%s: this client version is too old, an update is required", kLogPrefix);
            m_failureCode = code;
            CBootFailure::Report("the start-up stopped: this client version is too old, an update is required");
            ShowForceDownloadPopup(0.0f);
            return;
        }
        if (code == CGameService::kErrVersionRejected)
        {
            VexaLogger("ERROR", "%s: this client version is blocked", kLogPrefix);
            _FailWithPopup("connecting", code, "##IDS_STARTUP_CLIENT_BLOQUED##");
            return;
        }
        // The backend answered, but not with a configuration the game can use: the player can try
        // again, as after a lost connection.
        if (code == CGameService::kErrConfigNotLoaded)
        {
            VexaLogger("ERROR", "%s: the backend's answer to the connection is not usable (code %d)", kLogPrefix,
                       code);
            // A true answer means that the closing of the connection-lost popup will restart the
            // road, so there is nothing more to do here. A false one falls through to _Fail, or
            // the road would hang with no listener.
            if (_AskForRetry())
                return;
        }
        _Fail("connecting", code);
        return;
    }
    // An optional update also pauses the road: OnDownloadNewClientCB takes it on to the login once
    // the player puts the update off.
    if (version == CGameService::eVersionUpdateAvailable)
    {
        VexaLogger("INFO", "%s: connected, client version has an update available", kLogPrefix);
        ShowDownloadPopup(0.0f);
        return;
    }
    VexaLogger("INFO", "%s: connected, client version is current", kLogPrefix);
    CVexaKeyValueStore* store = Service()->GetKeyValueStore();
    const std::string stored = store != nullptr ? store->GetStringForKey(kKeyServerAppId, "") : std::string();
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    // A mismatch needs both a stored id and a server client. With nothing stored there is nothing
    // to contradict, and the road goes straight to the login.
    if (!stored.empty() && server != nullptr && stored != server->GetServerAppId())
    {
        ShowEnvironmentMismatchPopup(0.0f);
        return;
    }
    SetupLoginProcess();
}

// --- Update and environment popups ----------------------------------------------------------

void CStartupScene::ShowDownloadPopup(float)
{
    // Called directly after the connection and again by a 0.3 s timer, which is why the method has
    // the timer's float parameter and ignores it.
    m_step = eStepUpdateOffered;
    CConfirmationPopup::TBPInitInfo info;
    info.title = popupopener::Localized("##IDS_CONFIG_INFO##");
    info.text = popupopener::Localized("##IDS_STARTUP_NEW_CLIENT_REQUIRED_2##");
    info.acceptText = popupopener::Localized("##IDS_STARTUP_NEW_CLIENT_DOWNLOAD##");
    info.cancelText = popupopener::Localized("##IDS_BT_BACK##");
    _Wait(CConfirmationPopup::AddPopUp(info), &CStartupScene::OnDownloadNewClientCB, eOwnerStatic);
}

// Accepting opens the store link and brings the same question back 0.3 s later, so a player who
// returns to the game meets it again. A false answer puts the update off and goes on to the login;
// a failed result does neither.
void CStartupScene::OnDownloadNewClientCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
        return;
    if (static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
    {
        safelink::OpenConfigured(AppLink(), kLogPrefix, "store");
        scheduleOnce(kengine::schedule_selector(&CStartupScene::ShowDownloadPopup), 0.3f);
        return;
    }
    VexaLogger("INFO", "%s: the update is put off", kLogPrefix);
    SetupLoginProcess();
}

void CStartupScene::ShowForceDownloadPopup(float)
{
    m_step = eStepUpdateRequired;
    CBasicPopup::TBPInitInfo info;
    info.title = popupopener::Localized("##IDS_CONFIG_INFO##");
    info.text = popupopener::Localized("##IDS_STARTUP_NEW_CLIENT_REQUIRED##");
    info.buttonText = popupopener::Localized("##IDS_STARTUP_NEW_CLIENT_DOWNLOAD##");
    _Wait(CBasicPopup::AddPopUp(info), &CStartupScene::OnDownloadRequiredClientCB, eOwnerStatic);
}

void CStartupScene::OnDownloadRequiredClientCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
        return;
    // The link is opened for a true answer, but the popup comes back after a false one too.
    if (static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
        safelink::OpenConfigured(AppLink(), kLogPrefix, "store");
    // A client below the minimum cannot go past this popup.
    scheduleOnce(kengine::schedule_selector(&CStartupScene::ShowForceDownloadPopup), 0.3f);
}

void CStartupScene::ShowEnvironmentMismatchPopup(float)
{
    m_step = eStepEnvironmentMismatch;
    VexaLogger("WARN", "%s: the stored credentials belong to another backend application", kLogPrefix);
    CConfirmationPopup::TBPInitInfo info;
    info.title = popupopener::Localized("##IDS_STARTUP_ENV_MISMATCH_TITLE##");
    info.text = popupopener::Localized("##IDS_STARTUP_ENV_MISMATCH##");
    info.acceptText = popupopener::Localized("##IDS_BT_CONTINUE##");
    info.cancelText = popupopener::Localized("##IDS_BT_BACK##");
    _Wait(CConfirmationPopup::AddPopUp(info), &CStartupScene::OnEnvironmentMismatchContinueCB, eOwnerStatic);
}

// Accepting goes on to the login with whatever credentials the service has stored. Any other
// outcome leaves the road at eStepEnvironmentMismatch, with nothing pending that would move it on.
void CStartupScene::OnEnvironmentMismatchContinueCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (result->IsSucceeded() && static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
    {
        SetupLoginProcess();
        return;
    }
    VexaLogger("WARN", "%s: the start-up waits: the other backend application was not accepted", kLogPrefix);
}

// --- Login ----------------------------------------------------------------------------------

void CStartupScene::SetupLoginProcess()
{
    CGameService* service = Service();
    // A copy: the device defaults below are filled into it, and the service learns of them when
    // DoLoginProcess sets the credentials.
    VexaServer::CVexaServer::SLoginCredentials credentials = service->GetLoginCredentials();
    if (service->IsAlwaysLoginPopup())
    {
        // The developer chooses the account; the popup is filled by the stored credentials' type.
        CDebugLoginPopup::TPopupInitInfo info;
        // A type fills its own fields alone. With none of the three types, an empty one included,
        // the popup opens with the defaults of its init info.
        if (credentials.m_strAuthType == CUserInfo::kAuthInternal)
        {
            info.deviceId = credentials.m_strAuthId;
            info.deviceToken = credentials.m_strPassword;
        }
        else if (credentials.m_strAuthType == CUserInfo::kAuthEmail)
        {
            info.email = credentials.m_strAuthId;
            info.password = credentials.m_strPassword;
        }
        else if (credentials.m_strAuthType == "internal2")
        {
            info.secondTokenId = credentials.m_strAuthId;
        }
        m_step = eStepLoggingIn;
        VexaLogger("INFO", "%s: the developer login popup", kLogPrefix);
        _Wait(CDebugLoginPopup::OpenPopup(info), &CStartupScene::OnLoginPopupReadyCB, eOwnerStatic);
        return;
    }
    // An empty type means no account is stored: the login takes the internal type and the device's
    // default password. The id is left as it is, and DoLoginProcess logs an empty one as a new
    // device account.
    if (credentials.m_strAuthType.empty())
    {
        credentials.m_strAuthType = CUserInfo::kAuthInternal;
        credentials.m_strPassword = service->GetDefaultDevicePassword();
    }
    DoLoginProcess(credentials);
}

void CStartupScene::OnLoginPopupReadyCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
    {
        _FailWithPopup("logging in (developer login)", result->GetErrorCode(), "##IDS_STARTUP_INVALID_CREDENTIALS##");
        return;
    }
    DoLoginProcess(static_cast<TVexaLatentResult<VexaServer::CVexaServer::SLoginCredentials>*>(result)->GetResult());
}

void CStartupScene::DoLoginProcess(const VexaServer::CVexaServer::SLoginCredentials& credentials)
{
    CGameService* service = Service();
    m_step = eStepLoggingIn;
    // Set before Login, which takes no arguments and so depends on what the service holds. It also
    // makes a choice from the developer popup the one a later GetLoginCredentials call works with.
    service->SetLoginCredentials(credentials);
    VexaLogger("INFO", "%s: logging in%s", kLogPrefix,
               credentials.m_strAuthId.empty() ? " with a new device account" : "");
    _Wait(service->Login(), &CStartupScene::OnLoginReadyCB);
    _SetProgress(kProgressLogin, "##IDS_PROGRESS_LOGIN##");
}

// Turns a login error code into a text id; codes outside 0 to 3 share the general text. Code 4
// does not come through here, because OnLoginReadyCB answers it first with the account popup.
const char* CStartupScene::LoginErrorText(int code)
{
    switch (code)
    {
    case 0:
        return "##IDS_STARTUP_ERROR_CREATING_USER##";
    case 1:
        return "##IDS_STARTUP_INVALID_CREDENTIALS##";
    case 2:
        return "##IDS_STARTUP_ERROR_LOADING_USER_INFO##";
    case 3:
        return "##LOGIN_ERROR_INTERNALTOKEN2##";
    default:
        return "##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##";
    }
}

// Sorts a finished login three ways: a refused second token asks for the account again, another
// failure shows the error popup, and a success prepares the user's properties and then loads the
// content, asks about the mail or saves the record.
void CStartupScene::OnLoginReadyCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded() && result->GetErrorCode() == 4)
    {
        // The device's second token was refused: the player logs into the account again.
        VexaLogger("WARN", "%s: the device account must be associated again", kLogPrefix);
        CVexaLatentObject* associate = CAccountAssociatePopup::ShowPopUp(CAccountAssociatePopup::TPopupInitInfo());
        // A popup that cannot open must not loop back into the same login.
        if (!associate->IsPending())
        {
            _FailWithPopup("logging in", 4, "##IDS_STARTUP_INVALID_CREDENTIALS##");
            return;
        }
        _Wait(associate, &CStartupScene::OnAccountAssociateCB, eOwnerStatic);
        return;
    }
    if (!result->IsSucceeded())
    {
        _FailWithPopup("logging in", result->GetErrorCode(), LoginErrorText(result->GetErrorCode()));
        return;
    }
    VexaLogger("INFO", "%s: logged in", kLogPrefix);
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
    {
        _Fail("logging in (no server client)", -1);
        return;
    }
    CUserInfo& user = const_cast<CUserInfo&>(server->GetLoggedUserInfo());
    auto& properties = user.m_customProperties;
    CTerms* terms = Terms();
    // A record without the property gets "false" written into it in memory; SaveUserInfo sends it
    // when the road goes that way. For an existing value only the exact string "true" marks the
    // player as under age.
    const auto underAge = properties.find("underAge");
    if (underAge == properties.end())
    {
        properties["underAge"] = "false";
        if (terms != nullptr)
            terms->SetUnderAge(false);
    }
    else if (terms != nullptr)
        terms->SetUnderAge(underAge->second == "true");
    // The key's presence decides, whatever its value: such a user skips both the mail popup and
    // the saving of the record.
    if (properties.count("credentialsApproved") != 0)
    {
        LoadDynamicContent();
        return;
    }
    // With the mark set to "true" the save waits for the popup, whose callback changes two
    // properties and then saves; otherwise the record is saved straight away.
    const auto pending = properties.find("emailDeletedPopupPending");
    if (pending != properties.end() && pending->second == "true")
    {
        _Wait(CAccountMailConfirmPopup::ShowPopUp(CAccountMailConfirmPopup::TPopupInitInfo()),
              &CStartupScene::OnAccountMailConfirmedCB, eOwnerStatic);
        return;
    }
    SaveUserInfo();
}

void CStartupScene::OnAccountAssociateCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    // A switch restarts the start-up itself; otherwise the stored credentials try again.
    if (result->IsSucceeded() && static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
        return;
    SetupLoginProcess();
}

// Clears the pending mark whatever the answer was, so this record does not raise the popup again.
// Approval is written on success alone; without it the next login takes the road through
// SaveUserInfo once more.
void CStartupScene::OnAccountMailConfirmedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
    {
        _Fail("confirming the mail (no server client)", -1);
        return;
    }
    auto& properties = const_cast<CUserInfo&>(server->GetLoggedUserInfo()).m_customProperties;
    properties["emailDeletedPopupPending"] = "false";
    if (result->IsSucceeded())
        properties["credentialsApproved"] = "true";
    SaveUserInfo();
}

// Sends the logged user's record with the properties changed since the login. Both callers have
// already tested the server client for null, and a new caller has to do the same, since it is used
// here without a test.
void CStartupScene::SaveUserInfo()
{
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    m_step = eStepSavingUser;
    VexaLogger("INFO", "%s: saving the user record", kLogPrefix);
    _Wait(server->ChangeUser(server->GetLoggedUserInfo()), &CStartupScene::OnUserWithCredentialsApprovedCB,
          eOwnerServer);
}

void CStartupScene::OnUserWithCredentialsApprovedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
    {
        _FailWithPopup("saving the user record", result->GetErrorCode(), "##IDS_STARTUP_ERROR_LOADING_USER_INFO##");
        return;
    }
    LoadDynamicContent();
}

// --- Design tables and game data ------------------------------------------------------------

void CStartupScene::LoadDynamicContent()
{
    CGameContentMgr* content = Service()->GetContentMgr();
    if (content == nullptr)
    {
        _Fail("loading the design tables (no content manager)", -1);
        return;
    }
    m_step = eStepLoadingContent;
    VexaLogger("INFO", "%s: loading the design tables", kLogPrefix);
    _SetProgress(kProgressDownload, "##IDS_PROGRESS_DOWNLOAD##");
    _Wait(content->LoadDynamicContent(), &CStartupScene::OnContentUpdateDownloadedCB, eOwnerContentMgr);
}

void CStartupScene::OnContentUpdateDownloadedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    // The load's own outcome comes first; a load that succeeded can still have refused a shipped
    // table, which is why there is a second test below.
    if (!result->IsSucceeded())
    {
        _FailWithPopup("loading the design tables", result->GetErrorCode(), "##IDS_DIN_DOWNLOAD_FAIL##");
        return;
    }
    const CGameContentMgr* content = Service()->GetContentMgr();
    // A shipped table that cannot be used raised the fatal error: no game is loaded or created
    // with the tables that are left.
    if (content->HasRefusedTable())
    {
        _Fail("loading the design tables (a shipped table cannot be used)", -1);
        return;
    }
    VexaLogger("INFO", "%s: design tables loaded (content version %d, %u definitions)", kLogPrefix,
               content->GetCurrentContentVersion(), static_cast<unsigned>(content->GetDefinitions().size()));
    m_step = eStepLoadingGame;
    _SetProgress(kProgressLoadGame, "##IDS_PROGRESS_LOADGAME##");
    // The load is put off by 0.3 s, so the new status text can be drawn before LoadGameData is
    // called.
    scheduleOnce(kengine::schedule_selector(&CStartupScene::DoLoadGame), 0.3f);
}

void CStartupScene::DoLoadGame(float)
{
    m_step = eStepLoadingGame;
    VexaLogger("INFO", "%s: loading the game", kLogPrefix);
    _Wait(Service()->LoadGameData(), &CStartupScene::OnLoadGameReadyCB);
}

void CStartupScene::OnLoadGameReadyCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (result->IsSucceeded())
    {
        // A loaded game that is still in kLimboUniverse counts as new: its player gets the new
        // player's terms and then, in StartGame, the universe popup.
        CheckTerms(Service()->GetUniverse() == kLimboUniverse);
        return;
    }
    const int code = result->GetErrorCode();
    // 1004: the user record names no saved game; 1006: the backend does not have it.
    if (code != 1004 && code != 1006)
    {
        _FailWithPopup("loading the game", code, "##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##");
        return;
    }
    m_step = eStepCreatingGame;
    VexaLogger("INFO", "%s: no game yet (code %d), creating one in \"%s\"", kLogPrefix, code, kLimboUniverse);
    // The game is created in kLimboUniverse, the value by which StartGame knows that the player
    // still has to choose a universe.
    _Wait(Service()->CreateNewGameData(kLimboUniverse), &CStartupScene::OnCreateNewGameReadyCB, eOwnerDataMgr);
}

void CStartupScene::OnCreateNewGameReadyCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (result->IsSucceeded())
    {
        m_collisionRetries = 0;
        CheckTerms(true);
        return;
    }
    const int code = result->GetErrorCode();
    // The game exists after all (another device made it): logging in again loads it. A collision
    // that stays is not retried for ever.
    if (code == kErrEntityCollision && m_collisionRetries < kCollisionRetries)
    {
        // The retry goes through the login, the design tables and the load again, and may come
        // back here. The count survives that trip: it returns to zero in Init, after a created
        // game, after the error popup's retry and when demo mode is accepted.
        ++m_collisionRetries;
        VexaLogger("WARN", "%s: the new game collides with one the backend has; logging in again", kLogPrefix);
        DoLoginProcess(Service()->GetLoginCredentials());
        return;
    }
    _FailWithPopup("creating the game", code, "##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##");
}

// --- Terms and universe ---------------------------------------------------------------------

void CStartupScene::CheckTerms(bool isNewGame)
{
    CGameService* service = Service();
    // A restarted road can pass here again, so a game that is already running is not started a
    // second time. The service's StartGame is called just when it is needed, and a false answer
    // stops the road.
    if (!service->IsGameStarted() && !service->StartGame())
    {
        _Fail("starting the game", -1);
        return;
    }
    m_step = eStepGameStarted;
    VexaLogger("INFO", "%s: game started in universe \"%s\"", kLogPrefix, service->GetUniverse().c_str());
    CGameDataMgr* data = service->GetDataMgr();
    // From here to the reading of the terms version the code does nothing but log. A missing
    // world, player, team, city or building definition leaves lines out or names empty and does
    // not stop the road.
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    if (const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr)
    {
        const CTeamData* team = player->GetSelectedTeam();
        VexaLogger("INFO", "%s: player at level %d with %d coins, %d premium and team \"%s\" (%d cards lined up)",
                   kLogPrefix, player->GetLevel(), player->GetCoins(), player->GetPremium(),
                   team != nullptr ? team->GetName().c_str() : "",
                   team != nullptr ? static_cast<int>(team->GetLineUp().size()) : 0);
        const Profile::TProfileInfo& profile = player->GetProfile();
        VexaLogger("INFO", "%s: club \"%s\" with shield %d and shirt %d", kLogPrefix, profile.teamName.c_str(),
                   profile.shieldItems.empty() ? -1 : profile.shieldItems[0].itemId, profile.shirt.itemId);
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
    const CMainData* main = MainData();
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    // A missing source counts as version 0 on either side. An accepted 0 against a current 3 asks
    // for the changed terms, while 0 against 0 goes straight on; a new game is asked whatever the
    // numbers are.
    const int accepted = main != nullptr ? main->GetPropInt("lastTCAccepted") : 0;
    const int current = config != nullptr ? config->GetGameSettings().m_currentTCVersion : 0;
    if (!isNewGame && accepted >= current)
    {
        StartGame();
        return;
    }
    m_step = eStepTerms;
    VexaLogger("INFO", "%s: asking for the %s terms", kLogPrefix, isNewGame ? "new player's" : "changed");
    CVexaLatentObject* popup = isNewGame ? CNewTermsPopup::ShowPopUp(CNewTermsPopup::TPopupInitInfo())
                                         : CChangeTermsPopup::ShowPopUp(CChangeTermsPopup::TPopupInitInfo());
    _Wait(popup, &CStartupScene::OnCloseTermsPopup, eOwnerStatic);
}

void CStartupScene::OnCloseTermsPopup(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
    {
        _FailWithPopup("asking for the terms", result->GetErrorCode(), "##IDS_ERROR_GARRAFAL##");
        return;
    }
    VexaLogger("INFO", "%s: terms accepted", kLogPrefix);
    StartGame();
}

// Runs once the terms are settled. A game outside kLimboUniverse already has its universe and goes
// straight to DoStartGame; the others first choose one, change to it and are saved.
void CStartupScene::StartGame()
{
    CGameService* service = Service();
    if (service->GetUniverse() != kLimboUniverse)
    {
        DoStartGame();
        return;
    }
    m_step = eStepUniverse;
    CUniverseJoinPopup::TPopupInitInfo info;
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    info.language = localization != nullptr ? localization->GetCurrentLanguage() : 0;
    VexaLogger("INFO", "%s: asking for a universe", kLogPrefix);
    _Wait(CUniverseJoinPopup::OpenPopup(info), &CStartupScene::OnUniverseSelectedCB, eOwnerStatic);
}

void CStartupScene::OnUniverseSelectedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
        return;
    // Taken as a string of its own, so the name no longer depends on the popup's result while the
    // change of universe is started.
    const std::string universe = static_cast<TVexaLatentResult<std::string>*>(result)->GetResult();
    m_step = eStepChangingUniverse;
    VexaLogger("INFO", "%s: universe \"%s\" chosen", kLogPrefix, universe.c_str());
    _Wait(Service()->ChangeUniverse(universe), &CStartupScene::OnUniverseChangedCB);
}

void CStartupScene::OnUniverseChangedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
    {
        _FailWithPopup("changing the universe", result->GetErrorCode(), "##IDS_STARTUP_CANNOT_CHANGE_UNIVERSE##");
        return;
    }
    VexaLogger("INFO", "%s: now in universe \"%s\"", kLogPrefix, Service()->GetUniverse().c_str());
    // The move is saved at once: a player moved but not saved would be asked again at the next
    // start. Nothing waits for it; a failed save is retried by the next one.
    Service()->SaveGameData(true);
    DoStartGame();
}

// --- Creation gems, player data and the city ------------------------------------------------

void CStartupScene::DoStartGame()
{
    // Gives the creation gems before the player's data is loaded, when the account has an e-mail
    // authentication and its initial gems are still 0. In the remaining cases, missing main data
    // or command manager included, the road goes on without them.
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    CUserInfo* user = server != nullptr ? &const_cast<CUserInfo&>(server->GetLoggedUserInfo()) : nullptr;
    SUserAuthentication* email = user != nullptr ? user->FindAuthentication(CUserInfo::kAuthEmail) : nullptr;
    const CMainData* main = MainData();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (email != nullptr)
    {
        // An authentication that came without its id takes the e-mail kept in the local store, and
        // stays empty when there is none.
        if (email->m_strId.empty())
        {
            CVexaKeyValueStore* store = Service()->GetKeyValueStore();
            email->m_strId = store != nullptr ? store->GetStringForKey(kKeyEmail, "") : std::string();
        }
        // The count of 0 stands for gems not yet given; once it is above that, a later start
        // passes this block by.
        if (main != nullptr && main->GetInitialGems() == 0 && commands != nullptr)
        {
            m_step = eStepCreationGems;
            VexaLogger("INFO", "%s: giving the e-mail account its creation gems", kLogPrefix);
            CGameCommand::TInitInfoBase info;
            // The command is asked to save at once instead of leaving the grant to a later save,
            // and the road waits for its result before going on.
            info.saveMode = CGameCommand::eSaveNowForceServer;
            _Wait(commands->RunCommand<CGameCmdGiveCreationGems>(info), &CStartupScene::OnGemsGrantedCB, eOwnerCmdMgr);
            return;
        }
    }
    DoStartRankingMgr();
}

void CStartupScene::OnGemsGrantedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
    {
        _FailWithPopup("giving the creation gems", result->GetErrorCode(), "##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##");
        return;
    }
    DoStartRankingMgr();
}

void CStartupScene::DoStartRankingMgr()
{
    m_step = eStepPlayerData;
    m_playerDataLoad = 0;
    VexaLogger("INFO", "%s: loading the player's data", kLogPrefix);
    // The callback is called directly to set the chain going. It can take null because it never
    // looks at its argument.
    OnPlayerDataLoadedCB(nullptr);
}

// Runs the player-data loads one after another. It starts a load, returns, and is called again as
// that load's own callback; when the indexes run out it schedules the city.
void CStartupScene::OnPlayerDataLoadedCB(CVexaLatentObject*)
{
    m_wait = SWait();
    // Each load follows the last one whatever its outcome.
    while (m_playerDataLoad < startuploads::kLoadCount)
    {
        // The index moves on before the load is started, so neither a skipped load nor a finished
        // one is started again when the callback returns here.
        const int index = m_playerDataLoad++;
        startuploads::SLoad load = startuploads::Start(index, Service()->GetUniverse());
        // A load that does not apply gives no result and says why. It must not reach _Wait, which
        // would take the null for a failure and stop the road.
        if (load.result == nullptr)
        {
            VexaLogger("DEBUG", "%s: %s not loaded: %s", kLogPrefix, startuploads::Name(index), load.why);
            continue;
        }
        // The loads' owner is turned into the scene's, so that _Drop can tell later whether the
        // result still exists. An owner outside the three named ones is taken as the system
        // manager.
        _Wait(load.result, &CStartupScene::OnPlayerDataLoadedCB,
              load.owner == startuploads::eOwnerDataMgr   ? eOwnerDataMgr
              : load.owner == startuploads::eOwnerService ? eOwnerService
              : load.owner == startuploads::eOwnerCommand ? eOwnerCmdMgr
                                                          : eOwnerSystem);
        // Leaves with one load pending. With three loads of which index 1 is skipped, the first
        // call starts 0, the second passes over 1 and starts 2, and the third finds none left and
        // opens the city.
        return;
    }
    m_step = eStepOpeningCity;
    _SetProgress(kProgressStart, "##IDS_PROGRESS_START##");
    // The second's delay gives the loading ball time to roll on towards kProgressStart before the
    // scene is replaced.
    scheduleOnce(kengine::schedule_selector(&CStartupScene::OnOpenCityScene), 1.0f);
}

void CStartupScene::OnOpenCityScene(float)
{
    CTerms* terms = Terms();
    // Under-age players never enter the global chat.
    if (terms != nullptr && terms->IsUnderAge())
    {
        OpenCity();
        return;
    }
    m_step = eStepStartingChat;
    _Wait(Service()->StartChat(), &CStartupScene::OnChatStartedCB);
}

// The city is not opened without the chat once it was asked for: a failure shows the error popup,
// and its retry goes through the whole road again from the connection.
void CStartupScene::OnChatStartedCB(CVexaLatentObject* result)
{
    m_wait = SWait();
    if (!result->IsSucceeded())
    {
        _FailWithPopup("starting the chat", result->GetErrorCode(), "##IDS_ERROR_GARRAFAL##");
        return;
    }
    OpenCity();
}

void CStartupScene::OpenCity()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    // Tested before the city scene is created, so none is built without a director to show it.
    if (director == nullptr)
    {
        _Fail("opening the city (no view director)", -1);
        return;
    }
    m_step = eStepCityOpened;
    VexaLogger("INFO", "%s: opening the city", kLogPrefix);
    m_pCityScene = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
    director->ReplaceScene(m_pCityScene);
}

// --- Error popups ---------------------------------------------------------------------------

void CStartupScene::ShowErrorPopup(const std::string& textId)
{
    // One error popup at a time: a second request is logged and dropped, and the first popup keeps
    // its text and its wait.
    if (m_errorPopupShown)
    {
        kengine::Log("Se intentan sacar dos popups de error. Esto antes podia ocasionar reseteo de usuarios");
        return;
    }
    _Done();
    CErrorPopup::TBPInitInfo info;
    info.text = popupopener::Localized(textId.c_str());
    CVexaLatentObject* result = CErrorPopup::CreateAndAddPopUp(info);
    m_step = eStepErrorPopup;
    // The text id is kept so that the demo question can take this popup down and show the same one
    // again after a no.
    m_errorText = textId;
    m_errorPopupShown = true;
    CBootFailure::SetOpenPopup("start-up error");
    // The popup has a record apart from m_wait, so ending the main wait leaves its delegate in
    // place. Flag and record are both set before the delegate is added, because the callback
    // clears them and setting them later would undo that.
    m_errorWait.result = result;
    m_errorWait.owner = eOwnerDirector;
    m_errorWait.ownerObject = OwnerObject(eOwnerDirector);
    result->AddOnReadyDelegate(this, &CStartupScene::OnErrorPopupClosedCB);
}

void CStartupScene::OnErrorPopupClosedCB(CVexaLatentObject* result)
{
    m_errorWait = SWait();
    // Cleared before the road starts again; otherwise ShowErrorPopup would drop the popup of the
    // next failure.
    m_errorPopupShown = false;
    CBootFailure::SetOpenPopup(std::string());
    // Only the retry button starts again: a popup that could not open, or was taken down
    // without it, would otherwise restart the road over and over.
    if (result == nullptr || !result->IsSucceeded())
    {
        _Fail("showing the error popup", result != nullptr ? result->GetErrorCode() : -1);
        return;
    }
    m_collisionRetries = 0;
    VexaLogger("INFO", "%s: starting again after the error", kLogPrefix);
    _ResetProgress();
    _SetProgress(kProgressConnect, "##IDS_PROGRESS_CONNECT##");
    StartConnection();
}

// --- Demo mode ------------------------------------------------------------------------------

void CStartupScene::OnErrorHiddenMove(CErrorPopup* popup)
{
    // One confirmation at a time.
    if (popup == nullptr || m_demoWait.result != nullptr)
        return;
    // The error popup lies above the layer stack: it makes way for the question and comes back
    // when the answer is no.
    m_demoErrorText = m_errorPopupShown ? m_errorText : std::string();
    // This must come after the text is taken: it clears m_errorPopupShown, and the line above
    // would then keep an empty text and the popup would not come back after a no.
    _CloseErrorPopup();
    CConfirmationPopup::TBPInitInfo info;
    info.title = "Demo mode";
    info.text = "Start a demo session of the game?";
    CVexaLatentObject* result = CConfirmationPopup::AddPopUp(info);
    m_demoWait.result = result;
    m_demoWait.owner = eOwnerStatic;
    m_demoWait.ownerObject = OwnerObject(eOwnerStatic);
    result->AddOnReadyDelegate(this, &CStartupScene::OnConfirmDummyModeCB);
}

void CStartupScene::OnConfirmDummyModeCB(CVexaLatentObject* result)
{
    m_demoWait = SWait();
    auto* answer = static_cast<TVexaLatentResult<bool>*>(result);
    // Copied and cleared first, so the member is empty on each way out and the text of this
    // question cannot turn up after a later one.
    const std::string errorText = m_demoErrorText;
    m_demoErrorText.clear();
    // Anything but a yes brings back the error popup that made way. If none was up, the road's own
    // wait was not touched by the question and simply carries on.
    if (!result->IsSucceeded() || !answer->GetResult())
    {
        if (!errorText.empty())
            ShowErrorPopup(errorText);
        return;
    }
    VexaLogger("INFO", "%s: demo mode: the stored keys are emptied and the road starts again on the local "
               "emulated backend", kLogPrefix);
    _Done();
    // The stored keys include the application id and the e-mail that this road reads, so after a
    // yes neither the environment check nor the gems step finds an old value.
    if (CGameService* service = Service())
        if (CVexaKeyValueStore* store = service->GetKeyValueStore())
            store->DeleteAllKeys();
    m_serverType = kDemoServerType;
    m_collisionRetries = 0;
    _ResetProgress();
    _SetProgress(kProgressConnect, "##IDS_PROGRESS_CONNECT##");
    // A connection already scheduled by an earlier yes is taken off first, so a second yes within
    // the delay leaves one timer running.
    unschedule(kengine::schedule_selector(&CStartupScene::OnDummyModeConnect));
    scheduleOnce(kengine::schedule_selector(&CStartupScene::OnDummyModeConnect), kDemoConnectDelay);
}

void CStartupScene::OnDummyModeConnect(float)
{
    StartConnection();
}

void CStartupScene::_CloseErrorPopup()
{
    if (!m_errorPopupShown)
        return;
    // The pointer is kept before _Drop empties the record, as the loop below needs it to find the
    // popup that belongs to this scene.
    CVexaLatentObject* shown = m_errorWait.result;
    // The delegate has to come off before OnRetry is called: OnErrorPopupClosedCB would otherwise
    // take the closing for the player's own retry and start the connection again.
    _Drop(m_errorWait, this);
    m_errorPopupShown = false;
    CBootFailure::SetOpenPopup(std::string());
    kengine::Node* holder = GetSecondTopNode();
    if (holder == nullptr)
        return;
    // A copy of the list, because closing the popup may change the holder's children while the
    // loop runs.
    const std::vector<kengine::Node*> children = holder->getChildren();
    for (kengine::Node* child : children)
    {
        auto* popup = dynamic_cast<CErrorPopup*>(child);
        // The popup is recognised by the address of its result, so another error popup under the
        // same node is left alone.
        if (popup != nullptr && &popup->GetResult() == shown)
            popup->OnRetry(nullptr, 0);
    }
}

bool CStartupScene::_AskForRetry()
{
    CGameService* service = Service();
    if (service == nullptr)
        return false;
    // The service is told first and its popup scope is read afterwards. Any scope but the
    // connection-lost one means there is no such popup to wait for, and the false answer lets the
    // caller report the failure.
    service->ConnectionInterrupted();
    if (service->GetPopupScope() != CGameService::ePopupScopeConnectionLost)
        return false;
    m_step = eStepWaitingForRetry;
    Relisten(service->m_events.eOnCriticalPopupClosed, this, &CStartupScene::OnConnectionRetryCB, kRetryLink);
    return true;
}

void CStartupScene::OnConnectionRetryCB(void*)
{
    // The listener serves once: were it left on, the closing of a later critical popup would start
    // another connection in the middle of the road.
    StopListening(kRetryLink);
    VexaLogger("INFO", "%s: connecting again", kLogPrefix);
    StartConnection();
}
