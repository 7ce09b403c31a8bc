/*
 * Runs duels against other players: one class carries a single duel from its record to the
 * finished match, the other recommends rivals, creates or reuses duels and searches for reports.
 * Long operations are chains: a public call re-arms a member result, hands a callback to _Wait,
 * and that callback runs the next command or resolves the result. The rival, type and candidates
 * stay in members between the steps, so a second call made while its result is pending gets a
 * failed one. End detaches the callbacks before it deletes the duels and fails pending results,
 * and Init begins with End, so it can be repeated.
 */
#include "logic/DuelMgr.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/commands/GameCmdDuel.h"
#include "logic/match/Match.h"
#include "server/VexaKeyValueStore.h"
#include "system/SystemMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>

namespace
{
// Follows manager, world and player data and gives null at the first missing link, so callers test
// one pointer.
CGamePlayerData* PlayerData()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

CVexaKeyValueStore* Store()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetKeyValueStore() : nullptr;
}

// Null stands for three cases alike: the latent is not a command's result, it did not succeed, or
// its result is of another type. A null latent also gives null.
template <class TResult> const TResult* CmdResult(CVexaLatentObject* latent)
{
    const auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
    return result != nullptr && latent->IsSucceeded() ? dynamic_cast<const TResult*>(result->GetResult()) : nullptr;
}
} // namespace

// --- CDuel ------------------------------------------------------------------------------------

bool CDuel::Init(const TInitInfoBase& info)
{
    if (!CChampionship::Init(info))
        return false;
    // Stays null when the caller passes a plain base info; the duel then starts without a visitor
    // side or rival details.
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    CGamePlayerData* player = PlayerData();
    CTeamData* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    SetLocalSide(team, player != nullptr ? player->GetProfile() : Profile::TProfileInfo());
    if (own != nullptr && own->rivalTeam != nullptr)
    {
        // The match only reads the rival's rebuilt team; the lookups keep it alive.
        SetVisitorSide(const_cast<CTeamData*>(own->rivalTeam->GetTeam()),
                       own->rivalProfile != nullptr ? own->rivalProfile->GetProfileInfo() : Profile::TProfileInfo());
    }
    if (own != nullptr && own->rivalProfile != nullptr)
    {
        m_rivalNick = own->rivalProfile->GetNick();
        m_rivalUserId = own->rivalProfile->GetUserID();
    }
    // The start of the age that IsOutdated measures.
    m_created = CDataServices::Now();
    if (team != nullptr)
    {
        // Both events lead to the same handler, which updates the duel's record only while the
        // duel is still on offer.
        m_teamLink.Link(team->GetEvents().qualityChanged, this, &CDuel::OnTeamDataUpdated);
        m_playersLink.Link(team->GetEvents().playersChanged, this, &CDuel::OnTeamDataUpdated);
    }
    return true;
}

// The finish callback and the team links go before the base End, so neither can call into a duel
// that is being closed.
void CDuel::End()
{
    _DropFinish();
    m_finishRun = false;
    m_finishSucceeded = false;
    m_teamLink.Unlink();
    m_playersLink.Unlink();
    if (CChampionshipMgr* champs = CChampionshipMgr::GetInstance())
        champs->ForgetChampionship(this);
    CChampionship::End();
}

// Starts the finish command and then always passes the match to the base handler, even when the
// command could not be run. State from an earlier finish is dropped first, so the two flags
// describe this match alone.
void CDuel::OnMatchFinishedEventCB(CMatch* match)
{
    _DropFinish();
    m_finishRun = false;
    m_finishSucceeded = false;
    const CDuelData* data = GetDuelData();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (data != nullptr && commands != nullptr)
    {
        const CGameObjectData* record = match != nullptr ? match->GetData() : nullptr;
        CGameCmdFinishDuelMatch::TInitInfo info;
        info.saveMode = CGameCommand::eSaveNowForceServer;
        info.duelDataId = data->GetDataID();
        // -1 stands for a match without a record.
        info.matchDataId = record != nullptr ? record->GetDataID() : -1;
        info.baseCoins = GetMatAssistance();
        CVexaLatentObject* result = commands->RunCommand<CGameCmdFinishDuelMatch>(info);
        m_finishRun = true;
        // Only an unanswered result is remembered, and before the delegate is attached:
        // OnFinishedCB clears this pointer, and a later assignment would bring the old value back.
        if (result->IsPending())
            m_finishAwaited = result;
        result->AddOnReadyDelegate(this, &CDuel::OnFinishedCB);
    }
    else
        VexaLogger("ERROR", "CDuel: the finished match's duel cannot be finished");
    CChampionship::OnMatchFinishedEventCB(match);
}

