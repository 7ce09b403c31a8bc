// Loading, saving and creating the player's game, and the universe change.
#include "data/AssociationMgrData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/DuelMgrData.h"
#include "data/GameDataMgr.h"
#include "data/ChatData.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/LeagueData.h"
#include "data/MailMgrData.h"
#include "data/MatchMgrData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedEntityData.h"
#include "data/SharedProfileData.h"
#include "logic/OffersMgr.h"
#include "server/TextScrambler.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/MetricsMgr.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/JsonNumbers.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cjson/cJSON.h>

namespace
{
const char* const kMainDataKey = "mainData";
// Indexed by EShared, so the order must follow that enum. The callback table in _SaveShared and
// the m_pending and m_createdExisting flags use the same index; a type moved here would be stored
// under another record's name.
const char* const kEntityTypes[] = {"sharedProfile", "sharedTeam", "mpBlackBoard", "rankingEntity"};

float GameTime()
{
    // Without a time manager the clock reads 0, so differences between two readings are 0 too and
    // no interval counts as passed.
    const CGameTimeMgr* time = CGameTimeMgr::GetInstance();
    return time != nullptr ? time->GetTotalElapsedTime() : 0.0f;
}

// Read for every player, administered by the user; the blackboard is also written by all.
CVexaStorageMgr::SEntityPermissions Permissions(bool everyoneWrites)
{
    CVexaStorageMgr::SEntityPermissions permissions;
    const std::string user = CDataServices::GetLoggedUserId();
    if (everyoneWrites)
        permissions.m_readWrite.push_back("ALL");
    else
        permissions.m_read.push_back("ALL");
    permissions.m_admin.push_back(user);
    return permissions;
}
} // namespace

// Finds the id of the player's game in the custom properties of the logged-in user. A missing
// server and a missing property both give an empty string, which _LoadServer and
// _SaveServerGameData turn into kErrNoMainDataID.
std::string CGameDataMgr::_UserMainDataID() const
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr)
        return std::string();
    const auto& custom = server->GetLoggedUserInfo().m_customProperties;
    auto it = custom.find("mainDataID");
    return it != custom.end() ? it->second : std::string();
}

void CGameDataMgr::_ReportUniverse()
{
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->SetUniverseDimension(m_universe);
}

// Ends the running load, save or new game with an error. The first outcome wins: if the main data
// and the team both fail in one save, the caller gets the code of whichever answered first, and
// the second call returns here without a log line.
void CGameDataMgr::_Fail(int code)
{
    if (!m_dataResult.IsPending())
        return;
    // A new player has no game yet: the start-up makes one, so that is no warning.
    VexaLogger(code == kErrNoMainDataID ? "DEBUG" : "WARN", "CGameDataMgr:: game data operation failed (%d)", code);
    m_dataResult.Resolve(false, code);
}

// Maps the index to the member that holds the record; the ranking entity is the default case. The
// pointer can be null before the records are made, which _SaveServerGameData checks before it
// sends anything.
CGameObjectData* CGameDataMgr::_Shared(EShared which) const
{
    switch (which)
    {
    case eSharedProfile:
        return m_pSharedProfile;
    case eSharedTeam:
        return m_pSharedTeam;
    case eSharedBlackBoard:
        return m_pMPBlackBoard;
    default:
        return m_pRankingEntity;
    }
}

// --- Shared records ---

void CGameDataMgr::CreateSharedProfile()
{
    // The old record is deleted, so a pointer taken from an earlier call must not be kept. All
    // shared records take m_mainDataID as their id, which therefore has to be known before this
    // runs.
    delete m_pSharedProfile;
    m_pSharedProfile = new CSharedProfileData();
    m_pSharedProfile->Init(CGameObjectData::TInitInfo(-1, false));
    m_pSharedProfile->SetId(m_mainDataID);
    // Made from the player's data as it is: nothing to send until it changes.
    m_pSharedProfile->SetChanged(false);
}

void CGameDataMgr::CreateSharedTeam()
{
    delete m_pSharedTeam;
    m_pSharedTeam = new CSharedTeamData();
    m_pSharedTeam->Init(CGameObjectData::TInitInfo(-1, false));
    m_pSharedTeam->SetId(m_mainDataID);
    m_pSharedTeam->SetChanged(false);
}

// Unlike the profile and the team, this record's changed mark is left as Init and SetId leave it,
// and the next server save goes by that mark.
void CGameDataMgr::CreateRankingEntity()
{
    delete m_pRankingEntity;
    m_pRankingEntity = new CRankingEntity();
    m_pRankingEntity->Init(CGameObjectData::TInitInfo(-1, false));
    m_pRankingEntity->SetId(m_mainDataID);
}

// Makes three of the four shared records. The blackboard has its own path, since it is loaded from
// the backend and also holds what other players wrote.
void CGameDataMgr::CreateSharedData()
{
    CreateSharedProfile();
    CreateSharedTeam();
    CreateRankingEntity();
}

// Takes ownership of the chat data. The comparison keeps a repeated call with the same pointer
// from deleting the object that is about to be kept; null simply drops the current one.
void CGameDataMgr::SetChatData(CChatData* chat)
{
    if (chat != m_pChatData)
        delete m_pChatData;
    m_pChatData = chat;
}

// Does nothing without main data. Without a server the session is stamped with 0, and the same
// holds for OnSessionEnded.
void CGameDataMgr::OnSessionStarted()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (m_pMainData != nullptr)
        m_pMainData->OnSessionStarted(server != nullptr ? server->GetCurrentTimestamp() : 0);
}

void CGameDataMgr::OnSessionEnded()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (m_pMainData != nullptr)
        m_pMainData->OnSessionEnded(server != nullptr ? server->GetCurrentTimestamp() : 0);
}

// --- Loading ---

CVexaLatentResult* CGameDataMgr::LoadGameData(bool local)
{
    // A refused call gets a separate failed result, so the result that the running operation's
    // caller waits on stays untouched.
    if (m_dataResult.IsPending() || !m_initialised)
        return CVexaLatentResult::FailedResult(-1);
    // Must come before the load starts. _LoadServer can fail at once when the user has no game id,
    // and _Fail ignores a result that is not pending. From here the steps run main data,
    // blackboard, shared records, league, mailbox, offers; OnOffersLoadedCB resolves the result.
    m_dataResult.Init();
    if (local)
        _LoadLocal();
    else
        _LoadServer();
    return &m_dataResult;
}

