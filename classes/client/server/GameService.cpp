/*
 * Takes the client from start-up over a server connection to a running game and back. The base
 * controller owns the local stores between Init and End, and the session, content and data
 * managers between Connect and Disconnect; the service adds its own managers, game flags and
 * latent results. The forward order is Init, Connect, ConnectService, LoadGameData or
 * CreateNewGameData, StartGame, with Update called throughout. The connect, load and chat steps
 * keep the object they wait for in a member, and their callbacks clear it and start the next step
 * or resolve the result. Teardown detaches these callbacks before the managers are deleted.
 */
#include "server/GameService.h"

#include "content/GameContentMgr.h"
#include "content/QuestDefs.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChatMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/GameWorld.h"
#include "logic/OffersMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdChangeUniverse.h"
#include "server/GameSession.h"
#include "server/SocialNotificationMgr.h"
#include "server/TextScrambler.h"
#include "server/VexaCURL.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServerDummy.h"
#include "server/VexaStorageMgr.h"
#include "server/VexaUserDefaults.h"
#include "system/GlobalConfig.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/ResourceMgr.h"
#include "system/ServersConfig.h"
#include "system/Terms.h"
#include "system/VexaNativeUIMgr.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/screens/city/CityScene.h"

#include <string>

namespace
{
const char* const kStoreFileName = "GameData.dat";
const char* const kAlwaysLoginPopup = "alwaysLoginPopup";
const char* const kMainData = "mainData";
const char* const kStarterPackExpiration = "starterPackExpiration";
// The largest int32_t stands for an offer that has no end of its own.
const int32_t kNoOfferEnd = 2147483647;

struct SEntityType
{
    const char* name;
    bool occ;
    bool isPublic;
};

// Registered in this order; only the two configuration singletons are public.
const SEntityType kEntityTypes[] = {
    {"appConfig", false, true},
    {"serversConfig", false, true},
    {"mainData", false, false},
    {"socialNotification", false, false},
    {"LEAGUE", true, false},
    {"internalMail", false, false},
    {"internalMailOCC", true, false},
    {"chat", true, false},
    {"assocChat", true, false},
    {"privateChat", true, false},
    {"chatLog", false, false},
    {"sharedProfile", false, false},
    {"sharedTeam", false, false},
    {"ranking", true, false},
    {"mailInbox", false, false},
    {"gameEvent", false, false},
    {"gameEventData", false, false},
    {"assocEventData", true, false},
    {"duelReport", false, false},
    {"mpBlackBoard", true, false},
    {"rankingEntity", false, false},
    {"offer", false, false},
    {"rankingEvent", true, false},
    {"transferCard", true, false},
    {"association", true, false},
    {"associationRequest", false, false},
    {"assocRankigEntityData", true, false},
    {"rankingAssociation", true, false},
    {"favTeamData", true, false},
};

// Takes the pointer by reference so the member itself becomes null; a second teardown then deletes
// null, which does nothing. T has to be complete here, so a new manager needs its header included
// above.
template <class T> void DeleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}
} // namespace

// --- Controller -----------------------------------------------------------------------------

const char* const CGameControllerBase::ms_migratedKeys[] = {
    "authID",          "authIDSuccess",  "authType",
    "authTypeSuccess", "hashedPassword", "hashedPasswordSuccess",
    "inbox",           "lastMailUser",   "lastUserID",
    "mainData",        "rankingJson",    "readEmails",
    "serverAppID",     "sessionToken",   nullptr,
};

CGameControllerBase::~CGameControllerBase()
{
    CGameControllerBase::End();
}

bool CGameControllerBase::Init(const TInitInfoBase&)
{
    End();
    // Set before the stores exist, because End returns at once without it and could not clean up
    // after a failure below.
    m_bInitialised = true;
    m_bConnected = false;

    m_pUserDefaults = CVexaUserDefaults::CreateAndInit(CVexaUserDefaults::TInitInfo());
    CVexaKeyValueStore::TInitInfo storeInfo;
    storeInfo.fileName = kStoreFileName;
    m_pKeyValueStore = CVexaKeyValueStore::CreateAndInit(storeInfo);
    if (m_pUserDefaults == nullptr || m_pKeyValueStore == nullptr || !m_pKeyValueStore->IsInitialised())
    {
        End();
        return false;
    }
    // Moves the keys only when the store reports nothing loaded and the preferences hold an
    // authType. After a failed save the preferences stay as they are, so a later Init can try
    // again.
    if (!m_pKeyValueStore->IsLoaded() && !m_pUserDefaults->GetStringForKey("authType", "").empty())
        _MigrateFromUserDefaults();
    return true;
}