void CDuel::OnFinishedCB(CVexaLatentObject* latent)
{
    m_finishAwaited = nullptr;
    m_finishSucceeded = latent->GetStatus() == eLatentSucceeded;
}

// The stored pointer is not owned. It is handed out only while the command manager confirms that
// it still holds that result, so a result already let go is never touched through it.
CVexaLatentObject* CDuel::GetPendingFinish() const
{
    const CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    return m_finishAwaited != nullptr && commands != nullptr && commands->HoldsResult(m_finishAwaited)
               ? m_finishAwaited
               : nullptr;
}

// Detaches this duel's callback and forgets the result; nothing here stops the command itself.
void CDuel::_DropFinish()
{
    if (CVexaLatentObject* pending = GetPendingFinish())
        pending->RemoveOnReadyDelegatesOf(this);
    m_finishAwaited = nullptr;
}

// Without a record or its configuration the cost is 1.
int CDuel::GetTicketsCost() const
{
    const CDuelData* duel = GetDuelData();
    const CDuelDef::SDuelConfig* config = duel != nullptr ? duel->GetDuelConfig() : nullptr;
    return config != nullptr ? config->ticketCost : 1;
}

bool CDuel::IsOutdated() const
{
    // The sum is made in 64 bits, so creation time plus maximum age cannot overflow an int. A duel
    // exactly kMaxAge old still counts as current.
    return static_cast<long long>(m_created) + kMaxAge < CDataServices::Now();
}

// Takes the two totals as they are, multiplied in 64 bits. With 200 without the bench, 206 gives
// 20600 > 20600, no penalty, while 207 gives 20700 > 20600, a penalty.
bool CDuel::HasBenchPenalty(int withBench, int withoutBench)
{
    // In whole numbers: exactly 3 % more is no penalty.
    return static_cast<long long>(withBench) * 100 > static_cast<long long>(withoutBench) * 103;
}

bool CDuel::HasBenchPenalty() const
{
    const CTeamData* team = GetLocalTeam();
    if (team == nullptr)
        return false;
    // The two totals differ only in the last argument, so the comparison isolates what it adds to
    // the same team.
    return HasBenchPenalty(CTeamData::GetTeamQuality(team, true, true).GetTotal(),
                           CTeamData::GetTeamQuality(team, true, false).GetTotal());
}

int CDuel::GetRivalQuality() const
{
    return CSharedTeamData::PublishedQuality(GetVisitorTeam());
}

void CDuel::OnTeamDataUpdated(const CTeamData*)
{
    const CDuelData* duel = GetDuelData();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Once the duel has left the offered state, later team changes no longer alter its record.
    if (duel == nullptr || commands == nullptr || duel->GetDuelState() != CDuelData::eDuelStateOffered)
        return;
    CGameCmdUpdateDuel::TInitInfo info;
    info.duelType = duel->GetDuelType();
    info.duelDataId = duel->GetDataID();
    // Recomputed from the visitor team; the type, jackpot and revenge id are sent back as the
    // record has them.
    info.rivalQuality = GetRivalQuality();
    info.rivalJackpot = duel->GetRivalJackpot();
    info.revengeId = duel->GetRevengeId();
    commands->RunCommand<CGameCmdUpdateDuel>(info);
}

// --- CDuelMgr ---------------------------------------------------------------------------------

CDuelMgr* CDuelMgr::GetInstance()
{
    // The duel manager belongs to the championship manager, so there is none whenever that one is
    // absent.
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    return champs != nullptr ? &champs->GetDuelMgr() : nullptr;
}

CDuelMgr::~CDuelMgr()
{
    CDuelMgr::End();
}