// Loads the game from the device and falls back to _LoadServer when there is no text, when it
// can't be read, or when it holds no world. The fallback keeps the same pending m_dataResult, so
// the caller sees one load either way.
void CGameDataMgr::_LoadLocal()
{
    const std::string stored = m_pStore != nullptr ? m_pStore->GetStringForKey(kMainDataKey, "") : "";
    std::string text;
    DecryptString(stored, text);
    if (text.empty())
    {
        _LoadServer();
        return;
    }
    const std::string user = CDataServices::GetLoggedUserId();
    m_loadOwner = user;
    CMainData* main = new CMainData();
    // Handed over before the text is read, so the failing paths below can drop it with
    // SetMainData(nullptr).
    SetMainData(main);
    if (!CVexaStorageMgr::LoadObjectFromText(*main, user, text))
    {
        // The stored text stays as it is; the server copy is the way back.
        VexaLogger("ERROR", "CGameDataMgr:: local save unreadable, loading from the server");
        SetMainData(nullptr);
        _LoadServer();
        return;
    }
    m_universe = main->GetUniverse();
    _ReportUniverse();
    // The id comes from the user record and not from the saved text. If the record has none,
    // m_hasMainDataID stays false while the local game still loads.
    m_mainDataID = _UserMainDataID();
    m_hasMainDataID = !m_mainDataID.empty();
    if (main->GetWorldData() == nullptr)
    {
        SetMainData(nullptr);
        _LoadServer();
        return;
    }
    // The reports of duels against the player stay on the device beside the main data.
    if (CDuelMgrData* duels = CDuelMgrData::GetPlayers())
        duels->LoadDuelsInStorage();
    // Written back only if a match was resolved. Otherwise the stored text would still hold the
    // interrupted match and the next start would resolve it again.
    if (_ResolveInterruptedMatches())
        _SaveLocal(nullptr);
    _LoadBlackBoard();
}

// Walks from the world down to the match manager, where any link may be missing. Returns true only
// when at least one match was resolved, which tells _LoadLocal that the stored copy is out of
// date.
bool CGameDataMgr::_ResolveInterruptedMatches()
{
    CGameWorldData* world = GetGameWorldData();
    CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    CChampionshipMgrData* champs = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    CMatchMgrData* matches = champs != nullptr ? champs->GetMatchMgrData() : nullptr;
    return matches != nullptr && matches->ResolveInterruptedMatches() > 0;
}

// Starts the load of the main data from the backend. The id is cleared first and set again only in
// OnMainDataLoadedCB, so a load that fails leaves no id behind.
void CGameDataMgr::_LoadServer()
{
    m_mainDataID.clear();
    m_hasMainDataID = false;
    const std::string user = CDataServices::GetLoggedUserId();
    m_loadOwner = user;
    const std::string id = _UserMainDataID();
    if (id.empty())
    {
        _Fail(kErrNoMainDataID);
        return;
    }
    CMainData* main = new CMainData();
    SetMainData(main);
    m_pStorageMgr->LoadEntity(kMainDataKey, user, id, main)
        ->AddOnReadyDelegate(this, &CGameDataMgr::OnMainDataLoadedCB);
}

// Takes over the main data once the backend has answered. A 404 becomes kErrMainDataNotFound and
// any other code, such as 500, becomes kErrMainDataLoad, so the caller can tell a missing game
// from a failed request.
void CGameDataMgr::OnMainDataLoadedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (!latent->IsSucceeded())
    {
        SetMainData(nullptr);
        _Fail(latent->GetErrorCode() == 404 ? kErrMainDataNotFound : kErrMainDataLoad);
        return;
    }
    m_universe = m_pMainData->GetUniverse();
    _ReportUniverse();
    m_mainDataID = _UserMainDataID();
    m_hasMainDataID = !m_mainDataID.empty();
    _ResolveInterruptedMatches();
    // Saved whether or not a match was resolved: the device copy is replaced by what the server
    // just gave, so the next local load starts from it.
    _SaveLocal(nullptr);
    _LoadBlackBoard();
}

// The blackboard is loaded before the shared records are made (OnBlackBoardLoadedCB).
void CGameDataMgr::_LoadBlackBoard()
{
    // The object is replaced before the load, so nothing of an earlier blackboard is left in the
    // one being filled.
    delete m_pMPBlackBoard;
    m_pMPBlackBoard = new CMPBlackBoardData();
    const std::string user = CDataServices::GetLoggedUserId();
    m_loadOwner = user;
    // A player without one gets one (OnBlackBoardLoadedCB).
    m_pStorageMgr->LoadEntity("mpBlackBoard", user, m_mainDataID, m_pMPBlackBoard, true)
        ->AddOnReadyDelegate(this, &CGameDataMgr::OnBlackBoardLoadedCB);
}

void CGameDataMgr::OnBlackBoardLoadedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    // The shared records take new ids only now: the blackboard keeps the id it was stored with,
    // which a counter saved before the records were first created may not cover yet.
    CreateSharedData();
    // Four outcomes follow. A readable blackboard is used, an unreadable one is set aside, a 404
    // makes a new one, and any other error fails the load. Only a 404 may lead to a creation,
    // because an error such as a timeout doesn't show that the record is missing.
    if (latent->IsSucceeded())
    {
        // What other players wrote into the blackboard reaches the player's data.
        CGameWorldData* world = GetGameWorldData();
        if (CAssociationMgrData* association = world != nullptr ? world->GetAssociationMgrData() : nullptr)
            association->SetPlayerAssocID(m_pMPBlackBoard->GetAssocID());
        if (CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr)
            player->GetSponsor().UpdateInvitations(m_pMPBlackBoard->GetSponsorInvitations());
        m_pMPBlackBoard->UpdateInfo(m_universe);
        _AfterBlackBoard();
        return;
    }
    if (latent->GetErrorCode() == CVexaStorageMgr::kErrUnreadable)
    {
        _SetAsideBlackBoard(&CGameDataMgr::OnBadBlackBoardVersionCB);
        return;
    }
    if (latent->GetErrorCode() != 404)
    {
        _Fail(-1);
        return;
    }
    // A player without a blackboard gets one.
    m_pMPBlackBoard->Init(CGameObjectData::TInitInfo(-1, false));
    m_pMPBlackBoard->SetId(m_mainDataID);
    m_pMPBlackBoard->UpdateInfo(m_universe);
    // Created on the backend with what it holds now.
    m_pMPBlackBoard->SetChanged(false);
    const CVexaStorageMgr::SEntityPermissions permissions = Permissions(true);
    m_pStorageMgr->CreateEntity("mpBlackBoard", *m_pMPBlackBoard, &permissions)
        ->AddOnReadyDelegate(this, &CGameDataMgr::OnBlackBoardCreatedCB);
}

