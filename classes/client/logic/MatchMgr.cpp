/*
 * Takes one current match through prepare, start and resolve, and also simulates unplayed league
 * matches and runs strategy tests. Each operation has its own reusable latent result: _Arm refuses
 * a second call while one is pending, and a command's answer continues the work in a callback.
 * Preparing must come before starting, since the start uses the match and record that preparing
 * left behind. A finished simulated or test match is only marked in its event and ended by the
 * next Update, which also watches the deadline and switches itself off when nothing is left.
 */
#include "logic/MatchMgr.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/MatchDefs.h"
#include "content/TeamDefs.h"
#include "data/DataServices.h"
#include "data/MatchMgrData.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdMatch.h"
#include "logic/match/Match.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

// The manager in force, or null. A new one remembers the one it replaces and puts it back when
// destroyed.
CMatchMgr* CMatchMgr::ms_instance = nullptr;

namespace
{
// Strategy types run from 0 to 4, so the tests cover 5 x 5 = 25 pairs.
const int kStrategyTypes = 5;

int ChampionshipType(const CChampionship* championship)
{
    const CChampionshipDef* def = championship != nullptr ? championship->GetChampionshipDef() : nullptr;
    return def != nullptr ? def->GetType() : -1;
}

// Gives null for a null latent, for one that is not a command result and for one that carries no
// result, so callers have a single case to test.
const CGameCommand::TCmdResultBase* CommandResultOf(CVexaLatentObject* latent)
{
    auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
    return result != nullptr ? result->GetResult() : nullptr;
}
} // namespace

// m_previous has to be read in the initialiser list, before the body overwrites ms_instance.
CMatchMgr::CMatchMgr() : m_previous(ms_instance)
{
    ms_instance = this;
}

CMatchMgr::~CMatchMgr()
{
    CMatchMgr::End();
    _DestroyTestMatches();
    m_eOnMatchTimedOut.Clear();
    // Only the manager in force hands the pointer back; destroying an older one leaves the newer
    // in place.
    if (ms_instance == this)
        ms_instance = m_previous;
}

bool CMatchMgr::Init(const TInitInfoBase& info)
{
    // A repeated Init first drops the matches, links and results of the earlier run.
    End();
    if (!CGameObject::Init(info))
        return false;
    m_currentMatch = nullptr;
    m_currentTestMatch = nullptr;
    m_prepareFlag = false;
    return true;
}

void CMatchMgr::End()
{
    // The delegates go first, so that no command answered later calls back into an ended manager.
    // The list holds only results still pending, because _Answered takes each one out when its
    // callback runs.
    for (CVexaLatentObject* result : m_awaiting)
        result->RemoveOnReadyDelegatesOf(this);
    m_awaiting.clear();
    // Both links are cut before the matches they listen to are deleted.
    m_simulatedLink.Unlink();
    m_testLink.Unlink();
    _DestroyCurrentMatch();
    _DestroyTestMatches();
    m_watchDeadline = false;
    m_testsStopped = false;
    m_championship = nullptr;
    m_prepareResult.End();
    m_startResult.End();
    m_resolveResult.End();
    m_simulateResult.End();
    m_simTestResult.End();
    CGameObject::End();
}

CMatchMgrData* CMatchMgr::GetMatchMgrData() const
{
    return dynamic_cast<CMatchMgrData*>(GetData());
}

bool CMatchMgr::IsMatchRunning() const
{
    return m_currentMatch != nullptr && m_currentMatch->IsRunning();
}

// False means that an earlier call is still pending, and the caller must then return a failed
// result instead of the member. Otherwise the member is cleared and made pending again, so the
// outcome of the previous call is gone from here on.
bool CMatchMgr::_Arm(CVexaLatentObject& result)
{
    if (result.IsPending())
        return false;
    result.End();
    return result.Init();
}

void CMatchMgr::_Await(CVexaLatentObject* result, void (CMatchMgr::*fn)(CVexaLatentObject*))
{
    // An already answered result is not listed: End walks this list and calls into each entry, so
    // it must hold nothing that is finished.
    if (result->IsPending())
        m_awaiting.push_back(result);
    result->AddOnReadyDelegate(this, fn);
}

