/*
 * Carries duels from the search for rivals to the payment of both sides. Commands that need the
 * server go to waiting and pass each request to _Wait with one of their own callbacks; the
 * callback calls _Answered first, then sends the next request or ends the command. The duel
 * manager holds the state they share: a duel is created or updated, started after the shields are
 * dealt with, paid and finished once its report is answered, and collected last. A refused
 * blackboard save may be followed by a reload and another save.
 */
#include "logic/commands/GameCmdDuel.h"

#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/GamePlayerData.h"
#include "data/MatchData.h"
#include "data/SharedProfileData.h"
#include "data/TeamData.h"
#include "logic/LeagueMgr.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace
{
// Null while no content is loaded; callers must check it.
const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

// Falls back to default parameters when there is no player definition, so callers can use the
// result without a check.
CPlayerDef::SDuelParams DuelParams()
{
    const CPlayerDef* def = PlayerDef();
    return def != nullptr ? def->duelParams : CPlayerDef::SDuelParams();
}

// The global config must exist before this is called, since the reference is taken straight from
// its instance.
const CGlobalConfig::SGameSettings& Settings()
{
    return CGlobalConfig::GetInstance()->GetGameSettings();
}

// Clamps a wide sum to the int range instead of letting it wrap. A time of 2147483000 plus a
// shield of 3600 is 2147486600, which becomes 2147483647.
int Saturate(long long value)
{
    return static_cast<int>(std::max<long long>(std::min<long long>(value, std::numeric_limits<int>::max()),
                                                std::numeric_limits<int>::min()));
}

int CodeOf(CVexaLatentObject* latent)
{
    // A latent can carry code 0 here, for instance when the answer succeeded but the duel manager
    // is gone; -1 then marks the failure.
    const int code = latent->GetErrorCode();
    return code != 0 ? code : -1;
}
} // namespace

// --- Shared ---------------------------------------------------------------------------------

CGameCmdDuelBase::~CGameCmdDuelBase()
{
    // The storage manager answers every operation it holds, even when it ends.
    if (m_pWaiting != nullptr && m_waitingCB != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, m_waitingCB);
}

// Registers the callback for one request. A command has one wait at a time, because a second
// pending latent would replace the pair that the destructor uses to detach.
void CGameCmdDuelBase::_Wait(CVexaLatentObject* latent, TCallback cb)
{
    // A request that could not be made becomes a failed result with -1, so callers may pass null
    // and handle it in the callback like any other failure.
    if (latent == nullptr)
        latent = CVexaLatentResult::FailedResult(-1);
    // Only a pending latent is remembered: one already answered leaves the destructor nothing to
    // detach from.
    if (latent->IsPending())
    {
        m_pWaiting = latent;
        m_waitingCB = cb;
    }
    latent->AddOnReadyDelegate(this, cb);
}

// Logs and sets the failed state but does not stop the caller, which has to send no further
// request afterwards.
void CGameCmdDuelBase::_Fail(const char* what, int code)
{
    VexaLogger("WARN", "%s failed (%d)", what, code);
    ChangeState(eStateFailed, code);
}

CVexaStorageMgr* CGameCmdDuelBase::_Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

// --- Opponent search ------------------------------------------------------------------------

void CGameCmdSearchDuelOpponents::DoExecute()
{
    const CGamePlayerData* player = GameCmd::Player();
    const CTeamData* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    // The duel definition is checked once here because _Pass uses it without a check.
    if (_Storage() == nullptr || CDuelData::GetDuelDef() == nullptr || team == nullptr)
    {
        _Fail("CGameCmdSearchDuelOpponents", -1);
        return;
    }
    // Measured once, so every pass searches around the same team quality even if the team changes
    // while the server answers.
    m_quality = CTeamData::GetTeamQuality(team, true, true).GetTotal();
    m_pass = 0;
    ChangeState(eStateWaiting, -1);
    _Pass();
}

// Sends one query per difficulty, starting at kFirstPass. OnFoundCB raises m_pass and calls back
// in, so the passes run one after another; once kNumPasses is reached, the profiles of all the
// rivals found are loaded in one batch.
void CGameCmdSearchDuelOpponents::_Pass()
{
    if (m_pass >= kNumPasses)
    {
        std::vector<CEntityBatchLoads::SLoad> loads;
        // The profiles, the loads and m_result.order are filled in the same order, and
        // OnProfilesCB matches them by index.
        m_profiles.clear();
        for (const std::string& user : m_result.order)
        {
            const CMPBlackBoardData* board = m_result.users[user].blackboard.get();
            m_profiles.emplace_back(new CSharedProfileData());
            CEntityBatchLoads::SLoad load;
            load.type = "sharedProfile";
            load.owner = user;
            load.id = board->GetId();
            // The load writes into an object owned by m_profiles, so that vector must keep it
            // alive until the batch is answered.
            load.object = m_profiles.back().get();
            loads.push_back(load);
        }
        _Wait(m_loads.Start(std::move(loads)), static_cast<TCallback>(&CGameCmdSearchDuelOpponents::OnProfilesCB));
        return;
    }
    const CDuelDef::SDuelConfig& config =
        CDuelData::GetDuelDef()->GetConfig(static_cast<CDuelDef::EDifficulty>(kFirstPass + m_pass));
    int low = 0;
    int high = 0;
    config.GetQualityRange(m_quality, &low, &high);
    using VexaServer::TQueryBuilder;
    TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    // The range excludes its lower end and includes its upper one: for 100 to 120, a quality of
    // 100 does not match but 101 and 120 do. Ranges that meet at a bound therefore do not both
    // return the same rival.
    query.Field("quality", TQueryBuilder::TSelector()._Add("$gt:", TQueryBuilder::TValue(low))._Add("$lte:", TQueryBuilder::TValue(high)));
    query.Field("dayReports", TQueryBuilder::TSelector()._Add("$lt:", TQueryBuilder::TValue(DuelParams().maxDuelReportsPerDay)));
    // Matches shields that have already run out: at time 5000 a shield until 4999 qualifies, one
    // until 5000 does not.
    query.Field("activeShield", TQueryBuilder::TSelector()._Add("$lt:", TQueryBuilder::TValue(CDataServices::Now())));
    // Sorting by falling quality means that the limit on users cuts off the weakest matches of the
    // pass.
    _Wait(_Storage()->FindEntities("mpBlackBoard", query.GetText(), 0, Settings().m_duelMaxUsersToFind, "quality", "DESC"),
          static_cast<TCallback>(&CGameCmdSearchDuelOpponents::OnFoundCB));
}

