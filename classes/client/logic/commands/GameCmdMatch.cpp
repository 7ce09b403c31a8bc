/*
 * Carries a match through the player's match register. Preparing creates the record and returns
 * its match id, starting takes such an id, and finishing takes the record's data id with the
 * result. Each command settles within DoExecute, without waiting. DoExecute uses the register
 * without a null test, so CanExecute has to pass first. Finishing also updates the player's
 * statistics, by the type of the current championship.
 */
#include "logic/commands/GameCmdMatch.h"

#include "content/ChampionshipDefs.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MatchMgrData.h"
#include "data/PlayerStats.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/MatchMgr.h"
#include "logic/commands/GameCmdConventions.h"

// Walks from the data manager through world, city and championship data to the register. A missing
// link gives null, which the CanExecute methods turn into a refusal.
CMatchMgrData* GameCmd::MatchRegister()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CCityData* city = world != nullptr ? world->GetCityData() : nullptr;
    const CChampionshipMgrData* champ = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    return champ != nullptr ? champ->GetMatchMgrData() : nullptr;
}

// --- Prepare ---

bool CGameCmdPrepareMatch::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

bool CGameCmdPrepareMatch::CanExecute() const
{
    return m_info.rivalTeamDataId != -1 && GameCmd::MatchRegister() != nullptr;
}

void CGameCmdPrepareMatch::DoExecute()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CMatchData::TMatchInitInfo info;
    // The two teams are stored under different owners, so each needs its own lookup: the player's
    // under the logged user, the rival's under the transient owner.
    info.localTeam = GameCmd::FindOwnData<CTeamData>(m_info.teamDataId);
    info.visitorTeam = data->FindObjData<CTeamData>(CGameObjectData::kTransientOwner, m_info.rivalTeamDataId);
    m_result.matchUID = GameCmd::MatchRegister()->InstanceNewMatch(info);
    ChangeState(eStateExecuted, -1);
}

// --- Start ---

bool CGameCmdStartMatch::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_uid = own->matchUID;
    return IsInitialised();
}

bool CGameCmdStartMatch::CanExecute() const
{
    return m_uid.IsSet() && GameCmd::MatchRegister() != nullptr;
}

void CGameCmdStartMatch::DoExecute()
{
    GameCmd::MatchRegister()->StartMatch(m_uid);
    ChangeState(eStateExecuted, -1);
}

// --- Finish ---

bool CGameCmdFinishMatch::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const SFMInitInfo*>(&info))
    {
        m_result = own->result;
        // An unknown id, or info of another type, leaves m_match null, and CanExecute then
        // refuses.
        m_match = GameCmd::FindOwnData<CMatchData>(own->matchDataId);
        m_substitutions = own->substitutions;
        m_pvp = own->pvp;
    }
    return IsInitialised();
}

bool CGameCmdFinishMatch::CanExecute() const
{
    const CMatchMgrData* matches = GameCmd::MatchRegister();
    // The null test matters: without it, a missing record would equal a register that has no
    // current match.
    return m_match != nullptr && matches != nullptr && matches->GetCurrentMatch() == m_match;
}

void CGameCmdFinishMatch::DoExecute()
{
    // The hold comes before the first statistic changes, so a save cannot catch the counters
    // without the stored result.
    m_hold.Take();
    // Counting reads the teams from the record, so it runs while the record is still the current
    // match, before FinishMatch moves it.
    _CountMatch(*m_match);
    GameCmd::MatchRegister()->FinishMatch(m_result, m_pvp);
    m_match = nullptr; // now in the played list
    ChangeState(eStateExecuted, -1);
}

// Does nothing unless the logged user owns one of the two teams. A draw raises the played counter
// of its type, but neither the wins nor the losses.
void CGameCmdFinishMatch::_CountMatch(const CMatchData& match)
{
    CGamePlayerData* player = GameCmd::Player();
    const std::string user = CDataServices::GetLoggedUserId();
    const bool ownsFirst = match.GetLocalTeamData() != nullptr && match.GetLocalTeamData()->GetOwner() == user;
    const bool ownsSecond = match.GetVisitorTeamData() != nullptr && match.GetVisitorTeamData()->GetOwner() == user;
    if (player == nullptr || (!ownsFirst && !ownsSecond))
        return;
    const int first = m_result.localGoals;
    const int second = m_result.visitorGoals;
    const CMatchMgr* mgr = CMatchMgr::GetInstance();
    const CChampionship* championship = mgr != nullptr ? mgr->GetCurrentChampionship() : nullptr;
    const CChampionshipDef* def = championship != nullptr ? championship->GetChampionshipDef() : nullptr;
    const int type = def != nullptr ? def->GetType() : -1;
    SPlayerStats& stats = player->GetStats();
    // Starts from the first team's view; the league case below replaces it with the view of the
    // side the player owns.
    bool lost = first < second;
    switch (type)
    {
    case 1:
    {
        // With the player as visitor and a 1-3 score, own is 3 and other is 1: three goals and a
        // win are counted, and lost turns from true to false.
        const int own = ownsFirst ? first : second;
        const int other = ownsFirst ? second : first;
        player->AddCurrentLeagueGoals(own);
        ++stats.MLPlayed;
        if (own > other)
            ++stats.MLWIN;
        stats.leagueChanges += m_substitutions;
        lost = own < other;
        break;
    }
    case 2:
        stats.dGoals += first;
        stats.duelChanges += m_substitutions;
        ++stats.MDPlayed;
        if (first > second)
            ++stats.MDWIN;
        break;
    case 0:
    case 3:
        stats.cGoals += first;
        ++stats.MCPlayed;
        stats.challengeChanges += m_substitutions;
        if (first > second)
            ++stats.MCWIN;
        break;
    // Type -1, meaning no current championship or definition, lands here: no counter of a type
    // moves, and only lostMatches can still change.
    default:
        break;
    }
    if (lost)
        ++stats.lostMatches;
}
