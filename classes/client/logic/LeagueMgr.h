// The run-time side of leagues. CLeague, the league competition, carries the player's league
// through its life by running league commands in chains (find or create a league, join it, start
// it, bring it up to date, reset it, leave it, report a played match). CLeagueMgr, a member of the
// championship manager, owns the league, initialises it with the player's league record, keeps
// the UID of the league's current match and watches the clock for the player's own match of the
// day.
//
// Each of the three entry points (StartNewLeague, CheckState, ExitLeague) hands out its own latent
// result; a chain resolves the results of the entry points that started it, and an entry point
// that starts nothing resolves on the next update.
#pragma once

#include "data/LeagueData.h"
#include "data/MatchData.h"
#include "logic/Championship.h"
#include "logic/GameCommand.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <string>
#include <utility>
#include <vector>

class CChampionshipMgr;
class CLeagueDef;
struct SLeagueMatchPay;

class CLeague : public CChampionship
{
public:
    struct TChampionshipPlayerInfo
    {
        CTeamData* team = nullptr;
        Profile::TProfileInfo profile;
    };

    CLeague() = default;
    ~CLeague() override;

    void End() override;
    // The championship's data as a league record, else null.
    CLeagueData* GetLeagueData() const;
    CVexaLatentObject* StartNewLeague();
    CVexaLatentObject* CheckState();
    CVexaLatentObject* ExitLeague();
    // The result, and the match's pay when given, which goes with the next day once the league
    // holds the result.
    void SendResult(const CLeagueData::TResult& result, const SLeagueMatchPay* pay = nullptr);
    void SetMatchData(const TChampionshipPlayerInfo& home, const TChampionshipPlayerInfo& away);
    std::string GetMatchLabel() const override { return "##IDS_WTT_JOR##"; }
    // The championships' finished event, then the result of the match is sent with its pay
    // (kept for the result screen: GetMatchPay).
    void OnMatchFinishedEventCB(CMatch* match) override;

    // A league match's figures (its coins are CoinsForAttendance: 25 x 0.28 pays 7):
    // ceil(modifier x change) from the exact product; the result code (2 won, 1 drawn, 0 lost);
    // the definition's points of the result.
    static int MatchPrestige(float modifier, int change);
    static int ResultCode(int homeGoals, int awayGoals);
    static int MatchLeaguePoints(const CLeagueDef* def, int homeGoals, int awayGoals);
    // Entry points that started nothing resolve here.
    void Update(float dt) override;

    bool IsAlreadyInLeague() const;
    // A new definition and record; the chains that run go on.
    void Rebind(const CGameObjectDef* def, CGameObjectData* data);

private:
    // The finished match's pay, kept as the result screen shows it; false when it cannot be paid.
    bool _MatchPay(const CMatch& match, SLeagueMatchPay& pay);

    enum EEntry
    {
        eEntryState,
        eEntryStart,
        eEntryExit,
        eNumEntries
    };
    typedef void (CLeague::*TCallback)(CVexaLatentObject*);

    // Resolves the results of the entries the running chain serves.
    void ResolveLResults(bool success, int error);
    template <class TCmd> void _Run(const CGameCommand::TInitInfoBase& info, TCallback cb);
    void _Took(CVexaLatentObject* latent);
    void _Served(EEntry entry) { m_serving[entry] = true; }
    void _ResolveNextUpdate(EEntry entry);

    void SearchCreatedLeague();
    void SearchLeagues();
    void JoinToLeague();
    void CreateLeague();
    void StartLeague();
    void CheckSimulate();
    void ResetLeague();
    void UpdateLeagueFromBB();
    void OnSearchCreatedLeagueCB(CVexaLatentObject* latent);
    void OnSearchLeagueCB(CVexaLatentObject* latent);
    void OnJoinLeagueCB(CVexaLatentObject* latent);
    void OnChainEndCB(CVexaLatentObject* latent);
    void OnResetLeagueCB(CVexaLatentObject* latent);
    void OnUpdateLeague(CVexaLatentObject* latent);

    CVexaLatentResult m_results[eNumEntries];
    // The entries whose result the running chains answer.
    bool m_serving[eNumEntries] = {false, false, false};
    // Entries to resolve (succeeded) on the next update: they started nothing.
    bool m_idle[eNumEntries] = {false, false, false};
    // Command results waited on.
    std::vector<std::pair<CVexaLatentObject*, TCallback>> m_waiting;
    // Rejoin attempts of one start (a failed join searches again).
    int m_joinTries = 0;
};

class CLeagueMgr : public CGameObject
{
public:
    struct TLInitInfo : public CGameObject::TInitInfoBase
    {
        CChampionshipMgr* champs = nullptr;
    };
    // The player's own home match of the day went by unplayed.
    static TVexaEvent<void> m_sEvents;

    // The championship manager's league manager, or null.
    static CLeagueMgr* GetInstance();

    CLeagueMgr() = default;
    ~CLeagueMgr() override;
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Tick() override;
    void OnMatchFinished(CChampionship* championship);

    CLeague* GetLeague() { return &m_league; }
    // The league competition takes the city's league record (after a command changed it).
    void BindLeagueData();
    CLeagueData* GetLeagueData() const { return m_league.GetLeagueData(); }
    const SMatchUID& GetCurrentMatchUID() const { return m_matchUID; }
    void SetCurrentMatchUID(const SMatchUID& uid) { m_matchUID = uid; }
    int GetLastNotifiedDay() const { return m_lastNotifiedDay; }

    // Set by the match screen while the player plays a league match.
    bool m_matchInProgress = false;

private:
    CChampionshipMgr* m_champs = nullptr;
    CLeague m_league;
    int m_lastNotifiedDay = -1;
    SMatchUID m_matchUID;
    TVexaEvent<CChampionship>::TLink m_finishedLink;
};
