/*
 * Runs the player's league as chains of commands: an entry point raises its serving flag and
 * starts a command, and the callbacks start the next one or end the chain in ResolveLResults,
 * which answers the flagged entries. A start tries the league named on the blackboard, then a
 * search for a created league, then an open search, and creates a league if that fails. When a
 * match ends, its pay is worked out before the finished event and sent with the result. The
 * manager binds the league to the current record, and its tick reports a match whose time ran out.
 */
#include "logic/LeagueMgr.h"

#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "data/ChampionshipMgrData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdLeague.h"
#include "logic/match/Match.h"
#include "system/GlobalConfig.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

TVexaEvent<void> CLeagueMgr::m_sEvents;

namespace
{
// A failed join searches again this many times before the start gives up.
const int kMaxJoinTries = 5;

CGamePlayerData* Player()
{
    return GameCmd::Player();
}

// A missing team counts as quality 0, which then wins the min() in _MatchPay.
int Quality(const CTeamData* team)
{
    return team != nullptr ? CTeamData::GetTeamQuality(team, false, false).GetTotal() : 0;
}
} // namespace

// --- CLeague ---

CLeague::~CLeague()
{
    // The command manager is asked first whether it still holds each result, because the stored
    // pointer may be touched only while it does. The delegates have to go before this object does,
    // or a late answer would call into a destroyed league.
    for (const auto& wait : m_waiting)
    {
        const CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
        if (commands != nullptr && commands->HoldsResult(wait.first))
            wait.first->RemoveOnReadyDelegate(this, wait.second);
    }
    m_waiting.clear();
    // Whoever still waits on an entry point hears a failure instead of waiting on a result that is
    // about to vanish.
    for (CVexaLatentResult& result : m_results)
        if (result.IsPending())
            result.Resolve(false, -1);
}

void CLeague::End()
{
    // The chains outlive a new league record: only the championship's life ends here.
    CChampionship::End();
}

CLeagueData* CLeague::GetLeagueData() const
{
    return dynamic_cast<CLeagueData*>(GetChampionshipData());
}

// Without a command manager the callback is hung on a failed result, so the chain takes its
// ordinary failure path and needs no separate handling.
template <class TCmd> void CLeague::_Run(const CGameCommand::TInitInfoBase& info, TCallback cb)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CVexaLatentObject* result =
        commands != nullptr ? commands->RunCommand<TCmd>(info) : CVexaLatentResult::FailedResult(-1);
    // Only a pending result is listed. One that is already answered needs no detaching later, and
    // an entry for it would be a pointer that nothing watches.
    if (result->IsPending())
        m_waiting.emplace_back(result, cb);
    result->AddOnReadyDelegate(this, cb);
}

// Each command callback calls this first, before it starts another command, so m_waiting holds
// just the results still out. A result that was never listed is simply not found.
void CLeague::_Took(CVexaLatentObject* latent)
{
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [latent](const auto& w) { return w.first == latent; }),
                    m_waiting.end());
}

// The serving flags are one set for the whole league, not one per chain: whichever chain ends
// first answers all entries flagged at that moment. Some successes pass -1 as their error too, so
// callers must read the success flag and not the code.
void CLeague::ResolveLResults(bool success, int error)
{
    for (int entry = 0; entry < eNumEntries; ++entry)
    {
        if (!m_serving[entry])
            continue;
        // Lowered before Resolve, which may run listeners: a flag raised again for this entry from
        // inside a listener is then not wiped.
        m_serving[entry] = false;
        if (m_results[entry].IsPending())
            m_results[entry].Resolve(success, error);
    }
}

void CLeague::_ResolveNextUpdate(EEntry entry)
{
    m_idle[entry] = true;
    // With no time manager no update can be counted on, so the update is run by hand and the
    // caller receives a result that is already answered.
    if (CGameTimeMgr::GetInstance() == nullptr)
    {
        Update(0.0f);
        return;
    }
    EnableUpdate(true);
}

// One pass answers all idle entries with success and error 0, then updates are switched off until
// _ResolveNextUpdate or Rebind asks for them again.
void CLeague::Update(float)
{
    for (int entry = 0; entry < eNumEntries; ++entry)
    {
        if (!m_idle[entry])
            continue;
        m_idle[entry] = false;
        if (m_results[entry].IsPending())
            m_results[entry].Resolve(true, 0);
    }
    EnableUpdate(false);
}