void CGameControllerBase::_MigrateFromUserDefaults()
{
    // The one boolean goes by itself; the listed keys are all moved as texts, absent ones as empty
    // texts.
    m_pKeyValueStore->SetValueForKey(kAlwaysLoginPopup,
                                     m_pUserDefaults->GetBoolForKey(kAlwaysLoginPopup, false));
    for (const char* const* key = ms_migratedKeys; *key != nullptr; ++key)
    {
        std::string value = m_pUserDefaults->GetStringForKey(*key, "");
        // mainData is decrypted on the way, so the store receives the plain value; the other keys
        // move as they are.
        if (std::string(*key) == kMainData)
        {
            std::string plain;
            DecryptString(value, plain);
            value = plain;
        }
        m_pKeyValueStore->SetValueForKey(*key, value);
    }
    // The preferences are the only copy until the store's file holds it.
    if (!m_pKeyValueStore->SaveToFile())
    {
        VexaLogger("ERROR",
                   "CGameControllerBase: the moved keys could not be saved; the preferences keep them");
        return;
    }
    m_pUserDefaults->DeleteAllKeys();
    m_pUserDefaults->Synchronize();
}

void CGameControllerBase::End()
{
    if (!m_bInitialised)
        return;
    if (m_bConnected)
        Disconnect();
    // The stores go last: Connect has handed them to the data manager and possibly to the local
    // server, which Disconnect takes down first.
    DeleteAndClear(m_pUserDefaults);
    DeleteAndClear(m_pKeyValueStore);
    m_bConnected = false;
    m_bInitialised = false;
}

bool CGameControllerBase::Connect(const VexaServer::SServerConfig& config)
{
    Disconnect();
    // Set before anything is created: Disconnect does nothing without it, and it is what clears up
    // after a failed step below.
    m_bConnected = true;
    bool ok = VexaServer::CVexaServer::Startup(config);
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (ok && config.m_nType == 3)
    {
        if (auto* local = dynamic_cast<VexaServer::CVexaServerDummy*>(server))
            local->SetUserDefaults(m_pUserDefaults);
    }

    m_pGameSession = new CGameSession();
    m_pContentMgr = new CGameContentMgr();
    // The call stands before && ok so that each Init runs even after a failure; ok itself cannot
    // turn true again.
    ok = m_pContentMgr->Init(CGameContentMgr::TInitInfo()) && ok;

    m_pDataMgr = new CGameDataMgr();
    CGameDataMgr::TInitInfo dataInfo;
    dataInfo.store = m_pKeyValueStore;
    ok = m_pDataMgr->Init(dataInfo) && ok;
    if (ok)
    {
        // The configuration singletons load and save through this connection.
        CGlobalConfig::GetInstance()->SetStorageMgr(m_pDataMgr->GetStorageMgr());
        CServersConfig::GetInstance()->SetStorageMgr(m_pDataMgr->GetStorageMgr());
    }
    if (!ok)
        Disconnect();
    return m_bConnected;
}

void CGameControllerBase::Disconnect()
{
    if (!m_bConnected)
        return;
    VexaServer::CVexaServer::Shutdown();
    // The configuration singletons must not keep a storage manager that is about to go.
    CVexaStorageMgr* storage = m_pDataMgr != nullptr ? m_pDataMgr->GetStorageMgr() : nullptr;
    if (storage != nullptr)
    {
        CGlobalConfig::GetInstance()->SetStorageMgr(nullptr);
        CServersConfig::GetInstance()->SetStorageMgr(nullptr);
    }
    DeleteAndClear(m_pContentMgr);
    DeleteAndClear(m_pDataMgr);
    DeleteAndClear(m_pGameSession);
    m_bConnected = false;
}

// --- Service: life ----------------------------------------------------------------------------

CGameService* CGameService::ms_pInstance = nullptr;
CGameService::TStartupSceneFactory CGameService::ms_startupSceneFactory = nullptr;

CGameService::CGameService()
{
    // The newest service becomes the instance; the destructor gives the place up only if no later
    // service has taken it.
    ms_pInstance = this;
}

