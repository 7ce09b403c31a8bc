// The league's entry and exit: search, create, join, start, check, exit, reset, update from the
// blackboard, next day. The match-day commands are in GameCmdLeagueMatch.cpp.
#include "logic/commands/GameCmdLeague.h"

#include "content/GameContentMgr.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/PlayerStats.h"
#include "data/SharedProfileData.h"
#include "logic/GameRandomizer.h"
#include "logic/LeagueMgr.h"
#include "server/QueryBuilder.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cmath>
#include <map>

namespace
{
CVexaStorageMgr* Storage()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

std::string MainDataId()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

CSharedProfileData* PublicProfile()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetSharedProfile() : nullptr;
}

// The player's league fields of a league he is in again.
void SetPlayed(CGamePlayerData& player, const CLeagueData& league)
{
    // The league's start value goes to both the player and the public profile; without a profile
    // only the second write is skipped.
    player.SetLeaguePlayed(league.GetStart());
    if (CSharedProfileData* profile = PublicProfile())
        profile->UpdateLastLeagueStarted(league.GetStart());
}
} // namespace

// --- Shared ---

CGameCmdLeagueBase::~CGameCmdLeagueBase()
{
    // The storage manager answers every operation it holds, even when it ends.
    if (m_pWaiting != nullptr && m_waitingCB != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, m_waitingCB);
}

// Walks from the city to its championship manager to the league and gives null at the first
// missing link. The callbacks ask again instead of keeping the pointer, because the holder may be
// gone by the time a request answers.
CLeagueData* CGameCmdLeagueBase::HeldLeague()
{
    CCityData* city = CityServices::City();
    CChampionshipMgrData* champs = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    return champs != nullptr ? champs->GetLeagueData() : nullptr;
}

int CGameCmdLeagueBase::MyIndex()
{
    const CLeagueData* league = HeldLeague();
    return league != nullptr ? league->GetLocalPlayerIdx() : -1;
}

// Hangs cb on the latent object. Only a pending object is remembered for the destructor, and
// before the delegate is added: one that has already answered may call back at once, and that
// callback can start a wait of its own which must not be overwritten.
void CGameCmdLeagueBase::_Wait(CVexaLatentObject* latent, TCallback cb)
{
    if (latent->IsPending())
    {
        m_pWaiting = latent;
        m_waitingCB = cb;
    }
    latent->AddOnReadyDelegate(this, cb);
}

