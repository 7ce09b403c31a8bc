// The scene that takes the game from the logo splash to the city, on the loading screen: it
// preloads the city's resources a step every 0.3 s, reads the maintenance document, connects with
// the client version check, logs in (fixing up the user record), brings the design tables up to
// date, loads the game or creates one in "limbo", starts it, asks for the terms when they are due
// and for a universe when the player has none, gives an e-mail account its creation gems, loads
// the player's social and competition data in a row and opens the city. A failure shows the error
// popup (one at a time); closing it starts again at the maintenance document, the resources
// already loaded. A connection whose answers are not usable brings up the game service's
// connection-lost popup instead, whose retry connects again. A developer's hidden gesture on the
// error popup (CErrorPopup::ms_events) offers the demo mode: the stored keys emptied, the road
// starts again on the local emulated backend.
#pragma once

#include "view/gui/GameScene.h"

#include "server/VexaServer.h"
#include "system/ResourceMgr.h"
#include "system/core/VexaEvent.h"

#include <string>

class CCityScene;
class CErrorPopup;
class CSplashScreen;
class CVexaLatentObject;

class CStartupScene : public CGameScene
{
public:
    enum EStep
    {
        eStepIdle = 0,
        eStepConnecting = 1,
        eStepLoggingIn = 2,
        eStepLoadingContent = 3,
        eStepLoadingGame = 4,
        eStepCreatingGame = 5,
        eStepGameStarted = 6,
        // A step that cannot go on (no backend, a shipped table that cannot be used).
        eStepFailed = 7,
        // The connection-lost popup is up; its retry connects again.
        eStepWaitingForRetry = 8,
        eStepPreloading = 9,
        eStepMaintenanceDocument = 10,
        // The maintenance page is shown: the game cannot be entered.
        eStepMaintenance = 11,
        // The update popups: optional, forced (the game cannot be entered), environment mismatch.
        eStepUpdateOffered = 12,
        eStepUpdateRequired = 13,
        eStepEnvironmentMismatch = 14,
        eStepSavingUser = 15,
        eStepTerms = 16,
        eStepUniverse = 17,
        eStepChangingUniverse = 18,
        eStepCreationGems = 19,
        eStepPlayerData = 20,
        eStepOpeningCity = 21,
        eStepStartingChat = 22,
        // The city scene has replaced this one.
        eStepCityOpened = 23,
        // The error popup is up; closing it starts again at the maintenance document.
        eStepErrorPopup = 24,
    };

    // The universe of a player who has not chosen one yet.
    static constexpr const char* kLimboUniverse = "limbo";
    // The maintenance document on the game's web host.
    static constexpr const char* kMaintenancePath = "/app/maintenance/urlConfig.json";
    static constexpr float kPreloadInterval = 0.3f;
    // The backend refused to create an entity that collides with one it has.
    static constexpr int kErrEntityCollision = 40000058;
    // Logins again after such a collision before the error popup shows.
    static constexpr int kCollisionRetries = 1;

    // Progress of each moment of the road.
    static constexpr float kProgressConnect = 0.01f;
    static constexpr float kProgressPrepare = 0.2f;
    static constexpr float kProgressLogin = 0.5f;
    static constexpr float kProgressDownload = 0.6f;
    static constexpr float kProgressLoadGame = 0.9f;
    static constexpr float kProgressStart = 1.0f;

    CStartupScene();
    ~CStartupScene() override;