CGameService::~CGameService()
{
    CGameService::End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

// Runs from Init after the base has ended any former run. m_nSessionStarts is left alone here and
// counts on.
void CGameService::_ResetState()
{
    m_nLastSaveTime = 0;
    m_bConnectionPopupsEnabled = true;
    m_bGameLoaded = false;
    m_bGameStarted = false;
    m_bActivityPaused = false;
    m_bLoggedIn = false;
    m_bRestartRequested = false;
    m_bSessionValidationPending = false;
    m_bUserJustCreated = false;
    m_bAlwaysLoginPopup = false;
    m_bInterruptionPending = false;
    m_bExpiryPending = false;
    m_bVersionRejected = false;
    m_bSessionTimeRunning = false;
    m_ePopupScope = ePopupScopeNone;
    m_nSavedInputLocks = 0;
}

bool CGameService::Init(const TInitInfoBase& info)
{
    if (!CGameControllerBase::Init(info))
        return false;
    _ResetState();
    _LinkConnectionEvents();
    return true;
}

void CGameService::_EndResults()
{
    // Detaching comes before dropping the pointer: the awaited object can finish later and would
    // otherwise call into this service after it has ended.
    if (m_pConnectBatch != nullptr)
        m_pConnectBatch->RemoveOnReadyDelegatesOf(this);
    m_pConnectBatch = nullptr;
    if (m_pDataWait != nullptr)
        m_pDataWait->RemoveOnReadyDelegatesOf(this);
    m_pDataWait = nullptr;
    m_connectResult.End();
    _EndLogin();
    m_loadResult.End();
}

void CGameService::End()
{
    _EndConnectionPopups();
    _EndResults();
    // Has to come before the base End, because leaving the game closes the session and may save
    // through managers the base deletes.
    ExitGame();
    CGameControllerBase::End();
    m_bGameStarted = false;
    m_bGameLoaded = false;
}

bool CGameService::Connect(const VexaServer::SServerConfig& config)
{
    // A fresh connection: what the previous one refused or loaded does not carry over.
    m_bVersionRejected = false;
    CGameControllerBase::Connect(config);
    if (!m_bConnected)
        return false;

    m_pRandomizer = new CGameRandomizer();
    // From here ok gathers the Init outcomes; one failure lets the rest of the setup run and then
    // undoes it all through Disconnect at the end.
    bool ok = m_pRandomizer->Init(CGameRandomizer::TInitInfo());
    m_pGameTimeMgr = new CGameTimeMgr();
    CVexaTimeMgr::TInitInfo timeInfo;
    timeInfo.ticksPerSecond = 1;
    ok = m_pGameTimeMgr->Init(timeInfo) && ok;
    m_pCmdMgr = new CGameCmdMgr();
    CGameCmdMgr::TInitInfo cmdInfo;
    cmdInfo.host = this;
    ok = m_pCmdMgr->Init(cmdInfo) && ok;
    m_pChatMgr = new CChatMgr();
    m_pAssocChatMgr = new CAssocChatMgr();
    m_pPrivateChatMgr = new CPrivateChatMgr();

    RestoreServiceConfig();
    RegisterEntityTypes();

    if (!ok)
        Disconnect();
    return m_bConnected;
}

void CGameService::Disconnect()
{
    if (!m_bConnected)
        return;
    // Must come first: leaving the game uses the session, data, command and time managers that are
    // deleted below or by the base.
    if (m_bGameStarted)
        ExitGame();
    // Results that wait on this connection's objects would never finish: they are ended here.
    if (m_pConnectBatch != nullptr)
        m_pConnectBatch->RemoveOnReadyDelegatesOf(this);
    m_pConnectBatch = nullptr;
    if (m_pDataWait != nullptr)
        m_pDataWait->RemoveOnReadyDelegatesOf(this);
    m_pDataWait = nullptr;
    // Only a pending result is ended. One already resolved is left as it is, such as the version
    // status of a refused connection, whose disconnect follows in the next Update.
    if (m_connectResult.IsPending())
        m_connectResult.End();
    if (m_loadResult.IsPending())
        m_loadResult.End();
    if (m_chatResult.IsPending())
        m_chatResult.End();
    _EndLogin();
    m_bGameLoaded = false;

    if (m_pChatWait != nullptr)
        m_pChatWait->RemoveOnReadyDelegatesOf(this);
    m_pChatWait = nullptr;
    DeleteAndClear(m_pPrivateChatMgr);
    DeleteAndClear(m_pChatMgr);
    DeleteAndClear(m_pAssocChatMgr);
    DeleteAndClear(m_pGameWorld);
    DeleteAndClear(m_pGameTimeMgr);
    DeleteAndClear(m_pCmdMgr);
    DeleteAndClear(m_pRandomizer);
    CGameControllerBase::Disconnect();
}

// Works through a row of gates: a requested restart, a refused version, the server and the mailbox
// while connected, and the game managers only while a started game is not paused.
void CGameService::Update(float dt)
{
    if (!m_bInitialised)
        return;
    // A connection popup asked for a new start; it may have come while disconnected.
    if (m_bRestartRequested)
        _RestartFromStartup();
    if (!m_bConnected)
        return;
    // The flag is set inside a latent callback. Acting on it here lets that callback and the
    // receivers of m_connectResult finish before Disconnect shuts the server down.
    if (m_bVersionRejected)
    {
        Disconnect();
        return;
    }
    if (VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance())
        server->Update();
    // A server answer may have ended the connection.
    if (!m_bConnected)
        return;
    if (m_pDataMgr != nullptr && m_pDataMgr->GetMainData() != nullptr)
    {
        // Runs before a game is started and while it is paused too, so the mailbox is kept going
        // as soon as main data exists.
        if (CMailMgrData* mailbox = m_pDataMgr->GetMainData()->GetMailMgr())
            mailbox->Update();
    }
    if (!m_bGameStarted || m_bActivityPaused)
        return;
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
        notifications->Update();
    if (m_pGameSession != nullptr)
        m_pGameSession->Update();
    if (m_pCmdMgr != nullptr)
        m_pCmdMgr->Update();
    if (m_pGameTimeMgr != nullptr)
        m_pGameTimeMgr->Update(dt);
    if (m_pDataMgr != nullptr)
        m_pDataMgr->Update();
}

// --- Connection -------------------------------------------------------------------------------

void CGameService::PrepareConnectionService(const VexaServer::SServerConfig& config)
{
    // A failed Connect is not reported here; ConnectService then finds m_bConnected false and
    // resolves with kErrConfigNotLoaded.
    if (CGameService* service = GetInstance())
        service->Connect(config);
}

// The returned result is a member of the service and is used again by the next call. A call while
// one is pending gets a separate failed result, so the first caller's wait is not disturbed.
CGameService::TConnectLatentResult* CGameService::ConnectService(const std::string& url)
{
    CGameService* service = GetInstance();
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (service == nullptr || service->m_connectResult.IsPending())
        return TConnectLatentResult::FailedResult(-1);
    service->m_connectResult.Init();
    if (server == nullptr || !service->m_bConnected)
    {
        service->m_connectResult.Resolve(false, kErrConfigNotLoaded);
        return &service->m_connectResult;
    }
    server->SetURLServer(url);
    // The two loads below are gathered into one batch, so a single callback covers both. The
    // result of the application configuration is kept besides, because the callback checks it
    // separately.
    server->BeginEntityBatch();
    service->m_pAppConfigLoad = CGlobalConfig::GetInstance()->LoadAppConfig();
    CServersConfig::GetInstance()->LoadServersConfig();
    CVexaLatentObject* batch = server->CommitEntityBatch();
    // Stored before the delegate is added, because a finished object may answer inside
    // AddOnReadyDelegate; the null set by the callback would otherwise be overwritten with a stale
    // pointer.
    service->m_pConnectBatch = batch;
    batch->AddOnReadyDelegate(service, &CGameService::OnAppConfigLoadedCB);
    return &service->m_connectResult;
}

void CGameService::OnAppConfigLoadedCB(CVexaLatentObject* result)
{
    m_pConnectBatch = nullptr;
    // The cast holds only as long as this callback is attached to nothing but the result of
    // CommitEntityBatch.
    auto* batch = static_cast<TVexaLatentResult<VexaServer::CVexaServer::SBatchResponse>*>(result);
    // A batch that claims success while the configuration did not load is a failure too.
    const bool configLoaded = m_pAppConfigLoad != nullptr && m_pAppConfigLoad->IsSucceeded();
    m_pAppConfigLoad = nullptr;
    if (!m_connectResult.IsPending())
        return;
    if (!batch->IsSucceeded() || !batch->GetResult().m_bAllSucceeded || !configLoaded)
    {
        m_connectResult.ResolveWithResult(false, TConnectResult(), kErrConfigNotLoaded);
        return;
    }
    TConnectResult value;
    value.m_nVersionStatus = ValidateClientVersion();
    // An available update still counts as success; the status in the value lets the caller offer
    // it.
    if (value.m_nVersionStatus == eVersionOk || value.m_nVersionStatus == eVersionUpdateAvailable)
    {
        m_connectResult.ResolveWithResult(true, value);
        return;
    }
    m_bVersionRejected = true;
    // The status goes along with the failure, so the receiver can tell a blocked version from a
    // required update.
    m_connectResult.ResolveWithResult(false, value, kErrVersionRejected);
}

void CGameService::RegisterEntityTypes(VexaServer::CVexaServer* server)
{
    if (server == nullptr)
        server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
        return;
    for (const SEntityType& type : kEntityTypes)
        server->RegisterEntityType(type.name, type.occ, type.isPublic);
}

int CGameService::ValidateClientVersion()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const int local = config->GetLocalConfig().m_buildVersion;
    const int min = config->GetAppConfig().m_clientVersions.m_minBuildVersion;
    const int cur = config->GetAppConfig().m_clientVersions.m_curBuildVersion;
    // Tested first and without looking at the local build: with min 130 and cur 120 even build 140
    // is blocked. With min 100 and cur 120, build 90 must update, 110 may update, and 120 or above
    // is fine.
    if (cur < min)
        return eVersionBlocked;
    if (local < min)
        return eVersionUpdateRequired;
    if (local < cur)
        return eVersionUpdateAvailable;
    return eVersionOk;
}

