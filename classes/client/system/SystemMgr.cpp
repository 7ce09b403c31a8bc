/*
 * Builds the application's managers in dependency order, drives them once per frame and takes them
 * down again. Init creates them and records the first failure, update passes the frame time on,
 * and End deletes them; End does nothing unless Init has run. Pausing meets in Pause and Unpause,
 * whether it comes from the background, the terms overlay or a closing ad. Unpause only flags a
 * clock resync, which the next update requests and OnTimeSyncReadyCB completes. Static callbacks
 * reach the object through ms_pInstance and return when it is null.
 */
#include "system/SystemMgr.h"

#include "kengine/Director.h"
#include "kengine/Scheduler.h"
#include "server/GameService.h"
#include "server/VexaServer.h"
#include "server/VexaUserDefaults.h"
#include "system/Ads.h"
#include "system/AdsMgr.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/core/SWFLoader.h"
#include "system/MetricsMgr.h"
#include "system/Notifications.h"
#include "system/ResourceMgr.h"
#include "system/ServersConfig.h"
#include "system/ShaderMgr.h"
#include "system/SoundMgr.h"
#include "system/SpriteMgr.h"
#include "system/Terms.h"
#include "system/VexaMainThreadQueue.h"
#include "system/VexaNativeUIMgr.h"
#include "system/VexaNotificationsMgr.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"
#include "system/core/VexaTimeMgr.h"
#include "view/gui/GameViewDirector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// Logs and keeps the first manager that failed; answers whether everything so far succeeded.
bool Step(bool ok, bool succeeded, const char* name, std::string& failed)
{
    // Init passes its running result as ok and the current manager's result as succeeded. Once one
    // manager has failed, ok stays false, so later failures are neither logged nor stored and the
    // first name is kept.
    if (ok && !succeeded)
    {
        VexaLogger("ERROR", "CSystemMgr::Init: %s failed", name);
        failed = name;
    }
    return ok && succeeded;
}

template <class T> void DeleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}
} // namespace

CSystemMgr* CSystemMgr::ms_pInstance = nullptr;

bool CSystemMgr::Startup()
{
    // The instance is registered before Init, so code called during initialisation can already
    // find it. After a failed Init the object stays registered without managers; GetInitFailure
    // can then be read, and another Startup tries again on the same object.
    if (ms_pInstance == nullptr)
        ms_pInstance = new CSystemMgr();
    return ms_pInstance->Init();
}

bool CSystemMgr::ValidateDefinitions()
{
    if (ms_pInstance != nullptr && ms_pInstance->m_pGameService != nullptr)
        return ms_pInstance->m_pGameService->ValidateDefinitions();
    // This object is never stored in ms_pInstance, so GetInstance does not return it while the
    // tables are checked.
    CSystemMgr* check = new CSystemMgr();
    bool valid = false;
    if (check->Init())
        valid = check->m_pGameService->ValidateDefinitions();
    else
        VexaLogger("ERROR", "CSystemMgr::ValidateDefinitions: the system manager did not start");
    // End deletes the managers at once, whether or not release destroys the object here. The End
    // in the destructor then finds nothing to do.
    check->End();
    check->release();
    return valid;
}

void CSystemMgr::Shutdown()
{
    if (ms_pInstance == nullptr)
        return;
    CSystemMgr* instance = ms_pInstance;
    // Cleared before the teardown, so OnPause or OnRemoteNotifTokenReceived arriving during End
    // finds no instance and returns.
    ms_pInstance = nullptr;
    instance->End();
    instance->release();
}

CSystemMgr::CSystemMgr() = default;