// Writes the held league under its own id and hands the answer to cb. Without a league or a
// storage manager the command fails here and cb is not called.
void CGameCmdLeagueBase::_Save(TCallback cb)
{
    CLeagueData* league = HeldLeague();
    CVexaStorageMgr* storage = Storage();
    if (league == nullptr || storage == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    _Wait(storage->SaveEntity("LEAGUE", league->GetId(), league, nullptr), cb);
}

// Fetches the stored league into the held object, so that a change the backend refused can be
// applied again to current data. The caller's callback has to repeat that change itself.
void CGameCmdLeagueBase::_Reload(TCallback cb)
{
    CLeagueData* league = HeldLeague();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (league == nullptr || data == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Kept aside because the load writes into this same object; _KeepId puts the id back if the
    // answer brings none.
    m_reloadId = league->GetId();
    // The manager's load owner is put back as soon as the request is issued, before any wait, so
    // this transient load leaves it as it was.
    const std::string owner = data->GetLoadOwner();
    CVexaLatentObject* load =
        data->LoadEntity("LEAGUE", CGameObjectData::kTransientOwner, m_reloadId.c_str(), league);
    data->SetLoadOwner(owner);
    _Wait(load, cb);
}

void CGameCmdLeagueBase::_KeepId()
{
    // A backend that does not answer the id (the local emulated one) still loaded that league.
    CLeagueData* league = HeldLeague();
    if (league != nullptr && league->GetId().empty())
        league->SetId(m_reloadId);
}

// Deals with a refused write. As long as m_retry accepts the error code, the league is reloaded
// and onReloaded tries the change again. Otherwise the command fails: a conflict keeps its own
// code, and any other error is reported as the caller's code, so with -1 passed in a not-found
// error ends as -1.
void CGameCmdLeagueBase::_SaveFailed(CVexaLatentObject* latent, TCallback onReloaded, int code)
{
    if (m_retry.Retry(latent->GetErrorCode()))
    {
        _Reload(onReloaded);
        return;
    }
    ChangeState(eStateFailed, latent->GetErrorCode() == GameCmd::kErrConflict ? GameCmd::kErrConflict : code);
}

// Opening step of the reload callbacks. On a failed load it ends the command with the given code
// and returns false; the caller must then return without touching the league or the state.
bool CGameCmdLeagueBase::_Reloaded(CVexaLatentObject* latent, int code)
{
    _Answered();
    _KeepId();
    if (!latent->IsSucceeded())
        ChangeState(eStateFailed, code);
    return latent->IsSucceeded();
}

void CGameCmdLeagueBase::_Metric(int action, const CLeagueData& league, int number)
{
    // A league without a definition is still reported, with an empty label.
    const CLeagueDef* def = league.GetLeagueDef();
    SGameMetricDataLeagueEvent record(action, def != nullptr ? def->GetLabel() : std::string(), number);
    GameCmd::Signal(record);
}

void CGameCmdLeagueBase::_InitLeagueObject()
{
    if (CLeagueMgr* leagues = CLeagueMgr::GetInstance())
        leagues->BindLeagueData();
}

// Sets the player's own fields once the backend has taken a created or joined league, then binds
// the league manager, sends the metric and announces the entry. The id is read from the league, so
// it must be set there before this call. Without a player none of this happens, the announcement
// included.
void CGameCmdLeagueBase::_EnterLeague(const CLeagueData& league)
{
    CGamePlayerData* player = GameCmd::Player();
    if (player == nullptr)
        return;
    player->SetLeagueState(1);
    player->SetCurrentLeagueId(league.GetId());
    player->SetNextLeagueDay(0);
    const CLeagueDef* def = league.GetLeagueDef();
    // The hour tokens are granted here, after the accepted save, so a join repeated because of a
    // conflict does not grant them twice.
    if (def != nullptr && def->GetNumItemsChangeTS() != 0)
        player->AddItems(CGameCmdChangeMatchHour::kHourTokenItem, def->GetNumItemsChangeTS(), -1, "");
    player->SetCurrentLeagueGoals(0);
    SetPlayed(*player, league);
    _InitLeagueObject();
    _Metric(SGameMetricDataLeagueEvent::eJoin, league, 0);
    // Once, for the entry the backend took (not for a try a conflict sent back, nor a failed one).
    CLeagueData::m_sEvents.eOnEntered(&league);
}

// --- Search ---

bool CGameCmdSearchLeague::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_created = own->created;
    return IsInitialised();
}

// Asks for one of two sets. With m_created it looks for the user's own leagues in any state but 2;
// otherwise it looks for open leagues the player could join. OnFoundCB reads the answer according
// to the same flag.
void CGameCmdSearchLeague::DoExecute()
{
    CVexaStorageMgr* storage = Storage();
    const CGamePlayerData* player = GameCmd::Player();
    const VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (storage == nullptr || player == nullptr || server == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    using VexaServer::TQueryBuilder;
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    if (m_created)
    {
        query._Add("creator", TQueryBuilder::TValue(CDataServices::GetLoggedUserId()));
        TQueryBuilder::TSelector notFinished;
        notFinished._Add("$ne:", TQueryBuilder::TValue(2));
        query.Field("state", notFinished);
    }
    else
    {
        // Both bounds are exclusive: with an offset of 1 the limits are -1 and 3, so leagues at 0,
        // 1 and 2 match.
        const int u = server->GetHourOffset();
        query._Add("state", TQueryBuilder::TValue(0));
        TQueryBuilder::TSelector utc;
        utc.GT(TQueryBuilder::TValue(u - 2));
        utc._Add("$lt:", TQueryBuilder::TValue(u + 2));
        query.Field("utc", utc);
        TQueryBuilder::TSelector today;
        // Leaves out leagues created before the current day's zero hour, even if they are still
        // open.
        today.GT(TQueryBuilder::TValue(Utils::GetZeroUTCHour(CDataServices::Now())));
        query.Field("creation", today);
        // Only leagues of the player's present definition are asked for; how well their strength
        // fits is decided later in ChooseCandidate.
        query._Add("defID", TQueryBuilder::TValue(player->GetLeagueDefID()));
    }
    // The state changes before the wait starts, because an answer that is already there may run
    // the callback at once and set the final state.
    ChangeState(eStateWaiting, -1);
    _Wait(GameCmd::FindEntities(*storage, "LEAGUE", query), static_cast<TCallback>(&CGameCmdSearchLeague::OnFoundCB));
}

// Picks a league whose average lies within qualityDiff of the player's points. Each pair holds the
// caller's index and the average; the result is such an index, or -1 if none is near enough. With
// 100 points, a limit of 20 and averages 105, 130 and 90 at indexes 0, 1 and 2, kept becomes 0 and
// 2 with weights 5 and 10, and a drawn key of 1 returns index 2.
int CGameCmdSearchLeague::ChooseCandidate(const std::vector<std::pair<int, double>>& averages, int playerPoints,
                                          int qualityDiff)
{
    // The keys are positions in kept, not the caller's indexes, because leagues that are too far
    // away leave gaps in those.
    std::map<int, float> weights;
    std::vector<int> kept;
    for (const auto& league : averages)
    {
        const double d = std::fabs(league.second - static_cast<double>(playerPoints));
        if (d > static_cast<double>(qualityDiff))
            continue;
        // The distance itself is the weight: a farther average (within the limit) is likelier.
        weights[static_cast<int>(kept.size())] = static_cast<float>(d);
        kept.push_back(league.first);
    }
    if (kept.empty())
        return -1;
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    // Without a randomizer the first kept league is taken. A key out of range also falls back to
    // it, so a list that is not empty gives a result in every case.
    const int key = randomizer != nullptr ? randomizer->RandomSelect(weights) : 0;
    return key >= 0 && key < static_cast<int>(kept.size()) ? kept[key] : kept.front();
}

void CGameCmdSearchLeague::OnFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    CLeagueData* league = HeldLeague();
    CGamePlayerData* player = GameCmd::Player();
    if (!latent->IsSucceeded() || league == nullptr || player == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Read only after the success check above, since a failed latent object need not carry a text
    // result.
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    const std::vector<GameCmd::SFoundEntity> found = GameCmd::FoundEntities(reply);
    if (found.empty())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    if (m_created)
    {
        // The first match is loaded straight into the held league, and the player's league fields
        // are then rebuilt from it.
        if (!CVexaStorageMgr::LoadObjectFromText(*league, CGameObjectData::kTransientOwner, found.front().text))
        {
            ChangeState(eStateFailed, -1);
            return;
        }
        player->SetLeagueState(1);
        player->SetCurrentLeagueId(league->GetId());
        // The next day is the one after the league's stored day: a league on day 3 gives 4.
        player->SetNextLeagueDay(league->GetDay() + 1);
        _InitLeagueObject();
        if (league->GetState() == 2)
        {
            ChangeState(eStateFailed, -1);
            return;
        }
        SetPlayed(*player, *league);
        ChangeState(eStateExecuted, -1);
        return;
    }
    // Each candidate in a record of its own; one that does not load is no candidate.
    std::vector<std::pair<int, double>> averages;
    for (size_t i = 0; i < found.size(); ++i)
    {
        CLeagueData candidate;
        // A league without members is skipped too, as the division below would have a zero
        // divisor.
        if (!CVexaStorageMgr::LoadObjectFromText(candidate, CGameObjectData::kTransientOwner, found[i].text) ||
            candidate.GetCount() <= 0)
            continue;
        // GetAverage is treated as a sum over the members: 300 with 3 members gives 100. The index
        // i leads back to the text in found.
        averages.emplace_back(static_cast<int>(i),
                              static_cast<double>(candidate.GetAverage()) / static_cast<double>(candidate.GetCount()));
    }
    const CLeagueDef* def = player->GetLeagueDef();
    // Without a definition the limit is the largest int, so distance rules out practically no
    // candidate.
    const int chosen = ChooseCandidate(averages, player->GetLeaguePoints(),
                                       def != nullptr ? def->GetQualityDiff() : 2147483647);
    // The candidates were temporary records, so the chosen text is loaded a second time, now into
    // the held league. The player's fields stay untouched; entering is the join command's work.
    if (chosen < 0 ||
        !CVexaStorageMgr::LoadObjectFromText(*league, CGameObjectData::kTransientOwner, found[chosen].text))
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    ChangeState(eStateExecuted, -1);
}

// --- Create ---

bool CGameCmdCreateLeague::CanExecute() const
{
    // DoExecute uses the player, the held league and the storage manager without checks of its
    // own, so the command must not run when this answers false.
    const CGamePlayerData* player = GameCmd::Player();
    return player != nullptr && player->GetLeagueID().empty() && HeldLeague() != nullptr && Storage() != nullptr;
}

void CGameCmdCreateLeague::DoExecute()
{
    CLeagueData* league = HeldLeague();
    const CGamePlayerData* player = GameCmd::Player();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    CLeagueData::TLeagueDataInitInfo info;
    info.defID = player->GetLeagueDefID();
    info.universe = data != nullptr ? data->GetUniverse() : std::string();
    // A league cannot be built without its definition, so the held object is ended and nothing is
    // sent to the backend.
    if (!league->Init(info) || league->GetLeagueDef() == nullptr)
    {
        VexaLogger("ERROR", "CGameCmdCreateLeague: no league definition %d", player->GetLeagueDefID());
        league->End();
        ChangeState(eStateFailed, -1);
        return;
    }
    // Announcements are off while the league is filled locally, because the backend has not
    // accepted it yet; _EnterLeague makes the announcement after success.
    league->SetEntryAnnounced(false);
    league->CreateNewLeague(CDataServices::Now());
    league->SetEntryAnnounced(true);
    _InitLeagueObject();
    // Players join while it fills; the creator administers it.
    CVexaStorageMgr::SEntityPermissions permissions;
    permissions.m_readWrite.push_back("ALL");
    permissions.m_admin.push_back(CDataServices::GetLoggedUserId());
    ChangeState(eStateWaiting, -1);
    _Wait(Storage()->CreateEntity("LEAGUE", *league, &permissions),
          static_cast<TCallback>(&CGameCmdCreateLeague::OnCreatedCB));
}

void CGameCmdCreateLeague::OnCreatedCB(CVexaLatentObject* latent)
{
    _Answered();
    CLeagueData* league = HeldLeague();
    if (!latent->IsSucceeded() || league == nullptr)
    {
        ChangeState(eStateFailed, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    // The backend chooses the id and answers with it. It has to be in the league before
    // _EnterLeague copies it to the player.
    league->SetId(static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult());
    // A new entity starts at the backend's first version.
    league->UpdateVersionNumber(1);
    m_result.leagueId = league->GetId();
    _EnterLeague(*league);
    ChangeState(eStateExecuted, -1);
}

// --- Join ---

bool CGameCmdJoinLeague::CanExecute() const
{
    // The league to join must already be held and still be in state 0, and the player must not be
    // in a league.
    const CLeagueData* league = HeldLeague();
    const CGamePlayerData* player = GameCmd::Player();
    return league != nullptr && league->IsInitialised() && league->GetState() == 0 && player != nullptr &&
           player->GetLeagueID().empty();
}

void CGameCmdJoinLeague::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    _Join();
}

// Adds the player to the held league and saves it. It runs again after a conflict, so every check
// is repeated on the reloaded league, which may have left state 0 in the meantime; the player's
// league fields are then cleared and the command fails.
void CGameCmdJoinLeague::_Join()
{
    CLeagueData* league = HeldLeague();
    CGamePlayerData* player = GameCmd::Player();
    if (league == nullptr || player == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    if (league->GetState() != 0)
    {
        player->SetLeagueState(0);
        player->SetCurrentLeagueId("");
        ChangeState(eStateFailed, -1);
        return;
    }
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    const VexaServer::CVexaServer* server = CDataServices::GetServer();
    league->SetEntryAnnounced(false);
    // Missing main data gives an empty nick and a missing server an hour offset of 0; neither
    // stops the join.
    league->AddPlayer(CDataServices::GetLoggedUserId(), MainDataId(), main != nullptr ? main->GetNick() : "",
                      player->GetProfile(), player->GetLeaguePoints(), player->GetStrike(),
                      server != nullptr ? server->GetHourOffset() : 0);
    league->SetEntryAnnounced(true);
    _Save(static_cast<TCallback>(&CGameCmdJoinLeague::OnSavedCB));
}

void CGameCmdJoinLeague::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    CLeagueData* league = HeldLeague();
    if (latent->IsSucceeded() && league != nullptr)
    {
        // The player's fields are filled only here, after the save succeeded, so a refused join
        // does not leave the player inside a league.
        _EnterLeague(*league);
        ChangeState(eStateExecuted, -1);
        return;
    }
    // The backend's own code is passed as the fallback, so the caller sees the exact error instead
    // of -1.
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdJoinLeague::OnReloadedCB), latent->GetErrorCode());
}

void CGameCmdJoinLeague::OnReloadedCB(CVexaLatentObject* latent)
{
    if (!_Reloaded(latent, -1))
        return;
    _Join();
}

// --- Start ---

void CGameCmdStartLeague::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    _Start();
}