void CMatchMgr::_Answered(CVexaLatentObject* result)
{
    m_awaiting.erase(std::remove(m_awaiting.begin(), m_awaiting.end(), result), m_awaiting.end());
}

// --- Prepare ---

TVexaLatentResult<CMatch*>* CMatchMgr::PrepareNewMatch(CChampionship* championship, bool strategyRevealed)
{
    if (!_Arm(m_prepareResult))
        return TVexaLatentResult<CMatch*>::FailedResult(-1);
    // Kept in members because the match is created only in OnPrepareMatch, which may run later,
    // from the command's callback.
    m_prepareFlag = strategyRevealed;
    m_championship = championship;
    // A league match needs no prepare command: its UID is already known to the championship
    // manager, and the match is created within this call. For other championships the command
    // supplies the UID.
    if (ChampionshipType(championship) == CChampionshipDef::eTypeLeague)
    {
        const CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
        OnPrepareMatch(champs != nullptr ? champs->GetCurrentLeagueMatchUID() : SMatchUID());
        return &m_prepareResult;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || championship == nullptr)
    {
        VexaLogger("ERROR", "CMatchMgr::PrepareNewMatch: no command manager or no championship");
        m_prepareResult.ResolveWithResult(false, nullptr, -1);
        return &m_prepareResult;
    }
    CGameCmdPrepareMatch::TInitInfo info;
    // Preparing asks for no save; the start command asks for one, forced to the server.
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    // -1 tells the command that this side has no team.
    info.rivalTeamDataId = championship->GetVisitorTeam() != nullptr ? championship->GetVisitorTeam()->GetDataID() : -1;
    info.teamDataId = championship->GetLocalTeam() != nullptr ? championship->GetLocalTeam()->GetDataID() : -1;
    _Await(commands->RunCommand<CGameCmdPrepareMatch>(info), &CMatchMgr::OnPrepareCommandCB);
    return &m_prepareResult;
}

void CMatchMgr::OnPrepareCommandCB(CVexaLatentObject* latent)
{
    _Answered(latent);
    // SimulateMatch may have answered the prepare while its command was out. The late answer is
    // then dropped, or it would replace the simulated match.
    if (!m_prepareResult.IsPending())
        return;
    const auto* result = dynamic_cast<const CGameCmdPrepareMatch::TCmdResult*>(CommandResultOf(latent));
    if (latent == nullptr || !latent->IsSucceeded() || result == nullptr)
    {
        // A failure never carries code 0: a command that succeeded but brought no usable result is
        // reported as -1.
        const int code = latent != nullptr && latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1;
        VexaLogger("WARN", "CMatchMgr:: the match could not be prepared (%d)", code);
        m_prepareResult.ResolveWithResult(false, nullptr, code);
        return;
    }
    OnPrepareMatch(result->matchUID);
}

// Common end of both ways to prepare and of SimulateMatch. Each path answers m_prepareResult, so
// it has to be armed before the call.
void CMatchMgr::OnPrepareMatch(const SMatchUID& uid)
{
    const CMatchMgrData* matches = GetMatchMgrData();
    // Looked up before the current match is destroyed, so an unknown UID fails and leaves that
    // match as it was.
    CMatchData* record = matches != nullptr ? matches->FindPendingMatch(uid) : nullptr;
    if (record == nullptr)
    {
        VexaLogger("ERROR", "CMatchMgr:: no pending match %s to prepare", uid.ToString().c_str());
        m_prepareResult.ResolveWithResult(false, nullptr, -1);
        return;
    }
    // The manager holds one current match. Pointers to the old one, including those handed out by
    // earlier results, end here.
    _DestroyCurrentMatch();
    const std::string home = m_championship != nullptr ? m_championship->GetLocalProfile().teamName : std::string();
    const std::string rival = m_championship != nullptr ? m_championship->GetVisitorProfile().teamName : std::string();
    CMatch::TInitInfo info(dynamic_cast<const CMatchDef*>(record->GetDef()), record, m_championship, home, rival);
    info.strategyRevealed = m_prepareFlag;
    m_currentMatch = CGameObject::CreateAndInit<CMatch>(info);
    if (m_currentMatch == nullptr)
    {
        m_prepareResult.ResolveWithResult(false, nullptr, -1);
        return;
    }
    m_prepareResult.ResolveWithResult(true, m_currentMatch);
}