bool CDuelMgr::Init(const TInitInfoBase& info)
{
    // Clears links, waits and duels of an earlier Init; without it a second Init would keep the
    // old duels. If the base Init then fails, the manager stays empty and unlinked.
    End();
    if (!CGameObject::Init(info))
        return false;
    m_candidates.clear();
    m_reportsLoaded = false;
    m_backgroundSearch = false;
    const CVexaKeyValueStore* store = Store();
    // -1 means that no time was stored or that there is no store. The key must be spelled exactly
    // as in ClearDuels, which writes it.
    m_opponentCacheTime = store != nullptr ? store->GetIntegerForKey("chacheDuelOpponentTS", -1) : -1;
    m_createRevengeId = -1;
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        m_foregroundLink.Link(system->m_events.eOnForeground, this, &CDuelMgr::OnAppEnterForeground);
    const CGamePlayerData* player = PlayerData();
    if (CTeamData* team = player != nullptr ? player->GetSelectedTeam() : nullptr)
    {
        m_teamLink.Link(team->GetEvents().qualityChanged, this, &CDuelMgr::OnTeamDataUpdated);
        m_playersLink.Link(team->GetEvents().playersChanged, this, &CDuelMgr::OnTeamDataUpdated);
    }
    m_startedLink.Link(CDuelMgrData::ms_events.eOnDuelStarted, this, &CDuelMgr::OnDuelStartedCB);
    m_removedLink.Link(CDuelMgrData::ms_events.eOnDuelRemoved, this, &CDuelMgr::OnDuelRemovedCB);
    return true;
}

// A delegate is removed by its exact method, which is why each wait keeps the callback beside the
// latent.
void CDuelMgr::_UnlinkWaits()
{
    for (auto& wait : m_waits)
        wait.first->RemoveOnReadyDelegate(this, wait.second);
    m_waits.clear();
}

// Every callback given here has to start with Answered. Otherwise its entry would stay in m_waits
// and _UnlinkWaits would later call into a latent that may be gone.
void CDuelMgr::_Wait(CVexaLatentObject* latent, void (CDuelMgr::*cb)(CVexaLatentObject*))
{
    // A missing manager or command becomes a failed latent, so the callback's own failure branch
    // resolves the result and callers need no second error path.
    if (latent == nullptr)
        latent = CVexaLatentResult::FailedResult(-1);
    // Recorded before the delegate is attached, so Answered finds the entry whenever the callback
    // comes.
    if (latent->IsPending())
        m_waits.emplace_back(latent, cb);
    latent->AddOnReadyDelegate(this, cb);
}

// The order matters: callbacks and links are detached first, then the containers are emptied, and
// only then are pending results failed, so their listeners get an answer and find no half-deleted
// duels.
void CDuelMgr::End()
{
    _UnlinkWaits();
    m_foregroundLink.Unlink();
    m_teamLink.Unlink();
    m_playersLink.Unlink();
    m_startedLink.Unlink();
    m_removedLink.Unlink();
    // The manager owns its duels. The removed-event link is already undone, so OnDuelRemovedCB
    // cannot erase from the map during this loop.
    for (auto& duel : m_duels)
        delete duel.second;
    m_duels.clear();
    // The candidates and the chosen list hold plain pointers into the found profiles and boards,
    // so they are emptied before those owners.
    m_candidates.clear();
    m_chosen.clear();
    m_foundProfiles.clear();
    m_foundBoards.clear();
    if (m_opponentsResult.IsPending())
        m_opponentsResult.Resolve(false, -1);
    if (m_reportsResult.IsPending())
        m_reportsResult.Resolve(false, -1);
    if (m_createResult.IsPending())
        m_createResult.Resolve(false, -1);
    CGameObject::End();
}

namespace
{
// Drops the answered latent from the waits.
void Answered(std::vector<std::pair<CVexaLatentObject*, void (CDuelMgr::*)(CVexaLatentObject*)>>& waits,
              CVexaLatentObject* latent)
{
    waits.erase(std::remove_if(waits.begin(), waits.end(), [latent](const auto& w) { return w.first == latent; }),
                waits.end());
}
} // namespace

