// The sample tables play like football: fixed sets of seeded matches between the two equal
// sample teams, skipped and watched, for a veteran and for a player new to injuries, and the
// tutorial's watched match, stay within the ranges real leagues show (docs/match.md, "Statistics of the simulation"). The seeds are
// not those the tables were tuned on (the statistics tool's default seed, 1), and they are
// fixed, so the figures are the same on every run.
#include "support/MatchStats.h"

#include <gtest/gtest.h>

#include <set>

using testsupport::MatchSetup;
using testsupport::SMatchStats;

namespace
{
const int kMatches = 2000;
const uint32_t kSeed = 11;

struct SWayCase
{
    const char* name;
    testsupport::SPlayWay way;
};

class MatchStatistics : public ::testing::TestWithParam<SWayCase>
{
};

TEST_P(MatchStatistics, EqualTeamsPlayAsInALeague)
{
    const testsupport::SPlayWay way = GetParam().way;
    testsupport::FreshMatchCounters();
    MatchSetup setup;
    testsupport::CStatsPlayer player;
    ASSERT_TRUE(player.IsReady());
    const SMatchStats s = testsupport::PlaySeries(setup, player, way, 7901, 7902, kSeed, kMatches);
    SCOPED_TRACE(testsupport::FormatTable("7901 against 7902", {GetParam().name}, {&s}));
    ASSERT_EQ(s.matches, kMatches);
    EXPECT_EQ(s.unfinished, 0);

    // Goals and results.
    EXPECT_GE(s.GoalsPerMatch(), 2.3);
    EXPECT_LE(s.GoalsPerMatch(), 3.1);
    EXPECT_LE(s.NilNilShare(), 11.0);
    EXPECT_GE(s.DrawShare(), 20.0);
    EXPECT_LE(s.DrawShare(), 32.0);
    EXPECT_GE(s.HomeWinShare(), 38.0);
    EXPECT_LE(s.HomeWinShare(), 52.0);
    // Goals come about as a Poisson count would have them (skipped, the case the simulation is
    // tuned on; a watched match's goals are a little more regular).
    if (!way.watched)
    {
        for (bool home : {true, false})
        {
            EXPECT_GE(s.Dispersion(home), 0.85) << (home ? "home" : "rival");
            EXPECT_LE(s.Dispersion(home), 1.25) << (home ? "home" : "rival");
        }
    }
    EXPECT_LT(s.SetPieceShare(), 100.0 / 3.0);

    // The events of a match, as near a top league's as the match clock leaves room for (docs/
    // match.md): shots, corners, fouls and penalties as the tables were tuned to.
    EXPECT_GE(s.ShotsPerMatch(), 11.0);
    EXPECT_LE(s.ShotsScoredShare(), 25.0);
    EXPECT_GE(s.CornersPerMatch(), 2.5);
    EXPECT_GE(s.FoulsPerMatch(), 4.5);
    EXPECT_GE(s.PenaltiesPerMatch(), 0.2);
    EXPECT_LE(s.PenaltiesPerMatch(), 0.45);

    // Injuries: at most one a match for a player new to them (all at home), half a side for a
    // veteran.
    if (way.newPlayer)
        EXPECT_LE(s.InjuriesPerMatch(), 1.0);
    else
    {
        EXPECT_LE(s.InjuriesPerSide(true), 0.5);
        EXPECT_LE(s.InjuriesPerSide(false), 0.5);
    }

    // Bookings: a veteran sees two to five yellow cards a match, skipped or watched (the
    // tutorial's match books players only through the results of play).
    if (!way.newPlayer)
    {
        EXPECT_GE(s.YellowsPerMatch(), 2.0);
        EXPECT_LE(s.YellowsPerMatch(), 5.0);
    }
    EXPECT_GT(s.YellowsPerMatch(), 1.0) << "a new player's matches book players too";
}

INSTANTIATE_TEST_SUITE_P(Ways, MatchStatistics,
                         ::testing::Values(SWayCase{"VeteranSkipped", {false, false}},
                                           SWayCase{"VeteranWatched", {true, false}},
                                           SWayCase{"NewPlayerSkipped", {false, true}},
                                           SWayCase{"NewPlayerWatched", {true, true}},
                                           SWayCase{"TutorialWatched", {true, true, Match::eMatchWatched}}),
                         [](const ::testing::TestParamInfo<SWayCase>& info) { return info.param.name; });

// Seeds give disjoint ranges of matches: the tool's seeds 1 and 5 (and the test's) share no
// randomizer state over 10,000 matches each.
TEST(MatchStatisticsSeeds, NearbySeedsShareNoMatch)
{
    std::set<uint32_t> states;
    for (uint32_t seed : {1u, 5u, kSeed})
        for (int i = 0; i < 10000; ++i)
            states.insert(testsupport::SeriesSeed(seed, i));
    EXPECT_EQ(states.size(), 30000u);
}
} // namespace
