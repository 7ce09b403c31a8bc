// The server records of the timed events' rankings:
// - CRankingEventEntityData ("gameEventData"): one player's points in one ranked event, written
//   by his own event record;
// - CSharedAssocEventData ("assocEventData"): one association's record in one association
//   event, the members' points and their sum, written by every member;
// - CRankingEventData ("rankingEvent"): the shared table of one event, rebuilt from the records
//   above by whichever client finds it old (logic/RankingMgr.h).
// Records read from other players' data live under "TRANSIENT".
#pragma once

#include "data/GameObjectData.h"
#include "data/ProfileInfo.h"
#include "data/SharedEntityData.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <string>
#include <vector>

class CSharedProfileData;
class CRankingEventData;

// The event tables loaded so far, as the ranking manager (logic) holds them: it installs the
// finder while it lives; without one no table is loaded.
namespace eventranking
{
typedef const CRankingEventData* (*TFinder)(const std::string& eventID);
void SetFinder(TFinder finder);
const CRankingEventData* FindLoaded(const std::string& eventID);
} // namespace eventranking

class CRankingEventEntityData : public CGameObjectData
{
public:
    static constexpr const char* kEntityType = "gameEventData";

    struct TRERDInitInfo : public CGameObjectData::TInitInfo
    {
        std::string eventDataId;
    };

    CRankingEventEntityData() { m_sharedCopy = true; }
    ~CRankingEventEntityData() override { End(); }

    const char* GetStorageKey() const override { return "RANKING_EVENT_ENTITY"; }
    // Takes the main data's universe and id and an expiry of "rankingDuration"; amount 0.
    bool Init(const TInitInfo& info) override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    const std::string& GetUserDataID() const { return m_userDataID; }
    const std::string& GetUniverse() const { return m_universe; }
    const std::string& GetEventDataId() const { return m_eventDataId; }
    int GetAmount() const { return m_amount; }
    void SetAmount(int amount) { m_amount = amount; }
    double GetExpireAt() const { return m_expireAt; }

private:
    std::string m_id;
    std::string m_userDataID;
    std::string m_universe;
    std::string m_eventDataId;
    int m_amount = 0;
    double m_expireAt = 0;
};

class CSharedAssocEventData : public CSharedEntityData
{
public:
    static constexpr const char* kEntityType = "assocEventData";

    struct SInternalRankEntry
    {
        std::string userID;
        int amount = 0;
    };

    struct TSharedInitInfo : public CSharedEntityData::TEntityInitInfo
    {
        std::string eventDataID;
    };

    CSharedAssocEventData() = default;
    ~CSharedAssocEventData() override { End(); }

    const char* GetEntityType() const override { return kEntityType; }
    // Takes the universe, the player's association id and an expiry; the members stay.
    bool Init(const TInitInfo& info) override;
    // A record of the player's own association takes its current name and badge first.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // The loaded "totalAmount" stays as read; the internal ranking is recomputed.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    void SetMemberAmount(const std::string& userID, int amount);
    int GetMemberAmount(const std::string& userID) const;
    // The members of the player's association that the record holds, highest first.
    void CalcInternalRanking();
    // The sum over the internal ranking: only current members count.
    void CalcTotalAmount();

    const std::string& GetUniverse() const { return m_universe; }
    const std::string& GetEventDataID() const { return m_eventDataID; }
    const std::string& GetAssocID() const { return m_assocID; }
    const std::string& GetAssocName() const { return m_assocName; }
    const std::vector<Profile::TProfileItem>& GetBadge() const { return m_badge; }
    int GetTotalAmount() const { return m_totalAmount; }
    const std::map<std::string, int>& GetMembers() const { return m_members; }
    const std::vector<SInternalRankEntry>& GetInternalRanking() const { return m_internalRanking; }

private:
    std::string m_universe;
    std::string m_eventDataID;
    std::string m_assocID;
    mutable std::string m_assocName;
    mutable std::vector<Profile::TProfileItem> m_badge;
    int m_totalAmount = 0;
    std::map<std::string, int> m_members;
    std::vector<SInternalRankEntry> m_internalRanking;
};

class CRankingEventData : public CGameObjectData
{
public:
    static constexpr const char* kEntityType = "rankingEvent";

    struct TRankingPosition
    {
        std::string teamName;
        std::string nick;
        std::string userID;
        std::string userDataID;
        int amount = 0;
        std::vector<Profile::TProfileItem> shield;
    };
    struct TAssocRankingPos
    {
        std::string assocName;
        std::string assocID;
        int amount = 0;
        std::vector<Profile::TProfileItem> badge;
    };
    struct TREDInitInfo : public CGameObjectData::TInitInfo
    {
        std::string eventDataID;
    };

    CRankingEventData() { m_sharedCopy = true; }
    ~CRankingEventData() override;

    const char* GetStorageKey() const override { return "RankingEventData"; }
    bool Init(const TInitInfo& info) override;
    void End() override;
    void UpdateVersionNumber(int version) override { m_version = version; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Player rows from the records in the given order (best first), each with its public
    // profile; a record whose profile does not load is left out.
    CVexaLatentObject* UpdateRanking(const std::vector<CRankingEventEntityData*>& entities);
    // Association rows from the records in the given order; resolves at once.
    CVexaLatentObject* UpdateRanking(const std::vector<CSharedAssocEventData*>& records);
    void OnEntitiesFound(CVexaLatentObject* latent);
    // The row index a player (association) with these points would take; -1 for an empty table.
    int FindPlayerByAmount(int amount) const;
    int FindAssocByAmount(int amount) const;

    int GetUpdate() const { return m_update; }
    int GetVersion() const { return m_version; }
    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    const std::string& GetUniverse() const { return m_universe; }
    const std::string& GetEventDataID() const { return m_eventDataID; }
    bool IsAssocEvent() const { return m_isAssocEvent; }
    const std::vector<TRankingPosition>& GetPlayerRows() const { return m_playerRows; }
    const std::vector<TAssocRankingPos>& GetAssocRows() const { return m_assocRows; }
    const CVexaLatentResult& GetResult() const { return m_result; }

private:
    int m_update = 0;
    int m_version = 0;
    std::string m_universe;
    std::string m_id;
    std::string m_eventDataID;
    bool m_isAssocEvent = false;
    std::vector<TRankingPosition> m_playerRows;
    std::vector<TAssocRankingPos> m_assocRows;
    CVexaLatentResult m_result;
    // Amounts of the records being rebuilt, in their order.
    std::vector<int> m_entityAmounts;
    CVexaLatentObject* m_pending = nullptr;
};