// Only the definition and data are replaced here; the waiting list, serving flags and join count
// stay. If an entry still waits for its update, updates are requested again after Init, or its
// result could stay pending.
void CLeague::Rebind(const CGameObjectDef* def, CGameObjectData* data)
{
    Init(TInitInfoBase(def, data));
    for (bool idle : m_idle)
        if (idle)
            EnableUpdate(true);
}

// True only when the blackboard names a league that the local record does not hold yet. With "A"
// on the board, a missing record or one with id "B" gives true, while a record with id "A" gives
// false, since there is nothing to fetch.
bool CLeague::IsAlreadyInLeague() const
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    if (board == nullptr || board->GetLeagueId().empty())
        return false;
    const CLeagueData* league = GetLeagueData();
    return league == nullptr || !league->IsInitialised() || league->GetId() != board->GetLeagueId();
}

// --- Entering a league ---

CVexaLatentObject* CLeague::StartNewLeague()
{
    // A second call while the first is pending gets a separate failed result, and the running one
    // is left untouched.
    if (m_results[eEntryStart].IsPending())
        return CVexaLatentResult::FailedResult(-1);
    // The same result object is handed out each time, so it is ended and initialised again before
    // reuse. A pointer kept from an earlier call therefore shows the new run.
    m_results[eEntryStart].End();
    m_results[eEntryStart].Init();
    m_joinTries = 0;
    const CGamePlayerData* player = Player();
    // Only league state 0 may start a league. In other states, or without a player, the call
    // counts as a success that had nothing to do.
    if (player == nullptr || player->GetLeagueState() != 0)
    {
        _ResolveNextUpdate(eEntryStart);
        return &m_results[eEntryStart];
    }
    // Flagged before the first command runs, because a chain that ends at once would otherwise
    // find no entry to answer.
    _Served(eEntryStart);
    if (IsAlreadyInLeague())
        UpdateLeagueFromBB();
    else
        SearchCreatedLeague();
    return &m_results[eEntryStart];
}

void CLeague::UpdateLeagueFromBB()
{
    _Run<CGameCmdUpdateLeagueFromBB>(CGameCommand::TInitInfoBase(), &CLeague::OnUpdateLeague);
}

// Failing to fetch the league named on the blackboard is not final: the chain goes on as if none
// had been named.
void CLeague::OnUpdateLeague(CVexaLatentObject* latent)
{
    _Took(latent);
    if (latent->IsSucceeded())
        ResolveLResults(true, -1);
    else
        SearchCreatedLeague();
}

void CLeague::SearchCreatedLeague()
{
    CGameCmdSearchLeague::TInitInfo info;
    info.created = true;
    _Run<CGameCmdSearchLeague>(info, &CLeague::OnSearchCreatedLeagueCB);
}

void CLeague::OnSearchCreatedLeagueCB(CVexaLatentObject* latent)
{
    _Took(latent);
    if (latent->IsSucceeded())
        ResolveLResults(true, -1);
    else
        SearchLeagues();
}

void CLeague::SearchLeagues()
{
    _Run<CGameCmdSearchLeague>(CGameCmdSearchLeague::TInitInfo(), &CLeague::OnSearchLeagueCB);
}

// A failed search is read as "no league to join", whatever its error code, and leads to creating
// one.
void CLeague::OnSearchLeagueCB(CVexaLatentObject* latent)
{
    _Took(latent);
    if (latent->IsSucceeded())
        JoinToLeague();
    else
        CreateLeague();
}

void CLeague::JoinToLeague()
{
    CGameCommand::TInitInfoBase info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    // Asked first: a refused join runs no command.
    std::unique_ptr<CGameCmdJoinLeague> probe(CGameCommand::CreateAndInit<CGameCmdJoinLeague>(info));
    // A refusal ends the chain with -1 at once; it neither counts as a try nor searches again.
    if (!probe->CanExecute())
    {
        ResolveLResults(false, -1);
        return;
    }
    _Run<CGameCmdJoinLeague>(info, &CLeague::OnJoinLeagueCB);
}