int CDuelMgr::JackpotOf(const CSharedProfileData* profile)
{
    return profile != nullptr ? CDuelDef::CalcDuelJackpot(profile->GetPrestige(), profile->GetMembers()) : 0;
}

// Measured against the player's quality at the time of the call, so a candidate's bucket can
// become stale; _Resort files them anew. Without a duel definition the result is 0, a difficulty
// that is never drawn.
int CDuelMgr::DifficultyOf(int rivalQuality)
{
    const CDuelDef* def = CDuelData::GetDuelDef();
    return def != nullptr ? def->CalcDifficulty(CDuelData::OwnQuality(), rivalQuality) : 0;
}

// A rival is blocked while the shield time lies in the future or once the day's reports reach the
// limit: with a limit of 5, four reports pass and five block. A rival without a board is not
// blocked.
bool CDuelMgr::IsBlocked(const CMPBlackBoardData* blackboard)
{
    if (blackboard == nullptr)
        return false;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    // Without a player definition the limit is that of default-constructed parameters.
    const int limit = def != nullptr ? def->duelParams.maxDuelReportsPerDay : CPlayerDef::SDuelParams().maxDuelReportsPerDay;
    return blackboard->GetActiveShield() > CDataServices::Now() || blackboard->GetDayReports() >= limit;
}

// The closer the jackpots, the larger the weight. With an own jackpot of 100, a rival at 100 gets
// 101 / 1 = 101 and one at 150 gets 101 / 51, about 1.98; in the same association the first falls
// to 20.2. The added ones prevent a division by zero and keep the weight above zero for an own
// jackpot of 0, so zero is left to mean blocked.
float CDuelMgr::Weight(int ownJackpot, int rivalJackpot, bool blocked, bool sameAssociation)
{
    if (blocked)
        return 0.0f;
    const double weight = (static_cast<double>(ownJackpot) + 1.0) /
                          (std::fabs(static_cast<double>(ownJackpot) - static_cast<double>(rivalJackpot)) + 1.0);
    return static_cast<float>(sameAssociation ? weight * 0.2 : weight);
}

void CDuelMgr::AddCandidate(const CSharedProfileData* profile, const CMPBlackBoardData* blackboard)
{
    if (profile == nullptr)
        return;
    // Removing the earlier entry first keeps each user in one bucket at most, even when a new
    // quality moves them to another difficulty.
    _Drop(profile->GetUserID());
    m_candidates[DifficultyOf(blackboard != nullptr ? blackboard->GetQuality() : 0)].emplace_back(profile, blackboard);
}

// Looks through every bucket, because the difficulty a user was filed under may differ from what
// would be computed now.
void CDuelMgr::_Drop(const std::string& userId)
{
    for (auto& bucket : m_candidates)
    {
        auto& list = bucket.second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&userId](const TCandidate& c) { return c.first->GetUserID() == userId; }),
                   list.end());
    }
}

void CDuelMgr::_Resort()
{
    // Everything is gathered before the map is cleared; refiling during the walk would add to
    // buckets still to be visited and handle some candidates twice.
    std::vector<TCandidate> all;
    for (auto& bucket : m_candidates)
        all.insert(all.end(), bucket.second.begin(), bucket.second.end());
    m_candidates.clear();
    for (const TCandidate& c : all)
        m_candidates[DifficultyOf(c.second != nullptr ? c.second->GetQuality() : 0)].push_back(c);
}

bool CDuelMgr::HasPendingDuel() const
{
    const CDuelMgrData* data = GetDuelMgrData();
    return data != nullptr && data->GetCurrentDuel() != nullptr;
}

bool CDuelMgr::HasPendingReports() const
{
    const CDuelMgrData* data = GetDuelMgrData();
    return data != nullptr && !data->GetPendingDuelReports().empty();
}

// The map is keyed by the rival's user id, so there is at most one duel per rival.
CDuel* CDuelMgr::FindDuelByRivalID(const std::string& rivalUserId) const
{
    auto found = m_duels.find(rivalUserId);
    return found != m_duels.end() ? found->second : nullptr;
}

