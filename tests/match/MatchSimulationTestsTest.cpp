// The match manager's simulation tests: every pair of the five strategy types plays n skipped
// test matches over the sample squads, driven by the game clock, and the table is logged in its
// fixed format.
#include "support/LogCapture.h"
#include "support/MatchSetup.h"

#include "logic/MatchMgr.h"
#include "system/core/GameTimeMgr.h"

#include <gtest/gtest.h>

using testsupport::MatchSetup;

namespace
{
// Runs the simulation on a clock the test advances by hand: the call returns a pending result at
// once, and the matches go by as the clock is updated. Five strategies a side and ten matches a
// pair make 5 x 5 x 10 = 250. Each cell's figures are then recounted from its raw scores. The two
// tests below need no clock: one has requests refused at the call, the other logs a result filled
// in by hand.
TEST(MatchSimulationTests, EveryPairOfStrategiesPlaysItsMatchesAndThenTheResultResolves)
{
    MatchSetup setup;
    CGameTimeMgr clock;
    clock.Init(CVexaTimeMgr::TInitInfo());
    clock.Start();
    CMatchMgr mgr;
    ASSERT_TRUE(mgr.Init(CGameObject::TInitInfoBase()));
    CTeamData* local = setup.Team(7901);
    CTeamData* visitor = setup.Team(7902);
    ASSERT_NE(local, nullptr);
    ASSERT_NE(visitor, nullptr);

    TVexaLatentResult<CMatchMgr::TSimTestResult>* result = mgr.RunSimulationTests(local, visitor, 10);
    ASSERT_TRUE(result->IsPending());
    // The refused call must hand back a failed result of its own: the first one has to stay
    // pending for the loop below to run.
    EXPECT_TRUE(mgr.RunSimulationTests(local, visitor, 10)->IsFailed()) << "one run at a time";
    // 400,000 frames are about 6,667 seconds of game time; the cap turns a run that never resolves
    // into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 400000 && result->IsPending(); ++frame)
        clock.Update(1.0f / 60.0f);
    ASSERT_TRUE(result->IsSucceeded());
    // A frame past the end must add no match to the 250.
    clock.Update(1.0f / 60.0f);

    EXPECT_EQ(mgr.GetSimTestInfo().finishedMatches.size(), 250u);
    const CMatchMgr::TSimTestResult& stats = result->GetResult();
    ASSERT_EQ(stats.stats.size(), 5u);
    for (const auto& row : stats.stats)
    {
        ASSERT_EQ(row.second.size(), 5u) << "local strategy " << row.first;
        for (const auto& cell : row.second)
        {
            const CMatchMgr::TSimTestResult::TCaseStats& s = cell.second;
            ASSERT_EQ(s.scores.size(), 10u);
            // A draw adds to neither count, so the two need not add up to ten.
            int localWins = 0;
            int visitorWins = 0;
            for (const auto& score : s.scores)
            {
                localWins += score.first > score.second ? 1 : 0;
                visitorWins += score.first < score.second ? 1 : 0;
                // The difference is local minus visitor: a 1-3 counts as -2.
                EXPECT_LE(s.minScoreDiff, score.first - score.second);
                EXPECT_GE(s.maxScoreDiff, score.first - score.second);
            }
            EXPECT_EQ(s.localWins, localWins);
            EXPECT_EQ(s.visitorWins, visitorWins);
            EXPECT_EQ(s.strategyAdvantage,
                      CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(row.first),
                                            static_cast<CStrategyDef::EStrategyType>(cell.first)));
            EXPECT_GT(s.localQuality, 0);
            EXPECT_GT(s.visitorQuality, 0);
        }
    }
    // The teams end on the last pair's strategies (counter-attack against counter-attack).
    ASSERT_NE(local->GetStrategy(), nullptr);
    EXPECT_EQ(local->GetStrategy()->GetType(), 4);
    EXPECT_EQ(visitor->GetStrategy()->GetType(), 4);