// --- The game ---------------------------------------------------------------------------------

CVexaLatentResult* CGameService::LoadGameData()
{
    if (m_loadResult.IsPending())
    {
        VexaLogger("WARN",
                   "CUIDADO!!!: Esto antes ocasionaba un reseteo de usuario. NO se debiera haber llamado "
                   "varias veces a LoadGameData... CUIDADO!");
        return &m_loadResult;
    }
    if (m_bGameLoaded)
    {
        VexaLogger("WARN",
                   "CUIDADO!!!: No se debiera llamar a LoadGameData si el juego ya esta Loaded... CUIDADO!");
        return CVexaLatentResult::FailedResult(-1);
    }
    // Resolved at the end of a chain: OnOpenSessionReadyCB starts the data load and
    // OnGameDataReadyCB finishes it. A failure at either step resolves it with that step's error
    // code.
    m_loadResult.Init();
    if (m_pGameSession == nullptr || m_pDataMgr == nullptr)
    {
        m_loadResult.Resolve(false, -1);
        return &m_loadResult;
    }
    CVexaLatentResult* open = m_pGameSession->OpenGameSession();
    m_pDataWait = open;
    open->AddOnReadyDelegate(this, &CGameService::OnOpenSessionReadyCB);
    return &m_loadResult;
}

