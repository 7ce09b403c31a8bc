// The player's standing: league points and their tier, the inactivity adjustment, the win run,
// the members' anger, the support fee and the daily reward streak.
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
const int kDay = 86400;

TEST_F(PlayerDataTest, ALossFromNoPointsLeavesNoPointsAndTheTier)
{
    CGamePlayerData& player = NewPlayer();
    // The points stop at 0, which is still inside the first tier, 6501.
    player.AddLeaguePoints(-10);
    EXPECT_EQ(player.GetLeaguePoints(), 0);
    EXPECT_EQ(player.GetLeagueDefID(), 6501);
}

TEST_F(PlayerDataTest, ATierIsLostOnlyThroughTheRelegationMargin)
{
    CGamePlayerData& player = NewPlayer();
    m_mgr->CreateSharedData();
    player.AddLeaguePoints(160);
    EXPECT_EQ(player.GetLeagueDefID(), 6502) << "bronze from 150";
    EXPECT_EQ(m_mgr->GetSharedProfile()->GetLeaguePoints(), 160);
    EXPECT_EQ(m_mgr->GetRankingEntity()->GetLeaguePoints(), 160);
    player.AddLeaguePoints(-20);
    EXPECT_EQ(player.GetLeagueDefID(), 6502) << "140 is within the margin of 50";
    // The margin's end counts as lost: 150 - 50 = 100, and exactly 100 points already drop the
    // tier, while 140 kept it.
    player.AddLeaguePoints(-40);
    EXPECT_EQ(player.GetLeagueDefID(), 6501) << "100 falls through it";
}

struct AdjustCase
{
    const char* name;
    int daysAway;
    int points;
};

// 100 points; each covered day costs two losses of 5, each seventh also gives the last place's 10.
const AdjustCase kAdjustments[] = {
    {"FourteenDaysCostNothing", 14, 100},
    {"TwentyDaysCostSixDays", 20, 40},
    {"TwentyOneDaysCostSevenDaysAndTheLastPlace", 21, 40},
};

class InactivityAdjustment : public PlayerDataTest, public ::testing::WithParamInterface<AdjustCase>
{
};

TEST_P(InactivityAdjustment, CountsFromTheFifteenthDay)
{
    const AdjustCase& c = GetParam();
    CGamePlayerData& player = NewPlayer();
    player.AddLeaguePoints(100);
    // With 14 days free, 20 days away cover 6: 100 - 6 × 10 = 40. 21 days cover 7, and the seventh
    // brings 10 back: 100 - 70 + 10 = 40, the same result by another way.
    Advance(c.daysAway * kDay);
    player.CheckLPAdjustment();
    EXPECT_EQ(player.GetLeaguePoints(), c.points);
    // The mark is the start of today, not the moment of the check, so a second check on the same
    // day finds it and takes nothing more.
    EXPECT_EQ(player.GetLeagueAdjust(), Now() - Now() % kDay);
    player.CheckLPAdjustment();
    EXPECT_EQ(player.GetLeaguePoints(), c.points) << "once a day at most";
}

INSTANTIATE_TEST_SUITE_P(Days, InactivityAdjustment, ::testing::ValuesIn(kAdjustments),
                         [](const ::testing::TestParamInfo<AdjustCase>& info) { return info.param.name; });

TEST_F(PlayerDataTest, EveryTwoWinsAddFivePercentOfPrestigeUpToAQuarter)
{
    CGamePlayerData& player = NewPlayer();
    // Only full pairs of wins count: 3 wins hold one pair (1.05), 8 hold four (1.2). 10 wins reach
    // the cap of 1.25, which 30 wins must not pass.
    const std::pair<int, float> runs[] = {{0, 1.0f}, {1, 1.0f}, {3, 1.05f}, {8, 1.2f}, {10, 1.25f}, {30, 1.25f}};
    for (const auto& run : runs)
    {
        player.SetWinRun(run.first);
        EXPECT_FLOAT_EQ(player.GetStrikePrestigeMod(), run.second) << run.first;
    }
}

class MembersAnger : public PlayerDataTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because NewPlayer needs the fixture's manager. Fans are
        // added before members, as members are capped by them.
        PlayerDataTest::SetUp();
        m_player = &NewPlayer();
        m_player->AddFans(300);
        m_player->AddMembers(200);
    }
    CGamePlayerData* m_player = nullptr;
};

TEST_F(MembersAnger, ALossAngersTwiceAsMuchAsAGainCalms)
{
    EXPECT_EQ(m_player->CalcMembersAnger(-5, 120), 30) << "clamp(10 / 10) × 0.3 × 100";
    // A gain is not doubled: 5 / 10 × 0.3 × 100 = 15, with a minus sign because it calms.
    EXPECT_EQ(m_player->CalcMembersAnger(5, 120), -15);
    EXPECT_EQ(m_player->CalcMembersAnger(-50, 120), 30) << "clamped";
    EXPECT_EQ(m_player->GetMaxMembersAnger(), 100);
}