CSystemMgr::~CSystemMgr()
{
    // End returns early on an object that is not initialised, so the link is cut here as well.
    m_adCloseLink.Unlink();
    End();
    // An object made by ValidateDefinitions must not clear the pointer to a different, registered
    // instance.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CSystemMgr::Init()
{
    // Makes Init repeatable: managers from an earlier run go before their pointers are
    // overwritten.
    End();
    // Set before the first manager exists, because End skips its work while this is false and a
    // failed start would then leak whatever had been created.
    m_bInitialised = true;
    m_bTimeResyncPending = false;
    m_bTermsOverlayShown = false;
    m_strInitFailure.clear();
    bool ok = true;

    m_pSpriteMgr = new CSpriteMgr();
    // The manager's Init is evaluated as an argument, so it runs even when an earlier step has
    // failed. The same holds for the steps below: a failure does not cut the sequence short, and
    // the cleanup waits until the end.
    ok = Step(ok, m_pSpriteMgr->Init(), "SpriteMgr", m_strInitFailure);
    m_pResourceMgr = new CResourceMgr();
    ok = Step(ok, m_pResourceMgr->Init(), "ResourceMgr", m_strInitFailure);
    m_pSoundMgr = new CSoundMgr();
    ok = Step(ok, m_pSoundMgr->Init(), "SoundMgr", m_strInitFailure);

    // The game service comes before the global config, which takes its key-value store from it,
    // and before the ads manager, which takes its user defaults.
    m_pGameService = new CGameService();
    m_pGameService->SetPlatform(this);
    ok = Step(ok, m_pGameService->Init(CGameControllerBase::TInitInfoBase()), "GameService", m_strInitFailure);

    m_pGlobalConfig = new CGlobalConfig();
    CGlobalConfig::SetInstance(m_pGlobalConfig);
    m_pGlobalConfig->SetKeyValueStore(m_pGameService->GetKeyValueStore());
    ok = Step(ok, m_pGlobalConfig->Init(), "GlobalConfig", m_strInitFailure);
    m_pServersConfig = new CServersConfig();
    CServersConfig::SetInstance(m_pServersConfig);
    ok = Step(ok, m_pServersConfig->Init(), "ServersConfig", m_strInitFailure);

    m_pNotificationsMgr = CVexaNotificationsMgr::CreateAndInit();
    m_pNativeUIMgr = CVexaNativeUIMgr::CreateAndInit();
    m_pTerms = CTerms::CreateAndInit();
    ok = Step(ok, m_pNotificationsMgr != nullptr, "NotificationsMgr", m_strInitFailure);
    ok = Step(ok, m_pNativeUIMgr != nullptr, "NativeUIMgr", m_strInitFailure);
    ok = Step(ok, m_pTerms != nullptr, "Terms", m_strInitFailure);
    // ok can only be true here if the terms object exists, so this test also guards the pointer.
    if (ok && m_pTerms->IsOk())
        m_pTerms->SetPauseCallback(&CSystemMgr::OnPause);

    // The client version comes from the local config, so the global config has to be initialised
    // by now.
    m_pMetricsMgr = CMetricsMgr::CreateAndInit(m_pGlobalConfig->GetLocalConfig().m_clientVersion.ToString());
    // Analytics off (a build without keys) must not stop the game: the manager still sends its
    // records, as after any failed start.
    ok = Step(ok, m_pMetricsMgr != nullptr, "MetricsMgr", m_strInitFailure);
    if (m_pMetricsMgr != nullptr && !m_pMetricsMgr->IsOk())
        VexaLogger("INFO", "CSystemMgr::Init: analytics are off (this build has no analytics keys)");

    m_pAds = Ads::CreateAndInit();
    // Unlike the metrics manager, an ads bridge that exists but is not OK fails the whole start.
    ok = Step(ok, m_pAds != nullptr && m_pAds->IsOk(), "Ads", m_strInitFailure);
    m_pAdsMgr = new AdsMgr();
    m_pAdsMgr->SetUserDefaults(m_pGameService->GetUserDefaults());
    ok = Step(ok, m_pAdsMgr->Init(m_pAds), "AdsMgr", m_strInitFailure);

    m_pLocalizationMgr = new CLocalizationMgr();
    CLocalizationMgr::SetInstance(m_pLocalizationMgr);
    ok = Step(ok, m_pLocalizationMgr->Init(), "LocalizationMgr", m_strInitFailure);

    m_pNotifications = Notifications::CreateAndInit();
    ok = Step(ok, m_pNotifications != nullptr && m_pNotifications->Init(), "Notifications", m_strInitFailure);

    m_pViewDirector = new CGameViewDirector();
    ok = Step(ok, m_pViewDirector->Init(CSceneDirector::TInitInfo()), "GameViewDirector", m_strInitFailure);
    m_pShaderMgr = new CShaderMgr();
    ok = Step(ok, m_pShaderMgr->Init(), "ShaderMgr", m_strInitFailure);

    kengine::Director::getInstance()->getScheduler()->scheduleUpdateForTarget(this, 0, false);

    const CGlobalConfig::SDeviceSettings& settings = m_pGlobalConfig->GetDeviceSettings();
    m_pSoundMgr->EnableSound(settings.m_audioFx);
    m_pSoundMgr->EnableMusic(settings.m_audioMusic);

    // End clears m_bInitialised, which turns the return value into false. It leaves
    // m_strInitFailure alone, so the name of the failed manager outlives the cleanup.
    if (!ok)
        End();
    return m_bInitialised;
}

void CSystemMgr::End()
{
    if (!m_bInitialised)
        return;
    // The scheduler must stop calling update before the managers it uses are deleted.
    kengine::Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(this);
    // The link refers to an event inside the ads manager, so it is cut while that manager still
    // exists.
    m_adCloseLink.Unlink();
    DeleteAndClear(m_pSpriteMgr);
    // The view director is given up with End and release instead of delete, so the pointer has to
    // be cleared by hand.
    if (m_pViewDirector != nullptr)
    {
        m_pViewDirector->End();
        m_pViewDirector->release();
        m_pViewDirector = nullptr;
    }
    DeleteAndClear(m_pGameService);
    DeleteAndClear(m_pLocalizationMgr);
    DeleteAndClear(m_pResourceMgr);
    DeleteAndClear(m_pNotificationsMgr);
    DeleteAndClear(m_pSoundMgr);
    DeleteAndClear(m_pShaderMgr);
    DeleteAndClear(m_pGlobalConfig);
    DeleteAndClear(m_pServersConfig);
    DeleteAndClear(m_pNativeUIMgr);
    DeleteAndClear(m_pTerms);
    DeleteAndClear(m_pMetricsMgr);
    // The ads manager keeps the bridge, so it ends before the bridge goes.
    if (m_pAdsMgr != nullptr)
        m_pAdsMgr->End();
    DeleteAndClear(m_pAds);
    DeleteAndClear(m_pAdsMgr);
    DeleteAndClear(m_pNotifications);
    SWFManager::UnloadAll();
    m_bInitialised = false;
}

void CSystemMgr::update(float dt)
{
    // Limits what a long stall can do: a frame that took 0.4 s reaches the managers as 0.05 s.
    dt = ClampFrameTime(dt, kMaxFrameStep);
    // Work queued for the main thread runs before the managers update, so they see its effects in
    // the same frame.
    CVexaMainThreadQueue::GetInstance()->Drain();

    if (m_pGameService != nullptr)
        m_pGameService->Update(dt);
    if (m_pResourceMgr != nullptr)
        m_pResourceMgr->Update(dt);
    if (m_pSoundMgr != nullptr)
        m_pSoundMgr->Update(dt);

    // One request per Unpause: the flag is dropped before the conditions are tested, so with no
    // started game or no server the resync is skipped, not retried on the next frame.
    if (m_bTimeResyncPending)
    {
        m_bTimeResyncPending = false;
        VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
        if (m_pGameService != nullptr && m_pGameService->IsGameStarted() && server != nullptr)
        {
            int tolerance = m_pGlobalConfig != nullptr
                                ? m_pGlobalConfig->GetGameSettings().m_maxServerTimeDiscrepancy
                                : 300;
            // Without a result object there is nothing to wait for, and the session time is left
            // as it is.
            if (CVexaLatentResult* result = server->SynchronizeTimestamp(tolerance))
                result->AddOnReadyDelegate(this, &CSystemMgr::OnTimeSyncReadyCB);
        }
    }

    if (m_pTerms != nullptr)
    {
        // Only a change of state acts. Calling Unpause on every frame without an overlay would
        // undo pauses made elsewhere and request a resync each time.
        bool shown = m_pTerms->IsShowingOffer();
        if (shown != m_bTermsOverlayShown)
        {
            m_bTermsOverlayShown = shown;
            if (shown)
                Pause();
            else
                Unpause();
        }
    }

    if (m_pAdsMgr != nullptr)
        m_pAdsMgr->Update(dt);
}

// No nesting count is kept here: one Unpause follows through at once, however many Pause calls
// came before it.
void CSystemMgr::Pause()
{
    kengine::Director* director = kengine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    if (m_pGameService != nullptr)
        m_pGameService->PauseAllGameActivity();
    if (m_pSoundMgr != nullptr)
        m_pSoundMgr->OnGamePaused();
}

void CSystemMgr::Unpause()
{
    // Time has passed while the game stood still, so the server clock is checked again. The
    // request waits for the next update instead of going out from inside this call.
    m_bTimeResyncPending = true;
    if (m_pGameService != nullptr)
        m_pGameService->ResumeAllGameActivity();
    kengine::Director* director = kengine::Director::getInstance();
    director->startAnimation();
    director->resume();
    if (m_pSoundMgr != nullptr)
        m_pSoundMgr->OnGameResumed();
}

void CSystemMgr::OnPause(bool paused)
{
    // Init hands this function to the terms object as a plain static callback, so a call may come
    // when no instance is registered.
    if (ms_pInstance == nullptr)
        return;
    if (paused)
        ms_pInstance->Pause();
    else
        ms_pInstance->Unpause();
}

// Reached through m_adCloseLink, which InitSession sets up. The argument is not needed, since
// there is one ads manager per system manager.
void CSystemMgr::OnAdWillClose(AdsMgr*)
{
    Unpause();
}

void CSystemMgr::OnAppEnterBackground()
{
    // The order matters: the game stands still before it is saved, and the flush comes after the
    // save so that operations the save may queue go out too. Listeners hear of the change last.
    Pause();
    if (m_pGameService != nullptr && m_pGameService->IsGameStarted())
        m_pGameService->SaveGameData(true);
    if (VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance())
        server->FlushPendingOperations();
    m_events.eOnBackground(this);
}

void CSystemMgr::OnAppEnterForeground()
{
    // Listeners run with the game already resumed but the clock resync still pending, as that
    // waits for the next update.
    Unpause();
    m_events.eOnForeground(this);
}

void CSystemMgr::OnAppMemoryWarning()
{
    if (m_pViewDirector != nullptr)
        m_pViewDirector->ClearCaches();
}

// Defined here because the conversion to the base class needs the full CGameViewDirector type,
// which the header only declares.
CSceneDirector* CSystemMgr::GetSceneDirector() const
{
    return m_pViewDirector;
}

void CSystemMgr::OnTimeSyncReadyCB(CVexaLatentObject* result)
{
    // A failed sync does not start the session time. The game service is tested again because the
    // answer may arrive after End has deleted it.
    if (result != nullptr && result->IsSucceeded() && m_pGameService != nullptr)
        m_pGameService->StartSessionTime();
}

void CSystemMgr::InitSession()
{
    if (m_pAds != nullptr)
    {
        // Both callbacks are in place before Login, so an immediate answer is not missed.
        m_pAds->SetSessionStartedCallback(&CSystemMgr::OnSessionStarted);
        m_pAds->SetSessionLoginErrorCallback(&CSystemMgr::OnSessionLoginError);
        m_pAds->Login();
    }
    if (m_pAdsMgr != nullptr)
        m_adCloseLink.Link(m_pAdsMgr->m_events.eOnAdWillClose, this, &CSystemMgr::OnAdWillClose);
}

void CSystemMgr::RegisterForRemoteNotifications()
{
    // Under-age players are not registered. With no terms object there is no such flag, and
    // registration goes ahead.
    if (m_pNotifications == nullptr || (m_pTerms != nullptr && m_pTerms->IsUnderAge()))
        return;
    // Set before registering, so an early token finds its receiver. The lambda captures nothing
    // and goes through the static function, so it holds no pointer to this object.
    m_pNotifications->SetRemoteNotificationsTokenReceivedCB([](const std::string& token)
                                                            { OnRemoteNotifTokenReceived(token.c_str()); });
    m_pNotifications->RegisterRemoteNotifications();
}

void CSystemMgr::OnRemoteNotifTokenReceived(const char* token)
{
    if (ms_pInstance == nullptr || token == nullptr)
        return;
    // Checked again on arrival, because the under-age flag may have been set between the
    // registration and the token.
    if (ms_pInstance->m_pTerms != nullptr && ms_pInstance->m_pTerms->IsUnderAge())
        return;
    if (VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance())
        server->SaveNotificationToken(token, "apns");
}

// Records the player's answer. "askedForNotificationsByiOS" holds the answer itself, while
// "askedForNotifications" becomes true either way. A refusal also switches off and stores the
// three notification settings. Without a notifications object or game service nothing is recorded.
void CSystemMgr::RegisterForNotifications(bool granted)
{
    if (m_pNotifications == nullptr || m_pGameService == nullptr)
        return;
    CVexaUserDefaults* defaults = m_pGameService->GetUserDefaults();
    if (granted)
    {
        m_pNotifications->Register();
        if (defaults != nullptr)
            defaults->SetValueForKey("askedForNotificationsByiOS", true);
    }
    else
    {
        if (defaults != nullptr)
            defaults->SetValueForKey("askedForNotificationsByiOS", false);
        if (m_pGlobalConfig != nullptr)
        {
            CGlobalConfig::SDeviceSettings& settings = m_pGlobalConfig->GetDeviceSettings();
            settings.m_notifsCity = false;
            settings.m_notifsTeam = false;
            settings.m_notifsManage = false;
            m_pGlobalConfig->StoreDeviceSettings(settings);
        }
    }
    if (defaults != nullptr)
        defaults->SetValueForKey("askedForNotifications", true);
}

bool CSystemMgr::UserWasAskedForNotifications() const
{
    CVexaUserDefaults* defaults = m_pGameService != nullptr ? m_pGameService->GetUserDefaults() : nullptr;
    return defaults != nullptr && defaults->GetBoolForKey("askedForNotifications", false);
}

// True only after a granted answer: a refusal stores false, which reads the same as never having
// been asked.
bool CSystemMgr::UserWasAskedForNotificationsByiOS() const
{
    CVexaUserDefaults* defaults = m_pGameService != nullptr ? m_pGameService->GetUserDefaults() : nullptr;
    return defaults != nullptr && defaults->GetBoolForKey("askedForNotificationsByiOS", false);
}

void CSystemMgr::OnGameConfigurationReceived()
{
    if (m_pAdsMgr == nullptr || m_pGlobalConfig == nullptr)
        return;
    // Taken by value, so the lookups below read one unchanging set of variables.
    const CGlobalConfig::SAppConfig::SAdsVars vars = m_pGlobalConfig->GetAppConfig().m_adsVars;
    m_pAdsMgr->ApplyConfiguration(
        [&vars](const std::string& key, double& out)
        {
            auto it = vars.find(key);
            if (it == vars.end() || it->second.empty())
                return false;
            // A number at the start is enough: "1.5s" gives 1.5, while "abc", an empty text and
            // NaN are refused. On refusal out is left untouched.
            char* end = nullptr;
            double value = std::strtod(it->second.c_str(), &end);
            if (end == it->second.c_str() || std::isnan(value))
                return false;
            out = value;
            return true;
        });
}
