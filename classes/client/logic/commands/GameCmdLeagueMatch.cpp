// The league's match days: change of hour, the start of a match and its record, the result and
// its notice to a human opponent, and the match's rewards.
#include "logic/commands/GameCmdLeague.h"

#include "content/PlayerDef.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/MatchMgrData.h"
#include "data/PlayerSharedData.h"
#include "data/TeamData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/LeagueMgr.h"
#include "server/VexaServer.h"
#include "system/LocalizationMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"


namespace
{
// A bot's row carries its team definition id as text in userId, so "12" gives 12. Text that
// ParseInt refuses gives -1, whatever it may have left in id.
int TeamDefOf(const CLeagueData::TPlayer& bot)
{
    int id = -1;
    return Utils::ParseInt(bot.userId, id) ? id : -1;
}
} // namespace

// --- Change of hour ---

bool CGameCmdChangeMatchHour::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    // An info of another type makes the cast null: row and column then stay at -1 and the start
    // time at 0.
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_row = own->row;
        m_column = own->column;
        m_startTime = own->startTime;
    }
    return IsInitialised();
}

// The token is only counted here and taken in OnSavedCB. A cell for which GetMatchHour answers a
// negative hour cannot be changed.
bool CGameCmdChangeMatchHour::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    const CLeagueData* league = HeldLeague();
    return player != nullptr && player->GetItemAmount(kHourTokenItem) >= 1 && league != nullptr &&
           league->IsInitialised() && league->GetMatchHour(m_row, m_column) >= 0;
}

void CGameCmdChangeMatchHour::DoExecute()
{
    // Waiting is set before the attempt, because _Change can fail the command at once when no
    // league is held; set afterwards it would overwrite that failure.
    ChangeState(eStateWaiting, -1);
    _Change();
}

// One attempt: the first comes from DoExecute, the others from OnReloadedCB. The hour has to be
// written each time, since a reload replaces the held league with the server's copy, and the
// league is asked for again rather than kept across the wait.
void CGameCmdChangeMatchHour::_Change()
{
    CLeagueData* league = HeldLeague();
    if (league == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    league->SetMatchHour(m_row, m_column, m_startTime);
    _Save(static_cast<TCallback>(&CGameCmdChangeMatchHour::OnSavedCB));
}

void CGameCmdChangeMatchHour::OnSavedCB(CVexaLatentObject* latent)
{
    // The finished wait is forgotten before anything else. _SaveFailed may begin a new wait for
    // the reload, and clearing the pointer after that would lose the new one.
    _Answered();
    const CLeagueData* league = HeldLeague();
    CGamePlayerData* player = GameCmd::Player();
    if (latent->IsSucceeded() && league != nullptr && player != nullptr)
    {
        // The token goes only once the league holds the new hour.
        player->AddItems(kHourTokenItem, -1, -1, "");
        _Metric(SGameMetricDataLeagueEvent::eChangeHour, *league, 0);
        ChangeState(eStateExecuted, -1);
        return;
    }
    // Here the command fails with the save's own error code; the start of a match and the sending
    // of a result pass -1 at this point.
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdChangeMatchHour::OnReloadedCB), latent->GetErrorCode());
}

void CGameCmdChangeMatchHour::OnReloadedCB(CVexaLatentObject* latent)
{
    // On false the command has already been failed by _Reloaded, so there is no state left to set.
    if (!_Reloaded(latent, latent->GetErrorCode()))
        return;
    _Change();
}

// --- Start of a match ---

CGameCmdStartLeagueMatch::~CGameCmdStartLeagueMatch()
{
    // Only the team fetch is detached here, so that a late answer does not call a destroyed
    // command. The waits on saves and reloads belong to the base class.
    if (m_pLookup != nullptr)
        m_pLookup->RemoveOnReadyDelegate(this, &CGameCmdStartLeagueMatch::OnTeamLoadedCB);
}

bool CGameCmdStartLeagueMatch::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_local = own->localIndex;
        m_opponent = own->opponentIndex;
    }
    return IsInitialised();
}

