/*
 * Changes the nick, the club profile and the favourite team in the player's own data, and mirrors
 * each change into the shared profile when there is one. The profile change finishes inside
 * DoExecute. The nick and team changes go to eStateWaiting and finish in a callback, once a latent
 * save or delete has answered. While such an object is pending it is kept in m_pWaiting, so that
 * the destructor can take the callback off it.
 */
#include "logic/commands/GameCmdProfile.h"
#include "data/QuestData.h"

#include "content/GameContentMgr.h"
#include "data/FavoriteTeamData.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "logic/commands/GameCmdConventions.h"
#include "server/GameService.h"

namespace
{
const int kTokenItem = 137;
// Quest types told of a profile change.
const int kQuestProfile = 7;
const int kQuestProfileValue = 13;

CSharedProfileData* SharedProfile()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetSharedProfile() : nullptr;
}

CMainData* Main()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

// A record of the same entity (id, version, team, fans, profile), transient and owned by the caller.
CFavoriteTeamData* CopyOf(const CFavoriteTeamData& team)
{
    CFavoriteTeamData::FTInitInfo info;
    info.transient = true;
    info.id = team.GetId();
    info.teamName = team.GetProfile().teamName;
    info.profile = team.GetProfile();
    CFavoriteTeamData* copy = new CFavoriteTeamData();
    copy->Init(info);
    copy->UpdateFans(team.GetFans());
    copy->UpdateVersionNumber(team.GetVersion());
    return copy;
}

// The game service's save when there is one, else the data manager's.
CVexaLatentObject* SaveGame()
{
    if (CGameService* service = CGameService::GetInstance())
        return service->SaveGameData(true);
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->SaveGameData(true) : CVexaLatentResult::FailedResult(-1);
}
} // namespace

// --- Nick ---

CGameCmdChangeNick::~CGameCmdChangeNick()
{
    // A pending save can outlive the command; without this its answer would call into a destroyed
    // object.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, &CGameCmdChangeNick::OnSavedCB);
}

bool CGameCmdChangeNick::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_nick = own != nullptr ? own->nick : std::string();
    // Taken before DoExecute overwrites them: m_wasChanged decides the price, and both values are
    // what a failed save puts back.
    if (const CMainData* main = Main())
    {
        m_oldNick = main->GetNick();
        m_wasChanged = main->IsNickChanged();
    }
    return IsInitialised();
}

// Works from the mark remembered by Init, not the live one. DoExecute asks for the price after
// SetNick has already set the live mark, and a first change must still cost 0 there. The 5 applies
// when no player definition is at hand.
int CGameCmdChangeNick::GetPrice() const
{
    if (!m_wasChanged)
        return 0;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    return def != nullptr ? def->nickChangeCost : 5;
}

bool CGameCmdChangeNick::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    return !m_nick.empty() && Main() != nullptr && player != nullptr && player->GetPremium() >= GetPrice();
}

void CGameCmdChangeNick::DoExecute()
{
    CMainData* main = Main();
    main->SetNick(m_nick, true);
    GameCmd::Player()->GetSponsor().UpdateCode();
    if (CSharedProfileData* profile = SharedProfile())
    {
        // The nick is read back from the main data, so the shared profile shows it as it was
        // stored.
        profile->UpdateNick(main->GetNick());
        profile->UpdateSponsorCode();
    }
    // Kept as a member so that the refund in OnSavedCB equals what was taken here; after a free
    // change it is 0 and nothing is refunded.
    m_charged = GetPrice();
    if (m_charged > 0)
        GameCmd::Player()->AddPremiumCoins(-m_charged, CMetricsMgr::eItemMisc, "CHANGE NICK");
    // Set before the delegate is added: if the save answers at once, the final state set by
    // OnSavedCB must not be overwritten by this one.
    ChangeState(eStateWaiting, -1);
    CVexaLatentObject* save = SaveGame();
    // Remembered before the delegate is added, because OnSavedCB clears the pointer and a later
    // assignment would bring it back.
    if (save->IsPending())
        m_pWaiting = save;
    save->AddOnReadyDelegate(this, &CGameCmdChangeNick::OnSavedCB);
}

void CGameCmdChangeNick::OnSavedCB(CVexaLatentObject* latent)
{
    // The object has answered, so the destructor has no delegate left to remove.
    m_pWaiting = nullptr;
    if (latent->IsSucceeded())
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    // The change did not reach storage: everything goes back, the premium too.
    if (CMainData* main = Main())
        main->SetNick(m_oldNick, m_wasChanged);
    if (CSharedProfileData* profile = SharedProfile())
        profile->UpdateNick(m_oldNick);
    if (m_charged > 0)
        if (CGamePlayerData* player = GameCmd::Player())
            player->RefundPremiumCoins(m_charged);
    ChangeState(eStateFailed, latent->GetErrorCode());
}

// --- Club profile ---

bool CGameCmdChangePlayerProfile::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

bool CGameCmdChangePlayerProfile::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    // An id of -1 means the change is free; otherwise one unit must be held, which DoExecute then
    // removes.
    return player != nullptr && (m_info.payItemId == -1 || player->HasEnoughItems(m_info.payItemId, 1));
}

void CGameCmdChangePlayerProfile::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    player->ChangeProfile(m_info.profile);
    if (m_info.payItemId != -1)
        player->RemoveItems(m_info.payItemId, 1);
    if (CSharedProfileData* profile = SharedProfile())
        profile->UpdateProfile(m_info.profile);
    // Two quest types hear of the same change: the first gets a plain update, the second one
    // carrying questValue.
    CQuestData::SUpdateInfo plain;
    GameCmd::UpdateQuests(kQuestProfile, &plain);
    CChangeProfileQuestData::TQuestUpdateInfo value(m_info.questValue);
    GameCmd::UpdateQuests(kQuestProfileValue, &value);
    ChangeState(eStateExecuted, -1);
}