void CLeague::OnJoinLeagueCB(CVexaLatentObject* latent)
{
    _Took(latent);
    if (!latent->IsSucceeded())
    {
        // Failures one to four go back to the open search, and the fifth ends the chain with its
        // own error code. A repeated search that fails leads to CreateLeague, so a chain may end
        // there before the tries are used up.
        if (++m_joinTries >= kMaxJoinTries)
        {
            ResolveLResults(false, latent->GetErrorCode());
            return;
        }
        SearchLeagues();
        return;
    }
    // After a successful join, a held league in state 1 still needs the start command, and the
    // entries are answered only when that one ends. In any other state the join itself is the end
    // of the chain.
    const CLeagueData* league = CGameCmdLeagueBase::HeldLeague();
    if (league != nullptr && league->GetState() == 1)
        StartLeague();
    else
        ResolveLResults(true, -1);
}

void CLeague::CreateLeague()
{
    CGameCommand::TInitInfoBase info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    _Run<CGameCmdCreateLeague>(info, &CLeague::OnChainEndCB);
}

void CLeague::StartLeague()
{
    _Run<CGameCmdStartLeague>(CGameCommand::TInitInfoBase(), &CLeague::OnChainEndCB);
}

void CLeague::CheckSimulate()
{
    _Run<CGameCmdCheckSimulateLeague>(CGameCommand::TInitInfoBase(), &CLeague::OnChainEndCB);
}

// Shared end of the create, start, simulate and exit commands: the outcome of the last command
// becomes the outcome of the entry.
void CLeague::OnChainEndCB(CVexaLatentObject* latent)
{
    _Took(latent);
    ResolveLResults(latent->IsSucceeded(), latent->IsSucceeded() ? -1 : latent->GetErrorCode());
}

// --- Keeping the league up to date ---