TEST_F(MembersAnger, MembersLeaveOnceTheAngerReachesTheLimitAndTheAngerStaysThere)
{
    // Three losses of 30 make 90, still below the limit of 100, so nobody leaves yet.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_player->AddMembersAnger(-5, 120), 0);
    EXPECT_EQ(m_player->GetMembersAnger(), 90);
    // The argument is anger still to come: 90 + 15 reaches 100, 90 + 9 does not. The call only
    // asks and leaves the anger as it is, otherwise the second question would start from the
    // limit.
    EXPECT_EQ(m_player->CheckMembersLost(15), 2) << "ceil(1 % of 200)";
    EXPECT_EQ(m_player->CheckMembersLost(9), 0) << "99 stays below the limit";
    // 90 + 30 passes the limit: 2 of the 200 members leave and the anger is cut to 100.
    EXPECT_EQ(m_player->AddMembersAnger(-5, 120), 2);
    EXPECT_EQ(m_player->GetMembers(), 198);
    EXPECT_EQ(m_player->GetMembersAnger(), 100) << "capped at the limit";
    EXPECT_EQ(m_player->GetStepAnger(), 1);
    EXPECT_EQ(m_player->CalcMembersAngerLevel(m_player->GetMembersAnger()), 3);
    // Calming starts from the capped value: 100 - 15 = 85.
    m_player->AddMembersAnger(5, 120);
    EXPECT_EQ(m_player->GetMembersAnger(), 85);
    EXPECT_EQ(m_player->GetStepAnger(), 2) << "a calming match resets the step to the base";
}

TEST_F(MembersAnger, TheAngerLevelsAreQuartersOfTheLimit)
{
    // The values sit on both sides of each quarter. 100 stays in level 3 and does not open a
    // fourth.
    const std::pair<int, int> levels[] = {{0, 0}, {24, 0}, {25, 1}, {49, 1}, {50, 2}, {74, 2}, {75, 3}, {100, 3}};
    for (const auto& level : levels)
        EXPECT_EQ(m_player->CalcMembersAngerLevel(level.first), level.second) << level.first;
}

TEST_F(MembersAnger, TheDailyRewardPaysTheSupportFeeInAnyTier)
{
    EXPECT_EQ(m_player->GetSupportFee(), 200) << "200 members × 2 × 0.5";
    // 500 points lead to another tier, yet the fee paid below is the same 200 as before.
    m_player->AddLeaguePoints(500);
    EXPECT_EQ(m_player->GetLeagueDefID(), 6502);
    const int coins = m_player->GetCoins();
    m_player->GiveDailyReward();
    EXPECT_EQ(m_player->GetCoins(), coins + 200);
    EXPECT_EQ(m_player->GetItemAmount(CGamePlayerData::eItemDailyReward), 1);
}

TEST_F(PlayerDataTest, TheDailyRewardStreakKeepsItsDaysAndFallsBackAfterAMissedDay)
{
    CGamePlayerData& player = NewPlayer();
    player.CheckDailyReward();
    EXPECT_FALSE(player.IsRewardReady()) << "given today";
    for (int day = 1; day <= 7; ++day)
    {
        // One day per round keeps the streak unbroken, and each round must find a new reward ready
        // and use it up.
        Advance(kDay);
        player.CheckDailyReward();
        ASSERT_TRUE(player.IsRewardReady()) << day;
        const int tickets = player.GetTickets();
        player.GiveDailyReward();
        EXPECT_FALSE(player.IsRewardReady());
        if (day == 2)
        {
            EXPECT_EQ(player.GetTickets(), tickets + 2) << "the bonus of the streak's second day";
        }
    }
    EXPECT_EQ(player.GetConsecutiveDays(), 7);
    // The days given count from 0, so the seventh reward is day 6.
    EXPECT_EQ(player.GetLastDayRewardGiven(), 6);
    // Days are missed here, so the streak drops from 7 to the start of its block: 7 - 7 % 5 = 5,
    // not to 0.
    Advance(3 * kDay);
    player.CheckDailyReward();
    EXPECT_TRUE(player.IsRewardReady());
    EXPECT_EQ(player.GetConsecutiveDays(), 5) << "back to the start of its block of five";
}

TEST_F(PlayerDataTest, OneDailyBoosterPackADay)
{
    CGamePlayerData& player = NewPlayer();
    EXPECT_TRUE(player.CanBuyDailyBoosterPack());
    // The day is kept as a day number, not as a time, so the offer opens again when the day
    // changes and not 24 hours after the purchase.
    player.SetLastBDBDay(Now() / kDay);
    EXPECT_FALSE(player.CanBuyDailyBoosterPack());
    Advance(kDay);
    EXPECT_TRUE(player.CanBuyDailyBoosterPack());
}

TEST_F(PlayerDataTest, LeagueGoalsFeedTheStatistics)
{
    CGamePlayerData& player = NewPlayer();
    player.SetCurrentLeagueGoals(3);
    player.AddCurrentLeagueGoals(2);
    // The statistics take the difference: 3, then 2, then 7 - 5 = 2, together 7. Going back to 0
    // is a negative difference and is left out.
    player.SetCurrentLeagueGoals(7);
    EXPECT_EQ(player.GetCurrentLeagueGoals(), 7);
    EXPECT_EQ(player.GetStats().lGoals, 7);
    player.SetCurrentLeagueGoals(0);
    EXPECT_EQ(player.GetStats().lGoals, 7) << "a new league starts at 0 without taking goals away";
    EXPECT_EQ(player.GetTier(), 1);
}
} // namespace