void CGameService::OnOpenSessionReadyCB(CVexaLatentObject* result)
{
    m_pDataWait = nullptr;
    // The result may have been ended while the session opened; then no load is started for it.
    if (!m_loadResult.IsPending())
        return;
    if (!result->IsSucceeded())
    {
        VexaLogger("ERROR", "StartGame Failed: Unable to open game session!");
        m_loadResult.Resolve(false, result->GetErrorCode());
        return;
    }
    CVexaLatentResult* load = m_pDataMgr->LoadGameData(m_bLoggedIn);
    m_pDataWait = load;
    load->AddOnReadyDelegate(this, &CGameService::OnGameDataReadyCB);
    if (m_pPlatform != nullptr)
        m_pPlatform->RegisterForRemoteNotifications();
}

void CGameService::OnGameDataReadyCB(CVexaLatentObject* result)
{
    m_pDataWait = nullptr;
    if (!m_loadResult.IsPending())
        return;
    if (!result->IsSucceeded())
    {
        m_loadResult.Resolve(false, result->GetErrorCode());
        return;
    }
    // Set before the result is resolved: a receiver may call StartGame straight away, and that
    // refuses while the flag is false.
    m_bGameLoaded = true;
    CheckAndInsertStarterPackOffer();
    CMainData* main = m_pDataMgr->GetMainData();
    CMailMgrData* mailbox = main != nullptr ? main->GetMailMgr() : nullptr;
    if (mailbox != nullptr && mailbox->HasUnsavedChanges())
    {
        // This goes straight to the data manager, past the IsSaveAllowed test and the save events
        // of SaveGameData in this class. The mark is cleared first, and the outcome of the save is
        // not awaited.
        mailbox->SetUnsavedChanges(false);
        m_pDataMgr->SaveGameData(true);
    }
    m_loadResult.Resolve(true);
}

