// The timed events: CServerActiveEventData is a "gameEvent" the backend publishes (a definition
// id and a time window); CEventData is the player's record of one event: his points, the
// collected, new and team-saved flags, the stars of the event's challenges, the event team, the
// cached ranking position and the server record that shows his points to the others (his own
// "gameEventData" in ranked events, the association's "assocEventData" in association events).
// How the record keeps that server record and its position is in EventDataServer.cpp.
#pragma once

#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CEventDef;
class CRankingEventEntityData;
class CSharedAssocEventData;
class CTeamData;

// The player's event time shift ("evtmod", seconds); 0 without player data.
int EventTimeOffset();

class CServerActiveEventData : public CGameObjectData
{
public:
    CServerActiveEventData() = default;
    ~CServerActiveEventData() override { End(); }

    const char* GetStorageKey() const override { return "SERVERACTIVEEVENTDATA"; }
    // Only ever loaded.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler&) const override { return false; }
    // "startTime" and "endTime" are milliseconds; a value outside the seconds' range reads as 0.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    int GetEventDefID() const { return m_eventDefID; }
    const std::string& GetId() const { return m_id; }
    // Seconds, less the player's event time shift.
    int GetStartTimeStamp() const { return m_startTime - EventTimeOffset(); }
    int GetEndTimeStamp() const { return m_endTime - EventTimeOffset(); }

private:
    int m_eventDefID = 0;
    int m_startTime = 0;
    int m_endTime = 0;
    std::string m_id;
};

class CEventData : public CGameObjectData
{
public:
    class TEDInitInfo : public CGameObjectData::TInitInfo
    {
    public:
        TEDInitInfo() = default;
        TEDInitInfo(int def, bool isTransient) : CGameObjectData::TInitInfo(def, isTransient) {}
        // Seconds of server time.
        int start = 0;
        int end = 0;
        // The id of the event's server entity.
        std::string eventID;
    };

    // The prestige item, shared among an association's rewarded members.
    static constexpr int kPrestigeItem = 106;
    static constexpr const char* kPositionKey = "PosRankedEvent: %s";
    static constexpr const char* kPositionTimeKey = "LastPosRankedEventUpdateTS: %s";

    CEventData() = default;
    ~CEventData() override;

    // Needs a TEDInitInfo (anything else is a programming error). A challenge event gets its
    // event team: local, an event team, owned by the player's data.
    bool Init(const TInitInfo& info) override;
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const CEventDef* GetEventDef() const;
    const std::string& GetEventID() const { return m_entityID; }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }
    bool IsTeamSaved() const { return m_teamSaved; }
    void SetTeamSaved(bool saved) { m_teamSaved = saved; }
    bool IsNew() const { return m_isNew; }
    void SetNew(bool isNew) { m_isNew = isNew; }
    bool IsCollected() const { return m_collected; }
    bool IsRanked() const;
    bool IsAssociation() const;
    // The card categories the event's team takes ("limitValues"); empty lets every one in.
    const std::set<int>& GetCardCategories() const;
    static bool TakesCategory(const std::set<int>& categories, int category)
    {
        return categories.empty() || categories.count(category) != 0;
    }
    // Null for an event without a team.
    CTeamData* GetEventTeam() const { return m_eventTeam; }
    // The record takes the team (the one it held is freed); null clears it.
    void SetEventTeam(CTeamData* team);
    const std::vector<int>& GetStars() const { return m_stars; }
    int GetChallengeStars(int index) const;

    int GetAmount() const { return m_amount; }
    // The association's total in association events, else the player's own amount.
    int GetTotalAmount() const;
    void UpdateAmount(int amount);
    // Fails (-1, nothing changed) in an association event without an association.
    CVexaLatentObject* AddProgress(int amount);
    void SetChallengeStars(int index, int stars);

    int GetFinishTimeStamp() const { return m_end - EventTimeOffset(); }
    int GetTimeToExpire() const;
    int GetTimeToStart() const;
    bool IsActive() const;
    bool IsIncoming() const;
    bool IsFinished() const;

    // The largest step value reached (a position band's first place in ranked events), 0: none.
    int GetStepQuantity() const;
    bool IsCompleted() const;
    bool HasRewards() const;
    bool CanCollect() const;
    std::map<int, int> GetCurrentRewards() const;
    int GetNumRewardedMembers() const;
    void Collect();

    // --- Server record and position (EventDataServer.cpp) ---
    CVexaLatentObject* UpdateEntities();
    CVexaLatentObject* FindRankingPos(bool final);
    int GetPosRanking() const;
    void UpdatePosition(int position) const;
    void LoadPositionDevice() const;
    int GetPositionTime() const { return m_positionTime; }
    bool IsLastFindPos() const { return m_lastFindPos; }
    int GetAssocTotal() const { return m_assocTotal; }
    const std::string& GetRankingEntityID() const { return m_rankingEntityID; }
    CRankingEventEntityData* GetRankingEntity() const { return m_rankingEventEntity; }
    CSharedAssocEventData* GetAssocRecord() const { return m_assocRecord; }
    bool IsAmountChanged() const { return m_amountChanged; }
    bool IsEntityReady() const { return m_entityReady; }
    bool NeedsCreate() const { return m_needsCreate; }
    bool NeedsFind() const { return m_needsFind; }
    bool NeedsLoad() const { return m_needsLoad; }

    // Fired with the record by AddProgress, SetChallengeStars and Collect.
    TVexaEvent<CGameObjectData const> changedEvent;

