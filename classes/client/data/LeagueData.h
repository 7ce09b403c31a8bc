// CLeagueData: one league, a small all-play-all tournament of 4, 6 or 8 clubs. The same record is
// the player's current league (kept by the championship data), a candidate looked at while
// searching, and the shared "LEAGUE" entity every member loads and saves. It holds the schedule,
// the match hours, the results, the standings, the streaks, the three prizes and the queue of due
// matches its members' clients play out (LeagueChecks.cpp). It owns the filler that completes a
// league with bots when it starts.
//
// States: 0 filling, 1 running, 2 finished. League days are 86,400 s from the start time.
// Another member wrote the record: every member is read defensively, and a record whose numbers
// do not fit the league's definition does not load.
#pragma once

#include "content/LeagueDefs.h"
#include "data/ChampionshipData.h"
#include "data/LeagueFiller.h"
#include "data/ProfileInfo.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaTimeMgr.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CMatch;
class CTeamData;

class CLeagueData : public CChampionshipData, public IVexaUpdatable
{
public:
    struct TLeagueDataInitInfo : public CGameObjectData::TInitInfo
    {
        std::string universe;
    };

    struct TResult
    {
        TResult() = default;
        TResult(int home, int away, bool isPlayed, bool isSimulated)
            : homeGoals(home), awayGoals(away), played(isPlayed), simulated(isSimulated)
        {
        }
        int homeGoals = 0;
        int awayGoals = 0;
        bool played = false;
        // The client simulated the match instead of it being played.
        bool simulated = false;
        // The home club started playing it (not saved).
        bool started = false;
    };

    struct TPlayer
    {
        TPlayer();
        // Adds a result for this club as the home or the away side; nothing for an unplayed one.
        // A win is 3 points and a draw 1, whatever the definition says.
        void CheckResult(const TResult& result, bool asHome);
        void ResetCounters();

        std::vector<Profile::TProfileItem> shieldItems;
        Profile::TProfileItem shirt;
        std::string userId;
        // Empty for a bot, whose user id holds its team definition id.
        std::string dataId;
        std::string teamName;
        std::string nick;
        int played = 0;
        int won = 0;
        int drawn = 0;
        int lost = 0;
        int goalsFor = 0;
        int goalsAgainst = 0;
        int goalDiff = 0;
        int points = 0;
        int leaguePoints = 0;
        int level = 0;
    };

    struct TEvents
    {
        // The logged user's club entered a league.
        TVexaEvent<const CLeagueData> eOnEntered;
        // A simulation run ended and the league has finished.
        TVexaEvent<const CLeagueData> eOnFinished;
    };
    static TEvents m_sEvents;

    // Goals of one side a saved result may hold.
    static const int kMaxGoals = 99;
    static const int kDaySeconds = 86400;

    CLeagueData();
    ~CLeagueData() override;