bool CGameCmdStartLeagueMatch::CanExecute() const
{
    // DoExecute and _Teams index the player list with these two values without testing them again,
    // so the ranges are settled here: in a league of 8 rows, index 7 passes and 8 is refused. The
    // -1 defaults left by an info of another type are refused too.
    const CLeagueData* league = HeldLeague();
    return league != nullptr && league->IsInitialised() && league->GetState() == 1 && m_local >= 0 &&
           m_local < league->GetCount() && m_opponent >= 0 && m_opponent < league->GetCount() &&
           m_local != m_opponent && !league->GetPlayers()[m_opponent].userId.empty();
}

void CGameCmdStartLeagueMatch::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    const CLeagueData* league = HeldLeague();
    const CLeagueData::TPlayer& opponent = league->GetPlayers()[m_opponent];
    // An empty dataId marks a bot. Its team is built on the spot, so nothing has to be fetched and
    // the command goes straight on to the teams.
    if (opponent.dataId.empty())
    {
        _Teams();
        return;
    }
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    if (champs == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    CVexaLatentObject* fetch = champs->GetMPSharedTeam(opponent.userId, opponent.dataId, false);
    // Only a pending fetch is remembered, as the destructor needs it just for an answer still to
    // come. It is stored before the delegate is added, so that the callback's reset to null is the
    // last write.
    if (fetch->IsPending())
        m_pLookup = fetch;
    fetch->AddOnReadyDelegate(this, &CGameCmdStartLeagueMatch::OnTeamLoadedCB);
}

void CGameCmdStartLeagueMatch::OnTeamLoadedCB(CVexaLatentObject* latent)
{
    m_pLookup = nullptr;
    auto* fetch = static_cast<CChampionshipLookups::TTeamResult*>(latent);
    const CSharedTeamData* shared = fetch->IsSucceeded() ? fetch->GetResult() : nullptr;
    if (shared == nullptr || shared->GetTeam() == nullptr)
    {
        // A fetch can succeed and still bring no team. Its error code may then be 0, which would
        // not read as an error, so -1 is reported in its place.
        ChangeState(eStateFailed, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    m_result.sharedTeam = shared;
    _Teams();
}

// Fills both sides of the result. Teams made for bots are owned by the result through ownLocal and
// ownVisitor, while localTeam and visitorTeam are plain pointers: for a bot they are valid only as
// long as this command lives, unless the owner is moved out of the result.
void CGameCmdStartLeagueMatch::_Teams()
{
    const CLeagueData* league = HeldLeague();
    const CLeagueData::TPlayer& local = league->GetPlayers()[m_local];
    const CLeagueData::TPlayer& opponent = league->GetPlayers()[m_opponent];
    const CGamePlayerData* player = GameCmd::Player();
    if (local.dataId.empty())
    {
        m_result.ownLocal.reset(CLeagueData::CreateBotTeamData(TeamDefOf(local), true));
        m_result.localTeam = m_result.ownLocal.get();
    }
    else
        m_result.localTeam = player != nullptr ? player->GetSelectedTeam() : nullptr;
    // For a human opponent sharedTeam is set by now, because DoExecute skips the fetch only when
    // dataId is empty. That team stays the championship manager's and is not owned by the result.
    if (opponent.dataId.empty())
    {
        m_result.ownVisitor.reset(CLeagueData::CreateBotTeamData(TeamDefOf(opponent), false));
        m_result.visitorTeam = m_result.ownVisitor.get();
    }
    else
        m_result.visitorTeam = const_cast<CTeamData*>(m_result.sharedTeam->GetTeam());
    if (m_result.localTeam == nullptr || m_result.visitorTeam == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    _Mark();
}

// Writes a result with only the started flag set, the other fields keeping their defaults. After a
// conflict OnReloadedCB returns here and not to _Teams: the reload replaces the league, while the
// teams already found are kept.
void CGameCmdStartLeagueMatch::_Mark()
{
    CLeagueData* league = HeldLeague();
    CLeagueData::TResult started;
    started.started = true;
    league->SetResult(m_local, m_opponent, started);
    _Save(static_cast<TCallback>(&CGameCmdStartLeagueMatch::OnSavedCB));
}

void CGameCmdStartLeagueMatch::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdStartLeagueMatch::OnReloadedCB), -1);
}