void CGameCmdSearchDuelOpponents::OnFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    // An empty answer is no failure: the pass adds nobody and the search goes on with the next
    // difficulty.
    if (!latent->IsSucceeded() && latent->GetErrorCode() != GameCmd::kErrNothingFound)
    {
        _Fail("CGameCmdSearchDuelOpponents", CodeOf(latent));
        return;
    }
    if (latent->IsSucceeded())
    {
        const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
        const std::string self = CDataServices::GetLoggedUserId();
        const CDuelMgrData* duels = Duels();
        const int maxSame = DuelParams().maxSameDuelPerDay;
        for (const GameCmd::SFoundEntity& entity : GameCmd::FoundEntities(reply, "userId"))
        {
            // Besides the player, this drops rivals found by an earlier pass, so a user appears
            // once in the order and keeps the first blackboard read.
            if (entity.userId.empty() || entity.userId == self || m_result.users.count(entity.userId) != 0)
                continue;
            // With a limit of 2, a rival already played twice today is left out.
            if (duels != nullptr && duels->GetNumDuelsPlayed(entity.userId) >= maxSame)
                continue;
            std::unique_ptr<CMPBlackBoardData> board(new CMPBlackBoardData());
            // The id is required because _Pass later uses it to load the rival's shared profile.
            // The entry is made after this check, so every user in the order has a blackboard.
            if (!CVexaStorageMgr::LoadObjectFromText(*board, entity.userId, entity.text) || board->GetId().empty())
                continue;
            m_result.users[entity.userId].blackboard = std::move(board);
            m_result.order.push_back(entity.userId);
        }
    }
    ++m_pass;
    _Pass();
}

// Hands each loaded profile to its rival. A failed batch fails the whole search, but a single
// profile that did not load just leaves that rival without one, so readers of the result must
// expect a null profile.
void CGameCmdSearchDuelOpponents::OnProfilesCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail("CGameCmdSearchDuelOpponents", CodeOf(latent));
        return;
    }
    const std::vector<CEntityBatchLoads::SLoad>& loads = m_loads.GetLoads();
    for (size_t i = 0; i < loads.size() && i < m_profiles.size() && i < m_result.order.size(); ++i)
    {
        if (loads[i].loaded && m_profiles[i]->IsInitialised())
            m_result.users[m_result.order[i]].profile = std::move(m_profiles[i]);
    }
    // Frees the profiles that were not handed over.
    m_profiles.clear();
    ChangeState(eStateExecuted, -1);
}

// --- The duel record ------------------------------------------------------------------------

bool CGameCmdCreateDuel::Init(const TInitInfoBase& info)
{
    // The base result is not used here; IsInitialised gives the answer. An info of another type
    // leaves m_info at its defaults, and CanExecute then decides whether the command can run.
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

bool CGameCmdCreateDuel::CanExecute() const
{
    return !m_info.rivalUserId.empty() && Duels() != nullptr && CDuelData::GetDuelDef() != nullptr;
}

void CGameCmdCreateDuel::DoExecute()
{
    // Relies on CanExecute for the duel manager and the definition, both used here without a
    // check.
    CDuelData::TDDInitInfo info;
    info.defID = CDuelData::GetDuelDef()->GetID();
    info.duelType = m_info.duelType;
    info.rivalUserId = m_info.rivalUserId;
    info.rivalDataId = m_info.rivalDataId;
    info.rivalQuality = m_info.rivalQuality;
    info.rivalJackpot = m_info.rivalJackpot;
    info.revengeId = m_info.revengeId;
    m_result.duel = Duels()->InstanceNewDuel(info);
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdUpdateDuel::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

// The duel is kept as an id and looked up on each use, so a record that has gone makes the command
// refuse to run.
bool CGameCmdUpdateDuel::CanExecute() const
{
    return GameCmd::FindOwnData<CDuelData>(m_info.duelDataId) != nullptr;
}

void CGameCmdUpdateDuel::DoExecute()
{
    CDuelData* duel = GameCmd::FindOwnData<CDuelData>(m_info.duelDataId);
    // The type arrives as a plain number and is cast unchecked, so the caller must pass a value of
    // EDuelType.
    duel->UpdateDuel(static_cast<CDuelData::EDuelType>(m_info.duelType), m_info.rivalQuality, m_info.rivalJackpot,
                     m_info.revengeId);
    m_result.duel = duel;
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdSetStrategySeen::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TDuelIdInfo*>(&info))
        m_duelDataId = own->duelDataId;
    return IsInitialised();
}

bool CGameCmdSetStrategySeen::CanExecute() const
{
    return GameCmd::FindOwnData<CDuelData>(m_duelDataId) != nullptr;
}

void CGameCmdSetStrategySeen::DoExecute()
{
    // CanExecute has to have passed, because the lookup is used without a null check.
    GameCmd::FindOwnData<CDuelData>(m_duelDataId)->SetStrategySeen(true);
    ChangeState(eStateExecuted, -1);
}

// --- Start ------------------------------------------------------------------------------------

bool CGameCmdStartDuelMatch::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TDuelIdInfo*>(&info))
        m_duelDataId = own->duelDataId;
    return IsInitialised();
}