// Every player writes the blackboard, so a stored one may not read as a blackboard at all: it is
// set aside (left as it is on the backend, unused) and a fresh one takes its place, to be saved
// over it under the version the backend holds, so it never keeps the owner's game from loading.
void CGameDataMgr::_SetAsideBlackBoard(void (CGameDataMgr::*next)(CVexaLatentObject*))
{
    VexaLogger("ERROR", "CGameDataMgr:: the stored blackboard %s does not read as one; it is set aside and a "
                        "fresh one is used",
               m_mainDataID.c_str());
    // The object that failed to load may be partly filled, so it is thrown away and not reused.
    // Being marked changed, the fresh one is also picked up by the next server save if it isn't
    // written before that.
    delete m_pMPBlackBoard;
    m_pMPBlackBoard = new CMPBlackBoardData();
    m_pMPBlackBoard->Init(CGameObjectData::TInitInfo(-1, false));
    m_pMPBlackBoard->SetId(m_mainDataID);
    m_pMPBlackBoard->UpdateInfo(m_universe);
    m_pMPBlackBoard->SetChanged(true);
    // Reads the raw entity, since only its version is needed and its content has just failed to
    // load as a blackboard. Without a server a failed result takes its place, so that next is
    // still the one to continue. A load passes OnBadBlackBoardVersionCB, a save passes
    // OnBadBlackBoardReloadedCB.
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    CVexaLatentObject* read = server != nullptr ? server->GetEntity("mpBlackBoard", m_mainDataID)
                                                : CVexaLatentResult::FailedResult(-1);
    // Recorded before the delegate is added, so that a callback which clears m_pServerOp can't be
    // overtaken by this assignment.
    m_pServerOp = read;
    read->AddOnReadyDelegate(this, next);
}

// Copies the version held by the backend into the fresh blackboard. With {"version": 7} it sets 7
// and returns true; a failed read, text that isn't JSON, a missing version or one below 1 returns
// false and leaves the blackboard's number alone.
bool CGameDataMgr::_TakeStoredBlackBoardVersion(CVexaLatentObject* latent)
{
    m_pServerOp = nullptr;
    if (!latent->IsSucceeded())
        return false;
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    cJSON* read = cJSON_Parse(reply.c_str());
    const cJSON* version = cJSON_GetObjectItem(read, "version");
    int number = 0;
    const bool ok = JsonNumbers::ReadInt(version, number) && number >= 1;
    // The version node belongs to the parsed tree, so the tree is freed only after the number has
    // been read. cJSON accepts null in these calls, which covers a reply that did not parse.
    cJSON_Delete(read);
    if (ok)
        m_pMPBlackBoard->UpdateVersionNumber(number);
    return ok;
}

// Continues a load after the blackboard was set aside. The load goes on even if the version is
// unknown; only the immediate write over the stored record is left out then.
void CGameDataMgr::OnBadBlackBoardVersionCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    // Without the stored version the next save meets a conflict, and the save (not the load)
    // fails after its bounded retries.
    const bool known = _TakeStoredBlackBoardVersion(latent);
    if (!known)
        VexaLogger("WARN", "CGameDataMgr:: the version of the set-aside blackboard is not known (%d)",
                   latent->GetErrorCode());
    // OnBlackBoardLoadedCB already made these records before it saw the unreadable blackboard.
    // They are made afresh here, after the replacement blackboard.
    CreateSharedData();
    // Every other player reads the stored one: the good blackboard goes back at once, not with
    // the next server save.
    if (known)
        m_pStorageMgr->SaveEntity("mpBlackBoard", m_mainDataID, m_pMPBlackBoard, nullptr)
            ->AddOnReadyDelegate(this, &CGameDataMgr::OnBlackBoardWrittenBackCB);
    // Doesn't wait for the write above. Its answer only decides whether the blackboard stays
    // marked as changed.
    _AfterBlackBoard();
}

void CGameDataMgr::OnBlackBoardWrittenBackCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (latent->IsSucceeded())
    {
        m_pMPBlackBoard->SetChanged(false);
        return;
    }
    // It stays marked changed: the next server save writes it (and meets what was written).
    VexaLogger("WARN", "CGameDataMgr:: the set-aside blackboard was not written over (%d); the next save tries",
               latent->GetErrorCode());
}

// The counterpart of OnBadBlackBoardVersionCB during a save. Here an unknown version ends the save
// with an error, and the pending flag is cleared first because no further answer for the
// blackboard will come.
void CGameDataMgr::OnBadBlackBoardReloadedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (!_TakeStoredBlackBoardVersion(latent))
    {
        m_pending[eSharedBlackBoard] = false;
        _Fail(-1);
        return;
    }
    _SaveShared(eSharedBlackBoard);
}

void CGameDataMgr::OnBlackBoardCreatedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (latent->IsSucceeded())
        _AfterBlackBoard();
    else
        _Fail(-1);
}

// Joins the load again after each way of getting a blackboard. The league is loaded only if the
// player has a league id and the league object exists; otherwise the mailbox starts at once.
void CGameDataMgr::_AfterBlackBoard()
{
    // The league step, then the mailbox step.
    CGameWorldData* world = GetGameWorldData();
    const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    const CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    CLeagueData* league = city != nullptr ? city->GetChampionshipMgrData()->GetLeagueData() : nullptr;
    if (player == nullptr || league == nullptr || player->GetLeagueID().empty())
    {
        _StartMailbox(&CGameDataMgr::OnMailboxStartedCB);
        return;
    }
    // The league is loaded under the transient owner and not under the user. OnLeagueLoadedCB sets
    // the user back as its first step, before the mailbox starts.
    m_loadOwner = CGameObjectData::kTransientOwner;
    m_pStorageMgr->LoadEntity("LEAGUE", m_loadOwner, player->GetLeagueID(), league)
        ->AddOnReadyDelegate(this, &CGameDataMgr::OnLeagueLoadedCB);
}