void CGameCmdStartLeagueMatch::OnReloadedCB(CVexaLatentObject* latent)
{
    if (!_Reloaded(latent, -1))
        return;
    _Mark();
}

// --- The match record ---

bool CGameCmdPrepareLeagueMatch::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_local = own->localTeam;
        m_visitor = own->visitorTeam;
    }
    return IsInitialised();
}

void CGameCmdPrepareLeagueMatch::DoExecute()
{
    CCityData* city = CityServices::City();
    CChampionshipMgrData* champs = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    // A missing city ends here as well, since it leaves champs null.
    if (champs == nullptr || m_local == nullptr || m_visitor == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    CMatchData::TMatchInitInfo info;
    info.localTeam = m_local;
    info.visitorTeam = m_visitor;
    // The teams are handed on as the caller's pointers. The UID is kept in the result first, so
    // the caller gets it even when there is no championship manager to tell.
    m_result.uid = champs->GetMatchMgrData()->InstanceNewMatch(info);
    // The match manager prepares the league's match from this UID.
    if (CChampionshipMgr* manager = CChampionshipMgr::GetInstance())
        manager->SetCurrentLeagueMatchUID(m_result.uid);
    CGameCommand::DoExecute();
}

// --- The result ---

CGameCmdSendResult::~CGameCmdSendResult()
{
    if (m_pLookup != nullptr)
        m_pLookup->RemoveOnReadyDelegate(this, &CGameCmdSendResult::OnBlackBoardCB);
}

bool CGameCmdSendResult::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_payload = own->result;
        m_pays = own->pays;
        m_pay = own->pay;
    }
    return IsInitialised();
}

void CGameCmdSendResult::DoExecute()
{
    // Taken here and not in _Send, which runs again after every reload: one hold covers all the
    // attempts.
    m_hold.Take();
    ChangeState(eStateWaiting, -1);
    _Send();
}

// Finds the player's row and opponent afresh on each attempt and keeps the opponent for OnSavedCB
// and the notice. A missing league or a row of -1 gives an opponent of -1, so one test covers
// these cases and a day without an opponent.
void CGameCmdSendResult::_Send()
{
    CLeagueData* league = HeldLeague();
    const int me = MyIndex();
    // The match of the day that is running now, whatever day the last check stored.
    m_opponent = league != nullptr && me >= 0 ? league->GetOpponnent(league->GetRealLeagueDay(), me) : -1;
    if (m_opponent < 0)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    league->SetResult(me, m_opponent, m_payload);
    _Save(static_cast<TCallback>(&CGameCmdSendResult::OnSavedCB));
}

void CGameCmdSendResult::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    const CLeagueData* league = HeldLeague();
    if (latent->IsSucceeded() && league != nullptr)
    {
        if (CGamePlayerData* player = GameCmd::Player())
            player->SetNextLeagueDay(league->GetDay() + 1);
        // Once: the pay goes with the next day, in the save this command asks for.
        if (m_pays)
        {
            m_pays = false;
            CGameCmdGiveLeagueMatchRewards::Give(m_pay);
        }
        // Released after the pay and before the notice: the opponent's blackboard may take long or
        // fail to load, and saves need not wait for that.
        m_hold.Release();
        const CLeagueData::TPlayer& opponent = league->GetPlayers()[m_opponent];
        CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
        if (opponent.dataId.empty() || champs == nullptr)
        {
            ChangeState(eStateExecuted, -1);
            return;
        }
        CVexaLatentObject* fetch = champs->GetMPBlackBoardData(opponent.userId, opponent.dataId);
        if (fetch->IsPending())
            m_pLookup = fetch;
        fetch->AddOnReadyDelegate(this, &CGameCmdSendResult::OnBlackBoardCB);
        return;
    }
    // Nothing has been paid on this path and m_pays is still set, so a later attempt that succeeds
    // gives the pay.
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdSendResult::OnReloadedCB), -1);
}