// Touches only the stored opponent entry and its time; the duel objects in m_duels stay.
void CDuelMgr::ClearDuels()
{
    m_opponentCacheTime = CDataServices::Now();
    if (CVexaKeyValueStore* store = Store())
    {
        store->SetValueForKey("chacheDuelOpponent", "");
        store->SetValueForKey("chacheDuelOpponentTS", m_opponentCacheTime);
        store->SaveToFile();
    }
}

// --- Creating a duel ----------------------------------------------------------------------------

CDuelMgr::TCreateResult* CDuelMgr::CreateDuel(CDuelData::EDuelType type, const CSharedProfileData* rival, int revengeId)
{
    // One creation at a time: rival, type and revenge id wait in members for the callbacks, and a
    // second call would overwrite them.
    if (m_createResult.IsPending() || rival == nullptr)
        return TCreateResult::FailedResult(-1);
    // The same member result serves every creation, so it is ended and initialised again before
    // use.
    m_createResult.End();
    m_createResult.Init();
    auto cached = m_duels.find(rival->GetUserID());
    if (cached != m_duels.end() && cached->second->IsOutdated())
    {
        delete cached->second;
        m_duels.erase(cached);
        // The erased iterator is no longer valid; setting it to the end sends an outdated duel
        // down the same path as a rival without one.
        cached = m_duels.end();
    }
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (champs == nullptr || commands == nullptr)
    {
        m_createResult.Resolve(false, -1);
        return &m_createResult;
    }
    m_createRival = rival;
    // The id is kept apart from the profile pointer because OnDuelUpdatedCB finds the duel by it.
    m_createRivalUserId = rival->GetUserID();
    m_createType = type;
    m_createRevengeId = revengeId;
    // No usable duel: the rival's team is fetched first, OnGetTeamDataCB then creates the record
    // and OnCreateDuelDataCB builds the duel.
    if (cached == m_duels.end())
    {
        _Wait(champs->GetMPSharedTeam(rival->GetUserID(), rival->GetId(), true), &CDuelMgr::OnGetTeamDataCB);
        return &m_createResult;
    }
    CDuel* duel = cached->second;
    const CDuelData* data = duel->GetDuelData();
    // The same type and revenge id need no command, so the caller receives a result that is
    // already resolved.
    if (data != nullptr && data->GetDuelType() == type && data->GetRevengeId() == revengeId)
    {
        m_createResult.SetResult(duel);
        m_createResult.Resolve(true, 0);
        return &m_createResult;
    }
    // Otherwise the cached duel is kept and only its record changes type and revenge id; -1 is
    // sent when it has no record.
    CGameCmdUpdateDuel::TInitInfo info;
    info.duelType = type;
    info.duelDataId = data != nullptr ? data->GetDataID() : -1;
    info.rivalQuality = duel->GetRivalQuality();
    info.rivalJackpot = data != nullptr ? data->GetRivalJackpot() : JackpotOf(rival);
    info.revengeId = revengeId;
    _Wait(commands->RunCommand<CGameCmdUpdateDuel>(info), &CDuelMgr::OnDuelUpdatedCB);
    return &m_createResult;
}

void CDuelMgr::OnGetTeamDataCB(CVexaLatentObject* latent)
{
    Answered(m_waits, latent);
    const auto* result = dynamic_cast<CChampionshipLookups::TTeamResult*>(latent);
    const CSharedTeamData* team = result != nullptr && latent->IsSucceeded() ? result->GetResult() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (team == nullptr || commands == nullptr || m_createRival == nullptr)
    {
        m_createResult.Resolve(false, -1);
        return;
    }
    // Kept for OnCreateDuelDataCB, which gives this team to the new duel as its visitor side.
    m_createTeam = team;
    CGameCmdCreateDuel::TInitInfo info;
    info.rivalUserId = m_createRival->GetUserID();
    info.rivalDataId = m_createRival->GetId();
    info.rivalQuality = CSharedTeamData::PublishedQuality(team->GetTeam());
    info.rivalJackpot = JackpotOf(m_createRival);
    info.duelType = m_createType;
    info.revengeId = m_createRevengeId;
    _Wait(commands->RunCommand<CGameCmdCreateDuel>(info), &CDuelMgr::OnCreateDuelDataCB);
}