// --- Start ---

TVexaLatentResult<CMatch*>* CMatchMgr::StartMatch(Match::EMatchType matchType)
{
    if (!_Arm(m_startResult))
        return TVexaLatentResult<CMatch*>::FailedResult(-1);
    // Kept for OnStartCommandCB: the match itself starts only after the command has succeeded.
    m_matchType = matchType;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CMatchData* record = m_currentMatch != nullptr ? dynamic_cast<const CMatchData*>(m_currentMatch->GetData()) : nullptr;
    if (commands == nullptr || record == nullptr)
    {
        VexaLogger("ERROR", "CMatchMgr::StartMatch: no prepared match or no command manager");
        m_startResult.ResolveWithResult(false, nullptr, -1);
        return &m_startResult;
    }
    CGameCmdStartMatch::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    info.lockInput = false;
    info.matchUID = record->GetMatchUID();
    // This is the type of the championship, -1 without one, and not the match type passed to
    // StartMatch.
    info.matchType = ChampionshipType(m_championship);
    _Await(commands->RunCommand<CGameCmdStartMatch>(info), &CMatchMgr::OnStartCommandCB);
    return &m_startResult;
}

void CMatchMgr::OnStartCommandCB(CVexaLatentObject* latent)
{
    _Answered(latent);
    if (!m_startResult.IsPending())
        return;
    // The match is tested again because it can have been destroyed while the command was out.
    if (latent == nullptr || !latent->IsSucceeded() || m_currentMatch == nullptr)
    {
        const int code = latent != nullptr && latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1;
        VexaLogger("WARN", "CMatchMgr:: the match could not be started (%d)", code);
        m_startResult.ResolveWithResult(false, nullptr, code);
        return;
    }
    // The time limit counts from the command's answer and not from the call, so a slow answer
    // costs the player no time.
    m_deadline = CDataServices::Now() + kMatchTimeLimit;
    m_watchDeadline = true;
    // The deadline is checked only in Update, which switches itself off when idle.
    EnableUpdate(true);
    m_currentMatch->StartMatch(m_matchType);
    m_startResult.ResolveWithResult(true, m_currentMatch);
}

// Zero or negative once the deadline has passed. The value has meaning only after a match has
// started, as nothing here checks for one.
int CMatchMgr::GetCurrentMatchTimeToEnd() const
{
    return m_deadline - CDataServices::Now();
}

// --- Resolve ---

CVexaLatentResult* CMatchMgr::ResolveMatch()
{
    // The result comes back already answered, and with success even when there is no match. The
    // match is ended but not deleted, so it can still be read until another is prepared or
    // simulated or the manager ends.
    if (!_Arm(m_resolveResult))
        return CVexaLatentResult::FailedResult(-1);
    m_watchDeadline = false;
    if (m_currentMatch != nullptr)
        m_currentMatch->End();
    m_resolveResult.Resolve(true);
    return &m_resolveResult;
}

// --- Per frame ---

void CMatchMgr::Update(float)
{
    // The pointer is cleared before End is called, so anything End sets off no longer finds the
    // match waiting to be ended.
    if (m_simulatedToEnd != nullptr)
    {
        CMatch* match = m_simulatedToEnd;
        m_simulatedToEnd = nullptr;
        match->End();
    }
    if (m_testMatchDone)
        _EndFinishedTestMatch();
    // A running tutorial only holds the event back; the deadline does not move. If it passes
    // meanwhile, the event comes on the first update after the tutorial, provided the match still
    // runs. Lowering the flag first makes it a single event per start.
    if (m_watchDeadline && m_currentMatch != nullptr && m_currentMatch->IsRunning() &&
        !CMatch::IsTutorialRunning() && GetCurrentMatchTimeToEnd() <= 0)
    {
        m_watchDeadline = false;
        m_eOnMatchTimedOut(m_currentMatch);
    }
    // Updates stop only when nothing needs them: no deadline, no simulated match to end, and no
    // test match finished or under way.
    if (!m_watchDeadline && m_simulatedToEnd == nullptr && !m_testMatchDone && m_currentTestMatch == nullptr)
        EnableUpdate(false);
}