// Asks the league to start and waits for it to be filled; OnFilledCB then saves it. After a
// conflict this runs again only if the reloaded league is still in state 0.
void CGameCmdStartLeague::_Start()
{
    CLeagueData* league = HeldLeague();
    if (league == nullptr || !league->IsInitialised())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    _Wait(league->StartLeague(), static_cast<TCallback>(&CGameCmdStartLeague::OnFilledCB));
}

void CGameCmdStartLeague::OnFilledCB(CVexaLatentObject*)
{
    _Answered();
    // Saved whatever the fill answered.
    _Save(static_cast<TCallback>(&CGameCmdStartLeague::OnSavedCB));
}

void CGameCmdStartLeague::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdStartLeague::OnReloadedCB), -1);
}

void CGameCmdStartLeague::OnReloadedCB(CVexaLatentObject* latent)
{
    if (!_Reloaded(latent, -1))
        return;
    const CLeagueData* league = HeldLeague();
    // Another member may have started the league while this save was refused. Any state other than
    // 0 therefore counts as success, and starting it again would be wrong.
    if (league->GetState() == 0)
        _Start();
    else
        ChangeState(eStateExecuted, -1);
}

// --- Check ---

CVexaStorageMgr::SEntityPermissions CGameCmdCheckSimulateLeague::MemberPermissions(const CLeagueData& league)
{
    CVexaStorageMgr::SEntityPermissions permissions;
    // Bounded by both the count and the list's size, so a count larger than the list cannot read
    // past its end.
    for (int i = 0; i < league.GetCount() && i < static_cast<int>(league.GetPlayers().size()); ++i)
    {
        const CLeagueData::TPlayer& member = league.GetPlayers()[i];
        // Entries lacking either id receive no rights, which is how members who are not human
        // users are left out.
        if (member.dataId.empty() || member.userId.empty())
            continue;
        permissions.m_read.push_back(member.userId);
        permissions.m_readWrite.push_back(member.userId);
        permissions.m_admin.push_back(member.userId);
    }
    return permissions;
}