void CDuelMgr::OnCreateDuelDataCB(CVexaLatentObject* latent)
{
    Answered(m_waits, latent);
    const TDuelRecordResult* result = CmdResult<TDuelRecordResult>(latent);
    if (result == nullptr || result->duel == nullptr)
    {
        m_createResult.Resolve(false, -1);
        return;
    }
    CDuel* duel = new CDuel();
    CDuel::TInitInfo info;
    info.definition = CDuelData::GetDuelDef();
    info.data = result->duel;
    info.rivalTeam = m_createTeam;
    info.rivalProfile = m_createRival;
    duel->Init(info);
    // A copy of the id, so the key does not depend on the record while an older duel is deleted.
    const std::string rival = result->duel->GetRivalUserId();
    auto old = m_duels.find(rival);
    // A duel already filed under this rival is deleted here, as the assignment below would only
    // overwrite its pointer.
    if (old != m_duels.end())
        delete old->second;
    m_duels[rival] = duel;
    m_createResult.SetResult(duel);
    m_createResult.Resolve(true, 0);
}

void CDuelMgr::OnDuelUpdatedCB(CVexaLatentObject* latent)
{
    Answered(m_waits, latent);
    // Looked up again instead of remembered: the duel may have been removed while the command ran,
    // and the creation then fails.
    CDuel* duel = latent->IsSucceeded() ? FindDuelByRivalID(m_createRivalUserId) : nullptr;
    if (duel == nullptr)
    {
        m_createResult.Resolve(false, -1);
        return;
    }
    m_createResult.SetResult(duel);
    m_createResult.Resolve(true, 0);
}

// --- Recommended rivals -------------------------------------------------------------------------

CDuelMgr::TOpponentsResult* CDuelMgr::FindRecommendedOpponents()
{
    if (m_opponentsResult.IsPending())
        return TOpponentsResult::FailedResult(-1);
    m_opponentsResult.End();
    m_opponentsResult.Init();
    // The player's quality may have changed since the candidates were filed, so they are sorted
    // again before the draw.
    _Resort();
    m_chosen.clear();
    // True means that the team lookup is under way and its callback will resolve the result; the
    // search command runs only when the known candidates yield nobody.
    if (_SelectOpponents())
        return &m_opponentsResult;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
    {
        m_opponentsResult.Resolve(false, -1);
        return &m_opponentsResult;
    }
    _Wait(commands->RunCommand<CGameCmdSearchDuelOpponents>(CGameCommand::TInitInfoBase()), &CDuelMgr::OnGetOpponentsCB);
    return &m_opponentsResult;
}

void CDuelMgr::OnGetOpponentsCB(CVexaLatentObject* latent)
{
    Answered(m_waits, latent);
    const auto* found = CmdResult<CGameCmdSearchDuelOpponents::TCmdResult>(latent);
    if (found == nullptr)
    {
        m_opponentsResult.Resolve(false, -1);
        return;
    }
    for (const std::string& user : found->order)
    {
        auto& entry = found->users[user];
        // Skipped before _Drop, so a user who comes without a profile keeps the older candidate
        // entry.
        if (entry.profile == nullptr)
            continue;
        // The older copies go from the buckets before they are replaced.
        _Drop(user);
        // The plain pointers are taken before the moves below, which leave the entry empty; the
        // objects themselves then live in the found maps.
        const CSharedProfileData* profile = entry.profile.get();
        const CMPBlackBoardData* board = entry.blackboard.get();
        m_foundProfiles[user] = std::move(entry.profile);
        m_foundBoards[user] = std::move(entry.blackboard);
        AddCandidate(profile, board);
    }
    m_chosen.clear();
    // The second and last attempt: if the new candidates yield nobody either, the result fails
    // instead of starting another search.
    if (!_SelectOpponents())
        m_opponentsResult.Resolve(false, -1);
}