// --- Simulation of a league match the player did not play ---

TVexaLatentResult<CMatch*>* CMatchMgr::SimulateMatch(CTeamData*, CTeamData*, CChampionship* championship)
{
    if (!_Arm(m_simulateResult))
        return TVexaLatentResult<CMatch*>::FailedResult(-1);
    // The match that the deadline belonged to is about to be replaced.
    m_watchDeadline = false;
    // A prepare still out is answered before its result is taken over.
    if (m_prepareResult.IsPending())
        m_prepareResult.ResolveWithResult(false, nullptr, -1);
    // Armed again because OnPrepareMatch answers this result, although here only the match it
    // creates is of interest.
    _Arm(m_prepareResult);
    m_championship = championship;
    // Destroyed here as well, since OnPrepareMatch leaves the old match in place when it finds no
    // record. A null match afterwards therefore means that preparing failed.
    _DestroyCurrentMatch();
    const CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    OnPrepareMatch(champs != nullptr ? champs->GetCurrentLeagueMatchUID() : SMatchUID());
    if (m_currentMatch == nullptr)
    {
        m_simulateResult.ResolveWithResult(false, nullptr, -1);
        return &m_simulateResult;
    }
    m_matchType = Match::eMatchSimulated;
    m_currentMatch->StartMatch(Match::eMatchSimulated);
    // Linked before SkipMatch, which can finish the match within the call; a later link would miss
    // the event and leave the result pending.
    m_simulatedLink.Link(m_currentMatch->GetEvents().eOnMatchFinished, this, &CMatchMgr::OnSimulatedMatchFinishedCB);
    // The player's own team did not show up: it plays below its quality.
    const CTeamData* local = m_currentMatch->GetHomeTeam().GetTeamData();
    // Only a home team that has a lasting owner is weakened; a transient one plays at its full
    // quality.
    if (local != nullptr && local->GetOwner() != CGameObjectData::kTransientOwner)
    {
        const CMatchDef* def = m_currentMatch->GetMatchDef();
        // The factor comes from the match definition, and 0.7 is used only without one.
        m_currentMatch->GetHomeTeam().SetMatchQualityModifier(def != nullptr ? def->noShowQualityFactor : 0.7f);
    }
    EnableUpdate(true);
    m_currentMatch->SkipMatch(true);
    return &m_simulateResult;
}

void CMatchMgr::OnSimulatedMatchFinishedCB(CMatch* match)
{
    m_simulatedLink.Unlink();
    // Ended on the next update: the match may still be inside its own state change here.
    m_simulatedToEnd = match;
    EnableUpdate(true);
    // The listener receives a match that has finished but is not ended yet; that happens on the
    // next update.
    if (m_simulateResult.IsPending())
        m_simulateResult.ResolveWithResult(true, match);
}

// --- Simulation tests ---

TVexaLatentResult<CMatchMgr::TSimTestResult>* CMatchMgr::RunSimulationTests(CTeamData* local, CTeamData* visitor,
                                                                           int matchesPerPair)
{
    // Plays each pair of strategies matchesPerPair times. With 10 per pair that makes 25 x 10 =
    // 250 matches. The first is played in this call and each later one from an update, so the
    // result stays pending over many updates.
    if (!_Arm(m_simTestResult))
        return TVexaLatentResult<TSimTestResult>::FailedResult(-1);
    _DestroyTestMatches();
    m_testResults = TSimTestResult();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CMatchDef* matchDef = content != nullptr ? content->GetMatchDef() : nullptr;
    const CStrategyDef* first = content != nullptr ? content->GetStrategyDefByType(0) : nullptr;
    if (local == nullptr || visitor == nullptr || matchDef == nullptr || first == nullptr || matchesPerPair < 1)
    {
        VexaLogger("ERROR", "CMatchMgr::RunSimulationTests: two teams, the match tuning, a strategy of each "
                            "type and at least one match per pair are needed");
        m_simTestResult.Resolve(false, -1);
        return &m_simTestResult;
    }
    CMatchData::TMatchInitInfo info;
    info.transient = true;
    info.defID = matchDef->GetID();
    info.matchNumber = -1;
    info.localTeam = local;
    info.visitorTeam = visitor;
    // One transient record, held by the manager, serves all test matches in turn.
    m_simTests.match.Init(info);
    m_simTests.matchesPerPair = matchesPerPair;
    // The teams are not copied, so both must stay alive until the result is answered.
    m_testTeams[0] = local;
    m_testTeams[1] = visitor;
    // The tests start with type 0 on both sides.
    m_testStrategies[0] = m_testStrategies[1] = first;
    m_testsStopped = false;
    EnableUpdate(true);
    _PlayTestMatch();
    return &m_simTestResult;
}

