// The challenge commands through the command manager: the finish command counts a first play
// only, the reward command gives each star's reward once and only for a challenge ever won, and
// an episode's prize is given once.
#include "ChallengeTestSupport.h"

#include "data/CardData.h"
#include "data/MatchMgrData.h"
#include "data/PlayerStats.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdChallenges.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
// The items that the star rewards of challenge 6701 pay out: stars 1 and 3 give the first, star 2
// the second.
const int kPremium = 101;
const int kTickets = 102;

// Fixture that drives the challenge commands through a real command manager. Finish() and Reward()
// fill in a command's init info and pass it to Run(), and the tests then compare the player's and
// the challenge's state with values taken beforehand.
class ChallengeCommands : public ChallengeTest
{
public:
    // Ready delegate of the prize command. It unwraps the result in two checked casts, so an
    // unexpected object or an empty result leaves m_prize null. It is public because a test, being
    // a derived class, could not form &ChallengeCommands::OnPrize for a protected method.
    void OnPrize(CVexaLatentObject* latent)
    {
        auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
        const auto* own =
            result != nullptr ? dynamic_cast<const CGameCmdGiveEpisodePrize::TCmdResult*>(result->GetResult()) : nullptr;
        m_prize = own != nullptr ? own->card : nullptr;
    }

protected:
    void SetUp() override
    {
        ChallengeTest::SetUp();
        // The manager is initialised before it is started, and the base fixture comes before both.
        // TearDown() goes the other way, ending the manager first and the base fixture last.
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
        m_rival = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo rival;
        // The rival only fills the visitor's side of a match. It is transient and has the user id
        // -1, so it belongs to no real player.
        rival.transient = true;
        rival.userID = -1;
        ASSERT_TRUE(m_rival->Init(rival));
    }
    void TearDown() override
    {
        m_commands.End();
        m_rival.reset();
        ChallengeTest::TearDown();
    }
    // Whether the command ran.
    template <typename T> bool Run(const CGameCommand::TInitInfoBase& info)
    {
        CGameCommand::TResult* result = m_commands.RunCommand<T>(info);
        // Failure is already known when RunCommand() returns. It is copied before Update(), so the
        // result pointer is not used after the manager has moved on.
        const bool ok = !result->IsFailed();
        m_commands.Update();
        return ok;
    }
    bool Finish(CChallengeData* challenge, int stars, bool won)
    {
        CGameCmdFinishChallenge::TInitInfo info;
        info.challengeDataId = challenge->GetDataID();
        info.stars = stars;
        info.won = won ? 1 : 0;
        return Run<CGameCmdFinishChallenge>(info);
    }
    // A played match record with that prestige change.
    CMatchData* PlayedMatch(int prestige)
    {
        CMatchMgrData& matches = *City().GetChampionshipMgrData()->GetMatchMgrData();
        CMatchData::TMatchInitInfo info;
        info.localTeam = Player().GetSelectedTeam();
        info.visitorTeam = m_rival.get();
        // The match goes through its whole life, created, started and finished, because the reward
        // command needs a played record. The uid is kept to find that record among the played
        // matches afterwards.
        const SMatchUID uid = matches.InstanceNewMatch(info);
        matches.StartMatch(uid);
        CMatchData::SMatchResult result;
        result.prestige = prestige;
        matches.FinishMatch(result, false);
        return matches.FindPlayedMatch(uid);
    }
    bool Reward(CChallengeData* challenge, int result, int prestige = 0, int coins = 0)
    {
        CGameCmdGiveChallengeReward::SGCGCRInitInfo info;
        // Without a challenge the id is -1, and the command still runs and pays what the match
        // itself gives. Each call plays a new match, so repeated rewards never share a match
        // record.
        info.challengeDataId = challenge != nullptr ? challenge->GetDataID() : -1;
        info.matchDataId = PlayedMatch(prestige)->GetDataID();
        info.coins = coins;
        info.result = result;
        return Run<CGameCmdGiveChallengeReward>(info);
    }
    int Premium() { return Player().GetItemAmount(kPremium); }
    int Tickets() { return Player().GetItemAmount(kTickets); }

    CGameCmdMgr m_commands;
    std::unique_ptr<CTeamData> m_rival;
    // Not owned here. Null until OnPrize() receives a card.
    CCardData* m_prize = nullptr;
};

TEST_F(ChallengeCommands, OnlyTheFirstPlayCountsAndAWorseReplayKeepsTheBestStars)
{
    CChallengeData* challenge = Challenge(7801, 6701);
    // A copy, not a reference: the checks below need the counters as they were before the first
    // finish.
    const SPlayerStats before = Player().GetStats();
    ASSERT_TRUE(Finish(challenge, 3, true));
    EXPECT_EQ(Player().GetStats().cpdm, before.cpdm + 1);
    EXPECT_EQ(Player().GetStats().cwdm, before.cwdm + 1);
    EXPECT_EQ(challenge->GetBestStars(), 3);
    // Winning 6701 makes the next challenge of the episode, 6702, available.
    EXPECT_NE(Challenge(7801, 6702), nullptr);

    // A replay won with fewer stars and a replay lost: neither may touch the counters, the best
    // stars or the won state.
    ASSERT_TRUE(Finish(challenge, 1, true));
    ASSERT_TRUE(Finish(challenge, 0, false));
    EXPECT_EQ(Player().GetStats().cpdm, before.cpdm + 1);
    EXPECT_EQ(Player().GetStats().cwdm, before.cwdm + 1);
    EXPECT_EQ(challenge->GetBestStars(), 3);
    EXPECT_TRUE(challenge->IsWon());
}

