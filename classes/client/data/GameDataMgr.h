// The game data manager: the registry of data objects by owner and data id, the player's main
// data, the object factory and the data fixes it installs in the data snapshot, the universe
// restriction of entity queries, and the entity loads that set the registry owner.
//
// It also loads, saves and creates the player's game: the local save under "mainData" of the
// game's key-value store, the server part (main data and the changed shared records in one
// batch), the new game with its access lists and the universe change.
#pragma once

#include "data/GameObjectData.h"
#include "server/QueryBuilder.h"
#include "system/core/VexaLatentResult.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CMainData;
class CGameWorldData;
class CSharedProfileData;
class CSharedTeamData;
class CMPBlackBoardData;
class CRankingEntity;
class CChatData;
class COffersMgr;
class CVexaKeyValueStore;
class CVexaStorageMgr;
class CGameCommand;
class CGameService;
class CPrivateChatMgr;
class CAssocChatMgr;

class CGameDataMgr
{
public:
    struct TInitInfo
    {
        virtual ~TInitInfo() = default;
        // The game's key-value store ("GameData.dat"), not owned; without one nothing is saved
        // locally and a local load goes to the server.
        CVexaKeyValueStore* store = nullptr;
    };

    typedef bool (*TFixStep)(CDataSnapshot::CObjectItemHandler&);
    typedef TVexaLatentResult<std::vector<CSharedProfileData*>> TProfilesResult;

    // The universe part of every query for other players' entities. Callers add their own
    // conditions and read the text once, at the end.
    struct TDataQuery
    {
        // The player's universe; with "universeFussion" on every universe but "qa00" is one pool.
        static VexaServer::TQueryBuilder UniverseQuery();
        // That universe, whatever the setting.
        static VexaServer::TQueryBuilder UniverseQuery(const std::string& universe);
        // Offers of the player's universe and offers for every universe ("").
        static VexaServer::TQueryBuilder OffersQuery();
    };

    static const int kDataVersion = 21;
    // Game seconds between unforced server saves.
    static constexpr float kServerSaveInterval = 300.0f;
    // Error codes of the load and save chains.
    static constexpr int kErrNoMainDataID = 1004;
    static constexpr int kErrMainDataNotFound = 1006;
    static constexpr int kErrMainDataLoad = 1007;

    // Installs the object factory and the data fix of the main data in the snapshot.
    CGameDataMgr();
    // Removes every data fix and the factory, then ends.
    virtual ~CGameDataMgr();
    CGameDataMgr(const CGameDataMgr&) = delete;
    CGameDataMgr& operator=(const CGameDataMgr&) = delete;

    // Creates the storage manager (data version 21); false, and ended, when it fails.
    bool Init(const TInitInfo& info);
    void End();
    bool IsInitialised() const { return m_initialised; }

    // The one manager (the latest constructed still alive), or null. The argument names the
    // caller; callers that write game state identify themselves.
    static CGameDataMgr* GetInstance() { return ms_pInstance; }
    static CGameDataMgr* GetInstance(const IStorableObject*) { return ms_pInstance; }
    static CGameDataMgr* GetInstance(const CGameCommand*) { return ms_pInstance; }
    static CGameDataMgr* GetInstance(const CGameService*) { return ms_pInstance; }
    static CGameDataMgr* GetInstance(const CPrivateChatMgr*) { return ms_pInstance; }
    static CGameDataMgr* GetInstance(const CAssocChatMgr*) { return ms_pInstance; }

    // --- Game ---
    // Load, save and new game share one result: a call while one runs gets the shared failed
    // result (-1) and changes nothing.
    CVexaLatentResult* LoadGameData(bool local);
    CVexaLatentResult* SaveGameData(bool forceServer);
    CVexaLatentResult* CreateNewGameData(const std::string& universe);
    CVexaLatentResult* ChangeUniverse(const std::string& universe);
    bool IsBusy() const { return m_dataResult.IsPending(); }
    void OnSessionStarted();