bool CGameCmdStartDuelMatch::CanExecute() const
{
    const CDuelData* duel = GameCmd::FindOwnData<CDuelData>(m_duelDataId);
    const CDuelMgrData* duels = Duels();
    // The record must be the very one the manager holds as pending against this rival; a second
    // record for the same rival, or one no longer pending, is refused.
    return duel != nullptr && duels != nullptr && duels->FindPendingDuelByRival(duel->GetRivalUserId()) == duel;
}

void CGameCmdStartDuelMatch::DoExecute()
{
    const CDuelData* duel = GameCmd::FindOwnData<CDuelData>(m_duelDataId);
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (duel == nullptr || data == nullptr || data->GetMPBlackBoard() == nullptr || _Storage() == nullptr)
    {
        _Fail("CGameCmdStartDuelMatch", -1);
        return;
    }
    // The ids are copied because the callbacks run later and should not depend on this pointer.
    m_rivalUserId = duel->GetRivalUserId();
    m_rivalDataId = duel->GetRivalDataId();
    const CPlayerDef::SDuelParams params = DuelParams();
    // Both end times are fixed once, so a retry asks for the same moment however long the server
    // takes. At time 1000 with a shield of 300, each try writes 1300.
    m_ownShield = Saturate(static_cast<long long>(CDataServices::Now()) + params.localDuelShield);
    m_rivalShield = Saturate(static_cast<long long>(CDataServices::Now()) + params.visitorDuelShield);
    ChangeState(eStateWaiting, -1);
    _OwnShield();
}

// First step of the start: the player's own shield is saved before the rival's board is touched,
// so a failure here leaves the rival unchanged.
void CGameCmdStartDuelMatch::_OwnShield()
{
    CMPBlackBoardData* board = CGameDataMgr::GetInstance()->GetMPBlackBoard();
    // A shield that already lasts long enough needs no save: if 1300 is wanted and the board has
    // 1500, the command goes straight to the rival.
    if (board->GetActiveShield() >= m_ownShield)
    {
        // The rival's save gets its own full set of retries, whatever the own shield used up.
        m_retry.Reset();
        _RivalShield();
        return;
    }
    board->UpdateShieldTS(m_ownShield);
    _Wait(_Storage()->SaveEntity("mpBlackBoard", board->GetId(), board, nullptr),
          static_cast<TCallback>(&CGameCmdStartDuelMatch::OnOwnSavedCB));
}

void CGameCmdStartDuelMatch::OnOwnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        m_retry.Reset();
        _RivalShield();
        return;
    }
    // Retry judges by the error code whether another round is allowed; if so the board is reloaded
    // first, so that the next save starts from the server's copy.
    if (!m_retry.Retry(latent->GetErrorCode()))
    {
        _Fail("CGameCmdStartDuelMatch: own shield", CodeOf(latent));
        return;
    }
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CMPBlackBoardData* board = data->GetMPBlackBoard();
    // A board without a user id is taken to be the logged-in player's own.
    const std::string user = board->GetUserId().empty() ? CDataServices::GetLoggedUserId() : board->GetUserId();
    // User and id are copied out first because the load fills the same board they come from.
    const std::string id = board->GetId();
    _Wait(data->LoadEntity("mpBlackBoard", user.c_str(), id.c_str(), board),
          static_cast<TCallback>(&CGameCmdStartDuelMatch::OnOwnReloadedCB));
}

void CGameCmdStartDuelMatch::OnOwnReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail("CGameCmdStartDuelMatch: own shield reload", CodeOf(latent));
        return;
    }
    // Another save may have set a longer shield meanwhile. An equal one goes on to _OwnShield,
    // whose own test then skips the save, so both cases end with the rival's step.
    if (CGameDataMgr::GetInstance()->GetMPBlackBoard()->GetActiveShield() > m_ownShield)
    {
        m_retry.Reset();
        _RivalShield();
        return;
    }
    _OwnShield();
}

void CGameCmdStartDuelMatch::_RivalShield()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    // Without both ids there is no board to protect, and the duel starts at once.
    if (m_rivalUserId.empty() || m_rivalDataId.empty() || data == nullptr)
    {
        _Start();
        return;
    }
    // Held as a member because the load fills it after this function has returned.
    m_rivalBoard = std::make_unique<CMPBlackBoardData>();
    _Wait(data->LoadEntity("mpBlackBoard", m_rivalUserId.c_str(), m_rivalDataId.c_str(), m_rivalBoard.get()),
          static_cast<TCallback>(&CGameCmdStartDuelMatch::OnRivalLoadedCB));
}

// Prepares the rival's board and saves it. It also serves OnRivalReloadedCB, which passes on a
// latent that succeeded, so the shield and the day report are put on the fresh copy before each
// new save.
void CGameCmdStartDuelMatch::OnRivalLoadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        // A rival without a blackboard still lets the duel start.
        if (latent->GetErrorCode() == GameCmd::kErrNotFound)
            _Start();
        else
            _Fail("CGameCmdStartDuelMatch: rival blackboard", CodeOf(latent));
        return;
    }
    m_rivalBoard->UpdateShieldTS(m_rivalShield);
    m_rivalBoard->AddDuelDayReport();
    _Wait(_Storage()->SaveEntity("mpBlackBoard", m_rivalBoard->GetId(), m_rivalBoard.get(), nullptr),
          static_cast<TCallback>(&CGameCmdStartDuelMatch::OnRivalSavedCB));
}