TEST_F(ChallengeCommands, AFirstPlayLostCountsAPlayAndNoWin)
{
    const SPlayerStats before = Player().GetStats();
    ASSERT_TRUE(Finish(Challenge(7801, 6701), 0, false));
    EXPECT_EQ(Player().GetStats().cpdm, before.cpdm + 1);
    EXPECT_EQ(Player().GetStats().cwdm, before.cwdm);
    // The next challenge does not appear after a loss.
    EXPECT_EQ(Challenge(7801, 6702), nullptr);
}

TEST_F(ChallengeCommands, AFinishWithoutItsRecordIsRefused)
{
    CGameCmdFinishChallenge::TInitInfo info;
    // No challenge record has this id, so the command must fail instead of creating one.
    info.challengeDataId = 123456;
    info.won = 1;
    EXPECT_FALSE(Run<CGameCmdFinishChallenge>(info));
}

TEST_F(ChallengeCommands, EachStarsRewardIsGivenOnceUpToTheBestStars)
{
    CChallengeData* challenge = Challenge(7801, 6701);
    ASSERT_TRUE(Finish(challenge, 2, true));
    // The amounts are taken after the finish, so the differences below come from the reward
    // command alone.
    const int premium = Premium();
    const int tickets = Tickets();
    ASSERT_TRUE(Reward(challenge, CGameCmdGiveChallengeReward::eWon));
    // Star 1: 5 premium, star 2: 2 tickets; star 3 not earned.
    EXPECT_EQ(Premium(), premium + 5);
    EXPECT_EQ(Tickets(), tickets + 2);
    EXPECT_FALSE(challenge->IsStarRewarded(3));

    // Star 3 earned later: only its reward comes.
    ASSERT_TRUE(Finish(challenge, 3, true));
    ASSERT_TRUE(Reward(challenge, CGameCmdGiveChallengeReward::eWon));
    // 5 from star 1 and now 7 from star 3. Tickets stay at 2 because star 2 is already marked as
    // rewarded.
    EXPECT_EQ(Premium(), premium + 5 + 7);
    EXPECT_EQ(Tickets(), tickets + 2);
    // With all three stars rewarded, a further win pays no items.
    ASSERT_TRUE(Reward(challenge, CGameCmdGiveChallengeReward::eWon));
    EXPECT_EQ(Premium(), premium + 5 + 7);
}

TEST_F(ChallengeCommands, AChallengeNeverWonGivesNoStarReward)
{
    CChallengeData* challenge = Challenge(7801, 6701);
    // Two stars but no win: stars alone do not unlock a reward, the challenge must have been won.
    // The command itself still succeeds.
    ASSERT_TRUE(Finish(challenge, 2, false));
    const int premium = Premium();
    ASSERT_TRUE(Reward(challenge, CGameCmdGiveChallengeReward::eLost));
    EXPECT_EQ(Premium(), premium);
    EXPECT_FALSE(challenge->IsStarRewarded(1));
}

TEST_F(ChallengeCommands, TheMatchGivesCoinsPrestigeAndTheWinRun)
{
    const int coins = Player().GetCoins();
    const int prestige = Player().GetPrestige();
    Player().SetWinRun(2);
    // With no challenge, only the match's share is left: 250 coins, and a win that takes the run
    // from 2 to 3. Its prestige change is 0, so the starting prestige still serves for the check
    // after the draw.
    ASSERT_TRUE(Reward(nullptr, CGameCmdGiveChallengeReward::eWon, 0, 250));
    EXPECT_EQ(Player().GetCoins(), coins + 250);
    EXPECT_EQ(Player().GetWinRun(), 3);
    const auto flows = m_metrics.Of("kva_currency_flow");
    // Stops the test if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(flows.empty());
    EXPECT_EQ(CRecordingMetrics::Custom(flows.back(), "itemId"), "CHALLENGE");

    // A lost match's negative prestige change lowers the prestige; a draw ends the run.
    ASSERT_TRUE(Reward(nullptr, CGameCmdGiveChallengeReward::eDraw, -30));
    EXPECT_EQ(Player().GetPrestige(), prestige - 30);
    EXPECT_EQ(Player().GetWinRun(), 0);
}

TEST_F(ChallengeCommands, AnEpisodePrizeIsGivenOnce)
{
    CChallengeEpData* episode = Episode(7801);
    CGameCmdGiveEpisodePrize::TInitInfo info;
    info.episodeDataId = episode->GetDataID();
    // Run() is not used here because the delegate has to be attached to the result before Update()
    // is called.
    CGameCommand::TResult* result = m_commands.RunCommand<CGameCmdGiveEpisodePrize>(info);
    ASSERT_FALSE(result->IsFailed());
    result->AddOnReadyDelegate(this, &ChallengeCommands::OnPrize);
    m_commands.Update();
    CCardData* card = m_prize;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(episode->GetPrizeCardID(), card->GetDataID());
    // Counted after the first prize, so the refused second command must leave the number as it is.
    // The episode also keeps the first card's id.
    const size_t cards = Player().GetCards().size();
    EXPECT_FALSE(Run<CGameCmdGiveEpisodePrize>(info));
    EXPECT_EQ(Player().GetCards().size(), cards);
    EXPECT_EQ(episode->GetPrizeCardID(), card->GetDataID());
}
} // namespace
} // namespace datatest