bool CDuelMgr::_SelectOpponents()
{
    // Blocked candidates leave the buckets for good; a rival whose shield has run out returns only
    // through AddCandidate.
    for (auto& bucket : m_candidates)
    {
        auto& list = bucket.second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const TCandidate& c) { return IsBlocked(c.second); }),
                   list.end());
    }
    // Up to two rivals for each difficulty from 1 to 3, six at most. The second draw sees the
    // first in m_chosen and cannot pick the same user.
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
    {
        _SelectRandomOpponent(difficulty, m_chosen);
        _SelectRandomOpponent(difficulty, m_chosen);
    }
    if (m_chosen.empty())
        return false;
    CChampionshipLookups::TUsers users;
    for (const TDuelOpponent& opponent : m_chosen)
        users[opponent.profile->GetUserID()] = opponent.profile->GetId();
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    // Without a championship manager the null becomes a failed latent, so returning true still
    // holds: the callback resolves the result.
    _Wait(champs != nullptr ? champs->GetMPSharedTeamsArray(users) : nullptr, &CDuelMgr::OnGetTeamDatasArrayCB);
    return true;
}

void CDuelMgr::_SelectRandomOpponent(int difficulty, std::vector<TDuelOpponent>& chosen)
{
    auto bucket = m_candidates.find(difficulty);
    if (bucket == m_candidates.end() || bucket->second.empty())
        return;
    const int own = CDuelData::OwnJackpot();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMPBlackBoardData* mine = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    const std::string association = mine != nullptr ? mine->GetAssocID() : std::string();
    std::vector<float> weights;
    bool any = false;
    for (const TCandidate& c : bucket->second)
    {
        // Rivals already chosen get weight zero instead of being left out, so that the weights
        // keep the same indexes as the bucket.
        bool taken = false;
        for (const TDuelOpponent& o : chosen)
            taken = taken || o.profile->GetUserID() == c.first->GetUserID();
        // An empty association id never counts as shared, so players without one do not get the
        // reduced weight for each other.
        const bool fellow = !association.empty() && c.second != nullptr && c.second->GetAssocID() == association;
        const float w = Weight(own, JackpotOf(c.first), taken || IsBlocked(c.second), fellow);
        weights.push_back(w);
        any = any || w > 0.0f;
    }
    // With nothing but zero weights there is nobody to draw, so the randomizer is not asked.
    if (!any)
        return;
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    size_t index = random != nullptr ? static_cast<size_t>(random->RandomSelect(weights.data(), weights.size())) : 0;
    // Guards the draw: a negative selection turns into a huge index and is refused, and so is a
    // zero weight, which index 0 can have when there is no randomizer.
    if (index >= bucket->second.size() || weights[index] <= 0.0f)
        return;
    TDuelOpponent opponent;
    opponent.duelType = CDuelData::eDuelRecommended;
    opponent.difficulty = difficulty;
    opponent.profile = bucket->second[index].first;
    opponent.blackboard = bucket->second[index].second;
    chosen.push_back(opponent);
}

void CDuelMgr::OnGetTeamDatasArrayCB(CVexaLatentObject* latent)
{
    Answered(m_waits, latent);
    const auto* result = dynamic_cast<CChampionshipLookups::TTeamListResult*>(latent);
    if (result == nullptr || !latent->IsSucceeded())
    {
        m_opponentsResult.Resolve(false, -1);
        return;
    }
    std::vector<TDuelOpponent> kept;
    for (TDuelOpponent& opponent : m_chosen)
    {
        auto team = result->GetResult().find(opponent.profile->GetUserID());
        // The board's value is used only when the lookup brought no team for this rival.
        int quality = opponent.blackboard != nullptr ? opponent.blackboard->GetQuality() : 0;
        if (team != result->GetResult().end() && team->second != nullptr)
        {
            quality = CSharedTeamData::PublishedQuality(team->second->GetTeam());
            // The candidate copies are this manager's; the lookups' are read-only.
            auto own = m_foundBoards.find(opponent.profile->GetUserID());
            // The board is written only if the opponent still points to this manager's own copy.
            if (own != m_foundBoards.end() && own->second.get() == opponent.blackboard)
                own->second->UpdateQuality(quality);
            // The minimum applies to a fetched quality alone; a value from the board goes on
            // unchanged.
            quality = std::max(quality, static_cast<int>(CMPBlackBoardData::kMinDuelTeamQuality));
        }
        // The fetched team may be stronger or weaker than the board said, so the difficulty is
        // computed again and rivals outside the playable range are dropped. The list may end up
        // shorter or empty and the result still succeeds.
        opponent.difficulty = DifficultyOf(quality);
        if (opponent.difficulty == 0 || opponent.difficulty == CDuelDef::eDifficultyLast)
            continue;
        kept.push_back(opponent);
    }
    // Weakest first by board quality, with a missing board counted as 0; rivals of equal quality
    // stay in the order they were drawn.
    std::stable_sort(kept.begin(), kept.end(), [](const TDuelOpponent& a, const TDuelOpponent& b) {
        const int qa = a.blackboard != nullptr ? a.blackboard->GetQuality() : 0;
        const int qb = b.blackboard != nullptr ? b.blackboard->GetQuality() : 0;
        return qa < qb;
    });
    m_chosen = kept;
    m_opponentsResult.SetResult(m_chosen);
    m_opponentsResult.Resolve(true, 0);
}

