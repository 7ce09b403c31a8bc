/*
 * Ties the league, challenge, match and duel managers into one life cycle: Init hands the match,
 * challenge and duel managers their parts of the championship data and the league manager a
 * pointer to this object, and End takes them all down. Its own logic is the handover of a prepared
 * match. PrepareMatch notes the championship and listens to the match manager's result, and
 * OnMatchPreparedCB gives the match to the championship still noted by then.
 */
#include "logic/ChampionshipMgr.h"

#include "data/ChallengeData.h"
#include "data/ChampionshipMgrData.h"
#include "data/DuelMgrData.h"
#include "data/GamePlayerData.h"
#include "data/MatchMgrData.h"
#include "logic/Championship.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/match/Match.h"

CChampionshipMgr::~CChampionshipMgr()
{
    CChampionshipMgr::End();
}

bool CChampionshipMgr::Init(const TInitInfoBase& info)
{
    // Ending first lets a repeated Init start from nothing, with an outstanding prepare detached.
    End();
    if (!CGameObject::Init(info))
        return false;
    const CChampionshipMgrData* data = GetChampionshipMgrData();
    CMatchMgrData* matches = data != nullptr ? data->GetMatchMgrData() : nullptr;
    m_matchMgr.Init(TInitInfoBase(matches != nullptr ? matches->GetDef() : nullptr, matches));
    m_challengeMgr.Init(TInitInfoBase(nullptr, data != nullptr ? data->GetChallengeMgrData() : nullptr));
    CLeagueMgr::TLInitInfo league;
    league.champs = this;
    m_leagueMgr.Init(league);
    m_leagueMgr.SetCurrentMatchUID(SMatchUID());
    m_duelMgr.Init(TInitInfoBase(nullptr, data != nullptr ? data->GetDuelMgrData() : nullptr));
    m_preparing = nullptr;
    return true;
}

void CChampionshipMgr::End()
{
    // Detached before the match manager ends, so that whatever becomes of the result there cannot
    // call back into this object.
    if (m_prepareAwaited != nullptr)
        m_prepareAwaited->RemoveOnReadyDelegatesOf(this);
    m_prepareAwaited = nullptr;
    m_preparing = nullptr;
    m_duelMgr.End();
    m_matchMgr.End();
    m_challengeMgr.End();
    m_leagueMgr.End();
    EndLookups();
    CGameObject::End();
}

CChampionshipMgrData* CChampionshipMgr::GetChampionshipMgrData() const
{
    return dynamic_cast<CChampionshipMgrData*>(GetData());
}

TVexaLatentResult<CMatch*>* CChampionshipMgr::PrepareMatch(CChampionship* championship, bool strategyRevealed)
{
    TVexaLatentResult<CMatch*>* result = m_matchMgr.PrepareNewMatch(championship, strategyRevealed);
    // A refused or failed prepare leaves the one being prepared as it is.
    if (result->IsFailed())
        return result;
    m_preparing = championship;
    // Only a pending result is noted, since End needs it just to take the delegate off. The
    // championship is noted before the delegate is added, because the callback reads it.
    if (result->IsPending())
        m_prepareAwaited = result;
    result->AddOnReadyDelegate(this, &CChampionshipMgr::OnMatchPreparedCB);
    return result;
}

void CChampionshipMgr::OnMatchPreparedCB(CVexaLatentObject* latent)
{
    m_prepareAwaited = nullptr;
    auto* result = dynamic_cast<TVexaLatentResult<CMatch*>*>(latent);
    if (result != nullptr && result->IsSucceeded() && m_preparing != nullptr)
    {
        m_preparing->SetMatch(result->GetResult());
        m_preparing = nullptr;
    }
}

bool CChampionshipMgr::IsPlayerInsideLeague() const
{
    const CGamePlayerData* player = GameCmd::Player();
    const CLeagueData* league = m_leagueMgr.GetLeagueData();
    return player != nullptr && !player->GetLeagueID().empty() && league != nullptr && league->IsInitialised();
}
