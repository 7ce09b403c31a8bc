// CMatchMgr: the single owner of the match being played. A competition asks it to prepare a
// match between its two sides, the match screens ask it to start, resolve or time out that match,
// and leagues ask it to simulate a match the player did not show up for. Each step is a command
// on the player's match register (CMatchMgrData, the manager's data) and each answer a latent
// result carrying the match. A developer tool plays every pair of strategies against each other
// and logs a table.
//
//   TVexaLatentResult<CMatch*>* r = CMatchMgr::GetInstance()->PrepareNewMatch(championship, false);
//   r->AddOnReadyDelegate(this, &CMyScreen::OnPreparedCB);      // the match: r->GetResult()
//
// Every operation answers a second call while its own result is pending with the shared failed
// result (-1) and changes nothing.
#pragma once

#include "data/MatchData.h"
#include "logic/match/MatchTypes.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>
#include <utility>
#include <vector>

class CChampionship;
class CMatch;
class CMatchMgrData;
class CStrategyDef;
class CTeamData;

class CMatchMgr : public CGameObject
{
public:
    // Seconds a started match may run before it is timed out.
    static constexpr int kMatchTimeLimit = 900;

    struct TSimTestResult
    {
        struct TCaseStats
        {
            // (local goals, visitor goals) of each match.
            std::vector<std::pair<int, int>> scores;
            int localWins = 0;
            int visitorWins = 0;
            int minScoreDiff = 0;
            int maxScoreDiff = 0;
            int localQuality = 0;
            int visitorQuality = 0;
            int strategyAdvantage = 0;
            int criticals = 0;
        };
        // Local strategy type → visitor strategy type → statistics.
        std::map<int, std::map<int, TCaseStats>> stats;

        // The table of every pair and each local strategy's totals, to the log.
        void LogResults() const;
    };

    struct TSimTestInfo
    {
        int matchesPerPair = 10;
        // Ended, owned.
        std::vector<CMatch*> finishedMatches;
        CMatchData match;
    };

    // The latest one alive (the championship manager's in the game), or null.
    static CMatchMgr* GetInstance() { return ms_instance; }

    CMatchMgr();
    ~CMatchMgr() override;

    // The data is the player's match register (may be null for the simulation tests). Clears the
    // current match, the current test match and the prepare flag.
    bool Init(const TInitInfoBase& info) override;
    // Destroys the current match and ends every latent result.
    void End() override;
    // The playing deadline of a started match; the simulated and test matches' endings.
    void Update(float dt) override;

    // A new match between the championship's sides (a league's is already in the register).
    TVexaLatentResult<CMatch*>* PrepareNewMatch(CChampionship* championship, bool strategyRevealed);
    // Starts the prepared match through the start command (saved at once, server part forced);
    // the deadline is then now + kMatchTimeLimit.
    TVexaLatentResult<CMatch*>* StartMatch(Match::EMatchType matchType);
    // Ends the current match; succeeds at once.
    CVexaLatentResult* ResolveMatch();
    // Plays the championship manager's current league match without the player, at once. The
    // two teams are not used: the register's record names them.
    TVexaLatentResult<CMatch*>* SimulateMatch(CTeamData* local, CTeamData* visitor, CChampionship* championship);
    // Deadline minus the current server time.
    int GetCurrentMatchTimeToEnd() const;
    // Every pair of strategy types 0..4, n matches each; the statistics when the last is played.
    TVexaLatentResult<TSimTestResult>* RunSimulationTests(CTeamData* local, CTeamData* visitor, int matchesPerPair);

    // Fired with the match when a started match passes its deadline (not while a tutorial runs).
    TVexaEvent<CGameObject> m_eOnMatchTimedOut;

    CMatchMgrData* GetMatchMgrData() const;
    CMatch* GetCurrentMatch() const { return m_currentMatch; }
    // A current match is being played (started and not yet finished).
    bool IsMatchRunning() const;
    CChampionship* GetCurrentChampionship() const { return m_championship; }
    void SetCurrentChampionship(CChampionship* championship) { m_championship = championship; }
    Match::EMatchType GetMatchType() const { return m_matchType; }
    int GetDeadline() const { return m_deadline; }
    bool GetPrepareFlag() const { return m_prepareFlag; }
    const TSimTestInfo& GetSimTestInfo() const { return m_simTests; }
    const TSimTestResult& GetSimTestResult() const { return m_testResults; }

private:
    void OnPrepareMatch(const SMatchUID& uid);
    void OnPrepareCommandCB(CVexaLatentObject* latent);
    void OnStartCommandCB(CVexaLatentObject* latent);
    void OnSimulatedMatchFinishedCB(CMatch* match);
    void OnTestMatchFinishedCB(CMatch* match);
    void _PlayTestMatch();
    void _EndFinishedTestMatch();
    void _DestroyCurrentMatch();
    void _DestroyTestMatches();
    // Keeps a command's result while it is pending, so End can drop the delegate.
    void _Await(CVexaLatentObject* result, void (CMatchMgr::*fn)(CVexaLatentObject*));
    void _Answered(CVexaLatentObject* result);
    // Back to pending; false while it still is.
    static bool _Arm(CVexaLatentObject& result);

    static CMatchMgr* ms_instance;
    CMatchMgr* m_previous = nullptr;

    CChampionship* m_championship = nullptr;
    CMatch* m_currentMatch = nullptr;
    Match::EMatchType m_matchType = Match::eMatchTypeNone;
    int m_deadline = 0;
    bool m_prepareFlag = false;
    // A started match is watched for its deadline.
    bool m_watchDeadline = false;
    // The simulated match that finished, ended on the next update (not inside its own state).
    CMatch* m_simulatedToEnd = nullptr;
    TSimTestInfo m_simTests;
    CTeamData* m_testTeams[2] = {nullptr, nullptr};
    const CStrategyDef* m_testStrategies[2] = {nullptr, nullptr};
    TSimTestResult m_testResults;
    CMatch* m_currentTestMatch = nullptr;
    bool m_testMatchDone = false;
    bool m_testsStopped = false;
    TVexaLatentResult<CMatch*> m_prepareResult;
    TVexaLatentResult<CMatch*> m_startResult;
    CVexaLatentResult m_resolveResult;
    TVexaLatentResult<CMatch*> m_simulateResult;
    TVexaLatentResult<TSimTestResult> m_simTestResult;
    TVexaEvent<CMatch>::TLink m_simulatedLink;
    TVexaEvent<CMatch>::TLink m_testLink;
    std::vector<CVexaLatentObject*> m_awaiting;
};
