// The league check: the matches whose play window passed unplayed are settled, two bots at once,
// any other pair one at a time through the match manager, while the record is registered with
// the game clock. A pair whose team fetch or simulation fails is left for the next check; the run
// resolves with what it settled.
#include "data/LeagueData.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/MatchDefs.h"
#include "content/PlayerDef.h"
#include "data/ChampionshipMgrData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MatchMgrData.h"
#include "data/PlayerSharedData.h"
#include "data/TeamData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/LeagueMgr.h"
#include "logic/MatchMgr.h"
#include "logic/QuestMgr.h"
#include "logic/match/Match.h"
#include "system/GlobalConfig.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Falls back to default-constructed settings when there is no config, so the due test has a play
// time either way.
int PlayTime()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings().m_league_playTime
                             : CGlobalConfig::SGameSettings().m_league_playTime;
}

CGamePlayerData* LocalPlayer()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

// Deletes the bot teams of a run; unless all, not those of the match manager's current match,
// which it ends only on its next frame.
void DeleteBotTeams(std::deque<CTeamData*>& teams, bool all)
{
    // With all set, match stays null and each team is deleted. Otherwise the teams of the current
    // match remain in the deque, for the end of a later run or _EndRun to delete.
    CChampionshipMgr* champs = all ? nullptr : CChampionshipMgr::GetInstance();
    const CMatch* match = champs != nullptr ? champs->GetMatchMgr().GetCurrentMatch() : nullptr;
    std::deque<CTeamData*> kept;
    for (CTeamData* team : teams)
    {
        if (match != nullptr &&
            (match->GetHomeTeam().GetTeamData() == team || match->GetRivalTeam().GetTeamData() == team))
            kept.push_back(team);
        else
            delete team;
    }
    teams.swap(kept);
}

// A bot's userId holds its team definition id as text, so "42" gives 42. Text that is not a number
// gives -1.
int TeamDefOf(const CLeagueData::TPlayer& bot)
{
    int id = -1;
    return Utils::ParseInt(bot.userId, id) ? id : -1;
}
} // namespace

// The caller owns the new team. The simulations here put it in m_botTeams at once, which is what
// gets it deleted later.
CTeamData* CLeagueData::CreateBotTeamData(int teamDefId, bool local)
{
    auto* team = new CTeamData();
    CTeamData::TTeamInitInfo info;
    info.defID = teamDefId;
    info.transient = true;
    info.trainingFactor = 0;
    info.userID = 0;
    info.isLocal = local;
    team->Init(info);
    return team;
}

TVexaLatentResult<bool>* CLeagueData::CheckSimulate()
{
    // One run at a time: a call during a pending run gets a failed result and leaves the queue and
    // flags alone.
    if (m_checkResult.IsPending())
        return TVexaLatentResult<bool>::FailedResult(-1);
    m_checkResult.End();
    m_checkResult.Init();
    m_resultsChanged = false;
    m_energySaved = false;
    m_skipped.clear();
    if (m_state == 1)
    {
        const int now = CDataServices::Now();
        const int playTime = PlayTime();
        for (int day = 0; day < GetNumPlayers() - 1; ++day)
        {
            for (int club = 0; club < m_count && club < static_cast<int>(m_players.size()); ++club)
            {
                // Rows are home clubs, so this is the club's home match against the day's
                // opponent. The return match sits in the opponent's own row.
                const int other = GetOpponnent(day, club);
                if (other < 0 || m_results[club][other].played)
                    continue;
                // Widened so that a late hour plus the play time cannot overflow an int. With hour
                // 1000 and play time 600 the match is due from 1601 on, not at 1600.
                if (static_cast<long long>(m_hours[club][other]) + playTime < now)
                    PrepareMatchForSimulate(club, other);
            }
        }
        if (m_resultsChanged)
            _OrderPlayers();
        // HasToSimulate compares this day with the real one, so storing it here stops it from
        // asking again until the day changes.
        m_day = GetRealLeagueDay();
        // State 2 keeps later checks from scanning for due matches. Pairs queued above still play,
        // since draining the queue does not depend on the state.
        if (HasFinishedLeague())
            m_state = 2;
    }
    m_checkDone = true;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        // Registered even when the queue is empty: the next Update then takes the empty-queue
        // branch, which unregisters the record and resolves the result returned below.
        clock->AddUpdatableObj(this);
        m_registered = true;
    }
    else
    {
        // Nothing would drive the queue: its pairs wait for a check with a clock.
        m_skipped.insert(m_skipped.end(), m_simQueue.begin(), m_simQueue.end());
        m_simQueue.clear();
        // The queue is empty now, so this closes the run at once and the returned result is
        // already resolved.
        PlayBotMatches();
    }
    return &m_checkResult;
}

