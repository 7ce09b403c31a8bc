// The league screens' arithmetic: the play window of a match by the time left, clock texts, the
// points bar, the match coins and the points count of a finished league.
#include "view/screens/league/LeagueScreenRules.h"

#include "logic/LeagueMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace ls = leaguescreens;

namespace
{
// Length of the play window in the same seconds as the time left, handed to each rule as its
// second argument, so the upper edge under test is 1800 against 1801.
const int kPlay = 1800;

// The slot and play bands are held apart because the two functions disagree at exactly zero:
// SlotWindow still gives the last minute while PlayWindow is already closed.
struct SWindowCase
{
    const char* name;
    int left;
    ls::EWindow slot;
    ls::EWindow play;
    bool canPlay;
    bool canChange;
};

class LeagueWindowTest : public testing::TestWithParam<SWindowCase>
{
};

TEST_P(LeagueWindowTest, TheTimeLeftPicksTheBandAndTheButtons)
{
    const SWindowCase& c = GetParam();
    EXPECT_EQ(ls::SlotWindow(c.left, kPlay), c.slot);
    EXPECT_EQ(ls::PlayWindow(c.left, kPlay), c.play);
    // The button can't be derived from the band: with 2 and with 1 second left both bands are the
    // last minute, yet only 2 allows play.
    EXPECT_EQ(ls::CanPlay(c.left, kPlay), c.canPlay);
    EXPECT_EQ(ls::CanChangeHour(c.left, kPlay), c.canChange);
}

// The values sit in pairs on both sides of each edge: 1801 and 1800, 60 and 59, 2 and 1, 0 and -1.
// Changing a comparison from < to <= in a rule makes one of them fail.
INSTANTIATE_TEST_SUITE_P(
    Bands, LeagueWindowTest,
    testing::Values(SWindowCase{"NotBegun", kPlay + 1, ls::eNotBegun, ls::eNotBegun, false, true},
                    SWindowCase{"WindowOpens", kPlay, ls::eOpen, ls::eOpen, true, false},
                    SWindowCase{"OneMinuteIsStillLime", 60, ls::eOpen, ls::eOpen, true, false},
                    SWindowCase{"FiftyNineIsTheLastMinute", 59, ls::eLastMinute, ls::eLastMinute, true, false},
                    SWindowCase{"TwoSecondsStillPlay", 2, ls::eLastMinute, ls::eLastMinute, true, false},
                    SWindowCase{"OneSecondHidesPlay", 1, ls::eLastMinute, ls::eLastMinute, false, false},
                    SWindowCase{"ZeroClosesThePlaySlotOnly", 0, ls::eLastMinute, ls::eClosed, false, false},
                    SWindowCase{"ClosedReadsAsPlayed", -1, ls::eClosed, ls::eClosed, false, false}),
    [](const testing::TestParamInfo<SWindowCase>& info) { return std::string(info.param.name); });

TEST(LeagueWindowColours, EachBandHasItsColour)
{
    EXPECT_EQ(ls::WindowColour(ls::eOpen).g, 255);
    EXPECT_EQ(ls::WindowColour(ls::eOpen).r, 196);
    EXPECT_EQ(ls::WindowColour(ls::eLastMinute).r, 255);
    EXPECT_EQ(ls::WindowColour(ls::eLastMinute).g, 66);
    EXPECT_EQ(ls::WindowColour(ls::eNotBegun).b, 254);
    EXPECT_EQ(ls::WindowColour(ls::eClosed).b, 254);
}

TEST(LeagueClockText, HoursAndMinutesArePaddedAndTheDayWraps)
{
    EXPECT_EQ(ls::ClockText(9 * 3600 + 5 * 60), "09:05");
    EXPECT_EQ(ls::ClockText(0), "00:00");
    // Whole days are dropped and the 59 spare seconds are cut off; rounding them up would read
    // 00:00.
    EXPECT_EQ(ls::ClockText(3 * 86400 + 23 * 3600 + 59 * 60 + 59), "23:59");
    // The C++ remainder of -60 by 86400 is -60, so a day has to be added to reach 86340, which is
    // 23:59.
    EXPECT_EQ(ls::ClockText(-60), "23:59") << "a stamp before the epoch still reads as a time of day";
}

TEST(LeagueOrdinals, ThreePodiumSuffixesThenOne)
{
    // The argument counts from zero, so 0 gives the first suffix and 2 the third.
    EXPECT_EQ(ls::OrdinalId(0), "##IDS_LIGA_ORD_1##");
    EXPECT_EQ(ls::OrdinalId(2), "##IDS_LIGA_ORD_3##");
    EXPECT_EQ(ls::OrdinalId(3), "##IDS_LIGA_ORD_OTHER##");
    EXPECT_EQ(ls::OrdinalId(-1), "##IDS_LIGA_ORD_OTHER##") << "no standing reads no table";
}

TEST(LeagueStrip, TheVariantFollowsTheLeagueSize)
{
    // The variant is only a key passed on to StripTimeline and StripDays. A size of 4, 6 or 8
    // gives one matchday fewer than clubs; 5 falls back to 7 days, not 4.
    EXPECT_STREQ(ls::StripTimeline(ls::StripVariant(4)), "3jornadas");
    EXPECT_STREQ(ls::StripTimeline(ls::StripVariant(6)), "5jornadas");
    EXPECT_STREQ(ls::StripTimeline(ls::StripVariant(8)), "7jornadas");
    EXPECT_EQ(ls::StripDays(ls::StripVariant(5)), 7) << "any other size takes the widest";
    // The result is a sign, not a distance: 3 to 1 gives 1, not 2. A smaller second argument
    // counts as positive.
    EXPECT_EQ(ls::Movement(3, 1, false), 1);
    EXPECT_EQ(ls::Movement(0, 2, false), -1);
    EXPECT_EQ(ls::Movement(3, 1, true), 0) << "a bot never shows a movement";
}

// The marker is an x position that includes the bar's start, while red is a plain width.
struct SBarCase
{
    const char* name;
    int points;
    int lower;
    int upper;
    int relegation;
    int type;
    float marker;
    float red;
    bool hasRed;
};

class LeagueBarTest : public testing::TestWithParam<SBarCase>
{
};

// A bar of 200 points wide starting at 20.
TEST_P(LeagueBarTest, MarkerAndRedPart)
{
    const SBarCase& c = GetParam();
    // For points 150 in 100 to 350 the share is 50/250, so the marker stands at 20 + 0.2 x 200 =
    // 60. A relegation value of 50 over the same range gives a red width of 40.
    const ls::TBar bar = ls::PointsBar(c.points, c.lower, c.upper, c.relegation, c.type, 20.0f, 200.0f);
    EXPECT_FLOAT_EQ(bar.markerX, c.marker);
    EXPECT_FLOAT_EQ(bar.redWidth, c.red);
    EXPECT_FLOAT_EQ(bar.greenWidth, 200.0f - c.red);
    EXPECT_EQ(bar.hasRed, c.hasRed);
}

// A red share of 200/600 would be 66.7 wide and is held at 60. Points outside the bounds pin the
// marker to 20 or 220. When upper is not above lower there is no range to divide by, so the marker
// goes to the end and red is dropped despite a relegation value of 50.
INSTANTIATE_TEST_SUITE_P(
    Bars, LeagueBarTest,
    testing::Values(SBarCase{"BasicLeagueHasNoRed", 75, 0, 150, 0, 0, 120.0f, 0.0f, false},
                    SBarCase{"RedIsTheRelegationShare", 150, 100, 350, 50, 1, 60.0f, 40.0f, true},
                    SBarCase{"RedStopsAtThirtyPercent", 400, 200, 800, 200, 2, 86.666664f, 60.0f, true},
                    SBarCase{"BelowTheLowerBoundAtTheStart", 10, 100, 350, 50, 1, 20.0f, 40.0f, true},
                    SBarCase{"AboveTheUpperBoundAtTheEnd", 900, 100, 350, 50, 1, 220.0f, 40.0f, true},
                    SBarCase{"AnEmptyRangeEndsTheBarWithoutRed", 1000, 1450, 1000, 50, 4, 220.0f, 0.0f, false},
                    SBarCase{"ABoundOnItselfIsAnEmptyRange", 150, 150, 150, 50, 1, 220.0f, 0.0f, false}),
    [](const testing::TestParamInfo<SBarCase>& info) { return std::string(info.param.name); });

struct SCoinsCase
{
    const char* name;
    int attendance;
    float value;
    int coins;
};

class LeagueCoinsTest : public testing::TestWithParam<SCoinsCase>
{
};

TEST_P(LeagueCoinsTest, TheExactProductRoundedUp)
{
    EXPECT_EQ(CChampionship::CoinsForAttendance(GetParam().attendance, GetParam().value), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(
    Coins, LeagueCoinsTest,
    testing::Values(SCoinsCase{"AWholeProductIsNotRoundedUp", 25, 0.28f, 7},
                    SCoinsCase{"AHalfIsRoundedUp", 10, 1.25f, 13},
                    SCoinsCase{"ATenthOfACoinPaysOne", 3, 0.1f, 1},
                    SCoinsCase{"NoSpectatorsNoCoins", 0, 2.0f, 0},
                    SCoinsCase{"ALargeCrowd", 250000, 1.75f, 437500}),
    [](const testing::TestParamInfo<SCoinsCase>& info) { return std::string(info.param.name); });

TEST(LeagueMatchRewards, PrestigeAndResultCodes)
{
    EXPECT_EQ(CLeague::MatchPrestige(1.1f, 10), 11) << "1.1 x 10 is 11, not 12";
    EXPECT_EQ(CLeague::MatchPrestige(1.5f, 3), 5);
    // The code is seen from the first score: 2 for a win, 1 for a draw, 0 for a loss.
    EXPECT_EQ(CLeague::ResultCode(2, 1), 2);
    EXPECT_EQ(CLeague::ResultCode(1, 1), 1);
    EXPECT_EQ(CLeague::ResultCode(0, 3), 0);
}

struct SCountCase
{
    const char* name;
    int start;
    int reward;
    float dt;
    int waitFrames;
    int end;
};

class LeagueCountTest : public testing::TestWithParam<SCountCase>
{
};

TEST_P(LeagueCountTest, WaitsAboutASecondCountsAboutTwoAndNeverShowsBelowZero)
{
    const SCountCase& c = GetParam();
    ls::TPointsCount count;
    count.start = count.shown = c.start;
    count.reward = c.reward;
    int frames = 0;
    // Step returns true in the frame that ends the wait, so frames holds only the waiting ones
    // before it. The limit of 1000 turns a count that never starts into a failure instead of a
    // hang.
    while (!count.Step(c.dt))
        ASSERT_LT(++frames, 1000);
    EXPECT_EQ(frames + 1, c.waitFrames) << "the frame the count starts in";
    int counted = 0;
    while (!count.done)
    {
        count.Step(c.dt);
        // Checked on every frame, since a loss of 30 from 20 points could dip to -10 on the way
        // and still end at 0.
        EXPECT_GE(count.shown, 0);
        ASSERT_LT(++counted, 1000);
    }
    EXPECT_EQ(count.shown, c.end);
    // A frame counts for at most 0.3 seconds: with dt 1.0 the wait ends in the fourth frame, at
    // 1.2 seconds, not in the first.
    const float step = std::min(c.dt, 0.3f);
    // Counting moves in whole frames, so the total may miss two seconds by one step; the extra
    // 1e-4 absorbs float error.
    EXPECT_NEAR(static_cast<float>(counted - 1) * step, 2.0f, step + 1e-4f) << "about two seconds of counting";
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LeagueCountTest,
    testing::Values(SCountCase{"APositiveReward", 140, 60, 0.1f, 10, 200},
                    SCountCase{"NoRewardEndsWhereItStarted", 80, 0, 0.1f, 10, 80},
                    SCountCase{"ALossLargerThanThePointsStopsAtZero", 20, -30, 0.1f, 10, 0},
                    SCountCase{"ALongFrameCountsAsATenthOfThreeSeconds", 0, 40, 1.0f, 4, 40}),
    [](const testing::TestParamInfo<SCountCase>& info) { return std::string(info.param.name); });
} // namespace