    const char* GetStorageKey() const override { return "LeagueData"; }
    // Every member writes it: its "dataID" never moves the player's id counter.
    bool IsWritableByOthers() const override { return true; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    void UpdateVersionNumber(int version) override { m_version = version; }
    // Takes the universe of a TLeagueDataInitInfo; clears the ready flag.
    bool Init(const TInitInfo& info) override;
    void End() override;
    float GetAssistanceMod() const override;
    // The simulation run's frame (LeagueChecks.cpp).
    void Update(float dt) override;

    // --- Queries ---
    const CLeagueDef* GetLeagueDef() const;
    // The definition's numPlayers while filling, else the clubs that joined.
    int GetNumPlayers() const;
    int GetPlayersNeeded() const;
    // -1 outside the tables.
    int GetOpponnent(int day, int club) const;
    int GetMatchHour(int home, int away) const;
    int GetRealLeagueDay() const;
    int GetCurDayFinishTS() const;
    int GetCurDayPlayTimeLeft() const;
    int GetLeagueEndTS() const;
    bool HasToSimulate() const;
    bool HasFinishedLeague() const;
    bool IsLocalDayMatchPlayed() const;
    int GetPlayerIdx(const std::string& dataId) const;
    int GetPlayerIdxByUserID(const std::string& userId) const;
    bool IsPlayerInsideLeague(const std::string& dataId) const;
    const TPlayer* GetPlayerByNick(const std::string& nick) const;
    bool IsBot(int club) const;
    int GetNumBots() const;
    int GetPlayerPosition(int club) const;
    static int FindPlayerPosition(int club, const std::vector<int>& order);
    int GetPlayerPositionAtDay(int club, int day) const;
    TPlayer GetPlayerAtPositionAtDay(int position, int day) const;
    // The logged user's club by the main data id, or -1.
    int GetLocalPlayerIdx() const;

    // The first local midnight after the creation (hour offset utc), never at or before it.
    static int StartOf(int creationTime, int utc);

    // --- Changes ---
    void CreateNewLeague(int creationTime);
    // Whether AddPlayer announces the logged user's entry (the entered event). A command that
    // still has to save the entry announces it itself once the save took it.
    void SetEntryAnnounced(bool announce) { m_announceEntry = announce; }
    void AddPlayer(const std::string& userId, const std::string& dataId, const std::string& nick,
                   const Profile::TProfileInfo& profile, int leaguePoints, const CLeagueDef::TLeagueStrike& strike,
                   int utcOffset);
    // A pair already played keeps its result: a report is never counted twice.
    void SetResult(int home, int away, const TResult& result);
    void ExitPlayer(int club);
    CVexaLatentObject* StartLeague();
    TVexaLatentResult<bool>* CheckSimulate();
    void ResetValues();
    void InitPlayersDays();
    void InitExtremeHours();
    void SetMatchHour(int home, int away, int hour);
    void SetId(const std::string& id) { m_id = id; }
    void SetPermissions(bool permissions) { m_permissions = permissions; }
    void SetState(int state) { m_state = state; }

    // --- Developer helpers ---
    void DebugAddTime(int seconds);
    void _Debug_Check_Last_Match();
    void _Debug_Reorder_Matches(int club);

    // --- Simulation (LeagueChecks.cpp) ---
    // A new transient team of the definition; the caller owns it.
    static CTeamData* CreateBotTeamData(int teamDefId, bool local);
    void PrepareMatchForSimulate(int home, int away);
    void SimulateBotMatch(int home, int away);
    void PlayBotMatches();
    void SimulateMatch();

    // --- Fields ---
    const std::string& GetUniverse() const { return m_universe; }
    const std::string& GetId() const { return m_id; }
    const std::string& GetCreator() const { return m_creator; }
    int GetState() const { return m_state; }
    int GetCount() const { return m_count; }
    int GetDay() const { return m_day; }
    int GetStart() const { return m_start; }
    int GetCreation() const { return m_creation; }
    int GetUtc() const { return m_utc; }
    int GetAverage() const { return m_average; }
    int GetVersion() const { return m_version; }
    bool GetPermissions() const { return m_permissions; }
    bool IsReady() const { return m_ready; }
    bool IsCheckDone() const { return m_checkDone; }
    bool IsSimulating() const { return m_simulating; }
    double GetExpireAt() const { return m_expireAt; }
    int GetEarliestHour() const { return m_earliest; }
    int GetLatestHour() const { return m_latest; }
    const std::vector<TPlayer>& GetPlayers() const { return m_players; }
    const std::vector<int>& GetOrder() const { return m_order; }
    const std::vector<bool>& GetExited() const { return m_exited; }
    const std::vector<int>& GetUtcs() const { return m_utcs; }
    const TResult& GetResult(int home, int away) const;
    const CLeagueDef::TLeagueStrike& GetStrike(int club) const;
    const std::pair<int, int>& GetReward(int place) const { return m_rewards[place >= 0 && place < 3 ? place : 0]; }
    const std::deque<std::pair<int, int>>& GetSimulationQueue() const { return m_simQueue; }
    CLeagueFiller& GetFiller() { return m_filler; }

private:
    bool _InTable(int club) const { return club >= 0 && club < static_cast<int>(m_players.size()); }
    void _OrderPlayers();
    static std::vector<int> _Order(const std::vector<TPlayer>& clubs);
    void _RebuildCounters();
    std::vector<TPlayer> _CountersAtDay(int day) const;
    bool _LoadTables(const cJSON* node, std::string& error);
    void _EndRun();
    // The front pair's simulated match: its result, the player's goals, the quests, analytics.
    void _FinishSimulation(CMatch* match);
    void _SkipFrontPair();
    void OnGetLocalOpponentCB(CVexaLatentObject* latent);
    void OnGetVisitorOpponentCB(CVexaLatentObject* latent);
    void OnSimulateMatchFinishedCB(CVexaLatentObject* latent);
    void _FetchSide(bool home);
    void _SidesReady();
    void _Detach();

    std::string m_universe;
    std::vector<std::vector<TResult>> m_results;
    std::vector<std::vector<int>> m_days;
    std::vector<std::vector<int>> m_hours;
    std::vector<int> m_utcs;
    std::vector<bool> m_exited;
    std::pair<int, int> m_rewards[3];
    std::vector<int> m_order;
    std::vector<TPlayer> m_players;
    int m_earliest = -1;
    int m_latest = -1;
    int m_utc = 0;
    int m_count = 0;
    int m_creation = 0;
    int m_start = 0;
    int m_day = 0;
    int m_version = 0;
    int m_average = 0;
    bool m_checkDone = false;
    bool m_resultsChanged = false;
    bool m_simulating = false;
    bool m_permissions = false;
    bool m_ready = false;
    bool m_announceEntry = true;
    int m_state = 0;
    std::string m_creator;
    std::string m_id;
    double m_expireAt = 0;
    std::deque<std::pair<int, int>> m_simQueue;
    std::deque<CTeamData*> m_botTeams;
    TVexaLatentResult<bool> m_checkResult;
    CTeamData* m_homeTeam = nullptr;
    CTeamData* m_awayTeam = nullptr;
    std::vector<CLeagueDef::TLeagueStrike> m_strikes;
    bool m_energySaved = false;
    std::map<int, float> m_savedEnergy;
    CLeagueFiller m_filler;
    // What the run waits on (a team fetch or the simulation), so that End can leave it.
    CVexaLatentObject* m_pWaiting = nullptr;
    void (CLeagueData::*m_waitingCB)(CVexaLatentObject*) = nullptr;
    // A queued pair that failed this run: skipped until the next check.
    std::vector<std::pair<int, int>> m_skipped;
    bool m_registered = false;
};
