// The sample tables play like football: a fixed set of seeded skipped matches between two equal
// sample teams stays within the ranges real leagues show (docs/match.md, "Statistics of the
// simulation"). The seeds are fixed, so the figures are the same on every run.
#include "support/MatchStats.h"

#include <gtest/gtest.h>

using testsupport::MatchSetup;
using testsupport::SMatchStats;

namespace
{
const int kMatches = 2000;
const uint32_t kFirstSeed = 1;

TEST(MatchStatistics, EqualTeamsScoreDrawAndWinAsInALeague)
{
    testsupport::FreshMatchCounters();
    MatchSetup setup;
    const SMatchStats s = testsupport::PlaySeries(setup, 7901, 7902, kFirstSeed, kMatches);
    SCOPED_TRACE(testsupport::FormatStats("7901 against 7902", s));
    ASSERT_EQ(s.matches, kMatches);
    EXPECT_EQ(s.unfinished, 0);
    EXPECT_GE(s.GoalsPerMatch(), 2.3);
    EXPECT_LE(s.GoalsPerMatch(), 3.1);
    EXPECT_LE(s.NilNilShare(), 11.0);
    EXPECT_GE(s.DrawShare(), 20.0);
    EXPECT_LE(s.DrawShare(), 32.0);
    EXPECT_GE(s.HomeWinShare(), 38.0);
    EXPECT_LE(s.HomeWinShare(), 55.0);
    for (bool home : {true, false})
    {
        EXPECT_GE(s.Dispersion(home), 0.85) << (home ? "home" : "rival");
        EXPECT_LE(s.Dispersion(home), 1.25) << (home ? "home" : "rival");
    }
    EXPECT_LT(s.SetPieceShare(), 100.0 / 3.0);
}
} // namespace