    // A new run starts over.
    TVexaLatentResult<CMatchMgr::TSimTestResult>* again = mgr.RunSimulationTests(local, visitor, 1);
    // The result object is reused, so the stats reference taken above now looks into the new run.
    EXPECT_EQ(again, result);
    // The call itself clears the old matches, before the first frame.
    EXPECT_TRUE(mgr.GetSimTestInfo().finishedMatches.empty());
    for (int frame = 0; frame < 100000 && again->IsPending(); ++frame)
        clock.Update(1.0f / 60.0f);
    EXPECT_TRUE(again->IsSucceeded());
    mgr.End();
    clock.End();
}

// Both refusals, a missing team and a count of zero, come back as a failed result that can be
// asked, not as a null pointer.
TEST(MatchSimulationTests, RefusesWithoutTwoTeams)
{
    MatchSetup setup;
    CMatchMgr mgr;
    mgr.Init(CGameObject::TInitInfoBase());
    TVexaLatentResult<CMatchMgr::TSimTestResult>* result = mgr.RunSimulationTests(setup.Team(7901), nullptr, 10);
    EXPECT_TRUE(result->IsFailed());
    EXPECT_TRUE(mgr.RunSimulationTests(setup.Team(7901), setup.Team(7902), 0)->IsFailed());
}

TEST(MatchSimulationTests, TheTableIsLoggedInItsFixedFormat)
{
    CMatchMgr::TSimTestResult result;
    // Three of the 25 cells are filled in; the others must still be logged, as zeros.
    CMatchMgr::TSimTestResult::TCaseStats& cell = result.stats[0][1];
    cell.scores = {{2, 1}, {0, 0}, {1, 3}};
    cell.localWins = 1;
    cell.visitorWins = 1;
    cell.minScoreDiff = -2;
    cell.maxScoreDiff = 1;
    cell.localQuality = 120;
    cell.visitorQuality = 115;
    cell.strategyAdvantage = -1;
    cell.criticals = 4;
    result.stats[0][4].localWins = 2;
    result.stats[0][4].scores = {{1, 0}, {3, 0}};
    result.stats[4][2].visitorWins = 1;
    result.stats[4][2].scores = {{0, 1}};

    testsupport::LogCapture log;
    result.LogResults();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        lines.push_back(line.text);
    ASSERT_EQ(lines.size(), 3u + 25u + 5u);
    const std::string rule(84, '-');
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[1], "SIMULATION TESTS");
    EXPECT_EQ(lines[2], rule);
    EXPECT_EQ(lines[3], "    DEFENSIVO (  0) vs     DEFENSIVO (  0) - Adv:  0 --> Wins ( 0,  0,  0), Score Diff: ( 0,  0), "
                        "Criticals:  0");
    // Three scores less one win for each side leave one draw, the remaining 1 in Wins.
    EXPECT_EQ(lines[4], "    DEFENSIVO (120) vs       CONTROL (115) - Adv: -1 --> Wins ( 1,  1,  1), Score Diff: (-2,  1), "
                        "Criticals:  4");
    // Pairs follow row by row: local 4 against visitor 4 comes 4 x 5 + 4 = 24 lines after the
    // first.
    EXPECT_EQ(lines[3 + 24], " CONTRAATAQUE (  0) vs  CONTRAATAQUE (  0) - Adv:  0 --> Wins ( 0,  0,  0), Score Diff: ( 0,  0), "
                             "Criticals:  0");
    // Totals go by the local strategy: row 0 has 1 + 2 = 3 local wins and 1 visitor win. The
    // visitor's win in [4][2] shows in the second figure of row 4, not under strategy 2.
    EXPECT_EQ(lines[28], "-->     DEFENSIVO (  3,   1)");
    EXPECT_EQ(lines[29], "-->       CONTROL (  0,   0)");
    EXPECT_EQ(lines[30], "-->      OFENSIVO (  0,   0)");
    EXPECT_EQ(lines[31], "-->   EQUILIBRADO (  0,   0)");
    EXPECT_EQ(lines[32], "-->  CONTRAATAQUE (  0,   1)");
}
} // namespace
