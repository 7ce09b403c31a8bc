// The standing rankings shared on the backend. CRankingData is a table of players ("ranking", one
// entity per ranking parameter) made of the best "rankingEntity" entries with their public
// profiles; CRankingLeagueData and CRankingPrestigeData give it its parameter, keys and points.
// CRankingAssocData is the table of the best association rows ("rankingAssociation").
//
// Each table is also kept as JSON text in the game's key-value store with the player's
// position, and shown from there while it is up to date. Whichever client finds the stored
// table out of date rebuilds it from the records, sorted by the server, and writes it back; a
// write the backend refuses (another client wrote first, a stale rebuild) reads the stored
// table instead.
#pragma once

#include "data/GameObjectData.h"
#include "data/SharedEntityData.h"
#include "system/core/VexaLatentResult.h"

#include <string>
#include <utility>
#include <vector>

class CAssocRankingEntityData;
class CRankingEntity;
class CSharedProfileData;
class CVexaKeyValueStore;

namespace ranking
{
// The universe rule of the rankings: with "universeFussion" on, all but "qa00" is "international00".
std::string UniverseRule(const std::string& universe);
// The row that a player with these points would take in a table of these points, best first:
// -1 for an empty table, else the first index whose points are not above p (row 0 never compared).
int FindByPoints(const std::vector<int>& points, int p);
// The game's key-value store, or null.
CVexaKeyValueStore* Store();
} // namespace ranking

class CRankingData : public CGameObjectData
{
public:
    struct TRankingPosition
    {
        CSharedProfileData* profile = nullptr; // owned
        CRankingEntity* entity = nullptr;      // owned
    };

    // Log texts of the failures.
    static constexpr const char* kFindFailedLog =
        "RankingMgr::OnGetRankingLeagueCB Parametros incorrectos del Find Entity SENTITYTYPE_RANKING";

    CRankingData() = default;
    ~CRankingData() override;

    const char* GetStorageKey() const override { return "RankingData"; }
    bool Init(const TInitInfo& info) override;
    void End() override;
    // Base keys, "id" (when set), "update", "universe", "version", "param", "rankingDatas"
    // (the rows' profiles) and "rankingEntities" (their entries, same order).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A table that is not an object fails and changes nothing; rows without an entry keep a
    // fresh one.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    void UpdateVersionNumber(int version) override { m_version = version; }

    // The manager's load of this table.
    virtual CVexaLatentObject* LoadTable() const = 0;
    virtual int GetPoints(const CRankingEntity* entry) const = 0;
    // Key of the table's JSON in the key-value store.
    virtual const char* GetStorageName() const = 0;
    // Key of the player's position in the key-value store.
    virtual const char* GetUserStorageKey() const = 0;
    // The server field the table ranks by.
    virtual const char* GetRankingParameter() const = 0;
    virtual int GetRankingUpdateTime() const;
    virtual int GetPlayerPoints() const = 0;

    // Loads or rebuilds the table; while one runs the shared failed result (-1).
    CVexaLatentObject* CheckStatus();
    void Load();
    bool LoadFromCache();
    void LoadFromDB();
    void UpdateRankingEntities();
    void CreateInDB();
    void SaveToDB();
    void UpdateRankingUserDataStorage();
    void FindPlayerPosInRanking();
    void GetPositionFromDB();
    // Forgets the stored copy and writes the table back as not up to date; false when there
    // was no table to reset.
    bool ResetCache();

    bool IsRankingUpToDate() const;
    bool IsRankingOk() const { return !m_id.empty() && m_loaded && IsRankingUpToDate(); }
    int FindPlayerByPoints(int points) const;