void CMatchMgr::_PlayTestMatch()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // This changes the caller's own teams: the formation is kept and the strategy of the pair is
    // set.
    for (int side = 0; side < 2; ++side)
        m_testTeams[side]->ChangeTacticConfig(m_testTeams[side]->GetFormation(), m_testStrategies[side]);
    CMatch::TInitInfo info(content != nullptr ? content->GetMatchDef() : nullptr, &m_simTests.match, m_championship,
                           "local", "visitor");
    m_currentTestMatch = CGameObject::CreateAndInit<CMatch>(info);
    if (m_currentTestMatch == nullptr)
    {
        // Stopped before the answer goes out, so that no further match is played after the
        // failure.
        m_testsStopped = true;
        m_simTestResult.Resolve(false, -1);
        return;
    }
    m_currentTestMatch->StartMatch(Match::eMatchTest);
    // Linked before the skip, for the same reason as in SimulateMatch.
    m_testLink.Link(m_currentTestMatch->GetEvents().eOnMatchFinished, this, &CMatchMgr::OnTestMatchFinishedCB);
    m_currentTestMatch->SkipMatch(true);
}

void CMatchMgr::OnTestMatchFinishedCB(CMatch* match)
{
    m_testLink.Unlink();
    const CMatchData::SMatchResult result = match->GetMatchResult();
    const int localType = m_testStrategies[0]->GetType();
    const int visitorType = m_testStrategies[1]->GetType();
    // The first match of a pair creates its entry. Draws are not counted here but follow from the
    // number of scores: 3-1, 1-1 and 0-2 give one win for each side and one draw in the table.
    TSimTestResult::TCaseStats& stats = m_testResults.stats[localType][visitorType];
    stats.scores.emplace_back(result.localGoals, result.visitorGoals);
    const int diff = result.localGoals - result.visitorGoals;
    if (diff > 0)
        ++stats.localWins;
    else if (diff < 0)
        ++stats.visitorWins;
    stats.minScoreDiff = std::min(stats.minScoreDiff, diff);
    stats.maxScoreDiff = std::max(stats.maxScoreDiff, diff);
    // Quality, advantage and criticals are overwritten by each match, so the table shows those of
    // the pair's last match and not a sum.
    stats.localQuality = match->GetHomeTeam().GetQualitySum();
    stats.visitorQuality = match->GetRivalTeam().GetQualitySum();
    stats.strategyAdvantage = CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(localType),
                                                    static_cast<CStrategyDef::EStrategyType>(visitorType));
    stats.criticals = match->GetSummary().criticals;

    // The pair is complete, so the next one is chosen. The visitor's type runs fastest: (0,3) is
    // followed by (0,4), then (1,0). Until this point the same pair is simply played again.
    if (static_cast<int>(stats.scores.size()) >= m_simTests.matchesPerPair)
    {
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        int nextVisitor = visitorType + 1;
        int nextLocal = localType;
        if (nextVisitor >= kStrategyTypes)
        {
            nextVisitor = 0;
            ++nextLocal;
        }
        const CStrategyDef* local = content != nullptr ? content->GetStrategyDefByType(nextLocal) : nullptr;
        const CStrategyDef* visitor = content != nullptr ? content->GetStrategyDefByType(nextVisitor) : nullptr;
        // The end is tested before a missing strategy: after (4,4) the lookup above asked for type
        // 5, and finding nothing there is the normal end and not an error.
        if (nextLocal >= kStrategyTypes)
        {
            m_testsStopped = true;
            m_simTestResult.ResolveWithResult(true, m_testResults);
        }
        else if (local == nullptr || visitor == nullptr)
        {
            VexaLogger("ERROR", "CMatchMgr:: the simulation tests miss the strategy of a type");
            m_testsStopped = true;
            m_simTestResult.Resolve(false, -1);
        }
        else
        {
            m_testStrategies[0] = local;
            m_testStrategies[1] = visitor;
        }
    }
    // Ended on the next update: the match is still inside its own state change here.
    m_testMatchDone = true;
}