// Brings the player's league data in line with the answer and then starts the mailbox whatever the
// outcome, so a league problem never fails the load. A player found at index 3 takes goalsFor of
// entry 3. A loaded league without the player, or a 404, clears the membership; another error,
// such as 500, keeps it for a later load.
void CGameDataMgr::OnLeagueLoadedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    m_loadOwner = CDataServices::GetLoggedUserId();
    CGameWorldData* world = GetGameWorldData();
    CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    const CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    const CLeagueData* league = city != nullptr ? city->GetChampionshipMgrData()->GetLeagueData() : nullptr;
    if (player != nullptr && league != nullptr)
    {
        // The league lists players by main data id. A failed load also gives -1, so the next
        // branch has to look at the outcome again to tell "not listed" from "not loaded".
        const int me = latent->IsSucceeded() ? league->GetPlayerIdx(m_mainDataID) : -1;
        if (me >= 0)
            player->SetCurrentLeagueGoals(league->GetPlayers()[me].goalsFor);
        else if (latent->IsSucceeded() || latent->GetErrorCode() == 404)
        {
            // The league is gone or no longer lists the player.
            player->SetCurrentLeagueId("");
            player->SetLeagueState(0);
        }
        else
            VexaLogger("WARN", "CGameDataMgr: league %s not loaded (%d); the player keeps it",
                       player->GetLeagueID().c_str(), latent->GetErrorCode());
    }
    _StartMailbox(&CGameDataMgr::OnMailboxStartedCB);
}

// Shared by the load and the universe change, which differ only in the callback. Without main data
// or a mailbox the callback is attached to a failed result, so both callers handle that case as a
// failed start.
void CGameDataMgr::_StartMailbox(void (CGameDataMgr::*cb)(CVexaLatentObject*))
{
    CMailMgrData* mailbox = m_pMainData != nullptr ? m_pMainData->GetMailMgr() : nullptr;
    CVexaLatentObject* started = mailbox != nullptr ? mailbox->Start() : CVexaLatentResult::FailedResult(-1);
    started->AddOnReadyDelegate(this, cb);
}

void CGameDataMgr::OnMailboxStartedCB(CVexaLatentObject* latent)
{
    if (!_Alive() || !m_dataResult.IsPending())
        return;
    if (latent->IsSucceeded())
        _StartOffers(true);
    else
        _Fail(-1);
}

// Creates the offers manager on first use and runs Init again on later calls, which reloads the
// offers for the current universe. Pass true only when m_dataResult waits for the offers; with
// false no delegate is added and the outcome reaches nobody.
void CGameDataMgr::_StartOffers(bool resolvesData)
{
    if (m_pOffersMgr == nullptr)
        m_pOffersMgr = new COffersMgr();
    CVexaLatentResult* offers = m_pOffersMgr->Init(m_pStorageMgr, m_universe);
    if (resolvesData)
        offers->AddOnReadyDelegate(this, &CGameDataMgr::OnOffersLoadedCB);
}

// The last step of a load, of a new game, and of a save whose last answer was a creation. The
// pending check drops an answer that comes after the operation has already ended.
void CGameDataMgr::OnOffersLoadedCB(CVexaLatentObject* latent)
{
    if (!_Alive() || !m_dataResult.IsPending())
        return;
    m_dataResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

// --- Saving ---

CVexaLatentResult* CGameDataMgr::SaveGameData(bool forceServer)
{
    if (m_dataResult.IsPending() || !m_initialised)
        return CVexaLatentResult::FailedResult(-1);
    m_dataResult.Init();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    // Also a save meant for the device alone needs a logged-in server, because the time is
    // synchronised before anything is written.
    if (server == nullptr || !server->IsLoggedIn() || m_pMainData == nullptr)
    {
        _Fail(-1);
        return &m_dataResult;
    }
    // Decided now and kept in a member, since the writing happens after the time answer and maybe
    // after a hold. Without forceServer, a save within kServerSaveInterval of the last server save
    // goes to the device only.
    m_saveServer = forceServer || GameTime() - m_lastServerSave > kServerSaveInterval;
    CVexaLatentObject* sync = server->SynchronizeTimestamp(0);
    m_pServerOp = sync;
    sync->AddOnReadyDelegate(this, &CGameDataMgr::OnTimeSyncCB);
    return &m_dataResult;
}

// Goes on to write once the clock is synchronised. If a CSaveHold is active the save is only noted
// and m_dataResult stays pending, so new loads and saves are refused until _ResumeHeldSave
// finishes this one.
void CGameDataMgr::OnTimeSyncCB(CVexaLatentObject* latent)
{
    m_pServerOp = nullptr;
    if (!_Alive())
        return;
    if (!latent->IsSucceeded())
    {
        _Fail(-1);
        return;
    }
    // A step that must be saved whole still runs: its end makes the snapshot.
    if (m_holds > 0)
    {
        m_saveHeld = true;
        VexaLogger("DEBUG", "CGameDataMgr:: the save waits for a step to end");
        return;
    }
    _WriteSave();
}

// Writes the device copy and, if m_saveServer is set, sends that same text to the server. A failed
// snapshot stops both, so the server isn't sent a game that could not be turned into text.
void CGameDataMgr::_WriteSave()
{
    if (!m_saveServer)
    {
        if (_SaveLocal(nullptr))
            m_dataResult.Resolve(true);
        else
            _Fail(-1);
        return;
    }
    std::string text;
    if (!_SaveLocal(&text))
    {
        _Fail(-1);
        return;
    }
    // The interval restarts when the server save is sent, not when it is answered.
    m_lastServerSave = GameTime();
    // The clock was just synchronised: a daily reward may have become due.
    if (CGamePlayerData* player = GetGameWorldData() != nullptr ? GetGameWorldData()->GetPlayerData() : nullptr)
        player->CheckDailyReward();
    _SaveServerGameData(text);
}

// --- Save holds ---

unsigned CGameDataMgr::ms_nextHoldGeneration = 0;

// A hold that is already held isn't counted twice. It remembers the manager's current generation,
// so its release can later be matched to the count it added to.
void CGameDataMgr::CSaveHold::Take()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    if (IsHeld() || mgr == nullptr || !mgr->m_initialised)
        return;
    m_generation = mgr->m_holdGeneration;
    // Only the first of several overlapping holds starts the clock. With one taken at 10 s and
    // another at 14 s, Update measures from 10 s.
    if (mgr->m_holds++ == 0)
        mgr->m_heldSince = GameTime();
}

