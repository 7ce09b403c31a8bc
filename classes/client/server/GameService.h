// The game's gateway to its backend and its persistent state.
//
// CGameControllerBase owns what exists before any connection (the platform user defaults and the
// key-value store "GameData.dat", with the move of an older installation's keys out of the
// preferences) and what exists per connection (game session, content manager, data manager).
// CGameService adds the login, the game life cycle (load or create, start, save, exit), the
// game-level managers (randomizer, game clock, commands, chats, the game world) and the
// connection popups. Everything runs on the game thread.
#pragma once

#include "logic/GameCmdMgr.h"
#include "server/ServicePlatform.h"
#include "server/VexaServer.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CAssocChatMgr;
class CBasicPopupImage;
class CChatMgr;
class CGameContentMgr;
class CGameDataMgr;
class CGameRandomizer;
class CGameScene;
class CGameSession;
class CGameTimeMgr;
class CGameWorld;
class CPrivateChatMgr;
class CVexaKeyValueStore;
class CVexaUserDefaults;

class CGameControllerBase
{
public:
    struct TInitInfoBase
    {
        virtual ~TInitInfoBase() = default;
    };

    CGameControllerBase() = default;
    virtual ~CGameControllerBase();
    CGameControllerBase(const CGameControllerBase&) = delete;
    CGameControllerBase& operator=(const CGameControllerBase&) = delete;

    // False when the user defaults or the key-value store could not be created.
    virtual bool Init(const TInitInfoBase& info);
    // Disconnects, then releases the stores.
    virtual void End();
    // Starts the server client and creates the session, content and data managers; a failure
    // leaves it disconnected. Answers the connected flag.
    virtual bool Connect(const VexaServer::SServerConfig& config);
    // Shuts the server client down and deletes what Connect created.
    virtual void Disconnect();

    bool IsInitialised() const { return m_bInitialised; }
    bool IsConnected() const { return m_bConnected; }
    CVexaUserDefaults* GetUserDefaults() const { return m_pUserDefaults; }
    CVexaKeyValueStore* GetKeyValueStore() const { return m_pKeyValueStore; }
    CGameContentMgr* GetContentMgr() const { return m_pContentMgr; }
    CGameDataMgr* GetDataMgr() const { return m_pDataMgr; }
    CGameSession* GetGameSession() const { return m_pGameSession; }

    // The keys an older installation kept in the platform preferences.
    static const char* const ms_migratedKeys[];

protected:
    void _MigrateFromUserDefaults();

    CGameContentMgr* m_pContentMgr = nullptr;
    CGameDataMgr* m_pDataMgr = nullptr;
    CGameSession* m_pGameSession = nullptr;
    CVexaUserDefaults* m_pUserDefaults = nullptr;
    CVexaKeyValueStore* m_pKeyValueStore = nullptr;
    bool m_bInitialised = false;
    bool m_bConnected = false;
};

class CGameService : public CGameControllerBase, public CGameCmdMgr::ISaveHost
{
public:
    // The value of the connect result: the client version status of ValidateClientVersion.
    struct TConnectResult
    {
        int m_nVersionStatus = 0;
    };
    typedef TVexaLatentResult<TConnectResult> TConnectLatentResult;

    // Client version status.
    enum EVersionStatus
    {
        eVersionOk = 0,
        eVersionUpdateAvailable = 1,
        eVersionUpdateRequired = 2,
        eVersionBlocked = 3,
    };

    // The connection popup that is up.
    enum EPopupScope
    {
        ePopupScopeNone = 0,
        ePopupScopeSessionExpired = 1,
        ePopupScopeConnectionLost = 2,
        ePopupScopeRestoringSession = 3,
        ePopupScopeServerMaintenance = 4,
    };

    struct TEvents
    {
        TVexaEvent<void> eOnGameStarted;
        TVexaEvent<void> eOnCriticalPopupOpened;
        TVexaEvent<void> eOnCriticalPopupClosed;
        TVexaEvent<bool> eOnSaveGameStarted;  // the save was forced
        TVexaEvent<bool> eOnSaveGameFinished; // the save succeeded
    };

    // Connect error code of a version the backend refuses (value 2 or 3).
    static const int kErrVersionRejected = 1;
    // Connect error code of a configuration that could not be loaded.
    static const int kErrConfigNotLoaded = 0;

    static CGameService* GetInstance() { return ms_pInstance; }