void CGameCmdStartDuelMatch::OnRivalSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    // A board deleted between load and save counts as none at all, and the duel starts.
    if (latent->IsSucceeded() || latent->GetErrorCode() == GameCmd::kErrNotFound)
    {
        _Start();
        return;
    }
    if (!m_retry.Retry(latent->GetErrorCode()))
    {
        _Fail("CGameCmdStartDuelMatch: rival shield", CodeOf(latent));
        return;
    }
    _Wait(CGameDataMgr::GetInstance()->LoadEntity("mpBlackBoard", m_rivalUserId.c_str(), m_rivalDataId.c_str(),
                                                  m_rivalBoard.get()),
          static_cast<TCallback>(&CGameCmdStartDuelMatch::OnRivalReloadedCB));
}

void CGameCmdStartDuelMatch::OnRivalReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail("CGameCmdStartDuelMatch: rival reload", CodeOf(latent));
        return;
    }
    // A shield longer than ours is already stored, so nothing more is written. With 1300 wanted,
    // 1500 starts the duel, while 1300 or less goes through the update and save again.
    if (m_rivalBoard->GetActiveShield() > m_rivalShield)
    {
        _Start();
        return;
    }
    OnRivalLoadedCB(latent);
}

// Last step, reached with the shields saved or not needed. The manager can still refuse, for
// instance if the duel went away while the server was answering.
void CGameCmdStartDuelMatch::_Start()
{
    CDuelMgrData* duels = Duels();
    if (duels == nullptr || !duels->StartDuel(m_duelDataId))
    {
        _Fail("CGameCmdStartDuelMatch: start", -1);
        return;
    }
    const CDuelData* duel = duels->GetCurrentDuel();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    // Only a revenge duel names an earlier report; for the other types, or when that report is not
    // held, there is nothing to mark and the command ends.
    CDuelReportData* report =
        duel->GetDuelType() == CDuelData::eDuelRevenge
            ? data->FindObjData<CDuelReportData>(CGameObjectData::kTransientOwner, duel->GetRevengeId())
            : nullptr;
    VexaLogger("INFO", "CGameCmdStartDuelMatch: duel %d against %s started", duel->GetDataID(), m_rivalUserId.c_str());
    if (report == nullptr)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    report->SetRevenged(true);
    // The duels are stored before the request, so keeping the mark locally does not wait for the
    // server.
    duels->SaveDuelsInStorage();
    _Wait(_Storage()->SaveEntity(CDuelReportData::kEntityType, report->GetId(), report, nullptr),
          static_cast<TCallback>(&CGameCmdStartDuelMatch::OnReportSavedCB));
}

void CGameCmdStartDuelMatch::OnReportSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    // A report no longer on the server needs no mark, so that counts as done. Another error fails
    // the command, although the duel itself has started by now.
    if (latent->IsSucceeded() || latent->GetErrorCode() == GameCmd::kErrNotFound)
        ChangeState(eStateExecuted, -1);
    else
        _Fail("CGameCmdStartDuelMatch: revenged report", CodeOf(latent));
}

// --- Finish -----------------------------------------------------------------------------------

CGameCmdFinishDuelMatch::~CGameCmdFinishDuelMatch()
{
    // Frees the report if the command goes away before OnRivalBoardCB, which deletes it and sets
    // the pointer to null.
    delete m_report;
}

bool CGameCmdFinishDuelMatch::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

bool CGameCmdFinishDuelMatch::CanExecute() const
{
    // The match is not required: without it DoExecute counts the duel as lost.
    return GameCmd::FindOwnData<CDuelData>(m_info.duelDataId) != nullptr;
}

int CGameCmdFinishDuelMatch::CoinsOf(int baseCoins)
{
    const CGamePlayerData* player = GameCmd::Player();
    const CLeagueDef* league = player != nullptr ? player->GetLeagueDef() : nullptr;
    // A player without a league counts with a match value of 0.
    return CChampionship::CoinsForAttendance(baseCoins, league != nullptr ? league->GetMTValue() : 0.0f);
}

// Fills both sides' rewards for an outcome seen from the attacker. What one side gains in prestige
// the other loses. Entries are set without clearing the maps, so the caller passes empty ones.
void CGameCmdFinishDuelMatch::Rewards(int outcome, int coins, const CDuelData& duel, std::map<int, int>& attacker,
                                      std::map<int, int>& rival)
{
    const int kCoins = CDuelReportData::kItemCoins;
    const int kPrestige = CDuelReportData::kItemPrestige;
    switch (outcome)
    {
    // The halves are rounded down: 101 coins give 50 to each side and one is not paid.
    case eDrawn:
        attacker[kCoins] = coins / 2;
        attacker[kPrestige] = duel.GetPrestigeBetDraw();
        rival[kCoins] = coins / 2;
        rival[kPrestige] = -duel.GetPrestigeBetDraw();
        break;
    case eWon:
    {
        // The revenge bet comes on top of the win: 30 and 10 give the attacker 40 and the rival
        // -40. The sum is wide so that neither the addition nor the change of sign can overflow.
        const long long w = static_cast<long long>(duel.GetPrestigeBetWin()) +
                            (duel.GetDuelType() == CDuelData::eDuelRevenge ? duel.GetPrestigeBetRev() : 0);
        attacker[kCoins] = coins;
        attacker[kPrestige] = Saturate(w);
        rival[kPrestige] = Saturate(-w);
        break;
    }
    // Takes a loss and any unknown outcome. The bet is used as it stands for the attacker and
    // negated for the rival: -20 costs the attacker 20 and gives the rival 20 plus all the coins.
    default:
        attacker[kPrestige] = duel.GetPrestigeBetLose();
        rival[kCoins] = coins;
        rival[kPrestige] = Saturate(-static_cast<long long>(duel.GetPrestigeBetLose()));
        break;
    }
}