void CGameDataMgr::CSaveHold::Release()
{
    if (!IsHeld())
        return;
    // The hold is marked as given back before the manager is told. Releasing can run a waiting
    // save at once, and a second Release during or after that does nothing.
    const unsigned generation = m_generation;
    m_generation = 0;
    if (CGameDataMgr* mgr = CGameDataMgr::GetInstance())
        mgr->_ReleaseHold(generation);
}

void CGameDataMgr::_ReleaseHold(unsigned generation)
{
    // A hold of an earlier life of the manager, or one lifted for lasting too long.
    if (generation != m_holdGeneration || m_holds <= 0)
        return;
    // With two holds the first release takes the count from 2 to 1 and nothing happens; the second
    // brings it to 0 and lets a waiting save run.
    if (--m_holds == 0)
        _ResumeHeldSave();
}

void CGameDataMgr::_ResetHolds()
{
    // A new generation makes every hold taken so far stale, so _ReleaseHold ignores it and can't
    // lower the count of newer holds. The counter is static and thus goes on across instances of
    // the manager.
    m_holdGeneration = ++ms_nextHoldGeneration;
    // 0 marks a hold that isn't held, so it is skipped when the unsigned counter wraps: after the
    // largest value comes 0, and 1 is used instead.
    if (m_holdGeneration == 0)
        m_holdGeneration = ++ms_nextHoldGeneration;
    m_holds = 0;
    m_saveHeld = false;
}

void CGameDataMgr::Update()
{
    // Lifts holds that last longer than kMaxSaveHold, so a step that never releases its hold can't
    // block saving for good.
    if (m_holds <= 0 || !(GameTime() - m_heldSince > kMaxSaveHold))
        return;
    VexaLogger("WARN", "CGameDataMgr:: a step held the saves for over %d s; they go on", static_cast<int>(kMaxSaveHold));
    // _ResetHolds clears m_saveHeld as well. The flag is kept across the call, or the waiting save
    // would be forgotten and its result would stay pending.
    const bool waiting = m_saveHeld;
    _ResetHolds();
    m_saveHeld = waiting;
    _ResumeHeldSave();
}

// Runs a save that waited for the holds to end. The flag is cleared first so it runs once, and
// nothing is written if its result was resolved in the meantime.
void CGameDataMgr::_ResumeHeldSave()
{
    if (!m_saveHeld)
        return;
    m_saveHeld = false;
    if (_Alive() && m_dataResult.IsPending())
        _WriteSave();
}

// Turns the main data into a snapshot, prints it as unformatted JSON and puts it into the device
// store. False means no text could be made. Without a store the text is still handed out through
// textOut and the call succeeds.
bool CGameDataMgr::_SaveLocal(std::string* textOut)
{
    if (m_pMainData == nullptr)
        return false;
    CDataSnapshot snapshot;
    if (!snapshot.SaveKeyObject(*m_pMainData))
        return false;
    const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(m_pMainData->GetStorageKey());
    char* printed = record != nullptr ? cJSON_PrintUnformatted(record->GetNode()) : nullptr;
    if (printed == nullptr)
        return false;
    // Copied into a string at once, because the printed buffer belongs to the caller of cJSON and
    // is freed on the next line.
    const std::string text = printed;
    cJSON_free(printed);
    if (m_pStore != nullptr)
    {
        m_pStore->SetValueForKey(kMainDataKey, text);
        m_pStore->SaveToFile();
    }
    if (textOut != nullptr)
        *textOut = text;
    return true;
}

void CGameDataMgr::_SaveServerGameData(const std::string& text)
{
    const std::string id = _UserMainDataID();
    // Flags left by an earlier save are cleared, since _CheckSaveDone would otherwise wait for an
    // answer that no longer comes.
    for (bool& pending : m_pending)
        pending = false;
    // Set before anything is sent. While it is true, an early answer for a shared record can't
    // make _CheckSaveDone report the whole save as done.
    m_savePending = true;
    if (id.empty())
    {
        m_savePending = false;
        _Fail(kErrNoMainDataID);
        return;
    }
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    // Main data and changed shared records are gathered into one batch. Records that haven't
    // changed are not sent and their pending flags stay false, so a save with no shared changes
    // ends with the main data's answer.
    server->BeginEntityBatch();
    if (m_hasMainDataID)
        m_pStorageMgr->SaveEntity(kMainDataKey, m_mainDataID, m_pMainData, &text)
            ->AddOnReadyDelegate(this, &CGameDataMgr::OnMainDataSavedCB);
    else
        m_pStorageMgr->CreateEntity(kMainDataKey, *m_pMainData, nullptr)
            ->AddOnReadyDelegate(this, &CGameDataMgr::OnMainDataSavedCB);
    // The limits on conflicts, name draws and saves into an existing record count per save, so
    // each server save starts from zero.
    m_blackBoardConflicts = 0;
    m_nameDraws = 0;
    std::fill(std::begin(m_createdExisting), std::end(m_createdExisting), false);
    for (int i = 0; i < eNumShared; ++i)
    {
        const EShared which = static_cast<EShared>(i);
        CGameObjectData* obj = _Shared(which);
        bool changed = false;
        // The profile is asked through its own pointer and the other three through
        // CPlayerSharedRecord. _OnSharedSaved makes the same distinction when it clears the mark.
        if (which == eSharedProfile)
            changed = m_pSharedProfile != nullptr && m_pSharedProfile->IsChanged();
        else
            changed = obj != nullptr && static_cast<CPlayerSharedRecord*>(obj)->IsChanged();
        if (changed)
            _SaveShared(which);
    }
    server->CommitEntityBatch();
}

// Sends one shared record and marks it as awaited. The conflict, redraw and existing-record paths
// call it again for the same record, so it can run several times within one save.
void CGameDataMgr::_SaveShared(EShared which)
{
    typedef void (CGameDataMgr::*TCallback)(CVexaLatentObject*);
    static const TCallback kCallbacks[] = {&CGameDataMgr::OnProfileSavedCB, &CGameDataMgr::OnTeamSavedCB,
                                           &CGameDataMgr::OnBlackBoardSavedCB,
                                           &CGameDataMgr::OnRankingSavedCB};
    m_pending[which] = true;
    m_pStorageMgr->SaveEntity(kEntityTypes[which], m_mainDataID, _Shared(which), nullptr)
        ->AddOnReadyDelegate(this, kCallbacks[which]);
}