    // How a restart makes the new start-up scene (initialised, autoreleased). The view side that
    // owns the scenes sets it (the app delegate); without one a restart only ends the game.
    typedef CGameScene* (*TStartupSceneFactory)();
    static void SetStartupSceneFactory(TStartupSceneFactory factory) { ms_startupSceneFactory = factory; }

    // The platform side that owns the service; null (the default) registers nothing for pushes
    // and reports no under-age flag.
    void SetPlatform(IGameServicePlatform* platform) { m_pPlatform = platform; }

    CGameService();
    ~CGameService() override;

    bool Init(const TInitInfoBase& info) override;
    // Ends the connect, login and load results without firing them, leaves the game and ends
    // the controller.
    void End() override;
    bool Connect(const VexaServer::SServerConfig& config) override;
    void Disconnect() override;
    virtual void Update(float dt);

    // --- Connection ---
    static void PrepareConnectionService(const VexaServer::SServerConfig& config);
    // Loads the application and servers configuration in one batch and checks the client
    // version; the shared failed result (-1) while a connect is pending.
    static TConnectLatentResult* ConnectService(const std::string& url);
    // The 29 entity types of the game, in their fixed order, on the given server client (its
    // instance by default).
    static void RegisterEntityTypes(VexaServer::CVexaServer* server = nullptr);
    // 3 when cur < min, 2 when local < min, 1 when local < cur, else 0.
    static int ValidateClientVersion();

    // --- The game ---
    CVexaLatentResult* LoadGameData();
    CVexaLatentResult* CreateNewGameData(const std::string& universe);
    void CheckAndInsertStarterPackOffer();
    // False (and nothing changed) until game data was loaded or created.
    bool StartGame();
    void ExitGame();
    // Null while the tutorial forbids saving.
    CVexaLatentResult* SaveGameData(bool force) override;
    CVexaLatentResult* StartChat();
    CVexaLatentResult* ChangeUniverse(const std::string& universe);
    std::string GetUniverse() const;

    // The session clock: started at most once until it is ended.
    void StartSessionTime();
    void EndSessionTime();
    bool IsSessionTimeRunning() const { return m_bSessionTimeRunning; }
    unsigned int GetSessionStartCount() const { return m_nSessionStarts; }

    // --- Support and developer tools ---
    // Opens the support page with the player's details.
    void ReportIssue();
    // The support page's address as ReportIssue opens it.
    std::string BuildIssueReportURL() const;
    static const char* GetOSString() { return "Andorid"; }
    // Loads and checks every design table with a content manager of its own.
    bool ValidateDefinitions();

    // --- State ---
    CGameWorld* GetGameWorld() const { return m_pGameWorld; }
    CGameCmdMgr* GetCmdMgr() const { return m_pCmdMgr; }
    CGameTimeMgr* GetGameTimeMgr() const { return m_pGameTimeMgr; }
    CGameRandomizer* GetRandomizer() const { return m_pRandomizer; }
    CChatMgr* GetChatMgr() const { return m_pChatMgr; }
    CAssocChatMgr* GetAssocChatMgr() const { return m_pAssocChatMgr; }
    CPrivateChatMgr* GetPrivateChatMgr() const { return m_pPrivateChatMgr; }
    bool IsGameLoaded() const { return m_bGameLoaded; }
    bool IsGameStarted() const { return m_bGameStarted; }
    bool IsActivityPaused() const { return m_bActivityPaused; }
    bool IsVersionRejected() const { return m_bVersionRejected; }
    bool IsRestartRequested() const { return m_bRestartRequested; }
    bool IsUserJustCreated() const { return m_bUserJustCreated; }
    bool IsAlwaysLoginPopup() const { return m_bAlwaysLoginPopup; }
    bool AreConnectionPopupsEnabled() const { return m_bConnectionPopupsEnabled; }
    EPopupScope GetPopupScope() const { return m_ePopupScope; }
    int32_t GetLastSaveTimeSeconds() const { return m_nLastSaveTime; }

    // What the command manager asks of its save host.
    bool IsLoggedIn() const override { return m_bLoggedIn; }
    bool IsSaveAllowed() const override;
    bool IsSaveBusy() const override;
    bool IsSaveHeld() const override;
    float GetLastSaveTime() const override { return static_cast<float>(m_nLastSaveTime); }