// --- Favourite team ---

CGameCmdSetFavTeam::~CGameCmdSetFavTeam()
{
    // Removal has to name the callback that was added, OnLeftCB or OnJoinedCB, hence the stored
    // m_waitingCB.
    if (m_pWaiting != nullptr && m_waitingCB != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, m_waitingCB);
    delete m_leaving;
}

bool CGameCmdSetFavTeam::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    m_team = own != nullptr ? own->team : nullptr;
    m_tokens = own != nullptr ? own->tokens : 0;
    return IsInitialised();
}

bool CGameCmdSetFavTeam::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    if (player == nullptr || m_team == nullptr || m_tokens < 0)
        return false;
    const CFavoriteTeamData* current = player->GetFavTeam();
    // Compared by team id, since the two records may be different objects for one team. A player
    // with no favourite yet skips this test.
    if (current != nullptr && current->GetTeamId() == m_team->GetTeamId())
        return false;
    return player->HasEnoughItems(kTokenItem, m_tokens);
}

// Stores the latent object and its callback before adding the delegate. OnLeftCB can itself call
// _Wait for the next step, and values written after AddOnReadyDelegate would overwrite that newer
// wait.
void CGameCmdSetFavTeam::_Wait(CVexaLatentObject* latent, void (CGameCmdSetFavTeam::*cb)(CVexaLatentObject*))
{
    if (latent->IsPending())
    {
        m_pWaiting = latent;
        m_waitingCB = cb;
    }
    latent->AddOnReadyDelegate(this, cb);
}

void CGameCmdSetFavTeam::DoExecute()
{
    // With a current team the path is _LeaveCurrent, OnLeftCB, _JoinChosen, OnJoinedCB; without
    // one it begins at _JoinChosen.
    ChangeState(eStateWaiting, -1);
    CGamePlayerData* player = GameCmd::Player();
    if (player->GetFavTeam() != nullptr)
        _LeaveCurrent();
    else
        _JoinChosen();
}

// The change is a step of -1, not a finished total, so it can be applied again to a fresher copy.
// If this record says 500 fans but the fresh one says 503, the result is 502 and not 499.
bool CGameCmdSetFavTeam::ApplyLeave(CSharedEntityData* entity)
{
    static_cast<CFavoriteTeamData*>(entity)->UpdateFans(-1);
    return true;
}

bool CGameCmdSetFavTeam::ApplyJoin(CSharedEntityData* entity)
{
    static_cast<CFavoriteTeamData*>(entity)->UpdateFans(1);
    return true;
}

void CGameCmdSetFavTeam::_LeaveCurrent()
{
    // The command works on its own record of the old team: the player's one is replaced (and
    // destroyed) when the new team is set, which may happen inside this record's answer.
    m_leaving = CopyOf(*GameCmd::Player()->GetFavTeam());
    CFavoriteTeamData* current = m_leaving;
    // The last fan leaving takes the team's record with them.
    m_deletingLeft = current->GetFans() <= 1;
    // With 1 fan or fewer the entity is deleted; with 2 it is saved and 1 remains.
    if (m_deletingLeft)
        _Wait(current->DeleteEntity(), &CGameCmdSetFavTeam::OnLeftCB);
    else
        _Wait(current->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CGameCmdSetFavTeam::ApplyLeave)),
              &CGameCmdSetFavTeam::OnLeftCB);
}

void CGameCmdSetFavTeam::OnLeftCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    // Only its creator deletes a team: another player's team is left there without fans.
    if (m_deletingLeft && latent->IsFailed() && latent->GetErrorCode() == 403)
    {
        // Clearing the flag limits this to one retry: a second 403 falls through to the failure
        // below.
        m_deletingLeft = false;
        _Wait(m_leaving->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CGameCmdSetFavTeam::ApplyLeave)),
              &CGameCmdSetFavTeam::OnLeftCB);
        return;
    }
    // An old team that is not found counts as already left, so the command goes on to join the new
    // one. Other errors end it before the new team or the tokens are touched.
    if (!latent->IsSucceeded() && latent->GetErrorCode() != GameCmd::kErrNotFound)
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    _JoinChosen();
}

void CGameCmdSetFavTeam::_JoinChosen()
{
    CGamePlayerData* player = GameCmd::Player();
    // The caller keeps its record; the player's data owns a copy of its own.
    player->SetFavTeam(CopyOf(*m_team));
    player->RemoveItems(kTokenItem, m_tokens);
    if (CSharedProfileData* profile = SharedProfile())
        profile->ChangeFavTeamName(m_team->GetProfile().teamName);
    // The caller's record is the one saved, so ApplyJoin counts the new fan on m_team and not on
    // the player's copy. That is why OnJoinedCB copies it once more.
    _Wait(m_team->SaveEntityApplying(CSharedEntityData::TApplyChange(this, &CGameCmdSetFavTeam::ApplyJoin)),
          &CGameCmdSetFavTeam::OnJoinedCB);
}

void CGameCmdSetFavTeam::OnJoinedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (latent->IsSucceeded())
    {
        // The player's record takes the counted fans (the caller's record answered, not it).
        if (CGamePlayerData* player = GameCmd::Player())
            player->SetFavTeam(CopyOf(*m_team));
        ChangeState(eStateExecuted, -1);
    }
    else
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
    }
}