void CLeagueData::PrepareMatchForSimulate(int home, int away)
{
    m_resultsChanged = true;
    // Two bots need no fetched team and get their score here. Another pair is queued only if it is
    // not waiting already, as the debug helper can also fill the queue.
    if (IsBot(home) && IsBot(away))
        SimulateBotMatch(home, away);
    else if (std::find(m_simQueue.begin(), m_simQueue.end(), std::make_pair(home, away)) == m_simQueue.end())
        m_simQueue.emplace_back(home, away);
}

void CLeagueData::SimulateBotMatch(int home, int away)
{
    CTeamData* homeTeam = CreateBotTeamData(TeamDefOf(m_players[home]), true);
    CTeamData* awayTeam = CreateBotTeamData(TeamDefOf(m_players[away]), true);
    m_botTeams.push_back(homeTeam);
    m_botTeams.push_back(awayTeam);
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    // The first draw is the score both sides share, the second the stronger side's goals, never
    // fewer than the first. With a 1 and b 3 a stronger home side wins 3-1, equal sides draw 1-1,
    // and b equal to a is a draw even for the stronger side. Without a randomizer it ends 0-0.
    const int a = randomizer != nullptr ? randomizer->RandomInteger(0, 3) : 0;
    const int b = randomizer != nullptr ? randomizer->RandomInteger(a, 4) : a;
    const int homeQuality = CTeamData::GetTeamQuality(homeTeam, false, false).GetTotal();
    const int awayQuality = CTeamData::GetTeamQuality(awayTeam, false, false).GetTotal();
    TResult result(a, a, true, true);
    if (homeQuality > awayQuality)
        result.homeGoals = b;
    else if (awayQuality > homeQuality)
        result.awayGoals = b;
    SetResult(home, away, result);
}

void CLeagueData::Update(float)
{
    // A pair is still waiting for a fetch or a simulation. The finish and skip paths clear the
    // flag, and the next Update then takes the following pair.
    if (m_simulating)
        return;
    PlayBotMatches();
}

void CLeagueData::PlayBotMatches()
{
    if (m_simQueue.empty())
    {
        // The pairs that failed this run are due again at the next check.
        if (m_registered)
        {
            if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
                clock->RemoveUpdatableObj(this);
            m_registered = false;
        }
        if (m_resultsChanged)
            _OrderPlayers();
        // Teams of the match still held by the match manager are spared here, because it goes on
        // using them for a frame.
        DeleteBotTeams(m_botTeams, false);
        m_homeTeam = m_awayTeam = nullptr;
        // The simulation plays with the player's real team, so its energy is put back once the run
        // is over.
        if (m_energySaved)
        {
            CGamePlayerData* player = LocalPlayer();
            if (CTeamData* own = player != nullptr ? player->GetSelectedTeam() : nullptr)
                own->RestoreEnergyState(m_savedEnergy);
            m_savedEnergy.clear();
            m_energySaved = false;
        }
        m_skipped.clear();
        // The queue, flags and saved energy of the run are settled before anyone waiting on the
        // result is told.
        if (m_checkResult.IsPending())
            m_checkResult.ResolveWithResult(true, m_resultsChanged);
        // Raised at the end of each run that leaves the league in state 2, so a further check of a
        // finished league raises it again.
        if (m_state == 2)
            m_sEvents.eOnFinished(this);
        return;
    }
    // Set before the fetch, because the fetch may fail at once and _SkipFrontPair then has to be
    // the last to write the flag.
    m_simulating = true;
    m_homeTeam = m_awayTeam = nullptr;
    _FetchSide(true);
}