void CGameCmdFinishDuelMatch::DoExecute()
{
    CDuelData* duel = GameCmd::FindOwnData<CDuelData>(m_info.duelDataId);
    CDuelMgrData* duels = Duels();
    if (duel == nullptr || duels == nullptr || _Storage() == nullptr)
    {
        _Fail("CGameCmdFinishDuelMatch", -1);
        return;
    }
    // Taken after the checks, so the early return leaves nothing held; _Settle releases it when
    // the report is answered.
    m_hold.Take();
    const int coins = CoinsOf(m_info.baseCoins);
    const CMatchData* match = GameCmd::FindOwnData<CMatchData>(m_info.matchDataId);
    CDuelReportData::TDRDInitInfo info;
    info.visitorId = duel->GetRivalUserId();
    info.duelTS = CDataServices::Now();
    if (match != nullptr)
    {
        info.localResult = match->GetResult().localGoals;
        info.visitorResult = match->GetResult().visitorGoals;
        info.visitorPlayer = CDuelReportData::TDuelPlayer::OfTeam(match->GetVisitorTeamData(), false, false, false);
        // The local side is the attacker: 2-1 is won, 1-1 drawn and 0-1 lost.
        m_outcome = info.visitorResult < info.localResult ? eWon : info.visitorResult == info.localResult ? eDrawn : eLost;
    }
    else
    {
        // Without match data the duel is recorded as a 0-3 defeat.
        info.localResult = 0;
        info.visitorResult = 3;
        // The rival's quality is spread evenly with the remainder dropped: 100 gives 33 for each
        // part, 99 in all.
        const int third = duel->GetRivalQuality() / 3;
        info.visitorPlayer.qDef = third;
        info.visitorPlayer.qMid = third;
        info.visitorPlayer.qAtk = third;
        m_outcome = eLost;
    }
    m_report = new CDuelReportData();
    m_report->Init(info);
    // The duel takes its rewards when it finishes (_Settle), not before: a save while the report
    // is out holds it started and unpaid (the next start counts it lost), never paid and still
    // started (counted lost on top of its win).
    m_rewards.clear();
    // The rival's share travels in the report, while the attacker's waits in m_rewards for
    // _Settle.
    std::map<int, int> rival;
    Rewards(m_outcome, coins, *duel, m_rewards, rival);
    for (const auto& reward : rival)
        m_report->AddReward(reward.first, reward.second);
    SGameMetricDataDuel metric(duel->GetDifficulty(), duel->GetDuelType(), m_outcome);
    GameCmd::Signal(metric);
    // Copied now because _Settle finishes the duel before the callbacks need the rival's ids.
    m_rivalUserId = duel->GetRivalUserId();
    m_rivalDataId = duel->GetRivalDataId();
    CVexaStorageMgr::SEntityPermissions permissions;
    // The rival gets rights on the new entity because collecting the report later saves it back
    // from the rival's side.
    permissions.m_admin.push_back(m_rivalUserId);
    ChangeState(eStateWaiting, -1);
    _Wait(_Storage()->CreateEntity(CDuelReportData::kEntityType, *m_report, &permissions),
          static_cast<TCallback>(&CGameCmdFinishDuelMatch::OnCreatedCB));
}

// Pays and closes the duel in one go, whatever the server said. Rewards and prize must be on the
// duel before FinishDuel. The duel is looked up again since it may have gone during the wait.
void CGameCmdFinishDuelMatch::_Settle()
{
    CDuelData* duel = GameCmd::FindOwnData<CDuelData>(m_info.duelDataId);
    CDuelMgrData* duels = Duels();
    if (duel != nullptr)
    {
        for (const auto& reward : m_rewards)
            duel->AddReward(reward.first, reward.second);
        // A prize is drawn just for a won duel of the recommended type.
        if (m_outcome == eWon && duel->GetDuelType() == CDuelData::eDuelRecommended)
            duel->SelectPrize();
    }
    // Emptied so that these rewards cannot be added a second time.
    m_rewards.clear();
    if (duels != nullptr)
        duels->FinishDuel();
    m_hold.Release();
}

void CGameCmdFinishDuelMatch::OnCreatedCB(CVexaLatentObject* latent)
{
    _Answered();
    // The report made or refused, the duel is over: paid and finished together, before the
    // rival is told.
    _Settle();
    // The player has been paid by now; without a report the rival cannot be told, so the command
    // stops as failed.
    if (!latent->IsSucceeded())
    {
        _Fail("CGameCmdFinishDuelMatch: report", CodeOf(latent));
        return;
    }
    const std::string id = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    VexaLogger("INFO", "CGameCmdFinishDuelMatch: report %s for %s, %d-%d", id.c_str(), m_rivalUserId.c_str(),
               m_report->GetLocalResult(), m_report->GetVisitorResult());
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
    {
        CSocialNotificationMgr::TNotification note;
        note.m_strSenderId = CDataServices::GetLoggedUserId();
        note.m_strReceiverId = m_rivalUserId;
        note.m_nType = CSocialNotificationMgr::eTypeNewDuelReport;
        note.m_strRelatedEntityId = id;
        // The notification's outcome is not waited for and has no influence on the command.
        notifications->SendNotification(note);
    }
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    m_rivalBoard = std::make_unique<CMPBlackBoardData>();
    // Without data or a rival board id, _Wait receives null and OnRivalBoardCB sees a failure with
    // -1, so no push is sent.
    _Wait(data != nullptr && !m_rivalDataId.empty()
              ? data->LoadEntity("mpBlackBoard", m_rivalUserId.c_str(), m_rivalDataId.c_str(), m_rivalBoard.get())
              : nullptr,
          static_cast<TCallback>(&CGameCmdFinishDuelMatch::OnRivalBoardCB));
}

