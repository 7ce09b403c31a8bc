// CDuel: the competition of one duel, the player's selected team against a rival's published
// team, over the duel record. CDuelMgr (the championship manager's): recommended rivals from
// its buckets or the opponent search, duel objects cached per rival, the reports of attacks on
// the player (searched once after start and whenever the game comes back to the foreground),
// and the bets kept current when the player's team changes.
#pragma once

#include "data/DuelMgrData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/Championship.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CSystemMgr;
class CTeamData;

class CDuel : public CChampionship
{
public:
    struct TInitInfo : CGameObject::TInitInfoBase
    {
        const CSharedTeamData* rivalTeam = nullptr;
        const CSharedProfileData* rivalProfile = nullptr;
    };
    // A cached duel older than this is fetched again.
    static const int kMaxAge = 600;

    ~CDuel() override { CDuel::End(); }
    bool Init(const TInitInfoBase& info) override;
    void End() override;

    CDuelData* GetDuelData() const { return dynamic_cast<CDuelData*>(GetData()); }
    const CDuelDef* GetDuelDef() const { return dynamic_cast<const CDuelDef*>(GetDefinition()); }
    int GetTicketsCost() const;
    bool IsOutdated() const;
    // The bench adds more than 3 % to the selected team's quality.
    bool HasBenchPenalty() const;
    static bool HasBenchPenalty(int withBench, int withoutBench);
    std::string GetMatchLabel() const override { return "##IDS_DUELS_HEADER_BTN##"; }
    const std::string& GetRivalNick() const { return m_rivalNick; }
    const std::string& GetRivalUserId() const { return m_rivalUserId; }
    int GetCreationTime() const { return m_created; }
    // The rival team's total quality without the bench.
    int GetRivalQuality() const;

    // As its match ends the duel runs its finish (the report, then the rewards and the duel
    // finished in one step; saves wait from the whistle until then), so no save holds the match
    // without the duel's outcome. Then match finished fires.
    void OnMatchFinishedEventCB(CMatch* match) override;
    // Whether the finish ran for the last match; its command's result while it is out (null
    // once answered or dropped by a stopped command manager); whether it succeeded.
    bool HasFinishRun() const { return m_finishRun; }
    CVexaLatentObject* GetPendingFinish() const;
    bool IsFinishSucceeded() const { return m_finishSucceeded; }

private:
    void OnTeamDataUpdated(const CTeamData* team);
    void OnFinishedCB(CVexaLatentObject* latent);
    void _DropFinish();

    std::string m_rivalNick;
    std::string m_rivalUserId;
    int m_created = 0;
    // A line-up change moves the own quality as a training or a power-up does.
    TVexaEvent<const CTeamData>::TLink m_teamLink;
    TVexaEvent<const CTeamData>::TLink m_playersLink;
    bool m_finishRun = false;
    bool m_finishSucceeded = false;
    CVexaLatentObject* m_finishAwaited = nullptr;
};

class CDuelMgr : public CGameObject
{
public:
    struct TDuelOpponent
    {
        int duelType = CDuelData::eDuelRecommended;
        int difficulty = 0;
        const CSharedProfileData* profile = nullptr;
        const CMPBlackBoardData* blackboard = nullptr;
    };
    typedef TVexaLatentResult<std::vector<TDuelOpponent>> TOpponentsResult;
    typedef TVexaLatentResult<CDuel*> TCreateResult;
    // Key-value store keys.
    static constexpr const char* kLastReportsCheck = "lastDuelReportsCheckedTS";

    // The championship manager's, or null.
    static CDuelMgr* GetInstance();

    CDuelMgr() = default;
    ~CDuelMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    CDuelMgrData* GetDuelMgrData() const { return dynamic_cast<CDuelMgrData*>(GetData()); }