// Ends the main data's part of a save. A failure resolves the result at once with the backend's
// code; shared records still on their way are then answered without effect on the result.
void CGameDataMgr::OnMainDataSavedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (!latent->IsSucceeded())
    {
        m_savePending = false;
        _Fail(latent->GetErrorCode());
        return;
    }
    m_savePending = false;
    _CheckSaveDone();
}

// Handles the answer for one shared record. Success clears its changed mark; a blackboard
// conflict, a missing record or a taken name each start a further request and leave m_pending set,
// so the save stays open. Everything else ends it with -1.
void CGameDataMgr::_OnSharedSaved(EShared which, CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (latent->IsSucceeded())
    {
        if (which == eSharedProfile)
            m_pSharedProfile->SetChanged(false);
        else
            static_cast<CPlayerSharedRecord*>(_Shared(which))->SetChanged(false);
        m_pending[which] = false;
        _CheckSaveDone();
        return;
    }
    const int code = latent->GetErrorCode();
    // The counter rises before it is compared, so with a limit of 3 the first three conflicts lead
    // to a reload and the fourth ends the save with 409.
    if (which == eSharedBlackBoard && code == 409)
    {
        // Another player wrote into it: take their copy, refresh our fields, save again.
        if (++m_blackBoardConflicts > CSharedEntityData::kMaxConflictRetries)
        {
            VexaLogger("WARN", "CGameDataMgr:: blackboard still in conflict after %d retries",
                       CSharedEntityData::kMaxConflictRetries);
            m_pending[which] = false;
            _Fail(409);
            return;
        }
        const std::string user = CDataServices::GetLoggedUserId();
        m_loadOwner = user;
        m_pStorageMgr->LoadEntity("mpBlackBoard", user, m_mainDataID, m_pMPBlackBoard)
            ->AddOnReadyDelegate(this, &CGameDataMgr::OnBlackBoardReloadedCB);
        return;
    }
    // The backend has no such record, so it is created. The pending flag stays set until
    // OnSharedCreatedCB gets the answer.
    if (code == 404)
    {
        _CreateShared(which);
        return;
    }
    if (which == eSharedProfile && code == VexaServer::CVexaServer::kErrNameTaken && _RedrawPublicNames())
    {
        _WriteRedrawn(true, [this, which]() { _SaveShared(which); });
        return;
    }
    m_pending[which] = false;
    _Fail(-1);
}

// Draws new public names after the backend refused the profile because one is taken. Returns false
// once kMaxNameDraws is used up, or without main data or a player; the callers then treat the
// refusal as an ordinary failure. A refused call counts as a draw too, hence the minus one in the
// log.
bool CGameDataMgr::_RedrawPublicNames()
{
    CGameWorldData* world = GetGameWorldData();
    CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    if (++m_nameDraws > kMaxNameDraws || m_pMainData == nullptr || player == nullptr)
    {
        VexaLogger("WARN", "CGameDataMgr:: the public profile's nick or sponsor code is another player's, %d draws on",
                   m_nameDraws - 1);
        return false;
    }
    // Which of the two names was taken isn't known here, so both are tried. A nick that
    // RedrawGuestNick leaves alone stays, and only the sponsor code changes.
    const bool guest = m_pMainData->RedrawGuestNick();
    player->GetSponsor().RedrawCode();
    // The profile carries copies of both names. They must be refreshed before it is sent again, or
    // it would be refused for the same names.
    if (m_pSharedProfile != nullptr)
    {
        m_pSharedProfile->UpdateNick(m_pMainData->GetNick());
        m_pSharedProfile->UpdateSponsorCode();
    }
    VexaLogger("INFO", "CGameDataMgr:: the public profile's %s was another player's; drew %s %s", guest ? "nick or code" : "code",
               m_pMainData->GetNick().c_str(), player->GetSponsor().GetData().myCode.c_str());
    return true;
}

// Sends the saved game together with the profile, as the redrawn names live in both. writeProfile
// runs exactly once on either path and before this returns, so the callers' lambdas aren't kept.
// During a save the answer counts towards its end; for a new game it is only logged.
void CGameDataMgr::_WriteRedrawn(bool inSave, const std::function<void()>& writeProfile)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    std::string text;
    if (server == nullptr || !_SaveLocal(&text))
    {
        VexaLogger("WARN", "CGameDataMgr:: the saved game could not take the redrawn nick; the next save writes it");
        writeProfile();
        return;
    }
    server->BeginEntityBatch();
    // The main data may already have been answered in this save. Setting the flag again makes the
    // save wait for this second write, which OnMainDataSavedCB clears.
    if (inSave)
        m_savePending = true;
    m_pStorageMgr->SaveEntity(kMainDataKey, m_mainDataID, m_pMainData, &text)
        ->AddOnReadyDelegate(this, inSave ? &CGameDataMgr::OnMainDataSavedCB : &CGameDataMgr::OnRedrawnGameSavedCB);
    writeProfile();
    server->CommitEntityBatch();
}

void CGameDataMgr::OnRedrawnGameSavedCB(CVexaLatentObject* latent)
{
    if (_Alive() && !latent->IsSucceeded())
        VexaLogger("WARN", "CGameDataMgr:: the saved game did not take the redrawn nick (%d); the next save writes it",
                   latent->GetErrorCode());
}

// Second half of the conflict handling. The blackboard now holds the other player's version, so
// our own fields are refreshed in it and it is saved again, which may meet yet another conflict
// and come back here.
void CGameDataMgr::OnBlackBoardReloadedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (latent->GetStatus() != eLatentSucceeded && latent->GetErrorCode() == CVexaStorageMgr::kErrUnreadable)
    {
        // Another player wrote something else over it meanwhile.
        _SetAsideBlackBoard(&CGameDataMgr::OnBadBlackBoardReloadedCB);
        return;
    }
    if (!latent->IsSucceeded())
    {
        m_pending[eSharedBlackBoard] = false;
        _Fail(-1);
        return;
    }
    m_pMPBlackBoard->UpdateInfo(m_universe);
    _SaveShared(eSharedBlackBoard);
}