void CMatchMgr::_EndFinishedTestMatch()
{
    // Lowered before the next match is played, because that match can finish within _PlayTestMatch
    // and raise the flag again for the next update.
    m_testMatchDone = false;
    if (m_currentTestMatch != nullptr)
    {
        m_currentTestMatch->End();
        // Finished matches are kept, not deleted, until the next run or the end of the manager, so
        // a long run holds all of them at once.
        m_simTests.finishedMatches.push_back(m_currentTestMatch);
        m_currentTestMatch = nullptr;
    }
    // The last match is still ended above when the tests have stopped; only the next one is left
    // out.
    if (!m_testsStopped)
        _PlayTestMatch();
}

void CMatchMgr::_DestroyCurrentMatch()
{
    if (m_currentMatch == nullptr)
        return;
    // Deleting the match lets every link to its events go.
    if (m_simulatedToEnd == m_currentMatch)
        m_simulatedToEnd = nullptr;
    delete m_currentMatch;
    m_currentMatch = nullptr;
}

void CMatchMgr::_DestroyTestMatches()
{
    // Covers a match that was under way and those already finished. Clearing the flag afterwards
    // keeps Update from ending a match that is gone.
    delete m_currentTestMatch;
    m_currentTestMatch = nullptr;
    for (CMatch* match : m_simTests.finishedMatches)
        delete match;
    m_simTests.finishedMatches.clear();
    m_testMatchDone = false;
}

// --- The table ---

void CMatchMgr::TSimTestResult::LogResults() const
{
    const std::string rule(84, '-');
    VexaLogger("INFO", "%s", rule.c_str());
    VexaLogger("INFO", "SIMULATION TESTS");
    VexaLogger("INFO", "%s", rule.c_str());
    // Stands in for pairs that were not played, so an incomplete run still prints all 25 lines.
    static const TCaseStats kEmpty;
    // Uses find and not operator[], which would add entries and is not available in a const
    // method.
    auto find = [this](int local, int visitor) -> const TCaseStats& {
        const auto row = stats.find(local);
        if (row == stats.end())
            return kEmpty;
        const auto cell = row->second.find(visitor);
        return cell != row->second.end() ? cell->second : kEmpty;
    };
    auto label = [](int type) { return CStrategyDef::GetStrategyLabel(static_cast<CStrategyDef::EStrategyType>(type)); };
    for (int local = 0; local < kStrategyTypes; ++local)
    {
        for (int visitor = 0; visitor < kStrategyTypes; ++visitor)
        {
            const TCaseStats& s = find(local, visitor);
            // The wins are printed in the order local, visitor, draws. Ten scores with 4 local and
            // 3 visitor wins leave 3 draws.
            const int draws = static_cast<int>(s.scores.size()) - s.localWins - s.visitorWins;
            VexaLogger("INFO",
                       "%13s (%3d) vs %13s (%3d) - Adv: %2d --> Wins (%2d, %2d, %2d), Score Diff: (%2d, %2d), "
                       "Criticals: %2d",
                       label(local).c_str(), s.localQuality, label(visitor).c_str(), s.visitorQuality,
                       s.strategyAdvantage, s.localWins, s.visitorWins, draws, s.minScoreDiff, s.maxScoreDiff,
                       s.criticals);
        }
    }
    // One line per local strategy, with the wins of both sides added up over the five visitor
    // strategies; draws are left out.
    for (int local = 0; local < kStrategyTypes; ++local)
    {
        int localWins = 0;
        int visitorWins = 0;
        for (int visitor = 0; visitor < kStrategyTypes; ++visitor)
        {
            localWins += find(local, visitor).localWins;
            visitorWins += find(local, visitor).visitorWins;
        }
        VexaLogger("INFO", "--> %13s (%3d, %3d)", label(local).c_str(), localWins, visitorWins);
    }
}