void CGameCmdFinishDuelMatch::OnRivalBoardCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
        VexaServer::CVexaServer* server = CDataServices::GetServer();
        const CGamePlayerData* player = GameCmd::Player();
        if (server != nullptr)
        {
            // The rival won unless the attacker did.
            const char* stem = m_outcome != eWon ? "##IDS_NOTIF_DUEL_WON" : "##IDS_NOTIF_DUEL_LOST";
            // The rival's board was loaded to learn the language, so the text suits the receiver
            // and not the sender.
            const std::string textId = GameCmd::PushTextId(stem, m_rivalBoard->GetLanguage());
            const std::vector<std::string> args = {player != nullptr ? player->GetProfile().teamName : ""};
            // Without a localization manager the text id itself is sent.
            server->SendPushNotification(texts != nullptr ? texts->Localize(textId.c_str(), args) : textId,
                                         {m_rivalUserId});
        }
    }
    // The report has served its purpose on success and failure alike; null keeps the destructor
    // from deleting it again.
    delete m_report;
    m_report = nullptr;
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        _Fail("CGameCmdFinishDuelMatch: rival blackboard", CodeOf(latent));
}

// --- Collections ------------------------------------------------------------------------------

int DuelMembersLost(int prestigeChange, int prestige, int perSupporter, int members)
{
    // Supporters leave when a change takes prestige below zero. With 100 prestige, a change of
    // -250 and 40 per supporter, the result is -150, or 3.75 supporters, so 4 leave.
    const long long after = static_cast<long long>(prestigeChange) + prestige;
    // Prestige of exactly zero costs nobody. The check on perSupporter also prevents a division by
    // zero when no definition is loaded.
    if (after >= 0 || perSupporter <= 0 || members <= 0)
        return 0;
    const double deficit = static_cast<double>(after) / static_cast<double>(perSupporter);
    const double lost = std::ceil(-deficit);
    // Compared as a double before the cast, so a huge number is cut to the members present and
    // never converted out of range.
    return lost >= members ? members : static_cast<int>(lost);
}

bool CGameCmdCollectDuelReward::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

bool CGameCmdCollectDuelReward::CanExecute() const
{
    // A started duel is finished first, so that its match counts (a lost one too): collected as
    // it stands, it would be closed unpaid and uncounted.
    const CDuelData* duel = GameCmd::FindOwnData<CDuelData>(m_info.duelDataId);
    return duel != nullptr && duel->GetDuelState() != CDuelData::eDuelStateStarted && GameCmd::Player() != nullptr &&
           Duels() != nullptr;
}

void CGameCmdCollectDuelReward::DoExecute()
{
    const CDuelData* duel = GameCmd::FindOwnData<CDuelData>(m_info.duelDataId);
    CGamePlayerData* player = GameCmd::Player();
    const CTeamData* team = GameCmd::FindOwnData<CTeamData>(m_info.teamDataId);
    // An unknown team id falls back to the selected team; with none at all the quality counts as
    // 0.
    if (team == nullptr)
        team = player->GetSelectedTeam();
    const int teamQuality = team != nullptr ? CTeamData::GetTeamQuality(team, true, false).GetTotal() : 0;
    const CPlayerDef* def = PlayerDef();
    const int perSupporter = def != nullptr ? def->prestigePerSupporter : 0;
    int lost = 0;
    for (const auto& reward : duel->GetRewards())
    {
        if (reward.first == CDuelReportData::kItemPrestige)
        {
            // Must come before AddPrestige, because the loss is worked out from the prestige
            // before the change. Passing the members less those already counted keeps the total
            // within the number present.
            lost += DuelMembersLost(reward.second, player->GetPrestige(), perSupporter, player->GetMembers() - lost);
            player->AddPrestige(reward.second);
            // The weaker of the two qualities is used as the measure.
            player->AddMembersAnger(reward.second, std::min(teamQuality, duel->GetRivalQuality()));
        }
        else
        {
            player->AddItems(reward.first, reward.second, 10, "DUEL");
        }
    }
    // Checked again against the members held now, so the deduction cannot exceed them.
    lost = std::min(lost, player->GetMembers());
    if (lost > 0)
        player->AddMembers(-lost);
    m_result.membersLost = std::max(0, lost);
    // Item id 0 means that no prize is to be paid.
    if (duel->HasSelectedPrize() && duel->GetSelectedPrize().itemID != 0)
        player->AddItems(duel->GetSelectedPrize().itemID, duel->GetSelectedPrize().quantity, 10, "DUEL");
    // Comes last because the rewards and the prize are read from the duel up to this point.
    Duels()->CollectDuel();
    ChangeState(eStateExecuted, -1);
}

// Adds up what collecting would pay without changing the player or the reports. It filters by
// addressee and uses the payable rewards, as DoExecute does, so both must change together.
std::map<int, int> CGameCmdCollectDuelReportReward::PendingRewards(const CDuelMgrData& duels, const std::string& userId)
{
    std::map<int, int> sum;
    for (const CDuelReportData* report : duels.GetPendingDuelReports())
    {
        if (!report->IsAddressedTo(userId))
            continue;
        // Clamped after each addition: 2000000000 and 500000000 of one item show as 2147483647.
        for (const auto& reward : report->GetPayableRewards())
            sum[reward.first] = Saturate(static_cast<long long>(sum[reward.first]) + reward.second);
    }
    return sum;
}