// Creates on the backend a shared record that a save did not find, or the profile again after a
// redraw. The local object is rebuilt first, so what is sent comes from the player's present data.
void CGameDataMgr::_CreateShared(EShared which)
{
    switch (which)
    {
    case eSharedProfile:
        CreateSharedProfile();
        break;
    case eSharedTeam:
        CreateSharedTeam();
        break;
    case eSharedRanking:
        CreateRankingEntity();
        break;
    case eSharedBlackBoard:
    default:
        delete m_pMPBlackBoard;
        m_pMPBlackBoard = new CMPBlackBoardData();
        m_pMPBlackBoard->Init(CGameObjectData::TInitInfo(-1, false));
        m_pMPBlackBoard->SetId(m_mainDataID);
        m_pMPBlackBoard->UpdateInfo(m_universe);
        break;
    }
    const CVexaStorageMgr::SEntityPermissions permissions = Permissions(which == eSharedBlackBoard);
    TVexaLatentResult<std::string>* created =
        m_pStorageMgr->CreateEntity(kEntityTypes[which], *_Shared(which), &permissions);
    // The address of the pending flag travels with the request, so one callback can serve all four
    // records.
    created->SetUserData(&m_pending[which]);
    created->AddOnReadyDelegate(this, &CGameDataMgr::OnSharedCreatedCB);
}

void CGameDataMgr::OnSharedCreatedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    bool* pending = static_cast<bool*>(latent->GetUserData());
    *pending = false;
    if (!latent->IsSucceeded())
    {
        // The record already exists under our id: an earlier creation reached the backend but
        // its answer was lost. Save into it, once per save.
        const int code = latent->GetErrorCode();
        // The distance from the start of the array gives the record back: &m_pending[2] minus
        // m_pending is 2, the third entry of kEntityTypes.
        const EShared which = static_cast<EShared>(pending - m_pending);
        if ((code == 409 || code == 40000058) && !m_createdExisting[which])
        {
            // Breaks a possible circle. A save answered with 404 leads here, and an "exists"
            // answer leads back to a save; if that again finds nothing and the creation again says
            // "exists", the flag is set and the save fails.
            m_createdExisting[which] = true;
            _SaveShared(which);
            return;
        }
        if (which == eSharedProfile && code == VexaServer::CVexaServer::kErrNameTaken && _RedrawPublicNames())
        {
            *pending = true;
            _WriteRedrawn(true, [this, which]() { _CreateShared(which); });
            return;
        }
        _Fail(-1);
        return;
    }
    if (!m_savePending && !m_pending[0] && !m_pending[1] && !m_pending[2] && !m_pending[3] &&
        m_dataResult.IsPending())
        _StartOffers(true); // a save that ends with a creation reloads the offers first
}

// Called after each successful write. The save is complete only when the main data and all four
// shared records have nothing outstanding.
void CGameDataMgr::_CheckSaveDone()
{
    if (m_savePending)
        return;
    for (bool pending : m_pending)
    {
        if (pending)
            return;
    }
    if (m_dataResult.IsPending())
        m_dataResult.Resolve(true);
}

// --- New game ---

CVexaLatentResult* CGameDataMgr::CreateNewGameData(const std::string& universe)
{
    // Nothing is replaced while another load, save or new game runs.
    if (m_dataResult.IsPending() || !m_initialised)
        return CVexaLatentResult::FailedResult(-1);
    // From here the current game is replaced: new main data is built and the old id is dropped
    // before the backend is asked. The further steps are creating the entity, reading it back,
    // storing its id in the user record, and making the shared records and offers.
    m_universe = universe;
    _ReportUniverse();
    CMainData* main = new CMainData();
    SetMainData(main);
    CMainData::TMainDataInitInfo info;
    info.universe = universe;
    main->Init(info);
    // The new game has no id until the backend gives one, and the old id must not be used for it.
    m_mainDataID.clear();
    m_hasMainDataID = false;
    m_dataResult.Init();
    const CVexaStorageMgr::SEntityPermissions permissions = Permissions(false);
    m_pStorageMgr->CreateEntity(kMainDataKey, *main, &permissions)
        ->AddOnReadyDelegate(this, &CGameDataMgr::OnNewMainDataCreatedCB);
    return &m_dataResult;
}

void CGameDataMgr::OnNewMainDataCreatedCB(CVexaLatentObject* latent)
{
    if (!_Alive())
        return;
    if (!latent->IsSucceeded())
    {
        SetMainData(nullptr);
        _Fail(latent->GetErrorCode());
        return;
    }
    // The id goes into the user record, where every later start looks for the game: it must
    // name the player's new main data, not whatever a lying answer put there.
    const std::string id = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr || !VexaServer::CVexaServer::IsValidId(id))
    {
        VexaLogger("ERROR", "CGameDataMgr:: the new game's id is not one (%zu characters); the new game fails",
                   id.size());
        SetMainData(nullptr);
        _Fail(VexaServer::CVexaServer::kErrBadCreatedId);
        return;
    }
    // Kept only for the check that follows. m_hasMainDataID stays false until the entity has been
    // read back.
    m_mainDataID = id;
    CVexaLatentObject* check = server->GetEntity(kMainDataKey, id);
    m_pServerOp = check;
    check->AddOnReadyDelegate(this, &CGameDataMgr::OnNewMainDataCheckedCB);
}

