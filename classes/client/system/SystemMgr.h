// The root of the running application: creates and owns every application-wide manager, runs
// the frame loop from the engine scheduler, and pauses and resumes the game for the background,
// the terms overlay and full-screen ads.
#pragma once

#include "kengine/Object.h"
#include "server/ServicePlatform.h"
#include "system/core/VexaEvent.h"

#include <string>

class Ads;
class AdsMgr;
class CGameService;
class CGlobalConfig;
class CLocalizationMgr;
class CMetricsMgr;
class CResourceMgr;
class CGameViewDirector;
class CSceneDirector;
class CServersConfig;
class CShaderMgr;
class CSoundMgr;
class CSpriteMgr;
class CTerms;
class CVexaLatentObject;
class CVexaNativeUIMgr;
class CVexaNotificationsMgr;
class Notifications;

class CSystemMgr : public kengine::Object, public IGameServicePlatform
{
public:
    struct TEvents
    {
        TVexaEvent<CSystemMgr> eOnBackground;
        TVexaEvent<CSystemMgr> eOnForeground;
    };

    // Longest step the frame loop passes on, in seconds.
    static constexpr float kMaxFrameStep = 0.05f;

    static bool Startup();
    static void Shutdown();
    static CSystemMgr* GetInstance() { return ms_pInstance; }
    // The developer check of the design tables, stand-alone: a system manager of its own is
    // made and initialised as Startup does, its game service validates, and it goes again. With
    // a system manager already running, that one's game service validates (a second one would
    // take over the running game's singletons).
    static bool ValidateDefinitions();

    CSystemMgr();
    ~CSystemMgr() override;

    bool Init();
    void End();
    bool IsInitialised() const { return m_bInitialised; }
    // The manager whose creation or initialisation failed the last Init, or empty.
    const std::string& GetInitFailure() const { return m_strInitFailure; }

    void update(float dt) override;

    void Pause();
    void Unpause();
    static void OnPause(bool paused);
    void OnAdWillClose(AdsMgr* mgr);

    void OnAppEnterBackground();
    void OnAppEnterForeground();
    void OnAppMemoryWarning();

    void OnTimeSyncReadyCB(CVexaLatentObject* result);
    void InitSession();
    void RegisterForRemoteNotifications() override;
    static void OnRemoteNotifTokenReceived(const char* token);
    void RegisterForNotifications(bool granted);
    bool UserWasAskedForNotifications() const;
    bool UserWasAskedForNotificationsByiOS() const;
    static bool IsTabletDevice() { return false; }
    void OnGameConfigurationReceived();
    void OnAdAvailable() {}
    void retryLastOperationCB() {}
    void sessionExpiredCB() {}
    static void OnSessionStarted() {}
    static void OnSessionLoginError(int, int) {}

    bool IsTimeResyncPending() const { return m_bTimeResyncPending; }
    bool IsTermsOverlayShown() const { return m_bTermsOverlayShown; }

    CGameService* GetGameService() const { return m_pGameService; }
    CGlobalConfig* GetGlobalConfig() const { return m_pGlobalConfig; }
    CTerms* GetTerms() const override { return m_pTerms; }
    CVexaNativeUIMgr* GetNativeUIMgr() const { return m_pNativeUIMgr; }
    // The view director, which is also the game's scene director.
    CGameViewDirector* GetViewDirector() const { return m_pViewDirector; }
    CSceneDirector* GetSceneDirector() const;
    AdsMgr* GetAdsMgr() const { return m_pAdsMgr; }
    Notifications* GetNotifications() const { return m_pNotifications; }
    CVexaNotificationsMgr* GetNotificationsMgr() const { return m_pNotificationsMgr; }

    TEvents m_events;

private:
    static CSystemMgr* ms_pInstance;

    bool m_bInitialised = false;
    std::string m_strInitFailure;
    CGlobalConfig* m_pGlobalConfig = nullptr;
    CServersConfig* m_pServersConfig = nullptr;
    CGameService* m_pGameService = nullptr;
    CLocalizationMgr* m_pLocalizationMgr = nullptr;
    CResourceMgr* m_pResourceMgr = nullptr;
    CSoundMgr* m_pSoundMgr = nullptr;
    CSpriteMgr* m_pSpriteMgr = nullptr;
    CShaderMgr* m_pShaderMgr = nullptr;
    CGameViewDirector* m_pViewDirector = nullptr;
    CVexaNotificationsMgr* m_pNotificationsMgr = nullptr;
    CVexaNativeUIMgr* m_pNativeUIMgr = nullptr;
    CTerms* m_pTerms = nullptr;
    CMetricsMgr* m_pMetricsMgr = nullptr;
    Ads* m_pAds = nullptr;
    AdsMgr* m_pAdsMgr = nullptr;
    Notifications* m_pNotifications = nullptr;
    bool m_bTimeResyncPending = false;
    bool m_bTermsOverlayShown = false;
    TVexaEvent<AdsMgr>::TLink m_adCloseLink;
};