void CGameCmdCheckSimulateLeague::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    _CheckStep();
}

// Decides whether the entity's rights must be set before the simulation. That happens only for the
// creator, while the league is in state 1 and its permissions flag is still unset; in any other
// case it goes straight to _Simulate.
void CGameCmdCheckSimulateLeague::_CheckStep()
{
    CLeagueData* league = HeldLeague();
    CVexaStorageMgr* storage = Storage();
    if (league == nullptr || storage == nullptr || !league->IsInitialised())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    if (league->GetCreator() != CDataServices::GetLoggedUserId() || league->GetPermissions() || league->GetState() != 1)
    {
        _Simulate();
        return;
    }
    // Once it runs, the rights go to the human members alone.
    const CVexaStorageMgr::SEntityPermissions permissions = MemberPermissions(*league);
    // The flag is set ahead of the request because the league itself is passed along with it;
    // OnPermissionsCB takes it back if the request fails.
    league->SetPermissions(true);
    _Wait(storage->SetEntityPermissions("LEAGUE", league->GetId(), league, &permissions,
                                        std::to_string(league->GetVersion())),
          static_cast<TCallback>(&CGameCmdCheckSimulateLeague::OnPermissionsCB));
}

void CGameCmdCheckSimulateLeague::OnPermissionsCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        // Remembered so that OnCheckedCB saves the league even when the simulation itself reports
        // nothing to store.
        m_granted = true;
        _Simulate();
        return;
    }
    // Left set, the flag would claim rights that were never granted, and _CheckStep would not ask
    // for them again.
    if (CLeagueData* league = HeldLeague())
        league->SetPermissions(false);
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdCheckSimulateLeague::OnReloadedCB), -1);
}