// Confirms that the id given for the new game leads to an entity of this player before it goes
// into the user record.
void CGameDataMgr::OnNewMainDataCheckedCB(CVexaLatentObject* latent)
{
    m_pServerOp = nullptr;
    if (!_Alive())
        return;
    const std::string reply = latent->IsSucceeded() ? static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult()
                                                    : std::string();
    // A failed read gives an empty text, which doesn't parse. The result is null, cJSON_IsObject
    // is false, and the new game fails below.
    cJSON* read = cJSON_Parse(reply.c_str());
    const cJSON* readId = cJSON_GetObjectItem(read, "id");
    const cJSON* creator = cJSON_GetObjectItem(read, "userID");
    // A field that is absent doesn't count against the entity, while one that is present must be a
    // string with the right value. So {} passes, but {"id": 5} or another user's userID doesn't.
    // The comparison reads strings inside the tree and has to come before cJSON_Delete.
    const bool ours = cJSON_IsObject(read) && (readId == nullptr || (cJSON_IsString(readId) && m_mainDataID == readId->valuestring)) &&
                      (creator == nullptr ||
                       (cJSON_IsString(creator) && CDataServices::GetLoggedUserId() == creator->valuestring));
    cJSON_Delete(read);
    if (!ours)
    {
        VexaLogger("ERROR", "CGameDataMgr:: the new game's id %s names no game of the player (%d); the new game fails",
                   m_mainDataID.c_str(), latent->GetErrorCode());
        m_mainDataID.clear();
        SetMainData(nullptr);
        // An entity that was read but doesn't match gives kErrBadCreatedId; a read that failed
        // passes on its own code.
        _Fail(latent->IsSucceeded() ? VexaServer::CVexaServer::kErrBadCreatedId : latent->GetErrorCode());
        return;
    }
    m_hasMainDataID = true;
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    // A copy of the whole user record is changed and sent, so the other custom properties go along
    // unchanged.
    VexaServer::CUserInfo user = server->GetLoggedUserInfo();
    user.m_customProperties["mainDataID"] = m_mainDataID;
    CVexaLatentObject* change = server->ChangeUser(user);
    m_pServerOp = change;
    change->AddOnReadyDelegate(this, &CGameDataMgr::OnUserSavedCB);
}

// The user record now names the game, so the records that take m_mainDataID as their id can be
// made and sent to the backend.
void CGameDataMgr::OnUserSavedCB(CVexaLatentObject* latent)
{
    m_pServerOp = nullptr;
    if (!_Alive())
        return;
    if (!latent->IsSucceeded())
    {
        _Fail(latent->GetErrorCode());
        return;
    }
    CreateSharedData();
    delete m_pMPBlackBoard;
    m_pMPBlackBoard = new CMPBlackBoardData();
    m_pMPBlackBoard->Init(CGameObjectData::TInitInfo(-1, false));
    m_pMPBlackBoard->SetId(m_mainDataID);
    m_pMPBlackBoard->UpdateInfo(m_universe);
    // Created on the backend with what it holds now.
    m_pMPBlackBoard->SetChanged(false);
    m_nameDraws = 0;
    // The answers to these creations aren't awaited. m_dataResult depends on the offers alone, so
    // the new game can be ready while some shared records are still on their way.
    for (int i = 0; i < eNumShared; ++i)
    {
        const CVexaStorageMgr::SEntityPermissions permissions = Permissions(i == eSharedBlackBoard);
        m_pStorageMgr->CreateEntity(kEntityTypes[i], *_Shared(static_cast<EShared>(i)), &permissions)
            ->AddOnReadyDelegate(this, i == eSharedProfile ? &CGameDataMgr::OnNewProfileCreatedCB
                                                          : &CGameDataMgr::OnNewSharedCreatedCB);
    }
    _StartOffers(true);
}

void CGameDataMgr::OnNewProfileCreatedCB(CVexaLatentObject* latent)
{
    if (_Alive() && !latent->IsSucceeded() && latent->GetErrorCode() == VexaServer::CVexaServer::kErrNameTaken &&
        _RedrawPublicNames())
    {
        // Each refusal leads to another draw and another creation with this same callback, until
        // _RedrawPublicNames returns false. The answer then falls through to the common handler.
        _WriteRedrawn(false, [this]() {
            const CVexaStorageMgr::SEntityPermissions permissions = Permissions(false);
            m_pStorageMgr->CreateEntity(kEntityTypes[eSharedProfile], *m_pSharedProfile, &permissions)
                ->AddOnReadyDelegate(this, &CGameDataMgr::OnNewProfileCreatedCB);
        });
        return;
    }
    OnNewSharedCreatedCB(latent);
}

void CGameDataMgr::OnNewSharedCreatedCB(CVexaLatentObject* latent)
{
    // Each creation answered after the game was made reloads the offers.
    if (_Alive() && latent->IsSucceeded() && !m_dataResult.IsPending())
        _StartOffers(false);
}

// --- Universe ---

CVexaLatentResult* CGameDataMgr::ChangeUniverse(const std::string& universe)
{
    // The universe change has a result of its own because it may save the game at its end.
    // SaveGameData uses m_dataResult and would refuse to start if that were already pending for
    // this change.
    if (m_universeResult.IsPending() || !m_initialised)
        return CVexaLatentResult::FailedResult(-1);
    m_universeResult.Init();
    m_universe = universe;
    _ReportUniverse();
    if (m_pMainData != nullptr)
        m_pMainData->SetUniverse(universe);
    if (m_pMPBlackBoard != nullptr)
        m_pMPBlackBoard->ChangeUniverse(universe);
    if (m_pSharedProfile != nullptr)
        m_pSharedProfile->ChangeUniverse(universe);
    if (m_pRankingEntity != nullptr)
        m_pRankingEntity->ChangeUniverse(universe);
    // The test universe makes the player a developer for the analytics.
    if (CGamePlayerData* player = GetGameWorldData() != nullptr ? GetGameWorldData()->GetPlayerData() : nullptr)
        player->UpdatePremiumRank();
    _StartMailbox(&CGameDataMgr::OnUniverseMailboxCB);
    return &m_universeResult;
}

void CGameDataMgr::OnUniverseMailboxCB(CVexaLatentObject* latent)
{
    if (!_Alive() || !m_universeResult.IsPending())
        return;
    if (!latent->IsSucceeded())
    {
        m_universeResult.Resolve(false, -1);
        return;
    }
    // No delegate is wanted here, as m_dataResult belongs to the save that may follow. The
    // universe change doesn't wait for the offers.
    _StartOffers(false);
    CMailMgrData* mailbox = m_pMainData != nullptr ? m_pMainData->GetMailMgr() : nullptr;
    // The game is saved at once only if starting the mailbox left something to save; otherwise the
    // change ends here.
    if (mailbox == nullptr || !mailbox->HasUnsavedChanges())
    {
        m_universeResult.Resolve(true);
        return;
    }
    mailbox->SetUnsavedChanges(false);
    // Forced to the server whatever the interval says. If a load or another save is running,
    // SaveGameData returns a failed result and the universe change is reported as failed, though
    // the new universe is already set.
    SaveGameData(true)->AddOnReadyDelegate(this, &CGameDataMgr::OnUniverseSavedCB);
}

void CGameDataMgr::OnUniverseSavedCB(CVexaLatentObject* latent)
{
    if (_Alive() && m_universeResult.IsPending())
        m_universeResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}