    TEvents m_events;

private:
    static CGameService* ms_pInstance;
    static TStartupSceneFactory ms_startupSceneFactory;
    IGameServicePlatform* m_pPlatform = nullptr;

    void _ResetState();
    void _EndResults();
    void OnAppConfigLoadedCB(CVexaLatentObject* result);
    void OnOpenSessionReadyCB(CVexaLatentObject* result);
    void OnGameDataReadyCB(CVexaLatentObject* result);
    void OnGameDataCreatedCB(CVexaLatentObject* result);
    void OnSaveGameDataReadyCB(CVexaLatentObject* result);
    void OnGlobalChatStartedCB(CVexaLatentObject* result);
    void OnAssocChatStartedCB(CVexaLatentObject* result);
    // The start-of-session analytics record (game start and session restore).
    void _SignalInitSession();

    // Game life.
    bool m_bGameLoaded = false;
    bool m_bGameStarted = false;
    int32_t m_nLastSaveTime = 0;
    bool m_bActivityPaused = false;
    bool m_bLoggedIn = false;
    bool m_bRestartRequested = false;
    bool m_bSessionValidationPending = false;
    bool m_bUserJustCreated = false;
    bool m_bAlwaysLoginPopup = false;
    bool m_bInterruptionPending = false;
    // The session expired while another connection popup was up: shown once that one is done.
    bool m_bExpiryPending = false;
    bool m_bConnectionPopupsEnabled = true;
    bool m_bVersionRejected = false;
    bool m_bSessionTimeRunning = false;
    unsigned int m_nSessionStarts = 0;

    // Stored login.
    std::string m_strStoredUserId;
    std::string m_strStoredSessionToken;
    VexaServer::CVexaServer::SLoginCredentials m_loginCredentials;
    VexaServer::CVexaServer::SLoginCredentials m_lastGoodCredentials;

    // Results handed out.
    TConnectLatentResult m_connectResult;
    CVexaLatentResult m_loginResult;
    CVexaLatentResult m_loadResult;
    CVexaLatentResult m_chatResult;
    // The server's batch result the connect waits on (owned by the server client), or null.
    CVexaLatentObject* m_pConnectBatch = nullptr;
    // The application configuration's own load result of that batch, or null.
    CVexaLatentObject* m_pAppConfigLoad = nullptr;
    // The data manager's result the load or the new game waits on, or null.
    CVexaLatentObject* m_pDataWait = nullptr;
    // The chat manager's start result the chat result waits on, or null.
    CVexaLatentObject* m_pChatWait = nullptr;

    // Game-level managers.
    CGameTimeMgr* m_pGameTimeMgr = nullptr;
    CGameCmdMgr* m_pCmdMgr = nullptr;
    CGameRandomizer* m_pRandomizer = nullptr;
    CGameWorld* m_pGameWorld = nullptr;
    CChatMgr* m_pChatMgr = nullptr;
    CAssocChatMgr* m_pAssocChatMgr = nullptr;
    CPrivateChatMgr* m_pPrivateChatMgr = nullptr;

    // Connection popups.
    EPopupScope m_ePopupScope = ePopupScopeNone;
    int m_nSavedInputLocks = 0;
    TVexaEvent<VexaServer::CVexaServer>::TLink m_connectionLostLink;
    TVexaEvent<VexaServer::CVexaServer>::TLink m_sessionExpiredLink;
    TVexaEvent<VexaServer::CVexaServer>::TLink m_serverMaintenanceLink;
    TVexaEvent<CBasicPopupImage>::TLink m_basicPopupClosedLink;

    // --- credentials and login ---
public:
    typedef VexaServer::CVexaServer::SLoginCredentials SLoginCredentials;
    // Fills the buffer with random bytes from the operating system; false when it cannot.
    typedef bool (*TRandomSource)(unsigned char* buffer, size_t size);

    // The shipped value of the device account's default password (see SetDefaultDevicePassword).
    static const char* const kDefaultDevicePassword;

    // Logs the stored account in (creating a device account when there is none). Fails with 0
    // (creating the user failed), 1 (invalid credentials), 2 (user info not loaded), 3 (no internal
    // token 2) or 4 (the account must be associated again); -1 while a login is pending.
    CVexaLatentResult* Login();
    const SLoginCredentials& GetLoginCredentials() const { return m_loginCredentials; }
    const SLoginCredentials& GetLastGoodCredentials() const { return m_lastGoodCredentials; }
    // Copies them in and stores the service configuration.
    void SetLoginCredentials(const SLoginCredentials& credentials);