    const std::vector<TRankingPosition>& GetRows() const { return m_rows; }
    int GetPosition() const { return m_position; }
    int GetUpdate() const { return m_update; }
    const std::string& GetId() const { return m_id; }
    const std::string& GetUniverse() const { return m_universe; }
    int GetVersion() const { return m_version; }
    bool IsLoaded() const { return m_loaded; }
    const CVexaLatentResult& GetResult() const { return m_result; }

private:
    void _Wait(CVexaLatentObject* latent, void (CRankingData::*cb)(CVexaLatentObject*));
    void _Done(CVexaLatentObject* latent);
    void _DeleteRows();
    void _Fail(const char* log);
    void _Succeed();
    void _WritePosition();
    bool _InitDataWithResult(const std::string& reply);
    bool _CreateRankingFromResult(const std::string& reply);
    void _ReadStored();
    void FindNextEntities();
    void OnLoadCB(CVexaLatentObject* latent);
    void OnUpdatedRankingEntitiesCB(CVexaLatentObject* latent);
    void OnEntitiesFound(CVexaLatentObject* latent);
    void OnCreatedRanking(CVexaLatentObject* latent);
    void OnSavedCB(CVexaLatentObject* latent);
    void OnStoredReadCB(CVexaLatentObject* latent);
    void OnGetPositionFromDBCB(CVexaLatentObject* latent);

    bool m_loaded = false;
    int m_position = -1;
    int m_profilesLoaded = 0;
    int m_update = 0;
    int m_version = 0;
    std::string m_universe;
    std::string m_id;
    std::vector<TRankingPosition> m_rows;
    bool m_needsCreate = false;
    CVexaLatentResult m_result;
    CVexaLatentResult m_profilesResult;
    std::vector<std::string> m_pendingIds;
    std::vector<std::pair<CVexaLatentObject*, void (CRankingData::*)(CVexaLatentObject*)>> m_waits;
};

class CRankingLeagueData : public CRankingData
{
public:
    ~CRankingLeagueData() override { End(); }
    CVexaLatentObject* LoadTable() const override;
    int GetPoints(const CRankingEntity* entry) const override;
    const char* GetStorageName() const override { return "rankingJson"; }
    const char* GetUserStorageKey() const override { return "posRanking"; }
    const char* GetRankingParameter() const override { return "leaguePoints"; }
    int GetPlayerPoints() const override;
};

class CRankingPrestigeData : public CRankingData
{
public:
    ~CRankingPrestigeData() override { End(); }
    CVexaLatentObject* LoadTable() const override;
    int GetPoints(const CRankingEntity* entry) const override;
    const char* GetStorageName() const override { return "rankingPrestigeJson"; }
    const char* GetUserStorageKey() const override { return "posRankingPrestige"; }
    const char* GetRankingParameter() const override { return "popularityPoints"; }
    int GetPlayerPoints() const override;
};

class CRankingAssocData : public CSharedEntityData
{
public:
    static constexpr const char* kEntityType = "rankingAssociation";
    // A stored copy younger than this many seconds is shown without asking the server.
    static const int kCacheSeconds = 3600;

    CRankingAssocData() = default;
    ~CRankingAssocData() override { End(); }

    const char* GetEntityType() const override { return kEntityType; }
    const char* GetStorageKey() const override { return "RankingAssocData"; }
    // Universe of the main data, update 0.
    bool Init(const TInitInfo& info) override;
    void End() override;
    // Base keys, "update", "universe", "rankingEntities".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Less than an hour old at the given server time (now by default).
    bool IsUpToDate() const;
    bool IsUpToDateAt(int now) const { return m_update + kCacheSeconds - 1 >= now; }
    // Takes the rows (owned), update = now.
    void UpdateRanking(std::vector<CAssocRankingEntityData*> rows);

    const std::vector<CAssocRankingEntityData*>& GetRows() const { return m_rows; }
    int GetUpdate() const { return m_update; }
    void SetUpdate(int update) { m_update = update; }
    const std::string& GetUniverse() const { return m_universe; }

private:
    void _DeleteRows();

    int m_update = 0;
    std::string m_universe;
    std::vector<CAssocRankingEntityData*> m_rows;
};