    TCreateResult* CreateDuel(CDuelData::EDuelType type, const CSharedProfileData* rival, int revengeId);
    TOpponentsResult* FindRecommendedOpponents();
    CVexaLatentResult* LoadDuelReports();
    bool HasPendingDuel() const;
    bool HasPendingReports() const;
    CDuel* FindDuelByRivalID(const std::string& rivalUserId) const;
    void ClearDuels();

    // The candidates the manager knows (profile, blackboard) by difficulty.
    typedef std::pair<const CSharedProfileData*, const CMPBlackBoardData*> TCandidate;
    const std::map<int, std::vector<TCandidate>>& GetCandidates() const { return m_candidates; }
    // Adds a candidate to the bucket of its difficulty (also for the tests).
    void AddCandidate(const CSharedProfileData* profile, const CMPBlackBoardData* blackboard);
    // A rival's stake from its public profile.
    static int JackpotOf(const CSharedProfileData* profile);
    // The difficulty of a rival of that blackboard quality.
    static int DifficultyOf(int rivalQuality);
    // The weight of a candidate for a draw (also for the tests): 0 when it may not be picked.
    static float Weight(int ownJackpot, int rivalJackpot, bool blocked, bool sameAssociation);
    // Whether the blackboard's shield is active or its day's reports reached the limit.
    static bool IsBlocked(const CMPBlackBoardData* blackboard);

    void OnAppEnterForeground(CSystemMgr* system);
    void OnTeamDataUpdated(const CTeamData* team);
    void OnDuelStartedCB(const CGameObjectData* duel);
    void OnDuelRemovedCB(const CGameObjectData* duel);

private:
    void _Resort();
    void _Drop(const std::string& userId);
    bool _SelectOpponents();
    void _SelectRandomOpponent(int difficulty, std::vector<TDuelOpponent>& chosen);
    void _SearchReports(bool background);
    void _UnlinkWaits();
    // Waits on a latent with a delegate that leaves it when the manager ends first.
    void _Wait(CVexaLatentObject* latent, void (CDuelMgr::*cb)(CVexaLatentObject*));

    void OnGetReportsCB(CVexaLatentObject* latent);
    void OnGetReportsFromBGCB(CVexaLatentObject* latent);
    void OnGetTeamDataCB(CVexaLatentObject* latent);
    void OnCreateDuelDataCB(CVexaLatentObject* latent);
    void OnDuelUpdatedCB(CVexaLatentObject* latent);
    void OnGetOpponentsCB(CVexaLatentObject* latent);
    void OnGetTeamDatasArrayCB(CVexaLatentObject* latent);

    std::map<int, std::vector<TCandidate>> m_candidates;
    TOpponentsResult m_opponentsResult;
    CVexaLatentResult m_reportsResult;
    TCreateResult m_createResult;
    std::map<std::string, CDuel*> m_duels;
    // The creation in progress.
    const CSharedProfileData* m_createRival = nullptr;
    std::string m_createRivalUserId;
    int m_createType = CDuelData::eDuelRecommended;
    int m_createRevengeId = -1;
    const CSharedTeamData* m_createTeam = nullptr;
    bool m_reportsLoaded = false;
    bool m_backgroundSearch = false;
    int m_opponentCacheTime = -1;
    TVexaEvent<CSystemMgr>::TLink m_foregroundLink;
    TVexaEvent<const CTeamData>::TLink m_teamLink;
    TVexaEvent<const CTeamData>::TLink m_playersLink;
    TVexaEvent<CGameObjectData const>::TLink m_startedLink;
    TVexaEvent<CGameObjectData const>::TLink m_removedLink;
    std::vector<TDuelOpponent> m_chosen;
    // Owned copies of the opponents the search found (the candidates point into them).
    std::map<std::string, std::unique_ptr<CSharedProfileData>> m_foundProfiles;
    std::map<std::string, std::unique_ptr<CMPBlackBoardData>> m_foundBoards;
    std::vector<std::pair<CVexaLatentObject*, void (CDuelMgr::*)(CVexaLatentObject*)>> m_waits;
};