    bool Init(const CGameScene::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    CSceneLayer* InstanceRootLayer() override;

    // The error popup's text for a failed login's code.
    static const char* LoginErrorText(int code);
    // The progress of a preload tick at a load percent.
    static float PreloadProgress(int percent);

    // Times the scene has been entered since Init.
    int GetEnterCount() const { return m_enterCount; }
    EStep GetStep() const { return m_step; }
    // The error code of the step that failed (eStepFailed, eStepErrorPopup).
    int GetFailureCode() const { return m_failureCode; }
    bool IsErrorPopupShown() const { return m_errorPopupShown; }
    const std::string& GetErrorText() const { return m_errorText; }
    CSplashScreen* GetLoadingLayer() const { return m_pLoadingLayer; }
    int GetServerType() const { return m_serverType; }
    // The server type of the demo mode: the local emulated backend.
    static constexpr int kDemoServerType = 3;
    // After the demo mode is confirmed, the connection starts again this much later.
    static constexpr float kDemoConnectDelay = 0.3f;
    // Loads of the player's data started so far (0 to 8).
    int GetPlayerDataLoads() const { return m_playerDataLoad; }

private:
    void PreloadResources();
    void OnPreloadResources(float dt);
    void StartConnection();
    void OnGetURLServerCB(CVexaLatentObject* result);
    void ConnectService(const std::string& url);
    void OnServiceConnectedCB(CVexaLatentObject* result);
    void ShowDownloadPopup(float dt);
    void OnDownloadNewClientCB(CVexaLatentObject* result);
    void ShowForceDownloadPopup(float dt);
    void OnDownloadRequiredClientCB(CVexaLatentObject* result);
    void ShowEnvironmentMismatchPopup(float dt);
    void OnEnvironmentMismatchContinueCB(CVexaLatentObject* result);
    void SetupLoginProcess();
    void DoLoginProcess(const VexaServer::CVexaServer::SLoginCredentials& credentials);
    void OnLoginReadyCB(CVexaLatentObject* result);
    void OnLoginPopupReadyCB(CVexaLatentObject* result);
    void OnAccountAssociateCB(CVexaLatentObject* result);
    void OnAccountMailConfirmedCB(CVexaLatentObject* result);
    void SaveUserInfo();
    void OnUserWithCredentialsApprovedCB(CVexaLatentObject* result);
    void LoadDynamicContent();
    void OnContentUpdateDownloadedCB(CVexaLatentObject* result);
    void DoLoadGame(float dt);
    void OnLoadGameReadyCB(CVexaLatentObject* result);
    void OnCreateNewGameReadyCB(CVexaLatentObject* result);
    void CheckTerms(bool isNewGame);
    void OnCloseTermsPopup(CVexaLatentObject* result);
    void StartGame();
    void OnUniverseSelectedCB(CVexaLatentObject* result);
    void OnUniverseChangedCB(CVexaLatentObject* result);
    void DoStartGame();
    void OnGemsGrantedCB(CVexaLatentObject* result);
    void DoStartRankingMgr();
    void OnPlayerDataLoadedCB(CVexaLatentObject* result);
    void OnOpenCityScene(float dt);
    void OnChatStartedCB(CVexaLatentObject* result);
    void OpenCity();
    void ShowErrorPopup(const std::string& textId);
    void OnErrorPopupClosedCB(CVexaLatentObject* result);
    void OnErrorHiddenMove(CErrorPopup* popup);
    void OnConfirmDummyModeCB(CVexaLatentObject* result);
    void OnDummyModeConnect(float dt);
    // Takes down the scene's error popup without starting again from it.
    void _CloseErrorPopup();

    // Who owns a result the scene waits on; the result goes with its owner.
    enum EOwner
    {
        eOwnerService = 0,
        eOwnerDataMgr = 1,
        eOwnerContentMgr = 2,
        // A class-wide result of a popup: never deleted.
        eOwnerStatic = 3,
        eOwnerCmdMgr = 4,
        eOwnerStorage = 5,
        eOwnerServer = 6,
        eOwnerDirector = 7,
        eOwnerSystem = 8,
    };
    struct SWait
    {
        CVexaLatentObject* result = nullptr;
        EOwner owner = eOwnerService;
        const void* ownerObject = nullptr;
        const void* service = nullptr;
    };
    static const void* OwnerObject(EOwner owner);
    // Waits on the result with the member function; a result that already finished answers at once.
    void _Wait(CVexaLatentObject* result, void (CStartupScene::*handler)(CVexaLatentObject*),
               EOwner owner = eOwnerService);
    static void _Drop(SWait& wait, const void* scene);
    void _Done() { _Drop(m_wait, this); }
    // A step that cannot go on at all: logged and the boot's failure.
    void _Fail(const char* what, int code);
    // A step that failed: logged, and the error popup offers to start again.
    void _FailWithPopup(const char* what, int code, const char* textId);
    void _SetProgress(float value, const char* textId);
    void _ResetProgress();
    bool _AskForRetry();
    void OnConnectionRetryCB(void*);

    CSplashScreen* m_pLoadingLayer = nullptr;
    int m_serverType = 1;
    bool m_errorPopupShown = false;
    std::string m_errorText;
    CResourcesList m_resources;
    CCityScene* m_pCityScene = nullptr;
    int m_enterCount = 0;
    EStep m_step = eStepIdle;
    int m_failureCode = 0;
    int m_collisionRetries = 0;
    int m_playerDataLoad = 0;
    bool m_preloadScheduled = false;
    // The chain's result being waited on, and the error popup's.
    SWait m_wait;
    SWait m_errorWait;
    // The demo mode's confirmation popup, and the error popup's text it took the place of.
    SWait m_demoWait;
    std::string m_demoErrorText;
    // The game service's popup-closed event while the connection-lost popup is up.
    static constexpr int kRetryLink = 1;
    // The error popup's class event.
    static constexpr int kErrorPopupLink = 2;
};