void CGameCmdCheckSimulateLeague::_Simulate()
{
    CLeagueData* league = HeldLeague();
    _Wait(league->CheckSimulate(), static_cast<TCallback>(&CGameCmdCheckSimulateLeague::OnCheckedCB));
}

void CGameCmdCheckSimulateLeague::OnCheckedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    // A false result alone ends the command without a save. A true result, or rights granted
    // during this run, goes on to _Save.
    if (!static_cast<TVexaLatentResult<bool>*>(latent)->GetResult() && !m_granted)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    _Save(static_cast<TCallback>(&CGameCmdCheckSimulateLeague::OnSavedCB));
}

void CGameCmdCheckSimulateLeague::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdCheckSimulateLeague::OnReloadedCB), -1);
}

void CGameCmdCheckSimulateLeague::OnReloadedCB(CVexaLatentObject* latent)
{
    if (!_Reloaded(latent, -1))
        return;
    // Starts over from the first step, as the reloaded league may have another state or already
    // hold its rights. m_granted is not reset, so a run that granted the rights still ends in a
    // save.
    _CheckStep();
}

// --- Exit ---

bool CGameCmdExitLeague::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    const CLeagueData* league = HeldLeague();
    return player != nullptr && !player->GetLeagueID().empty() && league != nullptr && league->IsInitialised();
}