    // --- Whole steps ---
    // A step whose changes are saved together (a match's end, until its competition stored what
    // the match earned) holds the saves while it runs: a save asked meanwhile, or already on its
    // way, writes nothing until the last hold goes, then writes the whole step. Holds that last
    // kMaxSaveHold game seconds are lifted (WARN) and the waiting save is made as things stand.
    class CSaveHold
    {
    public:
        CSaveHold() = default;
        ~CSaveHold() { Release(); }
        CSaveHold(const CSaveHold&) = delete;
        CSaveHold& operator=(const CSaveHold&) = delete;
        // Holds the current manager's saves; once, however often it is called.
        void Take();
        // A waiting save goes on once no other hold remains.
        void Release();
        bool IsHeld() const { return m_generation != 0; }

    private:
        unsigned m_generation = 0;
    };
    static constexpr float kMaxSaveHold = 120.0f;
    bool AreSavesHeld() const { return m_holds > 0; }
    // A save asked for waits for the holds to go.
    bool IsSaveHeld() const { return m_saveHeld; }
    // Lifts holds past kMaxSaveHold; the game service calls it every frame.
    void Update();
    void OnSessionEnded();

    // Each replaces its record by a new one (definition -1, not transient) whose entity id is the
    // main data id, so that every record of the player is stored under that one id.
    void CreateSharedData();
    void CreateSharedProfile();
    void CreateSharedTeam();
    void CreateRankingEntity();
    void SetChatData(CChatData* chat);

    CSharedProfileData* GetSharedProfile() const { return m_pSharedProfile; }
    CSharedTeamData* GetSharedTeam() const { return m_pSharedTeam; }
    CMPBlackBoardData* GetMPBlackBoard() const { return m_pMPBlackBoard; }
    // The game's key-value store of the init info; null without one.
    CVexaKeyValueStore* GetKeyValueStore() const { return m_pStore; }
    CRankingEntity* GetRankingEntity() const { return m_pRankingEntity; }
    CChatData* GetChatData() const { return m_pChatData; }
    COffersMgr* GetOffersMgr() const { return m_pOffersMgr; }
    const std::string& GetMainDataID() const { return m_mainDataID; }
    // Set by the load; tests of a game made without one set it here.
    void SetMainDataID(const std::string& id) { m_mainDataID = id; }
    bool HasMainDataID() const { return m_hasMainDataID; }
    float GetLastServerSave() const { return m_lastServerSave; }

    // --- Registry ---
    void RegisterObjData(CGameObjectData* obj, const std::string& owner, bool newID);
    void UnregisterObjData(CGameObjectData* obj);

    // The object of that owner and id when it is a T; null otherwise. Adds no owner.
    template <typename T> const T* FindObjData(const std::string& owner, int dataID) const
    {
        return dynamic_cast<const T*>(_Find(owner, dataID));
    }
    template <typename T> T* FindObjData(const std::string& owner, int dataID)
    {
        return dynamic_cast<T*>(_Find(owner, dataID));
    }

    // The owner that objects read from a snapshot take.
    const std::string& GetLoadOwner() const { return m_loadOwner; }
    void SetLoadOwner(const std::string& owner) { m_loadOwner = owner; }
    int GetTransientCounter() const { return m_transientCounter; }
    size_t GetNumRegistered() const;
    bool HasOwner(const std::string& owner) const { return m_registry.count(owner) != 0; }

    // --- Main data ---
    // The manager owns it; the previous one is deleted.
    void SetMainData(CMainData* mainData);
    CMainData* GetMainData() { return m_pMainData; }
    const CMainData* GetMainData() const { return m_pMainData; }
    CGameWorldData* GetGameWorldData();
    const CGameWorldData* GetGameWorldData() const;

    // The main data's universe; empty without main data.
    std::string GetUniverse() const;
    CVexaStorageMgr* GetStorageMgr() const { return m_pStorageMgr; }

