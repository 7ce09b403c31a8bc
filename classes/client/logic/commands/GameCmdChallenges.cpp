/*
 * Records the outcome of challenge matches and pays what they earn. The commands keep only record
 * ids from Init and look the records up again at each step, so no record pointer is held between
 * Init and DoExecute. The finish and episode prize commands use those lookups unchecked in
 * DoExecute, relying on CanExecute having found them; the reward command has no CanExecute of its
 * own and tests for the player itself. Star rewards read the best stars and the won flag from the
 * challenge record, so a match has to be finished before it is rewarded for its stars to count.
 */
#include "logic/commands/GameCmdChallenges.h"

#include "content/PlayerDef.h"
#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/MatchData.h"
#include "data/PlayerStats.h"
#include "data/TeamData.h"
#include "logic/commands/GameCmdConventions.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

namespace
{
// Item type and label of the challenge's coin and item rewards.
const int kRewardItemType = 10;
const char* const kRewardLabel = "CHALLENGE";

// A missing team counts as 0.
int TotalQuality(const CTeamData* team)
{
    return team != nullptr ? CTeamData::GetTeamQuality(team, false, false).GetTotal() : 0;
}
} // namespace

// Any missing link in the chain from city to championship to challenges gives null, so callers
// have to test the result.
CChallengeMgrData* GameCmd::ChallengeProgress()
{
    const CCityData* city = CityServices::City();
    const CChampionshipMgrData* champ = city != nullptr ? city->GetChampionshipMgrData() : nullptr;
    return champ != nullptr ? champ->GetChallengeMgrData() : nullptr;
}

// --- Finish ---

bool CGameCmdFinishChallenge::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

bool CGameCmdFinishChallenge::CanExecute() const
{
    return GameCmd::FindOwnData<CChallengeData>(m_info.challengeDataId) != nullptr &&
           GameCmd::ChallengeProgress() != nullptr;
}

void CGameCmdFinishChallenge::DoExecute()
{
    CChallengeData* challenge = GameCmd::FindOwnData<CChallengeData>(m_info.challengeDataId);
    const bool won = m_info.won != 0;
    // Read before Modify stores the new play, because the episode is handed the difference: a best
    // of 1 followed by 3 stars passes 2. The difference is below zero when this play scored less
    // than the best.
    const int previousBest = challenge->GetBestStars();
    // Also tested before Modify, so that it sees the record as it was without this play and
    // replays leave both counters alone.
    if (!challenge->IsPlayed())
    {
        if (CGamePlayerData* player = GameCmd::Player())
        {
            ++player->GetStats().cpdm;
            if (won)
                ++player->GetStats().cwdm;
        }
    }
    challenge->Modify(won, m_info.stars);
    GameCmd::ChallengeProgress()->ModifyChallengeEpisode(*challenge, m_info.stars - previousBest);
    ChangeState(eStateExecuted, -1);
}

// --- Reward ---

bool CGameCmdGiveChallengeReward::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const SGCGCRInitInfo*>(&info))
        m_info = *own;
    return IsInitialised();
}

void CGameCmdGiveChallengeReward::DoExecute()
{
    CGamePlayerData* player = GameCmd::Player();
    if (player == nullptr)
    {
        ChangeState(eStateFailed, GameCmd::kErrFailed);
        return;
    }
    if (m_info.coins != 0)
        player->AddCoins(m_info.coins, kRewardItemType, kRewardLabel);
    // The match record is needed only for prestige and anger. Without it the command logs a
    // warning and still gives coins, experience and stars.
    if (const CMatchData* match = GameCmd::FindOwnData<CMatchData>(m_info.matchDataId))
    {
        const int prestige = match->GetResult().prestige;
        player->AddPrestige(prestige);
        // The weaker side sets the quality passed on: totals of 400 and 350 give 350.
        player->AddMembersAnger(prestige, std::min(TotalQuality(match->GetLocalTeamData()),
                                                   TotalQuality(match->GetVisitorTeamData())));
    }
    else
        VexaLogger("WARN", "CGameCmdGiveChallengeReward: no match record %d; no prestige given", m_info.matchDataId);
    const CPlayerDef* def = player->GetPlayerDef();
    switch (m_info.result)
    {
    case eWon:
        player->AddXp(def != nullptr ? def->matchWinReward : 0);
        player->SetWinRun(player->GetWinRun() + 1);
        break;
    case eDraw:
        player->AddXp(def != nullptr ? def->matchDrawReward : 0);
        player->SetWinRun(0);
        break;
    // Any result other than eWon or eDraw is treated as a loss and ends the winning run.
    default:
        player->AddXp(def != nullptr ? def->matchLoseReward : 0);
        player->SetWinRun(0);
        break;
    }
    _GiveStarRewards();
    ChangeState(eStateExecuted, -1);
}

// Expects a logged-in player, which DoExecute has checked. Without a challenge definition or
// progress it gives nothing, so no star is paid that could not be passed to RewardStars.
void CGameCmdGiveChallengeReward::_GiveStarRewards()
{
    CChallengeData* challenge = GameCmd::FindOwnData<CChallengeData>(m_info.challengeDataId);
    CChallengeMgrData* progress = GameCmd::ChallengeProgress();
    const CChallengeDef* def = challenge != nullptr ? challenge->GetChallengeDef() : nullptr;
    CGamePlayerData* player = GameCmd::Player();
    // Stars count only for a challenge passed at least once.
    if (def == nullptr || progress == nullptr || !challenge->IsWon())
        return;
    for (int star = 1; star <= challenge->GetBestStars(); ++star)
    {
        // -1 means there is nothing to give for this star. Only a star already collected is
        // logged; the loop goes on because a later star may still be due.
        if (challenge->GetRewardForStar(star) == -1)
        {
            if (challenge->IsStarRewarded(star))
                VexaLogger("INFO", "CGameCmdGiveChallengeReward: challenge %d: star %d already collected", def->GetID(),
                           star);
            continue;
        }
        player->AddItems(def->GetStarCondRewId(star), def->GetStarCondRewVal(star), kRewardItemType, kRewardLabel);
        player->AddXp(def->GetStarCondRewXP(star));
        progress->RewardStars(*challenge, star);
        VexaLogger("INFO", "CGameCmdGiveChallengeReward: challenge %d: star %d collected (%d of item %d, %d XP)",
                   def->GetID(), star, def->GetStarCondRewVal(star), def->GetStarCondRewId(star),
                   def->GetStarCondRewXP(star));
    }
}

// --- Episode prize ---

bool CGameCmdGiveEpisodePrize::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_episodeDataId = own->episodeDataId;
    return IsInitialised();
}

bool CGameCmdGiveEpisodePrize::CanExecute() const
{
    const CChallengeEpData* episode = GameCmd::FindOwnData<CChallengeEpData>(m_episodeDataId);
    return episode != nullptr && !episode->IsPrizeGiven();
}

void CGameCmdGiveEpisodePrize::DoExecute()
{
    CChallengeEpData* episode = GameCmd::FindOwnData<CChallengeEpData>(m_episodeDataId);
    // Stored before the state changes, so the card is in place for whoever reacts to the executed
    // state. A null card fails the command instead.
    m_result.card = episode->GiveEpisodePrize();
    if (m_result.card == nullptr)
    {
        ChangeState(eStateFailed, GameCmd::kErrFailed);
        return;
    }
    ChangeState(eStateExecuted, -1);
}
