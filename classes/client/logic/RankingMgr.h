// The standing rankings at run time: the league and prestige rankings of players and the
// association ranking with the place of the player's association. The player tables load and
// rebuild themselves (data/RankingData.h); the association table is read and rebuilt here. The
// start-up loads the league and the association rankings, the rankings screens the others.
// The table of each timed event is read, and rebuilt when old, here too (one load at a time,
// shared with the association ranking's).
#pragma once

#include "data/GamePlayerData.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CAssociationData;
class CGameObjectData;
class CRankingAssocData;
class CRankingEventData;
class CRankingLeagueData;
class CRankingPrestigeData;

class CRankingMgr : public CGameObject
{
public:
    // Key-value store keys of the association table and the association's last position.
    static constexpr const char* kAssocTableKey = "rankingAssocJson";
    static constexpr const char* kAssocPositionKey = "posRankingAssoc";
    // The prestige item: a change while in an association counts the association's place again.
    static const int kPrestigeItem = 106;

    CRankingMgr() = default;
    ~CRankingMgr() override;

    // The game world's manager, or null.
    static CRankingMgr* GetInstance();
    // The association's stored ranking position; -1 when none is stored (or no store).
    static int GetAssocPosition();

    bool Init(const TInitInfoBase& info) override;
    void End() override;

    CVexaLatentObject* LoadLeagueRanking();
    CVexaLatentObject* LoadPrestigeRanking();
    // Developer menu: false when there was no table to reset.
    bool ResetLeagueRankingCache();
    bool ResetPrestigeRankingCache();
    // The association table (replaced on every load); a call while one runs gets that one.
    CVexaLatentObject* LoadAssocsRanking();
    void UpdateRankingAssoc();
    void FindPositionAssoc();
    // The event's table: read when not held, rebuilt when older than the definition's
    // "rankingUpdateTime" and the player holds a record of the event.
    CVexaLatentObject* LoadRankingEventData(const std::string& eventID);
    CRankingEventData* GetRankingEventData(const std::string& eventID) const;
    void UpdateRankingEvent();

    // Loads the object from the JSON text stored under the key; false when none or it does not load.
    bool GetRankingFromUserDataStorage(const std::string& key, CGameObjectData* object);
    // Writes the association table under the key, then places the association.
    void UpdateRankingUserDataStorage(const std::string& key, CGameObjectData* object);

    CRankingLeagueData* GetLeagueRanking() const { return m_leagueRanking; }
    CRankingPrestigeData* GetPrestigeRanking() const { return m_prestigeRanking; }
    CRankingAssocData* GetAssocRanking() const { return m_assocRanking; }
    int GetAssocRankingPosition() const { return m_assocPosition; }
    bool IsAssocPrestigeChanged() const { return m_assocPrestigeChanged; }
    const CVexaLatentResult& GetResult() const { return m_result; }

    void OnItemsUpdatedCB(CGamePlayerData::TItemEventData* item);

private:
    static const CAssociationData* _PlayerAssoc();
    void _Wait(CVexaLatentObject* latent, void (CRankingMgr::*cb)(CVexaLatentObject*));
    void _Done(CVexaLatentObject* latent);
    void _Fail(const char* log);
    void _Succeed();
    void _FindAssocTable(void (CRankingMgr::*cb)(CVexaLatentObject*));
    bool _LoadAssocFromReply(CVexaLatentObject* latent);
    void OnGetRankingAssocCB(CVexaLatentObject* latent);
    void OnGetRankingAssocEntitiesCB(CVexaLatentObject* latent);
    void OnRankingAssocUpdatedCB(CVexaLatentObject* latent);
    void OnGetRankingAssocUpdatedCB(CVexaLatentObject* latent);
    void OnGetPosRankingAssocCB(CVexaLatentObject* latent);
    static const CRankingEventData* _FindLoadedEvent(const std::string& eventID);
    void _FindEventTable(void (CRankingMgr::*cb)(CVexaLatentObject*));
    bool _LoadEventFromReply(CVexaLatentObject* latent);
    void _RebuildEventWhenOld();
    void _FailEvent(const char* log);
    void OnGetRankingEventCB(CVexaLatentObject* latent);
    void OnRankingEventSyncCB(CVexaLatentObject* latent);
    void OnGetRankingAssocEventDataCB(CVexaLatentObject* latent);
    void OnGetRankingEventDataCB(CVexaLatentObject* latent);
    void OnRankingEventDataUpdated(CVexaLatentObject* latent);
    void OnRankingEventUpdatedCB(CVexaLatentObject* latent);
    void OnGetRankingEventUpdatedCB(CVexaLatentObject* latent);

    bool m_assocNeedsCreate = false;
    CRankingLeagueData* m_leagueRanking = nullptr;
    CRankingPrestigeData* m_prestigeRanking = nullptr;
    CRankingAssocData* m_assocRanking = nullptr;
    int m_assocPosition = 0;
    bool m_assocPrestigeChanged = false;
    bool m_eventNeedsCreate = false;
    CVexaLatentResult m_result;
    std::string m_currentEventID;
    std::map<std::string, CRankingEventData*> m_eventRankings;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemAddedLink;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemRemovedLink;
    std::vector<std::pair<CVexaLatentObject*, void (CRankingMgr::*)(CVexaLatentObject*)>> m_waits;
};