bool CGameCmdCollectDuelReportReward::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_teamDataId = own->teamDataId;
    return IsInitialised();
}

void CGameCmdCollectDuelReportReward::DoExecute()
{
    CDuelMgrData* duels = Duels();
    CGamePlayerData* player = GameCmd::Player();
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (duels == nullptr || player == nullptr || server == nullptr || _Storage() == nullptr)
    {
        _Fail("CGameCmdCollectDuelReportReward", -1);
        return;
    }
    const CTeamData* team = GameCmd::FindOwnData<CTeamData>(m_teamDataId);
    if (team == nullptr)
        team = player->GetSelectedTeam();
    const int quality = team != nullptr ? CTeamData::GetTeamQuality(team, true, false).GetTotal() : 0;
    const std::string self = CDataServices::GetLoggedUserId();
    // Prestige is summed over all reports and applied once, so gains offset losses before
    // supporters are counted: 50 and -80 act as a single -30.
    long long prestige = 0;
    // A copy of the list, so the same reports are paid, marked and saved even if marking one
    // changes what counts as pending.
    const std::vector<CDuelReportData*> pending = duels->GetPendingDuelReports();
    for (CDuelReportData* report : pending)
    {
        if (report->IsAddressedTo(self))
        {
            for (const auto& reward : report->GetPayableRewards())
            {
                if (reward.first == CDuelReportData::kItemPrestige)
                    prestige += reward.second;
                else
                    player->AddItems(reward.first, reward.second, 10, "DUEL");
            }
        }
        else
        {
            VexaLogger("WARN", "CGameCmdCollectDuelReportReward: report %s pays nothing (not addressed by its writer)",
                       report->GetId().c_str());
        }
        // Reports that pay nothing are marked too; otherwise they would stay pending and come up
        // at each collection.
        report->SetCollected(true);
    }
    const int p = Saturate(prestige);
    const CPlayerDef* def = PlayerDef();
    // Worked out before AddPrestige, since it needs the prestige from before the change.
    int lost = DuelMembersLost(p, player->GetPrestige(), def != nullptr ? def->prestigePerSupporter : 0, player->GetMembers());
    player->AddPrestige(p);
    if (lost > 0)
        player->AddMembers(-lost);
    // The anger's return value goes into the number reported; the deduction above covers just the
    // prestige part.
    lost += player->AddMembersAnger(p, quality);
    m_result.membersLost = std::max(0, lost);
    VexaLogger("INFO", "CGameCmdCollectDuelReportReward: %zu reports collected, prestige %d, members lost %d",
               pending.size(), p, m_result.membersLost);
    duels->SaveDuelsInStorage();
    // With no reports there is nothing to send, so the command ends without a batch.
    if (pending.empty())
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    ChangeState(eStateWaiting, -1);
    // The saves between begin and commit share one answer, which is why their own results are not
    // looked at.
    server->BeginEntityBatch();
    for (CDuelReportData* report : pending)
    {
        // A report without an id has no entity on the server to save to.
        if (!report->GetId().empty())
            _Storage()->SaveEntity(CDuelReportData::kEntityType, report->GetId(), report, nullptr);
    }
    _Wait(server->CommitEntityBatch(), static_cast<TCallback>(&CGameCmdCollectDuelReportReward::OnBatchCB));
}

void CGameCmdCollectDuelReportReward::OnBatchCB(CVexaLatentObject* latent)
{
    _Answered();
    // The rewards are with the player before this answer arrives; a failure concerns the marks on
    // the server and takes nothing back.
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        _Fail("CGameCmdCollectDuelReportReward", CodeOf(latent));
}

// --- Reports from the server ------------------------------------------------------------------

CGameCmdGetDuelReport::~CGameCmdGetDuelReport()
{
    if (m_report != nullptr)
    {
        // A load may still be writing into the report, so the storage has to let go of it before
        // it is deleted.
        if (CVexaStorageMgr* storage = _Storage())
            storage->ForgetObject(m_report);
        delete m_report;
    }
}

bool CGameCmdGetDuelReport::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_reportId = own->reportId;
    return IsInitialised();
}

void CGameCmdGetDuelReport::DoExecute()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (data == nullptr || Duels() == nullptr)
    {
        _Fail("CGameCmdGetDuelReport", -1);
        return;
    }
    m_report = new CDuelReportData();
    ChangeState(eStateWaiting, -1);
    _Wait(data->LoadEntity(CDuelReportData::kEntityType, CGameObjectData::kTransientOwner, m_reportId.c_str(), m_report),
          static_cast<TCallback>(&CGameCmdGetDuelReport::OnLoadedCB));
}

void CGameCmdGetDuelReport::OnLoadedCB(CVexaLatentObject* latent)
{
    _Answered();
    CDuelMgrData* duels = Duels();
    // On failure the report stays in m_report, and the destructor frees it.
    if (!latent->IsSucceeded() || duels == nullptr)
    {
        _Fail("CGameCmdGetDuelReport", CodeOf(latent));
        return;
    }
    // The id is needed later, because collecting skips the server save for reports without one.
    if (m_report->GetId().empty())
        m_report->SetId(m_reportId);
    duels->AddDuelReportFront(m_report);
    // The manager has the report now; clearing the pointer keeps the destructor from deleting it.
    m_report = nullptr;
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdSearchDuelReports::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_since = own->since;
    return IsInitialised();
}