    // --- Entity loads ---
    // Makes owner the current load owner, then loads the entity into obj.
    CVexaLatentObject* LoadEntity(const char* entityType, const char* owner, const char* id,
                                  CGameObjectData* obj);
    // Loads the public profiles of the ids under "TRANSIENT", in batches of the server client's
    // batch size, and resolves once with them in the order of the ids. The profiles belong to
    // the manager until the next call or its end. Busy (the shared failed result) while a load runs.
    TProfilesResult* LoadSharedProfiles(std::vector<std::string> ids);
    const std::vector<CSharedProfileData*>& GetLoadedProfiles() const { return m_profiles; }

    // --- Factory and data fixes ---
    // A new, empty object for the object types 100 to 123; null for any other.
    IStorableObject* InstanceStorableObj(int type);
    // Runs the steps from the record's version on; true only when every step ran succeeded
    // and the version reached the current one.
    bool FixMainDataVersion(int version, CDataSnapshot::CObjectItemHandler& mainData);

    static bool FixMainData_16(CDataSnapshot::CObjectItemHandler& mainData);
    static bool FixMainData_17(CDataSnapshot::CObjectItemHandler& mainData);
    static bool FixMainData_18(CDataSnapshot::CObjectItemHandler& mainData);
    static bool FixMainData_19(CDataSnapshot::CObjectItemHandler& mainData);
    static bool FixMainData_20(CDataSnapshot::CObjectItemHandler& mainData);

private:
    enum EShared
    {
        eSharedProfile,
        eSharedTeam,
        eSharedBlackBoard,
        eSharedRanking,
        eNumShared
    };

    std::string _UserMainDataID() const;
    void _ReportUniverse();
    bool _Alive() const { return m_initialised && !m_ending; }
    void _Fail(int code);
    void _LoadLocal();
    void _LoadServer();
    void _LoadBlackBoard();
    // The loaded game's matches that a kill interrupted (CMatchMgrData); true when there were.
    bool _ResolveInterruptedMatches();
    void _AfterBlackBoard();
    void OnLeagueLoadedCB(CVexaLatentObject* latent);
    void _StartMailbox(void (CGameDataMgr::*cb)(CVexaLatentObject*));
    void OnMailboxStartedCB(CVexaLatentObject* latent);
    void OnUniverseMailboxCB(CVexaLatentObject* latent);
    void OnUniverseSavedCB(CVexaLatentObject* latent);
    void _StartOffers(bool resolvesData);
    bool _SaveLocal(std::string* text);
    void _SaveServerGameData(const std::string& text);
    void _SaveShared(EShared which);
    void _CreateShared(EShared which);
    void _CheckSaveDone();
    CGameObjectData* _Shared(EShared which) const;
    void OnMainDataLoadedCB(CVexaLatentObject* latent);
    void OnBlackBoardLoadedCB(CVexaLatentObject* latent);
    void OnBlackBoardCreatedCB(CVexaLatentObject* latent);
    void OnOffersLoadedCB(CVexaLatentObject* latent);
    void OnTimeSyncCB(CVexaLatentObject* latent);
    // The save's snapshot: the local write, then the server part when it is due.
    void _WriteSave();
    void _ReleaseHold(unsigned generation);
    void _ResumeHeldSave();
    void _ResetHolds();
    void OnMainDataSavedCB(CVexaLatentObject* latent);
    void OnProfileSavedCB(CVexaLatentObject* latent) { _OnSharedSaved(eSharedProfile, latent); }
    void OnTeamSavedCB(CVexaLatentObject* latent) { _OnSharedSaved(eSharedTeam, latent); }
    void OnBlackBoardSavedCB(CVexaLatentObject* latent) { _OnSharedSaved(eSharedBlackBoard, latent); }
    void OnRankingSavedCB(CVexaLatentObject* latent) { _OnSharedSaved(eSharedRanking, latent); }
    void _OnSharedSaved(EShared which, CVexaLatentObject* latent);
    void OnSharedCreatedCB(CVexaLatentObject* latent);
    void OnBlackBoardReloadedCB(CVexaLatentObject* latent);
    void OnNewMainDataCreatedCB(CVexaLatentObject* latent);
    void OnNewMainDataCheckedCB(CVexaLatentObject* latent);
    // A stored blackboard that does not read as one: a fresh one, then the stored version.
    void _SetAsideBlackBoard(void (CGameDataMgr::*next)(CVexaLatentObject*));
    bool _TakeStoredBlackBoardVersion(CVexaLatentObject* latent);
    void OnBadBlackBoardVersionCB(CVexaLatentObject* latent);
    void OnBlackBoardWrittenBackCB(CVexaLatentObject* latent);
    void OnBadBlackBoardReloadedCB(CVexaLatentObject* latent);
    void OnUserSavedCB(CVexaLatentObject* latent);
    void OnNewSharedCreatedCB(CVexaLatentObject* latent);
    void OnNewProfileCreatedCB(CVexaLatentObject* latent);
    // The public profile's nick or sponsor code is another player's: a guest nick and the code
    // are drawn again; false once kMaxNameDraws draws of this save are spent.
    bool _RedrawPublicNames();
    // After a redraw the saved game takes the drawn nick and code too: it is saved (the device's
    // copy and the backend's) in one batch before the profile's write (writeProfile), so the
    // player has one nick. inSave: a save runs, and waits for the saved game's write.
    void _WriteRedrawn(bool inSave, const std::function<void()>& writeProfile);
    void OnRedrawnGameSavedCB(CVexaLatentObject* latent);

