/*
 * Changes the player's cards, team, profile, league and challenges directly, without the checks of
 * normal play. Four of the commands finish inside DoExecute: they look up what they need, fail
 * with -1 if it is absent, apply the change and end executed. The league command instead waits for
 * its save, and its callbacks either end it or lead back to _Shift with a reloaded league. Init
 * copies the typed parameters into members, which DoExecute reads later.
 */
#include "logic/commands/GameCmdDebug.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "data/ChallengeData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/PlayerSharedData.h"
#include "data/TeamData.h"
#include "logic/GamePlayer.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdConventions.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

// --- All cards ---

void CGameCmdDebugAddAllCards::DoExecute()
{
    CGamePlayerData* player = CityServices::Player();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (player == nullptr || content == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Reset here so that a second run of the same command reports its own count and not the sum.
    m_added = 0;
    for (const CCardDef* def : content->GetCardDefs())
    {
        // Skipping owned cards makes the command repeatable: with 50 definitions and 48 owned it
        // tries two, and a run straight after finds nothing left to add.
        if (def == nullptr || player->GetCard(def->GetID()) != nullptr)
            continue;
        if (player->AddCard(def->GetID(), false) != nullptr)
            ++m_added;
    }
    if (CGamePlayer* runtime = CGamePlayer::GetInstance())
        runtime->ClearNewCardsNotifs();
    VexaLogger("INFO", "CGameCmdDebugAddAllCards: %d cards added", m_added);
    ChangeState(eStateExecuted, -1);
}

// --- Training factor ---

bool CGameCmdDebugApplyTrainingFactor::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    // An info of another type leaves the factor at 0 and Init can still succeed, so the caller
    // must pass the matching struct.
    if (const auto* record = dynamic_cast<const SGCCTInitInfo*>(&info))
        m_factor = record->factor;
    return IsInitialised();
}

void CGameCmdDebugApplyTrainingFactor::DoExecute()
{
    CGamePlayerData* player = CityServices::Player();
    CTeamData* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    if (team == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    team->ApplyTrainingFactor(m_factor);
    ChangeState(eStateExecuted, -1);
}

// --- Design team ---

bool CGameCmdDebugChangeTeam::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    if (const auto* record = dynamic_cast<const SGCCTInitInfo*>(&info))
        m_def = record->teamDef;
    return IsInitialised();
}

void CGameCmdDebugChangeTeam::DoExecute()
{
    CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    const CProfileMgr& profiles = player->GetProfileMgr();
    // A local copy is edited and handed back in one ChangeProfile call, so fields the definition
    // does not name keep the player's values.
    Profile::TProfileInfo profile = player->GetProfile();
    profile.teamName = m_def->GetName();
    // A text that names no item (a team without a shield or shirt) keeps the player's own.
    const auto names = [](const std::vector<Profile::TProfileItem>& items) {
        return std::any_of(items.begin(), items.end(),
                           [](const Profile::TProfileItem& item) { return item.itemId != Profile::TProfileItem::kNoItem; });
    };
    const std::vector<Profile::TProfileItem> shield = profiles.FromString(m_def->GetShieldId());
    if (names(shield))
        profile.shieldItems = shield;
    const std::vector<Profile::TProfileItem> shirt = profiles.FromString(m_def->GetShirtId());
    // The shirt takes one item, so just the first is tested; the empty check must come before
    // front().
    if (!shirt.empty() && shirt.front().itemId != Profile::TProfileItem::kNoItem)
        profile.shirt = shirt.front();
    player->ChangeProfile(profile);

    CTeamData::TTeamInitInfo info;
    info.defID = m_def->GetID();
    info.transient = false;
    info.isLocal = true;
    info.playerData = player;
    CTeamData* team = new CTeamData();
    if (!team->Init(info))
    {
        // Until SetSelectedTeam the new team belongs to this command, so a failed Init has to free
        // it here.
        delete team;
        VexaLogger("ERROR", "CGameCmdDebugChangeTeam: team %d cannot be built", m_def->GetID());
        ChangeState(eStateFailed, -1);
        return;
    }
    player->SetSelectedTeam(team);
    GameCmd::UpdatePublicTeamIf(team);
    VexaLogger("INFO", "CGameCmdDebugChangeTeam: team %d selected", m_def->GetID());
    ChangeState(eStateExecuted, -1);
}

// --- League clock ---

bool CGameCmdDebugChangeLeagueTime::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    if (const auto* record = dynamic_cast<const TInitInfo*>(&info))
        m_seconds = record->seconds;
    return IsInitialised();
}

bool CGameCmdDebugChangeLeagueTime::CanExecute() const
{
    const CGamePlayerData* player = GameCmd::Player();
    const CLeagueData* league = HeldLeague();
    return player != nullptr && !player->GetLeagueID().empty() && league != nullptr;
}

void CGameCmdDebugChangeLeagueTime::DoExecute()
{
    // Waiting is set before the save goes out, so it cannot overwrite the final state set by a
    // callback.
    ChangeState(eStateWaiting, -1);
    _Shift();
}

// Runs for the first try and again after each reload. The league is looked up each time because a
// reload may have replaced it. With 60 seconds, a refused save followed by a fresh copy still
// gives a shift of 60, not 120, since the fresh copy lacks the first one.
void CGameCmdDebugChangeLeagueTime::_Shift()
{
    if (CLeagueData* league = HeldLeague())
        league->DebugAddTime(m_seconds);
    _Save(static_cast<TCallback>(&CGameCmdDebugChangeLeagueTime::OnSavedCB));
}

void CGameCmdDebugChangeLeagueTime::OnSavedCB(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        VexaLogger("INFO", "CGameCmdDebugChangeLeagueTime: league moved by %d s", m_seconds);
        ChangeState(eStateExecuted, -1);
        return;
    }
    // The reload callback is passed along so that a save worth repeating continues in
    // OnReloadedCB.
    _SaveFailed(latent, static_cast<TCallback>(&CGameCmdDebugChangeLeagueTime::OnReloadedCB), -1);
}

void CGameCmdDebugChangeLeagueTime::OnReloadedCB(CVexaLatentObject* latent)
{
    // A false result ends the work here; the shift is repeated just for a league that was really
    // reloaded.
    if (_Reloaded(latent, -1))
        _Shift();
}

// --- Challenges ---

void CGameCmdDebugUnlockAllChallenges::DoExecute()
{
    // Each step of the chain depends on the one before, so a missing city or championship ends up
    // as a null challenge manager and one failure path.
    CCityData* city = CityServices::City();
    CChampionshipMgrData* championship = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    CChallengeMgrData* challenges = championship != nullptr ? championship->GetChallengeMgrData() : nullptr;
    if (challenges == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    challenges->UnlockAllChallenges();
    ChangeState(eStateExecuted, -1);
}