CVexaLatentObject* CLeague::CheckState()
{
    if (m_results[eEntryState].IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_results[eEntryState].End();
    m_results[eEntryState].Init();
    const CLeagueData* league = GetLeagueData();
    const CGamePlayerData* player = Player();
    // With no league record or player there is nothing to bring up to date, and the result comes
    // back already succeeded. The other cases without work answer on the next update.
    if (league == nullptr || !league->IsInitialised() || player == nullptr)
    {
        m_results[eEntryState].Resolve(true, 0);
        return &m_results[eEntryState];
    }
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const bool inside = data != nullptr && league->IsPlayerInsideLeague(data->GetMainDataID());
    // Membership is tested before the league's own state, because starting or simulating makes
    // sense only for a member. A league in state 0 is started from its start time on: with start
    // 1000, a check at 999 does nothing and one at 1000 starts it.
    if (player->GetLeagueState() == 1)
    {
        if (!inside)
        {
            // The flag stays up through the reset and the search for a new league that follows, so
            // the caller waits for the whole of it.
            _Served(eEntryState);
            ResetLeague();
        }
        else if (league->GetState() == 0 && CDataServices::Now() >= league->GetStart())
        {
            _Served(eEntryState);
            StartLeague();
        }
        else if (league->GetState() == 1)
        {
            _Served(eEntryState);
            CheckSimulate();
        }
        else
            _ResolveNextUpdate(eEntryState);
    }
    else if (player->GetLeagueState() == 2 && inside)
    {
        _Served(eEntryState);
        CGameCommand::TInitInfoBase info;
        info.saveMode = CGameCommand::eSaveNowForceServer;
        info.lockInput = true;
        _Run<CGameCmdExitLeague>(info, &CLeague::OnChainEndCB);
    }
    else
        _ResolveNextUpdate(eEntryState);
    return &m_results[eEntryState];
}

void CLeague::ResetLeague()
{
    _Run<CGameCmdResetLeague>(CGameCommand::TInitInfoBase(), &CLeague::OnResetLeagueCB);
}

void CLeague::OnResetLeagueCB(CVexaLatentObject* latent)
{
    _Took(latent);
    if (!latent->IsSucceeded())
    {
        ResolveLResults(false, latent->GetErrorCode());
        return;
    }
    // Into a new league; the chain goes on answering the entries it serves.
    m_joinTries = 0;
    // The same first step as in StartNewLeague, taken without its test of the player's league
    // state.
    if (IsAlreadyInLeague())
        UpdateLeagueFromBB();
    else
        SearchCreatedLeague();
}

// --- Leaving ---

CVexaLatentObject* CLeague::ExitLeague()
{
    // The player's league state is not looked at here: a call that finds no exit pending always
    // runs the exit command.
    if (m_results[eEntryExit].IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_results[eEntryExit].End();
    m_results[eEntryExit].Init();
    _Served(eEntryExit);
    CGameCommand::TInitInfoBase info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    info.lockInput = true;
    _Run<CGameCmdExitLeague>(info, &CLeague::OnChainEndCB);
    return &m_results[eEntryExit];
}

// --- Matches ---

void CLeague::SendResult(const CLeagueData::TResult& result, const SLeagueMatchPay* pay)
{
    CGameCmdSendResult::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    info.result = result;
    if (pay != nullptr)
    {
        info.pays = true;
        info.pay = *pay;
    }
    // Nobody waits for this command, so a failure does not come back to the league, and without a
    // command manager nothing is sent. The pay is copied into the command's info above, so the
    // caller's pointer need only last for this call.
    if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
        commands->RunCommand<CGameCmdSendResult>(info);
}

// Rounding is upwards for losses as well: 1.5 x 5 = 7.5 gives 8, while 1.5 x -5 = -7.5 gives -7.
int CLeague::MatchPrestige(float modifier, int change)
{
    return CeilTimesDecimal(change, modifier);
}

int CLeague::ResultCode(int homeGoals, int awayGoals)
{
    return homeGoals > awayGoals ? 2 : homeGoals == awayGoals ? 1 : 0;
}

// Read from the home side: 1-3 has code 0 and earns the lose points. Without a definition a result
// is worth 0 points.
int CLeague::MatchLeaguePoints(const CLeagueDef* def, int homeGoals, int awayGoals)
{
    if (def == nullptr)
        return 0;
    const int code = ResultCode(homeGoals, awayGoals);
    return code == 2 ? def->GetWinPoints() : code == 1 ? def->GetDrawPoints() : def->GetLosePoints();
}

// Fills two records: pay, which travels with the result command, and the copy kept for the result
// screen. Only a missing player prevents payment; without a league definition the coins are worked
// out with a value of 0 and the points are 0.
bool CLeague::_MatchPay(const CMatch& match, SLeagueMatchPay& pay)
{
    const CLeagueData* league = GetLeagueData();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    const CGamePlayerData* player = Player();
    if (player == nullptr)
    {
        VexaLogger("WARN", "CLeague: no player to pay the match");
        return false;
    }
    const int home = match.GetScore(true);
    const int away = match.GetScore(false);
    pay.coins = CoinsForAttendance(GetMatAssistance(), def != nullptr ? def->GetMTValue() : 0.0f);
    pay.leaguePoints = MatchLeaguePoints(def, home, away);
    // The command scales the prestige change by the win run's modifier itself.
    pay.prestigeBase = match.GetMatchResult().prestige;
    // The weaker of the two teams sets the quality used for the anger and for the members lost.
    pay.angerQuality = std::min(Quality(GetLocalTeam()), Quality(GetVisitorTeam()));
    pay.result = ResultCode(home, away);
    SMatchPay shown;
    shown.given = true;
    shown.coins = pay.coins;
    shown.leaguePoints = pay.leaguePoints;
    shown.result = pay.result;
    // The shown figure is scaled here while pay keeps the unscaled base; sending the scaled one
    // would apply the modifier twice.
    shown.prestige = MatchPrestige(player->GetStrikePrestigeMod(), pay.prestigeBase);
    // Read before the pay adds the anger they come from.
    shown.membersLost = player->CheckMembersLost(shown.prestige, pay.angerQuality);
    SetMatchPay(shown);
    return true;
}

void CLeague::SetMatchData(const TChampionshipPlayerInfo& home, const TChampionshipPlayerInfo& away)
{
    SetLocalSide(home.team, home.profile);
    SetVisitorSide(away.team, away.profile);
}

void CLeague::OnMatchFinishedEventCB(CMatch* match)
{
    // The pay is decided before anyone hears of the end, and given with the result once the
    // league holds it, with the next day, in one save: a kill leaves the whole match or none of
    // it (the result screen only shows the pay).
    SLeagueMatchPay pay;
    // If the pay cannot be worked out, the result is still sent, without pay. A null match reaches
    // only the base class.
    const bool pays = match != nullptr && _MatchPay(*match, pay);
    CChampionship::OnMatchFinishedEventCB(match);
    if (match != nullptr)
        SendResult(CLeagueData::TResult(match->GetScore(true), match->GetScore(false), true, false),
                   pays ? &pay : nullptr);
}

// --- CLeagueMgr ---

CLeagueMgr* CLeagueMgr::GetInstance()
{
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    return champs != nullptr ? &champs->GetLeagueMgr() : nullptr;
}

CLeagueMgr::~CLeagueMgr()
{
    CLeagueMgr::End();
}

bool CLeagueMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // An info of another type leaves m_champs null. The league is then bound without a record and
    // Tick returns at once.
    const auto* own = dynamic_cast<const TLInitInfo*>(&info);
    m_champs = own != nullptr ? own->champs : nullptr;
    // Must follow the assignment of m_champs, through which the record is found.
    BindLeagueData();
    EnableTick(true);
    // No real day is -1, so the first day can be reported as well.
    m_lastNotifiedDay = -1;
    m_matchInProgress = false;
    m_finishedLink.Link(CChampionship::m_sEvents.eOnMatchFinished, this, &CLeagueMgr::OnMatchFinished);
    return true;
}

// An initialised record brings its own definition. Otherwise the league gets the definition named
// by the player's data and no record, so GetLeagueData gives null until a later call binds one.
void CLeagueMgr::BindLeagueData()
{
    const CChampionshipMgrData* data = m_champs != nullptr ? m_champs->GetChampionshipMgrData() : nullptr;
    CLeagueData* league = data != nullptr ? data->GetLeagueData() : nullptr;
    if (league != nullptr && league->IsInitialised())
    {
        m_league.Rebind(league->GetLeagueDef(), league);
        return;
    }
    const CGamePlayerData* player = Player();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CLeagueDef* def =
        player != nullptr && content != nullptr ? content->GetLeagueDefById(player->GetLeagueDefID()) : nullptr;
    m_league.Rebind(def, nullptr);
}

void CLeagueMgr::End()
{
    // Unlinked first, so that no finished match reaches a manager whose league is being ended.
    m_finishedLink.Unlink();
    m_league.End();
    CGameObject::End();
}

void CLeagueMgr::Tick()
{
    if (m_champs == nullptr || !m_champs->IsPlayerInsideLeague())
        return;
    const CLeagueData* league = GetLeagueData();
    const int me = league != nullptr ? league->GetLocalPlayerIdx() : -1;
    if (me < 0)
        return;
    // Two day counts are in use: the real league day picks the opponent, while the record's GetDay
    // marks which day has been reported.
    const int day = league->GetRealLeagueDay();
    const int other = league->GetOpponnent(day, me);
    if (other < 0 || m_matchInProgress)
        return;
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const int playTime = config != nullptr ? config->GetGameSettings().m_league_playTime
                                           : CGlobalConfig::SGameSettings().m_league_playTime;
    const long long hour = league->GetMatchHour(me, other);
    // Time is up once hour + playTime has been reached: with hour 1000 and playTime 300, the sum
    // is 1 at 1299 and nothing happens, and 0 at 1300, which raises the event. The day test keeps
    // later ticks from raising it again.
    if (!league->GetResult(me, other).played && hour + playTime - CDataServices::Now() < 1 &&
        league->GetDay() != m_lastNotifiedDay)
    {
        // Noted before the event is raised, so a listener that leads back here does not cause a
        // second report.
        m_lastNotifiedDay = league->GetDay();
        m_sEvents();
    }
}

void CLeagueMgr::OnMatchFinished(CChampionship* championship)
{
    // The event is shared by all championships, so a match finished in one of another type must
    // not clear the flag of a league match.
    const CChampionshipDef* def = championship != nullptr ? championship->GetChampionshipDef() : nullptr;
    if (def != nullptr && def->GetType() == CChampionshipDef::eTypeLeague)
        m_matchInProgress = false;
}