// One side of the front pair: a bot waits for SimulateMatch, the player's club takes his team,
// another user's club is fetched (home first, the away side from its answer).
void CLeagueData::_FetchSide(bool home)
{
    // The pair stays at the front of the queue until it is finished or skipped, which is how the
    // later callbacks know which match they belong to.
    const std::pair<int, int> pair = m_simQueue.front();
    const int club = home ? pair.first : pair.second;
    CTeamData*& side = home ? m_homeTeam : m_awayTeam;
    if (IsBot(club))
    {
        side = nullptr;
        if (home)
            _FetchSide(false);
        else
            _SidesReady();
        return;
    }
    if (club == GetLocalPlayerIdx())
    {
        CGamePlayerData* player = LocalPlayer();
        side = player != nullptr ? player->GetSelectedTeam() : nullptr;
        if (side == nullptr)
        {
            _SkipFrontPair();
            return;
        }
        // Taken once per run: a second match would otherwise store the energy left over from the
        // first as the state to restore.
        if (home && !m_energySaved)
        {
            side->GetEnergyState(m_savedEnergy);
            m_energySaved = true;
        }
        if (home)
            _FetchSide(false);
        else
            _SidesReady();
        return;
    }
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    if (champs == nullptr)
    {
        _SkipFrontPair();
        return;
    }
    CChampionshipLookups::TTeamResult* fetch =
        champs->GetMPSharedTeam(m_players[club].userId, m_players[club].dataId, false);
    void (CLeagueData::*cb)(CVexaLatentObject*) =
        home ? &CLeagueData::OnGetLocalOpponentCB : &CLeagueData::OnGetVisitorOpponentCB;
    // A pending fetch is remembered together with its callback before the delegate is added, so
    // _Detach can unhook exactly that one if the run ends first.
    if (fetch->IsPending())
    {
        m_pWaiting = fetch;
        m_waitingCB = cb;
    }
    fetch->AddOnReadyDelegate(this, cb);
}

namespace
{
// The published team a fetch answered, or null.
CTeamData* FetchedTeam(CVexaLatentObject* latent)
{
    auto* fetch = static_cast<CChampionshipLookups::TTeamResult*>(latent);
    const CSharedTeamData* shared = fetch->IsSucceeded() ? fetch->GetResult() : nullptr;
    // The team still belongs to the shared data. It never enters m_botTeams, so this code does not
    // delete it; the cast only gives the simulation the non-const pointer it takes.
    return shared != nullptr ? const_cast<CTeamData*>(shared->GetTeam()) : nullptr;
}
} // namespace

void CLeagueData::OnGetLocalOpponentCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    m_homeTeam = FetchedTeam(latent);
    if (m_homeTeam == nullptr)
        _SkipFrontPair();
    else
        _FetchSide(false);
}

void CLeagueData::OnGetVisitorOpponentCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    m_awayTeam = FetchedTeam(latent);
    if (m_awayTeam == nullptr)
        _SkipFrontPair();
    else
        _SidesReady();
}

void CLeagueData::_SidesReady()
{
    SimulateMatch();
}

void CLeagueData::SimulateMatch()
{
    const std::pair<int, int> pair = m_simQueue.front();
    // Bots are created only now that both sides have been fetched, so a failed fetch leaves no bot
    // team behind.
    if (IsBot(pair.first))
    {
        m_homeTeam = CreateBotTeamData(TeamDefOf(m_players[pair.first]), true);
        m_botTeams.push_back(m_homeTeam);
    }
    if (IsBot(pair.second))
    {
        m_awayTeam = CreateBotTeamData(TeamDefOf(m_players[pair.second]), false);
        m_botTeams.push_back(m_awayTeam);
    }
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    CChampionshipMgrData* data = champs != nullptr ? champs->GetChampionshipMgrData() : nullptr;
    CMatchMgrData* matches = data != nullptr ? data->GetMatchMgrData() : nullptr;
    // Bots made just above are already in m_botTeams, so skipping the pair here does not leak
    // them.
    if (matches == nullptr || m_homeTeam == nullptr || m_awayTeam == nullptr)
    {
        _SkipFrontPair();
        return;
    }
    CMatchData::TMatchInitInfo info;
    info.localTeam = m_homeTeam;
    info.visitorTeam = m_awayTeam;
    // The match has to exist in the match data and be started before its uid can be made the
    // current league match; only then is it simulated.
    const SMatchUID uid = matches->InstanceNewMatch(info);
    matches->StartMatch(uid);
    champs->SetCurrentLeagueMatchUID(uid);
    CChampionship* league = champs->GetLeagueMgr().GetLeague();
    TVexaLatentResult<CMatch*>* simulated = champs->GetMatchMgr().SimulateMatch(m_homeTeam, m_awayTeam, league);
    if (simulated->IsPending())
    {
        m_pWaiting = simulated;
        m_waitingCB = &CLeagueData::OnSimulateMatchFinishedCB;
    }
    simulated->AddOnReadyDelegate(this, &CLeagueData::OnSimulateMatchFinishedCB);
}

void CLeagueData::OnSimulateMatchFinishedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    auto* simulated = static_cast<TVexaLatentResult<CMatch*>*>(latent);
    CMatch* match = simulated->IsSucceeded() ? simulated->GetResult() : nullptr;
    // _FinishSimulation reads the front of the queue, so it must not run on an empty one;
    // _SkipFrontPair copes with that.
    if (match == nullptr || m_simQueue.empty())
    {
        _SkipFrontPair();
        return;
    }
    _FinishSimulation(match);
}

void CLeagueData::_FinishSimulation(CMatch* match)
{
    const std::pair<int, int> pair = m_simQueue.front();
    SetResult(pair.first, pair.second, TResult(match->GetScore(true), match->GetScore(false), true, true));
    const int me = GetLocalPlayerIdx();
    // Read after SetResult, so the goals include this match when the player's club took part.
    if (CGamePlayerData* player = me >= 0 ? LocalPlayer() : nullptr)
        player->SetCurrentLeagueGoals(m_players[me].goalsFor);
    // The match quests count it for the player's club, home or away; other clubs' matches
    // change nothing.
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckLeagueMatchSimulated(match);
    // The label the match-end screen reports a league match with.
    SGameMetricDataMatchFinished record(CChampionshipDef::GetTypeLabel(CChampionshipDef::eTypeLeague),
                                        CMatchDef::GetPlayModeLabel(CMatchDef::ePlayModeSimulate));
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->Signal(record);
    // The pair leaves the queue only after its result is stored; clearing the flag lets the next
    // Update go on.
    m_simQueue.pop_front();
    m_simulating = false;
}

void CLeagueData::_SkipFrontPair()
{
    if (!m_simQueue.empty())
    {
        const std::pair<int, int> pair = m_simQueue.front();
        VexaLogger("WARN", "CLeagueData: match %d-%d of league %s not simulated; due again at the next check",
                   pair.first, pair.second, m_id.c_str());
        // No result is stored for the pair, so its table cell stays unplayed and the next check
        // finds it due again.
        m_skipped.push_back(pair);
        m_simQueue.pop_front();
    }
    m_simulating = false;
}

void CLeagueData::_Detach()
{
    // The delegate is removed with the same callback it was added with, hence the stored
    // m_waitingCB.
    if (m_pWaiting != nullptr && m_waitingCB != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, m_waitingCB);
    m_pWaiting = nullptr;
    m_waitingCB = nullptr;
}

void CLeagueData::_EndRun()
{
    // The destructor runs this. Waiting callbacks and the clock must let go of the record first,
    // or they would call into a dead object; a check still pending is then resolved as failed.
    _Detach();
    if (m_registered)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveUpdatableObj(this);
        m_registered = false;
    }
    DeleteBotTeams(m_botTeams, true);
    m_homeTeam = m_awayTeam = nullptr;
    m_simQueue.clear();
    m_skipped.clear();
    m_simulating = false;
    if (m_checkResult.IsPending())
        m_checkResult.ResolveWithResult(false, false, -1);
}

float CLeagueData::GetAssistanceMod() const
{
    const int me = GetLocalPlayerIdx();
    const int other = me >= 0 ? GetOpponnent(GetRealLeagueDay(), me) : -1;
    const int m = GetPlayerPosition(me);
    const int o = GetPlayerPosition(other);
    const int last = GetNumPlayers() - 1;
    int s = 0;
    // Positions count from 0 at the top. A match with the leader adds one, with the last club
    // takes one, neighbours add one, and a gap of four or more adds one if the player is above and
    // takes one if below. Positions 1 and 5 among six clubs give -1 for the last place and +1 for
    // the gap, so 0.
    if (m == 0 || o == 0)
        s = 1;
    if (m == last || o == last)
        s -= 1;
    if (std::abs(m - o) == 1)
        s += 1;
    if (m - o <= -4)
        s += 1;
    if (m - o >= 4)
        s -= 1;
    int low = 0;
    int high = 0;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* playerDef = content != nullptr ? content->GetPlayerDef() : nullptr;
    const CLeagueDef* def = GetLeagueDef();
    if (playerDef != nullptr && def != nullptr)
    {
        // The first entry for this league type decides. Without one both percentages stay 0, and
        // so does the factor.
        for (const auto& factor : playerDef->aforoReward.qualityDiffFactors)
        {
            if (factor.leagueTypeA == def->GetLeagueType())
            {
                low = factor.minPercent;
                high = factor.maxPercent;
                break;
            }
        }
    }
    if (s > 0)
        return static_cast<float>(high) / 100.0f;
    if (s < 0)
        return static_cast<float>(low) / 100.0f;
    // The mean of the two percentages as a fraction: 60 and 90 give 0.75.
    return static_cast<float>(low + high) / 200.0f;
}