void CGameCmdSendResult::OnReloadedCB(CVexaLatentObject* latent)
{
    if (!_Reloaded(latent, latent->GetErrorCode()))
        return;
    // Written again on the fresh copy (a pair already played there keeps its result).
    _Send();
}

void CGameCmdSendResult::OnBlackBoardCB(CVexaLatentObject* latent)
{
    m_pLookup = nullptr;
    auto* fetch = static_cast<CChampionshipLookups::TBlackBoardResult*>(latent);
    const CMPBlackBoardData* board = fetch->IsSucceeded() ? fetch->GetResult() : nullptr;
    const CLeagueData* league = HeldLeague();
    const int me = MyIndex();
    if (board == nullptr || league == nullptr || me < 0)
    {
        // The league holds the result and the player's next day (and pay) came with it: only
        // the opponent's notice is lost. Ending in success keeps the save that holds them.
        VexaLogger("WARN", "CGameCmdSendResult: the opponent's blackboard did not load (%d); he is not told",
                   latent->GetErrorCode());
        ChangeState(eStateExecuted, -1);
        return;
    }
    // The text is chosen by the language on the opponent's blackboard, not the player's, and names
    // the player's own team. Without a localization manager the bare text id is sent; without a
    // server nothing is sent and the command still succeeds.
    const std::string id = GameCmd::PushTextId("##IDS_NOTIF_LEAGUE_MATCH", board->GetLanguage());
    const std::vector<std::string> args = {league->GetPlayers()[me].teamName};
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    if (VexaServer::CVexaServer* server = CDataServices::GetServer())
        server->SendPushNotification(texts != nullptr ? texts->Localize(id.c_str(), args) : id,
                                     {league->GetPlayers()[m_opponent].userId});
    ChangeState(eStateExecuted, -1);
}

// --- Match rewards ---

bool CGameCmdGiveLeagueMatchRewards::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

void CGameCmdGiveLeagueMatchRewards::DoExecute()
{
    if (!Give(m_info))
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    CGameCommand::DoExecute();
}

// Static, so that CGameCmdSendResult can pay within its own step without running a second command.
// Nothing is changed when it returns false.
bool CGameCmdGiveLeagueMatchRewards::Give(const SLeagueMatchPay& pay)
{
    CGamePlayerData* player = GameCmd::Player();
    if (player == nullptr)
        return false;
    // The change scaled once, by the win run the result screen showed (before this match
    // moves it), from the exact product the screen shows: 1.1 x 10 is 11.
    const int prestige = CLeague::MatchPrestige(player->GetStrikePrestigeMod(), pay.prestigeBase);
    if (pay.coins != 0)
        player->AddCoins(pay.coins, 10, "LEAGUE");
    player->AddLeaguePoints(pay.leaguePoints);
    const CPlayerDef* def = dynamic_cast<const CPlayerDef*>(player->GetDef());
    // A win takes a run of 3 to 4; a draw and a loss both set it to 0 and differ only in XP. The
    // default result of -1 leaves XP and run alone, though coins, league points and prestige are
    // still given. Without a player definition the XP is 0.
    if (pay.result == 2)
    {
        player->AddXp(def != nullptr ? def->matchWinReward : 0);
        player->SetWinRun(player->GetWinRun() + 1);
    }
    else if (pay.result == 1 || pay.result == 0)
    {
        player->AddXp(def != nullptr ? (pay.result == 1 ? def->matchDrawReward : def->matchLoseReward) : 0);
        player->SetWinRun(0);
    }
    // The same scaled amount, fixed before the run moved, feeds both the prestige and the members'
    // anger.
    player->AddPrestige(prestige);
    player->AddMembersAnger(prestige, pay.angerQuality);
    return true;
}