// --- Reports ------------------------------------------------------------------------------------

CVexaLatentResult* CDuelMgr::LoadDuelReports()
{
    if (m_reportsResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_reportsResult.End();
    m_reportsResult.Init();
    // After the first load since Init, later calls succeed at once without a command.
    if (m_reportsLoaded)
    {
        m_reportsResult.Resolve(true, 0);
        return &m_reportsResult;
    }
    m_reportsLoaded = true;
    _SearchReports(false);
    return &m_reportsResult;
}

void CDuelMgr::_SearchReports(bool background)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CVexaKeyValueStore* store = Store();
    CGameCmdSearchDuelReports::TInitInfo info;
    // Read before the stored time is replaced below: with a last check at 1000 and now 1600, the
    // search covers the time since 1000 and 1600 is stored. In the opposite order the 600 between
    // would be missed. Without a store the search starts at 0.
    info.since = store != nullptr ? store->GetIntegerForKey(kLastReportsCheck, 0) : 0;
    if (store != nullptr)
    {
        store->SetValueForKey(kLastReportsCheck, CDataServices::Now());
        store->SaveToFile();
    }
    CVexaLatentObject* run = commands != nullptr ? commands->RunCommand<CGameCmdSearchDuelReports>(info) : nullptr;
    // The flag only selects the callback: one resolves m_reportsResult, the other merely allows
    // the next background search.
    _Wait(run, background ? &CDuelMgr::OnGetReportsFromBGCB : &CDuelMgr::OnGetReportsCB);
}

void CDuelMgr::OnGetReportsCB(CVexaLatentObject* latent)
{
    Answered(m_waits, latent);
    m_reportsResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

void CDuelMgr::OnAppEnterForeground(CSystemMgr*)
{
    if (m_backgroundSearch)
        return;
    // Set before the search starts, because OnGetReportsFromBGCB clears it; until then further
    // returns to the foreground start no second search.
    m_backgroundSearch = true;
    _SearchReports(true);
}

void CDuelMgr::OnGetReportsFromBGCB(CVexaLatentObject* latent)
{
    Answered(m_waits, latent);
    m_backgroundSearch = false;
}

// --- Keeping duels current ----------------------------------------------------------------------

void CDuelMgr::OnTeamDataUpdated(const CTeamData*)
{
    // A change in the own team shifts every rival's difficulty, so all candidates are filed again.
    _Resort();
}

void CDuelMgr::OnDuelStartedCB(const CGameObjectData* record)
{
    // A rival whose duel has started is no longer recommended; records of other types are ignored.
    if (const auto* duel = dynamic_cast<const CDuelData*>(record))
        _Drop(duel->GetRivalUserId());
}

void CDuelMgr::OnDuelRemovedCB(const CGameObjectData* record)
{
    for (auto it = m_duels.begin(); it != m_duels.end(); ++it)
    {
        // The map is keyed by rival, so the record is found by a scan that compares addresses only
        // and never reads the removed record.
        if (it->second->GetData() == record)
        {
            delete it->second;
            m_duels.erase(it);
            // Leaves at once, because the erase has made the loop's iterator invalid.
            return;
        }
    }
}
