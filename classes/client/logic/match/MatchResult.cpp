// The end of a match: the result record, the finish-match command that applies it, and the best
// and worst player.
#include "logic/match/Match.h"

#include "content/GameContentMgr.h"
#include "content/LevelDefs.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/TeamPlayer.h"
#include "logic/commands/GameCmdMatch.h"
#include "system/core/VexaLogger.h"

// Closes a match by gathering its goals, prestige, fatigue and experience into one record and
// handing that to the finish-match command. ApplyMatchResults starts the command, and each of its
// paths leads to OnApplyResult, directly or as the command's ready delegate. OnApplyResult then
// clears the match fatigue and tells the listeners that the match finished or was cancelled.
// GetMVP and GetLVP share one search over both line-ups.
CMatchData::SMatchResult CMatch::GetMatchResult() const
{
    CMatchData::SMatchResult result;
    result.localGoals = m_summary.homeGoals;
    result.visitorGoals = m_summary.rivalGoals;
    const int home = CTeamData::GetTeamQuality(m_home.GetTeamData(), false, false).GetTotal();
    const int rival = CTeamData::GetTeamQuality(m_rival.GetTeamData(), false, false).GetTotal();
    // A weaker side of quality 0 takes the widest step instead of dividing by zero.
    result.prestige = CPrestigeDef::GetMatchPrestige(home, rival, m_summary.GetResult());
    // Fatigue and experience are collected for the home team alone; the rival adds only its goals
    // and quality.
    m_home.GetMatchFatigueMap(result.fatigue);
    m_home.GetMatchXPMap(result.experience);
    return result;
}

void CMatch::ApplyMatchResults()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (m_matchType == Match::eMatchTest)
    {
        // A test match runs no command, yet it still goes through OnApplyResult so that the
        // listeners hear of its end.
        OnApplyResult(nullptr);
        return;
    }
    if (commands == nullptr)
    {
        VexaLogger("ERROR", "CMatch::ApplyMatchResults: no command manager; the result is not applied");
        OnApplyResult(nullptr);
        return;
    }
    CGameCmdFinishMatch::SFMInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    // The record has to be taken before OnApplyResult runs, since that resets the fatigue of the
    // line-up.
    info.result = GetMatchResult();
    info.matchDataId = GetData() != nullptr ? GetData()->GetDataID() : -1;
    info.substitutions = static_cast<int>(m_home.GetChangesMade().size());
    info.pvp = IsPvPMode();
    CGameCommand::TResult* result = commands->RunCommand<CGameCmdFinishMatch>(info);
    if (result == nullptr)
    {
        OnApplyResult(nullptr);
        return;
    }
    // Kept only while the command is still working, and stored before the delegate is added:
    // OnApplyResult clears the member, so storing it afterwards could leave a finished result
    // behind.
    if (result->IsPending())
        m_applyResult = result;
    result->AddOnReadyDelegate(this, &CMatch::OnApplyResult);
}

// A null result means that no command ran and is not logged as a failure. A failed command is
// logged, but the match still ends for its listeners.
void CMatch::OnApplyResult(CVexaLatentObject* result)
{
    m_applyResult = nullptr;
    if (result != nullptr && !result->IsSucceeded())
        VexaLogger("ERROR", "CMatch::OnApplyResult: the match result was not applied (%d)", result->GetErrorCode());
    for (const auto& slot : m_home.GetLineUp())
    {
        if (slot.second != nullptr)
            slot.second->ResetMatchFatigue();
    }
    // The same method serves both endings, so the current state picks the event; in any other
    // state none is fired.
    const int state = GetMatchState();
    if (state == eStateFinished)
        m_events.eOnMatchFinished(this);
    else if (state == eStateCanceled)
        m_events.eOnMatchCanceled(this);
}

namespace
{
// The first player of the home, then the rival line-up for whom better(candidate, kept) holds.
template <class F> CTeamPlayer* FirstBest(const CMatchTeam& home, const CMatchTeam& rival, F better)
{
    CTeamPlayer* kept = nullptr;
    for (const CMatchTeam* team : {&home, &rival})
    {
        for (const auto& slot : team->GetLineUp())
        {
            // The comparison is strict, so a tie keeps the earlier player. With home performances
            // 6 and 8 and a rival at 8, GetMVP returns the home player. Empty slots are skipped,
            // and two line-ups without players give null.
            if (slot.second != nullptr && (kept == nullptr || better(slot.second->GetPerformance(), kept->GetPerformance())))
                kept = slot.second;
        }
    }
    return kept;
}
} // namespace

CTeamPlayer* CMatch::GetMVP() const
{
    return FirstBest(m_home, m_rival, [](int a, int b) { return a > b; });
}

CTeamPlayer* CMatch::GetLVP() const
{
    return FirstBest(m_home, m_rival, [](int a, int b) { return a < b; });
}