CVexaLatentResult* CGameService::CreateNewGameData(const std::string& universe)
{
    if (m_pDataMgr == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    CVexaLatentResult* result = m_pDataMgr->CreateNewGameData(universe);
    // Busy with another load, save or new game: nothing of ours starts.
    if (!result->IsPending())
        return result;
    // A load that is already pending is kept, so its waiting caller is answered by the new game;
    // otherwise a new round of m_loadResult begins. The caller of this method gets the data
    // manager's result instead.
    if (!m_loadResult.IsPending())
        m_loadResult.Init();
    m_pDataWait = result;
    result->AddOnReadyDelegate(this, &CGameService::OnGameDataCreatedCB);
    return result;
}

void CGameService::OnGameDataCreatedCB(CVexaLatentObject* result)
{
    m_pDataWait = nullptr;
    if (!result->IsSucceeded())
    {
        m_loadResult.Resolve(false, result->GetErrorCode());
        return;
    }
    CheckAndInsertStarterPackOffer();
    m_bGameLoaded = true;
    m_loadResult.Resolve(true);
}

void CGameService::CheckAndInsertStarterPackOffer()
{
    if (m_pDataMgr == nullptr || m_pDataMgr->GetMainData() == nullptr ||
        m_pDataMgr->GetOffersMgr() == nullptr)
        return;
    const CMainData* main = m_pDataMgr->GetMainData();
    // 0 means that no expiry is stored, and the offer is added without an end. With 1000 stored it
    // is added with end 1000 while now is at most 999, and skipped from 1000 on. Without a server
    // now is 0, so a stored positive expiry counts as still ahead.
    const int expiration = main->GetPropInt(kStarterPackExpiration);
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    const int64_t now = server != nullptr ? server->GetCurrentTimestamp() : 0;
    if (expiration != 0 && now >= expiration)
        return;
    const CGlobalConfig::SGameSettings& settings = CGlobalConfig::GetInstance()->GetGameSettings();
    COffersMgr::SOffer offer;
    offer.itemId = settings.m_starterPackId;
    offer.offerPrice = settings.m_starterPackOffer;
    offer.startTime = 0;
    offer.endTime = expiration != 0 ? expiration : kNoOfferEnd;
    offer.universe = main->GetUniverse();
    m_pDataMgr->GetOffersMgr()->AddOffer(offer);
}

bool CGameService::StartGame()
{
    // Copies rather than tests, so a call without loaded data also leaves the game marked as not
    // started.
    m_bGameStarted = m_bGameLoaded;
    if (!m_bGameStarted)
        return false;
    CSocialNotificationMgr::Startup();
    StartSessionTime();
    m_pGameWorld = new CGameWorld();
    CGameWorldData* worldData = m_pDataMgr != nullptr ? m_pDataMgr->GetGameWorldData() : nullptr;
    m_pGameWorld->Init(
        CGameObject::TInitInfoBase(worldData != nullptr ? worldData->GetDef() : nullptr, worldData));
    m_bActivityPaused = false;
    // Comes after StartSessionTime, so the session count in the record is read once the data
    // manager has been told of this session.
    _SignalInitSession();
    if (m_pGameTimeMgr != nullptr)
        m_pGameTimeMgr->Start();
    if (m_pCmdMgr != nullptr)
        m_pCmdMgr->Start();
    m_nLastSaveTime = 0;
    m_events.eOnGameStarted();
    return true;
}

void CGameService::ExitGame()
{
    if (m_bGameStarted && m_bGameLoaded)
    {
        // The data manager hears of the session's end before the save, so the save can take it in.
        // The world is deleted only after the save has been asked for.
        EndSessionTime();
        if (m_pGameSession != nullptr)
            m_pGameSession->CloseGameSession();
        // An exit save needs a tutorial state that allows it and a logged-in user; it is not
        // forced, and its result is not awaited here.
        if (IsSaveAllowed() && m_bLoggedIn && m_pDataMgr != nullptr)
            m_pDataMgr->SaveGameData(false);
        DeleteAndClear(m_pGameWorld);
        if (m_pCmdMgr != nullptr)
            m_pCmdMgr->Stop();
        if (m_pGameTimeMgr != nullptr)
            m_pGameTimeMgr->Stop();
        CSocialNotificationMgr::Shutdown();
    }
    // Cleared outside the block, so a loaded but not yet started game is given up as well and
    // needs a new load.
    m_bGameStarted = false;
    m_bGameLoaded = false;
}

bool CGameService::IsSaveAllowed() const
{
    return CTutorialMgr::IsGameSaveAllowed();
}

bool CGameService::IsSaveBusy() const
{
    return m_pDataMgr != nullptr && m_pDataMgr->IsBusy();
}

bool CGameService::IsSaveHeld() const
{
    return m_pDataMgr != nullptr && m_pDataMgr->IsSaveHeld();
}

void CGameService::_SignalInitSession()
{
    CMetricsMgr* metrics = CMetricsMgr::GetInstance();
    if (metrics == nullptr)
        return;
    const CMainData* main = m_pDataMgr != nullptr ? m_pDataMgr->GetMainData() : nullptr;
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    const bool tutorialRunning = tutorial != nullptr && tutorial->IsAnyTutorialRunning();
    const CQuestTutorialActionDef* action = tutorial != nullptr ? tutorial->GetLastAction() : nullptr;
    const CGameWorldData* world = main != nullptr ? main->GetWorldData() : nullptr;
    const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    // Missing data does not hold the record back: XP, level and sessions fall back to 0, the
    // league to -1 and the label to an empty text.
    SGameMetricDataInitSession record(player != nullptr ? player->GetXP() : 0, player != nullptr ? player->GetLevel() : 0,
                                      player != nullptr ? player->GetLeagueDefID() : -1,
                                      main != nullptr ? main->GetGameStats().numSessionsStarted : 0, tutorialRunning,
                                      action != nullptr ? action->GetLabel() : std::string());
    metrics->Signal(record);
}

// Returns null when saving is not allowed now or the data manager hands back no result; no events
// are sent then, and callers have to test the pointer.
CVexaLatentResult* CGameService::SaveGameData(bool force)
{
    if (!IsSaveAllowed() || m_pDataMgr == nullptr)
        return nullptr;
    CVexaLatentResult* result = m_pDataMgr->SaveGameData(force);
    if (result == nullptr)
        return nullptr;
    // Started goes first: a result that has already failed answers inside AddOnReadyDelegate.
    m_events.eOnSaveGameStarted(&force);
    result->AddOnReadyDelegate(this, &CGameService::OnSaveGameDataReadyCB);
    return result;
}

void CGameService::OnSaveGameDataReadyCB(CVexaLatentObject* result)
{
    // A failed save leaves m_nLastSaveTime alone but still sends the finished event, with false.
    // The time noted is the elapsed time of the game time manager, not a date.
    bool success = result->IsSucceeded();
    if (success)
        m_nLastSaveTime =
            m_pGameTimeMgr != nullptr ? static_cast<int32_t>(m_pGameTimeMgr->GetTotalElapsedTime()) : 0;
    else
        VexaLogger("ERROR", "SaveGame Failed: Unable to save game state!");
    m_events.eOnSaveGameFinished(&success);
}

CVexaLatentResult* CGameService::StartChat()
{
    if (m_chatResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_chatResult.Init();
    if (m_pChatMgr == nullptr || !m_pChatMgr->Init(CGameObject::TInitInfoBase()))
    {
        m_chatResult.Resolve(false, -1);
        return &m_chatResult;
    }
    CVexaLatentResult* started = m_pChatMgr->StartChat();
    // Holds whichever of the two chat steps is running, so Disconnect can detach it; the
    // association chat takes this place later.
    m_pChatWait = started;
    started->AddOnReadyDelegate(this, &CGameService::OnGlobalChatStartedCB);
    return &m_chatResult;
}

void CGameService::OnGlobalChatStartedCB(CVexaLatentObject* result)
{
    m_pChatWait = nullptr;
    if (!m_chatResult.IsPending())
        return;
    if (!result->IsSucceeded())
    {
        m_chatResult.Resolve(false, -1);
        return;
    }
    CAssociationMgr* associations = m_pGameWorld != nullptr ? m_pGameWorld->GetAssociationMgr() : nullptr;
    // A player without an association is done after the global chat, and that counts as success.
    if (associations == nullptr || associations->GetPlayerAssoc() == nullptr)
    {
        m_chatResult.Resolve(true);
        return;
    }
    if (m_pAssocChatMgr == nullptr || !m_pAssocChatMgr->Init(CGameObject::TInitInfoBase()))
    {
        m_chatResult.Resolve(false, -1);
        return;
    }
    CVexaLatentResult* started = m_pAssocChatMgr->StartChat();
    m_pChatWait = started;
    started->AddOnReadyDelegate(this, &CGameService::OnAssocChatStartedCB);
}

void CGameService::OnAssocChatStartedCB(CVexaLatentObject* result)
{
    m_pChatWait = nullptr;
    if (m_chatResult.IsPending())
        m_chatResult.Resolve(result->IsSucceeded(), result->IsSucceeded() ? 0 : -1);
}

CVexaLatentResult* CGameService::ChangeUniverse(const std::string& universe)
{
    if (m_pCmdMgr == nullptr || m_pDataMgr == nullptr || universe.empty())
        return CVexaLatentResult::FailedResult(-1);
    // The command manager runs only with a started game; the start-up's universe choice comes
    // before it, so there the data manager changes the universe itself.
    if (!m_bGameStarted)
        return m_pDataMgr->ChangeUniverse(universe);
    CGameCmdChangeUniverse::TInitInfo info;
    info.universe = universe;
    return m_pCmdMgr->RunCommand<CGameCmdChangeUniverse>(info);
}

std::string CGameService::GetUniverse() const
{
    return m_pDataMgr != nullptr ? m_pDataMgr->GetUniverse() : std::string();
}

void CGameService::StartSessionTime()
{
    // A resume can ask twice (time re-sync and session restore): the session starts once.
    if (m_bSessionTimeRunning)
        return;
    m_bSessionTimeRunning = true;
    ++m_nSessionStarts;
    if (m_pDataMgr != nullptr)
        m_pDataMgr->OnSessionStarted();
}

void CGameService::EndSessionTime()
{
    if (!m_bSessionTimeRunning)
        return;
    // Cleared before the conditions below, so the next StartSessionTime begins a new session even
    // when this end was not reported for want of a good sync.
    m_bSessionTimeRunning = false;
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (m_pDataMgr != nullptr && server != nullptr && server->GetLastSyncResult())
        m_pDataMgr->OnSessionEnded();
}

// --- Support and developer tools ------------------------------------------------------------

std::string CGameService::BuildIssueReportURL() const
{
    // Every value comes from the backend or the player: each one is escaped.
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    const std::string userId = server != nullptr ? server->GetLoggedUserInfo().m_strId : std::string();
    std::string url = config->GetGameSettings().m_support_link;
    // Opens the parameter list, so m_support_link must not have a ? of its own. Without a server
    // the id is sent empty.
    url += "?id=" + VexaCURL::EasyScape(userId);
    const CMainData* main = m_pDataMgr != nullptr ? m_pDataMgr->GetMainData() : nullptr;
    // Without main data the nick, team and universe are left out; with main data but no player the
    // team is sent empty.
    if (main != nullptr)
    {
        url += "&nick=" + VexaCURL::EasyScape(main->GetNick());
        const CGameWorldData* world = main->GetWorldData();
        const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
        url += "&team=" + VexaCURL::EasyScape(player != nullptr ? player->GetProfile().teamName : std::string());
        url += "&universe=" + VexaCURL::EasyScape(main->GetUniverse());
    }
    url += "&version=" + VexaCURL::EasyScape(config->GetLocalConfig().m_clientVersion.ToString());
    // Without terms from the platform the parameter is left out rather than sent as false.
    if (CTerms* terms = m_pPlatform != nullptr ? m_pPlatform->GetTerms() : nullptr)
        url += std::string("&underage=") + (terms->IsUnderAge() ? "true" : "false");
    url += "&os=" + VexaCURL::EasyScape(GetOSString());
    return url;
}

void CGameService::ReportIssue()
{
    const std::string url = BuildIssueReportURL();
    CVexaNativeUIMgr nativeUI;
    nativeUI.Init();
    nativeUI.OpenUrl(url.c_str());
}

bool CGameService::ValidateDefinitions()
{
    // The connection's own manager, if any, comes back afterwards.
    CGameContentMgr* connected = m_pContentMgr;
    // The temporary manager takes the member's place while the check runs. A return added before
    // the restore below would leave it there and lose the connection's manager.
    m_pContentMgr = new CGameContentMgr();
    m_pContentMgr->Init(CGameContentMgr::TInitInfo());
    // The check asks the sprite-frame cache for the frames the tables name: the city's atlases.
    CResourcesList resources;
    resources.Init();
    CCityScene::AddResources(resources);
    // The atlases have to be loaded before the check and released only after it; otherwise the
    // named frames would be looked up in a cache that may lack them.
    resources.LoadAll();
    const bool valid = m_pContentMgr->LoadAndValidateDefinitions();
    resources.End();
    DeleteAndClear(m_pContentMgr);
    m_pContentMgr = connected;
    return valid;
}