void CGameCmdSearchDuelReports::DoExecute()
{
    const std::string self = CDataServices::GetLoggedUserId();
    // Without a logged-in user the query would have no addressee, so it is not sent.
    if (_Storage() == nullptr || Duels() == nullptr || self.empty())
    {
        _Fail("CGameCmdSearchDuelReports", -1);
        return;
    }
    using VexaServer::TQueryBuilder;
    TQueryBuilder query;
    // Finishing a duel writes the rival as visitor, so this finds the reports of duels others
    // played against the player.
    query._Add("visitorID", TQueryBuilder::TValue(self));
    // Strictly later: with a start of 5000, a report from 5000 is not returned again, one from
    // 5001 is.
    query.Field("duelTS", TQueryBuilder::TSelector()._Add("$gt:", TQueryBuilder::TValue(m_since)));
    ChangeState(eStateWaiting, -1);
    // Newest first, so the limit drops the oldest reports when there are too many.
    _Wait(_Storage()->FindEntities(CDuelReportData::kEntityType, query.GetText(), 0, Settings().m_duelMaxReports,
                                   "duelTS", "DESC"),
          static_cast<TCallback>(&CGameCmdSearchDuelReports::OnFoundCB));
}

void CGameCmdSearchDuelReports::OnFoundCB(CVexaLatentObject* latent)
{
    _Answered();
    CDuelMgrData* duels = Duels();
    // An empty answer is a normal result with no new reports, not a failure.
    if ((!latent->IsSucceeded() && latent->GetErrorCode() != GameCmd::kErrNothingFound) || duels == nullptr)
    {
        _Fail("CGameCmdSearchDuelReports", CodeOf(latent));
        return;
    }
    int added = 0;
    if (latent->IsSucceeded())
    {
        const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
        const std::vector<GameCmd::SFoundEntity> found = GameCmd::FoundEntities(reply);
        // Newest first ahead of the older ones: the answer's last goes in front first.
        for (auto it = found.rbegin(); it != found.rend(); ++it)
        {
            std::unique_ptr<CDuelReportData> report(new CDuelReportData());
            // An entry that cannot be read is skipped and the rest are still taken.
            if (!CVexaStorageMgr::LoadObjectFromText(*report, CGameObjectData::kTransientOwner, it->text))
                continue;
            if (report->GetId().empty())
                report->SetId(it->id);
            // Ownership is given up before the call, so the manager is responsible for the report
            // even when it answers false; such a report is not counted as new.
            if (duels->AddDuelReportFront(report.release()))
                ++added;
        }
    }
    VexaLogger("INFO", "CGameCmdSearchDuelReports: %d new reports", added);
    duels->SaveDuelsInStorage();
    ChangeState(eStateExecuted, -1);
}

// --- Developer shield -------------------------------------------------------------------------

bool CGameCmdSetupShieldMPBlackBoard::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

CMPBlackBoardData* CGameCmdSetupShieldMPBlackBoard::_Board() const
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (data == nullptr)
        return nullptr;
    // The board named by the ids comes first; if it is not held, the player's own is used. Each
    // step looks it up again instead of keeping a pointer across a wait.
    CMPBlackBoardData* board = data->FindObjData<CMPBlackBoardData>(m_info.ownerUserId, m_info.blackBoardDataId);
    return board != nullptr ? board : data->GetMPBlackBoard();
}

bool CGameCmdSetupShieldMPBlackBoard::CanExecute() const
{
    return _Board() != nullptr && _Storage() != nullptr;
}

void CGameCmdSetupShieldMPBlackBoard::DoExecute()
{
    if (m_info.resetDaily)
    {
        // Done before the save, so the day counters are reset even if the server refuses the
        // shield.
        if (CDuelMgrData* duels = Duels())
            duels->ResetDailyDuels();
    }
    ChangeState(eStateWaiting, -1);
    _Save();
}

// Used for the first save and after each reload, which puts the server's values into the board, so
// the shield has to be set again.
void CGameCmdSetupShieldMPBlackBoard::_Save()
{
    CMPBlackBoardData* board = _Board();
    board->UpdateShieldTS(m_info.shieldTime);
    _Wait(_Storage()->SaveEntity("mpBlackBoard", board->GetId(), board, nullptr),
          static_cast<TCallback>(&CGameCmdSetupShieldMPBlackBoard::OnSavedCB));
}

void CGameCmdSetupShieldMPBlackBoard::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    // If the error allows another try, the board is reloaded before it is saved again; otherwise
    // the command fails with the server's code.
    if (!m_retry.Retry(latent->GetErrorCode()))
    {
        _Fail("CGameCmdSetupShieldMPBlackBoard", CodeOf(latent));
        return;
    }
    CMPBlackBoardData* board = _Board();
    const std::string user = board->GetUserId().empty() ? CDataServices::GetLoggedUserId() : board->GetUserId();
    const std::string id = board->GetId();
    _Wait(CGameDataMgr::GetInstance()->LoadEntity("mpBlackBoard", user.c_str(), id.c_str(), board),
          static_cast<TCallback>(&CGameCmdSetupShieldMPBlackBoard::OnReloadedCB));
}

void CGameCmdSetupShieldMPBlackBoard::OnReloadedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail("CGameCmdSetupShieldMPBlackBoard: reload", CodeOf(latent));
        return;
    }
    // A longer shield found on the server is left alone and counts as success: with 1300 wanted,
    // 1500 ends the command, while 1300 or less is saved again.
    if (_Board()->GetActiveShield() > m_info.shieldTime)
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    _Save();
}