    void StoreServiceConfig();
    void RestoreServiceConfig();
    // Wipes the session and cache keys of the store but keeps "mainData": for a session that
    // expired, so local progress survives until the next login reconciles it. Does not save.
    void ObliterateUserSessionKeys();
    // The session keys and "mainData": the local data belongs to no one any more. Does not save.
    void ObliterateUserSessionDataStorage();
    // Everything of the stored user ("lastUserID" too) and saves the file.
    void ObliterateUserDataStorage();

    void SetAlwaysLoginPopup(bool on) { m_bAlwaysLoginPopup = on; }
    const std::string& GetStoredUserId() const { return m_strStoredUserId; }

    // The password a device account logs in with when it has none of its own.
    const std::string& GetDefaultDevicePassword() const { return m_strDefaultDevicePassword; }
    void SetDefaultDevicePassword(const std::string& password) { m_strDefaultDevicePassword = password; }

    // Where new device secrets come from; null goes back to the operating system's generator.
    static void SetRandomSource(TRandomSource source);

protected:
    // The server client the login talks to.
    virtual VexaServer::CVexaServer* _GetLoginServer() const;

private:
    void CheckSessionTokenCB(CVexaLatentObject* result);
    void OnCreateUserReadyCB(CVexaLatentObject* result);
    void OnLoginReadyCB(CVexaLatentObject* result);
    void OnUserInfoReadyCB(CVexaLatentObject* result);
    void OnInternalToken2ReadyCB(CVexaLatentObject* result);

    // Ends a running login without firing it and stops waiting for its server answer.
    void _EndLogin();
    // True when result is the server answer the running login waits for; clears the wait.
    bool _TakeLoginStep(CVexaLatentObject* result);
    template <class R> void _AwaitLoginStep(R* result, void (CGameService::*fn)(CVexaLatentObject*));
    void _CreateDeviceUser();
    void _LoginWithCredentials();
    void _SucceedLogin();
    // Writes the logged-in user and its session token into the store and saves it.
    void _StoreUserAndSession();
    // Restores and stores the last good credentials, then fails the login with the code.
    void _FailLogin(int code);

    std::string m_strDefaultDevicePassword = kDefaultDevicePassword;
    bool m_bDeviceUserRecreated = false;
    // The login runs for another account than the last good one: what is stored belongs to the
    // current one and is wiped only once the new login has succeeded.
    bool m_bSwitchingAccount = false;
    CVexaLatentObject* m_pLoginStep = nullptr; // the server result the login waits for
    static TRandomSource ms_randomSource;
    // --- end of credentials and login ---

    // --- connection popups and session restore ---
public:
    void PauseAllGameActivity();
    void ResumeAllGameActivity();
    void RestoreSession();
    void ValidateSession();
    void ConnectionInterrupted(VexaServer::CVexaServer* server = nullptr);
    void ShowSessionExpiredPopup(VexaServer::CVexaServer* server = nullptr);
    void ShowServerMaintenancePopup(VexaServer::CVexaServer* server = nullptr);
    void ConnectionPopupsEnable(bool enable);
    void ShowDisconnectionPopup();
    void ChangePopupScope(EPopupScope scope);

private:
    // Links the handlers above to the server client's events and the image popup's closed event.
    void _LinkConnectionEvents();
    // Unlinks them, drops the results waited on and the scene whose input locks are held.
    void _EndConnectionPopups();
    // The restoring-session popup and the session check (from no popup or the connection-lost one).
    void _StartSessionValidation();
    // The session-expired or maintenance popup: scope, invalidated storage, the image popup.
    void _OpenImagePopup(EPopupScope scope, const char* textId);
    // A new start-up scene in place of the running one, the session keys wiped, the game left.
    void _RestartFromStartup();
    void OnSessionValidatedCB(CVexaLatentObject* result);
    void OnErrorPopupClosedCB(CVexaLatentObject* result);
    void OnBasicPopupClosed(CBasicPopupImage* popup);

    // The server results waited on (owned by their issuers), or null.
    CVexaLatentObject* m_pSessionValidation = nullptr;
    CVexaLatentObject* m_pErrorPopupResult = nullptr;
    // The scene the saved input locks were taken from, held while a popup is up.
    CGameScene* m_pLockedScene = nullptr;
    // --- end of connection popups and session restore ---
};