protected:
    const CGameObjectDef* _FindDefinition() const override;

private:
    void _SetNeedsFromDef(bool loaded);
    void _ClearServerRecords();
    void _Wait(CVexaLatentObject* latent, void (CEventData::*cb)(CVexaLatentObject*));
    void _Done(CVexaLatentObject* latent);
    void _Succeed();
    void _Fail(int code);
    // A failed find: true (and set to create) when nothing was found and no create was refused;
    // else the update fails with the find's code.
    bool _CreateAfterMiss(CVexaLatentObject* latent);
    void CheckUpdateRankingEntity();
    void OnRankingEntityCreatedCB(CVexaLatentObject* latent);
    void OnRankingEntityFoundCB(CVexaLatentObject* latent);
    void OnRankingEntityLoadedCB(CVexaLatentObject* latent);
    void OnRankingEntitySavedCB(CVexaLatentObject* latent);
    void CheckUpdateAssocEventEntity();
    void OnAssocEntityCreatedCB(CVexaLatentObject* latent);
    void OnAssocEntityFoundCB(CVexaLatentObject* latent);
    void OnAssocEntitySavedCB(CVexaLatentObject* latent);
    void OnPositionFoundCB(CVexaLatentObject* latent);

    int m_amount = 0;
    int m_start = 0;
    int m_end = 0;
    bool m_collected = false;
    bool m_teamSaved = false;
    bool m_isNew = true;
    std::string m_entityID;
    std::string m_rankingEntityID;
    CRankingEventEntityData* m_rankingEventEntity = nullptr;
    CSharedAssocEventData* m_assocRecord = nullptr;
    int m_assocTotal = 0;
    bool m_amountChanged = false;
    bool m_entityReady = false;
    bool m_needsLoad = false;
    bool m_needsCreate = false;
    bool m_needsFind = false;
    mutable int m_position = 0;
    mutable int m_positionTime = 0;
    bool m_lastFindPos = false;
    CTeamData* m_eventTeam = nullptr;
    std::vector<int> m_stars;
    CVexaLatentResult m_entityResult;
    mutable TVexaLatentResult<int> m_positionResult;
    // Saves of the association record retried after a 409.
    int m_assocRetries = 0;
    // The backend said the record (the player's or the association's) exists: a find that
    // misses it fails, not creates.
    bool m_createRefused = false;
    std::vector<std::pair<CVexaLatentObject*, void (CEventData::*)(CVexaLatentObject*)>> m_waits;
};