void CGameCmdExitLeague::DoExecute()
{
    // Taken once and kept for the whole command, so the rewards and every try of the server step
    // use the same place in the league.
    m_me = MyIndex();
    // Paid outside the part that is repeated after a conflict; inside _ServerStep each retry would
    // pay again.
    _FinalRewards();
    ChangeState(eStateWaiting, -1);
    _ServerStep();
}

void CGameCmdExitLeague::_FinalRewards()
{
    CGamePlayerData* player = GameCmd::Player();
    const CLeagueData* league = HeldLeague();
    // State 2 is set just before paying and becomes 0 at the end, so a pass that finds 2 pays
    // nothing more.
    if (player->GetLeagueState() == 2)
        return;
    const int position = league->GetPlayerPosition(m_me);
    player->SetLeagueState(2);
    const CLeagueDef* def = league->GetLeagueDef();
    if (def != nullptr)
        player->AddLeaguePoints(def->GetPointsReward(position));
    if (m_me >= 0)
        player->GetStrike() = league->GetStrike(m_me);
    // Positions count from 0, so only the first three places can earn items. The pair is the item
    // and its amount; a negative item or an amount of 0 means no reward.
    if (position >= 0 && position < 3)
    {
        const std::pair<int, int>& reward = league->GetReward(position);
        if (reward.first >= 0 && reward.second != 0)
            player->AddItems(reward.first, reward.second, 13, "LEAGUE");
    }
    // Only the winner's statistics change. The league type is the index into counters, so type 2
    // raises slvLegWin, and a type outside 0 to 4 counts nowhere.
    if (position == 0 && def != nullptr)
    {
        SPlayerStats& stats = player->GetStats();
        int* counters[] = {&stats.stdLegWin, &stats.brzLegWin, &stats.slvLegWin, &stats.gldLegWin, &stats.dmnLegWin};
        const int type = def->GetLeagueType();
        if (type >= 0 && type <= 4)
            ++*counters[type];
    }
    // The player is out locally at once, whatever the server step answers later.
    player->SetCurrentLeagueId("");
    player->SetLeagueState(0);
}