    CGameObjectData* _Find(const std::string& owner, int dataID) const;
    // A fresh id of the player's; a free one when the counter has run out.
    int _NewOwnID(CMainData* counter, const std::string& owner);
    // The id a record that others write keeps, or a fresh one (see IsWritableByOthers).
    int _CheckSharedRecordID(CMainData* counter, CGameObjectData* obj, const std::string& owner);
    void _DeleteProfiles();
    void _LoadNextProfiles();
    void OnProfilesBatchCB(CVexaLatentObject* result);
    void OnProfileLoadedCB(CVexaLatentObject* result);

    static CGameDataMgr* ms_pInstance;

    bool m_initialised = false;
    CMainData* m_pMainData = nullptr;
    std::map<std::string, std::map<int, CGameObjectData*>> m_registry;
    int m_transientCounter = 0;
    std::string m_loadOwner;
    std::map<int, TFixStep> m_fixSteps;
    CVexaStorageMgr* m_pStorageMgr = nullptr;

    // The game.
    CVexaKeyValueStore* m_pStore = nullptr;
    COffersMgr* m_pOffersMgr = nullptr;
    CSharedProfileData* m_pSharedProfile = nullptr;
    CSharedTeamData* m_pSharedTeam = nullptr;
    CMPBlackBoardData* m_pMPBlackBoard = nullptr;
    CRankingEntity* m_pRankingEntity = nullptr;
    CChatData* m_pChatData = nullptr;
    std::string m_universe;
    std::string m_mainDataID;
    bool m_hasMainDataID = false;
    bool m_ending = false;
    bool m_saveServer = false;
    bool m_pending[eNumShared] = {};
    // A shared record whose creation was answered "exists" this save, then saved into.
    bool m_createdExisting[eNumShared] = {};
    bool m_savePending = false;
    float m_lastServerSave = 0.0f;
    int m_blackBoardConflicts = 0;
    // Names drawn again in this save (or new game) because another player held them.
    int m_nameDraws = 0;
    static constexpr int kMaxNameDraws = 5;
    // The server client's operation this manager waits on (time sync, user record), or null.
    CVexaLatentObject* m_pServerOp = nullptr;
    CVexaLatentResult m_dataResult;
    CVexaLatentResult m_universeResult;

    // Save holds of this manager's life (stale holds carry an older generation).
    static unsigned ms_nextHoldGeneration;
    unsigned m_holdGeneration = 0;
    int m_holds = 0;
    float m_heldSince = 0.0f;
    bool m_saveHeld = false;

    // Profile loads.
    std::vector<std::string> m_profileIds;
    std::vector<CSharedProfileData*> m_profiles;
    int m_nextProfile = 0;
    int m_profileLoadsPending = 0;
    CVexaLatentObject* m_pProfileCommit = nullptr;
    TProfilesResult m_profilesResult;
};