// Marks the player's place as exited and then saves the league, or deletes it if every place has
// left. After a reload the whole step is repeated, because the fetched data may lack the mark.
void CGameCmdExitLeague::_ServerStep()
{
    CLeagueData* league = HeldLeague();
    CVexaStorageMgr* storage = Storage();
    if (league == nullptr || storage == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    league->ExitPlayer(m_me);
    const CLeagueDef* def = league->GetLeagueDef();
    const int all = def != nullptr ? def->GetNumPlayers() : league->GetNumPlayers();
    // The check on all keeps a league of size 0 from counting as left by everyone. With 4 places,
    // an exited list of 3 entries or a single false flag leads to a save instead of a delete.
    bool everyone = all > 0 && static_cast<int>(league->GetExited().size()) >= all;
    for (int i = 0; everyone && i < all; ++i)
        everyone = league->GetExited()[i];
    // Both requests answer to OnDoneCB, so a refused delete goes through the same reload and retry
    // as a refused save.
    if (everyone)
        _Wait(storage->DeleteEntity("LEAGUE", league->GetId(), std::to_string(league->GetVersion())),
              static_cast<TCallback>(&CGameCmdExitLeague::OnDoneCB));
    else
        _Save(static_cast<TCallback>(&CGameCmdExitLeague::OnDoneCB));
}

void CGameCmdExitLeague::OnDoneCB(CVexaLatentObject* latent)
{
    _Answered();
    CLeagueData* league = HeldLeague();
    if (latent->IsSucceeded() && league != nullptr)
    {
        _Metric(SGameMetricDataLeagueEvent::eExit, *league, league->GetNumBots());
        ChangeState(eStateExecuted, -1);
        return;
    }
    if (latent->GetErrorCode() == GameCmd::kErrNotFound && league != nullptr)
    {
        // Already gone: the exit is done.
        _Metric(SGameMetricDataLeagueEvent::eExit, *league, 0);
        ChangeState(eStateExecuted, -1);
        return;
    }
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdExitLeague::OnReloadedCB), -1);
}

void CGameCmdExitLeague::OnReloadedCB(CVexaLatentObject* latent)
{
    if (!_Reloaded(latent, -1))
        return;
    _ServerStep();
}

// --- Reset, blackboard, next day ---

void CGameCmdResetLeague::DoExecute()
{
    // Clears only the player's own fields; neither the held league nor the stored one is touched.
    // Without a player there is nothing to clear and the command still goes on to the base class.
    if (CGamePlayerData* player = GameCmd::Player())
    {
        player->SetCurrentLeagueId("");
        player->SetLeagueState(0);
    }
    CGameCommand::DoExecute();
}

// Loads the league named on the blackboard into the held object, which may replace a different
// league. The player's league fields are set only after the load succeeded.
void CGameCmdUpdateLeagueFromBB::DoExecute()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    CLeagueData* league = HeldLeague();
    if (board == nullptr || league == nullptr || board->GetLeagueId().empty())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    ChangeState(eStateWaiting, -1);
    const std::string id = board->GetLeagueId();
    const std::string owner = data->GetLoadOwner();
    CVexaLatentObject* load = data->LoadEntity("LEAGUE", CGameObjectData::kTransientOwner, id.c_str(), league);
    data->SetLoadOwner(owner);
    _Wait(load, static_cast<TCallback>(&CGameCmdUpdateLeagueFromBB::OnLoadedCB));
}

void CGameCmdUpdateLeagueFromBB::OnLoadedCB(CVexaLatentObject* latent)
{
    _Answered();
    const CLeagueData* league = HeldLeague();
    CGamePlayerData* player = GameCmd::Player();
    if (!latent->IsSucceeded() || league == nullptr || player == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    player->SetLeagueState(1);
    player->SetCurrentLeagueId(league->GetId());
    player->SetNextLeagueDay(league->GetDay() + 1);
    const int me = MyIndex();
    // The goals are restored only if the player is found among the members; otherwise the earlier
    // count stays.
    if (me >= 0)
        player->SetCurrentLeagueGoals(league->GetPlayers()[me].goalsFor);
    SetPlayed(*player, *league);
    _InitLeagueObject();
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdUpdateNextDayLeague::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    return player != nullptr && !player->GetLeagueID().empty() && CGameCmdLeagueBase::HeldLeague() != nullptr;
}

void CGameCmdUpdateNextDayLeague::DoExecute()
{
    // Relies on CanExecute for both pointers. The day comes from GetRealLeagueDay, not from the
    // stored GetDay used after a load: a real day of 4 gives 5.
    GameCmd::Player()->SetNextLeagueDay(CGameCmdLeagueBase::HeldLeague()->GetRealLeagueDay() + 1);
    CGameCommand::DoExecute();
}
